/*
 * Checks that the window keeps settings, playback speed and the recent files list from one run to
 * the next. Each test closes a first window and builds a second one with nextRun on the same
 * settings file, as if the program started again. Values written straight into the file show how
 * out-of-range or mismatched kept values are read back. Recent files checks the captions of the
 * numbered recent file actions and how they drop files deleted on disk.
 */
#include "WindowHarness.h"

#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// A second window after the first was closed, with the first one's settings file, as at the next
// start of the program.
std::unique_ptr<WindowHarness> nextRun(const WindowHarness& previous) {
    // The new harness's own window is replaced by one built from the earlier run's settings file,
    // so it reads what the first window left behind.
    auto next = std::make_unique<WindowHarness>();
    next->services.settingsFile = previous.services.settingsFile;
    next->window = std::make_unique<MainWindow>(next->services);
    return next;
}

// Up to five numbered actions are read, in order; a number with no action is skipped, so the list
// is as long as the menu.
QStringList recentCaptions(const WindowHarness& h) {
    QStringList captions;
    for (int i = 1; i <= 5; ++i)
        if (auto* action = h.window->findChild<QAction*>(QStringLiteral("recentFileAction%1").arg(i)))
            captions << action->text();
    return captions;
}

} // namespace

class KeptBetweenRunsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every control is set away from what the later checks would show by default, then the window
    // is closed, which is where the choices must be stored.
    void theSettingsPageChoicesAreKept() {
        WindowHarness h;
        h.settingsControl<QCheckBox>("expertModeBox")->setChecked(true);
        h.settingsControl<QCheckBox>("showSpeakersBox")->setChecked(true);
        h.settingsControl<QCheckBox>("autoSaveBox")->setChecked(false);
        h.settingsControl<QCheckBox>("glueTurnsBox")->setChecked(false);
        h.settingsControl<QCheckBox>("autoLoadRecordingBox")->setChecked(false);
        h.settingsControl<QCheckBox>("needlemanWunschBox")->setChecked(false);
        h.settingsControl<QSpinBox>("backTimeSpin")->setValue(2500);
        h.settingsControl<QSpinBox>("shiftTimeSpin")->setValue(6000);
        h.settingsControl<QSpinBox>("fontSizeSpin")->setValue(18);
        // close returns true here because nothing is open, so no question is asked.
        QVERIFY(h.window->close());

        const std::unique_ptr<WindowHarness> next = nextRun(h);
        // The expert view is there before the settings page is ever shown.
        auto* tabs = next->find<QTabWidget>("pageTabs");
        QVERIFY(tabs->isTabVisible(tabs->indexOf(next->find<QWidget>("alignmentPage"))));
        QVERIFY(next->find<QAction>("importJsonAction")->isVisible());
        QVERIFY(next->settingsControl<QCheckBox>("expertModeBox")->isChecked());
        QVERIFY(next->settingsControl<QCheckBox>("showSpeakersBox")->isChecked());
        QVERIFY(!next->settingsControl<QCheckBox>("autoSaveBox")->isChecked());
        QVERIFY(!next->settingsControl<QCheckBox>("glueTurnsBox")->isChecked());
        QVERIFY(!next->settingsControl<QCheckBox>("autoLoadRecordingBox")->isChecked());
        QVERIFY(!next->settingsControl<QCheckBox>("needlemanWunschBox")->isChecked());
        QCOMPARE(next->settingsControl<QSpinBox>("backTimeSpin")->value(), 2500);
        QCOMPARE(next->settingsControl<QSpinBox>("shiftTimeSpin")->value(), 6000);
        QCOMPARE(next->settingsControl<QSpinBox>("fontSizeSpin")->value(), 18);
        // The kept font size must reach the editor's font, not only the spin box.
        QCOMPARE(next->find<QPlainTextEdit>("transcriptionEdit")->font().pointSize(), 18);
        QCOMPARE(next->window->workspace().glueTurns, false);

        // Not closed with the box unticked: the next run asks before leaving unsaved changes.
        next->open(next->copyData(QStringLiteral("three-speakers.xml")));
        QTest::keyClicks(next->find<QPlainTextEdit>("transcriptionEdit"), QStringLiteral("x"));
        // No is queued for the single question about unsaved changes; a second question would get
        // Cancel from the fake and the close would be expected to fail.
        next->dialogs.nextAnswers.enqueue(QMessageBox::No);
        QVERIFY(next->window->close());
        QCOMPARE(next->dialogs.questions.size(), 1);
    }

    void keptValuesOutsideThePagesRangesAreBroughtInside() {
        WindowHarness h;
        QVERIFY(h.window->close());
        {
            QSettings settings(h.services.settingsFile, QSettings::IniFormat);
            settings.setValue(QStringLiteral("settings/backTimeMs"), 99999);
            settings.setValue(QStringLiteral("settings/fontSize"), QStringLiteral("huge"));
            settings.setValue(QStringLiteral("settings/shiftTimeMs"), -5);
            // The speakers' view is offered in the expert view only.
            settings.setValue(QStringLiteral("settings/expertMode"), false);
            settings.setValue(QStringLiteral("settings/showSpeakers"), true);
        }
        const std::unique_ptr<WindowHarness> next = nextRun(h);
        // Expected: 99999 comes back as 5000, the non-number font size as 14 and -5 as 0.
        QCOMPARE(next->settingsControl<QSpinBox>("backTimeSpin")->value(), 5000);
        QCOMPARE(next->settingsControl<QSpinBox>("fontSizeSpin")->value(), 14);
        QCOMPARE(next->settingsControl<QSpinBox>("shiftTimeSpin")->value(), 0);
        QVERIFY(!next->settingsControl<QCheckBox>("showSpeakersBox")->isChecked());
    }

    // Three folders with an interview.xml each: the menu tells them apart by their folders, and a
    // file deleted since drops out of the list.
    void recentTranscriptsShowTheirFoldersAndDropFilesThatAreGone() {
        WindowHarness h;
        QStringList files;
        // The order of opening makes autumn/b the most recent, so it is listed first.
        for (const char* folder : {"spring/a", "autumn/a", "autumn/b"}) {
            QVERIFY(QDir(h.dir.path()).mkpath(QString::fromLatin1(folder)));
            files << h.copyData(QStringLiteral("three-speakers.xml"),
                                QString::fromLatin1(folder) + QStringLiteral("/interview.xml"));
            h.open(files.constLast());
        }
        // All three files share a name and two share the folder a, so each caption shows two
        // folder levels, enough to tell them apart.
        QCOMPARE(recentCaptions(h), (QStringList{QStringLiteral("&1 interview.xml — …/autumn/b"),
                                                 QStringLiteral("&2 interview.xml — …/autumn/a"),
                                                 QStringLiteral("&3 interview.xml — …/spring/a")}));
        QVERIFY(h.window->close());

        QVERIFY(QFile::remove(files[1]));
        const std::unique_ptr<WindowHarness> next = nextRun(h);
        // With autumn/a deleted, the last folder alone tells b from a, so captions are expected to
        // shorten to one level.
        QCOMPARE(recentCaptions(*next), (QStringList{QStringLiteral("&1 interview.xml — …/b"),
                                                     QStringLiteral("&2 interview.xml — …/a")}));
        // Gone while the window is open: the menu drops it when it opens.
        QVERIFY(QFile::remove(files[0]));
        // Emitting aboutToShow stands in for the user opening the menu, which is when the list is
        // checked against the disk.
        Q_EMIT next->find<QMenu>("openMenu")->aboutToShow();
        // A single entry needs no folder in its caption; its tooltip still carries the full path.
        QCOMPARE(recentCaptions(*next), QStringList{QStringLiteral("&1 interview.xml")});
        QCOMPARE(next->find<QAction>("recentFileAction1")->toolTip(), files[2]);
    }
};

QTEST_MAIN(KeptBetweenRunsTest)
#include "KeptBetweenRunsTest.moc"
