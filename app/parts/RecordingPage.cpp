#include "parts/RecordingPage.h"

#include "parts/WidgetHelpers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

RecordingPage::RecordingPage(QWidget* parent) : LazyPage(parent) {
    setObjectName(QStringLiteral("recordingPage"));
}

void RecordingPage::build() {
    report_ = makeTextPage("recordingReport", QStringLiteral("AV report"), true);
    report_->setPlainText(unshownReport_);
    report_->verticalScrollBar()->setValue(report_->verticalScrollBar()->maximum());
    nameLabel_ = named(new QLabel(unshownName_), "recordingNameLabel");
    nameLabel_->setAccessibleDescription(QStringLiteral("Recording"));
    unshownReport_.clear();
    unshownName_.clear();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel_);
    layout->addWidget(report_, 1);
}

void RecordingPage::showRecordingName(const QString& name) {
    if (nameLabel_)
        nameLabel_->setText(name);
    else
        unshownName_ = name;
}

void RecordingPage::appendReport(const QStringList& lines) {
    for (const QString& line : lines) {
        if (report_)
            report_->appendPlainText(line);
        else if (unshownReport_.isEmpty()) // as appending to an empty text does: no line break first
            unshownReport_ = line;
        else
            unshownReport_ += u'\n' + line;
    }
}

QString RecordingPage::reportText() const {
    return report_ ? report_->toPlainText() : unshownReport_;
}
