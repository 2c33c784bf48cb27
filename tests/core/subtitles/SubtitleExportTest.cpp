/*
 * Tests makeSubtitles, which turns a transcript document into SRT lines in a SubtitleCueList, one
 * cue per turn. It can align all turns first and put the report into the SubtitleRun. The checks
 * cover the rendered lines, speaker voice-tag lines and overlap repair. They also cover restoring
 * the document's shown turn, errors for bad turn times, and documents without content or without
 * turns.
 */
#include "subtitles/SubtitleExport.h"
#include "DocumentBuilder.h"
#include "TestSupport.h"
#include "common/Errors.h"
#include "subtitles/SubtitleCueList.h"

#include <gtest/gtest.h>

namespace {

TEST(MakeSubtitles, OneCuePerTurnWithoutAlignment) {
    TranscriptDocument doc;
    makeDocument(doc, {{2000, 4000, QStringLiteral("A"), QStringLiteral("Hello there."), {}}});
    SubtitleCueList srt;
    srt.lines = {QStringLiteral("old")};
    SubtitleRun run;
    run.useNeedleman = false;
    // With useNeedleman off the alignment is skipped, so the report stays empty. The earlier "old"
    // line is replaced, not appended to.
    ASSERT_TRUE(makeSubtitles(doc, srt, run));
    EXPECT_TRUE(run.report.isEmpty());
    EXPECT_EQ(srt.lines, texts({"1", "00:00:02,000 --> 00:00:04,000", "Hello there.", ""}));
}

TEST(MakeSubtitles, SpeakerShownAsVoiceTagLine) {
    TranscriptDocument doc;
    makeDocument(doc, {{2000, 4000, QStringLiteral("A"), QStringLiteral("Hello there."), {}}});
    SubtitleCueList srt;
    SubtitleRun run;
    run.useNeedleman = false;
    run.showSpeakers = true;
    makeSubtitles(doc, srt, run);
    EXPECT_EQ(srt.lines, texts({"1", "00:00:02,000 --> 00:00:04,000", "<v A>", "Hello there.", ""}));
}

TEST(MakeSubtitles, OverlappingTurnsMeetAtTheMidpoint) {
    TranscriptDocument doc;
    makeDocument(doc,
                 {{0, 3000, {}, QStringLiteral("one"), {}}, {2000, 5000, {}, QStringLiteral("two"), {}}});
    SubtitleCueList srt;
    SubtitleRun run;
    run.useNeedleman = false;
    makeSubtitles(doc, srt, run);
    // Turns 0 to 3000 and 2000 to 5000 overlap, so both cue edges move to (3000 + 2000) / 2 =
    // 2500.
    EXPECT_EQ(srt.lines, texts({"1", "00:00:00,000 --> 00:00:02,500", "one", "", "2",
                                "00:00:02,500 --> 00:00:05,000", "two", ""}));
}

TEST(MakeSubtitles, AlignsFirstAndRestoresTheShownTurn) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, {}, QStringLiteral("the black cat sat"), words("the cat sat")},
                       {1000, 2000, {}, QStringLiteral("a c"), words("a b c")},
                       {2000, 3000, {}, QStringLiteral("x"), {}}});
    doc.turnIndex = 0;
    doc.currentTurn = doc.dialogue.item(0);
    SubtitleCueList srt;
    SubtitleRun run;
    // Alignment runs by default here, and the shown turn set before the call (currentTurn and
    // turnIndex) must be the same afterwards.
    ASSERT_TRUE(makeSubtitles(doc, srt, run));
    EXPECT_EQ(run.report,
              texts({"Needleman-Wunsch over 3 turns", "Kost: 1 op TurnNummer: 1", "Kost: 1 op TurnNummer: 2",
                     "Kost: 1 op TurnNummer: 3", "------------------------------------", ""}));
    EXPECT_TRUE(doc.currentTurn.get() == doc.dialogue.item(0));
    EXPECT_EQ(doc.turnIndex, 0);
    EXPECT_EQ(wordTexts(doc.dialogue.item(0).recognition().words()), words("the - cat sat"));
    EXPECT_EQ(srt.cueCount, 3);
}

TEST(MakeSubtitles, TurnWithoutEndTimeFailsNamingItAndKeepsTheShownTurn) {
    TranscriptDocument doc;
    makeDocument(doc,
                 {{0, 1000, {}, QStringLiteral("one"), {}}, {1000, 2000, {}, QStringLiteral("two"), {}}});
    // Removing endTime from turn 2 makes the conversion fail with a message naming both the
    // attribute and the turn.
    doc.dialogue.item(1).node().remove_attribute("endTime");
    doc.currentTurn = doc.dialogue.item(0);
    SubtitleCueList srt;
    SubtitleRun run;
    try {
        makeSubtitles(doc, srt, run);
        FAIL() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("\"endTime\""))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("turn 2"))) << error.what();
    }
    EXPECT_EQ(run.report.size(), 5); // the alignment ran and reported before the failure
    // The shown turn is put back even when the export throws.
    EXPECT_TRUE(doc.currentTurn.get() == doc.dialogue.item(0));
}

TEST(MakeSubtitles, NonIntegerStartTimeFails) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, {}, QStringLiteral("one"), {}}});
    // A fractional time is not accepted as a whole number of milliseconds.
    doc.dialogue.item(0).node().attribute("startTime").set_value("1.5");
    SubtitleCueList srt;
    SubtitleRun run;
    run.useNeedleman = false;
    EXPECT_THROW(makeSubtitles(doc, srt, run), ConversionError);
}

TEST(MakeSubtitles, WithoutDocumentChangesNothing) {
    TranscriptDocument doc;
    SubtitleCueList srt;
    srt.lines = {QStringLiteral("kept")};
    SubtitleRun run;
    // A TranscriptDocument never filled by makeDocument has no content, so makeSubtitles returns
    // false and leaves the lines and the report as they were.
    EXPECT_FALSE(makeSubtitles(doc, srt, run));
    EXPECT_EQ(srt.lines, QStringList{QStringLiteral("kept")});
    EXPECT_TRUE(run.report.isEmpty());
}

TEST(MakeSubtitles, EmptyTranscriptGivesNoLines) {
    TranscriptDocument doc;
    makeDocument(doc, {});
    SubtitleCueList srt;
    SubtitleRun run;
    // A made but empty document succeeds with zero cues and no lines.
    ASSERT_TRUE(makeSubtitles(doc, srt, run));
    EXPECT_TRUE(srt.lines.isEmpty());
    EXPECT_EQ(srt.cueCount, 0);
}

} // namespace
