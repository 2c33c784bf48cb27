#pragma once

#include "playback/IMediaPlayer.h"
#include "playback/IOneShotTimer.h"
#include "playback/TurnStretch.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// The symbol a playback button shows; the window gives each its icon. None: the button shows that
// it has nothing to do yet.
enum class PlaybackSymbol { None, Play, Pause, Stop, Replay, Forward, Back };

// What the playback bar and the speaker bar show.
struct PlaybackLook {
    bool playing = false;        // the speaker bar: red while playing, gold when stopped
    bool buttonsEnabled = false; // play/stop, replay, jump forward, jump back
    PlaybackSymbol playStop = PlaybackSymbol::None;
    PlaybackSymbol replay = PlaybackSymbol::None;
    PlaybackSymbol forward = PlaybackSymbol::None;
    PlaybackSymbol back = PlaybackSymbol::None;
    int positionPercent = 0; // of the shown turn, 0 to 100

    friend bool operator==(const PlaybackLook&, const PlaybackLook&) = default;
};

// Playback of the shown turn: plays exactly its stretch of the recording, stopped by a one-shot
// timer at its stop point, after which the position moves back by the back time so that the end
// of the turn can be heard again. The playback bar's buttons, the turn position slider and the
// editor's playback keys all end up here; the window only forwards them and shows the looks.
class TurnPlayback {
public:
    static constexpr std::int32_t defaultBackTimeMs = 1500; // ms
    static constexpr std::int64_t defaultJumpStepMs = 4000; // ms
    static constexpr double slowestRate = 0.5;
    static constexpr double fastestRate = 2.0;
    static constexpr double rateStep = 0.25;

    TurnPlayback(IMediaPlayer& player, IOneShotTimer& timer);
    ~TurnPlayback();
    TurnPlayback(const TurnPlayback&) = delete;
    TurnPlayback& operator=(const TurnPlayback&) = delete;

    // Called with every line for the expert log ("Turn: 3  Play sound from ... during ...").
    std::function<void(const QString& line)> onLogLine;
    // Called whenever the look changes.
    std::function<void(const PlaybackLook& look)> onLookChanged;

    // Showing a turn. It becomes the turn that playback works on; with media loaded the timer is
    // disabled, the buttons get their looks, the position goes to the turn's start, the slider to
    // 0, and the turn plays. Without media nothing else changes.
    void showTurn(const TurnStretch& turn, bool mediaLoaded);
    const TurnStretch& turn() const { return turn_; }

    // Arms the stop timer for the time left to the stop point and starts the player, from wherever
    // the position is. A position at or beyond the stop point stops at once instead.
    void playTurn();
    // Plays from `fromMs` until `toMs` only (a stretch chosen on the waveform), then stops as at the
    // turn's stop point. The next start plays to the turn's stop point again.
    void playStretch(std::int64_t fromMs, std::int64_t toMs);
    // Moves the position to `ms`; while playing, playback goes on from there to the stop point.
    void moveTo(std::int64_t ms);
    // The position `ms` as a percentage of the shown turn, 0 to 100, as the turn position slider
    // shows it.
    int percentOfTurn(std::int64_t ms) const;
    // Stops the timer and the player and moves the position back by the back time (not below 0).
    void stopPlay();
    // Sets the position to ms (a time within the shown turn) and plays from there to the stop point.
    void playFrom(std::int64_t ms);

    // The playback bar. Playing: stop; stopped: play; no media: nothing. Ctrl+P and Ctrl+Q also
    // land on playOrStop.
    void playOrStop();
    void replay();      // from the turn's start
    void jumpBack();    // jumpStepMs back, not before the turn's start
    void jumpForward(); // jumpStepMs forward; past the turn's end: half a second before that end
    // A stretch of another turn (a speaker's sample), played once from its start to its stop point
    // when media is loaded. The shown turn stays the one that the buttons work on: when the sample
    // stops (at its stop point or by a command) the position goes back to the shown turn's start.
    void playSample(const TurnStretch& sample, bool mediaLoaded);
    bool isPlayingSample() const { return sampleOf_.has_value(); }

    // The turn position slider (0 to 100, a percentage of the turn): moves the position only.
    void moveWithinTurn(int value);
    // The stop timer's handler.
    void stopTimerFired();

    bool isPlaying() const;

    // Back time: how far the position moves back at a stop, in ms of listening.
    std::int32_t backTimeMs() const { return backTimeMs_; }
    void setBackTimeMs(std::int32_t ms) { backTimeMs_ = ms; }
    // Jump step of the forward and back buttons, in ms.
    std::int64_t jumpStepMs() const { return jumpStepMs_; }
    void setJumpStepMs(std::int64_t ms) { jumpStepMs_ = ms; }

    // Playback speed, 0.5 to 2.0 in steps of 0.25. A turn still stops at its own stop point, and a
    // stop moves back as much as is heard in backTimeMs at that speed.
    double rate() const { return rate_; }
    void setRate(double rate);
    void slower();
    void faster();

    const PlaybackLook& look() const { return look_; }

private:
    void armStopTimer();
    void startPlaying(std::int64_t stopMs);
    void changeLook(const std::function<void(PlaybackLook&)>& change);
    // Back to the shown turn after a sample; true when a sample was playing.
    bool endSample();

    IMediaPlayer& player_;
    IOneShotTimer& timer_;
    TurnStretch turn_;
    bool hasTurn_ = false;
    std::int64_t playingUntilMs_ = 0; // the stop point of the playback running now
    std::int32_t backTimeMs_ = defaultBackTimeMs;
    std::int64_t jumpStepMs_ = defaultJumpStepMs;
    double rate_ = 1.0;
    PlaybackLook look_;
    std::optional<TurnStretch> sampleOf_; // while a sample plays: the shown turn's stretch
    bool sampleHadTurn_ = false;
};
