/*
 * Checks writeWaveReport, which reads a WAV file's header, appends a text report to a caller's
 * QStringList and returns the data length in bytes, in sample frames and in milliseconds. The
 * reportHead helper builds the fourteen lines a mono PCM report starts with. Each test then
 * compares the appended lines, the returned WaveLengths, or the ReadError or FileError thrown.
 * Input files come from the test data folder, or are built in a temporary folder with the wavbytes
 * helpers plainWav, countingWords, put16 and put32 and saved with writeBytes.
 */
#include "audio/WaveReport.h"
#include "TestSupport.h"
#include "WavBytes.h"
#include "common/Errors.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wavbytes;

namespace {

// Only the varying values are parameters; WaveType and Channels are fixed at 1, so the helper fits
// only mono PCM files. Its fourteen lines stop at the data header, before the length and duration
// lines.
QStringList reportHead(const QString& samplesRead, const QString& riffLength, const QString& fmtLength,
                       const QString& sfrq, const QString& bytesPerSec, const QString& blockAlign,
                       const QString& bits) {
    return {
        QStringLiteral("Number of samples read of ") + samplesRead,
        QStringLiteral("RIFF: \t\tRIFF"),
        QStringLiteral("RIFF length: \t") + riffLength,
        QStringLiteral("WAVE: \t\tWAVE"),
        QStringLiteral("FMT: \t\tfmt "),
        QStringLiteral("InfoLength: \t") + fmtLength,
        QStringLiteral("WaveType: \t1"),
        QStringLiteral("Channels: \t1"),
        QStringLiteral("Sfrq: \t\t") + sfrq,
        QStringLiteral("Bytes/sec: \t") + bytesPerSec,
        QStringLiteral("Bytes/sample: \t") + blockAlign,
        QStringLiteral("Bits/sample: \t") + bits,
        QStringLiteral("-----------------------------------------------------"),
        QStringLiteral("DataHeader: \tdata"),
    };
}

TEST(WaveReport, ListsHeaderFieldsAndLengths) {
    QStringList lines;
    const WaveLengths report =
        writeWaveReport(testDataPath(QStringLiteral("pcm24-fmt18-list-fact.wav")), lines);
    // 24-bit mono at 8000 Hz gives 3 bytes per frame and 8000 × 3 = 24000 bytes/sec; 2400 data
    // bytes / 3 = 800 frames, and 800 / 8000 s = 100 ms.
    QStringList expected = reportHead(QStringLiteral("pcm24-fmt18-list-fact.wav: 800"),
                                      QStringLiteral("2484"), QStringLiteral("18"), QStringLiteral("8000"),
                                      QStringLiteral("24000"), QStringLiteral("3"), QStringLiteral("24"));
    expected << QStringLiteral("DataLength:    \t2400 bytes")
             << QStringLiteral("DataLength:    \t800 samples") << QStringLiteral("DataLength:    \t100 MSec")
             << QStringLiteral("Duration file: \t00:00:00,100");
    EXPECT_EQ(lines.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_EQ(report.dataBytes, 2400);
    EXPECT_EQ(report.sampleFrames, 800);
    EXPECT_EQ(report.durationMs, 100);
}

TEST(WaveReport, AppendsBelowEarlierLines) {
    QStringList lines{QStringLiteral("earlier")};
    writeWaveReport(testDataPath(QStringLiteral("plain-pcm16-mono.wav")), lines);
    // One earlier line plus 14 head lines plus 4 length and duration lines makes 19, so the report
    // appends without clearing or replacing anything.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[0], QStringLiteral("earlier"));
    EXPECT_EQ(lines[1], QStringLiteral("Number of samples read of plain-pcm16-mono.wav: 800"));
}

// dataWords counts two-byte words of silence. The expected sampleFrames equal it, so the default
// Format gives one frame per word.
struct DurationCase {
    std::uint32_t rate;
    int dataWords;
    std::int64_t durationMs;
    const char* duration;
};

TEST(WaveReport, DurationRoundsToNearestWithTiesToEven) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    // The exact duration is frames × 1000 / rate. One frame at 2000 Hz is 0.5 ms and goes down to
    // the even 0, three frames are 1.5 ms and go up to the even 2, and 1000 / 3 = 333.33 rounds to
    // 333.
    const DurationCase cases[] = {
        {44100, 220'500, 5000, "00:00:05,000"},
        {2000, 1, 0, "00:00:00,000"}, // 0.5 ms -> 0
        {2000, 3, 2, "00:00:00,002"}, // 1.5 ms -> 2
        {3, 1, 333, "00:00:00,333"},
    };
    for (const DurationCase& c : cases) {
        Format f;
        f.rate = c.rate;
        writeBytes(path, plainWav(QByteArray(c.dataWords * 2, '\0'), f));
        QStringList lines;
        const WaveLengths report = writeWaveReport(path, lines);
        EXPECT_EQ(report.dataBytes, c.dataWords * 2);
        EXPECT_EQ(report.sampleFrames, c.dataWords);
        EXPECT_EQ(report.durationMs, c.durationMs) << c.rate;
        EXPECT_EQ(lines.last(), QStringLiteral("Duration file: \t") + QString::fromLatin1(c.duration));
    }
}

// 0xfffffff0 read as a signed 32-bit number is -16, so the report line shows -16 rather than
// 4294967280.
TEST(WaveReport, ThirtyTwoBitFieldsShowSigned) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd.wav"));
    QByteArray file = plainWav(countingWords(4));
    put32(file, 4, 0xfffffff0u); // RIFF length, never checked
    writeBytes(path, file);
    QStringList lines;
    writeWaveReport(path, lines);
    EXPECT_EQ(lines[2], QStringLiteral("RIFF length: \t-16"));
}

TEST(WaveReport, FailureKeepsTheLinesBeforeItAndNamesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.wav"));
    // wide selects a 32-bit write for the four-byte sample rate field; the other fields are
    // 16-bit. linesBefore is how many lines the report had appended when it threw.
    struct Case {
        const char* name;
        int offset;
        std::uint32_t value;
        bool wide;
        qsizetype linesBefore;
        const char* message;
    };
    // A zero block align or zero sample rate fails after the 14 head lines, once the lengths are
    // derived. An unknown format tag or zero channels fails before any line is written.
    const Case cases[] = {
        {"block align 0", offsetBlockAlign, 0, false, 14,
         "Bytes/sample is 0, so the number of samples is unknown"},
        {"sample rate 0", offsetSampleRate, 0, true, 14, "Sample rate is 0, so the duration is unknown"},
        {"format tag 3", offsetWaveType, 3, false, 0, "Unknown format"},
        {"no channels", offsetChannels, 0, false, 0,
         "Sample frame size is 0 (0 channels, 16 bits per sample)"},
    };
    for (const Case& c : cases) {
        QByteArray file = plainWav(countingWords(4));
        if (c.wide)
            put32(file, c.offset, c.value);
        else
            put16(file, c.offset, std::uint16_t(c.value));
        writeBytes(path, file);
        QStringList lines;
        try {
            writeWaveReport(path, lines);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ReadError& error) {
            // The message is the file path, then a colon and a space, then the reason.
            EXPECT_EQ(error.message(), path + QStringLiteral(": ") + QString::fromLatin1(c.message))
                << c.name;
        }
        EXPECT_EQ(lines.size(), c.linesBefore) << c.name;
    }
}

TEST(WaveReport, MissingFileIsAFileError) {
    QStringList lines;
    // A file that cannot be opened throws FileError, not ReadError, and adds no line.
    EXPECT_THROW(writeWaveReport(testDataPath(QStringLiteral("no-such-file.wav")), lines), FileError);
    EXPECT_TRUE(lines.isEmpty());
}

} // namespace
