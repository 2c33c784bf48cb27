/*
 * Drives the command-line tool's document-editing commands (restructure, glue, replace,
 * default-speaker, save) against one shared three-speaker sample and checks the result by
 * reloading the saved XML. Each test goes through the DocumentCli fixture, whose run helper passes
 * the command, the sample as input and out.xml in the fixture's folder as output, followed by any
 * extra arguments. turnLines flattens the reloaded dialogue into one string per turn, so a whole
 * transcript is compared in one assertion. Exit code 0 means success, 1 an invalid input and 2 a
 * usage error, and the failing runs here must leave no output file behind.
 */
#include "DocumentBuilder.h"
#include "TestSupport.h"

#include "document/TranscriptElements.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each turn of a transcript file as "start-end speaker|text", the text's line breaks shown as "/".
QStringList turnLines(const QString& fileName) {
    // Reloads the file from disk, so the lines show what was actually written and not any
    // in-memory state.
    const DialogueElement dialogue = loadConversation(fileName).dialogue();
    QStringList lines;
    for (int i = 0; i < dialogue.count(); ++i) {
        const TurnElement turn = dialogue.item(i);
        QString text = turn.transcription().utterance();
        // Only CRLF pairs become "/", so each turn stays on one line; e.g. "hello all \r\n[SP_2 -
        // Bob]\r\n yes" gives "hello all /[SP_2 - Bob]/ yes", as the replace test expects.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("/"));
        // Speaker ID and text are filled in by one two-argument arg call, so a "%" sequence inside
        // the speaker ID is not replaced by the text.
        lines << QStringLiteral("%1-%2 %3|%4")
                     .arg(turn.startTime())
                     .arg(turn.endTime())
                     .arg(turn.speakerId(), text);
    }
    return lines;
}

// run places the sample and out.xml right after the command word and before the command's own
// arguments.
class DocumentCli : public TempFolderTest {
protected:
    QString input() const { return testDataPath(QStringLiteral("three-speakers.xml")); }
    QString output() const { return path("out.xml"); }
    CliResult run(const QString& command, const QStringList& rest) {
        return runCli(QStringList{command, input(), output()} + rest);
    }
};

// A plain restructure, without --step or --raw, prints nothing on stdout and splits Anna's first
// turn at 9059, handing Bob's inline "yes" a turn of its own.
TEST_F(DocumentCli, RestructureRunsAllThreeStepsAndSavesTheShownTurnAsSplit) {
    const CliResult result = run(QStringLiteral("restructure"), {});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_EQ(turnLines(output()), texts({"0-9059 SP_1 - Anna|hello everyone", "9059-11000 SP_2 - Bob|yes",
                                          "11000-15000 [SP_2 - Bob]|and more kat",
                                          "15000-16000 [sp_3 - carl]|kat, kat", "16000-17000 X|de katten"}));
    const DialogueElement dialogue = loadConversation(output()).dialogue();
    // The turn split off the first one carries ID "2" and sequenceNr 2, matching its new position.
    EXPECT_EQ(dialogue.item(1).id(), QStringLiteral("2"));
    EXPECT_EQ(dialogue.item(1).sequenceNr(), 2);
}

TEST_F(DocumentCli, RestructureRunsOneStep) {
    // Read against the sample's five turns (0-10000 Anna with Bob's "yes" inline, an empty
    // 10000-12000 Bob turn, 12000-15000 Bob, 15000-16000, 16000-17000): delete-empty drops the
    // empty turn and moves the boundary to 11000, the middle of its span; per-speaker splits the
    // first turn at 8235; glue-same merges the two Bob turns into 10000-15000.
    const struct {
        const char* step;
        QStringList turns;
    } cases[] = {
        {"delete-empty", texts({"0-11000 SP_1 - Anna|hello everyone [SP_2 - Bob] yes",
                                "11000-15000 [SP_2 - Bob]|and more kat", "15000-16000 [sp_3 - carl]|kat, kat",
                                "16000-17000 X|de katten"})},
        {"per-speaker", texts({"0-8235 SP_1 - Anna|hello everyone", "8235-10000 SP_2 - Bob|yes",
                               "10000-12000 [SP_2 - Bob]|", "12000-15000 [SP_2 - Bob]|and more kat",
                               "15000-16000 [sp_3 - carl]|kat, kat", "16000-17000 X|de katten"})},
        {"glue-same", texts({"0-10000 SP_1 - Anna|hello everyone [SP_2 - Bob] yes",
                             "10000-15000 [SP_2 - Bob]| and more kat", "15000-16000 [sp_3 - carl]|kat, kat",
                             "16000-17000 X|de katten"})},
    };
    for (const auto& c : cases) {
        const CliResult result = run(QStringLiteral("restructure"), texts({"--step", c.step, "--raw"}));
        ASSERT_EQ(result.exitCode, 0) << c.step << ": " << result.err.toStdString();
        EXPECT_EQ(turnLines(output()), c.turns) << c.step;
    }
    // An unknown step name is a usage error, exit code 2.
    const CliResult result = run(QStringLiteral("restructure"), texts({"--step", "everything"}));
    EXPECT_EQ(result.exitCode, 2);
}

// A transcript whose turns are all one speaker's, as a recogniser without speakers gives it.
TEST_F(DocumentCli, RestructureKeepsEveryRecognisedWord) {
    // Built in memory instead of taken from test data: three turns of speaker S, each with its own
    // recognised word list.
    TranscriptDocument doc;
    makeDocument(doc,
                 {{0, 1000, "S", "one two", texts({"one", "two"})},
                  {1000, 2000, "S", "three", texts({"three"})},
                  {2000, 3000, "S", "four five", texts({"four", "five"})}},
                 path("one-speaker.xml"));
    // The file must exist on disk before the tool runs, since the tool reads it by the relative
    // name below.
    doc.writeFile(doc.fileName);
    // Run with the fixture folder as working directory, so the relative names one-speaker.xml and
    // out.xml resolve there and out.xml is the file output() names.
    const CliResult result = runCli(texts({"restructure", "one-speaker.xml", "out.xml"}), dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const DialogueElement dialogue = loadConversation(output()).dialogue();
    // The three same-speaker turns end up as one, and its recognition keeps all five words in
    // order, not just those of the first turn.
    ASSERT_EQ(dialogue.count(), 1);
    const RecognitionElement recognition = dialogue.item(0).recognition();
    EXPECT_EQ(recognition.utterance(), QStringLiteral("one two three four five"));
    QStringList words;
    for (int i = 0; i < recognition.words().count(); ++i)
        words << recognition.words().item(i).text();
    EXPECT_EQ(words, texts({"one", "two", "three", "four", "five"}));
}

// Turns are numbered from 1, so gluing turn 4 to its previous turn and turn 3 to its next turn
// join the same pair, and both outputs must match byte for byte.
TEST_F(DocumentCli, GlueEitherWayGivesTheSameTranscript) {
    ASSERT_EQ(run(QStringLiteral("glue"), texts({"4", "prev"})).exitCode, 0);
    const QByteArray withPrev = readBytes(output());
    const CliResult result = run(QStringLiteral("glue"), texts({"3", "next"}));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The second run overwrites out.xml, so this compares the second result with the first.
    EXPECT_EQ(readBytes(output()), withPrev);
    // The glued text is what gets saved, not the text the shown turn had before.
    EXPECT_EQ(turnLines(output()).value(2), QStringLiteral("12000-16000 [SP_2 - Bob]|and more kat kat, kat"));
    // Five turns with two of them merged leave four, e.g. 12000-15000 and 15000-16000 become
    // 12000-16000.
    EXPECT_EQ(turnLines(output()).size(), 4);
}

// The reference is what save writes for the untouched sample, so any formatting that saving alone
// introduces does not count as a change.
TEST_F(DocumentCli, GlueBeyondTheEndsSavesTheDocumentUnchanged) {
    ASSERT_EQ(runCli({QStringLiteral("save"), input(), dir.filePath(QStringLiteral("saved.xml"))}).exitCode,
              0);
    const QByteArray saved = readBytes(dir.filePath(QStringLiteral("saved.xml")));
    // Turn 1 has no previous turn and turn 5, the last of five, no next; both are no-ops that
    // still exit 0 and write the output.
    for (const auto& [turn, direction] : {std::pair{"1", "prev"}, std::pair{"5", "next"}}) {
        const CliResult result = run(QStringLiteral("glue"), texts({turn, direction}));
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(readBytes(output()), saved) << turn << " " << direction;
    }
}

// Out-of-range turns, including one too large for a 32-bit int, are invalid input (1) with a
// message giving the turn count; a turn that is no number and an unknown direction are usage
// errors (2).
TEST_F(DocumentCli, GlueOnATurnThatDoesNotExistIsAnInvalidInputAndOnANonNumberAUsageError) {
    const struct {
        const char* turn;
        const char* direction;
        int exitCode;
        const char* message;
    } cases[] = {
        {"6", "next", 1, "Turn 6 does not exist: \"%1\" has 5 turns"},
        {"0", "prev", 1, "Turn 0 does not exist: \"%1\" has 5 turns"},
        {"-3", "prev", 1, "Turn -3 does not exist: \"%1\" has 5 turns"},
        {"99999999999", "prev", 1, "does not exist: \"%1\" has 5 turns"},
        {"two", "prev", 2, "TURN must be a number: \"two\""},
        {"2", "sideways", 2, "the direction must be prev or next"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        const CliResult result = run(QStringLiteral("glue"), texts({c.turn, c.direction}));
        EXPECT_EQ(result.exitCode, c.exitCode);
        // %1 in each expected message is filled with the input path, so the message must name the
        // file.
        EXPECT_TRUE(QString::fromUtf8(result.err).contains(QString::fromUtf8(c.message).arg(input())))
            << result.err.toStdString();
        // No case may create out.xml, whatever its exit code.
        EXPECT_FALSE(QFile::exists(output()));
    }
}

// Search and replacement text are trimmed of surrounding whitespace, as the logged quotes show;
// the count 3 is one "kat" in turn 3 plus two in turn 4, while "katten" in turn 5 is left alone,
// so only whole words are replaced.
TEST_F(DocumentCli, ReplaceLogsTheCountAndKeepsTheChangeInTheShownTurn) {
    CliResult result = run(QStringLiteral("replace"), texts({" kat\t", "poes "}));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QByteArray("3 replacements of \"kat\" by \"poes\"\n"));
    EXPECT_EQ(turnLines(output()).mid(2),
              texts({"12000-15000 [SP_2 - Bob]|and more poes", "15000-16000 [sp_3 - carl]|poes, poes",
                     "16000-17000 X|de katten"}));

    // This run reads the sample again, not the first run's output.
    result = run(QStringLiteral("replace"), texts({"everyone", "all"}));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QByteArray("1 replacements of \"everyone\" by \"all\"\n"));
    // The line breaks around the inline speaker marker survive the replacement, shown here as "/".
    EXPECT_EQ(turnLines(output()).value(0),
              QStringLiteral("0-10000 SP_1 - Anna|hello all /[SP_2 - Bob]/ yes"));
}

// Row 2 is the second speaker row: only it gets context DEFAULT, and the other two rows keep an
// empty context.
TEST_F(DocumentCli, DefaultSpeakerMarksTheRowAndRewritesUnlistedSpeakers) {
    const CliResult result = run(QStringLiteral("default-speaker"), texts({"2"}));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const ConversationElement saved = loadConversation(output());
    const SpeakerList speakers = saved.speakers();
    ASSERT_EQ(speakers.count(), 3);
    EXPECT_EQ(texts({"", "DEFAULT", ""}), QStringList({speakers.item(0).context(), speakers.item(1).context(),
                                                       speakers.item(2).context()}));
    QStringList speakerIds;
    // section(' ', 1) keeps everything after the first space, then section('|', 0, 0) cuts at the
    // bar, giving the speaker ID with its inner spaces, e.g. "SP_1 - Anna".
    for (const QString& line : turnLines(output()))
        speakerIds << line.section(u' ', 1).section(u'|', 0, 0);
    // Only the last turn's speaker X changes, to "SP_2 - Bob"; the bracketed and lower-case IDs
    // stay as they were.
    EXPECT_EQ(speakerIds,
              texts({"SP_1 - Anna", "[SP_2 - Bob]", "[SP_2 - Bob]", "[sp_3 - carl]", "SP_2 - Bob"}));
    // The rewrite reads ID and name of the fresh speaker elements before the table is written.
    EXPECT_TRUE(readBytes(output()).contains("<speaker id=\"SP_2\" name=\"Bob\" sex=\"male\" role="))
        << readBytes(output()).toStdString();

    // A row that does not exist is an invalid input; one that is no number a usage error.
    for (const auto& [row, exitCode] : {std::pair{"4", 1}, std::pair{"0", 1}, std::pair{"two", 2}}) {
        // Rows count from 1, so row 4 of three and row 0 are invalid input with the speaker count
        // in the message, and "two" is a usage error; none may create bad.xml.
        const CliResult bad =
            runCli(QStringList{QStringLiteral("default-speaker"), input(),
                               dir.filePath(QStringLiteral("bad.xml")), QString::fromUtf8(row)});
        EXPECT_EQ(bad.exitCode, exitCode) << row;
        // Only invalid input is checked for the message; usage errors are checked by exit code
        // alone.
        if (exitCode == 1) {
            EXPECT_TRUE(bad.err.contains("does not exist: \"" + input().toUtf8() + "\" has 3 speakers"))
                << bad.err.toStdString();
        }
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("bad.xml"))));
    }
}

// The input has a turn whose startTime is 1.5; every command that parses turn times must exit 1,
// name the attribute, turn 2 and the file path, and write nothing.
TEST_F(DocumentCli, ABadTurnTimeNamesFileAttributeAndTurnAndWritesNothing) {
    const QString bad = testDataPath(QStringLiteral("turn-start-time-not-a-number.xml"));
    // The message names the file even where a turn number or search text occurs in it.
    const QStringList commands[] = {texts({"restructure"}), texts({"restructure", "--step", "glue-same"}),
                                    texts({"glue", "3", "prev"}), texts({"glue", "2", "next"}),
                                    texts({"replace", "a", "b"})};
    for (const QStringList& command : commands) {
        // Input and output follow the command word, and the command's own arguments come after
        // them.
        QStringList args{command.first(), bad, output()};
        args += command.mid(1);
        const CliResult result = runCli(args);
        EXPECT_EQ(result.exitCode, 1) << command.join(u' ').toStdString();
        const QString err = QString::fromUtf8(result.err);
        EXPECT_TRUE(err.contains(
            QStringLiteral("'1.5' is not a valid integer value for attribute \"startTime\" of turn 2")))
            << err.toStdString();
        EXPECT_TRUE(err.contains(bad)) << err.toStdString();
        EXPECT_FALSE(QFile::exists(output()));
    }
}

} // namespace
