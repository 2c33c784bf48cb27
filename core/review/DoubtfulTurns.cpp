/*
 * Keeps, per turn, the count of doubtful words and of words with a real recogniser score, plus the
 * ordered set of turns holding any doubtful word. rebuild recounts every turn, and updateTurn
 * recounts one, falling back to rebuild when the number of turns has changed. setThresholds stores
 * the new thresholds before rebuilding, since the counts depend on them. Words are read only
 * through recognisedWords and readableProb, and store keeps counts_, doubtful_ and
 * wordsWithConfidence_ in step.
 */
#include "review/DoubtfulTurns.h"

#include "common/Errors.h"
#include "document/TranscriptDocument.h"

#include <iterator>
#include <optional>

namespace {

// The recognition's words, without creating a recognition the turn does not have.
WordList recognisedWords(const TurnElement& turn) {
    const pugi::xml_node recognition = turn.node().child("recognition");
    if (!recognition)
        return {};
    return RecognitionElement(turn.documentData(), recognition).words();
}

std::optional<std::int32_t> readableProb(const WordElement& word) {
    // Reading an absent attribute would add it to the document.
    if (!word.node().attribute("prob"))
        return std::nullopt;
    try {
        return word.prob();
    } catch (const ConversionError&) {
        // A prob that is no number means the recogniser gave no usable score for this word.
        return std::nullopt;
    }
}

} // namespace

void DoubtfulTurns::rebuild(const TranscriptDocument& doc) {
    counts_.clear();
    doubtful_.clear();
    // The total is zeroed and the resized entries start at zero; store adds each turn's
    // difference, so the total ends as the plain sum.
    wordsWithConfidence_ = 0;
    const int n = doc.dialogue.count();
    counts_.resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
        store(i, countWords(doc.dialogue.item(i)));
}

void DoubtfulTurns::updateTurn(const TranscriptDocument& doc, int index) {
    const TurnElement turn = doc.dialogue.item(index);
    // When the number of turns has changed, stored indices may now name other turns, so the whole
    // index is rebuilt rather than one slot.
    if (doc.dialogue.count() != turnCount()) {
        rebuild(doc);
        return;
    }
    store(index, countWords(turn));
}

void DoubtfulTurns::setThresholds(const TranscriptDocument& doc, std::int32_t doubtfulThreshold,
                                  std::int32_t checkThreshold) {
    doubtfulThreshold_ = doubtfulThreshold;
    checkThreshold_ = checkThreshold;
    rebuild(doc);
}

int DoubtfulTurns::doubtfulCount(int turn) const {
    if (turn < 0 || turn >= turnCount())
        throw IndexError(QStringLiteral("List index out of bounds (%1): the review index holds %2 turns")
                             .arg(turn)
                             .arg(turnCount()));
    return counts_[std::size_t(turn)].doubtful;
}

int DoubtfulTurns::nextDoubtful(int fromTurn) const {
    if (doubtful_.empty())
        return -1;
    // Wraps around: with doubtful turns {2, 7}, from 7 or later gives 2 and from 3 gives 7; with
    // only {4}, from 4 gives 4.
    const auto next = doubtful_.upper_bound(fromTurn);
    return next != doubtful_.end() ? *next : *doubtful_.begin();
}

int DoubtfulTurns::previousDoubtful(int fromTurn) const {
    if (doubtful_.empty())
        return -1;
    const auto atOrAfter = doubtful_.lower_bound(fromTurn);
    // Backwards with {2, 7}: from 2 or earlier gives 7, and from 5 gives 2.
    return atOrAfter != doubtful_.begin() ? *std::prev(atOrAfter) : *doubtful_.rbegin();
}

ConfidenceBand DoubtfulTurns::band(std::int32_t prob) const {
    return confidenceBand(prob, doubtfulThreshold_, checkThreshold_);
}

std::vector<ConfidenceBand> DoubtfulTurns::wordBands(const TurnElement& turn) const {
    const WordList words = recognisedWords(turn);
    const int n = words.count();
    std::vector<ConfidenceBand> bands;
    bands.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const std::optional<std::int32_t> prob = readableProb(words.item(i));
        // Unlike countWords, which skips such a word, this still gives it a slot, so the bands
        // line up with the words by index.
        bands.push_back(prob ? band(*prob) : ConfidenceBand::Normal);
    }
    return bands;
}

DoubtfulTurns::TurnCounts DoubtfulTurns::countWords(const TurnElement& turn) const {
    TurnCounts counts;
    const WordList words = recognisedWords(turn);
    const int n = words.count();
    for (int i = 0; i < n; ++i) {
        const std::optional<std::int32_t> prob = readableProb(words.item(i));
        if (!prob)
            continue;
        // Only the doubtful threshold decides this: a prob of 0, which isRecogniserScore rejects,
        // still counts as doubtful whenever the threshold is above 0.
        if (*prob < doubtfulThreshold_)
            ++counts.doubtful;
        if (isRecogniserScore(*prob))
            ++counts.withConfidence;
    }
    return counts;
}

void DoubtfulTurns::store(int index, const TurnCounts& counts) {
    TurnCounts& stored = counts_[std::size_t(index)];
    // Adding the difference from the stored counts means recounting a turn whose words are
    // unchanged leaves the total as it was.
    wordsWithConfidence_ += counts.withConfidence - stored.withConfidence;
    stored = counts;
    // Keeps doubtful_ exactly the set of indices with at least one doubtful word, which
    // nextDoubtful and previousDoubtful search.
    if (counts.doubtful > 0)
        doubtful_.insert(index);
    else
        doubtful_.erase(index);
}
