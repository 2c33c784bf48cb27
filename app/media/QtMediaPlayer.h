#pragma once

#include "playback/IMediaPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QSize>

class QVideoWidget;

// The workspace's media player over QMediaPlayer. Positions are converted between Qt's
// milliseconds and the core's ticks here and nowhere else. Without a sound device the player still
// loads and plays, its position running on the clock.
class QtMediaPlayer : public IMediaPlayer {
public:
    // How long setSource waits for the media to load before it gives up waiting.
    static constexpr int loadTimeoutMs = 5000;
    // How long a file found invalid right after a failed one may still turn out to load.
    static constexpr int staleErrorGraceMs = 1000;

    QtMediaPlayer();
    QtMediaPlayer(const QtMediaPlayer&) = delete;
    QtMediaPlayer& operator=(const QtMediaPlayer&) = delete;

    // Shows the video on this surface; null detaches it.
    void attachVideoOutput(QVideoWidget* widget);
    // The Qt player itself, for the window's video position slider and error display.
    QMediaPlayer& mediaPlayer() { return player_; }

    PlayerState state() const override;
    std::int64_t position() const override;
    void setPosition(std::int64_t ticks) override;
    void play() override;
    // Pauses, keeping the position: QMediaPlayer::stop() would put it back to 0.
    void stop() override;
    // Qt 6.4 changes the pitch with the speed; it has no way to keep it.
    void setRate(double rate) override;
    // Waits, handling no user input, until the media is loaded or found invalid (at most
    // loadTimeoutMs), so that the duration and the video size can be read at once.
    void setSource(const QString& fileName) override;
    std::int64_t duration() const override;
    double videoWidth() const override;
    double videoHeight() const override;

private:
    bool hasPlayableMedia() const;
    void reconnectSoundOutput();
    void waitUntilLoaded(bool staleErrorPossible);
    QSize videoSize() const;

    QAudioOutput audio_; // before player_, which refers to it until it is destroyed
    QMediaPlayer player_;
    QVideoWidget* videoWidget_ = nullptr;
    double rate_ = 1.0;
};
