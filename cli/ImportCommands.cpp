#include "Commands.h"

#include "document/TranscriptWorkspace.h"

namespace {

// The window's import commands: the import writes the transcript beside the input, then the open
// step reads it back. An import that found nothing to write leaves nothing to open.
int runImport(const CommandLine& line, TranscriptWorkspace::ImportFunction import) {
    expectArguments(line, 1);
    TranscriptWorkspace workspace;
    workspace.importAndOpen(import, line.arguments[0]);
    return 0;
}

} // namespace

int cmdImportJson(const CommandLine& line, QTextStream&) {
    return runImport(line, &TCXMLfile::maakCXMLfileFromJSON);
}

int cmdImportCtm(const CommandLine& line, QTextStream&) {
    return runImport(line, &TCXMLfile::maakCXMLfileFromCTM);
}

int cmdImportSrt(const CommandLine& line, QTextStream&) {
    return runImport(line, &TCXMLfile::maakCXMLfileFromSRT);
}
