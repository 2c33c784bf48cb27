#pragma once

#include <QString>
#include <QStringList>

class TranscriptDocument;

// The two plain-text exports: the text for a forced-alignment tool, and the readable transcript
// built from that text (after any hand edits) with a header, time lines and one paragraph per
// speaker. Both are written with writeTextFile (uLeesFile.h).

// Inserts "Speaker: " after the "[" of every known speaker marker (speakerMarkers, any letter case)
// in one turn's text; returns the text trimmed.
QString markSpeakers(const QString& text, const QStringList& speakerMarkers);

// The clean-up of one forced-alignment line: spacing around ellipses, commas and full stops, and
// long "mmm" fillers.
QString cleanFaExportLine(QString line);

// Splits lines that hold line breaks into lines of their own and trims every line, as reading
// the written file back gives them.
QStringList rereadAndTrimLines(const QStringList& lines);

// The lines of the forced-alignment file: for every turn with a corrected text, its start time,
// speaker, text and end time, cleaned up. The document's current turn is not moved.
// ConversionError when such a turn has no integer startTime or endTime.
QStringList faExportLines(const TranscriptDocument& doc);

// The readable transcript built from the lines of the forced-alignment text; the header names the
// transcript file transcriptFile that is being written, without its folder. ReadError when a time line
// holds no number of milliseconds.
QStringList buildWordTranscript(const QStringList& faText, const QString& transcriptFile);
