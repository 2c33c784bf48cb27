// Open and save of a long transcript: the document object against pugixml on its own, in time (in
// this process) and in peak memory (quillet-cli save against a pugixml-only program, each a child
// process).
#include "Generators.h"
#include "Measure.h"

#include "common/Errors.h"
#include "document/TranscriptDocument.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <pugixml.hpp>
#include <stdexcept>

namespace {

// Open plus save through the document may take at most this multiple of pugixml's load plus save.
constexpr double timeGoal = 1.5;
// The quillet-cli save may reach at most this multiple of the pugixml program's peak memory.
constexpr double memoryGoal = 1.3;

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // Returns empty bytes when the file can't be opened, so two unreadable files compare as
    // identical.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString yesNo(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("NO");
}

// Holds the goal outcomes of one measure call. main reads them only for the 10-hour run.
struct Figures {
    bool timeMet = false;
    bool memoryMet = false;
};

// The goals are set for the 10-hour transcript; shorter ones only show how the figures scale.
Figures measure(double hours, int runs, bool withGoals) {
    const QString input = bench::writeTranscriptXml(hours);
    const QString folder = QFileInfo(input).absolutePath();
    const QString oursOut = folder + QStringLiteral("/ours.xml");
    const QString baseOut = folder + QStringLiteral("/pugixml.xml");
    const qint64 size = QFileInfo(input).size();
    const bench::GeneratedInterview interview = bench::generateInterview(hours);
    print(QStringLiteral("%1-hour transcript: %2, %3 turns, %4 words\n")
              .arg(QString::number(hours), bench::megabytes(double(size)))
              .arg(interview.turns.size())
              .arg(interview.wordCount()));

    auto ours = [&] {
        TranscriptDocument doc;
        doc.readFile(input);
        doc.writeFile(oursOut);
    };
    auto baseline = [&] {
        pugi::xml_document document;
        // A failed load or a failed save throws and ends the bench.
        if (!document.load_file(QFile::encodeName(input).constData(), transcriptParseOptions) ||
            !document.save_file(QFile::encodeName(baseOut).constData(), "", pugi::format_raw,
                                pugi::encoding_utf8))
            throw std::runtime_error("pugixml could not load and save the transcript");
    };
    // Each side runs once before timing, so both output files exist before the first timed run.
    ours();
    baseline();
    const std::vector<double> medians = bench::alternatingMedians(runs, {ours, baseline});
    Figures figures;
    figures.timeMet =
        bench::reportRatio(QStringLiteral("open + save through TranscriptDocument, median of %1").arg(runs),
                           medians[0], medians[1], QStringLiteral("s"), withGoals ? timeGoal : 0);
    // The input's bytes are compared with ours.xml twice: after the in-process save and again
    // after the quillet-cli save.
    const QByteArray original = fileBytes(input);
    print(QStringLiteral("    written file identical to the input: %1\n")
              .arg(yesNo(fileBytes(oursOut) == original)));

    // The two halves on their own, to tell where a difference comes from. Saving goes through a
    // provisional file that is synced and renamed over the target; pugixml writes in place.
    TranscriptDocument opened;
    // Loaded once here, so the two save halves below time only the writing.
    opened.readFile(input);
    pugi::xml_document loaded;
    loaded.load_file(QFile::encodeName(input).constData(), transcriptParseOptions);
    // The halves come back in the order of the list: [0] document open, [1] pugixml load, [2]
    // document save, [3] pugixml save.
    const std::vector<double> halves = bench::alternatingMedians(
        runs, {[&] {
                   TranscriptDocument doc;
                   doc.readFile(input);
               },
               [&] {
                   pugi::xml_document document;
                   document.load_file(QFile::encodeName(input).constData(), transcriptParseOptions);
               },
               [&] { opened.writeFile(oursOut); },
               [&] {
                   loaded.save_file(QFile::encodeName(baseOut).constData(), "", pugi::format_raw,
                                    pugi::encoding_utf8);
               }});
    print(QStringLiteral("    open alone %1 s against %2 s; save alone %3 s against %4 s\n")
              .arg(QString::number(halves[0], 'f', 3), QString::number(halves[1], 'f', 3),
                   QString::number(halves[2], 'f', 3), QString::number(halves[3], 'f', 3)));

    std::vector<double> oursPeak;
    std::vector<double> basePeak;
    // Three child runs of each program give the median of three peaks.
    for (int run = 0; run < 3; ++run) {
        const bench::ChildRun cli =
            bench::runChild(bench::quilletCliPath(), {QStringLiteral("save"), input, oursOut});
        const bench::ChildRun tool =
            bench::runChild(bench::benchToolPath(QStringLiteral("pugixml_roundtrip")), {input, baseOut});
        if (cli.exitStatus != 0 || tool.exitStatus != 0)
            throw std::runtime_error("quillet-cli save or pugixml_roundtrip failed");
        // peakKilobytes is turned into bytes here and into decimal megabytes below.
        oursPeak.push_back(double(cli.peakKilobytes) * 1024);
        basePeak.push_back(double(tool.peakKilobytes) * 1024);
    }
    const double oursMb = bench::median(oursPeak) / 1e6;
    const double baseMb = bench::median(basePeak) / 1e6;
    figures.memoryMet = bench::reportRatio(QStringLiteral("peak memory of quillet-cli save"), oursMb, baseMb,
                                           QStringLiteral("MB"), withGoals ? memoryGoal : 0);
    // Prints the peak bytes per input byte. For example, a 50 MB peak on a 10 MB file prints 5.0.
    print(QStringLiteral("    peak memory per byte of file: quillet-cli %1, pugixml %2\n")
              .arg(QString::number(oursMb * 1e6 / double(size), 'f', 1),
                   QString::number(baseMb * 1e6 / double(size), 'f', 1)));
    // What the programs take before they read anything (Qt and its libraries, for quillet-cli): it
    // dominates the ratio for short files.
    const double oursIdleMb =
        double(bench::runChild(bench::quilletCliPath(), {QStringLiteral("--version")}).peakKilobytes) * 1024 /
        1e6;
    // pugixml_roundtrip run with no arguments gives its own start-up peak.
    const double baseIdleMb =
        double(bench::runChild(bench::benchToolPath(QStringLiteral("pugixml_roundtrip")), {}).peakKilobytes) *
        1024 / 1e6;
    // Example: peaks of 60 MB and 30 MB with start-ups of 20 MB and 5 MB print (60 − 20) / (30 −
    // 5) = 1.60.
    print(QStringLiteral("    without the start-up memory (quillet-cli %1 MB, pugixml %2 MB): ratio %3\n")
              .arg(QString::number(oursIdleMb, 'f', 1), QString::number(baseIdleMb, 'f', 1),
                   QString::number((oursMb - oursIdleMb) / (baseMb - baseIdleMb), 'f', 2)));
    // oursOut now holds what the last child save wrote, so this compares the quillet-cli save, not
    // the in-process one, with the input.
    print(QStringLiteral("    quillet-cli save (with the tidy step) gives the input back: %1\n")
              .arg(yesNo(fileBytes(oursOut) == original)));
    return figures;
}

} // namespace

int main() {
    print(QStringLiteral(
        "open_save_bench: open and save of a transcript, pugixml on its own as the baseline\n"));
    try {
        // The 1-hour run is made with nine runs and no goals, and its outcome is not used.
        measure(1, 9, false);
        const Figures ten = measure(10, 5, true);
        print(QStringLiteral("10-hour goals: time %1, memory %2\n")
                  .arg(ten.timeMet ? QStringLiteral("met") : QStringLiteral("MISSED"),
                       ten.memoryMet ? QStringLiteral("met") : QStringLiteral("MISSED")));
    } catch (const QuilletError& error) {
        print(QStringLiteral("open_save_bench could not measure: %1\n").arg(error.message()));
        return 1;
    } catch (const std::exception& error) {
        print(QStringLiteral("open_save_bench could not measure: %1\n")
                  .arg(QString::fromLocal8Bit(error.what())));
        return 1;
    }
    return 0;
}
