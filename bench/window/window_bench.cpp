// The main window with the 10-hour transcript on the offscreen platform: moving to the next turn,
// the same with spelling on against spelling off, the open step against the core's open alone, the
// recogniser report's page, and start-up against an empty Qt Widgets window.
#include "Generators.h"
#include "Measure.h"
#include "ProgramServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void measureMoves(MainWindow& window) {
    constexpr int moves = 1000;
    std::vector<double> ms;
    ms.reserve(moves);
    for (int i = 0; i < moves; ++i) {
        QElapsedTimer timer;
        timer.start();
        window.nextTurn();
        QApplication::processEvents();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const auto worstAt = std::max_element(ms.begin(), ms.end());
    const double worst = *worstAt;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    print(QStringLiteral("  (99th percentile %1 ms; the worst was move %2)\n")
              .arg(sorted[std::size_t(moves * 0.99)], 0, 'f', 2)
              .arg(worstAt - ms.begin() + 1));
    const double median = bench::median(ms);
    print(QStringLiteral("  next turn over %1 moves (store + show + paint): median %2 ms (goal <= 16: %3), "
                         "worst %4 ms (goal <= 50: %5)\n")
              .arg(moves)
              .arg(median, 0, 'f', 2)
              .arg(median <= 16 ? QStringLiteral("met") : QStringLiteral("MISSED"))
              .arg(worst, 0, 'f', 2)
              .arg(worst <= 50 ? QStringLiteral("met") : QStringLiteral("MISSED")));
}

// Next turn with the dictionary of the transcript's language (the system's Dutch one) against
// spelling off, in alternating stretches of moves. Each switch to spelling on starts with nothing
// remembered of earlier words, and every stretch goes on to turns not seen before.
void measureSpellingCost(MainWindow& window) {
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("pageTabs"));
    QWidget* inFront = tabs->currentWidget();
    tabs->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("settingsPage")));
    auto* spellingBox = window.findChild<QComboBox*>(QStringLiteral("spellingBox"));
    tabs->setCurrentWidget(inFront);
    if (!spellingBox->isEnabled()) {
        print(QStringLiteral(
            "  spelling: no dictionary installed (apt-get install hunspell-nl), not measured\n"));
        return;
    }
    constexpr int stretch = 100;
    std::vector<double> on;
    std::vector<double> off;
    for (int round = 0; round < 4; ++round) {
        for (const bool spellingOn : {false, true}) {
            spellingBox->setCurrentText(spellingOn ? QStringLiteral("From the transcript")
                                                   : QStringLiteral("Off"));
            QApplication::processEvents();
            std::vector<double>& ms = spellingOn ? on : off;
            for (int i = 0; i < stretch; ++i) {
                QElapsedTimer timer;
                timer.start();
                window.nextTurn();
                QApplication::processEvents();
                ms.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
        }
    }
    const double slower = bench::median(on) - bench::median(off);
    print(QStringLiteral(
              "  next turn with spelling on: median %1 ms against %2 ms with spelling off, %3 ms slower "
              "(goal <= 2: %4)\n")
              .arg(bench::median(on), 0, 'f', 2)
              .arg(bench::median(off), 0, 'f', 2)
              .arg(slower, 0, 'f', 2)
              .arg(slower <= 2 ? QStringLiteral("met") : QStringLiteral("MISSED")));
    spellingBox->setCurrentText(QStringLiteral("From the transcript"));
}

void measureOpen(MainWindow& window, const QString& transcript) {
    const std::vector<double> medians = bench::alternatingMedians(5, {[&] {
                                                                          window.openDocument(transcript);
                                                                          QApplication::processEvents();
                                                                      },
                                                                      [&] {
                                                                          TranscriptWorkspace workspace;
                                                                          workspace.openDocument(transcript);
                                                                      }});
    bench::reportRatio(QStringLiteral("open step of the window against the core's open alone"), medians[0],
                       medians[1], QStringLiteral("s"), 1.5);
}

// With the document modified, a recovery copy is written at every move: the window's thread may
// be held by one step of that writing for at most 16 ms, and moving stays as fast as without.
void measureRecovery(MainWindow& window) {
    QTest::keyClicks(window.findChild<QPlainTextEdit*>(QStringLiteral("transcriptionEdit")),
                     QStringLiteral("typed"));
    RecoveryStore* store = &window.recoveryStore();
    const int before = store->copiesWritten();
    std::vector<double> ms;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000 && store->copiesWritten() < before + 5) {
        QElapsedTimer timer;
        timer.start();
        window.nextTurn();
        QApplication::processEvents();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Idle time, as between a user's moves, in which the copy is written a few turns at a time.
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 40)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    store->finish();
    const double longest = double(store->longestStep().count()) / 1000;
    print(QStringLiteral("  recovery copies written: %1; the longest step held the window's thread %2 ms "
                         "(goal <= 16: %3)\n")
              .arg(store->copiesWritten() - before)
              .arg(longest, 0, 'f', 2)
              .arg(longest <= 16 ? QStringLiteral("met") : QStringLiteral("MISSED")));
    print(QStringLiteral("  next turn while copies are written: median %1 ms, worst %2 ms over %3 moves\n")
              .arg(bench::median(ms), 0, 'f', 2)
              .arg(*std::max_element(ms.begin(), ms.end()), 0, 'f', 2)
              .arg(ms.size()));
}

// The Report page shown after a change: the report of the whole transcript and both charts made anew.
void measureReportPage(MainWindow& window) {
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("pageTabs"));
    QWidget* memo = window.findChild<QWidget*>(QStringLiteral("correctionPage"));
    tabs->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("settingsPage")));
    window.findChild<QCheckBox*>(QStringLiteral("expertModeBox"))->setChecked(true);
    auto* editor = window.findChild<QPlainTextEdit*>(QStringLiteral("transcriptionEdit"));
    QWidget* report = window.findChild<QWidget*>(QStringLiteral("reportPage"));
    std::vector<double> ms;
    for (int run = 0; run < 7; ++run) {
        tabs->setCurrentWidget(memo);
        QTest::keyClicks(editor, QStringLiteral("x"));
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        tabs->setCurrentWidget(report);
        QApplication::processEvents();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double median = bench::median(ms);
    print(QStringLiteral("  the Report page shown after a change (report + charts + paint): median %1 ms "
                         "(goal <= 300: %2)\n")
              .arg(median, 0, 'f', 1)
              .arg(median <= 300 ? QStringLiteral("met") : QStringLiteral("MISSED")));
    tabs->setCurrentWidget(memo);
}

void measureStartUp() {
    const QString tool = bench::benchToolPath(QStringLiteral("window_startup"));
    std::vector<double> ours;
    std::vector<double> empty;
    for (int run = 0; run < 7; ++run) {
        ours.push_back(bench::runChild(tool, {}).seconds);
        empty.push_back(bench::runChild(tool, {QStringLiteral("empty")}).seconds);
    }
    bench::reportRatio(
        QStringLiteral("start-up to the first painted window against an empty Qt Widgets window"),
        bench::median(ours), bench::median(empty), QStringLiteral("s"), 1.5);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    print(QStringLiteral("window_bench: the main window with the 10-hour transcript, offscreen\n"));
    const QString transcript = bench::writeTranscriptXml(10);
    ProgramServices program;
    MainWindow::Services services = program.services();
    services.recoveryFolder = QFileInfo(transcript).absolutePath() + QStringLiteral("/recovery");
    services.settingsFile = QFileInfo(transcript).absolutePath() + QStringLiteral("/settings.ini");
    MainWindow window(services);
    program.attach(window);
    window.resize(1366, 768);
    window.show();
    QApplication::processEvents();
    measureOpen(window, transcript);
    measureMoves(window);
    measureSpellingCost(window);
    measureRecovery(window);
    measureReportPage(window);
    measureStartUp();
    return 0;
}
