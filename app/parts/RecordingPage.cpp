/*
 * Shows the recording's name and the report of reading it on a page built on first sight. A name
 * and report lines given earlier are kept and handed over when build makes the label and the view.
 */
#include "parts/RecordingPage.h"

#include "parts/WidgetHelpers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

RecordingPage::RecordingPage(QWidget* parent) : LazyPage(parent) {
    setObjectName(QStringLiteral("recordingPage"));
}

void RecordingPage::build() {
    auto* report = makeTextPage("recordingReport", QStringLiteral("AV report"), true);
    report_.attach(report);
    nameLabel_ = named(new QLabel(unshownName_), "recordingNameLabel");
    nameLabel_->setTextFormat(Qt::PlainText); // a text of the file's, never markup
    nameLabel_->setAccessibleDescription(QStringLiteral("Recording"));
    // The label holds the name now, and showRecordingName writes to it directly.
    unshownName_.clear();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel_);
    layout->addWidget(report, 1);
}

void RecordingPage::showRecordingName(const QString& name) {
    if (nameLabel_)
        nameLabel_->setText(name);
    else
        unshownName_ = name;
}

void RecordingPage::appendReport(const QStringList& lines) {
    report_.append(lines);
}

QString RecordingPage::reportText() const {
    return report_.text();
}
