#pragma once

#include "subtitles/TextFile.h"

#include <QString>
#include <cstdint>
#include <vector>

// One subtitle: times in ms from the start of the recording; a "|" in text marks a line break.
struct SubtitleCue {
    std::int32_t id = 0; // from 1; -1 on a part made by splitting until the cues are renumbered
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    QString text;
    QString speaker; // speaker label, empty when speakers are not shown
};

// The cue list of an SRT export, its shaping into readable subtitles and its rendering as lines.
class SubtitleCueList : public TextFile {
public:
    SubtitleCueList() = default;

    // Sets cueCount to n and makes room for n cues; the caller fills entry i for cue i + 1.
    void makeCues(std::int32_t n);

    // Speaker labels and "[SP..." marks in the texts become voice tags "<v name>".
    void rewriteSpeakers();
    // Cleans the texts, splits cues longer than maxCueLength, breaks lines longer than maxLineLength,
    // renumbers.
    void shapeCues();
    // Makes each cue end no later than the next one starts: both meet at the midpoint.
    void repairOverlaps();
    // Repairs overlaps and renders all cues into lines.
    void renderSrt();

    // The text with one "|" at the blank nearest its middle when it is longer than maxLineLength.
    QString breakLine(const QString& text) const;
    // Position (from 1) of the blank nearest p, the one after p on a tie; p itself when none.
    static qsizetype findBlank(const QString& text, qsizetype p);

    std::int32_t cueCount = 0;
    float maxCueLength = 95.0f;
    float maxLineLength = 45.0f;
    std::vector<SubtitleCue> cues;

private:
    // cueCount, within the entries that exist.
    std::size_t cuesInUse() const;
};
