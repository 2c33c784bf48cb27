#include "document/obCXML.h"

#include "common/Errors.h"
#include "common/FileNames.h"
#include "common/TextRules.h"
#include "import/ImportText.h"

#include <cmath>
#include <limits>

namespace {

constexpr double int32Limit = double(std::numeric_limits<std::int32_t>::max());

// A CTM number field times factor, rounded (ties to even). The result must fit the document's
// 32-bit attributes.
std::int64_t scaledField(const QString& text, double factor, const QString& what) {
    double value = 0;
    if (!parseDouble(text, value) || !std::isfinite(value))
        throw ConversionError(QStringLiteral("the %1 \"%2\" is not a decimal number").arg(what, text));
    const double scaled = value * factor;
    if (!(std::fabs(scaled) <= int32Limit))
        throw ConversionError(QStringLiteral("the %1 \"%2\" is out of range").arg(what, text));
    return roundHalfEven(scaled);
}

std::int32_t checkedInt32(std::int64_t value, const QString& what) {
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        throw ConversionError(QStringLiteral("the %1 is out of range").arg(what));
    return static_cast<std::int32_t>(value);
}

// Lines without a speaker field get made-up speakers that change every hundred such lines.
QString madeUpSpeaker(int linesWithoutSpeaker) {
    return (linesWithoutSpeaker / 100) % 2 == 0 ? QStringLiteral("SP_2 B") : QStringLiteral("SP_1 A");
}

} // namespace

void TCXMLfile::maakCTMWoord(const QString& woord, const QString& start, const QString& duur,
                             const QString& conf) {
    if (!deTurn)
        throw QuilletError(QStringLiteral("There is no turn to add the word \"%1\" to").arg(woord));
    const std::int64_t startMs = scaledField(start, 1000, QStringLiteral("start time"));
    const std::int64_t duurMs = scaledField(duur, 1000, QStringLiteral("duration"));
    const std::int64_t prob = scaledField(conf, 100, QStringLiteral("confidence"));
    const std::int32_t endMs = checkedInt32(startMs + duurMs, QStringLiteral("end time"));

    TXMLWordList woorden = deTurn->recognition().words();
    TXMLWord word = woorden.add();
    eenWoord = word;
    word.setNr(woorden.count());
    word.setStartMs(static_cast<std::int32_t>(startMs));
    word.setEndMs(endMs);
    word.setProb(static_cast<std::int32_t>(prob));
    word.setText(woord);
}

namespace {

// NIST's comment lines, as scoring tools and some recognisers write them above the words.
bool isCommentLine(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && line[i].unicode() <= 32)
        ++i;
    return line.mid(i).startsWith(u";;");
}

} // namespace

void TCXMLfile::maakCXMLfileFromCTM(const QString& fnCTM) {
    const QString xmlName = importedTranscriptName(fnCTM);
    refuseWritingOverInput(fnCTM, xmlName);
    TCXMLfile built;
    built.charLengte = charLengte;
    built.maakCXMLfile(xmlName);

    QStringList lines = readImportLines(fnCTM);
    while (!lines.isEmpty() && trimControl(lines.last()).isEmpty())
        lines.removeLast();

    built.turnNum = -1;
    QString vorigeSpreker;
    QString tekst;
    int zonderSpreker = 0;

    auto sluitTurn = [&] {
        TXMLTurn turn = *built.deTurn;
        turn.recognition().setUtterance(tekst);
        turn.transcription().setUtterance(tekst);
        const TXMLWordList woorden = turn.recognition().words();
        turn.setStartTime(woorden.item(0).startMs());
        turn.setEndTime(woorden.item(woorden.count() - 1).endMs());
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isCommentLine(lines[i]))
            continue;
        const QStringList fields = splitDelimitedFields(lines[i]);
        if (fields.size() < 5)
            throw ReadError(importLinePrefix(fnCTM, i + 1) +
                            QStringLiteral("a CTM line needs at least five fields (recording, channel, "
                                           "start, duration, word), this one has %1")
                                .arg(fields.size()));
        const QString& woord = fields[4];
        // The confidence is optional in the format: a word without one has nothing to flag.
        const QString conf = fields.size() >= 6 ? fields[5] : QStringLiteral("1");
        QString spreker;
        if (fields.size() >= 7) {
            spreker = fields[6];
        } else {
            ++zonderSpreker;
            spreker = madeUpSpeaker(zonderSpreker);
        }

        // A first line whose speaker label is empty still needs a turn of its own.
        if (built.turnNum >= 0 && spreker == vorigeSpreker) {
            appendTrimmed(tekst, woord);
        } else {
            if (built.turnNum >= 0)
                sluitTurn();
            tekst = woord;
            built.maakTurn();
            built.deTurn->setSpeakerId(spreker);
            vorigeSpreker = spreker;
        }
        try {
            built.maakCTMWoord(woord, fields[2], fields[3], conf);
        } catch (const ConversionError& error) {
            throw ReadError(importLinePrefix(fnCTM, i + 1) + error.message());
        }
    }
    if (built.turnNum < 0)
        throw EmptyImportError(QStringLiteral("\"%1\" holds no words").arg(fnCTM));
    sluitTurn();

    built.schrijfCXMLfile(built.cxmlFilenaam);
    adoptImportedDocument(built);
}
