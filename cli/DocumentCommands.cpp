#include "Commands.h"

#include "common/Errors.h"

int cmdRestructure(const CommandLine& line, QTextStream&) {
    throw QuilletError(QStringLiteral("%1 is not available yet").arg(line.command));
}

int cmdGlue(const CommandLine& line, QTextStream&) {
    throw QuilletError(QStringLiteral("%1 is not available yet").arg(line.command));
}

int cmdReplace(const CommandLine& line, QTextStream&) {
    throw QuilletError(QStringLiteral("%1 is not available yet").arg(line.command));
}

int cmdDefaultSpeaker(const CommandLine& line, QTextStream&) {
    throw QuilletError(QStringLiteral("%1 is not available yet").arg(line.command));
}
