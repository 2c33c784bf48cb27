#pragma once

#include <cstdint>
#include <functional>

// A timer that fires once, on the user-interface thread, after the interval it was started with.
class IOneShotTimer {
public:
    virtual ~IOneShotTimer() = default;

    virtual void setHandler(std::function<void()> handler) = 0;
    // Arms the timer anew; an interval of 0 or less fires at the next chance.
    virtual void start(std::int32_t intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};
