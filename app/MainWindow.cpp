/*
 * Builds and runs the main window. The constructor makes the parts and places them on tabbed
 * pages, then adds the status bar and menus, sets the tab order and first geometry, and only then
 * adds the recovery store, the file watcher and the settings kept from the last run; each step
 * uses members an earlier step made. Key presses in the transcription editor pass through
 * eventFilter to editorKeyPressed, which runs the command keys and marks the document modified for
 * any other key. The status label carries a StatusHolds value that decides which later event
 * clears its message. showExpertView shows or hides the expert-only actions, tabs and support page
 * together.
 */
#include "MainWindow.h"

#include "UserDialogs.h"
#include "parts/AlignmentPage.h"
#include "parts/CorrectionPage.h"
#include "parts/ExpertLogPage.h"
#include "parts/NavigationBar.h"
#include "parts/PlaybackBar.h"
#include "parts/RecognisedWordsPage.h"
#include "parts/RecordingPage.h"
#include "parts/ReportPage.h"
#include "parts/SettingsPage.h"
#include "parts/SpeakerOverviewPage.h"
#include "parts/SpeakersPage.h"
#include "parts/TurnEditor.h"
#include "parts/VideoPage.h"
#include "parts/WaveformStrip.h"
#include "parts/WidgetHelpers.h"
#include "parts/WordTranscriptPage.h"

#include <QAction>
#include <QApplication>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// With Ctrl, in the editor: the menu of speakers to add at the caret. Ctrl+Q plays and stops.
constexpr char16_t addSpeakerKey = Qt::Key_M;

} // namespace

// Order matters: loadKeptChoices fills settings_ before buildParts hands it to the settings page
// and reads the font size and glueTurns from it; buildMenus needs the editor and the navigation
// bar; placeOnScreen disables menus that buildMenus made; loadKeptSettings comes last because it
// fills openMenu_, and its saved geometry overrides the one placeOnScreen set.
MainWindow::MainWindow(const Services& services, QWidget* parent)
    : QMainWindow(parent), services_(services), dialogs_(*services.dialogs) {
    // Numbers and dates are written the same way whatever the user's locale.
    QLocale::setDefault(QLocale::c());
    setObjectName(QStringLiteral("mainWindow"));
    setModified(false);
    loadKeptChoices();
    buildParts();
    buildPages();
    buildStatusBar();
    buildMenus();
    setTabOrder();
    placeOnScreen();
    setUpPlayback();
    // The recovery store reads the workspace and, through this callback, the editor's live text,
    // which may not yet have been pulled into the workspace.
    RecoveryStore::Source source;
    source.workspace = &workspace_;
    source.editorText = [this] { return turnEditor_->text(); };
    // An empty recoveryFolder in the services means the store's default folder.
    recovery_ = std::make_unique<RecoveryStore>(
        source, services.recoveryFolder.isEmpty() ? RecoveryStore::defaultFolder() : services.recoveryFolder);
    setUpSpelling();
    openFileWatcher_ = new QFileSystemWatcher(this);
    // The watcher is a child of the window; each change it reports goes to openFileChangedOnDisk,
    // which also re-adds a file that was replaced.
    connect(openFileWatcher_, &QFileSystemWatcher::fileChanged, this, &MainWindow::openFileChangedOnDisk);
    loadKeptSettings();
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::videoArea() const {
    return videoPage_->videoArea();
}

// The parts are made before the pages that hold them: CorrectionPage is given the navigation bar,
// the video page, both support pages and the editor, and TurnEditor is given the playback bar and
// the waveform strip.
void MainWindow::buildParts() {
    settingsPage_ = new SettingsPage(settings_);
    navigationBar_ = new NavigationBar;
    playbackBar_ = new PlaybackBar;
    waveformStrip_ = new WaveformStrip;
    turnEditor_ = new TurnEditor(playbackBar_, waveformStrip_);
    videoPage_ = new VideoPage;
    speakerOverviewPage_ = new SpeakerOverviewPage;
    recognisedWordsPage_ = new RecognisedWordsPage;
    correctionPage_ = new CorrectionPage(navigationBar_, videoPage_, speakerOverviewPage_,
                                         recognisedWordsPage_, turnEditor_);
    recordingPage_ = new RecordingPage;
    speakersPage_ = new SpeakersPage(workspace_.speakerTable, dialogs_);
    expertLogPage_ = new ExpertLogPage;
    alignmentPage_ = new AlignmentPage;
    wordTranscriptPage_ = new WordTranscriptPage;
    // ReportPage gets three callbacks, read when it needs them: one builds the report from the
    // document with the doubtful threshold, one gives the thresholds, one the file name.
    reportPage_ = new ReportPage(
        dialogs_, {[this] {
                       // The shown turn's text counts as the user has it.
                       pullEditorText();
                       workspace_.storeEditedText();
                       return reportRecogniser(workspace_.doc, settings_.thresholds.doubtful);
                   },
                   [this] { return settings_.thresholds; }, [this] { return workspace_.doc.fileName; }});

    connect(settingsPage_, &SettingsPage::expertModeChanged, this, &MainWindow::showExpertView);
    connect(settingsPage_, &SettingsPage::fontSizeChanged, turnEditor_, &TurnEditor::setEditorFont);
    // glueTurns is copied into the workspace on each change here, and once from the loaded setting
    // at the end of this method.
    connect(settingsPage_, &SettingsPage::glueTurnsChanged, this,
            [this](bool on) { workspace_.glueTurns = on; });
    connect(settingsPage_, &SettingsPage::thresholdsChanged, this, &MainWindow::thresholdsChanged);
    connect(navigationBar_, &NavigationBar::moveRequested, this, &MainWindow::navigate);
    connect(navigationBar_, &NavigationBar::doubtfulTurnRequested, this, &MainWindow::moveToDoubtful);
    connect(turnEditor_, &TurnEditor::edited, this, &MainWindow::markModified);
    // The editor's own undo and redo signals keep the Edit menu's texts and enabled state in step
    // with typing.
    connect(turnEditor_->transcriptionEdit(), &QPlainTextEdit::undoAvailable, this,
            &MainWindow::refreshHistoryActions);
    connect(turnEditor_->transcriptionEdit(), &QPlainTextEdit::redoAvailable, this,
            &MainWindow::refreshHistoryActions);
    connect(turnEditor_, &TurnEditor::recognisedWordClicked, this, &MainWindow::playFromMs);
    connect(recognisedWordsPage_, &RecognisedWordsPage::wordChosen, this, &MainWindow::playFromMs);
    connect(videoPage_, &VideoPage::shiftRequested, this, &MainWindow::shiftShownTurn);
    connect(speakersPage_, &SpeakersPage::saveAllRequested, this, &MainWindow::saveAllSpeakers);
    connect(speakersPage_, &SpeakersPage::dialogClosed, this, &MainWindow::focusEditorLater);
    setUpSpeakerNaming();
    connect(reportPage_, &ReportPage::turnChosen, this, [this](int index) {
        pageTabs_->setCurrentWidget(correctionPage_);
        // The index is checked against the current turn count; out of range, or with no document,
        // only the page changes.
        if (documentOpen_ && index >= 0 && index < workspace_.turnCount())
            showTurnAt(index);
        focusEditor();
    });
    // The filter lets eventFilter see each key press before the editor does, so command keys are
    // never typed into the text.
    turnEditor_->transcriptionEdit()->installEventFilter(this);
    // The font is set once from the loaded setting; later changes arrive through fontSizeChanged.
    turnEditor_->setEditorFont(settings_.fontSize);
    workspace_.glueTurns = settings_.glueTurns;
}

void MainWindow::buildPages() {
    pageTabs_ = named(new QTabWidget, "pageTabs", QStringLiteral("Pages"));
    pageTabs_->addTab(correctionPage_, QStringLiteral("Memo"));
    pageTabs_->addTab(recordingPage_, QStringLiteral("AV-Data"));
    pageTabs_->addTab(speakersPage_, QStringLiteral("Speakers"));
    pageTabs_->addTab(expertLogPage_, QStringLiteral("Expert"));
    pageTabs_->addTab(alignmentPage_, QStringLiteral("Align"));
    pageTabs_->addTab(reportPage_, QStringLiteral("Report"));
    pageTabs_->addTab(wordTranscriptPage_, QStringLiteral("Word Transcription"));
    // The settings tab comes first, but is put there last: a tab widget puts its first page in
    // front, and the settings page would make its controls at once.
    pageTabs_->insertTab(0, settingsPage_, QStringLiteral("Settings"));
    pageTabs_->tabBar()->setAccessibleName(QStringLiteral("Pages"));
    connect(pageTabs_, &QTabWidget::currentChanged, this,
            [this](int index) { pageChosen(pageTabs_->widget(index)); });

    auto* titleBand = named(new QLabel(QStringLiteral("Quillet V2.8.32")), "titleBand");
    titleBand->setMargin(6);
    QFont titleFont = titleBand->font();
    titleFont.setBold(true);
    // The title font is a quarter larger than the label's default: 8 points become 10.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    titleBand->setFont(titleFont);
    titleBand->setAutoFillBackground(true);
    titleBand->setBackgroundRole(QPalette::AlternateBase);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);
    layout->addWidget(titleBand);
    // Stretch 1 gives the tabs all spare height, while the title band keeps its own.
    layout->addWidget(pageTabs_, 1);
    setCentralWidget(central);
}

void MainWindow::buildStatusBar() {
    statusLabel_ = named(new QLabel, "statusLabel");
    statusLabel_->setAccessibleDescription(QStringLiteral("Status"));
    // Messages name files and quote the transcript's elements ("<conversation>"): never markup.
    statusLabel_->setTextFormat(Qt::PlainText);
    turnCountLabel_ = named(new QLabel, "turnCountLabel");
    turnCountLabel_->setAccessibleDescription(QStringLiteral("Number of turns"));
    waveformProgressLabel_ = named(new QLabel, "waveformProgressLabel");
    waveformProgressLabel_->setAccessibleDescription(QStringLiteral("Waveform progress"));
    waveformProgressLabel_->hide();
    // The status message takes the free width on the left; permanent widgets sit at the right, and
    // the waveform progress label starts hidden.
    statusBar()->addWidget(statusLabel_, 1);
    statusBar()->addPermanentWidget(waveformProgressLabel_);
    statusBar()->addPermanentWidget(turnCountLabel_);
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    // If the menu bar has made its button for menus that do not fit, that button gets a name for
    // screen readers.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button")))
        more->setAccessibleName(QStringLiteral("More menus"));
    QAction* exitAction = namedAction(bar->addAction(QStringLiteral("E&xit")), "exitAction");
    // close goes through closeEvent, so Exit asks about unsaved work just as the window's close
    // button does.
    connect(exitAction, &QAction::triggered, this, &MainWindow::close);

    openMenu_ = named(bar->addMenu(QStringLiteral("&Open")), "openMenu");
    QAction* importJson =
        namedAction(openMenu_->addAction(QStringLiteral("Import &JSON")), "importJsonAction");
    QAction* importCtm = namedAction(openMenu_->addAction(QStringLiteral("Import &CTM")), "importCtmAction");
    QAction* importSubtitles =
        namedAction(openMenu_->addAction(QStringLiteral("Import &SRT")), "importSubtitlesAction");
    QAction* openTranscript =
        namedAction(openMenu_->addAction(QStringLiteral("Open &XML")), "openTranscriptAction");
    QAction* openSound =
        namedAction(openMenu_->addAction(QStringLiteral("Open S&oundfile")), "openSoundFileAction");
    QAction* openVideo =
        namedAction(openMenu_->addAction(QStringLiteral("Open &Videofile")), "openVideoFileAction");
    connect(openTranscript, &QAction::triggered, this, &MainWindow::openTranscript);
    connect(importJson, &QAction::triggered, this, [this] { importFile(ImportFormat::RecogniserJson); });
    connect(importCtm, &QAction::triggered, this, [this] { importFile(ImportFormat::Ctm); });
    connect(importSubtitles, &QAction::triggered, this, [this] { importFile(ImportFormat::Subtitles); });
    connect(openSound, &QAction::triggered, this, &MainWindow::openSoundFile);
    connect(openVideo, &QAction::triggered, this, &MainWindow::openVideoFile);

    // Undo and redo name the step they take. In the transcription editor the keys reach the window
    // through editorKeyPressed, so that typing is undone first.
    QMenu* editMenu = named(bar->addMenu(QStringLiteral("&Edit")), "editMenu");
    undoAction_ = namedAction(editMenu->addAction(QStringLiteral("&Undo")), "undoAction");
    redoAction_ = namedAction(editMenu->addAction(QStringLiteral("&Redo")), "redoAction");
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    undoAction_->setShortcutContext(Qt::WindowShortcut);
    redoAction_->setShortcutContext(Qt::WindowShortcut);
    connect(undoAction_, &QAction::triggered, this, &MainWindow::undo);
    connect(redoAction_, &QAction::triggered, this, &MainWindow::redo);
    // Texts are refreshed as the menu opens, so they name the step that would be taken at that
    // moment.
    connect(editMenu, &QMenu::aboutToShow, this, &MainWindow::refreshHistoryActions);
    // With no document both actions are disabled and read just Undo and Redo.
    refreshHistoryActions();

    restructureMenu_ = named(bar->addMenu(QStringLiteral("&Restructure")), "restructureMenu");
    QAction* restructureAll =
        namedAction(restructureMenu_->addAction(QStringLiteral("&Restructure")), "restructureAllAction");
    restructureMenu_->addSeparator();
    QAction* deleteEmptyTurns = namedAction(
        restructureMenu_->addAction(QStringLiteral("&Delete Empty Turns")), "deleteEmptyTurnsAction");
    QAction* makeTurnPerSpeaker = namedAction(
        restructureMenu_->addAction(QStringLiteral("&Make a turn/speaker")), "makeTurnPerSpeakerAction");
    QAction* glueSameSpeakers =
        namedAction(restructureMenu_->addAction(QStringLiteral("&Glue turns with same speaker")),
                    "glueSameSpeakersAction");
    // Each item passes its own step value to the one restructure method.
    connect(restructureAll, &QAction::triggered, this, [this] { restructure(AllRestructureSteps); });
    connect(deleteEmptyTurns, &QAction::triggered, this, [this] { restructure(DeleteEmptyTurns); });
    connect(makeTurnPerSpeaker, &QAction::triggered, this, [this] { restructure(MakeTurnPerSpeaker); });
    connect(glueSameSpeakers, &QAction::triggered, this, [this] { restructure(GlueSameSpeakers); });

    saveMenu_ = named(bar->addMenu(QStringLiteral("&Save")), "saveMenu");
    QAction* save = namedAction(saveMenu_->addAction(QStringLiteral("Save &XML")), "saveTranscriptAction");
    QAction* saveAs =
        namedAction(saveMenu_->addAction(QStringLiteral("Save XML &as ...")), "saveTranscriptAsAction");
    // F2, as the S of Ctrl+S ends a sentence in the editor.
    save->setShortcut(QKeySequence(Qt::Key_F2));
    save->setShortcutContext(Qt::WindowShortcut);
    connect(save, &QAction::triggered, this, &MainWindow::saveTranscript);
    connect(saveAs, &QAction::triggered, this, &MainWindow::saveTranscriptAs);

    QAction* subtitles =
        namedAction(bar->addAction(QStringLiteral("&Make subtitles")), "makeSubtitlesAction");
    QAction* forAlignment =
        namedAction(bar->addAction(QStringLiteral("Export for &FA")), "exportForAlignmentAction");
    exportWordTranscriptAction_ = namedAction(bar->addAction(QStringLiteral("Export &Word Transcription")),
                                              "exportWordTranscriptAction");
    connect(subtitles, &QAction::triggered, this, &MainWindow::makeSubtitles);
    connect(forAlignment, &QAction::triggered, this, &MainWindow::exportForAlignment);
    connect(exportWordTranscriptAction_, &QAction::triggered, this, &MainWindow::exportWordTranscript);
    // Only these are hidden when the expert view is off; opening, undo and redo, saving and
    // Restructure itself stay visible.
    expertActions_ = {importJson,       importCtm,          importSubtitles,
                      subtitles,        forAlignment,       exportWordTranscriptAction_,
                      deleteEmptyTurns, makeTurnPerSpeaker, glueSameSpeakers};

    // The editor's pop-up menu, then the navigation bar's and the speaker button's.
    auto* editorMenu = editorMenu_ = named(new QMenu(this), "editorMenu");
    insertSpeakerMenu_ =
        named(editorMenu->addMenu(QStringLiteral("Add a speaker (Ctrl + %1)").arg(QChar(addSpeakerKey))),
              "insertSpeakerMenu");
    QAction* sentence = namedAction(editorMenu->addAction(QStringLiteral("Make a sentence (Ctrl + S)")),
                                    "makeSentenceAction");
    QAction* searchReplace = namedAction(
        editorMenu->addAction(QStringLiteral("Search && Replace (Ctrl + F)")), "searchReplaceAction");
    connect(sentence, &QAction::triggered, this, &MainWindow::makeSentence);
    connect(searchReplace, &QAction::triggered, this, &MainWindow::searchAndReplace);
    turnEditor_->setEditorMenu(editorMenu);

    auto* navigationMenu = named(new QMenu(this), "navigationMenu");
    QAction* gluePrevious = namedAction(navigationMenu->addAction(QStringLiteral("Glue turn with prev one")),
                                        "glueWithPreviousAction");
    QAction* glueNext = namedAction(navigationMenu->addAction(QStringLiteral("Glue turn with next one")),
                                    "glueWithNextAction");
    connect(gluePrevious, &QAction::triggered, this, &MainWindow::glueWithPrevious);
    connect(glueNext, &QAction::triggered, this, &MainWindow::glueWithNext);
    navigationBar_->setContextMenu(navigationMenu);

    speakerMenu_ = named(new QMenu(this), "speakerMenu");
    turnEditor_->setSpeakerMenu(speakerMenu_);
}

// The tab order follows the screen: the editor, the navigation, the playback, the support pages.
void MainWindow::setTabOrder() {
    // Each widget is linked to the next: [a, b, c] gives setTabOrder(a, b), then setTabOrder(b,
    // c). The i + 1 bound stops before the last widget, so a list of one makes no call.
    QList<QWidget*> order{turnEditor_->transcriptionEdit()};
    order << navigationBar_->tabOrder() << turnEditor_->speakerButton() << waveformStrip_
          << playbackBar_->tabOrder() << correctionPage_->supportTabs() << turnEditor_->recognitionView();
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void MainWindow::placeOnScreen() {
    // Without a primary screen, a 1366 by 768 area is assumed. The window sits 50 pixels in and is
    // 100 narrower and shorter than the area, but at least 600 high: 1920 by 1080 gives 1820 by
    // 980, and a height of 650 gives 600.
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                       : QRect(0, 0, 1366, 768);
    setGeometry(50, 50, int(std::lround(screen.width() - 100.0)), qMax(600, screen.height() - 100));
    turnEditor_->setSizes({1, 1});
    // Save, Restructure and the word transcription export stay off until a document is open;
    // enableDocumentViews turns the first two back on.
    saveMenu_->menuAction()->setEnabled(false);
    restructureMenu_->menuAction()->setEnabled(false);
    exportWordTranscriptAction_->setEnabled(false);
    correctionPage_->showSupportPage(videoPage_);
    showExpertView(settings_.expertMode);
    // Nowhere to move until a document with turns is shown.
    navigationBar_->setEnabled(false);
    setDocumentPagesEnabled(false);
    pageTabs_->setCurrentWidget(correctionPage_);
    correctionPage_->setLeftWidth(480, width());
}

// The pages that show a document; the settings and the word transcription are always there.
void MainWindow::setDocumentPagesEnabled(bool enabled) {
    // A tab bar moves off a tab that is disabled while in front, and each page it passes would make
    // its controls: the page in front stays.
    const QSignalBlocker blocker(pageTabs_->tabBar());
    const int inFront = pageTabs_->currentIndex();
    for (QWidget* page : std::initializer_list<QWidget*>{correctionPage_, recordingPage_, speakersPage_,
                                                         expertLogPage_, alignmentPage_, reportPage_})
        pageTabs_->setTabEnabled(pageTabs_->indexOf(page), enabled);
    // With the bar's signals blocked, setting the index back raises no currentChanged, so
    // pageChosen is not called for it.
    pageTabs_->tabBar()->setCurrentIndex(inFront);
}

// With the expert view off, the speaker overview is the support page in front, and the recognised
// words page is hidden, as are the Expert, Align and Report tabs and the turn shift control.
void MainWindow::showExpertView(bool expert) {
    correctionPage_->showSupportPage(expert ? static_cast<QWidget*>(recognisedWordsPage_)
                                            : static_cast<QWidget*>(speakerOverviewPage_));
    for (QAction* expertOnly : std::as_const(expertActions_))
        expertOnly->setVisible(expert);
    turnEditor_->setExpertView(expert);
    correctionPage_->setSupportPageVisible(recognisedWordsPage_, expert);
    pageTabs_->setTabVisible(pageTabs_->indexOf(expertLogPage_), expert);
    pageTabs_->setTabVisible(pageTabs_->indexOf(alignmentPage_), expert);
    pageTabs_->setTabVisible(pageTabs_->indexOf(reportPage_), expert);
    videoPage_->setTurnShiftVisible(expert);
}

void MainWindow::pageChosen(QWidget* page) {
    if (page == correctionPage_)
        correctionPage_->keepEditorWide();
}

// The hold decides what clears the message: statusNoLongerHolds clears it only when given the same
// hold, so Saved, shown with UntilChanged, goes at the next edit.
void MainWindow::showStatus(const QString& text, StatusHolds holds) {
    statusLabel_->setText(text);
    statusHolds_ = holds;
}

// A message shown with any other hold stays; after clearing, the hold falls back to
// UntilNextStatus until showStatus sets a new one.
void MainWindow::statusNoLongerHolds(StatusHolds ended) {
    if (statusHolds_ != ended)
        return;
    statusLabel_->clear();
    statusHolds_ = StatusHolds::UntilNextStatus;
}

// Only key presses in the transcription editor are taken; true from editorKeyPressed swallows the
// key, and false lets the editor handle it.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == turnEditor_->transcriptionEdit() && event->type() == QEvent::KeyPress)
        return editorKeyPressed(static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

// The keys of the daily loop, so that the hands can stay on the keyboard. Like the four letter
// commands, they do not mark the document modified.
bool MainWindow::runEditorCommandKey(int key, Qt::KeyboardModifiers modifiers) {
    // Only Shift, Ctrl and Alt count, so a keypad key still matches: Ctrl with the keypad minus
    // carries the keypad modifier and still plays slower.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Modifiers must match exactly, so Alt+Shift+Down matches no entry. Plus is listed both with
    // and without Shift, and Equal as well, for keyboards where the plus key needs Shift.
    const struct {
        Qt::KeyboardModifiers modifiers;
        int key;
        void (MainWindow::*command)();
    } keys[] = {
        {Qt::AltModifier, Qt::Key_Down, &MainWindow::nextTurn},
        {Qt::AltModifier, Qt::Key_Up, &MainWindow::previousTurn},
        {Qt::AltModifier, Qt::Key_PageDown, &MainWindow::forward10Turns},
        {Qt::AltModifier, Qt::Key_PageUp, &MainWindow::back10Turns},
        {Qt::AltModifier, Qt::Key_Left, &MainWindow::jumpBack},
        {Qt::AltModifier, Qt::Key_Right, &MainWindow::jumpForward},
        {Qt::AltModifier, Qt::Key_Home, &MainWindow::replayTurn},
        {Qt::NoModifier, Qt::Key_F3, &MainWindow::nextDoubtfulTurn},
        {Qt::ShiftModifier, Qt::Key_F3, &MainWindow::previousDoubtfulTurn},
        {Qt::NoModifier, Qt::Key_F7, &MainWindow::nextSpellingMistake},
        {Qt::ShiftModifier, Qt::Key_F7, &MainWindow::previousSpellingMistake},
        // Also the menu's shortcut; here for when the shortcut does not reach the window.
        {Qt::NoModifier, Qt::Key_F2, &MainWindow::saveTranscript},
        {Qt::ControlModifier, Qt::Key_Minus, &MainWindow::playSlower},
        {Qt::ControlModifier, Qt::Key_Plus, &MainWindow::playFaster},
        {Qt::ControlModifier, Qt::Key_Equal, &MainWindow::playFaster},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Plus, &MainWindow::playFaster},
    };
    // The first matching entry runs, and the key is consumed.
    for (const auto& entry : keys) {
        if (entry.key == key && entry.modifiers == held) {
            (this->*entry.command)();
            return true;
        }
    }
    return false;
}

// The editor's command keys: Ctrl (or Alt) with Q, F, S or P, and Ctrl+M for the menu of speakers. Every
// other key marks the document modified, as typing, deleting and moving the caret do.
bool MainWindow::editorKeyPressed(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl only: Alt with the letter is left to the menu bar.
    if ((modifiers & Qt::ControlModifier) && event->key() == addSpeakerKey) {
        // The key is consumed even when no turn is shown, so nothing is typed and the document is
        // not marked modified.
        if (documentOpen_ && workspace_.hasShownTurn())
            turnEditor_->popUpAtCaret(insertSpeakerMenu_);
        return true;
    }
    // Undo and redo: the editor's own typing first, then the document's steps.
    if (event->matches(QKeySequence::Undo) ||
        (modifiers & Qt::ControlModifier && !(modifiers & Qt::ShiftModifier) && event->key() == Qt::Key_Z)) {
        // Ctrl+Z without Shift counts as well as the platform's Undo sequence.
        undo();
        return true;
    }
    if (event->matches(QKeySequence::Redo) ||
        (modifiers & Qt::ControlModifier && (event->key() == Qt::Key_Y || event->key() == Qt::Key_Z))) {
        // A Ctrl+Z that gets this far had Shift held, since plain Ctrl+Z was taken above:
        // Ctrl+Shift+Z redoes, as does Ctrl+Y.
        redo();
        return true;
    }
    // Either modifier works here, and Shift may be held too, so Alt+S makes a sentence just as
    // Ctrl+S does.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
        switch (event->key()) {
        case Qt::Key_Q:
        case Qt::Key_P:
            playOrStop();
            return true;
        case Qt::Key_F:
            searchAndReplace();
            return true;
        case Qt::Key_S:
            makeSentence();
            return true;
        default:
            break;
        }
    }
    // Other combinations go to the table of navigation, search and playback keys; an unmatched key
    // with Ctrl or Alt falls through and marks the document modified.
    if (runEditorCommandKey(event->key(), modifiers))
        return true;
    switch (event->key()) {
    // A modifier on its own changes nothing; it only starts a key combination.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return false;
    default:
        markModified();
        return false;
    }
}
