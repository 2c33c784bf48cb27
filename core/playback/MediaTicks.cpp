/*
 * Turns media-player ticks back into milliseconds using half-even rounding.
 */
#include "playback/MediaTicks.h"

#include "common/TextRules.h"

std::int64_t ticksToMs(std::int64_t ticks) {
    return roundHalfEven(double(ticks) / double(ticksPerMs));
}
