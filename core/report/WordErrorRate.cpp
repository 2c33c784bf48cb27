/*
 * Turns a turn's corrected text and its recognition into normalised tokens and counts the errors
 * between them by edit distance. referenceTokens drops bracketed pieces, then normalisedTokens
 * splits at white space, and normalisedToken trims punctuation at both ends and lower-cases.
 * alignTokens fills the edit-distance table row by row while recording each cell's back step. It
 * then walks back from the last cell to count substitutions, deletions and insertions and to mark
 * matched hypothesis tokens. formatOneDecimal and formatPercent write the resulting rates.
 */
#include "report/WordErrorRate.h"

#include <QHash>
#include <cstdio>

namespace {

// The characters a token loses at either end.
constexpr char16_t tokenPunctuation[] = u".,;:!?\"'\u201C\u201D\u2018\u2019\u2026()[]{}-\u2013\u2014";

bool isTokenPunctuation(QChar c) {
    // The literal's terminating zero is part of the array, so the loop skips it rather than
    // treating a NUL character as punctuation.
    for (const char16_t p : tokenPunctuation) {
        if (p != 0 && c.unicode() == p)
            return true;
    }
    return false;
}

// How the walk back leaves a cell of the edit-distance table.
enum Step : std::uint8_t { Diagonal, Deletion, Insertion };

} // namespace

QString normalisedToken(QStringView token) {
    qsizetype begin = 0;
    qsizetype end = token.size();
    // Only the ends are trimmed: "don't" keeps its apostrophe, "(well," becomes "well", and "--"
    // becomes empty and is then dropped.
    while (begin < end && isTokenPunctuation(token[begin]))
        ++begin;
    while (end > begin && isTokenPunctuation(token[end - 1]))
        --end;
    // Lower-casing after trimming makes "Yes" and "yes." the same token in the alignment.
    return token.sliced(begin, end - begin).toString().toLower();
}

QStringList normalisedTokens(QStringView text) {
    QStringList tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text[i].isSpace())
            ++i;
        const qsizetype start = i;
        while (i < n && !text[i].isSpace())
            ++i;
        if (i > start) {
            QString token = normalisedToken(text.sliced(start, i - start));
            if (!token.isEmpty())
                tokens << std::move(token);
        }
    }
    return tokens;
}

QStringList referenceTokens(const QString& transcription) {
    QString text;
    text.reserve(transcription.size());
    qsizetype i = 0;
    while (i < transcription.size()) {
        // A "[" with no later "]" is copied as text; otherwise everything up to and including the
        // first "]" is dropped, so "a [x] b" leaves the tokens a and b.
        if (transcription[i] == u'[') {
            const qsizetype close = transcription.indexOf(u']', i + 1);
            if (close >= 0) {
                i = close + 1;
                continue;
            }
        }
        text += transcription[i];
        ++i;
    }
    return normalisedTokens(text);
}

TokenAlignment alignTokens(const QStringList& reference, const QStringList& hypothesis) {
    const std::size_t n = std::size_t(reference.size());
    const std::size_t m = std::size_t(hypothesis.size());
    // The table compares every reference token with every hypothesis token: most pairs differ,
    // and their hashes tell so without comparing the texts.
    auto hashesOf = [](const QStringList& texts) {
        std::vector<std::size_t> hashes;
        hashes.reserve(std::size_t(texts.size()));
        for (const QString& text : texts)
            hashes.push_back(qHash(text));
        return hashes;
    };
    const std::vector<std::size_t> referenceHashes = hashesOf(reference);
    const std::vector<std::size_t> hypothesisHashes = hashesOf(hypothesis);
    auto same = [&](std::size_t i, std::size_t j) {
        return referenceHashes[i] == hypothesisHashes[j] &&
               reference[qsizetype(i)] == hypothesis[qsizetype(j)];
    };
    // Only one row of costs is kept; the step each cell's walk back takes is decided as the cell is
    // filled, by the same preference as the walk itself.
    std::vector<std::uint8_t> steps((n + 1) * (m + 1));
    std::vector<std::int64_t> previous(m + 1);
    std::vector<std::int64_t> current(m + 1);
    for (std::size_t j = 0; j <= m; ++j) {
        previous[j] = std::int64_t(j);
        steps[j] = Insertion;
    }
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = std::int64_t(i);
        steps[i * (m + 1)] = Deletion;
        for (std::size_t j = 1; j <= m; ++j) {
            // Only a strictly smaller cost replaces the current choice, so ties keep the diagonal,
            // then the deletion, before the insertion.
            const std::int64_t diagonal = previous[j - 1] + (same(i - 1, j - 1) ? 0 : 1);
            const std::int64_t deletion = previous[j] + 1;
            const std::int64_t insertion = current[j - 1] + 1;
            std::int64_t best = diagonal;
            Step step = Diagonal;
            if (deletion < best) {
                best = deletion;
                step = Deletion;
            }
            if (insertion < best) {
                best = insertion;
                step = Insertion;
            }
            current[j] = best;
            steps[i * (m + 1) + j] = step;
        }
        // After the swap, previous holds row i; the old row left in current is overwritten cell by
        // cell in the next row before it is read.
        std::swap(previous, current);
    }

    TokenAlignment alignment;
    alignment.hypothesisCorrect.assign(m, false);
    std::size_t i = n;
    std::size_t j = m;
    // Example: reference "a b" and hypothesis "a c b" cost 1. From (2,3) b matches b diagonally;
    // at (1,2) an insertion (cost 1) beats the diagonal (2); then a matches a. The result is one
    // insertion, with hypothesisCorrect true, false, true.
    while (i > 0 || j > 0) {
        switch (steps[i * (m + 1) + j]) {
        case Diagonal:
            if (same(i - 1, j - 1))
                alignment.hypothesisCorrect[j - 1] = true;
            else
                ++alignment.substitutions;
            --i;
            --j;
            break;
        case Deletion:
            ++alignment.deletions;
            --i;
            break;
        case Insertion:
            ++alignment.insertions;
            --j;
            break;
        }
    }
    return alignment;
}

QString formatOneDecimal(double value) {
    char text[64];
    // snprintf writes the decimal point of the current C locale, as printf does.
    std::snprintf(text, sizeof text, "%.1f", value);
    return QString::fromLatin1(text);
}

QString formatPercent(std::int64_t part, std::int64_t whole) {
    if (whole == 0)
        return QString();
    // Example: 3 errors in 8 reference words give "37.5"; a whole of 0 returns the empty string
    // instead of dividing.
    return formatOneDecimal(100.0 * double(part) / double(whole));
}
