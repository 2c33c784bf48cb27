/*
 * Doubtful gets its own colour pair, any other band the check pair; darkPalette picks within it.
 */
#include "parts/ConfidenceColours.h"

QColor confidenceColour(ConfidenceBand band, bool darkPalette) {
    if (band == ConfidenceBand::Doubtful)
        return darkPalette ? QColor(0xff, 0x8a, 0x80) : QColor(0xb0, 0x00, 0x20);
    return darkPalette ? QColor(0xff, 0xd1, 0x80) : QColor(0x8a, 0x4b, 0x00);
}
