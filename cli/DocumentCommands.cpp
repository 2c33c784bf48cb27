#include "Commands.h"

#include "common/Errors.h"
#include "common/TextRules.h"
#include "document/TranscriptWorkspace.h"

namespace {

// After a change of the dialogue's structure the window shows the current turn again: the last
// turn when the current one is gone. The editor then holds that turn's text from the document.
void showCurrentTurnAgain(TranscriptWorkspace& workspace) {
    TCXMLfile& doc = workspace.doc;
    const int n = doc.deDialoog.count();
    if (n == 0)
        return;
    if (doc.turnNum > n - 1)
        doc.turnNum = n - 1;
    if (doc.turnNum < 0)
        return;
    workspace.showTurn();
}

// After gluing or replacing, the shown turn's texts and times are read again; the editor gets the
// document's text of the shown turn.
void showShownTurnDetails(TranscriptWorkspace& workspace) {
    if (workspace.hasShownTurn())
        workspace.editorText = showTurnDetails(workspace.doc, workspace.glueTurns).transcription;
}

} // namespace

int cmdRestructure(const CommandLine& line, QTextStream&) {
    expectArguments(line, 2);
    const QString step = line.option(QStringLiteral("--step"));
    if (!step.isEmpty() && step != QStringLiteral("delete-empty") && step != QStringLiteral("per-speaker") &&
        step != QStringLiteral("glue-same"))
        throw UsageError(QStringLiteral("unknown step \"%1\"").arg(step));
    const QString& input = line.arguments[0];
    TranscriptWorkspace workspace;
    openForCommand(workspace, input);
    if (step.isEmpty() || step == QStringLiteral("delete-empty"))
        workspace.doc.verwijderLegeTurns();
    if (step.isEmpty() || step == QStringLiteral("per-speaker"))
        workspace.doc.maakTurnPerSpreker();
    if (step.isEmpty() || step == QStringLiteral("glue-same"))
        workspace.doc.plakTurnsMetZelfdeSpreker();
    showCurrentTurnAgain(workspace);
    saveForCommand(workspace, line, line.arguments[1]);
    return 0;
}

int cmdGlue(const CommandLine& line, QTextStream&) {
    expectArguments(line, 4);
    const QString& input = line.arguments[0];
    const int turn = positiveNumberArgument(line.arguments[2], "TURN");
    const QString direction = line.arguments[3];
    if (direction != QStringLiteral("prev") && direction != QStringLiteral("next"))
        throw UsageError(QStringLiteral("the direction must be prev or next: \"%1\"").arg(direction));
    TranscriptWorkspace workspace;
    try {
        openForCommand(workspace, input, turn - 1);
    } catch (const IndexError& error) {
        throw UsageError(error.message());
    }
    const int count = workspace.doc.deDialoog.count();
    if (turn > count)
        throw UsageError(
            QStringLiteral("Turn %1 does not exist: \"%2\" has %3 turns").arg(turn).arg(input).arg(count));
    if (direction == QStringLiteral("prev"))
        workspace.doc.GlueWithPrev();
    else
        workspace.doc.GlueWithNext();
    showShownTurnDetails(workspace);
    saveForCommand(workspace, line, line.arguments[1]);
    return 0;
}

int cmdReplace(const CommandLine& line, QTextStream& out) {
    expectArguments(line, 4);
    const QString& input = line.arguments[0];
    const QString search = trimControl(line.arguments[2]);
    const QString replacement = trimControl(line.arguments[3]);
    TranscriptWorkspace workspace;
    openForCommand(workspace, input);
    if (workspace.hasShownTurn())
        storeTurnText(workspace.doc, workspace.editorText);
    const std::int32_t count = workspace.doc.ZoekVervang(search, replacement);
    showShownTurnDetails(workspace);
    saveForCommand(workspace, line, line.arguments[1]);
    out << count << " replacements of \"" << search << "\" by \"" << replacement << "\"\n";
    return 0;
}

int cmdDefaultSpeaker(const CommandLine& line, QTextStream&) {
    expectArguments(line, 3);
    const QString& input = line.arguments[0];
    const int row = positiveNumberArgument(line.arguments[2], "ROW");
    TranscriptWorkspace workspace;
    openForCommand(workspace, input);
    SpeakerTable& table = workspace.speakers;
    if (row > table.rowCount())
        throw UsageError(QStringLiteral("Speaker row %1 does not exist: \"%2\" has %3 speakers")
                             .arg(row)
                             .arg(input)
                             .arg(table.rowCount()));
    table.markDefault(row - 1);
    table.rewriteSpeakers = true;
    table.saveAllSpeakers(workspace);
    saveForCommand(workspace, line, line.arguments[1]);
    return 0;
}
