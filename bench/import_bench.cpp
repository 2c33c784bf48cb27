// The three imports of a long recording. The recogniser JSON import (read, tokens, grouping,
// document, write) is measured against its floor in the same run: RapidJSON's own token walk over
// the same file plus pugixml's save of the transcript the import made. The CTM and word-level SRT
// imports of the same content are shown against that floor too. Last, the peak memory of the import
// of a 100-hour recording (quillet-cli import-json, which opens the transcript it wrote as the window
// does) against pugixml's peak when it loads and saves that transcript, each in a child process.
//
// "import_bench --memory" measures the peak memory only.
#include "Generators.h"
#include "Measure.h"

#include "common/Errors.h"
#include "common/FileNames.h"
#include "document/TranscriptDocument.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <pugixml.hpp>
#include <rapidjson/reader.h>
#include <stdexcept>

namespace {

// The 10-hour JSON import may take at most this multiple of the floor's time.
constexpr double timeGoal = 2.0;
// The peak memory of the 100-hour import may be at most this multiple of pugixml's peak on the
// transcript that import wrote.
constexpr double memoryGoal = 1.3;

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Throws when the file can't be read, rather than returning empty bytes, so the floor never walks
// an empty text.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// The floor's token walk: every token reaches a handler that does nothing with it.
struct NullHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, NullHandler> {};

// withGoal decides whether the JSON ratio is held to timeGoal. Where it is false, 0 is passed and
// the figures are only shown.
bool measure(double hours, int runs, bool withGoal) {
    const QString json = bench::writeRecogniserJson(hours);
    const QString folder = QFileInfo(json).absolutePath();
    const QString ctm = bench::writeCtm(hours, folder);
    const QString srt = bench::writeWordSrt(hours, folder);
    // The import writes its transcript next to the JSON under the .xml extension. The floor's
    // pugixml document is loaded from this path.
    const QString xml = changeFileExt(json, QStringLiteral(".xml"));
    const QString floorOut = folder + QStringLiteral("/floor.xml");
    // The interview is generated again for the same hours only to print its word count.
    const bench::GeneratedInterview interview = bench::generateInterview(hours);
    print(QStringLiteral("%1-hour recording: %2 words; JSON %3, CTM %4, word-level SRT %5\n")
              .arg(QString::number(hours))
              .arg(interview.wordCount())
              .arg(bench::megabytes(double(QFileInfo(json).size())),
                   bench::megabytes(double(QFileInfo(ctm).size())),
                   bench::megabytes(double(QFileInfo(srt).size()))));

    auto importJson = [&] {
        TranscriptDocument doc;
        doc.importRecogniserJson(json);
    };
    // This untimed import creates the .xml that is loaded just below, before any timing starts.
    importJson();
    // The transcript is loaded once, outside the floor, so the floor times pugixml's save but not
    // a load.
    pugi::xml_document imported;
    if (!imported.load_file(QFile::encodeName(xml).constData(), transcriptParseOptions))
        throw std::runtime_error("the imported transcript does not load");
    auto floor = [&] {
        const QByteArray text = fileBytes(json);
        NullHandler handler;
        rapidjson::Reader reader;
        rapidjson::StringStream stream(text.constData());
        // kParseNumbersAsStringsFlag hands numbers to the handler as text, so the floor does no
        // number conversion.
        if (reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, handler).IsError())
            throw std::runtime_error("RapidJSON could not read the JSON");
        if (!imported.save_file(QFile::encodeName(floorOut).constData(), "", pugi::format_raw,
                                pugi::encoding_utf8))
            throw std::runtime_error("pugixml could not save");
    };
    auto importCtm = [&] {
        TranscriptDocument doc;
        doc.importCtm(ctm);
    };
    auto importSrt = [&] {
        TranscriptDocument doc;
        doc.importSubtitles(srt);
    };
    // One untimed floor run comes before the alternating medians, like the import above.
    floor();
    // The medians come back in the order of the list: JSON import, floor, CTM, SRT. The indices
    // below rely on that order.
    const std::vector<double> medians =
        bench::alternatingMedians(runs, {importJson, floor, importCtm, importSrt});
    const bool met = bench::reportRatio(QStringLiteral("JSON import, median of %1").arg(runs), medians[0],
                                        medians[1], QStringLiteral("s"), withGoal ? timeGoal : 0);
    bench::reportRatio(QStringLiteral("CTM import of the same words"), medians[2], medians[1],
                       QStringLiteral("s"), 0);
    bench::reportRatio(QStringLiteral("word-level SRT import of the same words"), medians[3], medians[1],
                       QStringLiteral("s"), 0);
    // A separate import outside the timing, made only to count the turns it produces.
    TranscriptDocument check;
    check.importRecogniserJson(json);
    print(QStringLiteral("    JSON import made %1 turns\n").arg(check.turnCount()));
    return met;
}

// The import and pugixml each run in a child process, so each peak belongs to one program alone.
bool measureMemory(double hours) {
    const QString json = bench::writeRecogniserJson(hours);
    const QString xml = changeFileExt(json, QStringLiteral(".xml"));
    const QString baseOut = QFileInfo(json).absolutePath() + QStringLiteral("/pugixml.xml");
    const bench::ChildRun import = bench::runChild(
        bench::quilletCliPath(), {QStringLiteral("import-json"), QStringLiteral("--force"), json});
    if (import.exitStatus != 0)
        throw std::runtime_error("quillet-cli import-json failed");
    // pugixml_roundtrip gets the transcript that the CLI import wrote and an output path, so both
    // peaks concern the same transcript.
    const bench::ChildRun tool =
        bench::runChild(bench::benchToolPath(QStringLiteral("pugixml_roundtrip")), {xml, baseOut});
    if (tool.exitStatus != 0)
        throw std::runtime_error("pugixml_roundtrip failed");
    print(QStringLiteral("%1-hour recording: JSON %2, transcript written %3\n")
              .arg(QString::number(hours), bench::megabytes(double(QFileInfo(json).size())),
                   bench::megabytes(double(QFileInfo(xml).size()))));
    const bool met = bench::reportRatio(
        QStringLiteral("peak memory of quillet-cli import-json"), double(import.peakKilobytes) * 1024 / 1e6,
        double(tool.peakKilobytes) * 1024 / 1e6, QStringLiteral("MB"), memoryGoal);
    // The 100-hour files are removed once measured.
    QFile::remove(json);
    QFile::remove(xml);
    QFile::remove(baseOut);
    return met;
}

} // namespace

int main(int argc, char* argv[]) {
    // Only an exact first argument of "--memory" skips the timing runs. Any other argument changes
    // nothing.
    const bool memoryOnly = argc > 1 && QByteArray(argv[1]) == "--memory";
    print(QStringLiteral("import_bench: recogniser JSON, CTM and word-level SRT imports; floor: RapidJSON's "
                         "token walk plus pugixml's save\n"));
    try {
        if (!memoryOnly) {
            // The 1-hour run is made with no goal, and its result is discarded.
            measure(1, 7, false);
            const bool met = measure(10, 5, true);
            print(QStringLiteral("10-hour goal: %1\n")
                      .arg(met ? QStringLiteral("met") : QStringLiteral("MISSED")));
        }
        const bool memoryMet = measureMemory(100);
        print(QStringLiteral("100-hour memory goal: %1\n")
                  .arg(memoryMet ? QStringLiteral("met") : QStringLiteral("MISSED")));
    } catch (const QuilletError& error) {
        print(QStringLiteral("import_bench could not measure: %1\n").arg(error.message()));
        return 1;
    } catch (const std::exception& error) {
        print(
            QStringLiteral("import_bench could not measure: %1\n").arg(QString::fromLocal8Bit(error.what())));
        return 1;
    }
    return 0;
}
