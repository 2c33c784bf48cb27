#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Runs quillet-cli as its own process, for the batch tool's tests and for the window's tests that
// compare the window's files with the batch tool's.

struct CliResult {
    int exitCode = -1; // -1 when the process did not end normally
    QByteArray out;
    QByteArray err;
};

// childSetup runs in the child process before quillet-cli starts (to set a resource limit, say).
CliResult runCli(const QStringList& arguments, const QString& workingDirectory = QString(),
                 const std::function<void()>& childSetup = {});
