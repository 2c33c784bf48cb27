#include "Commands.h"

#include "common/Errors.h"
#include "common/FileNames.h"
#include "document/TranscriptWorkspace.h"

namespace {

// The window's import commands: the import writes the transcript beside the input, then the open
// step reads it back. A transcript there already is replaced only with --force, where the window
// asks first.
int runImport(const CommandLine& line, ImportFormat format) {
    expectArguments(line, 1);
    const QString& input = line.arguments[0];
    refuseOutputOverInput(input, importedTranscriptName(input));
    TranscriptWorkspace workspace;
    try {
        workspace.importAndOpen(format, input, TranscriptWorkspace::readMediaName,
                                line.has(QStringLiteral("--force")));
    } catch (const TranscriptExistsError& error) {
        throw TranscriptExistsError(error.message() + QStringLiteral(" (--force replaces it)"));
    }
    return 0;
}

} // namespace

int cmdImportJson(const CommandLine& line, QTextStream&) {
    return runImport(line, ImportFormat::RecogniserJson);
}

int cmdImportCtm(const CommandLine& line, QTextStream&) {
    return runImport(line, ImportFormat::Ctm);
}

int cmdImportSrt(const CommandLine& line, QTextStream&) {
    return runImport(line, ImportFormat::Subtitles);
}
