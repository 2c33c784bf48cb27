/*
 * Places each recognised word in the turn's recognition text by searching forward from the end of
 * the last word found, and maps a text position back to a word index. A word that is empty or not
 * found gets start -1 and length 0, and the search point stays where it was.
 */
#include "review/RecognisedWordSpans.h"

std::vector<RecognisedWordSpan> locateRecognisedWords(const QString& recognition,
                                                      const QVector<TurnDetails::WordRow>& words) {
    std::vector<RecognisedWordSpan> spans;
    spans.reserve(std::size_t(words.size()));
    int from = 0;
    for (const TurnDetails::WordRow& word : words) {
        const int at = word.text.isEmpty() ? -1 : int(recognition.indexOf(word.text, from));
        spans.push_back({at, at < 0 ? 0 : int(word.text.size()), word.startMs});
        if (at >= 0)
            from = at + int(word.text.size());
    }
    return spans;
}

int recognisedWordAt(const std::vector<RecognisedWordSpan>& spans, int position) {
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const RecognisedWordSpan& span = spans[i];
        // The end bound is inclusive, so position 3 still finds a word at 0 with length 3; where
        // two spans touch, the earlier one wins.
        if (span.start >= 0 && position >= span.start && position <= span.start + span.length)
            return int(i);
    }
    return -1;
}
