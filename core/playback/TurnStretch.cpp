#include "playback/TurnStretch.h"

#include "document/TranscriptDocument.h"
#include "document/TurnView.h"

TurnStretch shownTurnStretch(TranscriptDocument& doc, bool glueTurns) {
    const TurnElement turn = doc.dialogue.item(doc.turnIndex);
    TurnStretch stretch;
    stretch.turnIndex = doc.turnIndex;
    stretch.startMs = turn.startTime();
    stretch.endMs = turn.endTime();
    stretch.stopMs = shownTurnEnd(doc, glueTurns);
    return stretch;
}
