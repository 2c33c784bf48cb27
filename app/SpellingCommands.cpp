// Spelling in the transcription editor: the dictionary in use, the marks, the editor menu's
// suggestions and F7 to the next misspelt word.
#include "MainWindow.h"

#include "common/Errors.h"
#include "parts/SettingsPage.h"
#include "parts/TurnEditor.h"
#include "parts/WidgetHelpers.h"
#include "spelling/HunspellChecker.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

// Lists the dictionaries installed in the configured folder, or in the system folder when none is
// configured, and offers them on the settings page with their language names. A failure to load
// the personal word list only shows a status message, and the setup goes on.
void MainWindow::setUpSpelling() {
    const QString folder =
        services_.dictionaryFolder.isEmpty() ? systemDictionaryFolder() : services_.dictionaryFolder;
    dictionaries_ = installedDictionaries(folder);
    QList<SettingsPage::DictionaryItem> items;
    for (const SpellingDictionary& dictionary : std::as_const(dictionaries_))
        items << SettingsPage::DictionaryItem{dictionary.name, dictionaryLanguageName(dictionary.name)};
    settingsPage_->setDictionaries(items);
    try {
        spelling_.loadPersonalWords(services_.wordListFile.isEmpty() ? PersonalWordList::defaultFile()
                                                                     : services_.wordListFile);
    } catch (const QuilletError& error) {
        showStatus(error.message());
    }
    // The editor asks through this callback for the words to mark in any text it holds.
    turnEditor_->setSpellingMarks([this](const QString& text) { return spelling_.markedWords(text); });
    connect(turnEditor_, &TurnEditor::editorMenuRequested, this, &MainWindow::prepareSpellingMenu);
    connect(settingsPage_, &SettingsPage::spellingChanged, this, &MainWindow::chooseDictionary);
}

void MainWindow::startSpellingForDocument() {
    // The transcript is handed to the spelling state first; the dictionary is chosen only after
    // that.
    spelling_.startTranscript(workspace_.doc);
    chooseDictionary();
}

// Without a transcript nothing is marked, and no dictionary is loaded yet.
void MainWindow::chooseDictionary() {
    if (!workspace_.doc.hasDocument())
        return;
    // An empty name turns spelling off; which message is set depends on why no dictionary was
    // found.
    const QString wanted = dictionaryToUse(settings_.spelling, workspace_.doc, dictionaries_);
    spellingProblem_.clear();
    if (wanted.isEmpty()) {
        spelling_.setChecker(nullptr);
        dictionaryInUse_.clear();
        // These messages are kept in spellingProblem_ for F7 to show later; only the
        // missing-dictionary message for the transcript's language is also shown in the status bar
        // right away.
        if (dictionaries_.isEmpty()) {
            spellingProblem_ = QStringLiteral("No spelling dictionary is installed");
        } else if (settings_.spelling.isEmpty()) {
            const QString language = transcriptLanguage(workspace_.doc);
            spellingProblem_ =
                language.isEmpty()
                    ? QStringLiteral(
                          "The transcript names no language: choose a dictionary on the Settings page")
                    : QStringLiteral("No spelling dictionary for the transcript's language \"%1\"")
                          .arg(language);
            showStatus(spellingProblem_);
        }
    } else if (wanted != dictionaryInUse_) {
        // The old checker is dropped before the new one is tried, so a failed load leaves spelling
        // off rather than on the previous dictionary.
        spelling_.setChecker(nullptr);
        dictionaryInUse_.clear();
        QString affixFile;
        QString wordFile;
        // The loop does not stop at a match, so if two entries share a name, the last one's files
        // are used.
        for (const SpellingDictionary& dictionary : std::as_const(dictionaries_)) {
            if (dictionary.name == wanted) {
                affixFile = dictionary.affixFile;
                wordFile = dictionary.wordFile;
            }
        }
        if (affixFile.isEmpty()) {
            // Kept from an earlier run and no longer installed.
            spellingProblem_ = QStringLiteral("The spelling dictionary %1 is not installed").arg(wanted);
            showStatus(spellingProblem_);
        } else {
            try {
                // If loading throws, dictionaryInUse_ stays empty, so the next call tries the same
                // dictionary again.
                spelling_.setChecker(std::make_shared<HunspellChecker>(affixFile, wordFile));
                dictionaryInUse_ = wanted;
            } catch (const QuilletError& error) {
                spellingProblem_ = error.message();
                showStatus(spellingProblem_);
            }
        }
    }
    // Every path past the first check reaches this line, so the marks always follow whichever
    // checker is now set.
    turnEditor_->refreshSpellingMarks();
}

// The previous menu's spelling actions are removed and deleted each time, so they never pile up.
// Only a marked word under the position gets spelling entries.
void MainWindow::prepareSpellingMenu(int position) {
    for (QAction* action : std::as_const(spellingActions_)) {
        editorMenu_->removeAction(action);
        delete action;
    }
    spellingActions_.clear();
    if (!documentOpen_ || !workspace_.hasShownTurn() || !spelling_.isOn())
        return;
    const QString text = turnEditor_->text();
    const WordSpan word = spelling_.markedWordAt(text, position);
    if (word.length == 0)
        return;
    const QString misspelt = text.mid(word.start, word.length);
    const QStringList suggestions = spelling_.suggestions(misspelt);
    for (qsizetype i = 0; i < suggestions.size(); ++i) {
        const QString suggestion = suggestions[i];
        // Ampersands are doubled, so a suggestion such as "R&D" is shown as typed and does not
        // become a mnemonic.
        auto* action = new QAction(QString(suggestion).replace(u'&', QStringLiteral("&&")), editorMenu_);
        // The suggestion actions are numbered from 1 in their object names.
        action->setObjectName(QStringLiteral("spellingSuggestionAction%1").arg(i + 1));
        // Set apart from the commands below them, as word processors do.
        QFont font = action->font();
        font.setBold(true);
        action->setFont(font);
        connect(action, &QAction::triggered, this,
                [this, word, misspelt, suggestion] { replaceMisspeltWord(word, misspelt, suggestion); });
        spellingActions_ << action;
    }
    if (suggestions.isEmpty()) {
        auto* none = new QAction(QStringLiteral("No suggestions"), editorMenu_);
        none->setObjectName(QStringLiteral("noSuggestionsAction"));
        none->setEnabled(false);
        spellingActions_ << none;
    }
    auto* add =
        namedAction(new QAction(QStringLiteral("Add to dictionary"), editorMenu_), "addToDictionaryAction");
    connect(add, &QAction::triggered, this, [this, misspelt] { addToDictionary(misspelt); });
    auto* ignore = namedAction(new QAction(QStringLiteral("Ignore in this transcript"), editorMenu_),
                               "ignoreInTranscriptAction");
    connect(ignore, &QAction::triggered, this, [this, misspelt] { ignoreInTranscript(misspelt); });
    auto* separator = new QAction(editorMenu_);
    separator->setSeparator(true);
    spellingActions_ << add << ignore << separator;
    // The actions are inserted before the menu's first action, so the spelling entries come first;
    // value(0) gives null on an empty menu, and the actions are then appended.
    editorMenu_->insertActions(editorMenu_->actions().value(0), spellingActions_);
}

void MainWindow::replaceMisspeltWord(WordSpan word, const QString& misspelt, const QString& replacement) {
    // The menu was made for this word; the text may have changed meanwhile.
    if (!workspace_.hasShownTurn() || turnEditor_->text().mid(word.start, word.length) != misspelt)
        return;
    // Only the span is replaced; the rest of the turn's text is kept as it is.
    turnEditor_->replaceText(word.start, word.length, replacement);
    focusEditorKeepingCaret();
}

void MainWindow::addToDictionary(const QString& word) {
    try {
        // A word that cannot be saved is reported, but the marks are still refreshed.
        spelling_.addToPersonalWords(word);
    } catch (const QuilletError& error) {
        showStatus(error.message());
    }
    turnEditor_->refreshSpellingMarks();
    focusEditorKeepingCaret();
}

void MainWindow::ignoreInTranscript(const QString& word) {
    // Unlike addToDictionary, this has no failure path and only affects this transcript.
    spelling_.ignore(word);
    turnEditor_->refreshSpellingMarks();
    focusEditorKeepingCaret();
}

// F7 and Shift+F7: the next (previous) misspelt word, on through the turns; a turn moved to is
// shown and played as the navigation does.
void MainWindow::moveToSpellingMistake(bool forward) {
    if (!documentOpen_ || !workspace_.hasShownTurn())
        return;
    if (!spelling_.isOn()) {
        showStatus(spellingProblem_.isEmpty() ? QStringLiteral("Spelling is off") : spellingProblem_);
        return;
    }
    // Forward searches start at the selection's end and backward searches at its start, so a
    // mistake that is already selected is skipped and F7 moves on.
    const int from = forward ? turnEditor_->selectionEnd() : turnEditor_->selectionStart();
    const TranscriptSpelling::Mistake found =
        spelling_.findMistake(workspace_.doc, workspace_.doc.turnIndex, turnEditor_->text(), from, forward);
    // A negative turn means no mistake was found in any turn.
    if (found.turn < 0) {
        showStatus(QStringLiteral("No spelling mistakes"), StatusHolds::UntilChanged);
        return;
    }
    if (found.turn != workspace_.doc.turnIndex) {
        // If a different turn is shown afterwards, nothing is selected.
        showTurnAt(found.turn);
        if (workspace_.doc.turnIndex != found.turn)
            return;
    }
    // The found word is selected, so the next F7 starts after it.
    turnEditor_->selectText(found.span.start, found.span.length);
    focusEditorKeepingCaret();
}
