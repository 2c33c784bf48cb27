#include "TestSupport.h"

#include "document/EditorText.h"
#include "document/TurnEditing.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorText, TheEditorGetsLineFeedsWhereTheDocumentHasCrLf) {
    const struct {
        const char* document;
        const char* editor;
    } cases[] = {
        {"one\r\ntwo", "one\ntwo"},
        {"\r\n[SPK=]\r\n", "\n[SPK=]\n"},
        {"one\ntwo", "one\ntwo"}, // already a line feed
        {"one\rtwo", "one\rtwo"}, // a lone CR is no line break
        {"a\r\r\nb", "a\r\nb"},   // only the pair is replaced
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toEditorText(QString::fromUtf8(c.document)), QString::fromUtf8(c.editor)) << c.document;
}

TEST(EditorText, TheEditorsCommandsInsertTheEditorsLineBreak) {
    EXPECT_EQ(speakerPlaceholder(editorLineBreak()), QStringLiteral("\n[SPK=]\n"));
}

} // namespace
