#pragma once

#include <cstdint>

// The media player counts positions and durations in ticks of 100 ns; turn times are milliseconds.
constexpr std::int64_t ticksPerMs = 10'000;

constexpr std::int64_t msToTicks(std::int64_t ms) {
    return ms * ticksPerMs;
}

// Divided in double precision and rounded to the nearest millisecond, an exact half to the even one.
std::int64_t ticksToMs(std::int64_t ticks);
