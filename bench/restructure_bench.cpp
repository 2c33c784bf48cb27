// Reshaping the dialogue of a long transcript: the three restructuring steps, a search and replace
// of a common word, and gluing every second turn one after another. Each should cost the same per
// turn on a 10-hour transcript as on a 1-hour one; the 1-hour figure is the baseline, and a ratio
// well above 1 means a walk over the turn list is hiding inside a loop over the turns.
#include "Generators.h"
#include "Measure.h"

#include "common/Errors.h"
#include "document/TranscriptWorkspace.h"

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

constexpr double perTurnGoal = 2.0;

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Shows the current turn again, as the window does after a restructuring command.
void showCurrentTurnAgain(TranscriptWorkspace& workspace) {
    TCXMLfile& doc = workspace.doc;
    if (doc.turnNum > doc.deDialoog.count() - 1)
        doc.turnNum = doc.deDialoog.count() - 1;
    workspace.showTurn();
}

struct Operation {
    QString label;
    std::function<void(TranscriptWorkspace&)> prepare; // not timed
    std::function<void(TranscriptWorkspace&)> run;
};

std::vector<Operation> operations() {
    auto nothing = [](TranscriptWorkspace&) {};
    return {
        {QStringLiteral("remove empty turns (every 7th turn empty)"),
         [](TranscriptWorkspace& workspace) {
             const int n = workspace.doc.deDialoog.count();
             for (int i = 3; i < n; i += 7)
                 workspace.doc.deDialoog.item(i).transcription().setUtterance(QString());
         },
         [](TranscriptWorkspace& workspace) {
             workspace.doc.verwijderLegeTurns();
             showCurrentTurnAgain(workspace);
         }},
        {QStringLiteral("make a turn per speaker"), nothing,
         [](TranscriptWorkspace& workspace) {
             workspace.doc.maakTurnPerSpreker();
             showCurrentTurnAgain(workspace);
         }},
        {QStringLiteral("glue turns with the same speaker"), nothing,
         [](TranscriptWorkspace& workspace) {
             workspace.doc.plakTurnsMetZelfdeSpreker();
             showCurrentTurnAgain(workspace);
         }},
        {QStringLiteral("glue turns with the same speaker (one speaker throughout)"),
         [](TranscriptWorkspace& workspace) {
             const int n = workspace.doc.deDialoog.count();
             for (int i = 0; i < n; ++i)
                 workspace.doc.deDialoog.item(i).setSpeakerId(QStringLiteral("SP_1 - Anna"));
         },
         [](TranscriptWorkspace& workspace) {
             workspace.doc.plakTurnsMetZelfdeSpreker();
             showCurrentTurnAgain(workspace);
         }},
        {QStringLiteral("search and replace \"de\""), nothing,
         [](TranscriptWorkspace& workspace) {
             storeTurnText(workspace.doc, workspace.editorText);
             workspace.doc.ZoekVervang(QStringLiteral("de"), QStringLiteral("het"));
             workspace.editorText = showTurnDetails(workspace.doc, workspace.glueTurns).transcription;
         }},
        {QStringLiteral("glue every second turn to the next"), nothing,
         [](TranscriptWorkspace& workspace) {
             TCXMLfile& doc = workspace.doc;
             for (int turn = 0; turn + 1 < doc.deDialoog.count(); ++turn) {
                 storeTurnText(doc, workspace.editorText);
                 doc.turnNum = turn;
                 workspace.showTurn();
                 doc.GlueWithNext();
                 workspace.editorText = showTurnDetails(doc, workspace.glueTurns).transcription;
             }
         }},
    };
}

// Median seconds per turn of each operation, every run on a freshly opened transcript.
std::vector<double> measure(double hours, int runs) {
    const QString input = bench::writeTranscriptXml(hours);
    std::vector<double> perTurn;
    int turns = 0;
    for (const Operation& operation : operations()) {
        std::vector<double> seconds;
        for (int run = 0; run < runs; ++run) {
            TranscriptWorkspace workspace;
            workspace.openDocument(input);
            turns = workspace.doc.deDialoog.count();
            operation.prepare(workspace);
            seconds.push_back(bench::secondsOf([&] { operation.run(workspace); }));
        }
        perTurn.push_back(bench::median(seconds) / turns);
    }
    print(QStringLiteral("%1-hour transcript: %2 turns\n").arg(QString::number(hours)).arg(turns));
    return perTurn;
}

} // namespace

int main() {
    print(QStringLiteral("restructure_bench: time per turn on a 10-hour transcript against a 1-hour one\n"));
    try {
        const std::vector<double> one = measure(1, 7);
        const std::vector<double> ten = measure(10, 3);
        const std::vector<Operation> ops = operations();
        bool allMet = true;
        for (std::size_t i = 0; i < ops.size(); ++i)
            allMet &= bench::reportRatio(ops[i].label, ten[i] * 1e6, one[i] * 1e6, QStringLiteral("us/turn"),
                                         perTurnGoal);
        print(QStringLiteral("10-hour goals: %1\n")
                  .arg(allMet ? QStringLiteral("met") : QStringLiteral("MISSED")));
    } catch (const QuilletError& error) {
        print(QStringLiteral("restructure_bench could not measure: %1\n").arg(error.message()));
        return 1;
    } catch (const std::exception& error) {
        print(QStringLiteral("restructure_bench could not measure: %1\n")
                  .arg(QString::fromLocal8Bit(error.what())));
        return 1;
    }
    return 0;
}
