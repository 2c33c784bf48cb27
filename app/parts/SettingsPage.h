#pragma once

#include "parts/LazyPage.h"
#include "parts/UserSettings.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

// The "Settings" page: it shows and changes the user's choices, which the window owns. The window
// hears when a choice changes here.
class SettingsPage : public LazyPage {
    Q_OBJECT

public:
    explicit SettingsPage(UserSettings& settings, QWidget* parent = nullptr);

    // Thresholds kept from an earlier run, set as the user would set them: first the doubtful,
    // then the check threshold.
    void setThresholds(ReviewThresholds thresholds);
    // The playback speed as it now is; shown without a signal.
    void showSpeed(double rate);
    // The dictionaries the "Spelling" choice offers besides "From the transcript" and "Off": each
    // one's name and how it is shown. Given before the page is first seen.
    struct DictionaryItem {
        QString name;
        QString caption;
    };
    void setDictionaries(const QList<DictionaryItem>& dictionaries);

Q_SIGNALS:
    void expertModeChanged(bool on);
    void glueTurnsChanged(bool on);
    void backTimeChanged(int ms);
    void shiftTimeChanged(int ms);
    void fontSizeChanged(int size);
    void speedChosen(double rate);
    void thresholdsChanged();
    void spellingChanged();

protected:
    void build() override;

private:
    QCheckBox* makeBox(const char* objectName, const QString& caption, bool UserSettings::*choice);
    QWidget* buildReviewGroup();
    QComboBox* buildLanguageBox();
    QComboBox* buildSpellingBox();
    void doubtfulThresholdSet(int value);
    void checkThresholdSet(int value);

    UserSettings& settings_;
    QCheckBox* showSpeakersBox_ = nullptr;
    QDoubleSpinBox* speedSpin_ = nullptr;
    QSpinBox* doubtfulThresholdSpin_ = nullptr;
    QSpinBox* checkThresholdSpin_ = nullptr;
    QList<DictionaryItem> dictionaries_;
};
