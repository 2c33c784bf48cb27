/*
 * Helpers shared by the command functions: looking up options in a parsed command line, checking
 * the count of positional arguments, turning a same-file clash into a usage error, parsing number
 * arguments, and opening and saving a transcript for a command. The commands shown call
 * expectArguments or expectInputAndOutput first, then openForCommand, change the workspace, and
 * end with saveForCommand, so argument errors surface before any file is read.
 */
#include "Commands.h"

#include "common/Errors.h"
#include "common/FileNames.h"
#include "document/TranscriptWorkspace.h"

#include <QFileInfo>
#include <limits>

QString CommandLine::option(const QString& name) const {
    // The flattened list is walked two at a time, so a value is never matched as a name. The first
    // pair with the name wins, and a last name without a value is never matched. For example,
    // {"--step", "glue-same"} gives "glue-same" for "--step".
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == name)
            return options[i + 1];
    }
    return QString();
}

// Too few arguments gives "missing argument". Too many names the first extra one,
// arguments[count]: with count 2 and three arguments, the third is reported.
void expectArguments(const CommandLine& line, int count) {
    if (line.arguments.size() < count)
        throw UsageError(QStringLiteral("missing argument"));
    if (line.arguments.size() > count)
        throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(line.arguments[count]));
}

void refuseOutputOverInput(const QString& input, const QString& output) {
    // SameFileError keeps its message but is thrown again as UsageError, so the command exits with
    // the usage status 2.
    try {
        refuseWritingOverInput(input, output);
    } catch (const SameFileError& error) {
        throw UsageError(error.message());
    }
}

void expectInputAndOutput(const CommandLine& line, int count) {
    // The count is checked first, so arguments[0] and [1] exist when the clash is looked for;
    // count must be at least 2.
    expectArguments(line, count);
    refuseOutputOverInput(line.arguments[0], line.arguments[1]);
}

int numberArgument(const QString& text, const char* what) {
    bool ok = false;
    // Empty or non-numeric text fails here: "12" gives 12, while "abc" or "" throws UsageError
    // naming `what`.
    const qlonglong value = text.toLongLong(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("%1 must be a number: \"%2\"").arg(QString::fromLatin1(what), text));
    // Beyond int, and so beyond any real count: out of range like any number above the count.
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return int(value);
}

void openForCommand(TranscriptWorkspace& workspace, const QString& fileName, int firstTurn) {
    // This is set before openDocument, so the open and everything after it run with the flag off.
    workspace.keepsHistory = false;
    workspace.openDocument(fileName, firstTurn);
}

void saveForCommand(TranscriptWorkspace& workspace, const CommandLine& line, const QString& fileName) {
    // --raw is a flag without a value, so it is looked for in flags, not options.
    if (line.has(QStringLiteral("--raw")))
        workspace.doc.writeFile(fileName);
    else
        workspace.saveXML(fileName);
}
