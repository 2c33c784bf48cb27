/*
 * Tests TranscriptDocument::importCtm, which reads a CTM word list, groups words into turns,
 * writes the result as an XML file with the input's base name into the test folder and makes it
 * the open document. Turns break on every change of speaker label, channel or recording; lines
 * without a label get made-up speakers that switch every hundred lines. Times become milliseconds
 * and confidences become percents, each value rounded on its own. Failed imports must name the
 * line, write no file and leave an already open document as it was.
 */
#include "ImportTestSupport.h"

#include "common/Errors.h"

namespace {

class CtmImport : public ImportTest {};

// Speaker label of the i-th turn of the open document.
QString turnSpeaker(const TranscriptDocument& doc, int i) {
    return doc.dialogue.item(i).speakerId();
}

TEST_F(CtmImport, ConsecutiveWordsOfOneSpeakerFormOneTurn) {
    TranscriptDocument doc;
    const QString input = copyData(QStringLiteral("three-words-two-speakers.ctm"));
    doc.importCtm(input);

    // The XML has the input's base name and already exists on disk when importCtm returns.
    EXPECT_EQ(doc.fileName, path(QStringLiteral("three-words-two-speakers.xml")));
    EXPECT_TRUE(QFile::exists(doc.fileName));
    EXPECT_EQ(doc.turnCount(), 2);
    ASSERT_EQ(doc.dialogue.count(), 2);

    const TurnElement first = doc.dialogue.item(0);
    EXPECT_EQ(first.speakerId(), QStringLiteral("spk1"));
    EXPECT_EQ(first.recognition().utterance(), QStringLiteral("hello world"));
    EXPECT_EQ(first.transcription().utterance(), QStringLiteral("hello world"));
    // A turn spans from its first word's start to its last word's end in milliseconds; word values
    // read as number, start, end, confidence percent and text.
    EXPECT_EQ(first.startTime(), 500);
    EXPECT_EQ(first.endTime(), 1100);
    EXPECT_EQ(wordsOf(first.recognition().words()),
              (std::vector<WordValues>{{1, 500, 700, 90, QStringLiteral("hello")},
                                       {2, 800, 1100, 80, QStringLiteral("world")}}));
    // The transcription gets a copy of the recognised utterance but no words.
    EXPECT_EQ(first.transcription().words().count(), 0);

    const TurnElement second = doc.dialogue.item(1);
    EXPECT_EQ(second.speakerId(), QStringLiteral("spk2"));
    EXPECT_EQ(second.recognition().utterance(), QStringLiteral("yes"));
    EXPECT_EQ(second.startTime(), 1200);
    EXPECT_EQ(second.endTime(), 1600);
    EXPECT_EQ(wordsOf(second.recognition().words()),
              (std::vector<WordValues>{{1, 1200, 1600, 95, QStringLiteral("yes")}}));

    // The current turn and word are the last ones made.
    EXPECT_EQ(doc.turnIndex, 1);
    EXPECT_EQ(*doc.currentTurn, second);
    EXPECT_EQ(doc.currentWord->text(), QStringLiteral("yes"));

    // What was written is what the document holds.
    TranscriptDocument reread;
    // Reading the written file back must give the same recognition words as the document in
    // memory.
    reread.readFile(doc.fileName);
    EXPECT_EQ(wordsOf(reread.dialogue.item(0).recognition().words()), wordsOf(first.recognition().words()));
}

// 250 lines without a speaker field, each word starting at i + 0.5 s and lasting 0.25 s.
TEST_F(CtmImport, LinesWithoutSpeakerGetMadeUpSpeakersPerHundredLines) {
    QByteArray content;
    for (int i = 0; i < 250; ++i)
        content += QByteArrayLiteral("rec 1 ") + QByteArray::number(i) + ".5 0.25 w" + QByteArray::number(i) +
                   " 0.5\n";
    TranscriptDocument doc;
    doc.importCtm(writeInput(QStringLiteral("no-speakers.ctm"), content));

    ASSERT_EQ(doc.dialogue.count(), 3);
    const int expectedWords[] = {99, 100, 51};
    const QString expectedSpeakers[] = {QStringLiteral("SP_2 B"), QStringLiteral("SP_1 A"),
                                        QStringLiteral("SP_2 B")};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(turnSpeaker(doc, i), expectedSpeakers[i]);
        EXPECT_EQ(doc.dialogue.item(i).recognition().words().count(), expectedWords[i]);
    }
    // The second turn starts at word 99 (99.5 s = 99500 ms) and ends with word 198 (198.5 + 0.25 s
    // = 198750 ms).
    EXPECT_EQ(doc.dialogue.item(1).startTime(), 99500);
    EXPECT_EQ(doc.dialogue.item(1).endTime(), 198750);
    EXPECT_TRUE(doc.dialogue.item(2).recognition().utterance().startsWith(QStringLiteral("w199 w200 ")));
}

TEST_F(CtmImport, EverySpeakerChangeStartsATurn) {
    // Labels are compared exactly: a label that comes back, or differs only in letter case, is a new turn.
    TranscriptDocument doc;
    doc.importCtm(writeInput(QStringLiteral("changes.ctm"), "r 1 0.1 0.1 a 0.5 spk1\n"
                                                            "r 1 0.2 0.1 b 0.5 spk2\n"
                                                            "r 1 0.3 0.1 c 0.5 spk1\n"
                                                            "r 1 0.4 0.1 d 0.5 Spk1\n"
                                                            "r 1 0.5 0.1 e 0.5 Spk1\n"));
    // Five lines give four turns, since only the last two labels match exactly.
    ASSERT_EQ(doc.dialogue.count(), 4);
    EXPECT_EQ(turnSpeaker(doc, 0), QStringLiteral("spk1"));
    EXPECT_EQ(turnSpeaker(doc, 1), QStringLiteral("spk2"));
    EXPECT_EQ(turnSpeaker(doc, 2), QStringLiteral("spk1"));
    EXPECT_EQ(turnSpeaker(doc, 3), QStringLiteral("Spk1"));
    EXPECT_EQ(doc.dialogue.item(3).recognition().utterance(), QStringLiteral("d e"));
}

// Each case is checked for speaker, utterance, time span and words of every turn.
TEST_F(CtmImport, TurnsEndWhereRecordingChannelOrSpeakerChange) {
    const QString madeUp = QStringLiteral("SP_2 B");
    struct Case {
        QString input;
        std::vector<TurnShape> turns;
    } cases[] = {
        // One side of a telephone call after the other: a turn per channel, each from its earliest
        // word start to its latest word end.
        {copyData(QStringLiteral("two-channels.ctm")),
         {{madeUp,
           QStringLiteral("hello this bye"),
           500,
           17450,
           {{1, 500, 800, 91, QStringLiteral("hello")},
            {2, 1000, 1400, 88, QStringLiteral("this")},
            {3, 17050, 17450, 95, QStringLiteral("bye")}}},
          {madeUp,
           QStringLiteral("hi okay"),
           1200,
           10960,
           {{1, 1200, 1500, 93, QStringLiteral("hi")}, {2, 10500, 10960, 90, QStringLiteral("okay")}}}}},
        // Utterances whose times each start at 0.
        {copyData(QStringLiteral("kaldi-utterances.ctm")),
         {{madeUp,
           QStringLiteral("good morning"),
           0,
           850,
           {{1, 0, 350, 98, QStringLiteral("good")}, {2, 350, 850, 97, QStringLiteral("morning")}}},
          {madeUp,
           QStringLiteral("how are"),
           0,
           700,
           {{1, 0, 400, 92, QStringLiteral("how")}, {2, 400, 700, 95, QStringLiteral("are")}}},
          {madeUp, QStringLiteral("fine"), 0, 500, {{1, 0, 500, 99, QStringLiteral("fine")}}}}},
        // Alternative hypotheses: the first one's words stay, the others and the markers go.
        {copyData(QStringLiteral("sclite-alternations.ctm")),
         {{madeUp,
           QStringLiteral("i uh think"),
           500,
           1700,
           {{1, 500, 800, 90, QStringLiteral("i")},
            {2, 800, 1200, 100, QStringLiteral("uh")},
            {3, 1300, 1700, 80, QStringLiteral("think")}}}}},
        // Words out of time order within one turn.
        {writeInput(QStringLiteral("unsorted.ctm"), "r 1 2.0 0.5 b 0.5 spk\nr 1 1.0 0.2 a 0.5 spk\n"),
         {{QStringLiteral("spk"),
           QStringLiteral("b a"),
           1000,
           2500,
           {{1, 2000, 2500, 50, QStringLiteral("b")}, {2, 1000, 1200, 50, QStringLiteral("a")}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        TranscriptDocument doc;
        doc.importCtm(c.input);
        expectTurnShapes(doc, c.turns);
    }
}

TEST_F(CtmImport, EachValueIsRoundedOnItsOwnWithTiesToEven) {
    TranscriptDocument doc;
    doc.importCtm(copyData(QStringLiteral("halves-rounded-to-even.ctm")));
    // 1.0005 s and 0.0025 s round to 1000 and 2 ms before they are added; 0.125 gives 12 percent.
    EXPECT_EQ(wordsOf(doc.dialogue.item(0).recognition().words()),
              (std::vector<WordValues>{{1, 1000, 1002, 12, QStringLiteral("tie")},
                                       {2, 2002, 2004, 88, QStringLiteral("odd")}}));
}

// Different spacing, quoting, line endings and field counts must give the same turn starting at
// 500 ms.
TEST_F(CtmImport, FieldLayoutsThatReadAlike) {
    struct Case {
        const char* file;
        QString speaker;
        QString utterance;
        int end;
        std::vector<WordValues> words;
    } cases[] = {
        {"tabs-and-double-blanks.ctm",
         QStringLiteral("spk1"),
         QStringLiteral("hello world"),
         1100,
         {{1, 500, 700, 90, QStringLiteral("hello")}, {2, 800, 1100, 80, QStringLiteral("world")}}},
        {"quoted-fields.ctm",
         QStringLiteral("spk 1"),
         QStringLiteral("New York say \"hi\""),
         1100,
         {{1, 500, 700, 90, QStringLiteral("New York")}, {2, 800, 1100, 80, QStringLiteral("say \"hi\"")}}},
        {"bom-crlf-trailing-blank-lines.ctm",
         QStringLiteral("spk1"),
         QStringLiteral("hello world"),
         1100,
         {{1, 500, 700, 90, QStringLiteral("hello")}, {2, 800, 1100, 80, QStringLiteral("world")}}},
        // Without a confidence there is nothing to flag: 100. Comment lines are no words and do not
        // count towards the made-up speakers.
        {"five-fields-and-comments.ctm",
         QStringLiteral("SP_2 B"),
         QStringLiteral("hello world yes"),
         1600,
         {{1, 500, 700, 100, QStringLiteral("hello")},
          {2, 800, 1100, 100, QStringLiteral("world")},
          {3, 1200, 1600, 95, QStringLiteral("yes")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TranscriptDocument doc;
        doc.importCtm(copyData(QString::fromLatin1(c.file)));
        ASSERT_EQ(doc.dialogue.count(), 1);
        const TurnElement turn = doc.dialogue.item(0);
        EXPECT_EQ(turn.speakerId(), c.speaker);
        EXPECT_EQ(turn.recognition().utterance(), c.utterance);
        EXPECT_EQ(turn.startTime(), 500);
        EXPECT_EQ(turn.endTime(), c.end);
        EXPECT_EQ(wordsOf(turn.recognition().words()), c.words);
    }
}

// An empty label on the first line starts a turn with an empty speakerId instead of a made-up one,
// and the next label opens a second turn.
TEST_F(CtmImport, AnEmptySpeakerLabelOnTheFirstLineStillMakesATurn) {
    TranscriptDocument doc;
    doc.importCtm(copyData(QStringLiteral("empty-speaker-label.ctm")));
    ASSERT_EQ(doc.dialogue.count(), 2);
    EXPECT_EQ(turnSpeaker(doc, 0), QString());
    EXPECT_EQ(doc.dialogue.item(0).recognition().utterance(), QStringLiteral("hello world"));
    EXPECT_EQ(doc.dialogue.item(0).recognition().words().count(), 2);
    EXPECT_EQ(turnSpeaker(doc, 1), QStringLiteral("spk2"));
}

TEST_F(CtmImport, AFileWithoutWordsIsAnErrorAndWritesNothing) {
    // Empty files, blank lines and comment-only files all count as holding no words.
    const Failure cases[] = {
        {writeInput(QStringLiteral("empty.ctm"), ""), QStringLiteral("holds no words")},
        {writeInput(QStringLiteral("blank-lines.ctm"), "\n \r\n\t\n"), QStringLiteral("holds no words")},
        {writeInput(QStringLiteral("comments-only.ctm"), ";; nothing was recognised\n;;\n"),
         QStringLiteral("holds no words")},
    };
    expectFailedImports(&TranscriptDocument::importCtm, cases);
    TranscriptDocument doc;
    // Beyond the message checked above, the exception type must be EmptyImportError.
    EXPECT_THROW(doc.importCtm(cases[0].input), EmptyImportError);
}

TEST_F(CtmImport, AFailedImportNamesTheLineWritesNothingAndKeepsTheOpenDocument) {
    // Each message gives the 1-based line and says what is wrong with which field; a missing file
    // fails with "Cannot open".
    const Failure cases[] = {
        // Five fields are a word without confidence; this line lacks its duration.
        {copyData(QStringLiteral("line-with-five-fields.ctm")),
         QStringLiteral("line 3: the duration \"yes\" is not a decimal number")},
        {writeInput(QStringLiteral("four-fields.ctm"), ";; header\nr 1 0.1 0.1 a\nr 1 0.3 0.1\n"),
         QStringLiteral("line 3: a CTM line needs at least five fields (recording, channel, start, duration, "
                        "word), this one has 4")},
        {copyData(QStringLiteral("decimal-comma-in-start.ctm")),
         QStringLiteral("line 2: the start time \"0,80\" is not a decimal number")},
        {writeInput(QStringLiteral("blank-line-inside.ctm"), "r 1 0.1 0.1 a 0.5\n\nr 1 0.3 0.1 c 0.5\n"),
         QStringLiteral("line 2: a CTM line needs at least five fields")},
        {writeInput(QStringLiteral("nan-confidence.ctm"), "r 1 0.1 0.1 a NaN\n"),
         QStringLiteral("line 1: the confidence \"NaN\" is not a decimal number")},
        {writeInput(QStringLiteral("huge-start.ctm"), "r 1 0.1 0.1 a 0.5\nr 1 1e300 0.1 b 0.5\n"),
         QStringLiteral("line 2: the start time \"1e300\" is out of range")},
        {writeInput(QStringLiteral("binary.ctm"),
                    QByteArray("r 1 0.1 0.1 a 0.5\n\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 30)),
         QStringLiteral("line 2: this is not UTF-8 text")},
        {path(QStringLiteral("missing.ctm")), QStringLiteral("Cannot open")},
        // A "*" time belongs to the markers of an alternation only.
        {writeInput(QStringLiteral("star-time.ctm"), "r 1 0.1 0.1 a 0.5\nr 1 * * b 0.5\n"),
         QStringLiteral("line 2: the start time \"*\" is not a decimal number")},
        {writeInput(QStringLiteral("star-in-left-out-alternative.ctm"),
                    "r 1 * * <ALT_BEGIN>\nr 1 0.1 0.1 a\nr 1 * * <ALT>\nr 1 0.1 * b\nr 1 * * <ALT_END>\n"),
         QStringLiteral("line 4: the duration \"*\" is not a decimal number")},
        {writeInput(QStringLiteral("alt-without-begin.ctm"), "r 1 0.1 0.1 a\nr 1 * * <ALT>\n"),
         QStringLiteral("line 2: <ALT> outside an alternation")},
        {writeInput(QStringLiteral("alt-begin-twice.ctm"),
                    "r 1 * * <ALT_BEGIN>\nr 1 0.1 0.1 a\nr 1 * * <ALT_BEGIN>\n"),
         QStringLiteral("line 3: <ALT_BEGIN> inside the alternation that starts on line 1")},
        {writeInput(QStringLiteral("alt-not-ended.ctm"), ";; x\nr 1 * * <ALT_BEGIN>\nr 1 0.1 0.1 a\n"),
         QStringLiteral("line 2: the file ends inside the alternation that starts here")},
    };
    expectFailedImports(&TranscriptDocument::importCtm, cases);
}

TEST_F(CtmImport, ASuccessfulImportReplacesTheOpenDocument) {
    TranscriptDocument doc;
    openPrevious(doc);
    doc.importCtm(copyData(QStringLiteral("three-words-two-speakers.ctm")));
    EXPECT_EQ(doc.fileName, path(QStringLiteral("three-words-two-speakers.xml")));
    EXPECT_EQ(doc.dialogue.count(), 2);
    EXPECT_EQ(readBytes(path(QStringLiteral("previous.xml"))), previousBytes);
}

} // namespace
