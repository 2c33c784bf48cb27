#pragma once

#include "document/ElementCursor.h"
#include "document/TranscriptElements.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The open transcript: the whole tree, cursors into it, counters and the speaker marker list.
// One instance lives as long as the program; every command works on it.
class TranscriptDocument {
public:
    TranscriptDocument();
    TranscriptDocument(const TranscriptDocument&) = delete;
    TranscriptDocument& operator=(const TranscriptDocument&) = delete;

    // ---- making, reading and writing (this file's .cpp)

    // Replaces the document by a new empty one named fn (the current name when fn is empty).
    void createNew(const QString& fn);
    // Replaces the document by the file fn; a missing file keeps the document. A file that is not a
    // transcript raises ReadError and changes nothing but the name.
    void readFile(const QString& fn);
    // Writes the whole document to fn, whole or not at all; an empty fn does nothing.
    void writeFile(const QString& fn);
    // Appends a new turn and makes it current. The result carries no information.
    bool appendTurn();
    // Gives every turn whose speaker is not in speakerMarkers (any letter case, as the marker or as the
    // speaker text inside it) the speaker speaker; returns how many turns changed.
    std::int32_t giveSpeakerToUnlistedTurns(const QString& speaker);
    // The tidy step run before every save: renumbers the turns and tidies their corrected text.
    void tidyTurns();

    bool hasDocument() const { return bool(conversation); }

    // ---- importers (import/)
    // Each writes the transcript importedTranscriptName(input) and replaces this document by it.
    // Nothing is written, and this document stays, on any error: SameFileError when that name is the
    // input itself, EmptyImportError when the input holds no word, cue or segment. The SRT import
    // reads WebVTT too, recognised by its first line "WEBVTT".
    void importCtm(const QString& ctmFile);
    void addCtmWord(const QString& word, const QString& start, const QString& duration, const QString& conf);
    void importSubtitles(const QString& subtitleFile);
    void importRecogniserJson(const QString& jsonFile);

private:
    // An import builds its document in a separate object and writes it from there; only then does
    // this object take it over, so a failed import leaves the open document and its file as they were.
    void adoptImportedDocument(TranscriptDocument& built);

public:
    // ---- restructuring, gluing, search and replace (document/)
    void deleteEmptyTurns();
    void makeTurnPerSpeaker();
    void glueSameSpeakers();
    void glueWithPrevious();
    void glueWithNext();
    std::int32_t searchAndReplace(const QString& search, const QString& replacement);

    // ---- word alignment (subtitles/)
    bool fillRecognisedWordTexts(QStringList& texts, const WordList& words);
    bool fillTranscribedWordTexts(QStringList& texts, const QString& text);
    void applyAlignment(const QStringList& alignedA, const QStringList& alignedB, WordList recognised,
                        WordList transcribed);
    void sortWords(WordList words);
    std::int32_t alignTurn(int i);
    // Aligns the first aantalTurns turns and returns the report lines. A turn that fails is reported
    // and the others are still aligned; the reasons go to failures when given. currentTurn ends on the
    // last turn aligned.
    QStringList alignAllTurns(QStringList* failures = nullptr);
    // The cost of every turn at the last alignment of all turns, by turn index; -1 for a turn that
    // failed.
    std::vector<std::int32_t> alignmentCosts;

private:
    QStringList recognisedTexts_;
    QStringList transcribedTexts_;

public:
    QString fileName;
    std::int32_t aantalTurns = 0;
    std::int32_t turnIndex = 0;
    std::int32_t minTurnCharacters = 250;
    QStringList speakerMarkers;

    ConversationElement conversation;
    SpeakerList speakers;
    ElementCursor<SpeakerElement> eenSpreker;
    AudioFileElement audioFile;
    DialogueElement dialogue;
    ElementCursor<TurnElement> currentTurn;
    ElementCursor<TurnElement> removedTurn;
    ElementCursor<WordElement> currentWord;

private:
    void bindDocument(const ConversationElement& conversation);
};
