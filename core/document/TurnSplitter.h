#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

// Splitting one turn's corrected text at the known speaker markers it contains, and sharing the
// turn's time out over the pieces by their text length.

// One piece of a split turn.
struct TurnPiece {
    std::int32_t id = 0; // from 1
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    QString speaker;
    QString text;
};

class TurnSplitter {
public:
    // The speaker markers that split a text, compared without regard to letter case. Must be set
    // before split and outlive it.
    const QStringList* speakerMarkers = nullptr;

    // The pieces of the last split.
    QVector<TurnPiece> pieces;

    // Splits the turn's text, shares out start..end and returns the number of pieces (at least 1).
    // The first piece keeps `firstSpeaker`; every later piece takes the marker before it, as written but
    // without its brackets.
    int split(const QString& firstSpeaker, const QString& turnText, std::int64_t start, std::int64_t end);
};
