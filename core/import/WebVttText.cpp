#include "import/WebVttText.h"

#include "common/TextRules.h"
#include "import/ImportText.h"

#include <limits>

namespace {

// A number of one to maxDigits decimal digits and nothing else.
bool digitsValue(QStringView text, qsizetype maxDigits, std::int64_t& value) {
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

struct NamedReference {
    QStringView name;
    QStringView text;
};

const NamedReference namedReferences[] = {
    {u"amp", u"&"},  {u"lt", u"<"},   {u"gt", u">"}, {u"quot", u"\""},
    {u"apos", u"'"}, {u"nbsp", u" "}, {u"lrm", u""}, {u"rlm", u""},
};

// The character a numeric reference ("#233" or "#xE9") stands for; empty when it stands for none.
QString numericReference(QStringView body) {
    if (body.size() < 2 || body[0] != u'#')
        return QString();
    const bool hex = body[1] == u'x' || body[1] == u'X';
    bool ok = false;
    const uint code = body.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return QString();
    const char32_t character = code;
    return QString::fromUcs4(&character, 1);
}

QString withReferencesRead(QStringView text) {
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype amp = text.indexOf(u'&', i);
        if (amp < 0) {
            result += text.mid(i);
            break;
        }
        result += text.mid(i, amp - i);
        const qsizetype semicolon = text.indexOf(u';', amp + 1);
        QString replacement;
        bool known = false;
        if (semicolon > amp + 1 && semicolon - amp <= 10) {
            const QStringView body = text.mid(amp + 1, semicolon - amp - 1);
            for (const NamedReference& reference : namedReferences) {
                if (body == reference.name) {
                    replacement = reference.text.toString();
                    known = true;
                }
            }
            if (!known) {
                replacement = numericReference(body);
                known = !replacement.isEmpty();
            }
        }
        if (known) {
            result += replacement;
            i = semicolon + 1;
        } else {
            result += u'&';
            i = amp + 1;
        }
    }
    return result;
}

// The annotation of a voice tag's inside ("v Anna", "v.loud Anna Smith"); empty for other tags.
QString voiceOfTag(QStringView tag) {
    if (tag.isEmpty() || tag[0] != u'v')
        return QString();
    if (tag.size() > 1 && tag[1] != u'.' && tag[1] != u' ' && tag[1] != u'\t')
        return QString();
    qsizetype blank = 1;
    while (blank < tag.size() && tag[blank] != u' ' && tag[blank] != u'\t')
        ++blank;
    return trimControl(withReferencesRead(tag.mid(blank)));
}

} // namespace

bool parseWebVttTime(QStringView text, std::int32_t& ms) {
    qsizetype mark = text.lastIndexOf(u'.');
    if (mark < 0)
        mark = text.lastIndexOf(u',');
    const QStringView clock = mark < 0 ? text : text.left(mark);
    std::int64_t fraction = 0;
    if (mark >= 0) {
        const QStringView digits = text.mid(mark + 1);
        if (!digitsValue(digits, 3, fraction))
            return false;
        for (qsizetype i = digits.size(); i < 3; ++i)
            fraction *= 10;
    }
    const QList<QStringView> parts = clock.split(u':');
    if (parts.size() != 2 && parts.size() != 3)
        return false;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    if (parts.size() == 3 && !digitsValue(parts[0], 6, hours))
        return false;
    if (!digitsValue(parts[parts.size() - 2], 2, minutes) || !digitsValue(parts.last(), 2, seconds))
        return false;
    const std::int64_t total = ((hours * 60 + minutes) * 60 + seconds) * 1000 + fraction;
    if (total > std::numeric_limits<std::int32_t>::max())
        return false;
    ms = static_cast<std::int32_t>(total);
    return true;
}

WebVttCueText readWebVttCueText(const QStringList& lines) {
    WebVttCueText result;
    for (const QString& line : lines) {
        QString plain;
        qsizetype i = 0;
        while (i < line.size()) {
            const qsizetype open = line.indexOf(u'<', i);
            if (open < 0) {
                plain += QStringView(line).mid(i);
                break;
            }
            plain += QStringView(line).mid(i, open - i);
            // A tag that is not closed runs to the end of the line, as WebVTT reads it.
            qsizetype close = line.indexOf(u'>', open + 1);
            if (close < 0)
                close = line.size();
            if (!result.hasVoice) {
                const QString voice = voiceOfTag(QStringView(line).mid(open + 1, close - open - 1));
                if (!voice.isEmpty()) {
                    result.hasVoice = true;
                    result.voice = voice;
                }
            }
            i = close + 1;
        }
        appendTrimmed(result.text, withReferencesRead(plain));
    }
    return result;
}
