#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QSlider;
class QToolButton;
struct PlaybackLook;

// The playback of the shown turn: jump back, replay, play or stop, jump forward, the turn's start
// and end, the speed; and the slider of the position in the turn, which the turn editor places
// above the bar. What a button does is the core's TurnPlayback; the bar only shows its looks.
class PlaybackBar : public QWidget {
    Q_OBJECT

public:
    explicit PlaybackBar(QWidget* parent = nullptr);

    QSlider* positionSlider() const { return positionSlider_; }
    // The speeds go in once the window is laid out: the box keeps the width it had then.
    void fillSpeeds();
    void showLook(const PlaybackLook& look);
    void showTimes(std::int64_t startMs, std::int64_t endMs);
    void clearTimes();
    // Where playback is: the position label, and the slider unless the user is moving it. A negative
    // time clears the label.
    void showPosition(std::int64_t ms, int percentOfTurn);
    // The speed as it now is; shown without a signal.
    void showSpeed(double rate);
    QList<QWidget*> tabOrder() const;

Q_SIGNALS:
    void playStopClicked();
    void replayClicked();
    void jumpBackClicked();
    void jumpForwardClicked();
    // Only the user's moves of the slider; the looks move it silently.
    void positionMoved(int position);
    void speedChosen(double rate);

private:
    QToolButton* jumpBackButton_ = nullptr;
    QToolButton* replayButton_ = nullptr;
    QToolButton* playStopButton_ = nullptr;
    QToolButton* jumpForwardButton_ = nullptr;
    QLabel* startTimeLabel_ = nullptr;
    QLabel* endTimeLabel_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QComboBox* speedCombo_ = nullptr;
    QSlider* positionSlider_ = nullptr;
};
