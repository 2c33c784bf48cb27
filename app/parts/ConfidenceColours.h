#pragma once

#include "review/ConfidenceBand.h"

#include <QColor>

// The colour of a doubtful or a check word, legible on the light and on the dark palette. Doubtful
// words are underlined and bold as well, so that the band does not rest on colour alone.
QColor confidenceColour(ConfidenceBand band, bool darkPalette);
