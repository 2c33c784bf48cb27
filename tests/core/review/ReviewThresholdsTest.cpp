#include "review/ReviewThresholds.h"

#include <gtest/gtest.h>

namespace {

TEST(ReviewThresholds, MovingOneThresholdPastTheOtherTakesItAlong) {
    const struct {
        bool doubtfulMoved;
        std::int32_t value;
        ReviewThresholds expected;
    } cases[] = {
        {true, 60, {60, 80}},  // below the check threshold: the check threshold stays
        {true, 80, {80, 80}},  // equal is allowed
        {true, 95, {95, 95}},  // past it: check follows
        {false, 70, {50, 70}}, // above the doubtful threshold: the doubtful threshold stays
        {false, 30, {30, 30}}, // below it: doubtful follows
        {false, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        const ReviewThresholds start;
        const ReviewThresholds got =
            c.doubtfulMoved ? withDoubtfulThreshold(start, c.value) : withCheckThreshold(start, c.value);
        EXPECT_EQ(got.doubtful, c.expected.doubtful) << c.value;
        EXPECT_EQ(got.check, c.expected.check) << c.value;
        EXPECT_LE(got.doubtful, got.check);
    }
}

} // namespace
