#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

// The pieces of a WebVTT cue that the SRT import reads.

// A WebVTT time: minutes and seconds, hours before them when there are any ("01:02:03.500",
// "02:03.500"), and a fraction of one to three digits after "." (a "," is taken too); without a
// fraction the time is on a whole second. False for anything else and for a time beyond the
// transcript's 32-bit milliseconds.
bool parseWebVttTime(QStringView text, std::int32_t& ms);

// A cue's text as the transcript takes it: the lines joined by blanks, every tag taken out, the
// character references "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&nbsp;" (as a blank), "&lrm;"
// and "&rlm;" (as nothing) read. The voice is the name in the cue's first voice span (<v Name> or
// <v.class Name>).
struct WebVttCueText {
    QString text;
    bool hasVoice = false;
    QString voice;
};
WebVttCueText readWebVttCueText(const QStringList& lines);
