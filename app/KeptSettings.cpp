// What the window keeps between runs: the transcripts opened last, its size and place, and the
// settings that users set once (the choices of the settings page, playback speed, confidence
// thresholds, the language of imports, the spelling dictionary).
#include "MainWindow.h"

#include "common/RecentFiles.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

// Cap on the recent list: a longer stored list is cut to five on load, and rememberRecentFile
// drops the oldest name once a sixth is put in front.
constexpr int recentCount = 5;

// The settings page's choices, each under its key.
const struct {
    // One table drives both loadKeptChoices and saveKeptSettings through a pointer to member, so a
    // switch added here is read and written under the same key with no other change.
    const char* key;
    bool UserSettings::*choice;
} keptSwitches[] = {
    {"settings/expertMode", &UserSettings::expertMode},
    {"settings/showSpeakers", &UserSettings::showSpeakers},
    {"settings/autoLoadRecording", &UserSettings::autoLoadRecording},
    {"settings/useNeedlemanWunsch", &UserSettings::useNeedlemanWunsch},
    {"settings/glueTurns", &UserSettings::glueTurns},
    {"settings/autoSave", &UserSettings::autoSave},
};
// The range is applied only when reading: a stored value outside it is pulled to the nearer end,
// while saving writes the field as it is.
const struct {
    const char* key;
    int UserSettings::*value;
    int lowest;
    int highest;
} keptNumbers[] = {
    {"settings/backTimeMs", &UserSettings::backTimeMs, 0, UserSettings::longestBackTimeMs},
    {"settings/shiftTimeMs", &UserSettings::shiftTimeMs, 0, UserSettings::longestShiftTimeMs},
    {"settings/fontSize", &UserSettings::fontSize, UserSettings::smallestFontSize,
     UserSettings::largestFontSize},
};

} // namespace

// An empty settings file means the platform's usual store under the name Quillet, otherwise an INI
// file at that path. Each call makes a new QSettings, which writes its changes back when
// destroyed, so the temporaries in rememberRecentFile and buildRecentMenu are enough.
std::unique_ptr<QSettings> MainWindow::openSettings() const {
    if (services_.settingsFile.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("Quillet"), QStringLiteral("Quillet"));
    return std::make_unique<QSettings>(services_.settingsFile, QSettings::IniFormat);
}

void MainWindow::loadKeptChoices() {
    const std::unique_ptr<QSettings> settings = openSettings();
    // The current value is the default, so a key never stored leaves the built-in choice in place.
    for (const auto& kept : keptSwitches)
        settings_.*kept.choice =
            settings->value(QString::fromLatin1(kept.key), settings_.*kept.choice).toBool();
    for (const auto& kept : keptNumbers) {
        bool isNumber = false;
        const int value = settings->value(QString::fromLatin1(kept.key)).toInt(&isNumber);
        // A missing key, or text that is no number, leaves the field as it was; a number past
        // either end of the range is clamped to that end by qBound.
        if (isNumber)
            settings_.*kept.value = qBound(kept.lowest, value, kept.highest);
    }
    settings_.spelling = settings->value(QStringLiteral("settings/spelling")).toString();
    // The page offers the speakers' view in the expert view only.
    settings_.showSpeakers = settings_.showSpeakers && settings_.expertMode;
}

void MainWindow::loadKeptSettings() {
    const std::unique_ptr<QSettings> settings = openSettings();
    recentFiles_ = settings->value(QStringLiteral("recentFiles")).toStringList().mid(0, recentCount);
    buildRecentMenu();
    // A file may go while the window is open.
    connect(openMenu_, &QMenu::aboutToShow, this, &MainWindow::buildRecentMenu);
    const QByteArray geometry = settings->value(QStringLiteral("window/geometry")).toByteArray();
    // Empty on the first run: the window then keeps the place placeOnScreen gave it.
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    loadPlaybackSettings(*settings);
    loadReviewSettings(*settings);
    loadImportSettings(*settings);
}

// Writes back what was loaded, under the same keys; closeEvent calls it only after a close that
// was not cancelled.
void MainWindow::saveKeptSettings() {
    const std::unique_ptr<QSettings> settings = openSettings();
    settings->setValue(QStringLiteral("recentFiles"), recentFiles_);
    settings->setValue(QStringLiteral("window/geometry"), saveGeometry());
    for (const auto& kept : keptSwitches)
        settings->setValue(QString::fromLatin1(kept.key), settings_.*kept.choice);
    for (const auto& kept : keptNumbers)
        settings->setValue(QString::fromLatin1(kept.key), settings_.*kept.value);
    settings->setValue(QStringLiteral("settings/spelling"), settings_.spelling);
    savePlaybackSettings(*settings);
    saveReviewSettings(*settings);
    saveImportSettings(*settings);
}

void MainWindow::rememberRecentFile(const QString& transcript) {
    // The absolute path keeps one entry per file however it was named. removeAll then prepend
    // moves a listed file to the front: [a, b, c] with b opened gives [b, a, c].
    const QString name = QFileInfo(transcript).absoluteFilePath();
    recentFiles_.removeAll(name);
    recentFiles_.prepend(name);
    while (recentFiles_.size() > recentCount)
        recentFiles_.removeLast();
    buildRecentMenu();
    openSettings()->setValue(QStringLiteral("recentFiles"), recentFiles_);
}

// Files deleted or moved since they were opened are dropped, here and from the kept list.
void MainWindow::buildRecentMenu() {
    for (QAction* action : std::as_const(recentActions_)) {
        openMenu_->removeAction(action);
        // The separator is kept in recentActions_ as well, so it is removed with the file actions
        // and separators never pile up in the menu.
        delete action;
    }
    recentActions_.clear();
    const QStringList existing = stillExisting(recentFiles_);
    if (existing != recentFiles_) {
        recentFiles_ = existing;
        openSettings()->setValue(QStringLiteral("recentFiles"), recentFiles_);
    }
    if (recentFiles_.isEmpty())
        return;
    recentActions_ << openMenu_->addSeparator();
    const QStringList captions = recentFileCaptions(recentFiles_);
    for (int i = 0; i < recentFiles_.size(); ++i) {
        const QString file = recentFiles_[i];
        QString caption = captions[i];
        // Captions are indexed in step with recentFiles_. A doubled & shows as a literal one, and
        // the &%1 prefix makes the digits 1 to 5 mnemonics.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = openMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        action->setObjectName(QStringLiteral("recentFileAction%1").arg(i + 1));
        action->setToolTip(file);
        action->setStatusTip(file);
        // The path is captured by value, so each action opens its own file even after recentFiles_
        // changes; confirmReplacingDocument may save first, and Cancel keeps the open document.
        connect(action, &QAction::triggered, this, [this, file] {
            if (confirmReplacingDocument())
                openDocument(file);
            focusEditor();
        });
        recentActions_ << action;
    }
}
