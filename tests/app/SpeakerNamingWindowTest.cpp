/*
 * Tests naming diarized speakers in the main window. The batch tool imports a recogniser's JSON
 * into interview.xml, the window opens it, and a speaker is named by choosing its row in the
 * transcript speakers grid, typing into the speaker name box and pressing Return. The tests check
 * that a name reaches every turn and every speaker view, that each rename is one undo step, that a
 * bad name changes nothing, and that the speaker menu leads to the shown turn's speaker.
 */
#include "WindowHarness.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

constexpr std::int64_t ticksPerMs = 10'000;

// A diarized recogniser result imported with its recording beside it: turns of SPEAKER_00 and
// SPEAKER_01, turn 1 SPEAKER_00's.
void openImportedInterview(WindowHarness& h) {
    h.copyData(QStringLiteral("diarized-word-and-segment-labels.json"), QStringLiteral("interview.json"));
    h.copyData(QStringLiteral("plain-pcm16-mono.wav"), QStringLiteral("interview.wav"));
    // A failing QCOMPARE or QVERIFY here returns only from this helper, not from the calling test.
    // import-json writes interview.xml beside the JSON.
    QCOMPARE(runCli({QStringLiteral("import-json"), h.path(QStringLiteral("interview.json"))}).exitCode, 0);
    h.open(h.path(QStringLiteral("interview.xml")));
    QVERIFY(h.window->hasDocument());
}

// A missing cell gives an empty string, so rows keep their places.
QStringList column(const QTableWidget* grid, int column) {
    QStringList cells;
    for (int row = 0; row < grid->rowCount(); ++row)
        cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return cells;
}

// Each turn's speaker id, in document order.
QStringList turnSpeakers(WindowHarness& h) {
    QStringList speakers;
    const DialogueElement& dialogue = h.window->workspace().doc.dialogue;
    for (int i = 0; i < dialogue.count(); ++i)
        speakers << dialogue.item(i).speakerId();
    return speakers;
}

// Names the speaker of the grid's selected row with whatever the box's edit text holds.
void nameChosenRow(WindowHarness& h, const QString& name) {
    auto* box = h.find<QComboBox>("speakerNameBox");
    box->setFocus();
    box->setEditText(name);
    // The keys reach the combo box, its line edit's focus proxy.
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

class SpeakerNamingWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void speakersAreNamedThroughTheTableAndTheRenameIsUndoneWhole() {
        WindowHarness h;
        openImportedInterview(h);
        const QStringList imported = turnSpeakers(h);
        QVERIFY(imported.contains(QStringLiteral("SPEAKER_00")));
        QVERIFY(imported.contains(QStringLiteral("SPEAKER_01")));
        h.showPage("speakersPage");
        auto* grid = h.find<QTableWidget>("transcriptSpeakersTable");
        QVERIFY(grid);
        QCOMPARE(column(grid, 0).mid(0, 2),
                 QStringList({QStringLiteral("SPEAKER_00"), QStringLiteral("SPEAKER_01")}));

        // The keyboard reaches the rows; the sample is the speaker's longest turn, 10 s at most.
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        grid->selectRow(0);
        h.player.calls.clear();
        // The fake player records its calls: play() must be called, and the fake timer's interval
        // may be 10000 ms at most.
        h.find<QPushButton>("playSampleButton")->click();
        QVERIFY2(h.player.calls.contains(QStringLiteral("play()")), qPrintable(h.player.calls.join(u' ')));
        QVERIFY(h.timer.interval() <= 10'000);

        nameChosenRow(h, QStringLiteral("Anna"));
        QVERIFY2(h.dialogs.errors.isEmpty(), qPrintable(h.dialogs.errors.join(u'\n')));
        // SPEAKER_00 becomes "SP_1 - Anna" in every turn.
        QVERIFY(!turnSpeakers(h).contains(QStringLiteral("SPEAKER_00")));
        QVERIFY(turnSpeakers(h).contains(QStringLiteral("SP_1 - Anna")));
        QVERIFY(h.window->isModified());
        // The shown turn, the overview, the speaker menu and the speaker table follow at once.
        QCOMPARE(h.find<QLabel>("speakerLabel")->text(), QStringLiteral("SP_1 - Anna"));
        QCOMPARE(column(h.find<QTableWidget>("speakerOverviewTable"), 1),
                 QStringList{QStringLiteral("Anna")});
        QCOMPARE(column(h.find<QTableWidget>("speakersTable"), 3), QStringList{QStringLiteral("Anna")});
        QCOMPARE(h.find<QLabel>("statusLabel")->text().left(8), QStringLiteral("Renamed "));
        // On to the next speaker, ready for its name.
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("SPEAKER_01"));

        const QStringList withAnna = turnSpeakers(h);
        nameChosenRow(h, QStringLiteral("Bob"));
        QVERIFY(!turnSpeakers(h).contains(QStringLiteral("SPEAKER_01")));
        QVERIFY(turnSpeakers(h).contains(QStringLiteral("SP_2 - Bob")));
        // The undo step is named for the whole rename.
        QCOMPARE(h.window->workspace().history.undoName(), QStringLiteral("Name SPEAKER_01 everywhere"));

        // The first undo takes Bob out of every turn at once and leaves only Anna's row in the
        // speaker table; the second brings back the imported ids.
        QVERIFY(h.window->workspace().undo().has_value());
        QCOMPARE(turnSpeakers(h), withAnna);
        QCOMPARE(h.window->workspace().speakerTable.rowCount(), 1);
        QVERIFY(h.window->workspace().undo().has_value());
        QCOMPARE(turnSpeakers(h), imported);
    }

    // " " and "Anna [host]" are each refused with exactly one error, and turns, speaker table and
    // modified flag stay as they were. Errors are cleared before each name, so the count is per
    // name.
    void aNameThatCannotBeAnyoneIsRefusedAndNothingChanges() {
        WindowHarness h;
        openImportedInterview(h);
        h.showPage("speakersPage");
        auto* grid = h.find<QTableWidget>("transcriptSpeakersTable");
        grid->selectRow(0);
        const QStringList before = turnSpeakers(h);
        for (const QString& name : {QStringLiteral(" "), QStringLiteral("Anna [host]")}) {
            h.dialogs.errors.clear();
            nameChosenRow(h, name);
            QCOMPARE(h.dialogs.errors.size(), 1);
            QCOMPARE(turnSpeakers(h), before);
            QCOMPARE(h.window->workspace().speakerTable.rowCount(), 0);
            QVERIFY(!h.window->isModified());
        }
    }

    void theSpeakerBarsMenuLeadsToTheShownTurnsSpeaker() {
        WindowHarness h;
        openImportedInterview(h);
        // One move from turn 1, so the speaker is taken from a turn other than the first.
        h.window->nextTurn();
        const QString shown = h.find<QLabel>("speakerLabel")->text();
        QVERIFY(!shown.isEmpty());
        auto* menu = h.find<QMenu>("speakerMenu");
        QAction* action = h.find<QAction>("nameSpeakerEverywhereAction");
        QVERIFY(action);
        QVERIFY(menu->actions().contains(action));
        QCOMPARE(action->text(), QStringLiteral("Name this speaker everywhere…"));
        action->trigger();
        QCOMPARE(h.find<QTabWidget>("pageTabs")->currentWidget(), h.find<QWidget>("speakersPage"));
        auto* grid = h.find<QTableWidget>("transcriptSpeakersTable");
        QVERIFY(grid->currentRow() >= 0);
        // The selected row's first cell is the label's text, the speaker's id.
        QCOMPARE(grid->item(grid->currentRow(), 0)->text(), shown);
    }
};

QTEST_MAIN(SpeakerNamingWindowTest)
#include "SpeakerNamingWindowTest.moc"
