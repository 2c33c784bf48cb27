/*
 * Reports on recogniser scores. One command scores the turns of a transcript against a doubtful
 * threshold, prints a report, and can also write the per-turn scores as CSV. The other reads any
 * number of such CSV files and prints one summary over all their turns.
 */
#include "Commands.h"

#include "common/Errors.h"
#include "common/SafeFile.h"
#include "document/TranscriptWorkspace.h"
#include "report/RecogniserReport.h"
#include "report/ReportCsv.h"

#include <cstdio>

namespace {

void printLines(QTextStream& out, const QStringList& lines) {
    for (const QString& line : lines)
        out << line << '\n';
}

std::int32_t doubtfulThreshold(const CommandLine& line) {
    const QString text = line.option(QStringLiteral("--doubtful"));
    // A missing option gives the default from ReviewThresholds. A given value must be a number
    // within lowestThreshold..highestThreshold. Because numberArgument clamps, "99999999999"
    // becomes the int maximum and is refused here as well.
    if (text.isNull())
        return ReviewThresholds{}.doubtful;
    const int value = numberArgument(text, "--doubtful");
    if (value < lowestThreshold || value > highestThreshold)
        throw UsageError(QStringLiteral("--doubtful must lie between %1 and %2: \"%3\"")
                             .arg(lowestThreshold)
                             .arg(highestThreshold)
                             .arg(text));
    return value;
}

} // namespace

int cmdReport(const CommandLine& line, QTextStream& out) {
    expectArguments(line, 1);
    // The CSV path and the threshold are both checked before the transcript is opened, so bad
    // options fail without reading it.
    const QString csvFile = line.option(QStringLiteral("--csv"));
    if (!csvFile.isNull())
        refuseOutputOverInput(line.arguments[0], csvFile);
    const std::int32_t threshold = doubtfulThreshold(line);
    TranscriptWorkspace workspace;
    openForCommand(workspace, line.arguments[0]);
    const RecogniserReport report = reportRecogniser(workspace.doc, threshold);
    // The CSV is written before any report line is printed.
    if (!csvFile.isNull())
        writeFileAtomically(csvFile, reportCsv(report.turns));
    printLines(out, reportLines(report));
    return 0;
}

int cmdReportSum(const CommandLine& line, QTextStream& out) {
    if (line.arguments.isEmpty())
        throw UsageError(QStringLiteral("missing argument"));
    std::vector<TurnScore> turns;
    // Turns from all files are joined in argument order. The first file that fails stops the
    // command with exit status 1, and nothing is printed to `out`.
    for (const QString& fileName : line.arguments) {
        try {
            std::vector<TurnScore> fileTurns = readReportCsv(fileName);
            turns.insert(turns.end(), fileTurns.begin(), fileTurns.end());
        } catch (const QuilletError& error) {
            // The message names the file that failed, which need not be the first argument.
            const QByteArray text =
                QStringLiteral("quillet-cli %1: %2\n").arg(line.command, error.message()).toUtf8();
            std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
            std::fflush(stderr);
            return 1;
        }
    }
    printLines(out, summaryLines(summariseTurns(turns)));
    return 0;
}
