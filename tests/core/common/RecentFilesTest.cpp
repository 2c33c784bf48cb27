/*
 * Checks the recent-files helpers. recentFileCaptions labels each file by its name plus only as
 * much of its folder as tells equal names apart. stillExisting filters a list down to the files
 * still present.
 */
#include "common/RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Unique names stay bare. For a shared name, every entry gets the same count of trailing folders
// after an ellipsis, enough for all labels to differ. When one folder is a tail of another, no
// count separates them, so full paths are shown.
TEST(RecentFiles, CaptionsShowAsMuchOfTheFolderAsTellsEqualNamesApart) {
    const struct {
        QStringList files;
        QStringList captions;
    } cases[] = {
        {{QStringLiteral("/home/ann/a.xml"), QStringLiteral("/home/ann/b.xml")},
         {QStringLiteral("a.xml"), QStringLiteral("b.xml")}},
        {{QStringLiteral("/p/one/interview.xml"), QStringLiteral("/p/two/interview.xml"),
          QStringLiteral("/q/three/interview.xml"), QStringLiteral("/p/one/other.xml")},
         {QStringLiteral("interview.xml — …/one"), QStringLiteral("interview.xml — …/two"),
          QStringLiteral("interview.xml — …/three"), QStringLiteral("other.xml")}},
        // the last folder is the same: one more is shown, for every entry with that name
        {{QStringLiteral("/home/a/2024/interview.xml"), QStringLiteral("/home/b/2024/interview.xml"),
          QStringLiteral("/home/b/2025/interview.xml")},
         {QStringLiteral("interview.xml — …/a/2024"), QStringLiteral("interview.xml — …/b/2024"),
          QStringLiteral("interview.xml — …/b/2025")}},
        // one folder is inside the other: the shorter is shown whole
        {{QStringLiteral("/data/interview.xml"), QStringLiteral("/x/data/interview.xml")},
         {QStringLiteral("interview.xml — /data"), QStringLiteral("interview.xml — /x/data")}},
        {{QStringLiteral("/interview.xml"), QStringLiteral("/data/interview.xml")},
         {QStringLiteral("interview.xml — /"), QStringLiteral("interview.xml — /data")}},
        {{}, {}},
    };
    // The failure message lists the files of the case, separated by spaces.
    for (const auto& c : cases)
        EXPECT_EQ(recentFileCaptions(c.files), c.captions) << c.files.join(QLatin1Char(' ')).toStdString();
}

TEST(RecentFiles, FilesThatNoLongerExistAreDropped) {
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept.xml"));
    const QString gone = dir.filePath(QStringLiteral("gone.xml"));
    const QString folder = dir.filePath(QStringLiteral("folder.xml"));
    // Opening each name for writing creates an empty file. gone.xml is then deleted and folder.xml
    // is a directory, and both are expected to be dropped. The duplicate kept entry stays twice,
    // in its order.
    for (const QString& file : {kept, gone}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::remove(gone));
    EXPECT_EQ(stillExisting({gone, kept, folder, kept}), (QStringList{kept, kept}));
}
