/*
 * Reads import files as bytes or lines, checks that they are UTF-8 text, and builds the
 * line-numbered messages the importers report. readImportLines reads through readImportBytes, so
 * both drop a leading byte-order mark, and the warning helpers share importLinePrefix's form.
 */
#include "import/ImportText.h"

#include "common/Errors.h"
#include "common/FileNames.h"
#include "common/SafeFile.h"
#include "common/TextRules.h"

#include <QUtf8StringView>
#include <cstring>

QByteArray readImportBytes(const QString& fileName, qsizetype* bomLength) {
    QByteArray bytes = readWholeFile(fileName);
    qsizetype skipped = 0;
    // Only the three-byte UTF-8 mark is dropped, and only once; bomLength lets callers add 3 back
    // to offsets into the remaining bytes.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
        skipped = 3;
    }
    if (bomLength)
        *bomLength = skipped;
    return bytes;
}

namespace {

bool isTextLine(QByteArrayView line) {
    if (line.isEmpty())
        return true;
    return std::memchr(line.data(), '\0', size_t(line.size())) == nullptr &&
           QUtf8StringView(line).isValidUtf8();
}

} // namespace

QStringList readImportLines(const QString& fileName) {
    const QByteArray bytes = readImportBytes(fileName);
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    // One check over the whole file spares a check per line in the usual case; only when it fails
    // is each line checked, so that the error names the first bad line.
    const bool wholeFileIsText = isTextLine(bytes);

    QStringList lines;
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        // A line ends at LF or CR; a CR directly followed by LF counts as one end below, so
        // "a\r\nb" gives two lines and "a\r\rb" three, the middle one empty.
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        const QByteArrayView line(data + start, end - start);
        if (!wholeFileIsText && !isTextLine(line))
            throw ReadError(importLinePrefix(fileName, lines.size() + 1) +
                            QStringLiteral("this is not UTF-8 text (a binary file?)"));
        lines << QString::fromUtf8(line);
        if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n')
            ++end;
        // Past the last byte when the file ends in a line end, so no empty line follows it.
        start = end + 1;
    }
    return lines;
}

void appendTrimmed(QString& text, QStringView word) {
    text += u' ';
    text += word;
    trimControlInPlace(text);
}

QString importLinePrefix(const QString& fileName, qsizetype lineNumber) {
    return QStringLiteral("\"%1\" line %2: ").arg(fileName).arg(lineNumber);
}

QString skippedBlockWarning(const QString& fileName, qsizetype lineNumber) {
    return importLinePrefix(fileName, lineNumber) +
           QStringLiteral("this block is no cue (it has no \"-->\" on its first two lines) and no NOTE, "
                          "STYLE or REGION; it was skipped");
}

QString skippedBlocksSummary(const QString& fileName, const std::vector<qsizetype>& lineNumbers) {
    if (lineNumbers.empty())
        return QString();
    QStringList lines;
    for (const qsizetype line : lineNumbers)
        lines << QString::number(line);
    const QString file = extractFileName(fileName);
    if (lineNumbers.size() == 1)
        return QStringLiteral("%1: 1 block that is no cue was skipped (line %2)").arg(file, lines.first());
    return QStringLiteral("%1: %2 blocks that are no cue were skipped (lines %3)")
        .arg(file)
        .arg(lineNumbers.size())
        .arg(lines.join(QStringLiteral(", ")));
}
