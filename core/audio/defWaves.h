#pragma once

#include <QString>
#include <cstdint>

// Time conversions shared by the whole program.

// Subtitle time "hh:mm:ss,zzz" to milliseconds: fixed two-digit fields, one to three digits of
// fraction (a single digit 4 counts as 400 ms); characters after the fraction are ignored.
// ConversionError when a field is not an integer.
std::int64_t srtTimeToMs(const QString& text);

// Decimal seconds ("3723.4") to milliseconds, an exact half going to the even neighbour; "" gives 0.
// ConversionError when the text is not a decimal number.
std::int64_t secondsToMs(const QString& text);
