#include "Measure.h"

#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<double> alternatingMedians(int runs, const std::vector<std::function<void()>>& work) {
    std::vector<std::vector<double>> times(work.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < work.size(); ++i)
            times[i].push_back(secondsOf(work[i]));
    }
    std::vector<double> medians;
    for (const auto& t : times)
        medians.push_back(median(t));
    return medians;
}

ChildRun runChild(const QString& program, const QStringList& arguments) {
    std::vector<QByteArray> storage;
    storage.push_back(program.toLocal8Bit());
    for (const QString& argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& bytes : storage)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        throw std::runtime_error("wait4 failed");
    ChildRun result;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakKilobytes = usage.ru_maxrss;
    return result;
}

QString quilletCliPath() {
    return QStringLiteral(QUILLET_CLI);
}

QString benchToolPath(const QString& name) {
    return QStringLiteral(QUILLET_BENCH_TOOLS) + QLatin1Char('/') + name;
}

bool reportRatio(const QString& label, double ours, double baseline, const QString& unit, double goal) {
    const double ratio = baseline > 0 ? ours / baseline : 0;
    const bool met = baseline > 0 && ratio <= goal;
    const QByteArray line =
        QStringLiteral("  %1: %2 %3 against %4 %3, ratio %5 (goal <= %6: %7)\n")
            .arg(label, QString::number(ours, 'f', 3), unit, QString::number(baseline, 'f', 3),
                 QString::number(ratio, 'f', 2), QString::number(goal),
                 met ? QStringLiteral("met") : QStringLiteral("MISSED"))
            .toUtf8();
    std::fputs(line.constData(), stdout);
    std::fflush(stdout);
    return met;
}

QString megabytes(double bytes) {
    return QString::number(bytes / 1e6, 'f', 1) + QStringLiteral(" MB");
}

} // namespace bench
