#pragma once

#include <cstdint>

class TranscriptDocument;

// The stretch of the recording that one turn covers, in milliseconds.
struct TurnStretch {
    std::int32_t turnIndex = 0; // counted from 0
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;  // the turn's own end: the limit of jumping forward and of the slider
    std::int64_t stopMs = 0; // where playback of the turn stops
};

// The stretch of the turn at doc.turnIndex. With "Glue turns to each other" (glueTurns) and a next
// turn, playback runs on to where the next turn starts; otherwise it stops at the turn's own end.
TurnStretch shownTurnStretch(TranscriptDocument& doc, bool glueTurns);

// A sample of the turn at turnIndex, to tell who speaks in it: its first sampleMs at most, ending
// (endMs and stopMs) no later than the turn's own end, whatever "Glue turns to each other" says.
constexpr std::int64_t sampleMs = 10'000;
TurnStretch sampleStretch(TranscriptDocument& doc, int turnIndex);
