/*
 * Checks turn navigation, the workspace commands that store the typed editor text into the shown
 * turn before acting, and how a failed open leaves the workspace. Turn numbers on screen count
 * from 1 while turnAfterMove and the document use indexes from 0.
 */
#include "DocumentBuilder.h"
#include "TestSupport.h"

#include "common/Errors.h"
#include "document/TranscriptWorkspace.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct MoveCase {
    TurnMove move;
    int shown; // from 1, as on screen
    int turns;
    int expected;
};

TEST(Workspace, NavigationWrapsLikeTheButtons) {
    // Next and Previous wrap around the ends, and Back10 from turn 3 of 25 wraps to 18, while
    // Forward10 stops at the last turn. With 5 turns Back10 from 3 stays put, and a single turn
    // never moves.
    const MoveCase cases[] = {
        {TurnMove::Next, 25, 25, 1},       {TurnMove::Previous, 1, 25, 25},
        {TurnMove::Back10, 3, 25, 18},     {TurnMove::Forward10, 20, 25, 25},
        {TurnMove::Forward10, 25, 25, 25}, {TurnMove::Back10, 3, 5, 3},
        {TurnMove::Next, 1, 1, 1},         {TurnMove::Back10, 1, 1, 1},
        {TurnMove::Forward10, 3, 25, 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(turnAfterMove(c.move, c.shown - 1, c.turns) + 1, c.expected)
            << int(c.move) << " from " << c.shown << " of " << c.turns;
}

class WorkspaceCommands : public testing::Test {
protected:
    void SetUp() override {
        makeDocument(workspace.doc,
                     {{0, 1000, "A", "  een  twee "}, {1000, 2000, "B", "drie"}, {2000, 3000, "A", "vier"}});
        workspace.showTurn();
    }
    QStringList storedTexts() const {
        QStringList result;
        for (const TurnData& turn : turnsOf(workspace.doc))
            result << turn.text;
        return result;
    }
    TranscriptWorkspace workspace;
};

TEST_F(WorkspaceCommands, MovingStoresTheEditorTextIntoTheShownTurnOnly) {
    // Stored, the double blank is folded and the line break trimmed, giving "one two".
    workspace.editorText = QStringLiteral("one  two\n");
    const TurnDetails shown =
        workspace.moveToTurn(turnAfterMove(TurnMove::Next, workspace.doc.turnIndex, workspace.turnCount()));
    EXPECT_EQ(shown.turnNumber, 2);
    EXPECT_EQ(workspace.editorText, QStringLiteral("drie"));
    EXPECT_EQ(storedTexts(), texts({"one two", "drie", "vier"}));
    // Moving back must not rewrite turn 0 again, nor touch any other turn.
    workspace.moveToTurn(turnAfterMove(TurnMove::Previous, workspace.doc.turnIndex, workspace.turnCount()));
    EXPECT_EQ(storedTexts(), texts({"one two", "drie", "vier"}));
}

TEST_F(WorkspaceCommands, CommandsOverAllTurnsStoreOnlyWhatWasTyped) {
    // Nothing has been typed yet, so the stored text keeps its raw blanks.
    workspace.faExportLines();
    EXPECT_EQ(storedTexts(), texts({"  een  twee ", "drie", "vier"}));
    workspace.editorText = QStringLiteral("een twee drie");
    const QStringList lines = workspace.faExportLines();
    EXPECT_EQ(storedTexts(), texts({"een twee drie", "drie", "vier"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("een twee drie")));
}

TEST_F(WorkspaceCommands, GluingAndRestructuringShowTheTurnAgainWithTheTypedText) {
    workspace.editorText = QStringLiteral("typed");
    // Glue joins the typed text of turn 0 and the next turn's text with one blank.
    EXPECT_EQ(workspace.glueWithNext().transcription, QStringLiteral("typed drie"));
    EXPECT_EQ(workspace.editorText, QStringLiteral("typed drie"));
    workspace.moveToTurn(1);
    workspace.editorText = QString();
    // After the glue turn 1 is "vier"; its emptied editor text makes it an empty turn that the
    // restructure deletes, leaving one turn shown as number 1.
    const TurnDetails shown = workspace.restructure(DeleteEmptyTurns);
    EXPECT_EQ(storedTexts(), texts({"typed drie"}));
    EXPECT_EQ(shown.turnNumber, 1);
}

} // namespace

TEST(Workspace, ATranscriptThatCannotBeReadLeavesTheOpenOneAndItsFileName) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.xml"));
    const QString bad = dir.filePath(QStringLiteral("bad.xml"));
    writeBytes(good,
               "<conversation><dialogue><turn startTime=\"0\" endTime=\"1\"/></dialogue></conversation>");
    writeBytes(bad, "<conversation><dialogue>");
    TranscriptWorkspace workspace;
    workspace.openDocument(good);
    // Text that is not well-formed XML raises ReadError and a missing file raises FileError;
    // neither replaces the open document.
    EXPECT_THROW(workspace.openDocument(bad), ReadError);
    EXPECT_THROW(workspace.openDocument(dir.filePath(QStringLiteral("missing.xml"))), FileError);
    EXPECT_EQ(workspace.doc.fileName, good);
    EXPECT_EQ(workspace.doc.fileName, good);
    EXPECT_EQ(workspace.turnCount(), 1);
}
