#pragma once

#include "subtitles/uLeesSubtitles.h"

#include <QString>
#include <cstdint>
#include <vector>

// One subtitle: times in ms from the start of the recording; a "|" in T marks a line break.
struct TCue {
    std::int32_t id = 0; // from 1; -1 on a part made by splitting until the cues are renumbered
    std::int64_t st = 0;
    std::int64_t et = 0;
    QString T;
    QString sp; // speaker label, empty when speakers are not shown
};

// The cue list of an SRT export, its shaping into readable subtitles and its rendering as lines.
class TleesSRTs : public TLeesSubtitles {
public:
    TleesSRTs() = default;

    // Sets aantalCues to n and makes room for n cues; the caller fills entry i for cue i + 1.
    void maakRecords(std::int32_t n);

    // Speaker labels and "[SP..." marks in the texts become voice tags "<v name>".
    void herschrijfSprekers();
    // Cleans the texts, splits cues longer than maxSTlengte, breaks lines longer than maxRGlengte,
    // renumbers.
    void maakMooi();
    // Makes each cue end no later than the next one starts: both meet at the midpoint.
    void herstelOverlap();
    // Repairs overlaps and renders all cues into deRegels.
    void schrijfSRTResultaat();

    // The text with one "|" at the blank nearest its middle when it is longer than maxRGlengte.
    QString breekRegel(const QString& text) const;
    // Position (from 1) of the blank nearest p, the one after p on a tie; p itself when none.
    static qsizetype vindSpatie(const QString& text, qsizetype p);

    std::int32_t aantalCues = 0;
    float maxSTlengte = 95.0f;
    float maxRGlengte = 45.0f;
    std::vector<TCue> Cues;

private:
    // aantalCues, within the entries that exist.
    std::size_t cuesInUse() const;
};
