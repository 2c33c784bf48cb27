// Playback of the shown turn's stretch and the loading of its recording.
#include "TformQuillet.h"

#include <QPlainTextEdit>
#include <QTimer>

void TformQuillet::loadDocumentMedia() {
    TranscriptWorkspace::readMediaName(workspace.doc);
}

void TformQuillet::startTurnPlayback() {}

void TformQuillet::stopPlayback() {}

void TformQuillet::btPlayStopClick() {}

void TformQuillet::togglePlayback() {}

void TformQuillet::focusEditorKeepingCaret() {
    if (documentOpen_ && meTranscriptie->isEnabled())
        meTranscriptie->setFocus();
}

void TformQuillet::focusEditorLater() {
    QTimer::singleShot(0, this, [this] { focusEditor(); });
}
