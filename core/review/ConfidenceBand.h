#pragma once

#include <cstdint>

// How sure the recogniser was of a word, in the three bands that review by confidence shows.
enum class ConfidenceBand { Doubtful, Check, Normal };

constexpr std::int32_t defaultDoubtfulThreshold = 50;
constexpr std::int32_t defaultCheckThreshold = 80;

// Doubtful below doubtfulThreshold, Check below checkThreshold, Normal from there on; prob is the
// word's confidence in percent.
ConfidenceBand confidenceBand(std::int32_t prob, std::int32_t doubtfulThreshold, std::int32_t checkThreshold);

// Whether a word's prob says how sure a recogniser was: 0 is what the JSON import writes for a word
// without a score, 100 what the alignment writes for its placeholders.
constexpr bool isRecogniserScore(std::int32_t prob) {
    return prob != 0 && prob != 100;
}
