#include "spelling/TranscriptSpelling.h"

#include "document/EditorText.h"
#include "document/TranscriptDocument.h"

#include <optional>

namespace {

// A turn's text of one of its parts ("recognition", "transcription"), read without adding
// elements the file does not have.
QString storedUtterance(const TurnElement& turn, const char* part) {
    return QString::fromUtf8(turn.node().child(part).child("utterance").text().get());
}

std::u16string toKey(const QString& word) {
    return std::u16string(reinterpret_cast<const char16_t*>(word.utf16()), std::size_t(word.size()));
}

QString withStraightApostrophes(QString word) {
    return word.replace(u'\u2019', u'\'');
}

} // namespace

void TranscriptSpelling::setChecker(std::shared_ptr<ISpellChecker> checker) {
    checker_ = std::move(checker);
    known_.clear();
    if (checker_)
        for (const QString& word : personal_.words())
            checker_->add(word);
}

void TranscriptSpelling::loadPersonalWords(const QString& fileName) {
    personal_.load(fileName);
    known_.clear();
    if (checker_)
        for (const QString& word : personal_.words())
            checker_->add(word);
}

void TranscriptSpelling::addToPersonalWords(const QString& word) {
    known_.insert_or_assign(toKey(word), true);
    if (checker_)
        checker_->add(word);
    personal_.add(word);
}

void TranscriptSpelling::ignore(const QString& word) {
    ignored_.insert(word);
    known_.insert_or_assign(toKey(word), true);
}

void TranscriptSpelling::startTranscript(const TranscriptDocument& doc) {
    ignored_.clear();
    recognised_.clear();
    recognisedText_.clear();
    known_.clear();
    transcript_ = &doc;
    learnt_ = false;
}

// Only once a word is looked up: without a dictionary the recognised words are never needed.
void TranscriptSpelling::learnRecognisedWords() {
    learnt_ = true;
    if (!transcript_ || !transcript_->hasDocument())
        return;
    const TranscriptDocument& doc = *transcript_;
    // All recognised texts in one string, so that the set holds views into it instead of a copy of
    // every word.
    std::vector<qsizetype> turnEnds;
    for (const pugi::xml_node turn : doc.dialogue.node().children("turn")) {
        recognisedText_ += QString::fromUtf8(turn.child("recognition").child("utterance").text().get());
        turnEnds.push_back(recognisedText_.size());
    }
    const QStringView all(recognisedText_);
    qsizetype start = 0;
    for (const qsizetype end : turnEnds) {
        // Each turn on its own: an unclosed bracket ends at the end of its turn.
        const QStringView text = all.mid(start, end - start);
        for (const WordSpan& word : spellingWords(text))
            recognised_.insert(std::u16string_view(text.utf16() + word.start, std::size_t(word.length)));
        start = end;
    }
}

// Known without the dictionary: the personal list, the ignored words and the recognised ones. A
// word at the start of a sentence counts as known when its form with a small first letter is.
bool TranscriptSpelling::isKnownAside(const QString& word) {
    if (!learnt_)
        learnRecognisedWords();
    const auto known = [this](const QString& w) {
        return personal_.contains(w) || ignored_.contains(w) ||
               recognised_.count(std::u16string_view(reinterpret_cast<const char16_t*>(w.utf16()),
                                                     std::size_t(w.size()))) > 0;
    };
    if (known(word))
        return true;
    if (word.isEmpty() || !word[0].isUpper())
        return false;
    QString lower = word;
    lower[0] = lower[0].toLower();
    return known(lower);
}

bool TranscriptSpelling::isMarked(QStringView wordView) {
    if (!checker_ || wordView.isEmpty())
        return false;
    const std::u16string_view key(wordView.utf16(), std::size_t(wordView.size()));
    const auto cached = known_.find(key);
    if (cached != known_.end())
        return !cached->second;
    const QString word = wordView.toString();
    bool correct = isKnownAside(word) || checker_->isCorrect(word);
    // Dictionaries differ in which apostrophe they hold: the typographic one is tried as the
    // straight one too.
    if (!correct && word.contains(u'\u2019'))
        correct = checker_->isCorrect(withStraightApostrophes(word));
    known_.emplace(key, correct);
    return !correct;
}

std::vector<WordSpan> TranscriptSpelling::markedWords(QStringView text) {
    std::vector<WordSpan> marked;
    if (!checker_)
        return marked;
    for (const WordSpan& word : spellingWords(text))
        if (isMarked(text.mid(word.start, word.length)))
            marked.push_back(word);
    return marked;
}

WordSpan TranscriptSpelling::markedWordAt(QStringView text, int position) {
    const WordSpan word = spellingWordAt(text, position);
    if (word.length == 0 || !isMarked(text.mid(word.start, word.length)))
        return {position, 0};
    return word;
}

QStringList TranscriptSpelling::suggestions(const QString& word) {
    if (!checker_)
        return {};
    QStringList all = checker_->suggestions(word);
    if (all.isEmpty() && word.contains(u'\u2019'))
        all = checker_->suggestions(withStraightApostrophes(word));
    return all.mid(0, maxSuggestions);
}

TranscriptSpelling::Mistake TranscriptSpelling::findMistake(const TranscriptDocument& doc, int shownTurn,
                                                            QStringView editorText, int from, bool forward) {
    if (!checker_ || !doc.hasDocument())
        return {};
    // The first (or, backwards, the last) marked word of a text that `wanted` accepts.
    const auto marked = [&](QStringView text, const auto& wanted) -> std::optional<WordSpan> {
        const std::vector<WordSpan> words = spellingWords(text);
        const auto check = [&](const WordSpan& word) {
            return wanted(word) && isMarked(text.mid(word.start, word.length));
        };
        if (forward) {
            for (auto it = words.begin(); it != words.end(); ++it)
                if (check(*it))
                    return *it;
        } else {
            for (auto it = words.rbegin(); it != words.rend(); ++it)
                if (check(*it))
                    return *it;
        }
        return std::nullopt;
    };
    const auto any = [](const WordSpan&) { return true; };
    const int n = doc.dialogue.count();
    const bool hasShown = shownTurn >= 0 && shownTurn < n;
    if (hasShown) {
        const auto ahead = [&](const WordSpan& word) {
            return forward ? word.start >= from : word.end() <= from;
        };
        if (const std::optional<WordSpan> word = marked(editorText, ahead))
            return {shownTurn, *word};
    }
    const int step = forward ? 1 : -1;
    const int first = hasShown ? shownTurn : (forward ? -1 : n);
    for (int k = 1; k <= n; ++k) {
        const int turn = ((first + step * k) % n + n) % n;
        if (hasShown && turn == shownTurn)
            break;
        const QString text = toEditorText(storedUtterance(doc.dialogue.item(turn), "transcription"));
        if (const std::optional<WordSpan> word = marked(text, any))
            return {turn, *word};
    }
    if (hasShown) {
        const auto behind = [&](const WordSpan& word) {
            return forward ? word.start < from : word.end() > from;
        };
        if (const std::optional<WordSpan> word = marked(editorText, behind))
            return {shownTurn, *word};
    }
    return {};
}
