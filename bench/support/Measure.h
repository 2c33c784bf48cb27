#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Timing and peak-memory helpers shared by the benchmarks.
namespace bench {

double median(std::vector<double> values);

// Wall-clock seconds of one call.
double secondsOf(const std::function<void()>& work);

// Runs each piece of work `runs` times, alternating between them so that a slow spell of the
// machine hits both alike, and returns the median seconds of each.
std::vector<double> alternatingMedians(int runs, const std::vector<std::function<void()>>& work);

struct ChildRun {
    int exitStatus = -1;    // the program's exit status; -1 when it did not exit normally
    long peakKilobytes = 0; // ru_maxrss of the child
    double seconds = 0;
};

// Runs a program as a child process (standard output and error go to /dev/null) and waits for it.
// It is started through bench/tools/peak_rss, so that the peak is the program's own.
ChildRun runChild(const QString& program, const QStringList& arguments);

// quillet-cli of this build, and a helper program of bench/tools by name.
QString quilletCliPath();
QString benchToolPath(const QString& name);

// "  label: 1.23 s against 1.00 s, ratio 1.23 (goal <= 1.5: met)". Returns whether the goal holds.
// A goal of 0 prints the ratio only.
bool reportRatio(const QString& label, double ours, double baseline, const QString& unit, double goal);

QString megabytes(double bytes);

} // namespace bench
