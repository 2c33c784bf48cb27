#pragma once

#include "playback/IOneShotTimer.h"

#include <QTimer>

// The stop timer over a single-shot QTimer. It is precise rather than coarse: a coarse timer may
// fire 5 % late, 200 ms on a four-second turn.
class QtOneShotTimer : public IOneShotTimer {
public:
    QtOneShotTimer();
    QtOneShotTimer(const QtOneShotTimer&) = delete;
    QtOneShotTimer& operator=(const QtOneShotTimer&) = delete;

    void setHandler(std::function<void()> handler) override;
    void start(std::int32_t intervalMs) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer timer_;
    std::function<void()> handler_;
};
