// Opening, saving and leaving: the open step, "Open XML", "Save XML", "Save XML as ...", "Exit",
// and the one place where a command's error is shown.
#include "MainWindow.h"

#include "UserDialogs.h"
#include "common/Errors.h"
#include "common/FileNames.h"

#include "parts/AlignmentPage.h"
#include "parts/CorrectionPage.h"
#include "parts/ExpertLogPage.h"
#include "parts/NavigationBar.h"
#include "parts/RecordingPage.h"
#include "parts/ReportPage.h"
#include "parts/SpeakersPage.h"
#include "parts/TurnEditor.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

namespace {

const QString unsavedQuestion =
    QStringLiteral("The content of this transcription has been changed. Do you want to save this file?");

} // namespace

bool MainWindow::runCommand(const QString& file, const std::function<void()>& command, Reach reach) {
    QString message;
    try {
        if (reach == Reach::Structure)
            recovery_->documentTouched();
        else
            recovery_->documentEdited();
        pullEditorText();
        command();
        refreshHistoryActions();
        return true;
    } catch (const QuilletError& error) {
        message = error.message();
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    }
    // A command that failed half-way is a step as far as it went.
    refreshHistoryActions();
    QString details;
    if (!file.isEmpty() && !message.contains(file) && !message.contains(extractFileName(file)))
        details = QStringLiteral("File: ") + file;
    dialogs_.showError(this, message, details);
    focusEditor();
    return false;
}

void MainWindow::pullEditorText() {
    if (documentOpen_)
        workspace_.editorText = turnEditor_->text();
}

void MainWindow::markModified() {
    if (!documentOpen_)
        return;
    modified_ = true;
    statusNoLongerHolds(StatusHolds::UntilChanged);
    recovery_->changed();
    reportPage_->documentChanged();
}

bool MainWindow::confirmReplacingDocument() {
    if (!modified_)
        return true;
    const QMessageBox::StandardButton answer =
        dialogs_.ask(this, QMessageBox::Warning, unsavedQuestion,
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes) {
        saveTranscript();
        return !modified_;
    }
    // The user gave the changes up: their copy goes too.
    recovery_->forget(workspace_.doc.fileName);
    return true;
}

FileFilters MainWindow::openDialogFilters() {
    return {{QStringLiteral("CTM-file"), QStringLiteral("*.ctm;*.spk")},
            {QStringLiteral("XML-file"), QStringLiteral("*.xml")},
            {QStringLiteral("Audio-file"), QStringLiteral("*.wav;*.mp3")},
            {QStringLiteral("Video-file"), QStringLiteral("*.mp4;*.mpg;*.mpeg;*.mts;*.vob;*.avi")},
            {QStringLiteral("SRT-file"), QStringLiteral("*.srt;*.vtt")},
            {QStringLiteral("Text-file"), QStringLiteral("*.txt")},
            {QStringLiteral("JSON-file"), QStringLiteral("*.json")},
            {QStringLiteral("All files"), QStringLiteral("*")}};
}

FileFilters MainWindow::saveDialogFilters() {
    return {{QStringLiteral("xml-file"), QStringLiteral("*.xml")},
            {QStringLiteral("srt-file"), QStringLiteral("*.srt")},
            {QStringLiteral("txt-file"), QStringLiteral("*.txt")},
            {QStringLiteral("All files"), QStringLiteral("*")}};
}

// The open step. A recording that cannot be loaded is reported once the transcript is shown: the
// transcript itself is readable, and stopping half-way would leave the previous transcript's turn
// in the editor over the new document.
bool MainWindow::replaceDocument(const QString& file, const std::function<void()>& read) {
    pendingMediaError_.clear();
    stopPlayback();
    const bool done = runCommand(file, [&] {
        read();
        showOpenedDocument();
        enableDocumentViews();
        // The document just read is the one on disk; earlier changes were saved or given up.
        modified_ = false;
        changedOutsideHistory_ = false;
        rememberRecentFile(workspace_.doc.fileName);
        watchOpenFile();
        reportPage_->documentChanged();
    });
    if (!pendingMediaError_.isEmpty())
        dialogs_.showError(this, pendingMediaError_, QStringLiteral("File: ") + file);
    pendingMediaError_.clear();
    focusEditor();
    return done;
}

void MainWindow::openDocument(const QString& file) {
    if (offerRecovery(recovery_->copiesToOffer(file)))
        return;
    replaceDocument(file, [&] { workspace_.openDocument(file, 0, mediaLoader()); });
}

// Once a document is shown: its pages, the navigation and the commands that need a document.
void MainWindow::enableDocumentViews() {
    documentOpen_ = true;
    setDocumentPagesEnabled(true);
    navigationBar_->setEnabled(workspace_.hasShownTurn());
    correctionPage_->setEnabled(true);
    saveMenu_->menuAction()->setEnabled(true);
    restructureMenu_->menuAction()->setEnabled(true);
    refreshTurnCount();
}

void MainWindow::openTranscript() {
    if (!confirmReplacingDocument())
        return;
    FileDialogRequest request;
    request.caption = QStringLiteral("Open XML");
    request.filters = openDialogFilters();
    request.selectedFilter = 1;
    request.proposedName = QStringLiteral("*.xml");
    request.folder = extractFilePath(workspace_.doc.fileName);
    const QString chosen = dialogs_.openFileName(this, request);
    if (!chosen.isEmpty())
        openDocument(chosen);
    pageTabs_->setCurrentWidget(correctionPage_);
    focusEditor();
}

// Before a save over the open transcript's file: when another program changed or removed it since
// it was read or last saved, the user decides. False when the save is not to go ahead here (the
// user cancelled, or chose to save under another name, which has then been offered).
bool MainWindow::confirmSavingOverDisk(const QString& file) {
    const DiskChange change = diskChangeSince(workspace_.doc.fileOnDisk, file);
    if (change == DiskChange::None)
        return true;
    const bool removed = change == DiskChange::Removed;
    const QString text =
        removed ? QStringLiteral("%1 was removed by another program since you opened it.").arg(file)
                : QStringLiteral("%1 was changed by another program since you opened it.").arg(file);
    const QStringList buttons{removed ? QStringLiteral("Save") : QStringLiteral("Overwrite"),
                              QStringLiteral("Save as…"), QStringLiteral("Cancel")};
    const int choice = dialogs_.choose(this, text, buttons, 2, 2);
    if (choice == 0)
        return true;
    if (choice == 1)
        saveTranscriptAs();
    else
        showStatus(QStringLiteral("Not saved: ") + file);
    return false;
}

void MainWindow::saveTranscript() {
    saveDocument();
}

bool MainWindow::saveDocument() {
    if (!documentOpen_)
        return false;
    const QString file = workspace_.doc.fileName;
    if (!confirmSavingOverDisk(file))
        return false;
    if (!runCommand(
            file,
            [&] {
                keepBackup(file);
                workspace_.saveXML(file);
            },
            Reach::Content))
        return false;
    modified_ = false;
    changedOutsideHistory_ = false;
    showStatus(QStringLiteral("Saved: ") + file, StatusHolds::UntilChanged);
    recovery_->forget(file);
    watchOpenFile();
    return true;
}

void MainWindow::saveTranscriptAs() {
    if (!documentOpen_)
        return;
    FileDialogRequest request;
    request.caption = QStringLiteral("Save XML as ...");
    request.filters = saveDialogFilters();
    request.selectedFilter = 0;
    request.proposedName = extractFileName(workspace_.doc.fileName);
    request.folder = extractFilePath(workspace_.doc.fileName);
    request.defaultSuffix = QStringLiteral("xml");
    const QString chosen = dialogs_.saveFileName(this, request);
    focusEditor();
    if (chosen.isEmpty())
        return;
    const QString previous = workspace_.doc.fileName;
    workspace_.doc.fileName = chosen;
    // A save that did not happen leaves the document with its own file.
    if (!saveDocument()) {
        workspace_.doc.fileName = previous;
    } else {
        recovery_->forget(previous);
        rememberRecentFile(chosen);
    }
}

bool MainWindow::saveForExit() {
    if (!modified_)
        return true;
    if (!settings_.autoSave) {
        // Escape and closing the question cancel: the program stays open with the work.
        const QMessageBox::StandardButton answer =
            dialogs_.ask(this, QMessageBox::Warning, unsavedQuestion,
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::No)
            return true;
        if (answer != QMessageBox::Yes)
            return false;
    }
    saveTranscript();
    // A save that failed keeps the window open, so that nothing is lost.
    return !modified_;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!saveForExit()) {
        event->ignore();
        return;
    }
    stopPlayback();
    // Closed normally: whatever was not saved was given up.
    if (documentOpen_)
        recovery_->forget(workspace_.doc.fileName);
    recovery_->finish();
    saveKeptSettings();
    event->accept();
}

// The open transcript's file is watched, so that a change by another program is told at once,
// though only a save acts on it. A file replaced by a rename is no longer watched by the system, so
// the watch is set anew after every open and save and after every change seen.
void MainWindow::watchOpenFile() {
    if (!openFileWatcher_->files().isEmpty())
        openFileWatcher_->removePaths(openFileWatcher_->files());
    diskChangeReported_ = false;
    if (documentOpen_ && QFileInfo::exists(workspace_.doc.fileName))
        openFileWatcher_->addPath(workspace_.doc.fileName);
}

void MainWindow::openFileChangedOnDisk() {
    const QString file = workspace_.doc.fileName;
    if (QFileInfo::exists(file) && !openFileWatcher_->files().contains(file))
        openFileWatcher_->addPath(file);
    if (diskChangeReported_ || !documentOpen_)
        return;
    const DiskChange change = diskChangeSince(workspace_.doc.fileOnDisk, file);
    if (change == DiskChange::None)
        return;
    diskChangeReported_ = true;
    showStatus(change == DiskChange::Removed
                   ? QStringLiteral("%1 was removed by another program. Save (F2) writes it again.").arg(file)
                   : QStringLiteral("%1 was changed by another program. Your work is kept; saving (F2) asks "
                                    "before it overwrites the change.")
                         .arg(file));
}

bool MainWindow::requireDocument() {
    if (documentOpen_)
        return true;
    showStatus(QStringLiteral("Open a transcript first."));
    return false;
}

void MainWindow::focusEditor() {
    QPlainTextEdit* editor = turnEditor_->transcriptionEdit();
    if (!documentOpen_ || !editor->isEnabled())
        return;
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
}

void MainWindow::focusEditorKeepingCaret() {
    if (documentOpen_ && turnEditor_->transcriptionEdit()->isEnabled())
        turnEditor_->transcriptionEdit()->setFocus();
}

void MainWindow::focusEditorLater() {
    QTimer::singleShot(0, this, [this] { focusEditor(); });
}
