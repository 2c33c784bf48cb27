/*
 * Tests SubtitleCueList on its own: cue storage, finding a blank near a target, breaking long
 * lines with "|", and splitting long cues into parts with shares of the time. It also covers
 * cleaning marks out of texts, turning speakers into voice tags, repairing overlaps, rendering SRT
 * lines and writing the file. Cues are set directly with setCues, so shaping is tested apart from
 * transcripts. Text positions in these tests count from 1.
 */
#include "DocumentBuilder.h"
#include "TestSupport.h"
#include "common/Errors.h"
#include "subtitles/SubtitleCueList.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Words of nine letters, each followed by a blank, so that blanks stand at positions 10, 20, ...
QString textWithBlanksEveryTen(int length) {
    QString text;
    for (int i = 1; i <= length; ++i)
        text += i % 10 == 0 ? QChar(u' ') : QChar(u'a' + (i / 10) % 26);
    return text;
}

void setCues(SubtitleCueList& srt, const std::vector<SubtitleCue>& cues) {
    // makeCues sizes the list first, and the cues are then copied over by index.
    srt.makeCues(std::int32_t(cues.size()));
    for (std::size_t i = 0; i < cues.size(); ++i)
        srt.cues[i] = cues[i];
}

TEST(SubtitleObject, StartsEmptyWithTheShapingLimits) {
    SubtitleCueList srt;
    EXPECT_EQ(srt.cueCount, 0);
    // A cue longer than 95 characters is split, and a line longer than 45 is broken.
    EXPECT_EQ(srt.maxCueLength, 95.0f);
    EXPECT_EQ(srt.maxLineLength, 45.0f);
    EXPECT_TRUE(srt.fileName.isEmpty());
    EXPECT_TRUE(srt.lines.isEmpty());
}

TEST(SubtitleObject, MakeCuesKeepsEarlierEntries) {
    SubtitleCueList srt;
    srt.makeCues(2);
    srt.cues[1].text = QStringLiteral("kept");
    // makeCues(0) only sets the count to zero while the storage stays, so growing back to three
    // finds the text set before.
    srt.makeCues(0);
    EXPECT_EQ(srt.cueCount, 0);
    srt.makeCues(3);
    EXPECT_EQ(srt.cueCount, 3);
    EXPECT_EQ(srt.cues[1].text, QStringLiteral("kept"));
}

struct BlankCase {
    const char* name;
    const char* text;
    qsizetype p;
    qsizetype expected;
};

class FindBlank : public ::testing::TestWithParam<BlankCase> {};

TEST_P(FindBlank, TakesTheNearestBlankAndTheLaterOneOnATie) {
    // findBlank positions count from 1, so in "abc def" the blank is at 4. With no blank, or with
    // a target outside the text, the target itself comes back.
    EXPECT_EQ(SubtitleCueList::findBlank(QString::fromUtf8(GetParam().text), GetParam().p),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, FindBlank,
    ::testing::Values(BlankCase{"blankAtTarget", "abc def", 4, 4},
                      // blanks at 10 and 14, target 12: both two away, the one after wins
                      BlankCase{"tieGoesToTheLaterBlank", "aaaaaaaaa aaa aaaa", 12, 14},
                      BlankCase{"nearerBlankBefore", "aaaaaaaaa aaaaa aaaa", 12, 10},
                      BlankCase{"noBlankGivesTheTarget", "abcdefgh", 5, 5},
                      BlankCase{"targetOutsideTheText", "ab cd", 0, 0}, BlankCase{"emptyText", "", 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct BreakCase {
    const char* name;
    int length;
    qsizetype breakAt; // 0 for none
};

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, BreaksOnlyTextsLongerThan45) {
    SubtitleCueList srt;
    // Besides the blanks every ten, index 22 (position 23) becomes a blank. A text of 46 breaks at
    // rnd(46 / 2) = 23. A text of 90 aims at 45, where the blanks at 40 and 50 tie and the later
    // one wins.
    const QString text = textWithBlanksEveryTen(GetParam().length).replace(22, 1, u' ');
    const QString broken = srt.breakLine(text);
    // The break replaces the chosen blank with "|", so its index plus one is its position counted
    // from 1.
    EXPECT_EQ(broken.indexOf(u'|') + 1, GetParam().breakAt);
    EXPECT_EQ(broken.count(u'|'), GetParam().breakAt ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LineBreaking,
                         ::testing::Values(BreakCase{"exactly45", 45, 0},
                                           BreakCase{"46BreaksNearPosition23", 46, 23},
                                           BreakCase{"90BreaksOnce", 90, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shaping, LongCueIsSplitIntoTimeShares) {
    SubtitleCueList srt;
    // 200 characters exceed 95 twice over, giving three cues, each still over 45 characters and so
    // broken once. The blank at each cut is dropped, so the parts start at indices 0, 70 and 140.
    const QString text = textWithBlanksEveryTen(199) + u'z';
    setCues(srt, {{1, 0, 10000, text, {}}});
    srt.shapeCues();
    ASSERT_EQ(srt.cueCount, 3);
    // Each part gets a third of the 10000 ms, with consecutive parts meeting at 3333 and at 6666
    // and 6667.
    const std::int64_t times[3][2] = {{0, 3333}, {3333, 6666}, {6667, 10000}};
    // First target 67: nearest blank 70. Then rnd(130 / 2) = 65 in the rest: blanks at 60 and 70,
    // the later one wins.
    const QString parts[3] = {text.left(69), text.mid(70, 69), text.mid(140)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(srt.cues[std::size_t(i)].id, i + 1);
        EXPECT_EQ(srt.cues[std::size_t(i)].startMs, times[i][0]);
        EXPECT_EQ(srt.cues[std::size_t(i)].endMs, times[i][1]);
        EXPECT_EQ(QString(srt.cues[std::size_t(i)].text).replace(u'|', u' '), parts[i]);
        EXPECT_EQ(srt.cues[std::size_t(i)].text.count(u'|'), 1);
    }
}

struct SplitCase {
    const char* name;
    int length;
    int cues;
    int firstLength;
};

class SplitThreshold : public ::testing::TestWithParam<SplitCase> {};

// Texts without blanks are cut at the targets themselves, so the first part's length shows the
// target: 133 / 2 = 66.5 goes to 66, 135 / 2 = 67.5 to 68.
TEST_P(SplitThreshold, SplitsOnlyAbove95) {
    SubtitleCueList srt;
    setCues(srt, {{1, 0, 1000, QString(GetParam().length, u'x'), {}}});
    srt.makeCues(1);
    srt.maxLineLength = 1000; // no line breaks, to count characters
    srt.shapeCues();
    EXPECT_EQ(srt.cueCount, GetParam().cues);
    // The first length is one less than the target because the character at the cut is dropped: 96
    // gives target 48 and length 47, and 300 over four cues gives 75 and 74.
    EXPECT_EQ(srt.cues[0].text.size(), GetParam().firstLength);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SplitThreshold,
                         ::testing::Values(SplitCase{"exactly95", 95, 1, 95}, SplitCase{"96", 96, 2, 47},
                                           SplitCase{"targetHalfRoundsDownToEven", 133, 2, 65},
                                           SplitCase{"targetHalfRoundsUpToEven", 135, 2, 67},
                                           SplitCase{"300WithoutBlanks", 300, 4, 74}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shaping, TextWithoutBlanksLosesTheCharacterAtEachCut) {
    SubtitleCueList srt;
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QChar(u'a' + i % 26);
    setCues(srt, {{1, 0, 4000, text, {}}});
    srt.maxLineLength = 1000;
    srt.shapeCues();
    ASSERT_EQ(srt.cueCount, 4);
    // Four cues share 4000 ms. The characters at indices 74, 149 and 224 are lost at the cuts, and
    // the last cue starts at 3 × 1000 ms.
    EXPECT_EQ(srt.cues[0].text, text.left(74));
    EXPECT_EQ(srt.cues[1].text, text.mid(75, 74));
    EXPECT_EQ(srt.cues[2].text, text.mid(150, 74));
    EXPECT_EQ(srt.cues[3].text, text.mid(225));
    EXPECT_EQ(srt.cues[3].startMs, 3000);
}

TEST(Shaping, CleansTextsAndRenumbersEveryCue) {
    SubtitleCueList srt;
    setCues(srt, {{7, 0, 1000, QStringLiteral("  [SP1 - Anna] hello\n  there [x] you  "), {}},
                  {7, 1000, 2000, QStringLiteral("a\r\n[SP_2 - Bob]\r\n b"), {}},
                  {7, 2000, 3000, QStringLiteral("x] keep [this"), {}}});
    // Marks in brackets go with their blanks, whitespace runs collapse to single blanks and the
    // ends are trimmed. Every id becomes its position from 1, although all start as 7.
    srt.shapeCues();
    ASSERT_EQ(srt.cueCount, 3);
    EXPECT_EQ(srt.cues[0].text, QStringLiteral("hello there you"));
    EXPECT_EQ(srt.cues[1].text, QStringLiteral("a b"));
    EXPECT_EQ(srt.cues[2].text, QStringLiteral("x] keep [this"));
    EXPECT_EQ(srt.cues[0].id, 1);
    EXPECT_EQ(srt.cues[2].id, 3);
}

TEST(Shaping, PartsOfASplitCueKeepItsSpeaker) {
    SubtitleCueList srt;
    setCues(srt, {{1, 0, 2000, textWithBlanksEveryTen(100), QStringLiteral("<v Anna>")},
                  {2, 2000, 3000, QStringLiteral("next"), {}}});
    // The 100 characters split into two parts that both keep the speaker tag, and the following
    // cue moves to index 2.
    srt.shapeCues();
    ASSERT_EQ(srt.cueCount, 3);
    EXPECT_EQ(srt.cues[0].speaker, QStringLiteral("<v Anna>"));
    EXPECT_EQ(srt.cues[1].speaker, QStringLiteral("<v Anna>"));
    EXPECT_EQ(srt.cues[2].text, QStringLiteral("next"));
}

struct VoiceCase {
    const char* name;
    const char* label;
    const char* text;
    const char* voice;
    const char* result;
};

class VoiceTags : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(VoiceTags, ReplaceLabelsAndMarks) {
    SubtitleCueList srt;
    setCues(srt, {{1, 0, 1000, QString::fromUtf8(GetParam().text), QString::fromUtf8(GetParam().label)}});
    // After rewriteSpeakers, a label becomes a voice tag from the text after " - ", or from the
    // whole label when it has no dash, and an empty label gives "<v >". Shaping then turns speaker
    // marks such as "[SP_3 ]" into inline voice tags and drops marks like "[note]".
    srt.rewriteSpeakers();
    srt.shapeCues();
    EXPECT_EQ(srt.cues[0].speaker, QString::fromUtf8(GetParam().voice));
    EXPECT_EQ(srt.cues[0].text, QString::fromUtf8(GetParam().result));
}

// Without speakers shown the marks are removed instead.
TEST(VoiceTags, MarksAreRemovedWhenSpeakersAreNotShown) {
    SubtitleCueList srt;
    setCues(srt, {{1, 0, 1000, QStringLiteral("[SP1 - Anna] hello"), {}}});
    srt.shapeCues();
    EXPECT_EQ(srt.cues[0].text, QStringLiteral("hello"));
    EXPECT_TRUE(srt.cues[0].speaker.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Labels, VoiceTags,
    ::testing::Values(VoiceCase{"markInText", "", "[SP1 - Anna] hello", "<v >", "<v Anna> hello"},
                      VoiceCase{"labelWithId", "2 - Bob", "hi", "<v Bob>", "hi"},
                      VoiceCase{"labelWithoutDash", "B", "hi", "<v B>", "hi"},
                      VoiceCase{"markWithoutDash", "A", "ok [SP_3 ] fine", "<v A>", "ok <v SP_3> fine"},
                      VoiceCase{"twoMarks", "", "a [SP_1 - An] b [SP_2 - Bo] c", "<v >",
                                "a <v An> b <v Bo> c"},
                      VoiceCase{"otherMarksRemoved", "", "[note] x", "<v >", "x"},
                      VoiceCase{"closingBracketFirst", "", "x] [SP_1 - An] y", "<v >", "x] [SP_1 - An] y"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Overlap, CuesMeetAtTheMidpoint) {
    SubtitleCueList srt;
    setCues(
        srt,
        {{1, 0, 5000, {}, {}}, {2, 4000, 6000, {}, {}}, {3, 6001, 8000, {}, {}}, {4, 7000, 9000, {}, {}}});
    srt.cues[2].endMs = 8001; // 8001 and 7000 meet at 7500.5, which rounds to the even 7500
    srt.repairOverlaps();
    // Cues 0 to 5000 and 4000 to 6000 meet at 4500, while 6000 and 6001 do not overlap, so those
    // edges stay.
    EXPECT_EQ(srt.cues[0].endMs, 4500);
    EXPECT_EQ(srt.cues[1].startMs, 4500);
    EXPECT_EQ(srt.cues[1].endMs, 6000);
    EXPECT_EQ(srt.cues[2].startMs, 6001);
    EXPECT_EQ(srt.cues[2].endMs, 7500);
    EXPECT_EQ(srt.cues[3].startMs, 7500);
}

TEST(SrtRendering, GivesNumberTimeTextAndEmptyLine) {
    SubtitleCueList srt;
    setCues(srt, {{1, 2000, 4000, QStringLiteral("Hello|there."), QStringLiteral("<v A>")},
                  {2, 3723400, 3724000, QString(), QString()}});
    srt.renderSrt();
    // Each "|" starts a new text line, the speaker line comes before the text, and 3723400 ms
    // renders as 01:02:03,400. An empty text still yields an empty text line before the blank
    // separator.
    EXPECT_EQ(srt.lines,
              (QStringList{QStringLiteral("1"), QStringLiteral("00:00:02,000 --> 00:00:04,000"),
                           QStringLiteral("<v A>"), QStringLiteral("Hello"), QStringLiteral("there."),
                           QString(), QStringLiteral("2"), QStringLiteral("01:02:03,400 --> 01:02:04,000"),
                           QString(), QString()}));
}

TEST(SubtitleFile, HasByteOrderMarkAndCrLfAfterEveryLine) {
    QTemporaryDir dir;
    SubtitleCueList srt;
    srt.fileName = dir.filePath(QStringLiteral("out.srt"));
    srt.lines = {QStringLiteral("1"), QStringLiteral("00:00:00,000 --> 00:00:01,000"),
                 QStringLiteral("caf\u00e9"), QString()};
    srt.write();
    // The written bytes must match the reference file exactly. With every line ending in CR LF and
    // the last line empty, the file ends with two of them.
    EXPECT_EQ(readBytes(srt.fileName), readBytes(testDataPath(QStringLiteral("bom-and-crlf.srt"))));
    EXPECT_TRUE(readBytes(srt.fileName).endsWith("\r\n\r\n"));
}

TEST(SubtitleFile, EmptyLineListGivesOnlyTheByteOrderMark) {
    QTemporaryDir dir;
    SubtitleCueList srt;
    srt.fileName = dir.filePath(QStringLiteral("empty.srt"));
    srt.makeCues(0);
    srt.renderSrt();
    srt.write();
    // With no cues, renderSrt gives no lines and write puts out only the three UTF-8 byte order
    // mark bytes.
    EXPECT_EQ(readBytes(srt.fileName), QByteArray("\xEF\xBB\xBF"));
}

TEST(SubtitleFile, FailedWriteLeavesLinesAndRaisesFileError) {
    QTemporaryDir dir;
    SubtitleCueList srt;
    srt.fileName = dir.filePath(QStringLiteral("no-such-folder/out.srt"));
    srt.lines = {QStringLiteral("1")};
    // The folder does not exist, so write throws FileError and leaves the lines unchanged.
    EXPECT_THROW(srt.write(), FileError);
    EXPECT_EQ(srt.lines, QStringList{QStringLiteral("1")});
}

} // namespace
