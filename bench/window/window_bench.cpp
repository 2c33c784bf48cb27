// The main window with the 10-hour transcript on the offscreen platform: moving to the next turn,
// the same with spelling on against spelling off, the open step against the core's open alone, the
// recogniser report's page, start-up against an empty Qt Widgets window, and the waveform of a
// 10-hour recording: how long the window's thread is held while it is read in the background,
// drawing the strip, and moving on with the strip shown against moving with it hidden.
#include "Generators.h"
#include "Measure.h"
#include "ProgramServices.h"
#include "media/WaveformReader.h"
#include "parts/WaveformStrip.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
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

// The 10-hour recording's peaks read in the background into the window's strip, while the user moves
// on every 50 ms: the longest the window's thread is held by one round of its event loop.
void readLongWaveform(MainWindow& window, const QString& wave) {
    auto* strip = window.findChild<WaveformStrip*>(QStringLiteral("waveformStrip"));
    WaveformReader reader;
    QObject::connect(&reader, &WaveformReader::started, strip, &WaveformStrip::startPeaks);
    QObject::connect(&reader, &WaveformReader::peaksRead, strip, &WaveformStrip::appendPeaks);
    bool done = false;
    QObject::connect(&reader, &WaveformReader::finished, [&] { done = true; });
    QObject::connect(&reader, &WaveformReader::failed, [&](const QString& why) {
        print(QStringLiteral("  the waveform could not be read: %1\n").arg(why));
        done = true;
    });
    QElapsedTimer total;
    total.start();
    reader.read(wave, true);
    double longest = 0;
    QElapsedTimer sinceMove;
    sinceMove.start();
    // The round that shows a turn after a move is the move's own cost, measured apart.
    bool moved = false;
    while (!done) {
        QElapsedTimer round;
        round.start();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!moved)
            longest = std::max(longest, double(round.nsecsElapsed()) / 1e6);
        moved = false;
        if (sinceMove.elapsed() >= 50) {
            window.nextTurn();
            moved = true;
            sinceMove.restart();
        }
    }
    print(QStringLiteral(
              "  10-hour waveform read in the background in %1 s while moving on; the longest round of "
              "the window's event loop, apart from showing the next turn, %2 ms (goal <= 16: %3); %4 pairs\n")
              .arg(double(total.elapsed()) / 1000, 0, 'f', 1)
              .arg(longest, 0, 'f', 2)
              .arg(longest <= 16 ? QStringLiteral("met") : QStringLiteral("MISSED"))
              .arg(strip->peaks().size()));
}

// Drawing the strip: once with everything drawn anew (another turn), once with only the playhead moved;
// the drawing itself, into an image, and as the window puts it on the screen.
void measureStripPaint(MainWindow& window) {
    auto* strip = window.findChild<WaveformStrip*>(QStringLiteral("waveformStrip"));
    QImage image(strip->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> whole;
    std::vector<double> playhead;
    std::vector<double> onScreen;
    for (int i = 0; i < 200; ++i) {
        window.nextTurn();
        QApplication::processEvents();
        strip->update(); // the picture is drawn anew only when the turn or the peaks change
        strip->showTurn(strip->turnStartMs(), strip->turnEndMs());
        QElapsedTimer timer;
        timer.start();
        strip->render(&image);
        whole.push_back(double(timer.nsecsElapsed()) / 1e6);
        strip->showPosition((strip->turnStartMs() + strip->turnEndMs()) / 2 + i);
        timer.restart();
        strip->render(&image);
        playhead.push_back(double(timer.nsecsElapsed()) / 1e6);
        strip->showPosition((strip->turnStartMs() + strip->turnEndMs()) / 2 + i + 40);
        timer.restart();
        QApplication::processEvents();
        onScreen.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double wholeMs = bench::median(whole);
    const double playheadMs = bench::median(playhead);
    print(QStringLiteral("  drawing the strip (%1 px wide): a new turn %2 ms, the playhead moved %3 ms "
                         "(goal <= 2: %4); a playhead step on the screen %5 ms\n")
              .arg(strip->width())
              .arg(wholeMs, 0, 'f', 3)
              .arg(playheadMs, 0, 'f', 3)
              .arg(std::max(wholeMs, playheadMs) <= 2 ? QStringLiteral("met") : QStringLiteral("MISSED"))
              .arg(bench::median(onScreen), 0, 'f', 3));
}

// Moving on with the waveform shown against moving with it hidden, in alternating blocks.
void measureMovesWithWaveform(MainWindow& window) {
    auto* strip = window.findChild<WaveformStrip*>(QStringLiteral("waveformStrip"));
    std::vector<double> shown;
    std::vector<double> hidden;
    for (int block = 0; block < 10; ++block) {
        const bool show = block % 2 == 0;
        strip->setVisible(show);
        QApplication::processEvents();
        for (int i = 0; i < 100; ++i) {
            QElapsedTimer timer;
            timer.start();
            window.nextTurn();
            QApplication::processEvents();
            (show ? shown : hidden).push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    strip->setVisible(true);
    const double slower = bench::median(shown) - bench::median(hidden);
    print(QStringLiteral(
              "  next turn with the waveform of 10 hours shown: median %1 ms, hidden %2 ms, %3 ms slower "
              "(goal <= 0.5: %4)\n")
              .arg(bench::median(shown), 0, 'f', 3)
              .arg(bench::median(hidden), 0, 'f', 3)
              .arg(slower, 0, 'f', 3)
              .arg(slower <= 0.5 ? QStringLiteral("met") : QStringLiteral("MISSED")));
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
    // Before the document is changed: the recovery copy written between moves would count as well.
    {
        const QString wave = bench::writeLongWave(10, 16000);
        readLongWaveform(window, wave);
        QFile::remove(wave);
    }
    measureStripPaint(window);
    measureMovesWithWaveform(window);
    measureSpellingCost(window);
    measureRecovery(window);
    measureReportPage(window);
    measureStartUp();
    return 0;
}
