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

// What the waveform strip shows of a turn: up to a second of the recording before and after it.
struct WaveformWindow {
    std::int64_t fromMs = 0;
    std::int64_t toMs = 0;
};
constexpr std::int64_t waveformContextMs = 1000;
// How far the arrow keys move the playhead on the waveform.
constexpr std::int64_t waveformKeyStepMs = 500;

// The turn from startMs to endMs with its context, not before the recording's start.
WaveformWindow waveformWindow(std::int64_t startMs, std::int64_t endMs);

// A sample of the turn at turnIndex, to tell who speaks in it: its first sampleMs at most, ending
// (endMs and stopMs) no later than the turn's own end, whatever "Glue turns to each other" says.
constexpr std::int64_t sampleMs = 10'000;
TurnStretch sampleStretch(TranscriptDocument& doc, int turnIndex);
