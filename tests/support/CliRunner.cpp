/*
 * Starts the command-line tool built into QUILLET_CLI as a child process with the given arguments,
 * optional working folder and child setup, waits for it, and collects its exit code and both
 * output streams.
 */
#include "CliRunner.h"

#include <QProcess>

CliResult runCli(const QStringList& arguments, const QString& workingDirectory,
                 const std::function<void()>& childSetup) {
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(QUILLET_CLI), arguments);
    // Waits at most 120000 ms.
    process.waitForFinished(120000);
    CliResult result;
    // A crashed child reports -1 instead of an exit code that would mean nothing.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}
