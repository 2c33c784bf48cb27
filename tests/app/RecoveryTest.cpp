/*
 * Tests crash recovery by running the main window in a child process of this same test program,
 * killing it with SIGKILL and then checking, from a window in the parent, what the shared recovery
 * folder holds. main turns the program into a child when it gets exactly a mode, a transcript path
 * and a recovery folder path; otherwise it runs the RecoveryTest slots. Each child prints one line
 * and flushes it once it has reached the state it should be killed in, and startChild waits for
 * that line. The child gets the transcript and recovery folder paths as arguments, and the parent
 * reads nothing from it but that first output line.
 */
#include "WindowHarness.h"

#include "document/TranscriptElements.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QToolButton>
#include <csignal>
#include <cstdio>

// The kill tests run the window in a child process of this program, started with one of these
// arguments, and kill it.
namespace {

// Mode of the child that edits turns 3 and 4 and then idles in the event loop until it is killed.
const char editChild[] = "--edit-then-wait";
// Mode of the child that types and moves to the next turn in an endless loop.
const char churnChild[] = "--write-copies-without-end";

// Five turns: texts "hello everyone [SP_2 - Bob] yes", "", "and more kat", "kat, kat", "de katten".
const QString threeSpeakers = QStringLiteral("three-speakers.xml");

// Builds the child's window on fakes. The settings, dictionary and word list paths are the
// recovery folder's path with a suffix, so they lie beside that folder and not in it, where the
// parent's listings of its files would count them.
struct Child {
    MainWindow::Services services;
    FakeUserDialogs dialogs;
    FakeMediaPlayer player;
    FakeOneShotTimer timer;
    std::unique_ptr<MainWindow> window;
    // The services hold plain pointers to the fake members; window is declared after them, so it
    // is destroyed before they are.
    Child(const QString& recoveryFolder) {
        services.dialogs = &dialogs;
        services.player = &player;
        services.timer = &timer;
        services.recoveryFolder = recoveryFolder;
        services.settingsFile = recoveryFolder + QStringLiteral("-settings.ini");
        services.dictionaryFolder = recoveryFolder + QStringLiteral("-dictionaries");
        services.wordListFile = recoveryFolder + QStringLiteral("-words.txt");
        window = std::make_unique<MainWindow>(services);
    }
    QPlainTextEdit* editor() const {
        return window->findChild<QPlainTextEdit*>(QStringLiteral("transcriptionEdit"));
    }
    // Moving to the end first appends the text to the turn's own, e.g. "and more kat" becomes "and
    // more kat first edit".
    void type(const QString& text) {
        editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor(), text);
    }
};

// Types into turn 3, moves to turn 4, types again, says so and waits to be killed.
int editThenWait(const QString& transcript, const QString& recoveryFolder) {
    Child child(recoveryFolder);
    child.window->openDocument(transcript);
    // Opening shows turn 1, so two moves reach turn 3.
    child.window->nextTurn();
    child.window->nextTurn();
    child.type(QStringLiteral(" first edit"));
    // The parent later expects both edits back with turn 4 shown: turn 3's edit is stored by this
    // move, and turn 4's is still only in the editor.
    child.window->nextTurn();
    child.type(QStringLiteral(" second edit"));
    // The parent's waitForReadyRead returns on this line; without the flush, stdout to a pipe may
    // stay buffered and the parent would wait out its 60 s.
    std::puts("typed");
    std::fflush(stdout);
    // Runs the event loop so the window lives on until SIGKILL ends the process.
    return QApplication::exec();
}

// Writes copy after copy of a long transcript until it is killed.
int writeCopiesWithoutEnd(const QString& transcript, const QString& recoveryFolder) {
    Child child(recoveryFolder);
    child.window->openDocument(transcript);
    std::puts("writing");
    std::fflush(stdout);
    // Each pass appends one digit, 0 to 9 by i % 10, to the shown turn and moves on, so every move
    // leaves a new change to copy; qWait lets the window's events run between moves.
    for (int i = 0;; ++i) {
        child.type(QString::number(i % 10));
        child.window->nextTurn();
        QTest::qWait(5);
    }
}

// Starts this same executable in the given mode with the offscreen platform, so no display is
// needed, waits up to 60 s for the child's first output line and returns the child's process id.
qint64 startChild(const char* mode, const QString& transcript, const QString& folder, QProcess& process) {
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments({QString::fromLatin1(mode), transcript, folder});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start();
    process.waitForStarted();
    process.waitForReadyRead(60000);
    return process.processId();
}

// Calls the POSIX kill from the global namespace, not this function. SIGKILL cannot be caught, so
// the window gets no chance to close normally or remove its copy; the child is then waited for up
// to 10 s.
void kill(QProcess& process) {
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished(10000);
}

// A long transcript: the three-speakers turns many times over.
QString longTranscript(const QString& folder) {
    const QByteArray turns = fileBytes(QStringLiteral(QUILLET_TEST_DATA "/three-speakers.xml"));
    const qsizetype begin = turns.indexOf("<turn ");
    const qsizetype end = turns.lastIndexOf("</dialogue>");
    QByteArray xml = turns.left(begin);
    // The part from the first "<turn " up to "</dialogue>" is repeated 400 times between the
    // unchanged head and tail; five turns each time gives the 2000 turns the churn test counts.
    for (int i = 0; i < 400; ++i)
        xml += turns.mid(begin, end - begin);
    xml += turns.mid(end);
    // Written into the given folder, not the recovery folder, so it is not taken for a copy.
    const QString name = folder + QStringLiteral("/long.xml");
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(xml);
    return name;
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs the kill test twice: the queued answer 0 restores, 1 discards.
    void aKilledRunIsOfferedBackAndRestored_data() {
        QTest::addColumn<bool>("restore");
        QTest::newRow("restore") << true;
        QTest::newRow("discard") << false;
    }
    void aKilledRunIsOfferedBackAndRestored() {
        QFETCH(bool, restore);
        WindowHarness h;
        const QString transcript = h.copyData(threeSpeakers);
        const QByteArray saved = fileBytes(transcript);
        QProcess process;
        startChild(editChild, transcript, h.services.recoveryFolder, process);
        // The child has already typed when startChild returns; the wait gives its window time to
        // write its recovery copy before the kill.
        QTest::qWait(6000);
        kill(process);
        // The kill must leave the transcript untouched: the edits live only in the recovery copy.
        QCOMPARE(fileBytes(transcript), saved);

        h.dialogs.nextChoices.enqueue(restore ? 0 : 1);
        QCOMPARE(h.window->offerRecoveryAtStartUp(), restore);
        // One copy gives one question.
        QCOMPARE(h.dialogs.questions.size(), 1);
        // The folder is named too: the same name may stand in many folders.
        QVERIFY(h.dialogs.questions.constFirst().startsWith(
            QStringLiteral(
                "Quillet was not closed normally. Restore the changes made to three-speakers.xml in ") +
            QDir::toNativeSeparators(QFileInfo(transcript).absolutePath()) + QStringLiteral(" at ")));
        if (restore) {
            // Restore reopens the killed run's file at turn 4 with its edit in the editor; item
            // index 2 is turn 3, which holds the first edit.
            QCOMPARE(h.window->transcriptFile(), transcript);
            QCOMPARE(h.find<QLabel>("turnNumberLabel")->text(), QStringLiteral("4"));
            QCOMPARE(h.find<QPlainTextEdit>("transcriptionEdit")->toPlainText(),
                     QStringLiteral("kat, kat second edit"));
            QCOMPARE(h.window->workspace().doc.dialogue.item(2).transcription().utterance(),
                     QStringLiteral("and more kat first edit"));
            // Restored edits count as unsaved, so saving writes them; the saved file must hold the
            // edit and no "quillet-recovery" text.
            QVERIFY(h.window->isModified());
            h.trigger("saveTranscriptAction");
            QVERIFY(fileBytes(transcript).contains("kat, kat second edit"));
            QVERIFY(!fileBytes(transcript).contains("quillet-recovery"));
        } else {
            // Discard leaves the file as it is on disk: reopened, turn 3 has its old text and
            // nothing is modified.
            h.open(transcript);
            QCOMPARE(h.window->workspace().doc.dialogue.item(2).transcription().utterance(),
                     QStringLiteral("and more kat"));
            QVERIFY(!h.window->isModified());
        }
        h.window->close();
        // Either way the copy is gone once the window closes.
        QVERIFY(QDir(h.services.recoveryFolder).entryList(QDir::Files).isEmpty());
    }

    // Each run kills the churning child 300 to 1799 ms after it starts writing, since
    // bounded(1500) gives 0 to 1499. A copy torn by the kill would fail to read or would load
    // fewer than 2000 turns. seen counts the copies checked over all six runs, and more than three
    // must be seen so the test cannot pass on an empty folder.
    void aKillWhileACopyIsWrittenLeavesAWholeCopy() {
        WindowHarness h;
        const QString transcript = longTranscript(h.dir.path());
        const QString folder = h.services.recoveryFolder;
        int seen = 0;
        for (int run = 0; run < 6; ++run) {
            QProcess process;
            startChild(churnChild, transcript, folder, process);
            QTest::qWait(300 + QRandomGenerator::global()->bounded(1500));
            kill(process);
            // Each run finds the copy of the run before and keeps it aside: every copy must be whole.
            const QStringList copies = QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files);
            for (const QString& name : copies) {
                RecoveryCopy copy;
                // The file name goes into the failure message; copy.path is then loaded as a whole
                // conversation.
                QVERIFY2(RecoveryStore::read(QDir(folder).filePath(name), copy), qPrintable(name));
                const ConversationElement conversation = loadConversation(copy.path);
                QCOMPARE(conversation.dialogue().count(), 2000);
                ++seen;
            }
        }
        QVERIFY(seen > 3);
    }

    // One typed letter and a turn move leave one copy, and QTRY_VERIFY polls until it is there.
    // The copy, and the .bak that saving makes, must have no group or other read bit; the .bak
    // holds the bytes from before the edit.
    void savingKeepsTheOldVersionAndRemovesTheCopy() {
        WindowHarness h;
        const QString transcript = h.copyData(threeSpeakers);
        const QByteArray before = fileBytes(transcript);
        h.open(transcript);
        QTest::keyClicks(h.find<QPlainTextEdit>("transcriptionEdit"), QStringLiteral("x"));
        h.find<QToolButton>("nextTurnButton")->click(); // a move writes a copy at once
        QTRY_VERIFY(QDir(h.services.recoveryFolder).entryList(QDir::Files).size() == 1);
        const QString copy =
            QDir(h.services.recoveryFolder).entryInfoList(QDir::Files).constFirst().absoluteFilePath();
        QCOMPARE(QFile::permissions(copy) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

        h.trigger("saveTranscriptAction");
        h.window->close();
        // Saving and closing remove the copy.
        QVERIFY(QDir(h.services.recoveryFolder).entryList(QDir::Files).isEmpty());
        const QString backup = transcript + QStringLiteral(".bak");
        QCOMPARE(fileBytes(backup), before);
        QCOMPARE(QFile::permissions(backup) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    // Answer 2 puts the recovery off: offerRecoveryAtStartUp returns false and the copy stays.
    void laterKeepsTheCopyForTheNextStart() {
        WindowHarness h;
        const QString transcript = h.copyData(threeSpeakers);
        QProcess process;
        startChild(editChild, transcript, h.services.recoveryFolder, process);
        QTest::qWait(1500); // long enough for the copy the move to turn 4 writes at once
        kill(process);
        h.dialogs.nextChoices.enqueue(2);
        QVERIFY(!h.window->offerRecoveryAtStartUp());
        h.open(transcript); // asked once per run only
        QCOMPARE(h.dialogs.questions.size(), 1);
        QTest::keyClicks(h.find<QPlainTextEdit>("transcriptionEdit"), QStringLiteral("y"));
        // Saving this run's own edit leaves the killed run's copy in place.
        h.trigger("saveTranscriptAction");

        // A second window on the same recovery folder is offered that copy again; answer 0
        // restores turn 3's first edit.
        WindowHarness next;
        next.services.recoveryFolder = h.services.recoveryFolder;
        next.window = std::make_unique<MainWindow>(next.services);
        next.dialogs.nextChoices.enqueue(0);
        QVERIFY(next.window->offerRecoveryAtStartUp());
        QCOMPARE(next.window->workspace().doc.dialogue.item(2).transcription().utterance(),
                 QStringLiteral("and more kat first edit"));
    }
};

// argc 4 is the program name plus mode, transcript and folder; the QApplication is made first
// since both children and the tests need it.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], editChild) == 0)
        return editThenWait(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], churnChild) == 0)
        return writeCopiesWithoutEnd(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    // Otherwise the arguments go to QTest, so its usual command-line options work.
    RecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RecoveryTest.moc"
