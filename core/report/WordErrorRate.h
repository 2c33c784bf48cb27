#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The word error rate of one turn: the recogniser's words (the hypothesis) against the corrected
// transcription (the reference), token by token.

// A token without the punctuation around it, in lower case; empty when nothing is left, and then
// the token does not count.
QString normalisedToken(QStringView token);

// The text split at white space, every piece normalised, the empty ones dropped.
QStringList normalisedTokens(QStringView text);

// The corrected text's tokens: every bracketed piece "[...]" (a speaker marker) taken out, the rest
// split and normalised. A "[" without its "]" stays part of the text.
QStringList referenceTokens(const QString& transcription);

// The cheapest way from the reference to the hypothesis with unit costs. Where two ways cost the
// same, the walk back from the end prefers a match or substitution, then a deletion (a reference
// token missing), then an insertion (a hypothesis token too many); the counts are of that way.
struct TokenAlignment {
    std::int64_t substitutions = 0;
    std::int64_t deletions = 0;
    std::int64_t insertions = 0;
    // Per hypothesis token: whether the way matches it with a reference token.
    std::vector<bool> hypothesisCorrect;
    std::int64_t errors() const { return substitutions + deletions + insertions; }
};

TokenAlignment alignTokens(const QStringList& reference, const QStringList& hypothesis);

// value with one decimal as C's printf("%.1f") writes it.
QString formatOneDecimal(double value);
// 100 × part / whole with one decimal; empty when whole is 0.
QString formatPercent(std::int64_t part, std::int64_t whole);
