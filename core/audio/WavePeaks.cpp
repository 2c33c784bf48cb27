/*
 * Computes the waveform picture of a WAV recording: for every hundredth of a second, the lowest
 * and highest sample after the channels are mixed to one and scaled to 16 bits. WavePeakReader
 * reads the header with the WAV reader, derives a SampleLayout and feeds the data chunk piece by
 * piece to a PeakBuilder. The builder turns each frame into one 16-bit sample and widens the
 * running pair with it. Pairs are appended to the caller's list once their last frame arrives, and
 * finish appends the unfinished last one. The min and max scan uses AVX2 or SSE2 where available
 * and a plain loop for the rest.
 */
#include "audio/WavePeaks.h"

#include "audio/WaveReader.h"
#include "common/Errors.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUILLET_PEAKS_AVX2 1
#include <immintrin.h>
#endif

namespace {

// Float full scale 1.0 maps to 32768, one past the largest int16, so fromFloat caps the result at
// 32767.
constexpr int fullScale = 32768;

std::int16_t fromUnsigned8(const char* p) {
    // 128 is silence: byte 0 gives -32768, 128 gives 0 and 255 gives 127 × 256 = 32512.
    return static_cast<std::int16_t>((int(static_cast<unsigned char>(*p)) - 128) * 256);
}

// A wider sample is left-justified: its two most significant bytes are its 16-bit value.
std::int16_t fromSigned(const char* p, int bytes) {
    // The top two bytes of a little-endian sample are its last two. A 24-bit sample with bytes 56
    // 34 12 gives 0x1234, and a 16-bit sample is read as it is.
    return qFromLittleEndian<std::int16_t>(p + bytes - 2);
}

std::int16_t fromFloat(double value) {
    if (!(value == value)) // NaN
        return 0;
    // Clamping first keeps infinities and values beyond ±1.0 in range. Then 1.0 rounds to 32768,
    // which min lowers to 32767, while -1.0 gives -32768.
    const long scaled = std::lround(std::clamp(value, -1.0, 1.0) * fullScale);
    return static_cast<std::int16_t>(std::min(scaled, long(fullScale - 1)));
}

std::int16_t sampleAt(const char* p, const SampleLayout& layout) {
    if (layout.isFloat) {
        if (layout.bytesPerSample == 4)
            return fromFloat(qFromLittleEndian<float>(p));
        return fromFloat(qFromLittleEndian<double>(p));
    }
    if (layout.bytesPerSample == 1)
        return fromUnsigned8(p);
    return fromSigned(p, layout.bytesPerSample);
}

// The first frame of pair `index`: pairs split the frames as evenly as the rate allows.
std::int64_t firstFrameOfPair(std::int64_t index, std::uint32_t sampleRate) {
    // The ceiling of index × rate / 100. At 22050 Hz, pair 1 starts at ceil(220.5) = 221 and pair
    // 2 at 441, so pairs alternate between 221 and 220 frames.
    return (index * std::int64_t(sampleRate) + peakPairsPerSecond - 1) / peakPairsPerSecond;
}

#ifdef __SSE2__
// Folding the lanes in halves leaves the lowest and the highest of eight samples in every lane.
inline void foldLanes(__m128i low, __m128i high, PeakPair& pair) {
    // Swapping 64-bit halves, then 32-bit pairs, then adjacent words of the low half leaves the
    // extreme of all eight words in lane 0, which is the lane extracted.
    low = _mm_min_epi16(low, _mm_shuffle_epi32(low, _MM_SHUFFLE(1, 0, 3, 2)));
    high = _mm_max_epi16(high, _mm_shuffle_epi32(high, _MM_SHUFFLE(1, 0, 3, 2)));
    low = _mm_min_epi16(low, _mm_shuffle_epi32(low, _MM_SHUFFLE(2, 3, 0, 1)));
    high = _mm_max_epi16(high, _mm_shuffle_epi32(high, _MM_SHUFFLE(2, 3, 0, 1)));
    low = _mm_min_epi16(low, _mm_shufflelo_epi16(low, _MM_SHUFFLE(2, 3, 0, 1)));
    high = _mm_max_epi16(high, _mm_shufflelo_epi16(high, _MM_SHUFFLE(2, 3, 0, 1)));
    pair.low = static_cast<std::int16_t>(_mm_extract_epi16(low, 0));
    pair.high = static_cast<std::int16_t>(_mm_extract_epi16(high, 0));
}
#endif

#ifdef QUILLET_PEAKS_AVX2
// Sixteen at a time on processors with AVX2; returns how many samples it took, a multiple of 16.
__attribute__((target("avx2"))) std::size_t widenPairAvx2(const char* samples, std::size_t count,
                                                          PeakPair& pair) {
    constexpr std::size_t lanes = 16;
    if (count < lanes)
        return 0;
    // Starting from the pair's current bounds keeps the samples already folded into it.
    __m256i low = _mm256_set1_epi16(pair.low);
    __m256i high = _mm256_set1_epi16(pair.high);
    std::size_t i = 0;
    // Two loads per step, then single steps of 16. A remainder under 16 is left to the SSE2 and
    // scalar code.
    for (; i + 2 * lanes <= count; i += 2 * lanes) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(samples + 2 * i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(samples + 2 * (i + lanes)));
        low = _mm256_min_epi16(low, _mm256_min_epi16(a, b));
        high = _mm256_max_epi16(high, _mm256_max_epi16(a, b));
    }
    for (; i + lanes <= count; i += lanes) {
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(samples + 2 * i));
        low = _mm256_min_epi16(low, next);
        high = _mm256_max_epi16(high, next);
    }
    foldLanes(_mm_min_epi16(_mm256_castsi256_si128(low), _mm256_extracti128_si256(low, 1)),
              _mm_max_epi16(_mm256_castsi256_si128(high), _mm256_extracti128_si256(high, 1)), pair);
    // i counts 16-bit samples, so byte offsets are 2 * i. The caller continues from here.
    return i;
}
#endif

// Lowest and highest of a run of samples. Sixteen or eight at a time where the processor can
// (every x86-64 has SSE2): the peaks of a long recording then cost little more than reading it.
// The samples are little-endian 16-bit words as they lie in the file.
void widenPair(const char* samples, std::size_t count, PeakPair& pair) {
    std::size_t i = 0;
#ifdef QUILLET_PEAKS_AVX2
    // Tested once per process. Only widenPairAvx2 is compiled for AVX2, so other processors never
    // run it.
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (hasAvx2)
        i = widenPairAvx2(samples, count, pair);
#endif
#ifdef __SSE2__
    constexpr std::size_t lanes = 8;
    // i is at most count, so the subtraction cannot wrap. Runs shorter than eight samples skip the
    // vectors and go to the scalar loop.
    if (count - i >= lanes) {
        __m128i low = _mm_set1_epi16(pair.low);
        __m128i high = _mm_set1_epi16(pair.high);
        auto load = [samples](std::size_t at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + 2 * at));
        };
        // Four at a time into separate lanes, so that the loads and comparisons overlap.
        __m128i low2 = low;
        __m128i high2 = high;
        for (; i + 4 * lanes <= count; i += 4 * lanes) {
            const __m128i a = load(i);
            const __m128i b = load(i + lanes);
            const __m128i c = load(i + 2 * lanes);
            const __m128i d = load(i + 3 * lanes);
            low = _mm_min_epi16(low, _mm_min_epi16(a, b));
            high = _mm_max_epi16(high, _mm_max_epi16(a, b));
            low2 = _mm_min_epi16(low2, _mm_min_epi16(c, d));
            high2 = _mm_max_epi16(high2, _mm_max_epi16(c, d));
        }
        for (; i + lanes <= count; i += lanes) {
            const __m128i next = load(i);
            low = _mm_min_epi16(low, next);
            high = _mm_max_epi16(high, next);
        }
        low = _mm_min_epi16(low, low2);
        high = _mm_max_epi16(high, high2);
        foldLanes(low, high, pair);
    }
#endif
    // The leftover samples, or all of them without SSE2, are compared one at a time.
    for (; i < count; ++i) {
        const auto sample = qFromLittleEndian<std::int16_t>(samples + 2 * i);
        pair.low = std::min(pair.low, sample);
        pair.high = std::max(pair.high, sample);
    }
}

} // namespace

PeakBuilder::PeakBuilder(std::uint32_t sampleRate, const SampleLayout& layout)
    : sampleRate_(sampleRate), layout_(layout) {
    // WavePeakReader divides by frameBytes and by the rate right after building a builder, so both
    // must be non-zero here.
    if (layout.channels <= 0 || layout.bytesPerSample <= 0)
        throw ReadError(QStringLiteral("Sample frame size is 0 (%1 channels, %2 bytes per sample)")
                            .arg(layout.channels)
                            .arg(layout.bytesPerSample));
    if (layout.isFloat && layout.bytesPerSample != 4 && layout.bytesPerSample != 8)
        throw ReadError(QStringLiteral("Float samples of %1 bytes are unknown").arg(layout.bytesPerSample));
    if (sampleRate == 0)
        throw ReadError(QStringLiteral("Sample rate is 0, so the duration is unknown"));
    // Frames before pairEnd_ belong to pair 0.
    pairEnd_ = firstFrameOfPair(1, sampleRate_);
}

void PeakBuilder::addFrames(const char* bytes, std::size_t frames, PeakList& pairs) {
    // 16-bit mono is already in the mixed format, so its bytes go to addMono without a copy.
    if (!layout_.isFloat && layout_.bytesPerSample == 2 && layout_.channels == 1) {
        addMono(bytes, frames, pairs);
        return;
    }
    mono_.resize(frames);
    if (layout_.channels == 1) {
        for (std::size_t f = 0; f < frames; ++f)
            mono_[f] = qToLittleEndian(sampleAt(bytes + f * std::size_t(layout_.bytesPerSample), layout_));
    } else {
        const std::size_t frameSize = frameBytes();
        for (std::size_t f = 0; f < frames; ++f) {
            const char* frame = bytes + f * frameSize;
            // Integer division truncates toward zero: channel samples 3 and -4 give -1 / 2 = 0.
            int sum = 0;
            for (int c = 0; c < layout_.channels; ++c)
                sum += sampleAt(frame + c * layout_.bytesPerSample, layout_);
            mono_[f] = qToLittleEndian(static_cast<std::int16_t>(sum / layout_.channels));
        }
    }
    addMono(reinterpret_cast<const char*>(mono_.data()), frames, pairs);
}

void PeakBuilder::addMono(const char* samples, std::size_t count, PeakList& pairs) {
    while (count > 0) {
        if (!pairStarted_) {
            const auto first = qFromLittleEndian<std::int16_t>(samples);
            current_ = PeakPair{first, first};
            pairStarted_ = true;
        }
        // take stops at the current pair's end, so one widenPair call never crosses a pair
        // boundary. Since pairEnd_ always ends up past frameIndex_, take is at least 1.
        const auto take = std::size_t(std::min<std::int64_t>(std::int64_t(count), pairEnd_ - frameIndex_));
        widenPair(samples, take, current_);
        samples += 2 * take;
        count -= take;
        frameIndex_ += std::int64_t(take);
        // A rate below 100 Hz leaves some hundredths without a frame of their own: they repeat the last.
        while (frameIndex_ == pairEnd_) {
            // At 50 Hz, pair 0 and pair 1 both end at frame 1, so frame 0's pair is pushed twice.
            pairs.push_back(current_);
            ++pairIndex_;
            pairEnd_ = firstFrameOfPair(pairIndex_ + 1, sampleRate_);
            pairStarted_ = false;
        }
    }
}

void PeakBuilder::finish(PeakList& pairs) {
    // Data ending on a pair boundary leaves no pair started, so nothing extra is appended. A
    // second call adds nothing.
    if (pairStarted_)
        pairs.push_back(current_);
    pairStarted_ = false;
}

WavePeakReader::WavePeakReader(QIODevice& device) : device_(device) {
    WaveData wave;
    readWaveUpToData(device, wave);
    SampleLayout layout;
    layout.channels = wave.numChannels;
    layout.isFloat = wave.floatSamples;
    // Bits are rounded up to whole bytes, so 12-bit samples read as 2 bytes.
    layout.bytesPerSample = (wave.bitsPerSample + 7) / 8;
    // Samples stored wider than their bits (24 bits in 4 bytes) say so in the block align.
    const int blockAlign = wave.waveHeader.bytesPerSample;
    // With 2 channels of 24 bits and a block align of 8, 8 / 2 = 4 > 3, so samples are read as 4
    // bytes and fromSigned still takes their top two.
    if (layout.channels > 0 && blockAlign % layout.channels == 0 &&
        blockAlign / layout.channels > layout.bytesPerSample)
        layout.bytesPerSample = blockAlign / layout.channels;
    builder_ = std::make_unique<PeakBuilder>(wave.sampleFrequency, layout);
    dataBytes_ = wave.chunkHeader.length;
    // A cut frame at the end of the declared data is dropped. Pairs round up, so 44101 frames at
    // 44100 Hz give 101 pairs.
    const std::int64_t frames = dataBytes_ / std::int64_t(builder_->frameBytes());
    expectedPairs_ = (frames * peakPairsPerSecond + wave.sampleFrequency - 1) / wave.sampleFrequency;
}

WavePeakReader::~WavePeakReader() = default;

bool WavePeakReader::readMore(PeakList& pairs, std::int64_t maxBytes) {
    if (done_)
        return false;
    const auto frameSize = std::int64_t(builder_->frameBytes());
    // The remaining bytes, capped at maxBytes and cut to whole frames, but never less than one
    // frame, so every call makes progress.
    const std::int64_t wanted =
        std::max(frameSize, std::min(maxBytes, dataBytes_ - bytesRead_) / frameSize * frameSize);
    buffer_.resize(carried_ + std::size_t(wanted));
    const qint64 got = wanted > 0 ? device_.read(buffer_.data() + carried_, wanted) : 0;
    if (got > 0) {
        bytesRead_ += got;
        // The bytes of a cut frame are moved to the front of buffer_, and the next read lands
        // right after them to complete it.
        const std::size_t present = carried_ + std::size_t(got);
        const std::size_t frames = present / std::size_t(frameSize);
        builder_->addFrames(buffer_.data(), frames, pairs);
        carried_ = present - frames * std::size_t(frameSize);
        std::memmove(buffer_.data(), buffer_.data() + frames * std::size_t(frameSize), carried_);
    }
    // A failed or empty read ends the data as a short file does, and the unfinished pair is still
    // appended.
    if (got <= 0 || bytesRead_ >= dataBytes_) {
        builder_->finish(pairs);
        done_ = true;
        return false;
    }
    return true;
}

int WavePeakReader::percentRead() const {
    if (done_ || dataBytes_ <= 0)
        return 100;
    // Measured against the header's data length, so a short file jumps to 100 once done.
    return int(bytesRead_ * 100 / dataBytes_);
}

PeakList readWavePeaks(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString()));
    WavePeakReader reader(file);
    PeakList pairs;
    // Capped at 1 << 22 pairs, so a damaged length cannot reserve a huge block. Longer recordings
    // grow the list as usual.
    pairs.reserve(std::size_t(std::min<std::int64_t>(reader.expectedPairs(), 1 << 22)));
    while (reader.readMore(pairs)) {
    }
    return pairs;
}
