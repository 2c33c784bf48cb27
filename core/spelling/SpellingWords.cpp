/*
 * Splits text into the words spelling checks, as spans of UTF-16 units. It reads whole code points
 * so that letters outside the BMP count as letters. It skips bracketed stretches, keeps an
 * apostrophe or hyphen that has a letter after it, and drops runs holding a digit. spellingWordAt
 * looks up the word at a position in that same list.
 */
#include "spelling/SpellingWords.h"

#include <QChar>

namespace {

// The code point at i, and how many code units it takes.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype& units) {
    const QChar c = text[i];
    // A lone or reversed surrogate is taken as one unit by itself, and it is not a word character.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    units = 1;
    return c.unicode();
}

bool isWordCharacter(char32_t c) {
    // Most text is ASCII: no look-up in the Unicode tables for it.
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

bool isJoiner(char16_t c) {
    return c == u'\'' || c == u'\u2019' || c == u'-' || c == u'\u2010';
}

} // namespace

std::vector<WordSpan> spellingWords(QStringView text) {
    std::vector<WordSpan> words;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // An unclosed bracket skips the rest of the text.
        if (text[i] == u'[') {
            const qsizetype close = text.indexOf(u']', i + 1);
            i = close < 0 ? n : close + 1;
            continue;
        }
        qsizetype units = 1;
        if (!isWordCharacter(codePointAt(text, i, units))) {
            i += units;
            continue;
        }
        const qsizetype start = i;
        bool hasDigit = false;
        while (i < n) {
            const char32_t c = codePointAt(text, i, units);
            if (isWordCharacter(c)) {
                hasDigit = hasDigit || (c < 0x80 ? c >= u'0' && c <= u'9' : QChar::isNumber(c));
                i += units;
            } else if (isJoiner(text[i].unicode()) && i + 1 < n &&
                       isWordCharacter(codePointAt(text, i + 1, units))) {
                ++i;
            } else {
                break;
            }
        }
        // The whole run is dropped, so "3rd" or "1990s" never gives a partial word.
        if (!hasDigit)
            words.push_back({int(start), int(i - start)});
    }
    return words;
}

WordSpan spellingWordAt(QStringView text, int position) {
    for (const WordSpan& word : spellingWords(text)) {
        if (word.start > position)
            break;
        // A position at a word's end counts as in it: in "cat dog", position 3 gives "cat" and
        // position 4 gives "dog".
        if (position <= word.end())
            return word;
    }
    return {position, 0};
}
