#pragma once

#include "parts/LazyPage.h"

class QLabel;
class QPlainTextEdit;

// The "Word Transcription" page: the text of the export for FA, which the user may edit before
// it is exported as the word transcription, and where that was saved.
class WordTranscriptPage : public LazyPage {
public:
    explicit WordTranscriptPage(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    void showSavedAs(const QString& file);

protected:
    void build() override;

private:
    QPlainTextEdit* text_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QString unshownText_; // what the page shows once it is first seen
    QString unshownFileText_;
};
