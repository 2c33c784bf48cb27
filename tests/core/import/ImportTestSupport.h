#pragma once

#include "TestSupport.h"
#include "common/Errors.h"
#include "document/TranscriptDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Import tests write the transcript beside the input, so every input is copied into a fresh
// folder first.
class ImportTest : public TempFolderTest {
protected:
    QString writeInput(const QString& name, const QByteArray& content) {
        const QString target = path(name);
        writeBytes(target, content);
        return target;
    }

    // A document open before the import, with a file of its own, to show that a failed import
    // leaves both alone.
    void openPrevious(TranscriptDocument& doc) {
        doc.createNew(path(QStringLiteral("previous.xml")));
        doc.appendTurn();
        doc.currentTurn->setSpeakerId(QStringLiteral("previous speaker"));
        doc.writeFile(doc.fileName);
        previousBytes = readBytes(doc.fileName);
    }
    void expectPreviousIntact(const TranscriptDocument& doc) {
        EXPECT_EQ(doc.fileName, path(QStringLiteral("previous.xml")));
        ASSERT_EQ(doc.dialogue.count(), 1);
        EXPECT_EQ(doc.dialogue.item(0).speakerId(), QStringLiteral("previous speaker"));
        EXPECT_EQ(doc.turnCount(), 1);
        EXPECT_EQ(readBytes(doc.fileName), previousBytes);
    }
    QByteArray previousBytes;

    struct Failure {
        QString input;
        QString expectedInMessage;
    };
    // Each input fails with an error that names the file and the failed check; nothing is written
    // and the document that was open stays as it was.
    template <size_t N>
    void expectFailedImports(void (TranscriptDocument::*import)(const QString&), const Failure (&cases)[N]) {
        for (const Failure& c : cases) {
            SCOPED_TRACE(c.input.toStdString());
            TranscriptDocument doc;
            openPrevious(doc);
            const QStringList before = files();
            try {
                (doc.*import)(c.input);
                ADD_FAILURE() << "no error";
            } catch (const QuilletError& error) {
                EXPECT_TRUE(error.message().contains(c.input)) << error.message().toStdString();
                EXPECT_TRUE(error.message().contains(c.expectedInMessage)) << error.message().toStdString();
            }
            EXPECT_EQ(files(), before);
            expectPreviousIntact(doc);
        }
    }
};

struct WordValues {
    int nr;
    int startMs;
    int endMs;
    int prob;
    QString text;
    friend bool operator==(const WordValues&, const WordValues&) = default;
    friend std::ostream& operator<<(std::ostream& os, const WordValues& w) {
        return os << "{" << w.nr << ", " << w.startMs << ", " << w.endMs << ", " << w.prob << ", "
                  << w.text.toStdString() << "}";
    }
};

inline std::vector<WordValues> wordsOf(const WordList& list) {
    std::vector<WordValues> words;
    for (int i = 0; i < list.count(); ++i) {
        const WordElement w = list.item(i);
        words.push_back({w.nr(), w.startMs(), w.endMs(), w.prob(), w.text()});
    }
    return words;
}

// What one imported turn is expected to hold: speaker, recognised text (the transcription starts as
// the same text), times and the recognised words.
struct TurnShape {
    QString speaker;
    QString utterance;
    int start;
    int end;
    std::vector<WordValues> words;
};

inline void expectTurnShapes(const TranscriptDocument& doc, const std::vector<TurnShape>& turns) {
    ASSERT_EQ(doc.dialogue.count(), int(turns.size()));
    for (size_t i = 0; i < turns.size(); ++i) {
        SCOPED_TRACE(i);
        const TurnElement turn = doc.dialogue.item(int(i));
        const TurnShape& expected = turns[i];
        EXPECT_EQ(turn.speakerId(), expected.speaker);
        EXPECT_EQ(turn.recognition().utterance(), expected.utterance);
        EXPECT_EQ(turn.transcription().utterance(), expected.utterance);
        EXPECT_EQ(turn.startTime(), expected.start);
        EXPECT_EQ(turn.endTime(), expected.end);
        EXPECT_EQ(wordsOf(turn.recognition().words()), expected.words);
    }
}
