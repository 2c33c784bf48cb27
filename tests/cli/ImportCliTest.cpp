#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ImportCli : public TempFolderTest {};

TEST_F(ImportCli, ASuccessfulImportIsSilentAndWritesTheTranscriptBesideTheInput) {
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        QTemporaryDir caseDir;
        const QString input = caseDir.filePath(QString::fromLatin1(c.asName));
        writeBytes(input, readBytes(testDataPath(QString::fromLatin1(c.data))));
        const CliResult result = runCli({QString::fromLatin1(c.command), input});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        const QByteArray xml = readBytes(caseDir.filePath(QString::fromLatin1(c.written)));
        EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\"?><conversation><speakers/>"))
            << xml.left(80).toStdString();
        EXPECT_TRUE(xml.contains("<turn id=\"0001\" sequenceNr=\"1\"")) << xml.left(300).toStdString();
    }
}

TEST_F(ImportCli, ABadInputGivesExitStatus1AMessageNamingFileAndLineAndNoFile) {
    struct Case {
        const char* command;
        const char* data;
        const char* expected;
    } cases[] = {
        {"import-ctm", "line-with-five-fields.ctm", "line-with-five-fields.ctm\" line 3: "},
        {"import-srt", "one-digit-hour.srt", "one-digit-hour.srt\" line 6: "},
        {"import-srt", "ends-inside-cue.word.srt", "ends-inside-cue.word.srt\" line 5: "},
        {"import-json", "missing-comma.json", "missing-comma.json\" is not valid JSON: byte offset 40: "},
        {"import-json", "absent.json", "absent.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const QString name = QString::fromLatin1(c.data);
        const QString input = QFile::exists(testDataPath(name)) ? copyData(name) : dir.filePath(name);
        // A transcript already beside the input stays as it was, even when it may be replaced.
        const QString xmlName = dir.filePath(name.section(u'.', 0, 0) + QStringLiteral(".xml"));
        writeBytes(xmlName, "<?xml version=\"1.0\"?><conversation/>");
        const QStringList before = files();

        const CliResult result = runCli({QString::fromLatin1(c.command), input, QStringLiteral("--force")});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.err.startsWith("quillet-cli " + QByteArray(c.command) + ": "))
            << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.expected)) << result.err.toStdString();
        EXPECT_EQ(files(), before);
        EXPECT_EQ(readBytes(xmlName), QByteArray("<?xml version=\"1.0\"?><conversation/>"));
    }
}

TEST_F(ImportCli, TheInputFileIsTheOnlyArgument) {
    EXPECT_EQ(runCli({QStringLiteral("import-ctm")}).exitCode, 2);
    EXPECT_EQ(
        runCli({QStringLiteral("import-srt"), QStringLiteral("a.srt"), QStringLiteral("b.srt")}).exitCode, 2);
}

} // namespace
