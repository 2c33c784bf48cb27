/*
 * Checks TranscriptDocument::importSubtitles on SRT and WebVTT input, using the ImportTest
 * fixture's helpers to place inputs in a test folder. The tests expect an import to write an .xml
 * transcript beside the input, named after it without a .word part. Each cue becomes a turn, or in
 * word mode cues are joined into longer turns. turnsOf reduces the document to speaker, times and
 * text per turn, which the tests compare to expected lists. Malformed input must raise an error
 * that names the line, and input without cues raises EmptyImportError.
 */
#include "ImportTestSupport.h"

#include "common/Errors.h"

namespace {

// Gives these tests the ImportTest fixture under their own suite name.
class SrtImport : public ImportTest {};

// One turn reduced to the fields the tests compare; the defaulted == and the stream operator serve
// EXPECT_EQ and its failure output.
struct TurnValues {
    QString speaker;
    int start;
    int end;
    QString text;
    friend bool operator==(const TurnValues&, const TurnValues&) = default;
    friend std::ostream& operator<<(std::ostream& os, const TurnValues& t) {
        return os << "{" << t.speaker.toStdString() << ", " << t.start << ", " << t.end << ", "
                  << t.text.toStdString() << "}";
    }
};

std::vector<TurnValues> turnsOf(const TranscriptDocument& doc) {
    std::vector<TurnValues> turns;
    for (int i = 0; i < doc.dialogue.count(); ++i) {
        const TurnElement turn = doc.dialogue.item(i);
        // Subtitles carry no word timings, so every imported turn must have the same utterance in
        // recognition and transcription and no words. A failure here is reported from inside the
        // helper, once for each turn that broke it.
        EXPECT_EQ(turn.recognition().utterance(), turn.transcription().utterance());
        EXPECT_EQ(turn.recognition().words().count(), 0);
        turns.push_back({turn.speakerId(), turn.startTime(), turn.endTime(), turn.recognition().utterance()});
    }
    return turns;
}

// count cues of one 4-letter word each, 300 ms apart.
QByteArray wordLevelSrt(int count) {
    QByteArray content;
    for (int i = 0; i < count; ++i) {
        // Cue i runs from i times 300 ms to 250 ms later, so cues never overlap and leave 50 ms
        // gaps.
        const int start = i * 300;
        auto time = [](int ms) {
            // Formats milliseconds as 00:mm:ss,fff with the hour fixed at zero; 61250 gives
            // 00:01:01,250.
            return QStringLiteral("00:%1:%2,%3")
                .arg(ms / 60000, 2, 10, QLatin1Char('0'))
                .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                .arg(ms % 1000, 3, 10, QLatin1Char('0'))
                .toLatin1();
        };
        // Cues are numbered from 1 and the word is padded to three digits after the w, so each
        // word has four characters while i stays below 1000.
        content += QByteArray::number(i + 1) + "\n" + time(start) + " --> " + time(start + 250) + "\n" +
                   QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1() + "\n\n";
    }
    return content;
}

TEST_F(SrtImport, EveryCueBecomesATurnWithAlternatingSpeakers) {
    TranscriptDocument doc;
    doc.importSubtitles(copyData(QStringLiteral("three-cues.srt")));
    // The transcript is written at once, beside the input, with the .srt extension replaced by
    // .xml.
    EXPECT_EQ(doc.fileName, path(QStringLiteral("three-cues.xml")));
    EXPECT_TRUE(QFile::exists(doc.fileName));
    EXPECT_EQ(doc.turnCount(), 3);
    // After the import turnIndex is that of the last turn, 2 of the three.
    EXPECT_EQ(doc.turnIndex, 2);
    // Cues with no speaker of their own get A and B in turn by their position.
    EXPECT_EQ(turnsOf(doc),
              (std::vector<TurnValues>{{QStringLiteral("A"), 1000, 2500, QStringLiteral("Goedemorgen")},
                                       {QStringLiteral("B"), 3000, 4000, QStringLiteral("hallo wereld")},
                                       {QStringLiteral("A"), 60000, 62000, QStringLiteral("tot ziens")}}));
}

TEST_F(SrtImport, FileShapesThatReadLikeCleanFiles) {
    const TurnValues hallo{QStringLiteral("A"), 1000, 2000, QStringLiteral("hallo")};
    struct Case {
        const char* file;
        std::vector<TurnValues> turns;
    } cases[] = {
        {"header-before-first-cue.srt", {hallo}},
        {"position-tag-after-end-time.srt", {hallo}},
        {"short-fraction-and-no-fraction.srt", {{QStringLiteral("A"), 1500, 2000, QStringLiteral("kort")}}},
        {"bom-crlf-and-trailing-blank-lines.srt",
         {hallo, {QStringLiteral("B"), 3000, 4000, QStringLiteral("wereld")}}},
        {"no-blank-line-at-end.srt",
         {hallo, {QStringLiteral("B"), 3000, 4000, QStringLiteral("laatste regel")}}},
        // A time line starts a cue when no number does; what follows the end time is not read, and
        // a fraction of fewer than three digits is a fraction.
        {"cues-without-numbers.srt",
         {{QStringLiteral("A"), 1000, 2500, QStringLiteral("Goedemorgen")},
          {QStringLiteral("B"), 3000, 4000, QStringLiteral("hallo wereld")},
          {QStringLiteral("A"), 60500, 62000, QStringLiteral("tot ziens")}}},
        // WebVTT, known by its first line: a cue's voice is its turn's speaker, the others get A and
        // B by their position; tags go, references are read; NOTE, STYLE and REGION hold no cues.
        {"voice-spans-note-and-cue-settings.vtt",
         {{QStringLiteral("Anna"), 1000, 4000, QStringLiteral("Good morning, Bob & all.")},
          {QStringLiteral("Bob Smith"), 5500, 7000, QStringLiteral("Morning! How are you?")},
          {QStringLiteral("A"), 8000, 9250, QStringLiteral("No voice here")},
          {QStringLiteral("B"), 10000, 11000, QStringLiteral("Nor here <3")}}},
        // Hours, minutes and seconds of one digit, fractions of one or two.
        {"one-digit-hour.srt", {hallo, {QStringLiteral("B"), 3000, 4000, QStringLiteral("wereld")}}},
        {"one-digit-fields.srt",
         {{QStringLiteral("A"), 0, 1000, QStringLiteral("een")},
          {QStringLiteral("B"), 1500, 2250, QStringLiteral("twee")}}},
        // A "<" that opens no well-formed tag is text, as the recogniser wrote it unescaped.
        {"unescaped-less-than.vtt",
         {{QStringLiteral("A"), 0, 2500, QStringLiteral("x < y and more")},
          {QStringLiteral("B"), 2500, 5000, QStringLiteral("five < six, italic done")},
          {QStringLiteral("A"), 5000, 7000, QStringLiteral("<3 and <voice> stay, bold goes on here")}}},
        // SRT loses its formatting tags, font tags too, but reads no character references.
        {"formatting-tags.srt",
         {{QStringLiteral("A"), 1000, 2000, QStringLiteral("Magenta text")},
          {QStringLiteral("B"), 2500, 4000, QStringLiteral("Bold and a < b, old style &amp; kept")}}},
        // A "[LABEL]:" prefix is the cue's speaker; "MAN:" and a label with blanks inside its
        // brackets are text.
        {"diarized-speaker-prefix.srt",
         {{QStringLiteral("SPEAKER_01"), 31, 2453, QStringLiteral("Hola, bon dia.")},
          {QStringLiteral("SPEAKER_00"), 2453, 4000, QStringLiteral("Bon dia! Com va?")},
          {QStringLiteral("A"), 4100, 5000, QStringLiteral("MAN: This stays text.")},
          {QStringLiteral("B"), 5000, 6000, QStringLiteral("[ SPEAKER_00 ]: blanks at the brackets")}}},
        // In word mode cues of one label are joined as those of one voice, and a label and a voice
        // of the same name are one speaker.
        {"diarized-speaker-prefix.word.vtt",
         {{QStringLiteral("SPEAKER_00"), 0, 900, QStringLiteral("een twee")},
          {QStringLiteral("SPEAKER_01"), 1000, 1900, QStringLiteral("drie vier")},
          {QStringLiteral("A"), 2000, 2400, QStringLiteral("vijf")}}},
        // Header lines of older files after an empty line are no blocks to skip.
        {"old-style-header-lines.vtt", {hallo}},
    };
    // Each file gets a fresh document so one import's turns cannot leak into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TranscriptDocument doc;
        doc.importSubtitles(copyData(QString::fromLatin1(c.file)));
        EXPECT_EQ(turnsOf(doc), c.turns);
        // None of these files may leave a skipped block behind.
        EXPECT_TRUE(doc.skippedBlockLines.empty());
    }
}

TEST_F(SrtImport, WebVttBlocksThatAreNoCuesAreSkippedAndNamed) {
    // A blank line inside a STYLE block leaves the rest of the style as a block of its own.
    TranscriptDocument doc;
    doc.importSubtitles(copyData(QStringLiteral("style-block-with-blank-line.vtt")));
    const std::vector<TurnValues> turns = turnsOf(doc);
    ASSERT_EQ(turns.size(), 6u);
    EXPECT_EQ(turns[0], (TurnValues{QStringLiteral("A"), 0, 10000, QStringLiteral("- Hello world.")}));
    EXPECT_EQ(turns[5], (TurnValues{QStringLiteral("B"), 50000, 60000, QStringLiteral("- Sixth cue.")}));
    // skippedBlockLines holds the line, counted from 1, where each skipped block starts.
    EXPECT_EQ(doc.skippedBlockLines, std::vector<qsizetype>{7});

    // Stray blocks between cues and after the last one; the cues around them stay.
    doc.importSubtitles(writeInput(QStringLiteral("stray-blocks.vtt"),
                                   "WEBVTT\n\n00:01.000 --> 00:02.000\nx\n\nstray\ntext\n\n"
                                   "00:03.000 --> 00:04.000\ny\n\nRegion: late\n"));
    EXPECT_EQ(turnsOf(doc),
              (std::vector<TurnValues>{{QStringLiteral("A"), 1000, 2000, QStringLiteral("x")},
                                       {QStringLiteral("B"), 3000, 4000, QStringLiteral("y")}}));
    EXPECT_EQ(doc.skippedBlockLines, (std::vector<qsizetype>{6, 12}));

    // The next import starts its own list.
    doc.importSubtitles(copyData(QStringLiteral("three-cues.srt")));
    EXPECT_TRUE(doc.skippedBlockLines.empty());
}

TEST_F(SrtImport, WordLevelCuesAreJoinedIntoTurnsOfAtLeast250Characters) {
    TranscriptDocument doc;
    doc.importSubtitles(writeInput(QStringLiteral("x.word.srt"), wordLevelSrt(100)));
    EXPECT_EQ(doc.fileName, path(QStringLiteral("x.xml")));
    EXPECT_TRUE(QFile::exists(doc.fileName));
    const std::vector<TurnValues> turns = turnsOf(doc);
    // Fifty words make 50 times 4 plus 49 blanks, 249 characters, just short of 250, so the first
    // turn takes a 51st word. The 49 words left, w051 to w099, make the second turn.
    ASSERT_EQ(turns.size(), 2u);
    // 51 words of four characters and 50 blanks make 254 characters.
    EXPECT_EQ(turns[0].text.size(), 254);
    EXPECT_EQ(turns[0].text.count(u' '), 50);
    EXPECT_TRUE(turns[0].text.startsWith(QStringLiteral("w000 w001 ")));
    EXPECT_TRUE(turns[0].text.endsWith(QStringLiteral(" w050")));
    EXPECT_EQ(turns[0].start, 0);
    // A joined turn runs from its first cue's start to its last cue's end; w050 starts at 15000 ms
    // and ends 250 ms later.
    EXPECT_EQ(turns[0].end, 50 * 300 + 250);
    // The second turn gets B by the same alternation as separate cues.
    EXPECT_EQ(turns[1].speaker, QStringLiteral("B"));
    EXPECT_EQ(turns[1].text.count(u' '), 48);
    EXPECT_TRUE(turns[1].text.startsWith(QStringLiteral("w051 ")));
    EXPECT_EQ(turns[1].start, 51 * 300);
    EXPECT_EQ(turns[1].end, 99 * 300 + 250);
}

TEST_F(SrtImport, WordModeIsChosenByTheNameInAnyLetterCase) {
    TranscriptDocument doc;
    doc.importSubtitles(writeInput(QStringLiteral("TALK.WORD.SRT"), wordLevelSrt(3)));
    // Dropping .word and the extension keeps the base name's letter case: TALK.WORD.SRT becomes
    // TALK.xml.
    EXPECT_EQ(doc.fileName, path(QStringLiteral("TALK.xml")));
    // Three words fall short of 250 characters, yet they still form a turn, from 0 to 2 times 300
    // plus 250, which is 850 ms.
    EXPECT_EQ(turnsOf(doc),
              (std::vector<TurnValues>{{QStringLiteral("A"), 0, 850, QStringLiteral("w000 w001 w002")}}));

    // Without ".word" every cue is a turn of its own.
    doc.importSubtitles(writeInput(QStringLiteral("talk.srt"), wordLevelSrt(3)));
    EXPECT_EQ(doc.fileName, path(QStringLiteral("talk.xml")));
    EXPECT_EQ(doc.dialogue.count(), 3);
}

TEST_F(SrtImport, WebVttInEitherFileNameAndInWordMode) {
    const QByteArray vtt = "WEBVTT\n\n"
                           "00:00.000 --> 00:00.400\n<v Anna>een\n\n"
                           "00:00.500 --> 00:00.900\n<v Anna>twee\n\n"
                           "00:01.000 --> 00:01.400\n<v Bob>drie\n\n"
                           "00:01.500 --> 00:01.900\nvier\n\n"
                           "00:02.000 --> 00:02.400\nvijf\n";
    // Content decides: a WebVTT file named .srt is read as WebVTT.
    TranscriptDocument doc;
    doc.importSubtitles(writeInput(QStringLiteral("talk.srt"), vtt));
    EXPECT_EQ(doc.dialogue.count(), 5);

    // Word mode joins cues into turns as for .word.srt, and a change of voice ends a turn too.
    doc.importSubtitles(writeInput(QStringLiteral("talk.Word.VTT"), vtt));
    EXPECT_EQ(doc.fileName, path(QStringLiteral("talk.xml")));
    // The voiceless cues after Bob form the third turn, which gets A by its position, as cues
    // without a voice do outside word mode.
    EXPECT_EQ(turnsOf(doc),
              (std::vector<TurnValues>{{QStringLiteral("Anna"), 0, 900, QStringLiteral("een twee")},
                                       {QStringLiteral("Bob"), 1000, 1400, QStringLiteral("drie")},
                                       {QStringLiteral("A"), 1500, 2400, QStringLiteral("vier vijf")}}));
}

TEST_F(SrtImport, WebVttTimesAndCueTexts) {
    struct Case {
        const char* cue;
        TurnValues turn;
    } cases[] = {
        {"01:02:03.004 --> 01:02:03.5", {QStringLiteral("A"), 3723004, 3723500, QStringLiteral("x")}},
        {"00:00:01,250 --> 00:00:02", {QStringLiteral("A"), 1250, 2000, QStringLiteral("x")}},
        {"1:00:00.000-->1:00:01.000 size:50%", {QStringLiteral("A"), 3600000, 3601000, QStringLiteral("x")}},
        {"id with blanks\n00:01.000 --> 00:02.000", {QStringLiteral("A"), 1000, 2000, QStringLiteral("x")}},
    };
    // 01:02:03.004 is 3600000 plus 120000 plus 3004, which is 3723004 ms, and a one-digit fraction
    // counts tenths, so .5 is 500 ms. A comma may stand for the dot, the seconds may have no
    // fraction, and an hour may have one digit. An arrow without blanks and cue settings after the
    // end time are accepted, and a cue identifier may contain blanks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cue);
        TranscriptDocument doc;
        doc.importSubtitles(
            writeInput(QStringLiteral("times.vtt"), QByteArray("WEBVTT\n\n") + c.cue + "\nx\n"));
        EXPECT_EQ(turnsOf(doc), std::vector<TurnValues>{c.turn});
    }

    // A first cue right after the header lines, without the empty line, is still read.
    TranscriptDocument doc;
    doc.importSubtitles(writeInput(QStringLiteral("no-blank-after-header.vtt"),
                                   "WEBVTT\nKind: captions\n00:01.000 --> 00:02.000\nx\n"));
    EXPECT_EQ(turnsOf(doc),
              (std::vector<TurnValues>{{QStringLiteral("A"), 1000, 2000, QStringLiteral("x")}}));

    // Voice spans name the speaker even with classes, and in a cue of several lines the first
    // voice wins while the lines join with a blank. Class spans, timestamps, ruby and other known
    // tags go, in any letter case. References are decoded, &nbsp; to a plain blank and &lrm; to
    // nothing, while an unknown reference and a bare & stay. A tag with a blank, an empty or
    // doubled class dot, font, or a non-time in angle brackets stays as text, though stray closing
    // tags of known names go.
    const struct {
        const char* text;
        const char* speaker;
        const char* expected;
    } texts[] = {
        {"<v.first.loud Esme Tiffany>Yes!</v>", "Esme Tiffany", "Yes!"},
        {"<c.yellow>geel</c> <00:00:01.500><u>onder</u>", "A", "geel onder"},
        {"<v>no name</v>", "A", "no name"},
        {"<voice>not a voice span", "A", "<voice>not a voice span"},
        {"a &amp;&amp; b &lt;c&gt; &quot;d&quot; &nbsp;e&lrm; &#233;&#x20AC; &unknown; & f", "A",
         "a && b <c> \"d\"  e \u00e9\u20ac &unknown; & f"},
        {"<v Anna>one</v>\n<v Bob>two", "Anna", "one two"},
        {"open <b tag", "A", "open <b tag"},
        {"<B>Bold</B> <i.a.b>classes</i> <V.x Anna>v</V> <ruby>x<rt>y</rt></ruby>", "Anna",
         "Bold classes v xy"},
        {"<i >blank</i> <b.>empty class</b> <c..x>two dots</c> <font color=\"red\">font</font>", "A",
         "<i >blank <b.>empty class <c..x>two dots <font color=\"red\">font</font>"},
        {"<1.5>not a time</i> <00:01.000>a time", "A", "<1.5>not a time a time"},
        {"a <<b>b</b> &lt;i&gt;escaped&lt;/i&gt;", "A", "a <b <i>escaped</i>"},
        {"[Anna Smith]: hello &amp; bye", "Anna Smith", "hello & bye"},
        {"<v Bob>[Anna]: the voice wins", "Bob", "[Anna]: the voice wins"},
        {"[]: empty [label]: later", "A", "[]: empty [label]: later"},
        {"[SPEAKER_02] no colon", "A", "[SPEAKER_02] no colon"},
    };
    // A [label]: prefix names the speaker only at the cue's start, only when a colon follows and
    // only when the label is not empty, and a voice span takes precedence over it.
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        TranscriptDocument doc;
        doc.importSubtitles(writeInput(QStringLiteral("texts.vtt"),
                                       QByteArray("WEBVTT\n\n00:01.000 --> 00:02.000\n") + t.text + "\n"));
        EXPECT_EQ(turnsOf(doc), (std::vector<TurnValues>{{QString::fromUtf8(t.speaker), 1000, 2000,
                                                          QString::fromUtf8(t.expected)}}));
    }
}

TEST_F(SrtImport, WordLevelFileWithTrailingBlankLines) {
    TranscriptDocument doc;
    doc.importSubtitles(copyData(QStringLiteral("trailing-blank-lines.word.srt")));
    EXPECT_EQ(turnsOf(doc),
              (std::vector<TurnValues>{{QStringLiteral("A"), 1000, 1700, QStringLiteral("hallo wereld")}}));
}

TEST_F(SrtImport, AFailedImportNamesTheLineWritesNothingAndKeepsTheOpenDocument) {
    // Each Failure pairs an input path with text its error message must hold. SRT hours and
    // seconds allow at most two digits and the fraction at most three, and each of the first three
    // cases breaks one of these by a single digit.
    const Failure cases[] = {
        {writeInput(QStringLiteral("three-digit-seconds.srt"), "1\n00:00:001,000 --> 00:00:02,000\nx\n\n"),
         QStringLiteral("line 2: \"00:00:001,000\" is not a subtitle time")},
        {writeInput(QStringLiteral("three-digit-hours.srt"), "1\n100:0:01,000 --> 100:0:02,000\nx\n\n"),
         QStringLiteral("line 2: \"100:0:01,000\" is not a subtitle time")},
        {writeInput(QStringLiteral("four-digit-fraction.srt"), "1\n0:0:01,0000 --> 0:0:02,000\nx\n\n"),
         QStringLiteral("line 2: \"0:0:01,0000\" is not a subtitle time")},
        {copyData(QStringLiteral("cue-without-time-line.srt")),
         QStringLiteral("line 5: the cue that starts here has no time line")},
        {copyData(QStringLiteral("ends-after-time-line.srt")),
         QStringLiteral("line 5: the file ends inside the cue that starts here")},
        {copyData(QStringLiteral("ends-inside-cue.word.srt")),
         QStringLiteral("line 5: the file ends inside the cue that starts here")},
        {writeInput(QStringLiteral("no-blank-before-arrow.srt"),
                    "1\n00:00:01,000--> 00:00:02,000\nhallo\n\n"),
         QStringLiteral(
             "line 2: the time line \"00:00:01,000--> 00:00:02,000\" has no \" --> \" between its times")},
        {writeInput(QStringLiteral("no-blank-after-arrow.srt"), "1\n00:00:01,000 -->00:00:02,000\nhallo\n\n"),
         QStringLiteral("line 1: the cue that starts here has no time line")},
        {writeInput(QStringLiteral("garbage.srt"), QByteArray("1\n\xff\xd8\xff\xe0\0\x10JFIF\0\x01\n", 15)),
         QStringLiteral("line 2: this is not UTF-8 text")},
        {path(QStringLiteral("missing.srt")), QStringLiteral("Cannot open")},
        {writeInput(QStringLiteral("long-fraction.vtt"), "WEBVTT\n\n00:01.0000 --> 00:02.000\nx\n"),
         QStringLiteral("line 3: \"00:01.0000\" is not a WebVTT time")},
        {writeInput(QStringLiteral("no-end-time.vtt"), "WEBVTT\n\n1\n00:01.000 -->\nx\n"),
         QStringLiteral("line 4: \"\" is not a WebVTT time")},
        {writeInput(QStringLiteral("beyond-32-bits.vtt"), "WEBVTT\n\n596:31:23.648 --> 596:31:23.649\nx\n"),
         QStringLiteral("line 3: \"596:31:23.648\" is not a WebVTT time")},
        // A skipped block does not excuse a cue with a bad time.
        {writeInput(QStringLiteral("stray-block-and-bad-time.vtt"),
                    "WEBVTT\n\nstray\n\n00:01.000 --> 00:02.00x\nx\n"),
         QStringLiteral("line 5: \"00:02.00x\" is not a WebVTT time")},
    };
    expectFailedImports(&TranscriptDocument::importSubtitles, cases);
}

TEST_F(SrtImport, AFileWithoutCuesIsAnErrorAndWritesNothing) {
    // Every input without a cue, whether empty, prose, header lines only or stray blocks only, is
    // refused with the same message rather than giving an empty transcript.
    const Failure cases[] = {
        {writeInput(QStringLiteral("empty.srt"), ""), QStringLiteral("holds no cues")},
        {writeInput(QStringLiteral("prose.srt"), "Dear diary,\ntoday nothing happened.\n"),
         QStringLiteral("holds no cues")},
        {writeInput(QStringLiteral("header-only.srt"), "WEBVTT-like header\n\n\n"),
         QStringLiteral("holds no cues")},
        {writeInput(QStringLiteral("header-only.vtt"), "WEBVTT\nKind: captions\n\nNOTE nothing yet\n"),
         QStringLiteral("holds no cues")},
        {writeInput(QStringLiteral("only-stray-blocks.vtt"), "WEBVTT\n\nstray\ntext\n\nmore\n"),
         QStringLiteral("holds no cues")},
    };
    expectFailedImports(&TranscriptDocument::importSubtitles, cases);
    TranscriptDocument doc;
    // The error for these inputs has its own type, EmptyImportError.
    EXPECT_THROW(doc.importSubtitles(cases[0].input), EmptyImportError);
}

TEST_F(SrtImport, BinaryDataWithoutCuesGivesAnErrorNotAnEmptyTranscript) {
    QByteArray garbage;
    // 131 is odd, so each run of 256 bytes holds every byte value once, and 4096 bytes are 16 such
    // runs.
    for (int i = 0; i < 4096; ++i)
        garbage += char((i * 131 + 7) % 256);
    TranscriptDocument doc;
    EXPECT_THROW(doc.importSubtitles(writeInput(QStringLiteral("noise.srt"), garbage)), ReadError);
    // Only the input is left in the folder, so the failed import wrote no transcript.
    EXPECT_EQ(files(), QStringList{QStringLiteral("noise.srt")});
}

} // namespace
