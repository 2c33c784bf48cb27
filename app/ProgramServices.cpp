/*
 * Supplies the window's services and builds the media player through a factory that, when a window
 * is attached, adds a video widget to that window's video area.
 */
#include "ProgramServices.h"

#include "media/QtMediaPlayer.h"

#include <QLayout>
#include <QVideoWidget>

ProgramServices::ProgramServices()
    : player_([this] {
          auto player = std::make_unique<QtMediaPlayer>();
          // The lambda captures this, so it reads whatever window_ holds when it is called; with
          // no window attached, the player gets no video output.
          if (window_) {
              auto* video = new QVideoWidget;
              window_->videoArea()->layout()->addWidget(video);
              player->attachVideoOutput(video);
          }
          return player;
      }) {}

MainWindow::Services ProgramServices::services() {
    MainWindow::Services services;
    services.dialogs = &dialogs_;
    services.player = &player_;
    services.timer = &timer_;
    return services;
}
