/*
 * Lays out the video page: a video surface that takes the spare height, a position slider that
 * only shows the position, and a Turn Shift group. The group's two arrow buttons read the chosen
 * part and the spin box's amount and emit shiftRequested. The video length and position come in
 * from outside through setVideoLength and showVideoPosition.
 */
#include "parts/VideoPage.h"

#include "parts/WidgetHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

VideoPage::VideoPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("videoPage"));
    videoArea_ = named(new QWidget, "videoArea", QStringLiteral("Video"));
    (new QVBoxLayout(videoArea_))->setContentsMargins(0, 0, 0, 0);
    videoArea_->setMinimumHeight(160);
    positionSlider_ =
        named(new QSlider(Qt::Horizontal), "videoPositionSlider", QStringLiteral("Position in the video"));
    // The slider is disabled: it shows where the video is but cannot be dragged to seek.
    positionSlider_->setEnabled(false);
    turnShiftGroup_ =
        named(new QGroupBox(QStringLiteral("Turn Shift")), "turnShiftGroup", QStringLiteral("Turn Shift"));
    shiftSpin_ = named(new QSpinBox, "turnShiftSpin", QStringLiteral("shift in msec"));
    // Shifts run from 0 to 5000 ms in steps of 50, starting at 100.
    shiftSpin_->setRange(0, 5000);
    shiftSpin_->setSingleStep(50);
    shiftSpin_->setValue(100);
    shiftSpin_->setToolTip(QStringLiteral("shift in msec"));
    shiftStartButton_ = named(new QRadioButton(QStringLiteral("Start time")), "shiftStartButton",
                              QStringLiteral("Start time"));
    auto* wholeTurnButton = named(new QRadioButton(QStringLiteral("Whole turn")), "shiftWholeTurnButton",
                                  QStringLiteral("Whole turn"));
    shiftEndButton_ =
        named(new QRadioButton(QStringLiteral("Endtime")), "shiftEndButton", QStringLiteral("Endtime"));
    // Whole turn is chosen at first and is not kept as a member; requestShift falls back to it
    // when neither of the other two buttons is checked.
    wholeTurnButton->setChecked(true);
    auto* earlierButton = makeToolButton("shiftEarlierButton", QStringLiteral("Shift earlier"));
    auto* laterButton = makeToolButton("shiftLaterButton", QStringLiteral("Shift later"));
    earlierButton->setArrowType(Qt::LeftArrow);
    laterButton->setArrowType(Qt::RightArrow);
    earlierButton->setToolTip(QStringLiteral("Shift earlier"));
    laterButton->setToolTip(QStringLiteral("Shift later"));
    auto* shiftLayout = new QGridLayout(turnShiftGroup_);
    shiftLayout->addWidget(shiftStartButton_, 0, 0);
    shiftLayout->addWidget(wholeTurnButton, 0, 1);
    shiftLayout->addWidget(shiftEndButton_, 0, 2);
    shiftLayout->addWidget(earlierButton, 1, 0);
    shiftLayout->addWidget(shiftSpin_, 1, 1);
    shiftLayout->addWidget(laterButton, 1, 2);
    connect(earlierButton, &QToolButton::clicked, this, [this] { requestShift(-1); });
    connect(laterButton, &QToolButton::clicked, this, [this] { requestShift(+1); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(videoArea_, 1);
    layout->addWidget(positionSlider_);
    layout->addWidget(turnShiftGroup_);
}

void VideoPage::requestShift(int sign) {
    // For example, with Start time checked and 250 in the spin box, Shift earlier emits StartTime
    // with -250.
    const ShiftPart part = shiftStartButton_->isChecked() ? ShiftPart::StartTime
                           : shiftEndButton_->isChecked() ? ShiftPart::EndTime
                                                          : ShiftPart::WholeTurn;
    Q_EMIT shiftRequested(part, sign * shiftSpin_->value());
}

void VideoPage::setVideoLength(int position) {
    positionSlider_->setRange(0, position);
}

void VideoPage::showVideoPosition(int position) {
    positionSlider_->setValue(position);
}

void VideoPage::setTurnShiftVisible(bool visible) {
    turnShiftGroup_->setVisible(visible);
}
