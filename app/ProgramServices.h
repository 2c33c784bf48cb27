#pragma once

#include "MainWindow.h"
#include "UserDialogs.h"
#include "media/DeferredMediaPlayer.h"
#include "media/QtOneShotTimer.h"

// What the program gives its window: Qt's own dialogs and message boxes, the media player and the
// stop timer. The media framework, and the surface that shows video in the window, start with the
// first recording, not with the window.
class ProgramServices {
public:
    ProgramServices();
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    MainWindow::Services services();
    // The window that shows the video.
    void attach(MainWindow& window) { window_ = &window; }

private:
    QtUserDialogs dialogs_;
    DeferredMediaPlayer player_;
    QtOneShotTimer timer_;
    MainWindow* window_ = nullptr;
};
