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

TurnStretch sampleStretch(TranscriptDocument& doc, int turnIndex) {
    const TurnElement turn = doc.dialogue.item(turnIndex);
    TurnStretch stretch;
    stretch.turnIndex = turnIndex;
    stretch.startMs = turn.startTime();
    stretch.endMs = std::max<std::int64_t>(stretch.startMs, turn.endTime());
    stretch.stopMs = std::min(stretch.endMs, stretch.startMs + sampleMs);
    return stretch;
}
