/*
 * Turns the Cues of TleesSRTs into SRT lines in deRegels. maakRecords sets aantalCues and grows
 * Cues, and herschrijfSprekers rewrites sp and the "[SP...]" marks in T into "<v ...>" tags.
 * maakMooi cleans each T, splits a T longer than maxSTlengte into parts spread over st..et, and
 * puts one "|" into texts longer than maxRGlengte. schrijfSRTResultaat runs herstelOverlap and
 * then emits numbered blocks. Every loop stops at cuesInUse().
 */
#include "subtitles/uLeesSRTVTTs.h"

#include "audio/defWaves.h"
#include "common/TextRules.h"

#include <algorithm>

namespace {

// The text after the first " - ", trimmed; the text itself when it has none.
QString afterDash(const QString& text) {
    // dash + 3 skips the three-character marker, so "A - B" yields "B".
    const qsizetype dash = text.indexOf(QStringLiteral(" - "));
    return dash < 0 ? text : trimControl(QStringView(text).mid(dash + 3));
}

QString cleanCueText(QString text) {
    text = removeBracketed(text);
    // A carriage return left inside a cue would end the line early in the written file, so it
    // goes the same way as the line feed.
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    foldBlanks(text);
    return trimControl(text);
}

} // namespace

void TleesSRTs::maakRecords(std::int32_t n) {
    aantalCues = n;
    if (n > 0 && Cues.size() < std::size_t(n))
        Cues.resize(std::size_t(n));
}

std::size_t TleesSRTs::cuesInUse() const {
    // Caps a negative aantalCues at 0 and a too large one at Cues.size().
    return std::min(std::size_t(std::max<std::int32_t>(aantalCues, 0)), Cues.size());
}

void TleesSRTs::herschrijfSprekers() {
    for (std::size_t i = 0; i < cuesInUse(); ++i) {
        TCue& cue = Cues[i];
        cue.sp = QStringLiteral("<v ") + afterDash(cue.sp) + u'>';

        QString text = cue.T;
        // Each pass swaps the text from the first "[SP" up to the first "]" for " <v name> ",
        // where name is the part after " - " if there is one. A "]" before the first "[SP" ends
        // the loop and leaves the rest untouched.
        for (;;) {
            const qsizetype open = text.indexOf(QStringLiteral("[SP"));
            const qsizetype close = text.indexOf(u']');
            if (open < 0 || close < 0 || open > close)
                break;
            const QString name = afterDash(trimControl(QStringView(text).mid(open + 1, close - open - 1)));
            text = trimControl(QString(text.left(open) + QStringLiteral(" <v ") + name +
                                       QStringLiteral("> ") + text.mid(close + 1)));
        }
        cue.T = trimControl(text);
    }
}

qsizetype TleesSRTs::vindSpatie(const QString& text, qsizetype p) {
    const qsizetype n = text.size();
    auto inside = [n](qsizetype position) { return position >= 1 && position <= n; };
    // Positions count from 1. At each distance i the probe after p wins over the one before it,
    // and the search returns p once both probes leave 1..n. In "ab cd ef", starting from 4, it
    // stops at 3 on the second round.
    for (qsizetype i = 0;; ++i) {
        const qsizetype after = p + i;
        const qsizetype before = p - i;
        if (inside(after) && text[after - 1] == u' ')
            return after;
        if (inside(before) && text[before - 1] == u' ')
            return before;
        if (!inside(after) && !inside(before))
            return p;
    }
}

QString TleesSRTs::breekRegel(const QString& text) const {
    const qsizetype n = text.size();
    if (double(n) <= double(maxRGlengte))
        return text;
    // The half-way point rounds half to even: 50 characters start the search at 25, and 51 start
    // it at 26.
    const qsizetype position = vindSpatie(text, qsizetype(roundHalfEven(double(n) / 2)));
    QString result = text;
    if (position >= 1 && position <= n)
        result[position - 1] = u'|';
    return result;
}

void TleesSRTs::maakMooi() {
    const std::size_t inUse = cuesInUse();
    for (std::size_t i = 0; i < inUse; ++i)
        Cues[i].T = cleanCueText(Cues[i].T);

    // The parts of a split cue are collected into a new list rather than inserted in place, so that
    // a long transcript does not shift the whole list once per part.
    std::vector<TCue> shaped;
    shaped.reserve(inUse + inUse / 2);
    for (std::size_t x = 0; x < inUse; ++x) {
        TCue cue = std::move(Cues[x]);
        const qsizetype length = cue.T.size();
        if (double(length) <= double(maxSTlengte)) {
            cue.T = breekRegel(cue.T);
            shaped.push_back(std::move(cue));
            continue;
        }
        // A T of 96 characters with maxSTlengte 95 gives 2 parts, and one of 190 gives 3. With st
        // 0, et 6000 and 2 parts, d = 3000, so the first part covers 0 to 3000 and the cue itself
        // 3000 to 6000.
        const std::int64_t parts = std::int64_t(double(length) / double(maxSTlengte)) + 1;
        const std::int64_t d = roundHalfEven(double(cue.et - cue.st) / double(parts));
        const std::int64_t st0 = cue.st;
        QString rest = cue.T;
        for (std::int64_t k = 1; k < parts; ++k) {
            // Each cut aims at the remaining length divided by the parts still to come, e.g. 120
            // over 2 gives 60.
            const qsizetype target = qsizetype(roundHalfEven(double(rest.size()) / double(parts - k + 1)));
            const qsizetype blank = vindSpatie(rest, target);
            TCue part;
            part.id = -1;
            part.st = st0 + (k - 1) * d;
            part.et = st0 + k * d;
            // The part ends before the blank; the blank itself belongs to neither side.
            part.T = breekRegel(rest.left(std::max<qsizetype>(blank - 1, 0)));
            part.sp = cue.sp;
            shaped.push_back(std::move(part));
            rest = blank < rest.size() ? rest.mid(blank) : QString();
        }
        cue.st = cue.et - d;
        cue.T = breekRegel(rest);
        shaped.push_back(std::move(cue));
    }
    // aantalCues counts only the shaped cues, and unused entries past the old count are moved
    // behind them.
    aantalCues = std::int32_t(shaped.size());
    for (std::size_t i = inUse; i < Cues.size(); ++i)
        shaped.push_back(std::move(Cues[i]));
    Cues = std::move(shaped);

    // ids are reassigned from 1, replacing the -1 of each split part.
    for (std::int32_t i = 0; i < aantalCues; ++i)
        Cues[std::size_t(i)].id = i + 1;
}

void TleesSRTs::herstelOverlap() {
    for (std::size_t i = 0; i + 1 < cuesInUse(); ++i) {
        TCue& cue = Cues[i];
        TCue& next = Cues[i + 1];
        // Overlapping neighbours meet at the rounded midpoint, so 5000 and 4800 both become 4900;
        // one forward pass reaches every pair.
        if (cue.et > next.st) {
            const std::int64_t middle = roundHalfEven(double(cue.et + next.st) / 2);
            cue.et = middle;
            next.st = middle;
        }
    }
}

void TleesSRTs::schrijfSRTResultaat() {
    herstelOverlap();
    deRegels.clear();
    for (std::size_t i = 0; i < cuesInUse(); ++i) {
        const TCue& cue = Cues[i];
        // Blocks are numbered by position, not by id, and an empty line ends each block.
        deRegels << QString::number(i + 1);
        deRegels << msToTimeText(cue.st) + QStringLiteral(" --> ") + msToTimeText(cue.et);
        // A nonempty sp is put before T with a "|", so splitting at "|" gives it a line of its
        // own.
        const QString text = cue.sp.isEmpty() ? cue.T : trimControl(QString(cue.sp + u'|' + cue.T));
        deRegels << text.split(u'|');
        deRegels << QString();
    }
}
