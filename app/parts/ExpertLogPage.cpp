#include "parts/ExpertLogPage.h"

#include "parts/WidgetHelpers.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

ExpertLogPage::ExpertLogPage(QWidget* parent) : LazyPage(parent) {
    setObjectName(QStringLiteral("expertLogPage"));
}

void ExpertLogPage::build() {
    log_ = makeTextPage("expertLog", QStringLiteral("Expert log"), true);
    log_->setPlainText(unshown_);
    log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
    unshown_.clear();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(log_);
}

void ExpertLogPage::append(const QStringList& lines) {
    for (const QString& line : lines) {
        if (log_)
            log_->appendPlainText(line);
        else if (unshown_.isEmpty()) // as appending to an empty text does: no line break first
            unshown_ = line;
        else
            unshown_ += u'\n' + line;
    }
}

void ExpertLogPage::clear() {
    if (log_)
        log_->clear();
    unshown_.clear();
}

QString ExpertLogPage::text() const {
    return log_ ? log_->toPlainText() : unshown_;
}
