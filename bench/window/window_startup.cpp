// Starts a program up to its first painted window and exits: the main window of Quillet, set up as
// the program sets it up, or an empty Qt Widgets window as the baseline. window_bench times it as a
// child process.
#include "ProgramServices.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstring>
#include <memory>

namespace {

// Quits once the window has been painted for the first time.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

int showUntilPainted(QMainWindow& window) {
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "empty") == 0) {
        QMainWindow empty;
        return showUntilPainted(empty);
    }
    ProgramServices program;
    MainWindow window(program.services());
    program.attach(window);
    return showUntilPainted(window);
}
