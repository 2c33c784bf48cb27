/*
 * Writes files so that a failed write leaves the old content in place, and reads input files
 * within a size limit. Regular files and names that do not exist yet go through QSaveFile, which
 * replaces the target only on commit. Devices and pipes are written in place instead. On both
 * paths the writer gets a ShortWriteDetector around the real file, and its flag together with the
 * file's own error decides whether the write failed.
 */
#include "common/SafeFile.h"

#include "common/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Passes writes on to the file and remembers any write that did not take all its bytes: a file
// that hits its size limit or a full disk part-way through one write reports the short count
// without an error.
class ShortWriteDetector : public QIODevice {
public:
    explicit ShortWriteDetector(QIODevice& target) : target_(target) {
        // Opened unbuffered, so each write reaches writeData at once and the call that made a
        // short write is the one that sees it.
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool failed() const { return failed_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // After the first short write every later write fails as well, so no bytes land after a
        // gap.
        if (failed_)
            return -1;
        const qint64 written = target_.write(data, size);
        if (written != size) {
            failed_ = true;
            return -1;
        }
        return written;
    }

private:
    QIODevice& target_;
    bool failed_ = false;
};

// A device or pipe (/dev/stdout, a FIFO) cannot be replaced by a rename, and must not be: it is
// written in place.
void writeInPlace(const QString& fileName, const std::function<void(QIODevice&)>& writeContent) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, file.errorString()));
    ShortWriteDetector checked(file);
    writeContent(checked);
    // The file is flushed only when nothing has failed yet. The error state is checked again after
    // the flush, because the flush can fail on its own.
    if (!checked.failed() && file.error() == QFileDevice::NoError)
        file.flush();
    if (checked.failed() || file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, file.errorString()));
}

} // namespace

void writeFileAtomically(const QString& fileName, const std::function<void(QIODevice&)>& writeContent) {
    const QFileInfo target(fileName);
    // Only something that exists and is neither a regular file nor a folder is written in place; a
    // missing name goes through QSaveFile.
    if (target.exists() && !target.isFile() && !target.isDir()) {
        writeInPlace(fileName, writeContent);
        return;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Cannot create \"%1\": %2").arg(fileName, file.errorString()));
    ShortWriteDetector checked(file);
    writeContent(checked);
    if (checked.failed() || file.error() != QFileDevice::NoError) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("the disk is full or the file too large");
        // Discards the temporary file, so the target keeps its old content.
        file.cancelWriting();
        throw FileError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, reason));
    }
    if (!file.commit())
        throw FileError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, file.errorString()));
}

void writeFileAtomically(const QString& fileName, const QByteArray& content) {
    // The count that write returns is not checked here; the detector records a short write.
    writeFileAtomically(fileName, [&](QIODevice& device) { device.write(content); });
}

void writePrivateFileAtomically(const QString& fileName, const QByteArray& content) {
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(fileName);
    if (file.exists()) {
        if (!file.setPermissions(ownerOnly))
            throw FileError(QStringLiteral("Cannot protect \"%1\": %2").arg(fileName, file.errorString()));
    } else {
        // Made empty with the narrow permissions first: the replacing write keeps them.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
            throw FileError(QStringLiteral("Cannot create \"%1\": %2").arg(fileName, file.errorString()));
        file.close();
    }
    writeFileAtomically(fileName, content);
}

void checkInputFileSize(const QString& fileName) {
    const QFileInfo info(fileName);
    // Only regular files are limited, so devices pass. Sizes show in whole MiB, rounded down:
    // 300000000 bytes show as 286 MB.
    if (info.isFile() && info.size() > maxInputFileSize)
        throw FileError(QStringLiteral("\"%1\" is too large to open: %2 MB, at most %3 MB")
                            .arg(fileName)
                            .arg(info.size() >> 20)
                            .arg(maxInputFileSize >> 20));
}

QByteArray readWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, file.errorString()));
    // Checked after opening, so a file that cannot be opened reports that instead of its size. The
    // check also comes before readAll loads the file.
    checkInputFileSize(fileName);
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    return content;
}
