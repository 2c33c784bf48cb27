#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// What a file held when the program last read or wrote it: enough to tell, before the next save,
// whether another program changed or removed it since.
struct FileFingerprint {
    QString fileName; // absolute; empty when nothing is remembered
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    size_t contentHash = 0;

    bool isKnown() const { return !fileName.isEmpty(); }
};

// The fingerprint of a file whose bytes were just read.
FileFingerprint fingerprintOfBytes(const QString& fileName, QByteArrayView bytes);
// The fingerprint of a file as it is on disk now (reading it whole); one that does not exist is
// remembered as absent.
FileFingerprint readFingerprint(const QString& fileName);

enum class DiskChange { None, Changed, Removed };

// How the file on disk differs from what was remembered of it. A file with the remembered size and
// time is taken as unchanged; with another time only its bytes tell (a program that rewrites the
// same text changes nothing). Nothing remembered, or a fingerprint of another file, is no change.
DiskChange diskChangeSince(const FileFingerprint& remembered, const QString& fileName);
