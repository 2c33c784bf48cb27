/*
 * Parses the quillet-cli command line, runs the matching command function and turns its exceptions
 * into messages on standard error and exit statuses. Each entry of the commands table pairs a name
 * with its usage line, its handler and the options it accepts. The same table builds the help text
 * and drives the lookup. Arguments after the command are sorted into value options, flags and
 * positional arguments in a CommandLine, and the handler checks their count. Usage errors exit
 * with 2 and the help text, other errors with 1, and success with 0.
 */
#include "Commands.h"

#include "common/Errors.h"
#include "review/ReviewThresholds.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

// One command: its name as typed, its usage line for the help text, the function that runs it, and
// the options it accepts, split by whether a value follows.
struct CommandInfo {
    const char* name;
    const char* usage;
    int (*run)(const CommandLine&, QTextStream&);
    QStringList valueOptions; // options followed by a value
    QStringList flags;        // options without a value
};

// Shared by every command that writes a transcript, so --raw is their only accepted flag.
const QStringList raw = {QStringLiteral("--raw")};
// The importers write with the document's own write only, so --raw changes nothing there.
const QStringList importFlags = {QStringLiteral("--raw"), QStringLiteral("--force")};

// Searched by exact name in main and listed in this order by usageText. An option missing from a
// command's lists is rejected before the command runs.
const CommandInfo commands[] = {
    {"import-json", "import-json IN.json [--force]", cmdImportJson, {}, importFlags},
    {"import-ctm", "import-ctm IN.ctm [--force]", cmdImportCtm, {}, importFlags},
    {"import-srt", "import-srt IN.srt|IN.vtt [--force]", cmdImportSrt, {}, importFlags},
    {"save", "save IN.xml OUT.xml [--raw]", cmdSave, {}, raw},
    {"restructure",
     "restructure IN.xml OUT.xml [--step delete-empty|per-speaker|glue-same] [--raw]",
     cmdRestructure,
     {QStringLiteral("--step")},
     raw},
    {"glue", "glue IN.xml OUT.xml TURN prev|next [--raw]", cmdGlue, {}, raw},
    {"replace", "replace IN.xml OUT.xml SEARCH REPLACEMENT [--raw]", cmdReplace, {}, raw},
    {"default-speaker", "default-speaker IN.xml OUT.xml ROW [--raw]", cmdDefaultSpeaker, {}, raw},
    {"speakers", "speakers IN.xml", cmdSpeakers, {}, {}},
    {"rename-speaker", "rename-speaker IN.xml OUT.xml FROM TO [--raw]", cmdRenameSpeaker, {}, raw},
    {"align", "align IN.xml OUT.xml [--raw]", cmdAlign, {}, raw},
    {"subtitles",
     "subtitles IN.xml OUT.srt [--no-align] [--speakers]",
     cmdSubtitles,
     {},
     {QStringLiteral("--no-align"), QStringLiteral("--speakers")}},
    {"fa-export", "fa-export IN.xml OUT.txt", cmdFaExport, {}, {}},
    {"transcript", "transcript IN.xml OUT.txt", cmdTranscript, {}, {}},
    {"wav-info", "wav-info IN.wav", cmdWavInfo, {}, {}},
    {"report",
     "report IN.xml [--csv OUT.csv] [--doubtful N]",
     cmdReport,
     {QStringLiteral("--csv"), QStringLiteral("--doubtful")},
     {}},
    {"report-sum", "report-sum A.csv [B.csv ...]", cmdReportSum, {}, {}},
};

// Printed for --help and appended to every usage error. The doubtful default is read from a
// default-constructed ReviewThresholds, so the text follows that default.
QString usageText() {
    QString text = QStringLiteral("Usage: quillet-cli COMMAND [ARGS] [OPTIONS]\n\nCommands:\n");
    for (const CommandInfo& command : commands)
        text += QStringLiteral("  quillet-cli %1\n").arg(QString::fromLatin1(command.usage));
    text += QStringLiteral(
        "\n--raw writes the transcript with the document's own write only, without storing the editor\n"
        "text, tidying and renumbering first. --force lets an import replace the transcript it makes\n"
        "when that exists already. No command writes over its input file.\n");
    text += QStringLiteral(
                "report compares every turn's recognition with its corrected transcription: the word\n"
                "error rate in total, per speaker and per confidence band. --csv writes one row per\n"
                "turn; --doubtful N counts the recognised words below N (default %1) in it. report-sum\n"
                "adds up such CSV files, of one transcript each.\n")
                .arg(ReviewThresholds{}.doubtful);
    text += QStringLiteral(
        "speakers prints one line per distinct speaker of the turns, in order of first appearance: the\n"
        "speaker, its number of turns and its total speaking time (hh:mm:ss,zzz), separated by tabs.\n"
        "rename-speaker gives every turn whose speaker is exactly FROM the speaker TO (trimmed) and\n"
        "replaces every speaker marker [FROM] in the transcriptions by [TO], then saves as save does;\n"
        "it prints \"Renamed N turns and M markers\". A TO that is empty, holds a line break, \"[\" or\n"
        "\"]\" is a usage error; a FROM that no turn and no marker has is an error, and nothing is "
        "written.\n");
    text += QStringLiteral(
        "quillet-cli --help, quillet-cli COMMAND --help: this text. quillet-cli --version: the version.\n"
        "Exit status: 0 success, 1 unreadable or invalid input, 2 usage error.\n");
    return text;
}

// Goes straight to stderr as UTF-8 and is flushed at once, apart from the QTextStream that buffers
// stdout.
void writeError(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // mid(1) drops the program name, so the first element is the command.
    const QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);

    // With no arguments the help goes to stderr with status 2. An explicit --help prints it to
    // stdout and returns 0.
    if (args.isEmpty()) {
        writeError(usageText());
        return 2;
    }
    if (args.first() == QStringLiteral("--help") || args.first() == QStringLiteral("-h")) {
        out << usageText();
        return 0;
    }
    if (args.first() == QStringLiteral("--version")) {
        out << "quillet-cli " << QUILLET_VERSION << "\n";
        return 0;
    }

    const CommandInfo* command = nullptr;
    // The names in the table are distinct, so at most one entry matches.
    for (const CommandInfo& candidate : commands) {
        if (args.first() == QString::fromLatin1(candidate.name))
            command = &candidate;
    }
    if (!command) {
        writeError(QStringLiteral("quillet-cli: unknown command \"%1\"\n\n").arg(args.first()) + usageText());
        return 2;
    }

    CommandLine line;
    line.command = args.first();
    // Arguments are read left to right. A value option takes the next argument whatever it looks
    // like, so in "report IN.xml --csv --doubtful" the CSV name becomes "--doubtful".
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // --help takes effect where it is met. An unknown option earlier on the line has already
        // failed with status 2.
        if (arg == QStringLiteral("--help")) {
            out << usageText();
            return 0;
        }
        if (arg.startsWith(QStringLiteral("--")) && command->valueOptions.contains(arg)) {
            if (i + 1 >= args.size()) {
                writeError(QStringLiteral("quillet-cli: %1 needs a value\n\n").arg(arg) + usageText());
                return 2;
            }
            // Options are kept as flat name and value pairs in the order given, so a repeated
            // option appears twice.
            line.options << arg << args[++i];
        } else if (arg.startsWith(QStringLiteral("--"))) {
            // Any other argument starting with "--" must be a flag of this command. A single-dash
            // argument such as "-h" after the command is taken as positional.
            if (!command->flags.contains(arg)) {
                writeError(
                    QStringLiteral("quillet-cli %1: unknown option \"%2\"\n\n").arg(line.command, arg) +
                    usageText());
                return 2;
            }
            line.flags << arg;
        } else {
            // Positional arguments keep their order, and each handler checks how many it needs.
            line.arguments << arg;
        }
    }

    // stdout is flushed before stderr on every path, so lines a command has already printed, such
    // as a partial WAV report, come before the error message.
    try {
        const int status = command->run(line, out);
        out.flush();
        return status;
    } catch (const UsageError& error) {
        out.flush();
        writeError(
            QStringLiteral("quillet-cli %1: %2\n\n").arg(line.command, QString::fromUtf8(error.what())) +
            usageText());
        return 2;
    } catch (const QuilletError& error) {
        out.flush();
        // Every message names the input file, the first argument of every command. Errors found
        // deep inside a document (a turn whose time is not a number) only know the turn, so the
        // file is added here. The core writes a file name in double quotes, or before a colon (the
        // WAV report); a bare name could be any word of the message (the "2" of a turn number).
        QString message = error.message();
        if (!line.arguments.isEmpty()) {
            const QString& input = line.arguments.first();
            // For input a.xml and the message "Turn 2 has no start time", neither "\"a.xml\"" nor
            // "a.xml:" occurs, so the message becomes "\"a.xml\": Turn 2 has no start time".
            if (!message.contains(QStringLiteral("\"%1\"").arg(input)) && !message.contains(input + u':'))
                message = QStringLiteral("\"%1\": %2").arg(input, message);
        }
        writeError(QStringLiteral("quillet-cli %1: %2\n").arg(line.command, message));
        return 1;
    } catch (const std::bad_alloc&) {
        out.flush();
        writeError(QStringLiteral("quillet-cli %1: not enough memory\n").arg(line.command));
        return 1;
    }
}
