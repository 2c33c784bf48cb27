#pragma once

#include "document/TurnView.h"

#include <QString>
#include <cstdint>
#include <vector>

// Where one recognised word stands in the recognition text of its turn; start is -1 for a word
// that the text does not hold.
struct RecognisedWordSpan {
    int start = -1;
    int length = 0;
    std::int32_t startMs = 0;
};

// The words are looked for in order, each after the one before, so that a word that occurs twice
// is found at its own place.
std::vector<RecognisedWordSpan> locateRecognisedWords(const QString& recognition,
                                                      const QVector<TurnDetails::WordRow>& words);

// The word under a position of the recognition text (a position just after a word still counts
// as the word), or -1.
int recognisedWordAt(const std::vector<RecognisedWordSpan>& spans, int position);
