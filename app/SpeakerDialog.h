#pragma once

#include "document/SpeakerTable.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The speaker dialog of the "Speakers" page: one speaker's ID, gender, name, role and description,
// and whether it becomes the default speaker.
class SpeakerDialog : public QDialog {
public:
    explicit SpeakerDialog(QWidget* parent = nullptr);

    void setFields(const SpeakerFields& fields);
    // What the user confirmed; the texts untrimmed, as typed.
    SpeakerFields fields() const;

private:
    QLineEdit* idEdit_;
    QComboBox* genderCombo_;
    QLineEdit* nameEdit_;
    QLineEdit* roleEdit_;
    QPlainTextEdit* descriptionEdit_;
    QCheckBox* defaultSpeakerBox_;
};
