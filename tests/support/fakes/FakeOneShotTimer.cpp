/*
 * Fake one-shot timer driven by advance or fire, recording the interval of each start.
 */
#include "FakeOneShotTimer.h"

void FakeOneShotTimer::start(std::int32_t intervalMs) {
    active_ = true;
    interval_ = intervalMs;
    // A zero or negative interval leaves nothing remaining, so the next advance fires it, even
    // advance(0).
    remaining_ = intervalMs > 0 ? intervalMs : 0;
    starts_.push_back(intervalMs);
}

void FakeOneShotTimer::advance(std::int64_t wallMs) {
    if (!active_)
        return;
    remaining_ -= wallMs;
    if (remaining_ <= 0)
        fire();
}

bool FakeOneShotTimer::fire() {
    if (!active_)
        return false;
    // The timer is disarmed before the handler runs, so a handler that calls start() arms it
    // again.
    active_ = false;
    if (handler_)
        handler_();
    return true;
}
