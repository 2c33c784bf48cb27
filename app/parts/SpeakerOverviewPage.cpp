/*
 * Shows the ID and name of each speaker in a two-column table built in the constructor; fill
 * replaces its rows.
 */
#include "parts/SpeakerOverviewPage.h"

#include "parts/WidgetHelpers.h"

#include <QTableWidget>
#include <QVBoxLayout>

SpeakerOverviewPage::SpeakerOverviewPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("speakerOverviewPage"));
    grid_ = makeGrid("speakerOverviewTable", QStringLiteral("Speaker overview"),
                     {QStringLiteral("ID"), QStringLiteral("Name")});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
}

// The row count is set to the size of the list first, so rows from a longer earlier list are
// dropped. Then both cells of each row get new items, which the table takes ownership of.
void SpeakerOverviewPage::fill(const QVector<TranscriptWorkspace::OverviewRow>& overview) {
    grid_->setRowCount(int(overview.size()));
    for (int row = 0; row < int(overview.size()); ++row) {
        grid_->setItem(row, 0, new QTableWidgetItem(overview[row].id));
        grid_->setItem(row, 1, new QTableWidgetItem(overview[row].name));
    }
}
