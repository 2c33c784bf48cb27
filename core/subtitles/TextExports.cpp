/*
 * Produces the forced-alignment text and the readable transcript built from it. faExportLines
 * writes four lines for each turn that has text, cleans each line and splits any embedded line
 * breaks. buildWordTranscript takes such lines, drops end lines and repeated speaker and time
 * lines, and moves time lines down to the next speaker line. It then joins runs of text and
 * renders a header plus tab-separated time and speaker/text lines. The small predicates recognise
 * the kind of a line only by its opening text.
 */
#include "subtitles/TextExports.h"

#include "audio/WaveReader.h"
#include "common/Errors.h"
#include "common/FileNames.h"
#include "common/TextRules.h"
#include "document/TranscriptDocument.h"

namespace {

bool isTimeLine(const QString& line) {
    return line.startsWith(QStringLiteral("[StartTime:"));
}

bool isSpeakerLine(const QString& line) {
    return line.startsWith(QStringLiteral("[Speaker: SP_"));
}

bool isEndLine(const QString& line) {
    return line.startsWith(QStringLiteral("[EndTime:"));
}

void removeEmptyLines(QStringList& lines) {
    lines.removeIf([](const QString& line) { return line.isEmpty(); });
}

// "\t01:02:03" for "[StartTime: 3723456ms]".
QString timeText(const QString& line) {
    QString number = trimControl(QStringView(line).mid(line.indexOf(u':') + 1));
    // chop(3) drops a trailing "ms]"; any other ending leaves characters that make the parse fail.
    number.chop(3);
    std::int32_t ms = 0;
    if (!parseInt32(trimControl(number), ms))
        throw ReadError(QStringLiteral("The time line \"%1\" holds no number of milliseconds").arg(line));
    // Only the first eight characters of msToTimeText are kept.
    return u'\t' + trimControl(QStringView(msToTimeText(ms)).left(8));
}

QString speakerName(const QString& line) {
    // Skips the first 16 characters, then drops the last one, which is expected to be the closing
    // "]".
    QString name = trimControl(QStringView(line).mid(16));
    name.chop(1);
    return trimControl(name);
}

} // namespace

QString markSpeakers(const QString& text, const QStringList& speakerMarkers) {
    QString result = text;
    qsizetype open = result.indexOf(u'[');
    qsizetype close = open >= 0 ? result.indexOf(u']', open + 1) : -1;
    // Each "[...]" is compared whole, brackets included, so with "[SP_1]" among the markers "ok
    // [sp_1] yes" becomes "ok [Speaker: sp_1] yes". A "[" with no "]" after it ends the walk.
    while (open >= 0 && close > open) {
        if (speakerMarkers.contains(result.mid(open, close - open + 1), Qt::CaseInsensitive))
            result.insert(open + 1, QStringLiteral("Speaker: "));
        open = result.indexOf(u'[', close);
        close = open >= 0 ? result.indexOf(u']', open + 1) : -1;
    }
    return trimControl(result);
}

QString cleanFaExportLine(QString line) {
    const QString ellipsis(QChar(0x2026));
    // The order matters: the ellipsis first gains a blank, so "…." turns into "… ." and then into
    // "… ". Likewise "mmmmm" becomes "mmm" by the first rule and "mm" by the second.
    line.replace(QStringLiteral("\n "), QStringLiteral("\n"));
    line.replace(ellipsis, ellipsis + u' ');
    line.replace(QStringLiteral("  "), QStringLiteral(" "));
    line.replace(ellipsis + QStringLiteral(" ."), ellipsis + u' ');
    line.replace(QStringLiteral("mmmm"), QStringLiteral("mm"));
    line.replace(QStringLiteral("mmm"), QStringLiteral("mm"));
    // A blank before a comma or full stop moves after it.
    line.replace(QStringLiteral(" ,"), QStringLiteral(", "));
    line.replace(QStringLiteral(" ."), QStringLiteral(". "));
    foldBlanks(line);
    return trimControl(line);
}

QStringList rereadAndTrimLines(const QStringList& lines) {
    QStringList result;
    result.reserve(lines.size());
    for (const QString& line : lines) {
        // A carriage return, a line feed, or the two together end a line.
        qsizetype start = 0;
        const qsizetype n = line.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = line[i].unicode();
            if (c != u'\r' && c != u'\n')
                continue;
            result << trimControl(QStringView(line).mid(start, i - start));
            // A CR directly followed by LF counts as one break, so "a\r\nb\n" gives "a", "b" and
            // an empty line.
            if (c == u'\r' && i + 1 < n && line[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        result << trimControl(QStringView(line).mid(start));
    }
    return result;
}

QStringList faExportLines(const TranscriptDocument& doc) {
    QStringList lines;
    const int n = doc.dialogue.count();
    for (int i = 0; i < n; ++i) {
        const TurnElement turn = doc.dialogue.item(i);
        const QString text = trimControl(turn.transcription().utterance());
        // A turn whose text is empty after trimming produces no lines at all.
        if (text.isEmpty())
            continue;
        lines << QStringLiteral("[StartTime: %1ms]").arg(turn.startTime());
        lines << QStringLiteral("[Speaker: ") + turn.speakerId() + u']';
        lines << markSpeakers(text, doc.speakerMarkers);
        lines << QStringLiteral("[EndTime: %1ms]").arg(turn.endTime());
    }
    // Texts may still hold line breaks here; rereadAndTrimLines then gives each part its own line.
    for (QString& line : lines)
        line = cleanFaExportLine(line);
    return rereadAndTrimLines(lines);
}

QStringList buildWordTranscript(const QStringList& faText, const QString& transcriptFile) {
    QStringList w = faText;
    qsizetype n = w.size();

    // Drop end lines, repeated speaker lines and speaker lines directly followed by another one.
    for (qsizetype p = 0; p < n; ++p) {
        if (isEndLine(w[p])) {
            w[p].clear();
        } else if (isSpeakerLine(w[p]) && p + 1 < n && isSpeakerLine(w[p + 1])) {
            w[p].clear();
        } else if (isSpeakerLine(w[p])) {
            for (qsizetype q = p + 1; q < n; ++q) {
                if (!isSpeakerLine(w[q]))
                    continue;
                if (w[q] != w[p])
                    break;
                w[q].clear();
            }
        }
    }

    // Within one speaker's block only the first time line stays.
    for (qsizetype p = 0; p < n; ++p) {
        if (!isTimeLine(w[p]))
            continue;
        for (qsizetype q = p + 1; q < n; ++q) {
            if (isTimeLine(w[q]))
                w[q].clear();
            if (w[q].startsWith(u'['))
                break;
        }
    }
    removeEmptyLines(w);
    n = w.size();

    // A time line moves down past text lines to the next speaker line. Every block keeps its time
    // line, also a block whose speaker spoke before.
    for (qsizetype p = 0; p + 1 < n; ++p) {
        // After a swap the time line sits at p + 1 and is tested again, so it moves down past
        // every text line: T, x, y, S becomes x, y, T, S.
        if (isTimeLine(w[p]) && !isSpeakerLine(w[p + 1]))
            w.swapItemsAt(p, p + 1);
    }

    // Runs of text lines become one line.
    QStringList joined;
    joined.reserve(w.size());
    bool previousIsText = false;
    for (const QString& line : std::as_const(w)) {
        // Any line not starting with "[" counts as text.
        const bool isText = !line.startsWith(u'[');
        if (isText && previousIsText)
            joined.last() += u' ' + line;
        else
            joined << line;
        previousIsText = isText;
    }

    QStringList result;
    result << QStringLiteral("Interview ") + extractFileName(transcriptFile) << QString()
           << QStringLiteral("Metadata") << QStringLiteral("[Please add here relevant Metadata]") << QString()
           << QStringLiteral("Transcript") << QString();
    QString name;
    for (const QString& line : std::as_const(joined)) {
        // A speaker's name is put only before the first text line after its speaker line; a time
        // line also clears it.
        if (isTimeLine(line)) {
            result << timeText(line);
            name.clear();
        } else if (isSpeakerLine(line)) {
            name = speakerName(line);
        } else {
            result << name + u'\t' + line;
            name.clear();
        }
    }
    return result;
}
