#include "common/FileNames.h"

QString changeFileExt(const QString& fileName, const QString& ext) {
    const qsizetype separator = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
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
