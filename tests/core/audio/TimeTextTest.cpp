/*
 * Checks three time conversions through tables of text and numbers: milliseconds to "hh:mm:ss,mmm"
 * text, SRT-style text back to milliseconds, and decimal seconds to milliseconds. Text that is not
 * a number throws ConversionError.
 */
#include "audio/WaveReader.h"
#include "common/Errors.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct MsCase {
    std::int64_t ms;
    const char* text;
};

TEST(MsToTimeText, FormatsWrapsAndDropsTheSign) {
    // 90000000 ms is 25 hours; taking away 86400000 leaves 3600000, shown as 01:00:00,000. Both
    // ends of the 64-bit range give a time, and the minimum lands one millisecond past the
    // maximum.
    const MsCase cases[] = {
        {0, "00:00:00,000"},
        {3'723'400, "01:02:03,400"},
        {90'000'000, "01:00:00,000"}, // wraps after 24 hours
        {-1500, "00:00:01,500"},      // magnitude of a negative time
        {86'399'999, "23:59:59,999"},
        {86'400'000, "00:00:00,000"},
        {7, "00:00:00,007"},
        {std::numeric_limits<std::int64_t>::min(), "07:12:55,808"},
        {std::numeric_limits<std::int64_t>::max(), "07:12:55,807"},
    };
    for (const MsCase& c : cases)
        EXPECT_EQ(msToTimeText(c.ms).toStdString(), c.text) << c.ms;
}

TEST(SrtTimeToMs, ReadsFixedPositions) {
    // Fields are read at fixed places: hours at 0-1, minutes at 3-4, seconds at 6-7, and up to
    // three fraction digits from 9, padded on the right. So ",5" is 500 and ",05" is 50, and a
    // fourth fraction digit is ignored.
    const MsCase cases[] = {
        {1500, "00:00:01,5"}, // a short fraction is padded with zeros
        {50, "00:00:00,05"},
        {1000, "00:00:01"},                        // no fraction
        {1000, "00:00:01,"},                       // nine characters: no fraction either
        {3'723'400, "01:02:03.400"},               // the separators are not looked at
        {60'000, "00:01:00,000 --> 00:01:02,000"}, // after the fraction nothing is read
        {359'999'999, "99:59:59,999"},
        {3'723'400, "01:02:03,4009"},
    };
    for (const MsCase& c : cases)
        EXPECT_EQ(srtTimeToMs(QString::fromLatin1(c.text)), c.ms) << c.text;
}

TEST(SrtTimeToMs, FieldThatIsNoIntegerFails) {
    // Any field that is not all digits fails, including one with a blank before the hour and a
    // fraction field that takes in " -".
    const char* const cases[] = {
        "1:02:03,400", // one-digit hour: "1:" is the hour field
        "",
        "00:00",
        "00:0x:01,000",
        "00:00:01,5 --> 00:00:02,000", // the fraction field is "5 -"
        " 0:00:01,000",
    };
    for (const char* text : cases)
        EXPECT_THROW(srtTimeToMs(QString::fromLatin1(text)), ConversionError) << text;
}

TEST(SecondsToMs, RoundsToNearestWithTiesToEven) {
    // Scaled to milliseconds, 0.0025 s is 2.5 and rounds to 2, 0.0035 s is 3.5 and rounds to 4,
    // and 0.0005 s gives 0. Empty text gives 0, and exponents are read.
    const MsCase cases[] = {
        {0, ""},          {2500, "2.5"},  {2, "0.0025"}, // 2.5 -> 2
        {2, "0.0015"},                                   // 1.5 -> 2
        {1000, "1.0005"}, {4, "0.0035"},  {4, "0.0045"},   {0, "0.0005"}, {3'723'400, "3723.4"},
        {-500, "-0.5"},   {12'000, "12"}, {1500, "1.5e0"},
    };
    for (const MsCase& c : cases)
        EXPECT_EQ(secondsToMs(QString::fromLatin1(c.text)), c.ms) << c.text;
}

TEST(SecondsToMs, TextThatIsNoFiniteNumberFails) {
    // A decimal comma, a unit, a blank, NaN, the infinities and a value too large for the result
    // all fail.
    const char* const cases[] = {"abc", "1,5", "1.5s", " ", "NaN", "INF", "-INF", "1e300"};
    for (const char* text : cases)
        EXPECT_THROW(secondsToMs(QString::fromLatin1(text)), ConversionError) << text;
}

} // namespace
