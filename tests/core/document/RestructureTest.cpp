/*
 * Exercises the restructuring steps of TranscriptDocument: deleting empty turns, splitting a
 * turn's text at speaker markers with TurnSplitter, making one turn per speaker across the
 * document, and joining runs of one speaker. Each test builds a document from Turn rows (start and
 * end in milliseconds, speaker, text and, optionally, recognised words). It then runs one step and
 * compares turnsOf with the expected rows. The last group puts a bad time or word value into a
 * later turn and checks that the step throws ConversionError while the document stays as it was.
 */
#include "DialogueFixture.h"
#include "TestSupport.h"

#include "common/Errors.h"
#include "document/TurnSplitter.h"

#include <gtest/gtest.h>
#include <sstream>

using dialoguetest::annaAndBob;
using dialoguetest::Turn;

namespace {

const QString anna = QStringLiteral("SP_1 - Anna");
const QString bob = QStringLiteral("SP_2 - Bob");

// ---- removing empty turns

struct RemoveCase {
    const char* name;
    std::vector<Turn> before;
    std::vector<Turn> after;
};

class RemoveEmptyTurns : public testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveEmptyTurns, GivesEachNeighbourTheHalfNextToIt) {
    TranscriptDocument doc;
    makeDocument(doc, GetParam().before);
    doc.deleteEmptyTurns();
    EXPECT_EQ(turnsOf(doc), GetParam().after);
    EXPECT_EQ(doc.turnCount(), GetParam().after.size());
}

// Blank-only text counts as empty. The midpoint of a removed turn becomes the border between its
// neighbours, with ties rounding to even: 1000 to 1003 has midpoint 1001.5, which gives 1002. Runs
// are removed front first, each at its current bounds: removing 1000-2000 makes a end at 1500 and
// the next empty turn start there, and removing 1500-3000 then gives 2250. A first or last turn's
// outer half is dropped, so 0-1830 leaves x starting at 915. The last turn left is kept even when
// it is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveEmptyTurns,
    testing::Values(
        RemoveCase{"BlankMiddleTurn",
                   {{0, 1000, "", "a"}, {1000, 2000, "", " \t "}, {2000, 3000, "", "b"}},
                   {{0, 1500, "", "a"}, {1500, 3000, "", "b"}}},
        RemoveCase{"MidpointTieDownToEven",
                   {{0, 1000, "", "a"}, {1000, 1001, "", ""}, {1001, 3000, "", "b"}},
                   {{0, 1000, "", "a"}, {1000, 3000, "", "b"}}},
        RemoveCase{"MidpointTieUpToEven",
                   {{0, 1000, "", "a"}, {1000, 1003, "", ""}, {1003, 3000, "", "b"}},
                   {{0, 1002, "", "a"}, {1002, 3000, "", "b"}}},
        RemoveCase{"EmptyFirstTurn", {{0, 1830, "", "\r\n"}, {1830, 4000, "", "x"}}, {{915, 4000, "", "x"}}},
        RemoveCase{"EmptyLastTurn", {{0, 1000, "", "a"}, {1000, 2001, "", ""}}, {{0, 1500, "", "a"}}},
        RemoveCase{"RunOfEmptyTurns",
                   {{0, 1000, "", "a"}, {1000, 2000, "", ""}, {2000, 3000, "", ""}, {3000, 4000, "", "b"}},
                   {{0, 2250, "", "a"}, {2250, 4000, "", "b"}}},
        RemoveCase{"OnlyTurnIsKept", {{0, 1000, "", ""}}, {{0, 1000, "", ""}}},
        RemoveCase{"LastEmptyTurnLeftIsKept",
                   {{0, 1000, "", ""}, {1000, 2000, "", ""}, {2000, 3000, "", ""}},
                   {{1250, 3000, "", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- splitting one text

struct SplitCase {
    const char* name;
    Text speaker;
    Text text;
    std::int64_t start;
    std::int64_t end;
    std::vector<Turn> pieces; // times, speaker and text of each piece
};

class SplitText : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitText, SplitsAtKnownMarkersAndSharesTimeByLength) {
    TurnSplitter splitter;
    splitter.speakerMarkers = &annaAndBob();
    const SplitCase& c = GetParam();
    // The returned count must equal the number of stored pieces.
    const int count = splitter.split(c.speaker.value, c.text.value, c.start, c.end);
    std::vector<Turn> pieces;
    for (const TurnPiece& piece : splitter.pieces) {
        // Piece ids run 1, 2, 3 in the order the pieces are stored.
        EXPECT_EQ(piece.id, pieces.size() + 1);
        pieces.push_back({std::int32_t(piece.startMs), std::int32_t(piece.endMs), piece.speaker, piece.text});
    }
    EXPECT_EQ(count, c.pieces.size());
    // In RoundedSharesLongerThanTheTurn the rounded shares are added up and capped at the turn's
    // end, so f, g and h all sit at 105 with no length.
    EXPECT_EQ(pieces, c.pieces);
}

// Each piece's share of the turn is its text length over the total, rounded half to even. In
// TwoSpeakers, 11 of 14 characters over 10000 ms gives 7857.14, so 7857; in ShareTiesRoundToEven,
// 2.5 becomes 2. Text before a leading marker forms an empty first piece with the old speaker and
// no time. Markers match in any case, but the speaker is taken as written. Unknown or unclosed
// brackets stay in the text. Runs of blanks and line breaks shrink to one blank before lengths are
// measured, so a b weighs 3 against 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitText,
    testing::Values(
        SplitCase{"TwoSpeakers",
                  anna,
                  "hello there [SP_2 - Bob] yes",
                  0,
                  10000,
                  {{0, 7857, anna, "hello there"}, {7857, 10000, bob, "yes"}}},
        SplitCase{"LeadingMarkerAndUnknownBrackets",
                  "X",
                  "[SP_2 - Bob] one [q] two [SP_1 - Anna] three",
                  1000,
                  9000,
                  {{1000, 1000, "X", ""}, {1000, 6500, bob, "one [q] two"}, {6500, 9000, anna, "three"}}},
        SplitCase{"MarkerInOtherCaseIsKeptAsWritten",
                  anna,
                  "ja [sp_2 - bob] nee",
                  0,
                  500,
                  {{0, 200, anna, "ja"}, {200, 500, "sp_2 - bob", "nee"}}},
        SplitCase{
            "ShareTiesRoundToEven", anna, "a [SP_2 - Bob] b", 0, 5, {{0, 2, anna, "a"}, {2, 5, bob, "b"}}},
        SplitCase{"LineBreaksAndDoubleBlanks",
                  anna,
                  "a  b\r\n[SP_2 - Bob]\r\nc",
                  0,
                  400,
                  {{0, 300, anna, "a b"}, {300, 400, bob, "c"}}},
        SplitCase{"NoKnownMarker",
                  anna,
                  "[x] text [SP_3 - Carl]",
                  0,
                  100,
                  {{0, 100, anna, "[x] text [SP_3 - Carl]"}}},
        SplitCase{
            "OpeningBracketWithoutClose", anna, "a [SP_2 - Bob", 0, 100, {{0, 100, anna, "a [SP_2 - Bob"}}},
        SplitCase{"EmptyText", anna, "", 0, 100, {{0, 100, anna, ""}}},
        // Nothing to weigh the shares by: every piece gets an equal part of the turn.
        SplitCase{"MarkersOnly",
                  anna,
                  "[SP_2 - Bob] [SP_1 - Anna]",
                  0,
                  9000,
                  {{0, 3000, anna, ""}, {3000, 6000, bob, ""}, {6000, 9000, anna, ""}}},
        // Eight one-character pieces in 5 ms: each share rounds up to 1 ms, more than the turn holds.
        SplitCase{"RoundedSharesLongerThanTheTurn",
                  anna,
                  "a [SP_2 - Bob] b [SP_1 - Anna] c [SP_2 - Bob] d [SP_1 - Anna] e [SP_2 - Bob] f "
                  "[SP_1 - Anna] g [SP_2 - Bob] h",
                  100,
                  105,
                  {{100, 101, anna, "a"},
                   {101, 102, bob, "b"},
                   {102, 103, anna, "c"},
                   {103, 104, bob, "d"},
                   {104, 105, anna, "e"},
                   {105, 105, bob, "f"},
                   {105, 105, anna, "g"},
                   {105, 105, bob, "h"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- splitting the turns of a document

TEST(MakeTurnPerSpeaker, MarksChangedAndInsertedTurnsAndSplitsEveryTurnOnce) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 10000, anna, "ab [SP_2 - Bob] cd"},
                       {10000, 11000, "Y", "no markers"},
                       {11000, 11900, "Z", "[SP_1 - Anna] ab [SP_2 - Bob] c"}});
    // Gives the turn that will be split a recognition of its own, so the test can see which piece
    // ends up with it.
    doc.dialogue.item(0).recognition().words().add().setText(QStringLiteral("ab"));
    doc.speakerMarkers = annaAndBob();

    doc.makeTurnPerSpeaker();

    // Turn 0 splits 2 to 2 characters, so 5000 each. Turn 2 starts with a marker, which leaves Z
    // an empty piece at 11000; then ab and c share 900 ms as 2 to 1 and meet at 11600.
    const std::vector<Turn> expected{
        {0, 5000, anna, "ab"},   {5000, 10000, bob, "cd"},   {10000, 11000, "Y", "no markers"},
        {11000, 11000, "Z", ""}, {11000, 11600, anna, "ab"}, {11600, 11900, bob, "c"}};
    EXPECT_EQ(turnsOf(doc), expected);
    EXPECT_EQ(doc.turnCount(), 6);
    // The kept first piece of each split turn gets id aangepast and each new piece ingevoegd, both
    // with sequence number -1. The unsplit turn keeps 0002 and 2.
    const char* ids[] = {"aangepast", "ingevoegd", "0002", "aangepast", "ingevoegd", "ingevoegd"};
    const int sequence[] = {-1, -1, 2, -1, -1, -1};
    for (int i = 0; i < 6; ++i) {
        const TurnElement turn = doc.dialogue.item(i);
        EXPECT_EQ(turn.id(), QLatin1String(ids[i])) << "turn " << i;
        EXPECT_EQ(turn.sequenceNr(), sequence[i]) << "turn " << i;
    }
    // The recognised words stay with the first piece; inserted turns have no recognition yet.
    EXPECT_EQ(doc.dialogue.item(0).recognition().words().count(), 1);
    EXPECT_FALSE(doc.dialogue.item(1).node().child("recognition"));
    // The cursor ends on item 3, the kept first piece of the last original turn.
    EXPECT_EQ(doc.currentTurn->node(), doc.dialogue.item(3).node());
}

TEST(MakeTurnPerSpeaker, InsertsPiecesRightAfterTheirTurnWhenTheDialogueHoldsComments) {
    TranscriptDocument doc;
    doc.readFile(testDataPath(QStringLiteral("comments-between-turns.xml")));
    doc.speakerMarkers = annaAndBob();
    doc.makeTurnPerSpeaker();
    // The piece spoken by Bob must end up in time order between its neighbours, not pushed
    // elsewhere by the comment nodes in the dialogue.
    const std::vector<Turn> expected{
        {0, 1000, "A", "one"}, {1000, 2000, bob, "two"}, {2000, 3000, "B", "three"}};
    EXPECT_EQ(turnsOf(doc), expected);
}

// ---- joining turns of one speaker

TEST(JoinSameSpeaker, JoinsEachRunIntoItsFirstTurn) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, "A", "x "},
                       {1000, 2000, "A", ""},
                       {2000, 3000, "A", " y"},
                       {3000, 4000, "B", "z"},
                       {4000, 5000, "A", "p"},
                       {5000, 6000, "A", "q"}});
    doc.glueSameSpeakers();
    // A run takes its first turn's start and its last turn's end. Texts join with one blank and an
    // empty text adds nothing, so "x ", "" and " y" give "x y".
    const std::vector<Turn> expected{{0, 3000, "A", "x y"}, {3000, 4000, "B", "z"}, {4000, 6000, "A", "p q"}};
    EXPECT_EQ(turnsOf(doc), expected);
    EXPECT_EQ(doc.turnCount(), 3);
    // A joined turn keeps the id and sequence number of its first turn; the second A run starts at
    // the fifth original turn, hence 5.
    EXPECT_EQ(doc.dialogue.item(0).id(), QStringLiteral("0001"));
    EXPECT_EQ(doc.dialogue.item(2).sequenceNr(), 5);
}

std::string recognitionOf(const TranscriptDocument& doc, int turn) {
    std::ostringstream text;
    // Prints the recognition element without indentation so that two documents can be compared
    // byte for byte.
    doc.dialogue.item(turn).node().child("recognition").print(text, "", pugi::format_raw);
    return text.str();
}

// Three turns of one speaker with recognised words: the run keeps every word, merged exactly as
// gluing the turns one by one merges them.
TEST(JoinSameSpeaker, KeepsEveryRecognisedWordAsGluingDoes) {
    const std::vector<Turn> run{{0, 1000, "A", "one two", texts({"one", "too"})},
                                {1000, 2000, "A", "three", texts({"three"})},
                                {2000, 3000, "A", "four five six", texts({"for", "five", "sicks"})},
                                {3000, 4000, "B", "other", texts({"other"})}};
    TranscriptDocument joined;
    makeDocument(joined, run);
    joined.glueSameSpeakers();

    TranscriptDocument glued;
    makeDocument(glued, run);
    glued.glueWithNext();
    glued.glueWithNext();

    ASSERT_EQ(joined.turnCount(), 2);
    EXPECT_EQ(recognitionOf(joined, 0), recognitionOf(glued, 0));
    EXPECT_EQ(joined.dialogue.item(0).recognition().utterance(),
              QStringLiteral("one too three for five sicks"));
    const WordList words = joined.dialogue.item(0).recognition().words();
    ASSERT_EQ(words.count(), 6);
    // Word numbers are not renumbered across the run; they come out as 1, 2, 0, 0, 1, 2, the same
    // as the two glue steps leave them.
    const int numbers[] = {1, 2, 0, 0, 1, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(words.item(i).nr(), numbers[i]) << "word " << i;
    EXPECT_EQ(words.item(5).text(), QStringLiteral("sicks"));
    EXPECT_EQ(recognitionOf(joined, 1), recognitionOf(glued, 1));
}

// A joined turn without a recognition adds none; a kept turn without one gets the joined one's.
TEST(JoinSameSpeaker, TurnsWithoutRecognitionAddNone) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, "A", "a", texts({"a"})},
                       {1000, 2000, "A", "b"},
                       {2000, 3000, "A", "c", texts({"c"})},
                       {3000, 4000, "B", "d"},
                       {4000, 5000, "B", "e", texts({"e"})},
                       {5000, 6000, "C", "f"},
                       {6000, 7000, "C", "g"}});
    // Takes the recognition away from turns b, d, f and g.
    for (int i : {6, 5, 3, 1})
        doc.dialogue.item(i).node().remove_child("recognition");

    doc.glueSameSpeakers();

    ASSERT_EQ(doc.turnCount(), 3);
    EXPECT_EQ(doc.dialogue.item(0).recognition().utterance(), QStringLiteral("a c"));
    EXPECT_EQ(doc.dialogue.item(0).recognition().words().count(), 2);
    // d has no recognition, so it takes e's: the utterance starts with a blank, giving " e", and
    // e's word keeps number 0.
    EXPECT_EQ(doc.dialogue.item(1).recognition().utterance(), QStringLiteral(" e"));
    EXPECT_EQ(doc.dialogue.item(1).recognition().words().item(0).nr(), 0);
    // Neither f nor g has a recognition, so their joined turn has none.
    EXPECT_FALSE(doc.dialogue.item(2).node().child("recognition"));
}

TEST(JoinSameSpeaker, ComparesSpeakersExactly) {
    TranscriptDocument doc;
    // Speakers that differ only by brackets or by case count as different, so nothing here is
    // joined.
    const std::vector<Turn> turns{
        {0, 1, anna, "a"}, {1, 2, "[SP_1 - Anna]", "b"}, {2, 3, "a", "c"}, {3, 4, "A", "d"}};
    makeDocument(doc, turns);
    doc.glueSameSpeakers();
    EXPECT_EQ(turnsOf(doc), turns);
}

// ---- bad turn times

enum class Step { DeleteEmpty, PerSpeaker, GlueSame };

struct BadTimeCase {
    const char* name;
    Step step;
    const char* attribute;
    const char* value; // nullptr: the attribute is absent
};

class BadTurnTime : public testing::TestWithParam<BadTimeCase> {};

TEST_P(BadTurnTime, StopsTheStepBeforeItChangesAnything) {
    const BadTimeCase& c = GetParam();
    TranscriptDocument doc;
    // Every step has work to do before it reaches the bad turn: the first turn is empty, the
    // second holds a marker and all three share speaker A. A step that changed turns before
    // checking times would leave traces.
    makeDocument(doc, {{0, 1000, "A", ""}, {1000, 2000, "A", "a [SP_2 - Bob] b"}, {2000, 3000, "A", "c"}});
    doc.speakerMarkers = annaAndBob();
    pugi::xml_node third = doc.dialogue.item(2).node();
    if (c.value)
        third.attribute(c.attribute).set_value(c.value);
    else
        third.remove_attribute(c.attribute);
    // The first two turns as they must stay; the third is left out of the comparison and deleted
    // first, because its attribute was altered.
    const std::vector<Turn> before{{0, 1000, "A", ""}, {1000, 2000, "A", "a [SP_2 - Bob] b"}};

    try {
        switch (c.step) {
        case Step::DeleteEmpty:
            doc.deleteEmptyTurns();
            break;
        case Step::PerSpeaker:
            doc.makeTurnPerSpeaker();
            break;
        case Step::GlueSame:
            doc.glueSameSpeakers();
            break;
        }
        FAIL() << "no error";
    } catch (const ConversionError& error) {
        // The message quotes the value, or nothing when the attribute is absent, and numbers the
        // turn from 1.
        EXPECT_EQ(error.message(),
                  QStringLiteral("'%1' is not a valid integer value for attribute \"%2\" of turn 3")
                      .arg(QLatin1String(c.value ? c.value : ""), QLatin1String(c.attribute)));
    }
    ASSERT_EQ(doc.dialogue.count(), 3);
    doc.dialogue.deleteAt(2);
    EXPECT_EQ(turnsOf(doc), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTurnTime,
    testing::Values(BadTimeCase{"DeleteEmptyStartAbsent", Step::DeleteEmpty, "startTime", nullptr},
                    BadTimeCase{"PerSpeakerEndNotANumber", Step::PerSpeaker, "endTime", "12.5"},
                    BadTimeCase{"GlueSameStartEmpty", Step::GlueSame, "startTime", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JoinSameSpeaker, BadWordValueStopsTheStepBeforeItChangesAnything) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, "A", "a", texts({"a"})},
                       {1000, 2000, "A", "b", texts({"b"})},
                       {2000, 3000, "A", "c", texts({"c"})}});
    // A word probability that is not a number, on the last turn, so joining has to check it before
    // it touches the first two turns.
    doc.dialogue.item(2).recognition().words().item(0).node().attribute("prob").set_value("high");
    const std::string before = dialoguetest::serialized(doc);
    EXPECT_THROW(doc.glueSameSpeakers(), ConversionError);
    EXPECT_EQ(dialoguetest::serialized(doc), before);
}

} // namespace
