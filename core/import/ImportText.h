#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// Reading the text files that the importers take in.

// The bytes of an import file with a leading UTF-8 byte-order mark removed; FileError when it cannot
// be read. bomLength receives the number of bytes removed, so that offsets can name the file's bytes.
QByteArray readImportBytes(const QString& fileName, qsizetype* bomLength = nullptr);

// The lines of a UTF-8 text file without their line ends (CR LF, LF or a lone CR); a final line end
// does not start another line. ReadError naming the file and the line when the file holds bytes that
// are not UTF-8 text (a NUL byte or an invalid sequence), as binary files do.
QStringList readImportLines(const QString& fileName);

// text = trimControl(text + " " + word), done in place so that a long running text grows in linear
// time.
void appendTrimmed(QString& text, QStringView word);

// The prefix of import error messages: "\"file\" line n: ".
QString importLinePrefix(const QString& fileName, qsizetype lineNumber);

// The warning about one block that an import skipped (lineNumber from 1), in the form of the
// import's error messages: "\"file\" line n: ...".
QString skippedBlockWarning(const QString& fileName, qsizetype lineNumber);
// All of them in one line, short enough for a status line: "talk.vtt: 2 blocks that are no cue
// were skipped (lines 7, 12)"; empty when there are none.
QString skippedBlocksSummary(const QString& fileName, const std::vector<qsizetype>& lineNumbers);
