/*
 * Replaces whole-word occurrences of search in every turn's transcription, case-sensitively, and
 * returns how many it replaced. A match counts only when each of its sides is the text's edge or
 * one of blank, '!', ',', '.' and '?'. Each turn's text is rewritten once, after all its matches
 * are found, and an empty search changes nothing.
 */
#include "document/TranscriptDocument.h"

namespace {

bool isWordBoundary(QChar c) {
    return c == u' ' || c == u'!' || c == u',' || c == u'.' || c == u'?';
}

} // namespace

std::int32_t TranscriptDocument::searchAndReplace(const QString& search, const QString& replacement,
                                                  const std::function<void(int)>& beforeChanging) {
    if (search.isEmpty())
        return 0;
    const qsizetype z = search.size();
    std::int32_t count = 0;
    const int n = dialogue.count();
    for (int i = 0; i < n; ++i) {
        TranscriptionElement transcription = dialogue.item(i).transcription();
        QString text = transcription.utterance();
        bool changed = false;
        qsizetype from = 0;
        for (;;) {
            const qsizetype p = text.indexOf(search, from, Qt::CaseSensitive);
            if (p < 0)
                break;
            // For example, "cat" in "cat, concat." is replaced at the start but skipped inside
            // "concat", where it follows 'n'; after a skip the search resumes one character
            // further on.
            const bool startsWord = p == 0 || isWordBoundary(text[p - 1]);
            const bool endsWord = p + z >= text.size() || isWordBoundary(text[p + z]);
            if (startsWord && endsWord) {
                text.replace(p, z, replacement);
                ++count;
                changed = true;
                // The inserted text is not searched again.
                from = p + replacement.size();
            } else {
                from = p + 1;
            }
        }
        if (changed) {
            // The callback hears of a turn only when its text changes, and before the write, so it
            // can copy the turn as it was.
            if (beforeChanging)
                beforeChanging(i);
            transcription.setUtterance(text);
        }
    }
    return count;
}
