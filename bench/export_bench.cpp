// Alignment, subtitle and text exports of a long transcript. The alignment of all turns is measured
// against a bare Needleman-Wunsch loop over the same word lists (the algorithmic floor); every
// export is measured on the 1-hour and the 10-hour transcript, and its time per turn compared.
#include "Generators.h"
#include "Measure.h"

#include "common/Errors.h"
#include "document/SpeakerTable.h"
#include "document/TranscriptDocument.h"
#include "subtitles/SubtitleCueList.h"
#include "subtitles/SubtitleExport.h"
#include "subtitles/TextExports.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Goals passed to bench::reportRatio: one for our alignment against the bare loop, one for the
// 10-hour per-turn time against the 1-hour one.
constexpr double alignmentGoal = 3.0;
constexpr double perTurnGoal = 2.0;

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    // Flushed at once so progress shows while the long measurements run.
    std::fflush(stdout);
}

// What the alignment aligns: each turn's recognised words and the words of its corrected text.
struct WordLists {
    std::vector<QStringList> recognised;
    std::vector<QStringList> corrected;
};

// Pushes one entry per turn into each list, so index i of both lists is the same turn; the file is
// read here, outside any timing.
WordLists wordListsOf(const QString& input) {
    TranscriptDocument doc;
    doc.readFile(input);
    WordLists lists;
    QStringList words;
    for (int i = 0; i < doc.dialogue.count(); ++i) {
        const TurnElement turn = doc.dialogue.item(i);
        doc.fillRecognisedWordTexts(words, turn.recognition().words());
        lists.recognised.push_back(words);
        doc.fillTranscribedWordTexts(words, turn.transcription().utterance());
        lists.corrected.push_back(words);
    }
    return lists;
}

bool sameIgnoringCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The textbook algorithm: a full score matrix of strings compared in the loop, a traceback into
// two lists. Returns the cost so that nothing is optimised away.
int bareNeedlemanWunsch(const QStringList& a, const QStringList& b) {
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // The full (n + 1) by (m + 1) matrix is kept, because the traceback reads every cell.
    std::vector<int> d(std::size_t((n + 1) * (m + 1)));
    auto at = [&](qsizetype i, qsizetype j) -> int& { return d[std::size_t(i * (m + 1) + j)]; };
    // Row and column zero are runs of gaps at -2 each.
    for (qsizetype i = 0; i <= n; ++i)
        at(i, 0) = int(-2 * i);
    for (qsizetype j = 0; j <= m; ++j)
        at(0, j) = int(-2 * j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int s = sameIgnoringCase(a[i - 1], b[j - 1]) ? 2 : -1;
            // Best of a pairing, a gap in b, or a gap in a. For the/cat against The/hat this gives
            // 2 at (1,1) and 1 at (2,2).
            at(i, j) = std::max({at(i - 1, j - 1) + s, at(i - 1, j) - 2, at(i, j - 1) - 2});
        }
    }
    QStringList outA;
    QStringList outB;
    qsizetype i = n;
    qsizetype j = m;
    while (i > 0 || j > 0) {
        // Traceback prefers the pairing, then a gap in b; the last branch is reached only with j
        // above 0, as either i is 0 or the cell came from its left neighbour.
        if (i > 0 && j > 0 &&
            at(i, j) == at(i - 1, j - 1) + (sameIgnoringCase(a[i - 1], b[j - 1]) ? 2 : -1)) {
            outA.prepend(a[--i]);
            outB.prepend(b[--j]);
        } else if (i > 0 && at(i, j) == at(i - 1, j) - 2) {
            outA.prepend(a[--i]);
            outB.prepend(QStringLiteral("-"));
        } else {
            outA.prepend(QStringLiteral("-"));
            outB.prepend(b[--j]);
        }
    }
    // Cost counts positions whose words differ, gaps included: the example above costs 1, for cat
    // against hat.
    int cost = 0;
    for (qsizetype k = 0; k < outA.size(); ++k)
        cost += sameIgnoringCase(outA[k], outB[k]) ? 0 : 1;
    return cost;
}

// Median seconds of `work` on a freshly opened document each run; opening is not timed.
double medianOnFreshDocument(const QString& input, int runs,
                             const std::function<void(TranscriptDocument&)>& work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        TranscriptDocument doc;
        doc.readFile(input);
        SpeakerTable speakers;
        // Speaker markers are set up before the timer starts, so only work is measured.
        speakers.fillFromDocument(doc.speakers);
        doc.speakerMarkers = speakers.speakerMarkers();
        times.push_back(bench::secondsOf([&] { work(doc); }));
    }
    return bench::median(times);
}

struct Export {
    QString label;
    std::function<void(TranscriptDocument&, const QString& folder)> run;
};

// Each export writes into the transcript's own folder under the same file names every run, so
// later runs overwrite earlier ones.
std::vector<Export> exports() {
    return {
        {QStringLiteral("alignment of all turns"),
         [](TranscriptDocument& doc, const QString&) { doc.alignAllTurns(); }},
        {QStringLiteral("SRT export with alignment"),
         [](TranscriptDocument& doc, const QString& folder) {
             SubtitleCueList subtitles;
             SubtitleRun run;
             makeSubtitles(doc, subtitles, run);
             subtitles.fileName = folder + QStringLiteral("/export.srt");
             subtitles.write();
         }},
        {QStringLiteral("forced-alignment export"),
         [](TranscriptDocument& doc, const QString& folder) {
             writeTextFile(folder + QStringLiteral("/export.txt"), faExportLines(doc));
         }},
        {QStringLiteral("transcript export"),
         [](TranscriptDocument& doc, const QString& folder) {
             const QString transcriptFile = folder + QStringLiteral("/export_word.txt");
             // The word transcript is built from the forced-alignment lines, so this export
             // repeats that work before writing its own file.
             writeTextFile(transcriptFile, buildWordTranscript(faExportLines(doc), transcriptFile));
         }},
    };
}

struct Transcript {
    QString input;
    QString folder;
    int turns = 0;
};

Transcript prepare(double hours) {
    Transcript t;
    t.input = bench::writeTranscriptXml(hours);
    t.folder = QFileInfo(t.input).absolutePath();
    // The turn count comes from bench::generateInterview for the same hours and divides the
    // per-turn times.
    t.turns = int(bench::generateInterview(hours).turns.size());
    print(QStringLiteral("%1-hour transcript: %2 turns, %3\n")
              .arg(QString::number(hours))
              .arg(t.turns)
              .arg(bench::megabytes(double(QFileInfo(t.input).size()))));
    return t;
}

bool measureAlignmentFloor(const Transcript& t, int runs) {
    // Word lists are built once and untimed; only the bare loops and the fresh-document alignments
    // are timed, the same number of runs each.
    const WordLists lists = wordListsOf(t.input);
    std::vector<double> bare;
    for (int run = 0; run < runs; ++run) {
        int total = 0;
        bare.push_back(bench::secondsOf([&] {
            for (std::size_t i = 0; i < lists.recognised.size(); ++i)
                total += bareNeedlemanWunsch(lists.recognised[i], lists.corrected[i]);
        }));
        // Reading the total keeps the loop's result in use; costs are counts, so this never
        // prints.
        if (total < 0)
            print(QStringLiteral("impossible cost\n"));
    }
    const double ours =
        medianOnFreshDocument(t.input, runs, [](TranscriptDocument& doc) { doc.alignAllTurns(); });
    return bench::reportRatio(QStringLiteral("alignment of all turns against a bare Needleman-Wunsch loop"),
                              ours, bench::median(bare), QStringLiteral("s"), alignmentGoal);
}

} // namespace

int main() {
    print(QStringLiteral("export_bench: alignment, SRT and text exports of a transcript\n"));
    try {
        const Transcript one = prepare(1);
        const Transcript ten = prepare(10);
        // The alignment floor is checked only on the 10-hour transcript, and its result starts the
        // overall verdict.
        bool allMet = measureAlignmentFloor(ten, 5);
        for (const Export& e : exports()) {
            const double oneHour =
                medianOnFreshDocument(one.input, 9, [&](TranscriptDocument& doc) { e.run(doc, one.folder); });
            const double tenHours =
                medianOnFreshDocument(ten.input, 5, [&](TranscriptDocument& doc) { e.run(doc, ten.folder); });
            print(QStringLiteral("  %1: %2 s for 1 hour, %3 s for 10 hours\n")
                      .arg(e.label, QString::number(oneHour, 'f', 4), QString::number(tenHours, 'f', 4)));
            // Per-turn microseconds: 2 s over 10000 turns is 200 us and 0.18 s over 1000 turns is
            // 180 us, and these two go to reportRatio with perTurnGoal. The &= keeps the verdict
            // missed once any export misses.
            allMet &= bench::reportRatio(e.label + QStringLiteral(", time per turn, 10 hours against 1 hour"),
                                         tenHours / ten.turns * 1e6, oneHour / one.turns * 1e6,
                                         QStringLiteral("us"), perTurnGoal);
        }
        print(QStringLiteral("goals: %1\n").arg(allMet ? QStringLiteral("met") : QStringLiteral("MISSED")));
    } catch (const QuilletError& error) {
        print(QStringLiteral("export_bench could not measure: %1\n").arg(error.message()));
        return 1;
    } catch (const std::exception& error) {
        print(
            QStringLiteral("export_bench could not measure: %1\n").arg(QString::fromLocal8Bit(error.what())));
        return 1;
    }
    // The exit status is 1 only when measuring failed; a missed goal still returns 0.
    return 0;
}
