/*
 * Checks readWave, which fills a WaveData with the RIFF and format header fields, the "data" chunk
 * header, the announced sample count and the samples as 16-bit words. Input comes from files built
 * with wavFile, plainWav and chunk, and from fixture files. Most cases run twice, once on a
 * QBuffer and once on PipeDevice, a sequential device that cannot tell its size, so chunks must be
 * passed over by reading. readFailure turns a ReadError into its message so that cases can compare
 * text, and the reader reports the first check that fails in header order.
 */
#include "audio/WaveReader.h"
#include "TestSupport.h"
#include "WavBytes.h"
#include "common/Errors.h"

#include <QBuffer>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using namespace wavbytes;

namespace {

// A device that cannot tell its size, as a pipe: the reader must find a short file by reading.
class PipeDevice : public QIODevice {
public:
    explicit PipeDevice(const QByteArray& bytes) : bytes_(bytes) {}
    // Marks the device as a stream, so QIODevice gives it no size and no seeking back.
    bool isSequential() const override { return true; }
    // The bytes left in the array, plus any that QIODevice already holds in its own buffer.
    qint64 bytesAvailable() const override { return bytes_.size() - next_ + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // Never reads past the end, so a read at the end returns 0, which is how the reader finds
        // where the file ends.
        const qint64 n = std::min(maxSize, bytes_.size() - next_);
        if (data) // QIODevice::skip() passes no buffer
            std::memcpy(data, bytes_.constData() + next_, size_t(n));
        next_ += n;
        return n;
    }
    // Writing always fails; the device is read-only.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 next_ = 0;
};

// Lets one case test both ways of passing over chunks: on a QBuffer, or on a PipeDevice when
// sequential is true.
void readFrom(const QByteArray& bytes, WaveData& wave, bool sequential = false) {
    QByteArray copy = bytes;
    if (sequential) {
        PipeDevice pipe(copy);
        pipe.open(QIODevice::ReadOnly);
        readWave(pipe, wave);
    } else {
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        readWave(buffer, wave);
    }
}

// The ReadError message, or "" when the file reads.
std::string readFailure(const QByteArray& bytes, bool sequential = false) {
    WaveData wave;
    try {
        readFrom(bytes, wave, sequential);
    } catch (const ReadError& error) {
        return error.message().toStdString();
    }
    return {};
}

// A LIST chunk holding one INFO entry, ISFT of 6 bytes, which makes 26 bytes with its header.
const QByteArray listChunk = chunk("LIST", QByteArray("INFOISFT") + le32(6) + QByteArray("tests\0", 6));
// A fact chunk with a 4-byte body.
const QByteArray factChunk = chunk("fact", le32(4));

// The words 0 to count - 1, matching what countingWords puts in a data chunk.
SampleList countingSignal(int count) {
    SampleList words;
    for (int i = 0; i < count; ++i)
        words.push_back(std::int16_t(i));
    return words;
}

TEST(ReadWave, ReadsHeaderFieldsAndSamples) {
    Format f;
    f.channels = 1;
    f.rate = 44100;
    WaveData wave;
    readFrom(plainWav(countingWords(6), f), wave);
    const WaveHeader& h = wave.waveHeader;
    EXPECT_EQ(fourCCText(h.idRIFF).toStdString(), "RIFF");
    // The RIFF length counts "WAVE" (4), the format chunk (8 + 16), the data header (8) and six
    // 2-byte words (12).
    EXPECT_EQ(h.riffLength, 4u + 24 + 8 + 12);
    EXPECT_EQ(fourCCText(h.idWAVE).toStdString(), "WAVE");
    EXPECT_EQ(fourCCText(h.idFmt).toStdString(), "fmt ");
    EXPECT_EQ(h.fmtLength, 16u);
    EXPECT_EQ(h.waveType, 1);
    EXPECT_EQ(h.channels, 1);
    EXPECT_EQ(h.sampleRate, 44100u);
    // 44100 frames a second times 2 bytes per frame.
    EXPECT_EQ(h.bytesPerSec, 88200u);
    EXPECT_EQ(h.bytesPerSample, 2);
    EXPECT_EQ(h.bitsPerSample, 16);
    EXPECT_EQ(wave.numChannels, 1);
    EXPECT_EQ(wave.sampleFrequency, 44100u);
    EXPECT_EQ(wave.bitsPerSample, 16);
    EXPECT_EQ(fourCCText(wave.chunkHeader.id).toStdString(), "data");
    EXPECT_EQ(wave.chunkHeader.length, 12u);
    EXPECT_EQ(wave.sampleCount, 6);
    EXPECT_EQ(wave.samples, (SampleList{0, 1, 2, 3, 4, 5}));
}

TEST(ReadWave, SkippingTheSamplesReadsTheSameHeader) {
    const QByteArray file = wavFile(Format(), {listChunk, chunk("data", countingWords(6))});
    WaveData read;
    readFrom(file, read);
    QByteArray copy = file;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    WaveData skipped;
    // Skip reads everything up to the samples and stops there, while still setting sampleCount
    // from the header.
    readWave(buffer, skipped, WaveSamples::Skip);
    EXPECT_EQ(skipped.waveHeader.riffLength, read.waveHeader.riffLength);
    EXPECT_EQ(skipped.waveHeader.sampleRate, read.waveHeader.sampleRate);
    EXPECT_EQ(skipped.waveHeader.bytesPerSample, read.waveHeader.bytesPerSample);
    EXPECT_EQ(skipped.numChannels, read.numChannels);
    EXPECT_EQ(fourCCText(skipped.chunkHeader.id).toStdString(), "data");
    EXPECT_EQ(skipped.chunkHeader.length, 12u);
    EXPECT_EQ(skipped.sampleCount, 6);
    EXPECT_TRUE(skipped.samples.empty());
    EXPECT_EQ(buffer.pos(), file.size() - 12); // left at the start of the data
}

TEST(ReadWave, ReadsSignedLittleEndianWords) {
    WaveData wave;
    // Words are signed, so 0x8000 is read as -32768 and 0xffff as -1.
    readFrom(plainWav(le16(0x8000) + le16(0xffff) + le16(0x7fff) + le16(0x0102)), wave);
    EXPECT_EQ(wave.samples, (SampleList{-32768, -1, 32767, 0x0102}));
}

struct ChunksCase {
    const char* name;
    QByteArrayList chunks; // after "fmt "
};

TEST(ReadWave, PassesOverEveryChunkBeforeData) {
    const QByteArray oddList = chunk("LIST", QByteArray("INFOx"));
    // Chunks of any id before "data" must be passed over, whether empty or of odd length with or
    // without the pad byte, on a seekable device and a sequential one alike.
    const ChunksCase cases[] = {
        {"nothing", {}},
        {"LIST", {listChunk}},
        {"fact", {factChunk}},
        {"LIST, fact", {listChunk, factChunk}},
        {"fact, LIST", {factChunk, listChunk}},
        {"JUNK", {chunk("JUNK", QByteArray(28, '\0'))}},
        {"bext, iXML", {chunk("bext", QByteArray(16, 'b')), chunk("iXML", "<BWFXML/>\n")}},
        {"PAD , id3 ", {chunk("PAD ", QByteArray(6, '\0')), chunk("id3 ", "ID3\x03")}},
        {"LIST, LIST, fact, fact", {listChunk, listChunk, factChunk, factChunk}},
        {"empty chunk", {chunk("JUNK", {})}},
        {"odd-length LIST with its pad byte", {oddList + '\0'}},
        {"odd-length LIST without a pad byte", {oddList}},
        {
            "odd-length chunks, pad byte only after the first",
            {chunk("JUNK", "abc") + '\0', chunk("bext", "x"), chunk("LIST", "INFOyes") + '\0'},
        },
    };
    for (const ChunksCase& c : cases) {
        QByteArrayList chunks = c.chunks;
        chunks << chunk("data", countingWords(4));
        const QByteArray file = wavFile(Format(), chunks);
        for (const bool sequential : {false, true}) {
            const std::string failure = readFailure(file, sequential);
            // A case that fails is reported once, and the checks that need its samples are
            // skipped.
            if (!failure.empty()) {
                ADD_FAILURE() << c.name << ": " << failure;
                continue;
            }
            WaveData wave;
            readFrom(file, wave, sequential);
            EXPECT_EQ(wave.samples, (SampleList{0, 1, 2, 3})) << c.name;
            EXPECT_EQ(fourCCText(wave.chunkHeader.id).toStdString(), "data") << c.name;
            EXPECT_EQ(wave.chunkHeader.length, 8u) << c.name;
        }
    }
}

TEST(ReadWave, FileWithoutADataChunkFails) {
    // Only a top-level chunk named exactly "data" counts. Upper case, a data chunk nested in LIST,
    // one hidden by a JUNK length that reaches past the file, and a cut header all end with the
    // same message.
    const ChunksCase cases[] = {
        {"nothing after the format chunk", {}},
        {"only LIST and fact", {listChunk, factChunk}},
        {"DATA in upper case", {chunk("DATA", countingWords(4))}},
        {
            "data inside a LIST",
            {chunk("LIST", QByteArray("wavl") + chunk("data", countingWords(2)))},
        },
        {
            "chunk longer than the file",
            {QByteArray("JUNK") + le32(1000) + chunk("data", countingWords(2))},
        },
        {"cut inside a chunk header", {listChunk, QByteArray("dat")}},
    };
    // Each case must give the same message on both kinds of device.
    for (const ChunksCase& c : cases)
        for (const bool sequential : {false, true})
            EXPECT_EQ(readFailure(wavFile(Format(), c.chunks), sequential), "Wrong idData") << c.name;
}

TEST(ReadWave, PassesOverChunksBeforeTheFormatChunk) {
    // As broadcast recorders write: room for a later RF64 header, then the broadcast extension.
    const QByteArray fmt = chunk("fmt ", fmtBody(Format()));
    const QByteArray data = chunk("data", countingWords(3));
    const QByteArray body = QByteArray("WAVE") + chunk("JUNK", QByteArray(28, '\0')) +
                            chunk("bext", QByteArray(7, 'b')) + '\0' + fmt + chunk("LIST", "INFO") + data;
    const QByteArray file = QByteArray("RIFF") + le32(std::uint32_t(body.size())) + body;
    for (const bool sequential : {false, true}) {
        WaveData wave;
        readFrom(file, wave, sequential);
        EXPECT_EQ(fourCCText(wave.waveHeader.idFmt).toStdString(), "fmt ");
        EXPECT_EQ(wave.waveHeader.fmtLength, 16u);
        EXPECT_EQ(wave.waveHeader.sampleRate, 8000u);
        EXPECT_EQ(wave.waveHeader.bitsPerSample, 16);
        EXPECT_EQ(wave.samples, (SampleList{0, 1, 2}));
    }

    // A data chunk with no format chunk before it is not accepted, and neither is a file that ends
    // after JUNK.
    const QByteArray noFormat = QByteArray("RIFF") + le32(0) + "WAVE" + chunk("JUNK", "abcd") + data;
    EXPECT_EQ(readFailure(noFormat), "Wrong idFmt");
    EXPECT_EQ(readFailure(QByteArray("RIFF") + le32(0) + "WAVE" + chunk("JUNK", "abcd")), "Wrong idFmt");
}

TEST(ReadWave, OddLengthFormatChunkWithOrWithoutItsPadByte) {
    for (const bool pad : {false, true}) {
        Format f;
        f.extra = "x"; // 17 bytes
        QByteArray body = QByteArray("WAVE") + chunk("fmt ", fmtBody(f));
        if (pad)
            body += '\0';
        body += chunk("data", countingWords(2));
        WaveData wave;
        readFrom(QByteArray("RIFF") + le32(std::uint32_t(body.size())) + body, wave);
        // A 17-byte format chunk is read whether or not a pad byte follows it.
        EXPECT_EQ(wave.waveHeader.fmtLength, 17u);
        EXPECT_EQ(wave.samples, (SampleList{0, 1})) << (pad ? "with pad byte" : "without pad byte");
    }
}

struct DamageCase {
    const char* name;
    int offset;
    QByteArray bytes;
    const char* failure;
};

TEST(ReadWave, FailsWithTheFirstCheckThatFails) {
    // Checks run in file order: RIFF, WAVE, fmt, format tag, then data. So when two fields are
    // damaged the earlier one is named. Tag 2, tag 3, and 65534 without its extension are unknown.
    const DamageCase cases[] = {
        {"RIFX", 0, "RIFX", "Wrong idRIFF"},
        {"lower-case riff", 0, "riff", "Wrong idRIFF"},
        {"WAVF", 8, "WAVF", "Wrong idWAVE"},
        {"FMT ", 12, "FMT ", "Wrong idFmt"},
        {"fmt without blank", 12, QByteArray("fmt\0", 4), "Wrong idFmt"},
        {"IEEE float", offsetWaveType, le16(3), "Unknown format"},
        {"extensible without its extension", offsetWaveType, le16(65534), "Unknown format"},
        {"ADPCM", offsetWaveType, le16(2), "Unknown format"},
        {"DATA", 36, "DATA", "Wrong idData"},
        {"RIFF and WAVE both wrong", 0, "RIFX....WAVF", "Wrong idRIFF"},
        {"fmt and tag both wrong", 12, QByteArray("FMT ") + le32(16) + le16(3), "Wrong idFmt"},
    };
    for (const DamageCase& c : cases) {
        QByteArray file = plainWav(countingWords(4));
        QByteArray bytes = c.bytes;
        if (c.offset == 0 && bytes.size() > 4) // keep the RIFF length in the two-identifier case
            bytes.replace(4, 4, file.mid(4, 4));
        file.replace(c.offset, bytes.size(), bytes);
        EXPECT_EQ(readFailure(file), c.failure) << c.name;
    }
}

TEST(ReadWave, SkipsTheRestOfALongerFormatChunk) {
    Format f;
    f.extra = le16(0); // 18-byte format chunk: cbSize
    WaveData wave;
    readFrom(plainWav(countingWords(3), f), wave);
    EXPECT_EQ(wave.waveHeader.fmtLength, 18u);
    EXPECT_EQ(wave.samples, (SampleList{0, 1, 2}));

    f.extra = le16(22) + QByteArray(22, 'x'); // 40 bytes, as an extensible header has, but tag 1
    // The extra format bytes are skipped even when further chunks come before the data.
    readFrom(wavFile(f, {listChunk, factChunk, chunk("data", countingWords(2))}), wave);
    EXPECT_EQ(wave.waveHeader.fmtLength, 40u);
    EXPECT_EQ(wave.samples, (SampleList{0, 1}));
}

// cbSize, valid bits, channel mask, then the sub-format GUID, whose first two bytes are the tag.
QByteArray extensibleExtra(std::uint16_t subFormat) {
    // cbSize 22 covers 2 + 4 bytes, then the two-byte sub-format, then 14 further bytes.
    return le16(22) + le16(16) + le32(4) + le16(subFormat) +
           QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
}

TEST(ReadWave, ExtensibleFormatIsReadWhenItsSubFormatIsPcm) {
    Format f;
    f.tag = 65534;
    f.extra = extensibleExtra(1);
    const QByteArray file = wavFile(f, {factChunk, chunk("data", countingWords(3))});
    // 12 bytes of RIFF header and "WAVE", 8 of format header, 16 of fields, then cbSize 2, valid
    // bits 2 and mask 4 put the sub-format at 44.
    ASSERT_EQ(file.mid(44, 2), le16(1)); // where the sub-format lies in the usual layout
    WaveData wave;
    readFrom(file, wave);
    EXPECT_EQ(wave.waveHeader.waveType, 65534);
    EXPECT_EQ(wave.waveHeader.fmtLength, 40u);
    EXPECT_EQ(wave.samples, (SampleList{0, 1, 2}));

    struct Case {
        const char* name;
        QByteArray extra;
        const char* failure;
    };
    // Sub-formats other than 1 fail, and so does an extension that ends before the sub-format: 9
    // bytes reach only the sub-format's first byte.
    const Case cases[] = {
        {"IEEE float sub-format", extensibleExtra(3), "Unknown format"},
        {"A-law sub-format", extensibleExtra(6), "Unknown format"},
        {"cbSize only", le16(0), "Unknown format"},
        {"extension ends before the sub-format", extensibleExtra(1).left(9), "Unknown format"},
    };
    for (const Case& c : cases) {
        f.extra = c.extra;
        EXPECT_EQ(readFailure(wavFile(f, {chunk("data", countingWords(3))})), c.failure) << c.name;
    }
    f.extra = extensibleExtra(1);
    // The cut at 40 falls inside the 40-byte format chunk that starts at 20. The message points at
    // 36, where the part after the 16 standard fields begins.
    EXPECT_EQ(readFailure(wavFile(f, {}).left(40)).rfind("Unexpected end of file at offset 36", 0), 0u);
}

TEST(ReadWave, FormatChunkShorterThanItsFieldsFails) {
    QByteArray file = plainWav(countingWords(4));
    // Offset 16 holds the format chunk's length field.
    put32(file, 16, 14);
    EXPECT_EQ(readFailure(file), "Format chunk length 14 is shorter than 16");
}

TEST(ReadWave, StereoSixteenBitCountsWordsNotFrames) {
    Format f;
    f.channels = 2;
    WaveData wave;
    readFrom(plainWav(countingWords(200), f), wave); // 400 bytes, 100 frames
    // sampleCount counts frames: 400 bytes / (2 channels x 2 bytes) = 100.
    EXPECT_EQ(wave.sampleCount, 100);
    ASSERT_EQ(wave.samples.size(), 100u);
    EXPECT_EQ(wave.samples.front(), 0);
    EXPECT_EQ(wave.samples.back(), 99); // the first 100 words: 50 left/right pairs
}

TEST(ReadWave, TwentyFourBitReadsTheFirstWordsOfTheData) {
    Format f;
    f.bits = 24;
    WaveData wave;
    readFrom(wavFile(f, {listChunk, factChunk, chunk("data", countingWords(15))}), wave); // 30 bytes
    // 30 bytes / 3 bytes per sample = 10 samples, and they are read as the first ten 16-bit words,
    // not as 24-bit values.
    EXPECT_EQ(wave.sampleCount, 10);
    EXPECT_EQ(wave.samples, (SampleList{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(ReadWave, EightBitNeverReadsPastTheDataChunk) {
    Format f;
    f.bits = 8;
    WaveData wave;
    // 6 data bytes make 6 samples but only 3 words; the chunk after "data" must not become samples.
    readFrom(wavFile(f, {chunk("data", countingWords(3)), chunk("LIST", QByteArray(16, '\x7f'))}), wave);
    // 6 bytes / 1 byte = 6 announced samples, yet reading stops at the chunk's end after 3 words,
    // so the 0x7f bytes of LIST never appear.
    EXPECT_EQ(wave.sampleCount, 6);
    EXPECT_EQ(wave.samples, (SampleList{0, 1, 2}));
}

TEST(ReadWave, ZeroFrameSizeFailsInsteadOfDividing) {
    struct Case {
        const char* name;
        int offset;
        std::uint16_t value;
        const char* failure;
    };
    const Case cases[] = {
        {"no channels", offsetChannels, 0, "Sample frame size is 0 (0 channels, 16 bits per sample)"},
        {"4 bits", offsetBits, 4, "Sample frame size is 0 (1 channels, 4 bits per sample)"},
        {"0 bits", offsetBits, 0, "Sample frame size is 0 (1 channels, 0 bits per sample)"},
    };
    // 4 bits makes 0 whole bytes per sample and so a frame size of 0, which the reader refuses
    // with the channels and bits in its message.
    for (const Case& c : cases) {
        QByteArray file = plainWav(countingWords(4));
        put16(file, c.offset, c.value);
        EXPECT_EQ(readFailure(file), c.failure) << c.name;
    }
}

TEST(ReadWave, FileCutShortFailsBeforeTheDataAndReadsWhatThereIsOfTheData) {
    const QByteArray whole = wavFile(Format(), {listChunk, chunk("data", countingWords(8))});
    // The file is 12 + 24 + 26 (LIST) + 8 + 16 = 86 bytes, so the data header starts at 62 and the
    // data bytes at 70.
    const qsizetype dataStart = whole.size() - 16;
    struct Case {
        const char* name;
        qsizetype length;
        const char* failure; // a prefix of the message; "" when the file reads
        int samplesPresent;
    };
    const char* cutShort = "Unexpected end of file at offset ";
    // A cut before the format chunk ends gives an end-of-file message, and a later cut gives
    // "Wrong idData". Once the data header is whole the file reads, and 15 data bytes give 7
    // words, with the odd byte dropped.
    const Case cases[] = {
        {"empty file", 0, cutShort, 0},
        {"inside RIFF", 3, cutShort, 0},
        {"inside the format chunk header", 18, cutShort, 0},
        {"inside the format fields", 30, cutShort, 0},
        {"format chunk complete, nothing after it", 36, "Wrong idData", 0},
        {"inside the LIST header", 40, "Wrong idData", 0},
        {"inside the LIST body", 50, "Wrong idData", 0},
        {"inside the data header", dataStart - 3, "Wrong idData", 0},
        {"data header only", dataStart, "", 0},
        {"inside the data", dataStart + 15, "", 7},
        {"whole file", whole.size(), "", 8},
    };
    for (const Case& c : cases) {
        for (const bool sequential : {false, true}) {
            const std::string failure = readFailure(whole.left(c.length), sequential);
            // rfind(prefix, 0) == 0 means the message starts with the expected prefix.
            EXPECT_EQ(failure.rfind(c.failure, 0), 0u)
                << c.name << (sequential ? " (sequential)" : "") << ": " << failure;
            if (*c.failure != '\0')
                continue;
            WaveData wave;
            readFrom(whole.left(c.length), wave, sequential);
            // The header's figures stay as announced; only the words present are read.
            EXPECT_EQ(wave.chunkHeader.length, 16u) << c.name;
            EXPECT_EQ(wave.sampleCount, 8) << c.name;
            EXPECT_EQ(wave.samples, countingSignal(c.samplesPresent)) << c.name;
        }
    }
}

TEST(ReadWave, ShortFileOfAnotherKindIsNamedByItsIdentifier) {
    // Five bytes, too short for a header, still name the RIFF identifier rather than the end of
    // the file.
    EXPECT_EQ(readFailure("hello"), "Wrong idRIFF");
    EXPECT_EQ(readFailure(QByteArray("RIFF\0\0\0\0WAVx", 12)), "Wrong idWAVE");
}

TEST(ReadWave, HugeClaimedLengthsReadOnlyWhatIsThere) {
    for (const bool sequential : {false, true}) {
        QByteArray file = plainWav(countingWords(4));
        put32(file, 40, 0xffffffffu); // data length, as a writer that never went back to fill it in
        WaveData wave;
        readFrom(file, wave, sequential);
        // 0xffffffff / 2 bytes gives 0x7fffffff announced words, while only the four that are
        // present are read.
        EXPECT_EQ(wave.sampleCount, 0x7fffffff);
        EXPECT_EQ(wave.samples, (SampleList{0, 1, 2, 3}));

        file = wavFile(Format(), {chunk("LIST", "INFO"), chunk("data", countingWords(4))});
        put32(file, 40, 0xfffffff0u); // LIST length
        // A LIST length reaching past the end hides the data chunk behind it.
        EXPECT_EQ(readFailure(file, sequential), "Wrong idData");

        Format eightBit;
        eightBit.bits = 8;
        file = plainWav(countingWords(4), eightBit);
        put32(file, 40, 0xffffffffu);
        // At one byte per sample the announced 4294967295 samples are refused as too many.
        EXPECT_EQ(readFailure(file, sequential),
                  "The \"data\" chunk of 4294967295 bytes holds too many samples");
    }
}

TEST(ReadWave, NothingOfAnEarlierFileSurvivesARead) {
    WaveData wave;
    readFrom(plainWav(countingWords(100)), wave);
    ASSERT_EQ(wave.sampleCount, 100);

    EXPECT_THROW(readFrom(wavFile(Format(), {chunk("JUNK", "abcd")}), wave), ReadError); // no data chunk
    EXPECT_EQ(fourCCText(wave.waveHeader.idRIFF).toStdString(),
              "RIFF"); // what this file had up to the failure
    // Each read starts from an empty WaveData: fields this file set keep its values, and nothing
    // of the 100-word file remains.
    EXPECT_EQ(wave.chunkHeader.length, 0u);
    EXPECT_EQ(wave.sampleCount, 0);
    EXPECT_TRUE(wave.samples.empty());

    EXPECT_THROW(readFrom("RIFF", wave), ReadError);
    // Failing at once, before the format chunk, leaves the channel fields at 0.
    EXPECT_EQ(wave.waveHeader.channels, 0);
    EXPECT_EQ(wave.numChannels, 0);
}

struct FixtureCase {
    const char* file;
    const char* failure;
    int sampleCount;
    int samplesPresent;
    int bits;
};

TEST(ReadWave, RecordedFixtures) {
    // All fixtures are at 8000 Hz. truncated-data announces 800 samples but holds 300 words, and
    // the float file with tag 3 is refused.
    const FixtureCase cases[] = {
        {"plain-pcm16-mono.wav", "", 800, 800, 16},
        {"list-chunk-before-data.wav", "", 800, 800, 16},
        {"odd-length-list-chunk-with-pad-byte.wav", "", 400, 400, 16},
        {"odd-length-list-chunk-without-pad-byte.wav", "", 400, 400, 16},
        {"pcm24-fmt18-list-fact.wav", "", 800, 800, 24},
        {"junk-chunk-before-data.wav", "", 800, 800, 16},
        {"extensible-format-tag-65534.wav", "", 800, 800, 24},
        {"truncated-data.wav", "", 800, 300, 16},
        {"float32-format-tag-3.wav", "Unknown format", 0, 0, 0},
    };
    for (const FixtureCase& c : cases) {
        const QByteArray bytes = readBytes(testDataPath(QString::fromLatin1(c.file)));
        EXPECT_EQ(readFailure(bytes), c.failure) << c.file;
        if (*c.failure == '\0') {
            WaveData wave;
            readFrom(bytes, wave);
            EXPECT_EQ(wave.sampleCount, c.sampleCount) << c.file;
            EXPECT_EQ(wave.samples.size(), size_t(c.samplesPresent)) << c.file;
            EXPECT_EQ(wave.bitsPerSample, c.bits) << c.file;
            EXPECT_EQ(wave.sampleFrequency, 8000u) << c.file;
        }
    }
}

} // namespace
