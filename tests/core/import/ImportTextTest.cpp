#include "import/ImportText.h"

#include "TestSupport.h"
#include "common/Errors.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ImportText, FieldsAreSplitAtRunsOfBlanksAndControlCharacters) {
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("a b c"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("  a \t\t b\x01"
                        "c  "),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("\"New York\" x"), {QStringLiteral("New York"), QStringLiteral("x")}},
        {QStringLiteral("\"say \"\"hi\"\"\" x"), {QStringLiteral("say \"hi\""), QStringLiteral("x")}},
        {QStringLiteral("a \"\" b"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("\"open to the end"), {QStringLiteral("open to the end")}},
        {QStringLiteral("caf\u00e9 na\u00efef"), {QStringLiteral("caf\u00e9"), QStringLiteral("na\u00efef")}},
        {QString(), {}},
        {QStringLiteral(" \t "), {}},
    };
    for (const auto& [line, fields] : cases) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(splitDelimitedFields(line), fields);
    }
}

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
    writeBytes(file, QByteArray("a\nb\0c\n", 6));
    EXPECT_THROW(readImportLines(file), ReadError);
}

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
