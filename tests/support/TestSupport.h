#pragma once

#include "CliRunner.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>

// Helpers shared by the test programs.

// Absolute path of a file under tests/data.
QString testDataPath(const QString& name);

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// A test with a folder of its own, removed with everything in it afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QString path(const char* name) const { return path(QString::fromUtf8(name)); }
    // A copy of a file of tests/data in the folder, under its own name or asName.
    QString copyData(const QString& dataName, const QString& asName = QString()) const;
    // The names of the files in the folder, hidden ones too, sorted by name.
    QStringList files() const;

    QTemporaryDir dir;
};

// A list of texts written as plain literals.
QStringList texts(std::initializer_list<const char*> list);

// Readable failure output for Qt strings.
#include <ostream>
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"' << bytes.toStdString() << '"';
}
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
