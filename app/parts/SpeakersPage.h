#pragma once

#include "parts/LazyPage.h"

#include <QVector>

class IUserDialogs;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class SpeakerTable;
struct SpeakerFields;
struct TranscriptSpeaker;

// The "Speakers" page: the speaker table the core keeps, edited through the speaker dialog.
// Saving the speakers into the document is the window's command.
class SpeakersPage : public LazyPage {
    Q_OBJECT

public:
    SpeakersPage(SpeakerTable& table, IUserDialogs& dialogs, QWidget* parent = nullptr);

    // The table changed: shown now when in sight, else when it comes into sight. In sight, the
    // speakers of the turns are asked for again too.
    void refresh();
    // After "Save All Speakers": the default speaker's name cell has the focus.
    void focusDefaultSpeaker();

    void addSpeaker();
    void editSpeaker(int row);
    void deleteSpeaker();

    // "Speakers in this transcript": the distinct speakers of the turns. The row that was chosen
    // stays chosen when its speaker is still there.
    void showTranscriptSpeakers(const QVector<TranscriptSpeaker>& speakers);
    // Chooses the row of this speaker (now, or once the rows are shown) and puts the focus on the
    // name to give it.
    void chooseTranscriptSpeaker(const QString& speaker);
    // "Apply" with what the name box holds, for the chosen row.
    void applyName();
    void playSample();
    // The name was given: the box is emptied and the next speaker will be the chosen one.
    void nameApplied();

Q_SIGNALS:
    void saveAllRequested();
    void dialogClosed();
    // The page came into sight: it wants the speakers of the turns as they are now.
    void transcriptSpeakersWanted();
    // "Play a sample": the turn (0-based) to play the start of.
    void sampleRequested(int turnIndex);
    // "Apply": every turn of `from` gets `choice`, an entry of the speaker table or a new name.
    void renameRequested(const QString& from, const QString& choice);

protected:
    void build() override;
    void cameIntoSight() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    QWidget* buildTranscriptSpeakers();
    void fillNameChoices();
    int chosenTranscriptRow() const;
    bool runDialog(const QString& caption, SpeakerFields& fields);

    SpeakerTable& table_;
    IUserDialogs& dialogs_;
    bool stale_ = true;
    bool defaultBoxTicked_ = false; // the dialog's "is the Default Speaker", kept between uses
    QTableWidget* grid_ = nullptr;
    QLabel* indexLabel_ = nullptr;
    QLabel* defaultLabel_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* saveAllButton_ = nullptr;
    QVector<TranscriptSpeaker> transcriptSpeakers_;
    QString wantedSpeaker_; // to choose once the rows are shown
    bool hasWantedSpeaker_ = false;
    QString speakerAfterApplied_; // the row after the one named, chosen next
    bool hasSpeakerAfterApplied_ = false;
    QTableWidget* transcriptGrid_ = nullptr;
    QComboBox* nameBox_ = nullptr;
    QPushButton* sampleButton_ = nullptr;
    QPushButton* applyButton_ = nullptr;
};
