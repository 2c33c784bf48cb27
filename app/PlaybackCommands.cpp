// Playback of the shown turn's stretch, the loading of its recording and the AV report. The rules
// live in the core (TurnPlayback, MediaSession); this file forwards the controls and shows looks.
#include "MainWindow.h"

#include "UserDialogs.h"
#include "common/Errors.h"
#include "common/FileNames.h"
#include "media/WaveformReader.h"
#include "parts/CorrectionPage.h"
#include "parts/ExpertLogPage.h"
#include "parts/PlaybackBar.h"
#include "parts/RecordingPage.h"
#include "parts/SettingsPage.h"
#include "parts/TurnEditor.h"
#include "parts/VideoPage.h"
#include "parts/WaveformStrip.h"
#include "playback/MediaTicks.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>

void MainWindow::setUpPlayback() {
    media_ = std::make_unique<MediaSession>(*services_.player);
    playback_ = std::make_unique<TurnPlayback>(*services_.player, *services_.timer);
    media_->onReportLines = [this](const QStringList& lines) { recordingPage_->appendReport(lines); };
    playback_->onLogLine = [this](const QString& line) { expertLogPage_->append({line}); };
    playback_->onLookChanged = [this](const PlaybackLook& look) { showPlaybackLook(look); };

    // Smooth enough to follow by eye: more than 30 steps a second.
    positionTimer_ = new QTimer(this);
    positionTimer_->setTimerType(Qt::PreciseTimer);
    positionTimer_->setInterval(25);
    connect(positionTimer_, &QTimer::timeout, this, &MainWindow::showPlaybackPosition);
    connect(waveformStrip_, &WaveformStrip::playFromRequested, this, &MainWindow::playFromWaveform);
    connect(waveformStrip_, &WaveformStrip::stretchRequested, this, &MainWindow::playStretch);
    connect(waveformStrip_, &WaveformStrip::moveRequested, this, &MainWindow::moveOnWaveform);
    waveformReader_ = new WaveformReader(this);
    waveformReader_->setHelperProgram(services_.waveformHelper);
    connect(waveformReader_, &WaveformReader::started, waveformStrip_, &WaveformStrip::startPeaks);
    connect(waveformReader_, &WaveformReader::peaksRead, waveformStrip_, &WaveformStrip::appendPeaks);
    connect(waveformReader_, &WaveformReader::progressed, this, &MainWindow::showWaveformProgress);
    connect(waveformReader_, &WaveformReader::finished, waveformProgressLabel_, &QLabel::hide);
    connect(waveformReader_, &WaveformReader::failed, this, [this](const QString& why) {
        waveformProgressLabel_->hide();
        waveformStrip_->showNoPeaks(QStringLiteral("No waveform: the sound of %1 cannot be read (%2)")
                                        .arg(extractFileName(media_->recordingFile), why));
    });
    waveformStrip_->showNoPeaks(QStringLiteral("No recording loaded"));

    playbackBar_->fillSpeeds();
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
    playback_->setBackTimeMs(settings_.backTimeMs);
    playback_->setJumpStepMs(settings_.shiftTimeMs);
    playbackBar_->setEnabled(false);
    showPlaybackLook(playback_->look());
}

void MainWindow::showPlaybackLook(const PlaybackLook& look) {
    turnEditor_->showPlaybackLook(look);
    playbackBar_->showLook(look);
    if (look.playing)
        positionTimer_->start();
    else
        positionTimer_->stop();
    showPlaybackPosition();
}

void MainWindow::showPlaybackPosition() {
    if (!media_ || !media_->mediaLoaded() || !workspace_.hasShownTurn()) {
        waveformStrip_->showPosition(-1);
        playbackBar_->showPosition(-1, 0);
        return;
    }
    const std::int64_t ms = ticksToMs(services_.player->position());
    waveformStrip_->showPosition(ms);
    playbackBar_->showPosition(ms, playback_->percentOfTurn(ms));
}

// A click on the waveform plays from there to the turn's stop point; the hands go back to the text.
void MainWindow::playFromWaveform(std::int64_t ms, bool byClick) {
    playFromMs(ms);
    showPlaybackPosition();
    if (byClick)
        focusEditorKeepingCaret();
}

void MainWindow::playStretch(std::int64_t fromMs, std::int64_t toMs) {
    if (media_->mediaLoaded() && workspace_.hasShownTurn())
        playback_->playStretch(fromMs, toMs);
    showPlaybackPosition();
    focusEditorKeepingCaret();
}

void MainWindow::moveOnWaveform(std::int64_t ms) {
    if (media_->mediaLoaded() && workspace_.hasShownTurn())
        playback_->moveTo(ms);
    showPlaybackPosition();
}

// The peaks of the recording now loaded, read in the background; the strip fills in as they come.
void MainWindow::readWaveform() {
    waveformStrip_->startPeaks(0);
    showWaveformProgress(0);
    waveformReader_->read(media_->recordingFile, mediaKindOf(media_->recordingFile) == MediaKind::Audio);
}

void MainWindow::showWaveformProgress(int percent) {
    waveformProgressLabel_->setText(QStringLiteral("Reading the waveform: %1 %").arg(percent));
    waveformProgressLabel_->setVisible(waveformReader_->isReading());
}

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
        pendingMediaError_ = error.message();
        waveformReader_->stop();
        waveformStrip_->showNoPeaks(QStringLiteral("No waveform: the recording cannot be read"));
    }
}

void MainWindow::applyMediaResult(const MediaLoadResult& result) {
    if (!result.status.isEmpty())
        showStatus(result.status);
    if (result.accepted) {
        playbackBar_->setEnabled(true);
        readWaveform();
    }
    if (result.loaded == MediaKind::Video) {
        // The video is shown at its own size beside the turn.
        correctionPage_->showSupportPage(videoPage_);
        videoPage_->setVideoLength(int(qMin<std::int64_t>(media_->videoDuration / 10000, INT_MAX)));
        correctionPage_->makeRoomForVideo(media_->videoWidth);
    }
}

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
    if (video)
        correctionPage_->setSupportPageVisible(videoPage_, true);
    runCommand(
        chosen,
        [&] {
            stopPlayback();
            MediaLoadResult result;
            try {
                result = video ? media_->openVideoFile(chosen, workspace_.doc)
                               : media_->openSoundFile(chosen, workspace_.doc);
            } catch (const QuilletError&) {
                waveformReader_->stop();
                waveformStrip_->showNoPeaks(QStringLiteral("No waveform: the recording cannot be read"));
                throw;
            }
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
            pageTabs_->setCurrentWidget(recordingPage_);
            if (workspace_.hasShownTurn())
                startTurnPlayback();
        },
        Reach::Content);
}

void MainWindow::startTurnPlayback() {
    if (!workspace_.hasShownTurn())
        return;
    const bool mediaLoaded = media_->mediaLoaded();
    playback_->showTurn(shownTurnStretch(workspace_.doc, workspace_.glueTurns), mediaLoaded);
    if (mediaLoaded) {
        turnEditor_->transcriptionEdit()->setFocus();
        videoPage_->showVideoPosition(int(services_.player->position() / 10000));
    }
}

void MainWindow::stopPlayback() {
    if (playback_ && playback_->isPlaying())
        playback_->stopPlay();
}

void MainWindow::playOrStop() {
    playback_->playOrStop();
}

void MainWindow::replayTurn() {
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
    playback_->setRate(rate);
    const double now = playback_->rate();
    playbackBar_->showSpeed(now);
    settingsPage_->showSpeed(now);
}

void MainWindow::playSlower() {
    playback_->slower();
    speedChosen(playback_->rate());
}

void MainWindow::playFaster() {
    playback_->faster();
    speedChosen(playback_->rate());
}

void MainWindow::loadPlaybackSettings(QSettings& settings) {
    speedChosen(settings.value(QStringLiteral("playback/rate"), 1.0).toDouble());
}

void MainWindow::savePlaybackSettings(QSettings& settings) {
    settings.setValue(QStringLiteral("playback/rate"), playback_->rate());
}
