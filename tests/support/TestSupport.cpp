/*
 * File helpers for tests: data paths resolve under QUILLET_TEST_DATA. Reading or writing a file
 * that cannot be opened records a gtest failure without stopping the test. TempFolderTest uses
 * these helpers to copy data files into its temporary folder.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>

QString testDataPath(const QString& name) {
    // Both parts are literals, so the path is joined at compile time.
    return QStringLiteral(QUILLET_TEST_DATA "/") + name;
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A non-fatal failure is reported, and the empty result lets the test go on to report its
        // own mismatches.
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    file.write(bytes);
}

QString TempFolderTest::copyData(const QString& dataName, const QString& asName) const {
    // An empty asName keeps the data file's own name.
    const QString target = path(asName.isEmpty() ? dataName : asName);
    writeBytes(target, readBytes(testDataPath(dataName)));
    return target;
}

QStringList TempFolderTest::files() const {
    // Only files are listed, hidden ones too, sorted by name, so tests can compare the list
    // exactly.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList texts(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* text : list)
        result << QString::fromUtf8(text);
    return result;
}
