#include "playback/TurnStretch.h"

#include "document/TurnView.h"
#include "document/obCXML.h"

TurnStretch shownTurnStretch(TCXMLfile& doc, bool glueTurns) {
    const TXMLTurn turn = doc.deDialoog.item(doc.turnNum);
    TurnStretch stretch;
    stretch.turnNum = doc.turnNum;
    stretch.startMs = turn.startTime();
    stretch.endMs = turn.endTime();
    stretch.stopMs = shownTurnEnd(doc, glueTurns);
    return stretch;
}
