#pragma once

#include "spelling/SpellingWords.h"

#include <QSyntaxHighlighter>
#include <functional>
#include <vector>

// The red wavy underline under the misspelt words of the transcription editor. Which words those
// are is the core's answer, asked for one block (line) of the editor at a time: while the user types
// only the changed block is asked about again.
class SpellingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    using MarkedWords = std::function<std::vector<WordSpan>(const QString& blockText)>;

    explicit SpellingHighlighter(QTextDocument* document);
    // Empty: nothing is marked. Every block is looked at again.
    void setMarkedWords(MarkedWords markedWords);

protected:
    void highlightBlock(const QString& text) override;

private:
    MarkedWords markedWords_;
    QTextCharFormat misspelt_;
};
