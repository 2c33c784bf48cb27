/*
 * Tests the undo history of the workspace. A randomized property drives seeded random commands
 * through the workspace and records the serialized document at every position of the history. It
 * then checks that every mix of undo and redo brings back exactly those states. Fixture tests
 * cover step names, the turn that undo shows, commands that make no step, the saved-state mark,
 * the step limit and how little a step stores. States are compared as the serialized tree, so any
 * difference in text or attributes fails.
 */
#include "DialogueFixture.h"
#include "TestSupport.h"

#include "document/TranscriptWorkspace.h"
#include "document/TurnEditing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using dialoguetest::serialized;

namespace {

// Speaker texts for turns; only the first two also appear as bracketed markers in random text.
const QStringList speakerTexts{QStringLiteral("SP_1 - Anna"), QStringLiteral("SP_2 - Bob"),
                               QStringLiteral("SPEAKER_00")};
const QStringList vocabulary{QStringLiteral("een"),  QStringLiteral("twee"),     QStringLiteral("drie"),
                             QStringLiteral("Anna"), QStringLiteral("Milbrook"), QStringLiteral("vier.")};

// Makes zero to five vocabulary words joined by blanks, each preceded one time in five by a
// bracketed marker of one of the first two speakers; zero words gives an empty text.
QString randomText(std::mt19937& random) {
    QStringList words;
    const int n = int(random() % 6);
    for (int i = 0; i < n; ++i) {
        if (random() % 5 == 0)
            words << QStringLiteral("[%1]").arg(speakerTexts[int(random() % 2)]);
        words << vocabulary[int(random() % vocabulary.size())];
    }
    return words.join(u' ');
}

// A transcript of a few turns with repeated speakers, empty texts, speaker markers inside texts and
// turns with and without recognised words: every command has something to do on it.
std::vector<TurnData> randomTurns(std::mt19937& random) {
    std::vector<TurnData> turns;
    // One to ten turns, each starting where the previous one ended and lasting 500 to 3499 ms. One
    // time in four a turn has no recognised words; otherwise it has one to four.
    const int n = 1 + int(random() % 10);
    std::int32_t start = 0;
    for (int i = 0; i < n; ++i) {
        const std::int32_t end = start + 500 + std::int32_t(random() % 3000);
        QStringList recognised;
        if (random() % 4 != 0) {
            const int words = 1 + int(random() % 4);
            for (int k = 0; k < words; ++k)
                recognised << vocabulary[int(random() % vocabulary.size())];
        }
        turns.emplace_back(start, end, speakerTexts[int(random() % speakerTexts.size())], randomText(random),
                           recognised);
        start = end;
    }
    return turns;
}

// Drives random commands through the workspace and keeps the document as it is at every position
// of the history; undo and redo must come back to it exactly.
class HistoryProperty {
public:
    // Markers are set before the file is opened. onStepStarting records the document just before
    // each step begins, and runOne uses that as the state the step undoes to.
    HistoryProperty(unsigned seed, const QString& folder) : random_(seed), folder_(folder) {
        const QString file = folder + QStringLiteral("/start.xml");
        makeDocument(scratch_, randomTurns(random_), file);
        scratch_.writeFile(file);
        workspace_.doc.speakerMarkers = dialoguetest::annaAndBob();
        workspace_.openDocument(file, 0, {});
        workspace_.onStepStarting = [this] { stateBeforeStep_ = serialized(workspace_.doc); };
        // states_[i] is the document with i steps done, so position 0 is the document as opened.
        states_ = {serialized(workspace_.doc)};
    }

    void runCommands(int count) {
        for (int i = 0; i < count; ++i)
            runOne(i);
    }

    // From the end: every number of undos and as many redos again, each position checked.
    void undoAndRedoEverywhere() {
        const int done = workspace_.history.doneCount();
        // For each k up to the number of steps done, k undos are each checked against the state
        // they reach, then k redos lead back to the end.
        for (int k = 1; k <= done; ++k) {
            for (int u = 1; u <= k; ++u) {
                ASSERT_NE(workspace_.history.undo(workspace_.doc), nullptr);
                ASSERT_TRUE(isAt(done - u)) << "undo " << u << " of " << k;
            }
            for (int r = k - 1; r >= 0; --r) {
                ASSERT_NE(workspace_.history.redo(workspace_.doc), nullptr);
                ASSERT_TRUE(isAt(done - r)) << "redo to " << done - r;
            }
        }
        // Then everything is undone, nothing may be left to undo, and redoing every step must end
        // at the last recorded state.
        for (int u = done - 1; u >= 0; --u)
            ASSERT_NE(workspace_.history.undo(workspace_.doc), nullptr);
        EXPECT_TRUE(isAt(0)) << "everything undone";
        EXPECT_FALSE(workspace_.history.canUndo());
        // On to the end of the undone steps the commands left, if any.
        while (workspace_.history.canRedo())
            workspace_.history.redo(workspace_.doc);
        // states_ holds one entry per step plus the start.
        ASSERT_EQ(workspace_.history.doneCount() + 1, int(states_.size()));
        EXPECT_TRUE(isAt(workspace_.history.doneCount())) << "everything redone";
    }

    QString log;

private:
    // Compares with EXPECT_EQ so that a mismatch prints both documents, and returns the result for
    // the surrounding ASSERT.
    bool isAt(int position) {
        const std::string now = serialized(workspace_.doc);
        EXPECT_EQ(now, states_[position]);
        return now == states_[position];
    }

    // Clamps n to at least 1, so an empty range such as a document without turns or an empty
    // speaker table gives 0 instead of a modulo by zero.
    int pick(int n) { return int(random_() % unsigned(std::max(n, 1))); }

    void runOne(int index) {
        const int done = workspace_.history.doneCount();
        const int turns = workspace_.turnCount();
        // Ops 11 and 12 are undo and redo, 0 to 10 and 13 are the commands below, and 14 is a
        // plain move.
        const int op = pick(15);
        log += QStringLiteral(" %1").arg(op);
        if (op == 11 || op == 12) {
            const HistoryStep* step =
                op == 11 ? workspace_.history.undo(workspace_.doc) : workspace_.history.redo(workspace_.doc);
            const int now = workspace_.history.doneCount();
            // A null step means there was nothing to undo or redo; only a real move is checked.
            if (step) {
                ASSERT_TRUE(isAt(now)) << "command " << index << log.toStdString();
            }
            // Showing the turn again may tidy it without making a step, so the state at this
            // position is recorded afresh.
            workspace_.showCurrentTurnAgain();
            states_[now] = serialized(workspace_.doc);
            return;
        }
        switch (op) {
        case 0:
            workspace_.editorText = randomText(random_);
            workspace_.moveToTurn(pick(turns));
            break;
        case 1:
            workspace_.setShownTurnSpeaker(speakerTexts[pick(speakerTexts.size())]);
            break;
        case 2:
            // The part to shift is one of the first three ShiftPart values, moved by 100 ms either
            // way.
            workspace_.shiftShownTurn(ShiftPart(pick(3)), pick(2) ? 100 : -100);
            break;
        case 3:
            workspace_.glueWithPrevious();
            break;
        case 4:
            workspace_.glueWithNext();
            break;
        case 5:
            workspace_.restructure(1 + unsigned(pick(7)));
            break;
        case 6:
            workspace_.searchAndReplace(vocabulary[pick(vocabulary.size())],
                                        vocabulary[pick(vocabulary.size())]);
            break;
        case 7: {
            SpeakerFields fields = workspace_.speakerTable.proposedSpeaker();
            fields.name = vocabulary[pick(vocabulary.size())];
            workspace_.speakerTable.addSpeaker(fields);
            workspace_.saveAllSpeakers();
            break;
        }
        case 8:
            workspace_.applyDefaultSpeaker(pick(workspace_.speakerTable.rowCount()));
            break;
        case 9:
            workspace_.alignAllTurns();
            break;
        case 10:
            workspace_.saveXML(folder_ + QStringLiteral("/saved.xml"));
            break;
        case 13: {
            // Naming a speaker of the turns: after a table entry, another speaker of the turns (a
            // merge) or a new name (a new row).
            const QVector<TranscriptSpeaker> speakers = workspace_.transcriptSpeakers();
            if (speakers.isEmpty())
                break;
            const QString from = speakers[pick(int(speakers.size()))].speaker;
            QStringList choices = workspace_.speakerMenuTexts();
            choices << speakers[pick(int(speakers.size()))].speaker << vocabulary[pick(vocabulary.size())];
            workspace_.nameSpeakerEverywhere(from, choices[pick(int(choices.size()))]);
            break;
        }
        default:
            workspace_.moveToTurn(pick(turns));
            break;
        }
        const int now = workspace_.history.doneCount();
        // No command may make more than one history step.
        ASSERT_LE(now, done + 1) << "one command, one step: command " << index << log.toStdString();
        // A new step drops the undone ones. Storing or showing a turn may tidy it before the step
        // begins (or without any step); that belongs to the state it was done in.
        if (now > done) {
            states_.resize(now + 1);
            // The hook's snapshot replaces the state recorded for this position, so that any
            // tidying done before the step began belongs to it.
            states_[done] = stateBeforeStep_;
        }
        // Recorded whether or not a step was made, since tidying without a step also changes the
        // state at the current position.
        states_[now] = serialized(workspace_.doc);
    }

    std::mt19937 random_;
    QString folder_;
    TranscriptDocument scratch_;
    TranscriptWorkspace workspace_;
    std::vector<std::string> states_;
    std::string stateBeforeStep_;
};

TEST(History, UndoAndRedoOfRandomCommandsGiveBackEveryStateExactly) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Sixty seeds of forty commands each; on failure the seed and the log of ops are printed.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        HistoryProperty property(seed, folder.path());
        property.runCommands(40);
        property.undoAndRedoEverywhere();
        ASSERT_FALSE(testing::Test::HasFailure()) << "seed " << seed << ":" << property.log.toStdString();
    }
}

// Three turns with two speakers, with 'Millbrook' in the first two texts and recognised words in
// each, shown at the first turn.
class HistorySteps : public testing::Test {
protected:
    void SetUp() override {
        makeDocument(workspace.doc, {{0, 1000, "SP_1 - Anna", "Millbrook is far", texts({"millbrook", "is"})},
                                     {1000, 2000, "SP_2 - Bob", "not Millbrook", texts({"not"})},
                                     {2000, 3000, "SP_1 - Anna", "yes", texts({"yes"})}});
        workspace.showTurn();
    }
    TranscriptWorkspace workspace;
};

// Each command is one step named for the user, and undo shows the first turn it touched.
TEST_F(HistorySteps, EachCommandIsOneNamedStepThatUndoShowsAtItsFirstTurn) {
    struct Case {
        const char* name;
        std::function<void(TranscriptWorkspace&)> command;
        int firstTurn; // from 1
    };
    // An edit becomes a step when the shown turn is left, so moving on from turn 2 makes 'Edit
    // turn 2'.
    const Case cases[] = {
        {"Edit turn 2",
         [](TranscriptWorkspace& w) {
             w.moveToTurn(1);
             w.editorText = QStringLiteral("not Milbrook");
             w.moveToTurn(2);
         },
         2},
        {"Glue with next turn", [](TranscriptWorkspace& w) { w.glueWithNext(); }, 1},
        {"Glue with previous turn",
         [](TranscriptWorkspace& w) {
             w.moveToTurn(2);
             w.glueWithPrevious();
         },
         2},
        {"Replace 'Millbrook' by 'Milbrook' (2 turns)",
         [](TranscriptWorkspace& w) {
             w.moveToTurn(2);
             w.searchAndReplace(QStringLiteral("Millbrook"), QStringLiteral("Milbrook"));
         },
         1},
        {"Speaker of turn 1",
         [](TranscriptWorkspace& w) { w.setShownTurnSpeaker(QStringLiteral("SP_2 - Bob")); }, 1},
        {"Move the end of turn 1", [](TranscriptWorkspace& w) { w.shiftShownTurn(ShiftPart::EndTime, 100); },
         1},
        {"Restructure",
         [](TranscriptWorkspace& w) {
             w.moveToTurn(1);
             w.setShownTurnSpeaker(QStringLiteral("SP_1 - Anna"));
             w.restructure(AllRestructureSteps);
         },
         1},
    };
    for (const Case& c : cases) {
        // Rebuilds the three turns for each case. The full document is compared after undo only
        // when the history has nothing left done.
        SetUp();
        const std::string original = serialized(workspace.doc);
        c.command(workspace);
        ASSERT_TRUE(workspace.history.canUndo()) << c.name;
        // The undo name counts the turns a replacement changed, two here.
        EXPECT_EQ(workspace.history.undoName(), QString::fromUtf8(c.name));
        // undo returns the step name and the turn to show, which is the first turn the step
        // touched, so the replacement run from turn 2 still shows turn 1.
        const std::optional<TranscriptWorkspace::HistoryMove> move = workspace.undo();
        ASSERT_TRUE(move.has_value()) << c.name;
        EXPECT_EQ(move->stepName, QString::fromUtf8(c.name));
        EXPECT_EQ(move->shown.turnNumber, c.firstTurn) << c.name;
        EXPECT_EQ(workspace.history.redoName(), QString::fromUtf8(c.name));
        if (workspace.history.doneCount() == 0) {
            EXPECT_EQ(serialized(workspace.doc), original) << c.name;
        }
    }
}

TEST_F(HistorySteps, ACommandThatChangesNothingIsNoStep) {
    // Moving away and back without editing stores nothing.
    workspace.moveToTurn(1);
    workspace.moveToTurn(0);
    workspace.searchAndReplace(QStringLiteral("absent"), QStringLiteral("x"));
    workspace.glueWithPrevious(); // the first turn has none
    EXPECT_FALSE(workspace.history.canUndo());
    EXPECT_FALSE(workspace.undo().has_value());
}

TEST_F(HistorySteps, TheSavedStateIsKnownAgainAfterUndoAndRedo) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("t.xml"));
    workspace.glueWithNext();
    workspace.saveXML(file);
    const QByteArray saved = readBytes(file);
    // Saving marks the current position: undo leaves it, redo returns to it, and saving there
    // again writes the same bytes.
    EXPECT_TRUE(workspace.history.isAtSavedState());
    workspace.undo();
    EXPECT_FALSE(workspace.history.isAtSavedState());
    workspace.redo();
    EXPECT_TRUE(workspace.history.isAtSavedState());
    workspace.saveXML(file);
    EXPECT_EQ(readBytes(file), saved) << "redo makes what was saved";

    // Undo past the save and a new step: the saved state can no longer be reached.
    workspace.undo();
    // After an undo past the save, a new step drops the redo branch that led to the saved state,
    // so neither this position nor the one before it is marked saved.
    workspace.setShownTurnSpeaker(QStringLiteral("SPEAKER_00"));
    EXPECT_FALSE(workspace.history.isAtSavedState());
    workspace.undo();
    EXPECT_FALSE(workspace.history.isAtSavedState());
}

TEST_F(HistorySteps, UndoAfterASaveWritesWhatTheSaveBeforeTheStepWrote) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("t.xml"));
    // The untidy editor text is stored when saving, so the first file already holds the cleaned
    // text; undoing the replacement must lead back to the same bytes.
    workspace.editorText = QStringLiteral("  Millbrook   is far ");
    workspace.saveXML(file);
    const QByteArray before = readBytes(file);
    workspace.searchAndReplace(QStringLiteral("Millbrook"), QStringLiteral("Milbrook"));
    workspace.saveXML(file);
    workspace.undo();
    workspace.saveXML(file);
    EXPECT_EQ(readBytes(file), before);
}

TEST(History, KeepsAtMostTheNewestThousandSteps) {
    TranscriptWorkspace workspace;
    makeDocument(workspace.doc, {{0, 1000, "A", "a"}, {1000, 2000, "B", "b"}});
    workspace.showTurn();
    // Marks the start as saved, so the test can show that the mark is lost when the oldest steps
    // are dropped.
    workspace.history.markSaved();
    // Each stored text is its own step, maxSteps + 5 in all, so the five oldest are dropped.
    for (int i = 0; i < DocumentHistory::maxSteps + 5; ++i) {
        workspace.editorText = QString::number(i);
        workspace.storeTurnText();
    }
    EXPECT_EQ(workspace.history.stepCount(), DocumentHistory::maxSteps);
    int undone = 0;
    while (workspace.undo())
        ++undone;
    EXPECT_EQ(undone, DocumentHistory::maxSteps);
    // Undoing every kept step reaches the state after the fifth edit, whose text is '4'.
    EXPECT_EQ(turnsOf(workspace.doc)[0].text, QStringLiteral("4")) << "the oldest five went";
    EXPECT_FALSE(workspace.history.isAtSavedState()) << "the saved state went with them";
}

// A step keeps what it changed: the texts a replacement touched, not the turns' recognised words.
TEST(History, AStepKeepsOnlyWhatItChanged) {
    TranscriptWorkspace workspace;
    std::vector<TurnData> turns;
    QStringList words;
    for (int k = 0; k < 200; ++k)
        words << QStringLiteral("word%1").arg(k);
    for (int i = 0; i < 50; ++i)
        turns.emplace_back(i * 1000, i * 1000 + 1000, "A", "the old text", words);
    makeDocument(workspace.doc, turns);
    workspace.showTurn();
    const std::size_t documentSize = serialized(workspace.doc).size();
    workspace.searchAndReplace(QStringLiteral("old"), QStringLiteral("new"));
    ASSERT_EQ(workspace.history.undoName(), QStringLiteral("Replace 'old' by 'new' (50 turns)"));
    // The replacement changed all 50 turns, yet its step must hold less than a twentieth of the
    // serialized document. It keeps their texts and not their 200 recognised words each.
    EXPECT_LT(workspace.history.bytes(), documentSize / 20);
    workspace.shiftShownTurn(ShiftPart::StartTime, 10);
    // A time shift adds little, keeping the total under a tenth of the document.
    EXPECT_LT(workspace.history.bytes(), documentSize / 10);
}

} // namespace
