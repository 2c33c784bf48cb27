#include "parts/SpeakersPage.h"

#include "SpeakerDialog.h"
#include "UserDialogs.h"
#include "document/SpeakerTable.h"
#include "parts/WidgetHelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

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
    rewriteBox->setChecked(table_.rewriteSpeakers);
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
}

void SpeakersPage::cameIntoSight() {
    if (stale_)
        fill();
    table_.refreshButtons();
    deleteButton_->setEnabled(table_.deleteEnabled);
    saveAllButton_->setEnabled(table_.saveAllEnabled);
}

void SpeakersPage::refresh() {
    stale_ = true;
    if (isBuilt() && isInSight())
        fill();
}

void SpeakersPage::fill() {
    stale_ = false;
    grid_->setRowCount(table_.rowCount());
    for (int row = 0; row < table_.rowCount(); ++row) {
        for (int column = 0; column < 7; ++column)
            grid_->setItem(row, column, new QTableWidgetItem(table_.row(row)[column]));
    }
    indexLabel_->setText(table_.speakerIndexText);
    defaultLabel_->setText(table_.defaultSpeakerText);
    deleteButton_->setEnabled(table_.deleteEnabled);
    saveAllButton_->setEnabled(table_.saveAllEnabled);
}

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
    fields.isDefault = defaultBoxTicked_;
    dialog.setFields(fields);
    const bool confirmed = dialogs_.exec(dialog) == QDialog::Accepted;
    defaultBoxTicked_ = dialog.fields().isDefault;
    if (confirmed) {
        fields = dialog.fields();
        if (fields.isDefault)
            defaultBoxTicked_ = false;
    }
    Q_EMIT dialogClosed();
    return confirmed;
}

void SpeakersPage::addSpeaker() {
    SpeakerFields fields = table_.proposedSpeaker();
    if (!runDialog(QStringLiteral("Add a Speaker"), fields))
        return;
    table_.addSpeaker(fields);
    refresh();
    if (grid_)
        grid_->selectRow(table_.selectedRow);
}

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

void SpeakersPage::deleteSpeaker() {
    table_.deleteSpeaker();
    refresh();
}
