#include "DocumentBuilder.h"
#include "TestSupport.h"

#include "document/PiecewiseWriter.h"
#include "document/xmlCorrector.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray saved(const TXMLConversation& conversation, const QString& fileName) {
    saveConversation(conversation, fileName);
    return readBytes(fileName);
}

// Writes the document piece by piece with no time to spare, so that every call writes one piece.
QByteArray writtenInPieces(const XmlDocumentPtr& document, const QByteArray& prolog, int* calls = nullptr) {
    PiecewiseWriter writer(document, prolog);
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
    TCXMLfile doc;
    doc.leesCXMLfile(original);
    // Many turns, a carriage return and characters that need escaping.
    for (int i = 0; i < 40; ++i) {
        doc.maakTurn();
        doc.deTurn->setSpeakerId(QStringLiteral("A & \"B\" <%1>").arg(i));
        doc.deTurn->transcription().setUtterance(QStringLiteral("line\r\nnext\t& <more>"));
    }
    const QString piecesFile = dir.filePath(QStringLiteral("pieces.xml"));
    int calls = 0;
    const QByteArray pieces =
        writtenInPieces(doc.deConversatie.documentData(), QByteArray("<?recovery turn=\"3\"?>"), &calls);
    EXPECT_GT(calls, 40);
    writeBytes(piecesFile, pieces);
    EXPECT_TRUE(pieces.startsWith("<?xml")) << pieces.left(80).toStdString();
    EXPECT_TRUE(pieces.contains("?><?recovery turn=\"3\"?>"));

    const QByteArray expected = saved(doc.deConversatie, dir.filePath(QStringLiteral("direct.xml")));
    TCXMLfile reread;
    reread.leesCXMLfile(piecesFile);
    // The prolog is the one difference.
    QByteArray rereadBytes = saved(reread.deConversatie, dir.filePath(QStringLiteral("reread.xml")));
    rereadBytes.replace("<?recovery turn=\"3\"?>", "");
    EXPECT_EQ(rereadBytes, expected);
}

TEST(PiecewiseWriter, ElementsRemovedButStillReferredToAreLeftOut) {
    TCXMLfile doc;
    makeDocument(doc, {{0, 1, "A", "one"}, {1, 2, "B", "two"}});
    doc.deTurn = doc.deDialoog.item(1);
    doc.deDialoog.deleteAt(1); // parked: the cursor still refers to it
    const QByteArray pieces = writtenInPieces(doc.deConversatie.documentData(), QByteArray());
    EXPECT_FALSE(pieces.contains("two"));
    EXPECT_TRUE(pieces.contains("one"));
}

} // namespace
