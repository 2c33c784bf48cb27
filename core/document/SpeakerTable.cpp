/*
 * Holds the speakers page as plain text rows. fillFromDocument copies the document's speakers in,
 * and addSpeaker, changeSpeaker, deleteSpeaker and markDefault edit the rows from the dialog's
 * SpeakerFields. The Setting column carries the default mark; clearSettingColumn runs before each
 * mark so it sits on at most one row, and defaultRow remembers that row. refreshSelection derives
 * the index label and the button states from selectedRow and the row count, so the editing methods
 * call it last.
 */
#include "document/SpeakerTable.h"

#include "common/Errors.h"
#include "common/TextRules.h"
#include "document/TranscriptElements.h"

#include <algorithm>

// With id "SP_1" and name "Ann" the text is "SP_1 - Ann" and the marker "[SP_1 - Ann]";
// findSpeaker compares against the text form.
QString makeSpeakerText(const QString& id, const QString& name) {
    return id + QStringLiteral(" - ") + name;
}

QString makeSpeakerMarker(const QString& id, const QString& name) {
    return QLatin1Char('[') + makeSpeakerText(id, name) + QLatin1Char(']');
}

const QStringList& SpeakerTable::genderItems() {
    static const QStringList items{QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Other")};
    return items;
}

// Numbers start at 1 and Setting takes the speaker's context attribute as read; defaultRow is left
// as it was, and the index label reads "Speaker Index: -1".
void SpeakerTable::fillFromDocument(const SpeakerList& speakers) {
    const int n = speakers.count();
    rows_.resize(n);
    for (int i = 0; i < n; ++i) {
        const SpeakerElement speaker = speakers.item(i);
        Row& row = rows_[i];
        row[Number] = QString::number(i + 1);
        row[Id] = speaker.id();
        row[Gender] = speaker.sex();
        row[Name] = speaker.name();
        row[Role] = speaker.role();
        row[Description] = speaker.description();
        row[Setting] = speaker.context();
    }
    selectedRow = -1;
    speakerIndexText = QStringLiteral("Speaker Index: %1").arg(selectedRow);
}

QStringList SpeakerTable::speakerMarkers() const {
    QStringList markers;
    markers.reserve(rows_.size());
    for (const Row& row : rows_)
        markers << makeSpeakerMarker(row[Id], row[Name]);
    return markers;
}

QString SpeakerTable::speakerText(int row) const {
    return makeSpeakerText(rows_[row][Id], rows_[row][Name]);
}

// With three rows this proposes "SP_4" and index 2, "Other". Unlike nextFreeSpeakerId, it does not
// check whether a row already uses that ID.
SpeakerFields SpeakerTable::proposedSpeaker() const {
    SpeakerFields fields;
    fields.id = QStringLiteral("SP_%1").arg(rowCount() + 1);
    fields.genderIndex = 2;
    fields.gender = genderItems()[2];
    fields.name = QStringLiteral("First name and Family name");
    fields.role = QStringLiteral("Interview...");
    return fields;
}

// The message counts rows from 1: row 5 of a three-row table reads "Speaker row 6 does not exist:
// the table has 3 rows".
void SpeakerTable::checkRow(int row) const {
    if (row < 0 || row >= rowCount())
        throw IndexError(QStringLiteral("Speaker row %1 does not exist: the table has %2 rows")
                             .arg(row + 1)
                             .arg(rowCount()));
}

// Every cell but Setting is rewritten, the number from the row index and the rest through
// trimControl; each caller sets Setting itself.
void SpeakerTable::setRowFields(int row, const SpeakerFields& fields) {
    Row& cells = rows_[row];
    cells[Number] = QString::number(row + 1);
    cells[Id] = trimControl(fields.id);
    cells[Gender] = trimControl(fields.gender);
    cells[Name] = trimControl(fields.name);
    cells[Role] = trimControl(fields.role);
    cells[Description] = trimControl(fields.description);
}

void SpeakerTable::refreshSelection() {
    speakerIndexText = QStringLiteral("Speaker Index: %1").arg(selectedRow);
    refreshButtons();
}

void SpeakerTable::refreshButtons() {
    deleteEnabled = selectedRow >= 0;
    saveAllEnabled = rowCount() > 0;
}

// The new row is selected before refreshSelection, so the label shows its index and Delete Speaker
// is enabled. A fourth row marked default shows "Default Speaker is: 4".
void SpeakerTable::addSpeaker(const SpeakerFields& fields) {
    const int r = rowCount();
    rows_.resize(r + 1);
    selectedRow = r;
    setRowFields(r, fields);
    if (fields.isDefault) {
        clearSettingColumn();
        rows_[r][Setting] = defaultMark();
        defaultRow = r;
        defaultSpeakerText = QStringLiteral("Default Speaker is: %1").arg(r + 1);
    } else {
        rows_[r][Setting].clear();
    }
    refreshSelection();
}

void SpeakerTable::selectRow(int row) {
    selectedRow = row;
}

// Matching ignores letter case, so "female" gives index 1; text that matches no item keeps index
// 2, "Other".
SpeakerFields SpeakerTable::speakerOfRow(int row) const {
    checkRow(row);
    const Row& cells = rows_[row];
    SpeakerFields fields;
    fields.id = cells[Id];
    fields.genderIndex = 2;
    for (int i = 0; i < genderItems().size(); ++i) {
        if (cells[Gender].compare(genderItems()[i], Qt::CaseInsensitive) == 0)
            fields.genderIndex = i;
    }
    fields.gender = genderItems()[fields.genderIndex];
    fields.name = cells[Name];
    fields.role = cells[Role];
    fields.description = cells[Description];
    return fields;
}

void SpeakerTable::changeSpeaker(int row, const SpeakerFields& fields) {
    checkRow(row);
    setRowFields(row, fields);
    if (fields.isDefault) {
        clearSettingColumn();
        rows_[row][Setting] = defaultMark();
        defaultRow = row;
    } else {
        rows_[row][Setting].clear();
    }
    refreshSelection();
}

// With three rows and row 1 selected, row 2's Id to Description cells move into row 1, which is
// numbered "2", and the last row is dropped. An out-of-range selection only refreshes.
void SpeakerTable::deleteSpeaker() {
    if (selectedRow >= 0 && selectedRow < rowCount()) {
        for (int j = selectedRow; j < rowCount() - 1; ++j) {
            for (int column = Id; column <= Description; ++column)
                rows_[j][column] = rows_[j + 1][column];
            rows_[j][Number] = QString::number(j + 1);
        }
        rows_.removeLast();
        selectedRow = -1;
    }
    refreshSelection();
}

void SpeakerTable::clearSettingColumn() {
    for (Row& row : rows_)
        row[Setting].clear();
}

void SpeakerTable::markDefault(int row) {
    checkRow(row);
    clearSettingColumn();
    rows_[row][Setting] = defaultMark();
    defaultRow = row;
}

// At most rowCount() IDs can be taken, so one of the first rowCount() + 1 numbers is free. Two
// rows with "SP_1" and "SP_3" start at "SP_3", find it taken and return "SP_4".
QString SpeakerTable::nextFreeSpeakerId() const {
    for (int number = rowCount() + 1;; ++number) {
        const QString id = QStringLiteral("SP_%1").arg(number);
        const bool taken =
            std::any_of(rows_.cbegin(), rows_.cend(), [&](const Row& row) { return row[Id] == id; });
        if (!taken)
            return id;
    }
}

// Both passes are exact and case-sensitive, and the first matching row wins. The speaker-text pass
// runs first, so a row whose "ID - name" equals text beats an earlier row whose name alone equals
// it.
int SpeakerTable::findSpeaker(const QString& text) const {
    for (int row = 0; row < rowCount(); ++row) {
        if (speakerText(row) == text)
            return row;
    }
    for (int row = 0; row < rowCount(); ++row) {
        if (rows_[row][Name] == text)
            return row;
    }
    return -1;
}
