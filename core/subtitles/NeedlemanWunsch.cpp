/*
 * Aligns two word lists with Needleman–Wunsch, comparing words with ASCII letters folded to lower
 * case. Words first become integer keys. A score table is filled two rows at a time, with the
 * chosen step recorded for every cell. The walk back from the last cell builds two equal-length
 * lists, where gapMarker stands for a missing word. The cost is the number of aligned pairs that
 * differ, a gap included.
 */
#include "subtitles/NeedlemanWunsch.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

char16_t foldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// Only A–Z are folded, so "Été" and "été" stay different words, both here and in sameWord.
QString foldedWord(const QString& word) {
    QString folded = word;
    for (QChar& c : folded)
        c = QChar(foldAscii(c.unicode()));
    return folded;
}

// Each word as a small number, equal numbers for equal words, so that the quadratic loop compares
// integers instead of strings.
void wordKeys(const QStringList& a, const QStringList& b, std::vector<int>& keysA, std::vector<int>& keysB) {
    QHash<QString, int> keys;
    keys.reserve(a.size() + b.size());
    auto keyOf = [&keys](const QString& word) {
        const QString folded = foldedWord(word);
        const auto found = keys.constFind(folded);
        if (found != keys.constEnd())
            return *found;
        // Keys are handed out in order of first sight and shared by both lists: for "The cat" and
        // "the dog", the keys are 0 1 and 0 2.
        const int key = int(keys.size());
        keys.insert(folded, key);
        return key;
    };
    keysA.clear();
    keysB.clear();
    for (const QString& word : a)
        keysA.push_back(keyOf(word));
    for (const QString& word : b)
        keysB.push_back(keyOf(word));
}

enum Step : unsigned char { Diagonal, Up, Left };

} // namespace

std::int32_t max3(std::int32_t a, std::int32_t b, std::int32_t c) {
    return std::max(a, std::max(b, c));
}

bool sameWord(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i].unicode()) != foldAscii(b[i].unicode()))
            return false;
    }
    return true;
}

WordListAlignment needlemanWunsch(const QStringList& a, const QStringList& b) {
    constexpr std::int32_t match = 2;
    constexpr std::int32_t mismatch = -1;
    constexpr std::int32_t gap = -2;

    WordListAlignment result;
    QStringList& outA = result.alignedA;
    QStringList& outB = result.alignedB;

    const std::size_t n = std::size_t(a.size());
    const std::size_t m = std::size_t(b.size());
    std::vector<int> keysA;
    std::vector<int> keysB;
    wordKeys(a, b, keysA, keysB);

    // Only two rows of scores are kept; the traceback needs just which rule applies at each cell,
    // which is decided while filling: the diagonal when it reaches the score, else up, else left.
    const std::size_t width = m + 1;
    // The steps take one byte per cell, (n+1)·(m+1) in all, so memory grows with the product of
    // the two lengths.
    std::vector<unsigned char> steps((n + 1) * width);
    std::vector<std::int32_t> previous(width);
    std::vector<std::int32_t> current(width);
    // Row 0 always steps left and column 0 always steps up, so the walk back never takes a
    // diagonal step off the table.
    for (std::size_t j = 0; j <= m; ++j) {
        previous[j] = gap * std::int32_t(j);
        steps[j] = Left;
    }
    for (std::size_t i = 1; i <= n; ++i) {
        unsigned char* row = &steps[i * width];
        current[0] = gap * std::int32_t(i);
        row[0] = Up;
        const int keyA = keysA[i - 1];
        for (std::size_t j = 1; j <= m; ++j) {
            const std::int32_t diagonal = previous[j - 1] + (keyA == keysB[j - 1] ? match : mismatch);
            const std::int32_t up = previous[j] + gap;
            const std::int32_t left = current[j - 1] + gap;
            const std::int32_t best = max3(diagonal, up, left);
            current[j] = best;
            // Ties favour the diagonal, then up, then left. For a = [a, b] and b = [a], cell (1,1)
            // scores 2 on the diagonal, and cell (2,1) scores up 0 over the diagonal's -3, which
            // gives a b over a gap.
            row[j] = best == diagonal ? Diagonal : best == up ? Up : Left;
        }
        std::swap(previous, current);
    }

    const QString gapText = QString::fromUtf16(gapMarker);
    std::size_t i = n;
    std::size_t j = m;
    // Each step moves at least one index down, and this walks the cells from the end back to the
    // start, so the lists are reversed afterwards.
    while (i > 0 || j > 0) {
        switch (steps[i * width + j]) {
        case Diagonal:
            outA.append(a[qsizetype(--i)]);
            outB.append(b[qsizetype(--j)]);
            break;
        case Up:
            outA.append(a[qsizetype(--i)]);
            outB.append(gapText);
            break;
        default:
            outA.append(gapText);
            outB.append(b[qsizetype(--j)]);
            break;
        }
    }
    std::reverse(outA.begin(), outA.end());
    std::reverse(outB.begin(), outB.end());

    // sameWord folds case as the keys did, so a pair that scored as a match adds no cost. The [a,
    // b] / [a, gap] example costs 1.
    for (qsizetype k = 0; k < outA.size(); ++k) {
        if (!sameWord(outA[k], outB[k]))
            ++result.cost;
    }
    return result;
}
