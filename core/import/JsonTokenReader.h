#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The kinds of token a JSON text is read as. Numbers written with a fraction or an exponent are
// Float, numbers written without are Integer.
enum class JsonTokenKind {
    StartObject,
    PropertyName,
    Float,
    Integer,
    String,
    EndObject,
    StartArray,
    EndArray,
    Boolean,
    Null
};

// One step of a token's path from the root: a member name, or a position in an array.
struct JsonPathStep {
    bool isIndex = false;
    std::int64_t index = -1;
    std::string key; // UTF-8
};

class JsonTokenVisitor {
public:
    virtual ~JsonTokenVisitor() = default;
    // value: a property's name, a string's text, a number as written, "true"/"false"; empty for
    // the others. Returning false ends the reading.
    virtual bool token(JsonTokenKind kind, std::string_view value) = 0;
};

// A streaming reader over a JSON text that hands out every token in order with its path from the
// root: the value's own path for values, objects and arrays (at their start and at their end), and
// the path of the member it names for a property name.
class JsonTokenReader {
public:
    // sourceName names the text in error messages; byteOffset is added to every reported offset
    // (a byte-order mark that was taken off, for example).
    explicit JsonTokenReader(QByteArray text, QString sourceName = QString(), qsizetype byteOffset = 0);

    // Reads the whole text. Returns true when the visitor ended the reading, false when the text
    // ended. ReadError naming the source and the byte offset when the text is not well-formed JSON.
    bool read(JsonTokenVisitor& visitor);

    // The path of the token being handed out.
    const std::vector<JsonPathStep>& path() const { return path_; }
    // Byte offset in the source of the token being handed out (its start or just past its end).
    qsizetype offset() const;

    // The path written out: members joined by ".", positions as "[i]" ("segments[0].words[3].start").
    QString pathText() const;

private:
    friend class JsonTokenHandler;
    QByteArray text_;
    QString sourceName_;
    qsizetype byteOffset_ = 0;
    std::vector<JsonPathStep> path_;
    const void* stream_ = nullptr; // the parser's input while reading
};
