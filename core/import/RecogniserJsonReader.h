#pragma once

#include "import/JsonTokenReader.h"
#include "import/RecogniserSegments.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>

// Reads the segments of a recogniser's JSON result and groups them into turn-sized groups.
//
// Only the top-level "language" and segments[k] objects with their start, end, text and speaker and their
// words[c] objects with start, end, speaker, the text ("word", else "text") and the confidence ("score", else
// "probability", else "confidence") are read; names are compared without regard to letter case.
// A word's text loses the blanks around it. A member named "word_segments" ends the reading
// wherever it stands.
class RecogniserJsonReader {
public:
    // Starts over with a new text; sourceName and byteOffset are for error messages.
    void open(QByteArray text, const QString& sourceName = QString(), qsizetype byteOffset = 0);

    // Builds the parsed segments document from the tokens. True when the tokens ended or
    // "word_segments" was met. ReadError naming the byte offset for malformed JSON, and for a time
    // or score too large for the transcript.
    bool parseSegments();

    // Joins consecutive segments into groups of at least minTurnCharacters characters of text (the last
    // group may be shorter). When the recogniser labelled speakers, a group also ends at every change
    // of speaker, within a segment too. Returns the number of parsed segments; 0 leaves no groups.
    // Run once after each parseSegments: the words move from the parsed segments to the groups.
    int groupSegments(int minTurnCharacters);

    // Appends the current parsed segment to the current group; its words move over to the group.
    void appendSegment();

    const SegmentsDocument& parsedSegments() const { return parsed_; }
    const SegmentsDocument& groupedSegments() const { return grouped_; }
    // Hands the groups over, so that the reader, with the JSON text, can go before a long
    // recording's document is built from them.
    SegmentsDocument takeGroupedSegments() { return std::move(grouped_); }

private:
    std::unique_ptr<JsonTokenReader> reader_;
    QString sourceName_;
    SegmentsDocument parsed_;
    SegmentsDocument grouped_;
    Segment* currentSegment_ = nullptr;
    Segment* currentGroup_ = nullptr;
};
