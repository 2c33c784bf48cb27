#include "import/JsonTokenReader.h"

#include "common/Errors.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <cstring>

namespace {
constexpr int maxNesting = 1000;
} // namespace

// Turns RapidJSON's events into tokens with paths. The path of the token being handed out is the
// reader's path_: a step is pushed when an object or array opens and popped when it closes; in an
// array the step's position advances with every element, in an object its name follows the keys.
class JsonTokenHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonTokenHandler> {
public:
    JsonTokenHandler(std::vector<JsonPathStep>& path, JsonTokenVisitor& visitor)
        : path_(path), visitor_(visitor) {}

    bool stopped = false;
    bool tooDeep = false;

    bool Null() { return value(JsonTokenKind::Null, {}); }
    bool Bool(bool b) { return value(JsonTokenKind::Boolean, b ? "true" : "false"); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const std::string_view number(text, length);
        const bool isFloat = number.find_first_of(".eE") != std::string_view::npos;
        return value(isFloat ? JsonTokenKind::Float : JsonTokenKind::Integer, number);
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        return value(JsonTokenKind::String, std::string_view(text, length));
    }
    bool StartObject() {
        if (!enter() || !value(JsonTokenKind::StartObject, {}))
            return false;
        path_.push_back(JsonPathStep{});
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        JsonPathStep& step = path_.back();
        step.key.assign(text, length);
        return visit(JsonTokenKind::PropertyName, std::string_view(text, length));
    }
    bool EndObject(rapidjson::SizeType) {
        path_.pop_back();
        return visit(JsonTokenKind::EndObject, {});
    }
    bool StartArray() {
        if (!enter() || !value(JsonTokenKind::StartArray, {}))
            return false;
        path_.push_back(JsonPathStep{true, -1, {}});
        return true;
    }
    bool EndArray(rapidjson::SizeType) {
        path_.pop_back();
        return visit(JsonTokenKind::EndArray, {});
    }

private:
    // The parser recurses once per level, so nesting without end (garbage, or a file made to crash
    // readers) is refused before the stack runs out.
    bool enter() {
        if (path_.size() < size_t(maxNesting))
            return true;
        tooDeep = true;
        return false;
    }
    bool value(JsonTokenKind kind, std::string_view text) {
        if (!path_.empty() && path_.back().isIndex)
            ++path_.back().index;
        return visit(kind, text);
    }
    bool visit(JsonTokenKind kind, std::string_view text) {
        if (visitor_.token(kind, text))
            return true;
        stopped = true;
        return false;
    }

    std::vector<JsonPathStep>& path_;
    JsonTokenVisitor& visitor_;
};

JsonTokenReader::JsonTokenReader(QByteArray text, QString sourceName, qsizetype byteOffset)
    : text_(std::move(text)), sourceName_(std::move(sourceName)), byteOffset_(byteOffset) {}

bool JsonTokenReader::read(JsonTokenVisitor& visitor) {
    auto fail = [&](qsizetype offset, const QString& reason) {
        const QString source =
            sourceName_.isEmpty() ? QStringLiteral("The text") : QStringLiteral("\"%1\"").arg(sourceName_);
        return ReadError(QStringLiteral("%1 is not valid JSON: byte offset %2: %3")
                             .arg(source)
                             .arg(offset + byteOffset_)
                             .arg(reason));
    };
    // The parser takes a NUL byte for the end of the text; anything after it would go unseen.
    const void* nul = text_.isEmpty() ? nullptr : std::memchr(text_.constData(), '\0', size_t(text_.size()));
    if (nul)
        throw fail(static_cast<const char*>(nul) - text_.constData(),
                   QStringLiteral("a NUL byte (a binary file?)"));

    path_.clear();
    JsonTokenHandler handler(path_, visitor);
    rapidjson::Reader reader;
    rapidjson::StringStream stream(text_.constData());
    stream_ = &stream;
    struct StreamReset {
        const void*& stream;
        ~StreamReset() { stream = nullptr; }
    } reset{stream_};
    constexpr unsigned flags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag;
    const rapidjson::ParseResult result = reader.Parse<flags>(stream, handler);
    if (handler.tooDeep)
        // The parser has just taken the opening bracket.
        throw fail(offset() - byteOffset_ - 1,
                   QStringLiteral("nested more than %1 levels deep").arg(maxNesting));
    if (handler.stopped)
        return true;
    if (result.IsError())
        throw fail(qsizetype(result.Offset()), QString::fromUtf8(rapidjson::GetParseError_En(result.Code())));
    return false;
}

qsizetype JsonTokenReader::offset() const {
    if (!stream_)
        return byteOffset_;
    return qsizetype(static_cast<const rapidjson::StringStream*>(stream_)->Tell()) + byteOffset_;
}

QString JsonTokenReader::pathText() const {
    QString text;
    for (const JsonPathStep& step : path_) {
        if (step.isIndex) {
            text += QStringLiteral("[%1]").arg(step.index);
        } else {
            if (!text.isEmpty())
                text += u'.';
            text += QString::fromUtf8(step.key.data(), qsizetype(step.key.size()));
        }
    }
    return text;
}
