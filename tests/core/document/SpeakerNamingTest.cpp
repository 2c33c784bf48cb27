/*
 * Checks the speaker naming code against hand-built transcripts. It covers listing the turns'
 * speakers with their counts and times, formatting speaking times, and replacing bracketed speaker
 * markers. It also covers the workspace commands that rename a speaker, or name it after a speaker
 * table row. The plain functions run on documents made by makeDocument. The SpeakerNamingWorkspace
 * fixture instead writes a file with one table speaker and opens it, so each rename goes through
 * the workspace's document, table, editor text and undo history. Refused renames must leave the
 * serialized document, the table and the history as they were.
 */
#include "DialogueFixture.h"
#include "TestSupport.h"

#include "common/Errors.h"
#include "document/SpeakerNaming.h"
#include "document/TranscriptWorkspace.h"

#include <gtest/gtest.h>

using dialoguetest::serialized;

namespace {

// Comparable copy of one listing entry; the constructor takes Text values so expected rows can be
// written with string literals, and the defaulted operator== compares all five fields.
struct ListedSpeaker {
    ListedSpeaker(Text speaker, int turns, std::int64_t speakingMs, int longestTurn, Text longestTurnStart)
        : speaker(speaker.value), turns(turns), speakingMs(speakingMs), longestTurn(longestTurn),
          longestTurnStart(longestTurnStart.value) {}
    QString speaker;
    int turns = 0;
    std::int64_t speakingMs = 0;
    // Index of the speaker's longest turn in the whole dialogue, not among that speaker's own
    // turns.
    int longestTurn = -1;
    QString longestTurnStart;
    friend bool operator==(const ListedSpeaker&, const ListedSpeaker&) = default;
};

// Lets gtest print a mismatching entry field by field.
void PrintTo(const ListedSpeaker& s, std::ostream* os) {
    *os << '"' << s.speaker.toStdString() << "\" " << s.turns << " turns " << s.speakingMs << " ms, longest "
        << s.longestTurn << " \"" << s.longestTurnStart.toStdString() << '"';
}

// Copies each TranscriptSpeaker into a ListedSpeaker in the listing's order, so whole listings can
// be compared with EXPECT_EQ.
std::vector<ListedSpeaker> listed(const TranscriptDocument& doc) {
    std::vector<ListedSpeaker> result;
    for (const TranscriptSpeaker& s : listTranscriptSpeakers(doc.dialogue))
        result.push_back({s.speaker, s.turns, s.speakingMs, s.longestTurn, s.longestTurnStart});
    return result;
}

TEST(SpeakerNaming, ListsTheSpeakersOfTheTurnsInOrderOfFirstAppearance) {
    struct Case {
        const char* name;
        std::vector<TurnData> turns;
        std::vector<ListedSpeaker> expected;
    };
    // In the second case SPEAKER_01 speaks 0-1000 and 4000-6500, so 1000 + 2500 = 3500 ms with
    // longest turn index 2. SPEAKER_00 speaks 1000-4000 and 6500-7000, so 3000 + 500 = 3500 ms
    // with longest index 1, and SPEAKER_01 comes first as its turn does. In the fourth case both
    // turns last 500 ms, so index 0 wins and its nine words are cut to eight plus an ellipsis. In
    // the last case B runs from 3000 back to 2500 and counts 0 ms.
    const Case cases[] = {
        {"no turns", {}, {}},
        {"counts and durations add up, the longest turn gives the words",
         {{0, 1000, "SPEAKER_01", "short one"},
          {1000, 4000, "SPEAKER_00", "the longest of zero"},
          {4000, 6500, "SPEAKER_01", "longer one"},
          {6500, 7000, "SPEAKER_00", "brief"}},
         {{"SPEAKER_01", 2, 3500, 2, "longer one"}, {"SPEAKER_00", 2, 3500, 1, "the longest of zero"}}},
        {"letter case and blanks make other speakers",
         {{0, 100, "SPEAKER_00", "a"}, {100, 300, "speaker_00", "b"}, {300, 600, " SPEAKER_00", "c"}},
         {{"SPEAKER_00", 1, 100, 0, "a"}, {"speaker_00", 1, 200, 1, "b"}, {" SPEAKER_00", 1, 300, 2, "c"}}},
        {"equally long turns: the first; eight words at most, line breaks as blanks",
         {{0, 500, "A", "one two\nthree four five six seven eight nine"}, {500, 1000, "A", "later"}},
         {{"A", 2, 1000, 0, QStringLiteral("one two three four five six seven eight\u2026")}}},
        {"an empty transcription shows the recognition; a turn ending before its start lasts nothing",
         {{0, 2000, "A", "  ", words("heard this")},
          {3000, 2500, "B", "backwards"},
          {2500, 2600, "", "no one"}},
         {{"A", 1, 2000, 0, "heard this"}, {"B", 1, 0, 1, "backwards"}, {"", 1, 100, 2, "no one"}}},
    };
    for (const Case& c : cases) {
        TranscriptDocument doc;
        // A fresh document per case, so the counts of one case cannot carry into the next.
        makeDocument(doc, c.turns);
        EXPECT_EQ(listed(doc), c.expected) << c.name;
    }
}

TEST(SpeakerNaming, ListingChangesNothingInTheDocument) {
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, "A", "x"}, {1000, 2000, "B", ""}});
    // A turn without speaker, times or transcription, as a hand-written file may have it.
    doc.dialogue.add();
    // Comparing the serialized document before and after shows that listing writes nothing back,
    // not even into the bare turn.
    const std::string before = serialized(doc);
    const std::vector<ListedSpeaker> speakers = listed(doc);
    EXPECT_EQ(serialized(doc), before);
    ASSERT_EQ(speakers.size(), 3u);
    // The added turn has no speaker, so it is listed under the empty name with 0 ms; as that
    // speaker's only turn it is also its longest, index 2.
    EXPECT_EQ(speakers[2], (ListedSpeaker{"", 1, 0, 2, ""}));
}

TEST(SpeakerNaming, SpeakingTimes) {
    struct Case {
        std::int64_t ms;
        const char* shortText;
        const char* longText;
    };
    // 3'723'456 ms is 3'600'000 (one hour) + 120'000 (two minutes) + 3'000 (three seconds) + 456,
    // giving 01:02:03,456. The short form drops the milliseconds without rounding, so 59'999 gives
    // 00:00:59.
    const Case cases[] = {
        {0, "00:00:00", "00:00:00,000"},
        {3'723'456, "01:02:03", "01:02:03,456"},
        {59'999, "00:00:59", "00:00:59,999"},
        {25 * 3'600'000 + 1, "25:00:00", "25:00:00,001"}, // no wrap at a day
    };
    for (const Case& c : cases) {
        EXPECT_EQ(speakingTimeText(c.ms, false), QString::fromUtf8(c.shortText)) << c.ms;
        EXPECT_EQ(speakingTimeText(c.ms, true), QString::fromUtf8(c.longText)) << c.ms;
    }
}

TEST(SpeakerNaming, ReplacesOnlyWholeMarkersAtTheOuterLevel) {
    struct Case {
        const char* text;
        const char* expected;
        int count;
    };
    // Only the exact text [SPEAKER_00], same letter case and no blanks, is replaced, and only when
    // it sits inside no other bracket pair; in [[SPEAKER_00] it sits inside the unclosed first
    // bracket. A stray closing bracket before it, as in x] [SPEAKER_00], does not stop it. The
    // return value is the number of replacements.
    const Case cases[] = {
        {"[SPEAKER_00]\nhello", "[SP_1 - Ann]\nhello", 1},
        {"a [SPEAKER_00] b [SPEAKER_00]", "a [SP_1 - Ann] b [SP_1 - Ann]", 2},
        {"[see [SPEAKER_00] here]", "[see [SPEAKER_00] here]", 0},
        {"[SPEAKER_00 laughs]", "[SPEAKER_00 laughs]", 0},
        {"[speaker_00] [ SPEAKER_00]", "[speaker_00] [ SPEAKER_00]", 0},
        {"[SPEAKER_000] [xSPEAKER_00]", "[SPEAKER_000] [xSPEAKER_00]", 0},
        {"[[SPEAKER_00]", "[[SPEAKER_00]", 0},
        {"x] [SPEAKER_00]", "x] [SP_1 - Ann]", 1},
        {"[a] [SPEAKER_00][b]", "[a] [SP_1 - Ann][b]", 1},
        {"SPEAKER_00 said", "SPEAKER_00 said", 0},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(replaceSpeakerMarkers(text, QStringLiteral("SPEAKER_00"), QStringLiteral("SP_1 - Ann")),
                  c.count)
            << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.text;
    }
}

// SPEAKER_00 and SPEAKER_01 as a diarizing recogniser gives them, one speaker Anna in the table.
class SpeakerNamingWorkspace : public TempFolderTest {
protected:
    void SetUp() override {
        // Turn 1 holds SPEAKER_00 nested and with extra words, both to stay untouched; turn 2
        // already has the table speaker's text but holds a SPEAKER_00 marker; SPEAKER_02 appears
        // once, for the merge cases.
        TranscriptDocument built;
        makeDocument(built,
                     {{0, 1000, "SPEAKER_00", "[SPEAKER_01]\nhello [SPEAKER_00] there"},
                      {1000, 3000, "SPEAKER_01", "yes [note [SPEAKER_00]] [SPEAKER_00 laughs]"},
                      {3000, 4000, "SP_1 - Anna", "[SPEAKER_00]\nquiet"},
                      {4000, 5000, "SPEAKER_00", "bye"},
                      {5000, 6000, "SPEAKER_02", "me too"}},
                     path("interview.xml"));
        SpeakerElement anna = built.speakers.add();
        anna.setId(QStringLiteral("SP_1"));
        anna.setName(QStringLiteral("Anna"));
        anna.setSex(QStringLiteral("Female"));
        // Writing the file and opening it again makes the table row part of the workspace the way
        // a saved transcript is read.
        built.writeFile(path("interview.xml"));
        workspace.openDocument(path("interview.xml"));
    }

    QStringList turnSpeakers() const {
        QStringList speakers;
        for (const TurnData& turn : turnsOf(workspace.doc))
            speakers << turn.speaker;
        return speakers;
    }
    QStringList documentSpeakers() const {
        QStringList speakers;
        // Each entry as "id - name", e.g. "SP_1 - Anna".
        for (int i = 0; i < workspace.doc.speakers.count(); ++i)
            speakers << makeSpeakerText(workspace.doc.speakers.item(i).id(),
                                        workspace.doc.speakers.item(i).name());
        return speakers;
    }

    TranscriptWorkspace workspace;
};

TEST_F(SpeakerNamingWorkspace, RenamesTurnsAndWholeMarkersOnly) {
    // SPEAKER_00 is the speaker of turns 0 and 3, so 2 turns. Turns 0 and 2 each hold one whole
    // outer [SPEAKER_00], so 2 markers, while turn 1's nested one and the one with extra words
    // stay. Turn 2's marker is renamed although that turn has another speaker, and the blanks
    // around the new name are trimmed.
    const SpeakerRenaming renamed =
        workspace.renameSpeakerEverywhere(QStringLiteral("SPEAKER_00"), QStringLiteral("  SP_1 - Anna "));
    EXPECT_EQ(renamed.turns, 2);
    EXPECT_EQ(renamed.markers, 2);
    EXPECT_EQ(turnSpeakers(),
              texts({"SP_1 - Anna", "SPEAKER_01", "SP_1 - Anna", "SP_1 - Anna", "SPEAKER_02"}));
    const std::vector<TurnData> turns = turnsOf(workspace.doc);
    // (The shown turn was stored with the editor's line breaks.)
    EXPECT_EQ(QString(turns[0].text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QStringLiteral("[SPEAKER_01]\nhello [SP_1 - Anna] there"));
    EXPECT_EQ(turns[1].text, QStringLiteral("yes [note [SPEAKER_00]] [SPEAKER_00 laughs]"));
    EXPECT_EQ(turns[2].text, QStringLiteral("[SP_1 - Anna]\nquiet"));
    // The shown turn's editor text follows.
    EXPECT_TRUE(workspace.editorText.contains(QStringLiteral("[SP_1 - Anna]")))
        << workspace.editorText.toStdString();
    EXPECT_EQ(TranscriptWorkspace::renamingReport(renamed), QStringLiteral("Renamed 2 turns and 2 markers"));
}

TEST_F(SpeakerNamingWorkspace, ANewNameBecomesATableRowThatTheDocumentHolds) {
    // Bob matches no table row, so a row with the next id, SP_2, is added. Both the one SPEAKER_01
    // turn and the one [SPEAKER_01] marker in turn 0 get "SP_2 - Bob".
    const TranscriptWorkspace::NamedSpeaker named =
        workspace.nameSpeakerEverywhere(QStringLiteral("SPEAKER_01"), QStringLiteral(" Bob "));
    EXPECT_TRUE(named.addedRow);
    EXPECT_EQ(named.speakerText, QStringLiteral("SP_2 - Bob"));
    EXPECT_EQ(named.renamed.turns, 1);
    EXPECT_EQ(named.renamed.markers, 1);
    EXPECT_EQ(turnSpeakers(), texts({"SPEAKER_00", "SP_2 - Bob", "SP_1 - Anna", "SPEAKER_00", "SPEAKER_02"}));
    // The new row reaches every view of the speakers at once: document, table, marker list, menu
    // and overview.
    EXPECT_EQ(documentSpeakers(), texts({"SP_1 - Anna", "SP_2 - Bob"}));
    EXPECT_EQ(workspace.speakerTable.rowCount(), 2);
    EXPECT_EQ(workspace.doc.speakerMarkers, texts({"[SP_1 - Anna]", "[SP_2 - Bob]"}));
    EXPECT_EQ(workspace.speakerMenuTexts(), texts({"SP_1 - Anna", "SP_2 - Bob"}));
    ASSERT_EQ(workspace.speakerOverview.size(), 2);
    EXPECT_EQ(workspace.speakerOverview[1].name, QStringLiteral("Bob"));
}

TEST_F(SpeakerNamingWorkspace, ChoosesTheEntryItNamesOrMerges) {
    struct Case {
        const char* from;
        const char* choice;
        const char* speakerText;
        bool addedRow;
        QStringList speakers; // of the listing afterwards
    };
    // The choice is matched against a row's full text or its name, letter case counting: "Anna"
    // picks row SP_1, "anna" adds SP_2. A choice that is a turn speaker without a row, like
    // SPEAKER_00, merges into it and adds no row.
    const Case cases[] = {
        {"SPEAKER_00", "SP_1 - Anna", "SP_1 - Anna", false,
         texts({"SP_1 - Anna", "SPEAKER_01", "SPEAKER_02"})},
        {"SPEAKER_00", "Anna", "SP_1 - Anna", false, texts({"SP_1 - Anna", "SPEAKER_01", "SPEAKER_02"})},
        {"SPEAKER_02", "SPEAKER_00", "SPEAKER_00", false, texts({"SPEAKER_00", "SPEAKER_01", "SP_1 - Anna"})},
        {"SPEAKER_02", "anna", "SP_2 - anna", true,
         texts({"SPEAKER_00", "SPEAKER_01", "SP_1 - Anna", "SP_2 - anna"})},
    };
    for (const Case& c : cases) {
        // SetUp runs again so each case starts from the freshly written file and a one-row table.
        SetUp();
        const TranscriptWorkspace::NamedSpeaker named =
            workspace.nameSpeakerEverywhere(QString::fromUtf8(c.from), QString::fromUtf8(c.choice));
        EXPECT_EQ(named.speakerText, QString::fromUtf8(c.speakerText)) << c.choice;
        EXPECT_EQ(named.addedRow, c.addedRow) << c.choice;
        QStringList speakers;
        for (const TranscriptSpeaker& s : workspace.transcriptSpeakers())
            speakers << s.speaker;
        EXPECT_EQ(speakers, c.speakers) << c.choice;
    }
}

TEST_F(SpeakerNamingWorkspace, MergingAddsTheTurnsAndTimesUp) {
    // SPEAKER_01 had 1000-3000 (2000 ms) and SPEAKER_02 had 5000-6000 (1000 ms), so the merged
    // entry has 2 turns and 3000 ms.
    workspace.nameSpeakerEverywhere(QStringLiteral("SPEAKER_02"), QStringLiteral("SPEAKER_01"));
    const QVector<TranscriptSpeaker> speakers = workspace.transcriptSpeakers();
    ASSERT_EQ(speakers.size(), 3);
    EXPECT_EQ(speakers[1].speaker, QStringLiteral("SPEAKER_01"));
    EXPECT_EQ(speakers[1].turns, 2);
    EXPECT_EQ(speakers[1].speakingMs, 3000);
}

TEST_F(SpeakerNamingWorkspace, TheNextFreeIdSkipsOnesInUse) {
    // Only the id of the proposed fields is changed, to SP_3, which leaves SP_2 free.
    SpeakerFields third = workspace.speakerTable.proposedSpeaker();
    third.id = QStringLiteral("SP_3");
    workspace.speakerTable.addSpeaker(third);
    const TranscriptWorkspace::NamedSpeaker named =
        workspace.nameSpeakerEverywhere(QStringLiteral("SPEAKER_00"), QStringLiteral("Carl"));
    // With SP_1 and SP_3 taken, the new row gets SP_4, not the free SP_2.
    EXPECT_EQ(named.speakerText, QStringLiteral("SP_4 - Carl"));
    // The row added by hand reached the document with the rename.
    EXPECT_EQ(documentSpeakers(), texts({"SP_1 - Anna", "SP_3 - First name and Family name", "SP_4 - Carl"}));
}

TEST_F(SpeakerNamingWorkspace, RefusesNamesATurnCannotCarryAndChangesNothing) {
    struct Case {
        const char* from;
        const char* to;
        bool badName; // else: nothing has `from`
    };
    // Line breaks and brackets are refused because a turn's speaker also appears as a [name]
    // marker in the text. The last three cases name no turn speaker, since from must match
    // exactly, letter case and trailing blank included.
    const Case cases[] = {
        {"SPEAKER_00", "", true},
        {"SPEAKER_00", " \t ", true},
        {"SPEAKER_00", "Ann\nMarie", true},
        {"SPEAKER_00", "Ann\r\nMarie", true},
        {"SPEAKER_00", "Ann [laughs]", true},
        {"SPEAKER_00", "x]", true},
        {"SPEAKER_09", "Ann", false},
        {"speaker_00", "Ann", false},
        {"SPEAKER_00 ", "Ann", false},
    };
    const std::string original = serialized(workspace.doc);
    for (const Case& c : cases) {
        // Both commands are tried for every case, the one that may add a table row and the one
        // that only renames.
        for (bool withTable : {true, false}) {
            const QString from = QString::fromUtf8(c.from);
            const QString to = QString::fromUtf8(c.to);
            try {
                if (withTable)
                    workspace.nameSpeakerEverywhere(from, to);
                else
                    workspace.renameSpeakerEverywhere(from, to);
                ADD_FAILURE() << c.from << " -> " << c.to << " was not refused";
            } catch (const SpeakerNameError& error) {
                EXPECT_TRUE(c.badName) << c.to;
                EXPECT_FALSE(error.message().isEmpty());
            } catch (const NotFoundError& error) {
                EXPECT_FALSE(c.badName) << c.to;
                // The not-found message must quote the missing speaker and name the transcript's
                // file.
                EXPECT_TRUE(error.message().contains(QStringLiteral("\"%1\"").arg(from)))
                    << error.message().toStdString();
                EXPECT_TRUE(error.message().contains(path("interview.xml"))) << error.message().toStdString();
            }
            EXPECT_EQ(serialized(workspace.doc), original) << c.to;
            EXPECT_EQ(workspace.speakerTable.rowCount(), 1) << c.to;
            // A refused rename must not leave an undo step behind.
            EXPECT_FALSE(workspace.history.canUndo()) << c.to;
        }
    }
    // A table entry typed with a bracket cannot become the turns' speaker either.
    SpeakerFields odd = workspace.speakerTable.proposedSpeaker();
    // The table accepts the row, but its text "SP_2 - [x]" still fails the name check when chosen.
    odd.name = QStringLiteral("[x]");
    workspace.speakerTable.addSpeaker(odd);
    EXPECT_THROW(workspace.nameSpeakerEverywhere(QStringLiteral("SPEAKER_00"), QStringLiteral("SP_2 - [x]")),
                 SpeakerNameError);
    EXPECT_EQ(serialized(workspace.doc), original);
}

TEST_F(SpeakerNamingWorkspace, ARenameIsOneStepThatUndoTakesBackWhole) {
    // The fourth turn is shown so that undo has to move the view away from it.
    workspace.moveToTurn(3);
    const std::string original = serialized(workspace.doc);
    workspace.nameSpeakerEverywhere(QStringLiteral("SPEAKER_00"), QStringLiteral("Bob"));
    const std::string renamed = serialized(workspace.doc);
    EXPECT_EQ(workspace.history.doneCount(), 1);
    EXPECT_EQ(workspace.history.undoName(), QStringLiteral("Name SPEAKER_00 everywhere"));

    const std::optional<TranscriptWorkspace::HistoryMove> undone = workspace.undo();
    ASSERT_TRUE(undone.has_value());
    // Undo shows the first turn the rename changed, index 0, numbered 1 on screen.
    EXPECT_EQ(undone->shown.turnNumber, 1); // the first turn it changed
    EXPECT_EQ(serialized(workspace.doc), original);
    EXPECT_EQ(workspace.speakerTable.rowCount(), 1); // refilled from the document
    EXPECT_EQ(workspace.speakerMenuTexts(), texts({"SP_1 - Anna"}));

    ASSERT_TRUE(workspace.redo().has_value());
    EXPECT_EQ(serialized(workspace.doc), renamed);
    EXPECT_EQ(workspace.speakerTable.rowCount(), 2);
}

} // namespace
