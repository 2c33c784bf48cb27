#include "Commands.h"

#include "audio/WaveReport.h"
#include "common/Errors.h"

int cmdWavInfo(const CommandLine& line, QTextStream& out) {
    expectArguments(line, 1);
    const QString& fileName = line.arguments[0];
    // Only a ".wav" name is read as a recording; any other name is a usage error, not a bad file.
    if (!fileName.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive))
        throw UsageError(QStringLiteral("%1 is not a WAV file name (it must end in \".wav\")").arg(fileName));
    QStringList lines;
    const auto printLines = [&] {
        for (const QString& reportLine : lines)
            out << reportLine << '\n';
    };
    try {
        writeWaveReport(fileName, lines);
    } catch (const QuilletError&) {
        printLines(); // the lines before the failure, as the window's report keeps them
        throw;
    }
    printLines();
    return 0;
}
