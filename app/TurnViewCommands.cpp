// The turn view: showing a turn, moving between turns, the speaker menus, and the commands of the
// transcription editor.
#include "TformQuillet.h"

#include "audio/WaveReader.h"
#include "document/TurnEditing.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QWidget>

namespace {

// The editor holds line feeds; the core's commands are told so.
const QString editorLineBreak = QStringLiteral("\n");

// Each call makes a new item. setItem gives ownership to the table, which deletes the item when
// its row is dropped or the cell is replaced.
QTableWidgetItem* cell(const QString& text) {
    return new QTableWidgetItem(text);
}

} // namespace

void TformQuillet::setEditorText(const QString& text) {
    // The flag is raised only while the program itself replaces the text, so that code reading it
    // can tell this change from typing.
    settingEditorText_ = true;
    // The copy is needed because replace changes the string in place and text is const. "a\r\nb"
    // becomes "a\nb", so the core's line-break argument matches what the editor holds.
    meTranscriptie->setPlainText(QString(text).replace(QStringLiteral("\r\n"), editorLineBreak));
    settingEditorText_ = false;
}

void TformQuillet::displayTurnDetails(const TurnDetails& details) {
    setEditorText(details.transcription);
    // Old highlights refer to positions in the previous recognition text, so they are dropped
    // before the new text goes in.
    meHerkenning->setExtraSelections({});
    meHerkenning->setPlainText(details.recognition);
    laSpreker->setText(details.speaker);
    laStarttijd->setText(msToTimeText(details.startTime));
    laEndtijd->setText(msToTimeText(details.endTime));
    laTurnNum->setText(QString::number(details.turnNumber));
    // Re-enables the memo tab and the editor that clearTurnView disables.
    tiMemo->setEnabled(true);
    meTranscriptie->setEnabled(true);
    startTurnPlayback();
    refreshTurnCount();
}

// With fillWords, the word table is filled before the turn is shown and repainting is held off
// until the words are coloured, so the table is drawn once. Row i holds word i under the number i
// + 1, for example word 0 under "1", then its text, start and end.
void TformQuillet::displayTurn(const TurnDetails& details, bool fillWords) {
    if (fillWords) {
        sgWoorden->setUpdatesEnabled(false);
        const int n = int(details.recognisedWords.size());
        sgWoorden->setRowCount(n);
        for (int i = 0; i < n; ++i) {
            const TurnDetails::WordRow& word = details.recognisedWords[i];
            sgWoorden->setItem(i, 0, cell(QString::number(i + 1)));
            sgWoorden->setItem(i, 1, cell(word.text));
            sgWoorden->setItem(i, 2, cell(QString::number(word.startMs)));
            sgWoorden->setItem(i, 3, cell(QString::number(word.endMs)));
        }
    }
    displayTurnDetails(details);
    if (fillWords) {
        colourRecognisedWords(details);
        sgWoorden->setUpdatesEnabled(true);
    }
    // The footer is refreshed even when the word table is left as it was.
    refreshReviewFooter();
}

// A document without turns: nothing to show, nothing to edit, nowhere to move.
void TformQuillet::clearTurnView() {
    // The editor is emptied through setEditorText so the flag is raised as for any program change.
    // It is then disabled, which makes focusEditor do nothing until a turn is shown again.
    setEditorText(QString());
    meHerkenning->clear();
    laSpreker->clear();
    laStarttijd->clear();
    laEndtijd->clear();
    laTurnNum->setText(QStringLiteral("–"));
    sgWoorden->setRowCount(0);
    meTranscriptie->setEnabled(false);
    paTurns->setEnabled(false);
    refreshTurnCount();
}

void TformQuillet::refreshTurnCount() {
    Label2->setText(QStringLiteral("Number of turns is: %1").arg(workspace.doc.turnCount()));
}

// Focus goes to the editor only when a document is open and the editor is enabled. The caret is
// then moved to the end of the text, so commands that must keep the caret call
// focusEditorKeepingCaret instead.
void TformQuillet::focusEditor() {
    if (!documentOpen_ || !meTranscriptie->isEnabled())
        return;
    meTranscriptie->setFocus();
    meTranscriptie->moveCursor(QTextCursor::End);
}

void TformQuillet::navigate(TurnMove move) {
    if (!documentOpen_ || !workspace.hasShownTurn())
        return;
    showTurnAt(turnAfterMove(move, workspace.doc.turnIndex, workspace.turnCount()));
}

void TformQuillet::showTurnAt(int index) {
    const bool moved = runCommand(
        workspace.doc.fileName, [&] { displayTurn(workspace.moveToTurn(index), true); }, Reach::Content);
    if (moved && isModified)
        recovery_->writeNow();
    focusEditor();
}

void TformQuillet::btPrevClick() {
    navigate(TurnMove::Previous);
}

void TformQuillet::btNextClick() {
    navigate(TurnMove::Next);
}

void TformQuillet::btPrev10Click() {
    navigate(TurnMove::Back10);
}

void TformQuillet::btNext10Click() {
    navigate(TurnMove::Forward10);
}

void TformQuillet::buildSpeakerMenus() {
    // clear deletes the actions the menus created, including the one miVoegSprekerInPlaceholder
    // points at. The member is therefore set again straight after.
    miVoegSprekerIn->clear();
    popMenuK->clear();
    // The placeholder line is the item's own command; the speakers follow.
    miVoegSprekerInPlaceholder = miVoegSprekerIn->addAction(QStringLiteral("[SPK=] placeholder"), this,
                                                            &TformQuillet::miVoegSprekerInClick);
    miVoegSprekerInPlaceholder->setObjectName(QStringLiteral("miVoegSprekerInPlaceholder"));
    miVoegSprekerIn->addSeparator();
    const QStringList texts = workspace.speakerMenuTexts();
    for (int i = 0; i < texts.size(); ++i) {
        const QString text = texts[i];
        QAction* insert =
            miVoegSprekerIn->addAction(text, this, [this, text] { speakerInsertItemClick(text); });
        insert->setData(i);
        // Items in popMenuK set the shown turn's speaker, while items in miVoegSprekerIn insert
        // the speaker into the text. Both carry the same text and index.
        QAction* choose = popMenuK->addAction(text, this, [this, text] { speakerMenuItemClick(text); });
        choose->setData(i);
    }
}

void TformQuillet::speakerMenuItemClick(const QString& speakerText) {
    if (!workspace.hasShownTurn())
        return;
    runCommand(
        workspace.doc.fileName,
        [&] {
            // The label changes before the workspace does, all inside runCommand, so an error from
            // setShownTurnSpeaker is shown and markModified is not reached.
            laSpreker->setText(speakerText);
            workspace.setShownTurnSpeaker(speakerText);
            markModified();
        },
        Reach::Content);
    focusEditor();
}

void TformQuillet::appendExpertLog(const QStringList& lines) {
    // Each line is appended as its own paragraph at the end of the expert log.
    for (const QString& line : lines)
        meExpert->appendPlainText(line);
}

void TformQuillet::miMaakZinClick() {
    if (!workspace.hasShownTurn())
        return;
    const EditorEdit edit =
        makeSentence(meTranscriptie->toPlainText(), meTranscriptie->textCursor().position(),
                     workspace.doc.turnIndex, editorLineBreak);
    // setPlainText resets the view, so the scroll position is read first. It is put back after the
    // caret is set, because setting the cursor can scroll to the caret.
    const int scroll = meTranscriptie->verticalScrollBar()->value();
    settingEditorText_ = true;
    meTranscriptie->setPlainText(edit.text);
    settingEditorText_ = false;
    QTextCursor cursor = meTranscriptie->textCursor();
    // The caret is clamped to the new text's length, so a caret past the end lands at the end.
    cursor.setPosition(qMin(edit.caret, int(edit.text.size())));
    meTranscriptie->setTextCursor(cursor);
    meTranscriptie->verticalScrollBar()->setValue(scroll);
    appendExpertLog(edit.log);
    markModified();
}

void TformQuillet::miVoegSprekerInClick() {
    if (!workspace.hasShownTurn())
        return;
    QTextCursor cursor = meTranscriptie->textCursor();
    // The log records the caret position before the placeholder is inserted.
    appendExpertLog({placeholderLogLine(cursor.position())});
    // One edit, so that one undo takes it back.
    cursor.insertText(speakerPlaceholder(editorLineBreak));
    // The cursor has moved past the inserted text, and setting it back makes that the editor's
    // caret.
    meTranscriptie->setTextCursor(cursor);
    markModified();
}

void TformQuillet::speakerInsertItemClick(const QString& speakerText) {
    if (!workspace.hasShownTurn())
        return;
    const EditorEdit edit =
        insertSpeaker(meTranscriptie->toPlainText(), meTranscriptie->textCursor().position(), speakerText,
                      workspace.doc.turnIndex, editorLineBreak);
    // Replacing the whole text with setPlainText also clears the editor's undo history. This
    // differs from the single cursor edit used for the placeholder.
    settingEditorText_ = true;
    meTranscriptie->setPlainText(edit.text);
    settingEditorText_ = false;
    QTextCursor cursor = meTranscriptie->textCursor();
    // Set after setPlainText, because replacing the text moves the caret to the start.
    cursor.setPosition(edit.caret);
    meTranscriptie->setTextCursor(cursor);
    appendExpertLog(edit.log);
    markModified();
    // Keeps the caret just set, which focusEditor would move to the end.
    focusEditorKeepingCaret();
}

void TformQuillet::btShiftLeftClick() {
    shiftShownTurn(-1);
}

void TformQuillet::btShiftRightClick() {
    shiftShownTurn(+1);
}

// sign is +1 or -1 and scales the spin box's value. With 200 in the box, the right button shifts
// by +200 and the left by -200.
void TformQuillet::shiftShownTurn(int sign) {
    if (!workspace.hasShownTurn())
        return;
    // rbLeft shifts the start time and rbRight the end time. With neither checked, the whole turn
    // moves.
    const ShiftPart part = rbLeft->isChecked()    ? ShiftPart::StartTime
                           : rbRight->isChecked() ? ShiftPart::EndTime
                                                  : ShiftPart::WholeTurn;
    runCommand(
        workspace.doc.fileName,
        [&] {
            // The index is read before the shift so the same turn's new times are read back and
            // shown.
            const int t = workspace.doc.turnIndex;
            shiftTurn(workspace.doc, t, part, sign * sbTimeShift->value());
            const TurnElement turn = workspace.doc.dialogue.item(t);
            laStarttijd->setText(msToTimeText(turn.startTime()));
            laEndtijd->setText(msToTimeText(turn.endTime()));
            markModified();
        },
        Reach::Content);
}

bool TformQuillet::eventFilter(QObject* watched, QEvent* event) {
    // The return value of meTranscriptieKeyDown decides whether Qt stops the key here (true) or
    // lets the editor handle it (false).
    if (watched == meTranscriptie && event->type() == QEvent::KeyPress)
        return meTranscriptieKeyDown(static_cast<QKeyEvent*>(event));
    if (watched == meHerkenning->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* click = static_cast<QMouseEvent*>(event);
        // Only a plain left click plays. A release that ends a drag leaves a selection and plays
        // nothing, so text can be selected and copied from the recognition.
        if (click->button() == Qt::LeftButton && !meHerkenning->textCursor().hasSelection())
            playFromWord(
                recognisedWordAt(meHerkenning->cursorForPosition(click->position().toPoint()).position()));
    }
    return QMainWindow::eventFilter(watched, event);
}

// The keys of the daily loop, so that the hands can stay on the keyboard. Like the four letter
// commands, they do not mark the document modified.
bool TformQuillet::runEditorCommandKey(int key, Qt::KeyboardModifiers modifiers) {
    // Only Shift, Ctrl and Alt count. A keypad flag, for example, is dropped, so Ctrl with the
    // keypad minus still matches the Ctrl+Minus entry.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const struct {
        Qt::KeyboardModifiers modifiers;
        int key;
        void (TformQuillet::*command)();
    } keys[] = {
        {Qt::AltModifier, Qt::Key_Down, &TformQuillet::btNextClick},
        {Qt::AltModifier, Qt::Key_Up, &TformQuillet::btPrevClick},
        {Qt::AltModifier, Qt::Key_PageDown, &TformQuillet::btNext10Click},
        {Qt::AltModifier, Qt::Key_PageUp, &TformQuillet::btPrev10Click},
        {Qt::AltModifier, Qt::Key_Left, &TformQuillet::jumpBack},
        {Qt::AltModifier, Qt::Key_Right, &TformQuillet::jumpForward},
        {Qt::AltModifier, Qt::Key_Home, &TformQuillet::replay},
        {Qt::NoModifier, Qt::Key_F3, &TformQuillet::btNextDoubtClick},
        {Qt::ShiftModifier, Qt::Key_F3, &TformQuillet::btPrevDoubtClick},
        // Also the menu's shortcut; here for when the shortcut does not reach the window.
        {Qt::NoModifier, Qt::Key_F2, &TformQuillet::miSaveXMLClick},
        {Qt::ControlModifier, Qt::Key_Minus, &TformQuillet::playSlower},
        {Qt::ControlModifier, Qt::Key_Plus, &TformQuillet::playFaster},
        {Qt::ControlModifier, Qt::Key_Equal, &TformQuillet::playFaster},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Plus, &TformQuillet::playFaster},
    };
    // Modifiers must match exactly, so Ctrl+Shift+Plus needs its own entry. The first entry that
    // matches runs, and the key is taken.
    for (const auto& entry : keys) {
        if (entry.key == key && entry.modifiers == held) {
            (this->*entry.command)();
            return true;
        }
    }
    return false;
}

// The editor's command keys: Ctrl (or Alt) with Q, F, S or P. Every other key marks the document
// modified, as typing, deleting and moving the caret do.
bool TformQuillet::meTranscriptieKeyDown(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Either Ctrl or Alt makes a letter command, so Ctrl+Q and Alt+Q both start or stop playback,
    // as P does. Other letters fall through to the table below and then to the editor.
    const bool letterCode = modifiers & (Qt::ControlModifier | Qt::AltModifier);
    if (letterCode) {
        switch (event->key()) {
        case Qt::Key_Q:
            playOrStop();
            return true;
        case Qt::Key_F:
            miZoekVervangClick();
            return true;
        case Qt::Key_S:
            miMaakZinClick();
            return true;
        case Qt::Key_P:
            playOrStop();
            return true;
        default:
            break;
        }
    }
    // Keys the table takes are consumed and leave the document unmarked. This is also how Alt with
    // an arrow key reaches navigation.
    if (runEditorCommandKey(event->key(), modifiers))
        return true;
    switch (event->key()) {
    // A modifier on its own changes nothing; it only starts a key combination.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return false;
    default:
        // Returning false lets the editor still act on the key after the document is marked.
        markModified();
        return false;
    }
}
