#pragma once

#include <QString>
#include <optional>

class TranscriptDocument;

// The kinds of recogniser output the program imports.
enum class ImportFormat {
    RecogniserJson, // ".json"
    Ctm,            // ".ctm", ".spk"
    Subtitles,      // ".srt", ".vtt": SRT, or WebVTT by its first line
};

// The format that a file's suffix names, in any letter case; none for a transcript or anything else.
std::optional<ImportFormat> importFormatOf(const QString& fileName);

// Runs the importer of that format: it writes the transcript beside the input and makes it the
// document (see TranscriptDocument's importers).
void importWith(ImportFormat format, TranscriptDocument& doc, const QString& input);
