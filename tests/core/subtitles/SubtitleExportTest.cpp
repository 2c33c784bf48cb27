#include "subtitles/SubtitleExport.h"
#include "DocumentBuilder.h"
#include "TestSupport.h"
#include "common/Errors.h"
#include "subtitles/uLeesSRTVTTs.h"

#include <gtest/gtest.h>

namespace {

TEST(MakeSubtitles, OneCuePerTurnWithoutAlignment) {
    TCXMLfile doc;
    makeDocument(doc, {{2000, 4000, QStringLiteral("A"), QStringLiteral("Hello there."), {}}});
    TleesSRTs srt;
    srt.deRegels = {QStringLiteral("old")};
    SubtitleRun run;
    run.useNeedleman = false;
    ASSERT_TRUE(maakSubtitels(doc, srt, run));
    EXPECT_TRUE(run.report.isEmpty());
    EXPECT_EQ(srt.deRegels, texts({"1", "00:00:02,000 --> 00:00:04,000", "Hello there.", ""}));
}

TEST(MakeSubtitles, SpeakerShownAsVoiceTagLine) {
    TCXMLfile doc;
    makeDocument(doc, {{2000, 4000, QStringLiteral("A"), QStringLiteral("Hello there."), {}}});
    TleesSRTs srt;
    SubtitleRun run;
    run.useNeedleman = false;
    run.showSpeakers = true;
    maakSubtitels(doc, srt, run);
    EXPECT_EQ(srt.deRegels, texts({"1", "00:00:02,000 --> 00:00:04,000", "<v A>", "Hello there.", ""}));
}

TEST(MakeSubtitles, OverlappingTurnsMeetAtTheMidpoint) {
    TCXMLfile doc;
    makeDocument(doc,
                 {{0, 3000, {}, QStringLiteral("one"), {}}, {2000, 5000, {}, QStringLiteral("two"), {}}});
    TleesSRTs srt;
    SubtitleRun run;
    run.useNeedleman = false;
    maakSubtitels(doc, srt, run);
    EXPECT_EQ(srt.deRegels, texts({"1", "00:00:00,000 --> 00:00:02,500", "one", "", "2",
                                   "00:00:02,500 --> 00:00:05,000", "two", ""}));
}

TEST(MakeSubtitles, AlignsFirstAndRestoresTheShownTurn) {
    TCXMLfile doc;
    makeDocument(doc, {{0, 1000, {}, QStringLiteral("the black cat sat"), words("the cat sat")},
                       {1000, 2000, {}, QStringLiteral("a c"), words("a b c")},
                       {2000, 3000, {}, QStringLiteral("x"), {}}});
    doc.turnNum = 0;
    doc.deTurn = doc.deDialoog.item(0);
    TleesSRTs srt;
    SubtitleRun run;
    ASSERT_TRUE(maakSubtitels(doc, srt, run));
    EXPECT_EQ(run.report,
              texts({"Needleman-Wunsch over 3 turns", "Kost: 1 op TurnNummer: 1", "Kost: 1 op TurnNummer: 2",
                     "Kost: 1 op TurnNummer: 3", "------------------------------------", ""}));
    EXPECT_TRUE(doc.deTurn.get() == doc.deDialoog.item(0));
    EXPECT_EQ(doc.turnNum, 0);
    EXPECT_EQ(wordTexts(doc.deDialoog.item(0).recognition().words()), words("the - cat sat"));
    EXPECT_EQ(srt.aantalCues, 3);
}

TEST(MakeSubtitles, TurnWithoutEndTimeFailsNamingItAndKeepsTheShownTurn) {
    TCXMLfile doc;
    makeDocument(doc,
                 {{0, 1000, {}, QStringLiteral("one"), {}}, {1000, 2000, {}, QStringLiteral("two"), {}}});
    doc.deDialoog.item(1).node().remove_attribute("endTime");
    doc.deTurn = doc.deDialoog.item(0);
    TleesSRTs srt;
    SubtitleRun run;
    try {
        maakSubtitels(doc, srt, run);
        FAIL() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("\"endTime\""))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("turn 2"))) << error.what();
    }
    EXPECT_EQ(run.report.size(), 5); // the alignment ran and reported before the failure
    EXPECT_TRUE(doc.deTurn.get() == doc.deDialoog.item(0));
}

TEST(MakeSubtitles, NonIntegerStartTimeFails) {
    TCXMLfile doc;
    makeDocument(doc, {{0, 1000, {}, QStringLiteral("one"), {}}});
    doc.deDialoog.item(0).node().attribute("startTime").set_value("1.5");
    TleesSRTs srt;
    SubtitleRun run;
    run.useNeedleman = false;
    EXPECT_THROW(maakSubtitels(doc, srt, run), ConversionError);
}

TEST(MakeSubtitles, WithoutDocumentChangesNothing) {
    TCXMLfile doc;
    TleesSRTs srt;
    srt.deRegels = {QStringLiteral("kept")};
    SubtitleRun run;
    EXPECT_FALSE(maakSubtitels(doc, srt, run));
    EXPECT_EQ(srt.deRegels, QStringList{QStringLiteral("kept")});
    EXPECT_TRUE(run.report.isEmpty());
}

TEST(MakeSubtitles, EmptyTranscriptGivesNoLines) {
    TCXMLfile doc;
    makeDocument(doc, {});
    TleesSRTs srt;
    SubtitleRun run;
    ASSERT_TRUE(maakSubtitels(doc, srt, run));
    EXPECT_TRUE(srt.deRegels.isEmpty());
    EXPECT_EQ(srt.aantalCues, 0);
}

} // namespace
