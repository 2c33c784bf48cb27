/*
 * Drives the command-line tool's speakers and rename-speaker commands against a small transcript
 * that is written fresh for each test. Each test checks the exit code, the printed text, the turns
 * of the file written and that the input file keeps its bytes. SetUp builds the shared input
 * through makeDocument and writeFile and stores its bytes in original, and speakerLines reads a
 * result back turn by turn. The last test chains import-json, two renames and transcript, each
 * step reading the file the step before it wrote.
 */
#include "DocumentBuilder.h"
#include "TestSupport.h"

#include "document/TranscriptElements.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Each turn of a transcript file as "speaker|text".
QStringList speakerLines(const QString& fileName) {
    // The whole file is loaded, and the lines come out in the dialogue's turn order, which is the
    // order the expected lists below are written in.
    const DialogueElement dialogue = loadConversation(fileName).dialogue();
    QStringList lines;
    for (int i = 0; i < dialogue.count(); ++i) {
        const TurnElement turn = dialogue.item(i);
        // A CR LF pair becomes "/", so a text whose breaks are a plain "\n" compares unchanged and
        // the two kinds of break cannot be taken for one another.
        lines << turn.speakerId() + u'|' +
                     turn.transcription().utterance().replace(QStringLiteral("\r\n"), QStringLiteral("/"));
    }
    return lines;
}

// Two diarized speakers and one that differs only by a blank, as a file may hold them.
class SpeakerCli : public TempFolderTest {
protected:
    void SetUp() override {
        TranscriptDocument doc;
        // Each turn is start, end, speaker and text, with times in milliseconds as the speakers
        // totals bear out. The third id differs from SPEAKER_00 only by a trailing blank, and it
        // must stay a speaker of its own.
        makeDocument(doc,
                     {{0, 1500, "SPEAKER_00", "hello"},
                      {1500, 3750, "SPEAKER_01", "[SPEAKER_00]\nhi [see [SPEAKER_00]]"},
                      {3750, 4000, "SPEAKER_00 ", "well"},
                      {4000, 3'604'001, "SPEAKER_00", "a long story"}},
                     input());
        doc.writeFile(input());
        // Kept so that every test can show the command left its input file byte for byte as it
        // was.
        original = readBytes(input());
    }
    QString input() const { return path("interview.xml"); }
    QString output() const { return path("named.xml"); }

    QByteArray original;
};

TEST_F(SpeakerCli, SpeakersListsEachSpeakerOfTheTurnsWithItsTurnsAndTime) {
    const CliResult result = runCli({QStringLiteral("speakers"), input()});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Speakers appear in order of first appearance, each with its turn count and summed duration.
    // SPEAKER_00 has 1500 + (3604001 - 4000) = 3601501 ms, shown as 01:00:01,501. The id with the
    // trailing blank is counted apart, with its 250 ms.
    EXPECT_EQ(result.out, QByteArray("SPEAKER_00\t2\t01:00:01,501\n"
                                     "SPEAKER_01\t1\t00:00:02,250\n"
                                     "SPEAKER_00 \t1\t00:00:00,250\n"));
    EXPECT_TRUE(result.err.isEmpty());

    // A file with no turns still succeeds and prints nothing at all, not even a header.
    const CliResult empty =
        runCli({QStringLiteral("speakers"), testDataPath(QStringLiteral("no-turns.xml"))});
    EXPECT_EQ(empty.exitCode, 0) << empty.err.toStdString();
    EXPECT_TRUE(empty.out.isEmpty());
}

TEST_F(SpeakerCli, RenameSpeakerNamesTurnsAndWholeMarkersAndSavesAsSaveDoes) {
    for (const bool raw : {false, true}) {
        QStringList arguments{QStringLiteral("rename-speaker"), input(), output(),
                              QStringLiteral("SPEAKER_00"), QStringLiteral("SP_1 - Anna")};
        if (raw)
            arguments << QStringLiteral("--raw");
        const CliResult result = runCli(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // Two turns carry SPEAKER_00 exactly. The one marker is "[SPEAKER_00]" standing whole; the
        // "[SPEAKER_00]" nested inside "[see ...]" stays as it was, as the expected second line
        // shows.
        EXPECT_EQ(result.out, QByteArray("Renamed 2 turns and 1 markers\n"));
        // The save's tidy step joins the lines of a text; --raw writes it as the rename left it.
        const QString second = raw ? QStringLiteral("SPEAKER_01|[SP_1 - Anna]\nhi [see [SPEAKER_00]]")
                                   : QStringLiteral("SPEAKER_01|[SP_1 - Anna] hi [see [SPEAKER_00]]");
        EXPECT_EQ(speakerLines(output()), QStringList({QStringLiteral("SP_1 - Anna|hello"), second,
                                                       QStringLiteral("SPEAKER_00 |well"),
                                                       QStringLiteral("SP_1 - Anna|a long story")}))
            << (raw ? "raw" : "saved");
        // The input stays unchanged in both passes, and the second pass succeeds although the
        // first already wrote the output file.
        EXPECT_EQ(readBytes(input()), original);
    }
}

TEST_F(SpeakerCli, RenameSpeakerRefusesAndWritesNothing) {
    struct Case {
        const char* name;
        QStringList arguments; // after the command
        int exitCode;
        QStringList inMessage;
    };
    const QString in = input();
    const QString out = output();
    // Exit code 1 means the given id is not a speaker of the file, and the message then quotes it
    // and names the input. Exit code 2 marks a bad new name or bad arguments. Ids match with
    // letter case, a name of blanks counts as empty, and a new name may hold neither a line break
    // nor "[".
    const Case cases[] = {
        {"no such speaker",
         {in, out, QStringLiteral("SPEAKER_07"), QStringLiteral("Anna")},
         1,
         {QStringLiteral("\"SPEAKER_07\""), in}},
        {"other letter case",
         {in, out, QStringLiteral("speaker_00"), QStringLiteral("Anna")},
         1,
         {QStringLiteral("\"speaker_00\""), in}},
        {"empty name",
         {in, out, QStringLiteral("SPEAKER_00"), QStringLiteral(" ")},
         2,
         {QStringLiteral("empty")}},
        {"line break",
         {in, out, QStringLiteral("SPEAKER_00"), QStringLiteral("Anna\nMarie")},
         2,
         {QStringLiteral("line break")}},
        {"bracket",
         {in, out, QStringLiteral("SPEAKER_00"), QStringLiteral("Anna [host]")},
         2,
         {QStringLiteral("\"[\"")}},
        {"output over input", {in, in, QStringLiteral("SPEAKER_00"), QStringLiteral("Anna")}, 2, {}},
        {"missing argument",
         {in, out, QStringLiteral("SPEAKER_00")},
         2,
         {QStringLiteral("missing argument")}},
    };
    for (const Case& c : cases) {
        const CliResult result = runCli(QStringList{QStringLiteral("rename-speaker")} + c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << c.name;
        for (const QString& part : c.inMessage)
            EXPECT_TRUE(QString::fromUtf8(result.err).contains(part))
                << c.name << ": " << result.err.toStdString();
        // Every refusal must leave no output file and the input unchanged, including the case
        // whose output path is the input itself.
        EXPECT_FALSE(QFileInfo::exists(out)) << c.name;
        EXPECT_EQ(readBytes(in), original) << c.name;
    }
}

// An imported diarized interview whose speakers are named exports paragraphs headed by the names.
TEST_F(SpeakerCli, NamedSpeakersHeadTheReadableTranscript) {
    const QString json = copyData(QStringLiteral("diarized-word-and-segment-labels.json"));
    // import-json writes its result beside the JSON under the same base name, which the next line
    // relies on.
    ASSERT_EQ(runCli({QStringLiteral("import-json"), json}).exitCode, 0);
    const QString imported = path("diarized-word-and-segment-labels.xml");
    const CliResult listed = runCli({QStringLiteral("speakers"), imported});
    // Confirms that the import yields diarized ids before they are renamed.
    ASSERT_TRUE(listed.out.startsWith("SPEAKER_00\t")) << listed.out.toStdString();
    ASSERT_EQ(runCli({QStringLiteral("rename-speaker"), imported, path("a.xml"), QStringLiteral("SPEAKER_00"),
                      QStringLiteral("SP_1 - Anna")})
                  .exitCode,
              0);
    ASSERT_EQ(runCli({QStringLiteral("rename-speaker"), path("a.xml"), path("b.xml"),
                      QStringLiteral("SPEAKER_01"), QStringLiteral("SP_2 - Bob")})
                  .exitCode,
              0);
    // b.xml is the file that carries both renames.
    ASSERT_EQ(runCli({QStringLiteral("transcript"), path("b.xml"), path("b_word.txt")}).exitCode, 0);
    const QString transcript = QString::fromUtf8(readBytes(path("b_word.txt")));
    // Only the part of the new name after "SP_1 - " heads a paragraph: a line break, then the
    // name, then a tab.
    EXPECT_TRUE(transcript.contains(QStringLiteral("\r\nAnna\t"))) << transcript.toStdString();
    EXPECT_TRUE(transcript.contains(QStringLiteral("\r\nBob\t"))) << transcript.toStdString();
    EXPECT_FALSE(transcript.contains(QStringLiteral("SPEAKER_0"))) << transcript.toStdString();
}

} // namespace
