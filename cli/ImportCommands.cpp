#include "Commands.h"

#include "common/Errors.h"

int cmdImportJson(const CommandLine& line, QTextStream&) {
    throw QuilletError(QStringLiteral("%1 is not available yet").arg(line.command));
}

int cmdImportCtm(const CommandLine& line, QTextStream&) {
    throw QuilletError(QStringLiteral("%1 is not available yet").arg(line.command));
}

int cmdImportSrt(const CommandLine& line, QTextStream&) {
    throw QuilletError(QStringLiteral("%1 is not available yet").arg(line.command));
}
