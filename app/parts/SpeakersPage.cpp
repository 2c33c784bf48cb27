/*
 * Runs two views of the speakers. The upper grid shows the shared SpeakerTable; its rows are
 * added, edited and deleted through SpeakerDialog, and refresh refills the grid only while the
 * page is built and in sight. The lower grid lists the speakers actually used in the turns. The
 * page asks for that list with transcriptSpeakersWanted, and it arrives through
 * showTranscriptSpeakers. Applying a name emits renameRequested. The remembered next speaker is
 * selected again only if nameApplied runs before the new list arrives. Every widget pointer stays
 * null until build, so calls from outside check for that first.
 */
#include "parts/SpeakersPage.h"

#include "SpeakerDialog.h"
#include "UserDialogs.h"
#include "common/TextRules.h"
#include "document/SpeakerNaming.h"
#include "document/SpeakerTable.h"
#include "parts/WidgetHelpers.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

// Nothing is built here. build runs when the page is first shown, which is why later methods check
// grid_, transcriptGrid_ or nameBox_ for null.
SpeakersPage::SpeakersPage(SpeakerTable& table, IUserDialogs& dialogs, QWidget* parent)
    : LazyPage(parent), table_(table), dialogs_(dialogs) {
    setObjectName(QStringLiteral("speakersPage"));
}

void SpeakersPage::build() {
    grid_ =
        makeGrid("speakersTable", QStringLiteral("Speakers"),
                 {QStringLiteral("#"), QStringLiteral("ID"), QStringLiteral("Gender"), QStringLiteral("Name"),
                  QStringLiteral("Role"), QStringLiteral("Description"), QStringLiteral("Setting")});
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { editSpeaker(row); });
    connect(grid_, &QTableWidget::cellActivated, this, [this](int row, int) { editSpeaker(row); });
    indexLabel_ = named(new QLabel(QStringLiteral("Speaker Index")), "speakerIndexLabel");
    indexLabel_->setTextFormat(Qt::PlainText); // a text of the file's, never markup
    defaultLabel_ = named(new QLabel(QStringLiteral("Default Speaker")), "defaultSpeakerLabel");
    defaultLabel_->setTextFormat(Qt::PlainText); // a text of the file's, never markup
    auto* addButton = named(new QPushButton(QStringLiteral("Add Speaker")), "addSpeakerButton",
                            QStringLiteral("Add Speaker"));
    deleteButton_ = named(new QPushButton(QStringLiteral("Delete Speaker")), "deleteSpeakerButton",
                          QStringLiteral("Delete Speaker"));
    saveAllButton_ = named(new QPushButton(QStringLiteral("Save All Speakers")), "saveAllSpeakersButton",
                           QStringLiteral("Save All Speakers"));
    auto* rewriteBox = named(new QCheckBox(QStringLiteral("Set speakers to default")), "rewriteSpeakersBox",
                             QStringLiteral("Set speakers to default"));
    // The box starts from table_.rewriteSpeakers and writes back on every toggle; the page keeps
    // no copy of its own.
    rewriteBox->setChecked(table_.rewriteSpeakers);
    // These start disabled. fill and cameIntoSight enable them from the deleteEnabled and
    // saveAllEnabled flags of table_.
    deleteButton_->setEnabled(false);
    saveAllButton_->setEnabled(false);
    connect(addButton, &QPushButton::clicked, this, &SpeakersPage::addSpeaker);
    connect(deleteButton_, &QPushButton::clicked, this, &SpeakersPage::deleteSpeaker);
    connect(saveAllButton_, &QPushButton::clicked, this, &SpeakersPage::saveAllRequested);
    connect(rewriteBox, &QCheckBox::toggled, this,
            [this](bool checked) { table_.rewriteSpeakers = checked; });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(deleteButton_);
    buttons->addWidget(saveAllButton_);
    buttons->addWidget(rewriteBox);
    buttons->addStretch(1);
    auto* labels = new QHBoxLayout;
    labels->addWidget(indexLabel_);
    labels->addSpacing(24);
    labels->addWidget(defaultLabel_);
    labels->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(labels);
    layout->addLayout(buttons);
    layout->addWidget(buildTranscriptSpeakers(), 1);
}

QWidget* SpeakersPage::buildTranscriptSpeakers() {
    auto* group = named(new QGroupBox(QStringLiteral("Speakers in this transcript")),
                        "transcriptSpeakersGroup", QStringLiteral("Speakers in this transcript"));
    transcriptGrid_ = makeGrid("transcriptSpeakersTable", QStringLiteral("Speakers in this transcript"),
                               {QStringLiteral("Speaker"), QStringLiteral("Turns"),
                                QStringLiteral("Speaking time"), QStringLiteral("Longest turn begins")});
    transcriptGrid_->setColumnWidth(0, 200);
    // With Tab key navigation off, Tab leaves the grid for the next control instead of moving
    // between its cells.
    transcriptGrid_->setTabKeyNavigation(false);
    sampleButton_ = named(new QPushButton(QStringLiteral("Play a sample")), "playSampleButton",
                          QStringLiteral("Play a sample"));
    sampleButton_->setToolTip(QStringLiteral("Plays the first seconds of this speaker's longest turn"));
    auto* nameLabel = named(new QLabel(QStringLiteral("Name everywhere as:")), "speakerNameLabel");
    nameBox_ = named(new QComboBox, "speakerNameBox", QStringLiteral("Name everywhere as"));
    nameBox_->setEditable(true);
    // With NoInsert a typed name is not added as an item. currentText still returns what was
    // typed, and applyName sends that.
    nameBox_->setInsertPolicy(QComboBox::NoInsert);
    nameBox_->view()->setAccessibleName(QStringLiteral("Speakers to choose from"));
    nameBox_->setMinimumContentsLength(24);
    nameBox_->lineEdit()->setPlaceholderText(QStringLiteral("a speaker of the table, or a new name"));
    nameBox_->setToolTip(
        QStringLiteral("Choose a speaker of the table above, or type a new name: it gets a new "
                       "row with the next free ID"));
    nameLabel->setBuddy(nameBox_);
    applyButton_ =
        named(new QPushButton(QStringLiteral("Apply")), "applyNameButton", QStringLiteral("Apply"));
    applyButton_->setToolTip(QStringLiteral("Gives every turn of this speaker, and its markers, the name"));
    // These two act on the chosen row, so they are enabled only while a row is selected. The
    // selection handler, the end of showTranscriptSpeakers and cameIntoSight do not all update
    // them, so each place sets them itself.
    sampleButton_->setEnabled(false);
    applyButton_->setEnabled(false);

    connect(transcriptGrid_, &QTableWidget::itemSelectionChanged, this, [this] {
        const bool chosen = chosenTranscriptRow() >= 0;
        sampleButton_->setEnabled(chosen);
        applyButton_->setEnabled(chosen);
    });
    // Enter (or a double click) on a row goes on to its name.
    connect(transcriptGrid_, &QTableWidget::cellActivated, this, [this](int, int) { nameBox_->setFocus(); });
    connect(sampleButton_, &QPushButton::clicked, this, &SpeakersPage::playSample);
    connect(applyButton_, &QPushButton::clicked, this, &SpeakersPage::applyName);
    // Enter in the name applies it, once: the keys reach the combo box (its line edit's focus
    // proxy), which hands them on to the line edit, and an Enter the line edit leaves would come
    // back to the combo box; returnPressed could so come twice.
    nameBox_->installEventFilter(this);
    nameBox_->lineEdit()->installEventFilter(this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(sampleButton_);
    controls->addSpacing(16);
    controls->addWidget(nameLabel);
    controls->addWidget(nameBox_, 1);
    controls->addWidget(applyButton_);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(transcriptGrid_, 1);
    layout->addLayout(controls);
    return group;
}

// Before build there is no grid. The list is then dropped, and cameIntoSight asks for it again.
void SpeakersPage::showTranscriptSpeakers(const QVector<TranscriptSpeaker>& speakers) {
    if (!transcriptGrid_)
        return;
    // This is read before transcriptSpeakers_ is replaced, because chosenTranscriptRow checks the
    // row against the old list's size.
    const int previousRow = chosenTranscriptRow();
    QString keep;
    bool keepSpeaker = false;
    // A wanted speaker, set by chooseTranscriptSpeaker or nameApplied, comes before the current
    // selection. Rows are then matched on exact text.
    if (hasWantedSpeaker_) {
        keep = wantedSpeaker_;
        keepSpeaker = true;
    } else if (previousRow >= 0) {
        keep = transcriptSpeakers_[previousRow].speaker;
        keepSpeaker = true;
    }
    // A wanted speaker is honoured by one list only, whether or not it is found in it.
    hasWantedSpeaker_ = false;
    transcriptSpeakers_ = speakers;
    transcriptGrid_->setRowCount(int(speakers.size()));
    int chosen = -1;
    for (int row = 0; row < int(speakers.size()); ++row) {
        const TranscriptSpeaker& speaker = speakers[row];
        auto* name = new QTableWidgetItem(speaker.speaker);
        // Blanks around a speaker make it another one; the tip shows where it begins and ends.
        name->setToolTip(QStringLiteral("\"%1\"").arg(speaker.speaker));
        transcriptGrid_->setItem(row, 0, name);
        auto* turns = new QTableWidgetItem(QString::number(speaker.turns));
        turns->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        transcriptGrid_->setItem(row, 1, turns);
        auto* time = new QTableWidgetItem(speakingTimeText(speaker.speakingMs, false));
        time->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        transcriptGrid_->setItem(row, 2, time);
        transcriptGrid_->setItem(row, 3, new QTableWidgetItem(speaker.longestTurnStart));
        if (keepSpeaker && chosen < 0 && speaker.speaker == keep)
            chosen = row;
    }
    // A speaker that is gone (it was named) leaves its place to the row that took it.
    if (chosen < 0 && previousRow >= 0 && !speakers.isEmpty())
        chosen = std::min(previousRow, int(speakers.size()) - 1);
    // Worked example: with three rows and row 2 selected, a new list of two rows without that
    // speaker selects min(2, 1) = row 1.
    if (chosen >= 0)
        transcriptGrid_->selectRow(chosen);
    else
        transcriptGrid_->clearSelection();
    // This reads the real selection rather than chosen, so the buttons match what the grid shows.
    const bool any = chosenTranscriptRow() >= 0;
    sampleButton_->setEnabled(any);
    applyButton_->setEnabled(any);
    fillNameChoices();
}

// The name is remembered first. If the grid is not built yet, or the list does not hold the
// speaker, the next showTranscriptSpeakers selects it. It is forgotten as soon as it is found
// here.
void SpeakersPage::chooseTranscriptSpeaker(const QString& speaker) {
    wantedSpeaker_ = speaker;
    hasWantedSpeaker_ = true;
    if (!transcriptGrid_)
        return;
    for (int row = 0; row < int(transcriptSpeakers_.size()); ++row) {
        if (transcriptSpeakers_[row].speaker == speaker) {
            transcriptGrid_->selectRow(row);
            hasWantedSpeaker_ = false;
            break;
        }
    }
    nameBox_->setFocus();
}

// Only the first selected item counts. A row beyond the stored list, left from a grid that is out
// of step with it, gives -1 as if nothing were chosen.
int SpeakersPage::chosenTranscriptRow() const {
    if (!transcriptGrid_)
        return -1;
    const QList<QTableWidgetItem*> selected = transcriptGrid_->selectedItems();
    if (selected.isEmpty())
        return -1;
    const int row = selected.first()->row();
    return row < int(transcriptSpeakers_.size()) ? row : -1;
}

// The entries of the speaker table as the speaker menus give them, then the other speakers of the
// turns (choosing one merges the two); what the user typed stays.
void SpeakersPage::fillNameChoices() {
    if (!nameBox_)
        return;
    // The typed text is saved because clear() also empties the edit text.
    const QString typed = nameBox_->currentText();
    nameBox_->clear();
    QStringList choices;
    for (int row = 0; row < table_.rowCount(); ++row)
        choices << table_.speakerText(row);
    for (const TranscriptSpeaker& speaker : transcriptSpeakers_) {
        // A turn speaker already named in the table is skipped, and so is one that trimControl
        // leaves empty.
        if (!choices.contains(speaker.speaker) && !trimControl(speaker.speaker).isEmpty())
            choices << speaker.speaker;
    }
    nameBox_->addItems(choices);
    // Index -1 leaves no item chosen, so setting the edit text back restores exactly what was
    // typed and not the first entry.
    nameBox_->setCurrentIndex(-1);
    nameBox_->setEditText(typed);
}

// The row being named may vanish from the next list. So the speaker of the row after it is
// remembered now, and nameApplied turns it into the wanted speaker. The last row has no next row,
// and the position fallback in showTranscriptSpeakers takes over.
void SpeakersPage::applyName() {
    const int row = chosenTranscriptRow();
    if (row < 0)
        return;
    hasSpeakerAfterApplied_ = row + 1 < int(transcriptSpeakers_.size());
    speakerAfterApplied_ = hasSpeakerAfterApplied_ ? transcriptSpeakers_[row + 1].speaker : QString();
    Q_EMIT renameRequested(transcriptSpeakers_[row].speaker, nameBox_->currentText());
}

// The typed name is cleared so it is not applied again. The next speaker becomes wanted only when
// applyName has remembered one.
void SpeakersPage::nameApplied() {
    if (nameBox_)
        nameBox_->setEditText(QString());
    if (hasSpeakerAfterApplied_) {
        wantedSpeaker_ = speakerAfterApplied_;
        hasWantedSpeaker_ = true;
    }
    hasSpeakerAfterApplied_ = false;
}

// A negative longestTurn requests nothing; otherwise that turn's index is sent.
void SpeakersPage::playSample() {
    const int row = chosenTranscriptRow();
    if (row >= 0 && transcriptSpeakers_[row].longestTurn >= 0)
        Q_EMIT sampleRequested(transcriptSpeakers_[row].longestTurn);
}

// Taking the key on both the combo box and its line edit means one Enter calls applyName once. The
// event is consumed so it is not handed on. Other keys and objects go to LazyPage.
bool SpeakersPage::eventFilter(QObject* watched, QEvent* event) {
    if (nameBox_ && (watched == nameBox_ || watched == nameBox_->lineEdit()) &&
        event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            applyName();
            return true;
        }
    }
    return LazyPage::eventFilter(watched, event);
}

// The list of turn speakers is asked for every time the page comes into sight. refreshButtons is
// called before its flags are copied, so the buttons show the table's current state.
void SpeakersPage::cameIntoSight() {
    Q_EMIT transcriptSpeakersWanted();
    if (stale_)
        fill();
    table_.refreshButtons();
    deleteButton_->setEnabled(table_.deleteEnabled);
    saveAllButton_->setEnabled(table_.saveAllEnabled);
}

// While the page is hidden or not yet built, only the stale flag is set, and cameIntoSight does
// the fill later. fill needs the widgets, which exist only after build.
void SpeakersPage::refresh() {
    stale_ = true;
    if (isBuilt() && isInSight()) {
        fill();
        // The speakers of the turns may have changed with the table (a rename, its undo).
        Q_EMIT transcriptSpeakersWanted();
    }
}

// The seven columns match the seven headers given in build. table_.row is read by index 0 to 6 for
// each row.
void SpeakersPage::fill() {
    stale_ = false;
    grid_->setRowCount(table_.rowCount());
    for (int row = 0; row < table_.rowCount(); ++row) {
        for (int column = 0; column < 7; ++column)
            grid_->setItem(row, column, new QTableWidgetItem(table_.row(row)[column]));
    }
    // The selected row (clicked, or added last) is the one "Delete Speaker" deletes: it shows so.
    if (table_.selectedRow >= 0 && table_.selectedRow < table_.rowCount())
        grid_->selectRow(table_.selectedRow);
    else
        grid_->clearSelection();
    indexLabel_->setText(table_.speakerIndexText);
    defaultLabel_->setText(table_.defaultSpeakerText);
    deleteButton_->setEnabled(table_.deleteEnabled);
    saveAllButton_->setEnabled(table_.saveAllEnabled);
    fillNameChoices();
}

// Column 3 is the Name column, so focus lands on the default speaker's name. If the page is not
// built, grid_ is null and nothing happens.
void SpeakersPage::focusDefaultSpeaker() {
    const int row = table_.defaultRow;
    if (grid_ && row >= 0 && row < grid_->rowCount()) {
        grid_->setCurrentCell(row, 3);
        grid_->setFocus();
    }
}

// The dialog is made anew for every use; its "is the Default Speaker" box keeps its state between
// uses, and an OK with the box ticked unticks it.
bool SpeakersPage::runDialog(const QString& caption, SpeakerFields& fields) {
    SpeakerDialog dialog(this);
    dialog.setWindowTitle(caption);
    // What the table proposed for isDefault is replaced by the remembered box state.
    fields.isDefault = defaultBoxTicked_;
    dialog.setFields(fields);
    const bool confirmed = dialogs_.exec(dialog) == QDialog::Accepted;
    // The box state is kept even when the dialog is cancelled. Only a confirmed OK with the box
    // ticked resets it.
    defaultBoxTicked_ = dialog.fields().isDefault;
    if (confirmed) {
        fields = dialog.fields();
        if (fields.isDefault)
            defaultBoxTicked_ = false;
    }
    // This is emitted whether the dialog was confirmed or cancelled.
    Q_EMIT dialogClosed();
    return confirmed;
}

// The proposed fields come from the table. After adding, the row the table marks as selected,
// which is the new one, is selected in the grid.
void SpeakersPage::addSpeaker() {
    SpeakerFields fields = table_.proposedSpeaker();
    if (!runDialog(QStringLiteral("Add a Speaker"), fields))
        return;
    table_.addSpeaker(fields);
    refresh();
    if (grid_)
        grid_->selectRow(table_.selectedRow);
}

// The row is made the table's selection before the dialog opens, so it stays the target of "Delete
// Speaker" even if the dialog is cancelled.
void SpeakersPage::editSpeaker(int row) {
    if (row < 0 || row >= table_.rowCount())
        return;
    table_.selectRow(row);
    SpeakerFields fields = table_.speakerOfRow(row);
    if (!runDialog(QStringLiteral("Modify a Speakers"), fields))
        return;
    table_.changeSpeaker(row, fields);
    refresh();
    if (grid_)
        grid_->selectRow(row);
}

// The row deleted is the one the table holds as selected, not one taken from the grid.
void SpeakersPage::deleteSpeaker() {
    table_.deleteSpeaker();
    refresh();
}
