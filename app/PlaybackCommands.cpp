// Playback of the shown turn's stretch, the loading of its recording and the AV report. The rules
// live in the core (TurnPlayback, MediaSession); this file forwards the controls and shows looks.
#include "TformQuillet.h"

#include "UserDialogs.h"
#include "common/Errors.h"
#include "common/FileNames.h"

#include <QAccessible>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

QIcon symbolIcon(const QStyle& style, PlaybackSymbol symbol) {
    switch (symbol) {
    case PlaybackSymbol::None:
        break;
    case PlaybackSymbol::Play:
        return style.standardIcon(QStyle::SP_MediaPlay);
    case PlaybackSymbol::Pause:
        return style.standardIcon(QStyle::SP_MediaPause);
    case PlaybackSymbol::Stop:
        return style.standardIcon(QStyle::SP_MediaStop);
    case PlaybackSymbol::Replay:
        return style.standardIcon(QStyle::SP_BrowserReload);
    case PlaybackSymbol::Forward:
        return style.standardIcon(QStyle::SP_MediaSeekForward);
    case PlaybackSymbol::Back:
        return style.standardIcon(QStyle::SP_MediaSeekBackward);
    }
    return QIcon();
}

QString speedText(double rate) {
    return QStringLiteral("%1×").arg(rate, 0, 'f', 2);
}

} // namespace

void TformQuillet::setUpPlayback() {
    media_ = std::make_unique<MediaSession>(*services_.player);
    playback_ = std::make_unique<TurnPlayback>(*services_.player, *services_.timer);
    media_->onReportLines = [this](const QStringList& lines) {
        for (const QString& line : lines)
            meSoundFile->appendPlainText(line);
    };
    playback_->onLogLine = [this](const QString& line) { meExpert->appendPlainText(line); };
    playback_->onLookChanged = [this](const PlaybackLook& look) { showPlaybackLook(look); };

    for (double rate = TurnPlayback::slowestRate; rate <= TurnPlayback::fastestRate;
         rate += TurnPlayback::rateStep)
        cbSpeed->addItem(speedText(rate), rate);
    cbSpeed->setCurrentIndex(cbSpeed->findData(1.0));
    connect(cbSpeed, &QComboBox::activated, this, [this](int index) {
        speedChosen(cbSpeed->itemData(index).toDouble());
        focusEditor();
    });
    connect(sbSpeed, &QDoubleSpinBox::valueChanged, this, &TformQuillet::speedChosen);

    connect(btPlayStop, &QToolButton::clicked, this, &TformQuillet::playOrStop);
    connect(btReplay, &QToolButton::clicked, this, &TformQuillet::replay);
    connect(btFB, &QToolButton::clicked, this, &TformQuillet::jumpBack);
    connect(btFF, &QToolButton::clicked, this, &TformQuillet::jumpForward);
    // The looks set the slider with its signals blocked: only the user's moves reach playback.
    connect(tbSoundPosition, &QSlider::valueChanged, this,
            [this](int value) { playback_->moveWithinTurn(value); });
    // The back time on the settings page takes effect.
    connect(sbTerugtijd, &QSpinBox::valueChanged, this,
            [this](int value) { playback_->setBackTimeMs(value); });
    connect(sbShiftTijd, &QSpinBox::valueChanged, this,
            [this](int value) { playback_->setJumpStepMs(value); });
    connect(miOpenSoundfile, &QAction::triggered, this, &TformQuillet::miOpenSoundfileClick);
    connect(miOpenVideofile, &QAction::triggered, this, &TformQuillet::miOpenVideofileClick);
    playback_->setBackTimeMs(sbTerugtijd->value());
    playback_->setJumpStepMs(sbShiftTijd->value());
    paAudio->setEnabled(false);
    showPlaybackLook(playback_->look());
}

void TformQuillet::showPlaybackLook(const PlaybackLook& look) {
    QPalette palette = recSpeelStop->palette();
    palette.setColor(QPalette::Window, look.playing ? QColor(0xFF, 0x00, 0x00) : QColor(0xFF, 0xD7, 0x00));
    palette.setColor(QPalette::WindowText, Qt::black);
    recSpeelStop->setPalette(palette);
    laSpreker->setPalette(palette);
    const bool playing = look.playing;
    if (recSpeelStop->accessibleDescription() !=
        (playing ? QStringLiteral("playing") : QStringLiteral("stopped"))) {
        recSpeelStop->setAccessibleDescription(playing ? QStringLiteral("playing")
                                                       : QStringLiteral("stopped"));
        QAccessibleEvent event(recSpeelStop, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    const std::pair<QToolButton*, PlaybackSymbol> buttons[] = {
        {btPlayStop, look.playStop}, {btReplay, look.replay}, {btFF, look.forward}, {btFB, look.back}};
    for (const auto& [button, symbol] : buttons) {
        const QIcon icon = symbolIcon(*style(), symbol);
        button->setIcon(icon);
        button->setText(icon.isNull() ? QStringLiteral("…") : QString());
        button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        button->setEnabled(look.buttonsEnabled);
    }
    btPlayStop->setToolTip(playing ? QStringLiteral("Stop (Ctrl+P)") : QStringLiteral("Play (Ctrl+P)"));
    const QSignalBlocker blocker(tbSoundPosition);
    tbSoundPosition->setValue(look.positionPercent);
}

TranscriptWorkspace::MediaLoader TformQuillet::mediaLoader() {
    if (!autoLoadAV)
        return {};
    return [this](TranscriptDocument&) { loadDocumentMedia(); };
}

// A recording that cannot be read does not stop the transcript from opening: the message is shown
// once the transcript is.
void TformQuillet::loadDocumentMedia() {
    try {
        const MediaLoadResult result = media_->loadDocumentMedia(workspace.doc);
        if (result.accepted)
            laSoundfile->setText(media_->recordingFile);
        applyMediaResult(result);
    } catch (const QuilletError& error) {
        pendingMediaError_ = error.message();
    }
}

void TformQuillet::applyMediaResult(const MediaLoadResult& result) {
    if (!result.status.isEmpty())
        Label1->setText(result.status);
    if (result.accepted)
        paAudio->setEnabled(true);
    if (result.loaded == MediaKind::Video) {
        // The video is shown at its own size beside the turn.
        tcSupport->setCurrentWidget(tiVideo);
        tbVideo->setRange(0, int(qMin<std::int64_t>(media_->videoDuration / 10000, INT_MAX)));
        const QList<int> sizes = splitMemo->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        const int left = qMin(sizes.value(0), 600);
        splitMemo->setSizes({left, qMax(total - left, media_->videoWidth + 10)});
    }
}

void TformQuillet::openRecording(bool video) {
    if (!requireDocument())
        return;
    FileDialogRequest request;
    request.caption = video ? QStringLiteral("Open Videofile") : QStringLiteral("Open Soundfile");
    request.filters = openDialogFilters();
    request.selectedFilter = video ? 3 : 2;
    request.folder = extractFilePath(workspace.doc.fileName);
    const QString chosen = dialogs_.openFileName(this, request);
    if (chosen.isEmpty()) {
        focusEditor();
        return;
    }
    if (video)
        setTabVisible(tcSupport, tiVideo, true);
    runCommand(
        chosen,
        [&] {
            stopPlayback();
            const MediaLoadResult result = video ? media_->openVideoFile(chosen, workspace.doc)
                                                 : media_->openSoundFile(chosen, workspace.doc);
            applyMediaResult(result);
            if (result.accepted) {
                laSoundfile->setText(media_->recordingFile);
                // The document now names this recording.
                markModified();
                splitMemo->setSizes({video ? 610 : 480, qMax(475, splitMemo->width() - (video ? 610 : 480))});
            }
            if (!video)
                setTabVisible(tcSupport, tiVideo, false);
            tcData->setCurrentWidget(tiSoundData);
            if (workspace.hasShownTurn())
                startTurnPlayback();
        },
        Reach::Content);
}

void TformQuillet::startTurnPlayback() {
    if (!workspace.hasShownTurn())
        return;
    const bool mediaLoaded = media_->mediaLoaded();
    playback_->showTurn(shownTurnStretch(workspace.doc, workspace.glueTurns), mediaLoaded);
    if (mediaLoaded) {
        meTranscriptie->setFocus();
        tbVideo->setValue(int(services_.player->position() / 10000));
    }
}

void TformQuillet::stopPlayback() {
    if (playback_ && playback_->isPlaying())
        playback_->stopPlay();
}

void TformQuillet::playOrStop() {
    playback_->playOrStop();
}

void TformQuillet::replay() {
    if (media_->mediaLoaded())
        playback_->replay();
    focusEditorKeepingCaret();
}

void TformQuillet::jumpBack() {
    if (media_->mediaLoaded())
        playback_->jumpBack();
    focusEditorKeepingCaret();
}

void TformQuillet::jumpForward() {
    if (media_->mediaLoaded())
        playback_->jumpForward();
    focusEditorKeepingCaret();
}

void TformQuillet::playFromMs(std::int64_t ms) {
    if (media_->mediaLoaded() && workspace.hasShownTurn())
        playback_->playFrom(ms);
}

void TformQuillet::speedChosen(double rate) {
    playback_->setRate(rate);
    const double now = playback_->rate();
    const QSignalBlocker comboBlocker(cbSpeed);
    cbSpeed->setCurrentIndex(cbSpeed->findData(now));
    const QSignalBlocker spinBlocker(sbSpeed);
    sbSpeed->setValue(now);
}

void TformQuillet::playSlower() {
    playback_->slower();
    speedChosen(playback_->rate());
}

void TformQuillet::playFaster() {
    playback_->faster();
    speedChosen(playback_->rate());
}

void TformQuillet::loadPlaybackSettings(QSettings& settings) {
    speedChosen(settings.value(QStringLiteral("playback/rate"), 1.0).toDouble());
}

void TformQuillet::savePlaybackSettings(QSettings& settings) {
    settings.setValue(QStringLiteral("playback/rate"), playback_->rate());
}

void TformQuillet::focusEditorKeepingCaret() {
    if (documentOpen_ && meTranscriptie->isEnabled())
        meTranscriptie->setFocus();
}

void TformQuillet::focusEditorLater() {
    QTimer::singleShot(0, this, [this] { focusEditor(); });
}
