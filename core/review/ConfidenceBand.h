#pragma once

#include <cstdint>

// How sure the recogniser was of a word, in the three bands that review by confidence shows.
enum class ConfidenceBand { Doubtful, Check, Normal };

constexpr std::int32_t defaultDoubtfulThreshold = 50;
constexpr std::int32_t defaultCheckThreshold = 80;

// Doubtful below doubtfulThreshold, Check below checkThreshold, Normal from there on; prob is the
// word's confidence in percent.
ConfidenceBand confidenceBand(std::int32_t prob, std::int32_t doubtfulThreshold, std::int32_t checkThreshold);
