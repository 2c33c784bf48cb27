/*
 * Wraps a single-shot precise QTimer whose timeout calls the handler set last; start clamps a
 * negative interval to zero.
 */
#include "media/QtOneShotTimer.h"

#include <algorithm>

QtOneShotTimer::QtOneShotTimer() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        // With no handler set, the timeout does nothing.
        if (handler_)
            handler_();
    });
}

void QtOneShotTimer::setHandler(std::function<void()> handler) {
    handler_ = std::move(handler);
}

void QtOneShotTimer::start(std::int32_t intervalMs) {
    timer_.start(std::max<std::int32_t>(0, intervalMs));
}

void QtOneShotTimer::stop() {
    timer_.stop();
}

bool QtOneShotTimer::isActive() const {
    return timer_.isActive();
}
