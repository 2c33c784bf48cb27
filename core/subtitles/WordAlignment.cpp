// The word alignment operations of the document object.

#include "common/Errors.h"
#include "common/TextRules.h"
#include "document/obCXML.h"
#include "subtitles/unitNeedlemanWunsch.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const QString& gapText() {
    static const QString text = QString::fromUtf16(gapMarker);
    return text;
}

const QString& alignedItem(const QStringList& list, int index) {
    if (index < 0 || index >= list.size())
        throw IndexError(QStringLiteral("List index out of bounds (%1): the alignment has %2 positions")
                             .arg(index)
                             .arg(list.size()));
    return list[index];
}

void makePlaceholder(TXMLWord word, std::int32_t nr) {
    word.setNr(nr);
    word.setStartMs(0);
    word.setEndMs(0);
    word.setProb(100);
    word.setPrefix(QString());
    word.setPostfix(QString());
    word.setNonVerbal(QString());
    word.setText(gapText());
}

struct WordContent {
    std::int32_t nr = 0;
    TXMLWordValues values;
};

WordContent readContent(const TXMLWord& word) {
    const std::int32_t nr = word.nr();
    return {nr, readWordValues(word)};
}

void writeContent(TXMLWord word, const WordContent& content) {
    word.setNr(content.nr);
    writeWordValues(word, content.values);
}

} // namespace

bool TCXMLfile::vulHwoorden(QStringList& lijst, const TXMLWordList& woorden) {
    lijst.clear();
    const int n = woorden.count();
    lijst.reserve(n);
    for (int i = 0; i < n; ++i)
        lijst.append(woorden.item(i).text());
    return true;
}

bool TCXMLfile::vulTwoorden(QStringList& lijst, const QString& tekst) {
    QString text = tekst;
    text.remove(u'\n');
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    text = removeBracketed(text);
    lijst = splitDelimitedFields(text);
    return !lijst.isEmpty();
}

void TCXMLfile::lijnWoordenUit(const QStringList& alignedA, const QStringList& alignedB,
                               TXMLWordList herkenning, TXMLWordList transcriptie) {
    const int t = transcriptie.count();
    for (int i = 0; i < t; ++i) {
        if (alignedItem(alignedA, i) == gapText())
            makePlaceholder(herkenning.insert(i), i + 1);
        else if (alignedItem(alignedB, i) == gapText())
            makePlaceholder(transcriptie.insert(i), i + 1);
        else {
            herkenning.item(i).setNr(i + 1);
            transcriptie.item(i).setNr(i + 1);
        }
    }
    sorteerWoorden(herkenning);
    sorteerWoorden(transcriptie);
}

void TCXMLfile::sorteerWoorden(TXMLWordList woorden) {
    // A stable sort by nr gives exactly the order of repeated neighbour swaps; only the words that
    // end up somewhere else have their contents rewritten.
    const int n = woorden.count();
    std::vector<TXMLWord> words;
    std::vector<std::int32_t> nrs;
    words.reserve(std::size_t(n));
    nrs.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        words.push_back(woorden.item(i));
        nrs.push_back(words.back().nr());
    }
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&nrs](int x, int y) { return nrs[std::size_t(x)] < nrs[std::size_t(y)]; });

    std::vector<std::pair<int, WordContent>> moves;
    for (int k = 0; k < n; ++k) {
        if (order[std::size_t(k)] != k)
            moves.emplace_back(k, readContent(words[std::size_t(order[std::size_t(k)])]));
    }
    for (const auto& [k, content] : moves)
        writeContent(words[std::size_t(k)], content);
}

std::int32_t TCXMLfile::doeNeedleman_Wunsch_Enkel(int i) {
    deTurn = deDialoog.item(i);
    vulHwoorden(slH, deTurn->recognition().words());
    vulTwoorden(slT, deTurn->transcription().utterance());
    const std::int32_t cost = needlemanWunsch(slH, slT);
    lijnWoordenUit(alignedA(), alignedB(), deTurn->recognition().words(), deTurn->transcription().words());
    return cost;
}

QStringList TCXMLfile::alignAllTurns(QStringList* failures) {
    const std::int32_t n = aantalTurns;
    QStringList lines;
    lines << QStringLiteral("Needleman-Wunsch over %1 turns").arg(n);
    for (std::int32_t i = 0; i < n; ++i) {
        QString reason;
        try {
            const std::int32_t cost = doeNeedleman_Wunsch_Enkel(i);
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
        if (failures)
            *failures << QStringLiteral("turn %1: %2").arg(i + 1).arg(reason);
    }
    lines << QString(36, u'-') << QString();
    return lines;
}
