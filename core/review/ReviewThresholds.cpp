/*
 * Sets one threshold and moves the other so that check never falls below doubtful: setting
 * doubtful to 90 while check is 80 raises check to 90.
 */
#include "review/ReviewThresholds.h"

#include <algorithm>

ReviewThresholds withDoubtfulThreshold(ReviewThresholds thresholds, std::int32_t doubtful) {
    thresholds.doubtful = doubtful;
    thresholds.check = std::max(thresholds.check, doubtful);
    return thresholds;
}

ReviewThresholds withCheckThreshold(ReviewThresholds thresholds, std::int32_t check) {
    thresholds.check = check;
    thresholds.doubtful = std::min(thresholds.doubtful, check);
    return thresholds;
}
