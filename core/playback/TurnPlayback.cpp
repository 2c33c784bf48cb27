#include "playback/TurnPlayback.h"

#include "common/TextRules.h"
#include "playback/MediaTicks.h"

#include <algorithm>
#include <cmath>
#include <limits>

TurnPlayback::TurnPlayback(IMediaPlayer& player, IOneShotTimer& timer) : player_(player), timer_(timer) {
    timer_.setHandler([this] { stopTimerFired(); });
}

TurnPlayback::~TurnPlayback() {
    timer_.stop();
    timer_.setHandler({});
}

void TurnPlayback::showTurn(const TurnStretch& turn, bool mediaLoaded) {
    sampleOf_.reset();
    turn_ = turn;
    hasTurn_ = true;
    if (!mediaLoaded)
        return;
    timer_.stop();
    changeLook([](PlaybackLook& look) {
        look.buttonsEnabled = true;
        look.playStop = PlaybackSymbol::Stop;
        look.replay = PlaybackSymbol::Replay;
        look.forward = PlaybackSymbol::Forward;
        look.back = PlaybackSymbol::Back;
        look.positionPercent = 0;
    });
    player_.setPosition(msToTicks(turn_.startMs));
    playTurn();
}

void TurnPlayback::playTurn() {
    startPlaying(turn_.stopMs);
}

void TurnPlayback::playStretch(std::int64_t fromMs, std::int64_t toMs) {
    player_.setPosition(msToTicks(std::max<std::int64_t>(0, fromMs)));
    startPlaying(toMs);
}

void TurnPlayback::moveTo(std::int64_t ms) {
    player_.setPosition(msToTicks(std::max<std::int64_t>(0, ms)));
    if (isPlaying())
        playTurn();
}

int TurnPlayback::percentOfTurn(std::int64_t ms) const {
    const std::int64_t length = turn_.endMs - turn_.startMs;
    if (length <= 0)
        return ms < turn_.startMs ? 0 : 100;
    // Rounded, so that the slider's own moves come back as the value it was moved to.
    return int(std::clamp<std::int64_t>(((ms - turn_.startMs) * 100 + length / 2) / length, 0, 100));
}

void TurnPlayback::startPlaying(std::int64_t stopMs) {
    if (!hasTurn_)
        return;
    playingUntilMs_ = stopMs;
    const std::int64_t position = player_.position();
    const std::int64_t remaining = msToTicks(turn_.endMs) - position;
    if (onLogLine)
        onLogLine(QStringLiteral("Turn: %1  Play sound from %2 during %3")
                      .arg(turn_.turnIndex)
                      .arg(position)
                      .arg(remaining));
    // With nothing left to play a timer would fire at once anyway; not starting the player keeps
    // the stretch beyond the stop point from being heard at all.
    if (playingUntilMs_ - ticksToMs(position) <= 0) {
        stopPlay();
        return;
    }
    armStopTimer();
    player_.play();
    changeLook([](PlaybackLook& look) {
        look.playing = true;
        look.playStop = PlaybackSymbol::Pause;
    });
}

void TurnPlayback::armStopTimer() {
    // The timer runs on the wall clock, the stop point is a media time: at twice the speed the
    // turn's rest takes half as long.
    const double mediaMsLeft = double(playingUntilMs_ - ticksToMs(player_.position()));
    const double wallMs =
        std::clamp(mediaMsLeft / rate_, 0.0, double(std::numeric_limits<std::int32_t>::max()));
    timer_.start(static_cast<std::int32_t>(roundHalfEven(wallMs)));
}

void TurnPlayback::stopPlay() {
    timer_.stop();
    player_.stop();
    if (endSample()) {
        // After a sample the shown turn is ready to play from its start again.
        player_.setPosition(msToTicks(turn_.startMs));
    } else {
        // The user hears backTimeMs of the turn again, whatever the speed.
        const std::int64_t back = roundHalfEven(double(backTimeMs_) * rate_ * double(ticksPerMs));
        player_.setPosition(std::max<std::int64_t>(0, player_.position() - back));
    }
    changeLook([](PlaybackLook& look) {
        look.playing = false;
        look.playStop = PlaybackSymbol::Play;
    });
}

void TurnPlayback::playSample(const TurnStretch& sample, bool mediaLoaded) {
    if (!mediaLoaded)
        return;
    timer_.stop();
    // A sample played while another one plays still goes back to the shown turn.
    if (!sampleOf_) {
        sampleOf_ = turn_;
        sampleHadTurn_ = hasTurn_;
    }
    turn_ = sample;
    hasTurn_ = true;
    player_.setPosition(msToTicks(sample.startMs));
    playTurn();
}

bool TurnPlayback::endSample() {
    if (!sampleOf_)
        return false;
    turn_ = *sampleOf_;
    hasTurn_ = sampleHadTurn_;
    sampleOf_.reset();
    sampleHadTurn_ = false;
    return true;
}

void TurnPlayback::playFrom(std::int64_t ms) {
    endSample();
    player_.setPosition(msToTicks(ms));
    playTurn();
}

void TurnPlayback::playOrStop() {
    switch (player_.state()) {
    case PlayerState::Playing:
        stopPlay();
        break;
    case PlayerState::Stopped:
        playTurn();
        break;
    case PlayerState::NoMedia:
        break;
    }
}

void TurnPlayback::replay() {
    endSample();
    player_.setPosition(msToTicks(turn_.startMs));
    playTurn();
}

void TurnPlayback::jumpBack() {
    endSample();
    player_.setPosition(std::max(msToTicks(turn_.startMs), player_.position() - msToTicks(jumpStepMs_)));
    playTurn();
}

void TurnPlayback::jumpForward() {
    endSample();
    const std::int64_t forward = player_.position() + msToTicks(jumpStepMs_);
    const std::int64_t end = msToTicks(turn_.endMs);
    player_.setPosition(forward > end ? end - msToTicks(500) : forward);
    playTurn();
}

void TurnPlayback::moveWithinTurn(int value) {
    endSample();
    // The turn's times go through single precision, as the slider has always computed them.
    const double start = static_cast<float>(turn_.startMs);
    const double end = static_cast<float>(turn_.endMs);
    player_.setPosition(roundHalfEven((start + value / 100.0 * (end - start)) * double(ticksPerMs)));
    changeLook([value](PlaybackLook& look) { look.positionPercent = value; });
}

void TurnPlayback::stopTimerFired() {
    stopPlay();
}

bool TurnPlayback::isPlaying() const {
    return player_.state() == PlayerState::Playing;
}

void TurnPlayback::setRate(double rate) {
    if (!std::isfinite(rate))
        return;
    const double stepped = std::clamp(std::round(rate / rateStep) * rateStep, slowestRate, fastestRate);
    if (stepped == rate_)
        return;
    rate_ = stepped;
    player_.setRate(rate_);
    if (timer_.isActive())
        armStopTimer();
}

void TurnPlayback::slower() {
    setRate(rate_ - rateStep);
}

void TurnPlayback::faster() {
    setRate(rate_ + rateStep);
}

void TurnPlayback::changeLook(const std::function<void(PlaybackLook&)>& change) {
    PlaybackLook next = look_;
    change(next);
    if (next == look_)
        return;
    look_ = next;
    if (onLookChanged)
        onLookChanged(look_);
}
