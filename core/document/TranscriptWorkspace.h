#pragma once

#include "document/DocumentHistory.h"
#include "document/SpeakerNaming.h"
#include "document/SpeakerTable.h"
#include "document/TranscriptDocument.h"
#include "document/TurnView.h"
#include "import/ImportFormat.h"

#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class SubtitleCueList;
struct SubtitleRun;

// The restructuring sub-commands; "Restructure" runs all three in this order.
enum RestructureStep : unsigned {
    DeleteEmptyTurns = 1,
    MakeTurnPerSpeaker = 2,
    GlueSameSpeakers = 4,
    AllRestructureSteps = DeleteEmptyTurns | MakeTurnPerSpeaker | GlueSameSpeakers,
};

enum class TurnMove { Previous, Next, Back10, Forward10 };
enum class ShiftPart;

// The turn index a navigation button goes to from `current` in a dialogue of n turns (n > 0):
// previous and next wrap at both ends, ten back wraps past the first turn, ten on stops at the last.
int turnAfterMove(TurnMove move, int current, int n);

// The document side of the correction workspace: the open transcript, the speaker table, the text
// that the transcription editor holds for the shown turn, and every sequence of document steps that
// a command of the window runs. The window and the batch tool call the same functions; the window
// puts its editor's text into editorText before a command and shows the returned turn afterwards.
class TranscriptWorkspace {
public:
    TranscriptDocument doc;
    SpeakerTable speakerTable;
    QString editorText;
    bool glueTurns = true; // "Glue turns to each other"
    // Every command below that changes the document is one step of this history (opening or
    // importing a document starts a new one).
    DocumentHistory history;
    // A batch run that writes its result once has nothing to undo: it keeps no steps.
    bool keepsHistory = true;
    // Called as a step's command begins, after the shown turn's text is stored: the state that undo
    // of the step gives back. (The tests watch it.)
    std::function<void()> onStepStarting;

    // The open step: reads the file, loads the recording it names (loadMedia; by default only the
    // recording's name is read, as the automatic loading does first), fills the speaker table, the
    // marker list and the speaker overview, and shows the turn at firstTurn (0-based). A document
    // without turns shows nothing. An error of loadMedia ends the step there.
    using MediaLoader = std::function<void(TranscriptDocument&)>;
    static void readMediaName(TranscriptDocument& doc);
    TurnDetails openDocument(const QString& fileName, int firstTurn = 0,
                             const MediaLoader& loadMedia = readMediaName);

    // An importer writes the transcript beside its input (importedTranscriptName); the open step
    // then reads that file back. A transcript that exists already is replaced only with overwrite;
    // without it TranscriptExistsError names it and nothing is read or written. A transcript that
    // would be the input itself is SameFileError, and an input without a cue, word or segment
    // EmptyImportError, whatever overwrite says. Returns the first line (from 1) of every block of
    // the input that the import skipped (see TranscriptDocument::skippedBlockLines).
    std::vector<qsizetype> importAndOpen(ImportFormat format, const QString& input,
                                         const MediaLoader& loadMedia = readMediaName,
                                         bool overwrite = false);

    // Makes doc.turnIndex the shown turn and puts its corrected text into the editor.
    TurnDetails showTurn();
    // Reads the shown turn's texts and times again after they changed; the editor gets the text.
    TurnDetails showTurnDetails();
    // After a change of the dialogue's structure: the current turn again, or the last one when the
    // current one is gone.
    TurnDetails showCurrentTurnAgain();

    // Writes the editor's text into the shown turn.
    void storeTurnText();
    // The same, but only when the editor holds something else than what was shown, so that a
    // command that merely reads all turns never rewrites an untouched turn.
    void storeEditedText();

    // Moving to another turn: stores the editor's text, then shows the turn at index. Nothing
    // happens without turns.
    TurnDetails moveToTurn(int index);

    // "Save XML": stores the editor's text into the shown turn, tidies all turns, writes fileName and
    // remembers what it wrote (doc.fileOnDisk). The history's state now is the saved one.
    void saveXML(const QString& fileName);

    // Undo and redo: the editor's text is stored first (so an unstored edit is the step undone); the
    // step's first turn becomes the shown one. Nothing (no value) when there is no step to take.
    struct HistoryMove {
        QString stepName;
        TurnDetails shown;
    };
    std::optional<HistoryMove> undo();
    std::optional<HistoryMove> redo();

    // "Restructure" and its sub-commands; the current turn is shown again afterwards.
    TurnDetails restructure(unsigned steps);
    // The two glue commands; the shown turn's details are read again afterwards.
    TurnDetails glueWithPrevious();
    TurnDetails glueWithNext();

    // "Search & Replace" confirmed with these (already trimmed) texts: the editor's text is stored
    // first, then every turn is searched; returns the number of replacements.
    std::int32_t searchAndReplace(const QString& search, const QString& replacement);
    static QString replacementReport(std::int32_t count, const QString& search, const QString& replacement);

    // The alignment of every turn, with the shown turn still the current one afterwards.
    QStringList alignAllTurns(QStringList* failures = nullptr);
    // The building step of "Make subtitles".
    bool makeSubtitles(SubtitleCueList& subtitles, SubtitleRun& run);
    // The lines of "Export for FA".
    QStringList faExportLines();

    // "Save All Speakers": replaces the document's speakers by the table's rows and, with a default
    // speaker, gives it to every turn whose speaker is not a listed marker.
    void saveAllSpeakers();
    // Marks the row as the default and rewrites the turns' speakers to it. A row that no longer
    // exists (rows were deleted, or a smaller document was loaded) leaves table and turns alone.
    void applyDefaultSpeaker(int row);

    // Rebuilds doc.speakerMarkers from the speaker table.
    void buildSpeakerList();
    // The small speaker grid beside the turn view: ID and name of every speaker of the document.
    struct OverviewRow {
        QString id;
        QString name;
    };
    QVector<OverviewRow> speakerOverview;
    void fillSpeakerOverview();
    // The items of both speaker menus: the speaker text of every speaker of the document.
    QStringList speakerMenuTexts() const;
    // Choosing a speaker from the speaker image's menu: the shown turn gets the item's whole text.
    void setShownTurnSpeaker(const QString& speakerText);
    // Moves a boundary of the shown turn (see shiftTurn).
    void shiftShownTurn(ShiftPart part, std::int32_t deltaMs);

    bool hasShownTurn() const { return bool(doc.currentTurn) && doc.turnIndex >= 0; }
    int turnCount() const { return doc.hasDocument() ? doc.dialogue.count() : 0; }

    // ---- naming the speakers of the turns at once (see SpeakerNaming.h)
    // The distinct speakers of the turns, in order of first appearance ("Speakers in this transcript").
    QVector<TranscriptSpeaker> transcriptSpeakers() const;
    // "Name this speaker everywhere", one step: choice (trimmed) is, in this order of preference, an
    // entry of the speaker table by its speaker text "ID - name", another speaker of the turns (the
    // two are merged), an entry of the table by its name, or else a new name, which becomes a new row
    // with the next free "SP_" ID. Every turn whose speaker is exactly `from` gets the entry's speaker text
    // and every marker "[from]" in the transcriptions its marker; the speaker table is written into
    // the document as "Save All Speakers" writes it, without the default speaker's rewrite, so that
    // the document holds the speaker the turns now name. A name that a turn cannot carry raises
    // SpeakerNameError, a `from` that no turn and no marker has NotFoundError; nothing changes then.
    struct NamedSpeaker {
        QString speakerText;
        SpeakerRenaming renamed;
        bool addedRow = false;
    };
    NamedSpeaker nameSpeakerEverywhere(const QString& from, const QString& choice);
    // The same with `to` (trimmed) taken as the turns' new speaker as it is, the speaker table left
    // alone: quillet-cli's rename-speaker.
    SpeakerRenaming renameSpeakerEverywhere(const QString& from, const QString& to);
    // "Renamed N turns and M markers".
    static QString renamingReport(const SpeakerRenaming& renamed);

private:
    TurnDetails showDetails(TurnDetails details);
    TurnDetails readShownTurn(const std::function<TurnDetails()>& read);
    // Runs command as one step of the history, recorded by recorder (whose watches the caller set);
    // a step that fails half-way is kept as far as it went. Commands run inside a step are part of it.
    void writeSpeakerTable();
    void runStep(StepRecorder& recorder, const std::function<void()>& command,
                 const std::function<QString()>& name, int firstTurn, bool speakersChanged = false);
    bool insideStep() const { return stepDepth_ > 0; }
    bool recordsSteps() const { return keepsHistory && !insideStep(); }
    std::optional<HistoryMove> afterHistoryMove(const HistoryStep* step);
    void writeSpeakerElement(int row);
    void writeSpeakerRows();
    bool speakerInTurns(const QString& speaker, bool orInMarkers) const;
    void requireSpeakerInTurns(const QString& from) const;
    SpeakerRenaming renameInOneStep(const QString& from, const QString& to, bool writeTable);

    int stepDepth_ = 0;
    QString shownText_; // what the editor got when the turn was last shown or stored
};
