#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

class TranscriptDocument;

// What the turn view shows of one turn. Reading it goes through the accessors in the order the
// view reads them, so absent attributes and elements are created exactly as showing the turn does.
struct TurnDetails {
    struct WordRow {
        QString text;
        std::int32_t startMs = 0;
        std::int32_t endMs = 0;
    };
    QVector<WordRow> recognisedWords;
    QString transcription;
    QString recognition;
    QString speaker;
    std::int64_t startTime = 0;
    // With "Glue turns to each other" and a next turn: the next turn's start; else the turn's end.
    std::int64_t endTime = 0;
    int turnNumber = 0; // from 1
};

// Where the turn at doc.turnIndex ends for the turn view and its playback: with "Glue turns to each
// other" and a next turn, where the next turn starts; otherwise at its own end.
std::int32_t shownTurnEnd(const TranscriptDocument& doc, bool glueTurns);

// Makes the turn at doc.turnIndex the current turn (currentTurn), reads its recognised words (leaving
// currentWord on the last one) and then its details.
TurnDetails showTurn(TranscriptDocument& doc, bool glueTurns);
// Only the details part: texts, speaker, times, number.
TurnDetails showTurnDetails(TranscriptDocument& doc, bool glueTurns);

// The editor's text as it is stored into a turn: lines joined with CR LF, the control characters
// that Ctrl+Q and Ctrl+S leave turned into blanks, runs of blanks folded, trimmed.
QString cleanEditorText(const QString& editorText);
// Stores the editor's text into the current turn (currentTurn) as its corrected text.
void storeTurnText(TranscriptDocument& doc, const QString& editorText);
