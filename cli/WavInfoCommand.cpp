#include "Commands.h"

#include "common/Errors.h"

int cmdWavInfo(const CommandLine& line, QTextStream&) {
    throw QuilletError(QStringLiteral("%1 is not available yet").arg(line.command));
}
