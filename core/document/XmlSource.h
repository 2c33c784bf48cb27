#pragma once

#include "common/FileFingerprint.h"

#include <QString>
#include <cstddef>
#include <memory>

// The text of a transcript file as the XML parser gets it, and the checks the parser does not make.
//
// pugixml reads an undefined entity ("&nbsp;") as plain text and bytes that are not valid UTF-8 as
// they come, so a save would write the text changed without a word: "&amp;nbsp;", replacement
// characters. Such a file is refused as not well-formed instead.

struct XmlSourceBufferFree {
    void operator()(char* data) const;
};

// UTF-8 text in memory from pugixml's allocator, so that the document can take it over and parse it
// in place. Converted from Latin-1, UTF-16 or UTF-32 when the file is in one of those.
struct XmlSource {
    std::unique_ptr<char, XmlSourceBufferFree> data;
    size_t size = 0;
    FileFingerprint fingerprint; // of the file's bytes as read, before any conversion
};

// Reads a transcript file. The encoding is UTF-16 or UTF-32 when its first bytes say so, Latin-1
// when its declaration names ISO-8859-1, and UTF-8 otherwise. FileError when the file cannot be
// read; with check, ReadError naming the file, line and column when its bytes are not valid in its
// encoding, or when an "&" in its text or attribute values starts no reference to one of XML's own
// entities (amp, lt, gt, quot, apos) or to an XML character.
XmlSource readXmlSource(const QString& fileName, bool check);

// "line L, column C" (from 1, columns in characters) of a byte offset in UTF-8 text.
QString positionInText(const char* text, size_t size, size_t offset);
