#include "audio/WaveReader.h"

#include "common/Errors.h"
#include "common/TextRules.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr std::int64_t msPerDay = 86'400'000;

QString twoDigits(std::int64_t value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString msToTimeText(std::int64_t ms) {
    // Unsigned negation keeps the smallest 64-bit value from overflowing.
    const std::uint64_t magnitude =
        ms < 0 ? 0 - static_cast<std::uint64_t>(ms) : static_cast<std::uint64_t>(ms);
    const auto inDay = static_cast<std::int64_t>(magnitude % msPerDay);
    const std::int64_t hours = inDay / 3'600'000;
    const std::int64_t minutes = inDay / 60'000 % 60;
    const std::int64_t seconds = inDay / 1000 % 60;
    const std::int64_t millis = inDay % 1000;
    return QStringLiteral("%1:%2:%3,%4")
        .arg(twoDigits(hours), twoDigits(minutes), twoDigits(seconds))
        .arg(millis, 3, 10, QLatin1Char('0'));
}

std::int64_t srtTimeToMs(const QString& text) {
    const QStringView view(text);
    const std::int64_t hours = toInt32(view.mid(0, 2));
    const std::int64_t minutes = toInt32(view.mid(3, 2));
    const std::int64_t seconds = toInt32(view.mid(6, 2));
    QString fraction = view.size() > 9 ? view.mid(9, 3).toString() : QString();
    while (fraction.size() < 3)
        fraction += QLatin1Char('0');
    const std::int64_t millis = toInt32(fraction);
    return (hours * 3600 + minutes * 60 + seconds) * 1000 + millis;
}

std::int64_t secondsToMs(const QString& text) {
    if (text.isEmpty())
        return 0;
    const double ms = toDouble(text) * 1000;
    // Out-of-range and non-finite values have no integer; converting them would be undefined.
    if (!std::isfinite(ms) || std::fabs(ms) >= 9.2e18)
        throw ConversionError(QStringLiteral("'%1' is not a time in seconds").arg(text));
    return roundHalfEven(ms);
}

QString fourCCText(const FourCC& id) {
    return QString::fromLatin1(id.data(), qsizetype(id.size()));
}

namespace {

constexpr qint64 riffHeaderSize = 12;
constexpr qint64 chunkHeaderSize = 8;
constexpr qint64 formatFieldsSize = 16;
constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;
// Large reads grow their buffer piece by piece, so a length claimed by a damaged or cut-off stream
// never allocates more than what actually arrives.
constexpr qint64 readPiece = 1 << 20;

std::uint16_t le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(u[0] | (u[1] << 8));
}

std::uint32_t le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) | (std::uint32_t(u[1]) << 8) | (std::uint32_t(u[2]) << 16) |
           (std::uint32_t(u[3]) << 24);
}

FourCC fourCC(const char* p) {
    FourCC id;
    std::memcpy(id.data(), p, id.size());
    return id;
}

bool isId(const FourCC& id, const char (&expected)[5]) {
    return std::memcmp(id.data(), expected, 4) == 0;
}

[[noreturn]] void throwCutShort(qint64 offset, const QString& what, qint64 needed, qint64 present) {
    throw ReadError(QStringLiteral("Unexpected end of file at offset %1: %2 needs %3 bytes, only %4 present")
                        .arg(offset)
                        .arg(what)
                        .arg(needed)
                        .arg(present));
}

// The device with the offset counted here, since a sequential device (a pipe) reports none.
class WaveStream {
public:
    explicit WaveStream(QIODevice& device)
        : device_(device), offset_(device.isSequential() ? 0 : device.pos()) {}

    qint64 offset() const { return offset_; }

    // Bytes between the offset and the end, or -1 when the device cannot tell.
    qint64 bytesLeft() const {
        if (device_.isSequential())
            return -1;
        return std::max<qint64>(0, device_.size() - device_.pos());
    }

    // Up to `count` bytes; fewer only at the end of the stream.
    QByteArray readUpTo(qint64 count) {
        QByteArray bytes;
        while (bytes.size() < count) {
            const QByteArray got = device_.read(std::min(readPiece, count - bytes.size()));
            if (got.isEmpty())
                break;
            bytes += got;
        }
        offset_ += bytes.size();
        return bytes;
    }

    QByteArray readExactly(qint64 count, const QString& what) {
        const qint64 start = offset_;
        const qint64 left = bytesLeft();
        if (left >= 0 && left < count)
            throwCutShort(start, what, count, left);
        QByteArray bytes = readUpTo(count);
        if (bytes.size() < count)
            throwCutShort(start, what, count, bytes.size());
        return bytes;
    }

    // Skips up to `count` bytes; fewer only at the end of the stream. Returns how many.
    qint64 skipUpTo(qint64 count) {
        qint64 skipped = 0;
        if (!device_.isSequential()) {
            skipped = std::min(count, bytesLeft());
            device_.seek(device_.pos() + skipped);
        } else {
            while (skipped < count) {
                const qint64 step = device_.skip(count - skipped);
                if (step <= 0)
                    break;
                skipped += step;
            }
        }
        offset_ += skipped;
        return skipped;
    }

    void skipExactly(qint64 count, const QString& what) {
        const qint64 start = offset_;
        const qint64 skipped = skipUpTo(count);
        if (skipped < count)
            throwCutShort(start, what, count, skipped);
    }

    // A chunk of odd length is followed by a zero pad byte, which some writers leave out. A chunk
    // identifier never starts with a zero byte, so a zero here can only be the pad.
    void skipPadByte(std::uint32_t chunkLength) {
        char next = 1;
        if (chunkLength % 2 == 1 && device_.peek(&next, 1) == 1 && next == '\0')
            skipUpTo(1);
    }

    // Passes over a chunk whose header has been read, as far as the file goes.
    void skipChunk(const ChunkHeader& chunk) {
        skipUpTo(chunk.length);
        skipPadByte(chunk.length);
    }

    // The next chunk header; false (with what there was of it in `header`) at the end of the file.
    bool readChunkHeader(ChunkHeader& header, qint64& present) {
        QByteArray bytes = readUpTo(chunkHeaderSize);
        present = bytes.size();
        bytes.resize(chunkHeaderSize, '\0');
        header.id = fourCC(bytes.constData());
        header.length = le32(bytes.constData() + 4);
        return present == chunkHeaderSize;
    }

    // Reads up to `count` bytes (an even number) as little-endian 16-bit words into `words`, which
    // grows only as data arrives. Returns the number of bytes read.
    qint64 readWordsUpTo(qint64 count, SampleList& words) {
        words.clear();
        if (!device_.isSequential())
            words.reserve(size_t(std::min(count, bytesLeft()) / 2));
        qint64 done = 0;
        while (done < count) {
            const qint64 piece = std::min(readPiece, count - done);
            words.resize(size_t((done + piece + 1) / 2));
            const qint64 got = device_.read(reinterpret_cast<char*>(words.data()) + done, piece);
            if (got <= 0)
                break;
            done += got;
        }
        offset_ += done;
        words.resize(size_t(done / 2));
        for (std::int16_t& word : words)
            word = qFromLittleEndian(word);
        return done;
    }

private:
    QIODevice& device_;
    qint64 offset_;
};

void readRiffHeader(WaveStream& stream, WaveHeader& header) {
    QByteArray bytes = stream.readUpTo(riffHeaderSize);
    const qint64 present = bytes.size();
    bytes.resize(riffHeaderSize, '\0');
    header.idRIFF = fourCC(bytes.constData());
    header.riffLength = le32(bytes.constData() + 4);
    header.idWAVE = fourCC(bytes.constData() + 8);
    // A short file still gets the identifier checks its bytes allow, so a file of another kind is
    // named as such rather than as cut off.
    if (present >= 4 && !isId(header.idRIFF, "RIFF"))
        throw ReadError(QStringLiteral("Wrong idRIFF"));
    if (present >= riffHeaderSize && !isId(header.idWAVE, "WAVE"))
        throw ReadError(QStringLiteral("Wrong idWAVE"));
    if (present < riffHeaderSize)
        throwCutShort(0, QStringLiteral("the RIFF header"), riffHeaderSize, present);
}

// Broadcast recorders put a "JUNK" (room for a later RF64 header) or "bext" chunk before "fmt ";
// such chunks are passed over. Meeting "data" or the end of the file first means there is none.
void findFormatChunk(WaveStream& stream, WaveHeader& header) {
    for (bool first = true;; first = false) {
        const qint64 start = stream.offset();
        ChunkHeader chunk;
        qint64 present = 0;
        const bool whole = stream.readChunkHeader(chunk, present);
        const bool isFmt = present >= 4 && isId(chunk.id, "fmt ");
        if (first || isFmt)
            header.idFmt = chunk.id;
        if (!whole && (isFmt || (first && present < 4)))
            throwCutShort(start, QStringLiteral("a chunk header"), chunkHeaderSize, present);
        if (!whole || isId(chunk.id, "data"))
            throw ReadError(QStringLiteral("Wrong idFmt"));
        if (isFmt) {
            header.fmtLength = chunk.length;
            return;
        }
        stream.skipChunk(chunk);
    }
}

// Which sample formats a reader takes: the AV report's reader knows integer PCM only.
enum class AcceptedFormats { Pcm, PcmAndFloat };

bool isAccepted(std::uint16_t tag, AcceptedFormats accepted) {
    return tag == formatPcm || (tag == formatFloat && accepted == AcceptedFormats::PcmAndFloat);
}

// Returns whether the samples are floating point.
bool readFormatFields(WaveStream& stream, WaveHeader& header, AcceptedFormats accepted) {
    const qint64 start = stream.offset();
    QByteArray bytes = stream.readUpTo(formatFieldsSize);
    const qint64 present = bytes.size();
    bytes.resize(formatFieldsSize, '\0');
    const char* f = bytes.constData();
    header.waveType = le16(f);
    header.channels = le16(f + 2);
    header.sampleRate = le32(f + 4);
    header.bytesPerSec = le32(f + 8);
    header.bytesPerSample = le16(f + 12);
    header.bitsPerSample = le16(f + 14);
    if (present >= 2 && !isAccepted(header.waveType, accepted) && header.waveType != formatExtensible)
        throw ReadError(QStringLiteral("Unknown format"));
    if (present < formatFieldsSize)
        throwCutShort(start, QStringLiteral("the format fields"), formatFieldsSize, present);
    if (header.fmtLength < formatFieldsSize)
        throw ReadError(QStringLiteral("Format chunk length %1 is shorter than 16").arg(header.fmtLength));

    qint64 rest = qint64(header.fmtLength) - formatFieldsSize;
    std::uint16_t format = header.waveType;
    if (header.waveType == formatExtensible) {
        // The extensible layout names the real format in the first two bytes of its sub-format
        // GUID, 24 bytes into the chunk body.
        constexpr qint64 upToSubFormat = 10;
        if (rest < upToSubFormat)
            throw ReadError(QStringLiteral("Unknown format"));
        const QByteArray extension =
            stream.readExactly(upToSubFormat, QStringLiteral("the extensible format"));
        format = le16(extension.constData() + 8);
        if (!isAccepted(format, accepted))
            throw ReadError(QStringLiteral("Unknown format"));
        rest -= upToSubFormat;
    }
    stream.skipExactly(rest, QStringLiteral("the rest of the format chunk"));
    stream.skipPadByte(header.fmtLength);
    return format == formatFloat;
}

// Everything up to the first byte of the data chunk, where the stream is left.
void readUpToData(WaveStream& stream, WaveData& wave, AcceptedFormats accepted) {
    WaveHeader& header = wave.waveHeader;
    readRiffHeader(stream, header);
    findFormatChunk(stream, header);
    wave.floatSamples = readFormatFields(stream, header, accepted);

    wave.numChannels = header.channels;
    wave.sampleFrequency = header.sampleRate;
    wave.bitsPerSample = header.bitsPerSample;

    ChunkHeader chunk;
    for (;;) {
        qint64 present = 0;
        if (!stream.readChunkHeader(chunk, present))
            throw ReadError(QStringLiteral("Wrong idData"));
        if (isId(chunk.id, "data"))
            break;
        stream.skipChunk(chunk);
    }
    wave.chunkHeader = chunk;
}

} // namespace

void readWaveUpToData(QIODevice& device, WaveData& wave) {
    wave = WaveData();
    WaveStream stream(device);
    readUpToData(stream, wave, AcceptedFormats::PcmAndFloat);
}

void readWave(QIODevice& device, WaveData& wave, WaveSamples samples) {
    wave = WaveData();
    WaveStream stream(device);
    readUpToData(stream, wave, AcceptedFormats::Pcm);
    const ChunkHeader& chunk = wave.chunkHeader;

    const qint64 frameSize = qint64(wave.numChannels) * (wave.bitsPerSample / 8);
    if (frameSize == 0)
        throw ReadError(QStringLiteral("Sample frame size is 0 (%1 channels, %2 bits per sample)")
                            .arg(wave.numChannels)
                            .arg(wave.bitsPerSample));
    const qint64 dataSize = chunk.length;
    const qint64 sampleCount = dataSize / frameSize;
    if (sampleCount > std::numeric_limits<std::int32_t>::max())
        throw ReadError(
            QStringLiteral("The \"data\" chunk of %1 bytes holds too many samples").arg(dataSize));

    // Only 16-bit words inside the data chunk are read: an 8-bit layout's count asks for more words
    // than the chunk holds, and a recording cut short (a recorder that lost power) has fewer bytes
    // than its header announces.
    wave.sampleCount = static_cast<std::int32_t>(sampleCount);
    if (samples == WaveSamples::Read)
        stream.readWordsUpTo(std::min(sampleCount * 2, dataSize - dataSize % 2), wave.samples);
}
