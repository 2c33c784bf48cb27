/*
 * Timing and peak-memory helpers for the benchmarks: a median, wall-clock timing of a callable,
 * and alternating repeated runs that keep a median per piece of work. runChild starts a program
 * through the peak_rss tool and reads that tool's one-line report over a pipe. reportRatio prints
 * one result line and tells whether a goal holds.
 */
#include "Measure.h"

#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// Takes the vector by value so the caller's order is kept; empty gives 0. {3,1,2} gives 2;
// {4,1,3,2} gives (2+3)/2 = 2.5.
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
    // Each round runs every piece once, in order 0,1,0,1…, so times[i] collects `runs` samples of
    // work[i].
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
    // peak_rss is argv[0] and the program becomes its first argument; storage keeps the bytes
    // alive while argv points into them.
    storage.push_back(benchToolPath(QStringLiteral("peak_rss")).toLocal8Bit());
    storage.push_back(program.toLocal8Bit());
    for (const QString& argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& bytes : storage)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);

    int report[2];
    if (pipe(report) != 0)
        throw std::runtime_error("pipe failed");
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(report[0]);
        // peak_rss prints its figures on standard output, which now goes into the pipe.
        dup2(report[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent must close its write end, or read would never see end of file.
    close(report[1]);
    QByteArray text;
    char buffer[256];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    close(report[0]);
    int status = 0;
    // This checks peak_rss itself; a failed execv makes it exit 127 and so throws here.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("peak_rss could not run " + program.toStdString());
    ChildRun result;
    // The seconds include starting peak_rss.
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // "0 51234\n" gives exit status 0 and a peak of 51234 kilobytes.
    const QList<QByteArray> fields = text.trimmed().split(' ');
    if (fields.size() != 2)
        throw std::runtime_error("peak_rss gave no figures for " + program.toStdString());
    result.exitStatus = fields[0].toInt();
    result.peakKilobytes = fields[1].toLong();
    return result;
}

QString quilletCliPath() {
    return QStringLiteral(QUILLET_CLI);
}

QString benchToolPath(const QString& name) {
    return QStringLiteral(QUILLET_BENCH_TOOLS) + QLatin1Char('/') + name;
}

bool reportRatio(const QString& label, double ours, double baseline, const QString& unit, double goal) {
    // A baseline of zero or less gives ratio 0 and never counts as met.
    const double ratio = baseline > 0 ? ours / baseline : 0;
    const bool met = baseline > 0 && ratio <= goal;
    QString line = QStringLiteral("  %1: %2 %3 against %4 %3, ratio %5")
                       .arg(label, QString::number(ours, 'f', 3), unit, QString::number(baseline, 'f', 3),
                            QString::number(ratio, 'f', 2));
    if (goal > 0)
        line += QStringLiteral(" (goal <= %1: %2)")
                    .arg(QString::number(goal), met ? QStringLiteral("met") : QStringLiteral("MISSED"));
    line += QLatin1Char('\n');
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
    return met;
}

QString megabytes(double bytes) {
    // Decimal megabytes: 1,150,000,000 bytes gives "1150.0 MB".
    return QString::number(bytes / 1e6, 'f', 1) + QStringLiteral(" MB");
}

} // namespace bench
