/*
 * Checks the turn report CSV both ways. reportCsv writes a header and one CRLF-ended row per
 * TurnScore. readReportCsv turns such a file back into equal TurnScore values, or throws a
 * ReadError that names the file and line. summariseTurns adds the counts up per speaker. One
 * shared list of turns drives all three, so changing it moves every expectation.
 */
#include "TestSupport.h"

#include "common/Errors.h"
#include "report/ReportCsv.h"

#include <gtest/gtest.h>

namespace {

// The header ends in CRLF like every data row, and a file holding only this line reads back as no
// turns.
const QByteArray header = QByteArray(reportCsvHeader) + "\r\n";

// endMs is startMs plus 500 and is empty whenever startMs is, so start 0 gives 500 and start -20
// gives 480, as the expected rows show.
TurnScore score(int number, const QString& speaker, std::optional<std::int32_t> startMs, ErrorCounts counts,
                const QString& meanConfidence = QString(), std::int64_t doubtful = 0) {
    TurnScore turn;
    turn.turn = number;
    turn.speaker = speaker;
    turn.startMs = startMs;
    turn.endMs = startMs ? std::optional<std::int32_t>(*startMs + 500) : std::nullopt;
    turn.counts = counts;
    turn.meanConfidence = meanConfidence;
    turn.doubtfulWords = doubtful;
    return turn;
}

// The expected wer is the last three counts over the reference words: 1+1+0 of 3 gives 66.7, 0 of
// 2 gives 0.0, and no reference words gives an empty wer. The first count, 1 in each turn, is not
// written to a row.
const std::vector<TurnScore> someTurns = {
    score(1, QStringLiteral("SP_1 - Anna"), 0, {1, 3, 2, 1, 1, 0}, QStringLiteral("72.5"), 1),
    score(2, QStringLiteral("Smith, \"Bob\"\nJr."), std::nullopt, {1, 0, 1, 0, 0, 1}),
    score(3, QString::fromUtf8("\xC3\x89lise"), -20, {1, 2, 2, 0, 0, 0}, QStringLiteral("100.0")),
};

class ReportCsvTest : public TempFolderTest {};

// Only the second speaker, holding a comma, quotes and a newline, is quoted, with its quotes
// doubled. The non-ASCII name stays bare, and a missing time or confidence is an empty field.
TEST_F(ReportCsvTest, QuotesOnlyWhatNeedsItAndEndsRowsWithCrLf) {
    EXPECT_EQ(reportCsv(someTurns), header + "1,SP_1 - Anna,0,500,3,2,1,1,0,66.7,72.5,1\r\n"
                                             "2,\"Smith, \"\"Bob\"\"\nJr.\",,,0,1,0,0,1,,,0\r\n"
                                             "3,\xC3\x89lise,-20,480,2,2,0,0,0,0.0,100.0,0\r\n");
}

TEST_F(ReportCsvTest, ReadsBackWhatItWrote) {
    writeBytes(path("a.csv"), reportCsv(someTurns));
    EXPECT_EQ(readReportCsv(path("a.csv")), someTurns);
    // Line ends as a text editor may leave them.
    writeBytes(path("lf.csv"), reportCsv(someTurns).replace("\r\n", "\n"));
    EXPECT_EQ(readReportCsv(path("lf.csv")), someTurns);
    writeBytes(path("empty.csv"), header);
    EXPECT_TRUE(readReportCsv(path("empty.csv")).empty());
}

// Each case must throw a ReadError whose message starts with the quoted path and a space and holds
// the expected text. Lines are counted physically, so a quoted newline moves the following row
// down one.
TEST_F(ReportCsvTest, RefusesWhatItDidNotWriteNamingTheLine) {
    const QByteArray row = "1,A,0,500,3,2,1,1,0,66.7,72.5,1\r\n";
    struct Case {
        QByteArray content;
        const char* message;
    };
    const Case cases[] = {
        {"", "line 1: not a report CSV"},
        {"turn,speaker\r\n", "line 1: not a report CSV"},
        {header + row + "2,A,0,500,3,2,1,1,0,66.7,72.5\r\n", "line 3: 11 fields instead of 12"},
        {header + row + "\r\n", "line 3: 1 fields instead of 12"},
        {header + "0,A,0,500,3,2,1,1,0,66.7,72.5,1\r\n", "line 2: turn is not a valid count: '0'"},
        {header + "1,A,0,500,three,2,1,1,0,66.7,72.5,1\r\n", "line 2: reference_words is not a valid count"},
        {header + "1,A,0,500,3,-2,1,1,0,66.7,72.5,1\r\n", "line 2: recognised_words is not a valid count"},
        {header + "1,A,noon,500,3,2,1,1,0,66.7,72.5,1\r\n", "line 2: start_ms is not a valid time"},
        {header + "1,A,0,500,3,2,1,1,0,66.6,72.5,1\r\n", "line 2: wer '66.6' is not that of the counts"},
        {header + "1,A,0,500,3,2,1,1,0,66.7 %,72.5,1\r\n", "line 2: wer '66.7 %'"},
        {header + "1,A,0,500,3,2,0,2,0,66.7,72.5,1\r\n", "line 2: the word counts do not fit together"},
        {header + "1,A,0,500,3,2,1,1,0,66.7,high,1\r\n", "line 2: mean_confidence is not a number"},
        {header + "1,A,0,500,3,2,1,1,0,66.7,72.5,\r\n", "line 2: doubtful_words is not a valid count"},
        // A quoted speaker over two lines: the next row starts on line 4.
        {header + "1,\"A\nB\",0,500,3,2,1,1,0,66.7,72.5,1\r\n1,A,0,500,3,2,1,1,0,66.7,72.5\r\n",
         "line 4: 11 fields"},
        {header + "1,\"A,0,500,3,2,1,1,0,66.7,72.5,1\r\n", "line 2: a quoted field is not closed"},
    };
    for (const Case& c : cases) {
        writeBytes(path("bad.csv"), c.content);
        try {
            readReportCsv(path("bad.csv"));
            ADD_FAILURE() << "read: " << c.content.toStdString();
        } catch (const ReadError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("\"%1\" ").arg(path("bad.csv"))))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message)))
                << error.message().toStdString();
        }
    }
}

// A file that cannot be opened throws FileError, not the ReadError used for bad content.
TEST_F(ReportCsvTest, AMissingFileIsAFileError) {
    EXPECT_THROW(readReportCsv(path("missing.csv")), FileError);
}

TEST(SummariseTurns, AddsUpPerSpeakerInOrderOfFirstAppearance) {
    const ErrorSummary summary = summariseTurns(someTurns);
    // Each of the six counts is summed over the three turns, and speakers keep the order of their
    // first appearance.
    EXPECT_EQ(summary.totals, (ErrorCounts{3, 5, 5, 1, 1, 1}));
    ASSERT_EQ(summary.speakers.size(), 3u);
    EXPECT_EQ(summary.speakers[1].speaker, QStringLiteral("Smith, \"Bob\"\nJr."));
}

} // namespace
