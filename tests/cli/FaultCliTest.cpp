// Writing under adverse conditions: every command that writes a file either writes it whole or
// leaves the previous file byte for byte as it was, and says which file it could not write.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A transcript big enough that writing it takes many blocks.
QByteArray largeTranscript() {
    // 400 turns of 60 words make more than 120,000 bytes, many times the 8192-byte limit that the
    // size-limited runs set.
    QByteArray xml = "<?xml version=\"1.0\"?><conversation><speakers/><audioFile/><dialogue language=\"nl\">";
    for (int i = 0; i < 400; ++i) {
        xml += "<turn id=\"" + QByteArray::number(i + 1) + "\" startTime=\"" + QByteArray::number(i * 1000) +
               "\" endTime=\"" + QByteArray::number(i * 1000 + 900) +
               "\" speakerId=\"A\"><transcription><utterance>" +
               QByteArray("een twee drie vier vijf zes zeven acht negen tien ").repeated(6) +
               "</utterance></transcription></turn>";
    }
    return xml + "</dialogue></conversation>";
}

// Written to the target before each run; any change to these bytes means a failed write touched
// the old file.
const QByteArray previous = "previous content, which must survive";

// Pairs a name for failure messages with a function that builds the argument list from input and
// output paths.
struct Command {
    const char* name;
    QStringList (*arguments)(const QString& in, const QString& out);
};

QStringList inOut(const char* command, const QString& in, const QString& out) {
    return {QString::fromLatin1(command), in, out};
}

// Every command here that takes an input and an output path and writes the output; each test runs
// all five in turn.
const Command writingCommands[] = {
    {"save", [](const QString& in, const QString& out) { return inOut("save", in, out); }},
    {"align", [](const QString& in, const QString& out) { return inOut("align", in, out); }},
    {"subtitles", [](const QString& in, const QString& out) { return inOut("subtitles", in, out); }},
    {"fa-export", [](const QString& in, const QString& out) { return inOut("fa-export", in, out); }},
    {"transcript", [](const QString& in, const QString& out) { return inOut("transcript", in, out); }},
};

// Runs quillet-cli with a limit on the size of any file it writes, as a disk that fills up would.
CliResult runWithFileSizeLimit(const QStringList& arguments, rlim_t bytes) {
    return runCli(arguments, QString(), [bytes] {
        // With SIGXFSZ ignored, a write past the limit fails with an error the tool can report
        // instead of the signal ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both set to bytes, so the limit cannot be raised again.
        rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
}

class FaultCli : public TempFolderTest {
protected:
    // Every test starts from the large transcript, written to in.xml in the fixture folder.
    void SetUp() override {
        in = path("in.xml");
        writeBytes(in, largeTranscript());
    }
    QStringList filesIn(const QString& folder) const {
        // Hidden files are listed too, so a leftover dot-file from an interrupted write would make
        // the before and after lists differ.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden);
    }

    QString in;
};

} // namespace

// With the 8192-byte limit no command can finish writing; each must exit 1, name the output, keep
// previous intact and leave exactly the files there were before.
TEST_F(FaultCli, AFullDiskLeavesThePreviousFileAndNoDebris) {
    const QString out = dir.filePath(QStringLiteral("out.file"));
    for (const Command& command : writingCommands) {
        writeBytes(out, previous);
        const QStringList before = filesIn(dir.path());
        const CliResult result = runWithFileSizeLimit(command.arguments(in, out), 8192);
        EXPECT_EQ(result.exitCode, 1) << command.name;
        EXPECT_TRUE(result.err.contains(out.toUtf8())) << command.name << ": " << result.err.toStdString();
        EXPECT_EQ(readBytes(out), previous) << command.name;
        EXPECT_EQ(filesIn(dir.path()), before) << command.name;
    }
}

TEST_F(FaultCli, AVanishedFolderIsNamedAndNothingIsCreated) {
    // The folder gone is never created, so each command must fail, name the full path and not
    // create the file.
    const QString out = dir.filePath(QStringLiteral("gone/out.file"));
    for (const Command& command : writingCommands) {
        const CliResult result = runCli(command.arguments(in, out));
        EXPECT_EQ(result.exitCode, 1) << command.name;
        EXPECT_TRUE(result.err.contains(out.toUtf8())) << command.name << ": " << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST_F(FaultCli, AReadOnlyFolderLeavesThePreviousFile) {
    QTemporaryDir locked;
    const QString out = locked.filePath(QStringLiteral("out.file"));
    writeBytes(out, previous);
    // Root ignores permission bits; the immutable flag stops root as well, where the file system has it.
    const bool root = geteuid() == 0;
    // As root the folder is made immutable with chattr; otherwise the owner keeps only read and
    // search permission.
    const bool lockedDown =
        root ? QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), locked.path()}) == 0
             : QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner);
    // If neither works here, the test is skipped instead of failing.
    if (!lockedDown)
        GTEST_SKIP() << "cannot make a folder read-only here";
    for (const Command& command : writingCommands) {
        const CliResult result = runCli(command.arguments(in, out));
        EXPECT_EQ(result.exitCode, 1) << command.name;
        EXPECT_TRUE(result.err.contains(out.toUtf8())) << command.name << ": " << result.err.toStdString();
        EXPECT_EQ(readBytes(out), previous) << command.name;
    }
    // Write access is restored so QTemporaryDir can remove the folder when it goes out of scope.
    if (root)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), locked.path()});
    else
        QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The reader opens the old file before each run and still reads previous afterwards, while the
// path holds new content, so the output is replaced by a new file instead of being rewritten in
// place.
TEST_F(FaultCli, AFileThatIsOpenElsewhereIsReplacedWithoutDisturbingItsReader) {
    const QString out = dir.filePath(QStringLiteral("out.file"));
    for (const Command& command : writingCommands) {
        writeBytes(out, previous);
        QFile reader(out);
        ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
        const CliResult result = runCli(command.arguments(in, out));
        EXPECT_EQ(result.exitCode, 0) << command.name << ": " << result.err.toStdString();
        EXPECT_EQ(reader.readAll(), previous) << command.name;
        EXPECT_NE(readBytes(out), previous) << command.name;
    }
}

TEST_F(FaultCli, AnImportCutShortLeavesThePreviousTranscriptAndNoDebris) {
    // 600 entries in each format make every import's transcript grow past the 8192-byte limit.
    QByteArray ctm, srt, json = "{\"segments\": [";
    for (int i = 0; i < 600; ++i) {
        // e.g. i = 3 gives the time "3.5".
        const QByteArray seconds = QByteArray::number(i) + ".5";
        ctm += "rec A " + seconds + " 0.4 woord" + QByteArray::number(i) + " 0.9\n";
        // The second digit cycles with i % 10, so every cue time stays a valid one-digit second.
        srt += QByteArray::number(i + 1) + "\n00:00:0" + QByteArray::number(i % 10) + ",000 --> 00:00:0" +
               QByteArray::number(i % 10) + ",500\nzin nummer " + QByteArray::number(i) +
               " van de ondertitels\n\n";
        // A comma goes before every segment but the first, keeping the array valid JSON.
        json += QByteArray(i ? "," : "") + "{\"start\": " + seconds + ", \"end\": " + seconds +
                ", \"text\": \" woord\", \"words\": [{\"word\": \"woord\", \"start\": " + seconds +
                ", \"end\": " + seconds + ", \"score\": 0.9}]}";
    }
    json += "]}";
    const struct {
        const char* command;
        const char* input;
        QByteArray content;
    } cases[] = {
        {"import-ctm", "talk.ctm", ctm}, {"import-srt", "talk.srt", srt}, {"import-json", "talk.json", json}};
    QTemporaryDir folder;
    const QString transcript = folder.filePath(QStringLiteral("talk.xml"));
    for (const auto& c : cases) {
        const QString input = folder.filePath(QString::fromLatin1(c.input));
        writeBytes(input, c.content);
        // talk.xml is reset before each case, since the unlimited run below replaces it.
        writeBytes(transcript, previous);
        const QStringList before = filesIn(folder.path());
        const CliResult result =
            runWithFileSizeLimit({QString::fromLatin1(c.command), input, QStringLiteral("--force")}, 8192);
        EXPECT_EQ(result.exitCode, 1) << c.command;
        EXPECT_TRUE(result.err.contains(transcript.toUtf8()))
            << c.command << ": " << result.err.toStdString();
        EXPECT_EQ(readBytes(transcript), previous) << c.command;
        EXPECT_EQ(filesIn(folder.path()), before) << c.command;
        // Without the limit the same import succeeds, so the failure above was the cut-short write.
        EXPECT_EQ(runCli({QString::fromLatin1(c.command), input, QStringLiteral("--force")}).exitCode, 0)
            << c.command;
        EXPECT_GT(QFileInfo(transcript).size(), 8192) << c.command;
        // Removing the input leaves only the next case's input beside talk.xml.
        QFile::remove(input);
    }
}
