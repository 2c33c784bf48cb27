/*
 * Checks the file fingerprint used to notice when another program has written, replaced or removed
 * a file since it was read. fingerprintOfBytes and readFingerprint record at least the file name,
 * the size, whether the file exists and a content hash. diskChangeSince compares such a record
 * with the disk now and answers None, Changed or Removed. The parameterised test fingerprints a 3
 * MiB file, applies one change per case through a callback and checks the answer. The two further
 * tests cover empty records, records of another name, and files that did not exist.
 */
#include "TestSupport.h"

#include "common/FileFingerprint.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Opens the file read-write because setFileTime works on an open file. A failed ASSERT returns
// only from this helper, so the calling test keeps running with its failure recorded.
void setModified(const QString& fileName, const QDateTime& time) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Fixed UTC times let the cases set either the same or a later modification time, whatever the
// local time zone.
const QDateTime opened(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
const QDateTime later = opened.addSecs(60);

struct ChangeCase {
    const char* name;
    // Receives the fingerprinted file and a second, free name in the same folder, for the case
    // that replaces the file by renaming.
    std::function<void(const QString& file, const QString& other)> change;
    DiskChange expected;
};

class DiskChangeSinceRead : public testing::TestWithParam<ChangeCase> {};

// The fingerprint is taken of the bytes as read (the way the open step takes it), then another
// program does something to the file.
TEST_P(DiskChangeSinceRead, TellsWhatAnotherProgramDid) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("interview.xml"));
    const QString other = dir.filePath(QStringLiteral("other.xml"));
    const QByteArray content(3 << 20, 'a'); // more than one hashed piece
    writeBytes(file, content);
    setModified(file, opened);
    // Hashes the bytes already in memory instead of reading the file again, as the open step does.
    // The readFingerprint check below makes sure both ways give the same hash.
    const FileFingerprint read = fingerprintOfBytes(file, content);
    EXPECT_EQ(read.fileName, file);
    EXPECT_EQ(read.size, content.size());

    GetParam().change(file, other);
    EXPECT_EQ(diskChangeSince(read, file), GetParam().expected);
    // The hash read from disk has to match the one from memory only when nothing is reported and
    // the file is still there.
    if (GetParam().expected == DiskChange::None && QFile::exists(file)) {
        EXPECT_EQ(readFingerprint(file).contentHash, read.contentHash);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiskChangeSinceRead,
    testing::Values(ChangeCase{"Untouched", [](const QString&, const QString&) {}, DiskChange::None},
                    ChangeCase{"SameBytesWrittenAgain",
                               [](const QString& file, const QString&) {
                                   // Same bytes but a later time is expected to give None, so a
                                   // new modification time alone is not reported as a change.
                                   writeBytes(file, QByteArray(3 << 20, 'a'));
                                   setModified(file, later);
                               },
                               DiskChange::None},
                    ChangeCase{"OneByteChangedInTheLastPiece",
                               [](const QString& file, const QString&) {
                                   // Only the very last byte differs, so the hash must cover the
                                   // final piece and not just the start.
                                   QByteArray changed(3 << 20, 'a');
                                   changed[changed.size() - 1] = 'b';
                                   writeBytes(file, changed);
                                   setModified(file, later);
                               },
                               DiskChange::Changed},
                    ChangeCase{"LongerWithTheSameTime",
                               [](const QString& file, const QString&) {
                                   // One extra byte with the old modification time restored means
                                   // the change has to be caught by size or content, not by time.
                                   writeBytes(file, QByteArray(3 << 20, 'a') + "b");
                                   setModified(file, opened);
                               },
                               DiskChange::Changed},
                    ChangeCase{"Removed", [](const QString& file, const QString&) { QFile::remove(file); },
                               DiskChange::Removed},
                    ChangeCase{"ReplacedByAnotherFile",
                               [](const QString& file, const QString& other) {
                                   // Removing and then renaming leaves a different file under the
                                   // same name, which counts as Changed rather than Removed.
                                   writeBytes(other, "<conversation/>");
                                   QFile::remove(file);
                                   QFile::rename(other, file);
                               },
                               DiskChange::Changed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiskChangeSince, NothingRememberedOrAnotherFileIsNoChange) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.xml"));
    const QString other = dir.filePath(QStringLiteral("b.xml"));
    writeBytes(file, "one");
    writeBytes(other, "two");
    // A default FileFingerprint remembers nothing, so no change can be reported.
    EXPECT_EQ(diskChangeSince(FileFingerprint(), file), DiskChange::None);
    const FileFingerprint ofOther = readFingerprint(other);
    QFile::remove(other);
    // A fingerprint taken of another name is not compared with this file, even though that other
    // file is gone.
    EXPECT_EQ(diskChangeSince(ofOther, file), DiskChange::None);
}

// A transcript restored from a recovery copy after its file was deleted: a file that appears
// meanwhile is another program's.
TEST(DiskChangeSince, AFileThatWasAbsentAndNowExistsIsChanged) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.xml"));
    // Fingerprinting a missing file still gives a known record, with exists false. It stays None
    // while the file is absent and becomes Changed once a file appears.
    const FileFingerprint absent = readFingerprint(file);
    EXPECT_TRUE(absent.isKnown());
    EXPECT_FALSE(absent.exists);
    EXPECT_EQ(diskChangeSince(absent, file), DiskChange::None);
    writeBytes(file, "new");
    EXPECT_EQ(diskChangeSince(absent, file), DiskChange::Changed);
}

} // namespace
