// Playback of the shown turn's stretch and the loading of its recording.
#include "TformQuillet.h"

#include <QPlainTextEdit>
#include <QTimer>

void TformQuillet::loadDocumentMedia() {
    TranscriptWorkspace::readMediaName(workspace.doc);
}

TranscriptWorkspace::MediaLoader TformQuillet::mediaLoader() {
    if (!autoLoadAV)
        return {};
    return [this](TCXMLfile&) { loadDocumentMedia(); };
}

void TformQuillet::startTurnPlayback() {}

void TformQuillet::playFromMs(std::int64_t) {}

void TformQuillet::loadPlaybackSettings(QSettings&) {}

void TformQuillet::savePlaybackSettings(QSettings&) {}

void TformQuillet::stopPlayback() {}

void TformQuillet::btPlayStopClick() {}

void TformQuillet::btReplayClick() {}

void TformQuillet::btFBClick() {}

void TformQuillet::btFFClick() {}

void TformQuillet::playSlower() {}

void TformQuillet::playFaster() {}

void TformQuillet::togglePlayback() {}

void TformQuillet::focusEditorKeepingCaret() {
    if (documentOpen_ && meTranscriptie->isEnabled())
        meTranscriptie->setFocus();
}

void TformQuillet::focusEditorLater() {
    QTimer::singleShot(0, this, [this] { focusEditor(); });
}
