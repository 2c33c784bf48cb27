#pragma once

#include "RecoveryStore.h"
#include "document/TranscriptWorkspace.h"
#include "playback/MediaSession.h"
#include "playback/TurnPlayback.h"
#include "review/DoubtfulTurns.h"
#include "subtitles/SubtitleCueList.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class IMediaPlayer;
class IOneShotTimer;
class IUserDialogs;
class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QSettings;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QGroupBox;
struct FileDialogRequest;
struct FileFilter;
using FileFilters = QList<FileFilter>;

// The main window: the correction workspace with every command of the program. It holds the
// state of the work; every rule about the document lives in the core (TranscriptWorkspace and
// friends), so each handler here collects the user's choice, calls the core and refreshes the views.
class TformQuillet : public QMainWindow {
public:
    // What the window reaches outside itself: the user's answers, the media player, the stop timer
    // and the surface that shows video. Tests give fakes.
    struct Services {
        IUserDialogs* dialogs = nullptr;
        IMediaPlayer* player = nullptr;
        IOneShotTimer* timer = nullptr;
        QString recoveryFolder; // where recovery copies go; empty for the user's own folder
        QString settingsFile;   // what is kept between runs; empty for the user's own settings
    };

    explicit TformQuillet(const Services& services, QWidget* parent = nullptr);
    ~TformQuillet() override;

    // ---- state of the work
    TranscriptWorkspace workspace;
    SubtitleCueList subtitles;
    QString jsonFile, ctmFile, subtitleFile, transcriptFile;
    QStringList deFAexport, deWord;
    bool autoLoadAV = true;
    bool toontje = false;
    bool isModified = false;
    int fontSize = 14;
    const QString& fnXML() const { return workspace.doc.fileName; }
    bool hasDocument() const { return documentOpen_; }
    // Where the video is shown: the surface goes in here once there is a video to show.
    QWidget* videoArea() const { return deMediaPlayerControl; }
    RecoveryStore& recoveryStore() { return *recovery_; }

    // ---- commands (each also reachable through its action or button)
    void openDocument(const QString& fileName); // the open step, after offering a recovery copy
    // Offers back the work of a run that did not end normally; true when the user restored some.
    bool offerRecoveryAtStartUp();
    void miOpenXMLClick();
    void miOpenSoundfileClick() { openRecording(false); }
    void miOpenVideofileClick() { openRecording(true); }
    void miSaveXMLClick();
    void miSaveAsClick();
    void miExitClick();
    void btPrevClick();
    void btNextClick();
    void btPrev10Click();
    void btNext10Click();
    void miMaakZinClick();
    void miVoegSprekerInClick();
    void btShiftLeftClick();
    void btShiftRightClick();
    void btSpkNieuwClick();
    void sgSprekersCellClick(int row);
    void btSpkDeleteClick();
    void btSaveAllSpeakersClick();
    enum class ImportKind { CTM, SRT, JSON };
    // With a file given, the file dialog is not shown.
    void importFile(ImportKind kind, const QString& given = QString());
    // A file named on the command line or by the desktop: a transcript is opened, a recogniser's
    // result imported.
    void openFromCommandLine(const QString& file);
    void restructure(unsigned steps);
    void glue(bool withPrevious);
    void miZoekVervangClick();
    void miSubtitlesClick();
    void miFAexportClick();
    void miExportWordClick();
    void playOrStop();
    void replay();
    void jumpBack();
    void jumpForward();
    void playSlower();
    void playFaster();
    void btNextDoubtClick() { moveToDoubtful(true); }
    void btPrevDoubtClick() { moveToDoubtful(false); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- building the window (TformQuillet.cpp)
    void FormCreate();
    void buildMenus();
    QWidget* buildSettingsPage();
    QWidget* buildMemoPage();
    QWidget* buildLeftPanel();
    QWidget* buildRightPanel();
    QWidget* buildSoundDataPage();
    QWidget* buildSpeakersPage();
    QWidget* buildExpertPage();
    QWidget* buildAlignPage();
    QWidget* buildWordPage();
    void initWorkspace();
    void applyExpertView();
    void cbExpertmodeChange();
    void sbFontSizeChange();
    void tiMemoClick();
    void tiSprekersClick();
    void setTabVisible(QTabWidget* tabs, QWidget* page, bool visible);
    void setTabEnabled(QTabWidget* tabs, QWidget* page, bool enabled);

    // ---- running commands (WorkspaceCommands.cpp)
    // Runs a command: the editor's text goes to the workspace first; an error ends the command and
    // is shown in one message box that names the file concerned. Returns false after an error.
    // Commands that only move between turns or change texts and values say so: a recovery copy
    // being written then goes on.
    enum class Reach { Structure, Content };
    bool runCommand(const QString& file, const std::function<void()>& command,
                    Reach reach = Reach::Structure);
    void pullEditorText();
    void markModified();
    // Asks the unsaved-changes question with Yes, No and Cancel before the document is replaced;
    // false when the user cancelled (or saving failed).
    bool confirmReplacingDocument();
    bool saveForExit();
    void enableDocumentViews();
    // Replaces the open document by the one that read() puts into the workspace and shows it; an
    // error leaves the open one.
    bool replaceDocument(const QString& file, const std::function<void()>& read);
    static FileFilters openDialogFilters();
    static FileFilters saveDialogFilters();
    // After every command and dialog the user can type at once.
    void focusEditor();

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
    QString pendingMediaError_; // a recording that failed to load while a document was opened
    std::unique_ptr<MediaSession> media_;
    std::unique_ptr<TurnPlayback> playback_;

    // ---- review by confidence (ReviewCommands.cpp)
    QWidget* buildReviewSettings();
    void rebuildReviewIndex();
    void colourRecognisedWords(const TurnDetails& details);
    void refreshReviewFooter();
    void moveToDoubtful(bool forward);
    void thresholdsChanged();
    void loadReviewSettings(QSettings& settings);
    void saveReviewSettings(QSettings& settings);
    void playFromWord(int index);
    int recognisedWordAt(int position) const;
    DoubtfulTurns doubtful_;
    std::vector<std::int32_t> alignmentCosts_; // of the last alignment, while the turns are the same
    struct WordSpan {
        int start = 0;
        int length = 0;
        std::int32_t startMs = 0;
    };
    std::vector<WordSpan> recognisedSpans_; // where the shown turn's words stand in the recognition text

    // ---- what is kept between runs (KeptSettings.cpp)
    std::unique_ptr<QSettings> openSettings() const;
    void loadKeptSettings();
    void saveKeptSettings();
    void rememberRecentFile(const QString& transcript);
    void buildRecentMenu();
    QStringList recentFiles_;
    QList<QAction*> recentActions_;

    // ---- recovery copies (RecoveryCommands.cpp)
    bool offerRecovery(const QList<RecoveryCopy>& copies);
    void restoreRecovery(const RecoveryCopy& copy);
    void keepBackup(const QString& transcript);
    std::unique_ptr<RecoveryStore> recovery_;
    QStringList offeredCopies_;

    bool requireDocument();
    void showOpenedDocument();
    void showAlignmentReport(const SubtitleRun& run);

    // ---- the turn view (TurnViewCommands.cpp)
    void displayTurn(const TurnDetails& details, bool fillWords);
    void displayTurnDetails(const TurnDetails& details);
    void clearTurnView();
    void setEditorText(const QString& text);
    void navigate(TurnMove move);
    void showTurnAt(int index);
    void buildSpeakerMenus();
    void speakerMenuItemClick(const QString& speakerText);
    void speakerInsertItemClick(const QString& speakerText);
    void appendExpertLog(const QStringList& lines);
    void shiftShownTurn(int sign);
    void focusEditorKeepingCaret();
    void focusEditorLater();
    void refreshTurnCount();

    // ---- the speakers page (SpeakerCommands.cpp)
    void fillSpeakerTable();
    void fillSpeakerOverview();
    void refreshSpeakerLabels();
    bool runSpeakerDialog(const QString& caption, SpeakerFields& fields);

    // ---- editor keys
    bool meTranscriptieKeyDown(QKeyEvent* event);
    bool runEditorCommandKey(int key, Qt::KeyboardModifiers modifiers);

    Services services_;
    IUserDialogs& dialogs_;
    bool documentOpen_ = false;
    bool settingEditorText_ = false;
    bool defaultSpeakerBox_ = false; // the speaker dialog's "is the Default Speaker", kept between uses

    // ---- widgets, named as the program's controls
    QLabel* titleBand = nullptr;
    QTabWidget* tcData = nullptr;
    QWidget* tiSettings = nullptr;
    QWidget* tiMemo = nullptr;
    QWidget* tiSoundData = nullptr;
    QWidget* tiSprekers = nullptr;
    QWidget* tiExpert = nullptr;
    QWidget* tiSchuiven = nullptr;
    QWidget* tiWord = nullptr;

    QAction* miExit = nullptr;
    QMenu* miOpen = nullptr;
    QAction* miImportJSON = nullptr;
    QAction* miImportCTM = nullptr;
    QAction* miImportSRT = nullptr;
    QAction* miOpenXML = nullptr;
    QAction* miOpenSoundfile = nullptr;
    QAction* miOpenVideofile = nullptr;
    QMenu* miRestructure = nullptr;
    QAction* miRestructureAll = nullptr;
    QAction* miDeleteEmptyTurns = nullptr;
    QAction* miMakeTurnPerSpeaker = nullptr;
    QAction* miGlueSameSpeakers = nullptr;
    QMenu* miSave = nullptr;
    QAction* miSaveXML = nullptr;
    QAction* miSaveAs = nullptr;
    QAction* miSubtitles = nullptr;
    QAction* miFAexport = nullptr;
    QAction* miExportWord = nullptr;

    QMenu* popMenu = nullptr;
    QMenu* miVoegSprekerIn = nullptr;
    QAction* miVoegSprekerInPlaceholder = nullptr;
    QAction* miMaakZin = nullptr;
    QAction* miZoekVervang = nullptr;
    QMenu* popMenuT = nullptr;
    QAction* miGluePrev = nullptr;
    QAction* miGlueNext = nullptr;
    QMenu* popMenuK = nullptr;

    // settings
    QCheckBox* cbExpertmode = nullptr;
    QCheckBox* cbShowSpeakers = nullptr;
    QCheckBox* cbAutoLoadAV = nullptr;
    QCheckBox* cbNeedleman = nullptr;
    QSpinBox* sbTerugtijd = nullptr;
    QSpinBox* sbShiftTijd = nullptr;
    QSpinBox* sbFontSize = nullptr;
    QCheckBox* cbGlueTurns = nullptr;
    QCheckBox* cbAutoSave = nullptr;
    QPushButton* btLoadCapitalList = nullptr;

    // memo page
    QSplitter* splitMemo = nullptr;
    QWidget* paLeft = nullptr;
    QWidget* paTurns = nullptr;
    QToolButton* btPrev10 = nullptr;
    QToolButton* btPrev = nullptr;
    QLabel* laTurnNum = nullptr;
    QToolButton* btNext = nullptr;
    QToolButton* btNext10 = nullptr;
    QToolButton* btPrevDoubt = nullptr;
    QToolButton* btNextDoubt = nullptr;
    QTabWidget* tcSupport = nullptr;
    QWidget* tiVideo = nullptr;
    QWidget* tiSpeakers = nullptr;
    QWidget* tiCTM = nullptr;
    QWidget* deMediaPlayerControl = nullptr;
    QSlider* tbVideo = nullptr;
    QGroupBox* gbTimeShift = nullptr;
    QSpinBox* sbTimeShift = nullptr;
    QRadioButton* rbLeft = nullptr;
    QRadioButton* rbBlok = nullptr;
    QRadioButton* rbRight = nullptr;
    QToolButton* btShiftLeft = nullptr;
    QToolButton* btShiftRight = nullptr;
    QTableWidget* sgSpeakers = nullptr;
    QTableWidget* sgWoorden = nullptr;

    QSplitter* paRight = nullptr; // its handle is the splitter below the recognition text
    QPlainTextEdit* meHerkenning = nullptr;
    QFrame* recSpeelStop = nullptr;
    QToolButton* imSpreker = nullptr;
    QLabel* laSpreker = nullptr;
    QPlainTextEdit* meTranscriptie = nullptr;
    QSlider* tbSoundPosition = nullptr;
    QWidget* paAudio = nullptr;
    QToolButton* btFB = nullptr;
    QToolButton* btReplay = nullptr;
    QToolButton* btPlayStop = nullptr;
    QToolButton* btFF = nullptr;
    QLabel* laStarttijd = nullptr;
    QLabel* laEndtijd = nullptr;
    QLabel* laReview = nullptr;
    QComboBox* cbSpeed = nullptr;
    QDoubleSpinBox* sbSpeed = nullptr;
    QSpinBox* sbDoubtful = nullptr;
    QSpinBox* sbCheck = nullptr;

    // other pages
    QPlainTextEdit* meSoundFile = nullptr;
    QLabel* laSoundfile = nullptr;
    QTableWidget* sgSprekers = nullptr;
    QLabel* speakerIndexText = nullptr;
    QLabel* defaultSpeakerText = nullptr;
    QPushButton* btSpkNieuw = nullptr;
    QPushButton* btSpkDelete = nullptr;
    QPushButton* btSaveAllSpeakers = nullptr;
    QCheckBox* cbRewriteSpeakers = nullptr;
    QPlainTextEdit* meExpert = nullptr;
    QTableWidget* sgData = nullptr;
    QPlainTextEdit* meWord = nullptr;
    QLabel* laWordfile = nullptr;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
};
