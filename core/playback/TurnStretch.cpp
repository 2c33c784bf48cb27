#include "playback/TurnStretch.h"

#include "document/obCXML.h"

TurnStretch shownTurnStretch(TCXMLfile& doc, bool glueTurns) {
    const TXMLTurn turn = doc.deDialoog.item(doc.turnNum);
    TurnStretch stretch;
    stretch.turnNum = doc.turnNum;
    stretch.startMs = turn.startTime();
    stretch.endMs = turn.endTime();
    if (glueTurns && doc.turnNum < doc.deDialoog.count() - 1)
        stretch.stopMs = doc.deDialoog.item(doc.turnNum + 1).startTime();
    else
        stretch.stopMs = stretch.endMs;
    return stretch;
}
