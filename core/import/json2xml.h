#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

// The segments documents of the recogniser JSON import: what was read of each segment, and the
// groups of segments that become turns. Numbers are kept as the decimal text read (at most 15
// significant digits, "." as separator); an empty text means the value was absent.

struct TSegmentWord {
    std::string start;
    std::string end;
    std::string score;
    std::string text; // UTF-8
    // What the transcript's word gets from these texts, worked out once while reading: times in
    // milliseconds, the score as a single-precision number in percent; 0 for an absent value.
    std::int32_t startMs = 0;
    std::int32_t endMs = 0;
    std::int32_t prob = 0;
};

struct TSegment {
    std::string start; // the segment's "detekst" start and end, seconds
    std::string end;
    QString detekst;
    std::vector<TSegmentWord> words;
};

struct TSegmentsDocument {
    std::vector<TSegment> segments;
};
