#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>

// Helpers shared by the test programs.

// Absolute path of a file under tests/data.
QString testDataPath(const QString& name);

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// Result of running quillet-cli as its own process.
struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
CliResult runCli(const QStringList& arguments, const QString& workingDirectory = QString());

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
