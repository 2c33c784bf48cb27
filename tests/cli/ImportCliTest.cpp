/*
 * Runs the three import commands on test-data inputs copied into fresh folders and checks where
 * and how the transcript is written. An import takes the input path as its only argument and
 * writes beside it an XML file named after the input up to its first dot; success prints nothing,
 * skipped WebVTT blocks give warnings on stderr naming the line, and a bad input exits with 1,
 * names file and line, and leaves the folder as it was. One case runs the tool from another
 * working directory to check how a relative input path is recorded in the XML.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ImportCli : public TempFolderTest {};

TEST_F(ImportCli, ASuccessfulImportIsSilentAndWritesTheTranscriptBesideTheInput) {
    // data is the test-data file and asName the name it is copied under, so the output name is
    // also checked for inputs like talk.Word.Srt and talk.word.vtt.
    struct Case {
        const char* command;
        const char* data;
        const char* asName;
        const char* written;
    } cases[] = {
        {"import-ctm", "three-words-two-speakers.ctm", "talk.ctm", "talk.xml"},
        {"import-srt", "three-cues.srt", "talk.srt", "talk.xml"},
        {"import-srt", "trailing-blank-lines.word.srt", "talk.Word.Srt", "talk.xml"},
        {"import-srt", "voice-spans-note-and-cue-settings.vtt", "talk.vtt", "talk.xml"},
        {"import-srt", "cues-without-numbers.srt", "talk.srt", "talk.xml"},
        {"import-ctm", "five-fields-and-comments.ctm", "talk.ctm", "talk.xml"},
        {"import-json", "diarized-word-and-segment-labels.json", "talk.json", "talk.xml"},
        {"import-json", "speaker-labels.json", "talk.json", "talk.xml"},
        {"import-json", "language-after-segments.json", "talk.json", "talk.xml"},
        {"import-srt", "one-digit-hour.srt", "talk.srt", "talk.xml"},
        {"import-srt", "one-digit-fields.srt", "talk.srt", "talk.xml"},
        {"import-srt", "unescaped-less-than.vtt", "talk.vtt", "talk.xml"},
        {"import-srt", "formatting-tags.srt", "talk.srt", "talk.xml"},
        {"import-srt", "diarized-speaker-prefix.srt", "talk.srt", "talk.xml"},
        {"import-srt", "diarized-speaker-prefix.word.vtt", "talk.word.vtt", "talk.xml"},
        {"import-srt", "old-style-header-lines.vtt", "talk.vtt", "talk.xml"},
        {"import-ctm", "two-channels.ctm", "talk.ctm", "talk.xml"},
        {"import-ctm", "kaldi-utterances.ctm", "talk.ctm", "talk.xml"},
        {"import-ctm", "sclite-alternations.ctm", "talk.ctm", "talk.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A fresh folder per case, so one case's talk.xml cannot satisfy a later case.
        QTemporaryDir caseDir;
        const QString input = caseDir.filePath(QString::fromLatin1(c.asName));
        writeBytes(input, readBytes(testDataPath(QString::fromLatin1(c.data))));
        const CliResult result = runCli({QString::fromLatin1(c.command), input});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        const QByteArray xml = readBytes(caseDir.filePath(QString::fromLatin1(c.written)));
        // Every import writes the same opening and numbers its first turn 0001 with sequenceNr 1.
        EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\"?><conversation><speakers/>"))
            << xml.left(80).toStdString();
        EXPECT_TRUE(xml.contains("<turn id=\"0001\" sequenceNr=\"1\"")) << xml.left(300).toStdString();
    }
}

// Each expected text is the quoted file name followed by the line, or for JSON the byte offset, of
// the fault; absent.json does not exist, so only its name is checked.
TEST_F(ImportCli, ABadInputGivesExitStatus1AMessageNamingFileAndLineAndNoFile) {
    struct Case {
        const char* command;
        const char* data;
        const char* expected;
    } cases[] = {
        {"import-ctm", "line-with-five-fields.ctm", "line-with-five-fields.ctm\" line 3: "},
        {"import-srt", "cue-without-time-line.srt", "cue-without-time-line.srt\" line 5: "},
        {"import-ctm", "star-time-outside-alternation.ctm",
         "star-time-outside-alternation.ctm\" line 2: the start time \"*\" is not a decimal number"},
        {"import-srt", "ends-inside-cue.word.srt", "ends-inside-cue.word.srt\" line 5: "},
        {"import-json", "missing-comma.json", "missing-comma.json\" is not valid JSON: byte offset 40: "},
        {"import-json", "absent.json", "absent.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const QString name = QString::fromLatin1(c.data);
        // Names missing from test data, such as absent.json, are used as paths in the fixture
        // folder without creating the file.
        const QString input = QFile::exists(testDataPath(name)) ? copyData(name) : dir.filePath(name);
        // A transcript already beside the input stays as it was, even when it may be replaced.
        const QString xmlName = dir.filePath(name.section(u'.', 0, 0) + QStringLiteral(".xml"));
        writeBytes(xmlName, "<?xml version=\"1.0\"?><conversation/>");
        const QStringList before = files();

        const CliResult result = runCli({QString::fromLatin1(c.command), input, QStringLiteral("--force")});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.out.isEmpty());
        // Every error line starts with the program name and the command.
        EXPECT_TRUE(result.err.startsWith("quillet-cli " + QByteArray(c.command) + ": "))
            << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.expected)) << result.err.toStdString();
        EXPECT_EQ(files(), before);
        EXPECT_EQ(readBytes(xmlName), QByteArray("<?xml version=\"1.0\"?><conversation/>"));
    }
}

TEST_F(ImportCli, SkippedWebVttBlocksAreWarnedAboutAndTheCuesImported) {
    const QString input =
        copyData(QStringLiteral("style-block-with-blank-line.vtt"), QStringLiteral("talk.vtt"));
    writeBytes(path("stray.vtt"), "WEBVTT\n\nstray\n\n00:01.000 --> 00:02.000\nx\n\nmore\ntext\n");
    const struct {
        QString input;
        QByteArray warnings;
    } cases[] = {
        {input, "quillet-cli import-srt: warning: \"" + input.toUtf8() +
                    "\" line 7: this block is no cue (it has no \"-->\" on its first two lines) and no NOTE, "
                    "STYLE or REGION; it was skipped\n"},
        {path("stray.vtt"), "quillet-cli import-srt: warning: \"" + path("stray.vtt").toUtf8() +
                                "\" line 3: this block is no cue (it has no \"-->\" on its first two lines) "
                                "and no NOTE, STYLE or REGION; it was skipped\n"
                                "quillet-cli import-srt: warning: \"" +
                                path("stray.vtt").toUtf8() +
                                "\" line 8: this block is no cue (it has no \"-->\" on its first two lines) "
                                "and no NOTE, STYLE or REGION; it was skipped\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const CliResult result = runCli({QStringLiteral("import-srt"), c.input});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_EQ(result.err, c.warnings);
    }
    // All six cues of the first file are imported despite the skipped block.
    EXPECT_EQ(readBytes(path("talk.xml")).count("<turn "), 6);
    EXPECT_EQ(readBytes(path("stray.xml")).count("<turn "), 1);

    // Without any cue the file is still refused.
    writeBytes(path("no-cue.vtt"), "WEBVTT\n\nstray\n");
    // A file whose only block is skipped is refused with exit 1, and no transcript is written.
    const CliResult refused = runCli({QStringLiteral("import-srt"), path("no-cue.vtt")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("holds no cues")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("no-cue.xml")));
}

// Run from the fixture folder with a relative path: the audioFile uri is the absolute folder with
// a trailing slash, the filename is the input's base name with .wav, and the dialogue language
// comes from the JSON even though it follows the segments.
TEST_F(ImportCli, ARelativeImportNamesTheRecordingByItsAbsoluteFolderAndTheJsonsLanguage) {
    QDir(dir.path()).mkpath(QStringLiteral("samples"));
    copyData(QStringLiteral("language-after-segments.json"), QStringLiteral("samples/interview.json"));
    const CliResult result =
        runCli({QStringLiteral("import-json"), QStringLiteral("samples/interview.json")}, dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QByteArray xml = readBytes(path("samples/interview.xml"));
    const QByteArray folder = QDir(dir.path()).absoluteFilePath(QStringLiteral("samples")).toUtf8() + '/';
    EXPECT_TRUE(xml.contains("<audioFile filename=\"interview.wav\" uri=\"" + folder + "\""))
        << xml.left(300).toStdString();
    EXPECT_TRUE(xml.contains("<dialogue language=\"en\">")) << xml.left(300).toStdString();
}

TEST_F(ImportCli, TheInputFileIsTheOnlyArgument) {
    // No input and two inputs are both usage errors.
    EXPECT_EQ(runCli({QStringLiteral("import-ctm")}).exitCode, 2);
    EXPECT_EQ(
        runCli({QStringLiteral("import-srt"), QStringLiteral("a.srt"), QStringLiteral("b.srt")}).exitCode, 2);
}

} // namespace
