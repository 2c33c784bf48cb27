/*
 * Lists a transcript's speakers with their turn counts and speaking times, and renames a speaker
 * in turns and markers before saving. The new name is checked before the input is opened, so a bad
 * name fails as a usage error.
 */
#include "Commands.h"

#include "common/Errors.h"
#include "document/TranscriptWorkspace.h"

int cmdSpeakers(const CommandLine& line, QTextStream& out) {
    expectArguments(line, 1);
    TranscriptWorkspace workspace;
    openForCommand(workspace, line.arguments[0]);
    for (const TranscriptSpeaker& speaker : workspace.transcriptSpeakers())
        out << speaker.speaker << '\t' << speaker.turns << '\t' << speakingTimeText(speaker.speakingMs, true)
            << '\n';
    return 0;
}

int cmdRenameSpeaker(const CommandLine& line, QTextStream& out) {
    expectInputAndOutput(line, 4);
    const QString& from = line.arguments[2];
    const QString& to = line.arguments[3];
    // A name no turn can carry is wrong on the command line whatever the file holds.
    try {
        checkSpeakerName(to);
    } catch (const SpeakerNameError& error) {
        throw UsageError(error.message());
    }
    TranscriptWorkspace workspace;
    openForCommand(workspace, line.arguments[0]);
    const SpeakerRenaming renamed = workspace.renameSpeakerEverywhere(from, to);
    saveForCommand(workspace, line, line.arguments[1]);
    // The count is printed only after the save returns, so a failed write prints no report.
    out << TranscriptWorkspace::renamingReport(renamed) << '\n';
    return 0;
}
