#pragma once

// Small in-memory transcripts for the tests of the dialogue operations.

#include "DocumentBuilder.h"
#include "TestSupport.h"
#include "document/TranscriptDocument.h"

#include <QString>
#include <QVector>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace dialoguetest {

using Turn = TurnData;

// The whole tree as it would be written.
inline std::string serialized(const TranscriptDocument& doc) {
    struct Writer : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } writer;
    doc.conversation.documentData()->save(writer);
    return writer.text;
}

inline const QStringList& annaAndBob() {
    static const QStringList markers{QStringLiteral("[SP_1 - Anna]"), QStringLiteral("[SP_2 - Bob]")};
    return markers;
}

} // namespace dialoguetest
