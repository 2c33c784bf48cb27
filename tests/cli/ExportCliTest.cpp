/*
 * Runs the export-side commands (align, subtitles, fa-export, transcript) on sample transcripts
 * and compares their stdout and written files with exact expected bytes. Text outputs are built
 * with crlfText, which puts the same three-byte prefix that every text export here starts with
 * before the lines and ends each line with CRLF. The failure tests check that a bad input exits
 * with 1, names the file and the faulty turn, and leaves any earlier output as it was, while a
 * missing output, an unsupported option or an extra argument exits with 2 and writes nothing.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The two-turn sample with overlapping turns and a speaker change that most tests here use.
const QString twoSpeakers = QStringLiteral("overlapping-turns-with-speaker-change.xml");

// Every line, including the last, gets a CRLF after it; an empty list would yield only the prefix.
QByteArray crlfText(std::initializer_list<const char*> lines) {
    QByteArray text("\xEF\xBB\xBF");
    for (const char* line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

class ExportCli : public TempFolderTest {
protected:
    QString out(const QString& name) const { return path(name); }
};

// align prints a header, one cost line per turn and a dashed line, then saves the word lists; a
// gap in the alignment is saved as a word with text "-" and zero times.
TEST_F(ExportCli, AlignPrintsTheReportAndSavesTheWordLists) {
    const CliResult result =
        runCli({QStringLiteral("align"), testDataPath(twoSpeakers), out(QStringLiteral("a.xml"))});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QByteArray("Needleman-Wunsch over 2 turns\nKost: 1 op TurnNummer: 1\n"
                                     "Kost: 6 op TurnNummer: 2\n------------------------------------\n\n"));
    const QByteArray saved = readBytes(out(QStringLiteral("a.xml")));
    EXPECT_TRUE(
        saved.contains("<word nr=\"2\" startMs=\"0\" endMs=\"0\" prob=\"100\" prefix=\"\" postfix=\"\" "
                       "non-verbal=\"\"><text>-</text></word>"));
    // The shown turn is the first again, so saving stores its text there and not into the last turn.
    EXPECT_TRUE(saved.contains("<utterance>the black cat sat</utterance>"));
    // The second turn's text must still be there after the first turn's text is stored.
    EXPECT_TRUE(saved.contains("Thank you"));
}

// --raw is accepted by align, unlike subtitles below, and on this file nothing is written to
// stderr.
TEST_F(ExportCli, AlignWritesEverySwappedWordAndTakesAnOnlyWordWithBadNr) {
    const CliResult result =
        runCli({QStringLiteral("align"), testDataPath(QStringLiteral("unsorted-words-and-bad-nr.xml")),
                out(QStringLiteral("a.xml")), QStringLiteral("--raw")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QByteArray("Needleman-Wunsch over 2 turns\nKost: 2 op TurnNummer: 1\n"
                                     "Kost: 0 op TurnNummer: 2\n------------------------------------\n\n"));
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    const QByteArray saved = readBytes(out(QStringLiteral("a.xml")));
    // b is swapped away by the first pass and back by the second; d is never swapped.
    EXPECT_TRUE(saved.contains("<word nr=\"2\" startMs=\"1000\" endMs=\"1900\" prob=\"70\" prefix=\"\" "
                               "postfix=\"\" non-verbal=\"\"><text>b</text></word>"));
    // d keeps exactly the attributes it was read with, without the prefix, postfix and non-verbal
    // attributes that the rewritten word b gains.
    EXPECT_TRUE(
        saved.contains("<word nr=\"4\" startMs=\"3000\" endMs=\"3500\" prob=\"90\"><text>d</text></word>"));
    // A word whose nr is no number is kept as written instead of being rejected.
    EXPECT_TRUE(saved.contains("<word nr=\"first\""));
}

// Without options, subtitles runs the alignment first and prints its report, and the .srt must
// equal the reference file byte for byte.
TEST_F(ExportCli, SubtitlesAlignFirstAndWriteTheSrt) {
    const CliResult result =
        runCli({QStringLiteral("subtitles"), testDataPath(twoSpeakers), out(QStringLiteral("s.srt"))});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.startsWith("Needleman-Wunsch over 2 turns\n"));
    EXPECT_EQ(readBytes(out(QStringLiteral("s.srt"))),
              readBytes(testDataPath(QStringLiteral("overlapping-turns-with-speaker-change.srt"))));
}

// --no-align leaves stdout empty and --speakers adds a voice tag per cue and where the speaker
// changes inside one; the first cue ends at 3750, halfway between turn 2's start 3500 and turn 1's
// end 4000, so the overlapping turns get cues that do not overlap.
TEST_F(ExportCli, SubtitlesWithSpeakersAndWithoutAlignment) {
    const CliResult result =
        runCli({QStringLiteral("subtitles"), testDataPath(twoSpeakers), out(QStringLiteral("s.srt")),
                QStringLiteral("--no-align"), QStringLiteral("--speakers")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_EQ(readBytes(out(QStringLiteral("s.srt"))),
              crlfText({"1", "00:00:02,000 --> 00:00:03,750", "<v Anna>", "the black cat sat", "", "2",
                        "00:00:03,750 --> 00:00:06,000", "<v Bob>",
                        "Yes , indeed mmmm. <v Anna> Thank you\xE2\x80\xA6.", ""}));
}

// fa-export keeps the turns' own overlapping times, one StartTime and EndTime line around each
// turn, and writes a Speaker line before each speaker's part inside a turn.
TEST_F(ExportCli, FaExportWritesTheCleanedLines) {
    const CliResult result =
        runCli({QStringLiteral("fa-export"), testDataPath(twoSpeakers), out(QStringLiteral("fa.txt"))});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_EQ(
        readBytes(out(QStringLiteral("fa.txt"))),
        crlfText({"[StartTime: 2000ms]", "[Speaker: SP_1 - Anna]", "the black cat sat", "[EndTime: 4000ms]",
                  "[StartTime: 3500ms]", "[Speaker: SP_2 - Bob]", "Yes, indeed mm.", "[Speaker: SP_1 - Anna]",
                  "Thank you\xE2\x80\xA6", "[EndTime: 6000ms]"}));
}

// The header names the output file; each turn gets a tab-indented time line in which 3500 ms shows
// as 00:00:03, so seconds are cut off, not rounded.
TEST_F(ExportCli, TranscriptWritesParagraphsPerSpeaker) {
    const CliResult result =
        runCli({QStringLiteral("transcript"), testDataPath(twoSpeakers), out(QStringLiteral("w.txt"))});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(readBytes(out(QStringLiteral("w.txt"))),
              crlfText({"Interview w.txt", "", "Metadata", "[Please add here relevant Metadata]", "",
                        "Transcript", "", "\t00:00:02", "Anna\tthe black cat sat", "\t00:00:03",
                        "Bob\tYes, indeed mm.", "Anna\tThank you\xE2\x80\xA6"}));
}

// A file is already in place for each command to show that a failed export leaves earlier output
// untouched.
TEST_F(ExportCli, TurnWithoutEndTimeFailsAndWritesNothing) {
    for (const char* command : {"subtitles", "fa-export", "transcript"}) {
        SCOPED_TRACE(command);
        const QString target = out(QStringLiteral("existing.out"));
        writeBytes(target, "earlier export");
        const CliResult result = runCli(
            {QString::fromLatin1(command), testDataPath(QStringLiteral("turn-without-endtime.xml")), target});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains("turn-without-endtime.xml")) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains("\"endTime\" of turn 2")) << result.err.toStdString();
        EXPECT_EQ(readBytes(target), QByteArray("earlier export"));
        // The folder must still hold only the earlier file, so no partial or temporary file is
        // left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("existing.out")});
    }
}

// The input's time line cannot be read as a number; the message quotes that line and the file, and
// no output is created.
TEST_F(ExportCli, TranscriptWithUnreadableTimeLineFailsNamingFileAndLine) {
    const QString target = out(QStringLiteral("w.txt"));
    const CliResult result = runCli(
        {QStringLiteral("transcript"), testDataPath(QStringLiteral("typed-starttime-line.xml")), target});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("typed-starttime-line.xml")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("[StartTime: soon]")) << result.err.toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

// A transcript without turns still exports: subtitles and fa-export write only the three-byte
// prefix, transcript only its header.
TEST_F(ExportCli, TranscriptWithoutTurns) {
    const QString input = testDataPath(QStringLiteral("no-turns.xml"));
    ASSERT_EQ(runCli({QStringLiteral("subtitles"), input, out(QStringLiteral("n.srt"))}).exitCode, 0);
    EXPECT_EQ(readBytes(out(QStringLiteral("n.srt"))), QByteArray("\xEF\xBB\xBF"));
    ASSERT_EQ(runCli({QStringLiteral("fa-export"), input, out(QStringLiteral("n.txt"))}).exitCode, 0);
    EXPECT_EQ(readBytes(out(QStringLiteral("n.txt"))), QByteArray("\xEF\xBB\xBF"));
    ASSERT_EQ(runCli({QStringLiteral("transcript"), input, out(QStringLiteral("w.txt"))}).exitCode, 0);
    EXPECT_EQ(readBytes(out(QStringLiteral("w.txt"))),
              crlfText({"Interview w.txt", "", "Metadata", "[Please add here relevant Metadata]", "",
                        "Transcript", ""}));
}

// A missing output argument, --raw on subtitles and an extra argument are each usage errors (2),
// and the folder stays empty.
TEST_F(ExportCli, UsageErrors) {
    const QString input = testDataPath(twoSpeakers);
    EXPECT_EQ(runCli({QStringLiteral("subtitles"), input}).exitCode, 2);
    EXPECT_EQ(
        runCli({QStringLiteral("subtitles"), input, out(QStringLiteral("s.srt")), QStringLiteral("--raw")})
            .exitCode,
        2);
    EXPECT_EQ(
        runCli({QStringLiteral("fa-export"), input, out(QStringLiteral("f.txt")), QStringLiteral("extra")})
            .exitCode,
        2);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The input path points at a file that does not exist; the exit code is 1 and the message names
// it.
TEST_F(ExportCli, MissingInputIsAnError) {
    const CliResult result =
        runCli({QStringLiteral("align"), out(QStringLiteral("missing.xml")), out(QStringLiteral("a.xml"))});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("missing.xml"));
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("a.xml"))));
}

} // namespace
