#pragma once

#include <QString>

// File name pieces as the program uses them; the folder separator is "/".

// The name with its extension (from the last "." of the file part) replaced by ext, which includes
// its dot; the extension is added when there is none.
QString changeFileExt(const QString& fileName, const QString& ext);
// The part after the last separator.
QString extractFileName(const QString& fileName);
// The folder part including its final separator; empty when the name has no folder.
QString extractFilePath(const QString& fileName);
