/*
 * Checks how TurnPlayback drives a media player and a one-shot timer to play one transcript turn
 * at a time, using fakes whose calls, position and timer interval the tests read back. Each play
 * seeks, starts the player and arms the timer for the time left to the turn's stop point, scaled
 * by the rate. When that time runs out, playback stops and the position moves back by the back
 * time. The fixture collects the log lines and button looks that TurnPlayback reports through its
 * callbacks. At the end, the free functions shownTurnStretch and sampleStretch, which build
 * stretches from a TranscriptDocument, are checked.
 */
#include "playback/TurnPlayback.h"
#include "FakeClock.h"
#include "TestSupport.h"
#include "document/TranscriptDocument.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Player positions are ticks of 100 ns, 10 000 to the millisecond: 10 000 ms is 100 000 000 ticks,
// the value that setPosition calls and log lines show.
constexpr std::int64_t ticks(std::int64_t ms) {
    return ms * 10'000;
}

// Turn 3 of an interview: 10 s to 14 s, not glued to the next turn.
const TurnStretch turnThree{2, 10'000, 14'000, 14'000};

class TurnPlaybackTest : public ::testing::Test {
protected:
    // The source is set before the callbacks are hooked and its player calls are dropped, so each
    // test starts from an empty call list with media loaded.
    TurnPlaybackTest() {
        player.setSource(QStringLiteral("/rec/int1.wav"));
        player.calls.clear();
        playback.onLogLine = [this](const QString& line) { log << line; };
        playback.onLookChanged = [this](const PlaybackLook& look) { looks.push_back(look); };
    }

    // Advances the fakes by wallMs of wall time, firing the timer if its interval runs out within
    // it.
    void advance(std::int64_t wallMs) { advanceTime(player, timer, wallMs); }

    // A turn shown and left playing with the position at ms.
    void playingAt(const TurnStretch& turn, std::int64_t ms) {
        playback.showTurn(turn, true);
        // Advancing by the distance from the turn's start leaves the position at ms at rate 1.
        advance(ms - turn.startMs);
        ASSERT_TRUE(playback.isPlaying());
        ASSERT_EQ(player.position(), ticks(ms));
        // Clearing here leaves only the calls and log lines that the test's own command causes.
        player.calls.clear();
        log.clear();
    }

    FakeMediaPlayer player;
    FakeOneShotTimer timer;
    TurnPlayback playback{player, timer};
    QStringList log;
    std::vector<PlaybackLook> looks;
};

// With the default back time of 1500 ms, the stop lands at 14 000 − 1 500 = 12 500 ms, which is
// 125 000 000 ticks.
TEST_F(TurnPlaybackTest, ShownTurnPlaysItsStretchAndStopsAtItsEndMovedBack) {
    playback.showTurn(turnThree, true);
    EXPECT_EQ(player.calls,
              QStringList({QStringLiteral("setPosition(100000000)"), QStringLiteral("play()")}));
    // The interval is the stop point minus the start at rate 1: 14 000 − 10 000 = 4000 ms.
    EXPECT_EQ(timer.interval(), 4000);
    // The log gives the start and the length up to the turn's own end, both in ticks: 4000 ms is
    // 40 000 000.
    EXPECT_EQ(log, QStringList{QStringLiteral("Turn: 2  Play sound from 100000000 during 40000000")});
    EXPECT_TRUE(playback.isPlaying());
    EXPECT_EQ(playback.look().playing, true);
    EXPECT_EQ(playback.look().playStop, PlaybackSymbol::Pause);

    // One millisecond short of the interval, the turn still plays; the last millisecond fires the
    // timer.
    advance(3999);
    EXPECT_TRUE(playback.isPlaying());
    advance(1);
    EXPECT_FALSE(playback.isPlaying());
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(player.position(), 125'000'000);
    EXPECT_EQ(playback.look().playing, false);
    EXPECT_EQ(playback.look().playStop, PlaybackSymbol::Play);
}

// Exactly two looks are sent: the first enables the buttons with their resting symbols and Stop,
// the second reports playing with Pause.
TEST_F(TurnPlaybackTest, ShowingATurnGivesTheButtonsTheirLooksThenPlays) {
    playback.showTurn(turnThree, true);
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_TRUE(looks[0].buttonsEnabled);
    EXPECT_EQ(looks[0].playStop, PlaybackSymbol::Stop);
    EXPECT_EQ(looks[0].replay, PlaybackSymbol::Replay);
    EXPECT_EQ(looks[0].forward, PlaybackSymbol::Forward);
    EXPECT_EQ(looks[0].back, PlaybackSymbol::Back);
    EXPECT_EQ(looks[0].playing, false);
    EXPECT_EQ(looks[1].playStop, PlaybackSymbol::Pause);
    EXPECT_EQ(looks[1].playing, true);
}

TEST_F(TurnPlaybackTest, GluedTurnStopsWhereTheNextStartsButLogsItsOwnEnd) {
    // A stop point of 15 000 is the next turn's start: the timer gets 15 000 − 10 000 = 5000 ms
    // while the log still says 4 s, and the stop lands at 15 000 − 1 500 = 13 500 ms.
    playback.showTurn({2, 10'000, 14'000, 15'000}, true);
    EXPECT_EQ(timer.interval(), 5000);
    EXPECT_EQ(log, QStringList{QStringLiteral("Turn: 2  Play sound from 100000000 during 40000000")});
    advance(5000);
    EXPECT_EQ(player.position(), ticks(13'500));
}

TEST_F(TurnPlaybackTest, ShowingAnotherTurnWhilePlayingRearmsTheTimer) {
    playingAt(turnThree, 11'000);
    // Showing turn 3 while turn 2 plays seeks to 15 s and rearms the timer for 2 s, so turn 2's
    // timer cannot stop it early.
    playback.showTurn({3, 15'000, 17'000, 17'000}, true);
    EXPECT_EQ(player.calls,
              QStringList({QStringLiteral("setPosition(150000000)"), QStringLiteral("play()")}));
    EXPECT_EQ(timer.interval(), 2000);
    advance(2000);
    EXPECT_EQ(player.position(), ticks(15'500));
}

TEST_F(TurnPlaybackTest, WithoutMediaShowingATurnOnlyRemembersIt) {
    // Without media, showTurn touches no player, log, look or timer, but it keeps the turn: play
    // at 12 s later runs to that turn's 14 s stop point.
    playback.showTurn(turnThree, false);
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(looks.empty());
    EXPECT_FALSE(timer.isActive());

    // A recording opened later plays the shown turn from the play button.
    player.putPosition(ticks(12'000));
    playback.playOrStop();
    EXPECT_EQ(timer.interval(), 2000);
    EXPECT_TRUE(playback.isPlaying());
}

// One button press: the turn's stop point, the position before the press, the member to call, the
// expected new position and the timer interval from there.
struct ButtonCase {
    const char* name;
    std::int64_t stopMs;
    std::int64_t atMs;
    void (TurnPlayback::*button)();
    std::int64_t toMs;
    std::optional<std::int32_t> interval; // none: stopped at once
};

// With the default 4000 ms jump step, back clamps to the turn's start and forward past the own end
// lands 500 ms before it: 12 000 + 4 000 = 16 000 becomes 13 500, and the timer gets 14 000 − 13
// 500 = 500 ms.
TEST_F(TurnPlaybackTest, ButtonsMoveWithinTheTurnAndPlayOn) {
    const ButtonCase cases[] = {
        {"back to the turn's start, not before it", 14'000, 11'000, &TurnPlayback::jumpBack, 10'000, 4000},
        {"back a whole step", 14'000, 14'000, &TurnPlayback::jumpBack, 10'000, 4000},
        {"back from beyond the end", 15'000, 14'500, &TurnPlayback::jumpBack, 10'500, 4500},
        {"forward past the end: half a second before it", 14'000, 12'000, &TurnPlayback::jumpForward, 13'500,
         500},
        {"forward a whole step", 14'000, 9'000, &TurnPlayback::jumpForward, 13'000, 1000},
        {"forward limit is the own end also when glued", 15'000, 12'000, &TurnPlayback::jumpForward, 13'500,
         1500},
        {"replay", 14'000, 13'000, &TurnPlayback::replay, 10'000, 4000},
    };
    for (const ButtonCase& c : cases) {
        player.putState(PlayerState::Stopped);
        // Each case starts from a stopped player and a freshly shown turn, so earlier cases leave
        // nothing behind.
        playback.showTurn({2, 10'000, 14'000, c.stopMs}, true);
        player.putPosition(ticks(c.atMs));
        player.calls.clear();
        // Counting timer starts proves that each press arms the timer exactly once.
        const auto startsBefore = timer.starts().size();
        (playback.*c.button)();
        EXPECT_EQ(player.calls.value(0), QStringLiteral("setPosition(%1)").arg(ticks(c.toMs))) << c.name;
        EXPECT_EQ(player.calls.value(1), QStringLiteral("play()")) << c.name;
        EXPECT_EQ(timer.starts().size(), startsBefore + 1) << c.name;
        EXPECT_EQ(timer.interval(), *c.interval) << c.name;
    }
}

// 10 000 + 4 000 lands exactly on the end, so it is not pulled back 500 ms. That is the stop
// point, so play never starts and the position moves back to 14 000 − 1 500 = 12 500.
TEST_F(TurnPlaybackTest, ForwardExactlyToTheEndStopsAtOnce) {
    playingAt(turnThree, 10'000);
    playback.jumpForward(); // 10 s + 4 s is the end itself, not beyond it
    EXPECT_FALSE(player.calls.contains(QStringLiteral("play()")));
    EXPECT_FALSE(playback.isPlaying());
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(player.position(), ticks(12'500));
}

// Stopping at 1000 ms would move back to −500 ms; the position is clamped to 0 instead.
TEST_F(TurnPlaybackTest, StopNearTheStartOfTheRecordingClampsToZero) {
    playingAt({0, 0, 3000, 3000}, 1000);
    playback.playOrStop();
    EXPECT_FALSE(playback.isPlaying());
    EXPECT_EQ(player.position(), 0);
}

// After the timer stop at 12 500 ms, play runs the remaining 14 000 − 12 500 = 1500 ms, logged as
// 15 000 000 ticks.
TEST_F(TurnPlaybackTest, PlayAfterAStopContinuesFromTheStopPosition) {
    playback.showTurn(turnThree, true);
    advance(4000);
    log.clear();
    playback.playOrStop();
    EXPECT_TRUE(playback.isPlaying());
    EXPECT_EQ(timer.interval(), 1500);
    EXPECT_EQ(log, QStringList{QStringLiteral("Turn: 2  Play sound from 125000000 during 15000000")});
}

// A stop at 11 s moves back to 9.5 s. Once the player reports NoMedia, playOrStop makes no call,
// logs nothing and sends no look.
TEST_F(TurnPlaybackTest, PlayStopTogglesAndDoesNothingWithoutMedia) {
    playingAt(turnThree, 11'000);
    playback.playOrStop();
    EXPECT_FALSE(playback.isPlaying());
    EXPECT_EQ(player.position(), ticks(9'500));
    playback.playOrStop();
    EXPECT_TRUE(playback.isPlaying());

    player.putState(PlayerState::NoMedia);
    player.calls.clear();
    log.clear();
    looks.clear();
    playback.playOrStop();
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(looks.empty());
}

TEST_F(TurnPlaybackTest, StartAtOrBeyondTheStopPointStopsAtOnce) {
    playback.showTurn(turnThree, true);
    playback.playOrStop();
    // Slider value 100 puts the position at the turn's end, 14 s.
    playback.moveWithinTurn(100); // the turn's end
    log.clear();
    player.calls.clear();
    // Starting at the stop point stops the player at once, moves back to 12.5 s, arms no timer and
    // logs a length of 0.
    playback.playOrStop();
    EXPECT_EQ(player.calls,
              QStringList({QStringLiteral("stop()"), QStringLiteral("setPosition(125000000)")}));
    EXPECT_FALSE(playback.isPlaying());
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(log, QStringList{QStringLiteral("Turn: 2  Play sound from 140000000 during 0")});
    EXPECT_EQ(playback.look().playStop, PlaybackSymbol::Play);

    // A turn that ends where it starts never plays.
    playback.showTurn({4, 20'000, 20'000, 20'000}, true);
    EXPECT_FALSE(player.calls.contains(QStringLiteral("play()")));
    EXPECT_EQ(player.position(), ticks(18'500));
}

// A turn's start and end, a slider percent, and the expected position in ticks.
struct SliderCase {
    std::int64_t startMs;
    std::int64_t endMs;
    int value;
    std::int64_t position;
};

// The position is the start plus that percent of the turn's length, in ticks: 33 % of 4000 ms is
// 1320 ms, so 11 320 ms or 113 200 000; 50 % of a 1 ms turn is 5000 ticks.
TEST_F(TurnPlaybackTest, SliderMovesThePositionOnly) {
    const SliderCase cases[] = {
        {10'000, 14'000, 50, 120'000'000},
        {10'000, 14'000, 0, 100'000'000},
        {10'000, 14'000, 100, 140'000'000},
        {10'000, 14'000, 33, 113'200'000},
        {0, 1, 50, 5'000},
        // Turn times pass through single precision: 16 777 217 ms becomes 16 777 216 ms.
        {16'777'217, 16'777'219, 0, 167'772'160'000},
    };
    for (const SliderCase& c : cases) {
        // The stop point lies 1 s past the end, so even the 100 % position stays before it and
        // playback keeps running.
        playingAt({0, c.startMs, c.endMs, c.endMs + 1000}, c.startMs);
        const auto startsBefore = timer.starts().size();
        playback.moveWithinTurn(c.value);
        EXPECT_EQ(player.calls, QStringList{QStringLiteral("setPosition(%1)").arg(c.position)}) << c.value;
        // Moving the slider neither restarts nor rearms the timer.
        EXPECT_EQ(timer.starts().size(), startsBefore) << c.value;
        EXPECT_TRUE(playback.isPlaying());
        EXPECT_EQ(playback.look().positionPercent, c.value);
        playback.stopPlay();
    }
}

TEST_F(TurnPlaybackTest, ShowingATurnPutsTheSliderBackToZero) {
    playback.showTurn(turnThree, true);
    playback.moveWithinTurn(70);
    // Showing turn 3 resets the slider percent left at 70 by turn 2.
    playback.showTurn({3, 15'000, 17'000, 17'000}, true);
    EXPECT_EQ(playback.look().positionPercent, 0);
}

TEST_F(TurnPlaybackTest, PlayFromAWordPlaysToTheStopPoint) {
    // Playing from a word's time seeks there and runs to the turn's stop point: 14 000 − 12 000 =
    // 2000 ms, then stops back at 12 500.
    playingAt(turnThree, 10'500);
    playback.playFrom(12'000);
    EXPECT_EQ(player.calls,
              QStringList({QStringLiteral("setPosition(120000000)"), QStringLiteral("play()")}));
    EXPECT_EQ(timer.interval(), 2000);
    EXPECT_EQ(log, QStringList{QStringLiteral("Turn: 2  Play sound from 120000000 during 20000000")});
    advance(2000);
    EXPECT_EQ(player.position(), ticks(12'500));
}

// A stretch dragged over on the waveform plays alone; the next start plays to the turn's stop point.
TEST_F(TurnPlaybackTest, StretchStopsAtItsOwnEndOnce) {
    playingAt(turnThree, 10'500);
    // The stretch's end of 11 800 applies to this play only: the stop moves back to 10 300, and
    // playTurn then runs the 3700 ms to the turn's own stop point.
    playback.playStretch(11'000, 11'800);
    EXPECT_EQ(timer.interval(), 800);
    advance(800);
    EXPECT_FALSE(playback.isPlaying());
    EXPECT_EQ(player.position(), ticks(10'300)); // moved back by the back time
    playback.playTurn();
    EXPECT_EQ(timer.interval(), 3700);
}

// The playhead moved from the keyboard: while playing, playback goes on from there to the stop
// point; stopped, only the position changes.
TEST_F(TurnPlaybackTest, MovingThePlayheadKeepsPlayingOrStopped) {
    playingAt(turnThree, 10'500);
    // While playing, moveTo re-arms for 14 000 − 13 000 = 1000 ms; while stopped, it only seeks.
    // Outside the turn, percentOfTurn clamps to 0 and 100.
    playback.moveTo(13'000);
    EXPECT_TRUE(playback.isPlaying());
    EXPECT_EQ(timer.interval(), 1000);
    playback.stopPlay();
    player.calls.clear();
    playback.moveTo(12'000);
    EXPECT_EQ(player.calls, QStringList{QStringLiteral("setPosition(120000000)")});
    EXPECT_FALSE(playback.isPlaying());
    EXPECT_EQ(playback.percentOfTurn(12'000), 50);
    EXPECT_EQ(playback.percentOfTurn(9'000), 0);
    EXPECT_EQ(playback.percentOfTurn(15'000), 100);
}

TEST_F(TurnPlaybackTest, TimerHandlerStops) {
    playback.showTurn(turnThree, true);
    advance(1000);
    // Firing the timer early stops exactly as its run-out would: 11 000 − 1 500 = 9 500 ms.
    EXPECT_TRUE(timer.fire());
    EXPECT_FALSE(playback.isPlaying());
    EXPECT_EQ(player.position(), ticks(9'500));
}

// The timer counts wall time, so 4000 ms of media at rate 2 takes 2000 ms. The 1500 ms back time
// is listening time, so at 1.25 it moves back 1875 ms of media, to 12 125. The log stays in media
// ticks whatever the rate.
TEST_F(TurnPlaybackTest, SpeedStopsTheTurnAtItsOwnEndAndMovesBackWhatIsHeardInTheBackTime) {
    struct Case {
        double rate;
        std::int32_t interval;
        std::int64_t stoppedAtMs; // 14 s minus 1.5 s of listening at that speed
    };
    const Case cases[] = {
        {2.0, 2000, 11'000}, {0.5, 8000, 13'250}, {1.25, 3200, 12'125}, {1.0, 4000, 12'500}};
    for (const Case& c : cases) {
        // The rate persists across showTurn calls, so each case sets its own rate first.
        playback.setRate(c.rate);
        EXPECT_EQ(player.rate(), c.rate);
        log.clear();
        playback.showTurn(turnThree, true);
        EXPECT_EQ(timer.interval(), c.interval) << c.rate;
        EXPECT_EQ(log, QStringList{QStringLiteral("Turn: 2  Play sound from 100000000 during 40000000")});
        advance(c.interval - 1);
        EXPECT_TRUE(playback.isPlaying()) << c.rate;
        advance(1);
        EXPECT_FALSE(playback.isPlaying()) << c.rate;
        EXPECT_EQ(player.position(), ticks(c.stoppedAtMs)) << c.rate;
    }
}

TEST_F(TurnPlaybackTest, SpeedChangeWhilePlayingRearmsTheTimer) {
    playingAt(turnThree, 11'000);
    // At 11 s with 3 s left, doubling the rate rearms the timer for 1500 ms, and the stop moves
    // back 3000 ms of media to 11 s.
    playback.setRate(2.0);
    EXPECT_EQ(timer.interval(), 1500);
    advance(1500);
    EXPECT_FALSE(playback.isPlaying());
    EXPECT_EQ(player.position(), ticks(11'000));
}

TEST_F(TurnPlaybackTest, SpeedStaysWithinItsStepsAndRange) {
    struct Case {
        double asked;
        double rate;
    };
    // Asked rates clamp to the range 0.5 to 2.0 and snap to a step: 1.1 gives 1.0 and 1.2 gives
    // 1.25.
    const Case cases[] = {{3.0, 2.0}, {0.1, 0.5}, {1.1, 1.0}, {1.2, 1.25}, {0.75, 0.75}, {-1, 0.5}};
    for (const Case& c : cases) {
        playback.setRate(c.asked);
        EXPECT_EQ(playback.rate(), c.rate) << c.asked;
    }
    playback.setRate(1.0);
    // Slower and faster move one step and stop at the ends of the range.
    playback.slower();
    EXPECT_EQ(playback.rate(), 0.75);
    playback.setRate(2.0);
    player.calls.clear();
    playback.faster();
    EXPECT_EQ(playback.rate(), 2.0);
    EXPECT_TRUE(player.calls.isEmpty()); // already at the fastest: nothing to tell the player
    for (int i = 0; i < 10; ++i)
        playback.slower();
    EXPECT_EQ(playback.rate(), 0.5);
    EXPECT_EQ(player.rate(), 0.5);
}

TEST_F(TurnPlaybackTest, BackTimeAndJumpStepCanBeChanged) {
    // A 2500 ms step from 11 s reaches 13.5 s, inside the turn, and a 500 ms back time then stops
    // at 13 s.
    playback.setBackTimeMs(500);
    playback.setJumpStepMs(2500);
    playingAt(turnThree, 11'000);
    playback.jumpForward();
    EXPECT_EQ(player.position(), ticks(13'500));
    playback.playOrStop();
    EXPECT_EQ(player.position(), ticks(13'000));
}

// Destroying the playback stops its timer; restarting and firing that timer afterwards must run
// without touching the destroyed playback.
TEST(TurnPlayback, TimerOutlivingThePlaybackFiresNothing) {
    FakeMediaPlayer player;
    FakeOneShotTimer timer;
    player.setSource(QStringLiteral("a.wav"));
    {
        TurnPlayback playback(player, timer);
        playback.showTurn(turnThree, true);
        EXPECT_TRUE(timer.isActive());
    }
    EXPECT_FALSE(timer.isActive());
    timer.start(0);
    EXPECT_TRUE(timer.fire());
}

// A new document whose turns have these start and end times.
template <std::size_t n> void makeTurnsWithTimes(TranscriptDocument& doc, const std::int32_t (&times)[n][2]) {
    // The times are set through currentTurn right after appendTurn, relying on the appended turn
    // being the current one.
    doc.createNew(QString());
    for (const auto& t : times) {
        doc.appendTurn();
        doc.currentTurn->setStartTime(t[0]);
        doc.currentTurn->setEndTime(t[1]);
    }
}

TEST(TurnStretch, GluedTurnRunsToTheNextTurnsStart) {
    const std::int32_t times[][2] = {{10'000, 14'000}, {15'000, 18'000}, {17'500, 21'000}};
    TranscriptDocument doc;
    makeTurnsWithTimes(doc, times);
    struct Case {
        int turnIndex;
        bool glue;
        std::int64_t stopMs;
    };
    // When glued, the stop point is the next turn's start, even when that start lies before the
    // own end (17 500 < 18 000). The last turn has no next turn and stops at its own end.
    const Case cases[] = {{0, true, 15'000}, {0, false, 14'000}, {1, true, 17'500}, {2, true, 21'000}};
    for (const Case& c : cases) {
        doc.turnIndex = c.turnIndex;
        const TurnStretch stretch = shownTurnStretch(doc, c.glue);
        EXPECT_EQ(stretch.turnIndex, c.turnIndex);
        EXPECT_EQ(stretch.startMs, times[c.turnIndex][0]);
        EXPECT_EQ(stretch.endMs, times[c.turnIndex][1]);
        EXPECT_EQ(stretch.stopMs, c.stopMs) << c.turnIndex << (c.glue ? " glued" : "");
    }
}

TEST(TurnStretch, ASampleIsTheFirstTenSecondsOfTheTurnAtMost) {
    const std::int32_t times[][2] = {{10'000, 14'000}, {14'000, 40'000}, {40'000, 39'000}};
    TranscriptDocument doc;
    makeTurnsWithTimes(doc, times);
    struct Case {
        int turnIndex;
        std::int64_t endMs;
        std::int64_t stopMs;
    };
    // The next turn is never played into; a turn ending before its start plays nothing.
    const Case cases[] = {{0, 14'000, 14'000}, {1, 24'000, 24'000}, {2, 40'000, 40'000}};
    for (const Case& c : cases) {
        const TurnStretch sample = sampleStretch(doc, c.turnIndex);
        EXPECT_EQ(sample.turnIndex, c.turnIndex);
        EXPECT_EQ(sample.startMs, times[c.turnIndex][0]);
        EXPECT_EQ(sample.endMs, c.endMs) << c.turnIndex;
        EXPECT_EQ(sample.stopMs, c.stopMs) << c.turnIndex;
    }
}

TEST_F(TurnPlaybackTest, ASamplePlaysOnceThenTheShownTurnIsReadyAtItsStart) {
    playingAt(turnThree, 11'000);
    // The sample's stop point of 70 000 gives a 10 000 ms timer, although its end is 90 000.
    const TurnStretch sample{7, 60'000, 90'000, 70'000};
    playback.playSample(sample, true);
    EXPECT_TRUE(playback.isPlayingSample());
    EXPECT_EQ(player.calls,
              QStringList({QStringLiteral("setPosition(600000000)"), QStringLiteral("play()")}));
    EXPECT_EQ(timer.interval(), 10'000);
    advance(10'000);
    EXPECT_FALSE(playback.isPlaying());
    EXPECT_FALSE(playback.isPlayingSample());
    // Not moved back by the back time into the sample: the shown turn starts again from its start.
    EXPECT_EQ(player.position(), ticks(10'000));
    EXPECT_EQ(playback.turn().turnIndex, 2);
    // After the sample, the shown turn is current again at its start, so play runs its full 4000
    // ms.
    playback.playOrStop();
    EXPECT_EQ(timer.interval(), 4000);
}

TEST_F(TurnPlaybackTest, AnyCommandDuringASampleWorksOnTheShownTurnAgain) {
    struct Case {
        const char* name;
        std::function<void(TurnPlayback&)> command;
        std::int64_t positionMs;
    };
    // A command during a sample leaves sample mode and acts on turn 2 again: stop and replay put
    // the position at its start, the slider at 50 % of it, and a word at that word's time.
    const Case cases[] = {
        {"stop", [](TurnPlayback& p) { p.playOrStop(); }, 10'000},
        {"replay", [](TurnPlayback& p) { p.replay(); }, 10'000},
        {"slider", [](TurnPlayback& p) { p.moveWithinTurn(50); }, 12'000},
        {"word", [](TurnPlayback& p) { p.playFrom(13'000); }, 13'000},
    };
    for (const Case& c : cases) {
        playingAt(turnThree, 11'000);
        playback.playSample({7, 60'000, 90'000, 70'000}, true);
        c.command(playback);
        EXPECT_FALSE(playback.isPlayingSample()) << c.name;
        EXPECT_EQ(playback.turn().turnIndex, 2) << c.name;
        EXPECT_EQ(player.position(), ticks(c.positionMs)) << c.name;
        playback.stopPlay();
    }
}

TEST_F(TurnPlaybackTest, WithoutMediaASamplePlaysNothing) {
    playback.showTurn(turnThree, false);
    // Without media the sample is neither played nor marked as playing.
    playback.playSample({7, 60'000, 90'000, 70'000}, false);
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_FALSE(playback.isPlayingSample());
}

} // namespace
