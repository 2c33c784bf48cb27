/*
 * Checks the real QtMediaPlayer as MediaSession loads media and reports on it and TurnPlayback
 * plays one turn, with a QtOneShotTimer whose going idle marks the end of that turn. A ten-second
 * 440 Hz tone is written once into a temporary folder, with a copy under another name. Each test
 * then builds its own player, timer, session and playback. Positions and durations come from the
 * player in ticks and are read in milliseconds through ms. Waits poll with QTRY macros and wide
 * margins.
 */
#include "media/QtMediaPlayer.h"
#include "WavBytes.h"
#include "media/QtOneShotTimer.h"
#include "playback/MediaSession.h"
#include "playback/MediaTicks.h"
#include "playback/TurnPlayback.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVideoWidget>
#include <QtEndian>
#include <QtTest>
#include <cmath>

// The real player on this machine, which may have no sound device: loading, playing a turn to its
// stop point, the back time, the speed, video sizes, and media it cannot play. Times are generous,
// as the tests run on the real clock of a busy machine.
namespace {

// At 16000 samples a second, the ten-second tone is 160000 samples, or 320000 bytes of 16-bit
// data, as reserved below.
constexpr int sampleRate = 16000;

// A 16-bit mono tone of the given length.
QByteArray toneWav(int seconds) {
    // Each sample is 6000 · sin(2π · 440 · i / 16000), under a fifth of the 16-bit range; the cast
    // to uint16 keeps the two's-complement bits of negative values.
    QByteArray data;
    const int count = seconds * sampleRate;
    data.reserve(count * 2);
    for (int i = 0; i < count; ++i)
        data +=
            wavbytes::le16(std::uint16_t(std::lround(6000 * std::sin(2 * M_PI * 440.0 * i / sampleRate))));
    wavbytes::Format format;
    format.rate = sampleRate;
    return wavbytes::plainWav(data, format);
}

std::int64_t ms(std::int64_t ticks) {
    return ticksToMs(ticks);
}

} // namespace

class QtMediaPlayerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void turnPlaysAndStopsAtItsStopPoint();
    void stopKeepsThePositionAndMovesBackTheBackTime();
    void lastTurnStopsAtTheEndOfTheRecordingAndMovesBack();
    void doubleSpeedStopsTheTurnInHalfTheTime();
    void videoReportGivesSizeAndDuration();
    void mediaItCannotPlayLeavesNoMediaWithoutHanging();
    void loadingAgainAndAgainNeverHangs();

private:
    QTemporaryDir dir_;
    QString wav_;
    QString otherWav_; // the same tone under another name
};

// A missing sound device is only logged, so the tests still run on the player's clock. The tone
// and its copy live in dir_, which lasts as long as the test object, so every test can load them.
void QtMediaPlayerTest::initTestCase() {
    if (QMediaDevices::audioOutputs().isEmpty())
        qInfo("No sound device: the player has to play on its clock alone.");
    QVERIFY(dir_.isValid());
    wav_ = dir_.filePath(QStringLiteral("tone.wav"));
    QFile file(wav_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(toneWav(10));
    file.close();
    otherWav_ = dir_.filePath(QStringLiteral("tone-again.wav"));
    QVERIFY(QFile::copy(wav_, otherWav_));
}

void QtMediaPlayerTest::turnPlaysAndStopsAtItsStopPoint() {
    QtMediaPlayer player;
    QtOneShotTimer timer;
    MediaSession media(player);
    TurnPlayback playback(player, timer);
    QStringList log;
    playback.onLogLine = [&log](const QString& line) { log << line; };

    media.loadMedia(wav_);
    QVERIFY(media.audioLoaded);
    QCOMPARE(player.state(), PlayerState::Stopped);
    QCOMPARE(ms(player.duration()), 10'000);

    QElapsedTimer clock;
    clock.start();
    playback.showTurn({0, 2000, 3500, 3500}, true);
    // The log gives the turn in ticks, ten thousand to a millisecond: the start at 2000 ms is
    // 20000000, and the 1500 ms from 2000 to 3500 is 15000000.
    QCOMPARE(log, QStringList{QStringLiteral("Turn: 0  Play sound from 20000000 during 15000000")});
    QTRY_COMPARE_WITH_TIMEOUT(player.state(), PlayerState::Playing, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(ms(player.position()) > 2100, 3000);

    // The timer going idle ends the turn; at least 1.4 s of real time must have passed for the 1.5
    // s turn.
    QTRY_VERIFY_WITH_TIMEOUT(!timer.isActive(), 10'000);
    QVERIFY2(clock.elapsed() >= 1400, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(player.state(), PlayerState::Stopped);
    // Stopped near 3.5 s, then 1.5 s back.
    const std::int64_t stoppedAt = ms(player.position());
    // 3500 − 1500 = 2000, with room of 500 below and 300 above.
    QVERIFY2(stoppedAt >= 1500 && stoppedAt <= 2300, qPrintable(QString::number(stoppedAt)));
}

// Stopping mid-turn jumps back 1.5 s, within 150 ms. The stopped position then holds within 20 ms
// over 400 ms, and the next press plays on from it.
void QtMediaPlayerTest::stopKeepsThePositionAndMovesBackTheBackTime() {
    QtMediaPlayer player;
    QtOneShotTimer timer;
    MediaSession media(player);
    TurnPlayback playback(player, timer);
    media.loadMedia(wav_);

    playback.showTurn({0, 1000, 9000, 9000}, true);
    QTRY_VERIFY_WITH_TIMEOUT(ms(player.position()) > 1800, 5000);
    const std::int64_t before = ms(player.position());
    playback.playOrStop();
    const std::int64_t after = ms(player.position());
    QCOMPARE(player.state(), PlayerState::Stopped);
    QVERIFY2(std::abs(before - after - 1500) <= 150,
             qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    QTest::qWait(400);
    QVERIFY2(std::abs(ms(player.position()) - after) <= 20, "a stopped player stays where it stopped");

    playback.playOrStop(); // plays on from there
    QTRY_VERIFY_WITH_TIMEOUT(ms(player.position()) > after + 200, 3000);
    playback.stopPlay();
}

void QtMediaPlayerTest::lastTurnStopsAtTheEndOfTheRecordingAndMovesBack() {
    QtMediaPlayer player;
    QtOneShotTimer timer;
    MediaSession media(player);
    TurnPlayback playback(player, timer);
    media.loadMedia(wav_);

    // The next turn starts after the recording's end (recogniser times run over), so the player
    // reaches the end of the media before the timer fires.
    playback.showTurn({0, 9200, 10'000, 10'300}, true);
    QTRY_VERIFY_WITH_TIMEOUT(!timer.isActive(), 10'000);
    QTest::qWait(300);
    const std::int64_t stoppedAt = ms(player.position());
    // The back time runs from the recording's end. So 10000 − 1500 = 8500 is the top of the range,
    // below the 8800 that counting from the next turn's 10300 would give.
    QVERIFY2(stoppedAt >= 8000 && stoppedAt <= 8500, qPrintable(QString::number(stoppedAt)));

    // Pressing again plays from the moved-back position until the timer runs out once more.
    playback.playOrStop();
    QTRY_VERIFY_WITH_TIMEOUT(ms(player.position()) > stoppedAt + 200, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!timer.isActive(), 10'000);
}

void QtMediaPlayerTest::doubleSpeedStopsTheTurnInHalfTheTime() {
    QtMediaPlayer player;
    QtOneShotTimer timer;
    MediaSession media(player);
    TurnPlayback playback(player, timer);
    media.loadMedia(wav_);
    playback.setRate(2.0);

    QElapsedTimer clock;
    clock.start();
    playback.showTurn({0, 1000, 4000, 4000}, true);
    QTRY_VERIFY_WITH_TIMEOUT(!timer.isActive(), 10'000);
    const qint64 took = clock.elapsed();
    // The turn covers 3000 ms of media, which takes 1500 ms of real time at double speed; the
    // range allows from just under that to almost double.
    QVERIFY2(took >= 1400 && took < 2900, qPrintable(QString::number(took)));
    // Stopped near 4 s, then back as much as 1.5 s of listening covers at this speed.
    const std::int64_t stoppedAt = ms(player.position());
    // 1.5 s of listening at double speed covers 3000 ms of media, so 4000 − 3000 = 1000, accepted
    // from 500 to 1600.
    QVERIFY2(stoppedAt >= 500 && stoppedAt <= 1600, qPrintable(QString::number(stoppedAt)));
}

void QtMediaPlayerTest::videoReportGivesSizeAndDuration() {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is not installed");
    const QString mp4 = dir_.filePath(QStringLiteral("clip.mp4"));
    QProcess encoder;
    // A two-second 320×240 test picture at 25 frames a second, with a 440 Hz tone, encoded as
    // H.264 video and AAC sound into clip.mp4.
    encoder.start(ffmpeg, {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                           QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("testsrc=size=320x240:rate=25:duration=2"), QStringLiteral("-f"),
                           QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("sine=frequency=440:duration=2"), QStringLiteral("-c:v"),
                           QStringLiteral("libx264"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                           QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest"), mp4});
    // If the encoder does not finish within a minute, fails to start or exits with an error, the
    // test is skipped, with its error output as the reason.
    if (!encoder.waitForFinished(60'000) || encoder.exitCode() != 0)
        QSKIP(qPrintable(QStringLiteral("ffmpeg could not make an H.264 clip: ") +
                         QString::fromLocal8Bit(encoder.readAllStandardError())));

    QtMediaPlayer player;
    QVideoWidget surface;
    player.attachVideoOutput(&surface);
    MediaSession media(player);
    QStringList reported;
    media.onReportLines = [&reported](const QStringList& lines) { reported << lines; };

    media.loadMedia(mp4);
    QVERIFY(media.videoLoaded);
    QCOMPARE(reported.size(), 2);
    QCOMPARE(reported[0], QStringLiteral("Size video: 320*240px"));
    const QRegularExpressionMatch duration =
        QRegularExpression(QStringLiteral("^Duration video: (\\d+)ms$")).match(reported[1]);
    QVERIFY2(duration.hasMatch(), qPrintable(reported[1]));
    QVERIFY2(std::abs(duration.captured(1).toInt() - 2000) <= 100, qPrintable(reported[1]));
    // The stored duration must be exactly the reported milliseconds turned back into ticks.
    QCOMPARE(media.videoDuration, msToTicks(duration.captured(1).toInt()));

    player.play(); // onto the video surface, offscreen
    QTRY_VERIFY_WITH_TIMEOUT(ms(player.position()) > 200, 5000);
    player.stop();
    QCOMPARE(player.state(), PlayerState::Stopped);
}

// 4096 bytes of 'x' named as an MP4. Each load must give up within the player's load timeout plus
// a second, leave NoMedia, and report a zero size and duration.
void QtMediaPlayerTest::mediaItCannotPlayLeavesNoMediaWithoutHanging() {
    const QString junk = dir_.filePath(QStringLiteral("not-a-video.mp4"));
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();

    QtMediaPlayer player;
    QtOneShotTimer timer;
    MediaSession media(player);
    TurnPlayback playback(player, timer);
    QElapsedTimer clock;
    clock.start();
    media.loadMedia(junk);
    QVERIFY(clock.elapsed() < QtMediaPlayer::loadTimeoutMs + 1000);
    QCOMPARE(player.state(), PlayerState::NoMedia);
    QCOMPARE(media.report(),
             QStringList({QStringLiteral("Size video: 0*0px"), QStringLiteral("Duration video: 0ms")}));
    clock.restart();
    media.loadMedia(junk); // a second failure right after the first
    QVERIFY(clock.elapsed() < QtMediaPlayer::loadTimeoutMs + 1000);
    QCOMPARE(player.state(), PlayerState::NoMedia);

    // With no media, showing a turn and pressing play must leave the player in NoMedia.
    playback.showTurn({0, 0, 1000, 1000}, true);
    playback.playOrStop();
    QCOMPARE(player.state(), PlayerState::NoMedia);

    player.setSource(wav_); // loads, although the failed file's last error may still arrive now
    QCOMPARE(player.state(), PlayerState::Stopped);
    QCOMPARE(ms(player.duration()), 10'000);
    // An empty source unloads and returns the player to NoMedia.
    player.setSource(QString());
    QCOMPARE(player.state(), PlayerState::NoMedia);
}

void QtMediaPlayerTest::loadingAgainAndAgainNeverHangs() {
    // A load that raced with the player's own setting up would lock up here, and CTest's timeout
    // would end the test. New players and a player given one file after another both load, also
    // while a turn plays.
    QtMediaPlayer kept;
    MediaSession keptMedia(kept);
    QtOneShotTimer keptTimer;
    TurnPlayback keptPlayback(kept, keptTimer);
    // Twenty rounds. Each round makes a new player, destroyed at the round's end while its turn
    // may still play, and has the kept player load again while its previous turn may still play.
    for (int load = 0; load < 20; ++load) {
        QtMediaPlayer fresh;
        QtOneShotTimer timer;
        MediaSession media(fresh);
        TurnPlayback playback(fresh, timer);
        // Odd rounds load the copy, so the kept player is always given a file other than the one
        // it holds.
        media.loadMedia(load % 2 ? otherWav_ : wav_);
        QVERIFY2(fresh.state() == PlayerState::Stopped,
                 qPrintable(QStringLiteral("new player, load %1").arg(load)));
        playback.showTurn({load, 1000, 1200, 1200}, true);
        keptMedia.loadMedia(load % 2 ? otherWav_ : wav_);
        QVERIFY2(kept.state() == PlayerState::Stopped,
                 qPrintable(QStringLiteral("same player, load %1").arg(load)));
        keptPlayback.showTurn({load, 1000, 1200, 1200}, true);
        // The wait lets the players' queued events run between rounds.
        QTest::qWait(100);
    }
}

QTEST_MAIN(QtMediaPlayerTest)
#include "QtMediaPlayerTest.moc"
