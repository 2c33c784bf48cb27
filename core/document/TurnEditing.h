#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class TranscriptDocument;

// The editing commands of the transcription editor. They work on the editor's text and caret
// (an offset counted in UTF-16 code units from the start) and return the new text and caret with
// the lines for the expert log; the window puts them back into the editor. `lineBreak` is the line
// break as the editor holds it.

struct EditorEdit {
    QString text;
    int caret = 0;
    QStringList log;
};

// The 1-based position of the blank nearest to position p (1-based) of text, looking outward from
// p and preferring the left at equal distance; 1 when none was found to the left within the scan.
int findNearestSpace(int p, const QString& text);

// "Make a sentence": ends a sentence at the blank nearest to the caret.
EditorEdit makeSentence(const QString& editorText, int caret, int turnIndex, const QString& lineBreak);

// "Add a speaker": the placeholder line inserted at the caret.
QString speakerPlaceholder(const QString& lineBreak);
// The log line of inserting the placeholder at this caret.
QString placeholderLogLine(int caret);

// A speaker chosen from "Add a speaker": its marker on a line of its own at the caret.
EditorEdit insertSpeaker(const QString& editorText, int caret, const QString& speakerText, int turnIndex,
                         const QString& lineBreak);

// The "Turn Shift" group: which boundary of the shown turn moves.
enum class ShiftPart { StartTime, EndTime, WholeTurn };

// Moves a boundary of turn t by deltaMs and sets the neighbour's touching boundary to the new value.
void shiftTurn(TranscriptDocument& doc, int t, ShiftPart part, std::int32_t deltaMs);
