// The word alignment operations of the document object.

#include "common/Errors.h"
#include "common/TextRules.h"
#include "document/TranscriptDocument.h"
#include "subtitles/NeedlemanWunsch.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const QString& gapText() {
    // Built once from gapMarker, and compared by value against the aligned items.
    static const QString text = QString::fromUtf16(gapMarker);
    return text;
}

const QString& alignedItem(const QStringList& list, int index) {
    // Throws IndexError instead of reading past either aligned list.
    if (index < 0 || index >= list.size())
        throw IndexError(QStringLiteral("List index out of bounds (%1): the alignment has %2 positions")
                             .arg(index)
                             .arg(list.size()));
    return list[index];
}

void makePlaceholder(WordElement word, std::int32_t nr) {
    word.setNr(nr);
    word.setStartMs(0);
    word.setEndMs(0);
    word.setProb(100);
    word.setPrefix(QString());
    word.setPostfix(QString());
    word.setNonVerbal(QString());
    word.setText(gapText());
}

// nr travels with the other values, so sortWords reorders words by rewriting their content where
// they stand.
struct WordContent {
    std::int32_t nr = 0;
    WordElementValues values;
};

WordContent readContent(const WordElement& word) {
    const std::int32_t nr = word.nr();
    return {nr, readWordValues(word)};
}

void writeContent(WordElement word, const WordContent& content) {
    word.setNr(content.nr);
    writeWordValues(word, content.values);
}

} // namespace

bool TranscriptDocument::fillRecognisedWordTexts(QStringList& texts, const WordList& words) {
    // Always returns true, and the texts follow the word list's order.
    texts.clear();
    const int n = words.count();
    texts.reserve(n);
    for (int i = 0; i < n; ++i)
        texts.append(words.item(i).text());
    return true;
}

bool TranscriptDocument::fillTranscribedWordTexts(QStringList& texts, const QString& utterance) {
    QString text = utterance;
    // A line feed is removed rather than replaced, so the text on both sides of it runs together.
    // Returns false when no fields remain.
    text.remove(u'\n');
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    text = removeBracketed(text);
    texts = splitDelimitedFields(text);
    return !texts.isEmpty();
}

void TranscriptDocument::applyAlignment(const QStringList& alignedA, const QStringList& alignedB,
                                        WordList recognised, WordList transcribed) {
    const int t = transcribed.count();
    // At aligned position i, a gap on the recognised side inserts a placeholder into recognised at
    // i, and a gap on the transcribed side does the same in transcribed. Otherwise both words at i
    // get nr i + 1. Inserting at i keeps index i of each list at aligned position i: with A =
    // [the, -, cat] and B = [the, big, cat], recognised becomes the, -, cat, numbered 1 to 3.
    for (int i = 0; i < t; ++i) {
        if (alignedItem(alignedA, i) == gapText())
            makePlaceholder(recognised.insert(i), i + 1);
        else if (alignedItem(alignedB, i) == gapText())
            makePlaceholder(transcribed.insert(i), i + 1);
        else {
            recognised.item(i).setNr(i + 1);
            transcribed.item(i).setNr(i + 1);
        }
    }
    sortWords(recognised);
    sortWords(transcribed);
}

void TranscriptDocument::sortWords(WordList list) {
    const int count = list.count();
    if (count < 2)
        return;
    const auto n = static_cast<std::size_t>(count);
    std::vector<WordElement> words;
    std::vector<std::int32_t> nrs;
    words.reserve(n);
    nrs.reserve(n);
    for (int i = 0; i < count; ++i) {
        words.push_back(list.item(i));
        nrs.push_back(words.back().nr());
    }

    // Repeated neighbour swaps end in the stable order by nr. They swap across the boundary after
    // position k exactly when some nr up to k is larger than some nr after it; every word beside
    // such a boundary is written, also one that a later pass swaps back to where it was.
    std::vector<std::int32_t> minimumFrom(n);
    minimumFrom[n - 1] = nrs[n - 1];
    for (std::size_t k = n - 1; k-- > 0;)
        minimumFrom[k] = std::min(nrs[k], minimumFrom[k + 1]);
    std::vector<bool> written(n, false);
    std::int32_t maximumUpTo = nrs[0];
    for (std::size_t k = 0; k + 1 < n; ++k) {
        maximumUpTo = std::max(maximumUpTo, nrs[k]);
        // For nrs 1, 3, 2, 4 only the boundary after position 1 crosses (3 > 2), so only positions
        // 1 and 2 are rewritten, receiving the words numbered 2 and 3. Equal nrs never cross,
        // because the test is strict.
        if (maximumUpTo > minimumFrom[k + 1])
            written[k] = written[k + 1] = true;
    }

    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    // stable_sort keeps words with equal nr in their list order.
    std::stable_sort(order.begin(), order.end(),
                     [&nrs](std::size_t x, std::size_t y) { return nrs[x] < nrs[y]; });

    // Everything is read before anything is written, so a bad value leaves the list as it was.
    std::vector<std::pair<std::size_t, WordContent>> contents;
    // Reading everything first also matters because position k reads from order[k], which an
    // earlier write could already have overwritten.
    for (std::size_t k = 0; k < n; ++k) {
        if (written[k])
            contents.emplace_back(k, readContent(words[order[k]]));
    }
    for (const auto& [k, content] : contents)
        writeContent(words[k], content);
}

std::int32_t TranscriptDocument::alignTurn(int i) {
    // Leaves currentTurn on turn i.
    currentTurn = dialogue.item(i);
    QStringList recognisedTexts;
    QStringList transcribedTexts;
    fillRecognisedWordTexts(recognisedTexts, currentTurn->recognition().words());
    fillTranscribedWordTexts(transcribedTexts, currentTurn->transcription().utterance());
    // Recognised words are side A and transcribed words are side B; the returned cost is the
    // alignment's count of differing positions.
    const WordListAlignment alignment = needlemanWunsch(recognisedTexts, transcribedTexts);
    applyAlignment(alignment.alignedA, alignment.alignedB, currentTurn->recognition().words(),
                   currentTurn->transcription().words());
    return alignment.cost;
}

QStringList TranscriptDocument::alignAllTurns(QStringList* failures) {
    const std::int32_t n = turnCount();
    QStringList lines;
    lines << QStringLiteral("Needleman-Wunsch over %1 turns").arg(n);
    // Every turn starts at cost -1, and that value stays for a turn that fails.
    alignmentCosts.assign(std::size_t(std::max(n, 0)), -1);
    for (std::int32_t i = 0; i < n; ++i) {
        QString reason;
        // Each turn's errors are caught on their own, so one failing turn does not stop the rest.
        // bad_alloc is caught before std::exception, from which it derives, so that it gets its
        // own message. Exceptions of other types propagate.
        try {
            const std::int32_t cost = alignTurn(i);
            alignmentCosts[std::size_t(i)] = cost;
            lines << QStringLiteral("Kost: %1 op TurnNummer: %2").arg(cost).arg(i + 1);
            continue;
        } catch (const QuilletError& error) {
            reason = error.message();
        } catch (const std::bad_alloc&) {
            reason = QStringLiteral("not enough memory to align this turn");
        } catch (const std::exception& error) {
            reason = QString::fromLocal8Bit(error.what());
        }
        lines << QStringLiteral("Error in Turn number: %1").arg(i + 1);
        // failures may be null, in which case only the report records the error.
        if (failures)
            *failures << QStringLiteral("turn %1: %2").arg(i + 1).arg(reason);
    }
    lines << QString(36, u'-') << QString();
    return lines;
}
