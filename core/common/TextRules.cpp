/*
 * Holds the text helpers the program shares: trimming and blank folding over UTF-16 code units,
 * strict number parsing, number formatting and a splitter for blank-separated lines with quoted
 * fields. Each parse* function reports failure by returning false, and its to* partner turns that
 * false into a ConversionError. formatFloat writes the NaN and INF spellings that parseDouble
 * reads back.
 */
#include "common/TextRules.h"

#include "common/Errors.h"

#include <charconv>
#include <cmath>
#include <limits>

QString trimControl(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(begin, end - begin).toString();
}

// Trimming the end first means the later remove shifts only the kept characters, and an all-blank
// text is emptied by the truncate alone.
void trimControlInPlace(QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].unicode() <= 32)
        --end;
    text.truncate(end);
    qsizetype begin = 0;
    while (begin < text.size() && text[begin].unicode() <= 32)
        ++begin;
    if (begin > 0)
        text.remove(0, begin);
}

// Only the space character is folded; tabs and other control characters stay. For "a    b" (four
// blanks) one pass gives "a  b" and the next gives "a b".
void foldBlanks(QString& text) {
    while (text.contains(QStringLiteral("  ")))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
}

// Each pass replaces one stretch, from the first "[" through the first "]", with a blank and trims
// the ends. The blanks around the stretch are not folded, so "A [x] B" becomes "A   B". The loop
// stops when no "[" is left or the first "]" comes before it.
QString removeBracketed(QString text) {
    for (;;) {
        const qsizetype open = text.indexOf(u'[');
        const qsizetype close = text.indexOf(u']');
        if (open < 0 || close < 0 || open > close)
            return text;
        text = trimControl(QString(text.left(open) + u' ' + text.mid(close + 1)));
    }
}

std::int64_t roundHalfEven(double value) {
    // The default floating-point environment rounds to nearest with ties to even.
    return static_cast<std::int64_t>(std::nearbyint(value));
}

bool parseInt32(QStringView text, std::int32_t& value) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return false;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c - u'0');
        // The magnitude is checked after every digit, so it is at most 2^31 before the next
        // multiply and the 64-bit arithmetic cannot overflow. Allowing 2^31 itself lets
        // "-2147483648" through.
        if (magnitude > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    // Here "+2147483648" and "2147483648" are refused. On every failure value is left untouched.
    if (signedValue > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

std::int32_t toInt32(QStringView text) {
    std::int32_t value = 0;
    if (!parseInt32(text, value))
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

bool parseDouble(QStringView text, double& value) {
    // trimmed() removes the characters Qt counts as whitespace, a different set from the codes up
    // to 32 that trimControl removes.
    const QString trimmed = text.trimmed().toString();
    if (trimmed.compare(u"NaN", Qt::CaseInsensitive) == 0) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (trimmed.compare(u"INF", Qt::CaseInsensitive) == 0 ||
        trimmed.compare(u"+INF", Qt::CaseInsensitive) == 0) {
        value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (trimmed.compare(u"-INF", Qt::CaseInsensitive) == 0) {
        value = -std::numeric_limits<double>::infinity();
        return true;
    }
    QByteArray latin = trimmed.toLatin1();
    const char* begin = latin.constData();
    const char* end = begin + latin.size();
    // from_chars does not accept a leading plus, so it is skipped here; a lone "+" then fails as
    // empty text.
    if (begin != end && *begin == '+')
        ++begin;
    if (begin == end)
        return false;
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan" spellings handled above; anything left over is an error.
    return ec == std::errc() && ptr == end && trimmed.size() == latin.size();
}

double toDouble(QStringView text) {
    double value = 0;
    if (!parseDouble(text, value))
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

QString formatFloat(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero compares equal to zero, so it is written as "0" as well.
    if (value == 0)
        return QStringLiteral("0");
    char buffer[40];
    // General form with precision 15 behaves like printf's "%.15g": 0.1 gives "0.1" and 1e20 gives
    // "1e+20".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Example: a "b ""c""" d gives the fields a, b "c" and d. "" gives an empty field, and a quote
// inside an unquoted field is kept as text. A quote that is never closed takes the rest of the
// line. Text right after a closing quote starts a new field, so "a"b gives a and b.
QStringList splitDelimitedFields(QStringView line) {
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    auto skipSeparators = [&] {
        while (i < n && line[i].unicode() <= 32)
            ++i;
    };
    skipSeparators();
    while (i < n) {
        QString field;
        if (line[i] == u'"') {
            ++i;
            while (i < n) {
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        } else {
            const qsizetype begin = i;
            while (i < n && line[i].unicode() > 32)
                ++i;
            field = line.mid(begin, i - begin).toString();
        }
        fields << field;
        skipSeparators();
    }
    return fields;
}
