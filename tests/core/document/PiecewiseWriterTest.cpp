/*
 * Checks PiecewiseWriter, which serialises a document over repeated writeSome calls and puts a
 * given prolog after the XML declaration. A zero time budget makes it write one piece per call.
 * The result must read back to a document whose own save matches a direct save except for the
 * prolog. Turns that were deleted but are still held by the cursor must not appear.
 */
#include "DocumentBuilder.h"
#include "TestSupport.h"

#include "document/PiecewiseWriter.h"
#include "document/TranscriptElements.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray saved(const ConversationElement& conversation, const QString& fileName) {
    saveConversation(conversation, fileName);
    return readBytes(fileName);
}

// Writes the document piece by piece with no time to spare, so that every call writes one piece.
QByteArray writtenInPieces(const XmlDocumentPtr& document, const QByteArray& prolog, int* calls = nullptr) {
    PiecewiseWriter writer(document, prolog);
    // Starts at 1 so that the final call, whose true result ends the loop, is counted as well; a
    // writer that finishes on its first call reports one call.
    int n = 1;
    while (!writer.writeSome(std::chrono::microseconds(0)))
        ++n;
    if (calls)
        *calls = n;
    return writer.output();
}

TEST(PiecewiseWriter, ReadsBackAsTheDocumentItWrote) {
    QTemporaryDir dir;
    const QString original = testDataPath(QStringLiteral("indented-with-comment-and-unknown-attribute.xml"));
    TranscriptDocument doc;
    doc.readFile(original);
    // Many turns, a carriage return and characters that need escaping.
    for (int i = 0; i < 40; ++i) {
        doc.appendTurn();
        doc.currentTurn->setSpeakerId(QStringLiteral("A & \"B\" <%1>").arg(i));
        doc.currentTurn->transcription().setUtterance(QStringLiteral("line\r\nnext\t& <more>"));
    }
    const QString piecesFile = dir.filePath(QStringLiteral("pieces.xml"));
    int calls = 0;
    const QByteArray pieces =
        writtenInPieces(doc.conversation.documentData(), QByteArray("<?recovery turn=\"3\"?>"), &calls);
    // With one piece per call, forty added turns must take more than forty calls; fewer calls
    // would mean larger pieces were written.
    EXPECT_GT(calls, 40);
    writeBytes(piecesFile, pieces);
    EXPECT_TRUE(pieces.startsWith("<?xml")) << pieces.left(80).toStdString();
    // The prolog goes directly after the declaration's closing ?>, with nothing between them.
    EXPECT_TRUE(pieces.contains("?><?recovery turn=\"3\"?>"));

    const QByteArray expected = saved(doc.conversation, dir.filePath(QStringLiteral("direct.xml")));
    TranscriptDocument reread;
    reread.readFile(piecesFile);
    // The prolog is the one difference.
    QByteArray rereadBytes = saved(reread.conversation, dir.filePath(QStringLiteral("reread.xml")));
    rereadBytes.replace("<?recovery turn=\"3\"?>", "");
    EXPECT_EQ(rereadBytes, expected);
}

TEST(PiecewiseWriter, ElementsRemovedButStillReferredToAreLeftOut) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1, "A", "one"}, {1, 2, "B", "two"}});
    // Pointing the cursor at the second turn before deleting it keeps the removed node referenced,
    // which is the case the writer must skip.
    doc.currentTurn = doc.dialogue.item(1);
    doc.dialogue.deleteAt(1); // parked: the cursor still refers to it
    const QByteArray pieces = writtenInPieces(doc.conversation.documentData(), QByteArray());
    EXPECT_FALSE(pieces.contains("two"));
    EXPECT_TRUE(pieces.contains("one"));
}

} // namespace
