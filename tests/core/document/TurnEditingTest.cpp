/*
 * Checks the text edits on one turn and the time shifts between turns. The edits are finding the
 * nearest blank, splitting a run of words into sentences and inserting a speaker marker. Each edit
 * function takes the editor text, a caret and the turn number and returns an EditorEdit with the
 * new text, caret and log lines. shiftTurn changes a document built by makeDocument and also moves
 * its current turn.
 */
#include "DocumentBuilder.h"
#include "TestSupport.h"

#include "document/TurnEditing.h"

#include <gtest/gtest.h>

namespace {

struct NearestSpaceCase {
    const char* text;
    int p;
    int expected;
};

TEST(TurnEditing, FindNearestSpaceLooksOutwardAndPrefersTheLeft) {
    // Positions count from 1: in "ab cd ef" the blanks are at 3 and 6. When no blank is found the
    // result is 1.
    const NearestSpaceCase cases[] = {
        {"ab cd ef", 5, 6},                             // d: the blank at 6 is nearer than the one at 3
        {"ab cd ef", 4, 3},                             // c: the blank at 3 is nearer
        {"abc def", 4, 4},                              // on the blank itself
        {"ab cde fg", 5, 3},                            // d: both 2 away, the left wins
        {"abcdef gh", 2, 1},                            // no blank to the left within reach of the scan
        {"abc", 1, 1},       {"", 3, 1}, {"a b", 9, 2}, // a position beyond the text is never a blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(findNearestSpace(c.p, QString::fromUtf8(c.text)), c.expected) << c.text << " at " << c.p;
}

struct SentenceCase {
    const char* name;
    const char* text;
    int caret;
    const char* result;
    int caret_after;
};

class MakeSentence : public testing::TestWithParam<SentenceCase> {};

TEST_P(MakeSentence, SplitsAtTheNearestBlank) {
    const SentenceCase& c = GetParam();
    // Turn number 4 and a "\n" line break for every case.
    const EditorEdit edit = makeSentence(QString::fromUtf8(c.text), c.caret, 4, QStringLiteral("\n"));
    EXPECT_EQ(edit.text, QString::fromUtf8(c.result));
    EXPECT_EQ(edit.caret, c.caret_after);
}

// A full stop is added only where no punctuation is already there, and the next word is
// capitalised, though "é" is not. Outer blanks are trimmed, so blanks alone give "" with caret 0,
// and a run of three inner blanks comes out as two.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeSentence,
    testing::Values(SentenceCase{"fullStopBeforeTheBlank", "de kat zat daar", 5, "de kat.\n Zat daar", 7},
                    SentenceCase{"punctuationKeptLineAfterBlank", "ja, nee", 3, "ja, \nNee", 4},
                    SentenceCase{"firstWordOnlyCapitalised", "water kat", 1, "Water kat", 1},
                    SentenceCase{"accentedLetterStays", "ja \xC3\xA9\xC3\xA9n", 3, "ja.\n \xC3\xA9\xC3\xA9n",
                                 3},
                    SentenceCase{"blanksFoldedOnceAndTrimmed", "  a   b ", 0, "A  b", 1},
                    SentenceCase{"emptyText", "   ", 2, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TurnEditing, MakeSentenceLogsTheSplit) {
    const EditorEdit edit = makeSentence(QStringLiteral("de kat zat"), 5, 3, QStringLiteral("\n"));
    // The first line carries the turn number given, a later one the characters either side of the
    // split, and the log ends with an empty line.
    EXPECT_EQ(edit.log, texts({"[TURN: 3] Rij woorden gesplitst in een zin.",
                               "Eerste woord links van de invoeging eindigt nu  met een punt",
                               "Eerste woord recht  van de invoeging begint nu met een hoofdletter",
                               "Karakter ervoor: t Karakter erna: z", ""}));
}

TEST(TurnEditing, PlaceholderAndSpeakerInsertion) {
    // The placeholder length includes the two-character line break passed in.
    EXPECT_EQ(speakerPlaceholder(QStringLiteral("\r\n")).size(), 10);
    EXPECT_EQ(placeholderLogLine(12), QStringLiteral("SelStart: 12"));

    const EditorEdit edit =
        insertSpeaker(QStringLiteral("ja nee"), 3, QStringLiteral("A - Anna"), 2, QStringLiteral("\r\n"));
    // The marker is wrapped in the given line breaks and the following word is capitalised; the
    // log repeats the inserted text.
    EXPECT_EQ(edit.text, QStringLiteral("ja \r\n[A - Anna]\r\nNee"));
    EXPECT_EQ(edit.log, texts({"[TURN: 2] Speaker inserted", "\r\n[A - Anna]\r\n", ""}));
    EXPECT_EQ(insertSpeaker(QStringLiteral("ja"), 2, QStringLiteral("B - Bob"), 0, QStringLiteral("\n")).text,
              QStringLiteral("ja\n[B - Bob]\n"));
}

struct ShiftCase {
    const char* name;
    int turn;
    ShiftPart part;
    int delta;
    std::vector<std::pair<int, int>> times;
};

class ShiftTurn : public testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftTurn, MovesTheBoundaryAndClosesTheGapToTheNeighbour) {
    TranscriptDocument doc;
    makeDocument(doc, {{50, 9000, "A", "a"}, {10000, 12000, "B", "b"}, {12500, 14000, "A", "c"}});
    const ShiftCase& c = GetParam();
    shiftTurn(doc, c.turn, c.part, c.delta);
    std::vector<std::pair<int, int>> times;
    for (const TurnData& turn : turnsOf(doc))
        times.emplace_back(turn.start, turn.end);
    EXPECT_EQ(times, c.times);
    // The shifted turn becomes the current one.
    EXPECT_EQ(doc.currentTurn->startTime(), doc.dialogue.item(c.turn).startTime());
}

// Moving turn 1 by +100 gives 10100-12100, and both neighbours follow: the previous end goes from
// 9000 to 10100 and the next start from 12500 to 12100, closing both gaps. The first turn may
// start below zero, and the last turn's end has no neighbour to move. An end moved back drags the
// next start along to 8950.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftTurn,
    testing::Values(
        ShiftCase{
            "wholeMiddleTurn", 1, ShiftPart::WholeTurn, 100, {{50, 10100}, {10100, 12100}, {12100, 14000}}},
        ShiftCase{"startOfFirstTurnGoesNegative",
                  0,
                  ShiftPart::StartTime,
                  -100,
                  {{-50, 9000}, {10000, 12000}, {12500, 14000}}},
        ShiftCase{
            "endOfLastTurnOnly", 2, ShiftPart::EndTime, 500, {{50, 9000}, {10000, 12000}, {12500, 14500}}},
        ShiftCase{
            "endDragsTheNextStart", 0, ShiftPart::EndTime, -50, {{50, 8950}, {8950, 12000}, {12500, 14000}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
