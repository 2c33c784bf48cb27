#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

class SpeakerList;

// What the speaker dialog shows and returns: the five fields of a row and "is the Default Speaker".
struct SpeakerFields {
    QString id;
    int genderIndex = 2; // into SpeakerTable::genderItems()
    QString gender;      // the text of the chosen gender item, as the dialog returns it
    QString name;
    QString role;
    QString description;
    bool isDefault = false;
};

// The "Speakers" page: the working copy of the document's speakers, one row per speaker with seven
// text columns, the selected and the default row, and the texts and states of the page's labels and
// buttons. The window only displays it and runs the speaker dialog; only "Save All Speakers"
// (TranscriptWorkspace) writes the table back into the document.
class SpeakerTable {
public:
    enum Column { Number = 0, Id = 1, Gender = 2, Name = 3, Role = 4, Description = 5, Setting = 6 };
    using Row = std::array<QString, 7>;

    static const QStringList& genderItems(); // "Male", "Female", "Other"
    static QString defaultMark() { return QStringLiteral("DEFAULT"); }

    int rowCount() const { return int(rows_.size()); }
    const Row& row(int index) const { return rows_[index]; }
    QString cell(int row, Column column) const { return rows_[row][column]; }

    // Row index of the selected speaker (-1: none); reset whenever a document is loaded.
    int selectedRow = -1;
    // Row index of the default speaker (-1: none); kept across documents, deletions and saves.
    int defaultRow = -1;
    // "Set speakers to default".
    bool rewriteSpeakers = false;

    QString speakerIndexText = QStringLiteral("Speaker Index");
    QString defaultSpeakerText = QStringLiteral("Default Speaker");
    bool deleteEnabled = false;  // "Delete Speaker"
    bool saveAllEnabled = false; // "Save All Speakers"

    // Fills the table from the document's speakers, attributes as read, untrimmed; nothing selected.
    void fillFromDocument(const SpeakerList& speakers);

    // The speaker marker of each row: "[" + ID + " - " + name + "]", in row order.
    QStringList speakerMarkers() const;
    // The speaker text of a row: ID + " - " + name.
    QString speakerText(int row) const;

    // What the dialog proposes for a new speaker (isDefault is the dialog's own, kept state).
    SpeakerFields proposedSpeaker() const;
    // "Add Speaker" confirmed with these fields; the new row becomes the selected one. A speaker
    // marked as default takes the mark from every other row; the dialog then unticks its box.
    void addSpeaker(const SpeakerFields& fields);

    // A click on a row: it is selected before the dialog opens, whatever the dialog's outcome.
    void selectRow(int row);
    // The dialog's fields for changing the row (isDefault is the dialog's own, kept state).
    SpeakerFields speakerOfRow(int row) const;
    // The change dialog confirmed with these fields.
    void changeSpeaker(int row, const SpeakerFields& fields);

    // "Delete Speaker": the rows below the selected one move up; the "Setting" column stays by row
    // position, so the default mark stays where it was.
    void deleteSpeaker();

    // Empties the "Setting" column of every row.
    void clearSettingColumn();
    // Marks the row as the default speaker without a dialog.
    void markDefault(int row);

    // Showing the page: "Delete Speaker" when a row is selected, "Save All Speakers" when there are rows.
    void refreshButtons();

    // The ID of a speaker added without the dialog: the one the dialog proposes ("SP_" and the row
    // count + 1), or the first after it that no row has.
    QString nextFreeSpeakerId() const;
    // The row whose speaker text or, failing that, whose name is exactly `text`; -1 for none.
    int findSpeaker(const QString& text) const;

private:
    void checkRow(int row) const;
    void setRowFields(int row, const SpeakerFields& fields);
    void refreshSelection();

    QVector<Row> rows_;
};

// "ID - name" and "[ID - name]": the two forms in which a speaker appears in turns.
QString makeSpeakerText(const QString& id, const QString& name);
QString makeSpeakerMarker(const QString& id, const QString& name);
