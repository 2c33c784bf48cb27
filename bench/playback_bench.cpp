// Playback through the real media player: (a) from showing a turn to the player playing it, over
// the 100 turns of a two-minute recording, against a goal of a 50 ms median; (b) loading a
// one-hour WAV recording with its AV report, against the bare Qt player loading the same file.
#include "Generators.h"
#include "Measure.h"

#include "common/Errors.h"
#include "media/QtMediaPlayer.h"
#include "media/QtOneShotTimer.h"
#include "playback/MediaSession.h"
#include "playback/MediaTicks.h"
#include "playback/TurnPlayback.h"

#include <QAudioOutput>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// The goal is for the median time from showTurn until the player reports Playing.
constexpr double startGoalMs = 50;
// loadMedia's median may take at most this multiple of the bare QMediaPlayer's median.
constexpr double loadGoal = 1.5;
// At 16,000 samples of 2 bytes each, every second of audio is 32,000 bytes.
constexpr int sampleRate = 16000;
// 100 turns starting 1200 ms apart span 120 s, which fits inside the 125-second recording.
constexpr int turnCount = 100;
constexpr std::int64_t turnStepMs = 1200;

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Gives the 4 bytes of v in little-endian order, as the WAV header fields need.
QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A 16-bit mono recording of the given length: a tone whose pitch wanders, written piece by piece.
QString writeRecording(const QString& name, int seconds) {
    const QString path = QDir(bench::benchTempFolder()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    // For 125 s: 125 × 16,000 × 2 = 4,000,000 bytes. For the one-hour file: 115,200,000 bytes,
    // which fits in quint32.
    const quint32 dataBytes = quint32(seconds) * sampleRate * 2;
    // The fmt body is 16 bytes: format 1 (PCM), 1 channel, the sample rate, a byte rate of 32,000,
    // block align 2 and 16 bits per sample.
    const QByteArray fmt = le16(1) + le16(1) + le32(sampleRate) + le32(sampleRate * 2) + le16(2) + le16(16);
    // The RIFF size counts everything after its own field: "WAVE" (4), the fmt chunk (8 + 16 =
    // 24), the data header (8) and the samples.
    file.write(QByteArray("RIFF") + le32(4 + 24 + 8 + dataBytes) + "WAVE" + "fmt " + le32(16) + fmt + "data" +
               le32(dataBytes));
    // One second's buffer is filled again and written for each second, so memory stays at 32,000
    // bytes even for an hour.
    QByteArray second(sampleRate * 2, '\0');
    for (int s = 0; s < seconds; ++s) {
        // The pitch stays between 120 and 240 Hz and changes once per second, so the seconds
        // differ from each other.
        const double pitch = 180 + 60 * std::sin(s * 0.7);
        for (int i = 0; i < sampleRate; ++i)
            qToLittleEndian(qint16(std::lround(5000 * std::sin(2 * M_PI * pitch * i / sampleRate))),
                            second.data() + 2 * i);
        file.write(second);
    }
    // Only the final flush is checked. The file is closed when it goes out of scope.
    if (!file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

// Lets the event loop run until done() holds or timeoutMs passes; returns whether it held.
template <class Condition> bool spinUntil(Condition done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // done() is tested before the timeout, so a condition that already holds returns true at once.
    // Each pass handles pending events for up to 1 ms and then sleeps 200 µs, which limits how
    // finely the waits below can measure.
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

double msSince(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool measureTurnStarts() {
    // 125 s leaves 5 s of sound after the last turn's stretch ends at 120,000 ms.
    const QString path = writeRecording(QStringLiteral("two-minutes.wav"), 125);
    QtMediaPlayer player;
    QtOneShotTimer timer;
    // media and playback share one player: media loads the file, and playback plays the turn
    // stretches on it.
    MediaSession media(player);
    TurnPlayback playback(player, timer);
    media.loadMedia(path);

    std::vector<double> toPlaying;
    std::vector<double> toSound; // until the position moves: sound (or, without a device, its clock) runs
    int silent = 0;
    for (int turn = 0; turn < turnCount; ++turn) {
        const std::int64_t start = turn * turnStepMs;
        // For turn 3 this gives 3600, 4650 and 4800 ms after the turn number.
        const TurnStretch stretch{turn, start, start + turnStepMs - 150, start + turnStepMs};
        const auto begin = std::chrono::steady_clock::now();
        playback.showTurn(stretch, true);
        // The result of the wait is not checked. A turn that never reaches Playing is recorded at
        // its 2-second timeout, which raises the worst time and may raise the median.
        spinUntil([&] { return player.state() == PlayerState::Playing; }, 2000);
        toPlaying.push_back(msSince(begin));
        // The position counts as moving once it is more than 5 ms past the turn's start. Turns
        // that don't get there within 2 s are only counted as silent.
        if (spinUntil([&] { return ticksToMs(player.position()) > start + 5; }, 2000))
            toSound.push_back(msSince(begin));
        else
            ++silent;
        // Stopping before the next turn means each showTurn starts from a stopped player.
        playback.stopPlay(); // as the stop timer does at the turn's end
    }
    const double median = bench::median(toPlaying);
    const double worst = *std::max_element(toPlaying.begin(), toPlaying.end());
    print(QStringLiteral("  show a turn until the player plays: median %1 ms, worst %2 ms over %3 turns "
                         "(goal median <= %4 ms: %5)\n")
              .arg(QString::number(median, 'f', 2), QString::number(worst, 'f', 2))
              .arg(turnCount)
              .arg(startGoalMs)
              .arg(median <= startGoalMs ? QStringLiteral("met") : QStringLiteral("MISSED")));
    if (!toSound.empty())
        print(QStringLiteral("    until the position moves on: median %1 ms, worst %2 ms%3\n")
                  .arg(QString::number(bench::median(toSound), 'f', 1),
                       QString::number(*std::max_element(toSound.begin(), toSound.end()), 'f', 1),
                       silent ? QStringLiteral(" (%1 turns never moved)").arg(silent) : QString()));
    // Only the median decides the goal. The worst time and the position times are printed for
    // information.
    return median <= startGoalMs;
}

bool measureLoading() {
    const QString path = writeRecording(QStringLiteral("one-hour.wav"), 3600);
    print(QStringLiteral("  one-hour recording: %1\n").arg(bench::megabytes(double(QFile(path).size()))));
    constexpr int runs = 25;
    std::vector<double> ours;
    std::vector<double> bare;
    // The loop makes one extra run, 26 in all, because the first is thrown away.
    for (int run = 0; run < runs + 1; ++run) {
        // A new player each time, made outside the measurement: loading the name a player already
        // holds costs nothing.
        QtMediaPlayer player;
        MediaSession media(player);
        // The timing includes the AV report. Afterwards the recording must have loaded with audio
        // and the player must be stopped, or the bench ends.
        const double oursSeconds = bench::secondsOf([&] { media.loadMedia(path); });
        if (!media.audioLoaded || player.state() != PlayerState::Stopped)
            throw std::runtime_error("the recording did not load");
        // The bare player is also made outside its timed block, for the same reason as the player
        // above.
        QMediaPlayer qtPlayer;
        QAudioOutput audio;
        qtPlayer.setAudioOutput(&audio);
        const double bareSeconds = bench::secondsOf([&] {
            qtPlayer.setSource(QUrl::fromLocalFile(path));
            QEventLoop loop;
            // The connection is made after setSource, but no events are processed in between, so a
            // status change is still delivered to the loop. If loading has already left
            // LoadingMedia, exec is skipped.
            QObject::connect(&qtPlayer, &QMediaPlayer::mediaStatusChanged, &loop,
                             [&loop](QMediaPlayer::MediaStatus s) {
                                 if (s != QMediaPlayer::LoadingMedia)
                                     loop.quit();
                             });
            if (qtPlayer.mediaStatus() == QMediaPlayer::LoadingMedia)
                loop.exec();
        });
        // Any status other than LoadedMedia after the wait ends the bench, rather than timing a
        // failed load.
        if (qtPlayer.mediaStatus() != QMediaPlayer::LoadedMedia)
            throw std::runtime_error("the bare player did not load the recording");
        if (run == 0)
            continue; // the file cache and the plugins warm up
        ours.push_back(oursSeconds * 1000);
        bare.push_back(bareSeconds * 1000);
    }
    return bench::reportRatio(
        QStringLiteral("load with the AV report (MediaSession::loadMedia), median of %1").arg(runs),
        bench::median(ours), bench::median(bare), QStringLiteral("ms"), loadGoal);
}

} // namespace

int main(int argc, char** argv) {
    // Nothing is shown; without a display the player still works offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application must exist before any player, because spinUntil and the QEventLoop drive its
    // events.
    QGuiApplication app(argc, argv);
    print(QStringLiteral("playback_bench: turn playback and recording loading through Qt Multimedia; "
                         "baseline: the bare QMediaPlayer\n"));
    try {
        const bool starts = measureTurnStarts();
        const bool loading = measureLoading();
        print(QStringLiteral("goals: turn start %1, loading %2\n")
                  .arg(starts ? QStringLiteral("met") : QStringLiteral("MISSED"),
                       loading ? QStringLiteral("met") : QStringLiteral("MISSED")));
    } catch (const QuilletError& error) {
        print(QStringLiteral("playback_bench could not measure: %1\n").arg(error.message()));
        return 1;
    } catch (const std::exception& error) {
        print(QStringLiteral("playback_bench could not measure: %1\n")
                  .arg(QString::fromLocal8Bit(error.what())));
        return 1;
    }
    return 0;
}
