/*
 * Loads the transcript named by the first argument and saves it to the second through the shared
 * helpers.
 */
#include "Commands.h"

#include "document/TranscriptWorkspace.h"

int cmdSave(const CommandLine& line, QTextStream&) {
    expectInputAndOutput(line, 2);
    TranscriptWorkspace workspace;
    openForCommand(workspace, line.arguments[0]);
    saveForCommand(workspace, line, line.arguments[1]);
    return 0;
}
