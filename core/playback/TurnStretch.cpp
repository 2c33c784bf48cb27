/*
 * Derives millisecond stretches from the document's turns for playback and the waveform strip: the
 * shown turn with its stop point, a capped speaker sample, and a window with context around a
 * turn.
 */
#include "playback/TurnStretch.h"

#include "document/TranscriptDocument.h"
#include "document/TurnView.h"

#include <algorithm>

TurnStretch shownTurnStretch(TranscriptDocument& doc, bool glueTurns) {
    const TurnElement turn = doc.dialogue.item(doc.turnIndex);
    TurnStretch stretch;
    stretch.turnIndex = doc.turnIndex;
    stretch.startMs = turn.startTime();
    stretch.endMs = turn.endTime();
    stretch.stopMs = shownTurnEnd(doc, glueTurns);
    return stretch;
}

WaveformWindow waveformWindow(std::int64_t startMs, std::int64_t endMs) {
    // An end before the start counts as the start: start 500 with end 3000 gives 0 to 4000.
    return {std::max<std::int64_t>(0, startMs - waveformContextMs),
            std::max(startMs, endMs) + waveformContextMs};
}

TurnStretch sampleStretch(TranscriptDocument& doc, int turnIndex) {
    const TurnElement turn = doc.dialogue.item(turnIndex);
    TurnStretch stretch;
    stretch.turnIndex = turnIndex;
    stretch.startMs = turn.startTime();
    // The sample ends where it stops, so that the log line of its playback says how long it is.
    stretch.stopMs =
        std::min(std::max<std::int64_t>(stretch.startMs, turn.endTime()), stretch.startMs + sampleMs);
    // Start 2000 with end 30000 stops at 12000, with end 5000 at 5000, and with end 1000 at 2000.
    stretch.endMs = stretch.stopMs;
    return stretch;
}
