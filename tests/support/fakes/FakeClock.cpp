/*
 * Moves the fake player and timer forward together in steps that end exactly when the timer is
 * due.
 */
#include "FakeClock.h"

#include <algorithm>

void advanceTime(FakeMediaPlayer& player, FakeOneShotTimer& timer, std::int64_t wallMs) {
    while (wallMs > 0) {
        const std::int64_t step =
            timer.isActive() ? std::clamp<std::int64_t>(timer.remaining(), 1, wallMs) : wallMs;
        player.advance(step);
        timer.advance(step);
        wallMs -= step;
    }
}
