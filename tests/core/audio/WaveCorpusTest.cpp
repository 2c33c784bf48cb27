#include "TestSupport.h"
#include "audio/WavePeaks.h"
#include "audio/WaveReport.h"
#include "common/Errors.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <set>

// WAV files written by other programs (recorders, editors, converters, fuzzers), read as the AV report
// reads them: each gives its report or one of the reader's messages, and the ordinary recordings load.
namespace {

const QString corpusFolder = QStringLiteral(QUILLET_WAV_CORPUS);

struct CorpusCase {
    const char* file;
    const char* failure = nullptr; // nullptr when the file loads
    std::int64_t samplesRead = 0;  // the number on the report's first line
    std::int64_t dataBytes = 0;    // the data size its header announces

    CorpusCase(const char* f, std::int64_t samples, std::int64_t bytes)
        : file(f), samplesRead(samples), dataBytes(bytes) {}
    CorpusCase(const char* f, const char* message) : file(f), failure(message) {}
};

const CorpusCase corpus[] = {
    // 16-bit PCM as recorders and converters write it, with and without metadata chunks
    {"faster-whisper/stereo_diarization.wav", 80000, 320000},
    {"whisper-timestamped/bonjour.wav", 19226, 38452},
    {"whisper-timestamped/empty.wav", 22528, 45056}, // LIST before data
    {"whisper-timestamped/words.wav", 369077, 738154},
    {"go-audio/kick.wav", 4484, 8968},
    {"go-audio/kick-16b441k.wav", 7782, 31128}, // a chunk after data
    {"go-audio/listinfo.wav", 88200, 176400},   // LIST and id3 after data
    {"hound/reaper_bext.wav", 343, 1372},       // bext and junk before data
    {"hound/wav_agent_bext.wav", 1, 2},         // LIST, id3, iXML, bext after data
    {"hound/pcmwaveformat-16bit-44100Hz-mono.wav", 4, 8},
    {"hound/pcmwaveformat-16bit-44100Hz-mono-extra.wav", 4, 8},
    {"hound/waveformatex-16bit-44100Hz-mono.wav", 4, 8}, // 18-byte format chunk
    {"hound/waveformatex-16bit-44100Hz-mono-extra.wav", 4, 8},
    {"hound/waveformatex-16bit-44100Hz-stereo.wav", 4, 16},
    {"hound/pop.wav", 100, 200}, // extensible, PCM sub-format
    // other sample sizes; the count divides by channels * (bits / 8)
    {"go-audio/8bit.wav", 88200, 88200},
    {"go-audio/32bit.wav", 88200, 352800},
    {"go-audio/bwf.wav", 7287, 21861},                  // bext before fmt, odd data, chunks after it
    {"go-audio/dirty-kick-24b441k.wav", 21340, 128040}, // FLLR before data
    {"go-audio/listChunkInHeader.wav", 15318, 91908},   // LIST and PAD before data
    {"go-audio/padded24b.wav", 3713, 11140},            // PAD before data
    {"hound/nonstandard-01.wav", 1, 6},                 // JUNK and bext before fmt, minf before data
    {"hound/nonstandard-02.wav", 2, 16},
    {"hound/pcmwaveformat-24bit-4byte-48kHz-stereo.wav", 2, 16},
    {"hound/pcmwaveformat-8bit-44100Hz-mono.wav", 4, 4},
    {"hound/pro_tools_bext.wav", 1, 3},
    {"hound/waveformatex-8bit-11025Hz-mono.wav", 4, 4},
    {"hound/waveformatextensible-24bit-192kHz-mono.wav", 4, 12},
    {"hound/waveformatextensible-24bit-4byte-48kHz-stereo.wav", 2, 16},
    {"hound/waveformatextensible-32bit-48kHz-stereo.wav", 2, 16},
    {"scipy/test-1234Hz-le-1ch-10S-20bit-extra.wav", 15, 30},
    {"scipy/test-44100Hz-le-1ch-4bytes.wav", 4410, 17640},
    {"scipy/test-44100Hz-le-1ch-4bytes-early-eof.wav", 4410, 17640}, // data cut short
    {"scipy/test-8000Hz-le-2ch-1byteu.wav", 800, 1600},
    {"scipy/test-8000Hz-le-3ch-5S-24bit.wav", 5, 45},
    {"scipy/test-8000Hz-le-3ch-5S-24bit-inconsistent.wav", 5, 45},
    {"scipy/test-8000Hz-le-3ch-5S-36bit.wav", 6, 75},
    {"scipy/test-8000Hz-le-3ch-5S-45bit.wav", 6, 90},
    {"scipy/test-8000Hz-le-3ch-5S-53bit.wav", 5, 105},
    {"scipy/test-8000Hz-le-3ch-5S-64bit.wav", 5, 120},
    {"scipy/test-8000Hz-le-4ch-9S-12bit.wav", 18, 72},
    // refused
    {"scipy/test-44100Hz-2ch-32bit-float-be.wav", "Wrong idRIFF"}, // RIFX
    {"scipy/test-44100Hz-be-1ch-4bytes.wav", "Wrong idRIFF"},
    {"scipy/test-8000Hz-be-3ch-5S-24bit.wav", "Wrong idRIFF"},
    {"scipy/test-44100Hz-le-1ch-4bytes-rf64.wav", "Wrong idRIFF"},
    {"scipy/test-8000Hz-le-3ch-5S-24bit-rf64.wav", "Wrong idRIFF"},
    {"hound/waveformatex-ieeefloat-44100Hz-mono.wav", "Unknown format"},
    {"hound/waveformatextensible-ieeefloat-44100Hz-mono.wav", "Unknown format"},
    {"scipy/test-44100Hz-2ch-32bit-float-le.wav", "Unknown format"},
    {"scipy/test-48000Hz-2ch-64bit-float-le-wavex.wav", "Unknown format"},
    {"scipy/test-8000Hz-le-1ch-1byte-ulaw.wav", "Unknown format"},
    {"scipy/test-44100Hz-le-1ch-4bytes-early-eof-no-data.wav", "Wrong idData"},
    {"scipy/test-44100Hz-le-1ch-4bytes-incomplete-chunk.wav",
     "Unexpected end of file at offset 12: a chunk header needs 8 bytes, only 1 present"},
    {"scipy/test-8000Hz-le-5ch-9S-5bit.wav", "Sample frame size is 0 (5 channels, 5 bits per sample)"},
    // found by fuzzing another reader
    {"hound/fuzz_crash-24728523ef4be15c838293b676f6853e73723bf4.wav", "Unknown format"},
    {"hound/fuzz_crash-b8447179832529c48f9c6bf17feab6337bbc78ea.wav",
     "Unexpected end of file at offset 36: the rest of the format chunk needs 4278190320 bytes, only 5 "
     "present"},
    {"hound/fuzz_crash-cbd757427cea12bd8a21f86cd8cf74d98ce56bee.wav", "Unknown format"},
    {"hound/fuzz_crash-e5471f5b58397287b509db7d026e95f1724454f5.wav", "Unknown format"},
    {"hound/fuzz_crash-e879de4eb4d206c59e21f0e01def16457af80fdc.wav", "Wrong idFmt"},
    {"hound/fuzz_oom-48ae4cd061ff8578ad3f23dc87624bd365cf5216.wav", "Wrong idFmt"},
};

// The corpus lives beside the checkout, not in it: a clone without it skips these tests, unless
// QUILLET_REQUIRE_WAV_CORPUS=1 (continuous integration) makes its absence a failure.
class WaveCorpus : public ::testing::Test {
protected:
    void SetUp() override {
        if (QFileInfo(corpusFolder).isDir())
            return;
        const std::string reason = "WAV corpus missing: " + corpusFolder.toStdString();
        if (qEnvironmentVariable("QUILLET_REQUIRE_WAV_CORPUS") == QStringLiteral("1"))
            FAIL() << reason << " (QUILLET_REQUIRE_WAV_CORPUS=1)";
        GTEST_SKIP() << reason << "; set QUILLET_REQUIRE_WAV_CORPUS=1 to make this a failure";
    }
};

TEST_F(WaveCorpus, EveryFileGivesItsReportOrOneMessage) {
    for (const CorpusCase& c : corpus) {
        const QString path = QDir(corpusFolder).filePath(QString::fromLatin1(c.file));
        QStringList lines;
        try {
            const WaveLengths report = writeWaveReport(path, lines);
            if (c.failure) {
                ADD_FAILURE() << c.file << ": loads, expected " << c.failure;
                continue;
            }
            ASSERT_EQ(lines.size(), 18) << c.file;
            EXPECT_EQ(lines[0], QStringLiteral("Number of samples read of %1: %2")
                                    .arg(QFileInfo(path).fileName())
                                    .arg(c.samplesRead))
                << c.file;
            EXPECT_EQ(lines[14], QStringLiteral("DataLength:    \t%1 bytes").arg(c.dataBytes)) << c.file;
            EXPECT_EQ(report.dataBytes, c.dataBytes) << c.file;
        } catch (const QuilletError& error) {
            if (!c.failure) {
                ADD_FAILURE() << c.file << ": " << error.message().toStdString();
                continue;
            }
            EXPECT_EQ(error.message(), path + QStringLiteral(": ") + QString::fromLatin1(c.failure))
                << c.file;
        }
    }
}

// The waveform of every recording that loads, and of the float ones that the report refuses.
TEST_F(WaveCorpus, EveryFileThatLoadsGivesPeaks) {
    QStringList readable;
    for (const CorpusCase& c : corpus) {
        if (!c.failure)
            readable << QString::fromLatin1(c.file);
    }
    readable << QStringLiteral("hound/waveformatex-ieeefloat-44100Hz-mono.wav")
             << QStringLiteral("hound/waveformatextensible-ieeefloat-44100Hz-mono.wav")
             << QStringLiteral("scipy/test-44100Hz-2ch-32bit-float-le.wav")
             << QStringLiteral("scipy/test-48000Hz-2ch-64bit-float-le-wavex.wav");
    for (const QString& file : std::as_const(readable)) {
        try {
            const PeakList peaks = readWavePeaks(QDir(corpusFolder).filePath(file));
            EXPECT_FALSE(peaks.empty()) << file.toStdString();
        } catch (const QuilletError& error) {
            ADD_FAILURE() << file.toStdString() << ": " << error.message().toStdString();
        }
    }
}

// A file added to the corpus must get its line in the table above.
TEST_F(WaveCorpus, TableCoversTheWholeFolder) {
    std::set<QString> listed;
    for (const CorpusCase& c : corpus)
        listed.insert(QString::fromLatin1(c.file));
    std::set<QString> present;
    QDirIterator it(corpusFolder, {QStringLiteral("*.wav")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        present.insert(QDir(corpusFolder).relativeFilePath(it.next()));
    EXPECT_EQ(present, listed);
}

} // namespace
