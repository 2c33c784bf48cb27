/*
 * Shows the user's choices from the shared UserSettings and writes each change straight back to
 * it. The widgets are made in build, when the page is first shown. Each control starts from the
 * value in settings_ and is connected only after that value is set, so building writes nothing
 * back. Choices the window reacts to are passed on as signals. The two confidence thresholds are
 * tied together, so changing one can move the other. setThresholds and showSpeed may be called
 * before the page is built: they update settings_ and touch the widgets only once they exist.
 * setDictionaries has to come before build, because only build reads the list.
 */
#include "parts/SettingsPage.h"

#include "parts/WidgetHelpers.h"
#include "playback/TurnPlayback.h"
#include "spelling/SpellingDictionaries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

namespace {

// The range is set before the value because setValue clamps to the range in force at that moment.
// A QSpinBox starts with the range 0 to 99, so a kept back time of 3000 ms set first would become
// 99.
QSpinBox* makeSpin(const char* objectName, const QString& caption, int minimum, int maximum, int step,
                   int value) {
    auto* spin = named(new QSpinBox, objectName, caption);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    spin->setValue(value);
    return spin;
}

} // namespace

SettingsPage::SettingsPage(UserSettings& settings, QWidget* parent) : LazyPage(parent), settings_(settings) {
    setObjectName(QStringLiteral("settingsPage"));
}

// The pointer-to-member lets this one helper bind any bool field of UserSettings. The lambda
// captures it and writes settings_.*choice on every toggle. The box is checked before the
// connection is made, so setting the initial state writes nothing.
QCheckBox* SettingsPage::makeBox(const char* objectName, const QString& caption, bool UserSettings::*choice) {
    auto* box = named(new QCheckBox(caption), objectName, caption);
    box->setChecked(settings_.*choice);
    connect(box, &QCheckBox::toggled, this, [this, choice](bool on) { settings_.*choice = on; });
    return box;
}

void SettingsPage::build() {
    auto* expertModeBox =
        makeBox("expertModeBox", QStringLiteral("Show expertmode"), &UserSettings::expertMode);
    showSpeakersBox_ =
        makeBox("showSpeakersBox", QStringLiteral("Show the speakers"), &UserSettings::showSpeakers);
    // Showing the speakers can only be chosen in expert mode; the expert mode handler further down
    // keeps this in step.
    showSpeakersBox_->setEnabled(settings_.expertMode);
    auto* autoLoadRecordingBox =
        makeBox("autoLoadRecordingBox", QStringLiteral("Automatic opening of the AV-file"),
                &UserSettings::autoLoadRecording);
    auto* needlemanWunschBox =
        makeBox("needlemanWunschBox", QStringLiteral("Use Needleman-Wunsch when saving the SRT"),
                &UserSettings::useNeedlemanWunsch);
    auto* glueTurnsBox =
        makeBox("glueTurnsBox", QStringLiteral("Glue turns to each other"), &UserSettings::glueTurns);
    auto* autoSaveBox = makeBox("autoSaveBox", QStringLiteral("Auto Save the file"), &UserSettings::autoSave);

    const QString backTimeCaption = QStringLiteral("Back Time in milliseconds (max 5 sec)");
    auto* backTimeSpin = makeSpin("backTimeSpin", backTimeCaption, 0, UserSettings::longestBackTimeMs, 100,
                                  settings_.backTimeMs);
    const QString shiftCaption = QStringLiteral("Shift Time in milliseconds (max 10 sec)");
    auto* shiftTimeSpin = makeSpin("shiftTimeSpin", shiftCaption, 0, UserSettings::longestShiftTimeMs, 500,
                                   settings_.shiftTimeMs);
    const QString fontCaption = QStringLiteral("Font size");
    auto* fontSizeSpin = makeSpin("fontSizeSpin", fontCaption, UserSettings::smallestFontSize,
                                  UserSettings::largestFontSize, 1, settings_.fontSize);

    auto* loadCapitalListButton =
        named(new QPushButton(QStringLiteral("Load list with Capital-words")), "loadCapitalListButton",
              QStringLiteral("Load list with Capital-words"));
    loadCapitalListButton->setEnabled(false);
    auto* capitalLabel = new QLabel(QStringLiteral("File with word that need to be written with a capital"));
    auto* capitalListLabel = named(new QLabel(QStringLiteral("hoofdletters")), "capitalListLabel");
    auto* capitalCountLabel = named(new QLabel(QStringLiteral("Count")), "capitalCountLabel");
    capitalListLabel->setEnabled(false);
    capitalCountLabel->setEnabled(false);

    // This caption gets a label of its own so it can carry a tooltip and be the buddy of its spin
    // box. The other rows pass their caption as a plain string.
    auto* backTimeLabel = new QLabel(backTimeCaption);
    backTimeLabel->setToolTip(
        QStringLiteral("TerugTijd: aantal milliseconde dat er teruggesprongen wordt bij het verder spelen"));
    backTimeLabel->setBuddy(backTimeSpin);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    form->addRow(expertModeBox);
    form->addRow(showSpeakersBox_);
    form->addRow(autoLoadRecordingBox);
    form->addRow(needlemanWunschBox);
    form->addRow(glueTurnsBox);
    form->addRow(autoSaveBox);
    form->addRow(backTimeLabel, backTimeSpin);
    form->addRow(shiftCaption, shiftTimeSpin);
    form->addRow(fontCaption, fontSizeSpin);
    const QString speedCaption = QStringLiteral("Playback speed");
    speedSpin_ = named(new QDoubleSpinBox, "playbackSpeedSpin", speedCaption);
    speedSpin_->setRange(TurnPlayback::slowestRate, TurnPlayback::fastestRate);
    speedSpin_->setSingleStep(TurnPlayback::rateStep);
    speedSpin_->setDecimals(2);
    speedSpin_->setSuffix(QStringLiteral("×"));
    speedSpin_->setValue(settings_.speed);
    form->addRow(speedCaption, speedSpin_);
    form->addRow(QStringLiteral("Language of new transcripts"), buildLanguageBox());
    form->addRow(QStringLiteral("Spelling"), buildSpellingBox());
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

    // This runs after the connection made by makeBox, so settings_.expertMode already holds the
    // new value when the signal is emitted. Unchecking showSpeakersBox_ fires that box's own
    // toggled handler, which stores false, but only if the box was checked.
    connect(expertModeBox, &QCheckBox::toggled, this, [this](bool on) {
        showSpeakersBox_->setEnabled(on);
        showSpeakersBox_->setChecked(false);
        Q_EMIT expertModeChanged(on);
    });
    // settings_.glueTurns is already written by the connection from makeBox; this line only passes
    // the new state on to the window.
    connect(glueTurnsBox, &QCheckBox::toggled, this, &SettingsPage::glueTurnsChanged);
    connect(backTimeSpin, &QSpinBox::valueChanged, this, [this](int ms) {
        settings_.backTimeMs = ms;
        Q_EMIT backTimeChanged(ms);
    });
    connect(shiftTimeSpin, &QSpinBox::valueChanged, this, [this](int ms) {
        settings_.shiftTimeMs = ms;
        Q_EMIT shiftTimeChanged(ms);
    });
    connect(fontSizeSpin, &QSpinBox::valueChanged, this, [this](int size) {
        settings_.fontSize = size;
        Q_EMIT fontSizeChanged(size);
    });
    // Each step of the speed box stores the rate and emits speedChosen. showSpeed sets this box
    // with signals blocked, so a rate that comes from playback is not sent back.
    connect(speedSpin_, &QDoubleSpinBox::valueChanged, this, [this](double rate) {
        settings_.speed = rate;
        Q_EMIT speedChosen(rate);
    });
}

// The language an import writes into a transcript whose input names none, by its code.
QComboBox* SettingsPage::buildLanguageBox() {
    // Each item shows "name (code)" and carries the code as its data. The code is what is stored
    // in settings_.transcriptLanguage and what findData searches for.
    static const struct {
        const char* code;
        const char* name;
    } languages[] = {
        {"nl", "Dutch"},     {"en", "English"}, {"de", "German"},     {"fr", "French"},  {"fy", "Frisian"},
        {"es", "Spanish"},   {"it", "Italian"}, {"pt", "Portuguese"}, {"da", "Danish"},  {"sv", "Swedish"},
        {"nb", "Norwegian"}, {"fi", "Finnish"}, {"pl", "Polish"},     {"tr", "Turkish"}, {"ar", "Arabic"},
    };
    auto* box = named(new QComboBox, "transcriptLanguageBox", QStringLiteral("Language of new transcripts"));
    for (const auto& language : languages)
        box->addItem(
            QStringLiteral("%1 (%2)").arg(QLatin1String(language.name), QLatin1String(language.code)),
            QString::fromLatin1(language.code));
    // A language kept from an earlier run that the list does not hold is shown by its code.
    if (box->findData(settings_.transcriptLanguage) < 0)
        box->addItem(settings_.transcriptLanguage, settings_.transcriptLanguage);
    // After the fallback above, the kept value is among the items, so this selects it. The
    // connection is made afterwards, so this initial selection does not write back.
    box->setCurrentIndex(box->findData(settings_.transcriptLanguage));
    connect(box, &QComboBox::currentIndexChanged, this,
            [this, box](int index) { settings_.transcriptLanguage = box->itemData(index).toString(); });
    return box;
}

// Sorting with localeAwareCompare orders the menu by caption as the user's locale sorts text. Only
// buildSpellingBox reads this list, so a call after the page is built leaves the box unchanged.
void SettingsPage::setDictionaries(const QList<DictionaryItem>& dictionaries) {
    dictionaries_ = dictionaries;
    std::sort(dictionaries_.begin(), dictionaries_.end(),
              [](const DictionaryItem& a, const DictionaryItem& b) {
                  return QString::localeAwareCompare(a.caption, b.caption) < 0;
              });
}

// Which dictionary marks the misspelt words: the one of the transcript's language, one chosen
// here for every transcript, or none.
QComboBox* SettingsPage::buildSpellingBox() {
    auto* box = named(new QComboBox, "spellingBox", QStringLiteral("Spelling"));
    // With no dictionaries the box is disabled and never connected, so settings_.spelling keeps
    // whatever it held.
    if (dictionaries_.isEmpty()) {
        box->addItem(QStringLiteral("No dictionary installed"));
        box->setEnabled(false);
        return box;
    }
    box->addItem(QStringLiteral("From the transcript"), QString());
    for (const DictionaryItem& dictionary : std::as_const(dictionaries_))
        box->addItem(dictionary.caption, dictionary.name);
    // "Off" carries spellingOffChoice as its data, so settings_.spelling can tell it apart from
    // the entry that follows the transcript and from any dictionary name.
    box->addItem(QStringLiteral("Off"), QString::fromUtf16(spellingOffChoice));
    // A dictionary kept from an earlier run that is no longer installed is shown by its name.
    if (box->findData(settings_.spelling) < 0)
        box->addItem(settings_.spelling, settings_.spelling);
    box->setCurrentIndex(box->findData(settings_.spelling));
    // Unlike the language box, a change here also emits spellingChanged, so the window can mark
    // the words again.
    connect(box, &QComboBox::currentIndexChanged, this, [this, box](int index) {
        settings_.spelling = box->itemData(index).toString();
        Q_EMIT spellingChanged();
    });
    return box;
}

// Both boxes allow the same range, lowestThreshold to highestThreshold, in steps of 1. How the two
// values limit each other is left to withDoubtfulThreshold and withCheckThreshold.
QWidget* SettingsPage::buildReviewGroup() {
    auto* group = named(new QGroupBox(QStringLiteral("Review by confidence")), "reviewGroup");
    const QString doubtfulCaption = QStringLiteral("Doubtful below confidence (%)");
    const QString checkCaption = QStringLiteral("Check below confidence (%)");
    doubtfulThresholdSpin_ = makeSpin("doubtfulThresholdSpin", doubtfulCaption, lowestThreshold,
                                      highestThreshold, 1, settings_.thresholds.doubtful);
    checkThresholdSpin_ = makeSpin("checkThresholdSpin", checkCaption, lowestThreshold, highestThreshold, 1,
                                   settings_.thresholds.check);
    auto* form = new QFormLayout(group);
    form->addRow(doubtfulCaption, doubtfulThresholdSpin_);
    form->addRow(checkCaption, checkThresholdSpin_);
    connect(doubtfulThresholdSpin_, &QSpinBox::valueChanged, this, &SettingsPage::doubtfulThresholdSet);
    connect(checkThresholdSpin_, &QSpinBox::valueChanged, this, &SettingsPage::checkThresholdSet);
    return group;
}

// The new doubtful value is stored first, then withDoubtfulThreshold gives the pair, and its check
// value goes into the other box. If that moves the check box, its valueChanged runs
// checkThresholdSet inside this call. That emits thresholdsChanged as well, so one edit can emit
// twice.
void SettingsPage::doubtfulThresholdSet(int value) {
    settings_.thresholds.doubtful = value;
    checkThresholdSpin_->setValue(withDoubtfulThreshold(settings_.thresholds, value).check);
    Q_EMIT thresholdsChanged();
}

// This mirrors doubtfulThresholdSet. The check value is stored, and the doubtful box is set to the
// doubtful value that withCheckThreshold gives.
void SettingsPage::checkThresholdSet(int value) {
    settings_.thresholds.check = value;
    doubtfulThresholdSpin_->setValue(withCheckThreshold(settings_.thresholds, value).doubtful);
    Q_EMIT thresholdsChanged();
}

// Each value is first clamped to the spin range, then applied through the same helpers the boxes
// use.
void SettingsPage::setThresholds(ReviewThresholds thresholds) {
    // As the user would set them in the two boxes: first the doubtful, then the check threshold.
    const ReviewThresholds before = settings_.thresholds;
    settings_.thresholds = withCheckThreshold(
        withDoubtfulThreshold(before, qBound(lowestThreshold, thresholds.doubtful, highestThreshold)),
        qBound(lowestThreshold, thresholds.check, highestThreshold));
    // The blockers keep the two setValue calls from running doubtfulThresholdSet and
    // checkThresholdSet, which would redo the coupling and emit again. Before the page is built
    // only settings_ changes, and build later reads it.
    if (isBuilt()) {
        const QSignalBlocker doubtfulBlocker(doubtfulThresholdSpin_);
        const QSignalBlocker checkBlocker(checkThresholdSpin_);
        doubtfulThresholdSpin_->setValue(settings_.thresholds.doubtful);
        checkThresholdSpin_->setValue(settings_.thresholds.check);
    }
    // The signal is emitted only when the result differs from the thresholds held before, so
    // restoring the same values is silent.
    if (settings_.thresholds.doubtful != before.doubtful || settings_.thresholds.check != before.check)
        Q_EMIT thresholdsChanged();
}

// The rate is stored even before the page is built, because build starts the speed box from
// settings_.speed.
void SettingsPage::showSpeed(double rate) {
    settings_.speed = rate;
    if (!isBuilt())
        return;
    const QSignalBlocker blocker(speedSpin_);
    speedSpin_->setValue(rate);
}
