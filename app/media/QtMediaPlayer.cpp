#include "media/QtMediaPlayer.h"

#include "playback/MediaTicks.h"

#include <QEventLoop>
#include <QMediaMetaData>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

QtMediaPlayer::QtMediaPlayer() {
    player_.setAudioOutput(&audio_);
    // Loading a file, the player seeks right after it has started GStreamer on it, while
    // GStreamer's thread adds the sound output to the pipeline unless it is there already; the two
    // can lock each other for good. The output is put back while the player announces the load,
    // before GStreamer starts, so that the thread finds it in place.
    QObject::connect(
        &player_, &QMediaPlayer::mediaStatusChanged, &player_,
        [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::LoadingMedia)
                reconnectSoundOutput();
        },
        Qt::DirectConnection);
}

void QtMediaPlayer::reconnectSoundOutput() {
    player_.setAudioOutput(nullptr);
    player_.setAudioOutput(&audio_);
}

void QtMediaPlayer::attachVideoOutput(QVideoWidget* widget) {
    videoWidget_ = widget;
    player_.setVideoOutput(widget);
}

PlayerState QtMediaPlayer::state() const {
    if (!hasPlayableMedia())
        return PlayerState::NoMedia;
    return player_.playbackState() == QMediaPlayer::PlayingState ? PlayerState::Playing
                                                                 : PlayerState::Stopped;
}

bool QtMediaPlayer::hasPlayableMedia() const {
    if (player_.source().isEmpty())
        return false;
    switch (player_.mediaStatus()) {
    case QMediaPlayer::NoMedia:
    case QMediaPlayer::InvalidMedia:
    case QMediaPlayer::LoadingMedia: // a load that outlasted setSource's wait
        return false;
    default:
        return true;
    }
}

std::int64_t QtMediaPlayer::position() const {
    return msToTicks(player_.position());
}

// Commands to a player without playable media are dropped: GStreamer, asked to play a file it
// could not open, holds up the next load for a second, and one still loading must not be sought.
void QtMediaPlayer::setPosition(std::int64_t ticks) {
    if (hasPlayableMedia())
        player_.setPosition(ticksToMs(ticks));
}

void QtMediaPlayer::play() {
    if (hasPlayableMedia())
        player_.play();
}

void QtMediaPlayer::stop() {
    // Only a playing player is paused: pausing one that ran to the end of the media puts its
    // position back to 0, where a stopped one keeps it and plays on from wherever it is set.
    if (hasPlayableMedia() && player_.playbackState() == QMediaPlayer::PlayingState)
        player_.pause();
}

void QtMediaPlayer::setRate(double rate) {
    rate_ = rate;
    player_.setPlaybackRate(rate);
}

void QtMediaPlayer::setSource(const QString& fileName) {
    // After a file that failed, GStreamer may still deliver that file's last error, which then
    // marks the new file invalid for a moment before it loads.
    const bool staleErrorPossible =
        player_.mediaStatus() == QMediaPlayer::InvalidMedia || player_.error() != QMediaPlayer::NoError;
    player_.setSource(fileName.isEmpty() ? QUrl() : QUrl::fromLocalFile(fileName));
    waitUntilLoaded(staleErrorPossible);
    if (player_.playbackRate() != rate_)
        player_.setPlaybackRate(rate_);
}

void QtMediaPlayer::waitUntilLoaded(bool staleErrorPossible) {
    QEventLoop loop;
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto settled = [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadingMedia)
            return false;
        if (status == QMediaPlayer::InvalidMedia && staleErrorPossible) {
            if (!patience.isActive())
                patience.start(staleErrorGraceMs);
            return false;
        }
        return true;
    };
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &loop,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (settled(status))
                             loop.quit();
                     });
    if (settled(player_.mediaStatus()))
        return;
    QTimer::singleShot(loadTimeoutMs, &loop, &QEventLoop::quit);
    // User input waits: a command that arrived now would find the player half loaded.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

std::int64_t QtMediaPlayer::duration() const {
    return msToTicks(player_.duration());
}

QSize QtMediaPlayer::videoSize() const {
    const QSize size = player_.metaData().value(QMediaMetaData::Resolution).toSize();
    if (size.isValid())
        return size;
    // Some streams name their size only in the frames they deliver.
    return videoWidget_ ? videoWidget_->videoSink()->videoSize() : QSize(0, 0);
}

double QtMediaPlayer::videoWidth() const {
    return videoSize().width();
}

double QtMediaPlayer::videoHeight() const {
    return videoSize().height();
}
