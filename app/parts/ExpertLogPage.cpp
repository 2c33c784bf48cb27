/*
 * Shows the expert log on a page built on first sight. The lines pass through a LogView that keeps
 * them until build makes the view, so append, clear and text work both before and after that.
 */
#include "parts/ExpertLogPage.h"

#include "parts/WidgetHelpers.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

ExpertLogPage::ExpertLogPage(QWidget* parent) : LazyPage(parent) {
    setObjectName(QStringLiteral("expertLogPage"));
}

void ExpertLogPage::build() {
    auto* view = makeTextPage("expertLog", QStringLiteral("Expert log"), true);
    log_.attach(view);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
}

void ExpertLogPage::append(const QStringList& lines) {
    log_.append(lines);
}

void ExpertLogPage::clear() {
    log_.clear();
}

QString ExpertLogPage::text() const {
    return log_.text();
}
