/*
 * Exercises the transcript document as a whole. It covers creating, reading and writing files,
 * turn numbering, cursors that keep reading elements after they leave the tree, the
 * default-speaker pass, the tidy step, editor text cleaning, opening and saving through the
 * workspace, releasing the tree and importing. Fixture tests build their input in a temporary
 * folder, either with transcriptWithTurns or as raw XML. They then compare the written bytes
 * exactly or look for fragments in them.
 */
#include "TestSupport.h"
#include "common/Errors.h"
#include "common/FileNames.h"
#include "document/TranscriptDocument.h"
#include "document/TranscriptWorkspace.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Adds nothing to TempFolderTest; the dir and path used in the tests below come from it.
class DocumentObject : public TempFolderTest {};

// Builds a transcript with n turns whose ids run from 1 to n without padding, all at time 0; an n
// of 0 gives an empty dialogue element.
QByteArray transcriptWithTurns(int n) {
    QByteArray xml = "<?xml version=\"1.0\"?><conversation><speakers/><audioFile/><dialogue language=\"nl\">";
    for (int i = 1; i <= n; ++i)
        xml += "<turn id=\"" + QByteArray::number(i) + "\" startTime=\"0\" endTime=\"0\"/>";
    return xml + "</dialogue></conversation>";
}

} // namespace

TEST_F(DocumentObject, StartsWithoutADocument) {
    TranscriptDocument doc;
    // A fresh object has index 0 and no turns, whereas createNew below gives -1.
    EXPECT_EQ(doc.turnIndex, 0);
    EXPECT_EQ(doc.turnCount(), 0);
    EXPECT_EQ(doc.minTurnCharacters, 250);
    EXPECT_FALSE(doc.hasDocument());
}

TEST_F(DocumentObject, NewDocumentIsWrittenExactlyAsMade) {
    TranscriptDocument doc;
    const QString name = path(QStringLiteral("talk.xml"));
    doc.createNew(name);
    // createNew leaves the dialogue empty with no current turn, hence index -1.
    EXPECT_EQ(doc.turnIndex, -1);
    doc.writeFile(name);
    // The audio entry takes the document's name with .wav, and its uri is the absolute folder with
    // a trailing slash. It is set to 16-bit samples at 16000 Hz with zero duration.
    const QByteArray expected =
        "<?xml version=\"1.0\"?><conversation><speakers/><audioFile filename=\"talk.wav\" uri=\"" +
        QDir(dir.path()).absolutePath().toUtf8() +
        "/\" sampleSize=\"16\" sampleRate=\"16000\" duration=\"0\"/>"
        "<dialogue language=\"nl\"/></conversation>";
    EXPECT_EQ(readBytes(name), expected);
}

TEST_F(DocumentObject, NewDocumentWithoutANameGetsABareMediaName) {
    TranscriptDocument doc;
    // With an empty name the media name is just the extension and the uri stays empty.
    doc.createNew(QString());
    EXPECT_EQ(doc.audioFile.filename(), QStringLiteral(".wav"));
    EXPECT_EQ(doc.audioFile.uri(), QString());
}

TEST_F(DocumentObject, MadeTurnsArePaddedNumberedAndCounted) {
    TranscriptDocument doc;
    doc.createNew(path(QStringLiteral("t.xml")));
    for (int i = 0; i < 3; ++i)
        doc.appendTurn();
    // Each appended turn becomes the current one, so after three appends the index is 2.
    EXPECT_EQ(doc.turnIndex, 2);
    EXPECT_EQ(doc.turnCount(), 3);
    // Made turns get four-digit zero-padded ids, which their recognition and transcription parts
    // share, and sequence numbers counted from 1.
    const QStringList ids = {QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003")};
    for (int i = 0; i < 3; ++i) {
        const TurnElement turn = doc.dialogue.item(i);
        EXPECT_EQ(turn.id(), ids[i]);
        EXPECT_EQ(turn.sequenceNr(), i + 1);
        EXPECT_EQ(turn.recognition().id(), ids[i]);
        EXPECT_EQ(turn.transcription().id(), ids[i]);
    }
    EXPECT_EQ(*doc.currentTurn, doc.dialogue.item(2));
    doc.writeFile(path(QStringLiteral("t.xml")));
    // Writing leaves the turn count unchanged.
    EXPECT_EQ(doc.turnCount(), 3);
    // A made turn is written with an empty speaker and an empty utterance in both parts.
    EXPECT_TRUE(
        readBytes(path(QStringLiteral("t.xml")))
            .contains("<turn id=\"0001\" sequenceNr=\"1\" startTime=\"0\" endTime=\"0\" speakerId=\"\">"
                      "<recognition id=\"0001\"><utterance/></recognition>"
                      "<transcription id=\"0001\"><utterance/></transcription></turn>"));
}

TEST_F(DocumentObject, WritingUnderAnEmptyNameDoesNothing) {
    TranscriptDocument doc;
    doc.createNew(path(QStringLiteral("t.xml")));
    doc.appendTurn();
    // An empty name is ignored: no file is made and the document keeps its own name.
    doc.writeFile(QString());
    EXPECT_EQ(doc.fileName, path(QStringLiteral("t.xml")));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(DocumentObject, ReadingSetsTheCurrentTurn) {
    writeBytes(path(QStringLiteral("none.xml")), transcriptWithTurns(0));
    writeBytes(path(QStringLiteral("two.xml")), transcriptWithTurns(2));
    TranscriptDocument doc;
    doc.readFile(path(QStringLiteral("two.xml")));
    EXPECT_EQ(doc.turnCount(), 2);
    // A read with turns makes the first turn current; a read without turns leaves index -1 and no
    // current turn.
    EXPECT_EQ(doc.turnIndex, 0);
    EXPECT_EQ(doc.currentTurn->id(), QStringLiteral("1"));
    doc.readFile(path(QStringLiteral("none.xml")));
    EXPECT_EQ(doc.turnCount(), 0);
    EXPECT_EQ(doc.turnIndex, -1);
    EXPECT_FALSE(doc.currentTurn);
}

TEST_F(DocumentObject, AMissingFileKeepsTheDocument) {
    writeBytes(path(QStringLiteral("two.xml")), transcriptWithTurns(2));
    TranscriptDocument doc;
    doc.readFile(path(QStringLiteral("two.xml")));
    // The index is set to 1 so the test shows the failed read below resetting it to 0. The read
    // still keeps the two turns and takes the new name.
    doc.turnIndex = 1;
    doc.readFile(path(QStringLiteral("missing.xml")));
    EXPECT_EQ(doc.fileName, path(QStringLiteral("missing.xml")));
    EXPECT_EQ(doc.turnCount(), 2);
    EXPECT_EQ(doc.turnIndex, 0);
}

TEST_F(DocumentObject, AFileThatIsNotATranscriptLeavesTheOpenDocumentAsItWas) {
    writeBytes(path(QStringLiteral("two.xml")), transcriptWithTurns(2));
    writeBytes(path(QStringLiteral("bad.xml")), "<conversation><dialogue>");
    writeBytes(path(QStringLiteral("other.xml")), "<html/>");
    TranscriptDocument doc;
    doc.readFile(path(QStringLiteral("two.xml")));
    const DialogueElement before = doc.dialogue;
    for (const char* name : {"bad.xml", "other.xml"}) {
        // Both the truncated XML and a well-formed file of another kind throw ReadError. The name
        // is updated, but the dialogue, its count and the current turn stay those of two.xml.
        EXPECT_THROW(doc.readFile(path(QString::fromLatin1(name))), ReadError);
        EXPECT_EQ(doc.fileName, path(QString::fromLatin1(name)));
        EXPECT_EQ(doc.dialogue, before);
        EXPECT_EQ(doc.turnCount(), 2);
        EXPECT_EQ(doc.currentTurn->id(), QStringLiteral("1"));
    }
}

TEST_F(DocumentObject, AFailedWriteNamesTheFileAndKeepsThePreviousOne) {
    TranscriptDocument doc;
    doc.createNew(path(QStringLiteral("t.xml")));
    const QString missingFolder = path(QStringLiteral("gone/t.xml"));
    try {
        // The folder named gone does not exist, so the write must fail and its error must name the
        // full path.
        doc.writeFile(missingFolder);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains(missingFolder)) << error.what();
    }
    // A device is written in place, never replaced by a regular file; /dev/full fails every write.
    const QFileInfo full(QStringLiteral("/dev/full"));
    // Runs only where /dev/full exists as something other than a regular file.
    if (full.exists() && !full.isFile()) {
        EXPECT_THROW(doc.writeFile(QStringLiteral("/dev/full")), FileError);
        EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
    }
}

TEST_F(DocumentObject, CursorsStayReadableAfterDeleteAndReplace) {
    writeBytes(path(QStringLiteral("two.xml")), transcriptWithTurns(2));
    TranscriptDocument doc;
    doc.readFile(path(QStringLiteral("two.xml")));
    // Holds turn 2 and a new word in it before the turn leaves the tree; both must stay readable
    // afterwards.
    doc.removedTurn = doc.dialogue.item(1);
    doc.currentWord = doc.dialogue.item(1).recognition().words().add();
    doc.currentWord->setText(QStringLiteral("kept"));
    doc.dialogue.deleteAt(1);
    EXPECT_EQ(doc.dialogue.count(), 1);
    EXPECT_EQ(doc.removedTurn->id(), QStringLiteral("2"));
    EXPECT_EQ(doc.currentWord->text(), QStringLiteral("kept"));
    // A removed turn is not written, even while a cursor still holds it.
    doc.writeFile(path(QStringLiteral("out.xml")));
    EXPECT_FALSE(readBytes(path(QStringLiteral("out.xml"))).contains("id=\"2\""));
    EXPECT_FALSE(readBytes(path(QStringLiteral("out.xml"))).contains("quillet"));

    // createNew does not clear the cursors; they still read the elements of the old tree until
    // they are cleared.
    doc.createNew(path(QStringLiteral("new.xml")));
    EXPECT_EQ(doc.currentTurn->id(), QStringLiteral("1"));
    EXPECT_EQ(doc.removedTurn->id(), QStringLiteral("2"));
    doc.removedTurn.clear();
    EXPECT_FALSE(doc.removedTurn);
}

TEST_F(DocumentObject, DefaultSpeakerRewritesEveryTurnWhoseSpeakerIsNotListed) {
    TranscriptDocument doc;
    doc.createNew(path(QStringLiteral("t.xml")));
    const QStringList speakers = {QStringLiteral("[sp_1 - anna]"), QStringLiteral("SP_1 - Anna"),
                                  QStringLiteral(""), QStringLiteral("[Other]"), QStringLiteral("SP_1")};
    for (const QString& speaker : speakers) {
        doc.appendTurn();
        doc.currentTurn->setSpeakerId(speaker);
    }
    // With no speaker markers every turn counts as unlisted, so all five are rewritten.
    EXPECT_EQ(doc.giveSpeakerToUnlistedTurns(QStringLiteral("B - Bob")), 5); // empty marker list
    doc.speakerMarkers = QStringList{QStringLiteral("[SP_1 - Anna]")};
    // The speakers are put back first, because the first pass replaced them all.
    for (int i = 0; i < 5; ++i)
        doc.dialogue.item(i).setSpeakerId(speakers[i]);
    // A listed speaker is kept as a marker and as the speaker text the speaker menu writes.
    EXPECT_EQ(doc.giveSpeakerToUnlistedTurns(QStringLiteral("B - Bob")), 3);
    const QStringList expected = {speakers[0], speakers[1], QStringLiteral("B - Bob"),
                                  QStringLiteral("B - Bob"), QStringLiteral("B - Bob")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(doc.dialogue.item(i).speakerId(), expected[i]);
}

// Tidying gives each turn a plain id and a sequence number from 1, while recognition ids stay
// four-digit padded. It also cleans each transcription. Blanks and line breaks fold to single
// blanks and the ends are trimmed. An ellipsis joins the word before it and is followed by a
// blank, and two ellipses separated by a blank fold into one. A speaker marker, matched regardless
// of case, goes on its own line between CR LF breaks. The rows holding another bracketed stretch
// keep their markers in place.
TEST(TidyStep, RenumbersTurnsAndTidiesTheirText) {
    const QString crlf = QStringLiteral("\r\n");
    const struct {
        QString input;
        QString expected;
    } cases[] = {
        {QStringLiteral("Goedemorgen ...dag\n[SP_1 - Anna] ja"), QStringLiteral("Goedemorgen... dag ") +
                                                                     crlf + QStringLiteral("[SP_1 - Anna]") +
                                                                     crlf + QStringLiteral(" ja")},
        {QStringLiteral("a ... ... b"), QStringLiteral("a... b")},
        {QStringLiteral("word ..."), QStringLiteral("word...")},
        {QStringLiteral("...."), QStringLiteral("... .")},
        {QStringLiteral("......"), QStringLiteral("... ...")},
        {QStringLiteral("[x] [SP_2 - Bob] ok"), QStringLiteral("[x] [SP_2 - Bob] ok")},
        {QStringLiteral("x] [SP_1 - Anna] y"), QStringLiteral("x] [SP_1 - Anna] y")},
        {QStringLiteral("a [SP_1 - Anna] b [SP_2 - Bob] c"),
         QStringLiteral("a ") + crlf + QStringLiteral("[SP_1 - Anna]") + crlf + QStringLiteral(" b ") + crlf +
             QStringLiteral("[SP_2 - Bob]") + crlf + QStringLiteral(" c")},
        {QStringLiteral("[sp_1 - ANNA] hallo"),
         QStringLiteral("[sp_1 - ANNA]") + crlf + QStringLiteral(" hallo")},
        {QStringLiteral("  \r\n  a  \r\n\r\n  b \t"), QStringLiteral("a b")},
        {QString(), QString()},
    };
    QTemporaryDir dir;
    TranscriptDocument doc;
    doc.createNew(dir.filePath(QStringLiteral("t.xml")));
    // Markers are set before tidyTurns, since the expected placement of marker lines depends on
    // them.
    doc.speakerMarkers = QStringList{QStringLiteral("[SP_1 - Anna]"), QStringLiteral("[SP_2 - Bob]")};
    for (const auto& c : cases) {
        doc.appendTurn();
        doc.currentTurn->transcription().setUtterance(c.input);
    }
    doc.tidyTurns();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const TurnElement turn = doc.dialogue.item(i);
        EXPECT_EQ(turn.transcription().utterance(), cases[i].expected) << cases[i].input.toStdString();
        EXPECT_EQ(turn.id(), QString::number(i + 1));
        EXPECT_EQ(turn.sequenceNr(), i + 1);
        EXPECT_EQ(turn.recognition().id(), QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')));
    }
}

// Editor text is stored with blanks folded and trimmed, control characters turned into blanks,
// empty lines at the ends dropped, and each line feed written as CR LF.
TEST(EditorText, IsStoredWithSingleBlanksAndCrLfLineBreaks) {
    const struct {
        QString editor;
        QString stored;
    } cases[] = {
        {QStringLiteral("  de  kat\x11 zat "), QStringLiteral("de kat zat")},
        {QStringLiteral("\n\neen\ntwee\r\n\n"), QStringLiteral("een\r\ntwee")},
        {QStringLiteral("a") + QChar(0x13) + QChar(0x13) + QStringLiteral("b"), QStringLiteral("a b")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanEditorText(c.editor), c.stored);
}

TEST_F(DocumentObject, OpeningShowsTheFirstTurnAndSavingStoresItsText) {
    writeBytes(path(QStringLiteral("in.xml")),
               "<conversation><speakers><speaker id=\"A\" name=\"Anna\"/></speakers><dialogue>"
               "<turn startTime=\"100\" endTime=\"900\"><transcription><utterance>  een  twee </utterance>"
               "</transcription></turn><turn startTime=\"950\" endTime=\"2000\"/></dialogue></conversation>");
    TranscriptWorkspace workspace;
    // Opening returns the details of the first turn. With gluing on, its end shows as the next
    // turn's start, 950, and not its stored 900.
    const TurnDetails shown = workspace.openDocument(path(QStringLiteral("in.xml")));
    EXPECT_EQ(shown.turnNumber, 1);
    EXPECT_EQ(shown.startTime, 100);
    EXPECT_EQ(shown.endTime, 950); // glued to the next turn's start
    // Speaker markers are built as '[id - name]' from the speaker list.
    EXPECT_EQ(workspace.doc.speakerMarkers, QStringList{QStringLiteral("[A - Anna]")});
    EXPECT_EQ(workspace.speakerTable.rowCount(), 1);
    // The saved file holds the stored text folded and trimmed. Missing attributes and parts are
    // added with empty values, the turns get ids and sequence numbers 1 and 2, and the audio entry
    // is appended last.
    workspace.saveXML(path(QStringLiteral("out.xml")));
    EXPECT_EQ(
        readBytes(path(QStringLiteral("out.xml"))),
        QByteArray(
            "<conversation><speakers><speaker id=\"A\" name=\"Anna\" sex=\"\" role=\"\" description=\"\" "
            "context=\"\"/></speakers><dialogue>"
            "<turn startTime=\"100\" endTime=\"900\" speakerId=\"\" id=\"1\" sequenceNr=\"1\">"
            "<transcription><utterance>een twee</utterance></transcription>"
            "<recognition><utterance/></recognition></turn>"
            "<turn startTime=\"950\" endTime=\"2000\" id=\"2\" sequenceNr=\"2\">"
            "<transcription><utterance/></transcription></turn></dialogue>"
            "<audioFile uri=\"\" filename=\"\"/></conversation>"));
    workspace.glueTurns = false;
    workspace.doc.turnIndex = 1;
    // Without gluing, the second turn shows its own stored end.
    EXPECT_EQ(workspace.showTurn().endTime, 2000);
}

TEST_F(DocumentObject, LettingGoOfTheTreeFreesItAndKeepsTheName) {
    writeBytes(path(QStringLiteral("in.xml")), transcriptWithTurns(3));
    TranscriptDocument doc;
    doc.readFile(path(QStringLiteral("in.xml")));
    doc.removedTurn = doc.dialogue.item(1);
    // A weak pointer watches the tree without keeping it alive, so expired() shows the tree was
    // freed even though a cursor had been set on one of its turns.
    const std::weak_ptr<XmlDocumentData> tree = doc.conversation.documentData();
    doc.releaseTree();
    EXPECT_TRUE(tree.expired());
    EXPECT_FALSE(doc.hasDocument());
    EXPECT_FALSE(doc.currentTurn);
    EXPECT_EQ(doc.turnIndex, -1);
    // Only the tree goes; the file name stays.
    EXPECT_EQ(doc.fileName, path(QStringLiteral("in.xml")));
}

// An import writes its transcript and opens it as any transcript is opened; nothing keeps the tree
// it built alive beside the one read back (the CTM import leaves a cursor on its last word).
TEST_F(DocumentObject, AnImportKeepsOnlyTheTreeItReadBack) {
    const QString ctm = copyData(QStringLiteral("three-words-two-speakers.ctm"));
    TranscriptWorkspace workspace;
    workspace.importAndOpen(ImportFormat::Ctm, ctm, nullptr, false);
    const XmlDocumentPtr& tree = workspace.doc.conversation.documentData();
    ASSERT_TRUE(tree);
    // The current turn belongs to the tree that was read back, and so does the current word if one
    // is set.
    EXPECT_EQ(workspace.doc.currentTurn->documentData(), tree);
    EXPECT_FALSE(workspace.doc.currentWord && workspace.doc.currentWord->documentData() != tree);
    // The open document carries the name the import wrote its transcript under.
    EXPECT_EQ(workspace.doc.fileName, importedTranscriptName(ctm));
}
