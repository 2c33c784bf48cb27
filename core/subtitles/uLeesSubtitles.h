#pragma once

#include "subtitles/uLeesFile.h"

// A subtitle file: a text file whose lines are cue numbers, time lines, texts and separators.
class TLeesSubtitles : public TLeesFile {
public:
    TLeesSubtitles() = default;
};
