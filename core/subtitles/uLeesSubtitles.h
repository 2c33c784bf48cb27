#pragma once

#include "subtitles/TextFile.h"

// A subtitle file: a text file whose lines are cue numbers, time lines, texts and separators.
class TextFile : public TextFile {
public:
    TextFile() = default;
};
