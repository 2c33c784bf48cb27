#pragma once

#include "document/TurnEditing.h"

#include <QWidget>

class QGroupBox;
class QRadioButton;
class QSlider;
class QSpinBox;

// The "Video" support page: where the video is shown, its position, and (for the expert) the
// shift of the turn's times.
class VideoPage : public QWidget {
    Q_OBJECT

public:
    explicit VideoPage(QWidget* parent = nullptr);

    // The video surface goes in here once there is a video to show.
    QWidget* videoArea() const { return videoArea_; }
    void setVideoLength(int position);
    void showVideoPosition(int position);
    void setTurnShiftVisible(bool visible);

Q_SIGNALS:
    // Shift earlier (sign -1) or later (+1) by the chosen number of milliseconds.
    void shiftRequested(ShiftPart part, std::int32_t deltaMs);

private:
    void requestShift(int sign);

    QWidget* videoArea_ = nullptr;
    QSlider* positionSlider_ = nullptr;
    QGroupBox* turnShiftGroup_ = nullptr;
    QSpinBox* shiftSpin_ = nullptr;
    QRadioButton* shiftStartButton_ = nullptr;
    QRadioButton* shiftEndButton_ = nullptr;
};
