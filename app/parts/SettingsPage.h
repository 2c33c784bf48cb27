#pragma once

#include "review/ReviewThresholds.h"

#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

// The "Settings" page: the user's choices. Each choice lives in its control alone; the window
// reads it when it needs it and hears when it changes.
class SettingsPage : public QWidget {
    Q_OBJECT

public:
    explicit SettingsPage(QWidget* parent = nullptr);

    bool expertMode() const;
    bool showSpeakers() const;
    bool autoLoadRecording() const;
    bool useNeedlemanWunsch() const;
    bool glueTurns() const;
    bool autoSave() const;
    int backTimeMs() const;
    int shiftTimeMs() const;
    int fontSize() const;
    ReviewThresholds thresholds() const;
    void setThresholds(ReviewThresholds thresholds);
    // The playback speed as it now is; shown without a signal.
    void showSpeed(double rate);

Q_SIGNALS:
    void expertModeChanged(bool on);
    void glueTurnsChanged(bool on);
    void backTimeChanged(int ms);
    void shiftTimeChanged(int ms);
    void fontSizeChanged(int size);
    void speedChosen(double rate);
    void thresholdsChanged();

private:
    QWidget* buildReviewGroup();
    void doubtfulThresholdSet(int value);
    void checkThresholdSet(int value);

    QCheckBox* expertModeBox_ = nullptr;
    QCheckBox* showSpeakersBox_ = nullptr;
    QCheckBox* autoLoadRecordingBox_ = nullptr;
    QCheckBox* needlemanWunschBox_ = nullptr;
    QCheckBox* glueTurnsBox_ = nullptr;
    QCheckBox* autoSaveBox_ = nullptr;
    QSpinBox* backTimeSpin_ = nullptr;
    QSpinBox* shiftTimeSpin_ = nullptr;
    QSpinBox* fontSizeSpin_ = nullptr;
    QDoubleSpinBox* speedSpin_ = nullptr;
    QSpinBox* doubtfulThresholdSpin_ = nullptr;
    QSpinBox* checkThresholdSpin_ = nullptr;
};
