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

// Reads a whole file; FileError naming the file when it cannot be opened or read.
QByteArray readWholeFile(const QString& fileName);
