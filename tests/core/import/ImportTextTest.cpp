/*
 * Checks the two text helpers the importers use: readImportLines, which turns a file's bytes into
 * a list of lines, and appendTrimmed, which joins text. Each case writes raw bytes to a temporary
 * folder and compares the returned list, the thrown error or the joined string.
 */
#include "import/ImportText.h"

#include "TestSupport.h"
#include "common/Errors.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A final line end adds no empty line ("a\nb\n" gives two lines), but an empty line before it
// does. In "a\rb\r\r\n", the CR ends "b" and the following CR LF ends an empty line, giving three
// lines. An empty file gives no lines and a lone LF gives one empty line.
TEST(ImportText, LinesEndAtCrLfLfOrCrAndAByteOrderMarkIsSkipped) {
    QTemporaryDir dir;
    const std::pair<QByteArray, QStringList> cases[] = {
        {"a\nb\n", {QStringLiteral("a"), QStringLiteral("b")}},
        {"a\r\nb", {QStringLiteral("a"), QStringLiteral("b")}},
        {"a\rb\r\r\n", {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        {"\xef\xbb\xbf"
         "a\n\nb",
         {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"", {}},
        {"\n", {QString()}},
        {"caf\xc3\xa9", {QStringLiteral("caf\u00e9")}},
    };
    for (const auto& [bytes, lines] : cases) {
        SCOPED_TRACE(bytes.toStdString());
        const QString file = dir.filePath(QStringLiteral("lines.txt"));
        writeBytes(file, bytes);
        EXPECT_EQ(readImportLines(file), lines);
    }
}

TEST(ImportText, BytesThatAreNotUtf8TextNameTheLine) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("latin1.txt"));
    writeBytes(file, "ok\nstill ok\ncaf\xe9\n");
    try {
        readImportLines(file);
        ADD_FAILURE() << "no error";
    } catch (const ReadError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("\"%1\" line 3: this is not UTF-8 text (a binary file?)").arg(file));
    }
    // The explicit length 6 keeps the NUL byte, because a QByteArray built from a plain char
    // pointer stops at the first NUL. A NUL byte is rejected even though it is valid UTF-8.
    writeBytes(file, QByteArray("a\nb\0c\n", 6));
    EXPECT_THROW(readImportLines(file), ReadError);
}

// The result is trim(text + " " + word): "a" and " b " give "a  b " trimmed to "a  b", and " a"
// with "b" gives "a b". An empty text or an all-blank word adds no blank.
TEST(ImportText, AppendTrimmedIsTrimOfTheJoinedText) {
    const std::tuple<QString, QString, QString> cases[] = {
        {QString(), QStringLiteral("a"), QStringLiteral("a")},
        {QStringLiteral("a"), QStringLiteral(" b "), QStringLiteral("a  b")},
        {QStringLiteral("a"), QString(), QStringLiteral("a")},
        {QString(), QStringLiteral(" \t"), QString()},
        {QStringLiteral(" a"), QStringLiteral("b"), QStringLiteral("a b")},
    };
    for (const auto& [text, word, joined] : cases) {
        QString result = text;
        appendTrimmed(result, word);
        EXPECT_EQ(result, joined);
    }
}

} // namespace
