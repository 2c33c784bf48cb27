#pragma once

// Small transcripts built in memory for the tests of the document operations and the exports.

#include "document/TranscriptDocument.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <ostream>
#include <vector>

// A text cell of a case table, written as a plain literal or a QString.
struct Text {
    QString value;
    Text() = default;
    Text(const char* text) : value(QString::fromUtf8(text)) {}
    Text(const QString& text) : value(text) {}
};

// One turn: its times, speaker and corrected text, and the recognised words, which the importers
// also copy into the transcription's word list.
struct TurnData {
    TurnData() = default;
    TurnData(std::int32_t start, std::int32_t end, Text speaker, Text text, QStringList recognised = {})
        : start(start), end(end), speaker(speaker.value), text(text.value),
          recognised(std::move(recognised)) {}
    std::int32_t start = 0;
    std::int32_t end = 0;
    QString speaker;
    QString text;
    QStringList recognised;
    friend bool operator==(const TurnData&, const TurnData&) = default;
};

inline void PrintTo(const TurnData& turn, std::ostream* os) {
    *os << turn.start << "-" << turn.end << " [" << turn.speaker.toStdString() << "] \""
        << turn.text.toStdString() << "\"";
    if (!turn.recognised.isEmpty())
        *os << " (" << turn.recognised.join(u' ').toStdString() << ")";
}

// A recognised word numbered nr, at 100 ms × nr, with a confidence of 90.
inline void addWord(WordList words, std::int32_t nr, const QString& text) {
    WordElement word = words.add();
    word.setNr(nr);
    word.setStartMs(100 * nr);
    word.setEndMs(100 * nr + 90);
    word.setProb(90);
    word.setPrefix(QString());
    word.setPostfix(QString());
    word.setNonVerbal(QString());
    word.setText(text);
}

// A new document named fileName holding these turns, each made as an importer makes it; the first
// turn is the current one. A turn without recognised words gets no recognition element.
inline void makeDocument(TranscriptDocument& doc, const std::vector<TurnData>& turns,
                         const QString& fileName = QString()) {
    doc.createNew(fileName);
    for (const TurnData& data : turns) {
        doc.appendTurn();
        TurnElement turn = *doc.currentTurn;
        turn.setStartTime(data.start);
        turn.setEndTime(data.end);
        turn.setSpeakerId(data.speaker);
        if (!data.recognised.isEmpty())
            turn.recognition().setUtterance(data.recognised.join(u' '));
        turn.transcription().setUtterance(data.text);
        for (qsizetype i = 0; i < data.recognised.size(); ++i) {
            addWord(turn.recognition().words(), std::int32_t(i + 1), data.recognised[i]);
            addWord(turn.transcription().words(), std::int32_t(i + 1), data.recognised[i]);
        }
    }
    doc.turnIndex = turns.empty() ? -1 : 0;
    if (!turns.empty())
        doc.currentTurn = doc.dialogue.item(0);
}

// Times, speaker and corrected text of every turn.
inline std::vector<TurnData> turnsOf(const TranscriptDocument& doc) {
    std::vector<TurnData> turns;
    for (int i = 0; i < doc.dialogue.count(); ++i) {
        const TurnElement turn = doc.dialogue.item(i);
        turns.emplace_back(turn.startTime(), turn.endTime(), turn.speakerId(),
                           turn.transcription().utterance());
    }
    return turns;
}

inline QStringList wordTexts(const WordList& words) {
    QStringList texts;
    for (int i = 0; i < words.count(); ++i)
        texts << words.item(i).text();
    return texts;
}

inline std::vector<std::int32_t> wordNumbers(const WordList& words) {
    std::vector<std::int32_t> numbers;
    for (int i = 0; i < words.count(); ++i)
        numbers.push_back(words.item(i).nr());
    return numbers;
}

inline QStringList words(const char* blankSeparated) {
    return QString::fromUtf8(blankSeparated).split(u' ', Qt::SkipEmptyParts);
}
