#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

// The segments documents of the recogniser JSON import: what was read of each segment, and the
// groups of segments that become turns. Numbers are kept as the decimal text read (at most 15
// significant digits, "." as separator); an empty text means the value was absent.

// A speaker label, as the position of its text in the document's speakers; noSpeaker when the
// recogniser gave none.
constexpr int noSpeaker = -1;

struct SegmentWord {
    std::string start;
    std::string end;
    std::string score;
    std::string text; // UTF-8, without the blanks around it
    // What the transcript's word gets from these texts, worked out once while reading: times in
    // milliseconds, the score as a single-precision number in percent; 0 for an absent value.
    std::int32_t startMs = 0;
    std::int32_t endMs = 0;
    std::int32_t prob = 0;
    int speaker = noSpeaker; // its own label, which wins over its segment's
};

struct Segment {
    std::string start; // the segment's "detekst" start and end, seconds
    std::string end;
    QString text;
    std::vector<SegmentWord> words;
    int speaker = noSpeaker; // in a group: the label of all its words
};

struct SegmentsDocument {
    std::vector<Segment> segments;
    std::vector<std::string> speakers; // every label read, UTF-8, each once
    std::string language;              // the document's own "language", without blanks around it
};
