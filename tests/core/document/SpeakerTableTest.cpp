/*
 * Checks the workspace's speaker table after opening three-speakers.xml. It covers how loading
 * fills the rows, the Setting column and the document's speaker markers. It also covers how
 * proposing, adding, changing, selecting and deleting rows update the table's state fields and
 * labels. Table edits stay in the table until saveAllSpeakers writes them into the document; that
 * call first stores the editor text and gives the default speaker to turns whose speaker is no
 * longer listed. DefaultSpeakerRewrite tests that last step on its own.
 */
#include "DialogueFixture.h"
#include "TestSupport.h"

#include "document/TranscriptWorkspace.h"

#include <gtest/gtest.h>

namespace {

// Anna (Setting "Context"), Bob, Carl (Setting "DEFAULT"); five turns, the first one shown.
class SpeakerTableTest : public testing::Test {
protected:
    void SetUp() override { workspace.openDocument(testDataPath(QStringLiteral("three-speakers.xml"))); }

    QStringList column(SpeakerTable::Column c) const {
        QStringList cells;
        for (int i = 0; i < table().rowCount(); ++i)
            cells << table().cell(i, c);
        return cells;
    }
    QStringList turnSpeakers() const {
        QStringList speakers;
        for (int i = 0; i < workspace.doc.dialogue.count(); ++i)
            speakers << workspace.doc.dialogue.item(i).speakerId();
        return speakers;
    }
    const SpeakerTable& table() const { return workspace.speakerTable; }

    TranscriptWorkspace workspace;
    // Writable name for the same table that table() returns.
    SpeakerTable& speakers = workspace.speakerTable;
};

// The turns' speakers as read, in bracketed and plain forms and mixed letter case; saves that must
// not touch the turns are compared against this list.
const QStringList speakersAsRead{QStringLiteral("SP_1 - Anna"), QStringLiteral("[SP_2 - Bob]"),
                                 QStringLiteral("[SP_2 - Bob]"), QStringLiteral("[sp_3 - carl]"),
                                 QStringLiteral("X")};

TEST_F(SpeakerTableTest, LoadingFillsRowsAndMarkersAndKeepsTheDefaultRow) {
    // Both are set before opening again, to show which the load resets: the selection goes back to
    // -1, the default row stays.
    speakers.selectedRow = 2;
    speakers.defaultRow = 1;
    workspace.openDocument(testDataPath(QStringLiteral("three-speakers.xml")));
    EXPECT_EQ(column(SpeakerTable::Number), texts({"1", "2", "3"}));
    EXPECT_EQ(column(SpeakerTable::Setting), texts({"Context", "", "DEFAULT"}));
    // Markers are built as "[id - name]" from the table rows.
    EXPECT_EQ(workspace.doc.speakerMarkers, texts({"[SP_1 - Anna]", "[SP_2 - Bob]", "[SP_3 - Carl]"}));
    EXPECT_EQ(speakers.selectedRow, -1);
    EXPECT_EQ(speakers.speakerIndexText, QStringLiteral("Speaker Index: -1"));
    EXPECT_EQ(speakers.defaultRow, 1);
}

TEST_F(SpeakerTableTest, ProposesTheNextNumberedSpeaker) {
    const SpeakerFields proposed = speakers.proposedSpeaker();
    EXPECT_EQ(proposed.id, QStringLiteral("SP_4"));
    // Gender index 2 is Other; with three rows the next id is SP_4, and an empty table proposes
    // SP_1.
    EXPECT_EQ(proposed.genderIndex, 2);
    EXPECT_EQ(proposed.gender, QStringLiteral("Other"));
    EXPECT_EQ(proposed.name, QStringLiteral("First name and Family name"));
    EXPECT_EQ(proposed.role, QStringLiteral("Interview..."));
    EXPECT_EQ(SpeakerTable().proposedSpeaker().id, QStringLiteral("SP_1"));
}

TEST_F(SpeakerTableTest, AddingTheDefaultSpeakerTakesTheMarkFromEveryOtherRow) {
    SpeakerFields fields;
    // The id and name are trimmed and the description loses its surrounding line breaks before
    // reaching the cells.
    fields.id = QStringLiteral(" SP_4\t");
    fields.gender = QStringLiteral("Male");
    fields.name = QStringLiteral(" Dora ");
    fields.description = QStringLiteral("\r\nline\r\n");
    fields.isDefault = true;
    speakers.addSpeaker(fields);
    const SpeakerTable::Row& added = table().row(3);
    EXPECT_EQ(QStringList(added.begin(), added.end()),
              texts({"4", "SP_4", "Male", "Dora", "", "line", "DEFAULT"}));
    // Adding a default row clears the Setting cell of every other row, here both "Context" and
    // "DEFAULT".
    EXPECT_EQ(column(SpeakerTable::Setting), texts({"", "", "", "DEFAULT"}));
    EXPECT_EQ(speakers.defaultRow, 3);
    EXPECT_EQ(speakers.selectedRow, 3);
    // The default label counts rows from 1 (4), while defaultRow and the index label count from 0
    // (3).
    EXPECT_EQ(speakers.defaultSpeakerText, QStringLiteral("Default Speaker is: 4"));
    EXPECT_EQ(speakers.speakerIndexText, QStringLiteral("Speaker Index: 3"));
    EXPECT_TRUE(speakers.deleteEnabled);
    EXPECT_TRUE(speakers.saveAllEnabled);
}

TEST_F(SpeakerTableTest, ChangeDialogFindsTheGenderInAnyLetterCase) {
    // The cell is matched to Male (0) or Female (1) ignoring letter case; anything else, empty
    // included, gives Other (2).
    const struct {
        Text cell;
        int index;
    } cases[] = {{"Female", 1}, {"fEMALE", 1}, {"male", 0}, {"unknown", 2}, {"", 2}};
    for (const auto& c : cases) {
        SpeakerFields fields = speakers.speakerOfRow(0);
        fields.gender = c.cell.value; // as a file may hold it
        speakers.changeSpeaker(0, fields);
        EXPECT_EQ(speakers.speakerOfRow(0).genderIndex, c.index) << c.cell.value.toStdString();
    }
}

TEST_F(SpeakerTableTest, ChangingARowWithoutTheDefaultBoxRemovesItsMark) {
    const QString defaultLabel = speakers.defaultSpeakerText;
    speakers.selectRow(2);
    // The fields read for row 2 have the default box unticked, so changing the row clears Carl's
    // DEFAULT, and the file's gender comes back as Other.
    SpeakerFields fields = speakers.speakerOfRow(2);
    speakers.changeSpeaker(2, fields);
    EXPECT_EQ(column(SpeakerTable::Setting), texts({"Context", "", ""}));
    EXPECT_EQ(table().cell(2, SpeakerTable::Gender), QStringLiteral("Other"));
    EXPECT_EQ(speakers.defaultSpeakerText, defaultLabel);

    fields = speakers.speakerOfRow(1);
    fields.isDefault = true;
    speakers.changeSpeaker(1, fields);
    // Ticking default on row 1 clears Anna's "Context" as well; the default label keeps its
    // earlier text.
    EXPECT_EQ(column(SpeakerTable::Setting), texts({"", "DEFAULT", ""}));
    EXPECT_EQ(speakers.defaultRow, 1);
    EXPECT_EQ(speakers.defaultSpeakerText, defaultLabel);
}

TEST_F(SpeakerTableTest, ClickingARowSelectsItEvenWhenTheDialogIsCancelled) {
    speakers.selectRow(1);
    EXPECT_EQ(speakers.selectedRow, 1);
    // Selecting a row alone leaves the index label as it was.
    EXPECT_EQ(speakers.speakerIndexText, QStringLiteral("Speaker Index: -1"));
}

TEST_F(SpeakerTableTest, DeletingMovesRowsUpButLeavesTheSettingColumnInPlace) {
    // With no row selected, delete does nothing.
    speakers.deleteSpeaker();
    EXPECT_EQ(table().rowCount(), 3) << "nothing selected";

    speakers.selectRow(0);
    speakers.deleteSpeaker();
    EXPECT_EQ(column(SpeakerTable::Number), texts({"1", "2"}));
    EXPECT_EQ(column(SpeakerTable::Id), texts({"SP_2", "SP_3"}));
    EXPECT_EQ(column(SpeakerTable::Description), texts({"neighbour", ""}));
    // Rows move up but Setting cells keep their places: Bob, now row 0, shows Anna's "Context",
    // and the last cell is dropped.
    EXPECT_EQ(column(SpeakerTable::Setting), texts({"Context", ""}));
    EXPECT_EQ(speakers.selectedRow, -1);
    EXPECT_EQ(speakers.speakerIndexText, QStringLiteral("Speaker Index: -1"));
    EXPECT_FALSE(speakers.deleteEnabled);
    EXPECT_TRUE(speakers.saveAllEnabled);
    // The document keeps its speakers until they are saved.
    EXPECT_EQ(workspace.doc.speakers.count(), 3);
}

TEST_F(SpeakerTableTest, SavingWritesTheRowsAndTheDefaultSpeakerIntoTheDocument) {
    speakers.selectRow(0);
    speakers.deleteSpeaker();
    speakers.markDefault(0); // Bob, now in row 0
    // The control character and the outer blanks are removed when the text is stored, as the last
    // check shows.
    workspace.editorText = QStringLiteral("  edited\x11 text ");
    workspace.saveAllSpeakers();

    ASSERT_EQ(workspace.doc.speakers.count(), 2);
    const pugi::xml_node bob = workspace.doc.speakers.item(0).node();
    QStringList attributes;
    for (pugi::xml_attribute a : bob.attributes())
        attributes << QString::fromUtf8(a.name()) + QLatin1Char('=') + QString::fromUtf8(a.value());
    // Attributes come in this order, with the gender lowercased and the default written as
    // context="DEFAULT".
    EXPECT_EQ(attributes, texts({"id=SP_2", "sex=male", "name=Bob", "role=", "description=neighbour",
                                 "context=DEFAULT"}));
    // Carl's row had an empty Setting cell after the delete, so he gets no context.
    EXPECT_EQ(workspace.doc.speakers.item(1).context(), QString());
    EXPECT_EQ(workspace.doc.speakerMarkers, texts({"[SP_2 - Bob]", "[SP_3 - Carl]"}));
    // Without "Set speakers to default" the turns still get the default speaker, unless their speaker
    // is still listed: Anna's row was deleted.
    EXPECT_EQ(turnSpeakers(),
              texts({"SP_2 - Bob", "[SP_2 - Bob]", "[SP_2 - Bob]", "[sp_3 - carl]", "SP_2 - Bob"}));
    // The editor's text was stored into the shown turn first.
    EXPECT_EQ(workspace.doc.dialogue.item(0).transcription().utterance(), QStringLiteral("edited text"));
}

TEST(DefaultSpeakerRewrite, KeepsListedSpeakersInEitherFormAndAnyLetterCase) {
    const struct {
        Text speaker;
        bool kept;
    } cases[] = {{"[SP_1 - Anna]", true},
                 {"[sp_1 - anna]", true},
                 {"SP_1 - Anna", true},
                 {"sp_1 - ANNA", true},
                 {"", false},
                 {"SP_1", false},
                 {"[SP_9 - Zoe]", false},
                 {"SP_9 - Zoe", false}};
    TranscriptDocument doc;
    std::vector<TurnData> turns;
    // One turn per case, so turn i holds cases[i].speaker.
    for (const auto& c : cases)
        turns.push_back({0, 1, c.speaker, ""});
    makeDocument(doc, turns);
    doc.speakerMarkers = dialoguetest::annaAndBob();
    // A speaker is kept when it matches a marker with or without brackets, ignoring letter case.
    // The empty speaker, a bare id and unknown speakers are replaced, 4 turns in all.
    EXPECT_EQ(doc.giveSpeakerToUnlistedTurns(QStringLiteral("SP_2 - Bob")), 4);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(doc.dialogue.item(i).speakerId().toStdString(),
                  (cases[i].kept ? cases[i].speaker.value : QStringLiteral("SP_2 - Bob")).toStdString());
}

TEST_F(SpeakerTableTest, SavingWithoutADefaultOrWithAVanishedDefaultRowLeavesTurnsAlone) {
    // With no default row, even rewriteSpeakers changes no turn.
    ASSERT_EQ(speakers.defaultRow, -1);
    speakers.rewriteSpeakers = true;
    workspace.saveAllSpeakers();
    EXPECT_EQ(turnSpeakers(), speakersAsRead);

    speakers.markDefault(2);
    speakers.rewriteSpeakers = true;
    speakers.selectRow(0);
    speakers.deleteSpeaker();
    // After the delete defaultRow is still 2 while only rows 0 and 1 remain, so no row is the
    // default: turns stay as read and no speaker gets a context.
    ASSERT_EQ(speakers.defaultRow, 2);
    workspace.saveAllSpeakers();
    EXPECT_EQ(turnSpeakers(), speakersAsRead);
    EXPECT_EQ(workspace.doc.speakers.count(), 2);
    EXPECT_EQ(workspace.doc.speakers.item(0).context(), QString());
    EXPECT_EQ(workspace.doc.speakers.item(1).context(), QString());
}

} // namespace
