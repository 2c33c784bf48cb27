// Review by confidence: the recognised words coloured by how sure the recogniser was, and moving
// to the next turn it doubted.
#include "MainWindow.h"

#include "parts/RecognisedWordsPage.h"
#include "parts/ReportPage.h"
#include "parts/SettingsPage.h"
#include "parts/TurnEditor.h"
#include "parts/WaveformStrip.h"

#include <QSettings>

namespace {

// Only exactly one takes the singular, so 0 reads "0 doubtful words" and 3 reads "3 doubtful
// words".
QString doubtfulWordsText(int count) {
    return count == 1 ? QStringLiteral("1 doubtful word") : QStringLiteral("%1 doubtful words").arg(count);
}

} // namespace

// Rebuilds the doubtful-turn index after the thresholds change; with no document open, the index
// is reset to an empty one and nothing is redisplayed.
void MainWindow::thresholdsChanged() {
    reportPage_->documentChanged(); // the doubtful count and the threshold lines
    if (!documentOpen_) {
        doubtful_ = DoubtfulTurns();
        return;
    }
    runCommand(
        workspace_.doc.fileName,
        [&] {
            // The thresholds are copied out of the settings before they are applied, and the shown
            // turn is displayed again so that its colouring follows the new limits.
            const ReviewThresholds thresholds = settings_.thresholds;
            doubtful_.setThresholds(workspace_.doc, thresholds.doubtful, thresholds.check);
            if (workspace_.hasShownTurn())
                displayTurn(workspace_.showTurn());
        },
        Reach::Content);
}

// Missing keys fall back to the default thresholds; the values go to the settings page rather than
// straight into settings_.
void MainWindow::loadReviewSettings(QSettings& settings) {
    settingsPage_->setThresholds(
        {settings.value(QStringLiteral("review/doubtful"), defaultDoubtfulThreshold).toInt(),
         settings.value(QStringLiteral("review/check"), defaultCheckThreshold).toInt()});
}

void MainWindow::saveReviewSettings(QSettings& settings) {
    const ReviewThresholds thresholds = settings_.thresholds;
    settings.setValue(QStringLiteral("review/doubtful"), thresholds.doubtful);
    settings.setValue(QStringLiteral("review/check"), thresholds.check);
}

// Unlike thresholdsChanged, this also drops the alignment costs and does not redisplay the shown
// turn.
void MainWindow::rebuildReviewIndex() {
    const ReviewThresholds thresholds = settings_.thresholds;
    doubtful_.setThresholds(workspace_.doc, thresholds.doubtful, thresholds.check);
    alignmentCosts_.clear();
}

void MainWindow::colourRecognisedWords(const TurnDetails& details) {
    std::vector<ConfidenceBand> bands;
    // The bands stay empty when there are no confidences or no turn is shown, so all three views
    // then get the words without bands.
    if (doubtful_.hasConfidences() && workspace_.hasShownTurn())
        bands = doubtful_.wordBands(*workspace_.doc.currentTurn);
    turnEditor_->colourRecognisedWords(details.recognisedWords, bands);
    waveformStrip_->showWords(details.recognisedWords, bands);
    recognisedWordsPage_->showWords(details.recognisedWords, bands);
}

void MainWindow::refreshReviewFooter() {
    if (!workspace_.hasShownTurn()) {
        turnEditor_->showReview(QString());
        return;
    }
    const int turn = workspace_.doc.turnIndex;
    QStringList parts;
    // This is checked against the index's own turn count, so a turn beyond it shows no count.
    if (doubtful_.hasConfidences() && turn < doubtful_.turnCount())
        parts << doubtfulWordsText(doubtful_.doubtfulCount(turn));
    // A negative cost, or a turn past the end of the costs, adds no cost part.
    if (std::size_t(turn) < alignmentCosts_.size() && alignmentCosts_[std::size_t(turn)] >= 0)
        parts << QStringLiteral("alignment cost %1").arg(alignmentCosts_[std::size_t(turn)]);
    // With neither part, the footer is set to an empty text.
    turnEditor_->showReview(parts.join(QStringLiteral("  ·  ")));
}

void MainWindow::moveToDoubtful(bool forward) {
    if (!documentOpen_ || !workspace_.hasShownTurn())
        return;
    if (!doubtful_.hasConfidences()) {
        showStatus(QStringLiteral("No confidences in this transcript"));
        return;
    }
    const int from = workspace_.doc.turnIndex;
    // A negative target means there is no doubtful turn in that direction.
    const int target = forward ? doubtful_.nextDoubtful(from) : doubtful_.previousDoubtful(from);
    if (target < 0) {
        showStatus(QStringLiteral("No doubtful words in this transcript"));
        return;
    }
    showTurnAt(target);
    // Turns are numbered from 1 on screen, so index 4 reads "Turn 5: 2 doubtful words".
    showStatus(
        QStringLiteral("Turn %1: %2").arg(target + 1).arg(doubtfulWordsText(doubtful_.doubtfulCount(target))),
        StatusHolds::WhileOnTurn);
}
