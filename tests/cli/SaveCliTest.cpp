#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SaveCli : public TempFolderTest {};

const char exampleName[] = "indented-with-comment-and-unknown-attribute.xml";

} // namespace

TEST_F(SaveCli, SavesTheTidiedTreeAndSavingAgainChangesNothing) {
    const CliResult first =
        runCli({QStringLiteral("save"), testDataPath(QString::fromLatin1(exampleName)), path("a.xml")});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.isEmpty());
    EXPECT_EQ(
        readBytes(path("a.xml")),
        readBytes(testDataPath(QStringLiteral("indented-with-comment-and-unknown-attribute.saved.xml"))));
    ASSERT_EQ(runCli({QStringLiteral("save"), path("a.xml"), path("b.xml")}).exitCode, 0);
    EXPECT_EQ(readBytes(path("b.xml")), readBytes(path("a.xml")));
}

TEST_F(SaveCli, RawWritesTheDocumentWithoutTidyingOrRenumbering) {
    const CliResult result = runCli({QStringLiteral("save"), testDataPath(QString::fromLatin1(exampleName)),
                                     path("raw.xml"), QStringLiteral("--raw")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QByteArray raw = readBytes(path("raw.xml"));
    EXPECT_TRUE(raw.contains("<turn id=\"0001\""));
}

TEST_F(SaveCli, SpeakerMarkersOfTheDocumentAreKnownToTheTidyStep) {
    writeBytes(path("in.xml"),
               "<conversation><speakers><speaker id=\"A\" name=\"Anna\"/></speakers><dialogue>"
               "<turn startTime=\"0\" endTime=\"1\"><transcription><utterance>ja [a - anna] nee ..."
               "</utterance></transcription></turn></dialogue></conversation>");
    ASSERT_EQ(runCli({QStringLiteral("save"), path("in.xml"), path("out.xml")}).exitCode, 0);
    EXPECT_TRUE(
        readBytes(path("out.xml")).contains("<utterance>ja &#13;\n[a - anna]&#13;\n nee...</utterance>"));
}

TEST_F(SaveCli, OpeningReadsTheRecordingsFolderAndThenItsName) {
    const struct {
        const char* audioFile;
        const char* saved;
    } cases[] = {{"", "<audioFile uri=\"\" filename=\"\"/>"},
                 {"<audioFile filename=\"a.wav\"/>", "<audioFile filename=\"a.wav\" uri=\"\"/>"}};
    for (const auto& c : cases) {
        writeBytes(path("in.xml"),
                   QByteArray("<conversation>") + c.audioFile +
                       "<dialogue><turn startTime=\"0\" endTime=\"1\"/></dialogue></conversation>");
        ASSERT_EQ(runCli({QStringLiteral("save"), path("in.xml"), path("out.xml")}).exitCode, 0);
        EXPECT_TRUE(readBytes(path("out.xml")).contains(c.saved)) << readBytes(path("out.xml")).toStdString();
    }
}

TEST_F(SaveCli, BadInputFailsWithStatusOneAndWritesNothing) {
    writeBytes(path("broken.xml"), "<conversation>\n<dialogue>\n<turn>\n</conversation>\n");
    writeBytes(path("other.xml"), "<?xml version=\"1.0\"?>\n<html/>");
    writeBytes(path("bad-time.xml"),
               "<conversation><dialogue><turn startTime=\"x\"/></dialogue></conversation>");
    writeBytes(path("keep.xml"), "previous content");
    const struct {
        const char* input;
        const char* mentions;
    } cases[] = {{"broken.xml", "line 4"},
                 {"other.xml", "<html>"},
                 {"missing.xml", "missing.xml"},
                 {"bad-time.xml", "\"startTime\" of turn 1"}};
    for (const auto& c : cases) {
        const CliResult result = runCli({QStringLiteral("save"), path(c.input), path("keep.xml")});
        EXPECT_EQ(result.exitCode, 1) << c.input;
        EXPECT_TRUE(result.err.contains(path(c.input).toUtf8()) || result.err.contains(c.input))
            << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.mentions)) << result.err.toStdString();
        EXPECT_EQ(readBytes(path("keep.xml")), QByteArray("previous content")) << c.input;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

TEST_F(SaveCli, UsageErrorsExitWithStatusTwo) {
    const QList<QStringList> lines = {{},
                                      {QStringLiteral("frobnicate")},
                                      {QStringLiteral("save"), path("only-one.xml")},
                                      {QStringLiteral("save"), path("a.xml"), path("b.xml"), path("c.xml")}};
    for (const QStringList& line : lines) {
        const CliResult result = runCli(line);
        EXPECT_EQ(result.exitCode, 2) << line.join(u' ').toStdString();
        EXPECT_TRUE(result.err.contains("Usage:")) << result.err.toStdString();
    }
}

TEST_F(SaveCli, HelpAndVersion) {
    const CliResult help = runCli({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("quillet-cli save IN.xml OUT.xml"));
    EXPECT_EQ(runCli({QStringLiteral("save"), QStringLiteral("--help")}).exitCode, 0);
    const CliResult version = runCli({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("quillet-cli "));
}
