/*
 * Fake media player whose commands are each recorded in calls and change the reported state only
 * when media is loaded. Time moves on only through advance.
 */
#include "FakeMediaPlayer.h"

#include <algorithm>
#include <cmath>

void FakeMediaPlayer::advance(std::int64_t wallMs) {
    if (state_ != PlayerState::Playing)
        return;
    // Position is in ticks at 10,000 per wall-clock millisecond times the rate: 250 ms at rate 2
    // gives 5,000,000 ticks.
    position_ += std::llround(double(wallMs) * rate_ * 10'000);
    // A duration of 0 counts as unknown, so the position then grows without a limit.
    if (duration_ > 0 && position_ >= duration_) {
        position_ = duration_;
        state_ = PlayerState::Stopped;
    }
}

void FakeMediaPlayer::setPosition(std::int64_t ticks) {
    calls << QStringLiteral("setPosition(%1)").arg(ticks);
    // With no media the call is still recorded, but the position is left as it is.
    if (state_ != PlayerState::NoMedia)
        position_ = ticks;
}

void FakeMediaPlayer::play() {
    calls << QStringLiteral("play()");
    if (state_ != PlayerState::NoMedia)
        state_ = PlayerState::Playing;
}

void FakeMediaPlayer::stop() {
    calls << QStringLiteral("stop()");
    if (state_ != PlayerState::NoMedia)
        state_ = PlayerState::Stopped;
}

void FakeMediaPlayer::setRate(double rate) {
    calls << QStringLiteral("setRate(%1)").arg(rate);
    rate_ = rate;
}

void FakeMediaPlayer::setSource(const QString& fileName) {
    calls << QStringLiteral("setSource(%1)").arg(fileName);
    source_ = fileName;
    // A name that was never added gives a default Media, which is valid with zero duration and
    // size.
    const Media media = media_.value(fileName);
    const bool loaded = !fileName.isEmpty() && media.valid;
    state_ = loaded ? PlayerState::Stopped : PlayerState::NoMedia;
    // Every new source starts at position 0, loaded or not.
    position_ = 0;
    duration_ = loaded ? media.duration : 0;
    width_ = loaded ? media.width : 0;
    height_ = loaded ? media.height : 0;
}
