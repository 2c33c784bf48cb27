#include "parts/SettingsPage.h"

#include "parts/WidgetHelpers.h"
#include "playback/TurnPlayback.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

QCheckBox* makeBox(const char* objectName, const QString& caption, bool checked) {
    auto* box = named(new QCheckBox(caption), objectName, caption);
    box->setChecked(checked);
    return box;
}

QSpinBox* makeSpin(const char* objectName, const QString& caption, int minimum, int maximum, int step,
                   int value) {
    auto* spin = named(new QSpinBox, objectName, caption);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    spin->setValue(value);
    return spin;
}

} // namespace

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settingsPage"));
    expertModeBox_ = makeBox("expertModeBox", QStringLiteral("Show expertmode"), false);
    showSpeakersBox_ = makeBox("showSpeakersBox", QStringLiteral("Show the speakers"), false);
    showSpeakersBox_->setEnabled(false);
    autoLoadRecordingBox_ =
        makeBox("autoLoadRecordingBox", QStringLiteral("Automatic opening of the AV-file"), true);
    needlemanWunschBox_ =
        makeBox("needlemanWunschBox", QStringLiteral("Use Needleman-Wunsch when saving the SRT"), true);
    glueTurnsBox_ = makeBox("glueTurnsBox", QStringLiteral("Glue turns to each other"), true);
    autoSaveBox_ = makeBox("autoSaveBox", QStringLiteral("Auto Save the file"), true);

    const QString backTimeCaption = QStringLiteral("Back Time in milliseconds (max 5 sec)");
    backTimeSpin_ = makeSpin("backTimeSpin", backTimeCaption, 0, 5000, 100, 1500);
    const QString shiftCaption = QStringLiteral("Shift Time in milliseconds (max 10 sec)");
    shiftTimeSpin_ = makeSpin("shiftTimeSpin", shiftCaption, 0, 10000, 500, 4000);
    const QString fontCaption = QStringLiteral("Font size");
    fontSizeSpin_ = makeSpin("fontSizeSpin", fontCaption, 9, 20, 1, 14);

    auto* loadCapitalListButton = named(new QPushButton(QStringLiteral("Load list with Capital-words")),
                                        "loadCapitalListButton", QStringLiteral("Load list with Capital-words"));
    loadCapitalListButton->setEnabled(false);
    auto* capitalLabel = new QLabel(QStringLiteral("File with word that need to be written with a capital"));
    auto* capitalListLabel = named(new QLabel(QStringLiteral("hoofdletters")), "capitalListLabel");
    auto* capitalCountLabel = named(new QLabel(QStringLiteral("Count")), "capitalCountLabel");
    capitalListLabel->setEnabled(false);
    capitalCountLabel->setEnabled(false);

    auto* backTimeLabel = new QLabel(backTimeCaption);
    backTimeLabel->setToolTip(
        QStringLiteral("TerugTijd: aantal milliseconde dat er teruggesprongen wordt bij het verder spelen"));
    backTimeLabel->setBuddy(backTimeSpin_);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    form->addRow(expertModeBox_);
    form->addRow(showSpeakersBox_);
    form->addRow(autoLoadRecordingBox_);
    form->addRow(needlemanWunschBox_);
    form->addRow(glueTurnsBox_);
    form->addRow(autoSaveBox_);
    form->addRow(backTimeLabel, backTimeSpin_);
    form->addRow(shiftCaption, shiftTimeSpin_);
    form->addRow(fontCaption, fontSizeSpin_);
    const QString speedCaption = QStringLiteral("Playback speed");
    speedSpin_ = named(new QDoubleSpinBox, "playbackSpeedSpin", speedCaption);
    speedSpin_->setRange(TurnPlayback::slowestRate, TurnPlayback::fastestRate);
    speedSpin_->setSingleStep(TurnPlayback::rateStep);
    speedSpin_->setDecimals(2);
    speedSpin_->setSuffix(QStringLiteral("×"));
    speedSpin_->setValue(1.0);
    form->addRow(speedCaption, speedSpin_);
    auto* capitals = new QHBoxLayout;
    capitals->addWidget(loadCapitalListButton);
    capitals->addWidget(capitalListLabel);
    capitals->addWidget(capitalCountLabel);
    capitals->addStretch(1);
    form->addRow(capitalLabel);
    form->addRow(capitals);
    form->addRow(buildReviewGroup());

    auto* outer = new QHBoxLayout(this);
    outer->addLayout(form);
    outer->addStretch(1);

    connect(expertModeBox_, &QCheckBox::toggled, this, [this](bool on) {
        showSpeakersBox_->setEnabled(on);
        showSpeakersBox_->setChecked(false);
        Q_EMIT expertModeChanged(on);
    });
    connect(glueTurnsBox_, &QCheckBox::toggled, this, &SettingsPage::glueTurnsChanged);
    connect(backTimeSpin_, &QSpinBox::valueChanged, this, &SettingsPage::backTimeChanged);
    connect(shiftTimeSpin_, &QSpinBox::valueChanged, this, &SettingsPage::shiftTimeChanged);
    connect(fontSizeSpin_, &QSpinBox::valueChanged, this, &SettingsPage::fontSizeChanged);
    connect(speedSpin_, &QDoubleSpinBox::valueChanged, this, &SettingsPage::speedChosen);
}

QWidget* SettingsPage::buildReviewGroup() {
    auto* group = named(new QGroupBox(QStringLiteral("Review by confidence")), "reviewGroup");
    const QString doubtfulCaption = QStringLiteral("Doubtful below confidence (%)");
    const QString checkCaption = QStringLiteral("Check below confidence (%)");
    const ReviewThresholds defaults;
    doubtfulThresholdSpin_ = makeSpin("doubtfulThresholdSpin", doubtfulCaption, 0, 100, 1, defaults.doubtful);
    checkThresholdSpin_ = makeSpin("checkThresholdSpin", checkCaption, 0, 100, 1, defaults.check);
    auto* form = new QFormLayout(group);
    form->addRow(doubtfulCaption, doubtfulThresholdSpin_);
    form->addRow(checkCaption, checkThresholdSpin_);
    connect(doubtfulThresholdSpin_, &QSpinBox::valueChanged, this, &SettingsPage::doubtfulThresholdSet);
    connect(checkThresholdSpin_, &QSpinBox::valueChanged, this, &SettingsPage::checkThresholdSet);
    return group;
}

void SettingsPage::doubtfulThresholdSet(int value) {
    checkThresholdSpin_->setValue(withDoubtfulThreshold(thresholds(), value).check);
    Q_EMIT thresholdsChanged();
}

void SettingsPage::checkThresholdSet(int value) {
    doubtfulThresholdSpin_->setValue(withCheckThreshold(thresholds(), value).doubtful);
    Q_EMIT thresholdsChanged();
}

bool SettingsPage::expertMode() const {
    return expertModeBox_->isChecked();
}

bool SettingsPage::showSpeakers() const {
    return showSpeakersBox_->isChecked();
}

bool SettingsPage::autoLoadRecording() const {
    return autoLoadRecordingBox_->isChecked();
}

bool SettingsPage::useNeedlemanWunsch() const {
    return needlemanWunschBox_->isChecked();
}

bool SettingsPage::glueTurns() const {
    return glueTurnsBox_->isChecked();
}

bool SettingsPage::autoSave() const {
    return autoSaveBox_->isChecked();
}

int SettingsPage::backTimeMs() const {
    return backTimeSpin_->value();
}

int SettingsPage::shiftTimeMs() const {
    return shiftTimeSpin_->value();
}

int SettingsPage::fontSize() const {
    return fontSizeSpin_->value();
}

ReviewThresholds SettingsPage::thresholds() const {
    return {doubtfulThresholdSpin_->value(), checkThresholdSpin_->value()};
}

void SettingsPage::setThresholds(ReviewThresholds thresholds) {
    doubtfulThresholdSpin_->setValue(thresholds.doubtful);
    checkThresholdSpin_->setValue(thresholds.check);
}

void SettingsPage::showSpeed(double rate) {
    const QSignalBlocker blocker(speedSpin_);
    speedSpin_->setValue(rate);
}
