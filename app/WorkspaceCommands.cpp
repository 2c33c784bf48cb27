// Opening, saving and leaving: the open step, "Open XML", "Save XML", "Save XML as ...", "Exit",
// and the one place where a command's error is shown.
#include "TformQuillet.h"

#include "UserDialogs.h"
#include "common/Errors.h"
#include "common/FileNames.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

const QString unsavedQuestion =
    QStringLiteral("The content of this transcription has been changed. Do you want to save this file?");

} // namespace

// Tells the recovery whether the command touches the document's structure or only its content. It
// then copies the editor's text into the workspace so the command sees the latest typing, and runs
// the command. A QuilletError or std::exception is shown as an error and gives false; any other
// exception is not caught here.
bool TformQuillet::runCommand(const QString& file, const std::function<void()>& command, Reach reach) {
    QString message;
    try {
        if (reach == Reach::Structure)
            recovery_->documentTouched();
        else
            recovery_->documentEdited();
        pullEditorText();
        command();
        return true;
    } catch (const QuilletError& error) {
        message = error.message();
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    }
    QString details;
    // The file is added only when the message names neither the full path nor the file name.
    // "Cannot read a.xml" for "/d/a.xml" gets no details.
    if (!file.isEmpty() && !message.contains(file) && !message.contains(extractFileName(file)))
        details = QStringLiteral("File: ") + file;
    dialogs_.showError(this, message, details);
    // Focus goes back to the editor after the error box closes.
    focusEditor();
    return false;
}

void TformQuillet::pullEditorText() {
    // Without an open document the editor holds nothing of a document, so the workspace text is
    // left as it is.
    if (documentOpen_)
        workspace.editorText = meTranscriptie->toPlainText();
}

void TformQuillet::markModified() {
    // Changes before a document is open neither set the flag nor reach the recovery.
    if (!documentOpen_)
        return;
    isModified = true;
    recovery_->changed();
}

bool TformQuillet::confirmReplacingDocument() {
    if (!isModified)
        return true;
    const QMessageBox::StandardButton answer =
        dialogs_.ask(this, QMessageBox::Warning, unsavedQuestion,
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes) {
        // Yes saves. The question counts as answered only if the save cleared isModified; a failed
        // save keeps the current document.
        miSaveXMLClick();
        return !isModified;
    }
    // The user gave the changes up: their copy goes too.
    recovery_->forget(workspace.doc.fileName);
    return true;
}

FileFilters TformQuillet::openDialogFilters() {
    // The order matters: miOpenXMLClick selects filter 1, which is XML-file here.
    return {{QStringLiteral("CTM-file"), QStringLiteral("*.ctm;*.spk")},
            {QStringLiteral("XML-file"), QStringLiteral("*.xml")},
            {QStringLiteral("Audio-file"), QStringLiteral("*.wav;*.mp3")},
            {QStringLiteral("Video-file"), QStringLiteral("*.mp4;*.mpg;*.mpeg;*.mts;*.vob;*.avi")},
            {QStringLiteral("SRT-file"), QStringLiteral("*.srt;*.vtt")},
            {QStringLiteral("Text-file"), QStringLiteral("*.txt")},
            {QStringLiteral("JSON-file"), QStringLiteral("*.json")},
            {QStringLiteral("All files"), QStringLiteral("*")}};
}

FileFilters TformQuillet::saveDialogFilters() {
    return {{QStringLiteral("xml-file"), QStringLiteral("*.xml")},
            {QStringLiteral("srt-file"), QStringLiteral("*.srt")},
            {QStringLiteral("txt-file"), QStringLiteral("*.txt")},
            {QStringLiteral("All files"), QStringLiteral("*")}};
}

// The open step. A recording that cannot be loaded is reported once the transcript is shown: the
// transcript itself is readable, and stopping half-way would leave the previous transcript's turn
// in the editor over the new document.
bool TformQuillet::replaceDocument(const QString& file, const std::function<void()>& read) {
    // The pending message is cleared first, so only one set during this open is shown.
    pendingMediaError_.clear();
    stopPlayback();
    const bool done = runCommand(file, [&] {
        read();
        showOpenedDocument();
        enableDocumentViews();
        // The document just read is the one on disk; earlier changes were saved or given up.
        isModified = false;
        rememberRecentFile(workspace.doc.fileName);
    });
    // The media error is shown after runCommand, so it appears over the new document, even when
    // runCommand has already reported another error.
    if (!pendingMediaError_.isEmpty())
        dialogs_.showError(this, pendingMediaError_, QStringLiteral("File: ") + file);
    pendingMediaError_.clear();
    focusEditor();
    return done;
}

void TformQuillet::openDocument(const QString& file) {
    // When a recovery copy is offered and offerRecovery returns true, the file is not opened in
    // the normal way.
    if (offerRecovery(recovery_->copiesToOffer(file)))
        return;
    replaceDocument(file, [&] { workspace.openDocument(file, 0, mediaLoader()); });
}

// Once a document is shown: its pages, the navigation and the commands that need a document.
void TformQuillet::enableDocumentViews() {
    documentOpen_ = true;
    for (QWidget* page : {tiMemo, tiSoundData, tiSprekers, tiExpert, tiSchuiven})
        setTabEnabled(tcData, page, true);
    // Turn navigation is enabled only when the document has a turn to show.
    const bool hasTurns = workspace.hasShownTurn();
    paTurns->setEnabled(hasTurns);
    tiMemo->setEnabled(true);
    miSave->menuAction()->setEnabled(true);
    miRestructure->menuAction()->setEnabled(true);
    refreshTurnCount();
}

void TformQuillet::miOpenXMLClick() {
    if (!confirmReplacingDocument())
        return;
    FileDialogRequest request;
    request.caption = QStringLiteral("Open XML");
    request.filters = openDialogFilters();
    request.selectedFilter = 1;
    // This pattern contains '*', so prepare keeps it out of the name field and it only narrows the
    // list.
    request.proposedName = QStringLiteral("*.xml");
    request.folder = extractFilePath(workspace.doc.fileName);
    const QString chosen = dialogs_.openFileName(this, request);
    if (!chosen.isEmpty())
        openDocument(chosen);
    // The memo tab is made current whether or not a file was chosen.
    tcData->setCurrentWidget(tiMemo);
    focusEditor();
}

void TformQuillet::miSaveXMLClick() {
    if (!documentOpen_)
        return;
    const QString file = workspace.doc.fileName;
    if (runCommand(
            file,
            [&] {
                // The backup is made before the save inside the same command, so an error in
                // either is reported and the flag stays set.
                keepBackup(file);
                workspace.saveXML(file);
            },
            Reach::Content)) {
        // Only after a successful save are the flag cleared, the status label set and the recovery
        // copy dropped.
        isModified = false;
        Label1->setText(QStringLiteral("Saved: ") + file);
        recovery_->forget(file);
    }
}

void TformQuillet::miSaveAsClick() {
    if (!documentOpen_)
        return;
    FileDialogRequest request;
    request.caption = QStringLiteral("Save XML as ...");
    request.filters = saveDialogFilters();
    request.selectedFilter = 0;
    request.proposedName = extractFileName(workspace.doc.fileName);
    request.folder = extractFilePath(workspace.doc.fileName);
    request.defaultSuffix = QStringLiteral("xml");
    const QString chosen = dialogs_.saveFileName(this, request);
    focusEditor();
    if (chosen.isEmpty())
        return;
    const QString previous = workspace.doc.fileName;
    // The new name is set before saving because miSaveXMLClick saves under workspace.doc.fileName.
    workspace.doc.fileName = chosen;
    miSaveXMLClick();
    // miSaveXMLClick returns nothing, so success is read from the flag it clears.
    if (!isModified) {
        recovery_->forget(previous);
        rememberRecentFile(chosen);
    }
}

bool TformQuillet::saveForExit() {
    if (!isModified)
        return true;
    // With auto-save checked the document is saved without asking. Any answer but Yes exits
    // without saving.
    if (!cbAutoSave->isChecked()) {
        const QMessageBox::StandardButton answer =
            dialogs_.ask(this, QMessageBox::Warning, unsavedQuestion, QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return true;
    }
    miSaveXMLClick();
    // A save that failed keeps the window open, so that nothing is lost.
    return !isModified;
}

void TformQuillet::miExitClick() {
    close();
}

void TformQuillet::closeEvent(QCloseEvent* event) {
    if (!saveForExit()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    stopPlayback();
    // Closed normally: whatever was not saved was given up.
    if (documentOpen_)
        recovery_->forget(workspace.doc.fileName);
    recovery_->finish();
    saveKeptSettings();
    event->accept();
}
