/*
 * Tests how the window finds a transcript's recording and plays turns, words and waveform
 * stretches. The fake player counts positions in ticks of ticksPerMs per millisecond, and the fake
 * timer marks where playback of a turn stops; advanceTime moves both on together.
 * openWithRecording points the word-confidences transcript at a wav copied beside it, so each test
 * starts with turn 1 playing from 1000 ms. The speaker bar colour, speed combo, waveform strip,
 * position label and slider are read back to check that they follow the player. Some checks wait
 * with QTRY because the waveform peaks are computed in the background.
 */
#include "FakeClock.h"
#include "WindowHarness.h"
#include "parts/WaveformStrip.h"

#include <QAccessible>
#include <QApplication>
#include <QSlider>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Converts milliseconds to player positions: 1000 ms is 10,000,000 ticks.
constexpr std::int64_t ticksPerMs = 10'000;

// word-confidences.xml with its recording beside it: turns 1000–5000, 5000–7000, 7000–9000 and
// 9000–11000 ms; turn 1's words start at 1000, 1600, 2100, 2700 and 3400 ms.
QString openWithRecording(WindowHarness& h) {
    const QString transcript = h.copyData(QStringLiteral("word-confidences.xml"));
    h.copyData(QStringLiteral("plain-pcm16-mono.wav"), QStringLiteral("word-confidences.wav"));
    QFile file(transcript);
    file.open(QIODevice::ReadOnly);
    QByteArray xml = file.readAll();
    file.close();
    // The empty uri is replaced by the temporary folder with a trailing slash, which is how the
    // recording copied beside the transcript is found.
    xml.replace("uri=\"\"", "uri=\"" + h.dir.path().toUtf8() + "/\"");
    file.open(QIODevice::WriteOnly);
    file.write(xml);
    file.close();
    h.open(transcript);
    return transcript;
}

// The bar's window colour is read from its palette; the tests expect red while playing and gold
// once stopped.
QColor speakerBar(const WindowHarness& h) {
    return h.find<QFrame>("speakerBar")->palette().color(QPalette::Window);
}

const QColor red(0xFF, 0x00, 0x00);
const QColor gold(0xFF, 0xD7, 0x00);

} // namespace

class PlaybackWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Recording lookup is checked three ways: a transcript made by the batch tool from another
    // working folder, one whose uri leads nowhere, and one naming no file.
    void aTranscriptFindsItsRecordingBesideItWhereverItWasImportedFrom() {
        WindowHarness h;
        QDir(h.dir.path()).mkpath(QStringLiteral("samples"));
        h.copyData(QStringLiteral("speaker-labels.json"), QStringLiteral("samples/interview.json"));
        const QString wav =
            h.copyData(QStringLiteral("plain-pcm16-mono.wav"), QStringLiteral("samples/interview.wav"));
        // The batch tool given a relative name, in another folder than the window's.
        QCOMPARE(
            runCli({QStringLiteral("import-json"), QStringLiteral("samples/interview.json")}, h.dir.path())
                .exitCode,
            0);
        // The batch tool is expected to write interview.xml beside the json it was given.
        h.open(h.path(QStringLiteral("samples/interview.xml")));
        QCOMPARE(h.find<QLabel>("statusLabel")->text(),
                 QStringLiteral("The AV-file interview.wav was loaded"));
        QCOMPARE(h.player.source(), wav);

        // A transcript whose folder names no longer lead to the recording, moved with it.
        const QString moved =
            h.copyData(QStringLiteral("word-confidences.xml"), QStringLiteral("samples/moved.xml"));
        QByteArray xml = fileBytes(moved);
        // Both the file name and its folder are changed, so only a lookup beside the transcript
        // can still find interview.wav.
        xml.replace("filename=\"word-confidences.wav\" uri=\"\"",
                    "filename=\"interview.wav\" uri=\"elsewhere/\"");
        QFile file(moved);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(xml);
        file.close();
        h.open(moved);
        QCOMPARE(h.find<QLabel>("statusLabel")->text(),
                 QStringLiteral("The AV-file interview.wav was loaded"));
        QCOMPARE(h.player.source(), wav);

        // One that names none says so.
        xml.replace("filename=\"interview.wav\"", "filename=\"\"");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(xml);
        file.close();
        h.open(moved);
        QCOMPARE(h.find<QLabel>("statusLabel")->text(), QStringLiteral("This transcript names no recording"));
        // A missing recording is reported in the status line only, never through an error dialog.
        QVERIFY2(h.dialogs.errors.isEmpty(), qPrintable(h.dialogs.errors.join(u'\n')));
    }

    void eachShownTurnPlaysToItsStopPointAndStopsBack() {
        WindowHarness h;
        openWithRecording(h);
        QVERIFY2(h.dialogs.errors.isEmpty(), qPrintable(h.dialogs.errors.join(u'\n')));
        QCOMPARE(h.find<QLabel>("statusLabel")->text(),
                 QStringLiteral("The AV-file word-confidences.wav was loaded"));
        h.showPage("recordingPage");
        QVERIFY(h.find<QPlainTextEdit>("recordingReport")
                    ->toPlainText()
                    .startsWith(QStringLiteral("Number of samples read of word-confidences.wav: ")));
        // Opening plays turn 1 at once from its start, 1000 ms.
        QCOMPARE(h.player.position(), 1000 * ticksPerMs);
        QCOMPARE(h.player.state(), PlayerState::Playing);
        QCOMPARE(h.timer.interval(), 4000); // glued to the next turn's start at 5000 ms
        QCOMPARE(speakerBar(h), red);
        h.showPage("expertLogPage");
        QVERIFY(h.find<QPlainTextEdit>("expertLog")
                    ->toPlainText()
                    .contains(QStringLiteral("Turn: 0  Play sound from 10000000 during 40000000")));

        advanceTime(h.player, h.timer, 4000);
        QCOMPARE(h.player.state(), PlayerState::Stopped);
        // At the stop point, 5000 ms, the player stops and moves 1.5 s back, to 3500 ms.
        QCOMPARE(h.player.position(), (5000 - 1500) * ticksPerMs);
        QCOMPARE(speakerBar(h), gold);
        QCOMPARE(h.find<QFrame>("speakerBar")->accessibleDescription(), QStringLiteral("stopped"));

        h.find<QToolButton>("nextTurnButton")->click();
        QCOMPARE(h.player.position(), 5000 * ticksPerMs);
        QCOMPARE(h.player.state(), PlayerState::Playing);
        // Turn 2 runs from 5000 to 7000 ms, so the stop timer is set to 2000.
        QCOMPARE(h.timer.interval(), 2000);
    }

    void theEditorsPlaybackKeysAreCommands() {
        WindowHarness h;
        openWithRecording(h);
        auto* editor = h.find<QPlainTextEdit>("transcriptionEdit");
        advanceTime(h.player, h.timer, 1000);
        // After 1000 ms of play the position is 2000; stepping 1.5 s back gives 500.
        QTest::keyClick(editor, Qt::Key_P, Qt::ControlModifier); // stops, 1.5 s back
        QCOMPARE(h.player.state(), PlayerState::Stopped);
        QCOMPARE(h.player.position(), 500 * ticksPerMs);
        QTest::keyClick(editor, Qt::Key_Q, Qt::ControlModifier); // plays on from there
        QCOMPARE(h.player.state(), PlayerState::Playing);
        QTest::keyClick(editor, Qt::Key_Home, Qt::AltModifier); // replay from the start
        QCOMPARE(h.player.position(), 1000 * ticksPerMs);
        // Four seconds on is the stop point itself: playback stops at once, 1.5 s back.
        QTest::keyClick(editor, Qt::Key_Right, Qt::AltModifier);
        // From 1000, four seconds on is 5000, the stop point, so playback stops and steps back to
        // 3500.
        QCOMPARE(h.player.position(), 3500 * ticksPerMs);
        QTest::keyClick(editor, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(h.player.position(), 1000 * ticksPerMs);
        // None of these keys may change the text or mark the document modified.
        QVERIFY(!h.window->isModified());
        QCOMPARE(editor->toPlainText(), QStringLiteral("one two three four five"));
    }

    void theSpeedFollowsTheKeysAndTheTurnStillStopsAtItsEnd() {
        WindowHarness h;
        openWithRecording(h);
        auto* editor = h.find<QPlainTextEdit>("transcriptionEdit");
        QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier);
        // One Ctrl+Minus takes 2.0 to 1.75, so each key moves the speed by 0.25 and four presses
        // from normal speed reach the 2× ceiling.
        QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier); // beyond 2× stays at 2×
        QCOMPARE(h.player.rate(), 2.0);
        QCOMPARE(h.find<QComboBox>("playbackSpeedCombo")->currentText(), QStringLiteral("2.00×"));
        QTest::keyClick(editor, Qt::Key_Home, Qt::AltModifier);
        // The 4000 ms turn plays at 2× in 2000 ms of real time, and the timer is set in real time.
        QCOMPARE(h.timer.interval(), 2000); // four seconds of the turn in two
        advanceTime(h.player, h.timer, 2000);
        QCOMPARE(h.player.state(), PlayerState::Stopped);
        QTest::keyClick(editor, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(h.player.rate(), 1.75);
        QVERIFY(!h.window->isModified());

        h.window->close();
        WindowHarness next;
        next.services.settingsFile = h.services.settingsFile;
        // A second window on the same settings file must show the speed last chosen.
        next.window = std::make_unique<MainWindow>(next.services);
        QCOMPARE(next.find<QComboBox>("playbackSpeedCombo")->currentText(), QStringLiteral("1.75×"));
    }

    void aClickOnARecognisedWordPlaysFromIt() {
        WindowHarness h;
        openWithRecording(h);
        // Expert mode is switched on so that the table of recognised words is shown and can be
        // clicked.
        h.settingsControl<QCheckBox>("expertModeBox")->setChecked(true);
        auto* grid = h.find<QTableWidget>("recognisedWordsTable");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(1, 1)).center());
        QCOMPARE(h.player.position(), 1600 * ticksPerMs);
        QCOMPARE(h.player.state(), PlayerState::Playing);
        // Playback from a word still stops at the turn's stop point: 5000 − 1600 = 3400 ms.
        QCOMPARE(h.timer.interval(), 5000 - 1600);
        advanceTime(h.player, h.timer, 3400);
        QCOMPARE(h.player.position(), (5000 - 1500) * ticksPerMs);
    }

    // The waveform strip, its accessible value, the position label and the slider follow the player
    // while it plays; a click on the strip plays from the time under it to the turn's stop point.
    void theWaveformFollowsPlaybackAndAClickPlaysFromThere() {
        WindowHarness h;
        // The window is shown and made active so the strip can take clicks and key presses and
        // focus can move to the editor.
        h.window->show();
        QApplication::setActiveWindow(h.window.get());
        openWithRecording(h);
        auto* strip = h.find<WaveformStrip>("waveformStrip");
        QVERIFY(strip);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(strip);
        QVERIFY(accessible && accessible->valueInterface());
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Waveform"));
        QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("Playback position"));
        QVERIFY(accessible->state().focusable);
        QCOMPARE(accessible->valueInterface()->minimumValue().toLongLong(), 1000);
        // The accessible value range is the shown turn, 1000 to 5000 ms.
        QCOMPARE(accessible->valueInterface()->maximumValue().toLongLong(), 5000);
        // The recording's 100 ms arrive from the background as ten pairs.
        QTRY_COMPARE(strip->peaks().size(), std::size_t(10));
        QTRY_VERIFY(!h.find<QLabel>("waveformProgressLabel")->isVisible());

        advanceTime(h.player, h.timer, 1234);
        // 1000 ms start plus 1234 ms played gives 2234; QTRY waits for the strip to pick up the
        // new position.
        QTRY_COMPARE(accessible->valueInterface()->currentValue().toLongLong(), 2234);
        QCOMPARE(strip->position(), 2234);
        auto* positionLabel = h.find<QLabel>("playbackPositionLabel");
        QCOMPARE(positionLabel->text(), QStringLiteral("00:00:02,234"));
        QCOMPARE(positionLabel->accessibleName(), QStringLiteral("Playback position"));
        // 31 matches the part of the turn played: (2234 − 1000) / 4000 ≈ 0.31.
        QCOMPARE(h.find<QSlider>("turnPositionSlider")->value(), 31);
        advanceTime(h.player, h.timer, 500);
        QTRY_COMPARE(strip->position(), 2734);

        const int x = strip->xAt(3400);
        const std::int64_t clicked = strip->msAt(x);
        // xAt and msAt convert through whole pixels, so the time read back may differ from 3400 by
        // up to the given tolerance; later checks use clicked rather than 3400.
        QVERIFY(qAbs(clicked - 3400) <= (7000 - 0) / strip->width() + 1);
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(x, strip->height() / 2));
        QCOMPARE(h.player.position(), clicked * ticksPerMs);
        QCOMPARE(h.player.state(), PlayerState::Playing);
        QCOMPARE(h.timer.interval(), 5000 - clicked);
        QCOMPARE(strip->position(), clicked);
        // After the click, focus is expected back in the editor so typing can go on.
        QTRY_VERIFY(h.find<QPlainTextEdit>("transcriptionEdit")->hasFocus());

        // At the stop point the playhead moves back with the position, and the slider with it.
        advanceTime(h.player, h.timer, 5000 - clicked);
        QCOMPARE(h.player.state(), PlayerState::Stopped);
        QCOMPARE(strip->position(), 3500);
        // The stop at 5000 steps back to 3500; (3500 − 1000) / 4000 = 0.625 matches the slider
        // value 63.
        QCOMPARE(h.find<QSlider>("turnPositionSlider")->value(), 63);

        // A drag plays just the stretch dragged over.
        const int dragFrom = strip->xAt(2000);
        const int dragTo = strip->xAt(3000);
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(dragFrom, strip->height() / 2));
        QTest::mouseMove(strip, QPoint(dragTo, strip->height() / 2));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(dragTo, strip->height() / 2));
        QCOMPARE(h.player.position(), strip->msAt(dragFrom) * ticksPerMs);
        // A drag's timer covers just the stretch from press to release, not the rest of the turn.
        QCOMPARE(h.timer.interval(), strip->msAt(dragTo) - strip->msAt(dragFrom));
        advanceTime(h.player, h.timer, strip->msAt(dragTo) - strip->msAt(dragFrom));
        QCOMPARE(h.player.state(), PlayerState::Stopped);
        // Play then resumes from where the strip shows the playhead, read back as playingFrom.
        h.find<QToolButton>("playStopButton")->click();
        QTRY_COMPARE(h.player.state(), PlayerState::Playing);
        const std::int64_t playingFrom = strip->position();

        // From the keyboard: Right moves the playhead half a second on and playback goes on from there.
        QTest::keyClick(strip, Qt::Key_Right);
        // Right moves the playhead 500 ms on; the timer then covers the rest up to the turn's stop
        // point at 5000.
        QCOMPARE(h.player.position(), (playingFrom + 500) * ticksPerMs);
        QCOMPARE(h.timer.interval(), 5000 - playingFrom - 500);
        QCOMPARE(strip->position(), playingFrom + 500);
    }

    // A recording that cannot be read leaves the strip empty with one line that says so.
    void aRecordingThatCannotBeReadLeavesOneLineOnTheWaveform() {
        WindowHarness h;
        openWithRecording(h);
        auto* strip = h.find<WaveformStrip>("waveformStrip");
        QTRY_COMPARE(strip->peaks().size(), std::size_t(10));
        // This wav cannot be read, and choosing it must clear the peaks while the strip keeps the
        // shown turn's bounds.
        h.dialogs.nextFileNames.enqueue(h.copyData(QStringLiteral("float32-format-tag-3.wav")));
        h.trigger("openSoundFileAction");
        QVERIFY(strip->peaks().empty());
        QCOMPARE(strip->noPeaksReason(), QStringLiteral("No waveform: the recording cannot be read"));
        QCOMPARE(strip->turnStartMs(), 1000);
        QCOMPARE(strip->turnEndMs(), 5000);
    }

    // Turn 3 is expected to be the next doubtful turn in this transcript; moving to it starts
    // playback from its start, 7000 ms.
    void theNextDoubtfulTurnPlays() {
        WindowHarness h;
        openWithRecording(h);
        h.find<QToolButton>("nextDoubtfulButton")->click();
        QCOMPARE(h.find<QLabel>("turnNumberLabel")->text(), QStringLiteral("3"));
        QCOMPARE(h.player.position(), 7000 * ticksPerMs);
        QCOMPARE(h.player.state(), PlayerState::Playing);
    }

    void aSoundFileChosenByTheUserIsWrittenIntoTheDocument() {
        WindowHarness h;
        openWithRecording(h);
        const QString other = h.copyData(QStringLiteral("plain-pcm16-mono.wav"), QStringLiteral("other.wav"));
        h.dialogs.nextFileNames.enqueue(other);
        h.trigger("openSoundFileAction");
        // The test expects the file dialog to open with filter index 2 chosen.
        QCOMPARE(h.dialogs.fileRequests.last().selectedFilter, 2);
        QCOMPARE(h.find<QLabel>("statusLabel")->text(), QStringLiteral("Audiofile loaded: ") + other);
        // The chosen file is split into a name and a folder uri with a trailing slash, both
        // written into the document, which marks it modified.
        QCOMPARE(h.window->workspace().doc.audioFile.filename(), QStringLiteral("other.wav"));
        QCOMPARE(h.window->workspace().doc.audioFile.uri(), h.dir.path() + u'/');
        QCOMPARE(h.find<QTabWidget>("pageTabs")->currentWidget(), h.find<QWidget>("recordingPage"));
        QVERIFY(h.window->isModified());

        // Choosing the same file a second time is expected to be refused, with the path shown in
        // the status line.
        h.dialogs.nextFileNames.enqueue(other);
        h.trigger("openSoundFileAction");
        QCOMPARE(h.find<QLabel>("statusLabel")->text(),
                 QStringLiteral("Audiofile was NOT loaded (%1)").arg(other));
    }
};

QTEST_MAIN(PlaybackWindowTest)
#include "PlaybackWindowTest.moc"
