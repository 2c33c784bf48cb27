#include "ProgramServices.h"
#include "media/WaveformReader.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <cstdio>

int main(int argc, char* argv[]) {
    // The options are read before the window system is reached, so that --help and --version work
    // without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Quillet turns a speech recogniser's output into a clean, speaker-attributed transcript."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // The program as its own helper: decodes a recording's sound for the waveform of its window.
    QCommandLineOption waveformHelper(WaveformReader::helperOption(), QString(), QStringLiteral("recording"));
    waveformHelper.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(waveformHelper);
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("A transcript (.xml) to open, or a recogniser's result (.json, "
                       ".ctm, .srt, .vtt) to import."),
        QStringLiteral("[file]"));
    // Without an application object yet, the usage line names no program; it is this one.
    const QString usage =
        parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("quillet"));
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "quillet: %s\n%s", qPrintable(parser.errorText()), qPrintable(usage));
        return 2;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(usage), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("Quillet %s\n", QUILLET_VERSION);
        return 0;
    }

    if (parser.isSet(waveformHelper)) {
        QCoreApplication helper(argc, argv);
        return WaveformReader::runHelper(parser.value(waveformHelper));
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLET_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("quillet"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quillet.png")));
    ProgramServices program;
    MainWindow::Services services = program.services();
    services.waveformHelper = QCoreApplication::applicationFilePath();
    MainWindow window(services);
    program.attach(window);
    window.show();
    const QStringList files = parser.positionalArguments();
    if (!window.offerRecoveryAtStartUp() && !files.isEmpty())
        window.openFromCommandLine(files.constFirst());
    return QApplication::exec();
}
