#pragma once

// Small in-memory transcripts for the tests of the dialogue operations.

#include "document/obCXML.h"

#include <QString>
#include <QVector>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace dialoguetest {

// A text cell of a case table, written as a plain literal or a QString.
struct Text {
    QString value;
    Text(const char* text) : value(QString::fromUtf8(text)) {}
    Text(const QString& text) : value(text) {}
};

struct Turn {
    Turn() = default;
    Turn(std::int32_t start, std::int32_t end, Text speaker, Text text)
        : start(start), end(end), speaker(speaker.value), text(text.value) {}
    std::int32_t start = 0;
    std::int32_t end = 0;
    QString speaker;
    QString text;
    friend bool operator==(const Turn&, const Turn&) = default;
};

inline void PrintTo(const Turn& turn, std::ostream* os) {
    *os << turn.start << "-" << turn.end << " [" << turn.speaker.toStdString() << "] \""
        << turn.text.toStdString() << "\"";
}

// A new document holding these turns, each made as an importer makes it.
inline void makeDocument(TCXMLfile& doc, const QVector<Turn>& turns) {
    doc.maakCXMLfile(QString());
    for (const Turn& turn : turns) {
        doc.maakTurn();
        doc.deTurn->setStartTime(turn.start);
        doc.deTurn->setEndTime(turn.end);
        doc.deTurn->setSpeakerId(turn.speaker);
        doc.deTurn->transcription().setUtterance(turn.text);
    }
    doc.aantalTurns = doc.deDialoog.count();
    doc.turnNum = turns.isEmpty() ? -1 : 0;
    if (!turns.isEmpty())
        doc.deTurn = doc.deDialoog.item(0);
}

inline QVector<Turn> turnsOf(const TCXMLfile& doc) {
    QVector<Turn> turns;
    for (int i = 0; i < doc.deDialoog.count(); ++i) {
        const TXMLTurn turn = doc.deDialoog.item(i);
        turns.push_back(
            {turn.startTime(), turn.endTime(), turn.speakerId(), turn.transcription().utterance()});
    }
    return turns;
}

// The whole tree as it would be written.
inline std::string serialized(const TCXMLfile& doc) {
    struct Writer : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } writer;
    doc.deConversatie.documentData()->save(writer);
    return writer.text;
}

inline QStringList texts(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* text : list)
        result << QString::fromUtf8(text);
    return result;
}

inline const QStringList& annaAndBob() {
    static const QStringList markers{QStringLiteral("[SP_1 - Anna]"), QStringLiteral("[SP_2 - Bob]")};
    return markers;
}

} // namespace dialoguetest
