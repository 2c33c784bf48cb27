#pragma once

#include <QWidget>

class NavigationBar;
class QSplitter;
class QTabWidget;
class RecognisedWordsPage;
class SpeakerOverviewPage;
class TurnEditor;
class VideoPage;

// The "Memo" page, where the turns are corrected: the navigation bar and the support pages on the
// left, the turn editor on the right.
class CorrectionPage : public QWidget {
public:
    CorrectionPage(NavigationBar* navigationBar, VideoPage* videoPage, SpeakerOverviewPage* speakerOverview,
                   RecognisedWordsPage* recognisedWords, TurnEditor* turnEditor, QWidget* parent = nullptr);

    QTabWidget* supportTabs() const { return supportTabs_; }
    void showSupportPage(QWidget* page);
    void setSupportPageVisible(QWidget* page, bool visible);
    // The width of the left half; the editor gets the rest of total (the page's width when not
    // given), at least its minimum.
    void setLeftWidth(int left, int total = -1);
    // Room for a video of this width beside the turn.
    void makeRoomForVideo(int videoWidth);
    // The editor keeps a width to type in when the page comes back.
    void keepEditorWide();

private:
    QSplitter* splitter_ = nullptr;
    QTabWidget* supportTabs_ = nullptr;
};
