// "Save All Speakers": the speaker table of the "Speakers" page becomes the document's speakers.
#include "MainWindow.h"

#include "parts/SpeakerOverviewPage.h"
#include "parts/SpeakersPage.h"

void MainWindow::saveAllSpeakers() {
    if (!documentOpen_)
        return;
    runCommand(workspace_.doc.fileName, [&] {
        workspace_.saveAllSpeakers();
        speakerOverviewPage_->fill(workspace_.speakerOverview);
        buildSpeakerMenus();
        speakersPage_->refresh();
        speakersPage_->focusDefaultSpeaker();
        markModified();
    });
}
