#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QIODevice;

// Time texts and milliseconds, and the reader of uncompressed WAV files.

// Milliseconds as "hh:nn:ss,zzz"; a negative time shows its magnitude and a day or more wraps around.
QString msToTimeText(std::int64_t ms);
// A subtitle time "hh:mm:ss,zzz" (the separators are not looked at, the fraction may be shorter and
// anything after it is ignored). Throws ConversionError for a field that is not an integer.
std::int64_t srtTimeToMs(const QString& text);
// Decimal seconds with "." as separator, rounded to whole milliseconds (ties to even). The empty text
// is 0; anything that is not a finite number throws ConversionError.
std::int64_t secondsToMs(const QString& text);

using SampleList = std::vector<std::int16_t>;

using FourCC = std::array<char, 4>;

// The header fields of a WAV file, all numbers little-endian: the RIFF header and the first 16 bytes of
// the format chunk. In the usual layout these are the file's first 36 bytes.
struct WaveHeader {
    FourCC idRIFF{};
    std::uint32_t riffLength = 0;
    FourCC idWAVE{};
    FourCC idFmt{};
    std::uint32_t fmtLength = 0; // 16 for plain PCM
    std::uint16_t waveType = 0;  // format tag, 1 for PCM
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t bytesPerSec = 0;
    std::uint16_t bytesPerSample = 0; // block align: bytes per sample frame
    std::uint16_t bitsPerSample = 0;
};

struct ChunkHeader {
    FourCC id{};
    std::uint32_t length = 0;
};

// What readWave found. It is reset at the start of every read, so after a failure it holds only what
// was read of that file up to the failed check.
struct WaveData {
    WaveHeader waveHeader;
    std::uint16_t numChannels = 0;
    std::uint32_t sampleFrequency = 0;
    std::uint16_t bitsPerSample = 0;
    ChunkHeader chunkHeader; // the chunk accepted as "data"
    // Sample frames of the data chunk by its header: data size / (channels * (bits per sample / 8)).
    std::int32_t sampleCount = 0;
    bool floatSamples = false; // IEEE float samples; only readWaveUpToData accepts them
    // The first sampleCount 16-bit words of the data, whatever the layout, as far as they lie inside
    // the data chunk and inside the file; so fewer for 8-bit layouts and for a file cut short.
    SampleList samples;
};

// Whether readWave reads the sample data or only what the header says of it.
enum class WaveSamples { Read, Skip };

// Reads the header and samples of a WAV file from a device positioned at its start; the caller
// opens and closes the device. The format must be PCM (tag 1, or tag 0xFFFE with a PCM sub-format).
// Every other chunk before "fmt " and before "data" is passed over, with the pad byte after an odd
// length when it is there. A data chunk shorter than its header says is read as far as it goes.
// Throws ReadError naming the failed check ("Wrong idRIFF", "Wrong idWAVE", "Wrong idFmt",
// "Unknown format", "Wrong idData"), or saying where the header is cut short or why the frame size
// is 0. With WaveSamples::Skip the data is not read and `samples` stays empty.
void readWave(QIODevice& stream, WaveData& wave, WaveSamples samples = WaveSamples::Read);

// The same checks up to the start of the data chunk, where the device is left for the caller to read
// the samples; IEEE float samples (tag 3, or 0xFFFE with a float sub-format) are accepted as well.
void readWaveUpToData(QIODevice& stream, WaveData& wave);

QString fourCCText(const FourCC& id);
