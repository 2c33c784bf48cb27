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
constexpr int runs = 9;

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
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
             const int n = workspace.doc.dialogue.count();
             for (int i = 3; i < n; i += 7)
                 workspace.doc.dialogue.item(i).transcription().setUtterance(QString());
         },
         [](TranscriptWorkspace& workspace) { workspace.restructure(DeleteEmptyTurns); }},
        {QStringLiteral("make a turn per speaker"), nothing,
         [](TranscriptWorkspace& workspace) { workspace.restructure(MakeTurnPerSpeaker); }},
        {QStringLiteral("glue turns with the same speaker"), nothing,
         [](TranscriptWorkspace& workspace) { workspace.restructure(GlueSameSpeakers); }},
        {QStringLiteral("glue turns with the same speaker (one speaker throughout)"),
         [](TranscriptWorkspace& workspace) {
             const int n = workspace.doc.dialogue.count();
             for (int i = 0; i < n; ++i)
                 workspace.doc.dialogue.item(i).setSpeakerId(QStringLiteral("SP_1 - Anna"));
         },
         [](TranscriptWorkspace& workspace) { workspace.restructure(GlueSameSpeakers); }},
        {QStringLiteral("search and replace \"de\""), nothing,
         [](TranscriptWorkspace& workspace) {
             workspace.searchAndReplace(QStringLiteral("de"), QStringLiteral("het"));
         }},
        {QStringLiteral("glue every second turn to the next"), nothing,
         [](TranscriptWorkspace& workspace) {
             for (int turn = 0; turn + 1 < workspace.turnCount(); ++turn) {
                 workspace.moveToTurn(turn);
                 workspace.glueWithNext();
             }
         }},
    };
}

struct Transcript {
    double hours = 0;
    QString path;
    int turns = 0;
};

// A 1-hour transcript fits in the processor's cache, a 10-hour one does not. Both start from a
// cold cache, so that the ratio shows how the work grows and not how far the memory is.
void evictProcessorCache() {
    static std::vector<unsigned char> buffer(std::size_t(96) << 20);
    for (std::size_t i = 0; i < buffer.size(); i += 64)
        buffer[i] += 1;
}

// Seconds per turn of one operation on a freshly opened transcript.
double secondsPerTurn(const Operation& operation, Transcript& transcript) {
    TranscriptWorkspace workspace;
    workspace.openDocument(transcript.path);
    transcript.turns = workspace.doc.dialogue.count();
    operation.prepare(workspace);
    evictProcessorCache();
    return bench::secondsOf([&] { operation.run(workspace); }) / transcript.turns;
}

} // namespace

int main() {
    print(QStringLiteral("restructure_bench: time per turn on a 10-hour transcript against a 1-hour one\n"));
    try {
        Transcript one{1, bench::writeTranscriptXml(1)};
        Transcript ten{10, bench::writeTranscriptXml(10)};
        bool allMet = true;
        bool first = true;
        for (const Operation& operation : operations()) {
            // The two lengths take turns, so that a slow spell of the machine hits both alike.
            std::vector<double> perTurnOne;
            std::vector<double> perTurnTen;
            for (int run = 0; run < runs; ++run) {
                perTurnOne.push_back(secondsPerTurn(operation, one));
                perTurnTen.push_back(secondsPerTurn(operation, ten));
            }
            if (first) {
                print(QStringLiteral("turns: %1 in 1 hour, %2 in 10 hours; median of %3 runs\n")
                          .arg(one.turns)
                          .arg(ten.turns)
                          .arg(runs));
                first = false;
            }
            allMet &=
                bench::reportRatio(operation.label, bench::median(perTurnTen) * 1e6,
                                   bench::median(perTurnOne) * 1e6, QStringLiteral("us/turn"), perTurnGoal);
        }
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
