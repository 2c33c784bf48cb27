#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A named text file held as its lines, written as UTF-8 with a byte-order mark and CR LF after every
// line (the last one too).
class TextFile {
public:
    TextFile() = default;
    virtual ~TextFile() = default;

    // Writes lines to fileName, whole or not at all; FileError names the file.
    void write() const;

    QString fileName;
    QStringList lines;
};

// The bytes of a text file in the export format.
QByteArray textFileBytes(const QStringList& lines);
// Writes lines in the export format, whole or not at all.
void writeTextFile(const QString& fileName, const QStringList& lines);
