// The recogniser report of a long transcript: quillet-cli report against quillet-cli save of the
// same file (both open it; one aligns every turn's words, the other writes the file back), side by
// side as child processes; and how the report's cost grows from a 1-hour to a 10-hour transcript,
// in this process, open included.
#include "Generators.h"
#include "Measure.h"

#include "document/TranscriptWorkspace.h"
#include "report/RecogniserReport.h"

#include <QFileInfo>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// The median run of quillet-cli report on the 10-hour file may take at most this many
// milliseconds.
constexpr double reportGoalMs = 300;
// quillet-cli report may take at most twice as long as quillet-cli save of the same file.
constexpr double againstSaveGoal = 2;
// Open plus report on 10 hours may take at most 12 times as long as on 1 hour. Ten times would be
// exactly linear.
constexpr double linearityGoal = 12;
constexpr int runs = 7;

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Returns the child's time in seconds. A non-zero exit throws, with the arguments in the message.
double childSeconds(const QStringList& arguments) {
    const bench::ChildRun run = bench::runChild(bench::quilletCliPath(), arguments);
    if (run.exitStatus != 0)
        throw std::runtime_error("quillet-cli failed: " + arguments.join(u' ').toStdString());
    return run.seconds;
}

// Open and report in this process, as quillet-cli report does without printing.
std::int64_t openAndReport(const QString& input) {
    // The reference word count is returned so the caller can add it to a sum that is read later.
    TranscriptWorkspace workspace;
    workspace.openDocument(input);
    return reportRecogniser(workspace.doc).summary.totals.referenceWords;
}

} // namespace

int main() {
    print(QStringLiteral("report_bench: the recogniser report of a 10-hour transcript\n"));
    try {
        const QString tenHours = bench::writeTranscriptXml(10);
        const QString folder = QFileInfo(tenHours).absolutePath();
        const QString oneHour = bench::writeTranscriptXml(1);
        const QString saved = folder + QStringLiteral("/saved.xml");
        const QString csv = folder + QStringLiteral("/report.csv");

        TranscriptWorkspace workspace;
        workspace.openDocument(tenHours);
        // One report in this process supplies the printed figures. The workspace stays open for
        // the timing of the report alone below.
        const RecogniserReport report = reportRecogniser(workspace.doc);
        print(
            QStringLiteral("10-hour transcript: %1, %2 turns, %3 reference words, %4 recognised, WER %5 %\n")
                .arg(bench::megabytes(double(QFileInfo(tenHours).size())))
                .arg(report.turns.size())
                .arg(report.summary.totals.referenceWords)
                .arg(report.summary.totals.recognisedWords)
                .arg(report.summary.totals.wer()));

        std::vector<double> reportTimes;
        std::vector<double> reportCsvTimes;
        std::vector<double> saveTimes;
        // The three commands take turns within each run, so slow periods of the machine fall on
        // all of them alike.
        for (int run = 0; run < runs; ++run) {
            reportTimes.push_back(childSeconds({QStringLiteral("report"), tenHours}));
            saveTimes.push_back(childSeconds({QStringLiteral("save"), tenHours, saved}));
            reportCsvTimes.push_back(
                childSeconds({QStringLiteral("report"), tenHours, QStringLiteral("--csv"), csv}));
        }
        const double reportMs = bench::median(reportTimes) * 1e3;
        const double saveMs = bench::median(saveTimes) * 1e3;
        const double csvMs = bench::median(reportCsvTimes) * 1e3;
        // met starts from the absolute goal and then gathers the two ratio goals. The --csv ratio
        // is shown only.
        bool met = reportMs <= reportGoalMs;
        print(QStringLiteral("  quillet-cli report, median of %1: %2 ms (goal <= %3 ms: %4)\n")
                  .arg(runs)
                  .arg(QString::number(reportMs, 'f', 1), QString::number(reportGoalMs),
                       met ? QStringLiteral("met") : QStringLiteral("MISSED")));
        met &= bench::reportRatio(QStringLiteral("quillet-cli report against quillet-cli save"), reportMs,
                                  saveMs, QStringLiteral("ms"), againstSaveGoal);
        bench::reportRatio(QStringLiteral("quillet-cli report --csv against quillet-cli save"), csvMs, saveMs,
                           QStringLiteral("ms"), 0);

        std::int64_t words = 0;
        // The medians come back in list order: medians[0] for 10 hours and medians[1] for 1 hour.
        const std::vector<double> medians = bench::alternatingMedians(
            runs, {[&] { words += openAndReport(tenHours); }, [&] { words += openAndReport(oneHour); }});
        met &= bench::reportRatio(QStringLiteral("open + report in this process, 10 h against 1 h"),
                                  medians[0] * 1e3, medians[1] * 1e3, QStringLiteral("ms"), linearityGoal);
        // Reports again on the workspace that is already open, so the difference from the timing
        // above is what opening costs.
        const std::vector<double> alone = bench::alternatingMedians(
            runs, {[&] { words += reportRecogniser(workspace.doc).summary.totals.turns; }});
        print(QStringLiteral("  the report alone, without opening: %1 ms\n")
                  .arg(QString::number(alone[0] * 1e3, 'f', 1)));
        // Reads the sum of every timed call's result, so each timed call feeds into something the
        // program uses.
        if (words < 0)
            print(QStringLiteral("impossible\n"));
        print(met ? QStringLiteral("all goals met\n") : QStringLiteral("a goal was MISSED\n"));
    } catch (const std::exception& error) {
        // Only std::exception is caught, and its message is decoded as UTF-8 before printing.
        print(QStringLiteral("report_bench failed: %1\n").arg(QString::fromUtf8(error.what())));
        return 1;
    }
    return 0;
}
