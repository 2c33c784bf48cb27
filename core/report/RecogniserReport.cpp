/*
 * Scores a transcript's recogniser output against its reference transcription and turns the scores
 * into report text. reportRecogniser walks the turns in document order, and scoreTurn tokenises
 * each turn's reference and recognised text, aligns them, and adds word probabilities into
 * confidence bands shared by all turns. The turn scores are summed into totals and speaker rows by
 * summariseTurns, or into time stretches by scoresOverTime, and the line functions render them as
 * tab-separated text.
 */
#include "report/RecogniserReport.h"

#include "common/TextRules.h"
#include "document/TranscriptDocument.h"
#include "report/WordErrorRate.h"
#include "review/ConfidenceBand.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace {

QString textOf(pugi::xml_node element) {
    return QString::fromUtf8(element.text().get());
}

// An absent attribute and one that parseInt32 cannot read both give no value, so the word counts
// as having no probability.
std::optional<std::int32_t> readInteger(pugi::xml_attribute attribute) {
    std::int32_t value = 0;
    if (!attribute || !parseInt32(QString::fromUtf8(attribute.value()), value))
        return std::nullopt;
    return value;
}

// A turn time that is absent is left out; one that is there must be a number, as everywhere.
std::optional<std::int32_t> turnTime(const TurnElement& turn, const char* name,
                                     std::int32_t (TurnElement::*read)() const) {
    if (!turn.node().attribute(name))
        return std::nullopt;
    return (turn.*read)();
}

// anyConfidence becomes true once any word's prob passes isRecogniserScore; reportRecogniser ORs
// it into hasConfidences.
struct TurnReading {
    TurnScore score;
    bool anyConfidence = false;
};

// bands is shared across all turns: each call adds to it and never resets it. number is the
// 1-based turn number that the caller counts.
TurnReading scoreTurn(const TurnElement& turn, int number, std::int32_t doubtfulThreshold,
                      std::array<BandScore, confidenceBandCount>& bands) {
    TurnReading reading;
    TurnScore& score = reading.score;
    const pugi::xml_node node = turn.node();
    score.turn = number;
    score.speaker = QString::fromUtf8(node.attribute("speakerId").value());
    score.startMs = turnTime(turn, "startTime", &TurnElement::startTime);
    score.endMs = turnTime(turn, "endTime", &TurnElement::endTime);

    const QStringList reference = referenceTokens(textOf(node.child("transcription").child("utterance")));

    QStringList hypothesis;
    std::vector<std::optional<std::int32_t>> tokenProbs;
    const pugi::xml_node recognition = node.child("recognition");
    std::int64_t probSum = 0;
    std::int64_t wordsWithProb = 0;
    // Word elements, when present, give both tokens and probabilities; otherwise the whole
    // recognised utterance is tokenised and carries no probabilities.
    if (recognition.child("word")) {
        for (pugi::xml_node word = recognition.child("word"); word; word = word.next_sibling("word")) {
            const std::optional<std::int32_t> prob = readInteger(word.attribute("prob"));
            if (prob) {
                probSum += *prob;
                ++wordsWithProb;
                // Strictly below the threshold; a word without a prob is never doubtful.
                if (*prob < doubtfulThreshold)
                    ++score.doubtfulWords;
                if (isRecogniserScore(*prob))
                    reading.anyConfidence = true;
            }
            const QStringList tokens = normalisedTokens(textOf(word.child("text")));
            hypothesis += tokens;
            // Each token gets its word's prob, keeping tokenProbs index-aligned with hypothesis: a
            // word with prob 73 whose text yields two tokens adds 73 twice.
            tokenProbs.insert(tokenProbs.end(), std::size_t(tokens.size()), prob);
        }
    } else {
        hypothesis = normalisedTokens(textOf(recognition.child("utterance")));
        // Filled with empty values, so the utterance fallback adds nothing to any band.
        tokenProbs.resize(std::size_t(hypothesis.size()));
    }
    // Averaged per word, not per token: probs 80 and 95 give 87.5.
    if (wordsWithProb > 0)
        score.meanConfidence = formatOneDecimal(double(probSum) / double(wordsWithProb));

    const TokenAlignment alignment = alignTokens(reference, hypothesis);
    score.counts.turns = 1;
    score.counts.referenceWords = reference.size();
    score.counts.recognisedWords = hypothesis.size();
    score.counts.substitutions = alignment.substitutions;
    score.counts.deletions = alignment.deletions;
    score.counts.insertions = alignment.insertions;

    // Each hypothesis token with a probability adds one word to its band, and one correct word
    // when the alignment marks that token correct.
    for (std::size_t i = 0; i < tokenProbs.size(); ++i) {
        if (!tokenProbs[i])
            continue;
        BandScore& band = bands[std::size_t(confidenceBandIndex(*tokenProbs[i]))];
        ++band.words;
        if (alignment.hypothesisCorrect[i])
            ++band.correct;
    }
    return reading;
}

QString countText(std::int64_t count) {
    return QString::number(count);
}

QString percentText(const QString& value) {
    return value.isEmpty() ? value : value + QStringLiteral(" %");
}

} // namespace

void ErrorCounts::add(const ErrorCounts& other) {
    turns += other.turns;
    referenceWords += other.referenceWords;
    recognisedWords += other.recognisedWords;
    substitutions += other.substitutions;
    deletions += other.deletions;
    insertions += other.insertions;
}

QString ErrorCounts::wer() const {
    return formatPercent(substitutions + deletions + insertions, referenceWords);
}

// Zero reference words give 0.0 instead of a division by zero; 2 substitutions, 1 deletion and 1
// insertion over 20 reference words give 20.0.
double ErrorCounts::werPercent() const {
    return referenceWords > 0
               ? 100.0 * double(substitutions + deletions + insertions) / double(referenceWords)
               : 0.0;
}

// Speakers get rows in order of first appearance; the hash maps a speaker id to its row index, and
// an empty id forms a row of its own.
ErrorSummary summariseTurns(const std::vector<TurnScore>& turns) {
    ErrorSummary summary;
    QHash<QString, std::size_t> speakerRows;
    for (const TurnScore& turn : turns) {
        summary.totals.add(turn.counts);
        auto row = speakerRows.constFind(turn.speaker);
        if (row == speakerRows.constEnd()) {
            row = speakerRows.insert(turn.speaker, summary.speakers.size());
            summary.speakers.push_back({turn.speaker, {}});
        }
        summary.speakers[*row].counts.add(turn.counts);
    }
    return summary;
}

std::vector<StretchScore> scoresOverTime(const std::vector<TurnScore>& turns, std::int32_t stretchMs) {
    std::map<std::int64_t, StretchScore> stretches;
    for (const TurnScore& turn : turns) {
        // Turns without a start time are left out of every stretch.
        if (!turn.startMs)
            continue;
        // Floor division: a turn that starts before 0 is in the stretch before 0.
        const std::int64_t start = *turn.startMs;
        // With stretchMs 60000, a start of 125000 gives index 2, and a start of -1 gives index -1,
        // whose stretch starts at -60000.
        const std::int64_t index = start >= 0 ? start / stretchMs : -((-start + stretchMs - 1) / stretchMs);
        StretchScore& stretch = stretches[index];
        // firstTurn 0 marks a stretch not yet filled, which works because turn numbers start at 1;
        // the lowest turn number in the stretch is kept.
        if (stretch.firstTurn == 0 || turn.turn < stretch.firstTurn) {
            stretch.firstTurn = turn.turn;
            stretch.startMs = index * stretchMs;
        }
        stretch.counts.add(turn.counts);
    }
    std::vector<StretchScore> scores;
    // The map yields stretches in time order; stretches with no reference words are dropped.
    for (const auto& [index, stretch] : stretches)
        if (stretch.counts.referenceWords > 0)
            scores.push_back(stretch);
    return scores;
}

int confidenceBandIndex(std::int32_t prob) {
    // Integer division truncates toward zero, so -5 gives band 0 just as 5 does; anything beyond
    // the last band is clamped into it.
    return std::clamp(prob / 10, 0, confidenceBandCount - 1);
}

QString confidenceBandName(int band) {
    const int low = band * 10;
    // Band 3 is named 30-39; the last band's name ends at 100 because clamping puts every higher
    // value in it.
    const int high = band == confidenceBandCount - 1 ? 100 : low + 9;
    return QStringLiteral("%1-%2").arg(low).arg(high);
}

RecogniserReport reportRecogniser(const TranscriptDocument& doc, std::int32_t doubtfulThreshold) {
    RecogniserReport report;
    // Without a document the report is empty.
    if (!doc.hasDocument())
        return report;
    const pugi::xml_node dialogue = doc.dialogue.node();
    int number = 0;
    for (pugi::xml_node node = dialogue.child("turn"); node; node = node.next_sibling("turn")) {
        const TurnElement turn(doc.dialogue.documentData(), node);
        TurnReading reading = scoreTurn(turn, ++number, doubtfulThreshold, report.bands);
        report.hasConfidences = report.hasConfidences || reading.anyConfidence;
        report.turns.push_back(std::move(reading.score));
    }
    report.summary = summariseTurns(report.turns);
    return report;
}

QStringList totalsLines(const ErrorCounts& totals) {
    return {
        QStringLiteral("Turns: ") + countText(totals.turns),
        QStringLiteral("Reference words: ") + countText(totals.referenceWords),
        QStringLiteral("Recognised words: ") + countText(totals.recognisedWords),
        QStringLiteral("Substitutions: ") + countText(totals.substitutions),
        QStringLiteral("Deletions: ") + countText(totals.deletions),
        QStringLiteral("Insertions: ") + countText(totals.insertions),
        QStringLiteral("WER: ") + percentText(totals.wer()),
    };
}

QStringList summaryLines(const ErrorSummary& summary) {
    QStringList lines = totalsLines(summary.totals);
    lines << QString() << QStringLiteral("Speaker\tTurns\tReference words\tWER");
    for (const SpeakerErrors& speaker : summary.speakers)
        lines << QStringLiteral("%1\t%2\t%3\t%4")
                     .arg(speaker.speaker, countText(speaker.counts.turns),
                          countText(speaker.counts.referenceWords), percentText(speaker.counts.wer()));
    return lines;
}

QStringList confidenceLines(const RecogniserReport& report) {
    // Band counts from probabilities that isRecogniserScore rejects are still gathered but then
    // not shown.
    if (!report.hasConfidences)
        return {QStringLiteral("No confidences in this transcript")};
    QStringList lines = {QStringLiteral("Confidence\tWords\tCorrect")};
    for (int band = 0; band < confidenceBandCount; ++band) {
        const BandScore& score = report.bands[std::size_t(band)];
        lines << QStringLiteral("%1\t%2\t%3")
                     .arg(confidenceBandName(band), countText(score.words),
                          percentText(formatPercent(score.correct, score.words)));
    }
    return lines;
}

// Totals, the speaker table, a blank line, then the confidence table or its one-line notice.
QStringList reportLines(const RecogniserReport& report) {
    QStringList lines = summaryLines(report.summary);
    lines << QString();
    lines += confidenceLines(report);
    return lines;
}
