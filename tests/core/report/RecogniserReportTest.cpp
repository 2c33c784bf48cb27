/*
 * Checks reportRecogniser, which scores each turn's recognised words against its transcription as
 * substitutions, deletions and insertions. It sums those into totals, per-speaker rows, confidence
 * bands and five-minute stretches, and the tests also check the functions that print them as text
 * lines. The helpers write transcript XML by hand to a temporary folder and read it back into a
 * TranscriptDocument, so each test gives its turns as strings. As the expected counts show, tokens
 * ignore case and punctuation, and bracketed markers and lone dashes give no token.
 */
#include "TestSupport.h"

#include "common/Errors.h"
#include "document/TranscriptDocument.h"
#include "report/RecogniserReport.h"

#include <gtest/gtest.h>

namespace {

// A recognised word as the JSON import writes it; prob "" leaves the attribute out.
QString word(const char* text, const char* prob) {
    // An empty prob gives an empty attribute string, so that word carries no confidence.
    const QString probAttribute = QString::fromUtf8(prob).isEmpty()
                                      ? QString()
                                      : QStringLiteral(" prob=\"%1\"").arg(QString::fromUtf8(prob));
    return QStringLiteral("<word nr=\"1\" startMs=\"0\" endMs=\"0\"%1><text>%2</text></word>")
        .arg(probAttribute, QString::fromUtf8(text));
}

// The end time is always one second after the start; an empty recognition string leaves the turn
// without a recognition element.
QString turn(const char* speaker, int startMs, const QString& recognition, const char* transcription) {
    return QStringLiteral("<turn id=\"1\" sequenceNr=\"1\" startTime=\"%1\" endTime=\"%2\" speakerId=\"%3\">"
                          "%4<transcription><utterance>%5</utterance></transcription></turn>")
        .arg(startMs)
        .arg(startMs + 1000)
        .arg(QString::fromUtf8(speaker), recognition, QString::fromUtf8(transcription));
}

QString recognition(const char* utterance, const QStringList& words = {}) {
    return QStringLiteral("<recognition><utterance>%1</utterance>%2</recognition>")
        .arg(QString::fromUtf8(utterance), words.join(QString()));
}

class RecogniserReportTest : public TempFolderTest {
protected:
    // Reads a transcript of these turns into doc.
    void read(const QStringList& turns) {
        const QString file = path("t.xml");
        // The turns are wrapped in a conversation with an empty speakers list and read through
        // readFile, as a transcript file would be.
        writeBytes(file, (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><conversation><speakers/>"
                                         "<dialogue>") +
                          turns.join(QString()) + QStringLiteral("</dialogue></conversation>"))
                             .toUtf8());
        doc.readFile(file);
    }
    // The threshold defaults to the one in ReviewThresholds; a word whose prob is below it counts
    // as doubtful.
    RecogniserReport report(const QStringList& turns, std::int32_t doubtful = ReviewThresholds{}.doubtful) {
        read(turns);
        return reportRecogniser(doc, doubtful);
    }

    TranscriptDocument doc;
};

// ErrorCounts for one turn: reference tokens, recognised tokens, then substitutions, deletions and
// insertions.
ErrorCounts counts(std::int64_t reference, std::int64_t recognised, std::int64_t s, std::int64_t d,
                   std::int64_t i) {
    return {1, reference, recognised, s, d, i};
}

// WER is (S + D + I) / reference words: (0 + 4 + 1) / 9 = 55.6 %. A turn with no reference words
// has an empty WER.
TEST_F(RecogniserReportTest, HypothesisIsTheWordsWhenThereAreAnyAndTheUtteranceOtherwise) {
    const RecogniserReport r = report({
        // The words, not the utterance; "New York" is two tokens, "-" none.
        turn(
            "A", 0,
            recognition("ignored utterance", {word("New York", "90"), word("-", "100"), word("city.", "40")}),
            "New York City"),
        // No words: the utterance.
        turn("A", 1000, recognition("Hello, world"), "hello there world"),
        // No recognition at all: every reference token is deleted.
        turn("B", 2000, QString(), "[A] only the reference"),
        // An empty transcription: every hypothesis token is an insertion, and the turn has no WER.
        turn("B", 3000, recognition("", {word("uh", "30")}), "[B]"),
    });
    ASSERT_EQ(r.turns.size(), 4u);
    EXPECT_EQ(r.turns[0].counts, counts(3, 3, 0, 0, 0));
    EXPECT_EQ(r.turns[1].counts, counts(3, 2, 0, 1, 0));
    EXPECT_EQ(r.turns[2].counts, counts(3, 0, 0, 3, 0));
    EXPECT_EQ(r.turns[3].counts, counts(0, 1, 0, 0, 1));
    EXPECT_EQ(r.turns[3].counts.wer(), QString());
    EXPECT_EQ(r.summary.totals, (ErrorCounts{4, 9, 6, 0, 4, 1}));
    EXPECT_EQ(r.summary.totals.wer(), QStringLiteral("55.6"));
}

// At threshold 50 only the word at 49 is doubtful, while at 51 both words are.
TEST_F(RecogniserReportTest, TurnRowsCarryTimesMeanConfidenceAndDoubtfulWords) {
    const RecogniserReport r = report(
        {
            turn("Anna", 5000, recognition("", {word("a", "49"), word("b c", "50"), word("d", "")}),
                 "a b c d"),
            QStringLiteral(
                "<turn speakerId=\"Bob\"><transcription><utterance>x</utterance></transcription></turn>"),
        },
        50);
    ASSERT_EQ(r.turns.size(), 2u);
    const TurnScore& first = r.turns[0];
    // Turns are numbered from 1 in document order.
    EXPECT_EQ(first.turn, 1);
    EXPECT_EQ(first.speaker, QStringLiteral("Anna"));
    EXPECT_EQ(first.startMs, 5000);
    EXPECT_EQ(first.endMs, 6000);
    // Word elements, not tokens: (49 + 50) / 2; the word without prob has no confidence.
    EXPECT_EQ(first.meanConfidence, QStringLiteral("49.5"));
    EXPECT_EQ(first.doubtfulWords, 1);
    EXPECT_EQ(first.counts, counts(4, 4, 0, 0, 0));
    const TurnScore& second = r.turns[1];
    // A turn written without times has no start or end, and without probs it has an empty mean.
    EXPECT_EQ(second.startMs, std::nullopt);
    EXPECT_EQ(second.endMs, std::nullopt);
    EXPECT_EQ(second.meanConfidence, QString());
    EXPECT_EQ(report({turn("Anna", 0, recognition("", {word("a", "49"), word("b", "50")}), "a b")}, 51)
                  .turns[0]
                  .doubtfulWords,
              2);
}

// Reporting must not change the document: the files written before and after match byte for byte.
TEST_F(RecogniserReportTest, ReadingLeavesTheDocumentAsItWas) {
    read({QStringLiteral(
              "<turn speakerId=\"A\"><transcription><utterance>x</utterance></transcription></turn>"),
          turn("A", 0, recognition("", {QStringLiteral("<word><text>y</text></word>")}), "y")});
    doc.writeFile(path("before.xml"));
    reportRecogniser(doc);
    doc.writeFile(path("after.xml"));
    EXPECT_EQ(readBytes(path("after.xml")), readBytes(path("before.xml")));
}

TEST_F(RecogniserReportTest, ATurnTimeThatIsNoNumberIsAnError) {
    read({QStringLiteral("<turn startTime=\"soon\" speakerId=\"A\"/>")});
    // A start time that is no number throws ConversionError instead of being skipped.
    EXPECT_THROW(reportRecogniser(doc), ConversionError);
}

// Speaker rows follow first appearance, so Bob comes before Anna. Bob's two turns add up to {2, 4,
// 3, 0, 1, 0}, and an empty speaker name gets a row of its own.
TEST_F(RecogniserReportTest, SpeakersInOrderOfTheirFirstTurn) {
    const RecogniserReport r = report({
        turn("Bob", 0, recognition("a b"), "a b"),
        turn("Anna", 1000, recognition("x"), "a b"),
        turn("Bob", 2000, recognition("a"), "a b"),
        turn("", 3000, recognition("a"), ""),
    });
    ASSERT_EQ(r.summary.speakers.size(), 3u);
    EXPECT_EQ(r.summary.speakers[0], (SpeakerErrors{QStringLiteral("Bob"), {2, 4, 3, 0, 1, 0}}));
    EXPECT_EQ(r.summary.speakers[1], (SpeakerErrors{QStringLiteral("Anna"), {1, 2, 1, 1, 1, 0}}));
    EXPECT_EQ(r.summary.speakers[2], (SpeakerErrors{QString(), {1, 0, 1, 0, 0, 1}}));
}

// The band index is prob / 10 clamped to 0..9: negatives go to band 0, and 100 or more to band 9,
// named 90-100.
TEST(ConfidenceBands, TenPointsEachAndAHundredInTheLast) {
    const std::pair<std::int32_t, int> cases[] = {{-5, 0}, {0, 0},  {9, 0},  {10, 1},  {19, 1},
                                                  {50, 5}, {89, 8}, {90, 9}, {100, 9}, {250, 9}};
    for (const auto& [prob, band] : cases)
        EXPECT_EQ(confidenceBandIndex(prob), band) << prob;
    EXPECT_EQ(confidenceBandName(0), QStringLiteral("0-9"));
    EXPECT_EQ(confidenceBandName(4), QStringLiteral("40-49"));
    EXPECT_EQ(confidenceBandName(9), QStringLiteral("90-100"));
}

// Each token of a word gets the word's band: "big cat" at 95 puts two tokens in band 9, one right
// and one wrong. With "sat" that makes 2 of 3, printed as 66.7 %. Empty bands print no share.
TEST_F(RecogniserReportTest, BandsCountRecognisedTokensAndTheirShareOfCorrectOnes) {
    const RecogniserReport r = report({
        // "big cat" is one word of two tokens at 95: one right, one wrong. "-" has no token.
        turn("A", 0,
             recognition("", {word("the", "5"), word("big cat", "95"), word("sat", "100"), word("-", "15"),
                              word("down", "")}),
             "the big dog sat down"),
        // The utterance's tokens have no confidence.
        turn("A", 1000, recognition("more words"), "more words"),
    });
    EXPECT_TRUE(r.hasConfidences);
    EXPECT_EQ(r.bands[0].words, 1);
    EXPECT_EQ(r.bands[0].correct, 1);
    EXPECT_EQ(r.bands[1].words, 0);
    EXPECT_EQ(r.bands[9].words, 3);
    EXPECT_EQ(r.bands[9].correct, 2);
    EXPECT_EQ(confidenceLines(r), texts({"Confidence\tWords\tCorrect", "0-9\t1\t100.0 %", "10-19\t0\t",
                                         "20-29\t0\t", "30-39\t0\t", "40-49\t0\t", "50-59\t0\t", "60-69\t0\t",
                                         "70-79\t0\t", "80-89\t0\t", "90-100\t3\t66.7 %"}));
}

// Probs of only 0 and 100, an utterance without words, or no turns at all give no confidences; a
// single prob of 1 is enough to have them.
TEST_F(RecogniserReportTest, WithoutScoresThereAreNoConfidences) {
    const QStringList withoutScores[] = {
        {turn("A", 0, recognition("", {word("a", "0"), word("b", "100"), word("c", "")}), "a b c")},
        {turn("A", 0, recognition("a b c"), "a b c")},
        {},
    };
    for (const QStringList& turns : withoutScores) {
        const RecogniserReport r = report(turns);
        EXPECT_FALSE(r.hasConfidences) << turns.join(QString()).toStdString();
        EXPECT_EQ(confidenceLines(r), texts({"No confidences in this transcript"}));
    }
    EXPECT_TRUE(
        report({turn("A", 0, recognition("", {word("a", "0"), word("b", "1")}), "a b")}).hasConfidences);
}

// "Hello," matches "hello" and "word" replaces "world", while "yes" against an empty transcription
// is an insertion: 2 errors in 2 words, 100 %. A speaker with no reference words, like an empty
// summary, prints an empty WER.
TEST_F(RecogniserReportTest, PrintsTotalsSpeakersAndBands) {
    const RecogniserReport r = report({
        turn("SP_1 - Anna", 0, recognition("", {word("Hello,", "90"), word("word", "45")}), "hello world"),
        turn("SP_2 - Bob", 1000, recognition("yes"), ""),
    });
    EXPECT_EQ(reportLines(r), texts({"Turns: 2",
                                     "Reference words: 2",
                                     "Recognised words: 3",
                                     "Substitutions: 1",
                                     "Deletions: 0",
                                     "Insertions: 1",
                                     "WER: 100.0 %",
                                     "",
                                     "Speaker\tTurns\tReference words\tWER",
                                     "SP_1 - Anna\t1\t2\t50.0 %",
                                     "SP_2 - Bob\t1\t0\t",
                                     "",
                                     "Confidence\tWords\tCorrect",
                                     "0-9\t0\t",
                                     "10-19\t0\t",
                                     "20-29\t0\t",
                                     "30-39\t0\t",
                                     "40-49\t1\t0.0 %",
                                     "50-59\t0\t",
                                     "60-69\t0\t",
                                     "70-79\t0\t",
                                     "80-89\t0\t",
                                     "90-100\t1\t100.0 %"}));
    EXPECT_EQ(summaryLines(ErrorSummary{})[6], QStringLiteral("WER: "));
}

} // namespace

namespace {

// The errors go in as substitutions, with recognised equal to reference, so the WER is errors /
// reference.
TurnScore timedTurn(int number, std::optional<std::int32_t> startMs, std::int64_t reference,
                    std::int64_t errors) {
    TurnScore score;
    score.turn = number;
    score.startMs = startMs;
    score.counts = {1, reference, reference, errors, 0, 0};
    return score;
}

// Five-minute stretches by turn start: turns out of time order, a stretch whose turns have no
// reference words, a turn without a start, and a start exactly on a stretch's border.
TEST(ScoresOverTime, GroupsTurnsByTheStretchTheirStartFallsIn) {
    // The 0–5 min stretch holds turns 1, 2 and 7: 4 errors in 20 words, 20 %. The 5–10 min stretch
    // has only turn 4, with no reference words, and is left out. Turn 5, at exactly 10 min, joins
    // turn 3: 5 / 10 = 50 %. Turn 6 has no start and is not counted.
    const std::int32_t minute = 60 * 1000;
    const std::vector<TurnScore> turns{timedTurn(1, 0, 10, 1),          timedTurn(2, 4 * minute, 10, 3),
                                       timedTurn(3, 11 * minute, 5, 5), timedTurn(4, 5 * minute, 0, 0),
                                       timedTurn(5, 10 * minute, 5, 0), timedTurn(6, std::nullopt, 8, 8),
                                       timedTurn(7, 2 * minute, 0, 0)};
    const std::vector<StretchScore> stretches = scoresOverTime(turns);
    ASSERT_EQ(stretches.size(), 2u);
    EXPECT_EQ(stretches[0].startMs, 0);
    EXPECT_EQ(stretches[0].firstTurn, 1);
    EXPECT_EQ(stretches[0].counts.turns, 3);
    EXPECT_EQ(stretches[0].counts.wer(), QStringLiteral("20.0"));
    EXPECT_EQ(stretches[1].startMs, 10 * minute);
    // The first turn is 3, the one listed first, although turn 5 starts earlier.
    EXPECT_EQ(stretches[1].firstTurn, 3);
    EXPECT_EQ(stretches[1].counts.wer(), QStringLiteral("50.0"));
}

} // namespace
