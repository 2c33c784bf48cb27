/*
 * Tests spell checking in the transcript editor with small test dictionaries written into the
 * harness's dictionary folder. Marks are read back as wave-underlined format ranges of the
 * editor's text layout, and the editor's context menu is opened by emitting
 * customContextMenuRequested at a text position, its actions then found by object name. F7 and
 * Shift+F7 walk the marked words across turns. Settings and the user's word list carry over to a
 * later window when it is built with windowWithDictionary(previous).
 */
#include "TestDictionary.h"
#include "WindowHarness.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Five turns: texts "hello everyone [SP_2 - Bob] yes", "", "and more kat", "kat, kat", "de katten";
// recognised "hello everyone yes" (turn 1) and "and more cat" (turn 3). Its language is "nl".
const QString threeSpeakers = QStringLiteral("three-speakers.xml");

// A window whose dictionary folder holds a Dutch dictionary that knows "hello", "cat" and "de"; the
// recogniser's words of the transcript are known besides. "Bob" stands only in a speaker marker.
std::unique_ptr<WindowHarness> windowWithDictionary(const WindowHarness* previous = nullptr) {
    // With previous, the new harness takes its settings file and word list, so the later window
    // sees the earlier one's choices and added words while its own folders stay fresh. The window
    // is rebuilt after the dictionary is written, so the new window finds it.
    auto h = std::make_unique<WindowHarness>();
    if (previous) {
        h->services.settingsFile = previous->services.settingsFile;
        h->services.wordListFile = previous->services.wordListFile;
    }
    writeTestDictionary(h->services.dictionaryFolder, QStringLiteral("nl"),
                        {QStringLiteral("hello"), QStringLiteral("cat"), QStringLiteral("de")});
    h->window = std::make_unique<MainWindow>(h->services);
    return h;
}

QPlainTextEdit* editor(const WindowHarness& h) {
    return h.find<QPlainTextEdit>("transcriptionEdit");
}

// The words of the editor with the red wavy underline.
QStringList underlined(const WindowHarness& h) {
    QStringList words;
    // Only the layout's format ranges are read; a word is listed once for each range with the wave
    // underline style.
    for (QTextBlock block = editor(h)->document()->firstBlock(); block.isValid(); block = block.next())
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
                words << block.text().mid(range.start, range.length);
    return words;
}

// The editor's menu as a right click at this position of the text would show it.
QMenu* menuAt(const WindowHarness& h, int position) {
    QTextCursor cursor(editor(h)->document());
    cursor.setPosition(position);
    // The menu handler gets the centre of the cursor rectangle at that position; 10 in "and more
    // kat", for example, falls inside "kat", which starts at 9.
    Q_EMIT editor(h)->customContextMenuRequested(editor(h)->cursorRect(cursor).center());
    return h.find<QMenu>("editorMenu");
}

QString selection(const WindowHarness& h) {
    return editor(h)->textCursor().selectedText();
}

QString shownTurn(const WindowHarness& h) {
    return h.find<QLabel>("turnNumberLabel")->text();
}

} // namespace

class SpellingWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSuggestionReplacesTheMarkedWordAsOneUndoableEdit() {
        const auto h = windowWithDictionary();
        h->open(h->copyData(threeSpeakers));
        QVERIFY(underlined(*h).isEmpty()); // a speaker marker is no word
        // In turn 3, "and more kat", "kat" is the only mark: "cat" is in the dictionary, and "and"
        // and "more" are known from the recogniser's words.
        h->window->nextTurn();
        h->window->nextTurn();
        QCOMPARE(editor(*h)->toPlainText(), QStringLiteral("and more kat"));
        QCOMPARE(underlined(*h), QStringList{QStringLiteral("kat")});

        QMenu* menu = menuAt(*h, 10);
        QAction* suggestion = h->find<QAction>("spellingSuggestionAction1");
        QVERIFY(suggestion && menu->actions().contains(suggestion));
        // The first suggestion is "cat", beside the menu's usual actions.
        QCOMPARE(suggestion->text(), QStringLiteral("cat"));
        QVERIFY(menu->actions().contains(h->find<QAction>("makeSentenceAction")));
        suggestion->trigger();
        menu->hide();
        QCOMPARE(editor(*h)->toPlainText(), QStringLiteral("and more cat"));
        QVERIFY(underlined(*h).isEmpty());
        QVERIFY(h->window->isModified());
        QTest::keyClick(editor(*h), Qt::Key_Z, Qt::ControlModifier); // the editor's own undo first
        QCOMPARE(editor(*h)->toPlainText(), QStringLiteral("and more kat"));
        // One Ctrl+Z restores "kat" and leaves nothing to undo, so the replacement was a single
        // edit.
        QVERIFY(!editor(*h)->document()->isUndoAvailable());

        // On a word that is not marked, the menu holds no spelling items.
        menuAt(*h, 1)->hide();
        // With no spelling actions in the menu, find returns null.
        QVERIFY(!h->find<QAction>("spellingSuggestionAction1"));
        QVERIFY(!h->find<QAction>("addToDictionaryAction"));

        // Off on the settings page: nothing is marked.
        auto* spellingBox = h->settingsControl<QComboBox>("spellingBox");
        // The default choice follows the transcript's language; item 1 is the Dutch dictionary.
        QCOMPARE(spellingBox->currentText(), QStringLiteral("From the transcript"));
        QCOMPARE(spellingBox->itemText(1), QStringLiteral("Dutch"));
        spellingBox->setCurrentText(QStringLiteral("Off"));
        QVERIFY(underlined(*h).isEmpty());
        // The close must succeed; the next window, built on the same settings file, shows Off
        // again.
        QVERIFY(h->window->close());
        const auto next = windowWithDictionary(h.get());
        QCOMPARE(next->settingsControl<QComboBox>("spellingBox")->currentText(), QStringLiteral("Off"));
    }

    void addedWordsAreKeptBetweenRunsAndIgnoredOnesForTheTranscript() {
        const auto h = windowWithDictionary();
        h->open(h->copyData(threeSpeakers));
        h->window->nextTurn();
        h->window->nextTurn();
        menuAt(*h, 10)->hide();
        h->find<QAction>("addToDictionaryAction")->trigger();
        QVERIFY(underlined(*h).isEmpty());
        // Added words go to the word list file one per line, e.g. "kat\n".
        QCOMPARE(fileBytes(h->services.wordListFile), QByteArray("kat\n"));
        h->window->nextTurn();
        h->window->nextTurn();
        QCOMPARE(underlined(*h), QStringList{QStringLiteral("katten")});
        // In turn 5, "de katten", "de" is known, and position 5 falls inside "katten", which
        // starts at 3.
        menuAt(*h, 5)->hide();
        h->find<QAction>("ignoreInTranscriptAction")->trigger();
        QVERIFY(underlined(*h).isEmpty());
        // F7 with nothing left marked says so in the footer.
        QTest::keyClick(editor(*h), Qt::Key_F7);
        QCOMPARE(h->find<QLabel>("statusLabel")->text(), QStringLiteral("No spelling mistakes"));
        QVERIFY(h->window->close());

        // The next run knows "kat"; "katten" was ignored in that transcript for that run only.
        const auto next = windowWithDictionary(h.get());
        next->open(h->path(threeSpeakers));
        next->window->nextTurn();
        next->window->nextTurn();
        QVERIFY(underlined(*next).isEmpty());
        QTest::keyClick(editor(*next), Qt::Key_F7);
        // F7 from turn 3 finds turn 5's "katten" again.
        QCOMPARE(shownTurn(*next), QStringLiteral("5"));
        QCOMPARE(selection(*next), QStringLiteral("katten"));
    }

    void f7WalksThroughTheMarkedWordsOfAllTurns() {
        const auto h = windowWithDictionary();
        h->open(h->copyData(threeSpeakers));
        // Typed but not yet stored: found in the editor, and stored when F7 moves on.
        QTest::keyClicks(editor(*h), QStringLiteral(" wrold"));
        // Shift+F7 from the end of turn 1 finds "wrold" just before the cursor.
        QTest::keyClick(editor(*h), Qt::Key_F7, Qt::ShiftModifier);
        QCOMPARE(shownTurn(*h), QStringLiteral("1"));
        QCOMPARE(selection(*h), QStringLiteral("wrold"));
        // Forward from "wrold": "kat" at 9 in "and more kat", 0 and 5 in "kat, kat", "katten" at 3
        // in "de katten", then round to "wrold" at 32, after the 31 characters of "hello everyone
        // [SP_2 - Bob] yes" and the typed space.
        const struct {
            const char* turn;
            const char* word;
            int start;
        } walk[] = {
            {"3", "kat", 9}, {"4", "kat", 0}, {"4", "kat", 5}, {"5", "katten", 3}, {"1", "wrold", 32}};
        for (const auto& step : walk) {
            QTest::keyClick(editor(*h), Qt::Key_F7);
            QCOMPARE(shownTurn(*h), QString::fromLatin1(step.turn));
            QCOMPARE(selection(*h), QString::fromLatin1(step.word));
            QCOMPARE(editor(*h)->textCursor().selectionStart(), step.start);
        }
        // Backward from turn 1 wraps to the last mark, in turn 5.
        QTest::keyClick(editor(*h), Qt::Key_F7, Qt::ShiftModifier);
        QCOMPARE(shownTurn(*h), QStringLiteral("5"));
        QCOMPARE(selection(*h), QStringLiteral("katten"));
        h->trigger("saveTranscriptAction");
        // The typed word was stored in turn 1 and saved with it.
        QVERIFY(fileBytes(h->path(threeSpeakers)).contains("yes wrold"));
    }

    void withoutADictionaryTheChoiceSaysSoAndNothingIsMarked() {
        WindowHarness h;
        h.open(h.copyData(threeSpeakers));
        h.window->nextTurn();
        h.window->nextTurn();
        QVERIFY(underlined(h).isEmpty());
        auto* spellingBox = h.settingsControl<QComboBox>("spellingBox");
        QCOMPARE(spellingBox->currentText(), QStringLiteral("No dictionary installed"));
        // With no dictionary in the folder, the choice is disabled and says so, keeping "Spelling"
        // as its accessible name.
        QVERIFY(!spellingBox->isEnabled());
        QCOMPARE(spellingBox->accessibleName(), QStringLiteral("Spelling"));
    }

    void aTranscriptInALanguageWithoutItsDictionarySaysSoAndAnotherCanBeChosen() {
        WindowHarness h;
        writeTestDictionary(h.services.dictionaryFolder, QStringLiteral("en_US"),
                            {QStringLiteral("and"), QStringLiteral("more")});
        h.window = std::make_unique<MainWindow>(h.services);
        h.open(h.copyData(threeSpeakers));
        // Only an en_US dictionary knowing "and" and "more" is installed, so the transcript's "nl"
        // has none and nothing is marked until English is chosen; then "kat" is marked in turn 3.
        QCOMPARE(h.find<QLabel>("statusLabel")->text(),
                 QStringLiteral("No spelling dictionary for the transcript's language \"nl\""));
        h.window->nextTurn();
        h.window->nextTurn();
        QVERIFY(underlined(h).isEmpty());
        h.settingsControl<QComboBox>("spellingBox")
            ->setCurrentText(QStringLiteral("English (United States)"));
        QCOMPARE(underlined(h), QStringList{QStringLiteral("kat")});
    }

    // The dictionary went after the window started (its package was removed).
    void aMissingDictionaryIsSaidOnceInTheFooter() {
        const auto h = windowWithDictionary();
        // nl.dic is removed after the window was built: opening names the missing file in the
        // footer, not in an error dialog, and nothing is marked.
        QVERIFY(QFile::remove(h->services.dictionaryFolder + QStringLiteral("/nl.dic")));
        h->open(h->copyData(threeSpeakers));
        QVERIFY(h->find<QLabel>("statusLabel")->text().contains(QStringLiteral("nl.dic")));
        QCOMPARE(h->dialogs.errors.size(), 0);
        h->window->nextTurn();
        h->window->nextTurn();
        QVERIFY(underlined(*h).isEmpty());
    }
};

// QTEST_MAIN builds the application object and runs the slots.
QTEST_MAIN(SpellingWindowTest)
#include "SpellingWindowTest.moc"
