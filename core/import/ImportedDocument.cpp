#include "document/obCXML.h"

void TCXMLfile::adoptImportedDocument(TCXMLfile& built) {
    cxmlFilenaam = built.cxmlFilenaam;
    aantalTurns = built.aantalTurns;
    turnNum = built.turnNum;
    deConversatie = built.deConversatie;
    deSprekers = built.deSprekers;
    deAVfile = built.deAVfile;
    deDialoog = built.deDialoog;
    // The cursors an import did not set keep what they referred to, as after any new document.
    if (built.deTurn)
        deTurn = *built.deTurn;
    if (built.eenWoord)
        eenWoord = *built.eenWoord;
}
