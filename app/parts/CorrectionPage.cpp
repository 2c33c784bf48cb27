/*
 * Lays out a horizontal splitter: on the left the navigation bar above tabs holding the video,
 * speaker and recognition pages, on the right the turn editor. Callers then switch or hide support
 * tabs and size the two sides, with setLeftWidth and keepEditorWide keeping the editor at least
 * editorMinimumWidth wide.
 */
#include "parts/CorrectionPage.h"

#include "parts/NavigationBar.h"
#include "parts/RecognisedWordsPage.h"
#include "parts/SpeakerOverviewPage.h"
#include "parts/TurnEditor.h"
#include "parts/VideoPage.h"
#include "parts/WidgetHelpers.h"

#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int editorMinimumWidth = 475;

} // namespace

CorrectionPage::CorrectionPage(NavigationBar* navigationBar, VideoPage* videoPage,
                               SpeakerOverviewPage* speakerOverview, RecognisedWordsPage* recognisedWords,
                               TurnEditor* turnEditor, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("correctionPage"));
    splitter_ = named(new QSplitter(Qt::Horizontal), "correctionSplitter");
    auto* leftPanel = named(new QWidget, "leftPanel");
    supportTabs_ = named(new QTabWidget, "supportTabs", QStringLiteral("Support pages"));
    supportTabs_->addTab(videoPage, QStringLiteral("Video"));
    supportTabs_->addTab(speakerOverview, QStringLiteral("Speakers"));
    supportTabs_->addTab(recognisedWords, QStringLiteral("Recognition"));
    supportTabs_->tabBar()->setAccessibleName(QStringLiteral("Support pages"));
    auto* leftLayout = new QVBoxLayout(leftPanel);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(navigationBar);
    leftLayout->addWidget(supportTabs_, 1);

    splitter_->addWidget(leftPanel);
    splitter_->addWidget(turnEditor);
    // When the window grows, the editor takes all the new width.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter_);
}

void CorrectionPage::showSupportPage(QWidget* page) {
    supportTabs_->setCurrentWidget(page);
}

void CorrectionPage::setSupportPageVisible(QWidget* page, bool visible) {
    // A page not in the tabs gives index -1.
    supportTabs_->setTabVisible(supportTabs_->indexOf(page), visible);
}

// A negative total means the splitter's current width; e.g. left 300 of 700 gives 300 and 400,
// raised to 475, so the sizes may sum past total.
void CorrectionPage::setLeftWidth(int left, int total) {
    splitter_->setSizes({left, qMax(editorMinimumWidth, (total < 0 ? splitter_->width() : total) - left)});
}

// The left side shrinks to at most 600 and the editor gets the rest, or videoWidth plus 10 if
// more; e.g. 800 and 400 become 600 and 600.
void CorrectionPage::makeRoomForVideo(int videoWidth) {
    const QList<int> sizes = splitter_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int left = qMin(sizes.value(0), 600);
    splitter_->setSizes({left, qMax(total - left, videoWidth + 10)});
}

void CorrectionPage::keepEditorWide() {
    const QList<int> sizes = splitter_->sizes();
    // Only a too-narrow editor is widened, taking width from the left side, which never goes below
    // 0.
    if (sizes.size() == 2 && sizes[1] < editorMinimumWidth) {
        const int total = sizes[0] + sizes[1];
        splitter_->setSizes({qMax(0, total - editorMinimumWidth), editorMinimumWidth});
    }
}
