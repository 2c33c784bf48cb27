#include "document/obCXML.h"

#include <QVector>

namespace {

struct CopiedWord {
    std::int32_t startMs = 0;
    std::int32_t endMs = 0;
    std::int32_t prob = 0;
    QString prefix;
    QString postfix;
    QString nonVerbal;
    QString text;
};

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
    QVector<CopiedWord> words;
    words.reserve(wordCount);
    for (int i = 0; i < wordCount; ++i) {
        const TXMLWord word = removedWords.item(i);
        words.push_back({word.startMs(), word.endMs(), word.prob(), word.prefix(), word.postfix(),
                         word.nonVerbal(), word.text()});
    }

    doc.deTurn = kept;
    doc.wegTurn = removed;
    doc.deTurn->setEndTime(endTime);
    doc.deTurn->transcription().setUtterance(transcription);
    doc.deTurn->recognition().setUtterance(recognition);
    // The moved words are numbered by their place in the removed turn, from 0.
    TXMLWordList keptWords = doc.deTurn->recognition().words();
    for (int i = 0; i < wordCount; ++i) {
        const CopiedWord& source = words[i];
        doc.eenWoord = keptWords.add();
        doc.eenWoord->setNr(i);
        doc.eenWoord->setStartMs(source.startMs);
        doc.eenWoord->setEndMs(source.endMs);
        doc.eenWoord->setProb(source.prob);
        doc.eenWoord->setPrefix(source.prefix);
        doc.eenWoord->setPostfix(source.postfix);
        doc.eenWoord->setNonVerbal(source.nonVerbal);
        doc.eenWoord->setText(source.text);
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
