#pragma once

#include "review/ReviewThresholds.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class TranscriptDocument;

// How the recogniser did on a transcript that the user corrected: per turn, per speaker and in
// total, the word error rate of the recognition against the transcription, and per confidence band
// how many of the recognised words were right.

// Counts that add up over turns, files and speakers.
struct ErrorCounts {
    std::int64_t turns = 0;
    std::int64_t referenceWords = 0;
    std::int64_t recognisedWords = 0;
    std::int64_t substitutions = 0;
    std::int64_t deletions = 0;
    std::int64_t insertions = 0;

    void add(const ErrorCounts& other);
    // The word error rate in percent with one decimal; empty without reference words.
    QString wer() const;
    // The same as a number, for drawing; 0 without reference words.
    double werPercent() const;
    friend bool operator==(const ErrorCounts&, const ErrorCounts&) = default;
};

// One turn's row of the report.
struct TurnScore {
    int turn = 0; // its place in the dialogue, from 1
    QString speaker;
    // Absent when the turn has no such time.
    std::optional<std::int32_t> startMs;
    std::optional<std::int32_t> endMs;
    ErrorCounts counts; // counts.turns is 1
    // The mean confidence of the recognition's words with one decimal; empty without such words.
    QString meanConfidence;
    std::int64_t doubtfulWords = 0;
    friend bool operator==(const TurnScore&, const TurnScore&) = default;
};

struct SpeakerErrors {
    QString speaker;
    ErrorCounts counts;
    friend bool operator==(const SpeakerErrors&, const SpeakerErrors&) = default;
};

// The totals and the speakers in order of their first turn.
struct ErrorSummary {
    ErrorCounts totals;
    std::vector<SpeakerErrors> speakers;
};

ErrorSummary summariseTurns(const std::vector<TurnScore>& turns);

// The word error rate over the recording: the turns grouped by the stretch of stretchMs their start
// falls in. Only stretches with reference words are listed, in time order; a turn without a start
// time is in none.
struct StretchScore {
    std::int64_t startMs = 0; // where the stretch begins
    int firstTurn = 0;        // its first turn's place in the dialogue, from 1
    ErrorCounts counts;
    friend bool operator==(const StretchScore&, const StretchScore&) = default;
};
constexpr std::int32_t reportStretchMs = 5 * 60 * 1000;
std::vector<StretchScore> scoresOverTime(const std::vector<TurnScore>& turns,
                                         std::int32_t stretchMs = reportStretchMs);

// Recognised words in one band of ten points of confidence, and how many of them were right.
struct BandScore {
    std::int64_t words = 0;
    std::int64_t correct = 0;
};
// 0-9, 10-19, ..., 90-100.
constexpr int confidenceBandCount = 10;
// The band a confidence falls in; below 0 counts as the first, above 100 as the last.
int confidenceBandIndex(std::int32_t prob);
// "0-9", ..., "90-100".
QString confidenceBandName(int band);

struct RecogniserReport {
    std::vector<TurnScore> turns;
    ErrorSummary summary;
    std::array<BandScore, confidenceBandCount> bands{};
    // False when every recognised word's confidence is 0 or 100 (or there is none): the recogniser
    // gave no scores.
    bool hasConfidences = false;
};

// Reads the whole document without changing it. A word below doubtfulThreshold is doubtful, as in
// review by confidence. ConversionError for a turn time that is there but no number.
RecogniserReport reportRecogniser(const TranscriptDocument& doc,
                                  std::int32_t doubtfulThreshold = ReviewThresholds{}.doubtful);

// "Turns: T", "Reference words: N", ... "WER: x.y %".
QStringList totalsLines(const ErrorCounts& totals);
// The lines the batch tool prints: the totals, a blank line and the speakers.
QStringList summaryLines(const ErrorSummary& summary);
// The confidence bands, or the line that says there are no confidences.
QStringList confidenceLines(const RecogniserReport& report);
// summaryLines, a blank line, confidenceLines.
QStringList reportLines(const RecogniserReport& report);
