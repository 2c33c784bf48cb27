#pragma once

#include "common/Errors.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

// The readers take file names, so each input is written to a file in memory-backed /dev/shm.
inline QString fuzzFile(const char* suffix) {
    return QStringLiteral("/dev/shm/quillet-fuzz-%1%2").arg(getpid()).arg(QString::fromLatin1(suffix));
}

inline QString writeFuzzInput(const std::uint8_t* data, size_t size, const char* suffix) {
    const QString name = fuzzFile(suffix);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    return name;
}

// A reader may refuse its input with one of the program's errors; anything else (another
// exception, a crash, a sanitizer report) is a fault.
template <class Function> void expectCleanOutcome(Function&& function) {
    try {
        function();
    } catch (const QuilletError&) {
    }
}
