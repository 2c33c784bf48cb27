#pragma once

#include "parts/LazyPage.h"

class IUserDialogs;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class SpeakerTable;
struct SpeakerFields;

// The "Speakers" page: the speaker table the core keeps, edited through the speaker dialog.
// Saving the speakers into the document is the window's command.
class SpeakersPage : public LazyPage {
    Q_OBJECT

public:
    SpeakersPage(SpeakerTable& table, IUserDialogs& dialogs, QWidget* parent = nullptr);

    // The table changed: shown now when in sight, else when it comes into sight.
    void refresh();
    // After "Save All Speakers": the default speaker's name cell has the focus.
    void focusDefaultSpeaker();

    void addSpeaker();
    void editSpeaker(int row);
    void deleteSpeaker();

Q_SIGNALS:
    void saveAllRequested();
    void dialogClosed();

protected:
    void build() override;
    void cameIntoSight() override;

private:
    void fill();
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
};
