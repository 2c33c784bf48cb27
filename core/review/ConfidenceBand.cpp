/*
 * Sorts a confidence into Doubtful, Check or Normal by strict comparison with each threshold: with
 * 50 and 80, 49 is Doubtful, 50 is Check and 80 is Normal.
 */
#include "review/ConfidenceBand.h"

ConfidenceBand confidenceBand(std::int32_t prob, std::int32_t doubtfulThreshold,
                              std::int32_t checkThreshold) {
    if (prob < doubtfulThreshold)
        return ConfidenceBand::Doubtful;
    if (prob < checkThreshold)
        return ConfidenceBand::Check;
    return ConfidenceBand::Normal;
}
