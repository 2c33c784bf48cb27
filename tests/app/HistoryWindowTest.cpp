/*
 * Tests the window's undo and redo through its Edit actions, its editor keys and its modified
 * flag, each test driving a fresh WindowHarness. A test opens a copy of the three-speakers
 * transcript, runs a command, then compares what a save writes against saves taken before and
 * after. The anonymous helpers find actions by object name, save over the open file and read the
 * shown turn number. Saving between steps moves the saved state, and the modified flag is then
 * checked against it.
 */
#include "WindowHarness.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <functional>

namespace {

// Anna, Bob and Carl; five turns.
const QString threeSpeakers = QStringLiteral("three-speakers.xml");

// findChild looks actions up by object name, so a renamed action gives null here and the test
// crashes instead of failing cleanly.
QAction* action(WindowHarness& h, const char* name) {
    return h.window->findChild<QAction*>(QString::fromLatin1(name));
}

// Saves over the open file (F2) and gives back what was written.
QByteArray saved(WindowHarness& h) {
    h.trigger("saveTranscriptAction");
    return fileBytes(h.window->transcriptFile());
}

// three-speakers.xml with a recording beside it, so that a shown turn plays.
void openWithRecording(WindowHarness& h) {
    // The copy's empty uri attribute is filled with the temporary folder, so the window finds the
    // copied wav next to the transcript and a shown turn can play.
    const QString transcript = h.copyData(threeSpeakers);
    h.copyData(QStringLiteral("plain-pcm16-mono.wav"), QStringLiteral("three-speakers.wav"));
    QByteArray xml = fileBytes(transcript);
    xml.replace("uri=\"\"", "uri=\"" + h.dir.path().toUtf8() + "/\"");
    QFile file(transcript);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();
    h.open(transcript);
}

QString shownTurnNumber(WindowHarness& h) {
    return h.find<QLabel>("turnNumberLabel")->text();
}

} // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each command: the Edit menu names it, undo gives back what a save wrote before it and shows its
    // turn playing, redo what a save wrote after it.
    void eachCommandIsUndoneAndRedoneExactly() {
        // step is both the text the Undo and Redo actions append and the status text after them;
        // firstTurn is the turn number the test expects on show after undo.
        struct Case {
            const char* step;
            std::function<void(WindowHarness&)> command;
            const char* firstTurn;
        };
        const Case cases[] = {
            {"Edit turn 3",
             [](WindowHarness& h) {
                 h.find<QPlainTextEdit>("transcriptionEdit")->setPlainText(QStringLiteral("new words"));
                 h.window->nextTurn();
             },
             "3"},
            {"Glue with next turn", [](WindowHarness& h) { h.trigger("glueWithNextAction"); }, "3"},
            {"Glue with previous turn", [](WindowHarness& h) { h.trigger("glueWithPreviousAction"); }, "2"},
            {"Speaker of turn 3",
             [](WindowHarness& h) { h.find<QMenu>("speakerMenu")->actions().constFirst()->trigger(); }, "3"},
            {"Move the start of turn 3",
             [](WindowHarness& h) { h.window->shiftShownTurn(ShiftPart::StartTime, -500); }, "3"},
            {"Restructure",
             [](WindowHarness& h) {
                 h.dialogs.nextAnswers.enqueue(QMessageBox::Yes);
                 h.trigger("restructureAllAction");
             },
             "1"},
            {"Replace 'kat' by 'poes' (2 turns)",
             [](WindowHarness& h) {
                 h.dialogs.nextDialogs.enqueue([](QDialog& dialog) {
                     dialog.findChild<QLineEdit*>(QStringLiteral("searchEdit"))
                         ->setText(QStringLiteral("kat"));
                     dialog.findChild<QLineEdit*>(QStringLiteral("replaceEdit"))
                         ->setText(QStringLiteral("poes"));
                     return int(QDialog::Accepted);
                 });
                 h.trigger("searchReplaceAction");
             },
             "3"},
            {"Save All Speakers", [](WindowHarness& h) { h.window->saveAllSpeakers(); }, "1"},
        };
        // Each case gets a new harness, so no history or saved state carries over from the case
        // before it.
        for (const Case& c : cases) {
            WindowHarness h;
            openWithRecording(h);
            // Two steps forward put turn 3 on show, which most cases act on.
            h.window->nextTurn();
            h.window->nextTurn();
            const QByteArray before = saved(h);
            QVERIFY(!action(h, "undoAction")->isEnabled());
            QCOMPARE(action(h, "undoAction")->text(), QStringLiteral("&Undo"));

            // The save just before this call marks the state as saved, so the command must set the
            // modified flag again.
            c.command(h);
            QVERIFY2(h.window->isModified(), c.step);
            QCOMPARE(action(h, "undoAction")->text(), QStringLiteral("&Undo ") + QString::fromUtf8(c.step));
            const QByteArray after = saved(h);
            QVERIFY2(after != before, c.step);

            // Clearing the recorded calls means the play() check below can only be met by a call
            // made during undo.
            h.player.calls.clear();
            h.trigger("undoAction");
            QCOMPARE(h.find<QLabel>("statusLabel")->text(),
                     QStringLiteral("Undone: ") + QString::fromUtf8(c.step));
            QCOMPARE(shownTurnNumber(h), QString::fromLatin1(c.firstTurn));
            QVERIFY2(h.player.calls.contains(QStringLiteral("play()")), c.step);
            // The file was last saved at the state after the command, so undoing it leaves the
            // window modified.
            QVERIFY2(h.window->isModified(), c.step);
            QCOMPARE(action(h, "redoAction")->text(), QStringLiteral("&Redo ") + QString::fromUtf8(c.step));
            // Saving here moves the saved state back to before; redo and a further save must still
            // rebuild the exact bytes of after.
            QCOMPARE(saved(h), before);

            h.trigger("redoAction");
            QCOMPARE(h.find<QLabel>("statusLabel")->text(),
                     QStringLiteral("Redone: ") + QString::fromUtf8(c.step));
            QCOMPARE(saved(h), after);
        }
    }

    // Ctrl+Z in the editor takes back typing first, then the document's steps; Ctrl+Shift+Z and
    // Ctrl+Y go the same way forward.
    void theEditorsKeysFallThroughIntoTheHistory() {
        // The window is shown and activated so that the simulated key clicks reach the focused
        // editor.
        WindowHarness h;
        h.window->show();
        h.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        h.open(h.copyData(threeSpeakers));
        h.window->nextTurn();
        h.window->nextTurn();
        // Gluing turn 3 with turn 4 takes the count from 5 to 4, and the typing below goes on top
        // of that step.
        h.trigger("glueWithNextAction");
        QCOMPARE(h.window->workspace().turnCount(), 4);
        auto* editor = h.find<QPlainTextEdit>("transcriptionEdit");
        const QString glued = editor->toPlainText();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral(" typed"));
        QCOMPARE(action(h, "undoAction")->text(), QStringLiteral("&Undo typing"));

        // The first Ctrl+Z only takes back the typed text; the glue stays.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->toPlainText(), glued);
        QCOMPARE(h.window->workspace().turnCount(), 4);
        // With no typing left to take back, the second Ctrl+Z undoes the glue and turn 3 shows its
        // own text again.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h.window->workspace().turnCount(), 5);
        QCOMPARE(editor->toPlainText(), QStringLiteral("and more kat"));
        QVERIFY(editor->hasFocus());

        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(h.window->workspace().turnCount(), 4);
        QCOMPARE(editor->toPlainText(), glued);
        // The test expects the count to stay at 4 after this Ctrl+Z and Ctrl+Y pair, so Ctrl+Y
        // redoes the step that was just undone.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(h.window->workspace().turnCount(), 4);

        // Outside the editor the keys work on the history.
        h.find<QToolButton>("nextTurnButton")->setFocus();
        QTest::keyClick(h.find<QToolButton>("nextTurnButton"), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h.window->workspace().turnCount(), 5);
    }

    // Undo back to the saved state clears the modified flag; past it either way sets it again.
    void theModifiedFlagFollowsTheHistory() {
        // Sequence: glue, save (saved at the glued state), shift an end time; the flag must be
        // clear only while the history stands at the glued state.
        WindowHarness h;
        h.open(h.copyData(threeSpeakers));
        h.trigger("glueWithNextAction");
        h.trigger("saveTranscriptAction");
        QVERIFY(!h.window->isModified());
        h.window->shiftShownTurn(ShiftPart::EndTime, 100);
        QVERIFY(h.window->isModified());
        h.trigger("undoAction");
        QVERIFY(!h.window->isModified());
        h.trigger("undoAction");
        QVERIFY(h.window->isModified());
        h.trigger("redoAction");
        QVERIFY(!h.window->isModified());
        // Redo is still enabled at the saved state because the shift is still ahead of it.
        QVERIFY(action(h, "redoAction")->isEnabled());
        h.trigger("redoAction");
        QVERIFY(h.window->isModified());
        QVERIFY(!action(h, "redoAction")->isEnabled());
        QCOMPARE(action(h, "redoAction")->text(), QStringLiteral("&Redo"));
    }
};

QTEST_MAIN(HistoryWindowTest)
#include "HistoryWindowTest.moc"
