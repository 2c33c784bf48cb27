// Undo and redo on a 10-hour transcript. Every step must be taken back and made again within a
// frame (16 ms at the median), and a step over the whole dialogue (restructuring) in no more time
// than the command itself took: the command's own time is the baseline. Then what the history
// keeps: 100 edits of turns must add under 1 MB, and a replacement in every turn only its texts.
#include "Generators.h"
#include "Measure.h"

#include "common/Errors.h"
#include "document/TranscriptWorkspace.h"
#include "document/TurnEditing.h"

#include <QFile>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int runs = 9;
// Each step is undone and redone this many times in turn, so the workspace ends each step with the
// step redone, which is the state the next step works on.
constexpr double frameMs = 16.0;

// Writes straight to stdout and flushes each time, so a line shows up while a long measurement is
// still running.
void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Holds one measured command: the label shown in the report and the action applied to the
// workspace that all steps share.
struct Step {
    QString label;
    std::function<void(TranscriptWorkspace&)> command;
    // Only these steps may have an undo or redo as slow as their own command; every other step is
    // held to the frame limit.
    bool wholeDialogue = false; // its undo may take as long as the command
};

// The steps run in this order on one workspace, so each works on the document as the steps before
// it left it, which is redone.
std::vector<Step> steps() {
    return {
        {QStringLiteral("edit a turn"),
         [](TranscriptWorkspace& w) {
             // The editor text is set while turn 900 is shown, and then the workspace moves to
             // turn 901. If this sequence records no step, the done-count check in main reports
             // the step as having changed nothing.
             w.moveToTurn(900);
             w.editorText = QStringLiteral("a corrected text");
             w.moveToTurn(901);
         }},
        {QStringLiteral("choose a turn's speaker"),
         [](TranscriptWorkspace& w) { w.setShownTurnSpeaker(QStringLiteral("SP_9 - Someone")); }},
        {QStringLiteral("move a turn's start"),
         [](TranscriptWorkspace& w) { w.shiftShownTurn(ShiftPart::StartTime, 200); }},
        {QStringLiteral("glue with the next turn"), [](TranscriptWorkspace& w) { w.glueWithNext(); }},
        {QStringLiteral("replace a common word in every turn"),
         [](TranscriptWorkspace& w) { w.searchAndReplace(QStringLiteral("de"), QStringLiteral("het")); }},
        {QStringLiteral("glue turns with the same speaker"),
         [](TranscriptWorkspace& w) { w.restructure(GlueSameSpeakers); }, true},
        {QStringLiteral("restructure (all three steps)"),
         [](TranscriptWorkspace& w) { w.restructure(AllRestructureSteps); }, true},
    };
}

double milliseconds(const std::function<void()>& work) {
    return bench::secondsOf(work) * 1000.0;
}

long residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is the resident size in pages, and it is multiplied by the page
    // size to give bytes. For example, 2500 pages × 4096 = 10,240,000 bytes. If statm can't be
    // read the function returns 0, and that skews any difference taken from it.
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

} // namespace

int main() {
    print(QStringLiteral("history_bench: undo and redo on a 10-hour transcript\n"));
    try {
        const QString transcript = bench::writeTranscriptXml(10);
        TranscriptWorkspace workspace;
        workspace.openDocument(transcript);
        workspace.moveToTurn(900);
        print(
            QStringLiteral("turns: %1; median of %2 undos and redos\n").arg(workspace.turnCount()).arg(runs));
        bool allMet = true;
        for (const Step& step : steps()) {
            // A command counts only if it raises the done count. A command that leaves the count
            // unchanged has nothing to undo: it is reported, it marks the run as missed, and its
            // undo and redo are not timed.
            const int before = workspace.history.doneCount();
            // The command's own time is the baseline for whole-dialogue steps.
            const double commandMs = milliseconds([&] { step.command(workspace); });
            if (workspace.history.doneCount() == before) {
                print(QStringLiteral("  %1: the command changed nothing\n").arg(step.label));
                allMet = false;
                continue;
            }
            std::vector<double> undos;
            std::vector<double> redos;
            // Undo and redo alternate, so each undo has a step to take back and each redo puts it
            // back. After the last redo the step is in place again, as the next step expects.
            for (int run = 0; run < runs; ++run) {
                undos.push_back(milliseconds([&] { workspace.undo(); }));
                redos.push_back(milliseconds([&] { workspace.redo(); }));
            }
            const double undoMs = bench::median(undos);
            const double redoMs = bench::median(redos);
            // Example: a restructuring that took 120 ms as a command may undo and redo in up to
            // 120 ms. A whole-dialogue command that takes 9 ms still gets 16 ms, and every other
            // step gets 16 ms whatever its command took.
            const double limit = step.wholeDialogue ? std::max(frameMs, commandMs) : frameMs;
            const bool met = undoMs <= limit && redoMs <= limit;
            allMet &= met;
            print(QStringLiteral("  %1: command %2 ms, undo %3 ms, redo %4 ms (goal <= %5 ms: %6)\n")
                      .arg(step.label)
                      .arg(commandMs, 0, 'f', 2)
                      .arg(undoMs, 0, 'f', 3)
                      .arg(redoMs, 0, 'f', 3)
                      .arg(limit, 0, 'f', 1)
                      .arg(met ? QStringLiteral("met") : QStringLiteral("MISSED")));
        }

        // What the history keeps. A fresh document, so that only these steps count.
        TranscriptWorkspace edited;
        edited.openDocument(transcript);
        // The resident size is read after opening, so the document's own memory is left out of the
        // growth and only the 100 edits count.
        const long residentBefore = residentBytes();
        for (int i = 0; i < 100; ++i) {
            // The edits go to turns 0, 17, 34, … 1683, moving to the next turn after each one. So
            // the transcript needs more than 1684 turns.
            edited.moveToTurn(i * 17);
            edited.editorText = QStringLiteral("corrected text number %1 of the long interview").arg(i);
            edited.moveToTurn(i * 17 + 1);
        }
        const double editBytes = double(edited.history.bytes());
        const double residentGrowth = double(residentBytes() - residentBefore);
        // Both measures must stay under 1 MiB (1,048,576 bytes): the bytes the history itself
        // reports, and how much the process grew.
        const bool editsMet = editBytes < 1024.0 * 1024.0 && residentGrowth < 1024.0 * 1024.0;
        allMet &= editsMet;
        print(QStringLiteral(
                  "  100 edits of turns: the history holds %1 (the process grew by %2; goal < 1 MB: %3)\n")
                  .arg(bench::megabytes(editBytes), bench::megabytes(residentGrowth),
                       editsMet ? QStringLiteral("met") : QStringLiteral("MISSED")));

        // What keeping the step costs the command: the same replacement straight on the document.
        TranscriptWorkspace unrecorded;
        unrecorded.openDocument(transcript);
        // The call goes to doc directly rather than through the workspace, so it is the bare cost
        // that the recorded replacement is compared with below.
        const double plainMs = milliseconds(
            [&] { unrecorded.doc.searchAndReplace(QStringLiteral("de"), QStringLiteral("het")); });
        TranscriptWorkspace bare;
        bare.openDocument(transcript);
        // The three document calls are timed as the bare counterpart of
        // restructure(AllRestructureSteps), run in this order.
        const double bareRestructureMs = milliseconds([&] {
            bare.doc.deleteEmptyTurns();
            bare.doc.makeTurnPerSpeaker();
            bare.doc.glueSameSpeakers();
        });
        TranscriptWorkspace kept;
        // Each measurement opens its own workspace from the unchanged file, so no timed command
        // sees the edits of another.
        kept.openDocument(transcript);
        const double keptRestructureMs = milliseconds([&] { kept.restructure(AllRestructureSteps); });
        bench::reportRatio(QStringLiteral("restructure, kept as a step, against the bare restructuring"),
                           keptRestructureMs, bareRestructureMs, QStringLiteral("ms"), 0);
        TranscriptWorkspace replaced;
        replaced.openDocument(transcript);
        // The size of the file on disk is what the history's bytes are printed against.
        const double documentBytes = double(QFile(transcript).size());
        const double recordedMs =
            milliseconds([&] { replaced.searchAndReplace(QStringLiteral("de"), QStringLiteral("het")); });
        bench::reportRatio(
            QStringLiteral("replace in every turn, kept as a step, against the bare replacement"), recordedMs,
            plainMs, QStringLiteral("ms"), 0);
        print(QStringLiteral("  %1: the history holds %2 of a %3 file\n")
                  .arg(replaced.history.undoName(), bench::megabytes(double(replaced.history.bytes())),
                       bench::megabytes(documentBytes)));
        // allMet gathers the undo and redo limits of every step and the memory goal of the 100
        // edits. The two ratios above are printed only and are not part of it.
        print(QStringLiteral("10-hour goals: %1\n")
                  .arg(allMet ? QStringLiteral("met") : QStringLiteral("MISSED")));
    } catch (const QuilletError& error) {
        // A QuilletError thrown while generating, opening or editing ends the run with status 1
        // and its message.
        print(QStringLiteral("history_bench could not measure: %1\n").arg(error.message()));
        return 1;
    }
    return 0;
}
