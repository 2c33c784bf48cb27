#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// A named text file held as its lines, written as UTF-8 with a byte-order mark and CR LF after every
// line (the last one too).
class TLeesFile {
public:
    TLeesFile() = default;
    virtual ~TLeesFile() = default;

    // Writes deRegels to fileNaam, whole or not at all; FileError names the file.
    void schrijfBestand() const;

    QString fileNaam;
    QString deNaam;
    QStringList deRegels;
    std::int32_t aantalRegels = 0;
};

// The bytes of a text file in the export format.
QByteArray textFileBytes(const QStringList& lines);
// Writes lines in the export format, whole or not at all.
void writeTextFile(const QString& fileName, const QStringList& lines);
