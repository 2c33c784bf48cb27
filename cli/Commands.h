#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <stdexcept>

class TranscriptWorkspace;

// A command line split into the command, its positional arguments and its options.
struct CommandLine {
    QString command;
    QStringList arguments;                     // positional, in order
    QStringList flags;                         // options without value, such as "--raw"
    QString option(const QString& name) const; // value of "--name VALUE", empty when absent
    QStringList options;                       // "--name" "VALUE" pairs, flattened
    bool has(const QString& flag) const { return flags.contains(flag); }
};

// A command line that does not fit the command: exit status 2 with the usage.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Requires exactly `count` positional arguments.
void expectArguments(const CommandLine& line, int count);
// The same for a command that reads its first argument and writes its second: an output that is
// the input file, under any spelling, is a usage error.
void expectInputAndOutput(const CommandLine& line, int count);
// Refuses an output that is the input file as a usage error.
void refuseOutputOverInput(const QString& input, const QString& output);
// A whole number argument (a turn or row counted from 1); text that is no number is a usage error.
// Whether the number names a turn or row that exists is for the command to check: one that does
// not is an invalid input, IndexError.
int numberArgument(const QString& text, const char* what);

// Opens a transcript as the window's open step does (turn `firstTurn` shown, 0-based).
void openForCommand(TranscriptWorkspace& workspace, const QString& fileName, int firstTurn = 0);
// Writes the transcript: "Save XML", or only the document's own write with --raw.
void saveForCommand(TranscriptWorkspace& workspace, const CommandLine& line, const QString& fileName);

// Each command prints what the window's logs would show on `out` and returns the exit status.
// Errors are thrown: QuilletError (exit 1) and UsageError (exit 2).
int cmdSave(const CommandLine& line, QTextStream& out);
int cmdWavInfo(const CommandLine& line, QTextStream& out);
int cmdImportJson(const CommandLine& line, QTextStream& out);
int cmdImportCtm(const CommandLine& line, QTextStream& out);
int cmdImportSrt(const CommandLine& line, QTextStream& out);
int cmdRestructure(const CommandLine& line, QTextStream& out);
int cmdGlue(const CommandLine& line, QTextStream& out);
int cmdReplace(const CommandLine& line, QTextStream& out);
int cmdDefaultSpeaker(const CommandLine& line, QTextStream& out);
int cmdAlign(const CommandLine& line, QTextStream& out);
int cmdSubtitles(const CommandLine& line, QTextStream& out);
int cmdFaExport(const CommandLine& line, QTextStream& out);
int cmdTranscript(const CommandLine& line, QTextStream& out);
int cmdReport(const CommandLine& line, QTextStream& out);
int cmdReportSum(const CommandLine& line, QTextStream& out);
int cmdSpeakers(const CommandLine& line, QTextStream& out);
int cmdRenameSpeaker(const CommandLine& line, QTextStream& out);
