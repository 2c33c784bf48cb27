/*
 * Converts subtitle times and decimal seconds to milliseconds.
 */
#include "audio/defWaves.h"

#include "common/Errors.h"
#include "common/TextRules.h"

#include <cmath>

std::int64_t srtTimeToMs(const QString& text) {
    // Fields are taken by fixed position, so the separators are never read: "01:02:03,5" pads its
    // fraction to 500 and gives (3600 + 120 + 3) * 1000 + 500 = 3723500 ms. A text of nine
    // characters or fewer has a fraction of 0.
    const std::int64_t hours = toInt32(QStringView(text).mid(0, 2));
    const std::int64_t minutes = toInt32(QStringView(text).mid(3, 2));
    const std::int64_t seconds = toInt32(QStringView(text).mid(6, 2));
    QString fraction = text.size() > 9 ? text.mid(9, 3) : QString();
    while (fraction.size() < 3)
        fraction += u'0';
    return (hours * 3600 + minutes * 60 + seconds) * 1000 + toInt32(fraction);
}

std::int64_t secondsToMs(const QString& text) {
    if (text.isEmpty())
        return 0;
    const double ms = toDouble(text) * 1000;
    // Beyond this the conversion to a 64-bit integer has no defined result.
    if (!std::isfinite(ms) || std::fabs(ms) >= 9.2e18)
        throw ConversionError(QStringLiteral("'%1' is out of range for a time in seconds").arg(text));
    return roundHalfEven(ms);
}
