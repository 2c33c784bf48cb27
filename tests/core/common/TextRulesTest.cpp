/*
 * Fixes the behaviour of the text and file-name helpers with tables of inputs and expected
 * outputs. It covers trimming, half-even rounding, strict integer parsing, float formatting and
 * parsing, extension and folder splitting, blank folding, removal of bracketed stretches and
 * splitting of delimited fields. Each table runs in a loop, and the input goes into the failure
 * message so the failing row is named.
 */
#include "common/TextRules.h"
#include "common/Errors.h"
#include "common/FileNames.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(TextRules, TrimRemovesEveryControlCharacterAndBlankAtBothEnds) {
    // Everything at or below code 32 counts as trimmable, so carriage returns, tabs and codes 1
    // and 31 go along with spaces, while the inner blanks stay.
    EXPECT_EQ(trimControl(u"\r\n\t  a b \x01\x1f"), QStringLiteral("a b"));
    // A string made only of such characters trims to an empty string.
    EXPECT_EQ(trimControl(u" \r\n "), QString());
    // U+00A0 is above 32 and stays.
    EXPECT_EQ(trimControl(u"\u00a0x\u00a0"), QStringLiteral("\u00a0x\u00a0"));
}

// Halves go to the even neighbour, negative ones included: -1.5 gives -2 and -0.5 gives 0.
// Anything off the half goes to the nearest integer. The last four rows are products of decimal
// literals whose written value is a half, and each expected result is what ties-to-even gives for
// that half, e.g. 60.5 gives 60.
TEST(TextRules, RoundingGoesToNearestWithTiesToEven) {
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {{0.5, 0},           {1.5, 2},           {2.5, 2},
                 {3.5, 4},           {-0.5, 0},          {-1.5, -2},
                 {2.4999, 2},        {2.5001, 3},        {1.0005 * 1000, 1000},
                 {0.0025 * 1000, 2}, {0.0015 * 1000, 2}, {0.605 * 100, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
}

// Only an optional sign followed by ASCII decimal digits filling the whole text is accepted,
// within the 32-bit signed range. So 2147483648 fails, as do blanks on either side, a decimal
// point, a lone sign, a hex prefix and non-ASCII digits.
TEST(TextRules, IntegersAreStrictDecimal) {
    const struct {
        const char16_t* text;
        bool ok;
        std::int32_t value;
    } cases[] = {
        {u"0", true, 0},
        {u"15320", true, 15320},
        {u"-1", true, -1},
        {u"+7", true, 7},
        {u"-2147483648", true, INT32_MIN},
        {u"2147483647", true, INT32_MAX},
        {u"2147483648", false, 0},
        {u"", false, 0},
        {u" 1", false, 0},
        {u"1 ", false, 0},
        {u"1.0", false, 0},
        {u"-", false, 0},
        {u"0x10", false, 0},
        {u"١٢", false, 0},
    };
    for (const auto& c : cases) {
        std::int32_t value = 0;
        // The parsed value is compared only when parsing succeeds; for failing rows only the
        // return value is checked.
        EXPECT_EQ(parseInt32(QStringView(c.text), value), c.ok) << QString::fromUtf16(c.text).toStdString();
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
    // The throwing form reports a bad text as ConversionError instead of returning false.
    EXPECT_THROW(toInt32(u"abc"), ConversionError);
}

// Fifteen significant digits hide the binary error of 0.1 + 0.2, so it prints as 0.3, while 1/3
// shows all fifteen threes. Negative zero prints as plain 0, large values use an exponent and NaN
// is spelled out.
TEST(TextRules, FloatsAreWrittenWithAtMostFifteenSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"},         {-0.0, "0"},        {0.5, "0.5"},
                 {16000, "16000"}, {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"},
                 {1e20, "1e+20"},  {NAN, "NaN"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(c.value), QString::fromLatin1(c.text));
}

// Blanks around the number are allowed, and exponents and NaN are read. A comma as decimal
// separator, trailing letters, a doubled sign or an empty text all fail.
TEST(TextRules, FloatsAreReadWithADotOnly) {
    double value = 0;
    EXPECT_TRUE(parseDouble(u" 2.5 ", value));
    EXPECT_EQ(value, 2.5);
    EXPECT_TRUE(parseDouble(u"-1e3", value));
    EXPECT_EQ(value, -1000);
    EXPECT_TRUE(parseDouble(u"NaN", value));
    EXPECT_TRUE(std::isnan(value));
    for (const char16_t* bad : {u"1,5", u"abc", u"", u"1.5x", u"--1"})
        EXPECT_FALSE(parseDouble(QStringView(bad), value)) << QString::fromUtf16(bad).toStdString();
}

// Each name gets .wav in place of its last extension and is then split into file and folder parts.
// The folder part keeps its trailing slash and is empty when there is no folder. A dot in a folder
// name is no extension, so '/a.b/talk' just gains .wav. Only the last of two extensions is
// replaced, and an empty name becomes the bare '.wav'.
TEST(FileNames, ExtensionAndFolderParts) {
    const struct {
        const char* name;
        const char* withWav;
        const char* file;
        const char* folder;
    } cases[] = {
        {"/data/x/talk.xml", "/data/x/talk.wav", "talk.wav", "/data/x/"},
        {"talk", "talk.wav", "talk.wav", ""},
        {"", ".wav", ".wav", ""},
        {"/a.b/talk", "/a.b/talk.wav", "talk.wav", "/a.b/"},
        {"talk.word.srt", "talk.word.wav", "talk.word.wav", ""},
    };
    for (const auto& c : cases) {
        const QString changed = changeFileExt(QString::fromUtf8(c.name), QStringLiteral(".wav"));
        EXPECT_EQ(changed, QString::fromUtf8(c.withWav));
        EXPECT_EQ(extractFileName(changed), QString::fromUtf8(c.file));
        EXPECT_EQ(extractFilePath(changed), QString::fromUtf8(c.folder));
    }
}

// Only runs of spaces fold to a single space; leading and trailing runs fold but stay, and tabs
// are left untouched.
TEST(TextRules, FoldingBlanksLeavesNoTwoInARow) {
    for (const auto& [input, expected] :
         {std::pair{u"a     b", u"a b"}, std::pair{u"  x  ", u" x "}, std::pair{u"a\t\tb", u"a\t\tb"}}) {
        QString text = QString::fromUtf16(input);
        foldBlanks(text);
        EXPECT_EQ(text, QString::fromUtf16(expected));
    }
}

// The expectations show each stretch from a '[' to the next ']' giving way to a blank, after which
// the ends are trimmed. So '[a [b] c]' loses '[a [b]' and keeps 'c]', and 'a [SP_1 - Anna] b'
// keeps three blanks between a and b. A ']' before any '[' leaves the text as it was.
TEST(TextRules, BracketedStretchesAreRemovedWhileTheyAreWellOrdered) {
    const struct {
        const char16_t* input;
        const char16_t* expected;
    } cases[] = {{u"a [SP_1 - Anna] b", u"a   b"},
                 {u"[x] mid [y]", u"mid"},
                 {u"x] [y", u"x] [y"},
                 {u"[a [b] c]", u"c]"}};
    for (const auto& c : cases)
        EXPECT_EQ(removeBracketed(QString::fromUtf16(c.input)), QString::fromUtf16(c.expected));
}

// Fields split at runs of blanks and control characters. A double-quoted field may hold blanks, a
// doubled quote inside it stands for one quote, an empty pair of quotes yields an empty field, and
// an unclosed quote runs to the end of the line. Empty or blank lines give no fields.
TEST(TextRules, FieldsAreSplitAtRunsOfBlanksAndControlCharacters) {
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("a b c"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("  a \t\t b\x01"
                        "c  "),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("\"New York\" x"), {QStringLiteral("New York"), QStringLiteral("x")}},
        {QStringLiteral("\"say \"\"hi\"\"\" x"), {QStringLiteral("say \"hi\""), QStringLiteral("x")}},
        {QStringLiteral("a \"\" b"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("\"open to the end"), {QStringLiteral("open to the end")}},
        {QStringLiteral("caf\u00e9 na\u00efef"), {QStringLiteral("caf\u00e9"), QStringLiteral("na\u00efef")}},
        {QString(), {}},
        {QStringLiteral(" \t "), {}},
    };
    for (const auto& [line, fields] : cases) {
        // Names the line in any failure, since the list comparison alone does not show which row
        // failed.
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(splitDelimitedFields(line), fields);
    }
}
