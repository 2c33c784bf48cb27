#include "document/TurnSplitter.h"

#include "common/TextRules.h"

#include <algorithm>

namespace {

QString cleanText(QString text) {
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    foldBlanks(text);
    return trimControl(text);
}

} // namespace

int TurnSplitter::split(const QString& firstSpeaker, const QString& turnText, std::int64_t start,
                        std::int64_t end) {
    pieces.clear();
    QString text = cleanText(turnText);
    QString speaker = firstSpeaker;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'[', from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u']', open);
        if (close < 0)
            break;
        const QString candidate = text.mid(open, close - open + 1);
        if (!speakerMarkers || !speakerMarkers->contains(candidate, Qt::CaseInsensitive)) {
            // Text in brackets that is no known marker stays in the piece.
            from = close;
            continue;
        }
        TurnPiece piece;
        piece.id = std::int32_t(pieces.size() + 1);
        piece.speaker = speaker;
        piece.text = trimControl(QStringView(text).left(open));
        pieces.push_back(piece);
        // The piece's speaker is the marker's text without its brackets, as the speaker menus give it.
        speaker = candidate.mid(1, candidate.size() - 2);
        text = text.mid(close + 1);
        from = 0;
    }
    TurnPiece last;
    last.id = std::int32_t(pieces.size() + 1);
    last.speaker = speaker;
    last.text = trimControl(text);
    pieces.push_back(last);

    // Milliseconds per character. Pieces made of markers only have no text to weigh by; they then
    // share the time equally, so every piece still gets a span inside the turn.
    qsizetype totalLength = 0;
    for (const TurnPiece& piece : pieces)
        totalLength += piece.text.size();
    const bool byLength = totalLength > 0;
    const double perUnit = double(end - start) / double(byLength ? totalLength : pieces.size());

    // Rounding every share on its own can add up to more than the turn holds; the boundaries are
    // kept inside the turn so that no piece starts after the turn's end.
    const std::int64_t low = std::min(start, end);
    const std::int64_t high = std::max(start, end);
    std::int64_t t = start;
    for (TurnPiece& piece : pieces) {
        piece.startMs = t;
        const double weight = byLength ? double(piece.text.size()) : 1.0;
        t = std::clamp(t + roundHalfEven(perUnit * weight), low, high);
        piece.endMs = t;
    }
    pieces.last().endMs = end;
    return int(pieces.size());
}
