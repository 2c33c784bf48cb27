#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

// The pieces of a subtitle cue that the SRT import reads, for SRT and WebVTT files alike.

// A WebVTT time: minutes and seconds, hours before them when there are any ("01:02:03.500",
// "02:03.500"), and a fraction of one to three digits after "." (a "," is taken too); without a
// fraction the time is on a whole second. False for anything else and for a time beyond the
// transcript's 32-bit milliseconds.
bool parseWebVttTime(QStringView text, std::int32_t& ms);

enum class CueTextFormat { WebVtt, Srt };

// A cue's text as the transcript takes it: the lines joined by blanks and every tag taken out. A
// "<" starts a tag only when a well-formed tag follows on the same line: <i>, <b>, <u>, <c>, <ruby>
// and <rt> (with or without classes, as in <c.yellow.bg>), <v Name>, <lang xx>, their end tags and
// a timestamp <00:00:01.000>; in SRT also <font ...> and </font>. Tag names are compared without
// regard to letter case. Any other "<" is text. In WebVTT the character references "&amp;",
// "&lt;", "&gt;", "&quot;", "&apos;", "&nbsp;" (as a blank), "&lrm;" and "&rlm;" (as nothing) and
// numeric ones are read; SRT text keeps them as written.
//
// The voice is the name in the cue's first voice span (<v Name> or <v.class Name>). A cue without
// one whose text starts with a bracketed label and a colon ("[SPEAKER_01]: Hola", no blank just
// inside the brackets) takes the label as its voice and loses that prefix; "MAN: Hello" stays text.
struct WebVttCueText {
    QString text;
    bool hasVoice = false;
    QString voice;
};
WebVttCueText readCueText(const QStringList& lines, CueTextFormat format);
