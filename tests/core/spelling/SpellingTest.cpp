/*
 * Covers spell checking of transcripts. HunspellChecker reads a written test dictionary in UTF-8
 * or ISO-8859-1. TranscriptSpelling marks words known to neither that dictionary, the personal
 * word file, the ignore list nor the current transcript's recognised words, and finds the next
 * such word across turns. TranscriptSpelling marks nothing before setChecker, and startTranscript
 * takes in a transcript's recognised words. The dictionary helpers list installed dictionaries and
 * pick one for a language.
 */
#include "DocumentBuilder.h"
#include "TestDictionary.h"
#include "TestSupport.h"
#include "common/Errors.h"
#include "document/EditorText.h"
#include "spelling/HunspellChecker.h"
#include "spelling/SpellingDictionaries.h"
#include "spelling/TranscriptSpelling.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Accented and sharp-s words make both dictionary encodings handle text outside ASCII.
const QStringList dictionaryWords{
    QStringLiteral("hello"),  QStringLiteral("world"),   QStringLiteral("town"), QStringLiteral("café"),
    QStringLiteral("straße"), QStringLiteral("één"),     QStringLiteral("the"),  QStringLiteral("mill"),
    QStringLiteral("river"),  QStringLiteral("weavers"), QStringLiteral("by"),   QStringLiteral("at"),
    QStringLiteral("in"),     QStringLiteral("and")};

class Spelling : public TempFolderTest {
protected:
    std::shared_ptr<HunspellChecker> checker(bool latin1 = false) {
        // Each encoding gets its own file name, so both can sit in one folder.
        const QString name = latin1 ? QStringLiteral("xx_LATIN") : QStringLiteral("xx");
        writeTestDictionary(path("dictionaries"), name, dictionaryWords, latin1);
        return std::make_shared<HunspellChecker>(
            path(QStringLiteral("dictionaries/") + name + QStringLiteral(".aff")),
            path(QStringLiteral("dictionaries/") + name + QStringLiteral(".dic")));
    }
    // The marked words of a text, as texts.
    static QStringList marked(TranscriptSpelling& spelling, const QString& text) {
        QStringList words;
        for (const WordSpan& word : spelling.markedWords(text))
            words << text.mid(word.start, word.length);
        return words;
    }
};

TEST_F(Spelling, HunspellChecksAndSuggestsInTheDictionarysOwnEncoding) {
    // Both encodings must give the same answers for the same words.
    for (const bool latin1 : {false, true}) {
        SCOPED_TRACE(latin1 ? "ISO-8859-1 dictionary" : "UTF-8 dictionary");
        const std::shared_ptr<HunspellChecker> dictionary = checker(latin1);
        const struct {
            const char* word;
            bool correct;
        } cases[] = {
            {"hello", true},
            {"Hello", true},
            {"café", true},
            {"straße", true},
            {"één", true},
            {"helo", false},
            {"cafe", false},
            {"strasse", false},
            {"een", false},
            // A letter the ISO-8859-1 dictionary cannot even hold: not in it, and no failure.
            {"łódź", false},
        };
        for (const auto& c : cases)
            EXPECT_EQ(dictionary->isCorrect(QString::fromUtf8(c.word)), c.correct) << c.word;
        EXPECT_TRUE(dictionary->suggestions(QStringLiteral("helo")).contains(QStringLiteral("hello")));
        EXPECT_TRUE(dictionary->suggestions(QStringLiteral("cafe")).contains(QStringLiteral("café")));
        // A word the ISO-8859-1 dictionary cannot represent gets no suggestions rather than an
        // error.
        EXPECT_TRUE(dictionary->suggestions(QStringLiteral("łódź")).isEmpty());
        // A word added at run time is accepted and offered as a suggestion.
        dictionary->add(QStringLiteral("Millbrook"));
        EXPECT_TRUE(dictionary->isCorrect(QStringLiteral("Millbrook")));
        EXPECT_TRUE(
            dictionary->suggestions(QStringLiteral("Milbrook")).contains(QStringLiteral("Millbrook")));
    }
}

TEST_F(Spelling, AMissingOrUnreadableDictionaryFileIsAFileErrorNamingIt) {
    writeTestDictionary(path("dictionaries"), QStringLiteral("xx"), dictionaryWords);
    // With only the .aff file left, the constructor must throw a FileError naming the missing .dic
    // path.
    QFile::remove(path("dictionaries/xx.dic"));
    try {
        HunspellChecker(path("dictionaries/xx.aff"), path("dictionaries/xx.dic"));
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains(path("dictionaries/xx.dic"))) << error.message().toStdString();
    }
}

TEST_F(Spelling, OnlyWordsTheDictionaryAndTheTranscriptDoNotKnowAreMarked) {
    // The stored recognised word "Millbrook." makes "Millbrook" known, while the lower-case
    // "millbrook" is still marked.
    TranscriptDocument doc;
    // The recogniser wrote "Millbrook" (a name) in the second turn.
    makeDocument(doc, {{0, 1000, "SP_1", "hello", {QStringLiteral("hello")}},
                       {1000, 2000, "SP_2", "Millbrook", {QStringLiteral("Millbrook.")}}});
    // The second line is not valid UTF-8. It is skipped on load and is gone once the file is
    // rewritten.
    writeBytes(path("words.txt"), "Quillet\n\xff\xfe broken\nweir\n");
    TranscriptSpelling spelling;
    EXPECT_TRUE(marked(spelling, QStringLiteral("wrold")).isEmpty()) << "nothing without a dictionary";
    spelling.loadPersonalWords(path("words.txt"));
    spelling.setChecker(checker());
    spelling.startTranscript(doc);
    // An inner apostrophe is kept, so "town's" is marked while "weavers'" passes.
    const struct {
        const char* text;
        QStringList marked;
    } cases[] = {
        {"hello wrold", {QStringLiteral("wrold")}},
        {"Hello, the mil by the rivr.", {QStringLiteral("mil"), QStringLiteral("rivr")}},
        // Speaker markers, the placeholder, numbers and times are not words.
        {"[SP_1 - Anna] hello\n[SPK=]\n[SP_2 - Bobb]", {}},
        {"the mill at 10:30 in 1852, 3rd town 1990s 12,5", {}},
        // The recognised words of any turn, also at the start of a sentence in another case.
        {"Millbrook town", {}},
        {"millbrook", {QStringLiteral("millbrook")}},
        // The personal list, without its line that is not UTF-8.
        {"Quillet weir broken", {QStringLiteral("broken")}},
        {"the weavers' town's", {QStringLiteral("town's")}},
        {"straße café één strasse", {QStringLiteral("strasse")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marked(spelling, QString::fromUtf8(c.text)), c.marked) << c.text;

    // ignore only hides a word for the current transcript, while addToPersonalWords also appends
    // it to the word file, which stays closed to group and others.
    spelling.ignore(QStringLiteral("wrold"));
    spelling.addToPersonalWords(QStringLiteral("rivr"));
    EXPECT_TRUE(marked(spelling, QStringLiteral("wrold rivr")).isEmpty());
    EXPECT_EQ(readBytes(path("words.txt")), "Quillet\nweir\nrivr\n");
    constexpr QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(path("words.txt")) & others, QFileDevice::Permissions());
    // The words added are offered as well as the dictionary's.
    const QStringList suggestions = spelling.suggestions(QStringLiteral("rivar"));
    EXPECT_TRUE(suggestions.contains(QStringLiteral("river")) && suggestions.contains(QStringLiteral("rivr")))
        << suggestions.join(u' ').toStdString();

    // Another transcript: the ignored words and the first one's recognised words go, the list stays.
    TranscriptDocument other;
    makeDocument(other, {{0, 1000, "SP_1", "hello"}});
    // Starting another transcript drops the ignored words and the first transcript's recognised
    // words but keeps the personal list, so "rivr" still passes.
    spelling.startTranscript(other);
    EXPECT_EQ(marked(spelling, QStringLiteral("wrold rivr Millbrook")),
              (QStringList{QStringLiteral("wrold"), QStringLiteral("Millbrook")}));
}

TEST_F(Spelling, FindingTheNextMistakeGoesOnThroughTheTurnsAndComesRound) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, "SP_1", "hello wrold"},
                       {1000, 2000, "SP_1", "the mill"},
                       {2000, 3000, "SP_1", "[SP_2 - Bob]\r\nthe rivr and the twon"},
                       {3000, 4000, "SP_1", "hello"}});
    TranscriptSpelling spelling;
    spelling.setChecker(checker());
    // findMistake searches the shown turn's edited text from the caret first, then the other
    // turns' stored text, coming round past either end.
    const QString shown = QStringLiteral("the mil by the mill"); // turn 1 as edited, not stored yet
    // Spans in other turns index their editor form, so the stored text is converted before the
    // found span is cut out.
    const QString third = toEditorText(QStringLiteral("[SP_2 - Bob]\r\nthe rivr and the twon"));
    // Forward from 7 starts after "mil" (4 to 7). Backward from 19 finds "mil" because "mill" is
    // correct. Backward from 4 finds nothing before the caret and moves to turn 0.
    const struct {
        int from;
        bool forward;
        int turn;
        const char* word;
    } cases[] = {
        {0, true, 1, "mil"},    // in the shown turn's edited text first
        {7, true, 2, "rivr"},   // past it, the next turns from their start
        {19, false, 1, "mil"},  // backwards: the word ending before the caret
        {4, false, 0, "wrold"}, // before it, the previous turns from their end
    };
    for (const auto& c : cases) {
        const TranscriptSpelling::Mistake found = spelling.findMistake(doc, 1, shown, c.from, c.forward);
        ASSERT_EQ(found.turn, c.turn) << c.from;
        const QString text = found.turn == 1   ? shown
                             : found.turn == 2 ? third
                                               : QStringLiteral("hello wrold");
        EXPECT_EQ(text.mid(found.span.start, found.span.length), QString::fromUtf8(c.word)) << c.from;
    }
    // From the last turn on, past the end to the first turn; backwards from the first, to the last
    // word of the third.
    EXPECT_EQ(spelling.findMistake(doc, 3, QStringLiteral("hello"), 5, true).turn, 0);
    const TranscriptSpelling::Mistake back = spelling.findMistake(doc, 0, QStringLiteral("hello"), 0, false);
    EXPECT_EQ(back.turn, 2);
    EXPECT_EQ(third.mid(back.span.start, back.span.length), QStringLiteral("twon"));
    // The only mistake before the caret of the shown turn is found last, coming round.
    const TranscriptSpelling::Mistake round =
        spelling.findMistake(doc, 0, QStringLiteral("wrold hello"), 6, true);
    // Forward from caret 6 in the shown turn 0 passes "wrold", and the stored turn 1 is clean, so
    // turn 2's "rivr" comes next.
    EXPECT_EQ(round.turn, 2);
    spelling.ignore(QStringLiteral("rivr"));
    spelling.ignore(QStringLiteral("twon"));
    spelling.ignore(QStringLiteral("mil"));
    // With turns 1 to 3 now clean, the search comes round to turn 0's stored "wrold". Once that is
    // ignored too, the result is turn -1.
    const TranscriptSpelling::Mistake last =
        spelling.findMistake(doc, 1, QStringLiteral("the mill"), 8, true);
    EXPECT_EQ(last.turn, 0);
    spelling.ignore(QStringLiteral("wrold"));
    EXPECT_EQ(spelling.findMistake(doc, 1, QStringLiteral("the mill"), 8, true).turn, -1);
}

TEST(SpellingDictionaries, TheTranscriptsLanguageChoosesAnInstalledDictionary) {
    const QList<SpellingDictionary> installed{
        {QStringLiteral("de_DE"), {}, {}}, {QStringLiteral("en_GB"), {}, {}},
        {QStringLiteral("en_US"), {}, {}}, {QStringLiteral("fr"), {}, {}},
        {QStringLiteral("nl"), {}, {}},    {QStringLiteral("pt_BR"), {}, {}}};
    const struct {
        const char* language;
        const char* dictionary;
    } cases[] = {
        {"nl", "nl"},       {"nl-NL", "nl"},    {"en", "en_US"}, {"en-GB", "en_GB"},
        {"en_gb", "en_GB"}, {"EN-AU", "en_US"}, {"de", "de_DE"}, {"fr", "fr"},
        {"fr-CA", "fr"},    {"pt", "pt_BR"},    {"es", ""},      {"", ""},
    };
    // Case and the - or _ separator do not matter. A tag with no exact dictionary falls back to
    // one of its language, as en-AU to en_US and pt to pt_BR. An unknown or empty tag gives an
    // empty name.
    for (const auto& c : cases)
        EXPECT_EQ(dictionaryForLanguage(QString::fromUtf8(c.language), installed),
                  QString::fromUtf8(c.dictionary))
            << c.language;
}

TEST_F(Spelling, AnInstalledDictionaryIsListedOnceUnderItsOwnName) {
    writeTestDictionary(path("dictionaries"), QStringLiteral("nl"), dictionaryWords);
    writeTestDictionary(path("dictionaries"), QStringLiteral("en_US"), dictionaryWords);
    // nl_BE only links to the nl files and is not listed on its own, and xx has no .dic file so it
    // is left out.
    QFile::link(path("dictionaries/nl.aff"), path("dictionaries/nl_BE.aff"));
    QFile::link(path("dictionaries/nl.dic"), path("dictionaries/nl_BE.dic"));
    writeBytes(path("dictionaries/xx.aff"), "SET UTF-8\n"); // no word file
    QStringList names;
    for (const SpellingDictionary& dictionary : installedDictionaries(path("dictionaries")))
        names << dictionary.name + u'=' + dictionaryLanguageName(dictionary.name);
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("en_US=English (United States)"), QStringLiteral("nl=Dutch")}));
}

} // namespace
