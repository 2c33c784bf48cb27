#pragma once

#include "spelling/ISpellChecker.h"
#include "spelling/PersonalWordList.h"
#include "spelling/SpellingWords.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TranscriptDocument;

// Which words of a transcript are marked as misspelt. A word is marked when the dictionary does
// not know it and it is none of these: a word of the user's personal list, a word ignored in this
// transcript, or a word the recogniser itself wrote somewhere in the transcript (the recognised
// text of any turn: a name the recogniser knew is rarely wrong twice). Markers, numbers and times
// are never words (spellingWords). Without a dictionary nothing is marked.
class TranscriptSpelling {
public:
    static constexpr int maxSuggestions = 8;

    // The dictionary in use; null for none (spelling off, or none installed for the language).
    void setChecker(std::shared_ptr<ISpellChecker> checker);
    bool isOn() const { return bool(checker_); }

    // The personal list: read from its file, and the words added to the dictionary in use.
    void loadPersonalWords(const QString& fileName);
    const PersonalWordList& personalWords() const { return personal_; }
    // "Add to dictionary": kept in the personal list's file. FileError when that cannot be written;
    // the word is not marked for the rest of the run all the same.
    void addToPersonalWords(const QString& word);
    // "Ignore in this transcript": until another transcript is opened.
    void ignore(const QString& word);

    // A new transcript: the ignored words are forgotten, and its recognised words are learnt when
    // the first word is looked up. The document is only read; it must outlive this object's use.
    void startTranscript(const TranscriptDocument& doc);

    bool isMarked(QStringView word);
    // The marked words of a text, in order.
    std::vector<WordSpan> markedWords(QStringView text);
    // The marked word at position (or ending there); length 0 when the word there is not marked.
    WordSpan markedWordAt(QStringView text, int position);
    // The dictionary's suggestions for a word, at most maxSuggestions.
    QStringList suggestions(const QString& word);

    // The next marked word from `from` in the shown turn (whose text is the editor's), then on
    // through the following turns, past the last turn on from the first, and at last in the shown
    // turn before `from`; backwards likewise, the word ending before `from` first. turn is -1 when
    // no word of the transcript is marked; span positions are in the turn's text as the editor
    // shows it.
    struct Mistake {
        int turn = -1;
        WordSpan span;
    };
    Mistake findMistake(const TranscriptDocument& doc, int shownTurn, QStringView editorText, int from,
                        bool forward);

private:
    bool isKnownAside(const QString& word);
    void learnRecognisedWords();

    std::shared_ptr<ISpellChecker> checker_;
    const TranscriptDocument* transcript_ = nullptr;
    bool learnt_ = true; // the recognised words of transcript_
    PersonalWordList personal_;
    QSet<QString> ignored_;
    QString recognisedText_; // every turn's recognised text, one after another
    // The words of recognisedText_. The standard set: Qt's hash of a string view is far slower here.
    std::unordered_set<std::u16string_view> recognised_;
    // What the dictionary said of each word asked about: the same words come back on every turn.
    // Looked up by a view of the text, so that a word met before costs no copy.
    struct ViewHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view word) const {
            return std::hash<std::u16string_view>()(word);
        }
    };
    std::unordered_map<std::u16string, bool, ViewHash, std::equal_to<>> known_;
};
