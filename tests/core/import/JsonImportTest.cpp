/*
 * Tests recogniser JSON import from end to end, plus the RecogniserJsonReader behind it. The
 * covered behaviour is grouping segments into turns, speaker labels from segments and words, word
 * members under their alternative names, the conversion and rounding of numbers, and failures that
 * must leave the folder and the already open document untouched. Most tests build JSON in memory,
 * write it into the fixture's temporary folder with writeInput, import it, and then inspect
 * doc.dialogue or the .xml written beside the input. The last two tests drive the reader directly:
 * open, then parseSegments, then groupSegments, with numbers still kept as their text.
 */
#include "ImportTestSupport.h"

#include "common/Errors.h"
#include "import/RecogniserJsonReader.h"

namespace {

class JsonImport : public ImportTest {};

// Segments i = 0, 1, ... with the given texts, starting at i seconds and lasting half a second.
QByteArray segmentsJson(const QStringList& texts) {
    // Segment i gets its times by appending fixed digits to the integer: i = 2 gives start 2.25
    // and end 2.75, which import as 2250 and 2750 ms. Texts go in without escaping, so they must
    // hold no quote or backslash.
    QByteArray json = "{\"segments\": [";
    for (int i = 0; i < texts.size(); ++i) {
        if (i > 0)
            json += ", ";
        json += "{\"start\": " + QByteArray::number(i) + ".25, \"end\": " + QByteArray::number(i) +
                ".75, \"text\": \"" + texts[i].toUtf8() + "\"}";
    }
    return json + "]}";
}

// Segment i is length copies of letter 'a' + i; count 3 and length 2 give "aa", "bb", "cc". This
// lets each group's letters show which segments it holds.
QStringList textsOfLength(int count, int length) {
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QString(length, QChar(u'a' + i));
    return texts;
}

QStringList speakersOf(const TranscriptDocument& doc) {
    QStringList speakers;
    for (int i = 0; i < doc.dialogue.count(); ++i)
        speakers << doc.dialogue.item(i).speakerId();
    return speakers;
}

// A group closes as soon as its joined text reaches 250 characters. With length 100, the group
// grows 100, 201, 302 and closes at 302. With length 130, it grows 130, 261 and closes, so six
// segments make three groups. With length 250, each segment closes its own group at once.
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
        TranscriptDocument doc;
        doc.importRecogniserJson(
            writeInput(QStringLiteral("talk.json"), segmentsJson(textsOfLength(c.segments, c.length))));
        // The transcript goes beside the input, with .json replaced by .xml.
        EXPECT_EQ(doc.fileName, path(QStringLiteral("talk.xml")));
        EXPECT_TRUE(QFile::exists(doc.fileName));
        ASSERT_EQ(doc.dialogue.count(), c.groupLengths.size());
        EXPECT_EQ(doc.turnCount(), c.groupLengths.size());
        for (int i = 0; i < c.groupLengths.size(); ++i) {
            const TurnElement turn = doc.dialogue.item(i);
            // Without speaker labels, turns are named A and B alternately by their position.
            EXPECT_EQ(turn.speakerId(), i % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B"));
            EXPECT_EQ(turn.recognition().utterance().size(), c.groupLengths[i]);
            EXPECT_EQ(turn.transcription().utterance(), turn.recognition().utterance());
        }
    }
}

// Turn 1 holds segments 2 and 3: its start 2.25 s becomes 2250 ms, its end 3.75 s becomes 3750 ms,
// and the texts "cc…" and "dd…" are joined with one blank.
TEST_F(JsonImport, TurnTimesAreTheFirstStartAndLastEndOfTheGroup) {
    TranscriptDocument doc;
    doc.importRecogniserJson(writeInput(QStringLiteral("talk.json"), segmentsJson(textsOfLength(6, 130))));
    EXPECT_EQ(speakersOf(doc), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(doc.dialogue.item(1).startTime(), 2250);
    EXPECT_EQ(doc.dialogue.item(1).endTime(), 3750);
    EXPECT_EQ(doc.dialogue.item(1).recognition().utterance(), QString(130, u'c') + u' ' + QString(130, u'd'));
}

// Scores become percentages (0.75 gives 75), and times become milliseconds. Word numbers run on
// across the segments of one turn, so the second segment's words are 3 and 4.
TEST_F(JsonImport, WordsGoIntoRecognitionAndTranscription) {
    TranscriptDocument doc;
    doc.importRecogniserJson(writeInput(QStringLiteral("talk.json"),
                                        R"({"segments": [
  {"start": 0.25, "end": 1.0, "text": " Dag Anna.", "words": [
    {"word": "Dag", "start": 0.25, "end": 0.5, "score": 0.75},
    {"word": "Anna.", "start": 0.5, "end": 1.0, "score": 0.5}]},
  {"start": 1.25, "end": 2.0, "text": " Dag Bob.", "words": [
    {"word": "Dag", "start": 1.25, "end": 1.5, "score": 0.25},
    {"word": "Bob.", "start": 1.5, "end": 2.0, "score": 1.0}]}]})"));
    ASSERT_EQ(doc.dialogue.count(), 1);
    const TurnElement turn = doc.dialogue.item(0);
    // Texts are joined with a blank and only the ends are trimmed, so the second text's own leading
    // blank stays (the tidy step removes it).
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
    // The imported words carry prefix, postfix and non-verbal attributes even though they are
    // empty, and the file writes them as empty strings. The first turn's transcription gets id
    // "0001".
    const WordElement word = turn.transcription().words().item(0);
    EXPECT_EQ(word.prefix(), QString());
    EXPECT_TRUE(word.node().attribute("prefix"));
    EXPECT_TRUE(word.node().attribute("postfix"));
    EXPECT_TRUE(word.node().attribute("non-verbal"));
    EXPECT_TRUE(
        readBytes(doc.fileName)
            .contains("<transcription id=\"0001\"><utterance>Dag Anna.  Dag Bob.</utterance><word nr=\"1\" "
                      "startMs=\"250\" endMs=\"500\" prob=\"75\" prefix=\"\" postfix=\"\" "
                      "non-verbal=\"\"><text>Dag</text></word><word nr=\"2\""));
}

TEST_F(JsonImport, WordTextsKeepEveryCharacterButTheBlanksAroundThemAndTheWordListsStayUsable) {
    TranscriptDocument doc;
    doc.importRecogniserJson(writeInput(
        QStringLiteral("texts.json"),
        R"({"segments": [{"text": "x", "words": [{"word": "a & b"}, {"word": "<i>x</i> ]]>"}, {"word": " "},)"
        R"( {"word": "tab\there"}, {"word": "cr\rlf\n"}, {"word": ""}, {"word": "caf\u00e9 \"q\""},)"
        R"( {"word": "ab\u0000cd"}, {"word": " \t padded \n"}, {"word": "\u00a0nbsp\u00a0"}]}]})"));
    const QStringList expected{
        QStringLiteral("a & b"),           QStringLiteral("<i>x</i> ]]>"), QString(),
        QStringLiteral("tab\there"),       QStringLiteral("cr\rlf"),       QString(),
        QStringLiteral("caf\u00e9 \"q\""), QStringLiteral("ab"),           QStringLiteral("padded"),
        QStringLiteral("\u00a0nbsp\u00a0")};
    // Both the recognition and transcription lists are checked. A word is added to each to show
    // that it still accepts additions, with the count and index following on from the imported
    // words.
    for (WordList list :
         {doc.dialogue.item(0).recognition().words(), doc.dialogue.item(0).transcription().words()}) {
        ASSERT_EQ(list.count(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(list.item(i).text(), expected[i]) << i;
            EXPECT_EQ(list.item(i).nr(), i + 1);
        }
        list.add().setText(QStringLiteral("added"));
        EXPECT_EQ(list.count(), expected.size() + 1);
        EXPECT_EQ(list.item(expected.size()).text(), QStringLiteral("added"));
    }

    // The file reads back the same.
    TranscriptDocument reread;
    reread.readFile(path(QStringLiteral("texts.xml")));
    const WordList words = reread.dialogue.item(0).recognition().words();
    ASSERT_EQ(words.count(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(words.item(i).text(), expected[i]) << i;
}

// Each sample file covers one recogniser's output layout. Word numbers start again at 1 in every
// turn, as the two-speaker cases show.
TEST_F(JsonImport, RecognisersOutputShapes) {
    struct Case {
        const char* file;
        std::vector<TurnShape> turns;
    } cases[] = {
        // A numeral without times or score gets zeros; the blank before every word goes.
        {"words-without-start-end.json",
         {{QStringLiteral("A"),
           QStringLiteral("Het kost 25 euro."),
           1000,
           3500,
           {{1, 1000, 1200, 91, QStringLiteral("Het")},
            {2, 1300, 1600, 88, QStringLiteral("kost")},
            {3, 0, 0, 0, QStringLiteral("25")},
            {4, 2900, 3500, 0, QStringLiteral("euro.")}}}}},
        // Numbers written without a fraction are numbers too: 12 is 12 s, a score of 1 is 100.
        {"integer-valued-numbers.json",
         {{QStringLiteral("A"),
           QStringLiteral("eerste tweede"),
           12000,
           16000,
           {{1, 12000, 13000, 100, QStringLiteral("eerste")},
            {2, 14500, 16000, 0, QStringLiteral("tweede")}}}}},
        {"word-segments-after-segments.json",
         {{QStringLiteral("A"),
           QStringLiteral("ja"),
           500,
           1000,
           {{1, 500, 1000, 90, QStringLiteral("ja")}}}}},
        // Both "probability" and "score": the score counts.
        {"language-member.json",
         {{QStringLiteral("A"),
           QStringLiteral("Goedemorgen."),
           0,
           1520,
           {{1, 0, 1520, 97, QStringLiteral("Goedemorgen.")}}}}},
        {"names-in-other-case.json",
         {{QStringLiteral("A"),
           QStringLiteral("hoofdletters"),
           500,
           1500,
           {{1, 500, 1500, 75, QStringLiteral("hoofdletters")}}}}},
        {"bom-and-crlf.json", {{QStringLiteral("A"), QStringLiteral("met bom"), 500, 1000, {}}}},
        // The confidence called "probability", an end written as 2.
        {"word-confidence-named-probability.json",
         {{QStringLiteral("A"),
           QStringLiteral("Yeah, I think so."),
           0,
           2480,
           {{1, 0, 420, 87, QStringLiteral("Yeah,")},
            {2, 420, 800, 99, QStringLiteral("I")},
            {3, 800, 1200, 100, QStringLiteral("think")},
            {4, 1200, 2000, 61, QStringLiteral("so.")}}}}},
        // The word called "text" and its confidence "confidence"; the segment's own confidence is
        // not a word's.
        {"word-text-and-confidence-named-text.json",
         {{QStringLiteral("A"),
           QStringLiteral("Hello there."),
           500,
           1500,
           {{1, 500, 900, 95, QStringLiteral("Hello")}, {2, 900, 1500, 88, QStringLiteral("there.")}}}}},
        // Every change of speaker ends a turn, however short it is; the labels are taken as written.
        {"speaker-labels.json",
         {{QStringLiteral("SPEAKER_00"),
           QStringLiteral("Dag Anna."),
           250,
           1000,
           {{1, 250, 500, 75, QStringLiteral("Dag")}, {2, 500, 1000, 50, QStringLiteral("Anna.")}}},
          {QStringLiteral("SPEAKER_01"),
           QStringLiteral("Dag Bob."),
           1250,
           2000,
           {{1, 1250, 1500, 25, QStringLiteral("Dag")}, {2, 1500, 2000, 100, QStringLiteral("Bob.")}}}}},
        // A word's label wins over its segment's: the first segment is cut where its words change
        // speaker, and its second half joins the next segment of the same speaker (whose text keeps
        // its leading blank, as every joined segment does). A word without a label has its
        // segment's.
        {"diarized-word-and-segment-labels.json",
         {{QStringLiteral("SPEAKER_00"),
           QStringLiteral("Hello Bob."),
           500,
           1300,
           {{1, 500, 900, 90, QStringLiteral("Hello")}, {2, 900, 1300, 80, QStringLiteral("Bob.")}}},
          {QStringLiteral("SPEAKER_01"),
           QStringLiteral("Hi Anna.  How are you?"),
           1600,
           4000,
           {{1, 1600, 1900, 70, QStringLiteral("Hi")},
            {2, 1900, 2500, 60, QStringLiteral("Anna.")},
            {3, 3000, 3200, 90, QStringLiteral("How")},
            {4, 3200, 3500, 90, QStringLiteral("are")},
            {5, 3500, 4000, 90, QStringLiteral("you?")}}},
          {QStringLiteral("SPEAKER_00"),
           QStringLiteral("Fine."),
           4500,
           5000,
           {{1, 4500, 5000, 95, QStringLiteral("Fine.")}}}}},
    };
    // The transcription words must equal the recognition words in every turn, not just the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TranscriptDocument doc;
        doc.importRecogniserJson(copyData(QString::fromLatin1(c.file)));
        expectTurnShapes(doc, c.turns);
        for (size_t i = 0; i < c.turns.size(); ++i)
            EXPECT_EQ(wordsOf(doc.dialogue.item(int(i)).transcription().words()), c.turns[i].words) << i;
    }
}

// For the confidence, "score" is taken before "probability", which is taken before "confidence".
// For the text, "word" is taken before "text". The order of members in the object does not matter,
// as the first two cases show. Names match in any letter case, so "PROBABILITY" 0.2 gives 20. The
// text is trimmed. A word with no text member gets an empty text, and a word without times gets 0
// and 0.
TEST_F(JsonImport, AWordsConfidenceAndTextComeFromTheFirstOfTheirNamesThatIsThere) {
    struct Case {
        const char* members;
        int prob;
        QString text;
    } cases[] = {
        {R"("confidence": 0.1, "probability": 0.2, "score": 0.3, "text": "b", "word": "a")", 30,
         QStringLiteral("a")},
        {R"("word": "a", "score": 0.3, "probability": 0.2, "confidence": 0.1, "text": "b")", 30,
         QStringLiteral("a")},
        {R"("Confidence": 0.1, "PROBABILITY": 0.2, "Text": "b")", 20, QStringLiteral("b")},
        {R"("confidence": 0.1, "text": " b ")", 10, QStringLiteral("b")},
        // Only a number is a confidence and only a string a text.
        {R"("score": null, "probability": "high", "confidence": 0.5, "word": 7, "text": "b")", 50,
         QStringLiteral("b")},
        {R"("probability": 1)", 100, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        TranscriptDocument doc;
        doc.importRecogniserJson(
            writeInput(QStringLiteral("names.json"),
                       QByteArray(R"({"segments": [{"text": "x", "words": [{)") + c.members + "}]}]}"));
        const std::vector<WordValues> words = wordsOf(doc.dialogue.item(0).recognition().words());
        EXPECT_EQ(words, (std::vector<WordValues>{{1, 0, 0, c.prob, c.text}}));
    }
}

// The first two Anna segments join to 261 characters and close the turn, so "kort" starts a new
// Anna turn even though the speaker is the same. The two unlabelled segments form one turn. That
// turn is the fourth, and its odd index gives it "B". Labels are compared by case, so "anna" is
// not "Anna".
TEST_F(JsonImport, SegmentLabelsAloneEndTurnsAtEveryChangeAndTurnsStillCloseAt250Characters) {
    const QString long1(130, u'a');
    const QString long2(130, u'b');
    const QByteArray json = QStringLiteral(R"({"segments": [
      {"start": 1.0, "end": 1.5, "text": "%1", "speaker": "Anna"},
      {"start": 2.0, "end": 2.5, "text": "%2", "speaker": "Anna"},
      {"start": 3.0, "end": 3.5, "text": "kort", "speaker": "Anna"},
      {"start": 4.0, "end": 4.5, "text": "ja", "speaker": "Bob"},
      {"start": 5.0, "end": 5.5, "text": "zonder label"},
      {"start": 6.0, "end": 6.5, "text": "nog een"},
      {"start": 7.0, "end": 7.5, "text": "Bob weer", "speaker": "Bob"},
      {"start": 8.0, "end": 8.5, "text": "anna", "speaker": "anna"}]})")
                                .arg(long1, long2)
                                .toUtf8();
    TranscriptDocument doc;
    doc.importRecogniserJson(writeInput(QStringLiteral("labels.json"), json));
    QStringList turns;
    for (int i = 0; i < doc.dialogue.count(); ++i) {
        const TurnElement turn = doc.dialogue.item(i);
        turns << QStringLiteral("%1 %2-%3 %4")
                     .arg(turn.speakerId())
                     .arg(turn.startTime())
                     .arg(turn.endTime())
                     .arg(turn.recognition().utterance().left(20));
    }
    // Segments without a label in a labelled file are grouped as in a file without labels, and get
    // A or B by their turn's position.
    EXPECT_EQ(turns,
              (QStringList{QStringLiteral("Anna 1000-2500 ") + long1.left(20),
                           QStringLiteral("Anna 3000-3500 kort"), QStringLiteral("Bob 4000-4500 ja"),
                           QStringLiteral("B 5000-6500 zonder label nog een"),
                           QStringLiteral("Bob 7000-7500 Bob weer"), QStringLiteral("anna 8000-8500 anna")}));
}

// A word-segments member in any letter case stops the reading at that point. What was read before
// it still becomes a turn.
TEST_F(JsonImport, WordSegmentsInAnyLetterCaseEndsTheReadingWhereItStands) {
    TranscriptDocument doc;
    doc.importRecogniserJson(copyData(QStringLiteral("word-segments-in-other-case.json")));
    ASSERT_EQ(doc.dialogue.count(), 1);
    // The second segment was started and gets its start, end and text, but none of its words.
    const TurnElement turn = doc.dialogue.item(0);
    EXPECT_EQ(turn.recognition().utterance(), QStringLiteral("een twee"));
    EXPECT_EQ(turn.startTime(), 500);
    EXPECT_EQ(turn.endTime(), 2000);
    EXPECT_EQ(turn.recognition().words().count(), 0);
}

// Scores are read as single precision, times as double, and both are rounded half to even. For
// times, 1000.5 ms gives 1000, 3001.5 gives 3002, 1234.5 gives 1234, and 1.5 and 2.5 both give 2.
// For scores, 12.5 gives 12, while 0.605 must give 61. Scores above 1 are accepted: 1.2345 gives
// 123.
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
        TranscriptDocument doc;
        doc.importRecogniserJson(writeInput(QStringLiteral("numbers.json"),
                                            "{\"segments\": [{\"start\": " + n + ", \"end\": " + n +
                                                ", \"text\": \"x\", \"words\": [{\"word\": \"x\", "
                                                "\"start\": " +
                                                n + ", \"end\": " + n + ", \"score\": " + n + "}]}]}"));
        const TurnElement turn = doc.dialogue.item(0);
        EXPECT_EQ(turn.startTime(), c.ms);
        EXPECT_EQ(turn.endTime(), c.ms);
        EXPECT_EQ(wordsOf(turn.recognition().words()),
                  (std::vector<WordValues>{{1, c.ms, c.ms, c.prob, QStringLiteral("x")}}));
    }
}

// An array at the root, or a segments array whose entries are only null or an object with just a
// start, also counts as holding no segments.
TEST_F(JsonImport, NoSegmentIsAnErrorThatWritesNothingAndChangesNothing) {
    const Failure cases[] = {
        {copyData(QStringLiteral("no-segments.json")), QStringLiteral("holds no segments")},
        // found by fuzzing
        {copyData(QStringLiteral("empty-string-before-empty-segments.json")),
         QStringLiteral("holds no segments")},
        {copyData(QStringLiteral("word-segments-before-segments.json")), QStringLiteral("holds no segments")},
        {writeInput(QStringLiteral("array-root.json"),
                    "[{\"segments\": [{\"start\": 0.5, \"text\": \"x\"}]}]"),
         QStringLiteral("holds no segments")},
        {writeInput(QStringLiteral("no-object-segments.json"), "{\"segments\": [null, {\"start\": 0.5}]}"),
         QStringLiteral("holds no segments")},
    };
    expectFailedImports(&TranscriptDocument::importRecogniserJson, cases);
    // The first case is run again on a fresh document to check the exception type as well as its
    // message.
    TranscriptDocument doc;
    EXPECT_THROW(doc.importRecogniserJson(cases[0].input), EmptyImportError);
}

// Offsets count bytes from the start of the file, byte order mark included. The BOM's 3 bytes plus
// the 14 bytes of "{\"segments\": [" put the stray '}' at offset 17. A one-segment segmentsJson
// with a 10-character text is 66 bytes long, so the NUL after it is at offset 66. The 1001st '['
// is at offset 1000. Times or scores too large to convert are reported with their JSON path. Every
// message must also name the input file.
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
    expectFailedImports(&TranscriptDocument::importRecogniserJson, cases);
}

// Each generated byte is at least 1, so the garbage holds no NUL byte. The document was never
// opened, so it must still hold none after the failure.
TEST_F(JsonImport, BinaryGarbageGivesAnError) {
    QByteArray garbage;
    for (int i = 0; i < 65536; ++i)
        garbage += char((i * 7919 + 13) % 251 + 1);
    garbage.prepend("{\"segments\": [");
    TranscriptDocument doc;
    EXPECT_THROW(doc.importRecogniserJson(writeInput(QStringLiteral("noise.json"), garbage)), ReadError);
    EXPECT_FALSE(doc.hasDocument());
}

// parseSegments keeps numbers as their text and leaves a missing one as an empty string. The
// group's start is the first start present, so "2.0" comes from segment 1. Each added text is
// joined with a blank and its ends trimmed: " a", "b  " and "c" give "a b c". All words are
// appended, and each keeps its own start and score.
TEST(RecogniserJsonReader, GroupingAppendsWordsAndTakesTheFirstStartThatIsThere) {
    RecogniserJsonReader reader;
    reader.open(R"({"segments": [
        {"end": 1.5, "text": " a", "words": [{"word": "a", "start": 1.0}]},
        {"start": 2.0, "text": "b  ", "words": [{"word": "b"}, {"word": "c", "score": 0.5}]},
        {"start": 3.0, "end": 3.5, "text": "c"}]})");
    EXPECT_TRUE(reader.parseSegments());
    ASSERT_EQ(reader.parsedSegments().segments.size(), 3u);
    EXPECT_EQ(reader.parsedSegments().segments[0].start, "");
    EXPECT_EQ(reader.parsedSegments().segments[0].end, "1.5");
    EXPECT_EQ(reader.groupSegments(250), 3);
    ASSERT_EQ(reader.groupedSegments().segments.size(), 1u);
    const Segment& group = reader.groupedSegments().segments[0];
    EXPECT_EQ(group.text, QStringLiteral("a b c"));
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

// A number with at most fifteen significant digits is kept as written, trailing zero included
// ("2.50"). Longer ones are rewritten: 1.00049999999999994 rounds to "1.0005", and 1e-400
// underflows to "0".
TEST(RecogniserJsonReader, NumbersAreKeptWithAtMostFifteenSignificantDigits) {
    RecogniserJsonReader reader;
    reader.open(
        R"({"segments": [{"start": 1.00049999999999994, "end": 2.50, "words": [{"start": 1e-400}]}]})");
    reader.parseSegments();
    const Segment& segment = reader.parsedSegments().segments.at(0);
    EXPECT_EQ(segment.start, "1.0005");
    EXPECT_EQ(segment.end, "2.50");
    EXPECT_EQ(segment.words.at(0).start, "0");
}

} // namespace
