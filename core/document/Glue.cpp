#include "document/obCXML.h"

#include <QVector>

namespace {

// Everything of both turns is read before anything is written, so a bad value in either turn
// stops the glue with the document unchanged.
void mergeRemovedIntoKept(TCXMLfile& doc, int keptIndex) {
    const TXMLTurn kept = doc.deDialoog.item(keptIndex);
    const TXMLTurn removed = doc.deDialoog.item(keptIndex + 1);
    (void)kept.startTime();
    (void)kept.endTime();
    (void)removed.startTime();
    const std::int32_t endTime = removed.endTime();

    const QString transcription =
        kept.transcription().utterance() + QLatin1Char(' ') + removed.transcription().utterance();
    const QString recognition =
        kept.recognition().utterance() + QLatin1Char(' ') + removed.recognition().utterance();
    const TXMLWordList removedWords = removed.recognition().words();
    const int wordCount = removedWords.count();
    QVector<TXMLWordValues> words;
    words.reserve(wordCount);
    for (int i = 0; i < wordCount; ++i)
        words.push_back(readWordValues(removedWords.item(i)));

    doc.deTurn = kept;
    doc.wegTurn = removed;
    doc.deTurn->setEndTime(endTime);
    doc.deTurn->transcription().setUtterance(transcription);
    doc.deTurn->recognition().setUtterance(recognition);
    // The moved words are numbered by their place in the removed turn, from 0.
    TXMLWordList keptWords = doc.deTurn->recognition().words();
    for (int i = 0; i < wordCount; ++i) {
        doc.eenWoord = keptWords.add();
        doc.eenWoord->setNr(i);
        writeWordValues(*doc.eenWoord, words[i]);
    }
    doc.deDialoog.deleteAt(keptIndex + 1);
    doc.aantalTurns = doc.deDialoog.count();
}

} // namespace

void TCXMLfile::GlueWithPrev() {
    if (turnNum <= 0 || turnNum >= deDialoog.count())
        return;
    mergeRemovedIntoKept(*this, turnNum - 1);
    turnNum = turnNum - 1;
}

void TCXMLfile::GlueWithNext() {
    if (turnNum < 0 || turnNum >= deDialoog.count() - 1)
        return;
    mergeRemovedIntoKept(*this, turnNum);
}
