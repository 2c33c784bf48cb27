// Review by confidence on a 10-hour transcript: building the index of doubtful turns, stepping to
// the next or previous doubtful turn, and the confidence bands of one turn's words. Stepping is
// measured against a scan of the document from the shown turn on (what it would cost without the
// index), building against a bare pugixml walk over the same words.
#include "Generators.h"
#include "Measure.h"

#include "common/Errors.h"
#include "document/TranscriptDocument.h"
#include "review/DoubtfulTurns.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

constexpr double stepGoalMs = 16;
constexpr double bandsGoalMs = 2;
constexpr int runs = 9;

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Microseconds below a millisecond, so that the small figures stay readable.
QString duration(double seconds) {
    if (seconds < 1e-3)
        return QString::number(seconds * 1e6, 'f', 3) + QStringLiteral(" us");
    return QString::number(seconds * 1e3, 'f', 3) + QStringLiteral(" ms");
}

bool reportGoal(const QString& label, double seconds, double goalMs) {
    const bool met = seconds * 1e3 <= goalMs;
    print(QStringLiteral("  %1: %2 (goal <= %3 ms: %4)\n")
              .arg(label, duration(seconds), QString::number(goalMs),
                   met ? QStringLiteral("met") : QStringLiteral("MISSED")));
    return met;
}

// Without the index: read the turns after fromTurn, wrapping around, until one has a doubtful word.
int scanForNextDoubtful(const TranscriptDocument& doc, int fromTurn, std::int32_t threshold) {
    const int n = doc.dialogue.count();
    for (int step = 1; step <= n; ++step) {
        const int turn = (fromTurn + step) % n;
        const WordList words = doc.dialogue.item(turn).recognition().words();
        for (int i = 0; i < words.count(); ++i) {
            if (words.item(i).prob() < threshold)
                return turn;
        }
    }
    return -1;
}

// Every word's prob straight from pugixml, counted against the threshold: the floor for a rebuild.
int bareDoubtfulWalk(const TranscriptDocument& doc, int threshold) {
    int doubtful = 0;
    for (pugi::xml_node turn : doc.dialogue.node().children("turn")) {
        for (pugi::xml_node word : turn.child("recognition").children("word"))
            doubtful += std::atoi(word.attribute("prob").value()) < threshold;
    }
    return doubtful;
}

// Median seconds of one call of `step`, taken from every turn in turn (from a spread of turns when
// `sample` is smaller than the number of turns). The clock's own cost is included, so the smallest
// figures are an upper bound.
double medianStep(int turns, int sample, const std::function<int(int)>& step) {
    std::vector<double> times;
    int found = 0;
    const int stride = std::max(1, turns / std::max(1, sample));
    for (int from = 0; from < turns; from += stride)
        times.push_back(bench::secondsOf([&] { found += step(from); }));
    if (found == -int(times.size()) - 1)
        print(QStringLiteral("impossible\n"));
    return bench::median(times);
}

struct Scenario {
    QString label;
    std::int32_t doubtfulThreshold;
    std::function<void(TranscriptDocument&)> prepare;
};

} // namespace

int main() {
    print(QStringLiteral("review_bench: review by confidence on a 10-hour transcript\n"));
    try {
        const QString input = bench::writeTranscriptXml(10);
        TranscriptDocument doc;
        doc.readFile(input);
        const int turns = doc.dialogue.count();
        int words = 0;
        for (int i = 0; i < turns; ++i)
            words += doc.dialogue.item(i).recognition().words().count();
        print(QStringLiteral("%1 turns, %2 recognised words, %3; median of %4 runs\n")
                  .arg(turns)
                  .arg(words)
                  .arg(bench::megabytes(double(QFileInfo(input).size())))
                  .arg(runs));

        DoubtfulTurns index;
        std::vector<double> rebuildTimes;
        std::vector<double> bareTimes;
        int bare = 0;
        for (int run = 0; run < runs; ++run) {
            rebuildTimes.push_back(bench::secondsOf([&] { index.rebuild(doc); }));
            bareTimes.push_back(bench::secondsOf([&] { bare += bareDoubtfulWalk(doc, 50); }));
        }
        bench::reportRatio(QStringLiteral("rebuild against a bare pugixml walk over the probs"),
                           bench::median(rebuildTimes) * 1e3, bench::median(bareTimes) * 1e3,
                           QStringLiteral("ms"), 0);
        print(QStringLiteral("  with the start values: %1 of %2 turns doubtful, confidences: %3\n")
                  .arg(index.doubtfulTurnCount())
                  .arg(turns)
                  .arg(index.hasConfidences() ? QStringLiteral("yes") : QStringLiteral("no")));

        bool allMet = true;
        const std::vector<Scenario> scenarios = {
            {QStringLiteral("start values"), defaultDoubtfulThreshold, [](TranscriptDocument&) {}},
            {QStringLiteral("doubtful below 37"), 37, [](TranscriptDocument&) {}},
            {QStringLiteral("one doubtful turn in the middle"), 2,
             [turns](TranscriptDocument& d) {
                 d.dialogue.item(turns / 2).recognition().words().item(0).setProb(1);
             }},
        };
        for (const Scenario& scenario : scenarios) {
            scenario.prepare(doc);
            index.setThresholds(doc, scenario.doubtfulThreshold, defaultCheckThreshold);
            print(QStringLiteral("  %1: %2 doubtful turns\n")
                      .arg(scenario.label)
                      .arg(index.doubtfulTurnCount()));
            const double next = medianStep(turns, turns, [&](int from) { return index.nextDoubtful(from); });
            const double previous =
                medianStep(turns, turns, [&](int from) { return index.previousDoubtful(from); });
            const double scan = medianStep(turns, 40, [&](int from) {
                return scanForNextDoubtful(doc, from, scenario.doubtfulThreshold);
            });
            allMet &= reportGoal(QStringLiteral("    nextDoubtful"), next, stepGoalMs);
            allMet &= reportGoal(QStringLiteral("    previousDoubtful"), previous, stepGoalMs);
            bench::reportRatio(QStringLiteral("    a scan of the document instead, against nextDoubtful"),
                               scan * 1e6, next * 1e6, QStringLiteral("us"), 0);
        }

        index.setThresholds(doc, defaultDoubtfulThreshold, defaultCheckThreshold);
        std::vector<double> bandTimes;
        std::size_t banded = 0;
        for (int i = 0; i < turns; ++i) {
            const TurnElement turn = doc.dialogue.item(i);
            bandTimes.push_back(bench::secondsOf([&] { banded += index.wordBands(turn).size(); }));
        }
        const double slowest = *std::max_element(bandTimes.begin(), bandTimes.end());
        allMet &= reportGoal(QStringLiteral("bands of one turn's words, median over all turns"),
                             bench::median(bandTimes), bandsGoalMs);
        allMet &= reportGoal(QStringLiteral("bands of one turn's words, slowest turn"), slowest, bandsGoalMs);
        if (banded != std::size_t(words) || bare < 0)
            print(QStringLiteral("  (the bands cover %1 words)\n").arg(banded));

        print(QStringLiteral("goals: %1\n").arg(allMet ? QStringLiteral("met") : QStringLiteral("MISSED")));
    } catch (const QuilletError& error) {
        print(QStringLiteral("review_bench could not measure: %1\n").arg(error.message()));
        return 1;
    } catch (const std::exception& error) {
        print(
            QStringLiteral("review_bench could not measure: %1\n").arg(QString::fromLocal8Bit(error.what())));
        return 1;
    }
    return 0;
}
