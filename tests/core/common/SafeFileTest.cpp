/*
 * Checks the two atomic writers. The private writer leaves a file readable and writable by its
 * owner alone, whether the file is new or already had wider permissions. The plain writer writes
 * through a symbolic link into its target, keeps the link and keeps the target's permissions. Each
 * test works in its own temporary folder and compares bytes and permission flags after the write.
 */
#include "TestSupport.h"

#include "common/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Read and write for the owner and nothing for group or others: the mask every private copy must
// end with.
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QFileDevice::Permissions permissionsOf(const QString& fileName) {
    // The "user" flags repeat the owner's for the running user; only the owner, group and others count.
    return QFile::permissions(fileName) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

TEST(SafeFile, PrivateCopiesAreReadableByTheirOwnerAlone) {
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh.bak"));
    writePrivateFileAtomically(fresh, "one");
    EXPECT_EQ(readBytes(fresh), QByteArray("one"));
    EXPECT_EQ(permissionsOf(fresh), ownerOnly);

    const QString open = dir.filePath(QStringLiteral("open.bak"));
    writeBytes(open, "old");
    // Group and others may read the old file, so the check below shows that the private writer
    // narrows the permissions rather than keeping them.
    QFile::setPermissions(open, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    writePrivateFileAtomically(open, "new");
    EXPECT_EQ(readBytes(open), QByteArray("new"));
    EXPECT_EQ(permissionsOf(open), ownerOnly);
}

TEST(SafeFile, ASaveKeepsTheFilesPermissionsAndWritesThroughALink) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.xml"));
    const QString link = dir.filePath(QStringLiteral("link.xml"));
    writeBytes(target, "old");
    const QFileDevice::Permissions shared = ownerOnly | QFileDevice::ReadGroup;
    QFile::setPermissions(target, shared);
    // Stops the test if the link cannot be made, since every later check needs it.
    ASSERT_TRUE(QFile::link(target, link));
    // Written through the link: the new bytes must land in the target, the link must still be a
    // link and not a regular file in its place, and the target's group-readable mask must survive.
    writeFileAtomically(link, QByteArray("new"));
    EXPECT_EQ(readBytes(target), QByteArray("new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(permissionsOf(target), shared);
}

} // namespace
