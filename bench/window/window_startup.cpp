// Starts a program up to its first painted window and exits: the main window of Quillet, or an
// empty Qt Widgets window as the baseline. window_bench times it as a child process.
#include "TformQuillet.h"
#include "UserDialogs.h"
#include "media/QtMediaPlayer.h"
#include "media/QtOneShotTimer.h"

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

} // namespace

int main(int argc, char* argv[]) {
    const bool empty = argc > 1 && std::strcmp(argv[1], "empty") == 0;
    QApplication application(argc, argv);
    QtUserDialogs dialogs;
    QtMediaPlayer player;
    QtOneShotTimer timer;
    TformQuillet::Services services;
    services.dialogs = &dialogs;
    services.player = &player;
    services.timer = &timer;
    std::unique_ptr<QMainWindow> window =
        empty ? std::make_unique<QMainWindow>() : std::unique_ptr<QMainWindow>(new TformQuillet(services));
    FirstPaint firstPaint;
    window->installEventFilter(&firstPaint);
    window->show();
    return QApplication::exec();
}
