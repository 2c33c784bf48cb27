/*
 * Tests the word alignment and the transcript operations built on it. These are needlemanWunsch on
 * blank-separated word lists, splitting transcription text into words, aligning turns so word
 * lists get "-" placeholders, sorting word lists by their nr attribute, and the report that
 * alignAllTurns returns. Documents come from makeDocument, whose turns hold the same recognised
 * words in both word lists. The checks read word texts, numbers, times and XML attributes back.
 * Bare words carrying a raw nr attribute show which words the sort rewrites and how non-numeric
 * numbers are handled.
 */
#include "subtitles/NeedlemanWunsch.h"
#include "DocumentBuilder.h"
#include "TestSupport.h"
#include "common/Errors.h"

#include <gtest/gtest.h>

namespace {

// One alignment example. Inputs and aligned outputs are blank-separated with "-" marking a gap,
// and cost is the total the alignment must report.
struct AlignmentCase {
    const char* name;
    const char* a;
    const char* b;
    const char* alignedA;
    const char* alignedB;
    int cost;
};

class AlignmentExamples : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(AlignmentExamples, GiveTheAlignedListsAndCost) {
    const AlignmentCase& c = GetParam();
    const WordListAlignment alignment = needlemanWunsch(words(c.a), words(c.b));
    EXPECT_EQ(alignment.cost, c.cost);
    EXPECT_EQ(alignment.alignedA, words(c.alignedA));
    EXPECT_EQ(alignment.alignedB, words(c.alignedB));
}

// The cases fix the scoring: a match costs 0 and each gap or mismatched pair costs 1. "a x"
// against "x a" costs 2 as two mismatches, which ties with the gap-based "a x -" against "- x a",
// so the diagonal step wins a tie. ASCII letter case is ignored but punctuation is not, and a "-"
// word against a gap costs nothing.
INSTANTIATE_TEST_SUITE_P(
    Words, AlignmentExamples,
    ::testing::Values(AlignmentCase{"insertedWord", "the cat sat", "the black cat sat", "the - cat sat",
                                    "the black cat sat", 1},
                      AlignmentCase{"deletedWord", "a b c", "a c", "a b c", "a - c", 1},
                      AlignmentCase{"deletedFirstWord", "a b", "b", "a b", "- b", 1},
                      AlignmentCase{"diagonalBeforeGapPairs", "a x", "x a", "a x", "x a", 2},
                      AlignmentCase{"gapsAtBothEnds", "so we go", "we go home", "so we go -", "- we go home",
                                    2},
                      AlignmentCase{"emptyA", "", "x y", "- -", "x y", 2},
                      AlignmentCase{"bothEmpty", "", "", "", "", 0},
                      AlignmentCase{"asciiCaseIgnoredPunctuationNot", "hello world", "Hello world.",
                                    "hello world", "Hello world.", 1},
                      AlignmentCase{"onlyAsciiLettersFolded", "\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9",
                                    "\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9", 1},
                      AlignmentCase{"dashWordEqualsGap", "-", "", "-", "-", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// max3 returns the largest of its three arguments, also when all are negative or two tie.
TEST(NeedlemanWunsch, Max3) {
    EXPECT_EQ(max3(1, 2, 3), 3);
    EXPECT_EQ(max3(-1, -5, -3), -1);
    EXPECT_EQ(max3(4, 4, 0), 4);
}

struct SplitCase {
    const char* name;
    const char* text;
    const char* expected; // the items, separated by "|"
};

class TranscriptionWords : public ::testing::TestWithParam<SplitCase> {};

// The list starts with a stale entry, so the comparison also shows that fillTranscribedWordTexts
// replaces the list rather than appending. The returned flag is true exactly when words were
// found.
TEST_P(TranscriptionWords, AreCleanedAndSplit) {
    TranscriptDocument doc;
    QStringList list{QStringLiteral("left over")};
    const bool filled = doc.fillTranscribedWordTexts(list, QString::fromUtf8(GetParam().text));
    const QStringList expected = QString::fromUtf8(GetParam().expected).split(u'|', Qt::SkipEmptyParts);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(filled, !expected.isEmpty());
}

// Bracketed marks and their blank are dropped, unless a closing bracket comes before the first
// opening one. A line feed is deleted, joining its neighbours, while carriage returns, tabs and
// blanks separate words. Double quotes group a stretch into one word, and a doubled quote inside
// them gives one literal quote.
INSTANTIATE_TEST_SUITE_P(
    Texts, TranscriptionWords,
    ::testing::Values(SplitCase{"marksRemoved", "[A] hello  there [B] you", "hello|there|you"},
                      SplitCase{"closingBracketFirstStopsMarkRemoval", "x] [A] y", "x]|[A]|y"},
                      SplitCase{"lineFeedRemovedCarriageReturnSeparates", "one\ntwo\r\nthree",
                                "onetwo|three"},
                      SplitCase{"tabsAndLeadingBlanks", " \ta\t\tb ", "a|b"},
                      SplitCase{"quotedStretchIsOneWord", "say \"big word\" now", "say|big word|now"},
                      SplitCase{"doubledQuoteInsideQuotes", "\"a\"\"b\"", "a\"b"},
                      SplitCase{"quoteInsideWordIsKept", "it\"s", "it\"s"},
                      SplitCase{"onlyAMark", "[SP_1 - Anna]", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordAlignment, ImportedTurnGetsPlaceholderInRecognition) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, {}, QStringLiteral("the black cat sat"), words("the cat sat")}});
    const QStringList report = doc.alignAllTurns();
    const TurnElement turn = doc.dialogue.item(0);
    EXPECT_EQ(wordTexts(turn.recognition().words()), words("the - cat sat"));
    EXPECT_EQ(wordNumbers(turn.recognition().words()), (std::vector<std::int32_t>{1, 2, 3, 3}));
    EXPECT_EQ(wordTexts(turn.transcription().words()), words("the cat sat"));
    EXPECT_EQ(wordNumbers(turn.transcription().words()), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(report.value(1), QStringLiteral("Kost: 1 op TurnNummer: 1"));

    // The moved word keeps its times; the placeholder has none.
    const WordElement placeholder = turn.recognition().words().item(1);
    // item(2) is "cat", whose 200 ms comes from its original nr 2 in addWord. The placeholder
    // instead gets zero times and prob 100.
    EXPECT_EQ(placeholder.startMs(), 0);
    EXPECT_EQ(placeholder.endMs(), 0);
    EXPECT_EQ(placeholder.prob(), 100);
    EXPECT_EQ(turn.recognition().words().item(2).startMs(), 200);
}

TEST(WordAlignment, ImportedTurnGetsPlaceholderInTranscription) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, {}, QStringLiteral("a c"), words("a b c")}});
    // alignTurn returns the cost for that one turn: "a c" against "a b c" is one gap, and the "-"
    // goes into the transcription word list at the second position.
    EXPECT_EQ(doc.alignTurn(0), 1);
    const TurnElement turn = doc.dialogue.item(0);
    EXPECT_EQ(wordTexts(turn.transcription().words()), words("a - b c"));
    EXPECT_EQ(wordNumbers(turn.transcription().words()), (std::vector<std::int32_t>{1, 2, 3, 3}));
    EXPECT_EQ(wordTexts(turn.recognition().words()), words("a b c"));
    EXPECT_EQ(wordNumbers(turn.recognition().words()), (std::vector<std::int32_t>{1, 2, 3}));
    // The utterance stays the first child: placeholders go among the words.
    EXPECT_STREQ(turn.transcription().node().first_child().name(), "utterance");
}

TEST(WordAlignment, TurnWithoutWordListsOnlyReportsTheCost) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, {}, QStringLiteral("hello there"), {}}});
    // Without word lists the cost is still computed (two gaps for "hello there"), but nothing is
    // inserted.
    EXPECT_EQ(doc.alignTurn(0), 2);
    EXPECT_EQ(doc.dialogue.item(0).recognition().words().count(), 0);
    EXPECT_EQ(doc.dialogue.item(0).transcription().words().count(), 0);
}

// Numbers 3, 1, 3, 2 sort to w2 (1), w4 (2), then w1 and w3 (both 3, in their original order). The
// prefix and the start times travel with each word, so whole words move, not only their texts.
TEST(WordAlignment, SortIsStableAndMovesAllContents) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, {}, {}, words("w1 w2 w3 w4")}});
    WordList list = doc.dialogue.item(0).recognition().words();
    list.item(0).setNr(3);
    list.item(1).setNr(1);
    list.item(2).setNr(3);
    list.item(3).setNr(2);
    list.item(1).setPrefix(QStringLiteral("p"));
    doc.sortWords(list);
    EXPECT_EQ(wordTexts(list), words("w2 w4 w1 w3"));
    EXPECT_EQ(wordNumbers(list), (std::vector<std::int32_t>{1, 2, 3, 3}));
    EXPECT_EQ(list.item(0).prefix(), QStringLiteral("p"));
    EXPECT_EQ(list.item(0).startMs(), 200);
    EXPECT_EQ(list.item(3).startMs(), 300);
}

// A word as the CTM import writes it: without prefix, postfix and non-verbal.
void addBareWord(WordList words, const char* nr, const QString& text) {
    WordElement word = words.add();
    // The nr is written as a raw attribute string, so a non-number such as "x" reaches the sort
    // unconverted.
    word.node().append_attribute("nr").set_value(nr);
    word.setStartMs(10);
    word.setEndMs(20);
    word.setProb(75);
    word.setText(text);
}

// True only when prefix, postfix and non-verbal attributes and a text child all exist. Bare words
// lack the three attributes, so this shows which words the sort has rewritten.
bool isWritten(const WordElement& word) {
    const pugi::xml_node node = word.node();
    return node.attribute("prefix") && node.attribute("postfix") && node.attribute("non-verbal") &&
           node.child("text");
}

struct SortCase {
    const char* name;
    std::vector<const char*> nrs; // the words are named w0, w1, ... in list order
    const char* sortedTexts;
    const char* written; // per position after the sort: 1 when the passes swapped it at least once
};

// Makes gtest print only the case name for a parameter instead of a byte dump of the struct.
void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

class SortPasses : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortPasses, WriteEveryWordTheySwap) {
    const SortCase& c = GetParam();
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, {}, {}, {}}});
    WordList list = doc.dialogue.item(0).recognition().words();
    // Words are named after their list position, so the expected texts tell where each sorted word
    // started.
    for (std::size_t i = 0; i < c.nrs.size(); ++i)
        addBareWord(list, c.nrs[i], QStringLiteral("w%1").arg(i));

    doc.sortWords(list);

    EXPECT_EQ(wordTexts(list), words(c.sortedTexts));
    const std::string written = c.written;
    ASSERT_EQ(list.count(), int(written.size()));
    for (int k = 0; k < list.count(); ++k)
        EXPECT_EQ(isWritten(list.item(k)), written[std::size_t(k)] == '1') << "position " << k;
}

// The patterns show that the passes rewrite every word they swap, including one swapped away and
// back again. Words before the first swap and after the last stay untouched. Equal numbers are
// never swapped, so "2 2 1" keeps w0 before w1.
INSTANTIATE_TEST_SUITE_P(
    NrLists, SortPasses,
    ::testing::Values(
        SortCase{"inOrder", {"1", "2", "3"}, "w0 w1 w2", "000"},
        SortCase{"middleSwappedAwayAndBack", {"3", "2", "1"}, "w2 w1 w0", "111"},
        SortCase{"twoSwappedAwayAndBack", {"5", "2", "3", "1"}, "w3 w1 w2 w0", "1111"},
        SortCase{"wordsBehindTheLastSwapUntouched", {"3", "2", "1", "4", "5"}, "w2 w1 w0 w3 w4", "11100"},
        SortCase{"wordsBeforeTheFirstSwapUntouched", {"1", "3", "2"}, "w0 w2 w1", "011"},
        SortCase{"twoSeparateSwaps", {"1", "3", "2", "4", "6", "5"}, "w0 w2 w1 w3 w5 w4", "011011"},
        SortCase{"equalNrsAreNotSwapped", {"1", "2", "2", "2"}, "w0 w1 w2 w3", "0000"},
        SortCase{"equalNrsKeepTheirOrder", {"2", "2", "1"}, "w2 w0 w1", "111"},
        SortCase{"singleWord", {"7"}, "w0", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordAlignment, BadNrStopsTheSortBeforeAnythingMoves) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, {}, {}, {}}});
    WordList list = doc.dialogue.item(0).recognition().words();
    addBareWord(list, "2", QStringLiteral("a"));
    addBareWord(list, "1", QStringLiteral("b"));
    addBareWord(list, "x", QStringLiteral("c"));
    // The "x" is found before any swap. The ConversionError therefore leaves the list in its
    // order, and the first two words stay unwritten although they are out of order.
    EXPECT_THROW(doc.sortWords(list), ConversionError);
    EXPECT_EQ(wordTexts(list), words("a b c"));
    EXPECT_FALSE(isWritten(list.item(0)));
    EXPECT_FALSE(isWritten(list.item(1)));
}

// Turn 1's only recognition word has nr "x" yet aligns with cost 0 and keeps the raw attribute.
// Turn 2, with two words and one of them numbered "x", fails and is the single entry in failures.
TEST(WordAlignment, OnlyRecognisedWordWithBadNrIsAligned) {
    TranscriptDocument doc;
    makeDocument(doc,
                 {{0, 1000, {}, QStringLiteral("hello"), {}}, {1000, 2000, {}, QStringLiteral("a b"), {}}});
    addBareWord(doc.dialogue.item(0).recognition().words(), "x", QStringLiteral("hello"));
    WordList twoWords = doc.dialogue.item(1).recognition().words();
    addBareWord(twoWords, "1", QStringLiteral("a"));
    addBareWord(twoWords, "x", QStringLiteral("b"));

    QStringList failures;
    const QStringList report = doc.alignAllTurns(&failures);
    EXPECT_EQ(report.value(1), QStringLiteral("Kost: 0 op TurnNummer: 1"));
    EXPECT_EQ(report.value(2), QStringLiteral("Error in Turn number: 2"));
    EXPECT_EQ(failures.size(), 1);
    EXPECT_STREQ(doc.dialogue.item(0).recognition().words().item(0).node().attribute("nr").value(), "x");
}

TEST(WordAlignment, FailingTurnIsReportedAndTheOthersAligned) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, {}, QStringLiteral("the black cat sat"), words("the cat sat")},
                       {1000, 2000, {}, QStringLiteral("x"), {}},
                       {2000, 3000, {}, QStringLiteral("a c"), words("a b c")}});
    // Three transcription words but an alignment of one position: the turn cannot be applied.
    WordList broken = doc.dialogue.item(1).transcription().words();
    for (int i = 1; i <= 3; ++i)
        addWord(broken, i, QStringLiteral("w"));

    QStringList failures;
    const QStringList report = doc.alignAllTurns(&failures);
    // The report is a header with the turn count, then one cost line or error line per turn, then
    // 36 dashes and an empty string. A failing turn does not stop the turns after it.
    EXPECT_EQ(report, (QStringList{QStringLiteral("Needleman-Wunsch over 3 turns"),
                                   QStringLiteral("Kost: 1 op TurnNummer: 1"),
                                   QStringLiteral("Error in Turn number: 2"),
                                   QStringLiteral("Kost: 1 op TurnNummer: 3"),
                                   QStringLiteral("------------------------------------"), QString()}));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("turn 2: ")));
    // A failed turn records cost -1 in alignmentCosts, which holds one entry per turn in order.
    EXPECT_EQ(doc.alignmentCosts, (std::vector<std::int32_t>{1, -1, 1}));
    EXPECT_EQ(wordTexts(doc.dialogue.item(2).transcription().words()), words("a - b c"));
}

// Running alignAllTurns twice still reports cost 1 for the turn that got a placeholder in the
// first run.
TEST(WordAlignment, SecondRunTreatsPlaceholdersAsWords) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, {}, QStringLiteral("the black cat sat"), words("the cat sat")}});
    doc.alignAllTurns();
    const QStringList report = doc.alignAllTurns();
    EXPECT_EQ(report.value(1), QStringLiteral("Kost: 1 op TurnNummer: 1"));
}

TEST(WordAlignment, EmptyDocumentReportsZeroTurns) {
    TranscriptDocument doc;
    makeDocument(doc, {});
    // With no turns the report still has its header, closing dashes and empty line.
    EXPECT_EQ(doc.alignAllTurns(),
              (QStringList{QStringLiteral("Needleman-Wunsch over 0 turns"), QString(36, u'-'), QString()}));
}

} // namespace
