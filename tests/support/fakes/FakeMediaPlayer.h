#pragma once

#include "playback/IMediaPlayer.h"

#include <QMap>
#include <QString>
#include <QStringList>

// A media player without media: it records every call, and a test sets what it reports and moves
// its time on with advance().
class FakeMediaPlayer : public IMediaPlayer {
public:
    // What setSource finds under a file name. A name that was not added loads as valid media
    // without duration or picture.
    struct Media {
        std::int64_t duration = 0; // ticks
        double width = 0;
        double height = 0;
        bool valid = true;
    };
    void addMedia(const QString& fileName, const Media& media) { media_[fileName] = media; }

    // Every call of the interface's commands, as "setPosition(100000000)", "play()", "stop()",
    // "setRate(2)", "setSource(/data/int1.wav)".
    QStringList calls;

    // Sets what the player reports, without recording a call.
    void putState(PlayerState state) { state_ = state; }
    void putPosition(std::int64_t ticks) { position_ = ticks; }
    void putDuration(std::int64_t ticks) { duration_ = ticks; }
    void putVideoSize(double width, double height) {
        width_ = width;
        height_ = height;
    }

    // Lets wall-clock time pass: while playing, the position advances by that time times the rate,
    // up to the duration (when one is known), where the player stops as at the end of the media.
    void advance(std::int64_t wallMs);

    QString source() const { return source_; }
    double rate() const { return rate_; }

    PlayerState state() const override { return state_; }
    std::int64_t position() const override { return position_; }
    void setPosition(std::int64_t ticks) override;
    void play() override;
    void stop() override;
    void setRate(double rate) override;
    void setSource(const QString& fileName) override;
    std::int64_t duration() const override { return duration_; }
    double videoWidth() const override { return width_; }
    double videoHeight() const override { return height_; }

private:
    QMap<QString, Media> media_;
    PlayerState state_ = PlayerState::NoMedia;
    std::int64_t position_ = 0;
    std::int64_t duration_ = 0;
    double width_ = 0;
    double height_ = 0;
    double rate_ = 1.0;
    QString source_;
};
