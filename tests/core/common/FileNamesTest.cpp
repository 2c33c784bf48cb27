/*
 * Checks two groups of file-name helpers. importedTranscriptName derives the name of the
 * transcript written beside an imported file. isSameFile decides whether two spellings name one
 * file, and refuseWritingOverInput uses that to keep output from overwriting the input. Links and
 * other spellings are built in a temporary folder.
 */
#include "common/FileNames.h"
#include "common/Errors.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(FileNames, AnImportsTranscriptIsBesideItsInputWithoutWordAndExtension) {
    const struct {
        const char* input;
        const char* transcript;
    } cases[] = {
        {"/data/talk.json", "/data/talk.xml"},
        {"/data/talk.ctm", "/data/talk.xml"},
        {"/data/talk.word.srt", "/data/talk.xml"},
        {"/data/TALK.WORD.SRT", "/data/TALK.xml"},
        {"/data/talk.Word.Vtt", "/data/talk.xml"},
        {"/data/talk.vtt", "/data/talk.xml"},
        {"/data/talk.words.srt", "/data/talk.words.xml"},
        {"/data.d/talk", "/data.d/talk.xml"},
        {"talk.xml", "talk.xml"},
        {"/data/.word.srt", "/data/.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(importedTranscriptName(QString::fromUtf8(c.input)), QString::fromUtf8(c.transcript))
            << c.input;
}

TEST(FileNames, TheSameFileIsFoundWhateverTheSpellingOfItsName) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.xml"));
    writeBytes(file, "<conversation/>");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(file, dir.filePath(QStringLiteral("symlink.xml"))));
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("folder-link"))));
    // QFile::link makes symbolic links, so the hard link is made with POSIX link on the encoded
    // names.
    const QByteArray hardLink = QFile::encodeName(dir.filePath(QStringLiteral("hardlink.xml")));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), hardLink.constData()), 0);

    const QString same[] = {
        file,
        dir.filePath(QStringLiteral("sub/../t.xml")),
        dir.filePath(QStringLiteral("./t.xml")),
        dir.filePath(QStringLiteral("symlink.xml")),
        dir.filePath(QStringLiteral("folder-link/t.xml")),
        QString::fromLocal8Bit(hardLink),
    };
    for (const QString& name : same) {
        EXPECT_TRUE(isSameFile(file, name)) << name.toStdString();
        EXPECT_TRUE(isSameFile(name, file)) << name.toStdString();
    }
    // A path relative to the current folder must resolve to the same file.
    const QString relative = QDir::current().relativeFilePath(file);
    EXPECT_TRUE(isSameFile(file, relative)) << relative.toStdString();

    // Names that do not exist (yet) are compared by their resolved folder and their own name.
    const QString missing = dir.filePath(QStringLiteral("new.xml"));
    EXPECT_TRUE(isSameFile(missing, dir.filePath(QStringLiteral("folder-link/new.xml"))));
    EXPECT_FALSE(isSameFile(file, missing));
    // A name that differs only in letter case is expected to be another file.
    EXPECT_FALSE(isSameFile(file, dir.filePath(QStringLiteral("T.xml"))));
    EXPECT_FALSE(isSameFile(file, dir.filePath(QStringLiteral("sub/t.xml"))));
    // An empty name never matches.
    EXPECT_FALSE(isSameFile(file, QString()));

    // Writing to a symlink of the input would overwrite the input, so SameFileError is thrown; a
    // name that does not exist yet passes.
    EXPECT_THROW(refuseWritingOverInput(file, dir.filePath(QStringLiteral("symlink.xml"))), SameFileError);
    EXPECT_NO_THROW(refuseWritingOverInput(file, missing));
}
