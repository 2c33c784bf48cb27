// The peaks of a 10-hour recording (16 kHz, 16-bit mono, 1.15 GB): computed against reading the file
// once, side by side in one run, and the memory they take.
#include "Generators.h"
#include "Measure.h"
#include "audio/WavePeaks.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <vector>

namespace {

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// What any reader of the file pays at least: its bytes, a megabyte at a time.
void readOnce(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + fileName.toStdString());
    std::vector<char> buffer(std::size_t(1) << 20);
    while (file.read(buffer.data(), qint64(buffer.size())) > 0) {
    }
}

} // namespace

int main() {
    print(QStringLiteral("waveform_bench: the peaks of a 10-hour 16 kHz mono recording\n"));
    const QString wave = bench::writeLongWave(10, 16000);
    print(QStringLiteral("  recording of %1\n").arg(bench::megabytes(double(QFileInfo(wave).size()))));
    PeakList peaks;
    const std::vector<double> medians =
        bench::alternatingMedians(5, {[&] { peaks = readWavePeaks(wave); }, [&] { readOnce(wave); }});
    QFile::remove(wave);
    bench::reportRatio(QStringLiteral("peaks against reading the file once"), medians[0], medians[1],
                       QStringLiteral("s"), 1.5);
    const double held = double(peaks.capacity() * sizeof(PeakPair));
    print(QStringLiteral("  %1 pairs held in %2 (goal <= 16 MB: %3)\n")
              .arg(peaks.size())
              .arg(bench::megabytes(held))
              .arg(held <= 16.0 * 1024 * 1024 ? QStringLiteral("met") : QStringLiteral("MISSED")));
    return 0;
}
