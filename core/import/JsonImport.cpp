#include "document/obCXML.h"

#include "audio/defWaves.h"
#include "common/FileNames.h"
#include "common/TextRules.h"
#include "import/ImportText.h"
#include "import/parseWhisperJSON2XML.h"

#include <charconv>

namespace {

// Numbers were checked when they were read, so they convert and fit.
std::int32_t msOf(const std::string& seconds) {
    if (seconds.empty())
        return 0;
    return static_cast<std::int32_t>(
        secondsToMs(QString::fromLatin1(seconds.data(), qsizetype(seconds.size()))));
}

// The score as a single-precision number in percent: 0.605 is stored just above 0.605 and gives 61.
std::int32_t probOf(const std::string& score) {
    if (score.empty())
        return 0;
    float value = 0;
    std::from_chars(score.data(), score.data() + score.size(), value);
    return static_cast<std::int32_t>(roundHalfEven(double(value) * 100));
}

void fillWord(TXMLWord word, std::int32_t nr, std::int32_t startMs, std::int32_t endMs, std::int32_t prob,
              const QString& text) {
    word.setNr(nr);
    word.setStartMs(startMs);
    word.setEndMs(endMs);
    word.setProb(prob);
    word.setPrefix(QString());
    word.setPostfix(QString());
    word.setNonVerbal(QString());
    word.setText(text);
}

} // namespace

void TCXMLfile::maakCXMLfileFromJSON(const QString& fnJSON) {
    qsizetype bomLength = 0;
    QByteArray text = readImportBytes(fnJSON, &bomLength);
    TWhisperJSONReader reader;
    reader.openJSONReader(std::move(text), fnJSON, bomLength);
    reader.parseSegments();
    if (reader.groupSegments(charLengte) == 0)
        return;

    TCXMLfile built;
    built.charLengte = charLengte;
    built.maakCXMLfile(changeFileExt(fnJSON, QStringLiteral(".xml")));
    const std::vector<TSegment>& groups = reader.groupedSegments().segments;
    for (size_t i = 0; i < groups.size(); ++i) {
        const TSegment& group = groups[i];
        built.maakTurn();
        TXMLTurn turn = *built.deTurn;
        turn.setSpeakerId(i % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B"));
        turn.setStartTime(msOf(group.start));
        turn.setEndTime(msOf(group.end));
        TXMLRecognition recognition = turn.recognition();
        TXMLTranscription transcription = turn.transcription();
        recognition.setUtterance(group.detekst);
        transcription.setUtterance(group.detekst);
        TXMLWordList recognised = recognition.words();
        TXMLWordList transcribed = transcription.words();
        for (size_t j = 0; j < group.words.size(); ++j) {
            const TSegmentWord& w = group.words[j];
            const std::int32_t nr = std::int32_t(j + 1);
            const std::int32_t startMs = msOf(w.start);
            const std::int32_t endMs = msOf(w.end);
            const std::int32_t prob = probOf(w.score);
            const QString wordText = QString::fromUtf8(w.text.data(), qsizetype(w.text.size()));
            fillWord(recognised.add(), nr, startMs, endMs, prob, wordText);
            fillWord(transcribed.add(), nr, startMs, endMs, prob, wordText);
        }
    }

    built.schrijfCXMLfile(built.cxmlFilenaam);
    adoptImportedDocument(built);
}
