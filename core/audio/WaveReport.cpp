#include "audio/WaveReport.h"

#include "audio/defWaves.h"
#include "common/Errors.h"
#include "common/FileNames.h"
#include "common/TextRules.h"

#include <QFile>

namespace {

// The 32-bit header fields show as signed values, the 16-bit ones as unsigned.
QString signed32(std::uint32_t value) {
    return QString::number(static_cast<std::int32_t>(value));
}

void appendReportLines(const QString& fileName, const TWaveData& wave, QStringList& lines,
                       TWaveReport& report) {
    const TWaveHeader& h = wave.waveHeader;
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

    report.numBytes = wave.chunkHeader.length;
    if (h.bytesPerSample == 0)
        throw ReadError(QStringLiteral("Bytes/sample is 0, so the number of samples is unknown"));
    report.numSamples = report.numBytes / h.bytesPerSample;
    if (h.sampleRate == 0)
        throw ReadError(QStringLiteral("Sample rate is 0, so the duration is unknown"));
    report.numMSec = roundHalfEven(double(report.numSamples) / double(h.sampleRate) * 1000);

    lines << QStringLiteral("DataLength:    \t%1 bytes").arg(report.numBytes);
    lines << QStringLiteral("DataLength:    \t%1 samples").arg(report.numSamples);
    lines << QStringLiteral("DataLength:    \t%1 MSec").arg(report.numMSec);
    lines << QStringLiteral("Duration file: \t") + msToTimeText(report.numMSec);
}

} // namespace

TWaveReport writeWaveReport(const QString& fileName, QStringList& lines) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString()));
    return writeWaveReport(fileName, file, lines);
}

TWaveReport writeWaveReport(const QString& fileName, QIODevice& file, QStringList& lines) {
    TWaveReport report;
    try {
        TWaveData wave;
        // The report needs the header only; reading an hour of samples would slow every load.
        readWave(file, wave, WaveSamples::Skip);
        appendReportLines(fileName, wave, lines, report);
    } catch (const ReadError& error) {
        throw ReadError(QStringLiteral("%1: %2").arg(fileName, error.message()));
    }
    return report;
}
