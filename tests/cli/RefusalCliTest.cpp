// Commands that would destroy a file or change it without a word refuse instead, and leave every
// file byte for byte as it was.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RefusalCli : public TempFolderTest {
protected:
    // Every file of the folder with its bytes.
    QMap<QString, QByteArray> snapshot() const {
        QMap<QString, QByteArray> contents;
        for (const QString& name : files())
            contents[name] = readBytes(path(name));
        return contents;
    }
};

TEST_F(RefusalCli, NoCommandWritesOverItsInputWhateverTheSpellingOfItsName) {
    const QString input = copyData(QStringLiteral("three-speakers.xml"), QStringLiteral("t.xml"));
    ASSERT_TRUE(QFile::link(input, path(QStringLiteral("link.xml"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString spellings[] = {input, path(QStringLiteral("sub/../t.xml")),
                                 path(QStringLiteral("link.xml")), QStringLiteral("t.xml")};
    const QStringList commands[] = {
        texts({"save"}),
        texts({"save", "--raw"}),
        texts({"restructure"}),
        texts({"glue", "1", "next"}),
        texts({"replace", "kat", "poes"}),
        texts({"default-speaker", "1"}),
        texts({"align"}),
        texts({"subtitles"}),
        texts({"fa-export"}),
        texts({"transcript"}),
    };
    const QMap<QString, QByteArray> before = snapshot();
    for (const QStringList& command : commands) {
        for (const QString& output : spellings) {
            SCOPED_TRACE((command.join(u' ') + u' ' + output).toStdString());
            QStringList arguments{command.first(), input, output};
            arguments += command.mid(1);
            const CliResult result = runCli(arguments, dir.path());
            EXPECT_EQ(result.exitCode, 2);
            EXPECT_TRUE(result.err.contains("would be written over the input file"))
                << result.err.toStdString();
            EXPECT_TRUE(result.err.contains("Usage:"));
            EXPECT_EQ(snapshot(), before);
        }
    }
}

TEST_F(RefusalCli, AnImportNeverWritesItsTranscriptOverItsInput) {
    const QString input = copyData(QStringLiteral("three-speakers.xml"), QStringLiteral("talk.xml"));
    const QMap<QString, QByteArray> before = snapshot();
    for (const char* command : {"import-srt", "import-json", "import-ctm"}) {
        for (const QStringList& extra : {QStringList(), QStringList{QStringLiteral("--force")}}) {
            SCOPED_TRACE(command);
            const CliResult result = runCli(QStringList{QString::fromLatin1(command), input} + extra);
            EXPECT_EQ(result.exitCode, 2);
            EXPECT_TRUE(
                result.err.contains("\"" + input.toUtf8() + "\" would be written over the input file"))
                << result.err.toStdString();
            EXPECT_EQ(snapshot(), before);
        }
    }
}

TEST_F(RefusalCli, AnImportReplacesAnExistingTranscriptOnlyWithForce) {
    const struct {
        const char* command;
        const char* data;
        const char* input;
    } cases[] = {
        {"import-json", "speaker-labels.json", "talk.json"},
        {"import-ctm", "three-words-two-speakers.ctm", "talk.ctm"},
        {"import-srt", "three-cues.srt", "talk.srt"},
        {"import-srt", "trailing-blank-lines.word.srt", "talk.word.srt"},
    };
    const QString transcript = path(QStringLiteral("talk.xml"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const QString input = copyData(QString::fromLatin1(c.data), QString::fromLatin1(c.input));
        writeBytes(transcript, "<conversation>the user's corrections</conversation>");
        const QMap<QString, QByteArray> before = snapshot();
        const CliResult refused = runCli({QString::fromLatin1(c.command), input});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(QString::fromUtf8(refused.err),
                  QStringLiteral("quillet-cli %1: \"%2\" exists already: importing \"%3\" would replace it "
                                 "(--force replaces it)\n")
                      .arg(QString::fromLatin1(c.command), transcript, input));
        EXPECT_EQ(snapshot(), before);

        const CliResult forced = runCli({QString::fromLatin1(c.command), input, QStringLiteral("--force")});
        EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
        EXPECT_TRUE(readBytes(transcript).startsWith("<?xml version=\"1.0\"?><conversation><speakers/>"));
        QFile::remove(input);
    }
}

TEST_F(RefusalCli, AnImportThatFindsNothingFailsNamingTheFileAndWritesNothing) {
    const struct {
        const char* command;
        const char* input;
        QByteArray content;
        const char* message;
    } cases[] = {
        {"import-srt", "notes.srt", "Dear diary,\ntoday nothing happened.\n", "holds no cues"},
        {"import-srt", "README", "# Quillet\n\nA text file, not subtitles.\n", "holds no cues"},
        {"import-srt", "empty.vtt", "WEBVTT\n\nNOTE no cues yet\n", "holds no cues"},
        {"import-ctm", "comments.ctm", ";; no words were recognised\n", "holds no words"},
        {"import-json", "no-segments.json", readBytes(testDataPath(QStringLiteral("no-segments.json"))),
         "holds no segments"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const QString input = path(QString::fromLatin1(c.input));
        writeBytes(input, c.content);
        for (const QStringList& extra : {QStringList(), QStringList{QStringLiteral("--force")}}) {
            // With --force an earlier transcript is there, and stays.
            if (!extra.isEmpty())
                writeBytes(path(QString::fromLatin1(c.input).section(u'.', 0, 0) + QStringLiteral(".xml")),
                           "earlier");
            const QMap<QString, QByteArray> before = snapshot();
            const CliResult result = runCli(QStringList{QString::fromLatin1(c.command), input} + extra);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(QString::fromUtf8(result.err),
                      QStringLiteral("quillet-cli %1: \"%2\" %3\n")
                          .arg(QString::fromLatin1(c.command), input, QString::fromLatin1(c.message)));
            EXPECT_EQ(snapshot(), before);
        }
        QFile::remove(input);
    }
}

TEST_F(RefusalCli, ATranscriptThatWouldBeSavedChangedIsNotOpened) {
    const struct {
        const char* data;
        const char* message;
    } cases[] = {
        {"undefined-entity.xml",
         "is not a well-formed XML file: the entity \"&nbsp;\" is not defined at line 3, column 111"},
        {"latin1-bytes-without-declaration.xml",
         "is not a well-formed XML file: bytes that are not UTF-8 at line 2, column 111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const QString input = copyData(QString::fromLatin1(c.data), QStringLiteral("in.xml"));
        const QString output = path(QStringLiteral("out.file"));
        writeBytes(output, "previous output");
        const QMap<QString, QByteArray> before = snapshot();
        for (const char* command : {"save", "restructure", "subtitles", "transcript"}) {
            SCOPED_TRACE(command);
            const CliResult result = runCli({QString::fromLatin1(command), input, output});
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_TRUE(result.err.startsWith("quillet-cli " + QByteArray(command) + ": \"" + input.toUtf8() +
                                              "\" " + c.message))
                << result.err.toStdString();
            EXPECT_EQ(snapshot(), before);
        }
    }
}

} // namespace
