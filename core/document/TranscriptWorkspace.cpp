#include "document/TranscriptWorkspace.h"

#include "common/Errors.h"
#include "common/FileNames.h"
#include "subtitles/SubtitleExport.h"
#include "subtitles/TextExports.h"

#include <QFileInfo>

namespace {

int modulo(int value, int n) {
    const int r = value % n;
    return r < 0 ? r + n : r;
}

} // namespace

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
    return current;
}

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
    const QString previousName = doc.fileName;
    try {
        doc.readFile(fileName);
    } catch (...) {
        // The open document stays, and so does the file it is saved to: a save must never write it
        // over the transcript that could not be read.
        doc.fileName = previousName;
        throw;
    }
    if (loadMedia)
        loadMedia(doc);
    speakerTable.fillFromDocument(doc.speakers);
    buildSpeakerList();
    fillSpeakerOverview();
    if (doc.dialogue.count() == 0) {
        doc.currentTurn.clear();
        doc.turnIndex = -1;
        editorText.clear();
        shownText_.clear();
        return {};
    }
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
    const QString transcript = importedTranscriptName(input);
    refuseWritingOverInput(input, transcript);
    const QFileInfo existing(transcript);
    if (!overwrite && (existing.exists() || existing.isSymLink()))
        throw TranscriptExistsError(QStringLiteral("\"%1\" exists already: importing \"%2\" would replace it")
                                        .arg(transcript, input));
    importWith(format, doc, input);
    std::vector<qsizetype> skipped = std::move(doc.skippedBlockLines);
    doc.skippedBlockLines.clear();
    // The transcript is read back as any other is opened. The tree the import built goes first, so
    // that two trees of a long recording never take memory at once.
    doc.releaseTree();
    openDocument(doc.fileName, 0, loadMedia);
    return skipped;
}

TurnDetails TranscriptWorkspace::showDetails(TurnDetails details) {
    editorText = details.transcription;
    shownText_ = editorText;
    return details;
}

TurnDetails TranscriptWorkspace::showTurn() {
    return showDetails(::showTurn(doc, glueTurns));
}

TurnDetails TranscriptWorkspace::showTurnDetails() {
    if (!hasShownTurn())
        return {};
    return showDetails(::showTurnDetails(doc, glueTurns));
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
    if (doc.turnIndex > n - 1)
        doc.turnIndex = n - 1;
    if (doc.turnIndex < 0)
        doc.turnIndex = 0;
    return showTurn();
}

void TranscriptWorkspace::storeTurnText() {
    if (!hasShownTurn())
        return;
    ::storeTurnText(doc, editorText);
    shownText_ = editorText;
}

void TranscriptWorkspace::storeEditedText() {
    if (editorText != shownText_)
        storeTurnText();
}

TurnDetails TranscriptWorkspace::moveToTurn(int index) {
    const int n = turnCount();
    if (n == 0 || !hasShownTurn())
        return {};
    if (index < 0 || index >= n)
        throw IndexError(
            QStringLiteral("Turn %1 does not exist: the transcript has %2 turns").arg(index + 1).arg(n));
    storeTurnText();
    doc.turnIndex = index;
    return showTurn();
}

void TranscriptWorkspace::saveXML(const QString& fileName) {
    storeTurnText();
    doc.tidyTurns();
    doc.writeFile(fileName);
    doc.fileOnDisk = readFingerprint(fileName);
}

TurnDetails TranscriptWorkspace::restructure(unsigned steps) {
    storeEditedText();
    if (steps & DeleteEmptyTurns)
        doc.deleteEmptyTurns();
    if (steps & MakeTurnPerSpeaker)
        doc.makeTurnPerSpeaker();
    if (steps & GlueSameSpeakers)
        doc.glueSameSpeakers();
    return showCurrentTurnAgain();
}

TurnDetails TranscriptWorkspace::glueWithPrevious() {
    storeEditedText();
    doc.glueWithPrevious();
    return showTurnDetails();
}

TurnDetails TranscriptWorkspace::glueWithNext() {
    storeEditedText();
    doc.glueWithNext();
    return showTurnDetails();
}

std::int32_t TranscriptWorkspace::searchAndReplace(const QString& search, const QString& replacement) {
    storeTurnText();
    const std::int32_t count = doc.searchAndReplace(search, replacement);
    showTurnDetails();
    return count;
}

QString TranscriptWorkspace::replacementReport(std::int32_t count, const QString& search,
                                               const QString& replacement) {
    return QStringLiteral("%1 replacements of \"%2\" by \"%3\"").arg(count).arg(search, replacement);
}

QStringList TranscriptWorkspace::alignAllTurns(QStringList* failures) {
    storeEditedText();
    const TurnElement shown = doc.currentTurn.get();
    QStringList report;
    try {
        report = doc.alignAllTurns(failures);
    } catch (...) {
        doc.currentTurn = shown;
        throw;
    }
    doc.currentTurn = shown;
    return report;
}

bool TranscriptWorkspace::makeSubtitles(SubtitleCueList& subtitles, SubtitleRun& run) {
    storeEditedText();
    return ::makeSubtitles(doc, subtitles, run);
}

QStringList TranscriptWorkspace::faExportLines() {
    storeEditedText();
    return ::faExportLines(doc);
}

void TranscriptWorkspace::saveAllSpeakers() {
    const int n = speakerTable.rowCount();
    while (doc.speakers.count() > 0)
        doc.speakers.deleteAt(0);
    while (doc.speakers.count() < n)
        doc.speakers.add();
    if (speakerTable.rewriteSpeakers && speakerTable.defaultRow != -1)
        applyDefaultSpeaker(speakerTable.defaultRow);
    for (int i = 0; i < n; ++i) {
        SpeakerElement speaker = doc.speakers.item(i);
        const SpeakerTable::Row& cells = speakerTable.row(i);
        speaker.setId(cells[SpeakerTable::Id]);
        speaker.setSex(cells[SpeakerTable::Gender]);
        speaker.setName(cells[SpeakerTable::Name]);
        speaker.setRole(cells[SpeakerTable::Role]);
        speaker.setDescription(cells[SpeakerTable::Description]);
        speaker.setContext(cells[SpeakerTable::Setting]);
    }
    fillSpeakerOverview();
    buildSpeakerList();
    // Applied again now that the marker list holds the table's speakers: the first pass, asked for
    // by "Set speakers to default", ran against the markers of the speakers as last loaded or saved.
    if (speakerTable.defaultRow != -1)
        applyDefaultSpeaker(speakerTable.defaultRow);
}

void TranscriptWorkspace::applyDefaultSpeaker(int row) {
    if (row < 0 || row >= speakerTable.rowCount())
        return;
    speakerTable.markDefault(row);
    const QString text = speakerTable.speakerText(row);
    storeTurnText();
    fillSpeakerOverview();
    buildSpeakerList();
    doc.giveSpeakerToUnlistedTurns(text);
}

void TranscriptWorkspace::buildSpeakerList() {
    doc.speakerMarkers = speakerTable.speakerMarkers();
}

void TranscriptWorkspace::fillSpeakerOverview() {
    const int n = doc.speakers.count();
    speakerOverview.resize(n);
    for (int i = 0; i < n; ++i) {
        const SpeakerElement speaker = doc.speakers.item(i);
        speakerOverview[i] = {speaker.id(), speaker.name()};
    }
}

QStringList TranscriptWorkspace::speakerMenuTexts() const {
    QStringList texts;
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
    if (hasShownTurn())
        doc.currentTurn->setSpeakerId(speakerText);
}
