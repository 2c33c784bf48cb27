#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;

// The picture of a recording's sound: for every hundredth of a second the lowest and the highest
// sample, the channels mixed to one, on the scale of 16-bit samples whatever the recording's own.

constexpr int peakPairsPerSecond = 100;

struct PeakPair {
    std::int16_t low = 0;
    std::int16_t high = 0;

    friend bool operator==(const PeakPair&, const PeakPair&) = default;
};

using PeakList = std::vector<PeakPair>;

// How the interleaved samples of one frame are stored, little-endian.
struct SampleLayout {
    int channels = 1;
    int bytesPerSample = 2; // 1 is unsigned with 128 as silence; more is signed, left-justified
    bool isFloat = false;   // IEEE float of 4 or 8 bytes, full scale at 1.0
};

// Turns sample frames into peak pairs as they arrive, a piece at a time.
class PeakBuilder {
public:
    // Throws ReadError for a layout whose samples cannot be read (no channels, a rate of 0, a
    // float size other than 4 or 8 bytes).
    PeakBuilder(std::uint32_t sampleRate, const SampleLayout& layout);

    // Adds whole frames and appends every pair they complete to `pairs`.
    void addFrames(const char* bytes, std::size_t frames, PeakList& pairs);
    // Appends the last pair, when frames were added after the last whole one.
    void finish(PeakList& pairs);

    std::size_t frameBytes() const {
        return std::size_t(layout_.channels) * std::size_t(layout_.bytesPerSample);
    }

private:
    // Little-endian 16-bit samples of one channel.
    void addMono(const char* samples, std::size_t count, PeakList& pairs);

    std::uint32_t sampleRate_;
    SampleLayout layout_;
    std::vector<std::int16_t> mono_; // the frames mixed to one, little-endian
    std::int64_t frameIndex_ = 0;
    std::int64_t pairIndex_ = 0;
    std::int64_t pairEnd_ = 0; // the first frame of the next pair
    bool pairStarted_ = false;
    PeakPair current_;
};

// Reads the peaks of a WAV file (integer PCM of any sample size, or IEEE float; any number of
// channels) from a device, a piece at a time, so that a caller can show progress and stop early.
class WavePeakReader {
public:
    // Reads the header; throws ReadError like the WAV reader when it cannot be read.
    explicit WavePeakReader(QIODevice& device);
    ~WavePeakReader();

    // The pairs the whole data chunk gives, by its header.
    std::int64_t expectedPairs() const { return expectedPairs_; }
    // Reads up to `maxBytes` more of the data and appends the pairs completed; false once the data is
    // read to its end (or the file ends early), after which the last pair is appended too.
    bool readMore(PeakList& pairs, std::int64_t maxBytes = std::int64_t(1) << 18);
    // 0 to 100.
    int percentRead() const;

private:
    QIODevice& device_;
    std::unique_ptr<PeakBuilder> builder_;
    std::int64_t dataBytes_ = 0;
    std::int64_t bytesRead_ = 0;
    std::int64_t expectedPairs_ = 0;
    std::vector<char> buffer_;
    std::size_t carried_ = 0; // bytes of a frame cut by the end of a piece, kept for the next
    bool done_ = false;
};

// All peaks of a WAV file at once. Throws FileError when it cannot be opened, ReadError when it is
// no WAV file whose samples can be read.
PeakList readWavePeaks(const QString& fileName);
