#pragma once

#include "document/TranscriptElements.h"

#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

// Naming the speakers of a transcript at once: a diarizing recogniser labels its speakers
// "SPEAKER_00", "SPEAKER_01", …, and the user gives each label a real speaker for every turn.

// One distinct speaker of the turns, exactly as the turns hold it (letter case and blanks included).
struct TranscriptSpeaker {
    QString speaker;
    int turns = 0;
    std::int64_t speakingMs = 0; // the sum of the turns' durations
    int longestTurn = -1;        // 0-based; the first of equally long ones
    QString longestTurnStart;    // the first words of that turn's text
};

// The speakers of the dialogue in order of first appearance. A turn without times counts as lasting
// nothing; a time that is there but no number raises ConversionError, as everywhere. Reading changes
// nothing in the tree.
QVector<TranscriptSpeaker> listTranscriptSpeakers(const DialogueElement& dialogue);

// The speaker of a turn as it holds it; empty when it has none (and none is added to it).
QString speakerOfTurn(const TurnElement& turn);

// A duration as "hh:mm:ss" or, withMilliseconds, "hh:mm:ss,zzz"; the hours do not wrap at a day.
QString speakingTimeText(std::int64_t ms, bool withMilliseconds);

// Refuses, with SpeakerNameError, a speaker that a turn could not carry: an empty one (after
// trimming), one holding a line break, and one holding "[" or "]" (it would break its own marker).
void checkSpeakerName(const QString& speaker);

// Replaces every marker "[from]" in text by "[to]" and returns how many it replaced. A marker is a
// bracketed stretch at the outer level: "[from]" inside a longer bracketed text ("[see [from]]") is
// part of that text and stays.
int replaceSpeakerMarkers(QString& text, const QString& from, const QString& to);

struct SpeakerRenaming {
    std::int32_t turns = 0;   // turns whose speaker was `from`
    std::int32_t markers = 0; // markers "[from]" in the transcriptions
};

// Gives every turn whose speaker is exactly `from` the speaker `to`, and replaces every marker
// "[from]" in the turns' transcriptions by "[to]" (an empty `from` has no markers). beforeChanging
// hears of each turn just before it changes: its index, whether its speaker changes and whether
// its transcription's text does. Reads nothing it does not change.
using BeforeTurnRenamed = std::function<void(int turn, bool speakerChanges, bool textChanges)>;
SpeakerRenaming renameSpeaker(DialogueElement& dialogue, const QString& from, const QString& to,
                              const BeforeTurnRenamed& beforeChanging = {});
