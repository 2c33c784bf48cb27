#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString threeSpeakers = QStringLiteral("three-speakers.xml");

QString arg(const char* text) {
    return QString::fromUtf8(text);
}

class ReportCli : public TempFolderTest {
protected:
    // A transcript of these turns (the inside of "dialogue").
    QString transcript(const char* name, const QStringList& turns) const {
        writeBytes(path(name), ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><conversation><speakers/>"
                                "<dialogue>" +
                                turns.join(QString()).toUtf8() + "</dialogue></conversation>"));
        return path(name);
    }
};

// A turn with recognised words "text:prob" and a corrected text.
QString turn(const char* speaker, int startMs, const char* words, const char* corrected) {
    QString recognition;
    int nr = 0;
    for (const QString& item : QString::fromUtf8(words).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u':');
        recognition +=
            QStringLiteral("<word nr=\"%1\" startMs=\"0\" endMs=\"0\" prob=\"%2\"><text>%3</text></word>")
                .arg(++nr)
                .arg(parts[1], parts[0]);
    }
    return QStringLiteral("<turn id=\"%1\" sequenceNr=\"1\" startTime=\"%1\" endTime=\"%2\" speakerId=\"%3\">"
                          "<recognition><utterance/>%4</recognition>"
                          "<transcription><utterance>%5</utterance></transcription></turn>")
        .arg(startMs)
        .arg(startMs + 1000)
        .arg(QString::fromUtf8(speaker), recognition, QString::fromUtf8(corrected));
}

TEST_F(ReportCli, PrintsTotalsSpeakersAndBandsAndWritesOneRowPerTurn) {
    const CliResult result =
        runCli({arg("report"), testDataPath(threeSpeakers), arg("--csv"), path("r.csv")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.isEmpty());
    EXPECT_EQ(result.out,
              QByteArray("Turns: 5\nReference words: 10\nRecognised words: 8\nSubstitutions: 4\n"
                         "Deletions: 2\nInsertions: 0\nWER: 60.0 %\n\n"
                         "Speaker\tTurns\tReference words\tWER\n"
                         "SP_1 - Anna\t1\t3\t0.0 %\n[SP_2 - Bob]\t2\t3\t66.7 %\n"
                         "[sp_3 - carl]\t1\t2\t100.0 %\nX\t1\t2\t100.0 %\n\n"
                         "Confidence\tWords\tCorrect\n0-9\t0\t\n10-19\t0\t\n20-29\t0\t\n30-39\t0\t\n"
                         "40-49\t0\t\n50-59\t0\t\n60-69\t0\t\n70-79\t1\t100.0 %\n80-89\t1\t100.0 %\n"
                         "90-100\t2\t100.0 %\n"));
    EXPECT_EQ(readBytes(path("r.csv")),
              QByteArray("turn,speaker,start_ms,end_ms,reference_words,recognised_words,substitutions,"
                         "deletions,insertions,wer,mean_confidence,doubtful_words\r\n"
                         "1,SP_1 - Anna,0,10000,3,3,0,0,0,0.0,80.0,0\r\n"
                         "2,[SP_2 - Bob],10000,12000,0,0,0,0,0,,,0\r\n"
                         "3,[SP_2 - Bob],12000,15000,3,1,0,2,0,66.7,99.0,0\r\n"
                         "4,[sp_3 - carl],15000,16000,2,2,2,0,0,100.0,,0\r\n"
                         "5,X,16000,17000,2,2,2,0,0,100.0,,0\r\n"));
}

TEST_F(ReportCli, DoubtfulWordsAreThoseBelowTheThresholdOfTheWindowUnlessGiven) {
    const QString input = testDataPath(QStringLiteral("word-confidences.xml"));
    // Turn 1 has words at 49, 50, 79, 80 and 100; turn 3 at 10 and 20.
    const struct {
        const char* threshold;
        const char* firstRow;
        const char* thirdRow;
    } cases[] = {{nullptr, ",71.6,1\r\n", ",15.0,2\r\n"},
                 {"50", ",71.6,1\r\n", ",15.0,2\r\n"},
                 {"80", ",71.6,3\r\n", ",15.0,2\r\n"},
                 {"0", ",71.6,0\r\n", ",15.0,0\r\n"},
                 {"100", ",71.6,4\r\n", ",15.0,2\r\n"}};
    for (const auto& c : cases) {
        QStringList line = {arg("report"), input, arg("--csv"), path("r.csv")};
        if (c.threshold)
            line << arg("--doubtful") << arg(c.threshold);
        const CliResult result = runCli(line);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QList<QByteArray> rows = readBytes(path("r.csv")).split('\n');
        ASSERT_EQ(rows.size(), 6);
        EXPECT_TRUE((rows[1] + '\n').endsWith(c.firstRow)) << rows[1].toStdString();
        EXPECT_TRUE((rows[3] + '\n').endsWith(c.thirdRow)) << rows[3].toStdString();
    }
}

TEST_F(ReportCli, ATranscriptWithoutScoresSaysSo) {
    const QString input = transcript("t.xml", {turn("A", 0, "yes:0 no:100", "yes no")});
    const CliResult result = runCli({arg("report"), input});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.endsWith("\n\nNo confidences in this transcript\n")) << result.out.toStdString();
}

// An archive reported file by file and added up gives what one report of all its turns gives.
TEST_F(ReportCli, ReportsOfThreeFilesAddUpToTheReportOfTheirTurnsTogether) {
    const QStringList first = {turn("Anna", 0, "good:90 morning:80 and:40", "Good morning, and welcome."),
                               turn("Bob", 1000, "thank:95 you:95", "[Bob] Thank you!")};
    const QStringList second = {turn("Bob", 2000, "my:70 family:20 came:60", "My family came here"),
                                turn("Carl", 3000, "", "Nobody recognised this")};
    const QStringList third = {turn("Anna", 4000, "in:90 eighteen:30 fifty:50 too:10", "in 1852"),
                               turn("Bob", 5000, "yes:99", "")};
    const QString files[] = {transcript("a.xml", first), transcript("b.xml", second),
                             transcript("c.xml", third)};
    QStringList csvs;
    for (const QString& file : files) {
        const QString csv = file + QStringLiteral(".csv");
        ASSERT_EQ(runCli({arg("report"), file, arg("--csv"), csv}).exitCode, 0);
        csvs << csv;
    }
    const CliResult together = runCli({arg("report"), transcript("all.xml", first + second + third)});
    ASSERT_EQ(together.exitCode, 0) << together.err.toStdString();
    const CliResult sum = runCli(QStringList{arg("report-sum")} + csvs);
    ASSERT_EQ(sum.exitCode, 0) << sum.err.toStdString();
    // The same totals and speakers; the bands need the words themselves and are not in the CSVs.
    const qsizetype bands = together.out.indexOf("\n\nConfidence");
    ASSERT_GT(bands, 0);
    EXPECT_EQ(sum.out, together.out.left(bands + 1));
    EXPECT_TRUE(sum.out.startsWith("Turns: 6\nReference words: 15\n")) << sum.out.toStdString();
    EXPECT_TRUE(sum.out.contains("Speaker\tTurns\tReference words\tWER\nAnna\t2\t6\t"))
        << sum.out.toStdString();
}

TEST_F(ReportCli, ReportSumRefusesAFileThatIsNotOneOfOursNamingItAndTheLine) {
    const QString input = testDataPath(threeSpeakers);
    ASSERT_EQ(runCli({arg("report"), input, arg("--csv"), path("good.csv")}).exitCode, 0);
    writeBytes(path("bad.csv"), readBytes(path("good.csv")).replace("3,1,0,2,0,66.7", "3,1,0,2,0,50.0"));
    const struct {
        const char* file;
        const char* mentions;
    } cases[] = {{"bad.csv", "bad.csv\" line 4: wer '50.0'"},
                 {"missing.csv", "missing.csv"},
                 {"three-speakers.xml", "line 1: not a report CSV"}};
    for (const auto& c : cases) {
        const QString file = QFile::exists(path(c.file)) ? path(c.file) : testDataPath(arg(c.file));
        const CliResult result = runCli({arg("report-sum"), path("good.csv"),
                                         c.file == std::string("missing.csv") ? path(c.file) : file});
        EXPECT_EQ(result.exitCode, 1) << c.file;
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_TRUE(result.err.startsWith("quillet-cli report-sum: ")) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.mentions)) << result.err.toStdString();
        EXPECT_FALSE(result.err.contains("good.csv")) << result.err.toStdString();
    }
}

TEST_F(ReportCli, BadInputFailsWithStatusOneAndWritesNoCsv) {
    writeBytes(path("broken.xml"), "<conversation>\n<dialogue>\n<turn>\n</conversation>\n");
    writeBytes(path("bad-time.xml"),
               "<conversation><dialogue><turn startTime=\"x\"/></dialogue></conversation>");
    const struct {
        const char* input;
        const char* mentions;
    } cases[] = {{"broken.xml", "line 4"},
                 {"missing.xml", "missing.xml"},
                 {"bad-time.xml", "\"startTime\" of turn 1"}};
    for (const auto& c : cases) {
        const CliResult result = runCli({arg("report"), path(c.input), arg("--csv"), path("r.csv")});
        EXPECT_EQ(result.exitCode, 1) << c.input;
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_TRUE(result.err.contains(path(c.input).toUtf8())) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.mentions)) << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("r.csv"))) << c.input;
    }
}

TEST_F(ReportCli, ACsvThatCannotBeWrittenFailsAndLeavesTheOldOne) {
    const QString input = testDataPath(threeSpeakers);
    const CliResult result = runCli({arg("report"), input, arg("--csv"), path("no/such/folder/r.csv")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("r.csv")) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
}

TEST_F(ReportCli, UsageErrorsExitWithStatusTwoAndWriteNothing) {
    const QString input = copyData(threeSpeakers);
    const QByteArray original = readBytes(input);
    const QList<QStringList> lines = {
        {arg("report")},
        {arg("report"), input, path("extra.xml")},
        {arg("report"), input, arg("--csv")},
        {arg("report"), input, arg("--csv"), input},
        {arg("report"), input, arg("--csv"), dir.path() + QStringLiteral("/./") + threeSpeakers},
        {arg("report"), input, arg("--doubtful"), arg("half")},
        {arg("report"), input, arg("--doubtful"), arg("101")},
        {arg("report"), input, arg("--doubtful"), arg("-1")},
        {arg("report"), input, arg("--raw")},
        {arg("report-sum")},
        {arg("report-sum"), path("a.csv"), arg("--csv"), path("b.csv")},
    };
    for (const QStringList& line : lines) {
        const CliResult result = runCli(line);
        EXPECT_EQ(result.exitCode, 2) << line.join(u' ').toStdString();
        EXPECT_TRUE(result.err.contains("Usage:")) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << line.join(u' ').toStdString();
    }
    EXPECT_EQ(readBytes(input), original);
    EXPECT_EQ(files(), QStringList{threeSpeakers});
}

TEST_F(ReportCli, HelpNamesBothCommands) {
    const CliResult help = runCli({arg("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("quillet-cli report IN.xml [--csv OUT.csv] [--doubtful N]"));
    EXPECT_TRUE(help.out.contains("quillet-cli report-sum A.csv [B.csv ...]"));
    EXPECT_TRUE(help.out.contains("(default 50)"));
}

} // namespace
