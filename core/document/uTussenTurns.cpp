#include "document/uTussenTurns.h"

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

int TTussenTurns::maakTussenTurns(const QString& spreker, const QString& tekst, std::int64_t start,
                                  std::int64_t eind) {
    tussenTurns.clear();
    QString text = cleanText(tekst);
    QString speaker = spreker;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'[', from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u']', open);
        if (close < 0)
            break;
        const QString candidate = text.mid(open, close - open + 1);
        if (!lijstSprekers || !lijstSprekers->contains(candidate, Qt::CaseInsensitive)) {
            // Text in brackets that is no known marker stays in the piece.
            from = close;
            continue;
        }
        TTurnRec piece;
        piece.id = std::int32_t(tussenTurns.size() + 1);
        piece.Sprk = speaker;
        piece.Tekst = trimControl(QStringView(text).left(open));
        tussenTurns.push_back(piece);
        speaker = candidate;
        text = text.mid(close + 1);
        from = 0;
    }
    TTurnRec last;
    last.id = std::int32_t(tussenTurns.size() + 1);
    last.Sprk = speaker;
    last.Tekst = trimControl(text);
    tussenTurns.push_back(last);

    // Milliseconds per character. Pieces made of markers only have no text to weigh by; they then
    // share the time equally, so every piece still gets a span inside the turn.
    qsizetype totalLength = 0;
    for (const TTurnRec& piece : tussenTurns)
        totalLength += piece.Tekst.size();
    const bool byLength = totalLength > 0;
    const double perUnit = double(eind - start) / double(byLength ? totalLength : tussenTurns.size());

    // Rounding every share on its own can add up to more than the turn holds; the boundaries are
    // kept inside the turn so that no piece starts after the turn's end.
    const std::int64_t low = std::min(start, eind);
    const std::int64_t high = std::max(start, eind);
    std::int64_t t = start;
    for (TTurnRec& piece : tussenTurns) {
        piece.st = t;
        const double weight = byLength ? double(piece.Tekst.size()) : 1.0;
        t = std::clamp(t + roundHalfEven(perUnit * weight), low, high);
        piece.et = t;
    }
    tussenTurns.last().et = eind;
    return int(tussenTurns.size());
}
