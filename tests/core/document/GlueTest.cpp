/*
 * Tests gluing two neighbouring turns into one, from either side. The earlier turn is kept and
 * takes the later turn's end, the joined texts and the later turn's recognised words. The later
 * turn leaves the dialogue while a cursor still reads it. Documents are made with makeDocument
 * from TurnData rows and compared with turnsOf, or byte for byte through serialized. The edge
 * cases are the first and last turns, where gluing changes nothing, and a bad time in either turn,
 * which throws before anything changes.
 */
#include "DialogueFixture.h"

#include "common/Errors.h"

#include <gtest/gtest.h>

using dialoguetest::serialized;
using dialoguetest::Turn;

namespace {

// Adds recognised words numbered from firstNr, with times taken from the number, e.g. number 8
// spans 800 to 850 ms. Their probabilities run 90, 91 and so on by position.
void addWords(TurnElement turn, const QStringList& texts, int firstNr) {
    WordList words = turn.recognition().words();
    for (int i = 0; i < texts.size(); ++i) {
        WordElement word = words.add();
        word.setNr(firstNr + i);
        word.setStartMs(100 * (firstNr + i));
        word.setEndMs(100 * (firstNr + i) + 50);
        word.setProb(90 + i);
        word.setText(texts[i]);
    }
}

// One glue case: the two turns before the glue and the single turn expected after it.
struct JoinCase {
    const char* name;
    Turn kept;
    Turn removed;
    Turn glued;
};

class GlueMerge : public testing::TestWithParam<JoinCase> {};

// Both directions glue the same pair into the same turn; only the shown turn differs.
TEST_P(GlueMerge, KeepsTheEarlierTurnWithTheLaterEndAndBothTexts) {
    // Gluing forward from the first turn and backward from the second must give the same turn, and
    // in both directions the kept turn becomes the current one.
    for (bool withNext : {false, true}) {
        TranscriptDocument doc;
        makeDocument(doc, {GetParam().kept, GetParam().removed});
        doc.turnIndex = withNext ? 0 : 1;
        if (withNext)
            doc.glueWithNext();
        else
            doc.glueWithPrevious();
        EXPECT_EQ(turnsOf(doc), std::vector<Turn>{GetParam().glued}) << (withNext ? "next" : "prev");
        EXPECT_EQ(doc.turnIndex, 0);
        EXPECT_EQ(doc.turnCount(), 1);
    }
}

// The end always comes from the later turn, even when the earlier one ended later (5000 becomes
// 3000), and the speaker comes from the earlier turn. The texts are joined by exactly one blank
// with no trimming, so an empty text leaves a leading or trailing blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlueMerge,
    testing::Values(
        JoinCase{"GapBetweenTurns", {1000, 2000, "A", "a"}, {2500, 4000, "B", "b"}, {1000, 4000, "A", "a b"}},
        JoinCase{"KeptEndsAfterRemoved", {0, 5000, "A", "a"}, {1000, 3000, "A", "b"}, {0, 3000, "A", "a b"}},
        JoinCase{"EmptyKeptText", {0, 1, "A", ""}, {1, 2, "A", "b"}, {0, 2, "A", " b"}},
        JoinCase{"NoTrimming", {0, 1, "A", "a "}, {1, 2, "A", ""}, {0, 2, "A", "a  "}}),
    [](const auto& info) { return std::string(info.param.name); });

// The later turn's recognised words are appended to the earlier turn's. The copies keep their
// numbers counted from zero within their old turn, along with times, probability, prefix, postfix
// and non-verbal mark, but not alternatives.
TEST(Glue, MovesTheRecognisedWordsNumberedFromZero) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, "A", "een twee drie"}, {1000, 2000, "B", "vier vijf"}});
    TurnElement kept = doc.dialogue.item(0);
    TurnElement removed = doc.dialogue.item(1);
    kept.recognition().setUtterance(QStringLiteral("een twee drie"));
    removed.recognition().setUtterance(QStringLiteral("vier vijf"));
    addWords(kept, {QStringLiteral("een"), QStringLiteral("twee"), QStringLiteral("drie")}, 1);
    addWords(removed, {QStringLiteral("vier"), QStringLiteral("vijf")}, 7);
    WordElement moved = removed.recognition().words().item(1);
    moved.setPrefix(QStringLiteral("("));
    moved.setPostfix(QStringLiteral(")"));
    moved.setNonVerbal(QStringLiteral("laugh"));
    moved.alt().add(QStringLiteral("vijven"));
    // A transcription word in the removed turn, to show that only recognised words are moved.
    removed.transcription().words().add().setText(QStringLiteral("vier"));

    doc.turnIndex = 0;
    doc.glueWithNext();

    const WordList words = doc.dialogue.item(0).recognition().words();
    ASSERT_EQ(words.count(), 5);
    const int numbers[] = {1, 2, 3, 0, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(words.item(i).nr(), numbers[i]) << "word " << i;
    const WordElement copy = words.item(4);
    EXPECT_EQ(copy.text(), QStringLiteral("vijf"));
    EXPECT_EQ(copy.startMs(), 800);
    EXPECT_EQ(copy.endMs(), 850);
    EXPECT_EQ(copy.prob(), 91);
    EXPECT_EQ(copy.prefix(), QStringLiteral("("));
    EXPECT_EQ(copy.postfix(), QStringLiteral(")"));
    EXPECT_EQ(copy.nonVerbal(), QStringLiteral("laugh"));
    EXPECT_EQ(copy.alt().count(), 0);
    // The last copied word becomes the current word.
    EXPECT_EQ(doc.currentWord->node(), copy.node());
    // The recognised utterances are joined with a blank as well.
    EXPECT_EQ(doc.dialogue.item(0).recognition().utterance(), QStringLiteral("een twee drie vier vijf"));
    EXPECT_EQ(doc.dialogue.item(0).transcription().words().count(), 0);
    // The removed turn stays readable through its cursor.
    EXPECT_EQ(doc.removedTurn->speakerId(), QStringLiteral("B"));
}

// Gluing the sixth turn backward merges turns 5 and 6 into the fifth turn and shows it. The turns
// after it keep their ids and sequence numbers, so the seventh turn, now at position 6, still has
// 0007 and 7.
TEST(Glue, WithPrevShowsTheTurnBeforeAndKeepsOtherTurnsNumbers) {
    TranscriptDocument doc;
    std::vector<Turn> turns;
    for (int i = 0; i < 8; ++i)
        turns.push_back({i * 1000, i * 1000 + 900, "A", QString::number(i)});
    makeDocument(doc, turns);
    doc.turnIndex = 5;
    doc.glueWithPrevious();
    EXPECT_EQ(doc.turnIndex, 4);
    EXPECT_EQ(doc.currentTurn->node(), doc.dialogue.item(4).node());
    EXPECT_EQ(doc.dialogue.count(), 7);
    EXPECT_EQ(turnsOf(doc)[4], (Turn{4000, 5900, "A", "4 5"}));
    EXPECT_EQ(doc.dialogue.item(5).id(), QStringLiteral("0007"));
    EXPECT_EQ(doc.dialogue.item(5).sequenceNr(), 7);
}

TEST(Glue, BeforeTheFirstOrAfterTheLastTurnChangesNothing) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, "A", "a"}, {1000, 2000, "B", "b"}});
    // A snapshot of the whole tree, so that any change at all is caught.
    const std::string before = serialized(doc);
    doc.turnIndex = 0;
    doc.glueWithPrevious();
    EXPECT_EQ(doc.turnIndex, 0);
    doc.turnIndex = 1;
    doc.glueWithNext();
    EXPECT_EQ(doc.turnIndex, 1);
    EXPECT_EQ(serialized(doc), before);
}

TEST(Glue, BadTimeInEitherTurnLeavesTheDocumentAndShownTurnAlone) {
    for (const char* attribute : {"startTime", "endTime"}) {
        TranscriptDocument doc;
        makeDocument(doc, {{0, 1000, "A", "a"}, {1000, 2000, "B", "b"}, {2000, 3000, "C", "c"}});
        addWords(doc.dialogue.item(2), {QStringLiteral("c")}, 1);
        // Spoils one time of the third turn, which also holds a recognised word that a glue would
        // move.
        doc.dialogue.item(2).node().attribute(attribute).set_value("x");
        const std::string before = serialized(doc);
        doc.turnIndex = 2;
        try {
            doc.glueWithPrevious();
            ADD_FAILURE() << "no error for " << attribute;
        } catch (const ConversionError& error) {
            // The message quotes the bad text, the attribute and the turn counted from 1.
            EXPECT_EQ(error.message(),
                      QStringLiteral("'x' is not a valid integer value for attribute \"%1\" of turn 3")
                          .arg(QLatin1String(attribute)));
        }
        EXPECT_EQ(doc.turnIndex, 2);
        // The failure leaves nothing half done: the tree and the shown turn are as before.
        EXPECT_EQ(serialized(doc), before);
    }
}

} // namespace
