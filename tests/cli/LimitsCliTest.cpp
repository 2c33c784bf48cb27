// Inputs far beyond real sizes either import or fail cleanly, within a bounded amount of memory.
#include "TestSupport.h"
#include "common/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

class LimitsCli : public TempFolderTest {};

} // namespace

TEST_F(LimitsCli, AFileBeyondTheLimitIsRefusedAtOnceAndNothingIsWritten) {
    const struct {
        const char* command;
        const char* input;
    } cases[] = {{"save", "huge.xml"},
                 {"import-json", "huge.json"},
                 {"import-ctm", "huge.ctm"},
                 {"import-srt", "huge.srt"},
                 {"import-srt", "huge.word.srt"}};
    for (const auto& c : cases) {
        QFile huge(path(c.input));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(maxInputFileSize + 1)); // sparse: costs no disk space
        huge.close();
        QStringList arguments{QString::fromLatin1(c.command), path(c.input)};
        if (QByteArray(c.command) == "save")
            arguments << path("out.xml");
        const CliResult result = runCli(arguments);
        EXPECT_EQ(result.exitCode, 1) << c.input;
        EXPECT_TRUE(result.err.contains("too large")) << result.err.toStdString();
        QFile::remove(path(c.input));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << c.input;
    }
}

#ifndef QUILLET_SANITIZED // the sanitizers multiply memory and time; these are for the plain build
// The highest peak memory of any child this test process has waited for, in bytes.
static long long childrenPeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

TEST_F(LimitsCli, AHundredMegabyteLineImportsWithinTenTimesItsSizeInMemory) {
    const qsizetype length = 100 * 1000 * 1000;
    const QByteArray word(length, 'x');
    const struct {
        const char* command;
        const char* input;
        QByteArray content;
    } cases[] = {
        {"import-ctm", "long.ctm", "rec A 1.0 0.5 " + word + " 0.9\n"},
        {"import-srt", "long.srt", "1\n00:00:01,000 --> 00:00:02,000\n" + word + "\n\n"},
        {"import-json", "long.json",
         "{\"segments\":[{\"start\":0.0,\"end\":1.0,\"text\":\"" + word + "\",\"words\":[]}]}"},
    };
    for (const auto& c : cases) {
        writeBytes(path(c.input), c.content);
        const CliResult result = runCli({QString::fromLatin1(c.command), path(c.input)});
        EXPECT_EQ(result.exitCode, 0) << c.input << ": " << result.err.toStdString();
        EXPECT_GT(QFileInfo(path("long.xml")).size(), length) << c.input;
        QFile::remove(path(c.input));
        QFile::remove(path("long.xml"));
    }
    EXPECT_LT(childrenPeakMemory(), 10LL * length);
}
#endif
