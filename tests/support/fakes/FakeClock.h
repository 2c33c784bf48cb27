#pragma once

#include "FakeMediaPlayer.h"
#include "FakeOneShotTimer.h"

// Lets wall-clock time pass for a fake player and timer together, so that a timer that fires on the
// way finds the player where it would be at that moment.
void advanceTime(FakeMediaPlayer& player, FakeOneShotTimer& timer, std::int64_t wallMs);
