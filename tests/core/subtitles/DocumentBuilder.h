/*
 * Builds a transcript document in memory from plain turn descriptions, and reads word lists back
 * as texts and numbers so tests can compare them with plain lists.
 */
#pragma once

#include "TestSupport.h"
#include "document/obCXML.h"

#include <QStringList>
#include <cstdint>
#include <ostream>
#include <vector>

// Builds small transcripts in memory for the subtitle and export tests.

inline void addWord(TXMLWordList words, std::int32_t nr, const QString& text) {
    // Word nr n gets 100 × n to 100 × n + 90 ms, so nr 2 spans 200 to 290 ms. A word moved by an
    // alignment or a sort can therefore be recognised by its start time.
    TXMLWord word = words.add();
    word.setNr(nr);
    word.setStartMs(100 * nr);
    word.setEndMs(100 * nr + 90);
    word.setProb(90);
    word.setPrefix(QString());
    word.setPostfix(QString());
    word.setNonVerbal(QString());
    word.setText(text);
}

struct TurnData {
    std::int32_t start = 0;
    std::int32_t end = 0;
    QString speaker;
    QString text;
    QStringList recognised; // also copied into the transcription, as the JSON import does
};

inline void makeDocument(TCXMLfile& doc, const std::vector<TurnData>& turns) {
    doc.maakCXMLfile(QStringLiteral("/tmp/made-in-memory.xml"));
    for (const TurnData& data : turns) {
        doc.maakTurn();
        TXMLTurn turn = *doc.deTurn;
        turn.setStartTime(data.start);
        turn.setEndTime(data.end);
        turn.setSpeakerId(data.speaker);
        // The recognition utterance is the recognised words joined by single blanks. The
        // transcription utterance is the separate text, which may differ from it and so gives the
        // alignment something to do.
        turn.recognition().setUtterance(data.recognised.join(u' '));
        turn.transcription().setUtterance(data.text);
        for (qsizetype i = 0; i < data.recognised.size(); ++i) {
            addWord(turn.recognition().words(), std::int32_t(i + 1), data.recognised[i]);
            addWord(turn.transcription().words(), std::int32_t(i + 1), data.recognised[i]);
        }
    }
    doc.aantalTurns = doc.deDialoog.count();
}

inline QStringList wordTexts(const TXMLWordList& words) {
    QStringList texts;
    for (int i = 0; i < words.count(); ++i)
        texts << words.item(i).text();
    return texts;
}

inline std::vector<std::int32_t> wordNumbers(const TXMLWordList& words) {
    std::vector<std::int32_t> numbers;
    for (int i = 0; i < words.count(); ++i)
        numbers.push_back(words.item(i).nr());
    return numbers;
}

inline QStringList words(const char* blankSeparated) {
    // Empty strings and runs of blanks give no items, so "" yields an empty list and "- -" yields
    // two dash words.
    return QString::fromUtf8(blankSeparated).split(u' ', Qt::SkipEmptyParts);
}
