#include "audio/defWaves.h"

QString msToTimeText(std::int64_t ms) {
    constexpr std::uint64_t day = 86'400'000;
    // Negating in unsigned arithmetic keeps the most negative value well defined.
    const std::uint64_t magnitude = ms < 0 ? 0 - std::uint64_t(ms) : std::uint64_t(ms);
    const std::uint64_t t = magnitude % day;
    return QStringLiteral("%1:%2:%3,%4")
        .arg(t / 3'600'000, 2, 10, QLatin1Char('0'))
        .arg(t / 60'000 % 60, 2, 10, QLatin1Char('0'))
        .arg(t / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(t % 1000, 3, 10, QLatin1Char('0'));
}
