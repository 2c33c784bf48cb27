#pragma once

#include "playback/IOneShotTimer.h"

#include <vector>

// A one-shot timer on a clock the test moves: start() arms it, advance() lets time pass and fires it
// when its interval is used up, fire() fires it at once.
class FakeOneShotTimer : public IOneShotTimer {
public:
    void setHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void start(std::int32_t intervalMs) override;
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }

    // The interval of the last start, and of every start in order.
    std::int32_t interval() const { return interval_; }
    const std::vector<std::int32_t>& starts() const { return starts_; }
    // Wall-clock ms until it fires; meaningful while active.
    std::int64_t remaining() const { return remaining_; }

    void advance(std::int64_t wallMs);
    // Fires now if armed; returns whether it did.
    bool fire();

private:
    std::function<void()> handler_;
    bool active_ = false;
    std::int32_t interval_ = 0;
    std::int64_t remaining_ = 0;
    std::vector<std::int32_t> starts_;
};
