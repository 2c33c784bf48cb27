// Getting the work back after a run that did not end normally, and the backup kept at every save.
#include "MainWindow.h"

#include "UserDialogs.h"
#include "common/FileNames.h"
#include "common/SafeFile.h"
#include "parts/TurnEditor.h"

#include <QDir>
#include <QFileInfo>

bool MainWindow::offerRecoveryAtStartUp() {
    return offerRecovery(recovery_->copiesToOffer());
}

bool MainWindow::offerRecovery(const QList<RecoveryCopy>& copies) {
    for (const RecoveryCopy& copy : copies) {
        // Once per run: a copy put off at start-up is not asked about again when its file is opened.
        if (offeredCopies_.contains(copy.path))
            continue;
        offeredCopies_ << copy.path;
        const int choice = dialogs_.choose(
            this,
            QStringLiteral("Quillet was not closed normally. Restore the changes made to %1 in %2 at %3?")
                .arg(extractFileName(copy.transcript),
                     QDir::toNativeSeparators(QFileInfo(copy.transcript).absolutePath()),
                     copy.written.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"))),
            {QStringLiteral("Restore"), QStringLiteral("Discard"), QStringLiteral("Later")}, 0, 2);
        if (choice == 0) {
            restoreRecovery(copy);
            return true;
        }
        if (choice == 1)
            recovery_->discard(copy);
        else
            offeredCopies_ << recovery_->keepAside(copy);
    }
    return false;
}

void MainWindow::restoreRecovery(const RecoveryCopy& copy) {
    const bool restored = replaceDocument(copy.transcript, [&] {
        workspace_.openDocument(copy.path, 0, mediaLoader());
        recovery_->adopt(copy);
        if (workspace_.turnCount() > 0)
            workspace_.doc.turnIndex = qBound(0, copy.turn, workspace_.turnCount() - 1);
    });
    if (!restored)
        return;
    if (workspace_.hasShownTurn()) {
        turnEditor_->setText(copy.editorText);
        workspace_.editorText = copy.editorText;
    }
    // The restored work is not the file on disk, and no step leads back to it.
    changedOutsideHistory_ = true;
    modified_ = true;
    // Only now, with the editor's text in place, is the restored work written as a copy of its own.
    recovery_->restore(copy);
    focusEditor();
}

// The version that a save replaces stays beside it, so that a bad save can be undone by hand.
void MainWindow::keepBackup(const QString& transcript) {
    if (QFileInfo(transcript).isFile())
        writePrivateFileAtomically(transcript + QStringLiteral(".bak"), readWholeFile(transcript));
}
