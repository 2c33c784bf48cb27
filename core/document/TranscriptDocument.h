#pragma once

#include "common/FileFingerprint.h"
#include "document/ElementCursor.h"
#include "document/TranscriptElements.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

// The open transcript: the whole tree, cursors into it, counters and the speaker marker list.
// One instance lives as long as the program; every command works on it.
class TranscriptDocument {
public:
    // The language a new transcript's dialogue is marked with.
    static constexpr char16_t defaultLanguage[] = u"nl";
    // The ids that splitting a turn per speaker gives the changed turn and the turns it inserts.
    static constexpr char16_t changedTurnId[] = u"aangepast";
    static constexpr char16_t insertedTurnId[] = u"ingevoegd";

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
    // Lets go of the tree and every cursor into it, keeping the file name: there is no document
    // until the next read. A tree that nothing else refers to is freed at once.
    void releaseTree();
    // Appends a new turn and makes it current. The result carries no information.
    bool appendTurn();
    // Gives every turn whose speaker is not in speakerMarkers (any letter case, as the marker or as the
    // speaker text inside it) defaultSpeaker; returns how many turns changed.
    std::int32_t giveSpeakerToUnlistedTurns(const QString& defaultSpeaker);
    // The tidy step run before every save: renumbers the turns and tidies their corrected text.
    void tidyTurns();

    bool hasDocument() const { return bool(conversation); }
    int turnCount() const { return hasDocument() ? dialogue.count() : 0; }

    // ---- importers (import/)
    // Each writes the transcript importedTranscriptName(input) and replaces this document by it.
    // Nothing is written, and this document stays, on any error: SameFileError when that name is the
    // input itself, EmptyImportError when the input holds no word, cue or segment. The SRT import
    // reads WebVTT too, recognised by its first line "WEBVTT". The transcript names the recording
    // beside it by its absolute folder, and its language is newTranscriptLanguage unless the input
    // names its own.
    void importCtm(const QString& ctmFile);
    void addCtmWord(const QString& wordText, const QString& start, const QString& duration,
                    const QString& conf);
    void importSubtitles(const QString& subtitleFile);
    void importRecogniserJson(const QString& jsonFile);

    // The language an import marks its transcript with when the input names none.
    QString newTranscriptLanguage = QString::fromUtf16(defaultLanguage);
    // The first line (from 1) of every block that the last import skipped: a WebVTT file's blocks
    // that are neither a cue nor a NOTE, STYLE or REGION. Empty after any other import.
    std::vector<qsizetype> skippedBlockLines;

private:
    // An import builds its document in a separate object and writes it from there; only then does
    // this object take it over, so a failed import leaves the open document and its file as they were.
    void startImportedDocument(TranscriptDocument& built, const QString& xmlName) const;
    void adoptImportedDocument(TranscriptDocument& built);

public:
    // ---- restructuring, gluing, search and replace (document/)
    void deleteEmptyTurns();
    void makeTurnPerSpeaker();
    void glueSameSpeakers();
    void glueWithPrevious();
    void glueWithNext();
    // Replaces every whole-word occurrence in the turns' transcriptions; beforeChanging hears of each
    // turn (by index) just before its text changes. Returns the number of replacements.
    std::int32_t searchAndReplace(const QString& search, const QString& replacement,
                                  const std::function<void(int)>& beforeChanging = {});

    // ---- word alignment (subtitles/)
    bool fillRecognisedWordTexts(QStringList& texts, const WordList& words);
    bool fillTranscribedWordTexts(QStringList& texts, const QString& utterance);
    void applyAlignment(const QStringList& alignedA, const QStringList& alignedB, WordList recognised,
                        WordList transcribed);
    void sortWords(WordList list);
    std::int32_t alignTurn(int i);
    // Aligns every turn and returns the report lines. A turn that fails is reported
    // and the others are still aligned; the reasons go to failures when given. currentTurn ends on the
    // last turn aligned.
    QStringList alignAllTurns(QStringList* failures = nullptr);
    // The cost of every turn at the last alignment of all turns, by turn index; -1 for a turn that
    // failed.
    std::vector<std::int32_t> alignmentCosts;

    // The file the document was read from or is written to.
    QString fileName;
    // What that file held when it was last read or written by this document (see readFile), so that
    // a save can tell whether another program changed it meanwhile.
    FileFingerprint fileOnDisk;
    // Index of the current turn in the dialogue; -1 when there is none.
    std::int32_t turnIndex = 0;
    // The importers join words and cues into turns of at least this many characters.
    std::int32_t minTurnCharacters = 250;
    // "[ID - name]" of every known speaker, as the speakers page last left them.
    QStringList speakerMarkers;

    ConversationElement conversation;
    SpeakerList speakers;
    AudioFileElement audioFile;
    DialogueElement dialogue;
    ElementCursor<TurnElement> currentTurn;
    // The turn that the last glue took out of the dialogue.
    ElementCursor<TurnElement> removedTurn;
    // The word that the last command that walked a turn's words ended on.
    ElementCursor<WordElement> currentWord;

private:
    void bindDocument(const ConversationElement& root);
};
