#include "Commands.h"

#include "common/Errors.h"
#include "document/TranscriptWorkspace.h"
#include "subtitles/SubtitleExport.h"
#include "subtitles/TextExports.h"
#include "subtitles/uLeesSRTVTTs.h"

#include <cstdio>

namespace {

void expectOnlyFlags(const CommandLine& line, const QStringList& allowed) {
    for (const QString& flag : line.flags) {
        if (!allowed.contains(flag))
            throw UsageError(QStringLiteral("unknown option \"%1\"").arg(flag));
    }
}

// Runs an export step; a value in the transcript that does not convert, or a line that cannot be
// read, is reported with the file it came from.
template <class Step> auto naming(const QString& fileName, Step step) {
    try {
        return step();
    } catch (const ConversionError& error) {
        throw ConversionError(QStringLiteral("\"%1\": %2").arg(fileName, error.message()));
    } catch (const ReadError& error) {
        throw ReadError(QStringLiteral("\"%1\": %2").arg(fileName, error.message()));
    }
}

void printLines(QTextStream& out, const QStringList& lines) {
    for (const QString& line : lines)
        out << line << '\n';
}

// Why turns of the alignment failed; the report itself only names the turns.
void printFailures(QTextStream& out, const CommandLine& line, const QStringList& failures) {
    if (failures.isEmpty())
        return;
    out.flush();
    for (const QString& failure : failures) {
        const QByteArray text = QStringLiteral("quillet-cli %1: %2\n").arg(line.command, failure).toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    }
    std::fflush(stderr);
}

} // namespace

int cmdAlign(const CommandLine& line, QTextStream& out) {
    expectArguments(line, 2);
    expectOnlyFlags(line, {QStringLiteral("--raw")});
    TranscriptWorkspace workspace;
    openForCommand(workspace, line.arguments[0]);
    const TXMLTurn shown = workspace.doc.deTurn.get();
    QStringList failures;
    const QStringList report = workspace.doc.alignAllTurns(&failures);
    workspace.doc.deTurn = shown;
    printLines(out, report);
    printFailures(out, line, failures);
    saveForCommand(workspace, line, line.arguments[1]);
    return 0;
}

int cmdSubtitles(const CommandLine& line, QTextStream& out) {
    expectArguments(line, 2);
    expectOnlyFlags(line, {QStringLiteral("--no-align"), QStringLiteral("--speakers")});
    TranscriptWorkspace workspace;
    openForCommand(workspace, line.arguments[0]);
    TleesSRTs subtitles;
    SubtitleRun run;
    run.useNeedleman = !line.has(QStringLiteral("--no-align"));
    run.showSpeakers = line.has(QStringLiteral("--speakers"));
    try {
        naming(line.arguments[0], [&] { return maakSubtitels(workspace.doc, subtitles, run); });
    } catch (...) {
        // The window shows the report before the error; so does the batch tool.
        printLines(out, run.report);
        printFailures(out, line, run.alignmentFailures);
        throw;
    }
    printLines(out, run.report);
    printFailures(out, line, run.alignmentFailures);
    subtitles.fileNaam = line.arguments[1];
    subtitles.schrijfBestand();
    return 0;
}

int cmdFaExport(const CommandLine& line, QTextStream&) {
    expectArguments(line, 2);
    expectOnlyFlags(line, {});
    TranscriptWorkspace workspace;
    openForCommand(workspace, line.arguments[0]);
    const QStringList faText = naming(line.arguments[0], [&] { return faExportLines(workspace.doc); });
    writeTextFile(line.arguments[1], faText);
    return 0;
}

int cmdTranscript(const CommandLine& line, QTextStream&) {
    expectArguments(line, 2);
    expectOnlyFlags(line, {});
    TranscriptWorkspace workspace;
    openForCommand(workspace, line.arguments[0]);
    const QStringList faText = naming(line.arguments[0], [&] { return faExportLines(workspace.doc); });
    const QStringList transcript =
        naming(line.arguments[0], [&] { return buildWordTranscript(faText, workspace.fnXML); });
    writeTextFile(line.arguments[1], transcript);
    return 0;
}
