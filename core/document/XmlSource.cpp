#include "document/XmlSource.h"

#include "common/Errors.h"
#include "common/SafeFile.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <pugixml.hpp>
#include <string_view>

void XmlSourceBufferFree::operator()(char* data) const {
    if (data)
        pugi::get_memory_deallocation_function()(data);
}

namespace {

enum class Encoding { Utf8, Latin1, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

const std::string_view utf8Bom("\xEF\xBB\xBF");

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The encoding named in the declaration ("<?xml version="1.0" encoding="..."?>"); empty when there
// is none.
std::string_view declaredEncoding(std::string_view text) {
    if (startsWith(text, utf8Bom))
        text.remove_prefix(utf8Bom.size());
    if (!startsWith(text, "<?xml"))
        return {};
    text = text.substr(0, text.find("?>"));
    const size_t name = text.find("encoding");
    if (name == std::string_view::npos)
        return {};
    size_t i = name + 8;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
    };
    skipBlanks();
    if (i >= text.size() || text[i] != '=')
        return {};
    ++i;
    skipBlanks();
    if (i >= text.size() || (text[i] != '"' && text[i] != '\''))
        return {};
    const size_t close = text.find(text[i], i + 1);
    if (close == std::string_view::npos)
        return {};
    return text.substr(i + 1, close - i - 1);
}

bool isLatin1Name(std::string_view name) {
    const QString text = QString::fromLatin1(name.data(), qsizetype(name.size()));
    for (const char* alias : {"ISO-8859-1", "ISO_8859-1", "ISO8859-1", "ISO_8859-1:1987", "latin1", "latin-1",
                              "l1", "IBM819", "CP819"}) {
        if (text.compare(QLatin1String(alias), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isUtf8Name(std::string_view name) {
    const QString text = QString::fromLatin1(name.data(), qsizetype(name.size()));
    return text.isEmpty() || text.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ||
           text.compare(u"UTF8", Qt::CaseInsensitive) == 0;
}

// As XML parsers tell encodings apart: a byte-order mark, or the zero bytes of a first "<" in
// UTF-16 or UTF-32; otherwise the declaration decides between Latin-1 and UTF-8.
Encoding detectEncoding(std::string_view text) {
    const auto byte = [&](size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0x100u;
    };
    const unsigned b0 = byte(0), b1 = byte(1), b2 = byte(2), b3 = byte(3);
    if (b0 == 0 && b1 == 0 && b2 == 0xFE && b3 == 0xFF)
        return Encoding::Utf32BE;
    if (b0 == 0xFF && b1 == 0xFE && b2 == 0 && b3 == 0)
        return Encoding::Utf32LE;
    if (b0 == 0xFE && b1 == 0xFF)
        return Encoding::Utf16BE;
    if (b0 == 0xFF && b1 == 0xFE)
        return Encoding::Utf16LE;
    if (b0 == 0 && b1 == 0 && b2 == 0 && b3 == '<')
        return Encoding::Utf32BE;
    if (b0 == '<' && b1 == 0 && b2 == 0 && b3 == 0)
        return Encoding::Utf32LE;
    if (b0 == 0 && b1 == '<')
        return Encoding::Utf16BE;
    if (b0 == '<' && b1 == 0)
        return Encoding::Utf16LE;
    return isLatin1Name(declaredEncoding(text)) ? Encoding::Latin1 : Encoding::Utf8;
}

// The offset of the first byte that does not belong to a valid UTF-8 sequence (an overlong form, a
// surrogate or a code beyond U+10FFFF included); npos when there is none. Runs of ASCII are passed
// thirty-two bytes at a time.
size_t firstInvalidUtf8(const char* text, size_t size) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    size_t i = 0;
    while (i < size) {
        if (i + 32 <= size) {
            std::uint64_t chunk[4];
            std::memcpy(chunk, s + i, 32);
            if (((chunk[0] | chunk[1] | chunk[2] | chunk[3]) & highBits) == 0) {
                i += 32;
                continue;
            }
        }
        if (i + 8 <= size) {
            std::uint64_t chunk = 0;
            std::memcpy(&chunk, s + i, 8);
            if ((chunk & highBits) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned low = 0x80, high = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        if (i + length > size || s[i + 1] < low || s[i + 1] > high)
            return i;
        for (size_t k = 2; k < length; ++k) {
            if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

bool isXmlCharacter(std::uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Finds the references that the parser would not read: every "&" in text and attribute values must
// start "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" or a character reference ("&#233;", "&#xE9;") to
// an XML character. An "&" in a comment, a CDATA section, a processing instruction or the document
// type declaration is text like any other.
//
// Markup is dense and "&" rare, so the text is not followed tag by tag: only the "&" and the starts
// of those sections ("<!", "<?") are searched for, each with memchr, and a section is skipped as a
// whole. An "&" inside a tag but outside its quotes is left to the parser, which refuses it anyway.
class ReferenceCheck {
public:
    explicit ReferenceCheck(std::string_view text) : text_(text) {}

    // The offset of the first "&" that fails, and why; false when there is none.
    bool findFault(size_t& offset, QString& reason) {
        size_t pos = 0;
        for (;;) {
            const size_t amp = text_.find('&', pos);
            if (amp == std::string_view::npos)
                return false;
            const size_t section =
                std::min(nextSectionStart(bang_, '!', pos), nextSectionStart(question_, '?', pos));
            if (section < amp) {
                pos = pastSection(section);
                continue;
            }
            if (!isReference(amp, reason)) {
                offset = amp;
                return true;
            }
            pos = amp + 1;
        }
    }

private:
    // The next "<" followed by mark at or after from; npos when there is none. The position found is
    // kept, so that every mark of the text is looked at once however many times this is asked.
    size_t nextSectionStart(size_t& cached, char mark, size_t from) const {
        if (cached != unknown && (cached == std::string_view::npos || cached >= from))
            return cached;
        size_t i = from;
        for (;;) {
            i = text_.find(mark, i);
            if (i == std::string_view::npos || (i > 0 && text_[i - 1] == '<'))
                break;
            ++i;
        }
        cached = i == std::string_view::npos ? i : i - 1;
        return cached;
    }

    // Past the comment, CDATA section, processing instruction or declaration that starts at open.
    size_t pastSection(size_t open) const {
        const std::string_view rest = text_.substr(open);
        if (startsWith(rest, "<!--"))
            return pastTerminator(open + 4, "-->");
        if (startsWith(rest, "<![CDATA["))
            return pastTerminator(open + 9, "]]>");
        if (startsWith(rest, "<?"))
            return pastTerminator(open + 2, "?>");
        return pastDeclaration(open + 2);
    }

    size_t pastTerminator(size_t from, std::string_view terminator) const {
        const size_t found = text_.find(terminator, from);
        return found == std::string_view::npos ? text_.size() : found + terminator.size();
    }

    // A document type declaration may hold an internal subset in brackets, with quoted literals and
    // comments that contain ">".
    size_t pastDeclaration(size_t from) const {
        int brackets = 0;
        size_t i = from;
        while (i < text_.size()) {
            const char c = text_[i];
            if (c == '"' || c == '\'') {
                i = pastTerminator(i + 1, std::string_view(&text_[i], 1));
            } else if (startsWith(text_.substr(i), "<!--")) {
                i = pastTerminator(i + 4, "-->");
            } else {
                if (c == '[')
                    ++brackets;
                else if (c == ']')
                    --brackets;
                else if (c == '>' && brackets <= 0)
                    return i + 1;
                ++i;
            }
        }
        return i;
    }

    bool isReference(size_t amp, QString& reason) const {
        const size_t semicolon = text_.find(';', amp + 1);
        const size_t limit = 40; // longer than any name worth showing
        const std::string_view body = semicolon == std::string_view::npos || semicolon - amp > limit
                                          ? std::string_view()
                                          : text_.substr(amp + 1, semicolon - amp - 1);
        for (std::string_view name : {"amp", "lt", "gt", "quot", "apos"}) {
            if (body == name)
                return true;
        }
        if (startsWith(body, "#")) {
            const bool hex = startsWith(body, "#x");
            const std::string_view digits = body.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            bool valid = !digits.empty() && digits.size() <= 8;
            for (char c : digits) {
                int digit = -1;
                if (c >= '0' && c <= '9')
                    digit = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    digit = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    digit = c - 'A' + 10;
                if (digit < 0) {
                    valid = false;
                    break;
                }
                code = code * (hex ? 16 : 10) + std::uint32_t(digit);
            }
            if (valid && isXmlCharacter(code))
                return true;
            reason = QStringLiteral("the character reference \"&%1;\" names no XML character")
                         .arg(QString::fromUtf8(body.data(), qsizetype(body.size())));
            return false;
        }
        bool isName = !body.empty();
        for (char c : body) {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '&' || c == '<' || c == '"' ||
                c == '\'')
                isName = false;
        }
        if (isName)
            reason = QStringLiteral("the entity \"&%1;\" is not defined")
                         .arg(QString::fromUtf8(body.data(), qsizetype(body.size())));
        else
            reason =
                QStringLiteral("an \"&\" that starts no entity or character reference (write \"&amp;\")");
        return false;
    }

    static constexpr size_t unknown = std::string_view::npos - 1;

    std::string_view text_;
    size_t bang_ = unknown; // the last "<!" and "<?" found
    size_t question_ = unknown;
};

ReadError notWellFormed(const QString& fileName, const QString& reason, const char* text, size_t size,
                        size_t offset) {
    return ReadError(QStringLiteral("\"%1\" is not a well-formed XML file: %2 at %3")
                         .arg(fileName, reason, positionInText(text, size, offset)));
}

// A buffer the document can take over. One byte more than needed: an empty file still gets a buffer
// of its own.
char* allocateParserBuffer(const QString& fileName, size_t size) {
    char* data = static_cast<char*>(pugi::get_memory_allocation_function()(size + 1));
    if (!data)
        throw FileError(QStringLiteral("Not enough memory to open \"%1\"").arg(fileName));
    return data;
}

// The file's bytes. A regular file is read straight into the parser's buffer: no second copy of a
// large transcript is made.
XmlSource readBytes(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    checkInputFileSize(fileName);
    XmlSource source;
    if (file.isSequential()) {
        const QByteArray bytes = file.readAll();
        source.data.reset(allocateParserBuffer(fileName, size_t(bytes.size())));
        std::memcpy(source.data.get(), bytes.constData(), size_t(bytes.size()));
        source.size = size_t(bytes.size());
    } else {
        const size_t size = size_t(file.size());
        source.data.reset(allocateParserBuffer(fileName, size));
        const qint64 read = file.read(source.data.get(), qint64(size));
        if (read < 0)
            throw FileError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
        source.size = size_t(read);
    }
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    return source;
}

XmlSource fromUtf8(const QString& fileName, const QByteArray& utf8) {
    XmlSource source;
    source.data.reset(allocateParserBuffer(fileName, size_t(utf8.size())));
    std::memcpy(source.data.get(), utf8.constData(), size_t(utf8.size()));
    source.size = size_t(utf8.size());
    return source;
}

// UTF-16 or UTF-32 as UTF-8. A code unit that is not a character (a lone surrogate, a code beyond
// U+10FFFF) is an error at the place its text would have in the converted file.
XmlSource fromWideText(const QString& fileName, const XmlSource& bytes, Encoding encoding, bool check) {
    const bool wide32 = encoding == Encoding::Utf32LE || encoding == Encoding::Utf32BE;
    const bool bigEndian = encoding == Encoding::Utf16BE || encoding == Encoding::Utf32BE;
    const size_t unit = wide32 ? 4 : 2;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data.get());
    const size_t units = bytes.size / unit;
    auto unitAt = [&](size_t i) {
        std::uint32_t value = 0;
        for (size_t k = 0; k < unit; ++k) {
            const unsigned b = s[i * unit + (bigEndian ? k : unit - 1 - k)];
            value = (value << 8) | b;
        }
        return value;
    };
    QString text;
    text.reserve(qsizetype(units));
    size_t bad = std::string_view::npos;
    for (size_t i = 0; i < units && bad == std::string_view::npos; ++i) {
        const std::uint32_t code = unitAt(i);
        if (wide32) {
            if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                bad = i;
            } else if (QChar::requiresSurrogates(code)) {
                text += QChar(QChar::highSurrogate(code));
                text += QChar(QChar::lowSurrogate(code));
            } else {
                text += QChar(char16_t(code));
            }
        } else if (code >= 0xD800 && code <= 0xDBFF) {
            if (i + 1 < units && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) <= 0xDFFF) {
                text += QChar(char16_t(code));
                text += QChar(char16_t(unitAt(++i)));
            } else {
                bad = i;
            }
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            bad = i;
        } else {
            text += QChar(char16_t(code));
        }
    }
    if (bad == std::string_view::npos && bytes.size % unit != 0)
        bad = units;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QByteArray utf8 = text.toUtf8();
    if (check && bad != std::string_view::npos)
        throw notWellFormed(fileName,
                            QStringLiteral("bytes that are not %1").arg(wide32 ? u"UTF-32" : u"UTF-16"),
                            utf8.constData(), size_t(utf8.size()), size_t(utf8.size()));
    return fromUtf8(fileName, utf8);
}

} // namespace

QString positionInText(const char* text, size_t size, size_t offset) {
    std::string_view head(text, std::min(offset, size));
    if (startsWith(head, utf8Bom))
        head.remove_prefix(utf8Bom.size());
    const size_t lineStart = head.rfind('\n') == std::string_view::npos ? 0 : head.rfind('\n') + 1;
    size_t line = 1;
    for (char c : head) {
        if (c == '\n')
            ++line;
    }
    const qsizetype column =
        QString::fromUtf8(head.data() + lineStart, qsizetype(head.size() - lineStart)).size() + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

XmlSource readXmlSource(const QString& fileName, bool check) {
    XmlSource source = readBytes(fileName);
    const std::string_view bytes(source.data.get(), source.size);
    FileFingerprint fingerprint =
        fingerprintOfBytes(fileName, QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    const Encoding encoding = detectEncoding(bytes);
    if (encoding == Encoding::Latin1) {
        source = fromUtf8(fileName, QString::fromLatin1(bytes.data(), qsizetype(bytes.size())).toUtf8());
    } else if (encoding != Encoding::Utf8) {
        source = fromWideText(fileName, source, encoding, check);
    } else if (check) {
        const size_t invalid = firstInvalidUtf8(bytes.data(), bytes.size());
        if (invalid != std::string_view::npos) {
            const std::string_view declared = declaredEncoding(bytes);
            QString reason = QStringLiteral("bytes that are not UTF-8");
            if (!isUtf8Name(declared))
                reason += QStringLiteral(" (the declared encoding \"%1\" is read as UTF-8)")
                              .arg(QString::fromLatin1(declared.data(), qsizetype(declared.size())));
            throw notWellFormed(fileName, reason, bytes.data(), bytes.size(), invalid);
        }
    }
    if (check) {
        const std::string_view text(source.data.get(), source.size);
        size_t offset = 0;
        QString reason;
        if (ReferenceCheck(text).findFault(offset, reason))
            throw notWellFormed(fileName, reason, text.data(), text.size(), offset);
    }
    source.fingerprint = std::move(fingerprint);
    return source;
}
