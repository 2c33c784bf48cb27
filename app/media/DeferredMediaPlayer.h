#pragma once

#include "playback/IMediaPlayer.h"

#include <functional>
#include <memory>

// A media player that is made only when the first recording is given to it: starting the platform's
// media framework takes longer than showing the window, and a user who only reads and corrects
// text never needs it. Until then it holds no media.
class DeferredMediaPlayer : public IMediaPlayer {
public:
    using Factory = std::function<std::unique_ptr<IMediaPlayer>()>;
    explicit DeferredMediaPlayer(Factory factory) : factory_(std::move(factory)) {}

    PlayerState state() const override { return player_ ? player_->state() : PlayerState::NoMedia; }
    std::int64_t position() const override { return player_ ? player_->position() : 0; }
    void setPosition(std::int64_t ticks) override;
    void play() override;
    void stop() override;
    void setRate(double rate) override;
    void setSource(const QString& fileName) override;
    std::int64_t duration() const override { return player_ ? player_->duration() : 0; }
    double videoWidth() const override { return player_ ? player_->videoWidth() : 0; }
    double videoHeight() const override { return player_ ? player_->videoHeight() : 0; }

private:
    Factory factory_;
    std::unique_ptr<IMediaPlayer> player_;
    double rate_ = 1.0;
};
