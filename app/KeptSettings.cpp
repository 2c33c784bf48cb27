// What the window keeps between runs: the transcripts opened last, its size and place, and the
// settings that users set once (playback speed, confidence thresholds, the language of imports).
#include "MainWindow.h"

#include "common/FileNames.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

constexpr int recentCount = 5;

} // namespace

std::unique_ptr<QSettings> MainWindow::openSettings() const {
    if (services_.settingsFile.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("Quillet"), QStringLiteral("Quillet"));
    return std::make_unique<QSettings>(services_.settingsFile, QSettings::IniFormat);
}

void MainWindow::loadKeptSettings() {
    const std::unique_ptr<QSettings> settings = openSettings();
    recentFiles_ = settings->value(QStringLiteral("recentFiles")).toStringList().mid(0, recentCount);
    buildRecentMenu();
    const QByteArray geometry = settings->value(QStringLiteral("window/geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    loadPlaybackSettings(*settings);
    loadReviewSettings(*settings);
    loadImportSettings(*settings);
}

void MainWindow::saveKeptSettings() {
    const std::unique_ptr<QSettings> settings = openSettings();
    settings->setValue(QStringLiteral("recentFiles"), recentFiles_);
    settings->setValue(QStringLiteral("window/geometry"), saveGeometry());
    savePlaybackSettings(*settings);
    saveReviewSettings(*settings);
    saveImportSettings(*settings);
}

void MainWindow::rememberRecentFile(const QString& transcript) {
    const QString name = QFileInfo(transcript).absoluteFilePath();
    recentFiles_.removeAll(name);
    recentFiles_.prepend(name);
    while (recentFiles_.size() > recentCount)
        recentFiles_.removeLast();
    buildRecentMenu();
    openSettings()->setValue(QStringLiteral("recentFiles"), recentFiles_);
}

void MainWindow::buildRecentMenu() {
    for (QAction* action : std::as_const(recentActions_)) {
        openMenu_->removeAction(action);
        delete action;
    }
    recentActions_.clear();
    if (recentFiles_.isEmpty())
        return;
    recentActions_ << openMenu_->addSeparator();
    for (int i = 0; i < recentFiles_.size(); ++i) {
        const QString file = recentFiles_[i];
        QAction* action =
            openMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(extractFileName(file)));
        action->setObjectName(QStringLiteral("recentFileAction%1").arg(i + 1));
        action->setToolTip(file);
        action->setStatusTip(file);
        connect(action, &QAction::triggered, this, [this, file] {
            if (confirmReplacingDocument())
                openDocument(file);
            focusEditor();
        });
        recentActions_ << action;
    }
}
