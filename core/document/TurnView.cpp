/*
 * Reads the turn at doc.turnIndex into TurnDetails for the window and writes the editor's text
 * back into it. showTurn points doc.currentTurn at the turn and also collects its recognised
 * words. showTurnDetails and storeTurnText work on doc.currentTurn as it stands, so showTurn must
 * have run first.
 */
#include "document/TurnView.h"

#include "common/TextRules.h"
#include "document/TranscriptDocument.h"

#include <QRegularExpression>

namespace {

void readDetails(TranscriptDocument& doc, bool glueTurns, TurnDetails& details) {
    const TurnElement turn = *doc.currentTurn;
    details.transcription = turn.transcription().utterance();
    details.recognition = turn.recognition().utterance();
    details.speaker = turn.speakerId();
    details.startTime = turn.startTime();
    details.endTime = shownTurnEnd(doc, glueTurns);
    details.turnNumber = doc.turnIndex + 1;
}

} // namespace

// With glueTurns the shown end is the next turn's start. The last turn always shows its own end.
std::int32_t shownTurnEnd(const TranscriptDocument& doc, bool glueTurns) {
    if (glueTurns && doc.turnIndex < doc.dialogue.count() - 1)
        return doc.dialogue.item(doc.turnIndex + 1).startTime();
    return doc.dialogue.item(doc.turnIndex).endTime();
}

TurnDetails showTurn(TranscriptDocument& doc, bool glueTurns) {
    doc.currentTurn = doc.dialogue.item(doc.turnIndex);
    TurnDetails details;
    const WordList words = doc.currentTurn->recognition().words();
    const int n = words.count();
    details.recognisedWords.reserve(n);
    for (int i = 0; i < n; ++i) {
        // doc.currentWord is left on the turn's last word, or unchanged for a turn without words.
        doc.currentWord = words.item(i);
        details.recognisedWords.push_back(
            {doc.currentWord->text(), doc.currentWord->startMs(), doc.currentWord->endMs()});
    }
    readDetails(doc, glueTurns, details);
    return details;
}

TurnDetails showTurnDetails(TranscriptDocument& doc, bool glueTurns) {
    TurnDetails details;
    readDetails(doc, glueTurns, details);
    return details;
}

QString cleanEditorText(const QString& editorText) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Every kind of line break becomes CRLF and both control characters become blanks. Runs of
    // blanks are then folded before the ends are trimmed.
    QString text = editorText.split(lineBreak).join(QStringLiteral("\r\n"));
    text.replace(QChar(0x11), u' ');
    text.replace(QChar(0x13), u' ');
    foldBlanks(text);
    return trimControl(text);
}

void storeTurnText(TranscriptDocument& doc, const QString& editorText) {
    doc.currentTurn->transcription().setUtterance(cleanEditorText(editorText));
}
