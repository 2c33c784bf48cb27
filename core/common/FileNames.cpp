/*
 * Splits and rebuilds file names on "/" and decides whether two names reach the same file.
 * isSameFile asks the file system first and falls back to comparing resolved names.
 * refuseWritingOverInput turns a match into a SameFileError.
 */
#include "common/FileNames.h"

#include "common/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

QString changeFileExt(const QString& fileName, const QString& ext) {
    const qsizetype separator = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A dot before the last separator belongs to a folder: "a.b/c" with ".xml" gives "a.b/c.xml".
    // With no dot both indexes are -1, so the extension is appended.
    if (dot > separator)
        return fileName.left(dot) + ext;
    return fileName + ext;
}

QString extractFileName(const QString& fileName) {
    return fileName.mid(fileName.lastIndexOf(u'/') + 1);
}

QString extractFilePath(const QString& fileName) {
    return fileName.left(fileName.lastIndexOf(u'/') + 1);
}

bool isWordLevelSubtitleName(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".word.srt"), Qt::CaseInsensitive) ||
           fileName.endsWith(QStringLiteral(".word.vtt"), Qt::CaseInsensitive);
}

QString importedTranscriptName(const QString& inputFile) {
    // The nine characters of ".word.srt" or ".word.vtt" are cut off and ".srt" is put back, so
    // changeFileExt has an extension to replace: "talk.word.vtt" becomes "talk.srt" and then
    // "talk.xml".
    if (isWordLevelSubtitleName(inputFile))
        return changeFileExt(inputFile.left(inputFile.size() - 9) + QStringLiteral(".srt"),
                             QStringLiteral(".xml"));
    return changeFileExt(inputFile, QStringLiteral(".xml"));
}

namespace {

// The name with every link and "." or ".." of its folder resolved; the file itself need not exist.
QString resolvedName(const QString& fileName) {
    const QFileInfo info(fileName);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    // With no existing folder nothing can be resolved through links, so only "." and ".." are
    // cleaned out of the absolute name.
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return folder + u'/' + info.fileName();
}

} // namespace

bool isSameFile(const QString& first, const QString& second) {
    if (first.isEmpty() || second.isEmpty())
        return false;
    // The error_code overload does not throw. When either name does not exist it sets the error
    // and returns false, which leaves the decision to the resolved names.
    std::error_code error;
    // The same device and file number: hard links too, which no spelling of the name reveals.
    if (std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(first).toStdString()),
                                    std::filesystem::path(QFile::encodeName(second).toStdString()), error))
        return true;
    return resolvedName(first) == resolvedName(second);
}

void refuseWritingOverInput(const QString& input, const QString& output) {
    if (isSameFile(input, output))
        throw SameFileError(
            QStringLiteral("\"%1\" would be written over the input file \"%2\"").arg(output, input));
}
