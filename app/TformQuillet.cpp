/*
 * Builds the main correction window by hand: seven pages, the menu bar, three pop-up menus and the
 * starting state of every control. The constructor runs FormCreate, which builds the pages, then
 * the menus and the tab order, and ends with initWorkspace; only then are playback, the recovery
 * store and the kept settings set up. Expert mode is the single flag toontje, which
 * applyExpertView turns into shown or hidden menus, pages and panels. Local helpers give the
 * widgets their object names and, where a text is given, accessible names.
 */
#include "TformQuillet.h"

#include "UserDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Sets the object name and, only when one is given, the accessible name, then returns the same
// pointer, so building and naming fit in one expression.
template <class Widget>
Widget* named(Widget* widget, const char* objectName, const QString& accessibleName = {}) {
    widget->setObjectName(QString::fromLatin1(objectName));
    if (!accessibleName.isEmpty())
        widget->setAccessibleName(accessibleName);
    return widget;
}

// Actions get only an object name; their menu text is set by the caller.
QAction* namedAction(QAction* action, const char* objectName) {
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

// Makes a grid that cannot be edited and selects one whole row at a time, with as many columns as
// headers. A first header of "#" narrows that column to 36 pixels, and the last column stretches
// to fill the width.
QTableWidget* makeGrid(const char* objectName, const QString& accessibleName, const QStringList& headers) {
    auto* grid = named(new QTableWidget(0, int(headers.size())), objectName, accessibleName);
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    // Rows are the font's height plus 6 pixels, so their height follows the font.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setDefaultSectionSize(90);
    if (headers.value(0) == QStringLiteral("#"))
        grid->setColumnWidth(0, 36);
    grid->setAlternatingRowColors(true);
    // The first QAbstractButton child found, the grid's corner button, gets an accessible name; a
    // grid without one is left as it is.
    if (auto* corner = grid->findChild<QAbstractButton*>())
        corner->setAccessibleName(QStringLiteral("Select all rows"));
    return grid;
}

// Tool buttons show only their icon by default; the doubtful-turn buttons switch to text only
// after being made here.
QToolButton* makeToolButton(const char* objectName, const QString& accessibleName, const QString& text = {}) {
    auto* button = named(new QToolButton, objectName, accessibleName);
    button->setText(text);
    button->setAutoRaise(false);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A minimum of 34 by 30 keeps a button with an empty icon clickable.
    button->setMinimumSize(34, 30);
    button->setIconSize(QSize(20, 20));
    return button;
}

// A head and shoulders: the picture of the speaker button.
QIcon speakerIcon() {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The picture is drawn on a transparent 64 by 64 pixmap: the head is a 24-pixel circle centred
    // at (32, 18), and the shoulders are a curve from (8, 62) to (56, 62) whose control points at
    // height 38 round its top.
    painter.setBrush(QColor(0x37, 0x47, 0x4f));
    painter.drawEllipse(QRectF(20, 6, 24, 24));
    QPainterPath body;
    body.moveTo(8, 62);
    body.cubicTo(8, 38, 56, 38, 56, 62);
    body.closeSubpath();
    painter.drawPath(body);
    return QIcon(pixmap);
}

// The TypeWriter hint asks Qt for a fixed-width font when Courier New is not installed.
QFont editorFont(int size) {
    QFont font(QStringLiteral("Courier New"), size);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// A page-filling text in the fixed font: the AV report, the expert log, the word transcription.
QPlainTextEdit* makeTextPage(QPlainTextEdit* text, const char* objectName, const QString& accessibleName,
                             bool readOnly) {
    // Every text page uses the 11-point fixed font, whatever size the editor is set to.
    named(text, objectName, accessibleName);
    text->setReadOnly(readOnly);
    text->setTabChangesFocus(true);
    text->setFont(editorFont(11));
    return text;
}

} // namespace

// dialogs_ is bound to *services.dialogs, so that pointer must not be null and the dialogs must
// outlive the window.
TformQuillet::TformQuillet(const Services& services, QWidget* parent)
    : QMainWindow(parent), services_(services), dialogs_(*services.dialogs) {
    // FormCreate has to come first: the recovery store's editorText callback reads meTranscriptie,
    // which it creates.
    FormCreate();
    setUpPlayback();
    RecoveryStore::Source source;
    source.workspace = &workspace;
    // The editor's text is read each time the store asks for it, not copied now.
    source.editorText = [this] { return meTranscriptie->toPlainText(); };
    recovery_ = std::make_unique<RecoveryStore>(
        source, services.recoveryFolder.isEmpty() ? RecoveryStore::defaultFolder() : services.recoveryFolder);
    loadKeptSettings();
}

// The destructor is defined here, where RecoveryStore is a complete type, so the unique_ptr can
// delete it.
TformQuillet::~TformQuillet() = default;

void TformQuillet::FormCreate() {
    // Numbers and dates are written the same way whatever the user's locale.
    QLocale::setDefault(QLocale::c());
    setObjectName(QStringLiteral("formQuillet"));
    setWindowTitle(QStringLiteral("Correction of the ASR-results"));

    tcData = named(new QTabWidget, "tcData", QStringLiteral("Pages"));
    tiSettings = named(buildSettingsPage(), "tiSettings");
    tiMemo = named(buildMemoPage(), "tiMemo");
    tiSoundData = named(buildSoundDataPage(), "tiSoundData");
    tiSprekers = named(buildSpeakersPage(), "tiSprekers");
    tiExpert = named(buildExpertPage(), "tiExpert");
    tiSchuiven = named(buildAlignPage(), "tiSchuiven");
    tiWord = named(buildWordPage(), "tiWord");
    tcData->addTab(tiSettings, QStringLiteral("Settings"));
    tcData->addTab(tiMemo, QStringLiteral("Memo"));
    tcData->addTab(tiSoundData, QStringLiteral("AV-Data"));
    tcData->addTab(tiSprekers, QStringLiteral("Speakers"));
    tcData->addTab(tiExpert, QStringLiteral("Expert"));
    tcData->addTab(tiSchuiven, QStringLiteral("Align"));
    tcData->addTab(tiWord, QStringLiteral("Word Transcription"));
    // Only the Memo and Speakers pages react to being chosen; the index is mapped back to a page
    // widget, so the tab order does not matter here.
    connect(tcData, &QTabWidget::currentChanged, this, [this](int index) {
        if (tcData->widget(index) == tiMemo)
            tiMemoClick();
        else if (tcData->widget(index) == tiSprekers)
            tiSprekersClick();
    });

    titleBand = named(new QLabel(QStringLiteral("Quillet V2.8.32")), "titleBand");
    titleBand->setMargin(6);
    QFont titleFont = titleBand->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    titleBand->setFont(titleFont);
    titleBand->setAutoFillBackground(true);
    // With automatic fill on, the band is painted in the palette's alternate base colour.
    titleBand->setBackgroundRole(QPalette::AlternateBase);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);
    layout->addWidget(titleBand);
    // Stretch factor 1 gives the pages all the height left under the title band.
    layout->addWidget(tcData, 1);
    setCentralWidget(central);

    Label1 = named(new QLabel, "Label1");
    Label1->setAccessibleDescription(QStringLiteral("Status"));
    Label2 = named(new QLabel, "Label2");
    Label2->setAccessibleDescription(QStringLiteral("Number of turns"));
    // The status label stretches over the bar, while the turn count is permanent and stays at the
    // right.
    statusBar()->addWidget(Label1, 1);
    statusBar()->addPermanentWidget(Label2);

    // Menus are built after the pages, since buildMenus hands popMenuK to imSpreker, which
    // buildRightPanel creates; the tab order also needs every listed widget to exist.
    buildMenus();
    // The tab order follows the screen: the editor, the navigation, the playback, the support pages.
    const QList<QWidget*> order{meTranscriptie,  btPrev10,  btPrev,    btPrevDoubt, btNextDoubt, btNext,
                                btNext10,        imSpreker, btFB,      btReplay,    btPlayStop,  btFF,
                                tbSoundPosition, cbSpeed,   tcSupport, meHerkenning};
    // Each widget is chained to the next: the 16 widgets give 15 setTabOrder calls.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    tcData->tabBar()->setAccessibleName(QStringLiteral("Pages"));
    tcSupport->tabBar()->setAccessibleName(QStringLiteral("Support pages"));
    // initWorkspace runs last, once every widget it sets exists.
    initWorkspace();
}

void TformQuillet::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mbCorrector"));
    // The menu bar's overflow button, when there is one, gets an accessible name.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button")))
        more->setAccessibleName(QStringLiteral("More menus"));
    // Exit is an action directly on the menu bar, not a menu.
    miExit = namedAction(bar->addAction(QStringLiteral("E&xit")), "miExit");
    connect(miExit, &QAction::triggered, this, &TformQuillet::miExitClick);

    miOpen = named(bar->addMenu(QStringLiteral("&Open")), "miOpen");
    miImportJSON = namedAction(miOpen->addAction(QStringLiteral("Import &JSON")), "miImportJSON");
    miImportCTM = namedAction(miOpen->addAction(QStringLiteral("Import &CTM")), "miImportCTM");
    miImportSRT = namedAction(miOpen->addAction(QStringLiteral("Import &SRT")), "miImportSRT");
    miOpenXML = namedAction(miOpen->addAction(QStringLiteral("Open &XML")), "miOpenXML");
    miOpenSoundfile = namedAction(miOpen->addAction(QStringLiteral("Open S&oundfile")), "miOpenSoundfile");
    miOpenVideofile = namedAction(miOpen->addAction(QStringLiteral("Open &Videofile")), "miOpenVideofile");
    connect(miOpenXML, &QAction::triggered, this, &TformQuillet::miOpenXMLClick);
    // The three imports share importFile and differ only in the kind they pass.
    connect(miImportJSON, &QAction::triggered, this, [this] { importFile(ImportKind::JSON); });
    connect(miImportCTM, &QAction::triggered, this, [this] { importFile(ImportKind::CTM); });
    connect(miImportSRT, &QAction::triggered, this, [this] { importFile(ImportKind::SRT); });

    miRestructure = named(bar->addMenu(QStringLiteral("&Restructure")), "miRestructure");
    miRestructureAll =
        namedAction(miRestructure->addAction(QStringLiteral("&Restructure")), "miRestructureAll");
    miRestructure->addSeparator();
    miDeleteEmptyTurns =
        namedAction(miRestructure->addAction(QStringLiteral("&Delete Empty Turns")), "miDeleteEmptyTurns");
    miMakeTurnPerSpeaker =
        namedAction(miRestructure->addAction(QStringLiteral("&Make a turn/speaker")), "miMakeTurnPerSpeaker");
    miGlueSameSpeakers = namedAction(
        miRestructure->addAction(QStringLiteral("&Glue turns with same speaker")), "miGlueSameSpeakers");
    // Each restructure entry passes its own steps; the first passes AllRestructureSteps.
    connect(miRestructureAll, &QAction::triggered, this, [this] { restructure(AllRestructureSteps); });
    connect(miDeleteEmptyTurns, &QAction::triggered, this, [this] { restructure(DeleteEmptyTurns); });
    connect(miMakeTurnPerSpeaker, &QAction::triggered, this, [this] { restructure(MakeTurnPerSpeaker); });
    connect(miGlueSameSpeakers, &QAction::triggered, this, [this] { restructure(GlueSameSpeakers); });

    miSave = named(bar->addMenu(QStringLiteral("&Save")), "miSave");
    miSaveXML = namedAction(miSave->addAction(QStringLiteral("Save &XML")), "miSaveXML");
    miSaveAs = namedAction(miSave->addAction(QStringLiteral("Save XML &as ...")), "miSaveAs");
    // F2, as the S of Ctrl+S ends a sentence in the editor.
    miSaveXML->setShortcut(QKeySequence(Qt::Key_F2));
    // The window context lets F2 save from anywhere in this window, including while the editor has
    // the focus.
    miSaveXML->setShortcutContext(Qt::WindowShortcut);
    connect(miSaveXML, &QAction::triggered, this, &TformQuillet::miSaveXMLClick);
    connect(miSaveAs, &QAction::triggered, this, &TformQuillet::miSaveAsClick);

    miSubtitles = namedAction(bar->addAction(QStringLiteral("&Make subtitles")), "miSubtitles");
    miFAexport = namedAction(bar->addAction(QStringLiteral("Export for &FA")), "miFAexport");
    miExportWord = namedAction(bar->addAction(QStringLiteral("Export &Word Transcription")), "miExportWord");
    connect(miSubtitles, &QAction::triggered, this, &TformQuillet::miSubtitlesClick);
    connect(miFAexport, &QAction::triggered, this, &TformQuillet::miFAexportClick);
    connect(miExportWord, &QAction::triggered, this, &TformQuillet::miExportWordClick);

    // The editor's pop-up menu, then the navigation bar's and the speaker picture's.
    popMenu = named(new QMenu(this), "popMenu");
    // The shortcuts named in these captions are only text; no shortcut is set on these actions
    // here.
    miVoegSprekerIn = named(popMenu->addMenu(QStringLiteral("Add a speaker (Ctrl + Q)")), "miVoegSprekerIn");
    miMaakZin = namedAction(popMenu->addAction(QStringLiteral("Make a sentence (Ctrl + S)")), "miMaakZin");
    // The doubled ampersand shows as a single "&" in the menu.
    miZoekVervang =
        namedAction(popMenu->addAction(QStringLiteral("Search && Replace (Ctrl + F)")), "miZoekVervang");
    connect(miMaakZin, &QAction::triggered, this, &TformQuillet::miMaakZinClick);
    connect(miZoekVervang, &QAction::triggered, this, &TformQuillet::miZoekVervangClick);

    popMenuT = named(new QMenu(this), "popMenuT");
    miGluePrev = namedAction(popMenuT->addAction(QStringLiteral("Glue turn with prev one")), "miGluePrev");
    miGlueNext = namedAction(popMenuT->addAction(QStringLiteral("Glue turn with next one")), "miGlueNext");
    // true glues with the previous turn and false with the next one.
    connect(miGluePrev, &QAction::triggered, this, [this] { glue(true); });
    connect(miGlueNext, &QAction::triggered, this, [this] { glue(false); });

    popMenuK = named(new QMenu(this), "popMenuK");
    // popMenuK is created empty here and opens from the speaker picture.
    imSpreker->setMenu(popMenuK);
}

QWidget* TformQuillet::buildSettingsPage() {
    auto* page = new QWidget;
    cbExpertmode = named(new QCheckBox(QStringLiteral("Show expertmode")), "cbExpertmode",
                         QStringLiteral("Show expertmode"));
    cbShowSpeakers = named(new QCheckBox(QStringLiteral("Show the speakers")), "cbShowSpeakers",
                           QStringLiteral("Show the speakers"));
    cbAutoLoadAV = named(new QCheckBox(QStringLiteral("Automatic opening of the AV-file")), "cbAutoLoadAV",
                         QStringLiteral("Automatic opening of the AV-file"));
    cbNeedleman = named(new QCheckBox(QStringLiteral("Use Needleman-Wunsch when saving the SRT")),
                        "cbNeedleman", QStringLiteral("Use Needleman-Wunsch when saving the SRT"));
    cbGlueTurns = named(new QCheckBox(QStringLiteral("Glue turns to each other")), "cbGlueTurns",
                        QStringLiteral("Glue turns to each other"));
    cbAutoSave = named(new QCheckBox(QStringLiteral("Auto Save the file")), "cbAutoSave",
                       QStringLiteral("Auto Save the file"));

    // Each caption serves as both the visible label and the accessible name of its spin box.
    const QString backTimeCaption = QStringLiteral("Back Time in milliseconds (max 5 sec)");
    sbTerugtijd = named(new QSpinBox, "sbTerugtijd", backTimeCaption);
    // The ranges match the captions: 0 to 5000 ms for the back time and 0 to 10000 ms for the
    // shift time.
    sbTerugtijd->setRange(0, 5000);
    sbTerugtijd->setSingleStep(100);
    const QString shiftCaption = QStringLiteral("Shift Time in milliseconds (max 10 sec)");
    sbShiftTijd = named(new QSpinBox, "sbShiftTijd", shiftCaption);
    sbShiftTijd->setRange(0, 10000);
    sbShiftTijd->setSingleStep(500);
    const QString fontCaption = QStringLiteral("Font size");
    sbFontSize = named(new QSpinBox, "sbFontSize", fontCaption);
    // Font sizes run from 9 to 20 points, and sbFontSizeChange applies the chosen one.
    sbFontSize->setRange(9, 20);
    sbFontSize->setSingleStep(1);

    btLoadCapitalList = named(new QPushButton(QStringLiteral("Load list with Capital-words")),
                              "btLoadCapitalList", QStringLiteral("Load list with Capital-words"));
    // The capital-words button and its two labels start disabled, and nothing here enables them.
    btLoadCapitalList->setEnabled(false);
    auto* capitalLabel = new QLabel(QStringLiteral("File with word that need to be written with a capital"));
    auto* laHoofdletter = named(new QLabel(QStringLiteral("hoofdletters")), "laHoofdletter");
    auto* laHoofdletterAantal = named(new QLabel(QStringLiteral("Count")), "laHoofdletterAantal");
    laHoofdletter->setEnabled(false);
    laHoofdletterAantal->setEnabled(false);

    auto* backTimeLabel = new QLabel(backTimeCaption);
    backTimeLabel->setToolTip(
        QStringLiteral("TerugTijd: aantal milliseconde dat er teruggesprongen wordt bij het verder spelen"));
    backTimeLabel->setBuddy(sbTerugtijd);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    form->addRow(cbExpertmode);
    form->addRow(cbShowSpeakers);
    form->addRow(cbAutoLoadAV);
    form->addRow(cbNeedleman);
    form->addRow(cbGlueTurns);
    form->addRow(cbAutoSave);
    form->addRow(backTimeLabel, sbTerugtijd);
    // Given a string, addRow makes its own label for the spin box.
    form->addRow(shiftCaption, sbShiftTijd);
    form->addRow(fontCaption, sbFontSize);
    const QString speedCaption = QStringLiteral("Playback speed");
    sbSpeed = named(new QDoubleSpinBox, "sbSpeed", speedCaption);
    // The speed range and step come from TurnPlayback, and the box starts at normal speed.
    sbSpeed->setRange(TurnPlayback::slowestRate, TurnPlayback::fastestRate);
    sbSpeed->setSingleStep(TurnPlayback::rateStep);
    sbSpeed->setDecimals(2);
    sbSpeed->setSuffix(QStringLiteral("×"));
    sbSpeed->setValue(1.0);
    form->addRow(speedCaption, sbSpeed);
    auto* capitals = new QHBoxLayout;
    capitals->addWidget(btLoadCapitalList);
    capitals->addWidget(laHoofdletter);
    capitals->addWidget(laHoofdletterAantal);
    capitals->addStretch(1);
    form->addRow(capitalLabel);
    form->addRow(capitals);
    // The review thresholds form one more row at the foot of the settings.
    form->addRow(buildReviewSettings());

    auto* outer = new QHBoxLayout(page);
    outer->addLayout(form);
    outer->addStretch(1);

    // Only expert mode, automatic opening, font size and turn gluing are connected here.
    connect(cbExpertmode, &QCheckBox::toggled, this, &TformQuillet::cbExpertmodeChange);
    // autoLoadAV follows the box each time it is toggled.
    connect(cbAutoLoadAV, &QCheckBox::toggled, this, [this](bool checked) { autoLoadAV = checked; });
    connect(sbFontSize, &QSpinBox::valueChanged, this, &TformQuillet::sbFontSizeChange);
    connect(cbGlueTurns, &QCheckBox::toggled, this, [this](bool checked) { workspace.glueTurns = checked; });
    return page;
}

QWidget* TformQuillet::buildMemoPage() {
    auto* page = new QWidget;
    splitMemo = named(new QSplitter(Qt::Horizontal), "splitMemo");
    paLeft = named(buildLeftPanel(), "paLeft");
    // buildRightPanel makes a QSplitter and returns it as a QWidget; the cast brings back the type
    // that setSizes and handle() need later.
    paRight = named(static_cast<QSplitter*>(buildRightPanel()), "paRight");
    splitMemo->addWidget(paLeft);
    splitMemo->addWidget(paRight);
    // Only the right side grows when the window widens, and neither side can be collapsed to
    // nothing.
    splitMemo->setStretchFactor(0, 0);
    splitMemo->setStretchFactor(1, 1);
    splitMemo->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitMemo);
    return page;
}

QWidget* TformQuillet::buildLeftPanel() {
    auto* panel = new QWidget;
    // The navigation bar runs back 10, back 1 and previous doubtful on the left of the turn
    // number, and their mirror images on the right.
    paTurns = named(new QWidget, "paTurns", QStringLiteral("Turn navigation"));
    btPrev10 = makeToolButton("btPrev10", QStringLiteral("Back 10 turns"));
    btPrev = makeToolButton("btPrev", QStringLiteral("Previous turn"));
    btNext = makeToolButton("btNext", QStringLiteral("Next turn"));
    btNext10 = makeToolButton("btNext10", QStringLiteral("Forward 10 turns"));
    btPrev10->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    btPrev->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    btNext->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    btNext10->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    btPrev10->setToolTip(QStringLiteral("minus 10 (Alt+Page Up)"));
    btPrev->setToolTip(QStringLiteral("Previous turn (Alt+Up)"));
    btNext->setToolTip(QStringLiteral("Next turn (Alt+Down)"));
    btNext10->setToolTip(QStringLiteral("plus 10 (Alt+Page Down)"));
    btPrevDoubt =
        makeToolButton("btPrevDoubt", QStringLiteral("Previous doubtful turn"), QStringLiteral("‹?"));
    btNextDoubt = makeToolButton("btNextDoubt", QStringLiteral("Next doubtful turn"), QStringLiteral("?›"));
    // These two buttons show their "‹?" and "?›" texts, since they have no icon.
    btPrevDoubt->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btNextDoubt->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btPrevDoubt->setToolTip(QStringLiteral("Previous doubtful turn (Shift+F3)"));
    btNextDoubt->setToolTip(QStringLiteral("Next doubtful turn (F3)"));
    connect(btPrevDoubt, &QToolButton::clicked, this, &TformQuillet::btPrevDoubtClick);
    connect(btNextDoubt, &QToolButton::clicked, this, &TformQuillet::btNextDoubtClick);
    laTurnNum = named(new QLabel, "laTurnNum");
    laTurnNum->setAccessibleDescription(QStringLiteral("Turn number"));
    laTurnNum->setAlignment(Qt::AlignCenter);
    laTurnNum->setMinimumWidth(70);
    QFont numberFont = laTurnNum->font();
    numberFont.setBold(true);
    numberFont.setPointSizeF(numberFont.pointSizeF() * 1.2);
    laTurnNum->setFont(numberFont);
    auto* bar = new QHBoxLayout(paTurns);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(btPrev10);
    bar->addWidget(btPrev);
    bar->addWidget(btPrevDoubt);
    // The turn number takes all the spare width in the bar.
    bar->addWidget(laTurnNum, 1);
    bar->addWidget(btNextDoubt);
    bar->addWidget(btNext);
    bar->addWidget(btNext10);
    // Right-clicking the bar or the number opens the glue menu at the pointer.
    paTurns->setContextMenuPolicy(Qt::CustomContextMenu);
    laTurnNum->setContextMenuPolicy(Qt::CustomContextMenu);
    // The cast gives the initialiser list a single element type.
    for (QWidget* widget : {paTurns, static_cast<QWidget*>(laTurnNum)})
        connect(widget, &QWidget::customContextMenuRequested, this,
                [this, widget](const QPoint& at) { popMenuT->popup(widget->mapToGlobal(at)); });
    connect(btPrev, &QToolButton::clicked, this, &TformQuillet::btPrevClick);
    connect(btNext, &QToolButton::clicked, this, &TformQuillet::btNextClick);
    connect(btPrev10, &QToolButton::clicked, this, &TformQuillet::btPrev10Click);
    connect(btNext10, &QToolButton::clicked, this, &TformQuillet::btNext10Click);

    tcSupport = named(new QTabWidget, "tcSupport", QStringLiteral("Support pages"));
    // Video: the video surface, its position slider and the turn shift group.
    tiVideo = named(new QWidget, "tiVideo");
    // The video area is a plain widget with an empty, margin-free vertical layout, ready to take a
    // video widget.
    deMediaPlayerControl = new QWidget;
    (new QVBoxLayout(deMediaPlayerControl))->setContentsMargins(0, 0, 0, 0);
    deMediaPlayerControl->setObjectName(QStringLiteral("deMediaPlayerControl"));
    deMediaPlayerControl->setAccessibleName(QStringLiteral("Video"));
    deMediaPlayerControl->setMinimumHeight(160);
    tbVideo = named(new QSlider(Qt::Horizontal), "tbVideo", QStringLiteral("Position in the video"));
    // The video position slider starts disabled.
    tbVideo->setEnabled(false);
    gbTimeShift =
        named(new QGroupBox(QStringLiteral("Turn Shift")), "gbTimeShift", QStringLiteral("Turn Shift"));
    sbTimeShift = named(new QSpinBox, "sbTimeShift", QStringLiteral("shift in msec"));
    // Turn shifts run from 0 to 5000 ms in steps of 50 and start at 100; by default the whole turn
    // is shifted.
    sbTimeShift->setRange(0, 5000);
    sbTimeShift->setSingleStep(50);
    sbTimeShift->setValue(100);
    sbTimeShift->setToolTip(QStringLiteral("shift in msec"));
    rbLeft = named(new QRadioButton(QStringLiteral("Start time")), "rbLeft", QStringLiteral("Start time"));
    rbBlok = named(new QRadioButton(QStringLiteral("Whole turn")), "rbBlok", QStringLiteral("Whole turn"));
    rbRight = named(new QRadioButton(QStringLiteral("Endtime")), "rbRight", QStringLiteral("Endtime"));
    rbBlok->setChecked(true);
    btShiftLeft = makeToolButton("btShiftLeft", QStringLiteral("Shift earlier"));
    btShiftRight = makeToolButton("btShiftRight", QStringLiteral("Shift later"));
    btShiftLeft->setArrowType(Qt::LeftArrow);
    btShiftRight->setArrowType(Qt::RightArrow);
    btShiftLeft->setToolTip(QStringLiteral("Shift earlier"));
    btShiftRight->setToolTip(QStringLiteral("Shift later"));
    // The top row picks what to shift, and the row below holds the two directions with the amount
    // between them.
    auto* shiftLayout = new QGridLayout(gbTimeShift);
    shiftLayout->addWidget(rbLeft, 0, 0);
    shiftLayout->addWidget(rbBlok, 0, 1);
    shiftLayout->addWidget(rbRight, 0, 2);
    shiftLayout->addWidget(btShiftLeft, 1, 0);
    shiftLayout->addWidget(sbTimeShift, 1, 1);
    shiftLayout->addWidget(btShiftRight, 1, 2);
    connect(btShiftLeft, &QToolButton::clicked, this, &TformQuillet::btShiftLeftClick);
    connect(btShiftRight, &QToolButton::clicked, this, &TformQuillet::btShiftRightClick);
    auto* videoLayout = new QVBoxLayout(tiVideo);
    videoLayout->addWidget(deMediaPlayerControl, 1);
    videoLayout->addWidget(tbVideo);
    videoLayout->addWidget(gbTimeShift);

    tiSpeakers = named(new QWidget, "tiSpeakers");
    sgSpeakers = makeGrid("sgSpeakers", QStringLiteral("Speaker overview"),
                          {QStringLiteral("ID"), QStringLiteral("Name")});
    auto* speakersLayout = new QVBoxLayout(tiSpeakers);
    speakersLayout->addWidget(sgSpeakers);

    tiCTM = named(new QWidget, "tiCTM");
    // The words grid has five columns; makeGrid has already narrowed column 0 to 36 pixels.
    sgWoorden = makeGrid("sgWoorden", QStringLiteral("Recognised words"),
                         {QStringLiteral("#"), QStringLiteral("Word"), QStringLiteral("Start time"),
                          QStringLiteral("Duationr"), QStringLiteral("Transcription")});
    sgWoorden->setColumnWidth(1, 130);
    sgWoorden->setColumnWidth(2, 80);
    sgWoorden->setColumnWidth(3, 80);
    // Both a click and activation from the keyboard or a double-click play from that word's row.
    connect(sgWoorden, &QTableWidget::cellClicked, this, [this](int row, int) { playFromWord(row); });
    connect(sgWoorden, &QTableWidget::cellActivated, this, [this](int row, int) { playFromWord(row); });
    auto* wordsLayout = new QVBoxLayout(tiCTM);
    wordsLayout->addWidget(sgWoorden);

    tcSupport->addTab(tiVideo, QStringLiteral("Video"));
    tcSupport->addTab(tiSpeakers, QStringLiteral("Speakers"));
    tcSupport->addTab(tiCTM, QStringLiteral("Recognition"));

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(paTurns);
    layout->addWidget(tcSupport, 1);
    return panel;
}

QWidget* TformQuillet::buildRightPanel() {
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    meHerkenning = named(new QPlainTextEdit, "meHerkenning", QStringLiteral("Recognition"));
    // The recognition text can be edited, and it wraps at the widget's width.
    meHerkenning->setReadOnly(false);
    meHerkenning->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    meHerkenning->setTabChangesFocus(true);
    // The filter is on the viewport, where the mouse events of a plain text edit arrive, not on
    // the widget.
    meHerkenning->viewport()->installEventFilter(this);

    auto* lower = new QWidget;
    recSpeelStop = named(new QFrame, "recSpeelStop", QStringLiteral("Speaker bar"));
    recSpeelStop->setAutoFillBackground(true);
    recSpeelStop->setFrameShape(QFrame::StyledPanel);
    imSpreker = makeToolButton("imSpreker", QStringLiteral("Speaker of this turn"));
    imSpreker->setIcon(speakerIcon());
    // InstantPopup opens the menu on any click, with no separate arrow.
    imSpreker->setPopupMode(QToolButton::InstantPopup);
    imSpreker->setToolTip(QStringLiteral("Speaker of this turn"));
    // The menu of the picture opens from the keyboard as a context menu does.
    imSpreker->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(imSpreker, &QWidget::customContextMenuRequested, imSpreker, &QToolButton::showMenu);
    laSpreker = named(new QLabel, "laSpreker");
    laSpreker->setAccessibleDescription(QStringLiteral("Speaker"));
    QFont speakerFont = laSpreker->font();
    speakerFont.setBold(true);
    laSpreker->setFont(speakerFont);
    auto* barLayout = new QHBoxLayout(recSpeelStop);
    barLayout->setContentsMargins(4, 2, 4, 2);
    barLayout->addWidget(imSpreker);
    barLayout->addWidget(laSpreker, 1);

    meTranscriptie = named(new QPlainTextEdit, "meTranscriptie", QStringLiteral("Transcription"));
    meTranscriptie->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    meTranscriptie->setTabChangesFocus(true);
    // The custom policy replaces the standard edit menu with popMenu.
    meTranscriptie->setContextMenuPolicy(Qt::CustomContextMenu);
    // Here the editor widget itself is filtered, so its key events reach eventFilter.
    meTranscriptie->installEventFilter(this);
    connect(meTranscriptie, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popMenu->popup(meTranscriptie->viewport()->mapToGlobal(at)); });
    connect(meTranscriptie, &QPlainTextEdit::textChanged, this, [this] {
        // Pasting, dropping and undoing change the text without a key press.
        if (!settingEditorText_)
            markModified();
    });

    tbSoundPosition =
        named(new QSlider(Qt::Horizontal), "tbSoundPosition", QStringLiteral("Position in the turn"));
    // The position in the turn runs from 0 to 100.
    tbSoundPosition->setRange(0, 100);

    paAudio = named(new QWidget, "paAudio", QStringLiteral("Playback"));
    btFB = makeToolButton("btFB", QStringLiteral("Jump back"));
    btReplay = makeToolButton("btReplay", QStringLiteral("Replay this turn"));
    btPlayStop = makeToolButton("btPlayStop", QStringLiteral("Play or stop"));
    btFF = makeToolButton("btFF", QStringLiteral("Jump forward"));
    btReplay->setToolTip(QStringLiteral("Replay this turn (Alt+Home)"));
    btPlayStop->setToolTip(QStringLiteral("Play (Ctrl+P)"));
    btFB->setToolTip(QStringLiteral("Jump back (Alt+Left)"));
    btFF->setToolTip(QStringLiteral("Jump forward (Alt+Right)"));
    laStarttijd = named(new QLabel, "laStarttijd");
    laStarttijd->setAccessibleDescription(QStringLiteral("Start time"));
    laEndtijd = named(new QLabel, "laEndtijd");
    laEndtijd->setAccessibleDescription(QStringLiteral("End time"));
    auto* audioLayout = new QHBoxLayout(paAudio);
    audioLayout->setSpacing(4);
    audioLayout->setContentsMargins(0, 0, 0, 0);
    audioLayout->addWidget(btFB);
    audioLayout->addWidget(btReplay);
    audioLayout->addWidget(btPlayStop);
    audioLayout->addWidget(btFF);
    audioLayout->addSpacing(12);
    audioLayout->addWidget(laStarttijd);
    audioLayout->addWidget(new QLabel(QStringLiteral("–")));
    audioLayout->addWidget(laEndtijd);
    audioLayout->addStretch(1);
    cbSpeed = named(new QComboBox, "cbSpeed", QStringLiteral("Playback speed"));
    cbSpeed->setToolTip(QStringLiteral("Playback speed (Ctrl+- slower, Ctrl++ faster)"));
    // Strong focus lets the speed combo take the focus by Tab as well as by click.
    cbSpeed->setFocusPolicy(Qt::StrongFocus);
    audioLayout->addWidget(cbSpeed);
    laReview = named(new QLabel, "laReview");
    laReview->setAccessibleDescription(QStringLiteral("Review of this turn"));

    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(recSpeelStop);
    lowerLayout->addWidget(meTranscriptie, 1);
    lowerLayout->addWidget(tbSoundPosition);
    // The review of the turn stays legible when there is no recording to play.
    auto* footer = new QHBoxLayout;
    // The playback bar takes the spare width, and the review label sits at its right.
    footer->addWidget(paAudio, 1);
    footer->addWidget(laReview);
    lowerLayout->addLayout(footer);

    splitter->addWidget(meHerkenning);
    splitter->addWidget(lower);
    // Handle 1 lies between the recognition text and the lower part; applyExpertView hides it
    // together with the recognition text.
    splitter->handle(1)->setObjectName(QStringLiteral("spExpert"));
    return splitter;
}

QWidget* TformQuillet::buildSoundDataPage() {
    auto* page = new QWidget;
    // The AV report is read-only, while the word transcription page can be edited.
    meSoundFile = makeTextPage(new QPlainTextEdit, "meSoundFile", QStringLiteral("AV report"), true);
    laSoundfile = named(new QLabel, "laSoundfile");
    laSoundfile->setAccessibleDescription(QStringLiteral("Recording"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(laSoundfile);
    layout->addWidget(meSoundFile, 1);
    return page;
}

QWidget* TformQuillet::buildSpeakersPage() {
    auto* page = new QWidget;
    // These seven headers match the seven columns that fillSpeakerTable writes.
    sgSprekers =
        makeGrid("sgSprekers", QStringLiteral("Speakers"),
                 {QStringLiteral("#"), QStringLiteral("ID"), QStringLiteral("Gender"), QStringLiteral("Name"),
                  QStringLiteral("Role"), QStringLiteral("Description"), QStringLiteral("Setting")});
    // Both a click and activation open the modify dialog for that row.
    connect(sgSprekers, &QTableWidget::cellClicked, this, [this](int row, int) { sgSprekersCellClick(row); });
    connect(sgSprekers, &QTableWidget::cellActivated, this,
            [this](int row, int) { sgSprekersCellClick(row); });
    speakerIndexText = named(new QLabel(QStringLiteral("Speaker Index")), "laSprekerIndex");
    defaultSpeakerText = named(new QLabel(QStringLiteral("Default Speaker")), "laDefSpeaker");
    btSpkNieuw =
        named(new QPushButton(QStringLiteral("Add Speaker")), "btSpkNieuw", QStringLiteral("Add Speaker"));
    btSpkDelete = named(new QPushButton(QStringLiteral("Delete Speaker")), "btSpkDelete",
                        QStringLiteral("Delete Speaker"));
    btSaveAllSpeakers = named(new QPushButton(QStringLiteral("Save All Speakers")), "btSaveAllSpeakers",
                              QStringLiteral("Save All Speakers"));
    cbRewriteSpeakers = named(new QCheckBox(QStringLiteral("Set speakers to default")), "cbRewriteSpeakers",
                              QStringLiteral("Set speakers to default"));
    // Both buttons start disabled, and refreshSpeakerLabels and tiSprekersClick set them from the
    // table's flags.
    btSpkDelete->setEnabled(false);
    btSaveAllSpeakers->setEnabled(false);
    connect(btSpkNieuw, &QPushButton::clicked, this, &TformQuillet::btSpkNieuwClick);
    connect(btSpkDelete, &QPushButton::clicked, this, &TformQuillet::btSpkDeleteClick);
    connect(btSaveAllSpeakers, &QPushButton::clicked, this, &TformQuillet::btSaveAllSpeakersClick);
    // The box writes straight into the table's rewriteSpeakers flag.
    connect(cbRewriteSpeakers, &QCheckBox::toggled, this,
            [this](bool checked) { workspace.speakerTable.rewriteSpeakers = checked; });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btSpkNieuw);
    buttons->addWidget(btSpkDelete);
    buttons->addWidget(btSaveAllSpeakers);
    buttons->addWidget(cbRewriteSpeakers);
    buttons->addStretch(1);
    auto* labels = new QHBoxLayout;
    labels->addWidget(speakerIndexText);
    labels->addSpacing(24);
    labels->addWidget(defaultSpeakerText);
    labels->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(sgSprekers, 1);
    layout->addLayout(labels);
    layout->addLayout(buttons);
    return page;
}

QWidget* TformQuillet::buildExpertPage() {
    auto* page = new QWidget;
    meExpert = makeTextPage(new QPlainTextEdit, "meExpert", QStringLiteral("Expert log"), true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(meExpert);
    return page;
}

QWidget* TformQuillet::buildAlignPage() {
    auto* page = new QWidget;
    // The alignment grid has twelve columns, with the transcription, start time and duration
    // headers each used twice.
    sgData = makeGrid("sgData", QStringLiteral("Alignment"),
                      {QStringLiteral("#"), QStringLiteral("Recognised word"), QStringLiteral("Start time"),
                       QStringLiteral("Duration"), QStringLiteral("Transcription"),
                       QStringLiteral("Transcription"), QStringLiteral("Start time"),
                       QStringLiteral("Duration"), QStringLiteral("Score"), QStringLiteral("Distance"),
                       QStringLiteral("Recognition-2"), QStringLiteral("Speaker")});
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(sgData);
    return page;
}

QWidget* TformQuillet::buildWordPage() {
    auto* page = new QWidget;
    meWord = makeTextPage(new QPlainTextEdit, "meWord", QStringLiteral("Word transcription"), false);
    laWordfile = named(new QLabel, "laWordfile");
    laWordfile->setAccessibleDescription(QStringLiteral("Transcript file"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(laWordfile);
    layout->addWidget(meWord, 1);
    return page;
}

void TformQuillet::initWorkspace() {
    // Without a primary screen, a 1366 by 768 area is assumed. The window is placed 50 pixels in
    // and made 100 pixels narrower and shorter, but at least 600 high, so a 1920 by 1080 area
    // gives 1820 by 980.
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                       : QRect(0, 0, 1366, 768);
    setGeometry(50, 50, int(std::lround(screen.width() - 100.0)), qMax(600, screen.height() - 100));

    sbTerugtijd->setValue(1500);
    // fontSize is set here as well, since setValue emits nothing when the box already shows 14.
    fontSize = 14;
    sbFontSize->setValue(14);
    ctmFile.clear();
    workspace.doc.fileName.clear();
    isModified = false;
    // Equal sizes split the recognition text and the lower part evenly.
    paRight->setSizes({1, 1});

    // The four playback buttons start as text-only "…", with no icon.
    for (QToolButton* button : {btPlayStop, btReplay, btFF, btFB}) {
        button->setIcon(QIcon());
        button->setText(QStringLiteral("…"));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    setEditorText(QString());
    meHerkenning->clear();
    // Applies the font even when setValue above emitted no change.
    sbFontSizeChange();

    autoLoadAV = true;
    cbAutoLoadAV->setChecked(true);
    cbGlueTurns->setChecked(true);
    // The field is set directly too, because ticking a box that is already ticked emits no toggled
    // signal.
    workspace.glueTurns = true;
    cbNeedleman->setChecked(true);
    cbAutoSave->setChecked(true);
    toontje = false;
    // If the box is already unticked, no signal fires; applyExpertView is called explicitly below
    // for that reason.
    cbExpertmode->setChecked(false);
    cbShowSpeakers->setChecked(false);
    // "Show the speakers" can only be used in expert mode.
    cbShowSpeakers->setEnabled(false);

    // The Save and Restructure menus and the word export start disabled.
    miSave->menuAction()->setEnabled(false);
    miRestructure->menuAction()->setEnabled(false);
    miExportWord->setEnabled(false);

    // -1 means that no row is selected and no default speaker is set.
    workspace.speakerTable.selectedRow = -1;
    workspace.speakerTable.defaultRow = -1;
    Label1->clear();
    Label2->clear();
    sbShiftTijd->setValue(4000);

    tcSupport->setCurrentWidget(tiVideo);
    applyExpertView();

    // Every page except Settings and Word Transcription starts disabled.
    for (QWidget* page : {tiMemo, tiSoundData, tiSprekers, tiExpert, tiSchuiven})
        setTabEnabled(tcData, page, false);
    tcData->setCurrentWidget(tiMemo);
    // The left panel gets 480 pixels and the right one the rest, at least 475; a 1820-pixel window
    // gives 480 and 1340.
    splitMemo->setSizes({480, qMax(475, width() - 480)});
}

void TformQuillet::setTabVisible(QTabWidget* tabs, QWidget* page, bool visible) {
    // Pages are looked up by widget, so callers need not know tab positions.
    tabs->setTabVisible(tabs->indexOf(page), visible);
}

void TformQuillet::setTabEnabled(QTabWidget* tabs, QWidget* page, bool enabled) {
    tabs->setTabEnabled(tabs->indexOf(page), enabled);
}

void TformQuillet::cbExpertmodeChange() {
    // Changing expert mode always unticks "Show the speakers", and the box is enabled only in
    // expert mode.
    toontje = cbExpertmode->isChecked();
    cbShowSpeakers->setEnabled(toontje);
    cbShowSpeakers->setChecked(false);
    applyExpertView();
}

void TformQuillet::applyExpertView() {
    // In expert mode the support pages open on the recognition tab, and otherwise on the speakers
    // tab.
    tcSupport->setCurrentWidget(toontje ? tiCTM : tiSpeakers);
    // These nine actions are shown only in expert mode; Open XML, the sound and video files,
    // Restructure, Save and Exit stay visible.
    for (QAction* expertOnly : {miImportJSON, miImportCTM, miImportSRT, miSubtitles, miFAexport, miExportWord,
                                miDeleteEmptyTurns, miMakeTurnPerSpeaker, miGlueSameSpeakers})
        expertOnly->setVisible(toontje);
    meHerkenning->setVisible(toontje);
    // The splitter handle goes with the recognition text, so no empty pane can be dragged open.
    paRight->handle(1)->setVisible(toontje);
    setTabVisible(tcSupport, tiCTM, toontje);
    setTabVisible(tcData, tiExpert, toontje);
    setTabVisible(tcData, tiSchuiven, toontje);
    gbTimeShift->setVisible(toontje);
}

void TformQuillet::sbFontSizeChange() {
    fontSize = sbFontSize->value();
    // The editor and the recognition text always share the same size; the other text pages keep 11
    // points.
    meTranscriptie->setFont(editorFont(fontSize));
    meHerkenning->setFont(editorFont(fontSize));
}

void TformQuillet::tiMemoClick() {
    QList<int> sizes = splitMemo->sizes();
    // On coming to the Memo page, a right side narrower than 475 pixels is widened to 475, taking
    // the space from the left; sizes of 900 and 300 become 725 and 475.
    if (sizes.size() == 2 && sizes[1] < 475) {
        const int total = sizes[0] + sizes[1];
        splitMemo->setSizes({qMax(0, total - 475), 475});
    }
}

void TformQuillet::tiSprekersClick() {
    // Like refreshSpeakerLabels, but it first has the table recompute its flags and leaves the
    // labels alone.
    workspace.speakerTable.refreshButtons();
    btSpkDelete->setEnabled(workspace.speakerTable.deleteEnabled);
    btSaveAllSpeakers->setEnabled(workspace.speakerTable.saveAllEnabled);
}
