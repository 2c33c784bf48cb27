#pragma once

#include "review/ConfidenceBand.h"

#include <cstdint>

// The two thresholds of review by confidence, in percent. The check band lies above the doubtful
// one, so check is never below doubtful.
// The range either threshold may take, in the window and in the batch tool.
constexpr std::int32_t lowestThreshold = 0;
constexpr std::int32_t highestThreshold = 100;

struct ReviewThresholds {
    std::int32_t doubtful = defaultDoubtfulThreshold;
    std::int32_t check = defaultCheckThreshold;
};

// The thresholds after the user set one of them: moving one past the other takes the other along.
ReviewThresholds withDoubtfulThreshold(ReviewThresholds thresholds, std::int32_t doubtful);
ReviewThresholds withCheckThreshold(ReviewThresholds thresholds, std::int32_t check);
