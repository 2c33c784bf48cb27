/*
 * Builds the playback bar: tool buttons, start and end times, a position label, a speed box, and a
 * position slider that the bar makes but does not lay out. User clicks and choices leave as
 * signals only. The state comes back through showLook, showTimes, showPosition and showSpeed,
 * which block the slider's and the box's signals so that showing a state never reads as a user
 * move. The box starts empty until fillSpeeds is called.
 */
#include "parts/PlaybackBar.h"

#include "audio/WaveReader.h"
#include "parts/WidgetHelpers.h"
#include "playback/TurnPlayback.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace {

// None has no icon and falls through to the null icon at the end, which showLook shows as an
// ellipsis.
QIcon symbolIcon(const QStyle& style, PlaybackSymbol symbol) {
    switch (symbol) {
    case PlaybackSymbol::None:
        break;
    case PlaybackSymbol::Play:
        return style.standardIcon(QStyle::SP_MediaPlay);
    case PlaybackSymbol::Pause:
        return style.standardIcon(QStyle::SP_MediaPause);
    case PlaybackSymbol::Stop:
        return style.standardIcon(QStyle::SP_MediaStop);
    case PlaybackSymbol::Replay:
        return style.standardIcon(QStyle::SP_BrowserReload);
    case PlaybackSymbol::Forward:
        return style.standardIcon(QStyle::SP_MediaSeekForward);
    case PlaybackSymbol::Back:
        return style.standardIcon(QStyle::SP_MediaSeekBackward);
    }
    return QIcon();
}

// Two decimals and a times sign, so 0.75 reads 0.75× and 1 reads 1.00×.
QString speedText(double rate) {
    return QStringLiteral("%1×").arg(rate, 0, 'f', 2);
}

} // namespace

PlaybackBar::PlaybackBar(QWidget* parent) : QWidget(parent) {
    named(this, "playbackBar", QStringLiteral("Playback"));
    positionSlider_ =
        named(new QSlider(Qt::Horizontal), "turnPositionSlider", QStringLiteral("Position in the turn"));
    // Percent of the turn, the same scale as showPosition's percentOfTurn and the look's
    // positionPercent.
    positionSlider_->setRange(0, 100);

    jumpBackButton_ = makeToolButton("jumpBackButton", QStringLiteral("Jump back"));
    replayButton_ = makeToolButton("replayButton", QStringLiteral("Replay this turn"));
    playStopButton_ = makeToolButton("playStopButton", QStringLiteral("Play or stop"));
    jumpForwardButton_ = makeToolButton("jumpForwardButton", QStringLiteral("Jump forward"));
    replayButton_->setToolTip(QStringLiteral("Replay this turn (Alt+Home)"));
    playStopButton_->setToolTip(QStringLiteral("Play (Ctrl+P)"));
    jumpBackButton_->setToolTip(QStringLiteral("Jump back (Alt+Left)"));
    jumpForwardButton_->setToolTip(QStringLiteral("Jump forward (Alt+Right)"));
    startTimeLabel_ = named(new QLabel, "startTimeLabel");
    startTimeLabel_->setAccessibleDescription(QStringLiteral("Start time"));
    endTimeLabel_ = named(new QLabel, "endTimeLabel");
    endTimeLabel_->setAccessibleDescription(QStringLiteral("End time"));
    positionLabel_ = named(new QLabel, "playbackPositionLabel", QStringLiteral("Playback position"));
    positionLabel_->setToolTip(QStringLiteral("Playback position"));
    QFont positionFont = positionLabel_->font();
    positionFont.setBold(true);
    positionLabel_->setFont(positionFont);
    // Wide enough for any time, so that the bar does not move while the time runs.
    positionLabel_->setMinimumWidth(
        positionLabel_->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00,000")) + 4);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(jumpBackButton_);
    layout->addWidget(replayButton_);
    layout->addWidget(playStopButton_);
    layout->addWidget(jumpForwardButton_);
    layout->addSpacing(12);
    layout->addWidget(startTimeLabel_);
    layout->addWidget(new QLabel(QStringLiteral("–")));
    layout->addWidget(endTimeLabel_);
    layout->addSpacing(12);
    layout->addWidget(positionLabel_);
    layout->addStretch(1);
    speedCombo_ = named(new QComboBox, "playbackSpeedCombo", QStringLiteral("Playback speed"));
    speedCombo_->setToolTip(QStringLiteral("Playback speed (Ctrl+- slower, Ctrl++ faster)"));
    speedCombo_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(speedCombo_);

    connect(playStopButton_, &QToolButton::clicked, this, &PlaybackBar::playStopClicked);
    connect(replayButton_, &QToolButton::clicked, this, &PlaybackBar::replayClicked);
    connect(jumpBackButton_, &QToolButton::clicked, this, &PlaybackBar::jumpBackClicked);
    connect(jumpForwardButton_, &QToolButton::clicked, this, &PlaybackBar::jumpForwardClicked);
    // Forwards every value change; the code that moves the slider blocks its signals, so what
    // arrives here is the user's.
    connect(positionSlider_, &QSlider::valueChanged, this, &PlaybackBar::positionMoved);
    // activated fires only on the user's choice, not on setCurrentIndex; the rate comes from the
    // item's data, not from its text.
    connect(speedCombo_, &QComboBox::activated, this,
            [this](int index) { Q_EMIT speedChosen(speedCombo_->itemData(index).toDouble()); });
}

void PlaybackBar::fillSpeeds() {
    // Adds one item per step from the slowest rate up to the fastest, each holding its rate as
    // data for findData and speedChosen.
    for (double rate = TurnPlayback::slowestRate; rate <= TurnPlayback::fastestRate;
         rate += TurnPlayback::rateStep)
        speedCombo_->addItem(speedText(rate), rate);
    // Starts at normal speed; findData gives -1 if no item holds exactly 1.0, and the box then
    // shows none chosen.
    speedCombo_->setCurrentIndex(speedCombo_->findData(1.0));
}

void PlaybackBar::showLook(const PlaybackLook& look) {
    const std::pair<QToolButton*, PlaybackSymbol> buttons[] = {{playStopButton_, look.playStop},
                                                               {replayButton_, look.replay},
                                                               {jumpForwardButton_, look.forward},
                                                               {jumpBackButton_, look.back}};
    // A symbol with no icon leaves the button text-only with an ellipsis, so it is never blank;
    // with an icon the text is cleared.
    for (const auto& [button, symbol] : buttons) {
        const QIcon icon = symbolIcon(*style(), symbol);
        button->setIcon(icon);
        button->setText(icon.isNull() ? QStringLiteral("…") : QString());
        button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        button->setEnabled(look.buttonsEnabled);
    }
    // The tooltip tells what a click would do now: stop while playing, play otherwise.
    playStopButton_->setToolTip(look.playing ? QStringLiteral("Stop (Ctrl+P)")
                                             : QStringLiteral("Play (Ctrl+P)"));
    // Blocked so that this move does not emit positionMoved.
    const QSignalBlocker blocker(positionSlider_);
    positionSlider_->setValue(look.positionPercent);
}

void PlaybackBar::showTimes(std::int64_t startMs, std::int64_t endMs) {
    startTimeLabel_->setText(msToTimeText(startMs));
    endTimeLabel_->setText(msToTimeText(endMs));
}

void PlaybackBar::clearTimes() {
    startTimeLabel_->clear();
    endTimeLabel_->clear();
    positionLabel_->clear();
}

void PlaybackBar::showPosition(std::int64_t ms, int percentOfTurn) {
    // A negative time clears only the label and leaves the slider where it was.
    if (ms < 0) {
        positionLabel_->clear();
        return;
    }
    positionLabel_->setText(msToTimeText(ms));
    // While the user drags the handle, the label still runs but the slider is left alone, so the
    // drag is not undone.
    if (positionSlider_->isSliderDown())
        return;
    const QSignalBlocker blocker(positionSlider_);
    positionSlider_->setValue(percentOfTurn);
}

void PlaybackBar::showSpeed(double rate) {
    // Blocked so that showing the rate emits nothing; a rate with no item leaves the box with none
    // chosen.
    const QSignalBlocker blocker(speedCombo_);
    speedCombo_->setCurrentIndex(speedCombo_->findData(rate));
}

QList<QWidget*> PlaybackBar::tabOrder() const {
    // The slider follows the jump-forward button here, though it is placed apart from the bar; the
    // labels take no place.
    return {jumpBackButton_,    replayButton_,   playStopButton_,
            jumpForwardButton_, positionSlider_, speedCombo_};
}
