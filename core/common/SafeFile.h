#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Writes a file whole or not at all: the content goes to a provisional file in the same folder,
// which replaces the target only once everything was written. On any failure the previous file is
// left as it was and FileError names the file.
void writeFileAtomically(const QString& fileName, const std::function<void(QIODevice&)>& writeContent);
void writeFileAtomically(const QString& fileName, const QByteArray& content);

// The same for a copy that only the user may read (a backup, a recovery copy): the file is made
// readable and writable by its owner alone before anything is written into it.
void writePrivateFileAtomically(const QString& fileName, const QByteArray& content);

// The largest input file the program reads: twenty times the transcript of a ten-hour interview.
// Reading needs up to about ten times a file's size in memory, so a larger one is refused up front.
constexpr qint64 maxInputFileSize = qint64(512) << 20;

// FileError naming the file when it is larger than maxInputFileSize.
void checkInputFileSize(const QString& fileName);

// Reads a whole file; FileError naming the file when it cannot be opened or read, or is too large.
QByteArray readWholeFile(const QString& fileName);
