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

// A word-level subtitle file: the name ends in ".word.srt" or ".word.vtt", in any letter case.
bool isWordLevelSubtitleName(const QString& fileName);
// The transcript an import writes for inputFile: beside it, with the extension ".xml"; a word-level
// subtitle file loses its ".word" as well, so talk.word.srt and talk.srt both give talk.xml.
QString importedTranscriptName(const QString& inputFile);

// True when both names lead to the same file, whatever their spelling: relative or absolute, through
// symbolic links, or hard links to one file. A name that does not exist yet is compared by its
// folder, resolved, and its own name.
bool isSameFile(const QString& first, const QString& second);
// SameFileError naming both when output is the input file, which a command must never write over.
void refuseWritingOverInput(const QString& input, const QString& output);
