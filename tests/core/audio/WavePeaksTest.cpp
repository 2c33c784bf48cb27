/*
 * Checks WavePeakReader, which turns the samples of a WAV file into a list of low/high pairs,
 * using files that plainWav builds for each sample layout. A pair covers a hundredth of a second
 * of frames, channels are mixed to their mean, and every layout is scaled to the 16-bit range.
 * readPeaks feeds the reader from a buffer in pieces of a given byte count until readMore returns
 * false.
 */
#include "audio/WavePeaks.h"
#include "WavBytes.h"
#include "common/Errors.h"

#include <QBuffer>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>

using namespace wavbytes;

// Lets GoogleTest print a pair in failure messages as {low, high}.
void PrintTo(const PeakPair& pair, std::ostream* out) {
    *out << "{" << pair.low << ", " << pair.high << "}";
}

namespace {

QByteArray samples16(const std::vector<int>& values) {
    QByteArray bytes;
    for (int v : values)
        bytes += le16(std::uint16_t(std::int16_t(v)));
    return bytes;
}

QByteArray samples24(const std::vector<std::uint32_t>& values) {
    QByteArray bytes;
    for (std::uint32_t v : values)
        bytes += le32(v).left(3);
    return bytes;
}

QByteArray samples32(const std::vector<std::uint32_t>& values) {
    QByteArray bytes;
    for (std::uint32_t v : values)
        bytes += le32(v);
    return bytes;
}

QByteArray floats(const std::vector<float>& values) {
    QByteArray bytes;
    for (float v : values) {
        std::uint32_t bits = 0;
        // Copies the float's bit pattern, so the file holds the single-precision bytes.
        std::memcpy(&bits, &v, 4);
        bytes += le32(bits);
    }
    return bytes;
}

// A 100 Hz sine of amplitude 10000 at 8 kHz: every hundredth of a second is one whole period, whose
// samples reach +10000 at its 20th and -10000 at its 60th.
QByteArray sine(int frames) {
    std::vector<int> values;
    for (int n = 0; n < frames; ++n)
        values.push_back(int(std::lround(10000 * std::sin(2 * M_PI * n / 80.0))));
    return samples16(values);
}

// `count` silent pairs but one.
PeakList silentBut(std::size_t count, std::size_t at, PeakPair pair) {
    // count default pairs, the same as the reader gives for silence.
    PeakList pairs(count);
    pairs[at] = pair;
    return pairs;
}

QByteArray clickAt(int frames, int at, int value) {
    std::vector<int> values(std::size_t(frames), 0);
    values[std::size_t(at)] = value;
    return samples16(values);
}

struct PeakCase {
    const char* name;
    Format format;
    QByteArray data;
    PeakList expected;
};

Format format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Format f;
    f.tag = tag;
    f.channels = channels;
    f.rate = rate;
    f.bits = bits;
    return f;
}

std::vector<PeakCase> peakCases() {
    // Worked values: 8-bit is unsigned around 128 and shifted up 8 bits, so 0x00 is -32768 and
    // 0xff is 32512. 24-bit and 32-bit keep their top 16 bits, so 0x123456 gives 0x1234. Float 0.5
    // gives 16384 and 1.5 clips to 32767. Stereo (1000, 3000) mixes to 2000 and (30000, -30000) to
    // 0.
    return {
        {"a 100 Hz sine", format(1, 1, 8000, 16), sine(160), {{-10000, 10000}, {-10000, 10000}}},
        // 80 frames a pair; the last one is cut short
        {"silence", format(1, 1, 8000, 16), samples16(std::vector<int>(200, 0)), PeakList(3)},
        // sample 1234 lies in the pair of frames 1200 to 1279
        {"a click at sample 1234", format(1, 1, 8000, 16), clickAt(2000, 1234, 20000),
         silentBut(25, 15, {0, 20000})},
        // at 250 Hz a pair is 2.5 frames: frames 0-2, 3-4, 5-7, 8-9
        {"pairs that split the frames unevenly",
         format(1, 1, 250, 16),
         samples16({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
         {{1, 3}, {4, 5}, {6, 8}, {9, 10}}},
        // unsigned, silence at 128
        {"8-bit", format(1, 1, 400, 8), QByteArray("\x80\xff\x00\xc8", 4), {{-32768, 32512}}},
        {"24-bit",
         format(1, 1, 300, 24),
         samples24({0x123456, 0x100000, 0x110000, 0x800000, 0x7fffff, 0}),
         {{0x1000, 0x1234}, {-32768, 32767}}},
        {"32-bit",
         format(1, 1, 100, 32),
         samples32({0x7fff0000, 0x80000000}),
         {{32767, 32767}, {-32768, -32768}}},
        // full scale at 1.0; beyond it is cut off
        {"32-bit float",
         format(3, 1, 200, 32),
         floats({0.5f, -0.25f, 1.5f, -2.0f}),
         {{-8192, 16384}, {-32768, 32767}}},
        // the channels mixed to one: their mean
        {"stereo",
         format(1, 2, 200, 16),
         samples16({1000, 3000, 30000, -30000, -100, -300, -32768, -32768}),
         {{0, 2000}, {-32768, -200}}},
    };
}

PeakList readPeaks(const QByteArray& file, std::int64_t piece, std::int64_t* expectedPairs = nullptr) {
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    WavePeakReader reader(buffer);
    // expectedPairs is taken before any read, so it comes from the header alone.
    if (expectedPairs)
        *expectedPairs = reader.expectedPairs();
    PeakList pairs;
    // Each call appends the pairs for up to piece more bytes, and false means the data is done.
    while (reader.readMore(pairs, piece)) {
    }
    // Every read must end with the whole data counted as read.
    EXPECT_EQ(reader.percentRead(), 100);
    return pairs;
}

TEST(WavePeaks, EachLayoutGivesTheHandComputedPairs) {
    for (const PeakCase& c : peakCases()) {
        const QByteArray file = plainWav(c.data, c.format);
        std::int64_t expectedPairs = 0;
        EXPECT_EQ(readPeaks(file, 1 << 20, &expectedPairs), c.expected) << c.name;
        EXPECT_EQ(expectedPairs, std::int64_t(c.expected.size())) << c.name;
        // Pieces that cut frames in two give the same pairs.
        EXPECT_EQ(readPeaks(file, 5), c.expected) << c.name << ", read 5 bytes at a time";
    }
}

TEST(WavePeaks, DataCutShortGivesThePairsOfWhatIsThere) {
    QByteArray file = plainWav(clickAt(200, 190, -5000));
    file.chop(20); // ten frames: the click goes with them
    // The 190 frames left still make three pairs (190 / 80, rounded up), all silent now that the
    // click is gone.
    EXPECT_EQ(readPeaks(file, 1 << 20), PeakList(3));
}

TEST(WavePeaks, SamplesThatCannotBeReadSayWhy) {
    const struct {
        const char* name;
        QByteArray file;
        const char* message;
    } cases[] = {
        {"no channels", plainWav(samples16({1, 2}), format(1, 0, 8000, 16)),
         "Sample frame size is 0 (0 channels, 2 bytes per sample)"},
        {"rate of 0", plainWav(samples16({1, 2}), format(1, 1, 0, 16)),
         "Sample rate is 0, so the duration is unknown"},
        {"float of 2 bytes", plainWav(samples16({1, 2}), format(3, 1, 8000, 16)),
         "Float samples of 2 bytes are unknown"},
        {"a-law", plainWav(samples16({1, 2}), format(6, 1, 8000, 8)), "Unknown format"},
    };
    for (const auto& c : cases) {
        try {
            readPeaks(c.file, 1 << 20);
            ADD_FAILURE() << c.name << ": read";
        } catch (const ReadError& error) {
            // The message must match exactly, with no file name in it.
            EXPECT_EQ(error.message(), QString::fromLatin1(c.message)) << c.name;
        }
    }
}

} // namespace
