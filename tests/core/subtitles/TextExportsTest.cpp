/*
 * Tests the text exports against hand-built transcripts and line lists. cleanFaExportLine tidies
 * one line, markSpeakers wraps listed speaker markers, and faExportLines turns a document's turns
 * into StartTime, Speaker, text and EndTime lines. rereadAndTrimLines splits and trims lines.
 * buildWordTranscript turns lines in that same marker format into a header followed by
 * tab-separated speaker paragraphs and time lines. The two error tests show that each stage
 * reports its own error type.
 */
#include "subtitles/TextExports.h"
#include "DocumentBuilder.h"
#include "TestSupport.h"
#include "common/Errors.h"

#include <gtest/gtest.h>

namespace {

// name becomes the test's suffix through the lambda at the end of the instantiation, so each name
// must be unique and usable as an identifier.
struct CleanCase {
    const char* name;
    const char* line;
    const char* cleaned;
};

class FaLineCleanUp : public ::testing::TestWithParam<CleanCase> {};

TEST_P(FaLineCleanUp, FixesSpacingAndFillers) {
    // Both sides are read as UTF-8, so the cases with multi-byte characters are compared as text
    // rather than as bytes.
    EXPECT_EQ(cleanFaExportLine(QString::fromUtf8(GetParam().line)), QString::fromUtf8(GetParam().cleaned));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FaLineCleanUp,
    ::testing::Values(CleanCase{"blankAfterLineFeed", "one\r\n two", "one\r\ntwo"},
                      CleanCase{"ellipsisGetsABlank", "wait\xE2\x80\xA6then", "wait\xE2\x80\xA6 then"},
                      CleanCase{"ellipsisThenFullStop", "wait\xE2\x80\xA6.", "wait\xE2\x80\xA6"},
                      CleanCase{"ellipsisBlankFullStop", "wait\xE2\x80\xA6 . go", "wait\xE2\x80\xA6 go"},
                      CleanCase{"threeM", "mmm yes", "mm yes"}, CleanCase{"fourM", "hmmmm", "hmm"},
                      CleanCase{"fiveM", "mmmmm", "mm"}, CleanCase{"twoMStay", "mm", "mm"},
                      CleanCase{"blankBeforeCommaMovesBehind", "yes ,no", "yes, no"},
                      CleanCase{"blankBeforeFullStopMovesBehind", "end .", "end."},
                      CleanCase{"runsOfBlanks", "a     b", "a b"},
                      CleanCase{"trimmedAtBothEnds", " \t x \r\n", "x"}),
    [](const auto& info) { return std::string(info.param.name); });

// Markers match in any letter case but keep their own spelling inside the brackets; "[x]" is not a
// listed marker and an unclosed marker is left as it is; outer blanks are trimmed.
TEST(MarkSpeakers, MarksOnlyListedMarkersInAnyCase) {
    const QStringList markers{QStringLiteral("[SP_1 - Anna]"), QStringLiteral("[SP_2 - Bob]")};
    EXPECT_EQ(markSpeakers(QStringLiteral(" a\r\n[sp_1 - anna]\r\nb [x] [SP_2 - Bob] c "), markers),
              QStringLiteral("a\r\n[Speaker: sp_1 - anna]\r\nb [x] [Speaker: SP_2 - Bob] c"));
    EXPECT_EQ(markSpeakers(QStringLiteral("x] [SP_1 - Anna]"), markers),
              QStringLiteral("x] [Speaker: SP_1 - Anna]"));
    EXPECT_EQ(markSpeakers(QStringLiteral("[SP_1 - Anna"), markers), QStringLiteral("[SP_1 - Anna"));
}

// Turn 2 holds only blanks, so none of its lines are written, not even its times. Turn 3 has no
// speaker, so it gets an empty "[Speaker: ]", and the marker inside its text becomes a line of its
// own.
TEST(FaExport, LinesPerTurnWithText) {
    TranscriptDocument doc;
    makeDocument(
        doc, {{1000, 2500, QStringLiteral("SP_1 - Anna"), QStringLiteral("Hello ,there."), {}},
              {2500, 3000, QStringLiteral("SP_2 - Bob"), QStringLiteral("  \r\n "), {}},
              {3000, 4000, QString(), QStringLiteral("first line\r\n[SP_2 - Bob]\r\n  second mmmm"), {}}});
    doc.speakerMarkers = {QStringLiteral("[SP_1 - Anna]"), QStringLiteral("[SP_2 - Bob]")};
    // The current turn is moved off the first turn, so the check at the end shows that the export
    // leaves it where it was.
    doc.currentTurn = doc.dialogue.item(1);
    EXPECT_EQ(faExportLines(doc),
              texts({"[StartTime: 1000ms]", "[Speaker: SP_1 - Anna]", "Hello, there.", "[EndTime: 2500ms]",
                     "[StartTime: 3000ms]", "[Speaker: ]", "first line", "[Speaker: SP_2 - Bob]", "second mm",
                     "[EndTime: 4000ms]"}));
    EXPECT_TRUE(doc.currentTurn.get() == doc.dialogue.item(1));
}

TEST(FaExport, TurnWithoutStartTimeFailsNamingIt) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, {}, QStringLiteral("a"), {}}, {1000, 2000, {}, QStringLiteral("b"), {}}});
    // Blanking the attribute through the node bypasses the turn's setters, which would only take a
    // number.
    doc.dialogue.item(1).node().attribute("startTime").set_value("");
    try {
        faExportLines(doc);
        FAIL() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("\"startTime\""))) << error.what();
        // Turns are counted from one in the message: item(1) is reported as "turn 2".
        EXPECT_TRUE(error.message().contains(QStringLiteral("turn 2"))) << error.what();
    }
}

TEST(FaExport, EmptyTranscriptGivesNoLines) {
    TranscriptDocument doc;
    makeDocument(doc, {});
    EXPECT_TRUE(faExportLines(doc).isEmpty());
}

// "\r\n", a lone "\r" and a lone "\n" each end a line. An empty input gives one empty line, and a
// trailing line break gives a trailing empty line.
TEST(FaExport, RereadSplitsAtEveryKindOfLineBreak) {
    EXPECT_EQ(rereadAndTrimLines(texts({"a\r\n b ", "c\rd\ne", "", "f\r\n"})),
              texts({"a", "b", "c", "d", "e", "", "f", ""}));
}

// Only the file name of the path passed to buildWordTranscript appears in the first line; the test
// below passes a path with folders.
const char* const header[] = {
    "Interview talk_word.txt", "", "Metadata", "[Please add here relevant Metadata]", "", "Transcript", ""};

QStringList withHeader(std::initializer_list<const char*> body) {
    QStringList list;
    for (const char* line : header)
        list << QString::fromUtf8(line);
    for (const char* line : body)
        list << QString::fromUtf8(line);
    return list;
}

struct TranscriptCase {
    const char* name;
    std::vector<const char*> fa;
    std::vector<const char*> body;
};

class WordTranscript : public ::testing::TestWithParam<TranscriptCase> {};

TEST_P(WordTranscript, BuildsParagraphsAndTimeLines) {
    QStringList fa;
    for (const char* line : GetParam().fa)
        fa << QString::fromUtf8(line);
    // The expected output always starts with the fixed header, even when the case has no lines at
    // all.
    QStringList expected = withHeader({});
    for (const char* line : GetParam().body)
        expected << QString::fromUtf8(line);
    EXPECT_EQ(buildWordTranscript(fa, QStringLiteral("/data/interviews/talk_word.txt")), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WordTranscript,
    ::testing::Values(
        TranscriptCase{"sameSpeakerTwiceIsOneParagraph",
                       {"[StartTime: 1000ms]", "[Speaker: SP_1 - Anna]", "one", "[EndTime: 2000ms]",
                        "[StartTime: 2000ms]", "[Speaker: SP_1 - Anna]", "two", "[EndTime: 3000ms]",
                        "[StartTime: 3723456ms]", "[Speaker: SP_2 - Bob]", "three", "[EndTime: 4000000ms]"},
                       {"\t00:00:01", "Anna\tone two", "\t00:00:02", "Bob\tthree"}},
        TranscriptCase{"returningSpeakersKeepTheirTimeLines",
                       {"[StartTime: 1000ms]", "[Speaker: SP_1 - Anna]", "a", "[EndTime: 2000ms]",
                        "[StartTime: 2000ms]", "[Speaker: SP_2 - Bob]", "b", "[EndTime: 3000ms]",
                        "[StartTime: 3000ms]", "[Speaker: SP_1 - Anna]", "c", "[EndTime: 4000ms]",
                        "[StartTime: 4000ms]", "[Speaker: SP_2 - Bob]", "d", "[EndTime: 5000ms]"},
                       {"\t00:00:01", "Anna\ta", "\t00:00:02", "Bob\tb", "\t00:00:03", "Anna\tc",
                        "\t00:00:04", "Bob\td"}},
        TranscriptCase{"twoDigitIdKeepsTheDash",
                       {"[StartTime: 3723456ms]", "[Speaker: SP_12 - Bob]", "hi", "[EndTime: 3800000ms]"},
                       {"\t01:02:03", "- Bob\thi"}},
        TranscriptCase{"multiLineTextIsJoinedAndOtherBracketsStay",
                       {"[StartTime: 0ms]", "[Speaker: SP_1 - Anna]", "first", "second", "[laughs]", "third",
                        "[EndTime: 10ms]"},
                       {"\t00:00:00", "Anna\tfirst second", "\t[laughs]", "\tthird"}},
        TranscriptCase{"speakersWithoutSpIdAreText",
                       {"[StartTime: 0ms]", "[Speaker: ]", "hello", "[EndTime: 10ms]"},
                       // the time line only stops before a speaker line, so it moves past the text
                       {"\t[Speaker: ]", "\thello", "\t00:00:00"}},
        TranscriptCase{"speakerChangeInsideATurn",
                       {"[StartTime: 1000ms]", "[Speaker: SP_1 - Anna]", "question", "[Speaker: SP_2 - Bob]",
                        "answer", "[EndTime: 2000ms]"},
                       {"\t00:00:01", "Anna\tquestion", "Bob\tanswer"}},
        TranscriptCase{"speakerLineFollowedBySpeakerLineGoes",
                       {"[StartTime: 1000ms]", "[Speaker: SP_1 - Anna]", "[Speaker: SP_2 - Bob]", "x",
                        "[EndTime: 2000ms]"},
                       {"\t00:00:01", "Bob\tx"}},
        TranscriptCase{"nothing", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first export's output is fed back in as input, header included, and the speaker paragraph
// still comes through.
TEST(WordTranscript, ExportingTheTranscriptAgainKeepsItsText) {
    const QStringList once = buildWordTranscript(
        texts({"[StartTime: 1000ms]", "[Speaker: SP_1 - Anna]", "one", "[EndTime: 2000ms]"}),
        QStringLiteral("talk_word.txt"));
    const QStringList twice = buildWordTranscript(once, QStringLiteral("talk_word.txt"));
    EXPECT_TRUE(twice.join(u'\n').contains(QStringLiteral("Anna\tone")));
}

// An unreadable time is a ReadError here, whereas a missing time in faExportLines is a
// ConversionError.
TEST(WordTranscript, UnreadableTimeLineIsAnError) {
    EXPECT_THROW(buildWordTranscript(texts({"[StartTime: soon]", "text"}), QStringLiteral("talk_word.txt")),
                 ReadError);
}

} // namespace
