// Starts a program up to its first painted window and exits: the main window of Quillet, set up as
// the program sets it up, or an empty Qt Widgets window as the baseline. window_bench times it as a
// child process.
#include "TformQuillet.h"
#include "UserDialogs.h"
#include "media/DeferredMediaPlayer.h"
#include "media/QtMediaPlayer.h"
#include "media/QtOneShotTimer.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QTimer>
#include <QVideoWidget>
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
    QtUserDialogs dialogs;
    // The media framework starts with the first recording, not with the window; so does the
    // surface that shows video.
    TformQuillet* window = nullptr;
    DeferredMediaPlayer player([&window] {
        auto player = std::make_unique<QtMediaPlayer>();
        auto* video = new QVideoWidget;
        window->videoArea()->layout()->addWidget(video);
        player->attachVideoOutput(video);
        return player;
    });
    QtOneShotTimer timer;
    TformQuillet::Services services;
    services.dialogs = &dialogs;
    services.player = &player;
    services.timer = &timer;
    TformQuillet formQuillet(services);
    window = &formQuillet;
    return showUntilPainted(formQuillet);
}
