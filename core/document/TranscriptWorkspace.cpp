/*
 * Ties the open transcript document, its undo history, the editor's text and the speaker table
 * together. Each editing command first stores what was typed, then sets up a StepRecorder that
 * watches the parts of the tree it will change, runs the change through runStep, which pushes one
 * named history step, and finally shows a turn again. Tidying done while showing, storing
 * unchanged text or saving is folded into the current history state with amendCurrentState and
 * never becomes a step of its own. editorText and shownText_ are compared to tell whether the user
 * typed. Speaker table rows are written into the document's speakers, and the speaker overview and
 * marker list are rebuilt from them.
 */
#include "document/TranscriptWorkspace.h"

#include "common/Errors.h"
#include "common/FileNames.h"
#include "common/TextRules.h"
#include "document/TurnEditing.h"
#include "subtitles/SubtitleExport.h"
#include "subtitles/TextExports.h"

#include <QFileInfo>

namespace {

// A remainder that is never negative for positive n: modulo(-1, 5) gives r = -1 and returns 4. n
// must be greater than zero.
int modulo(int value, int n) {
    const int r = value % n;
    return r < 0 ? r + n : r;
}

// The turn that a step's first change lies in (or before), for a step whose commands do not say.
int firstChangedTurn(const ChangeGroup& group, pugi::xml_node dialogue) {
    // Only the first change anchored at the dialogue element counts; changes anchored elsewhere,
    // such as at the speakers, are skipped.
    for (const NodeChange& change : group.changes) {
        if (change.anchor != dialogue)
            continue;
        // The position is a child-node index under the dialogue: the first step of the change's
        // path when it has one, otherwise the point after which the change starts.
        const int position = change.path.empty() ? change.startAfter : change.path.front().second;
        int turn = 0;
        int index = 0;
        // Counts only element children before that position, so comment or text nodes between
        // turns do not shift the result: position 3 over the children turn, comment, turn gives
        // turn 2.
        for (pugi::xml_node child = dialogue.first_child(); child && index < position;
             child = child.next_sibling(), ++index) {
            if (child.type() == pugi::node_element)
                ++turn;
        }
        return turn;
    }
    // No change lies under the dialogue, so the step is placed at turn 0.
    return 0;
}

// Only a single flag gets its own name; any combination of two or more flags falls through to
// "Restructure".
QString restructureName(unsigned steps) {
    switch (steps) {
    case DeleteEmptyTurns:
        return QStringLiteral("Delete Empty Turns");
    case MakeTurnPerSpeaker:
        return QStringLiteral("Make a turn/speaker");
    case GlueSameSpeakers:
        return QStringLiteral("Glue turns with same speaker");
    default:
        return QStringLiteral("Restructure");
    }
}

} // namespace

// Previous, Next and Back10 wrap around, while Forward10 stops at the last turn. With n = 25,
// Back10 from 3 gives modulo(-7, 25) = 18, and Forward10 from 20 gives 24.
int turnAfterMove(TurnMove move, int current, int n) {
    switch (move) {
    case TurnMove::Previous:
        return modulo(current - 1, n);
    case TurnMove::Next:
        return modulo(current + 1, n);
    case TurnMove::Back10:
        return modulo(current - 10, n);
    case TurnMove::Forward10:
        return current + 10 >= n ? n - 1 : current + 10;
    }
    // Reached only for a value outside the enumeration.
    return current;
}

// Both values are read only for their side effect: by the reading rules, a getter creates an
// absent attribute or child empty, so both exist afterwards.
void TranscriptWorkspace::readMediaName(TranscriptDocument& doc) {
    (void)doc.audioFile.uri();
    (void)doc.audioFile.filename();
}

TurnDetails TranscriptWorkspace::openDocument(const QString& fileName, int firstTurn,
                                              const MediaLoader& loadMedia) {
    // Reading a missing file would keep the open document under the new name, and a later save
    // would write it there; the user meant another transcript, so that is an error.
    if (!QFileInfo::exists(fileName))
        throw FileError(QStringLiteral("Cannot open \"%1\": no such file").arg(fileName));
    // Kept so that a failed read can restore doc.fileName, which the read may already have
    // changed.
    const QString previousName = doc.fileName;
    try {
        doc.readFile(fileName);
    } catch (...) {
        // The open document stays, and so does the file it is saved to: a save must never write it
        // over the transcript that could not be read.
        doc.fileName = previousName;
        throw;
    }
    // The previous document's history is dropped only after the new file was read successfully.
    history.clear();
    if (loadMedia)
        loadMedia(doc);
    // The order matters: buildSpeakerList takes its markers from the table, so the table is filled
    // from the document first.
    speakerTable.fillFromDocument(doc.speakers);
    buildSpeakerList();
    fillSpeakerOverview();
    // With no turns, nothing is shown and turnIndex -1 marks that; firstTurn is then not checked
    // at all.
    if (doc.dialogue.count() == 0) {
        doc.currentTurn.clear();
        doc.turnIndex = -1;
        editorText.clear();
        shownText_.clear();
        return {};
    }
    // firstTurn is 0-based while the message counts from 1. The new document is already in place
    // when this throws.
    if (firstTurn < 0 || firstTurn >= doc.dialogue.count())
        throw IndexError(QStringLiteral("Turn %1 does not exist: \"%2\" has %3 turns")
                             .arg(firstTurn + 1)
                             .arg(fileName)
                             .arg(doc.dialogue.count()));
    doc.turnIndex = firstTurn;
    return showTurn();
}

std::vector<qsizetype> TranscriptWorkspace::importAndOpen(ImportFormat format, const QString& input,
                                                          const MediaLoader& loadMedia, bool overwrite) {
    // The transcript's name is derived from the input name, and refuseWritingOverInput runs before
    // any other check or write.
    const QString transcript = importedTranscriptName(input);
    refuseWritingOverInput(input, transcript);
    const QFileInfo existing(transcript);
    // A dangling symlink reports exists() as false, so isSymLink is checked too. Without
    // overwrite, either case refuses the import.
    if (!overwrite && (existing.exists() || existing.isSymLink()))
        throw TranscriptExistsError(QStringLiteral("\"%1\" exists already: importing \"%2\" would replace it")
                                        .arg(transcript, input));
    importWith(format, doc, input);
    // The skipped lines are taken out before the document is opened again; clear leaves the
    // moved-from vector known to be empty.
    std::vector<qsizetype> skipped = std::move(doc.skippedBlockLines);
    doc.skippedBlockLines.clear();
    // The transcript is read back as any other is opened. The tree the import built goes first, so
    // that two trees of a long recording never take memory at once.
    doc.releaseTree();
    // Reopening starts at the first turn and clears the history, so the import itself cannot be
    // undone.
    openDocument(doc.fileName, 0, loadMedia);
    return skipped;
}

// The two texts are made equal, so until the user types, storeTurnText sees no edit and only
// tidies.
TurnDetails TranscriptWorkspace::showDetails(TurnDetails details) {
    editorText = details.transcription;
    shownText_ = editorText;
    return details;
}

// Reading a turn to show it fills in the parts that it lacks (a turn made by splitting has no
// recognition yet). That belongs to the state the turn is shown in, as the tidying before a save
// does, so that undo and redo later give back exactly what a save would have written.
TurnDetails TranscriptWorkspace::readShownTurn(const std::function<TurnDetails()>& read) {
    const int n = doc.dialogue.count();
    // Recording happens only when there is a state to amend, no step is running and the turn index
    // is valid; otherwise the element is not watched.
    StepRecorder filling(history.stepCount() > 0 && !insideStep() && doc.turnIndex >= 0 && doc.turnIndex < n);
    if (filling.isActive())
        filling.watchElement(doc.dialogue.node(), doc.dialogue.item(doc.turnIndex).node());
    TurnDetails details = read();
    // The parts filled in join the current history state instead of becoming a step of their own.
    history.amendCurrentState(filling.finish(history));
    return showDetails(std::move(details));
}

TurnDetails TranscriptWorkspace::showTurn() {
    return readShownTurn([&] { return ::showTurn(doc, glueTurns); });
}

TurnDetails TranscriptWorkspace::showTurnDetails() {
    // Without a shown turn nothing is read, empty details come back and the editor keeps its text.
    if (!hasShownTurn())
        return {};
    return readShownTurn([&] { return ::showTurnDetails(doc, glueTurns); });
}

TurnDetails TranscriptWorkspace::showCurrentTurnAgain() {
    const int n = doc.dialogue.count();
    if (n == 0) {
        doc.currentTurn.clear();
        doc.turnIndex = -1;
        editorText.clear();
        shownText_.clear();
        return {};
    }
    // Clamps an index left out of range by a change that removed turns: index 7 after the dialogue
    // shrinks to 5 turns becomes 4.
    if (doc.turnIndex > n - 1)
        doc.turnIndex = n - 1;
    if (doc.turnIndex < 0)
        doc.turnIndex = 0;
    return showTurn();
}

void TranscriptWorkspace::runStep(StepRecorder& recorder, const std::function<void()>& command,
                                  const std::function<QString()>& name, int firstTurn, bool speakersChanged) {
    // keep runs after success and after failure alike, so changes made before an exception still
    // become an undoable step. An empty group pushes nothing, and firstTurn -1 means the turn is
    // taken from the changes.
    const auto keep = [&] {
        ChangeGroup group = recorder.finish(history);
        if (group.changes.empty())
            return;
        if (firstTurn < 0)
            firstTurn = firstChangedTurn(group, doc.dialogue.node());
        history.push(name(), firstTurn, std::move(group), speakersChanged);
    };
    // onStepStarting is called only when the step is recorded.
    if (recorder.isActive() && onStepStarting)
        onStepStarting();
    // stepDepth_ makes insideStep() true during the command, so nested recorders stay inactive; it
    // is lowered again before keep in both paths.
    ++stepDepth_;
    try {
        command();
    } catch (...) {
        --stepDepth_;
        keep();
        throw;
    }
    --stepDepth_;
    keep();
}

void TranscriptWorkspace::storeTurnText() {
    if (!hasShownTurn())
        return;
    const int t = doc.turnIndex;
    // Equal texts mean nothing was typed since the turn was shown.
    if (editorText == shownText_) {
        // Nothing typed: storing only tidies what was shown (line breaks, blanks), which belongs to
        // the state as showing does.
        StepRecorder tidying(history.stepCount() > 0 && !insideStep());
        tidying.watchElement(doc.dialogue.node(), doc.currentTurn->node());
        ::storeTurnText(doc, editorText);
        history.amendCurrentState(tidying.finish(history));
        return;
    }
    // Typed text becomes its own named step, placed at this turn.
    StepRecorder recorder(recordsSteps());
    recorder.watchElement(doc.dialogue.node(), doc.currentTurn->node());
    runStep(
        recorder, [&] { ::storeTurnText(doc, editorText); },
        [t] { return QStringLiteral("Edit turn %1").arg(t + 1); }, t);
    // Afterwards the texts match, so another store goes down the tidying path.
    shownText_ = editorText;
}

void TranscriptWorkspace::storeEditedText() {
    // Stores only when something was typed; otherwise even the tidying is skipped.
    if (editorText != shownText_)
        storeTurnText();
}

TurnDetails TranscriptWorkspace::moveToTurn(int index) {
    const int n = turnCount();
    // With no turns or no shown turn, nothing moves and no error is raised.
    if (n == 0 || !hasShownTurn())
        return {};
    if (index < 0 || index >= n)
        throw IndexError(
            QStringLiteral("Turn %1 does not exist: the transcript has %2 turns").arg(index + 1).arg(n));
    // The text must be stored while turnIndex still names the turn it was typed into.
    storeTurnText();
    doc.turnIndex = index;
    return showTurn();
}

void TranscriptWorkspace::saveXML(const QString& fileName) {
    // Typed text is stored first so that the tidying also covers it.
    storeTurnText();
    // The tidying belongs to the state it is saved from: undo past it takes it back with the step
    // before, redo past it with the step after. Without steps there is nothing to keep it for.
    StepRecorder tidying(history.stepCount() > 0 && !insideStep());
    // The whole dialogue is watched because tidyTurns may change any turn.
    tidying.watchElement(doc.dialogue.node(), doc.dialogue.node());
    doc.tidyTurns();
    history.amendCurrentState(tidying.finish(history));
    doc.writeFile(fileName);
    // If writeFile throws, neither the fingerprint nor the saved mark changes; both follow only a
    // completed write.
    doc.fileOnDisk = readFingerprint(fileName);
    history.markSaved();
}

std::optional<TranscriptWorkspace::HistoryMove>
TranscriptWorkspace::afterHistoryMove(const HistoryStep* step) {
    if (!step)
        return std::nullopt;
    // Only steps that changed speakers rebuild the speaker table, its buttons, the markers and the
    // overview.
    if (step->speakersChanged) {
        speakerTable.fillFromDocument(doc.speakers);
        speakerTable.refreshButtons();
        buildSpeakerList();
        fillSpeakerOverview();
    }
    HistoryMove move{step->name, {}};
    // A shown turn is read again into move.shown; otherwise showCurrentTurnAgain picks a valid
    // turn or clears, and move.shown stays empty.
    if (hasShownTurn())
        move.shown = showTurn();
    else
        showCurrentTurnAgain();
    return move;
}

std::optional<TranscriptWorkspace::HistoryMove> TranscriptWorkspace::undo() {
    // Text typed so far is stored first, so it becomes the step that this undo takes back.
    storeEditedText();
    return afterHistoryMove(history.undo(doc));
}

std::optional<TranscriptWorkspace::HistoryMove> TranscriptWorkspace::redo() {
    storeEditedText();
    return afterHistoryMove(history.redo(doc));
}

// steps is a set of bits; the chosen parts always run in the order delete, one turn per speaker,
// glue, all within one step.
TurnDetails TranscriptWorkspace::restructure(unsigned steps) {
    storeEditedText();
    StepRecorder recorder(recordsSteps());
    // With no bounds, every turn under the dialogue is watched.
    recorder.watchChildren(doc.dialogue.node());
    runStep(
        recorder,
        [&] {
            if (steps & DeleteEmptyTurns)
                doc.deleteEmptyTurns();
            if (steps & MakeTurnPerSpeaker)
                doc.makeTurnPerSpeaker();
            if (steps & GlueSameSpeakers)
                doc.glueSameSpeakers();
        },
        [steps] { return restructureName(steps); }, -1);
    // The number of turns may have shrunk, and showCurrentTurnAgain clamps the index.
    return showCurrentTurnAgain();
}

TurnDetails TranscriptWorkspace::glueWithPrevious() {
    storeEditedText();
    const int t = doc.turnIndex;
    StepRecorder recorder(recordsSteps());
    // Only the two turns involved are watched, and only when both exist; for the first turn,
    // nothing is watched.
    if (t > 0 && t < doc.dialogue.count())
        recorder.watchChildren(doc.dialogue.node(), doc.dialogue.item(t - 1).node(),
                               doc.dialogue.item(t).node());
    runStep(
        recorder, [&] { doc.glueWithPrevious(); }, [] { return QStringLiteral("Glue with previous turn"); },
        t - 1);
    return showTurnDetails();
}

TurnDetails TranscriptWorkspace::glueWithNext() {
    storeEditedText();
    const int t = doc.turnIndex;
    StepRecorder recorder(recordsSteps());
    // Watched only when turn t has a next turn.
    if (t >= 0 && t < doc.dialogue.count() - 1)
        recorder.watchChildren(doc.dialogue.node(), doc.dialogue.item(t).node(),
                               doc.dialogue.item(t + 1).node());
    runStep(
        recorder, [&] { doc.glueWithNext(); }, [] { return QStringLiteral("Glue with next turn"); }, t);
    return showTurnDetails();
}

std::int32_t TranscriptWorkspace::searchAndReplace(const QString& search, const QString& replacement) {
    storeTurnText();
    StepRecorder recorder(recordsSteps());
    int turns = 0;
    std::int32_t count = 0;
    const pugi::xml_node dialogue = doc.dialogue.node();
    runStep(
        recorder,
        [&] {
            // The callback is called once for each changed turn, counting it and watching only
            // that turn's utterance.
            count = doc.searchAndReplace(search, replacement, [&](int turn) {
                ++turns;
                // A replacement changes the text and nothing else: the step keeps only texts.
                recorder.watchElement(dialogue,
                                      doc.dialogue.item(turn).transcription().node().child("utterance"));
            });
        },
        [&] {
            // The name is built after the command has run, so the count is final: 1 gives "1
            // turn", 3 gives "3 turns".
            return QStringLiteral("Replace '%1' by '%2' (%3 %4)")
                .arg(search, replacement)
                .arg(turns)
                .arg(turns == 1 ? QStringLiteral("turn") : QStringLiteral("turns"));
        },
        -1);
    // Refreshes the editor with the replaced text; the details returned here are not used.
    showTurnDetails();
    return count;
}

QString TranscriptWorkspace::replacementReport(std::int32_t count, const QString& search,
                                               const QString& replacement) {
    return QStringLiteral("%1 replacements of \"%2\" by \"%3\"").arg(count).arg(search, replacement);
}

QStringList TranscriptWorkspace::alignAllTurns(QStringList* failures) {
    storeEditedText();
    // The shown turn is remembered because aligning can move doc.currentTurn; it is restored after
    // both success and failure.
    const TurnElement shown = doc.currentTurn.get();
    QStringList report;
    StepRecorder recorder(recordsSteps());
    recorder.watchChildren(doc.dialogue.node());
    try {
        runStep(
            recorder, [&] { report = doc.alignAllTurns(failures); },
            [] { return QStringLiteral("Align all turns"); }, -1);
    } catch (...) {
        doc.currentTurn = shown;
        throw;
    }
    doc.currentTurn = shown;
    return report;
}

// Returns whether subtitles were made; the whole dialogue is watched as one step.
bool TranscriptWorkspace::makeSubtitles(SubtitleCueList& subtitles, SubtitleRun& run) {
    storeEditedText();
    bool made = false;
    StepRecorder recorder(recordsSteps());
    recorder.watchChildren(doc.dialogue.node());
    runStep(
        recorder, [&] { made = ::makeSubtitles(doc, subtitles, run); },
        [] { return QStringLiteral("Make subtitles"); }, -1);
    return made;
}

QStringList TranscriptWorkspace::faExportLines() {
    // Stored first so that the export includes text typed into the editor.
    storeEditedText();
    return ::faExportLines(doc);
}

void TranscriptWorkspace::saveAllSpeakers() {
    // The shown turn's text is its own step; this one changes the speakers and the turns' speakers.
    storeTurnText();
    StepRecorder recorder(recordsSteps());
    // The speakers element is watched whole, and all turns too, since the default speaker may
    // rewrite turns' speakers.
    recorder.watchElement(doc.speakers.node(), doc.speakers.node());
    recorder.watchChildren(doc.dialogue.node());
    runStep(
        recorder, [&] { writeSpeakerTable(); }, [] { return QStringLiteral("Save All Speakers"); }, -1, true);
}

// Every speaker element is deleted and n empty ones are added, then each is filled from its row.
void TranscriptWorkspace::writeSpeakerTable() {
    const int n = speakerTable.rowCount();
    while (doc.speakers.count() > 0)
        doc.speakers.deleteAt(0);
    while (doc.speakers.count() < n)
        doc.speakers.add();
    // The first pass runs only when the table asks for speakers to be rewritten.
    if (speakerTable.rewriteSpeakers && speakerTable.defaultRow != -1)
        applyDefaultSpeaker(speakerTable.defaultRow);
    for (int i = 0; i < n; ++i)
        writeSpeakerElement(i);
    fillSpeakerOverview();
    buildSpeakerList();
    // Applied again now that the marker list holds the table's speakers: the first pass, asked for
    // by "Set speakers to default", ran against the markers of the speakers as last loaded or saved.
    if (speakerTable.defaultRow != -1)
        applyDefaultSpeaker(speakerTable.defaultRow);
}

void TranscriptWorkspace::applyDefaultSpeaker(int row) {
    // A row outside the table is ignored silently.
    if (row < 0 || row >= speakerTable.rowCount())
        return;
    speakerTable.markDefault(row);
    const QString text = speakerTable.speakerText(row);
    storeTurnText();
    fillSpeakerOverview();
    buildSpeakerList();
    StepRecorder recorder(recordsSteps());
    recorder.watchChildren(doc.dialogue.node());
    runStep(
        recorder, [&] { doc.giveSpeakerToUnlistedTurns(text); },
        [] { return QStringLiteral("Default speaker"); }, -1);
}

void TranscriptWorkspace::buildSpeakerList() {
    doc.speakerMarkers = speakerTable.speakerMarkers();
}

void TranscriptWorkspace::fillSpeakerOverview() {
    // The overview is resized to the speaker count, and each entry holds that speaker's id and
    // name.
    const int n = doc.speakers.count();
    speakerOverview.resize(n);
    for (int i = 0; i < n; ++i) {
        const SpeakerElement speaker = doc.speakers.item(i);
        speakerOverview[i] = {speaker.id(), speaker.name()};
    }
}

QStringList TranscriptWorkspace::speakerMenuTexts() const {
    QStringList texts;
    // Without a document, nothing is read, because the getters would create elements.
    if (!doc.hasDocument())
        return texts;
    const int n = doc.speakers.count();
    for (int i = 0; i < n; ++i) {
        const SpeakerElement speaker = doc.speakers.item(i);
        texts << makeSpeakerText(speaker.id(), speaker.name());
    }
    return texts;
}

void TranscriptWorkspace::setShownTurnSpeaker(const QString& speakerText) {
    if (!hasShownTurn())
        return;
    const int t = doc.turnIndex;
    StepRecorder recorder(recordsSteps());
    // Only the shown turn is watched, since only its speaker changes.
    recorder.watchElement(doc.dialogue.node(), doc.currentTurn->node());
    runStep(
        recorder, [&] { doc.currentTurn->setSpeakerId(speakerText); },
        [t] { return QStringLiteral("Speaker of turn %1").arg(t + 1); }, t);
}

void TranscriptWorkspace::shiftShownTurn(ShiftPart part, std::int32_t deltaMs) {
    if (!hasShownTurn())
        return;
    const int t = doc.turnIndex;
    const int n = doc.dialogue.count();
    StepRecorder recorder(recordsSteps());
    // The neighbours are watched too because shifting a turn can move theirs; the bounds are
    // clamped, so turn 0 watches turns 0 to 1 and a single turn watches only itself.
    recorder.watchChildren(doc.dialogue.node(), doc.dialogue.item(std::max(t - 1, 0)).node(),
                           doc.dialogue.item(std::min(t + 1, n - 1)).node());
    runStep(
        recorder, [&] { shiftTurn(doc, t, part, deltaMs); },
        [t, part] {
            // The name follows the part: "Move the start of turn 4", "Move the end of turn 4" or
            // "Move turn 4".
            const QString what = part == ShiftPart::StartTime ? QStringLiteral("the start of turn %1")
                                 : part == ShiftPart::EndTime ? QStringLiteral("the end of turn %1")
                                                              : QStringLiteral("turn %1");
            return QStringLiteral("Move ") + what.arg(t + 1);
        },
        t);
}

void TranscriptWorkspace::writeSpeakerElement(int row) {
    // The columns map onto attributes of other names: Gender goes to sex and Setting to context.
    SpeakerElement speaker = doc.speakers.item(row);
    const SpeakerTable::Row& cells = speakerTable.row(row);
    speaker.setId(cells[SpeakerTable::Id]);
    speaker.setSex(cells[SpeakerTable::Gender]);
    speaker.setName(cells[SpeakerTable::Name]);
    speaker.setRole(cells[SpeakerTable::Role]);
    speaker.setDescription(cells[SpeakerTable::Description]);
    speaker.setContext(cells[SpeakerTable::Setting]);
}

// The table's rows become the document's speakers, as "Save All Speakers" writes them, but without
// the default speaker's rewrite of the turns.
void TranscriptWorkspace::writeSpeakerRows() {
    // Unlike writeSpeakerTable, existing elements are kept and overwritten, and only surplus ones
    // are removed from the end.
    const int n = speakerTable.rowCount();
    while (doc.speakers.count() > n)
        doc.speakers.deleteAt(doc.speakers.count() - 1);
    while (doc.speakers.count() < n)
        doc.speakers.add();
    for (int i = 0; i < n; ++i)
        writeSpeakerElement(i);
    fillSpeakerOverview();
    buildSpeakerList();
}

QVector<TranscriptSpeaker> TranscriptWorkspace::transcriptSpeakers() const {
    if (!doc.hasDocument())
        return {};
    return listTranscriptSpeakers(doc.dialogue);
}

bool TranscriptWorkspace::speakerInTurns(const QString& speaker, bool orInMarkers) const {
    // Reads through pugixml directly, which creates nothing for an absent attribute or child. The
    // speaker id is compared as UTF-8 bytes, and a marker is the name in square brackets.
    const QByteArray speakerUtf8 = speaker.toUtf8();
    const QString marker = QLatin1Char('[') + speaker + QLatin1Char(']');
    for (pugi::xml_node turn = doc.dialogue.node().child("turn"); turn; turn = turn.next_sibling("turn")) {
        if (speakerUtf8 == turn.attribute("speakerId").value())
            return true;
        if (orInMarkers && !speaker.isEmpty() &&
            QString::fromUtf8(turn.child("transcription").child("utterance").text().get()).contains(marker))
            return true;
    }
    return false;
}

// Checked before the editor's text is stored, so that a refused rename changes nothing; a marker
// only typed into the editor so far counts.
void TranscriptWorkspace::requireSpeakerInTurns(const QString& from) const {
    // A marker so far typed only into the editor counts as well.
    const bool inEditor =
        hasShownTurn() && !from.isEmpty() && editorText.contains(QLatin1Char('[') + from + QLatin1Char(']'));
    if (!inEditor && !speakerInTurns(from, true))
        throw NotFoundError(QStringLiteral("No turn and no speaker marker has the speaker \"%1\" in \"%2\"")
                                .arg(from, doc.fileName));
}

SpeakerRenaming TranscriptWorkspace::renameInOneStep(const QString& from, const QString& to,
                                                     bool writeTable) {
    SpeakerRenaming renamed;
    // Active whenever no step is running, even where other commands check recordsSteps().
    StepRecorder recorder(!insideStep());
    const pugi::xml_node dialogue = doc.dialogue.node();
    // The speakers element is watched only when table rows are written into it.
    if (writeTable)
        recorder.watchElement(doc.speakers.node(), doc.speakers.node());
    runStep(
        recorder,
        [&] {
            if (writeTable)
                writeSpeakerRows();
            // Only what changes is watched: copying whole turns, words and all, would cost more
            // than the rename itself.
            renamed =
                renameSpeaker(doc.dialogue, from, to, [&](int turn, bool speakerChanges, bool textChanges) {
                    // Each changed turn is watched only for what changes: its attributes for the
                    // speaker, its utterance for the text.
                    const pugi::xml_node node = doc.dialogue.item(turn).node();
                    if (speakerChanges)
                        recorder.watchAttributes(dialogue, node);
                    if (textChanges)
                        recorder.watchElement(dialogue, node.child("transcription").child("utterance"));
                });
        },
        [from] { return QStringLiteral("Name %1 everywhere").arg(from); }, -1, writeTable);
    // The shown turn may have changed; the editor follows it.
    showTurnDetails();
    return renamed;
}

TranscriptWorkspace::NamedSpeaker TranscriptWorkspace::nameSpeakerEverywhere(const QString& from,
                                                                             const QString& choice) {
    // Control characters are trimmed before the name is checked; an invalid name stops everything
    // before any change.
    const QString wanted = trimControl(choice);
    checkSpeakerName(wanted);
    NamedSpeaker named;
    const int row = speakerTable.findSpeaker(wanted);
    SpeakerFields added;
    // The order of choice is an exact table entry, a speaker already used in turns, the entry
    // findSpeaker matched, and otherwise a new row with the next free id.
    if (row >= 0 && speakerTable.speakerText(row) == wanted) {
        named.speakerText = speakerTable.speakerText(row);
    } else if (speakerInTurns(wanted, false)) {
        // Another speaker of the turns: the two become one.
        named.speakerText = wanted;
    } else if (row >= 0) {
        named.speakerText = speakerTable.speakerText(row);
    } else {
        added.id = speakerTable.nextFreeSpeakerId();
        // A new row takes the gender item at the default index of SpeakerFields.
        added.gender = SpeakerTable::genderItems()[added.genderIndex];
        added.name = wanted;
        named.speakerText = makeSpeakerText(added.id, added.name);
        named.addedRow = true;
    }
    // A table entry typed by hand may hold what a turn cannot.
    checkSpeakerName(named.speakerText);
    requireSpeakerInTurns(from);
    // The shown turn's edit is a step of its own, before the rename.
    storeTurnText();
    // The row is added only after every check has passed, so a refused rename leaves the table as
    // it was.
    if (named.addedRow)
        speakerTable.addSpeaker(added);
    // writeTable is true, so the table rows reach the document within the same step as the rename.
    named.renamed = renameInOneStep(from, named.speakerText, true);
    return named;
}

SpeakerRenaming TranscriptWorkspace::renameSpeakerEverywhere(const QString& from, const QString& to) {
    // Unlike nameSpeakerEverywhere, the table is neither consulted nor written.
    const QString speaker = trimControl(to);
    checkSpeakerName(speaker);
    requireSpeakerInTurns(from);
    storeTurnText();
    return renameInOneStep(from, speaker, false);
}

QString TranscriptWorkspace::renamingReport(const SpeakerRenaming& renamed) {
    // Reports the counts the rename returned, turns first and markers second.
    return QStringLiteral("Renamed %1 turns and %2 markers").arg(renamed.turns).arg(renamed.markers);
}
