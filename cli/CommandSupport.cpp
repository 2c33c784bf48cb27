#include "Commands.h"

#include "common/Errors.h"
#include "document/TranscriptWorkspace.h"


QString CommandLine::option(const QString& name) const {
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == name)
            return options[i + 1];
    }
    return QString();
}

void expectArguments(const CommandLine& line, int count) {
    if (line.arguments.size() < count)
        throw UsageError(QStringLiteral("missing argument"));
    if (line.arguments.size() > count)
        throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(line.arguments[count]));
}

int positiveNumberArgument(const QString& text, const char* what) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        throw UsageError(
            QStringLiteral("%1 must be a number from 1: \"%2\"").arg(QString::fromLatin1(what), text));
    return value;
}

void openForCommand(TranscriptWorkspace& workspace, const QString& fileName, int firstTurn) {
    workspace.openDocument(fileName, firstTurn);
}

void saveForCommand(TranscriptWorkspace& workspace, const CommandLine& line, const QString& fileName) {
    if (line.has(QStringLiteral("--raw")))
        workspace.doc.schrijfCXMLfile(fileName);
    else
        workspace.saveXML(fileName);
}
