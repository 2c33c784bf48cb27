/*
 * Runs the tool's wav-info command on fixture WAV files and on files built in temporary folders.
 * Each test checks the exit code, the report printed on standard output and the message on
 * standard error. Exit 0 gives a report, 1 a file that cannot be read and 2 a usage error. A
 * failure partway through keeps the lines printed before it.
 */
#include "TestSupport.h"
#include "WavBytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wavbytes;

namespace {

CliResult wavInfo(const QString& path) {
    return runCli({QStringLiteral("wav-info"), path});
}

TEST(WavInfoCli, PrintsTheReportOfAGoodFile) {
    const CliResult result = wavInfo(testDataPath(QStringLiteral("list-chunk-before-data.wav")));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.isEmpty());
    // Figures of the 800-sample fixture: 1600 data bytes / 2 bytes per sample = 800 samples, and
    // 800 samples / 8000 Hz = 100 ms.
    EXPECT_EQ(result.out.toStdString(), "Number of samples read of list-chunk-before-data.wav: 800\n"
                                        "RIFF: \t\tRIFF\n"
                                        "RIFF length: \t1670\n"
                                        "WAVE: \t\tWAVE\n"
                                        "FMT: \t\tfmt \n"
                                        "InfoLength: \t16\n"
                                        "WaveType: \t1\n"
                                        "Channels: \t1\n"
                                        "Sfrq: \t\t8000\n"
                                        "Bytes/sec: \t16000\n"
                                        "Bytes/sample: \t2\n"
                                        "Bits/sample: \t16\n"
                                        "-----------------------------------------------------\n"
                                        "DataHeader: \tdata\n"
                                        "DataLength:    \t1600 bytes\n"
                                        "DataLength:    \t800 samples\n"
                                        "DataLength:    \t100 MSec\n"
                                        "Duration file: \t00:00:00,100\n");
}

TEST(WavInfoCli, BadFileFailsNamingFileAndCheck) {
    const QString path = testDataPath(QStringLiteral("float32-format-tag-3.wav"));
    const CliResult result = wavInfo(path);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty());
    // The whole error is one line, made of the program and command, then the path, then the
    // reader's message.
    EXPECT_EQ(QString::fromUtf8(result.err),
              QStringLiteral("quillet-cli wav-info: %1: Unknown format\n").arg(path));
}

TEST(WavInfoCli, FailureAfterTheHeaderKeepsTheLinesBeforeIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no-block-align.wav"));
    QByteArray file = plainWav(countingWords(4));
    // With block align set to 0 the header still reads, so the 14 lines up to and including
    // DataHeader are printed before the Bytes/sample check fails.
    put16(file, offsetBlockAlign, 0);
    writeBytes(path, file);
    const CliResult result = wavInfo(path);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out.count('\n'), 14);
    EXPECT_TRUE(result.out.endsWith("DataHeader: \tdata\n"));
    EXPECT_TRUE(result.err.contains("Bytes/sample is 0")) << result.err.toStdString();
}

TEST(WavInfoCli, MissingFileFails) {
    const CliResult result = wavInfo(testDataPath(QStringLiteral("no-such-file.wav")));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.contains("no-such-file.wav")) << result.err.toStdString();
}

TEST(WavInfoCli, RecordingCutShortShowsWhatItsHeaderAnnounces) {
    const CliResult result = wavInfo(testDataPath(QStringLiteral("truncated-data.wav")));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The header announces 1600 bytes but the data is cut short; the report still gives the
    // announced figures and exits with 0.
    EXPECT_TRUE(result.out.startsWith("Number of samples read of truncated-data.wav: 800\n"));
    EXPECT_TRUE(result.out.endsWith("DataLength:    \t1600 bytes\n"
                                    "DataLength:    \t800 samples\n"
                                    "DataLength:    \t100 MSec\n"
                                    "Duration file: \t00:00:00,100\n"))
        << result.out.toStdString();
}

TEST(WavInfoCli, UpperCaseExtensionIsAWavName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LOUD.WAV"));
    writeBytes(path, plainWav(countingWords(8)));
    const CliResult result = wavInfo(path);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The extension check ignores letter case, and the report names the file without its folder.
    EXPECT_TRUE(result.out.startsWith("Number of samples read of LOUD.WAV: 8\n"));
}

TEST(WavInfoCli, NameNotEndingInWavIsAUsageError) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("speech.mp3"));
    writeBytes(path, plainWav(countingWords(8))); // WAV contents, but the name decides
    const CliResult result = wavInfo(path);
    // The name alone decides: WAV contents under another extension are refused with exit 2 and the
    // usage text.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.contains("is not a WAV file name")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("Usage:"));
}

} // namespace
