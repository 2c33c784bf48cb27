/*
 * Drives JsonTokenReader over small JSON texts and checks the stream of tokens it hands a
 * JsonTokenVisitor: each token's kind, its text, and the path the reader reports at that moment.
 * Recorder asks the reader for pathText() inside each callback, so the path it stores is the one
 * current while that token is delivered. Recorder can also end the reading by returning false at a
 * chosen text. The tests cover number kinds, early stops, and the wording and byte offsets of
 * errors.
 */
#include "import/JsonTokenReader.h"

#include "common/Errors.h"

#include <gtest/gtest.h>

namespace {

struct Token {
    JsonTokenKind kind;
    std::string path;
    std::string value;
    // Defaulted comparison of all three fields lets whole token lists be compared with EXPECT_EQ;
    // the stream operator makes failures print readable tokens, with the kind shown as its number.
    friend bool operator==(const Token&, const Token&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Token& t) {
        return os << "{" << int(t.kind) << ", " << t.path << ", " << t.value << "}";
    }
};

class Recorder : public JsonTokenVisitor {
public:
    explicit Recorder(const JsonTokenReader& reader, std::string stopAt = {})
        : reader_(reader), stopAt_(std::move(stopAt)) {}
    bool token(JsonTokenKind kind, std::string_view value) override {
        tokens.push_back({kind, reader_.pathText().toStdString(), std::string(value)});
        // Returning false ends the read, and that happens only when a non-empty stopAt_ equals the
        // token's text, so a default Recorder reads everything.
        return value != stopAt_ || stopAt_.empty();
    }
    std::vector<Token> tokens;

private:
    const JsonTokenReader& reader_;
    std::string stopAt_;
};

using K = JsonTokenKind;

TEST(JsonTokenReader, EveryTokenComesWithItsKindPathAndText) {
    JsonTokenReader reader(
        R"({"segments": [{"start": 0.5, "words": [{"word": "x", "end": 12}]}, 7], "ok": true, "n": null, "e": 1E3})");
    Recorder recorder(reader);
    // read returns false when the visitor never stopped it and true when it did.
    EXPECT_FALSE(reader.read(recorder));
    // Paths join property names with dots and array positions in brackets, with the root empty. A
    // property name already carries its own name in the path, and end tokens repeat the path of
    // what they close. Structural tokens and null carry no text, and booleans carry true or false.
    const std::vector<Token> expected{
        {K::StartObject, "", ""},
        {K::PropertyName, "segments", "segments"},
        {K::StartArray, "segments", ""},
        {K::StartObject, "segments[0]", ""},
        {K::PropertyName, "segments[0].start", "start"},
        {K::Float, "segments[0].start", "0.5"},
        {K::PropertyName, "segments[0].words", "words"},
        {K::StartArray, "segments[0].words", ""},
        {K::StartObject, "segments[0].words[0]", ""},
        {K::PropertyName, "segments[0].words[0].word", "word"},
        {K::String, "segments[0].words[0].word", "x"},
        {K::PropertyName, "segments[0].words[0].end", "end"},
        {K::Integer, "segments[0].words[0].end", "12"},
        {K::EndObject, "segments[0].words[0]", ""},
        {K::EndArray, "segments[0].words", ""},
        {K::EndObject, "segments[0]", ""},
        {K::Integer, "segments[1]", "7"},
        {K::EndArray, "segments", ""},
        {K::PropertyName, "ok", "ok"},
        {K::Boolean, "ok", "true"},
        {K::PropertyName, "n", "n"},
        {K::Null, "n", ""},
        {K::PropertyName, "e", "e"},
        {K::Float, "e", "1E3"},
        {K::EndObject, "", ""},
    };
    EXPECT_EQ(recorder.tokens, expected);
}

TEST(JsonTokenReader, NumbersWithAFractionOrExponentAreFloats) {
    const std::pair<const char*, JsonTokenKind> cases[] = {
        {"0", K::Integer},  {"-12", K::Integer},  {"123456789012345678901234567890", K::Integer},
        {"0.0", K::Float},  {"-1.5", K::Float},   {"1e-7", K::Float},
        {"2E+2", K::Float}, {"12.000", K::Float},
    };
    for (const auto& [text, kind] : cases) {
        SCOPED_TRACE(text);
        // Wrapping each number in an array gives exactly three tokens, with the number at path
        // [0]. Its text comes back as written, so 12.000 stays 12.000, and the 30-digit case stays
        // an Integer though it lies far beyond 64 bits.
        JsonTokenReader reader(QByteArray("[") + text + "]");
        Recorder recorder(reader);
        reader.read(recorder);
        ASSERT_EQ(recorder.tokens.size(), 3u);
        EXPECT_EQ(recorder.tokens[1], (Token{kind, "[0]", text}));
    }
}

TEST(JsonTokenReader, TheVisitorCanEndTheReadingAndTheRestIsNotRead) {
    JsonTokenReader reader(R"({"a": 1, "stop": [1, 2], "b": {"never": "read"}, broken)");
    Recorder recorder(reader, "stop");
    EXPECT_TRUE(reader.read(recorder));
    // The stop token itself is recorded before the visitor returns false. The unfinished text
    // after it raises no error because it is never read.
    EXPECT_EQ(recorder.tokens.back(), (Token{K::PropertyName, "stop", "stop"}));
}

TEST(JsonTokenReader, MalformedTextNamesSourceAndByteOffset) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"a\" 1}", "byte offset 5: Missing a colon after a name of object member."},
        {"", "byte offset 0: The document is empty."},
        {"[1, 2", "byte offset 5: "},
        {"{\"a\": 01}", "byte offset 7: "},
        {"{\"a\": NaN}", "byte offset 6: "},
        {"[\"tab\tinside\"]", "byte offset 5: "},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // Offsets count bytes from zero: in {"a" 1} the 1 is at offset 5, in {"a": 01} offset 7 is
        // the digit after the leading zero, and [1, 2 fails at 5, its length.
        JsonTokenReader reader(QByteArray(text), QStringLiteral("in.json"), 0);
        Recorder recorder(reader);
        try {
            reader.read(recorder);
            ADD_FAILURE() << "no error";
        } catch (const ReadError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("\"in.json\" is not valid JSON: ")))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromLatin1(expected)))
                << error.message().toStdString();
        }
    }
}

} // namespace
