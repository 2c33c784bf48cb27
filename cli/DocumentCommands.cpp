/*
 * Commands that open a transcript, change it in one way and write the result to the output:
 * restructuring, glueing a turn to a neighbour, search and replace, and marking the default
 * speaker. Each checks its arguments, including that the output is not the input, before opening.
 * It then opens through openForCommand and writes through saveForCommand, so --raw works the same
 * for all of them. Turn and row numbers on the command line count from 1 and become 0-based
 * indexes.
 */
#include "Commands.h"

#include "common/Errors.h"
#include "common/TextRules.h"
#include "document/TranscriptWorkspace.h"

#include <algorithm>

int cmdRestructure(const CommandLine& line, QTextStream&) {
    expectInputAndOutput(line, 2);
    const QString step = line.option(QStringLiteral("--step"));
    // The step is checked before the input is opened, so an unknown step fails as a usage error
    // without reading the file.
    if (!step.isEmpty() && step != QStringLiteral("delete-empty") && step != QStringLiteral("per-speaker") &&
        step != QStringLiteral("glue-same"))
        throw UsageError(QStringLiteral("unknown step \"%1\"").arg(step));
    const QString& input = line.arguments[0];
    TranscriptWorkspace workspace;
    openForCommand(workspace, input);
    // No --step, or an empty one, runs every step. "--step glue-same" runs only GlueSameSpeakers.
    unsigned steps = AllRestructureSteps;
    if (step == QStringLiteral("delete-empty"))
        steps = DeleteEmptyTurns;
    else if (step == QStringLiteral("per-speaker"))
        steps = MakeTurnPerSpeaker;
    else if (step == QStringLiteral("glue-same"))
        steps = GlueSameSpeakers;
    workspace.restructure(steps);
    saveForCommand(workspace, line, line.arguments[1]);
    return 0;
}

int cmdGlue(const CommandLine& line, QTextStream&) {
    expectInputAndOutput(line, 4);
    const QString& input = line.arguments[0];
    const int turn = numberArgument(line.arguments[2], "TURN");
    const QString direction = line.arguments[3];
    if (direction != QStringLiteral("prev") && direction != QStringLiteral("next"))
        throw UsageError(QStringLiteral("the direction must be prev or next: \"%1\"").arg(direction));
    TranscriptWorkspace workspace;
    // Turn 3 opens with index 2 shown. std::max keeps the index at 0 for turn 0 or a negative
    // turn, which the range check below then refuses.
    openForCommand(workspace, input, std::max(turn, 1) - 1);
    // The open step checks the turn it shows; a transcript without turns shows none.
    const int count = workspace.doc.dialogue.count();
    // The range is known only after opening. For example, turn 5 of a 3-turn transcript throws
    // IndexError saying it has 3 turns.
    if (turn < 1 || turn > count)
        throw IndexError(
            QStringLiteral("Turn %1 does not exist: \"%2\" has %3 turns").arg(turn).arg(input).arg(count));
    // The glue acts on the turn the open step showed, which is turn - 1.
    if (direction == QStringLiteral("prev"))
        workspace.glueWithPrevious();
    else
        workspace.glueWithNext();
    saveForCommand(workspace, line, line.arguments[1]);
    return 0;
}

int cmdReplace(const CommandLine& line, QTextStream& out) {
    expectInputAndOutput(line, 4);
    const QString& input = line.arguments[0];
    // Both strings go through trimControl, and the printed report uses these trimmed forms, not
    // the raw arguments.
    const QString search = trimControl(line.arguments[2]);
    const QString replacement = trimControl(line.arguments[3]);
    TranscriptWorkspace workspace;
    openForCommand(workspace, input);
    const std::int32_t count = workspace.searchAndReplace(search, replacement);
    saveForCommand(workspace, line, line.arguments[1]);
    // The report is printed only after the save has returned.
    out << TranscriptWorkspace::replacementReport(count, search, replacement) << '\n';
    return 0;
}

int cmdDefaultSpeaker(const CommandLine& line, QTextStream&) {
    expectInputAndOutput(line, 3);
    const QString& input = line.arguments[0];
    const int row = numberArgument(line.arguments[2], "ROW");
    TranscriptWorkspace workspace;
    openForCommand(workspace, input);
    SpeakerTable& table = workspace.speakerTable;
    // Rows count from 1, so row 0 or a row above rowCount throws IndexError; row 1 marks index 0.
    if (row < 1 || row > table.rowCount())
        throw IndexError(QStringLiteral("Speaker row %1 does not exist: \"%2\" has %3 speakers")
                             .arg(row)
                             .arg(input)
                             .arg(table.rowCount()));
    table.markDefault(row - 1);
    table.rewriteSpeakers = true;
    // The table change goes into the workspace through saveAllSpeakers before the transcript is
    // written, so the saved file carries it.
    workspace.saveAllSpeakers();
    saveForCommand(workspace, line, line.arguments[1]);
    return 0;
}
