/*
 * Lists a dialogue's distinct speakers with their turn counts, total speaking time and the first
 * words of each one's longest turn. It also formats durations, refuses speaker names a turn cannot
 * carry, and renames a speaker both in turns' attributes and in bracketed markers inside
 * transcriptions. The listing reads raw pugixml nodes and attribute values so that nothing absent
 * is created; renameSpeaker writes through the turn accessors and only after telling its callback.
 * Both walk the dialogue's turn children by tag, so their indices count turn elements only.
 */
#include "document/SpeakerNaming.h"

#include "common/Errors.h"
#include "common/TextRules.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace {

const char attributeSpeaker[] = "speakerId";
const char attributeStart[] = "startTime";
const char attributeEnd[] = "endTime";
const char tagTurn[] = "turn";

// How many words of the longest turn the table shows.
constexpr int sampleWordCount = 8;

// Read straight from the tree: the accessors would add an absent attribute or element, and the
// listing must leave the document exactly as it is.
QString rawText(pugi::xml_node element) {
    return QString::fromUtf8(element.text().get());
}

std::int64_t turnDurationMs(const TurnElement& turn) {
    const pugi::xml_node node = turn.node();
    // Returns 0 when either time attribute is missing; 64-bit subtraction keeps the difference
    // from overflowing, and start 5000 with end 3000 also gives 0.
    if (!node.attribute(attributeStart) || !node.attribute(attributeEnd))
        return 0;
    // A turn that ends before it starts (a hand-edited file) speaks for no time at all.
    return std::max<std::int64_t>(0, std::int64_t(turn.endTime()) - turn.startTime());
}

QString firstWords(pugi::xml_node turn) {
    QString text = rawText(turn.child("transcription").child("utterance"));
    // Falls back to the recognition text when the transcription is blank after trimming.
    if (trimControl(text).isEmpty())
        text = rawText(turn.child("recognition").child("utterance"));
    // simplified() collapses runs of whitespace, so split yields plain words; nine words give the
    // first eight followed by an ellipsis.
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    QString start = words.mid(0, sampleWordCount).join(u' ');
    if (words.size() > sampleWordCount)
        start += QChar(0x2026);
    return start;
}

QString twoDigits(std::int64_t value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QVector<TranscriptSpeaker> listTranscriptSpeakers(const DialogueElement& dialogue) {
    QVector<TranscriptSpeaker> speakers;
    // rowOf maps each speaker to its row, so rows keep the order of first appearance; longestMs
    // and longestNode run parallel to speakers.
    QHash<QString, int> rowOf;
    QVector<std::int64_t> longestMs;
    QVector<pugi::xml_node> longestNode;
    int index = 0;
    for (pugi::xml_node node = dialogue.node().child(tagTurn); node;
         node = node.next_sibling(tagTurn), ++index) {
        const TurnElement turn(dialogue.documentData(), node);
        const QString speaker = speakerOfTurn(turn);
        auto found = rowOf.constFind(speaker);
        int row = 0;
        if (found == rowOf.cend()) {
            row = int(speakers.size());
            rowOf.insert(speaker, row);
            speakers.append({speaker, 0, 0, -1, {}});
            // Starting at -1 makes a speaker's first turn its longest even when it lasts 0 ms; the
            // strict comparison below keeps the first of equally long turns.
            longestMs.append(-1);
            longestNode.append(pugi::xml_node());
        } else {
            row = *found;
        }
        const std::int64_t duration = turnDurationMs(turn);
        TranscriptSpeaker& entry = speakers[row];
        ++entry.turns;
        entry.speakingMs += duration;
        if (duration > longestMs[row]) {
            longestMs[row] = duration;
            entry.longestTurn = index;
            longestNode[row] = node;
        }
    }
    // Only the longest turns' texts are read, once each.
    for (qsizetype row = 0; row < speakers.size(); ++row)
        speakers[row].longestTurnStart = firstWords(longestNode[row]);
    return speakers;
}

QString speakerOfTurn(const TurnElement& turn) {
    return QString::fromUtf8(turn.node().attribute(attributeSpeaker).value());
}

QString speakingTimeText(std::int64_t ms, bool withMilliseconds) {
    const std::int64_t magnitude = std::max<std::int64_t>(ms, 0);
    // Negative durations print as zero. For example, 3723004 ms gives "01:02:03", or
    // "01:02:03,004" with milliseconds; hours are not reduced modulo 24, so 100 hours print as
    // "100".
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(twoDigits(magnitude / 3'600'000), twoDigits(magnitude / 60'000 % 60),
                            twoDigits(magnitude / 1000 % 60));
    if (withMilliseconds)
        text += QStringLiteral(",%1").arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
    return text;
}

void checkSpeakerName(const QString& speaker) {
    // A name holding only characters that trimControl removes counts as empty; U+2028 and U+2029
    // are the Unicode line and paragraph separators.
    if (trimControl(speaker).isEmpty())
        throw SpeakerNameError(QStringLiteral("A speaker needs a name: the name is empty"));
    if (speaker.contains(u'\n') || speaker.contains(u'\r') || speaker.contains(QChar(0x2028)) ||
        speaker.contains(QChar(0x2029)))
        throw SpeakerNameError(
            QStringLiteral("A speaker's name must be on one line: \"%1\" holds a line break").arg(speaker));
    if (speaker.contains(u'[') || speaker.contains(u']'))
        throw SpeakerNameError(
            QStringLiteral(
                "A speaker's name cannot hold \"[\" or \"]\", which mark speakers in the text: \"%1\"")
                .arg(speaker));
}

int replaceSpeakerMarkers(QString& text, const QString& from, const QString& to) {
    // An empty from would make the marker "[]", so nothing is replaced.
    if (from.isEmpty())
        return 0;
    const QString marker = QLatin1Char('[') + from + QLatin1Char(']');
    const QString replacement = QLatin1Char('[') + to + QLatin1Char(']');
    // A text without the marker anywhere is left untouched and is not scanned bracket by bracket.
    if (!text.contains(marker))
        return 0;
    int count = 0;
    // depth counts the open brackets, and a ']' with no open '[' is ignored. A replacement happens
    // only where the outer stretch closing here is exactly the marker: in "[A] x [see [A]]" with
    // from "A", the first marker is replaced and the nested one stays.
    int depth = 0;
    qsizetype opened = -1; // where the outer bracketed stretch began
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'[') {
            if (depth++ == 0)
                opened = i;
        } else if (c == u']' && depth > 0) {
            if (--depth == 0 && i - opened + 1 == marker.size() &&
                QStringView(text).mid(opened, marker.size()) == marker) {
                text.replace(opened, marker.size(), replacement);
                // Scanning resumes right after the replacement: for "[A]" becoming "[Bob]", i
                // moves to the ']' of "[Bob]" and the loop step passes it, so the inserted text is
                // not rescanned.
                i = opened + replacement.size() - 1;
                ++count;
            }
        }
    }
    return count;
}

SpeakerRenaming renameSpeaker(DialogueElement& dialogue, const QString& from, const QString& to,
                              const BeforeTurnRenamed& beforeChanging) {
    SpeakerRenaming renaming;
    // The speaker is compared as UTF-8 bytes against the raw attribute, so letter case and blanks
    // must match exactly.
    const QByteArray fromUtf8 = from.toUtf8();
    int index = 0;
    for (pugi::xml_node node = dialogue.node().child(tagTurn); node;
         node = node.next_sibling(tagTurn), ++index) {
        // A turn without the attribute has the empty speaker, as the listing shows it.
        const bool speakerMatches = fromUtf8 == node.attribute(attributeSpeaker).value();
        const pugi::xml_node utterance = node.child("transcription").child("utterance");
        QString text;
        int markers = 0;
        // Only turns that have a transcription utterance are scanned for markers, so a turn
        // without one gains no element here.
        if (!from.isEmpty() && utterance) {
            text = rawText(utterance);
            markers = replaceSpeakerMarkers(text, from, to);
        }
        // Turns with neither change are skipped before any accessor is built, so they stay exactly
        // as they are.
        if (!speakerMatches && markers == 0)
            continue;
        // The callback runs before each write and gets both flags, so it can record the turn's
        // state before the change.
        if (beforeChanging)
            beforeChanging(index, speakerMatches, markers > 0);
        TurnElement turn(dialogue.documentData(), node);
        if (speakerMatches) {
            turn.setSpeakerId(to);
            ++renaming.turns;
        }
        if (markers > 0) {
            turn.transcription().setUtterance(text);
            renaming.markers += markers;
        }
    }
    return renaming;
}
