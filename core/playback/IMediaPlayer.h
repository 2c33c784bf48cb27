#pragma once

#include <QString>
#include <cstdint>

// The media player as the workspace uses it. Positions and durations are ticks of 100 ns, 10,000 per
// millisecond. The window's adapter wraps Qt Multimedia; the tests use a fake that lets them move
// time.
enum class PlayerState {
    NoMedia, // no file given, or the last one could not be opened
    Stopped,
    Playing,
};

class IMediaPlayer {
public:
    virtual ~IMediaPlayer() = default;

    virtual PlayerState state() const = 0;
    virtual std::int64_t position() const = 0;
    virtual void setPosition(std::int64_t ticks) = 0;
    virtual void play() = 0;
    // Stops playing and keeps the position where it stopped.
    virtual void stop() = 0;
    // Playback speed, 1.0 for normal speed.
    virtual void setRate(double rate) = 0;

    // Gives the player a file to play; an empty name unloads it.
    virtual void setSource(const QString& fileName) = 0;
    virtual std::int64_t duration() const = 0;
    virtual double videoWidth() const = 0;
    virtual double videoHeight() const = 0;
};
