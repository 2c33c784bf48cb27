/*
 * Tests searchAndReplace, which replaces whole-word occurrences of a search text in the
 * transcription utterances and returns how many it replaced. The table runs a single-turn document
 * for each case. The last test checks counting across the turns of a file, and that untouched
 * turns and the recognition stay as they were read.
 */
#include "DialogueFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct ReplaceCase {
    const char* name;
    Text before;
    Text search;
    Text replacement;
    Text after;
    int count;
};

class ReplaceWholeWords : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceWholeWords, ReplacesOnlyBetweenBoundaries) {
    const ReplaceCase& c = GetParam();
    TranscriptDocument doc;
    makeDocument(doc, {{0, 1000, "A", c.before}});
    EXPECT_EQ(doc.searchAndReplace(c.search.value, c.replacement.value), c.count);
    EXPECT_EQ(doc.dialogue.item(0).transcription().utterance().toStdString(), c.after.value.toStdString());
}

// A match needs, on each side, the start or end of the text, a blank, or one of , . ? !. Newline,
// tab, ; : " - ( and ' do not count, and case must match. In katkat kat, the first kat is followed
// by k and the second is preceded by t, so only the third is replaced. Inserted replacements are
// not searched again.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceWholeWords,
    testing::Values(
        ReplaceCase{"WordAndLongerWord", "de kat en de katten", "kat", "hond", "de hond en de katten", 1},
        ReplaceCase{"StartAndEndOfText", "kat zag kat", "kat", "hond", "hond zag hond", 2},
        ReplaceCase{"InsideAfterAFalseStart", "katkat kat", "kat", "hond", "katkat hond", 1},
        ReplaceCase{"FollowedByBoundaryPunctuation", "kat, kat. kat? kat!", "kat", "hond",
                    "hond, hond. hond? hond!", 4},
        ReplaceCase{"PrecededByBoundaryPunctuation", ",kat .kat ?kat !kat", "kat", "x", ",x .x ?x !x", 4},
        ReplaceCase{"FollowedByOtherCharacters", "kat\nkat;kat:kat\"kat\tkat-", "kat", "hond",
                    "kat\nkat;kat:kat\"kat\tkat-", 0},
        ReplaceCase{"PrecededByOtherCharacters", "(kat 'kat -kat", "kat", "hond", "(kat 'kat -kat", 0},
        ReplaceCase{"CaseMustMatch", "Kat KAT", "kat", "hond", "Kat KAT", 0},
        ReplaceCase{"Phrase", "zag de kat, de katten", "de kat", "het dier", "zag het dier, de katten", 1},
        ReplaceCase{"EmptyReplacementLeavesBothBlanks", "a kat b", "kat", "", "a  b", 1},
        ReplaceCase{"ReplacementHoldingTheSearchIsNotSearchedAgain", "kat kat", "kat", "kat kat",
                    "kat kat kat kat", 2},
        ReplaceCase{"SameTextCountsEveryOccurrence", "kat kat", "kat", "kat", "kat kat", 2},
        ReplaceCase{"EmptySearchFindsNothing", "a b", "", "x", "a b", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(searchAndReplace, CountsOverAllTurnsAndRewritesOnlyChangedOnes) {
    TranscriptDocument doc;
    doc.readFile(testDataPath(QStringLiteral("cdata-utterance.xml")));
    // Puts the cursor on the turn without matches, to check that replacing leaves it there.
    doc.turnIndex = 1;
    doc.currentTurn = doc.dialogue.item(1);
    EXPECT_EQ(doc.searchAndReplace(QStringLiteral("kat"), QStringLiteral("poes")), 3);
    EXPECT_EQ(doc.dialogue.item(0).transcription().utterance(), QStringLiteral("de poes, de poes"));
    EXPECT_EQ(doc.dialogue.item(2).transcription().utterance(), QStringLiteral("poes"));
    // The untouched turn keeps its text exactly as the file held it, and the recognition is not searched.
    const pugi::xml_node untouched = doc.dialogue.item(1).node().child("transcription").child("utterance");
    // Its utterance is still a CDATA node, which shows this turn was not rewritten.
    EXPECT_EQ(untouched.first_child().type(), pugi::node_cdata);
    EXPECT_EQ(doc.dialogue.item(0).recognition().utterance(), QStringLiteral("de kat"));
    EXPECT_EQ(doc.currentTurn->node(), doc.dialogue.item(1).node());
}

} // namespace
