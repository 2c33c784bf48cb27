#pragma once

#include <QStringList>

class TranscriptDocument;
class SubtitleCueList;

// The choices and the alignment report of one "Make subtitles".
struct SubtitleRun {
    bool useNeedleman = true;  // "Use Needleman-Wunsch when saving the SRT"
    bool showSpeakers = false; // "Show the speakers"
    // Filled by the alignment before any cue is built, so it is there even when building fails.
    QStringList report;
    QStringList alignmentFailures; // why each turn reported as an error failed
};

// The building step of "Make subtitles": aligns all turns first when asked, makes one cue per turn
// from its times and stored corrected text, shapes the cues and renders them into lines of
// subtitles. The document's current turn is the same afterwards, also when building fails. Returns
// false, changing nothing, when no transcript is open.
bool makeSubtitles(TranscriptDocument& doc, SubtitleCueList& subtitles, SubtitleRun& run);
