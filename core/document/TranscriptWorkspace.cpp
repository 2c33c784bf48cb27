#include "document/TranscriptWorkspace.h"

#include "common/Errors.h"

TurnDetails TranscriptWorkspace::openDocument(const QString& fileName, int firstTurn) {
    fnXML = fileName;
    doc.cxmlFilenaam = fnXML;
    doc.leesCXMLfile(fnXML);
    speakers.fillFromDocument(doc.deSprekers);
    buildSpeakerList();
    if (doc.deDialoog.count() == 0) {
        editorText.clear();
        return {};
    }
    if (firstTurn < 0 || firstTurn >= doc.deDialoog.count())
        throw IndexError(QStringLiteral("Turn %1 does not exist: \"%2\" has %3 turns")
                             .arg(firstTurn + 1)
                             .arg(fileName)
                             .arg(doc.deDialoog.count()));
    doc.turnNum = firstTurn;
    return showTurn();
}

TurnDetails TranscriptWorkspace::showTurn() {
    TurnDetails details = ::showTurn(doc, glueTurns);
    editorText = details.transcription;
    return details;
}

void TranscriptWorkspace::saveXML(const QString& fileName) {
    if (hasShownTurn())
        storeTurnText(doc, editorText);
    doc.mooiTurns();
    doc.schrijfCXMLfile(fileName);
}

void TranscriptWorkspace::buildSpeakerList() {
    doc.lijstSprekers = speakers.speakerMarkers();
}
