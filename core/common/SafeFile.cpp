#include "common/SafeFile.h"

#include "common/Errors.h"

#include <QFile>
#include <QSaveFile>

void writeFileAtomically(const QString& fileName, const std::function<void(QIODevice&)>& writeContent) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Cannot create \"%1\": %2").arg(fileName, file.errorString()));
    writeContent(file);
    if (file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, reason));
    }
    if (!file.commit())
        throw FileError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, file.errorString()));
}

void writeFileAtomically(const QString& fileName, const QByteArray& content) {
    writeFileAtomically(fileName, [&](QIODevice& device) { device.write(content); });
}

QByteArray readWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, file.errorString()));
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    return content;
}
