#include "Commands.h"

#include "common/Errors.h"

int cmdAlign(const CommandLine& line, QTextStream&) {
    throw QuilletError(QStringLiteral("%1 is not available yet").arg(line.command));
}

int cmdSubtitles(const CommandLine& line, QTextStream&) {
    throw QuilletError(QStringLiteral("%1 is not available yet").arg(line.command));
}

int cmdFaExport(const CommandLine& line, QTextStream&) {
    throw QuilletError(QStringLiteral("%1 is not available yet").arg(line.command));
}

int cmdTranscript(const CommandLine& line, QTextStream&) {
    throw QuilletError(QStringLiteral("%1 is not available yet").arg(line.command));
}
