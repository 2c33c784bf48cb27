#pragma once

#include <QString>

// The transcription editor holds line feeds where the document holds CR LF; the core's editing
// commands are told which line break the editor uses.
QString editorLineBreak();

// A turn's text as the editor shows it.
QString toEditorText(const QString& documentText);
