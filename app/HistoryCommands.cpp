// Undo and redo: the editor's own undo of typing first, then the document's history of steps.
#include "MainWindow.h"

#include "parts/ReportPage.h"
#include "parts/SpeakerOverviewPage.h"
#include "parts/SpeakersPage.h"
#include "parts/TurnEditor.h"

#include <QAction>
#include <QPlainTextEdit>

namespace {

bool editorCanUndo(const TurnEditor& editor) {
    return editor.transcriptionEdit()->document()->isUndoAvailable();
}

bool editorCanRedo(const TurnEditor& editor) {
    return editor.transcriptionEdit()->document()->isRedoAvailable();
}

// A step's name in a menu item: an "&" in a replaced text is a character, not a mnemonic.
QString menuText(QString name) {
    return name.replace(u'&', QStringLiteral("&&"));
}

} // namespace

void MainWindow::undo() {
    if (editorCanUndo(*turnEditor_)) {
        turnEditor_->transcriptionEdit()->undo();
        focusEditorKeepingCaret();
        return;
    }
    moveInHistory(false);
}

void MainWindow::redo() {
    if (editorCanRedo(*turnEditor_)) {
        turnEditor_->transcriptionEdit()->redo();
        focusEditorKeepingCaret();
        return;
    }
    moveInHistory(true);
}

void MainWindow::moveInHistory(bool forward) {
    if (!documentOpen_)
        return;
    std::optional<TranscriptWorkspace::HistoryMove> move;
    runCommand(workspace_.doc.fileName, [&] {
        move = forward ? workspace_.redo() : workspace_.undo();
        if (!move)
            return;
        // A step may have changed the turns, the speakers or both: everything that shows them
        // follows, and the step's turn is shown and plays.
        rebuildReviewIndex();
        speakerOverviewPage_->fill(workspace_.speakerOverview);
        buildSpeakerMenus();
        speakersPage_->refresh();
        refreshTurnCount();
        if (workspace_.hasShownTurn())
            displayTurn(move->shown);
        else
            clearTurnView();
        refreshModified();
        showStatus((forward ? QStringLiteral("Redone: ") : QStringLiteral("Undone: ")) + move->stepName);
    });
    refreshHistoryActions();
    focusEditor();
}

void MainWindow::refreshModified() {
    if (!documentOpen_)
        return;
    modified_ = !workspace_.history.isAtSavedState() || changedOutsideHistory_;
    if (modified_) {
        statusNoLongerHolds(StatusHolds::UntilChanged);
        recovery_->changed();
    } else {
        // Back where the file on disk is: there is nothing to recover.
        recovery_->forget(workspace_.doc.fileName);
    }
    reportPage_->documentChanged();
}

void MainWindow::refreshHistoryActions() {
    if (!undoAction_)
        return;
    const bool open = documentOpen_;
    const bool typingUndo = open && editorCanUndo(*turnEditor_);
    const bool typingRedo = open && editorCanRedo(*turnEditor_);
    const DocumentHistory& history = workspace_.history;
    QString undoText = QStringLiteral("&Undo");
    if (typingUndo)
        undoText += QStringLiteral(" typing");
    else if (open && history.canUndo())
        undoText += u' ' + menuText(history.undoName());
    QString redoText = QStringLiteral("&Redo");
    if (typingRedo)
        redoText += QStringLiteral(" typing");
    else if (open && history.canRedo())
        redoText += u' ' + menuText(history.redoName());
    undoAction_->setText(undoText);
    undoAction_->setEnabled(typingUndo || (open && history.canUndo()));
    redoAction_->setText(redoText);
    redoAction_->setEnabled(typingRedo || (open && history.canRedo()));
}
