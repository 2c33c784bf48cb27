#pragma once

#include "document/TCursor.h"
#include "document/xmlCorrector.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The open transcript: the whole tree, cursors into it, counters and the speaker marker list.
// One instance lives as long as the program; every command works on it.
class TCXMLfile {
public:
    TCXMLfile();
    TCXMLfile(const TCXMLfile&) = delete;
    TCXMLfile& operator=(const TCXMLfile&) = delete;

    // ---- making, reading and writing (this file's .cpp)

    // Replaces the document by a new empty one named fn (the current name when fn is empty).
    void maakCXMLfile(const QString& fn);
    // Replaces the document by the file fn; a missing file keeps the document. A file that is not a
    // transcript raises ReadError and changes nothing but the name.
    void leesCXMLfile(const QString& fn);
    // Writes the whole document to fn, whole or not at all; an empty fn does nothing.
    void schrijfCXMLfile(const QString& fn);
    // Appends a new turn and makes it current. The result carries no information.
    bool maakTurn();
    // Gives every turn whose speaker is not in lijstSprekers (any letter case, as the marker or as the
    // speaker text inside it) the speaker defSpk; returns how many turns changed.
    std::int32_t schrijfDefaultSpreker(const QString& defSpk);
    // The tidy step run before every save: renumbers the turns and tidies their corrected text.
    void mooiTurns();

    bool hasDocument() const { return bool(deConversatie); }

    // ---- importers (import/)
    // Each writes the transcript importedTranscriptName(input) and replaces this document by it.
    // Nothing is written, and this document stays, on any error: SameFileError when that name is the
    // input itself, EmptyImportError when the input holds no word, cue or segment. The SRT import
    // reads WebVTT too, recognised by its first line "WEBVTT".
    void maakCXMLfileFromCTM(const QString& fnCTM);
    void maakCTMWoord(const QString& woord, const QString& start, const QString& duur, const QString& conf);
    void maakCXMLfileFromSRT(const QString& fnSRT);
    void maakCXMLfileFromJSON(const QString& fnJSON);

private:
    // An import builds its document in a separate object and writes it from there; only then does
    // this object take it over, so a failed import leaves the open document and its file as they were.
    void adoptImportedDocument(TCXMLfile& built);

public:
    // ---- restructuring, gluing, search and replace (document/)
    void verwijderLegeTurns();
    void maakTurnPerSpreker();
    void plakTurnsMetZelfdeSpreker();
    void GlueWithPrev();
    void GlueWithNext();
    std::int32_t ZoekVervang(const QString& wZoek, const QString& wVervang);

    // ---- word alignment (subtitles/)
    bool vulHwoorden(QStringList& lijst, const TXMLWordList& woorden);
    bool vulTwoorden(QStringList& lijst, const QString& tekst);
    void lijnWoordenUit(const QStringList& alignedA, const QStringList& alignedB, TXMLWordList herkenning,
                        TXMLWordList transcriptie);
    void sorteerWoorden(TXMLWordList woorden);
    std::int32_t doeNeedleman_Wunsch_Enkel(int i);
    // Aligns the first aantalTurns turns and returns the report lines. A turn that fails is reported
    // and the others are still aligned; the reasons go to failures when given. deTurn ends on the
    // last turn aligned.
    QStringList alignAllTurns(QStringList* failures = nullptr);
    // The cost of every turn at the last alignment of all turns, by turn index; -1 for a turn that
    // failed.
    std::vector<std::int32_t> alignmentCosts;

private:
    QStringList slH;
    QStringList slT;

public:
    QString cxmlFilenaam;
    std::int32_t aantalTurns = 0;
    std::int32_t turnNum = 0;
    std::int32_t charLengte = 250;
    QStringList lijstSprekers;

    TXMLConversation deConversatie;
    TXMLSpeakers deSprekers;
    TCursor<TXMLSpeaker> eenSpreker;
    TXMLAudioFile deAVfile;
    TXMLDialogue deDialoog;
    TCursor<TXMLTurn> deTurn;
    TCursor<TXMLTurn> wegTurn;
    TCursor<TXMLWord> eenWoord;

private:
    void bindDocument(const TXMLConversation& conversation);
};
