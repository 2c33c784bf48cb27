// Naming the recogniser's speakers for the whole transcript: "Speakers in this transcript" on the
// "Speakers" page and "Name this speaker everywhere…" in the speaker bar's menu. The rules live in
// the core (SpeakerNaming, TranscriptWorkspace::nameSpeakerEverywhere, sampleStretch).
#include "MainWindow.h"

#include "document/SpeakerNaming.h"
#include "parts/ExpertLogPage.h"
#include "parts/SpeakerOverviewPage.h"
#include "parts/SpeakersPage.h"
#include "parts/TurnEditor.h"
#include "playback/TurnStretch.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

void MainWindow::setUpSpeakerNaming() {
    connect(speakersPage_, &SpeakersPage::transcriptSpeakersWanted, this,
            &MainWindow::showTranscriptSpeakers);
    connect(speakersPage_, &SpeakersPage::sampleRequested, this, &MainWindow::playSpeakerSample);
    connect(speakersPage_, &SpeakersPage::renameRequested, this, &MainWindow::nameSpeakerEverywhere);
}

void MainWindow::addSpeakerNamingToMenu() {
    speakerMenu_->addSeparator();
    QAction* nameEverywhere = speakerMenu_->addAction(QStringLiteral("Name this speaker everywhere…"), this,
                                                      &MainWindow::nameShownSpeakerEverywhere);
    nameEverywhere->setObjectName(QStringLiteral("nameSpeakerEverywhereAction"));
}

void MainWindow::showTranscriptSpeakers() {
    if (!documentOpen_) {
        speakersPage_->showTranscriptSpeakers({});
        return;
    }
    runCommand(
        workspace_.doc.fileName,
        [&] { speakersPage_->showTranscriptSpeakers(workspace_.transcriptSpeakers()); }, Reach::Content);
}

void MainWindow::nameShownSpeakerEverywhere() {
    if (!documentOpen_ || !workspace_.hasShownTurn())
        return;
    const QString speaker = speakerOfTurn(workspace_.doc.currentTurn.get());
    pageTabs_->setCurrentWidget(speakersPage_);
    showTranscriptSpeakers();
    speakersPage_->chooseTranscriptSpeaker(speaker);
}

void MainWindow::playSpeakerSample(int turnIndex) {
    if (!documentOpen_ || turnIndex < 0 || turnIndex >= workspace_.turnCount())
        return;
    if (!media_->mediaLoaded()) {
        showStatus(QStringLiteral("No recording is loaded: open it on the AV-Data page to hear a sample"));
        return;
    }
    runCommand(
        workspace_.doc.fileName,
        [&] { playback_->playSample(sampleStretch(workspace_.doc, turnIndex), media_->mediaLoaded()); },
        Reach::Content);
}

void MainWindow::nameSpeakerEverywhere(const QString& from, const QString& choice) {
    if (!documentOpen_)
        return;
    const bool named = runCommand(workspace_.doc.fileName, [&] {
        const TranscriptWorkspace::NamedSpeaker result = workspace_.nameSpeakerEverywhere(from, choice);
        const QString report = TranscriptWorkspace::renamingReport(result.renamed);
        expertLogPage_->append({QStringLiteral("%1 -> %2: %3").arg(from, result.speakerText, report)});
        showStatus(report);
        // The speaker menus, the overview and the shown turn follow at once.
        speakerOverviewPage_->fill(workspace_.speakerOverview);
        buildSpeakerMenus();
        if (workspace_.hasShownTurn()) {
            const TurnDetails shown = workspace_.showTurnDetails();
            turnEditor_->showTurn(shown);
            colourRecognisedWords(shown);
        }
        markModified();
    });
    // Both tables of the page, the speakers of the turns with the next one chosen.
    if (named)
        speakersPage_->nameApplied();
    speakersPage_->refresh();
}
