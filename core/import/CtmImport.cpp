#include "document/TranscriptDocument.h"

#include "common/Errors.h"
#include "common/FileNames.h"
#include "common/TextRules.h"
#include "import/ImportText.h"

#include <cmath>
#include <limits>

namespace {

constexpr double int32Limit = double(std::numeric_limits<std::int32_t>::max());

// A CTM number field times factor, rounded (ties to even). The result must fit the document's
// 32-bit attributes.
std::int64_t scaledField(const QString& text, double factor, const QString& what) {
    double value = 0;
    if (!parseDouble(text, value) || !std::isfinite(value))
        throw ConversionError(QStringLiteral("the %1 \"%2\" is not a decimal number").arg(what, text));
    const double scaled = value * factor;
    if (!(std::fabs(scaled) <= int32Limit))
        throw ConversionError(QStringLiteral("the %1 \"%2\" is out of range").arg(what, text));
    return roundHalfEven(scaled);
}

std::int32_t checkedInt32(std::int64_t value, const QString& what) {
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        throw ConversionError(QStringLiteral("the %1 is out of range").arg(what));
    return static_cast<std::int32_t>(value);
}

// Lines without a speaker field get made-up speakers that change every hundred such lines.
QString madeUpSpeaker(int linesWithoutSpeaker) {
    return (linesWithoutSpeaker / 100) % 2 == 0 ? QStringLiteral("SP_2 B") : QStringLiteral("SP_1 A");
}

} // namespace

void TranscriptDocument::addCtmWord(const QString& wordText, const QString& start, const QString& duration,
                                    const QString& conf) {
    if (!currentTurn)
        throw QuilletError(QStringLiteral("There is no turn to add the word \"%1\" to").arg(wordText));
    const std::int64_t startMs = scaledField(start, 1000, QStringLiteral("start time"));
    const std::int64_t durationMs = scaledField(duration, 1000, QStringLiteral("duration"));
    const std::int64_t prob = scaledField(conf, 100, QStringLiteral("confidence"));
    const std::int32_t endMs = checkedInt32(startMs + durationMs, QStringLiteral("end time"));

    WordList words = currentTurn->recognition().words();
    WordElement word = words.add();
    currentWord = word;
    word.setNr(words.count());
    word.setStartMs(static_cast<std::int32_t>(startMs));
    word.setEndMs(endMs);
    word.setProb(static_cast<std::int32_t>(prob));
    word.setText(wordText);
}

namespace {

// NIST's comment lines, as scoring tools and some recognisers write them above the words.
bool isCommentLine(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && line[i].unicode() <= 32)
        ++i;
    return line.mid(i).startsWith(u";;");
}

// sclite's alternative hypotheses: <ALT_BEGIN>, the first alternative's words, then <ALT> before
// every further alternative and <ALT_END> after the last. The marker lines' times are not read.
enum class AltMarker { None, Begin, Next, End };

AltMarker altMarkerOf(const QString& word) {
    if (word == QStringLiteral("<ALT_BEGIN>"))
        return AltMarker::Begin;
    if (word == QStringLiteral("<ALT>"))
        return AltMarker::Next;
    if (word == QStringLiteral("<ALT_END>"))
        return AltMarker::End;
    return AltMarker::None;
}

} // namespace

void TranscriptDocument::importCtm(const QString& ctmFile) {
    const QString xmlName = importedTranscriptName(ctmFile);
    refuseWritingOverInput(ctmFile, xmlName);
    TranscriptDocument built;
    startImportedDocument(built, xmlName);

    QStringList lines = readImportLines(ctmFile);
    while (!lines.isEmpty() && trimControl(lines.last()).isEmpty())
        lines.removeLast();

    built.turnIndex = -1;
    // A turn holds the words of one recording or utterance (field 1), one channel (field 2) and one
    // speaker.
    QString previousSource;
    QString previousChannel;
    QString previousSpeaker;
    QString text;
    int withoutSpeaker = 0;
    std::int32_t turnStart = 0;
    std::int32_t turnEnd = 0;
    // The line (from 0) of the <ALT_BEGIN> of the alternation being read, -1 outside one; past its
    // first alternative the words are left out.
    qsizetype alternationLine = -1;
    bool laterAlternative = false;

    auto closeTurn = [&] {
        TurnElement turn = *built.currentTurn;
        turn.recognition().setUtterance(text);
        turn.transcription().setUtterance(text);
        turn.setStartTime(turnStart);
        turn.setEndTime(turnEnd);
    };
    auto lineError = [&](qsizetype i, const QString& what) {
        return ReadError(importLinePrefix(ctmFile, i + 1) + what);
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isCommentLine(lines[i]))
            continue;
        const QStringList fields = splitDelimitedFields(lines[i]);
        if (fields.size() < 5)
            throw lineError(i, QStringLiteral("a CTM line needs at least five fields (recording, channel, "
                                              "start, duration, word), this one has %1")
                                   .arg(fields.size()));
        const QString& word = fields[4];
        switch (altMarkerOf(word)) {
        case AltMarker::Begin:
            if (alternationLine >= 0)
                throw lineError(i, QStringLiteral("<ALT_BEGIN> inside the alternation that starts on line %1")
                                       .arg(alternationLine + 1));
            alternationLine = i;
            laterAlternative = false;
            continue;
        case AltMarker::Next:
        case AltMarker::End:
            if (alternationLine < 0)
                throw lineError(
                    i, QStringLiteral("%1 outside an alternation (no <ALT_BEGIN> before it)").arg(word));
            laterAlternative = true;
            if (altMarkerOf(word) == AltMarker::End)
                alternationLine = -1;
            continue;
        case AltMarker::None:
            break;
        }
        // The confidence is optional in the format: a word without one has nothing to flag.
        const QString conf = fields.size() >= 6 ? fields[5] : QStringLiteral("1");
        if (laterAlternative && alternationLine >= 0) {
            // Left out, but its numbers must still be numbers.
            try {
                (void)scaledField(fields[2], 1000, QStringLiteral("start time"));
                (void)scaledField(fields[3], 1000, QStringLiteral("duration"));
                (void)scaledField(conf, 100, QStringLiteral("confidence"));
            } catch (const ConversionError& error) {
                throw lineError(i, error.message());
            }
            continue;
        }
        QString speaker;
        if (fields.size() >= 7) {
            speaker = fields[6];
        } else {
            ++withoutSpeaker;
            speaker = madeUpSpeaker(withoutSpeaker);
        }

        // A first line whose speaker label is empty still needs a turn of its own.
        const bool sameTurn = built.turnIndex >= 0 && speaker == previousSpeaker &&
                              fields[0] == previousSource && fields[1] == previousChannel;
        if (sameTurn) {
            appendTrimmed(text, word);
        } else {
            if (built.turnIndex >= 0)
                closeTurn();
            text = word;
            built.appendTurn();
            built.currentTurn->setSpeakerId(speaker);
            previousSpeaker = speaker;
            previousSource = fields[0];
            previousChannel = fields[1];
        }
        try {
            built.addCtmWord(word, fields[2], fields[3], conf);
        } catch (const ConversionError& error) {
            throw lineError(i, error.message());
        }
        const WordElement added = *built.currentWord;
        // A turn runs from its earliest word start to its latest word end, in whatever order the
        // words come.
        if (!sameTurn || added.startMs() < turnStart)
            turnStart = added.startMs();
        if (!sameTurn || added.endMs() > turnEnd)
            turnEnd = added.endMs();
    }
    if (alternationLine >= 0)
        throw lineError(
            alternationLine,
            QStringLiteral("the file ends inside the alternation that starts here (no <ALT_END>)"));
    if (built.turnIndex < 0)
        throw EmptyImportError(QStringLiteral("\"%1\" holds no words").arg(ctmFile));
    closeTurn();

    built.writeFile(built.fileName);
    adoptImportedDocument(built);
}
