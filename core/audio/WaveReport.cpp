/*
 * Builds the AV report of a WAV recording from its header alone. The QFile overload opens the file
 * and hands it to the device overload, which calls readWave with WaveSamples::Skip and then turns
 * the header into report lines and the three lengths. Lines are appended to the caller's list as
 * each value becomes known, so after a failure the lines already written stay in it. Every
 * ReadError, whether from the reader or from the block align and sample rate checks here, is
 * thrown again with the file name in front.
 */
#include "audio/WaveReport.h"

#include "audio/WaveReader.h"
#include "common/Errors.h"
#include "common/FileNames.h"
#include "common/TextRules.h"

#include <QFile>

namespace {

// The 32-bit header fields show as signed values, the 16-bit ones as unsigned.
QString signed32(std::uint32_t value) {
    // A field above 2^31 - 1 shows as negative: 0xFFFFFFFF shows as -1.
    return QString::number(static_cast<std::int32_t>(value));
}

void appendReportLines(const QString& fileName, const WaveData& wave, QStringList& lines,
                       WaveLengths& report) {
    const WaveHeader& h = wave.waveHeader;
    lines << QStringLiteral("Number of samples read of %1: %2")
                 .arg(extractFileName(fileName))
                 .arg(wave.sampleCount);
    lines << QStringLiteral("RIFF: \t\t") + fourCCText(h.idRIFF);
    lines << QStringLiteral("RIFF length: \t") + signed32(h.riffLength);
    lines << QStringLiteral("WAVE: \t\t") + fourCCText(h.idWAVE);
    lines << QStringLiteral("FMT: \t\t") + fourCCText(h.idFmt);
    lines << QStringLiteral("InfoLength: \t") + signed32(h.fmtLength);
    lines << QStringLiteral("WaveType: \t") + QString::number(h.waveType);
    lines << QStringLiteral("Channels: \t") + QString::number(h.channels);
    lines << QStringLiteral("Sfrq: \t\t") + signed32(h.sampleRate);
    lines << QStringLiteral("Bytes/sec: \t") + signed32(h.bytesPerSec);
    lines << QStringLiteral("Bytes/sample: \t") + QString::number(h.bytesPerSample);
    lines << QStringLiteral("Bits/sample: \t") + QString::number(h.bitsPerSample);
    lines << QString(53, QLatin1Char('-'));
    lines << QStringLiteral("DataHeader: \t") + fourCCText(wave.chunkHeader.id);

    // The lengths come from the data chunk header rather than from bytes read, since the samples
    // were skipped.
    report.dataBytes = wave.chunkHeader.length;
    if (h.bytesPerSample == 0)
        throw ReadError(QStringLiteral("Bytes/sample is 0, so the number of samples is unknown"));
    // Frames use integer division: 176400 bytes at a block align of 4 give 44100 frames, and at
    // 44100 Hz that is 1000 ms.
    report.sampleFrames = report.dataBytes / h.bytesPerSample;
    if (h.sampleRate == 0)
        throw ReadError(QStringLiteral("Sample rate is 0, so the duration is unknown"));
    report.durationMs = roundHalfEven(double(report.sampleFrames) / double(h.sampleRate) * 1000);

    lines << QStringLiteral("DataLength:    \t%1 bytes").arg(report.dataBytes);
    lines << QStringLiteral("DataLength:    \t%1 samples").arg(report.sampleFrames);
    lines << QStringLiteral("DataLength:    \t%1 MSec").arg(report.durationMs);
    lines << QStringLiteral("Duration file: \t") + msToTimeText(report.durationMs);
}

} // namespace

WaveLengths writeWaveReport(const QString& fileName, QStringList& lines) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString()));
    return writeWaveReport(fileName, file, lines);
}

WaveLengths writeWaveReport(const QString& fileName, QIODevice& file, QStringList& lines) {
    WaveLengths report;
    try {
        WaveData wave;
        // The report needs the header only; reading an hour of samples would slow every load.
        readWave(file, wave, WaveSamples::Skip);
        appendReportLines(fileName, wave, lines, report);
    } catch (const ReadError& error) {
        // It is thrown again as a plain ReadError, so a subtype of ReadError loses its type here;
        // other errors pass unchanged, and the report is returned only when nothing was thrown.
        throw ReadError(QStringLiteral("%1: %2").arg(fileName, error.message()));
    }
    return report;
}
