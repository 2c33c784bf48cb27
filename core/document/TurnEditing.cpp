/*
 * Editing commands of the transcription editor that take the editor's text and caret and return
 * the new text, caret and expert-log lines. shiftTurn instead changes the document directly and
 * points doc.currentTurn at the shifted turn. The helpers take 1-based positions as
 * findNearestSpace does, while callers pass 0-based carets. makeSentence adds one before
 * searching, and the helpers subtract one when indexing.
 */
#include "document/TurnEditing.h"

#include "common/TextRules.h"
#include "document/TranscriptDocument.h"

namespace {

bool isBlankAt(const QString& text, int position) {
    return position >= 1 && position <= text.size() && text[position - 1] == u' ';
}

bool isLowerAsciiLetter(QChar c) {
    return c >= u'a' && c <= u'z';
}

void capitaliseAt(QString& text, qsizetype index) {
    if (index >= 0 && index < text.size() && isLowerAsciiLetter(text[index]))
        text[index] = text[index].toUpper();
}

bool endsSentence(QChar c) {
    return c == u'!' || c == u',' || c == u'.' || c == u'?';
}

QString characterAt(const QString& text, int position) {
    return position >= 1 && position <= text.size() ? QString(text[position - 1]) : QString();
}

} // namespace

// Probes outward one step per round, left before right: in "ab cd" with p 4 there is no blank at
// 4, then at k 1 the blank at 3 is found. Stops once the left probe reaches 1 or below and returns
// that probe even when it is no blank.
int findNearestSpace(int p, const QString& text) {
    int k = 0;
    for (;;) {
        if (isBlankAt(text, p - k))
            return p - k;
        if (isBlankAt(text, p + k))
            return p + k;
        if (p - k <= 1)
            return p - k;
        ++k;
    }
}

EditorEdit makeSentence(const QString& editorText, int caret, int turnIndex, const QString& lineBreak) {
    const int p = caret + 1;
    // One pass only: three blanks become two.
    QString text = editorText;
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    text = trimControl(text);
    const int v = findNearestSpace(p, text);
    const QString before = characterAt(text, v - 1);
    const QString after = characterAt(text, v + 1);
    // A blank at position 1 or lower leaves no sentence to end on the left, so only the first
    // letter is capitalised.
    if (v <= 1) {
        capitaliseAt(text, 0);
    } else {
        // Example: "ab cd" with caret 3 gives v 3. 'c' becomes 'C', and 'b' ends no sentence, so a
        // full stop goes before the blank, giving "ab. Cd". The line break then goes at 3, and the
        // caret is 3.
        capitaliseAt(text, v);
        if (!endsSentence(text[v - 2]))
            text.insert(v - 1, u'.');
        // Right after the full stop when one was added (before the blank), else after the blank.
        text.insert(v, lineBreak);
    }
    EditorEdit edit;
    edit.text = text;
    edit.caret = qMax(0, qMin(v, int(text.size())));
    edit.log = {QStringLiteral("[TURN: %1] Rij woorden gesplitst in een zin.").arg(turnIndex),
                QStringLiteral("Eerste woord links van de invoeging eindigt nu  met een punt"),
                QStringLiteral("Eerste woord recht  van de invoeging begint nu met een hoofdletter"),
                QStringLiteral("Karakter ervoor: %1 Karakter erna: %2").arg(before, after), QString()};
    return edit;
}

QString speakerPlaceholder(const QString& lineBreak) {
    return lineBreak + QStringLiteral("[SPK=]") + lineBreak;
}

QString placeholderLogLine(int caret) {
    return QStringLiteral("SelStart: %1").arg(caret);
}

EditorEdit insertSpeaker(const QString& editorText, int caret, const QString& speakerText, int turnIndex,
                         const QString& lineBreak) {
    const QString inserted = lineBreak + QLatin1Char('[') + speakerText + QLatin1Char(']') + lineBreak;
    QString text = editorText;
    // The caret is clamped into the text, and the letter that will follow the marker is
    // capitalised before the insertion shifts it.
    const int s = qMax(0, qMin(caret, int(text.size())));
    capitaliseAt(text, s);
    text.insert(s, inserted);
    EditorEdit edit;
    edit.text = text;
    edit.caret = s + int(inserted.size());
    edit.log = {QStringLiteral("[TURN: %1] Speaker inserted").arg(turnIndex), inserted, QString()};
    return edit;
}

void shiftTurn(TranscriptDocument& doc, int t, ShiftPart part, std::int32_t deltaMs) {
    const int n = doc.dialogue.count();
    doc.currentTurn = doc.dialogue.item(t);
    TurnElement turn = *doc.currentTurn;
    const bool moveStart = part != ShiftPart::EndTime;
    const bool moveEnd = part != ShiftPart::StartTime;
    if (moveStart)
        turn.setStartTime(turn.startTime() + deltaMs);
    if (moveEnd)
        turn.setEndTime(turn.endTime() + deltaMs);
    // WholeTurn moves both boundaries: a turn of 1000–2000 ms shifted by 250 becomes 1250–2250,
    // the previous turn then ends at 1250 and the next starts at 2250. The first and last turns
    // have no neighbour on that side.
    if (moveStart && t > 0)
        doc.dialogue.item(t - 1).setEndTime(turn.startTime());
    if (moveEnd && t < n - 1)
        doc.dialogue.item(t + 1).setStartTime(turn.endTime());
}
