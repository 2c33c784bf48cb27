/*
 * Turns the document's CR LF line breaks into the line feeds the editor holds.
 */
#include "document/EditorText.h"

QString editorLineBreak() {
    return QStringLiteral("\n");
}

QString toEditorText(const QString& documentText) {
    return QString(documentText).replace(QStringLiteral("\r\n"), editorLineBreak());
}
