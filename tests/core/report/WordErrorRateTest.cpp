#include "TestSupport.h"

#include "report/WordErrorRate.h"

#include <gtest/gtest.h>

namespace {

struct TokenCase {
    const char* token;
    const char* normalised;
};

TEST(NormalisedToken, LosesPunctuationAtBothEndsOnlyAndIsLowerCased) {
    const TokenCase cases[] = {
        {"Hello,", "hello"},
        {"\xE2\x80\x9CQuoted\xE2\x80\x9D", "quoted"}, // “Quoted”
        {"\xE2\x80\x98tis\xE2\x80\x99", "tis"},       // ‘tis’
        {"don't", "don't"},                           // inside stays
        {"co-op", "co-op"},
        {"-dash-", "dash"},
        {"\xE2\x80\x93"
         "en\xE2\x80\x94",
         "en"}, // –en—
        {"(word)", "word"},
        {"[word]", "word"},
        {"{word}", "word"},
        {"\xE2\x80\xA6"
         "and",
         "and"}, // …and
        {"U.S.", "u.s"},
        {"?!;:\"", ""},
        {"...", ""},
        {"\xE2\x80\x94", ""}, // — alone
        {"\xC3\x89"
         "COLE",
         "\xC3\xA9"
         "cole"},     // ÉCOLE
        {"#1", "#1"}, // not in the list
        {"50%", "50%"},
    };
    for (const TokenCase& c : cases)
        EXPECT_EQ(normalisedToken(QString::fromUtf8(c.token)), QString::fromUtf8(c.normalised)) << c.token;
}

struct SplitCase {
    const char* text;
    const char* reference; // tokens joined by "|"
};

TEST(ReferenceTokens, DropBracketedPiecesThenSplitAtWhiteSpace) {
    const SplitCase cases[] = {
        {"", ""},
        {"hello everyone [SP_2 - Bob] yes", "hello|everyone|yes"},
        {"[SP_1 - Anna] Well, well.", "well|well"},
        {"one\ttwo\nthree  four\xC2\xA0"
         "five",
         "one|two|three|four|five"}, // tab, newline, no-break space
        {"a[x]b", "ab"},             // removed, not replaced by a blank
        {"a [x] [y z] b", "a|b"},
        {"half [open text", "half|open|text"}, // no "]": kept
        {"closing ] alone", "closing|alone"},
        {"- \xE2\x80\x94 ...", ""}, // only punctuation
        {"Mmm... yes!", "mmm|yes"},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(referenceTokens(QString::fromUtf8(c.text)).join(u'|'), QString::fromUtf8(c.reference))
            << c.text;
}

TEST(NormalisedTokens, KeepBracketsThatReferenceTokensDrop) {
    EXPECT_EQ(normalisedTokens(u"a [x] b").join(u'|'), QStringLiteral("a|x|b"));
}

struct AlignmentCase {
    const char* reference;
    const char* hypothesis;
    std::int64_t substitutions;
    std::int64_t deletions;
    std::int64_t insertions;
    const char* correct; // per hypothesis token, 1 when the way matches it
};

QString correctMarks(const std::vector<bool>& correct) {
    QString marks;
    for (const bool c : correct)
        marks += c ? u'1' : u'0';
    return marks;
}

// Every case but the plain ones has two or more ways of the same cost; the counts and marks are
// those of the way the tie rule picks, worked out by hand on the edit-distance table.
TEST(AlignTokens, CountsTheWayTheTieRulePicks) {
    const AlignmentCase cases[] = {
        {"", "", 0, 0, 0, ""},
        {"", "a b", 0, 0, 2, "00"},
        {"a b", "", 0, 2, 0, ""},
        {"a b c", "a b c", 0, 0, 0, "111"},
        {"a b c", "a x c", 1, 0, 0, "101"},
        {"a b c", "a c", 0, 1, 0, "11"},
        {"a c", "a b c", 0, 0, 1, "101"},
        // Two substitutions against a deletion and an insertion around a match: the diagonal wins.
        {"a b", "b a", 2, 0, 0, "00"},
        {"a b", "b c a", 2, 0, 1, "000"},
        {"a a b", "a b a", 2, 0, 0, "100"},
        // The diagonal before an insertion: the second "a" is the matched one.
        {"a", "a a", 0, 0, 1, "01"},
        // The diagonal before a deletion: the last reference "a" is matched.
        {"a a", "a", 0, 1, 0, "1"},
        // Same counts either way; the diagonal decides which hypothesis token is right.
        {"a b a", "b b", 1, 1, 0, "10"},
        // A deletion before an insertion, where the diagonal is dearer.
        {"a b a", "b a b", 0, 1, 1, "011"},
        {"a b", "c", 1, 1, 0, "0"},
    };
    for (const AlignmentCase& c : cases) {
        const TokenAlignment alignment = alignTokens(normalisedTokens(QString::fromUtf8(c.reference)),
                                                     normalisedTokens(QString::fromUtf8(c.hypothesis)));
        SCOPED_TRACE(std::string(c.reference) + " / " + c.hypothesis);
        EXPECT_EQ(alignment.substitutions, c.substitutions);
        EXPECT_EQ(alignment.deletions, c.deletions);
        EXPECT_EQ(alignment.insertions, c.insertions);
        EXPECT_EQ(correctMarks(alignment.hypothesisCorrect), QString::fromLatin1(c.correct));
    }
}

TEST(FormatPercent, WritesOneDecimalAsPrintfDoesAndNothingWithoutAWhole) {
    struct Case {
        std::int64_t part;
        std::int64_t whole;
        const char* text;
    };
    const Case cases[] = {
        {0, 5, "0.0"},    {1, 3, "33.3"}, {2, 3, "66.7"},
        {3, 2, "150.0"},  {1, 16, "6.2"}, // 6.25 is exact in binary: printf rounds the half to even
        {3, 16, "18.8"},                  // 18.75 likewise, to even upwards
        {1, 2000, "0.1"},                 // 0.05 lies just above the half in binary
        {1, 0, ""},       {0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatPercent(c.part, c.whole), QString::fromLatin1(c.text)) << c.part << "/" << c.whole;
}

} // namespace
