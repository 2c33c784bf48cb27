// Naming the recogniser's speakers on a 10-hour transcript whose turns carry diarized labels
// (SPEAKER_00, SPEAKER_01, SPEAKER_02, with markers of them in the texts): listing the speakers of
// the turns, giving one of them a new name everywhere (a new speaker-table row, one step of the
// history) and undoing that. The goals are absolute, as the window does each at a click; the
// listing is shown beside a bare pugixml walk over the turns' speakers, its floor.
#include "Generators.h"
#include "Measure.h"

#include "common/Errors.h"
#include "document/TranscriptWorkspace.h"

#include <QFileInfo>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// Each goal is in milliseconds and is compared with the median over runs. A median exactly equal
// to the goal still counts as met.
constexpr double listGoalMs = 20;
constexpr double renameGoalMs = 50;
constexpr double undoGoalMs = 16;
constexpr int runs = 9;

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Turns seconds into milliseconds before comparing, so goalMs stays in ms. Prints the figure with
// three decimals and returns whether the goal was met, which main folds into allMet.
bool reportGoal(const QString& label, double seconds, double goalMs) {
    const bool met = seconds * 1e3 <= goalMs;
    print(QStringLiteral("  %1: %2 ms (goal <= %3 ms: %4)\n")
              .arg(label, QString::number(seconds * 1e3, 'f', 3), QString::number(goalMs),
                   met ? QStringLiteral("met") : QStringLiteral("MISSED")));
    return met;
}

// The generated interview names its speakers; a diarizing recogniser would have labelled them.
QString writeDiarizedTranscript() {
    const QString input = bench::writeTranscriptXml(10);
    TranscriptWorkspace workspace;
    workspace.openDocument(input);
    // Speakers are renamed in the order transcriptSpeakers lists them. Index i becomes a two-digit
    // zero-padded label: the first listed speaker becomes SPEAKER_00 and the eleventh SPEAKER_10.
    const QVector<TranscriptSpeaker> speakers = workspace.transcriptSpeakers();
    for (qsizetype i = 0; i < speakers.size(); ++i)
        workspace.renameSpeakerEverywhere(speakers[i].speaker,
                                          QStringLiteral("SPEAKER_%1").arg(int(i), 2, 10, QLatin1Char('0')));
    // Written in the same folder as the generated file under a fixed name, so each run of the
    // program overwrites the previous one.
    const QString diarized = QFileInfo(input).absolutePath() + QStringLiteral("/diarized-10h.xml");
    workspace.doc.writeFile(diarized);
    return diarized;
}

// Adds up the length, in UTF-16 units, of every turn's speakerId attribute. The sum exists only to
// give the walk a result, which main adds to sink.
int bareSpeakerWalk(const TranscriptDocument& doc) {
    int length = 0;
    for (pugi::xml_node turn : doc.dialogue.node().children("turn"))
        length += int(QString::fromUtf8(turn.attribute("speakerId").value()).size());
    return length;
}

} // namespace

int main() {
    print(QStringLiteral("speaker_naming_bench: naming a diarized speaker on a 10-hour transcript\n"));
    try {
        // Opened from the rewritten file, so the turns carry SPEAKER_ labels and the rename below
        // has SPEAKER_00 to find.
        const QString input = writeDiarizedTranscript();
        TranscriptWorkspace workspace;
        workspace.openDocument(input);
        const QVector<TranscriptSpeaker> speakers = workspace.transcriptSpeakers();
        // speakers.value(0) gives a default-constructed entry when the list is empty, so this line
        // prints even when there are no speakers.
        print(QStringLiteral("%1 turns, %2 speakers (%3 has %4 turns); median of %5 runs\n")
                  .arg(workspace.turnCount())
                  .arg(speakers.size())
                  .arg(speakers.value(0).speaker)
                  .arg(speakers.value(0).turns)
                  .arg(runs));

        std::vector<double> listTimes;
        std::vector<double> bareTimes;
        // Collects the result of every timed call and is tested against an impossible value at the
        // end, so each piece of timed work produces a result that is used.
        int sink = 0;
        for (int run = 0; run < runs; ++run) {
            listTimes.push_back(
                bench::secondsOf([&] { sink += int(workspace.transcriptSpeakers().size()); }));
            bareTimes.push_back(bench::secondsOf([&] { sink += bareSpeakerWalk(workspace.doc); }));
        }

        std::vector<double> renameTimes;
        std::vector<double> undoTimes;
        int renamed = 0;
        for (int run = 0; run < runs; ++run) {
            // Reopened before each run, outside the timing, so every rename works on SPEAKER_00 as
            // it stands in the file, not on a name an earlier run has already changed.
            workspace.openDocument(input);
            renameTimes.push_back(bench::secondsOf([&] {
                renamed =
                    workspace.nameSpeakerEverywhere(QStringLiteral("SPEAKER_00"), QStringLiteral("Anna"))
                        .renamed.turns;
            }));
            undoTimes.push_back(bench::secondsOf([&] { sink += workspace.undo().has_value(); }));
            // After one undo there must be nothing left to undo and something to redo. Otherwise
            // the rename took more or fewer than one history step, and the runtime_error ends the
            // bench through the std::exception handler.
            if (workspace.history.canUndo() || !workspace.history.canRedo())
                throw std::runtime_error("the rename was not one step");
        }
        if (sink == -1)
            print(QStringLiteral("impossible\n"));
        // Only the count from the last run is kept in renamed.
        print(QStringLiteral("  the rename changes %1 turns\n").arg(renamed));
        bench::reportRatio(QStringLiteral("listing against a bare pugixml walk over the speakers"),
                           bench::median(listTimes) * 1e3, bench::median(bareTimes) * 1e3,
                           QStringLiteral("ms"), 0);
        bool allMet = true;
        allMet &= reportGoal(QStringLiteral("listing the speakers"), bench::median(listTimes), listGoalMs);
        allMet &=
            reportGoal(QStringLiteral("naming one everywhere"), bench::median(renameTimes), renameGoalMs);
        allMet &= reportGoal(QStringLiteral("undo of it"), bench::median(undoTimes), undoGoalMs);
        print(QStringLiteral("goals: %1\n").arg(allMet ? QStringLiteral("met") : QStringLiteral("MISSED")));
    } catch (const QuilletError& error) {
        print(QStringLiteral("error: %1\n").arg(error.message()));
        return 1;
    } catch (const std::exception& error) {
        // Here what() is decoded as UTF-8.
        print(QStringLiteral("error: %1\n").arg(QString::fromUtf8(error.what())));
        return 1;
    }
    return 0;
}
