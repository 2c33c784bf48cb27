#pragma once

#include "document/SpeakerTable.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The speaker dialog of the "Speakers" page: one speaker's ID, gender, name, role and description,
// and whether it becomes the default speaker.
class TformSpeakers : public QDialog {
public:
    explicit TformSpeakers(QWidget* parent = nullptr);

    void setFields(const SpeakerFields& fields);
    // What the user confirmed; the texts untrimmed, as typed.
    SpeakerFields fields() const;

private:
    QLineEdit* edSpkID;
    QComboBox* cbSpkGender;
    QLineEdit* edSpkName;
    QLineEdit* edSpkRole;
    QPlainTextEdit* meSpkDescription;
    QCheckBox* cbDefaultSpeaker;
};
