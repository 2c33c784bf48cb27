#pragma once

#include <QStringList>
#include <QStringView>
#include <cstdint>

// Global word alignment: match +2, mismatch -1, gap -2. Words are equal when they are equal after
// folding only the ASCII letters to lower case; punctuation and other letters must be identical.

// The gap marker in the aligned lists.
inline constexpr char16_t gapMarker[] = u"-";

// Two word lists aligned: equally long, with gapMarker where one side has no word. The cost is the
// number of aligned positions where the two sides differ (every gap and every mismatch counts 1).
struct WordListAlignment {
    QStringList alignedA;
    QStringList alignedB;
    std::int32_t cost = 0;
};

// Aligns a with b.
WordListAlignment needlemanWunsch(const QStringList& a, const QStringList& b);

std::int32_t max3(std::int32_t a, std::int32_t b, std::int32_t c);

bool sameWord(QStringView a, QStringView b);
