#include "ImportTestSupport.h"

#include "common/Errors.h"
#include "import/parseWhisperJSON2XML.h"

namespace {

class JsonImport : public ImportTest {};

// Segments i = 0, 1, ... with the given texts, starting at i seconds and lasting half a second.
QByteArray segmentsJson(const QStringList& texts) {
    QByteArray json = "{\"segments\": [";
    for (int i = 0; i < texts.size(); ++i) {
        if (i > 0)
            json += ", ";
        json += "{\"start\": " + QByteArray::number(i) + ".25, \"end\": " + QByteArray::number(i) +
                ".75, \"text\": \"" + texts[i].toUtf8() + "\"}";
    }
    return json + "]}";
}

QStringList textsOfLength(int count, int length) {
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QString(length, QChar(u'a' + i));
    return texts;
}

QStringList speakersOf(const TCXMLfile& doc) {
    QStringList speakers;
    for (int i = 0; i < doc.deDialoog.count(); ++i)
        speakers << doc.deDialoog.item(i).speakerId();
    return speakers;
}

TEST_F(JsonImport, SegmentsAreGroupedUntilTheTextReaches250Characters) {
    struct Case {
        int segments;
        int length;
        QList<int> groupLengths;
    } cases[] = {
        {3, 100, {302}},           // 201 characters after two segments, 302 after three
        {6, 130, {261, 261, 261}}, // two segments per group
        {2, 250, {250, 250}},      // the last segment completes a group: no empty turn after it
        {1, 10, {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segments);
        TCXMLfile doc;
        doc.maakCXMLfileFromJSON(
            writeInput(QStringLiteral("talk.json"), segmentsJson(textsOfLength(c.segments, c.length))));
        EXPECT_EQ(doc.cxmlFilenaam, path(QStringLiteral("talk.xml")));
        EXPECT_TRUE(QFile::exists(doc.cxmlFilenaam));
        ASSERT_EQ(doc.deDialoog.count(), c.groupLengths.size());
        EXPECT_EQ(doc.aantalTurns, c.groupLengths.size());
        for (int i = 0; i < c.groupLengths.size(); ++i) {
            const TXMLTurn turn = doc.deDialoog.item(i);
            EXPECT_EQ(turn.speakerId(), i % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B"));
            EXPECT_EQ(turn.recognition().utterance().size(), c.groupLengths[i]);
            EXPECT_EQ(turn.transcription().utterance(), turn.recognition().utterance());
        }
    }
}

TEST_F(JsonImport, TurnTimesAreTheFirstStartAndLastEndOfTheGroup) {
    TCXMLfile doc;
    doc.maakCXMLfileFromJSON(writeInput(QStringLiteral("talk.json"), segmentsJson(textsOfLength(6, 130))));
    EXPECT_EQ(speakersOf(doc), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(doc.deDialoog.item(1).startTime(), 2250);
    EXPECT_EQ(doc.deDialoog.item(1).endTime(), 3750);
    EXPECT_EQ(doc.deDialoog.item(1).recognition().utterance(),
              QString(130, u'c') + u' ' + QString(130, u'd'));
}

TEST_F(JsonImport, WordsGoIntoRecognitionAndTranscription) {
    TCXMLfile doc;
    doc.maakCXMLfileFromJSON(copyData(QStringLiteral("speaker-labels.json")));
    ASSERT_EQ(doc.deDialoog.count(), 1);
    const TXMLTurn turn = doc.deDialoog.item(0);
    // The recogniser's speaker labels are not taken over. Texts are joined with a blank and only the
    // ends are trimmed, so the second text's own leading blank stays (the tidy step removes it).
    EXPECT_EQ(turn.speakerId(), QStringLiteral("A"));
    EXPECT_EQ(turn.recognition().utterance(), QStringLiteral("Dag Anna.  Dag Bob."));
    EXPECT_EQ(turn.startTime(), 250);
    EXPECT_EQ(turn.endTime(), 2000);
    const std::vector<WordValues> expected{{1, 250, 500, 75, QStringLiteral("Dag")},
                                           {2, 500, 1000, 50, QStringLiteral("Anna.")},
                                           {3, 1250, 1500, 25, QStringLiteral("Dag")},
                                           {4, 1500, 2000, 100, QStringLiteral("Bob.")}};
    EXPECT_EQ(wordsOf(turn.recognition().words()), expected);
    EXPECT_EQ(wordsOf(turn.transcription().words()), expected);
    const TXMLWord word = turn.transcription().words().item(0);
    EXPECT_EQ(word.prefix(), QString());
    EXPECT_TRUE(word.node().attribute("prefix"));
    EXPECT_TRUE(word.node().attribute("postfix"));
    EXPECT_TRUE(word.node().attribute("non-verbal"));
    EXPECT_TRUE(
        readBytes(doc.cxmlFilenaam)
            .contains("<transcription id=\"0001\"><utterance>Dag Anna.  Dag Bob.</utterance><word nr=\"1\" "
                      "startMs=\"250\" endMs=\"500\" prob=\"75\" prefix=\"\" postfix=\"\" "
                      "non-verbal=\"\"><text>Dag</text></word><word nr=\"2\""));
}

TEST_F(JsonImport, WordTextsKeepEveryCharacterAndTheWordListsStayUsable) {
    TCXMLfile doc;
    doc.maakCXMLfileFromJSON(writeInput(
        QStringLiteral("texts.json"),
        R"({"segments": [{"text": "x", "words": [{"word": "a & b"}, {"word": "<i>x</i> ]]>"}, {"word": " "},)"
        R"( {"word": "tab\there"}, {"word": "cr\rlf\n"}, {"word": ""}, {"word": "caf\u00e9 \"q\""},)"
        R"( {"word": "ab\u0000cd"}]}]})"));
    const QStringList expected{QStringLiteral("a & b"),
                               QStringLiteral("<i>x</i> ]]>"),
                               QStringLiteral(" "),
                               QStringLiteral("tab\there"),
                               QStringLiteral("cr\rlf\n"),
                               QString(),
                               QStringLiteral("caf\u00e9 \"q\""),
                               QStringLiteral("ab")};
    for (TXMLWordList list :
         {doc.deDialoog.item(0).recognition().words(), doc.deDialoog.item(0).transcription().words()}) {
        ASSERT_EQ(list.count(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(list.item(i).text(), expected[i]) << i;
            EXPECT_EQ(list.item(i).nr(), i + 1);
        }
        list.add().setText(QStringLiteral("added"));
        EXPECT_EQ(list.count(), expected.size() + 1);
        EXPECT_EQ(list.item(expected.size()).text(), QStringLiteral("added"));
    }

    // The file reads back the same, the word that is only a blank included.
    TCXMLfile reread;
    reread.leesCXMLfile(path(QStringLiteral("texts.xml")));
    const TXMLWordList words = reread.deDialoog.item(0).recognition().words();
    ASSERT_EQ(words.count(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(words.item(i).text(), expected[i]) << i;
}

TEST_F(JsonImport, RecognisersOutputShapes) {
    struct Case {
        const char* file;
        QString utterance;
        int start;
        int end;
        std::vector<WordValues> words;
    } cases[] = {
        // A numeral without times or score gets zeros.
        {"words-without-start-end.json",
         QStringLiteral("Het kost 25 euro."),
         1000,
         3500,
         {{1, 1000, 1200, 91, QStringLiteral(" Het")},
          {2, 1300, 1600, 88, QStringLiteral(" kost")},
          {3, 0, 0, 0, QStringLiteral(" 25")},
          {4, 2900, 3500, 0, QStringLiteral(" euro.")}}},
        // Numbers written without a fraction are not taken; the next segment's start opens the turn.
        {"integer-valued-numbers.json",
         QStringLiteral("eerste tweede"),
         14500,
         0,
         {{1, 0, 13000, 0, QStringLiteral("eerste")}, {2, 14500, 0, 0, QStringLiteral("tweede")}}},
        {"word-segments-after-segments.json",
         QStringLiteral("ja"),
         500,
         1000,
         {{1, 500, 1000, 90, QStringLiteral(" ja")}}},
        {"language-member.json",
         QStringLiteral("Goedemorgen."),
         0,
         1520,
         {{1, 0, 1520, 97, QStringLiteral(" Goedemorgen.")}}},
        {"names-in-other-case.json",
         QStringLiteral("hoofdletters"),
         500,
         1500,
         {{1, 500, 1500, 75, QStringLiteral("hoofdletters")}}},
        {"bom-and-crlf.json", QStringLiteral("met bom"), 500, 1000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TCXMLfile doc;
        doc.maakCXMLfileFromJSON(copyData(QString::fromLatin1(c.file)));
        ASSERT_EQ(doc.deDialoog.count(), 1);
        const TXMLTurn turn = doc.deDialoog.item(0);
        EXPECT_EQ(turn.recognition().utterance(), c.utterance);
        EXPECT_EQ(turn.startTime(), c.start);
        EXPECT_EQ(turn.endTime(), c.end);
        EXPECT_EQ(wordsOf(turn.recognition().words()), c.words);
    }
}

TEST_F(JsonImport, WordSegmentsInAnyLetterCaseEndsTheReadingWhereItStands) {
    TCXMLfile doc;
    doc.maakCXMLfileFromJSON(copyData(QStringLiteral("word-segments-in-other-case.json")));
    ASSERT_EQ(doc.deDialoog.count(), 1);
    // The second segment was started and gets its start, end and text, but none of its words.
    const TXMLTurn turn = doc.deDialoog.item(0);
    EXPECT_EQ(turn.recognition().utterance(), QStringLiteral("een twee"));
    EXPECT_EQ(turn.startTime(), 500);
    EXPECT_EQ(turn.endTime(), 2000);
    EXPECT_EQ(turn.recognition().words().count(), 0);
}

TEST_F(JsonImport, ScoresAreSinglePrecisionAndTimesDoubleRoundedHalfToEven) {
    struct Case {
        const char* number;
        int prob;
        int ms;
    } cases[] = {
        {"0.9871", 99, 987},   {"0.605", 61, 605},    {"0.125", 12, 125},
        {"1.2345", 123, 1234}, {"3.0015", 300, 3002}, {"2.5e-3", 0, 2},
        {"0.0015", 0, 2},      {"1.0005", 100, 1000}, {"0.30000000000000004", 30, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const QByteArray n(c.number);
        TCXMLfile doc;
        doc.maakCXMLfileFromJSON(writeInput(QStringLiteral("numbers.json"),
                                            "{\"segments\": [{\"start\": " + n + ", \"end\": " + n +
                                                ", \"text\": \"x\", \"words\": [{\"word\": \"x\", "
                                                "\"start\": " +
                                                n + ", \"end\": " + n + ", \"score\": " + n + "}]}]}"));
        const TXMLTurn turn = doc.deDialoog.item(0);
        EXPECT_EQ(turn.startTime(), c.ms);
        EXPECT_EQ(turn.endTime(), c.ms);
        EXPECT_EQ(wordsOf(turn.recognition().words()),
                  (std::vector<WordValues>{{1, c.ms, c.ms, c.prob, QStringLiteral("x")}}));
    }
}

TEST_F(JsonImport, NoSegmentWritesNothingAndChangesNothing) {
    const QString inputs[] = {
        copyData(QStringLiteral("no-segments.json")),
        copyData(QStringLiteral("empty-string-before-empty-segments.json")), // found by fuzzing
        copyData(QStringLiteral("word-segments-before-segments.json")),
        writeInput(QStringLiteral("array-root.json"),
                   "[{\"segments\": [{\"start\": 0.5, \"text\": \"x\"}]}]"),
        writeInput(QStringLiteral("no-object-segments.json"), "{\"segments\": [null, {\"start\": 0.5}]}"),
    };
    for (const QString& input : inputs) {
        SCOPED_TRACE(input.toStdString());
        TCXMLfile doc;
        openPrevious(doc);
        const QStringList before = files();
        doc.maakCXMLfileFromJSON(input);
        EXPECT_EQ(files(), before);
        expectPreviousIntact(doc);
    }
}

TEST_F(JsonImport, AFailedImportNamesTheByteOffsetWritesNothingAndKeepsTheOpenDocument) {
    QByteArray deep(100000, '[');
    const Failure cases[] = {
        {copyData(QStringLiteral("missing-comma.json")),
         QStringLiteral("is not valid JSON: byte offset 40: ")},
        {writeInput(QStringLiteral("bom-then-error.json"), "\xef\xbb\xbf{\"segments\": [}"),
         QStringLiteral("is not valid JSON: byte offset 17: ")},
        {writeInput(QStringLiteral("truncated.json"), segmentsJson(textsOfLength(2, 10)).chopped(3)),
         QStringLiteral("is not valid JSON: byte offset ")},
        {writeInput(QStringLiteral("trailing-text.json"), segmentsJson(textsOfLength(2, 10)) + " x"),
         QStringLiteral("is not valid JSON: byte offset ")},
        {writeInput(QStringLiteral("nul-after-root.json"),
                    segmentsJson(textsOfLength(1, 10)) + QByteArray(1, '\0') + "x"),
         QStringLiteral("byte offset 66: a NUL byte")},
        {writeInput(QStringLiteral("invalid-utf8.json"), "{\"segments\": [{\"text\": \"caf\xe9\"}]}"),
         QStringLiteral("is not valid JSON: byte offset ")},
        {writeInput(QStringLiteral("deeply-nested.json"), deep),
         QStringLiteral("is not valid JSON: byte offset 1000: nested more than 1000 levels deep")},
        {writeInput(QStringLiteral("huge-time.json"),
                    "{\"segments\": [{\"start\": 1e300, \"text\": \"x\"}]}"),
         QStringLiteral("the segment start 1e300 at segments[0].start is out of range")},
        {writeInput(QStringLiteral("huge-score.json"),
                    "{\"segments\": [{\"words\": [{\"word\": \"x\", \"score\": 3e38}]}]}"),
         QStringLiteral("the score 3e38 at segments[0].words[0].score is out of range")},
        {path(QStringLiteral("missing.json")), QStringLiteral("Cannot open")},
    };
    expectFailedImports(&TCXMLfile::maakCXMLfileFromJSON, cases);
}

TEST_F(JsonImport, BinaryGarbageGivesAnError) {
    QByteArray garbage;
    for (int i = 0; i < 65536; ++i)
        garbage += char((i * 7919 + 13) % 251 + 1);
    garbage.prepend("{\"segments\": [");
    TCXMLfile doc;
    EXPECT_THROW(doc.maakCXMLfileFromJSON(writeInput(QStringLiteral("noise.json"), garbage)), ReadError);
    EXPECT_FALSE(doc.hasDocument());
}

TEST(WhisperJSONReader, GroupingAppendsWordsAndTakesTheFirstStartThatIsThere) {
    TWhisperJSONReader reader;
    reader.openJSONReader(R"({"segments": [
        {"start": 7, "end": 1.5, "text": " a", "words": [{"word": "a", "start": 1.0}]},
        {"start": 2.0, "text": "b  ", "words": [{"word": "b"}, {"word": "c", "score": 0.5}]},
        {"start": 3.0, "end": 3.5, "text": "c"}]})");
    EXPECT_TRUE(reader.parseSegments());
    ASSERT_EQ(reader.parsedSegments().segments.size(), 3u);
    EXPECT_EQ(reader.parsedSegments().segments[0].start, "");
    EXPECT_EQ(reader.parsedSegments().segments[0].end, "1.5");
    EXPECT_EQ(reader.groupSegments(250), 3);
    ASSERT_EQ(reader.groupedSegments().segments.size(), 1u);
    const TSegment& group = reader.groupedSegments().segments[0];
    EXPECT_EQ(group.detekst, QStringLiteral("a b c"));
    EXPECT_EQ(group.start, "2.0");
    EXPECT_EQ(group.end, "3.5");
    ASSERT_EQ(group.words.size(), 3u);
    EXPECT_EQ(group.words[0].start, "1.0");
    EXPECT_EQ(group.words[2].text, "c");
    EXPECT_EQ(group.words[2].score, "0.5");

    // A segment without an end leaves the group without one.
    reader.parseSegments();
    EXPECT_EQ(reader.groupSegments(1), 3);
    ASSERT_EQ(reader.groupedSegments().segments.size(), 3u);
    EXPECT_EQ(reader.groupedSegments().segments[1].end, "");
}

TEST(WhisperJSONReader, NumbersAreKeptWithAtMostFifteenSignificantDigits) {
    TWhisperJSONReader reader;
    reader.openJSONReader(
        R"({"segments": [{"start": 1.00049999999999994, "end": 2.50, "words": [{"start": 1e-400}]}]})");
    reader.parseSegments();
    const TSegment& segment = reader.parsedSegments().segments.at(0);
    EXPECT_EQ(segment.start, "1.0005");
    EXPECT_EQ(segment.end, "2.50");
    EXPECT_EQ(segment.words.at(0).start, "0");
}

} // namespace
