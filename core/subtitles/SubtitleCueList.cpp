/*
 * Holds the cues of one SRT export and turns them into text lines. Callers size the list with
 * makeCues and fill the entries, may call rewriteSpeakers, then call shapeCues and finally
 * renderSrt. shapeCues cleans each text, splits long cues over their time span and marks one line
 * break per cue with "|"; renderSrt repairs overlapping times and writes numbered blocks into
 * lines, splitting each text at "|". Every method works only on the first cuesInUse() entries, and
 * entries past cueCount are kept after the shaped cues.
 */
#include "subtitles/SubtitleCueList.h"

#include "audio/WaveReader.h"
#include "common/TextRules.h"

#include <algorithm>

namespace {

// The text after the first " - ", trimmed; the text itself when it has none.
QString afterDash(const QString& text) {
    // The marker is three characters long, hence dash + 3, so "SP_2 - Anna" gives "Anna".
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

// Only grows the vector, so entries past n survive; a zero or negative n sets cueCount but
// allocates nothing.
void SubtitleCueList::makeCues(std::int32_t n) {
    cueCount = n;
    if (n > 0 && cues.size() < std::size_t(n))
        cues.resize(std::size_t(n));
}

std::size_t SubtitleCueList::cuesInUse() const {
    // A negative cueCount counts as 0, and a cueCount above cues.size() (the field is public) is
    // capped, so loops bounded by cuesInUse() never index past the vector.
    return std::min(std::size_t(std::max<std::int32_t>(cueCount, 0)), cues.size());
}

void SubtitleCueList::rewriteSpeakers() {
    for (std::size_t i = 0; i < cuesInUse(); ++i) {
        SubtitleCue& cue = cues[i];
        cue.speaker = QStringLiteral("<v ") + afterDash(cue.speaker) + u'>';

        QString text = cue.text;
        // Each pass replaces the first "[SP" through the first "]" with " <v name> ", so "Hi [SP_1
        // - Anna] there" becomes "Hi  <v Anna>  there". The loop ends when no "[SP" or "]" is
        // left, or when the first "]" comes before the first "[SP".
        for (;;) {
            const qsizetype open = text.indexOf(QStringLiteral("[SP"));
            const qsizetype close = text.indexOf(u']');
            if (open < 0 || close < 0 || open > close)
                break;
            const QString name = afterDash(trimControl(QStringView(text).mid(open + 1, close - open - 1)));
            text = trimControl(QString(text.left(open) + QStringLiteral(" <v ") + name +
                                       QStringLiteral("> ") + text.mid(close + 1)));
        }
        cue.text = trimControl(text);
    }
}

qsizetype SubtitleCueList::findBlank(const QString& text, qsizetype p) {
    const qsizetype n = text.size();
    auto inside = [n](qsizetype position) { return position >= 1 && position <= n; };
    // Probes outward at growing distance i, checking the position after p before the one before
    // it, and returns p once both probes leave 1..n. For "ab cd ef" and p = 4 it finds the blank
    // at 3 on the second round. A p outside 1..n returns at once.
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

QString SubtitleCueList::breakLine(const QString& text) const {
    const qsizetype n = text.size();
    if (double(n) <= double(maxLineLength))
        return text;
    // The middle is n / 2 rounded half to even, so for n = 47 the search starts at 24; only one
    // "|" is placed, however long the text is.
    const qsizetype position = findBlank(text, qsizetype(roundHalfEven(double(n) / 2)));
    QString result = text;
    if (position >= 1 && position <= n)
        result[position - 1] = u'|';
    return result;
}

void SubtitleCueList::shapeCues() {
    const std::size_t inUse = cuesInUse();
    for (std::size_t i = 0; i < inUse; ++i)
        cues[i].text = cleanCueText(cues[i].text);

    // The parts of a split cue are collected into a new list rather than inserted in place, so that
    // a long transcript does not shift the whole list once per part.
    std::vector<SubtitleCue> shaped;
    shaped.reserve(inUse + inUse / 2);
    for (std::size_t x = 0; x < inUse; ++x) {
        SubtitleCue cue = std::move(cues[x]);
        const qsizetype length = cue.text.size();
        if (double(length) <= double(maxCueLength)) {
            cue.text = breakLine(cue.text);
            shaped.push_back(std::move(cue));
            continue;
        }
        // A text of 200 characters with maxCueLength 95 gives 2 + 1 = 3 parts; one of exactly 95
        // is not split.
        const std::int64_t parts = std::int64_t(double(length) / double(maxCueLength)) + 1;
        // Because d is rounded, the parts need not tile the span exactly. Over 1001 ms in 3 parts,
        // d = 334, so the second part ends at 668 while the last starts at 667; repairOverlaps
        // later meets such a pair in the middle.
        const std::int64_t d = roundHalfEven(double(cue.endMs - cue.startMs) / double(parts));
        const std::int64_t st0 = cue.startMs;
        QString rest = cue.text;
        for (std::int64_t k = 1; k < parts; ++k) {
            // Dividing what is left by the parts still to come keeps the parts about equally long.
            const qsizetype target = qsizetype(roundHalfEven(double(rest.size()) / double(parts - k + 1)));
            const qsizetype blank = findBlank(rest, target);
            SubtitleCue part;
            part.id = -1;
            part.startMs = st0 + (k - 1) * d;
            part.endMs = st0 + k * d;
            // The part takes the text before the blank, without the blank, and rest then starts
            // just after it.
            part.text = breakLine(rest.left(std::max<qsizetype>(blank - 1, 0)));
            part.speaker = cue.speaker;
            shaped.push_back(std::move(part));
            rest = blank < rest.size() ? rest.mid(blank) : QString();
        }
        // The original cue becomes the last part and keeps its end time and speaker.
        cue.startMs = cue.endMs - d;
        cue.text = breakLine(rest);
        shaped.push_back(std::move(cue));
    }
    // cueCount now counts only the shaped cues; entries past the old cueCount are appended behind
    // them and stay out of use.
    cueCount = std::int32_t(shaped.size());
    for (std::size_t i = inUse; i < cues.size(); ++i)
        shaped.push_back(std::move(cues[i]));
    cues = std::move(shaped);

    // Renumbering gives the split parts, which still have id -1, their places.
    for (std::int32_t i = 0; i < cueCount; ++i)
        cues[std::size_t(i)].id = i + 1;
}

void SubtitleCueList::repairOverlaps() {
    // One forward pass is enough, because moving next's start never changes its end, which is what
    // the following comparison reads. An end of 5000 against a next start of 4800 gives 4900 for
    // both.
    for (std::size_t i = 0; i + 1 < cuesInUse(); ++i) {
        SubtitleCue& cue = cues[i];
        SubtitleCue& next = cues[i + 1];
        if (cue.endMs > next.startMs) {
            const std::int64_t middle = roundHalfEven(double(cue.endMs + next.startMs) / 2);
            cue.endMs = middle;
            next.startMs = middle;
        }
    }
}

void SubtitleCueList::renderSrt() {
    repairOverlaps();
    lines.clear();
    for (std::size_t i = 0; i < cuesInUse(); ++i) {
        const SubtitleCue& cue = cues[i];
        // Blocks are numbered by position, not by cue.id.
        lines << QString::number(i + 1);
        lines << msToTimeText(cue.startMs) + QStringLiteral(" --> ") + msToTimeText(cue.endMs);
        // The speaker is joined with a "|", so the split below puts it on a line of its own.
        const QString text =
            cue.speaker.isEmpty() ? cue.text : trimControl(QString(cue.speaker + u'|' + cue.text));
        lines << text.split(u'|');
        lines << QString();
    }
}
