/*
 * Serialises lines as a UTF-8 byte-order mark followed by each line in UTF-8 and CR LF, and passes
 * the bytes to writeFileAtomically.
 */
#include "subtitles/TextFile.h"

#include "common/SafeFile.h"

QByteArray textFileBytes(const QStringList& lines) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

void writeTextFile(const QString& fileName, const QStringList& lines) {
    writeFileAtomically(fileName, textFileBytes(lines));
}

void TextFile::write() const {
    writeTextFile(fileName, lines);
}
