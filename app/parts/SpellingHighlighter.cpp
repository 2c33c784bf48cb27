/*
 * Underlines with a red wave each span that the markedWords_ callback reports for a block. With no
 * callback set, blocks stay unmarked, and setting a callback rehighlights every block.
 */
#include "parts/SpellingHighlighter.h"

SpellingHighlighter::SpellingHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    misspelt_.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    misspelt_.setUnderlineColor(Qt::red);
}

void SpellingHighlighter::setMarkedWords(MarkedWords markedWords) {
    markedWords_ = std::move(markedWords);
    rehighlight();
}

void SpellingHighlighter::highlightBlock(const QString& text) {
    if (!markedWords_)
        return;
    for (const WordSpan& word : markedWords_(text))
        setFormat(word.start, word.length, misspelt_);
}
