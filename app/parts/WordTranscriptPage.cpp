/*
 * Keeps the page's text and saved-file line in strings until build makes the widgets, then hands
 * them over, so callers may set and read both whether or not the page was built.
 */
#include "parts/WordTranscriptPage.h"

#include "parts/WidgetHelpers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

WordTranscriptPage::WordTranscriptPage(QWidget* parent) : LazyPage(parent) {
    setObjectName(QStringLiteral("wordTranscriptPage"));
}

void WordTranscriptPage::build() {
    text_ = makeTextPage("wordTranscriptEdit", QStringLiteral("Word transcription"), false);
    text_->setPlainText(unshownText_);
    fileLabel_ = named(new QLabel(unshownFileText_), "wordTranscriptFileLabel");
    fileLabel_->setTextFormat(Qt::PlainText); // a text of the file's, never markup
    fileLabel_->setAccessibleDescription(QStringLiteral("Transcript file"));
    // Cleared once handed over: from here on, setText, text and showSavedAs use only the widgets.
    unshownText_.clear();
    unshownFileText_.clear();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel_);
    layout->addWidget(text_, 1);
}

void WordTranscriptPage::setText(const QString& text) {
    if (text_)
        text_->setPlainText(text);
    else
        unshownText_ = text;
}

// Before build, reads back what setText held.
QString WordTranscriptPage::text() const {
    return text_ ? text_->toPlainText() : unshownText_;
}

void WordTranscriptPage::showSavedAs(const QString& file) {
    const QString text = QStringLiteral("Saved as: ") + file;
    if (fileLabel_)
        fileLabel_->setText(text);
    else
        unshownFileText_ = text;
}
