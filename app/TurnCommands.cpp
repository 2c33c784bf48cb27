// The shown turn: showing it, moving between turns, its speaker, and the editing commands of the
// transcription editor.
#include "MainWindow.h"

#include "document/EditorText.h"
#include "document/TurnEditing.h"
#include "parts/CorrectionPage.h"
#include "parts/ExpertLogPage.h"
#include "parts/NavigationBar.h"
#include "parts/PlaybackBar.h"
#include "parts/RecognisedWordsPage.h"
#include "parts/TurnEditor.h"
#include "parts/WaveformStrip.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

// Ends the previous turn's status first, so a message held only while on a turn does not stay over
// the new one. Then each part of the window shows the same turn's details, and playback of the
// turn is started. The turn count is refreshed last.
void MainWindow::displayTurnDetails(const TurnDetails& details) {
    statusNoLongerHolds(StatusHolds::WhileOnTurn);
    turnEditor_->showTurn(details);
    playbackBar_->showTimes(details.startTime, details.endTime);
    waveformStrip_->showTurn(details.startTime, details.endTime);
    navigationBar_->showTurnNumber(details.turnNumber);
    correctionPage_->setEnabled(true);
    startTurnPlayback();
    refreshTurnCount();
}

// Adds to displayTurnDetails the colouring of the recognised words and a refreshed review footer,
// which depend on the turn already being shown.
void MainWindow::displayTurn(const TurnDetails& details) {
    displayTurnDetails(details);
    colourRecognisedWords(details);
    refreshReviewFooter();
}

// A document without turns: nothing to show, nothing to edit, nowhere to move.
void MainWindow::clearTurnView() {
    // Unlike displayTurnDetails, this also empties the recognised-words page and disables the
    // navigation bar, so no move can be asked for until a document with turns is shown.
    statusNoLongerHolds(StatusHolds::WhileOnTurn);
    turnEditor_->clear();
    playbackBar_->clearTimes();
    waveformStrip_->clearTurn();
    navigationBar_->showNoTurn();
    recognisedWordsPage_->clear();
    navigationBar_->setEnabled(false);
    refreshTurnCount();
}

void MainWindow::refreshTurnCount() {
    // The count comes from the document, so it matches the document even while no turn is shown.
    turnCountLabel_->setText(QStringLiteral("Number of turns is: %1").arg(workspace_.doc.turnCount()));
}

void MainWindow::navigate(TurnMove move) {
    // Without an open document or a shown turn there is no index to move from, so the move is
    // dropped. turnAfterMove works out the target from the current turn index and the number of
    // turns.
    if (!documentOpen_ || !workspace_.hasShownTurn())
        return;
    showTurnAt(turnAfterMove(move, workspace_.doc.turnIndex, workspace_.turnCount()));
}

void MainWindow::showTurnAt(int index) {
    // The move runs as a Content command, so any error it throws is reported through runCommand
    // and no turn is half shown.
    const bool moved = runCommand(
        workspace_.doc.fileName, [&] { displayTurn(workspace_.moveToTurn(index)); }, Reach::Content);
    // A recovery copy is written at once only when the move went through and there are unsaved
    // changes, so leaving a turn never leaves its edits uncovered.
    if (moved && modified_)
        recovery_->writeNow();
    focusEditor();
}

void MainWindow::buildSpeakerMenus() {
    insertSpeakerMenu_->clear();
    speakerMenu_->clear();
    // The placeholder line is the item's own command; the speakers follow.
    QAction* placeholder = insertSpeakerMenu_->addAction(QStringLiteral("[SPK=] placeholder"), this,
                                                         &MainWindow::insertSpeakerPlaceholder);
    // The object name lets the placeholder action be found by name, apart from the speaker actions
    // that follow it.
    placeholder->setObjectName(QStringLiteral("insertPlaceholderAction"));
    insertSpeakerMenu_->addSeparator();
    const QStringList texts = workspace_.speakerMenuTexts();
    for (int i = 0; i < texts.size(); ++i) {
        const QString text = texts[i];
        // The lambda captures the text by value, so each action keeps its own speaker after the
        // loop ends. The index in setData is the speaker's position in speakerMenuTexts, and it is
        // the same in both menus.
        QAction* insert = insertSpeakerMenu_->addAction(text, this, [this, text] { insertSpeaker(text); });
        insert->setData(i);
        QAction* choose = speakerMenu_->addAction(text, this, [this, text] { setTurnSpeaker(text); });
        choose->setData(i);
    }
    addSpeakerNamingToMenu();
}

void MainWindow::setTurnSpeaker(const QString& speakerText) {
    if (!workspace_.hasShownTurn())
        return;
    runCommand(
        workspace_.doc.fileName,
        [&] {
            // The editor's label is updated before the workspace records the speaker, inside
            // runCommand, so an exception from setShownTurnSpeaker is reported and the document is
            // not marked modified.
            turnEditor_->showSpeaker(speakerText);
            workspace_.setShownTurnSpeaker(speakerText);
            markModified();
        },
        Reach::Content);
    focusEditor();
}

void MainWindow::makeSentence() {
    if (!workspace_.hasShownTurn())
        return;
    // The core function returns the new editor text, the new caret and the log lines. The turn
    // index and the editor's line break are passed so the edit and its log fit this turn.
    const EditorEdit edit = ::makeSentence(turnEditor_->text(), turnEditor_->caret(),
                                           workspace_.doc.turnIndex, editorLineBreak());
    // The caret is clamped to the new text's length: a caret of 120 in a 100-character result
    // becomes 100.
    turnEditor_->applyEdit(edit.text, qMin(edit.caret, int(edit.text.size())), true);
    expertLogPage_->append(edit.log);
    markModified();
}

void MainWindow::insertSpeakerPlaceholder() {
    if (!workspace_.hasShownTurn())
        return;
    // The log line takes the caret before the insertion, which moves it.
    expertLogPage_->append({placeholderLogLine(turnEditor_->caret())});
    turnEditor_->insertAtCaret(speakerPlaceholder(editorLineBreak()));
    markModified();
}

void MainWindow::insertSpeaker(const QString& speakerText) {
    if (!workspace_.hasShownTurn())
        return;
    const EditorEdit edit = ::insertSpeaker(turnEditor_->text(), turnEditor_->caret(), speakerText,
                                            workspace_.doc.turnIndex, editorLineBreak());
    // This caret is used as returned, without the clamp that makeSentence's caret gets.
    turnEditor_->applyEdit(edit.text, edit.caret, false);
    expertLogPage_->append(edit.log);
    markModified();
    focusEditorKeepingCaret();
}

void MainWindow::shiftShownTurn(ShiftPart part, std::int32_t deltaMs) {
    if (!workspace_.hasShownTurn())
        return;
    runCommand(
        workspace_.doc.fileName,
        [&] {
            // The index is read before the shift, so the same turn is read back and its new times
            // are shown from the document rather than worked out here.
            const int t = workspace_.doc.turnIndex;
            workspace_.shiftShownTurn(part, deltaMs);
            const TurnElement turn = workspace_.doc.dialogue.item(t);
            playbackBar_->showTimes(turn.startTime(), turn.endTime());
            markModified();
        },
        Reach::Content);
}
