#pragma once

#include "document/TranscriptWorkspace.h"
#include "document/TurnEditing.h"
#include "parts/UserSettings.h"
#include "playback/MediaSession.h"
#include "playback/TurnPlayback.h"
#include "recovery/RecoveryStore.h"
#include "review/DoubtfulTurns.h"
#include "spelling/SpellingDictionaries.h"
#include "spelling/TranscriptSpelling.h"
#include "subtitles/SubtitleCueList.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class AlignmentPage;
class CorrectionPage;
class ExpertLogPage;
class IMediaPlayer;
class IOneShotTimer;
class IUserDialogs;
class NavigationBar;
class PlaybackBar;
class QAction;
class QFileSystemWatcher;
class QLabel;
class QMenu;
class QSettings;
class QTabWidget;
class RecognisedWordsPage;
class RecordingPage;
class SettingsPage;
class SpeakerOverviewPage;
class SpeakersPage;
class TurnEditor;
class VideoPage;
class WaveformReader;
class WaveformStrip;
class QTimer;
class WordTranscriptPage;
class ReportPage;
struct FileFilter;
using FileFilters = QList<FileFilter>;

// The main window: it builds the menus, places the parts (the turn editor, the navigation and
// playback bars, the pages) and routes every command to the core, which holds every rule about the
// document. Each command collects the user's choice, calls the core and refreshes the parts.
class MainWindow : public QMainWindow {
public:
    // What the window reaches outside itself: the user's answers, the media player, the stop timer
    // and the surface that shows video. Tests give fakes.
    struct Services {
        IUserDialogs* dialogs = nullptr;
        IMediaPlayer* player = nullptr;
        IOneShotTimer* timer = nullptr;
        QString recoveryFolder;   // where recovery copies go; empty for the user's own folder
        QString settingsFile;     // what is kept between runs; empty for the user's own settings
        QString dictionaryFolder; // the spelling dictionaries; empty for the system's
        QString wordListFile;     // the personal word list; empty for the one in the user's data folder
        // The program that decodes the sound of recordings other than WAV files for the waveform;
        // empty to decode in the window's own process.
        QString waveformHelper;
    };

    explicit MainWindow(const Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    TranscriptWorkspace& workspace() { return workspace_; }
    const TranscriptWorkspace& workspace() const { return workspace_; }
    const QString& transcriptFile() const { return workspace_.doc.fileName; }
    bool hasDocument() const { return documentOpen_; }
    bool isModified() const { return modified_; }
    // Where the video is shown: the surface goes in here once there is a video to show.
    QWidget* videoArea() const;
    RecoveryStore& recoveryStore() { return *recovery_; }

    // ---- commands (each also reachable through its action, button or key)
    void openDocument(const QString& fileName); // the open step, after offering a recovery copy
    // Offers back the work of a run that did not end normally; true when the user restored some.
    bool offerRecoveryAtStartUp();
    // A file named on the command line or by the desktop: a transcript is opened, a recogniser's
    // result imported.
    void openFromCommandLine(const QString& file);
    void openTranscript();
    void openSoundFile() { openRecording(false); }
    void openVideoFile() { openRecording(true); }
    void saveTranscript();
    void saveTranscriptAs();
    // With a file given, the file dialog is not shown.
    void importFile(ImportFormat format, const QString& given = QString());
    void restructure(unsigned steps);
    void glueWithPrevious() { glue(true); }
    void glueWithNext() { glue(false); }
    void searchAndReplace();
    void makeSubtitles();
    void exportForAlignment();
    void exportWordTranscript();

    void previousTurn() { navigate(TurnMove::Previous); }
    void nextTurn() { navigate(TurnMove::Next); }
    void back10Turns() { navigate(TurnMove::Back10); }
    void forward10Turns() { navigate(TurnMove::Forward10); }
    void previousDoubtfulTurn() { moveToDoubtful(false); }
    void nextSpellingMistake() { moveToSpellingMistake(true); }
    void previousSpellingMistake() { moveToSpellingMistake(false); }
    void nextDoubtfulTurn() { moveToDoubtful(true); }

    void makeSentence();
    void insertSpeakerPlaceholder();
    void shiftShownTurn(ShiftPart part, std::int32_t deltaMs);
    void saveAllSpeakers();
    // "Name this speaker everywhere…": the shown turn's speaker chosen in "Speakers in this transcript".
    void nameShownSpeakerEverywhere();
    // "Apply" there: every turn of `from` (and its markers) gets `choice`, a speaker table entry or a
    // new name.
    void nameSpeakerEverywhere(const QString& from, const QString& choice);

    // Undo and redo (the Edit menu, Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y): typing in the shown turn first,
    // as the editor keeps it; then the document's history, one command at a time.
    void undo();
    void redo();

    void playOrStop();
    void replayTurn();
    void jumpBack();
    void jumpForward();
    void playSlower();
    void playFaster();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- building the window (MainWindow.cpp)
    void buildParts();
    void buildPages();
    void buildMenus();
    void buildStatusBar();
    void setTabOrder();
    void placeOnScreen();
    void showExpertView(bool expert);
    void pageChosen(QWidget* page);
    void setDocumentPagesEnabled(bool enabled);
    bool editorKeyPressed(QKeyEvent* event);
    bool runEditorCommandKey(int key, Qt::KeyboardModifiers modifiers);

    // ---- running commands (DocumentCommands.cpp)
    // Runs a command: the editor's text goes to the workspace first; an error ends the command and
    // is shown in one message box that names the file concerned. Returns false after an error.
    // Commands that only move between turns or change texts and values say so: a recovery copy
    // being written then goes on.
    enum class Reach { Structure, Content };
    bool runCommand(const QString& file, const std::function<void()>& command,
                    Reach reach = Reach::Structure);
    void pullEditorText();
    void markModified();
    // The one place where the modified flag changes: the caption shows it and the file's name.
    void setModified(bool modified);
    // Asks the unsaved-changes question with Yes, No and Cancel before the document is replaced;
    // false when the user cancelled (or saving failed).
    bool confirmReplacingDocument();
    bool saveForExit();
    bool confirmSavingOverDisk(const QString& file);
    // "Save XML" over the document's file; true when it was written.
    bool saveDocument();
    void watchOpenFile();
    void openFileChangedOnDisk();
    void enableDocumentViews();
    // Replaces the open document by the one that read() puts into the workspace and shows it; an
    // error leaves the open one.
    bool replaceDocument(const QString& file, const std::function<void()>& read);
    static FileFilters openDialogFilters();
    static FileFilters saveDialogFilters();
    // After every command and dialog the user can type at once.
    void focusEditor();
    void focusEditorKeepingCaret();
    void focusEditorLater();
    bool requireDocument();
    // How long a status line holds: a report of something done stays until the next status; one
    // that says the document is saved goes at the next change, one about the shown turn when
    // another turn is shown.
    enum class StatusHolds { UntilNextStatus, UntilChanged, WhileOnTurn };
    void showStatus(const QString& text, StatusHolds holds = StatusHolds::UntilNextStatus);
    void statusNoLongerHolds(StatusHolds ended);

    // ---- whole-transcript commands (TranscriptCommands.cpp)
    void showOpenedDocument();
    void glue(bool withPrevious);
    void showAlignmentReport(const SubtitleRun& run);

    // ---- the shown turn (TurnCommands.cpp)
    void displayTurn(const TurnDetails& details);
    void displayTurnDetails(const TurnDetails& details);
    void clearTurnView();
    void refreshTurnCount();
    void navigate(TurnMove move);
    void showTurnAt(int index);
    void buildSpeakerMenus();
    void setTurnSpeaker(const QString& speakerText);
    void insertSpeaker(const QString& speakerText);

    // ---- media and playback (PlaybackCommands.cpp)
    void setUpPlayback();
    void showPlaybackLook(const PlaybackLook& look);
    void applyMediaResult(const MediaLoadResult& result);
    void openRecording(bool video);
    void speedChosen(double rate);
    void loadDocumentMedia();
    // What the open step does with the document's recording: loads it when automatic loading is on.
    TranscriptWorkspace::MediaLoader mediaLoader();
    void playFromMs(std::int64_t ms);
    void loadPlaybackSettings(QSettings& settings);
    void savePlaybackSettings(QSettings& settings);
    void startTurnPlayback();
    void stopPlayback();
    // The playhead, the position label and the turn position slider, where the player now is.
    void showPlaybackPosition();
    void playFromWaveform(std::int64_t ms, bool byClick);
    void playStretch(std::int64_t fromMs, std::int64_t toMs);
    void moveOnWaveform(std::int64_t ms);
    void readWaveform();
    void showWaveformProgress(int percent);

    // ---- review by confidence (ReviewCommands.cpp)
    void rebuildReviewIndex();
    void thresholdsChanged();
    void colourRecognisedWords(const TurnDetails& details);
    void refreshReviewFooter();
    void moveToDoubtful(bool forward);
    void loadReviewSettings(QSettings& settings);
    void saveReviewSettings(QSettings& settings);
    // ---- spelling (SpellingCommands.cpp)
    void setUpSpelling();
    // The dictionary that the settings and the open transcript's language ask for, loaded when it
    // is another than the one in use; the shown turn's marks follow.
    void chooseDictionary();
    void startSpellingForDocument();
    void prepareSpellingMenu(int position);
    void replaceMisspeltWord(WordSpan word, const QString& misspelt, const QString& replacement);
    void addToDictionary(const QString& word);
    void ignoreInTranscript(const QString& word);
    void moveToSpellingMistake(bool forward);
    // The language of imports, kept between runs (TranscriptCommands.cpp).
    void loadImportSettings(QSettings& settings);
    void saveImportSettings(QSettings& settings);

    // ---- naming the speakers for the whole transcript (SpeakerNamingCommands.cpp)
    void setUpSpeakerNaming();
    void addSpeakerNamingToMenu();
    void showTranscriptSpeakers();
    void playSpeakerSample(int turnIndex);

    // ---- what is kept between runs (KeptSettings.cpp)
    std::unique_ptr<QSettings> openSettings() const;
    // The settings page's choices, read before the parts are built so that they start with them.
    void loadKeptChoices();
    void loadKeptSettings();
    void saveKeptSettings();
    void rememberRecentFile(const QString& transcript);
    void buildRecentMenu();

    // ---- undo and redo (HistoryCommands.cpp)
    void moveInHistory(bool forward);
    // The modified flag as the history has it: set unless the document is in the state last saved
    // (or was changed outside the history, as loading a recording changes it).
    void refreshModified();
    void refreshHistoryActions();

    // ---- recovery copies (RecoveryCommands.cpp)
    bool offerRecovery(const QList<RecoveryCopy>& copies);
    void restoreRecovery(const RecoveryCopy& copy);
    void keepBackup(const QString& transcript);

    Services services_;
    IUserDialogs& dialogs_;

    // ---- the state of the work
    UserSettings settings_;
    TranscriptWorkspace workspace_;
    SubtitleCueList subtitleCues_;
    bool documentOpen_ = false;
    bool modified_ = false;
    bool changedOutsideHistory_ = false; // since the last open or save
    QString pendingMediaError_;          // a recording that failed to load while a document was opened
    std::unique_ptr<MediaSession> media_;
    std::unique_ptr<TurnPlayback> playback_;
    DoubtfulTurns doubtful_;
    TranscriptSpelling spelling_;
    QList<SpellingDictionary> dictionaries_;   // installed
    QString dictionaryInUse_;                  // its name; empty for none
    QString spellingProblem_;                  // why nothing is marked, when that is not the user's choice
    std::vector<std::int32_t> alignmentCosts_; // of the last alignment, while the turns are the same
    std::unique_ptr<RecoveryStore> recovery_;
    QStringList offeredCopies_;
    QStringList recentFiles_;
    QFileSystemWatcher* openFileWatcher_ = nullptr;
    bool diskChangeReported_ = false; // once per open or save
    QList<QAction*> recentActions_;

    // ---- the parts
    QTabWidget* pageTabs_ = nullptr;
    SettingsPage* settingsPage_ = nullptr;
    CorrectionPage* correctionPage_ = nullptr;
    NavigationBar* navigationBar_ = nullptr;
    TurnEditor* turnEditor_ = nullptr;
    PlaybackBar* playbackBar_ = nullptr;
    WaveformStrip* waveformStrip_ = nullptr;
    WaveformReader* waveformReader_ = nullptr;
    QTimer* positionTimer_ = nullptr; // while playing, the playhead follows the player
    QLabel* waveformProgressLabel_ = nullptr;
    VideoPage* videoPage_ = nullptr;
    SpeakerOverviewPage* speakerOverviewPage_ = nullptr;
    RecognisedWordsPage* recognisedWordsPage_ = nullptr;
    RecordingPage* recordingPage_ = nullptr;
    SpeakersPage* speakersPage_ = nullptr;
    ExpertLogPage* expertLogPage_ = nullptr;
    AlignmentPage* alignmentPage_ = nullptr;
    WordTranscriptPage* wordTranscriptPage_ = nullptr;
    ReportPage* reportPage_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    StatusHolds statusHolds_ = StatusHolds::UntilNextStatus;
    QLabel* turnCountLabel_ = nullptr;

    // ---- menus and actions that change after start-up
    QMenu* openMenu_ = nullptr;
    QMenu* restructureMenu_ = nullptr;
    QMenu* saveMenu_ = nullptr;
    QAction* exportWordTranscriptAction_ = nullptr;
    QList<QAction*> expertActions_;
    QMenu* insertSpeakerMenu_ = nullptr;
    QMenu* speakerMenu_ = nullptr;
    QMenu* editorMenu_ = nullptr;
    QList<QAction*> spellingActions_; // at the top of the editor's menu, for the word it was asked at
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
};
