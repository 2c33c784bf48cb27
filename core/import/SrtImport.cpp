#include "document/TranscriptDocument.h"

#include "audio/WaveReader.h"
#include "common/Errors.h"
#include "common/FileNames.h"
#include "common/TextRules.h"
#include "import/ImportText.h"
#include "import/WebVttText.h"

#include <vector>

namespace {

// One cue as read: its text lines joined by blanks, its times, and the voice that speaks it (only
// WebVTT names one).
struct Cue {
    QString text;
    std::int32_t startMs = 0;
    std::int32_t endMs = 0;
    bool hasVoice = false;
    QString voice;

    bool sameVoice(const Cue& other) const { return hasVoice == other.hasVoice && voice == other.voice; }
};

// The cues of a file, and the first line (from 1) of every block that was skipped.
struct CuesRead {
    std::vector<Cue> cues;
    std::vector<qsizetype> skippedLines;
};

// The lines of a subtitle file, trimmed when looked at, with error messages that name the line.
class SubtitleLines {
public:
    explicit SubtitleLines(const QString& fileName)
        : fileName_(fileName), lines_(readImportLines(fileName)) {}

    qsizetype size() const { return lines_.size(); }
    QString trimmed(qsizetype index) const { return trimControl(lines_[index]); }
    const QString& raw(qsizetype index) const { return lines_[index]; }

    ReadError error(qsizetype index, const QString& what) const {
        return ReadError(importLinePrefix(fileName_, index + 1) + what);
    }
    ReadError endsInside(qsizetype cueIndex) const {
        return error(cueIndex, QStringLiteral("the file ends inside the cue that starts here"));
    }

private:
    QString fileName_;
    QStringList lines_;
};

// ---- SRT

// A time line holds "--> " (the blank after it too); start and end are split at " --> ".
bool isSrtTimeLine(const QString& line) {
    return line.contains(QStringLiteral("--> "));
}

// The text before " --> " up to and including its blank; without the arrow it is empty, which then
// fails as a time.
QString startOfTimeLine(const QString& line) {
    return trimControl(line.left(line.indexOf(QStringLiteral(" --> ")) + 1));
}

// The end time only: what follows it on the line (position coordinates) is no part of it.
QString endOfTimeLine(const QString& line) {
    const QStringList fields = splitDelimitedFields(line.mid(line.indexOf(QStringLiteral(" --> ")) + 5));
    return fields.isEmpty() ? QString() : fields.first();
}

// Hours, minutes and seconds of one or two digits and a fraction of one to three ("0:00:3,5"), as
// subtitle libraries write them too, are read as WebVTT reads its times.
bool isShortFieldTime(const QString& time, std::int32_t& ms) {
    const qsizetype fraction = time.indexOf(u',') >= 0 ? time.indexOf(u',') : time.indexOf(u'.');
    const QStringView clock = QStringView(time).left(fraction < 0 ? time.size() : fraction);
    const QList<QStringView> fields = clock.split(u':');
    return fields.size() == 3 && fields[0].size() <= 2 && parseWebVttTime(time, ms);
}

std::int32_t srtTime(const SubtitleLines& lines, const QString& time, qsizetype lineIndex) {
    try {
        return static_cast<std::int32_t>(srtTimeToMs(time));
    } catch (const ConversionError&) {
        std::int32_t ms = 0;
        if (isShortFieldTime(time, ms))
            return ms;
        if (time.isEmpty())
            throw lines.error(lineIndex,
                              QStringLiteral("the time line \"%1\" has no \" --> \" between its times")
                                  .arg(lines.trimmed(lineIndex)));
        throw lines.error(lineIndex, QStringLiteral("\"%1\" is not a subtitle time").arg(time));
    }
}

void takeCueText(Cue& cue, WebVttCueText text) {
    cue.text = std::move(text.text);
    cue.hasVoice = text.hasVoice;
    cue.voice = std::move(text.voice);
}

// A cue starts at a number line, or at its time line when the file numbers no cues, and runs to the
// next empty line. Lines before the first cue (a header) are skipped.
std::vector<Cue> readSrtCues(const SubtitleLines& lines) {
    std::vector<Cue> cues;
    const qsizetype n = lines.size();
    qsizetype i = 0;
    while (i < n) {
        const QString first = lines.trimmed(i);
        std::int32_t cueNumber = 0;
        const bool numbered = parseInt32(first, cueNumber);
        if (!numbered && !isSrtTimeLine(first)) {
            ++i;
            continue;
        }
        const qsizetype cueLine = i;
        if (numbered)
            ++i;
        Cue cue;
        QStringList textLines;
        bool timed = false;
        bool hasText = false;
        qsizetype timeLine = 0;
        QString startText;
        QString endText;
        for (;; ++i) {
            if (i >= n) {
                // A last cue complete but for the blank line after it ends with the file.
                if (timed && hasText)
                    break;
                throw lines.endsInside(cueLine);
            }
            const QString line = lines.trimmed(i);
            if (line.isEmpty())
                break;
            if (isSrtTimeLine(line)) {
                startText = startOfTimeLine(line);
                endText = endOfTimeLine(line);
                timeLine = i;
                timed = true;
            } else {
                textLines << line;
                hasText = true;
            }
        }
        if (!timed)
            throw lines.error(cueLine, QStringLiteral("the cue that starts here has no time line"));
        cue.startMs = srtTime(lines, startText, timeLine);
        cue.endMs = srtTime(lines, endText, timeLine);
        takeCueText(cue, readCueText(textLines, CueTextFormat::Srt));
        cues.push_back(std::move(cue));
        ++i;
    }
    return cues;
}

// ---- WebVTT

// The file's first line is "WEBVTT", alone or followed by a blank or a tab and any text.
bool isWebVtt(const SubtitleLines& lines) {
    if (lines.size() == 0)
        return false;
    const QString& first = lines.raw(0);
    return first == QStringLiteral("WEBVTT") || first.startsWith(QStringLiteral("WEBVTT ")) ||
           first.startsWith(QStringLiteral("WEBVTT\t"));
}

// A block that starts with this word, alone or followed by a blank or a tab.
bool startsBlock(const QString& line, const QString& word) {
    return line == word || line.startsWith(word + u' ') || line.startsWith(word + u'\t');
}

// Start and end of a timing line; the cue settings after the end time are not needed.
void readTimingLine(const SubtitleLines& lines, qsizetype index, Cue& cue) {
    const QString line = lines.trimmed(index);
    const qsizetype arrow = line.indexOf(QStringLiteral("-->"));
    const QString start = trimControl(QStringView(line).left(arrow));
    const QStringList after = splitDelimitedFields(QStringView(line).mid(arrow + 3));
    const QString end = after.isEmpty() ? QString() : after.first();
    auto time = [&](const QString& text, std::int32_t& ms) {
        if (!parseWebVttTime(text, ms))
            throw lines.error(index, QStringLiteral("\"%1\" is not a WebVTT time").arg(text));
    };
    time(start, cue.startMs);
    time(end, cue.endMs);
}

// Lines that old WebVTT files carry in their header, set apart from it by an empty line.
bool isOldHeaderLine(const QString& line) {
    return line.startsWith(QStringLiteral("Region:")) || line.startsWith(QStringLiteral("X-TIMESTAMP-MAP="));
}

// After the header, blocks are separated by empty lines: a cue (an optional identifier line, then
// the timing line with "-->", then the cue's text), or a NOTE, STYLE or REGION block, which holds
// nothing for the transcript. A cue's text also ends at a line holding "-->", which starts the next
// cue. Any other block is skipped, as browsers do, and its first line is noted; a cue with a bad
// time is still an error.
CuesRead readWebVttCues(const SubtitleLines& lines) {
    CuesRead read;
    const qsizetype n = lines.size();
    // The header runs to the first empty line; a timing line without that empty line before it
    // starts the first cue all the same.
    qsizetype i = 1;
    while (i < n && !lines.trimmed(i).isEmpty() && !lines.trimmed(i).contains(QStringLiteral("-->")))
        ++i;
    auto skipBlock = [&] {
        while (i < n && !lines.trimmed(i).isEmpty())
            ++i;
    };
    while (i < n) {
        const QString first = lines.trimmed(i);
        if (first.isEmpty()) {
            ++i;
            continue;
        }
        if (startsBlock(first, QStringLiteral("NOTE")) || startsBlock(first, QStringLiteral("STYLE")) ||
            startsBlock(first, QStringLiteral("REGION"))) {
            skipBlock();
            continue;
        }
        qsizetype timingLine = i;
        if (!first.contains(QStringLiteral("-->"))) {
            if (i + 1 >= n || !lines.trimmed(i + 1).contains(QStringLiteral("-->"))) {
                if (!read.cues.empty() || !isOldHeaderLine(first))
                    read.skippedLines.push_back(i + 1);
                skipBlock();
                continue;
            }
            timingLine = i + 1;
        }
        Cue cue;
        readTimingLine(lines, timingLine, cue);
        QStringList textLines;
        for (i = timingLine + 1; i < n; ++i) {
            const QString line = lines.trimmed(i);
            if (line.isEmpty() || line.contains(QStringLiteral("-->")))
                break;
            textLines << line;
        }
        takeCueText(cue, readCueText(textLines, CueTextFormat::WebVtt));
        read.cues.push_back(std::move(cue));
    }
    return read;
}

// ---- turns

// Every cue is a turn, or, for word-level files, cues are joined until the turn's text is long
// enough or the voice changes. A turn without a voice gets A and B in turn, as every turn would in
// a file without voices.
void makeTurns(TranscriptDocument& built, std::vector<Cue>& cues, bool wordLevel) {
    const size_t n = cues.size();
    size_t i = 0;
    while (i < n) {
        Cue turnCue = std::move(cues[i++]);
        if (wordLevel) {
            while (i < n && turnCue.text.size() < built.minTurnCharacters && cues[i].sameVoice(turnCue)) {
                appendTrimmed(turnCue.text, cues[i].text);
                turnCue.endMs = cues[i].endMs;
                ++i;
            }
        }
        built.appendTurn();
        TurnElement turn = *built.currentTurn;
        if (turnCue.hasVoice)
            turn.setSpeakerId(turnCue.voice);
        else
            turn.setSpeakerId(built.turnIndex % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B"));
        turn.recognition().setUtterance(turnCue.text);
        turn.transcription().setUtterance(turnCue.text);
        turn.setStartTime(turnCue.startMs);
        turn.setEndTime(turnCue.endMs);
    }
}

// The lines are let go once the cues are read, before the document takes the texts over.
CuesRead readCues(const QString& fileName) {
    const SubtitleLines lines(fileName);
    if (isWebVtt(lines))
        return readWebVttCues(lines);
    return {readSrtCues(lines), {}};
}

} // namespace

void TranscriptDocument::importSubtitles(const QString& subtitleFile) {
    const QString xmlName = importedTranscriptName(subtitleFile);
    refuseWritingOverInput(subtitleFile, xmlName);
    CuesRead read = readCues(subtitleFile);
    if (read.cues.empty())
        throw EmptyImportError(QStringLiteral("\"%1\" holds no cues").arg(subtitleFile));

    TranscriptDocument built;
    startImportedDocument(built, xmlName);
    built.skippedBlockLines = std::move(read.skippedLines);
    built.turnIndex = -1;
    makeTurns(built, read.cues, isWordLevelSubtitleName(subtitleFile));

    built.writeFile(built.fileName);
    adoptImportedDocument(built);
}
