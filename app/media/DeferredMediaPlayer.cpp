/*
 * Forwards commands to a player the factory makes on the first non-empty source; until then
 * commands are dropped and only the rate is kept.
 */
#include "media/DeferredMediaPlayer.h"

void DeferredMediaPlayer::setPosition(std::int64_t ticks) {
    if (player_)
        player_->setPosition(ticks);
}

void DeferredMediaPlayer::play() {
    if (player_)
        player_->play();
}

void DeferredMediaPlayer::stop() {
    if (player_)
        player_->stop();
}

void DeferredMediaPlayer::setRate(double rate) {
    rate_ = rate;
    if (player_)
        player_->setRate(rate);
}

void DeferredMediaPlayer::setSource(const QString& fileName) {
    if (!player_) {
        if (fileName.isEmpty())
            return;
        player_ = factory_();
        // The rate set before the player existed is applied to it.
        player_->setRate(rate_);
    }
    player_->setSource(fileName);
}
