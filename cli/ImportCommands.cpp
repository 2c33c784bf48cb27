#include "Commands.h"

#include "common/Errors.h"
#include "common/FileNames.h"
#include "document/TranscriptWorkspace.h"
#include "import/ImportText.h"

#include <cstdio>

namespace {

// The window's import commands: the import writes the transcript beside the input, then the open
// step reads it back. A transcript there already is replaced only with --force, where the window
// asks first.
int runImport(const CommandLine& line, ImportFormat format) {
    expectArguments(line, 1);
    const QString& input = line.arguments[0];
    refuseOutputOverInput(input, importedTranscriptName(input));
    TranscriptWorkspace workspace;
    std::vector<qsizetype> skipped;
    try {
        skipped = workspace.importAndOpen(format, input, TranscriptWorkspace::readMediaName,
                                          line.has(QStringLiteral("--force")));
    } catch (const TranscriptExistsError& error) {
        throw TranscriptExistsError(error.message() + QStringLiteral(" (--force replaces it)"));
    }
    // The transcript holds every cue that was found; what was left out is said, not refused.
    for (const qsizetype lineNumber : skipped) {
        const QByteArray warning = QStringLiteral("quillet-cli %1: warning: %2\n")
                                       .arg(line.command, skippedBlockWarning(input, lineNumber))
                                       .toUtf8();
        std::fwrite(warning.constData(), 1, size_t(warning.size()), stderr);
    }
    std::fflush(stderr);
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
