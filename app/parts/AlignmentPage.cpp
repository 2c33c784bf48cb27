/*
 * Builds the alignment page's content in build, the LazyPage override: one named grid with twelve
 * column headings, filling the page through a vertical layout.
 */
#include "parts/AlignmentPage.h"

#include "parts/WidgetHelpers.h"

#include <QTableWidget>
#include <QVBoxLayout>

AlignmentPage::AlignmentPage(QWidget* parent) : LazyPage(parent) {
    setObjectName(QStringLiteral("alignmentPage"));
}

void AlignmentPage::build() {
    // Three headings occur twice, so columns are told apart by position, not title.
    auto* grid = makeGrid(
        "alignmentTable", QStringLiteral("Alignment"),
        {QStringLiteral("#"), QStringLiteral("Recognised word"), QStringLiteral("Start time"),
         QStringLiteral("Duration"), QStringLiteral("Transcription"), QStringLiteral("Transcription"),
         QStringLiteral("Start time"), QStringLiteral("Duration"), QStringLiteral("Score"),
         QStringLiteral("Distance"), QStringLiteral("Recognition-2"), QStringLiteral("Speaker")});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
}
