/*
 * Drives the real main window through WindowHarness, with fake dialogs, player and timer and a
 * temporary folder, through the everyday cycle: opening a transcript, typing and moving between
 * turns, the modified flag, saving, leaving, and switching expert view. Every test makes its own
 * harness, so nothing carries over between tests. A file is opened by queuing its name for the
 * fake file dialog. Answers to a question are queued on the fake dialogs before the action that
 * asks. The expected texts and times rest on three-speakers.xml as the first test reads it.
 */
#include "WindowHarness.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Anna, Bob and Carl; five turns.
const QString threeSpeakers = QStringLiteral("three-speakers.xml");

// Reads each turn's utterance from the workspace's document rather than from the editor, so a test
// sees what really landed in the dialogue, in turn order.
QStringList turnTexts(const MainWindow& window) {
    QStringList texts;
    const DialogueElement& dialogue = window.workspace().doc.dialogue;
    for (int i = 0; i < dialogue.count(); ++i)
        texts << dialogue.item(i).transcription().utterance();
    return texts;
}

} // namespace

class WorkingCycleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Turn 2 shows an empty editor, so typing "new" there and coming back proves each turn keeps
    // its own text: turn 1 gains " more" after "yes", turn 2 holds "new", and turns 3 to 5 stay as
    // loaded.
    void editedTextGoesIntoTheShownTurnOnly() {
        WindowHarness h;
        h.open(h.copyData(threeSpeakers));
        auto* editor = h.find<QPlainTextEdit>("transcriptionEdit");
        auto* turnNumber = h.find<QLabel>("turnNumberLabel");
        QCOMPARE(turnNumber->text(), QStringLiteral("1"));
        QVERIFY(!h.window->isModified());

        // Typing goes in at the caret, so the caret is put at the end for " more" to follow the
        // existing text.
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral(" more"));
        QVERIFY(h.window->isModified());
        h.find<QToolButton>("nextTurnButton")->click();
        QCOMPARE(turnNumber->text(), QStringLiteral("2"));
        QCOMPARE(editor->toPlainText(), QString());
        QTest::keyClicks(editor, QStringLiteral("new"));
        h.find<QToolButton>("previousTurnButton")->click();
        QCOMPARE(editor->toPlainText(), QStringLiteral("hello everyone [SP_2 - Bob] yes more"));
        QCOMPARE(turnTexts(*h.window),
                 (QStringList{QStringLiteral("hello everyone [SP_2 - Bob] yes more"), QStringLiteral("new"),
                              QStringLiteral("and more kat"), QStringLiteral("kat, kat"),
                              QStringLiteral("de katten")}));
    }

    // Nowhere to move without a document; the moves by ten say so on their buttons.
    void theNavigationWaitsForADocument() {
        // Without a document each of the six buttons is disabled, and QVERIFY2 names any one that
        // is not; forward ten also has no icon.
        WindowHarness h;
        for (const char* button : {"back10Button", "previousTurnButton", "previousDoubtfulButton",
                                   "nextDoubtfulButton", "nextTurnButton", "forward10Button"})
            QVERIFY2(!h.find<QToolButton>(button)->isEnabled(), button);
        QCOMPARE(h.find<QToolButton>("back10Button")->text(), QStringLiteral("−10"));
        QCOMPARE(h.find<QToolButton>("forward10Button")->text(), QStringLiteral("+10"));
        QVERIFY(h.find<QToolButton>("forward10Button")->icon().isNull());
        h.open(h.copyData(threeSpeakers));
        QVERIFY(h.find<QToolButton>("forward10Button")->isEnabled());
        QVERIFY(h.find<QToolButton>("previousTurnButton")->isEnabled());
    }

    // Ctrl+M opens the menu of speakers at the caret; Ctrl+Q stays play and stop.
    void addingASpeakerHasAKeyOfItsOwn() {
        // The window is shown so the menu can really pop up, and QTRY_VERIFY waits for it because
        // it opens through the event loop. Opening the menu leaves the flag off; only the chosen
        // speaker's text, inserted into the turn, sets it.
        WindowHarness h;
        h.window->show();
        h.open(h.copyData(threeSpeakers));
        auto* editor = h.find<QPlainTextEdit>("transcriptionEdit");
        auto* speakers = h.find<QMenu>("insertSpeakerMenu");
        QCOMPARE(speakers->title(), QStringLiteral("Add a speaker (Ctrl + M)"));
        QTest::keyClick(editor, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!speakers->isVisible());
        QTest::keyClick(editor, Qt::Key_M, Qt::ControlModifier);
        QTRY_VERIFY(speakers->isVisible());
        QVERIFY(!h.window->isModified());
        speakers->actions().constLast()->trigger();
        speakers->close();
        QVERIFY(editor->toPlainText().contains(speakers->actions().constLast()->text()));
        QVERIFY(h.window->isModified());
    }

    // From turn 1 of five, each row is a click and the turn then shown. Previous from 1 gives 5,
    // next from 5 gives 1, and forward ten from 2 gives 5. Forward ten from 5 and back ten from 2
    // leave the turn where it is. No move changes the document.
    void navigationWrapsAtTheEnds() {
        WindowHarness h;
        h.open(h.copyData(threeSpeakers));
        auto* turnNumber = h.find<QLabel>("turnNumberLabel");
        const struct {
            const char* button;
            const char* shows;
        } steps[] = {{"previousTurnButton", "5"}, {"forward10Button", "5"}, {"nextTurnButton", "1"},
                     {"nextTurnButton", "2"},     {"back10Button", "2"},    {"forward10Button", "5"}};
        for (const auto& step : steps) {
            h.find<QToolButton>(step.button)->click();
            QCOMPARE(turnNumber->text(), QString::fromLatin1(step.shows));
        }
        QVERIFY(!h.window->isModified());
    }

    // After saving, the status line names the file. Moving to another turn keeps it, and the next
    // keystroke empties it.
    void saveTidiesWritesAndClearsTheFlag() {
        WindowHarness h;
        const QString file = h.copyData(threeSpeakers);
        h.open(file);
        auto* editor = h.find<QPlainTextEdit>("transcriptionEdit");
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral("  ..."));
        h.trigger("saveTranscriptAction");
        QVERIFY(!h.window->isModified());
        QCOMPARE(h.find<QLabel>("statusLabel")->text(), QStringLiteral("Saved: ") + file);
        const QByteArray saved = fileBytes(file);
        // The two spaces typed before the dots are not in the file, so the text is tidied before
        // it is written; the first turn is written with id and sequence number 1.
        QVERIFY(saved.contains("yes...</utterance>"));
        QVERIFY(saved.contains("<turn id=\"1\" sequenceNr=\"1\""));
        QVERIFY(h.dialogs.errors.isEmpty());
        // Moving on keeps it, the next change makes it untrue.
        h.find<QToolButton>("nextTurnButton")->click();
        QCOMPARE(h.find<QLabel>("statusLabel")->text(), QStringLiteral("Saved: ") + file);
        QTest::keyClicks(editor, QStringLiteral("x"));
        QCOMPARE(h.find<QLabel>("statusLabel")->text(), QString());
    }

    // Each row gives whether text is typed, the auto-save setting, and the answer queued for the
    // question (NoButton queues none). It then gives whether a question is expected, whether the
    // file on disk changes, whether the close button is used instead of the exit action, and
    // whether the window stays open. For example "auto save" types, asks nothing, writes the file
    // and closes.
    void exitSavesOrAsksOnlyWhenModified_data() {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("autoSave");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("writes");
        QTest::addColumn<bool>("byCloseButton");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("unchanged") << false << true << int(QMessageBox::NoButton) << false << false << false
                                   << false;
        QTest::newRow("auto save") << true << true << int(QMessageBox::NoButton) << false << true << false
                                   << false;
        QTest::newRow("answer no") << true << false << int(QMessageBox::No) << true << false << false
                                   << false;
        QTest::newRow("answer yes") << true << false << int(QMessageBox::Yes) << true << true << false
                                    << false;
        QTest::newRow("answer cancel")
            << true << false << int(QMessageBox::Cancel) << true << false << false << true;
        // Escape, or the question's own close button: the fake answers Cancel, as the real box does.
        QTest::newRow("question closed")
            << true << false << int(QMessageBox::NoButton) << true << false << true << true;
        QTest::newRow("close button saves")
            << true << true << int(QMessageBox::NoButton) << false << true << true << false;
        QTest::newRow("close button asks")
            << true << false << int(QMessageBox::No) << true << false << true << false;
    }
    void exitSavesOrAsksOnlyWhenModified() {
        QFETCH(bool, typed);
        QFETCH(bool, autoSave);
        QFETCH(int, answer);
        QFETCH(bool, asks);
        QFETCH(bool, writes);
        QFETCH(bool, byCloseButton);
        QFETCH(bool, staysOpen);
        WindowHarness h;
        const QString file = h.copyData(threeSpeakers);
        const QByteArray before = fileBytes(file);
        h.window->show();
        h.open(file);
        h.settingsControl<QCheckBox>("autoSaveBox")->setChecked(autoSave);
        const QDir recovery(h.services.recoveryFolder);
        if (typed) {
            QTest::keyClicks(h.find<QPlainTextEdit>("transcriptionEdit"), QStringLiteral("x"));
            h.find<QToolButton>("nextTurnButton")->click(); // a move writes a recovery copy at once
            QTRY_COMPARE(recovery.entryList(QDir::Files).size(), 1);
        }
        if (answer != QMessageBox::NoButton)
            h.dialogs.nextAnswers.enqueue(QMessageBox::StandardButton(answer));
        // close() returns whether the window closed, so it must be false exactly when the window
        // is meant to stay open.
        if (byCloseButton)
            QCOMPARE(h.window->close(), !staysOpen);
        else
            h.trigger("exitAction");
        QCOMPARE(h.window->isVisible(), staysOpen);
        QCOMPARE(h.dialogs.questions.size(), asks ? 1 : 0);
        // The question must offer exactly Yes, No and Cancel.
        if (asks)
            QCOMPARE(h.dialogs.askedButtons.constFirst(),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(fileBytes(file) != before, writes);
        // The work stays, and so does its recovery copy, until it is saved or given up.
        if (staysOpen)
            QVERIFY(h.window->isModified());
        // A closed window leaves no recovery copy, whether it saved, was told No, or never had
        // one; a refused close keeps the copy made after typing.
        QCOMPARE(recovery.entryList(QDir::Files).size(), staysOpen ? 1 : 0);
    }

    // The first answer, Cancel, stops the open before its file dialog, so the first file stays
    // open and modified. Answering Yes saves the first file, with the typed "x" after "yes", and
    // then opens the second.
    void openingAnotherDocumentAsksAboutUnsavedChanges() {
        WindowHarness h;
        const QString first = h.copyData(threeSpeakers);
        const QString second = h.copyData(threeSpeakers, QStringLiteral("second.xml"));
        const QByteArray firstBefore = fileBytes(first);
        h.open(first);
        QTest::keyClicks(h.find<QPlainTextEdit>("transcriptionEdit"), QStringLiteral("x"));

        h.dialogs.nextAnswers.enqueue(QMessageBox::Cancel);
        h.open(second);
        QCOMPARE(h.dialogs.questions.size(), 1);
        QVERIFY(h.dialogs.fileRequests.size() == 1); // only the first open showed its dialog
        QCOMPARE(h.window->transcriptFile(), first);
        QVERIFY(h.window->isModified());
        // The name queued for the cancelled open was never taken; it is cleared so the next open
        // has only its own.
        h.dialogs.nextFileNames.clear();

        h.dialogs.nextAnswers.enqueue(QMessageBox::Yes);
        h.open(second);
        QCOMPARE(h.window->transcriptFile(), second);
        QVERIFY(!h.window->isModified());
        QVERIFY(fileBytes(first) != firstBefore);
        QVERIFY(fileBytes(first).contains("yesx"));
    }

    // Choosing the second speaker from the menu gives the first turn Bob's id and sets the flag.
    // After a save clears the flag, a shift later moves the end of turn 1 and the start of turn 2
    // together, to 10100, and sets it again.
    void everyChangeOfTheDocumentSetsTheFlag() {
        WindowHarness h;
        h.open(h.copyData(threeSpeakers));
        QVERIFY(!h.window->isModified());
        QMenu* speakerMenu = h.find<QMenu>("speakerMenu");
        // The three speakers, a separator and "Name this speaker everywhere…".
        QCOMPARE(speakerMenu->actions().size(), 5);
        QVERIFY(speakerMenu->actions().at(3)->isSeparator());
        speakerMenu->actions().at(1)->trigger();
        QVERIFY(h.window->isModified());
        QCOMPARE(h.find<QLabel>("speakerLabel")->text(), QStringLiteral("SP_2 - Bob"));
        QCOMPARE(h.window->workspace().doc.dialogue.item(0).speakerId(), QStringLiteral("SP_2 - Bob"));

        h.trigger("saveTranscriptAction");
        QVERIFY(!h.window->isModified());
        // The shift buttons are expert controls, so expert mode is switched on first through the
        // settings page.
        h.settingsControl<QCheckBox>("expertModeBox")->setChecked(true);
        h.find<QToolButton>("shiftLaterButton")->click();
        QVERIFY(h.window->isModified());
        QCOMPARE(h.window->workspace().doc.dialogue.item(0).endTime(), 10100);
        QCOMPARE(h.window->workspace().doc.dialogue.item(1).startTime(), 10100);
    }

    void expertViewShowsExactlyTheExpertControls() {
        WindowHarness h;
        h.open(h.copyData(threeSpeakers));
        const char* const expertActions[] = {
            "importJsonAction",       "importCtmAction",          "importSubtitlesAction",
            "makeSubtitlesAction",    "exportForAlignmentAction", "exportWordTranscriptAction",
            "deleteEmptyTurnsAction", "makeTurnPerSpeakerAction", "glueSameSpeakersAction"};
        const char* const everyday[] = {
            "openTranscriptAction", "openSoundFileAction",    "openVideoFileAction", "restructureAllAction",
            "saveTranscriptAction", "saveTranscriptAsAction", "exitAction"};
        auto* tabs = h.find<QTabWidget>("pageTabs");
        auto* support = h.find<QTabWidget>("supportTabs");
        auto* showSpeakers = h.settingsControl<QCheckBox>("showSpeakersBox");
        // True, false, true covers switching on, off, and on again from the state the last pass
        // left.
        for (const bool expert : {true, false, true}) {
            // The speakers box is forced enabled and checked before each switch. The checks below
            // then show that the switch itself unchecks it and enables it only in expert view.
            showSpeakers->setEnabled(true);
            showSpeakers->setChecked(true);
            h.settingsControl<QCheckBox>("expertModeBox")->setChecked(expert);
            for (const char* name : expertActions)
                QVERIFY2(h.find<QAction>(name)->isVisible() == expert, name);
            for (const char* name : everyday)
                QVERIFY2(h.find<QAction>(name)->isVisible(), name);
            // The window is never shown, so isVisibleTo checks each widget's own visibility
            // setting instead of being false throughout.
            QCOMPARE(h.find<QPlainTextEdit>("recognitionView")->isVisibleTo(h.window.get()), expert);
            auto* timeShift = h.find<QGroupBox>("turnShiftGroup");
            QCOMPARE(timeShift->isVisibleTo(timeShift->parentWidget()), expert);
            QCOMPARE(tabs->isTabVisible(tabs->indexOf(h.find<QWidget>("expertLogPage"))), expert);
            QCOMPARE(tabs->isTabVisible(tabs->indexOf(h.find<QWidget>("alignmentPage"))), expert);
            QCOMPARE(support->isTabVisible(support->indexOf(h.find<QWidget>("recognisedWordsPage"))), expert);
            // The support tabs also move to the recognised words page in expert view, and back to
            // the speaker overview without it.
            QCOMPARE(support->currentWidget(),
                     h.find<QWidget>(expert ? "recognisedWordsPage" : "speakerOverviewPage"));
            QCOMPARE(showSpeakers->isEnabled(), expert);
            QVERIFY(!showSpeakers->isChecked());
        }
    }

    // A transcript with no turns opens without an error, with the editor and navigation disabled.
    // Calling nextTurn and shiftShownTurn directly, past the disabled controls, must still change
    // nothing.
    void aDocumentWithoutTurnsOpensIntoAnEmptyTurnView() {
        WindowHarness h;
        h.open(h.copyData(QStringLiteral("no-turns.xml")));
        QVERIFY(h.dialogs.errors.isEmpty());
        QVERIFY(!h.find<QPlainTextEdit>("transcriptionEdit")->isEnabled());
        QVERIFY(!h.find<QWidget>("navigationBar")->isEnabled());
        h.window->nextTurn();
        h.window->shiftShownTurn(ShiftPart::WholeTurn, -100);
        QCOMPARE(h.find<QLabel>("turnCountLabel")->text(), QStringLiteral("Number of turns is: 0"));
        QVERIFY(!h.window->isModified());
    }

    void aTranscriptThatCannotBeReadKeepsTheOpenOne() {
        WindowHarness h;
        const QString good = h.copyData(threeSpeakers);
        QFile broken(h.path(QStringLiteral("broken.xml")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // Only the opening tags, so the file cannot be read as a transcript.
        broken.write("<conversation><dialogue>");
        broken.close();
        h.open(good);
        h.open(broken.fileName());
        QCOMPARE(h.dialogs.errors.size(), 1);
        QVERIFY(h.dialogs.errors.constFirst().contains(QStringLiteral("broken.xml")));
        QCOMPARE(h.window->transcriptFile(), good);
        // The save goes to the still open good file; the broken file keeps exactly the bytes
        // written above.
        h.trigger("saveTranscriptAction");
        QCOMPARE(fileBytes(broken.fileName()), QByteArray("<conversation><dialogue>"));
    }
};

QTEST_MAIN(WorkingCycleTest)
#include "WorkingCycleTest.moc"
