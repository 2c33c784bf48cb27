/*
 * Checks how a turn's recognised words are placed in its recognition text. locateRecognisedWords
 * finds each word after the one before, giving -1 where it cannot. recognisedWordAt maps a
 * character position to a word index over those spans.
 */
#include "review/RecognisedWordSpans.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Rows start at 1000 ms, last 400 ms and are 500 ms apart, so each span's startMs can be told
// apart.
QVector<TurnDetails::WordRow> wordsOf(std::initializer_list<const char*> texts) {
    QVector<TurnDetails::WordRow> words;
    std::int32_t startMs = 1000;
    for (const char* text : texts) {
        words.push_back({QString::fromUtf8(text), startMs, startMs + 400});
        startMs += 500;
    }
    return words;
}

struct SpanCase {
    const char* recognition;
    std::initializer_list<const char*> words;
    std::vector<int> starts;
};

// A missing word gets start -1 and length 0, and the next word is still sought after the last one
// found. In "three one", "one" is at 6 and "three", lying only before it, is missing.
TEST(RecognisedWordSpans, EachWordIsFoundAfterTheOneBefore) {
    const SpanCase cases[] = {
        {"one two three", {"one", "two", "three"}, {0, 4, 8}},
        {"the cat and the dog", {"the", "cat", "and", "the", "dog"}, {0, 4, 8, 12, 16}}, // the second "the"
        {"one three", {"one", "two", "three"}, {0, -1, 4}}, // a word the text lacks
        {"one  three", {"one", "", "three"}, {0, -1, 5}},   // an empty word is never found
        {"three one", {"one", "three"}, {6, -1}},           // not looked for before the word before
        {"", {"one"}, {-1}},
    };
    for (const SpanCase& c : cases) {
        const QVector<TurnDetails::WordRow> words = wordsOf(c.words);
        const std::vector<RecognisedWordSpan> spans =
            locateRecognisedWords(QString::fromUtf8(c.recognition), words);
        ASSERT_EQ(spans.size(), c.starts.size()) << c.recognition;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].start, c.starts[i]) << c.recognition << " word " << i;
            EXPECT_EQ(spans[i].length, c.starts[i] < 0 ? 0 : int(words[qsizetype(i)].text.size()));
            EXPECT_EQ(spans[i].startMs, words[qsizetype(i)].startMs);
        }
    }
}

TEST(RecognisedWordSpans, APositionNamesTheWordUnderItOrJustAfterIt) {
    // Spans are "one" 0 to 3, "two" 4 to 7 and "four" 9 to 13, and "three" is missing. A position
    // at a word's end still names it, so 3 and 7 name their words, while 8 (between the blanks),
    // 14 and -1 give -1.
    const std::vector<RecognisedWordSpan> spans =
        locateRecognisedWords(QStringLiteral("one two  four"), wordsOf({"one", "two", "three", "four"}));
    const struct {
        int position;
        int word;
    } cases[] = {{0, 0}, {2, 0}, {3, 0}, {4, 1}, {7, 1}, {8, -1}, {9, 3}, {13, 3}, {14, -1}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(recognisedWordAt(spans, c.position), c.word) << "position " << c.position;
}

} // namespace
