/*
 * Exercises DoubtfulTurns, which puts each recognised word's prob into a ConfidenceBand, counts
 * the Doubtful words per turn and steps between turns that have any, wrapping at both ends.
 * Transcripts are built in memory by makeTranscript. The index is filled by rebuild, kept current
 * by updateTurn after one turn's prob changes, and recounted by setThresholds. hasConfidences
 * tells whether any readable prob other than 0 and 100 exists, and reading the document must leave
 * its XML tree unchanged.
 */
#include "review/DoubtfulTurns.h"
#include "TestSupport.h"
#include "common/Errors.h"
#include "document/TranscriptDocument.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Each turn is given by the prob texts of its recognised words; nullptr leaves prob out.
using TurnProbs = std::vector<const char*>;

// createNew starts the document afresh on each call, which lets one document be refilled with
// other turns. Words are numbered from 1.
void makeTranscript(TranscriptDocument& doc, const std::vector<TurnProbs>& turns) {
    doc.createNew(QStringLiteral("/tmp/made-in-memory.xml"));
    for (const TurnProbs& probs : turns) {
        doc.appendTurn();
        WordList words = doc.currentTurn->recognition().words();
        for (std::size_t i = 0; i < probs.size(); ++i) {
            WordElement word = words.add();
            word.setNr(std::int32_t(i + 1));
            // prob is written as raw text so that unreadable values such as x or an empty string
            // can be stored, which the integer setProb cannot do.
            if (probs[i])
                word.node().append_attribute("prob").set_value(probs[i]);
            word.setText(QStringLiteral("w"));
        }
    }
}

// turn and word are zero-based indexes into the dialogue and into that turn's recognised words.
void setProb(TranscriptDocument& doc, int turn, int word, std::int32_t prob) {
    doc.dialogue.item(turn).recognition().words().item(word).setProb(prob);
}

// Prints the whole XML tree so a test can compare it before and after the index reads the
// document.
std::string treeText(const TranscriptDocument& doc) {
    std::ostringstream out;
    doc.conversation.node().root().print(out);
    return out.str();
}

struct BandCase {
    std::int32_t prob;
    std::int32_t doubtfulThreshold;
    std::int32_t checkThreshold;
    ConfidenceBand band;
};

class ConfidenceBands : public ::testing::TestWithParam<BandCase> {};

// A prob under the doubtful threshold is Doubtful, one from there up to under the check threshold
// is Check, and the rest are Normal. With 50 and 80, 49 is Doubtful, 50 is Check and 80 is Normal.
TEST_P(ConfidenceBands, SplitAtTheThresholds) {
    const BandCase& c = GetParam();
    EXPECT_EQ(confidenceBand(c.prob, c.doubtfulThreshold, c.checkThreshold), c.band)
        << "prob " << c.prob << " with thresholds " << c.doubtfulThreshold << " and " << c.checkThreshold;
}

INSTANTIATE_TEST_SUITE_P(Probs, ConfidenceBands,
                         ::testing::Values(BandCase{0, 50, 80, ConfidenceBand::Doubtful},
                                           BandCase{49, 50, 80, ConfidenceBand::Doubtful},
                                           BandCase{50, 50, 80, ConfidenceBand::Check},
                                           BandCase{79, 50, 80, ConfidenceBand::Check},
                                           BandCase{80, 50, 80, ConfidenceBand::Normal},
                                           BandCase{100, 50, 80, ConfidenceBand::Normal},
                                           BandCase{29, 30, 60, ConfidenceBand::Doubtful},
                                           BandCase{30, 30, 60, ConfidenceBand::Check},
                                           BandCase{60, 30, 60, ConfidenceBand::Normal}));

// A fresh index uses 50 and 80, the thresholds the other cases here rely on.
TEST(ConfidenceBands, StartValues) {
    DoubtfulTurns index;
    EXPECT_EQ(index.doubtfulThreshold(), 50);
    EXPECT_EQ(index.checkThreshold(), 80);
}

// Turns 1 and 4 of six hold a doubtful word.
class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        // At the start thresholds only the 12 in turn 1 and the 49 in turn 4 lie under 50. The 50
        // in turn 3 is only Check, and turn 2 has no words.
        makeTranscript(doc, {{"90"}, {"95", "12"}, {}, {"50", "80"}, {"49"}, {"99", "97"}});
        index.rebuild(doc);
    }
    TranscriptDocument doc;
    DoubtfulTurns index;
};

struct StepCase {
    int from;
    int next;
    int previous;
};

class NavigationSteps : public Navigation, public ::testing::WithParamInterface<StepCase> {};

// Steps skip the starting turn: from 1 both directions give 4, and from 4 the next step wraps
// round to 1.
TEST_P(NavigationSteps, WrapAroundAtTheEnds) {
    EXPECT_EQ(index.nextDoubtful(GetParam().from), GetParam().next) << "from turn " << GetParam().from;
    EXPECT_EQ(index.previousDoubtful(GetParam().from), GetParam().previous)
        << "from turn " << GetParam().from;
}

INSTANTIATE_TEST_SUITE_P(FromEveryTurn, NavigationSteps,
                         ::testing::Values(StepCase{0, 1, 4}, StepCase{1, 4, 4}, StepCase{2, 4, 1},
                                           StepCase{3, 4, 1}, StepCase{4, 1, 1}, StepCase{5, 1, 4}));

TEST_F(Navigation, CountsPerTurn) {
    EXPECT_EQ(index.turnCount(), 6);
    EXPECT_EQ(index.doubtfulTurnCount(), 2);
    EXPECT_EQ(index.doubtfulCount(1), 1);
    EXPECT_EQ(index.doubtfulCount(3), 0);
    EXPECT_EQ(index.doubtfulCount(4), 1);
    // Indexes outside 0 to turnCount minus 1 throw IndexError rather than giving 0.
    EXPECT_THROW(index.doubtfulCount(6), IndexError);
    EXPECT_THROW(index.doubtfulCount(-1), IndexError);
}

TEST_F(Navigation, UpdateTurnFollowsAChangedProb) {
    // Turn 3's 80 becomes 20, so turn 3 joins the doubtful turns. Then turn 1's only doubtful word
    // becomes 88, leaving turns 3 and 4, and stepping back from 3 wraps round to 4.
    setProb(doc, 3, 1, 20);
    index.updateTurn(doc, 3);
    EXPECT_EQ(index.doubtfulCount(3), 1);
    EXPECT_EQ(index.nextDoubtful(1), 3);
    EXPECT_EQ(index.previousDoubtful(4), 3);

    setProb(doc, 1, 1, 88);
    index.updateTurn(doc, 1);
    EXPECT_EQ(index.doubtfulCount(1), 0);
    EXPECT_EQ(index.nextDoubtful(0), 3);
    EXPECT_EQ(index.previousDoubtful(3), 4);
    EXPECT_EQ(index.doubtfulTurnCount(), 2);
}

TEST_F(Navigation, UpdateTurnAfterTheDialogueChangedRebuilds) {
    // After turn 1 is deleted, updateTurn rebuilds the index. Old turn 4 is now 3, the only
    // doubtful turn, and index 5 is out of range.
    doc.dialogue.deleteAt(1);
    index.updateTurn(doc, 0);
    EXPECT_EQ(index.turnCount(), 5);
    EXPECT_EQ(index.nextDoubtful(0), 3);
    EXPECT_EQ(index.previousDoubtful(0), 3);
    EXPECT_THROW(index.updateTurn(doc, 5), IndexError);
}

TEST_F(Navigation, NewThresholdsCountAgain) {
    // With 81 and 90, both of turn 3's words (50 and 80) are Doubtful. Turn 0's 90 meets the check
    // threshold and is Normal, while 85 falls between and is Check.
    index.setThresholds(doc, 81, 90);
    EXPECT_EQ(index.doubtfulCount(3), 2);
    EXPECT_EQ(index.doubtfulCount(0), 0);
    EXPECT_EQ(index.nextDoubtful(1), 3);
    EXPECT_EQ(index.band(85), ConfidenceBand::Check);
    const std::vector<ConfidenceBand> bands = index.wordBands(doc.dialogue.item(3));
    EXPECT_EQ(bands, (std::vector<ConfidenceBand>{ConfidenceBand::Doubtful, ConfidenceBand::Doubtful}));
}

TEST(DoubtfulTurns, NoDoubtfulTurn) {
    TranscriptDocument doc;
    makeTranscript(doc, {{"90"}, {"85", "99"}});
    DoubtfulTurns index;
    index.rebuild(doc);
    // With no doubtful turn, or no turns at all, both steps give -1.
    EXPECT_EQ(index.nextDoubtful(0), -1);
    EXPECT_EQ(index.previousDoubtful(0), -1);
    EXPECT_EQ(index.doubtfulTurnCount(), 0);

    makeTranscript(doc, {});
    index.rebuild(doc);
    EXPECT_EQ(index.turnCount(), 0);
    EXPECT_EQ(index.nextDoubtful(0), -1);
    EXPECT_EQ(index.previousDoubtful(0), -1);
}

TEST(DoubtfulTurns, TheShownTurnAsTheOnlyDoubtfulOneIsFoundAfterAFullWrap) {
    TranscriptDocument doc;
    makeTranscript(doc, {{"90"}, {"85"}, {"30"}, {"99"}});
    DoubtfulTurns index;
    index.rebuild(doc);
    // The only doubtful turn is found even when starting from itself, after a full round.
    EXPECT_EQ(index.nextDoubtful(2), 2);
    EXPECT_EQ(index.previousDoubtful(2), 2);
    EXPECT_EQ(index.nextDoubtful(3), 2);
    EXPECT_EQ(index.previousDoubtful(0), 2);
}

struct ConfidenceCase {
    const char* name;
    std::vector<TurnProbs> turns;
    bool hasConfidences;
};

class Confidences : public ::testing::TestWithParam<ConfidenceCase> {};

// Only a readable prob other than 0 and 100 counts, 101 included. Unreadable, absent or empty
// probs do not.
TEST_P(Confidences, OnlyProbsOtherThan0And100Count) {
    TranscriptDocument doc;
    makeTranscript(doc, GetParam().turns);
    DoubtfulTurns index;
    index.rebuild(doc);
    EXPECT_EQ(index.hasConfidences(), GetParam().hasConfidences);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, Confidences,
    ::testing::Values(ConfidenceCase{"noTurns", {}, false}, ConfidenceCase{"noWords", {{}, {}}, false},
                      ConfidenceCase{"all100", {{"100", "100"}, {"100"}}, false},
                      ConfidenceCase{"all0", {{"0"}, {"0", "0"}}, false},
                      ConfidenceCase{"0And100", {{"0", "100"}, {}, {"100"}}, false},
                      ConfidenceCase{"unreadableAnd100", {{"100", "x", nullptr, ""}}, false},
                      ConfidenceCase{"one1", {{"0"}, {"100", "1"}}, true},
                      ConfidenceCase{"one99", {{"99", "100"}}, true},
                      ConfidenceCase{"oneAbove100", {{"100", "101"}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DoubtfulTurns, UpdateTurnFindsConfidencesComingAndGoing) {
    TranscriptDocument doc;
    makeTranscript(doc, {{"100"}, {"0", "100"}});
    DoubtfulTurns index;
    index.rebuild(doc);
    ASSERT_FALSE(index.hasConfidences());
    setProb(doc, 1, 1, 73);
    // updateTurn sets hasConfidences when turn 1 gains 73 and clears it when that word goes back
    // to 100.
    index.updateTurn(doc, 1);
    EXPECT_TRUE(index.hasConfidences());
    setProb(doc, 1, 1, 100);
    index.updateTurn(doc, 1);
    EXPECT_FALSE(index.hasConfidences());
}

TEST(DoubtfulTurns, UnreadableProbIsNotDoubtfulAndNothingIsAdded) {
    TranscriptDocument doc;
    makeTranscript(doc, {{"x", nullptr, "", "12"}, {}});
    // A turn as the per-speaker split leaves it: no recognition at all.
    TurnElement bare = doc.dialogue.item(1);
    // A turn with no recognition element has no bands and no doubtful words. Reading it adds
    // nothing, as the unchanged printed tree shows. The probs x, missing and empty stay Normal.
    bare.node().remove_child("recognition");
    const std::string before = treeText(doc);

    DoubtfulTurns index;
    index.rebuild(doc);
    index.updateTurn(doc, 1);
    EXPECT_EQ(index.doubtfulCount(0), 1);
    EXPECT_EQ(index.doubtfulCount(1), 0);
    EXPECT_EQ(index.wordBands(doc.dialogue.item(0)),
              (std::vector<ConfidenceBand>{ConfidenceBand::Normal, ConfidenceBand::Normal,
                                           ConfidenceBand::Normal, ConfidenceBand::Doubtful}));
    EXPECT_TRUE(index.wordBands(bare).empty());
    EXPECT_EQ(treeText(doc), before);
}

TEST(DoubtfulTurns, BandsOfATurnsWords) {
    TranscriptDocument doc;
    makeTranscript(doc, {{"10", "55", "85", "50", "79", "80"}});
    DoubtfulTurns index;
    index.rebuild(doc);
    // At 50 and 80, 10 is Doubtful, 55, 50 and 79 are Check, and 85 and 80 are Normal.
    EXPECT_EQ(
        index.wordBands(doc.dialogue.item(0)),
        (std::vector<ConfidenceBand>{ConfidenceBand::Doubtful, ConfidenceBand::Check, ConfidenceBand::Normal,
                                     ConfidenceBand::Check, ConfidenceBand::Check, ConfidenceBand::Normal}));
}

// A recogniser that gave no scores, then an alignment that added a placeholder: probs 0 and 100
// only, so there is nothing to review by, although every word lies below the doubtful threshold.
TEST(DoubtfulTurns, ImportWithoutScoresThenAlignedHasNoConfidences) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("words-without-scores.json"));
    writeBytes(input, readBytes(testDataPath(QStringLiteral("words-without-scores.json"))));
    TranscriptDocument doc;
    doc.importRecogniserJson(input);
    doc.dialogue.item(0).transcription().setUtterance(QStringLiteral("so we met at the old station"));
    // Aligning against the typed utterance gives seven words, the sixth at prob 100. The other six
    // all count as doubtful, yet hasConfidences stays false because no prob other than 0 and 100
    // is present.
    doc.alignAllTurns();
    const WordList words = doc.dialogue.item(0).recognition().words();
    ASSERT_EQ(words.count(), 7);
    ASSERT_EQ(words.item(5).prob(), 100);

    DoubtfulTurns index;
    index.rebuild(doc);
    EXPECT_FALSE(index.hasConfidences());
    EXPECT_EQ(index.doubtfulCount(0), 6);
}

} // namespace
