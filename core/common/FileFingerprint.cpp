/*
 * Records what a file held on disk and compares it later, so a save can tell whether another
 * program changed or removed the file. statOf supplies the absolute name, existence, size and
 * time, and the content hash comes either from bytes already in memory or from reading the file.
 * diskChangeSince compares the cheap stat data first and reads the file only when the size matches
 * but the time differs.
 */
#include "common/FileFingerprint.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <optional>

namespace {

// The bytes are hashed in pieces of this size, whether they are in memory or read from the file,
// so that both give the same value.
constexpr qsizetype hashPiece = qsizetype(1) << 20;

// Each 1 << 20 byte piece is hashed with the previous result as its seed. An empty array returns
// the seed 0, which is the same value hashOfFile gives for an empty file.
size_t hashPieces(QByteArrayView bytes, size_t seed) {
    for (qsizetype at = 0; at < bytes.size(); at += hashPiece)
        seed = qHash(QByteArrayView(bytes.data() + at, std::min(hashPiece, bytes.size() - at)), seed);
    return seed;
}

FileFingerprint statOf(const QString& fileName) {
    const QFileInfo info(fileName);
    FileFingerprint fingerprint;
    fingerprint.fileName = info.absoluteFilePath();
    fingerprint.exists = info.exists();
    if (fingerprint.exists) {
        fingerprint.size = info.size();
        fingerprint.modified = info.lastModified();
    }
    return fingerprint;
}

// The hash of the file's bytes, or nothing when it cannot be read.
std::optional<size_t> hashOfFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray piece(hashPiece, Qt::Uninitialized);
    size_t hash = 0;
    for (;;) {
        qint64 filled = 0;
        // A read may return fewer bytes than asked, so the piece is filled to its full size before
        // hashing. This keeps the piece boundaries the same as in hashPieces.
        while (filled < hashPiece) {
            const qint64 read = file.read(piece.data() + filled, hashPiece - filled);
            if (read < 0)
                return std::nullopt;
            if (read == 0)
                break;
            filled += read;
        }
        if (filled == 0)
            break;
        hash = qHash(QByteArrayView(piece.constData(), filled), hash);
        if (filled < hashPiece)
            break;
    }
    return hash;
}

} // namespace

FileFingerprint fingerprintOfBytes(const QString& fileName, QByteArrayView bytes) {
    FileFingerprint fingerprint = statOf(fileName);
    fingerprint.contentHash = hashPieces(bytes, 0);
    return fingerprint;
}

FileFingerprint readFingerprint(const QString& fileName) {
    FileFingerprint fingerprint = statOf(fileName);
    // A file that exists but cannot be read gets the hash 0.
    if (fingerprint.exists)
        fingerprint.contentHash = hashOfFile(fileName).value_or(0);
    return fingerprint;
}

DiskChange diskChangeSince(const FileFingerprint& remembered, const QString& fileName) {
    if (!remembered.isKnown() || QFileInfo(fileName).absoluteFilePath() != remembered.fileName)
        return DiskChange::None;
    const FileFingerprint now = statOf(fileName);
    if (!now.exists)
        return remembered.exists ? DiskChange::Removed : DiskChange::None;
    if (!remembered.exists || now.size != remembered.size)
        return DiskChange::Changed;
    if (now.modified == remembered.modified)
        return DiskChange::None;
    const std::optional<size_t> hash = hashOfFile(fileName);
    // A file that cannot be read now counts as changed.
    return hash && *hash == remembered.contentHash ? DiskChange::None : DiskChange::Changed;
}
