#pragma once

#include "document/SpeakerTable.h"
#include "document/TurnView.h"
#include "document/obCXML.h"

// The document side of the correction workspace: the open transcript, the speaker table, the text
// that the transcription editor holds for the shown turn, and the open and save steps that the
// window and the batch tool share.
class TranscriptWorkspace {
public:
    TCXMLfile doc;
    SpeakerTable speakers;
    QString fnXML;
    QString editorText;
    bool glueTurns = true; // "Glue turns to each other"

    // The open step without the media player: reads fnXML, fills the speaker table and marker list,
    // and shows the turn at firstTurn (0-based). A document without turns shows nothing.
    TurnDetails openDocument(const QString& fileName, int firstTurn = 0);

    // Makes doc.turnNum the shown turn and puts its corrected text into the editor.
    TurnDetails showTurn();

    // "Save XML": stores the editor's text into the shown turn, tidies all turns, writes fileName.
    void saveXML(const QString& fileName);

    // Rebuilds doc.lijstSprekers from the speaker table.
    void buildSpeakerList();

    bool hasShownTurn() const { return bool(doc.deTurn) && doc.turnNum >= 0; }
};
