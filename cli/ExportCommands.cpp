/*
 * Commands that open a transcript and derive output from it: aligning all turns, writing
 * subtitles, and exporting the lines used for forced alignment or a word transcript. Report lines
 * go to the given stream. Reasons why turns failed go to standard error, one line each, prefixed
 * with the tool and command name.
 */
#include "Commands.h"

#include "common/Errors.h"
#include "document/TranscriptWorkspace.h"
#include "subtitles/SubtitleCueList.h"
#include "subtitles/SubtitleExport.h"
#include "subtitles/TextExports.h"

#include <cstdio>

namespace {

void printLines(QTextStream& out, const QStringList& lines) {
    for (const QString& line : lines)
        out << line << '\n';
}

// Why turns of the alignment failed; the report itself only names the turns.
void printFailures(QTextStream& out, const CommandLine& line, const QStringList& failures) {
    if (failures.isEmpty())
        return;
    // Flushing `out` first makes the report come before the failures when both streams end up in
    // the same place.
    out.flush();
    for (const QString& failure : failures) {
        // For example, a failure under the align command prints as "quillet-cli align: " followed
        // by the failure.
        const QByteArray text = QStringLiteral("quillet-cli %1: %2\n").arg(line.command, failure).toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    }
    std::fflush(stderr);
}

} // namespace

int cmdAlign(const CommandLine& line, QTextStream& out) {
    expectInputAndOutput(line, 2);
    TranscriptWorkspace workspace;
    openForCommand(workspace, line.arguments[0]);
    QStringList failures;
    // alignAllTurns fills `failures` through the pointer. Both lists are printed before the save,
    // so they appear even if saving throws.
    const QStringList report = workspace.alignAllTurns(&failures);
    printLines(out, report);
    printFailures(out, line, failures);
    saveForCommand(workspace, line, line.arguments[1]);
    return 0;
}

int cmdSubtitles(const CommandLine& line, QTextStream& out) {
    expectInputAndOutput(line, 2);
    TranscriptWorkspace workspace;
    openForCommand(workspace, line.arguments[0]);
    SubtitleCueList subtitles;
    SubtitleRun run;
    // Both options are flags that are absent by default: subtitles are aligned and speakers are
    // not shown unless asked for.
    run.useNeedleman = !line.has(QStringLiteral("--no-align"));
    run.showSpeakers = line.has(QStringLiteral("--speakers"));
    try {
        workspace.makeSubtitles(subtitles, run);
    } catch (...) {
        // The window shows the report before the error; so does the batch tool.
        printLines(out, run.report);
        printFailures(out, line, run.alignmentFailures);
        // The bare rethrow keeps the original exception type, and with it the exit status.
        throw;
    }
    printLines(out, run.report);
    printFailures(out, line, run.alignmentFailures);
    // The cue list writes itself to the name set just before write() is called.
    subtitles.fileName = line.arguments[1];
    subtitles.write();
    return 0;
}

int cmdFaExport(const CommandLine& line, QTextStream&) {
    expectInputAndOutput(line, 2);
    TranscriptWorkspace workspace;
    openForCommand(workspace, line.arguments[0]);
    const QStringList faText = workspace.faExportLines();
    writeTextFile(line.arguments[1], faText);
    return 0;
}

int cmdTranscript(const CommandLine& line, QTextStream&) {
    expectInputAndOutput(line, 2);
    TranscriptWorkspace workspace;
    openForCommand(workspace, line.arguments[0]);
    const QStringList faText = workspace.faExportLines();
    // The word transcript is built from the same lines that fa-export writes, together with the
    // output file name.
    const QStringList transcript = buildWordTranscript(faText, line.arguments[1]);
    writeTextFile(line.arguments[1], transcript);
    return 0;
}
