// A recording loaded as the AV report loads it (header checks, chunk skipping), and read once more
// with its samples.
#include "FuzzSupport.h"
#include "audio/WaveReader.h"
#include "audio/WaveReport.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    expectCleanOutcome([&] {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QStringList lines;
        writeWaveReport(QStringLiteral("fuzz.wav"), buffer, lines);
    });
    expectCleanOutcome([&] {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        WaveData wave;
        readWave(buffer, wave);
    });
    return 0;
}
