/*
 * Drives the main window's document commands through WindowHarness, with scripted dialogs, and
 * checks the files, captions, footer texts and questions that result. The harness's dialogs object
 * is filled beforehand through queues (file names, choices, answers, dialog callbacks) and records
 * what was asked (questions, offered and default choices, file requests, errors). Each test
 * therefore queues its replies before it triggers an action and inspects the records afterwards.
 * Many tests also run the same operation through quillet-cli on a separate copy of the data and
 * require equal bytes. cliOutput rewrites the cli folder's path so that paths embedded in the
 * output compare equal.
 */
#include "WindowHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Most tests start from a copy of this file, and their expectations depend on its contents: five
// turns, three occurrences of "kat", and the text "hello everyone".
const QString threeSpeakers = QStringLiteral("three-speakers.xml");

// Runs quillet-cli on a copy of the data file in a folder of its own and returns the output's bytes,
// its folder written as the window's folder so that paths inside compare equal.
QByteArray cliOutput(const WindowHarness& h, const QString& dataName, const QStringList& command,
                     const QStringList& extra = {}, const QString& outputName = QStringLiteral("out.txt")) {
    // mkpath also succeeds when the folder already exists, so several calls in one harness are
    // fine.
    QDir(h.dir.path()).mkpath(QStringLiteral("cli"));
    const QString input = h.path(QStringLiteral("cli/") + dataName);
    // QFile::copy does not overwrite an existing file, so the earlier copy is removed first;
    // without this a second call would run on a stale input.
    QFile::remove(input);
    QFile::copy(QStringLiteral(QUILLET_TEST_DATA "/") + dataName, input);
    const QString output = h.path(QStringLiteral("cli/") + outputName);
    QStringList arguments = command;
    // The arguments are the command words, then the input and output paths, then the extras; for
    // example glue, input, output, 3, next.
    arguments << input << output << extra;
    // A failed run returns a marker text instead of stopping, so the comparison that follows fails
    // and shows readable bytes.
    if (runCli(arguments).exitCode != 0)
        return QByteArray("quillet-cli failed");
    // Every occurrence of the cli folder's path becomes the harness folder's path, so
    // "<dir>/cli/a.wav" in the output reads "<dir>/a.wav".
    return fileBytes(output).replace(QDir(h.path(QStringLiteral("cli"))).path().toUtf8(),
                                     h.dir.path().toUtf8());
}

void saveAs(WindowHarness& h, const QString& fileName) {
    // The queued name answers the save-as file dialog, so no real dialog opens.
    h.dialogs.nextFileNames.enqueue(fileName);
    h.trigger("saveTranscriptAsAction");
}

} // namespace

class DocumentCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The caption names the open transcript and shows whether it has changes not yet saved.
    void theCaptionShowsTheTranscriptAndWhetherItIsSaved() {
        WindowHarness h;
        // With no transcript open, the caption is the bare application title.
        QCOMPARE(h.window->windowTitle(), QStringLiteral("Correction of the ASR-results"));
        h.open(h.copyData(threeSpeakers, QStringLiteral("interview.xml")));
        // "[*]" is Qt's placeholder for the modified mark: it stays in windowTitle and is drawn
        // only while windowModified is set.
        QCOMPARE(h.window->windowTitle(), QStringLiteral("interview.xml[*] — Correction of the ASR-results"));
        QVERIFY(!h.window->isWindowModified());
        QTest::keyClicks(h.find<QPlainTextEdit>("transcriptionEdit"), QStringLiteral("x"));
        QVERIFY(h.window->isWindowModified());
        saveAs(h, h.path(QStringLiteral("copy.xml")));
        // Save-as moves the caption to the new file and clears the modified mark.
        QCOMPARE(h.window->windowTitle(), QStringLiteral("copy.xml[*] — Correction of the ASR-results"));
        QVERIFY(!h.window->isWindowModified());
    }

    void importWritesTheTranscriptAndOpensIt() {
        WindowHarness h;
        const QString json = h.copyData(QStringLiteral("bom-and-crlf.json"));
        h.dialogs.nextFileNames.enqueue(json);
        h.trigger("importJsonAction");
        QVERIFY2(h.dialogs.errors.isEmpty(), qPrintable(h.dialogs.errors.join(u'\n')));
        QCOMPARE(h.dialogs.fileRequests.constFirst().selectedFilter, 6);
        // The transcript is written beside the JSON, with the same base name and an .xml
        // extension.
        const QString transcript = h.path(QStringLiteral("bom-and-crlf.xml"));
        QCOMPARE(h.window->transcriptFile(), transcript);
        QCOMPARE(h.find<QLabel>("turnNumberLabel")->text(), QStringLiteral("1"));
        // After the import the correction page shows turn 1 with nothing unsaved, because the file
        // just written is what is open.
        QCOMPARE(h.find<QTabWidget>("pageTabs")->currentWidget(), h.find<QWidget>("correctionPage"));
        QVERIFY(!h.window->isModified());

        QDir(h.dir.path()).mkpath(QStringLiteral("cli"));
        const QString cliJson = h.path(QStringLiteral("cli/bom-and-crlf.json"));
        QFile::copy(json, cliJson);
        // import-json given only an input writes its xml beside that input in the cli folder;
        // after the path rewrite, those bytes must equal the window's.
        QCOMPARE(runCli({QStringLiteral("import-json"), cliJson}).exitCode, 0);
        QCOMPARE(fileBytes(transcript),
                 fileBytes(h.path(QStringLiteral("cli/bom-and-crlf.xml")))
                     .replace(QDir(h.path(QStringLiteral("cli"))).path().toUtf8(), h.dir.path().toUtf8()));
    }

    // Importing again where the transcript exists: opening the corrected transcript is the default,
    // replacing it has to be chosen, and closing the question does neither.
    void importOffersTheExistingTranscriptFirst() {
        // OpenIt, ReplaceIt and CancelIt are 0, 1 and 2, the indices of the three offered choices,
        // which is why int(answer) is queued; CloseTheQuestion queues nothing.
        enum Answer { OpenIt, ReplaceIt, CancelIt, CloseTheQuestion };
        for (const Answer answer : {OpenIt, ReplaceIt, CancelIt, CloseTheQuestion}) {
            WindowHarness h;
            const QString ctm = h.copyData(QStringLiteral("three-words-two-speakers.ctm"));
            const QString existing =
                h.copyData(threeSpeakers, QStringLiteral("three-words-two-speakers.xml"));
            const QByteArray before = fileBytes(existing);

            h.dialogs.nextFileNames.enqueue(ctm);
            if (answer != CloseTheQuestion)
                h.dialogs.nextChoices.enqueue(int(answer));
            h.trigger("importCtmAction");
            // Exactly one question is asked per run, and it names the existing transcript.
            QCOMPARE(h.dialogs.questions.size(), 1);
            QVERIFY(h.dialogs.questions.constFirst().contains(existing));
            QCOMPARE(h.dialogs.offeredChoices.constFirst(),
                     (QStringList{QStringLiteral("Open the existing transcript"),
                                  QStringLiteral("Replace it"), QStringLiteral("Cancel")}));
            // Index 0, "Open the existing transcript", is the default.
            QCOMPARE(h.dialogs.defaultChoices.constFirst(), 0);
            QVERIFY2(h.dialogs.errors.isEmpty(), qPrintable(h.dialogs.errors.join(u'\n')));
            if (answer == ReplaceIt) {
                QVERIFY(fileBytes(existing) != before);
                // Replacing rebuilds the file from the CTM, which gives 2 turns; opening the
                // existing file keeps the 5 turns of three-speakers.xml.
                QCOMPARE(h.window->workspace().turnCount(), 2);
            } else {
                QCOMPARE(fileBytes(existing), before);
            }
            if (answer == OpenIt)
                QCOMPARE(h.window->workspace().turnCount(), 5);
            // Cancelling or closing the question leaves no document open.
            QCOMPARE(h.window->hasDocument(), answer == OpenIt || answer == ReplaceIt);
            if (h.window->hasDocument()) {
                QCOMPARE(h.window->transcriptFile(), existing);
                QVERIFY(!h.window->isModified());
            }
        }
    }

    // Another program changes or removes the open transcript; the footer says so at once, and the
    // next save asks before it writes. Each answer does what it says and nothing else.
    void aSaveNeverOverwritesAnotherProgramsChangeWithoutAsking_data() {
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("choice"); // -1: the question is closed
        QTest::newRow("changed, overwrite") << false << 0;
        QTest::newRow("changed, save as") << false << 1;
        QTest::newRow("changed, cancel") << false << 2;
        QTest::newRow("changed, question closed") << false << -1;
        QTest::newRow("removed, save") << true << 0;
        QTest::newRow("removed, save as") << true << 1;
        QTest::newRow("removed, cancel") << true << 2;
    }
    void aSaveNeverOverwritesAnotherProgramsChangeWithoutAsking() {
        QFETCH(bool, removed);
        QFETCH(int, choice);
        WindowHarness h;
        const QString file = h.copyData(threeSpeakers);
        const QString elsewhere = h.path(QStringLiteral("elsewhere.xml"));
        h.open(file);
        auto* editor = h.find<QPlainTextEdit>("transcriptionEdit");
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral(" mine"));

        // theirs is the same file with a single edit, so it differs from the original and from the
        // user's save, and each can be recognised.
        const QByteArray theirs = fileBytes(file).replace("hello everyone", "hello, everyone");
        if (removed) {
            QVERIFY(QFile::remove(file));
        } else {
            QSaveFile other(file); // as editors and sync tools write: a new file renamed over the old
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write(theirs);
            QVERIFY(other.commit());
        }
        const QString told = removed ? QStringLiteral("was removed by another program")
                                     : QStringLiteral("was changed by another program");
        // QTRY_VERIFY2 keeps processing events and retries for a while, because the window notices
        // the outside change only once the event loop runs.
        QTRY_VERIFY2(h.find<QLabel>("statusLabel")->text().contains(told),
                     qPrintable(h.find<QLabel>("statusLabel")->text()));
        QVERIFY(h.window->isModified()); // the work is untouched

        if (choice >= 0)
            h.dialogs.nextChoices.enqueue(choice);
        if (choice == 1)
            h.dialogs.nextFileNames.enqueue(elsewhere);
        h.trigger("saveTranscriptAction");
        // One question comes before anything is written, with the wording chosen by whether the
        // file was removed or changed.
        QCOMPARE(h.dialogs.questions.size(), 1);
        QCOMPARE(h.dialogs.questions.constFirst(),
                 file + (removed ? QStringLiteral(" was removed by another program since you opened it.")
                                 : QStringLiteral(" was changed by another program since you opened it.")));
        QCOMPARE(h.dialogs.offeredChoices.constFirst(),
                 (QStringList{removed ? QStringLiteral("Save") : QStringLiteral("Overwrite"),
                              QStringLiteral("Save as…"), QStringLiteral("Cancel")}));
        // The default is index 2, Cancel, so taking the default writes nothing.
        QCOMPARE(h.dialogs.defaultChoices.constFirst(), 2);

        const bool savedHere = choice == 0;
        const bool savedElsewhere = choice == 1;
        // Only the two saving answers clear the modified state.
        QCOMPARE(h.window->isModified(), !savedHere && !savedElsewhere);
        QCOMPARE(h.window->transcriptFile(), savedElsewhere ? elsewhere : file);
        QCOMPARE(QFile::exists(elsewhere), savedElsewhere);
        if (savedHere) {
            // The user's " mine" follows the shown turn's last word "yes", so the saved file holds
            // the user's version.
            QVERIFY(fileBytes(file).contains(" yes mine</utterance>"));
            if (!removed) // the other program's version is the backup
                QCOMPARE(fileBytes(file + QStringLiteral(".bak")), theirs);
        } else if (removed) {
            // Cancelling after a removal leaves no file at all.
            QVERIFY(!QFile::exists(file));
        } else {
            // Cancelling, or closing the question, leaves the other program's bytes untouched.
            QCOMPARE(fileBytes(file), theirs);
        }

        // What was just saved is what the next save compares with: it does not ask again.
        if (savedHere || savedElsewhere) {
            QTest::keyClicks(editor, QStringLiteral(" again"));
            h.trigger("saveTranscriptAction");
            // The question count is still 1, so the second save wrote without asking.
            QCOMPARE(h.dialogs.questions.size(), 1);
            QVERIFY(!h.window->isModified());
        }
    }

    // The real message boxes: Escape presses Cancel, and their texts are never taken for markup.
    void questionsTakeEscapeAsCancelAndShowPlainText() {
        // Uses the real QtUserDialogs. The message contains tags, which would disappear if the
        // text were read as rich text.
        QtUserDialogs dialogs;
        const QString message = QStringLiteral("its root element is <transcript>, not <conversation>");
        QString shownText;
        Qt::TextFormat shownFormat = Qt::AutoText;
        const auto pressEscapeWhenShown = [&] {
            // A zero-delay single shot runs inside the modal box's own event loop after the box is
            // shown; that is why it is armed before ask or choose is called.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                shownText = box->text();
                shownFormat = box->textFormat();
                QTest::keyClick(box, Qt::Key_Escape);
            });
        };
        pressEscapeWhenShown();
        // Among Yes, No and Cancel, Escape must give Cancel.
        QCOMPARE(dialogs.ask(nullptr, QMessageBox::Warning, message,
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes),
                 QMessageBox::Cancel);
        QCOMPARE(shownText, message);
        QCOMPARE(shownFormat, Qt::PlainText);

        pressEscapeWhenShown();
        // With the three labels, Escape must give index 2, the Cancel label.
        QCOMPARE(dialogs.choose(
                     nullptr, message,
                     {QStringLiteral("Overwrite"), QStringLiteral("Save as…"), QStringLiteral("Cancel")}, 2,
                     2),
                 2);
        QCOMPARE(shownFormat, Qt::PlainText);
    }

    // A file without a single cue gives one error, no transcript and no open document.
    void anImportThatFindsNothingSaysSoAndOpensNothing() {
        WindowHarness h;
        const QString notes = h.path(QStringLiteral("notes.srt"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just some notes\n");
        file.close();
        h.dialogs.nextFileNames.enqueue(notes);
        h.trigger("importSubtitlesAction");
        QCOMPARE(h.dialogs.errors.size(), 1);
        QVERIFY2(h.dialogs.errors.constFirst().contains(QStringLiteral("holds no cues")),
                 qPrintable(h.dialogs.errors.constFirst()));
        QVERIFY(!QFile::exists(h.path(QStringLiteral("notes.xml"))));
        QVERIFY(!h.window->hasDocument());
    }

    void blocksAnImportSkippedAreNamedInTheFooter() {
        WindowHarness h;
        const QString vtt = h.copyData(QStringLiteral("style-block-with-blank-line.vtt"));
        h.dialogs.nextFileNames.enqueue(vtt);
        h.trigger("importSubtitlesAction");
        QVERIFY2(h.dialogs.errors.isEmpty(), qPrintable(h.dialogs.errors.join(u'\n')));
        const QString transcript = h.path(QStringLiteral("style-block-with-blank-line.xml"));
        QCOMPARE(h.window->transcriptFile(), transcript);
        QCOMPARE(fileBytes(transcript).count("<turn "), 6);
        // Both notes share the footer, joined by an em dash: first the recording that was not
        // loaded, then the skipped block with its line number.
        QCOMPARE(
            h.find<QLabel>("statusLabel")->text(),
            QStringLiteral("The AV-file style-block-with-blank-line.wav was not loaded \u2014 "
                           "style-block-with-blank-line.vtt: 1 block that is no cue was skipped (line 7)"));

        // Without the automatic loading of the recording the note stands alone; a clean file adds
        // none.
        h.settingsControl<QCheckBox>("autoLoadRecordingBox")->setChecked(false);
        const QString stray = h.path(QStringLiteral("stray.vtt"));
        QFile file(stray);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("WEBVTT\n\nstray\n\n00:01.000 --> 00:02.000\nx\n\nmore\ntext\n");
        file.close();
        h.dialogs.nextFileNames.enqueue(stray);
        h.trigger("importSubtitlesAction");
        QCOMPARE(h.find<QLabel>("statusLabel")->text(),
                 QStringLiteral("stray.vtt: 2 blocks that are no cue were skipped (lines 3, 8)"));
        h.dialogs.nextFileNames.enqueue(h.copyData(QStringLiteral("three-cues.srt")));
        h.trigger("importSubtitlesAction");
        QCOMPARE(h.window->transcriptFile(), h.path(QStringLiteral("three-cues.xml")));
        // The clean import neither adds a note nor clears the one left from stray.vtt.
        QCOMPARE(h.find<QLabel>("statusLabel")->text(),
                 QStringLiteral("stray.vtt: 2 blocks that are no cue were skipped (lines 3, 8)"));
    }

    void theLanguageOfNewTranscriptsIsChosenOnTheSettingsPageAndKept() {
        WindowHarness h;
        auto* box = h.settingsControl<QComboBox>("transcriptLanguageBox");
        QCOMPARE(box->accessibleName(), QStringLiteral("Language of new transcripts"));
        // New transcripts are in "nl" until the user chooses otherwise.
        QCOMPARE(box->currentData().toString(), QStringLiteral("nl"));
        box->setCurrentIndex(box->findData(QStringLiteral("en")));

        h.dialogs.nextFileNames.enqueue(h.copyData(QStringLiteral("three-words-two-speakers.ctm")));
        h.trigger("importCtmAction");
        // The CTM import writes the chosen language into the dialogue element.
        QVERIFY(fileBytes(h.path(QStringLiteral("three-words-two-speakers.xml")))
                    .contains("<dialogue language=\"en\">"));
        // A JSON that names its language keeps it.
        h.dialogs.nextFileNames.enqueue(h.copyData(QStringLiteral("language-member.json")));
        h.trigger("importJsonAction");
        QVERIFY(
            fileBytes(h.path(QStringLiteral("language-member.xml"))).contains("<dialogue language=\"nl\">"));
        QVERIFY2(h.dialogs.errors.isEmpty(), qPrintable(h.dialogs.errors.join(u'\n')));

        h.window->close();
        WindowHarness next;
        next.services.settingsFile = h.services.settingsFile;
        // A new window on the same settings file must show "en", so the choice outlives the first
        // window.
        next.window = std::make_unique<MainWindow>(next.services);
        QCOMPARE(next.settingsControl<QComboBox>("transcriptLanguageBox")->currentData().toString(),
                 QStringLiteral("en"));
    }

    void importAsksAboutUnsavedChangesFirstAndCancelChangesNothing() {
        WindowHarness h;
        const QString file = h.copyData(threeSpeakers);
        h.open(file);
        QTest::keyClicks(h.find<QPlainTextEdit>("transcriptionEdit"), QStringLiteral("x"));
        // Cancel on the unsaved-changes question stops the import before its file dialog: the only
        // file request counted is the open of the transcript.
        h.dialogs.nextAnswers.enqueue(QMessageBox::Cancel);
        h.trigger("importSubtitlesAction");
        QCOMPARE(h.dialogs.questions.size(), 1);
        QCOMPARE(h.dialogs.fileRequests.size(), 1); // the open dialog of the transcript only
        QCOMPARE(h.window->transcriptFile(), file);
        QVERIFY(h.window->isModified());

        // Answering No lets the import go on to its file dialog. With no name queued, that dialog
        // is cancelled and the transcript stays open.
        h.dialogs.nextAnswers.enqueue(QMessageBox::No);
        h.trigger("importSubtitlesAction"); // the dialog is cancelled
        QCOMPARE(h.dialogs.fileRequests.size(), 2);
        QCOMPARE(h.window->transcriptFile(), file);
    }

    void restructureAsksThenRebuildsAsTheBatchToolDoes() {
        WindowHarness h;
        const QString file = h.copyData(threeSpeakers);
        h.open(file);
        // No leaves the document as it was: unmodified, with five turns.
        h.dialogs.nextAnswers.enqueue(QMessageBox::No);
        h.trigger("restructureAllAction");
        QVERIFY(!h.window->isModified());
        QCOMPARE(h.window->workspace().turnCount(), 5);

        h.dialogs.nextAnswers.enqueue(QMessageBox::Yes);
        h.trigger("restructureAllAction");
        QVERIFY(h.window->isModified());
        QCOMPARE(h.find<QLabel>("turnCountLabel")->text(),
                 QStringLiteral("Number of turns is: %1").arg(h.window->workspace().doc.turnCount()));
        saveAs(h, h.path(QStringLiteral("out.xml")));
        // The window's result, saved, must equal what the restructure command writes.
        QCOMPARE(fileBytes(h.path(QStringLiteral("out.xml"))),
                 cliOutput(h, threeSpeakers, {QStringLiteral("restructure")}, {}, QStringLiteral("out.xml")));
    }

    void subCommandsRunWithoutAsking() {
        WindowHarness h;
        h.open(h.copyData(threeSpeakers));
        h.trigger("deleteEmptyTurnsAction");
        // Unlike restructureAllAction, this single step asks no question.
        QVERIFY(h.dialogs.questions.isEmpty());
        saveAs(h, h.path(QStringLiteral("out.xml")));
        // The delete-empty step of restructure is the command-line equivalent of
        // deleteEmptyTurnsAction.
        QCOMPARE(fileBytes(h.path(QStringLiteral("out.xml"))),
                 cliOutput(h, threeSpeakers, {QStringLiteral("restructure")},
                           {QStringLiteral("--step"), QStringLiteral("delete-empty")},
                           QStringLiteral("out.xml")));
    }

    void glueJoinsTheShownTurnWithItsNeighbour() {
        WindowHarness h;
        h.open(h.copyData(threeSpeakers));
        h.window->nextTurn();
        // Two steps from turn 1 reach turn 3, which matches the "glue 3 next" arguments below.
        h.window->nextTurn();
        h.trigger("glueWithNextAction");
        QVERIFY(h.window->isModified());
        QCOMPARE(h.find<QPlainTextEdit>("transcriptionEdit")->toPlainText(),
                 QStringLiteral("and more kat kat, kat"));
        saveAs(h, h.path(QStringLiteral("out.xml")));
        QCOMPARE(fileBytes(h.path(QStringLiteral("out.xml"))),
                 cliOutput(h, threeSpeakers, {QStringLiteral("glue")},
                           {QStringLiteral("3"), QStringLiteral("next")}, QStringLiteral("out.xml")));
    }

    void searchAndReplaceReportsAndShowsTheShownTurnAgain() {
        WindowHarness h;
        h.open(h.copyData(threeSpeakers));
        h.settingsControl<QCheckBox>("expertModeBox")->setChecked(true);
        h.dialogs.nextDialogs.enqueue([](QDialog& dialog) {
            // The search and replacement texts carry blanks and a tab, but the log quotes "kat"
            // and "poes", and the result equals the command line run with the plain words.
            dialog.findChild<QLineEdit*>(QStringLiteral("searchEdit"))->setText(QStringLiteral(" kat\t"));
            dialog.findChild<QLineEdit*>(QStringLiteral("replaceEdit"))->setText(QStringLiteral("poes "));
            return int(QDialog::Accepted);
        });
        h.trigger("searchReplaceAction");
        h.showPage("expertLogPage");
        QVERIFY(h.find<QPlainTextEdit>("expertLog")
                    ->toPlainText()
                    .endsWith(QStringLiteral("3 replacements of \"kat\" by \"poes\"")));
        QVERIFY(h.window->isModified());
        saveAs(h, h.path(QStringLiteral("out.xml")));
        QCOMPARE(fileBytes(h.path(QStringLiteral("out.xml"))),
                 cliOutput(h, threeSpeakers, {QStringLiteral("replace")},
                           {QStringLiteral("kat"), QStringLiteral("poes")}, QStringLiteral("out.xml")));

        // No dialog callback is queued, so the dialog is cancelled and the log keeps a single
        // report.
        h.trigger("searchReplaceAction"); // no answer: the dialog is cancelled
        QCOMPARE(h.find<QPlainTextEdit>("expertLog")->toPlainText().count(QStringLiteral("replacements")), 1);
    }

    void makeSubtitlesAlignsReportsAndWritesTheChosenFile() {
        WindowHarness h;
        h.open(h.copyData(threeSpeakers));
        const QString status = h.find<QLabel>("statusLabel")->text();
        // Even with the save cancelled, the alignment runs and is logged, the expert log page is
        // shown, and the footer is left unchanged.
        h.dialogs.nextFileNames.enqueue(QString()); // the save dialog is cancelled
        h.trigger("makeSubtitlesAction");
        QVERIFY(h.find<QPlainTextEdit>("expertLog")
                    ->toPlainText()
                    .startsWith(QStringLiteral("Needleman-Wunsch over 5 turns")));
        QCOMPARE(h.find<QTabWidget>("pageTabs")->currentWidget(), h.find<QWidget>("expertLogPage"));
        QCOMPARE(h.find<QLabel>("statusLabel")->text(), status);
        // The proposed name is the transcript's base name with .srt.
        QCOMPARE(h.dialogs.fileRequests.last().proposedName, QStringLiteral("three-speakers.srt"));

        WindowHarness fresh;
        fresh.open(fresh.copyData(threeSpeakers));
        const QString srt = fresh.path(QStringLiteral("out.srt"));
        fresh.dialogs.nextFileNames.enqueue(srt);
        fresh.trigger("makeSubtitlesAction");
        QCOMPARE(fresh.find<QLabel>("statusLabel")->text(), QStringLiteral("Subtitles saved as: ") + srt);
        QCOMPARE(fileBytes(srt), cliOutput(fresh, threeSpeakers, {QStringLiteral("subtitles")}, {},
                                           QStringLiteral("out.srt")));
        QVERIFY(fresh.window->isModified()); // the alignment changed the word lists
    }

    void theTextExportsWriteWhatTheBatchToolWrites() {
        WindowHarness h;
        h.open(h.copyData(threeSpeakers));
        h.settingsControl<QCheckBox>("expertModeBox")->setChecked(true);
        // The word transcript export stays disabled until the export for alignment has been done.
        QVERIFY(!h.find<QAction>("exportWordTranscriptAction")->isEnabled());
        const QString fa = h.path(QStringLiteral("fa.txt"));
        h.dialogs.nextFileNames.enqueue(fa);
        h.trigger("exportForAlignmentAction");
        QCOMPARE(h.dialogs.fileRequests.last().proposedName, QStringLiteral("three-speakers.txt"));
        QCOMPARE(fileBytes(fa),
                 cliOutput(h, threeSpeakers, {QStringLiteral("fa-export")}, {}, QStringLiteral("fa.txt")));
        // Once the alignment export is done, the word transcript export is enabled.
        QVERIFY(h.find<QAction>("exportWordTranscriptAction")->isEnabled());
        QCOMPARE(h.find<QLabel>("statusLabel")->text(), QStringLiteral("FAexport file saved as: ") + fa);

        const QString word = h.path(QStringLiteral("w.txt"));
        h.dialogs.nextFileNames.enqueue(word);
        h.trigger("exportWordTranscriptAction");
        QCOMPARE(h.dialogs.fileRequests.last().proposedName, QStringLiteral("three-speakers_word.txt"));
        QCOMPARE(fileBytes(word),
                 cliOutput(h, threeSpeakers, {QStringLiteral("transcript")}, {}, QStringLiteral("w.txt")));
        h.showPage("wordTranscriptPage");
        QCOMPARE(h.find<QLabel>("wordTranscriptFileLabel")->text(), QStringLiteral("Saved as: ") + word);
        // After the export the shown turn is the first, and nothing is left unsaved.
        QCOMPARE(h.window->workspace().doc.turnIndex, 0);
        QVERIFY(!h.window->isModified());
    }

    void typedTextTakesPartInTheExports() {
        WindowHarness h;
        h.open(h.copyData(threeSpeakers));
        auto* editor = h.find<QPlainTextEdit>("transcriptionEdit");
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral(" typed"));
        const QString fa = h.path(QStringLiteral("fa.txt"));
        h.dialogs.nextFileNames.enqueue(fa);
        h.trigger("exportForAlignmentAction");
        // The text typed in the editor, after the shown turn's "yes", is in the export without a
        // save first.
        QVERIFY(fileBytes(fa).contains("yes typed"));
    }

    void commandsWithoutADocumentSaySo() {
        WindowHarness h;
        // For each command without a document, some footer text must appear. Afterwards the checks
        // require that neither command asked for a file or showed an error.
        for (const char* command : {"makeSubtitlesAction", "exportForAlignmentAction"}) {
            h.find<QLabel>("statusLabel")->clear();
            h.trigger(command);
            QVERIFY2(!h.find<QLabel>("statusLabel")->text().isEmpty(), command);
        }
        QVERIFY(h.dialogs.fileRequests.isEmpty());
        QVERIFY(h.dialogs.errors.isEmpty());
    }
};

QTEST_MAIN(DocumentCommandsTest)
#include "DocumentCommandsTest.moc"
