// Getting the work back after a run that did not end normally, and the backup kept at every save.
#include "TformQuillet.h"

#include "UserDialogs.h"
#include "common/FileNames.h"
#include "common/SafeFile.h"

#include <QFileInfo>
#include <QPlainTextEdit>

bool TformQuillet::offerRecoveryAtStartUp() {
    return offerRecovery(recovery_->copiesToOffer());
}

bool TformQuillet::offerRecovery(const QList<RecoveryCopy>& copies) {
    for (const RecoveryCopy& copy : copies) {
        // Once per run: a copy put off at start-up is not asked about again when its file is opened.
        if (offeredCopies_.contains(copy.path))
            continue;
        offeredCopies_ << copy.path;
        const int choice = dialogs_.choose(
            this,
            QStringLiteral("Quillet was not closed normally. Restore the changes made to %1 at %2?")
                .arg(extractFileName(copy.transcript),
                     copy.written.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"))),
            {QStringLiteral("Restore"), QStringLiteral("Discard"), QStringLiteral("Later")});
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

void TformQuillet::restoreRecovery(const RecoveryCopy& copy) {
    const bool restored = replaceDocument(copy.transcript, [&] {
        workspace.openDocument(copy.path, 0, mediaLoader());
        recovery_->adopt(copy);
        if (workspace.turnCount() > 0)
            workspace.doc.turnIndex = qBound(0, copy.turn, workspace.turnCount() - 1);
    });
    if (!restored)
        return;
    if (workspace.hasShownTurn()) {
        setEditorText(copy.editorText);
        workspace.editorText = copy.editorText;
    }
    isModified = true;
    // Only now, with the editor's text in place, is the restored work written as a copy of its own.
    recovery_->restore(copy);
    focusEditor();
}

// The version that a save replaces stays beside it, so that a bad save can be undone by hand.
void TformQuillet::keepBackup(const QString& transcript) {
    if (QFileInfo(transcript).isFile())
        writePrivateFileAtomically(transcript + QStringLiteral(".bak"), readWholeFile(transcript));
}
