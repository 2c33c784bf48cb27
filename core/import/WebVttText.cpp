/*
 * Turns subtitle cue lines into plain transcript text and an optional speaker name. readCueText
 * scans each line for "<" and asks tagLength whether a well-formed tag starts there: end tags and
 * start tags are checked against the span names, and timestamps go through parseWebVttTime.
 * Recognised tags are dropped, and the inside of the first voice tag goes to voiceOfTag. In WebVTT
 * both the remaining text and the voice annotation pass through withReferencesRead, which replaces
 * character references. When no voice tag was found, takeLabelPrefix tries a "[LABEL]:" prefix on
 * the joined text.
 */
#include "import/WebVttText.h"

#include "common/TextRules.h"
#include "import/ImportText.h"

#include <limits>

namespace {

// A number of one to maxDigits decimal digits and nothing else.
bool digitsValue(QStringView text, qsizetype maxDigits, std::int64_t& value) {
    // Callers pass a maxDigits of 2, 3 or 6, so value cannot overflow 64 bits.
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

// Names are matched case-sensitively against the body between "&" and ";".
const NamedReference namedReferences[] = {
    {u"amp", u"&"},  {u"lt", u"<"},   {u"gt", u">"}, {u"quot", u"\""},
    {u"apos", u"'"}, {u"nbsp", u" "}, {u"lrm", u""}, {u"rlm", u""},
};

// The character a numeric reference ("#233" or "#xE9") stands for; empty when it stands for none.
QString numericReference(QStringView body) {
    // The body needs "#" and at least one more character; "#x" alone leaves nothing to parse, so
    // toUInt fails and the result is empty.
    if (body.size() < 2 || body[0] != u'#')
        return QString();
    const bool hex = body[1] == u'x' || body[1] == u'X';
    bool ok = false;
    const uint code = body.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
    // Zero, codes past the Unicode range and surrogate halves are refused, so fromUcs4 only ever
    // gets a single scalar value.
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
        // The body must be non-empty and the ";" at most 10 characters past the "&". For "a &amp;
        // b", amp is 2 and semicolon is 6, a distance of 4, so it qualifies; an "&" far from any
        // ";" does not.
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
            // For an unknown reference only the "&" is copied and scanning resumes right after it,
            // so "&&amp;" still reads as "&&".
            result += u'&';
            i = amp + 1;
        }
    }
    return result;
}

// The annotation of a voice tag's inside ("v Anna", "v.loud Anna Smith"); empty for other tags.
QString voiceOfTag(QStringView tag, CueTextFormat format) {
    // The tag must be "v" alone or "v" followed by ".", a blank or a tab, so "video" gives no
    // voice.
    if (tag.isEmpty() || (tag[0] != u'v' && tag[0] != u'V'))
        return QString();
    if (tag.size() > 1 && tag[1] != u'.' && tag[1] != u' ' && tag[1] != u'\t')
        return QString();
    // blank skips the name and its classes up to the first blank. For "v.loud Anna Smith", blank
    // is 6, the annotation is " Anna Smith" and it is trimmed to "Anna Smith"; a bare "v" yields
    // an empty voice.
    qsizetype blank = 1;
    while (blank < tag.size() && tag[blank] != u' ' && tag[blank] != u'\t')
        ++blank;
    const QStringView annotation = tag.mid(blank);
    return trimControl(format == CueTextFormat::WebVtt ? withReferencesRead(annotation)
                                                       : annotation.toString());
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool sameTagName(QStringView name, QStringView known) {
    return name.compare(known, Qt::CaseInsensitive) == 0;
}

constexpr QStringView spanNames[] = {u"i", u"b", u"u", u"c", u"v", u"lang", u"ruby", u"rt"};

bool isSpanName(QStringView name, CueTextFormat format) {
    for (QStringView known : spanNames) {
        if (sameTagName(name, known))
            return true;
    }
    // "font" counts as a span name only in SRT.
    return format == CueTextFormat::Srt && sameTagName(name, u"font");
}

// A start tag's inside: its name, classes (".yellow") but for a font, then only for a voice, a
// language or a font a blank and an annotation (the name, the language, the font's attributes).
bool isStartTag(QStringView inside, CueTextFormat format) {
    qsizetype end = 0;
    while (end < inside.size() && inside[end] != u'.' && !isBlank(inside[end]))
        ++end;
    const QStringView name = inside.left(end);
    if (!isSpanName(name, format))
        return false;
    const bool font = sameTagName(name, u"font");
    qsizetype i = end;
    while (i < inside.size() && inside[i] == u'.') {
        qsizetype next = i + 1;
        while (next < inside.size() && inside[next] != u'.' && !isBlank(inside[next]))
            ++next;
        // An empty class ("c." or "c..x") fails, and a font may not carry any class at all.
        if (font || next == i + 1)
            return false;
        i = next;
    }
    if (i == inside.size())
        return true;
    // Anything left here begins with a blank; only v, lang and font accept an annotation, so "lang
    // en" passes and "i foo" fails.
    return font || sameTagName(name, u"v") || sameTagName(name, u"lang");
}

// The length of the well-formed tag that starts with the "<" at line[open], its ">" included; 0
// when that "<" is text.
qsizetype tagLength(QStringView line, qsizetype open, CueTextFormat format) {
    // The first ">" after open ends the candidate. In "<a <i>", the inside seen from index 0
    // contains "<", so that "<" is text and the later "<i>" is tried on its own.
    const qsizetype close = line.indexOf(u'>', open + 1);
    if (close < 0)
        return 0;
    const QStringView inside = line.mid(open + 1, close - open - 1);
    if (inside.isEmpty() || inside.contains(u'<'))
        return 0;
    bool wellFormed = false;
    // An end tag is "/" directly followed by a span name with no classes, so "/c.x" fails.
    if (inside[0] == u'/') {
        wellFormed = isSpanName(inside.mid(1), format);
    } else if (inside[0] >= u'0' && inside[0] <= u'9') {
        std::int32_t ms = 0;
        wellFormed = parseWebVttTime(inside, ms);
    } else {
        wellFormed = isStartTag(inside, format);
    }
    // The length covers both brackets: "<i>" at open 0 with close 2 gives 3.
    return wellFormed ? close - open + 1 : 0;
}

// A text that starts with "[LABEL]:" loses that prefix and gives LABEL; a blank just inside either
// bracket makes it text.
bool takeLabelPrefix(QString& text, QString& label) {
    if (!text.startsWith(u'['))
        return false;
    const qsizetype close = text.indexOf(u']');
    // Requires at least one character inside the brackets and a ":" right after "]". For "[A]:",
    // close is 2 and text[3] is ":".
    if (close < 2 || close + 1 >= text.size() || text[close + 1] != u':')
        return false;
    const QStringView inside = QStringView(text).mid(1, close - 1);
    // isSpace rejects any whitespace just inside the brackets, not only blanks; a nested "[" also
    // rejects the label.
    if (inside.contains(u'[') || inside.front().isSpace() || inside.back().isSpace())
        return false;
    label = inside.toString();
    text = trimControl(QStringView(text).mid(close + 2));
    return true;
}

} // namespace

bool parseWebVttTime(QStringView text, std::int32_t& ms) {
    // The last "." marks the fraction; a "," is used only when there is no ".".
    qsizetype mark = text.lastIndexOf(u'.');
    if (mark < 0)
        mark = text.lastIndexOf(u',');
    const QStringView clock = mark < 0 ? text : text.left(mark);
    std::int64_t fraction = 0;
    if (mark >= 0) {
        const QStringView digits = text.mid(mark + 1);
        if (!digitsValue(digits, 3, fraction))
            return false;
        // The fraction is scaled to milliseconds: ".5" gives 500 and ".05" gives 50.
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
    // For "01:02:03.500": ((1·60+2)·60+3)·1000+500 = 3,723,500 ms.
    const std::int64_t total = ((hours * 60 + minutes) * 60 + seconds) * 1000 + fraction;
    // Six hour digits can exceed the 32-bit range, so the 64-bit total is checked before
    // narrowing.
    if (total > std::numeric_limits<std::int32_t>::max())
        return false;
    ms = static_cast<std::int32_t>(total);
    return true;
}

WebVttCueText readCueText(const QStringList& lines, CueTextFormat format) {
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
            const qsizetype length = tagLength(line, open, format);
            // A "<" that begins no tag is kept together with the text before it, and scanning
            // resumes just after it.
            if (length == 0) {
                plain += QStringView(line).mid(i, open + 1 - i);
                i = open + 1;
                continue;
            }
            plain += QStringView(line).mid(i, open - i);
            // Only the first voice tag sets the voice; later voice tags are still removed.
            if (!result.hasVoice) {
                // The tag's inside is passed without its brackets: it starts at open+1 and is
                // length-2 characters long.
                const QString voice = voiceOfTag(QStringView(line).mid(open + 1, length - 2), format);
                if (!voice.isEmpty()) {
                    result.hasVoice = true;
                    result.voice = voice;
                }
            }
            i = open + length;
        }
        // References are read after the tags are removed, so "&lt;i&gt;" ends up as literal "<i>"
        // text rather than a tag.
        appendTrimmed(result.text, format == CueTextFormat::WebVtt ? withReferencesRead(plain) : plain);
    }
    // The label fallback looks at the joined text of all lines, and only when no voice tag was
    // found.
    if (!result.hasVoice)
        result.hasVoice = takeLabelPrefix(result.text, result.voice);
    return result;
}
