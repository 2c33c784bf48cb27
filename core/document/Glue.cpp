/*
 * Glues two neighbouring turns into the earlier one. The earlier turn keeps its start time and
 * takes the later turn's end time. Its transcription and recognition utterances each become both
 * texts joined by a space, and the later turn's recognised words are appended to its own. Then the
 * later turn is deleted, and the current turn and word cursors are left on the result.
 */
#include "document/TranscriptDocument.h"

namespace {

// Everything of both turns is read before anything is written, so a bad value in either turn
// stops the glue with the document unchanged.
void mergeRemovedIntoKept(TranscriptDocument& doc, int keptIndex) {
    const TurnElement kept = doc.dialogue.item(keptIndex);
    const TurnElement removed = doc.dialogue.item(keptIndex + 1);
    (void)kept.startTime();
    (void)kept.endTime();
    (void)removed.startTime();
    const std::int32_t endTime = removed.endTime();

    const QString transcription =
        kept.transcription().utterance() + QLatin1Char(' ') + removed.transcription().utterance();
    const QString recognition =
        kept.recognition().utterance() + QLatin1Char(' ') + removed.recognition().utterance();
    const QVector<WordElementValues> words = readAllWordValues(removed.recognition().words());

    doc.currentTurn = kept;
    // Holding the later turn in a cursor before deleteAt parks it instead of freeing it, so it can
    // still be read after the glue.
    doc.removedTurn = removed;
    doc.currentTurn->setEndTime(endTime);
    doc.currentTurn->transcription().setUtterance(transcription);
    doc.currentTurn->recognition().setUtterance(recognition);
    if (const WordElement last = appendWordsNumberedFromZero(doc.currentTurn->recognition().words(), words))
        doc.currentWord = last;
    doc.dialogue.deleteAt(keptIndex + 1);
}

} // namespace

void TranscriptDocument::glueWithPrevious() {
    if (turnIndex <= 0 || turnIndex >= dialogue.count())
        return;
    mergeRemovedIntoKept(*this, turnIndex - 1);
    // The kept turn is the previous one, so the current index follows it down: gluing turn 5 with
    // its predecessor leaves turnIndex at 4.
    turnIndex = turnIndex - 1;
}

void TranscriptDocument::glueWithNext() {
    // The last turn has no next one: with 3 turns, only indices 0 and 1 pass this check.
    if (turnIndex < 0 || turnIndex >= dialogue.count() - 1)
        return;
    mergeRemovedIntoKept(*this, turnIndex);
}
