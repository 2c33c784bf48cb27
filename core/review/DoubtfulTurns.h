#pragma once

#include "review/ConfidenceBand.h"

#include <cstdint>
#include <set>
#include <vector>

class TranscriptDocument;
class TurnElement;

// The index behind review by confidence: per turn, how many of its recognised words (the words of
// its recognition) lie below the doubtful threshold, and which turns have at least one such word.
// Turns are counted by their position in the dialogue, from 0.
//
// Reading the document never changes it: a turn without recognition and a word without prob are
// read as absent, not created. A word whose prob cannot be read is not doubtful and carries no
// confidence; that is never an error.
class DoubtfulTurns {
public:
    // Reads every turn of the document; the thresholds stay.
    void rebuild(const TranscriptDocument& doc);
    // After the turn with this index changed. When the number of turns differs from the last
    // rebuild (a glue or a restructuring), the whole index is rebuilt. IndexError for an index
    // outside the dialogue.
    void updateTurn(const TranscriptDocument& doc, int index);
    // New thresholds, then a rebuild.
    void setThresholds(const TranscriptDocument& doc, std::int32_t doubtfulThreshold,
                       std::int32_t checkThreshold);

    std::int32_t doubtfulThreshold() const { return doubtfulThreshold_; }
    std::int32_t checkThreshold() const { return checkThreshold_; }
    int turnCount() const { return int(counts_.size()); }
    // IndexError for a turn the index does not hold.
    int doubtfulCount(int turn) const;
    // How many turns have at least one doubtful word.
    int doubtfulTurnCount() const { return int(doubtful_.size()); }
    // False when no recognised word has a prob other than 0 and 100 (a transcript from SRT, or
    // one whose recogniser gave no scores): then there is nothing to review by.
    bool hasConfidences() const { return wordsWithConfidence_ > 0; }

    // The first doubtful turn after fromTurn, going on from the first turn past the end; fromTurn
    // itself only when it is the one doubtful turn. -1 when no turn is doubtful.
    int nextDoubtful(int fromTurn) const;
    // Likewise backwards.
    int previousDoubtful(int fromTurn) const;

    ConfidenceBand band(std::int32_t prob) const;
    // The band of every recognised word of the turn, in order; a word whose prob cannot be read
    // is Normal.
    std::vector<ConfidenceBand> wordBands(const TurnElement& turn) const;

private:
    struct TurnCounts {
        int doubtful = 0;
        int withConfidence = 0;
    };
    TurnCounts countWords(const TurnElement& turn) const;
    void store(int index, const TurnCounts& counts);

    std::int32_t doubtfulThreshold_ = defaultDoubtfulThreshold;
    std::int32_t checkThreshold_ = defaultCheckThreshold;
    std::vector<TurnCounts> counts_;
    std::set<int> doubtful_;
    std::int64_t wordsWithConfidence_ = 0;
};
