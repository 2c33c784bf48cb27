// Playback of the shown turn's stretch, the loading of its recording and the AV report. The rules
// live in the core (TurnPlayback, MediaSession); this file forwards the controls and shows looks.
#include "MainWindow.h"

#include "UserDialogs.h"
#include "common/Errors.h"
#include "common/FileNames.h"
#include "parts/CorrectionPage.h"
#include "parts/ExpertLogPage.h"
#include "parts/PlaybackBar.h"
#include "parts/RecordingPage.h"
#include "parts/SettingsPage.h"
#include "parts/TurnEditor.h"
#include "parts/VideoPage.h"

#include <QPlainTextEdit>
#include <QSettings>
#include <QTabWidget>

// Both core objects drive the same player, so they are created first; the callbacks and
// connections below dereference them. Media reports go to the recording page, playback log lines
// to the expert log page, and look changes to the editor and the playback bar.
void MainWindow::setUpPlayback() {
    media_ = std::make_unique<MediaSession>(*services_.player);
    playback_ = std::make_unique<TurnPlayback>(*services_.player, *services_.timer);
    media_->onReportLines = [this](const QStringList& lines) { recordingPage_->appendReport(lines); };
    playback_->onLogLine = [this](const QString& line) { expertLogPage_->append({line}); };
    playback_->onLookChanged = [this](const PlaybackLook& look) { showPlaybackLook(look); };

    playbackBar_->fillSpeeds();
    // A speed picked on the playback bar hands focus back to the editor; one picked on the
    // settings page leaves focus where it is.
    connect(playbackBar_, &PlaybackBar::speedChosen, this, [this](double rate) {
        speedChosen(rate);
        focusEditor();
    });
    connect(settingsPage_, &SettingsPage::speedChosen, this, &MainWindow::speedChosen);
    connect(playbackBar_, &PlaybackBar::playStopClicked, this, &MainWindow::playOrStop);
    connect(playbackBar_, &PlaybackBar::replayClicked, this, &MainWindow::replayTurn);
    connect(playbackBar_, &PlaybackBar::jumpBackClicked, this, &MainWindow::jumpBack);
    connect(playbackBar_, &PlaybackBar::jumpForwardClicked, this, &MainWindow::jumpForward);
    connect(playbackBar_, &PlaybackBar::positionMoved, this,
            [this](int position) { playback_->moveWithinTurn(position); });
    connect(settingsPage_, &SettingsPage::backTimeChanged, this,
            [this](int ms) { playback_->setBackTimeMs(ms); });
    connect(settingsPage_, &SettingsPage::shiftTimeChanged, this,
            [this](int ms) { playback_->setJumpStepMs(ms); });
    // The core starts from the kept back and jump times; later changes arrive through the settings
    // page's signals connected above.
    playback_->setBackTimeMs(settings_.backTimeMs);
    playback_->setJumpStepMs(settings_.shiftTimeMs);
    // The bar stays disabled until applyMediaResult sees an accepted recording.
    playbackBar_->setEnabled(false);
    showPlaybackLook(playback_->look());
}

void MainWindow::showPlaybackLook(const PlaybackLook& look) {
    turnEditor_->showPlaybackLook(look);
    playbackBar_->showLook(look);
}

// When automatic loading is off, the open step gets an empty loader and loads no recording.
// Otherwise the loader ignores the document it is passed and loads for workspace_.doc.
TranscriptWorkspace::MediaLoader MainWindow::mediaLoader() {
    if (!settings_.autoLoadRecording)
        return {};
    return [this](TranscriptDocument&) { loadDocumentMedia(); };
}

// A recording that cannot be read does not stop the transcript from opening: the message is shown
// once the transcript is.
void MainWindow::loadDocumentMedia() {
    try {
        const MediaLoadResult result = media_->loadDocumentMedia(workspace_.doc);
        if (result.accepted)
            recordingPage_->showRecordingName(media_->recordingFile);
        applyMediaResult(result);
    } catch (const QuilletError& error) {
        // The error is kept rather than shown, and no result is applied, so the open step goes on.
        pendingMediaError_ = error.message();
    }
}

void MainWindow::applyMediaResult(const MediaLoadResult& result) {
    // An empty status leaves the status line as it is.
    if (!result.status.isEmpty())
        showStatus(result.status);
    if (result.accepted)
        playbackBar_->setEnabled(true);
    if (result.loaded == MediaKind::Video) {
        // The video is shown at its own size beside the turn.
        correctionPage_->showSupportPage(videoPage_);
        // The duration is divided by 10000 and clamped to INT_MAX before narrowing, so a long
        // video cannot overflow the int. A duration of 600000000 gives a length of 60000. The
        // position is scaled by the same divisor in startTurnPlayback.
        videoPage_->setVideoLength(int(qMin<std::int64_t>(media_->videoDuration / 10000, INT_MAX)));
        correctionPage_->makeRoomForVideo(media_->videoWidth);
    }
}

// Without an open document nothing happens. Cancelling the dialog only returns focus. The dialog
// opens in the transcript's folder with filter 3 preselected for video and filter 2 for sound.
void MainWindow::openRecording(bool video) {
    if (!requireDocument())
        return;
    FileDialogRequest request;
    request.caption = video ? QStringLiteral("Open Videofile") : QStringLiteral("Open Soundfile");
    request.filters = openDialogFilters();
    request.selectedFilter = video ? 3 : 2;
    request.folder = extractFilePath(workspace_.doc.fileName);
    const QString chosen = dialogs_.openFileName(this, request);
    if (chosen.isEmpty()) {
        focusEditor();
        return;
    }
    // The video page is shown before the load runs; for a sound file it is hidden again inside the
    // command.
    if (video)
        correctionPage_->setSupportPageVisible(videoPage_, true);
    // Reach::Content: a load error is reported naming the chosen file, and a recovery copy being
    // written goes on.
    runCommand(
        chosen,
        [&] {
            // Playback of the old recording stops before the player is given the new one.
            stopPlayback();
            const MediaLoadResult result = video ? media_->openVideoFile(chosen, workspace_.doc)
                                                 : media_->openSoundFile(chosen, workspace_.doc);
            applyMediaResult(result);
            if (result.accepted) {
                recordingPage_->showRecordingName(media_->recordingFile);
                // The document now names this recording. That is no step to undo: the player
                // keeps the recording.
                changedOutsideHistory_ = true;
                markModified();
                correctionPage_->setLeftWidth(video ? 610 : 480);
            }
            if (!video)
                correctionPage_->setSupportPageVisible(videoPage_, false);
            // The recording page comes to the front whether or not the load was accepted, so its
            // report can be read.
            pageTabs_->setCurrentWidget(recordingPage_);
            // The shown turn's stretch is set up again on the new recording.
            if (workspace_.hasShownTurn())
                startTurnPlayback();
        },
        Reach::Content);
}

void MainWindow::startTurnPlayback() {
    if (!workspace_.hasShownTurn())
        return;
    const bool mediaLoaded = media_->mediaLoaded();
    // The stretch takes glued turns into account. Focus and the video position follow only when a
    // recording is loaded.
    playback_->showTurn(shownTurnStretch(workspace_.doc, workspace_.glueTurns), mediaLoaded);
    if (mediaLoaded) {
        turnEditor_->transcriptionEdit()->setFocus();
        videoPage_->showVideoPosition(int(services_.player->position() / 10000));
    }
}

void MainWindow::stopPlayback() {
    // This does nothing before playback_ exists or while nothing plays.
    if (playback_ && playback_->isPlaying())
        playback_->stopPlay();
}

void MainWindow::playOrStop() {
    // Unlike replay and the jumps, this makes no recording check of its own.
    playback_->playOrStop();
}

void MainWindow::replayTurn() {
    // Without a recording the button does nothing, but focus still returns to the editor with the
    // caret kept.
    if (media_->mediaLoaded())
        playback_->replay();
    focusEditorKeepingCaret();
}

void MainWindow::jumpBack() {
    if (media_->mediaLoaded())
        playback_->jumpBack();
    focusEditorKeepingCaret();
}

void MainWindow::jumpForward() {
    if (media_->mediaLoaded())
        playback_->jumpForward();
    focusEditorKeepingCaret();
}

void MainWindow::playFromMs(std::int64_t ms) {
    if (media_->mediaLoaded() && workspace_.hasShownTurn())
        playback_->playFrom(ms);
}

void MainWindow::speedChosen(double rate) {
    // Both displays show the rate the core reports back rather than the requested one, so they
    // agree with the core even when it keeps another rate.
    playback_->setRate(rate);
    const double now = playback_->rate();
    playbackBar_->showSpeed(now);
    settingsPage_->showSpeed(now);
}

void MainWindow::playSlower() {
    // The core steps the rate. Passing it through speedChosen then refreshes the bar and the
    // settings page.
    playback_->slower();
    speedChosen(playback_->rate());
}

void MainWindow::playFaster() {
    playback_->faster();
    speedChosen(playback_->rate());
}

void MainWindow::loadPlaybackSettings(QSettings& settings) {
    // With no kept rate, playback starts at 1.0. Save writes under the same key.
    speedChosen(settings.value(QStringLiteral("playback/rate"), 1.0).toDouble());
}

void MainWindow::savePlaybackSettings(QSettings& settings) {
    settings.setValue(QStringLiteral("playback/rate"), playback_->rate());
}
