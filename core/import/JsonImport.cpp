#include "document/TranscriptDocument.h"

#include "audio/WaveReader.h"
#include "common/Errors.h"
#include "common/FileNames.h"
#include "common/TextRules.h"
#include "import/ImportText.h"
#include "import/RecogniserJsonReader.h"

#include <charconv>

namespace {

// Turn times come from the group's texts; those were checked when they were read.
std::int32_t msOf(const std::string& seconds) {
    return static_cast<std::int32_t>(
        secondsToMs(QString::fromLatin1(seconds.data(), qsizetype(seconds.size()))));
}

// The words of a turn go into the tree as XML text that pugixml parses in one go, in exactly the
// form the word accessors would give them. A long recording has hundreds of thousands of words, and
// making every element, attribute and value one by one would take several times as long.
void appendAttribute(std::string& xml, const char* name, std::int32_t value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    xml += ' ';
    xml += name;
    xml += "=\"";
    xml.append(digits, end);
    xml += '"';
}

void appendWordXml(std::string& xml, std::int32_t nr, const SegmentWord& word) {
    xml += "<word";
    appendAttribute(xml, "nr", nr);
    appendAttribute(xml, "startMs", word.startMs);
    appendAttribute(xml, "endMs", word.endMs);
    appendAttribute(xml, "prob", word.prob);
    xml += " prefix=\"\" postfix=\"\" non-verbal=\"\"><text>";
    for (char c : word.text) {
        // A text element holds no NUL: the text ends there, as when it is set as a C string.
        if (c == '\0')
            break;
        switch (c) {
        case '&':
            xml += "&amp;";
            break;
        case '<':
            xml += "&lt;";
            break;
        case '>':
            xml += "&gt;";
            break;
        default:
            xml += c;
        }
    }
    xml += "</text></word>";
}

void appendWords(XmlNode parent, const std::string& xml) {
    // No line-end conversion and whitespace-only texts kept: the words read back as they were.
    constexpr unsigned options = pugi::parse_escapes | pugi::parse_ws_pcdata;
    const pugi::xml_parse_result result =
        parent.node().append_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    if (!result)
        throw QuilletError(QStringLiteral("The imported words could not be added: %1")
                               .arg(QString::fromUtf8(result.description())));
}

} // namespace

void TranscriptDocument::importRecogniserJson(const QString& jsonFile) {
    const QString xmlName = importedTranscriptName(jsonFile);
    refuseWritingOverInput(jsonFile, xmlName);
    // The JSON text and the reader go once the groups are made: a long recording's document is
    // built in the memory they took.
    SegmentsDocument grouped;
    std::string language;
    {
        qsizetype bomLength = 0;
        QByteArray text = readImportBytes(jsonFile, &bomLength);
        RecogniserJsonReader reader;
        reader.open(std::move(text), jsonFile, bomLength);
        reader.parseSegments();
        if (reader.groupSegments(minTurnCharacters) == 0)
            throw EmptyImportError(QStringLiteral("\"%1\" holds no segments").arg(jsonFile));
        language = reader.parsedSegments().language;
        grouped = reader.takeGroupedSegments();
    }

    TranscriptDocument built;
    startImportedDocument(built, xmlName);
    if (!language.empty())
        built.dialogue.setLanguage(QString::fromUtf8(language.data(), qsizetype(language.size())));
    std::vector<Segment>& groups = grouped.segments;
    const std::vector<std::string>& labels = grouped.speakers;
    std::string wordsXml;
    for (size_t i = 0; i < groups.size(); ++i) {
        Segment& group = groups[i];
        built.appendTurn();
        TurnElement turn = *built.currentTurn;
        if (group.speaker != noSpeaker) {
            const std::string& label = labels[size_t(group.speaker)];
            turn.setSpeakerId(QString::fromUtf8(label.data(), qsizetype(label.size())));
        } else {
            turn.setSpeakerId(i % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B"));
        }
        turn.setStartTime(msOf(group.start));
        turn.setEndTime(msOf(group.end));
        RecognitionElement recognition = turn.recognition();
        TranscriptionElement transcription = turn.transcription();
        recognition.setUtterance(group.text);
        transcription.setUtterance(group.text);
        if (!group.words.empty()) {
            wordsXml.clear();
            for (size_t j = 0; j < group.words.size(); ++j)
                appendWordXml(wordsXml, std::int32_t(j + 1), group.words[j]);
            appendWords(recognition, wordsXml);
            // Copies share the parsed texts, which is quicker than parsing them again.
            pugi::xml_node copies = transcription.node();
            for (pugi::xml_node word = recognition.node().child("word"); word;
                 word = word.next_sibling("word"))
                copies.append_copy(word);
        }
        // In the tree now: the group's own copy goes.
        group = Segment();
    }
    // The word lists were filled behind the list accessors' back.
    built.conversation.documentData()->forgetListPositions();

    built.writeFile(built.fileName);
    adoptImportedDocument(built);
}
