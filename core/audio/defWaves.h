#pragma once

#include <QString>
#include <cstdint>

// Milliseconds as "hh:nn:ss,zzz": the magnitude, wrapped at one day.
QString msToTimeText(std::int64_t ms);
