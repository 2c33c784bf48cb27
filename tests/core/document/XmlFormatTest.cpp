/*
 * Tests the XML transcript format end to end: each case writes bytes into the test folder, loads
 * them with loadConversation, reads or edits through the typed element and list accessors, then
 * saves with saveConversation and compares the exact bytes. The XmlFormat fixture ties load and
 * save to fixed file names, so a test can reread its last save from out.xml. The cases cover
 * content the accessors don't model surviving a round trip, reads that add absent children and
 * attributes, strict number conversion with located errors, list insertion by child index,
 * encodings, and refusal of malformed or oversized files.
 */
#include "DocumentBuilder.h"
#include "TestSupport.h"
#include "common/Errors.h"
#include "common/SafeFile.h"
#include "document/TranscriptElements.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// load always writes to in.xml and save always writes to out.xml, so each call overwrites the file
// of the previous one; tests that reload a saved document open out.xml directly.
class XmlFormat : public TempFolderTest {
protected:
    ConversationElement load(const QByteArray& xml) {
        writeBytes(path("in.xml"), xml);
        return loadConversation(path("in.xml"));
    }
    QByteArray save(const ConversationElement& conversation) {
        saveConversation(conversation, path("out.xml"));
        return readBytes(path("out.xml"));
    }
};

// A single turn whose recognition starts with its utterance and then holds two words, so word i
// sits at child index i + 1 of the recognition; the insertion tests rely on this layout.
const QByteArray twoWordTurn =
    "<?xml version=\"1.0\"?><conversation><dialogue><turn id=\"1\" startTime=\"0\" endTime=\"10\">"
    "<recognition><utterance>a b</utterance><word nr=\"1\"><text>a</text></word>"
    "<word nr=\"2\"><text>b</text></word></recognition></turn></dialogue></conversation>";

} // namespace

// Comments, processing instructions, CDATA, unknown elements and attributes, escaped entities and
// the standalone declaration must all come back as read, even though no accessor handles them.
TEST_F(XmlFormat, WhatTheProgramDoesNotInterpretSurvivesUnchanged) {
    const QByteArray input = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<!-- made by hand -->\n"
                             "<conversation version=\"2\" x-custom=\"&amp;&lt;&quot;\">\n"
                             "  <extra><deep a=\"1\">text &amp; more</deep></extra>\n"
                             "  <dialogue language=\"en\"><?pi data?>\n"
                             "    <turn id=\"1\" future=\"yes\"><!-- c --><![CDATA[raw <x>]]></turn>\n"
                             "  </dialogue>\n"
                             "</conversation>\n";
    const ConversationElement conversation = load(input);
    // Only the single turn counts as a dialogue item; the processing instruction beside it does
    // not.
    EXPECT_EQ(conversation.dialogue().count(), 1);
    // The saved form drops the newlines and indentation between elements but keeps each escape as
    // written, such as "&amp;&lt;&quot;" in the attribute.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                "<!-- made by hand -->"
                                "<conversation version=\"2\" x-custom=\"&amp;&lt;&quot;\">"
                                "<extra><deep a=\"1\">text &amp; more</deep></extra>"
                                "<dialogue language=\"en\"><?pi data?>"
                                "<turn id=\"1\" future=\"yes\"><!-- c --><![CDATA[raw <x>]]></turn>"
                                "</dialogue></conversation>";
    EXPECT_EQ(save(conversation), expected);
    // Saving a reload of the saved bytes must give the same bytes, so one save brings a file to a
    // fixed form.
    EXPECT_EQ(save(load(expected)), expected);
}

TEST_F(XmlFormat, NewDocumentHasOnlyTheDeclarationAndTheRoot) {
    // A new document's declaration carries no encoding attribute, unlike a file that was read in
    // another encoding.
    EXPECT_EQ(save(newConversation()), QByteArray("<?xml version=\"1.0\"?><conversation/>"));
}

// Reading speakerId and the recognition's utterance of a bare turn adds them to the tree, as the
// save shows (speakerId="" and an empty utterance), while counting the words adds no word element
// and the untouched transcription is not created.
TEST_F(XmlFormat, ReadingCreatesAbsentChildrenAndAttributesButListsCreateNothing) {
    const ConversationElement conversation =
        load("<conversation><dialogue><turn/></dialogue></conversation>");
    TurnElement turn = conversation.dialogue().item(0);
    EXPECT_EQ(turn.recognition().words().count(), 0);
    EXPECT_EQ(turn.speakerId(), QString());
    EXPECT_EQ(turn.recognition().utterance(), QString());
    EXPECT_EQ(
        save(conversation),
        QByteArray("<conversation><dialogue><turn speakerId=\"\"><recognition><utterance/></recognition>"
                   "</turn></dialogue></conversation>"));
}

// Integer attributes accept a sign ("-1") but refuse fractions, empty values, letters and absence;
// the error quotes the attribute and locates it with 1-based positions from the inner element
// outwards.
TEST_F(XmlFormat, IntegerAttributesAreStrictAndErrorsNameTheAttributeAndTurn) {
    const ConversationElement conversation = load(
        "<conversation><dialogue><turn startTime=\"5\"/><turn startTime=\"1.5\" sequenceNr=\"-1\"/>"
        "<turn><recognition><word nr=\"x\"/><word nr=\"\"/></recognition></turn></dialogue></conversation>");
    const DialogueElement dialogue = conversation.dialogue();
    EXPECT_EQ(dialogue.item(0).startTime(), 5);
    EXPECT_EQ(dialogue.item(1).sequenceNr(), -1);
    try {
        // item(1) is the second turn, so the message must say "turn 2".
        dialogue.item(1).startTime();
        FAIL() << "no conversion error";
    } catch (const ConversionError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("\"startTime\""))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("turn 2"))) << error.what();
    }
    try {
        dialogue.item(0).endTime(); // absent
        FAIL() << "no conversion error";
    } catch (const ConversionError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("\"endTime\" of turn 1"))) << error.what();
    }
    try {
        // item(1) is the word with nr="", the second word of the third turn.
        dialogue.item(2).recognition().words().item(1).nr();
        FAIL() << "no conversion error";
    } catch (const ConversionError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("word 2 of the recognition of turn 3")))
            << error.what();
    }
    // Negative values are written back as given.
    TurnElement turn = dialogue.item(0);
    turn.setSequenceNr(-1);
    EXPECT_TRUE(save(conversation).contains("sequenceNr=\"-1\""));
}

TEST_F(XmlFormat, FloatAttributes) {
    ConversationElement conversation =
        load("<conversation duration=\" \"><audioFile duration=\"abc\"/></conversation>");
    EXPECT_EQ(conversation.duration(), 0);
    EXPECT_THROW(conversation.audioFile().duration(), ConversionError);
    conversation.setDuration(0);
    AudioFileElement audio = conversation.audioFile();
    audio.setDuration(12.5);
    EXPECT_EQ(save(conversation),
              QByteArray("<conversation duration=\"0\"><audioFile duration=\"12.5\"/></conversation>"));
}

// insert takes a position among all children of the recognition, not among words: both 0 and 1
// make "new" the first word, but 0 places it before the utterance, as the save shows.
TEST_F(XmlFormat, InsertCountsChildNodesNotItems) {
    // The recognition starts with its utterance: child index i (1..n) goes before word i-1.
    const struct {
        int index;
        QStringList expected;
    } cases[] = {
        {0, {QStringLiteral("new"), QStringLiteral("a"), QStringLiteral("b")}},
        {1, {QStringLiteral("new"), QStringLiteral("a"), QStringLiteral("b")}},
        {2, {QStringLiteral("a"), QStringLiteral("new"), QStringLiteral("b")}},
        {3, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("new")}},
    };
    for (const auto& c : cases) {
        const ConversationElement conversation = load(twoWordTurn);
        RecognitionElement recognition = conversation.dialogue().item(0).recognition();
        WordList words = recognition.words();
        words.insert(c.index).setText(QStringLiteral("new"));
        EXPECT_EQ(wordTexts(words), c.expected) << c.index;
        if (c.index == 0) {
            EXPECT_TRUE(save(conversation).contains("<recognition><word><text>new</text></word><utterance>"));
        }
    }
    const ConversationElement conversation = load(twoWordTurn);
    WordList words = conversation.dialogue().item(0).recognition().words();
    // The recognition has three children, so 3 appends and 4 is out of range; a refused insert
    // must leave the list unchanged.
    EXPECT_THROW(words.insert(4), IndexError);
    EXPECT_THROW(words.insert(-1), IndexError);
    EXPECT_EQ(words.count(), 2);

    DialogueElement dialogue = conversation.dialogue();
    // The dialogue holds only its single turn, so child index 1 appends after it.
    dialogue.insert(1).setId(QStringLiteral("appended"));
    EXPECT_EQ(dialogue.item(1).id(), QStringLiteral("appended"));
}

// Two list accessors built separately over the same node must see each other's edits at once.
TEST_F(XmlFormat, TwoAccessorsOfOneListAgreeWhateverTheirTagsAddress) {
    const ConversationElement conversation = load(twoWordTurn);
    const pugi::xml_node recognition = conversation.dialogue().item(0).recognition().node();
    // Equal tags at different addresses, as two accessors built from separate literals may have.
    const char tagA[] = "word";
    const char tagB[] = "word";
    // b never edits, yet its count and items must follow every add and delete made through a, even
    // though the two tag arrays have different addresses.
    WordList a(conversation.documentData(), recognition, tagA);
    const WordList b(conversation.documentData(), recognition, tagB);
    ASSERT_EQ(a.count(), 2);
    ASSERT_EQ(b.count(), 2);
    a.add().setText(QStringLiteral("c"));
    EXPECT_EQ(b.count(), 3);
    EXPECT_EQ(b.item(2).text(), QStringLiteral("c"));
    a.deleteAt(0);
    EXPECT_EQ(b.count(), 2);
    EXPECT_EQ(wordTexts(b), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
}

// Negative indexes, an index equal to the count and any index into an empty list all throw
// IndexError.
TEST_F(XmlFormat, ItemIndexOutsideTheListIsAnIndexError) {
    const ConversationElement conversation = load(twoWordTurn);
    const WordList words = conversation.dialogue().item(0).recognition().words();
    EXPECT_THROW(words.item(-1), IndexError);
    EXPECT_THROW(words.item(2), IndexError);
    EXPECT_THROW(conversation.speakers().item(0), IndexError);
}

TEST_F(XmlFormat, ListOperationsAgreeWithASimpleModel) {
    // Random edits through the accessors, checked against a plain vector: the cached item
    // positions must never hand out a stale element.
    ConversationElement conversation = newConversation();
    DialogueElement dialogue = conversation.dialogue();
    std::vector<int> model;
    // The fixed seed gives the same 3000 steps on every run, so a failing step number can be
    // reproduced.
    std::mt19937 random(42);
    int next = 0;
    for (int step = 0; step < 3000; ++step) {
        const int n = int(model.size());
        // Ops 0 and 1 add, 2 inserts, 3 deletes by index, 4 removes by element and 5 checks one
        // item; an empty list always adds, which keeps the later "% n" from dividing by zero.
        const int op = int(random() % 6);
        if (op <= 1 || n == 0) {
            dialogue.add().setId(QString::number(next));
            model.push_back(next++);
        } else if (op == 2) {
            // at runs from 0 to n, and n appends; the dialogue holds only turns, so child index
            // and item index coincide here.
            const int at = int(random() % (n + 1));
            dialogue.insert(at).setId(QString::number(next));
            model.insert(model.begin() + at, next++);
        } else if (op == 3) {
            const int at = int(random() % n);
            dialogue.deleteAt(at);
            model.erase(model.begin() + at);
        } else if (op == 4) {
            const int at = int(random() % n);
            dialogue.remove(dialogue.item(at));
            model.erase(model.begin() + at);
        } else {
            const int at = int(random() % n);
            ASSERT_EQ(dialogue.item(at).id(), QString::number(model[at])) << "step " << step;
        }
        ASSERT_EQ(dialogue.count(), int(model.size()));
        // Every 500th step, from step 0, a fresh accessor is built and must see all items in model
        // order.
        if (step % 500 == 0) {
            // A second accessor of the same list sees the same items.
            const DialogueElement other = conversation.dialogue();
            for (int i = 0; i < int(model.size()); ++i)
                ASSERT_EQ(other.item(i).id(), QString::number(model[i]));
        }
    }
    dialogue.clear();
    EXPECT_EQ(dialogue.count(), 0);
}

// The utterance and the speakerId attribute hold carriage returns, a tab, XML-special characters
// and characters outside the basic plane.
TEST_F(XmlFormat, TextsKeepCarriageReturnsAndSpecialCharactersThroughSaveAndLoad) {
    ConversationElement conversation = newConversation();
    TurnElement turn = conversation.dialogue().add();
    const QString text = QStringLiteral("a \r\n[SP_1 - Anna]\r\n b & <c> \"d\" é 😀");
    turn.transcription().setUtterance(text);
    turn.setSpeakerId(QStringLiteral("x\r\ny\tz"));
    const QByteArray saved = save(conversation);
    // No raw carriage return may reach the file, because XML readers turn line breaks into line
    // feeds and attribute tabs into spaces; these characters have to be written escaped to read
    // back unchanged.
    EXPECT_FALSE(saved.contains('\r'));
    const ConversationElement back = loadConversation(path("out.xml"));
    EXPECT_EQ(back.dialogue().item(0).transcription().utterance(), text);
    EXPECT_EQ(back.dialogue().item(0).speakerId(), QStringLiteral("x\r\ny\tz"));
}

// Setting and then clearing the utterance leaves an empty element rather than removing it, and a
// reload saves to the same bytes.
TEST_F(XmlFormat, EmptyTextIsWrittenAsAnEmptyElementAndReadsBackTheSame) {
    ConversationElement conversation = newConversation();
    TurnElement turn = conversation.dialogue().add();
    turn.recognition().setUtterance(QStringLiteral("x"));
    turn.recognition().setUtterance(QString());
    const QByteArray first = save(conversation);
    EXPECT_TRUE(first.contains("<utterance/>"));
    EXPECT_EQ(save(loadConversation(path("out.xml"))), first);
}

TEST_F(XmlFormat, FilesThatAreNotTranscriptsAreRefusedWithFileNameAndPosition) {
    writeBytes(path("broken.xml"), "<conversation>\n  <dialogue>\n</conversation>");
    try {
        loadConversation(path("broken.xml"));
        FAIL() << "no read error";
    } catch (const ReadError& error) {
        EXPECT_TRUE(error.message().contains(path("broken.xml"))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("line 3"))) << error.what();
    }
    // A well-formed file with another root element is refused, naming that root.
    writeBytes(path("other.xml"), "<?xml version=\"1.0\"?><html/>");
    try {
        loadConversation(path("other.xml"));
        FAIL() << "no read error";
    } catch (const ReadError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("<html>"))) << error.what();
    }
    // A missing file is a FileError rather than a ReadError, while an empty file is a ReadError.
    EXPECT_THROW(loadConversation(path("missing.xml")), FileError);
    writeBytes(path("empty.xml"), "");
    EXPECT_THROW(loadConversation(path("empty.xml")), ReadError);
}

// A TextItemList gives its items as plain strings, one element per alternative after the word's
// text.
TEST_F(XmlFormat, AStringListHoldsPlainTexts) {
    ConversationElement conversation = newConversation();
    WordElement word = conversation.dialogue().add().recognition().words().add();
    word.setText(QStringLiteral("w"));
    TextItemList alternatives = word.alt();
    alternatives.add(QStringLiteral("one"));
    alternatives.insert(1, QStringLiteral("zero")); // child 1 is the first alt, after <text>
    ASSERT_EQ(alternatives.count(), 2);
    EXPECT_EQ(alternatives.item(0), QStringLiteral("zero"));
    EXPECT_EQ(alternatives.item(1), QStringLiteral("one"));
}

// The size check happens before parsing and raises a FileError saying the file is too large.
TEST_F(XmlFormat, AFileBeyondAnyRealSizeIsRefusedBeforeReading) {
    QFile huge(path("huge.xml"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(maxInputFileSize + 1)); // sparse: costs no disk space
    huge.close();
    try {
        loadConversation(path("huge.xml"));
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("too large"))) << error.what();
    }
}

// The test file is decoded through its declared encoding; saving then writes UTF-8 and rewrites
// the declaration to name it, and the reread text is the same.
TEST_F(XmlFormat, AFileInAnotherEncodingIsWrittenBackAsUtf8AndSaysSo) {
    const ConversationElement conversation =
        loadConversation(testDataPath(QStringLiteral("latin1-declared-encoding.xml")));
    const QString text = QStringLiteral("café à la crème");
    EXPECT_EQ(conversation.dialogue().item(0).transcription().utterance(), text);
    EXPECT_TRUE(save(conversation).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ(loadConversation(path("out.xml")).dialogue().item(0).transcription().utterance(), text);
}

// Whitespace-only text that is the whole content of an element is kept, while the indentation
// between elements is dropped on save.
TEST_F(XmlFormat, BlankTextIsKeptWhereItIsAnElementsWholeContent) {
    const ConversationElement conversation = load(
        "<conversation>\n  <dialogue>\n    <turn>\n      <recognition>\n        <utterance>  </utterance>\n"
        "        <word><text> </text></word>\n      </recognition>\n    </turn>\n  "
        "</dialogue>\n</conversation>");
    const RecognitionElement recognition = conversation.dialogue().item(0).recognition();
    EXPECT_EQ(recognition.utterance(), QStringLiteral("  "));
    EXPECT_EQ(recognition.words().item(0).text(), QStringLiteral(" "));
    EXPECT_EQ(save(conversation),
              QByteArray("<conversation><dialogue><turn><recognition><utterance>  </utterance>"
                         "<word><text> </text></word></recognition></turn></dialogue></conversation>"));
}

TEST_F(XmlFormat, TextThatTheParserWouldChangeMakesTheFileNotWellFormed) {
    // Each case gives the exact reason and the 1-based position of the first offending character;
    // the full message is "<path>" is not a well-formed XML file: <reason> at <position>.
    const struct {
        QByteArray xml;
        const char* reason;
        const char* position;
    } cases[] = {
        {"<conversation>\n  <a>tot&nbsp;ziens</a>\n</conversation>", "the entity \"&nbsp;\" is not defined",
         "line 2, column 9"},
        {"<conversation><a b=\"x &eacute;\"/></conversation>", "the entity \"&eacute;\" is not defined",
         "line 1, column 23"},
        {"<conversation><a>R&D</a></conversation>",
         "an \"&\" that starts no entity or character reference (write \"&amp;\")", "line 1, column 19"},
        {"<conversation><a>&#0;</a></conversation>",
         "the character reference \"&#0;\" names no XML character", "line 1, column 18"},
        {"<conversation><a>&#xD800;&#x110000;</a></conversation>",
         "the character reference \"&#xD800;\" names no XML character", "line 1, column 18"},
        {"<conversation><a>\xc3\xa9 caf\xe9</a></conversation>", "bytes that are not UTF-8",
         "line 1, column 23"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<conversation>\xed\xa0\x80</conversation>",
         "bytes that are not UTF-8", "line 2, column 15"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><conversation>\x80</conversation>",
         "bytes that are not UTF-8 (the declared encoding \"windows-1252\" is read as UTF-8)",
         "line 1, column 60"},
        {QByteArray("\xff\xfe<\0c\0/\0>\0\x00\xdc", 12), "bytes that are not UTF-16", "line 1, column 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        writeBytes(path("bad.xml"), c.xml);
        try {
            loadConversation(path("bad.xml"));
            ADD_FAILURE() << "no read error";
        } catch (const ReadError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("\"%1\" is not a well-formed XML file: %2 at %3")
                          .arg(path("bad.xml"), QString::fromUtf8(c.reason), QString::fromUtf8(c.position)));
        }
    }
    // Data files with long lines must still report exact positions.
    try {
        loadConversation(testDataPath(QStringLiteral("undefined-entity.xml")));
        ADD_FAILURE() << "no read error";
    } catch (const ReadError& error) {
        EXPECT_TRUE(
            error.message().contains(QStringLiteral("\"&nbsp;\" is not defined at line 3, column 111")))
            << error.what();
    }
    try {
        loadConversation(testDataPath(QStringLiteral("latin1-bytes-without-declaration.xml")));
        ADD_FAILURE() << "no read error";
    } catch (const ReadError& error) {
        EXPECT_TRUE(
            error.message().contains(QStringLiteral("bytes that are not UTF-8 at line 2, column 111")))
            << error.what();
    }
}

TEST_F(XmlFormat, ReferencesAndEncodingsThatReadAsWritten) {
    // Turns UTF-8 source into UTF-16 or UTF-32 input bytes; the cases with the Default flag have
    // no byte order mark, so the reader must recognise those encodings from the bytes alone.
    const auto encoded = [](QStringConverter::Encoding encoding, QStringConverter::Flags flags,
                            const char* xml) {
        QStringEncoder encoder(encoding, flags);
        return QByteArray(encoder(QString::fromUtf8(xml)));
    };
    const char* wide = "<conversation><u>\xc3\xa9\xf0\x9f\x98\x80</u></conversation>";
    const QString wideText = QStringLiteral("\u00e9\U0001F600");
    const struct {
        QByteArray xml;
        QString utterance;
    } cases[] = {
        {"<conversation><u>&amp;&lt;&gt;&quot;&apos;&#233;&#xE9;&#x1F600;</u></conversation>",
         QStringLiteral("&<>\"'\u00e9\u00e9\U0001F600")},
        // An "&" is only a reference in text and attribute values.
        {"<!DOCTYPE conversation [<!ENTITY x \"&#38;\"><!-- & > -->]>"
         "<conversation a='it&apos;s'><!-- R&D --><?pi & ?><u><![CDATA[&nbsp;]]></u></conversation>",
         QStringLiteral("&nbsp;")},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><conversation><u>caf\xc3\xa9 "
         "\xf0\x9f\x98\x80</u></conversation>",
         QStringLiteral("caf\u00e9 \U0001F600")},
        {"\xef\xbb\xbf<conversation><u>bom</u></conversation>", QStringLiteral("bom")},
        {"<?xml version='1.0' encoding = 'latin1'?><conversation><u>caf\xe9 &amp;</u></conversation>",
         QStringLiteral("caf\u00e9 &")},
        {encoded(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom, wide), wideText},
        {encoded(QStringConverter::Utf16LE, QStringConverter::Flag::Default, wide), wideText},
        {encoded(QStringConverter::Utf32LE, QStringConverter::Flag::Default, wide), wideText},
        {encoded(QStringConverter::Utf32BE, QStringConverter::Flag::WriteBom, wide), wideText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml.toStdString());
        const ConversationElement conversation = load(c.xml);
        // The text is read straight from the parsed node, so only the parser and decoding are
        // checked here, not any accessor.
        EXPECT_EQ(QString::fromUtf8(conversation.node().child("u").text().get()), c.utterance);
    }
}
