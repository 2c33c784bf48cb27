#include "document/TurnView.h"

#include "common/TextRules.h"
#include "document/obCXML.h"

#include <QRegularExpression>

namespace {

void readDetails(TCXMLfile& doc, bool glueTurns, TurnDetails& details) {
    const TXMLTurn turn = *doc.deTurn;
    details.transcription = turn.transcription().utterance();
    details.recognition = turn.recognition().utterance();
    details.speaker = turn.speakerId();
    details.startTime = turn.startTime();
    details.endTime = shownTurnEnd(doc, glueTurns);
    details.turnNumber = doc.turnNum + 1;
}

} // namespace

std::int32_t shownTurnEnd(const TCXMLfile& doc, bool glueTurns) {
    if (glueTurns && doc.turnNum < doc.deDialoog.count() - 1)
        return doc.deDialoog.item(doc.turnNum + 1).startTime();
    return doc.deDialoog.item(doc.turnNum).endTime();
}

TurnDetails showTurn(TCXMLfile& doc, bool glueTurns) {
    doc.deTurn = doc.deDialoog.item(doc.turnNum);
    TurnDetails details;
    const TXMLWordList words = doc.deTurn->recognition().words();
    const int n = words.count();
    details.recognisedWords.reserve(n);
    for (int i = 0; i < n; ++i) {
        doc.eenWoord = words.item(i);
        details.recognisedWords.push_back(
            {doc.eenWoord->text(), doc.eenWoord->startMs(), doc.eenWoord->endMs()});
    }
    readDetails(doc, glueTurns, details);
    return details;
}

TurnDetails showTurnDetails(TCXMLfile& doc, bool glueTurns) {
    TurnDetails details;
    readDetails(doc, glueTurns, details);
    return details;
}

QString cleanEditorText(const QString& editorText) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString text = editorText.split(lineBreak).join(QStringLiteral("\r\n"));
    text.replace(QChar(0x11), u' ');
    text.replace(QChar(0x13), u' ');
    foldBlanks(text);
    return trimControl(text);
}

void storeTurnText(TCXMLfile& doc, const QString& editorText) {
    doc.deTurn->transcription().setUtterance(cleanEditorText(editorText));
}
