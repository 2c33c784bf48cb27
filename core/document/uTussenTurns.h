#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

// Splitting one turn's corrected text at the known speaker markers it contains, and sharing the
// turn's time out over the pieces by their text length.

// One piece of a split turn.
struct TTurnRec {
    std::int32_t id = 0; // from 1
    std::int64_t st = 0;
    std::int64_t et = 0;
    QString Sprk;
    QString Tekst;
};

class TTussenTurns {
public:
    // The speaker markers that split a text, compared without regard to letter case. Must be set
    // before maakTussenTurns and outlive it.
    const QStringList* lijstSprekers = nullptr;

    // The pieces of the last split.
    QVector<TTurnRec> tussenTurns;

    // Splits the turn's text, shares out start..eind and returns the number of pieces (at least 1).
    // The first piece keeps `spreker`; every later piece takes the marker before it, as written.
    int maakTussenTurns(const QString& spreker, const QString& tekst, std::int64_t start, std::int64_t eind);
};
