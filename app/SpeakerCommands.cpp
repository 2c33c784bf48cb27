// The "Speakers" page: the table the core keeps, the speaker dialog, and "Save All Speakers".
#include "TformQuillet.h"

#include "TformSpeakers.h"
#include "UserDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

// Rebuilds the speakers grid from the core's table; each row is read across seven columns,
// matching the grid's seven headers, so every row must hold at least seven entries.
void TformQuillet::fillSpeakerTable() {
    const SpeakerTable& table = workspace.speakerTable;
    sgSprekers->setRowCount(table.rowCount());
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < 7; ++column)
            sgSprekers->setItem(row, column, new QTableWidgetItem(table.row(row)[column]));
    }
    // The labels and buttons under the grid are refreshed after each rebuild.
    refreshSpeakerLabels();
}

void TformQuillet::fillSpeakerOverview() {
    // The overview grid gets just the ID and name of each speaker.
    const auto& overview = workspace.speakerOverview;
    sgSpeakers->setRowCount(int(overview.size()));
    for (int row = 0; row < int(overview.size()); ++row) {
        sgSpeakers->setItem(row, 0, new QTableWidgetItem(overview[row].id));
        sgSpeakers->setItem(row, 1, new QTableWidgetItem(overview[row].name));
    }
}

// Takes the texts and the enabled state of the delete and save-all buttons from the table.
void TformQuillet::refreshSpeakerLabels() {
    const SpeakerTable& table = workspace.speakerTable;
    speakerIndexText->setText(table.speakerIndexText);
    defaultSpeakerText->setText(table.defaultSpeakerText);
    btSpkDelete->setEnabled(table.deleteEnabled);
    btSaveAllSpeakers->setEnabled(table.saveAllEnabled);
}

// The dialog is made anew for every use; its "is the Default Speaker" box keeps its state between
// uses, and an OK with the box ticked unticks it.
bool TformQuillet::runSpeakerDialog(const QString& caption, SpeakerFields& fields) {
    TformSpeakers dialog(this);
    dialog.setWindowTitle(caption);
    // The caller's isDefault is replaced by the remembered box state, so a proposed speaker's own
    // flag is ignored.
    fields.isDefault = defaultSpeakerBox_;
    dialog.setFields(fields);
    const bool confirmed = dialogs_.exec(dialog) == QDialog::Accepted;
    // This is taken on Cancel too, so the box keeps whatever state the user left it in.
    defaultSpeakerBox_ = dialog.fields().isDefault;
    if (confirmed) {
        fields = dialog.fields();
        if (fields.isDefault)
            defaultSpeakerBox_ = false;
    }
    // The focus goes back to the editor whether the dialog was confirmed or not.
    focusEditorLater();
    return confirmed;
}

void TformQuillet::btSpkNieuwClick() {
    // The table proposes the new speaker's fields, and the dialog opens with them filled in.
    SpeakerFields fields = workspace.speakerTable.proposedSpeaker();
    if (!runSpeakerDialog(QStringLiteral("Add a Speaker"), fields))
        return;
    workspace.speakerTable.addSpeaker(fields);
    fillSpeakerTable();
    // After the add, the grid selects whatever row the table now calls selected.
    sgSprekers->selectRow(workspace.speakerTable.selectedRow);
}

void TformQuillet::sgSprekersCellClick(int row) {
    SpeakerTable& table = workspace.speakerTable;
    // Clicks outside the table's rows, such as a row of -1, are ignored.
    if (row < 0 || row >= table.rowCount())
        return;
    table.selectRow(row);
    SpeakerFields fields = table.speakerOfRow(row);
    // The table's selection changes even if the dialog is then cancelled.
    if (!runSpeakerDialog(QStringLiteral("Modify a Speakers"), fields))
        return;
    table.changeSpeaker(row, fields);
    fillSpeakerTable();
    sgSprekers->selectRow(row);
}

void TformQuillet::btSpkDeleteClick() {
    // deleteSpeaker takes no row, so it acts on the table's own selected row.
    workspace.speakerTable.deleteSpeaker();
    fillSpeakerTable();
}

void TformQuillet::btSaveAllSpeakersClick() {
    // Without an open document nothing is saved.
    if (!documentOpen_)
        return;
    runCommand(workspace.doc.fileName, [&] {
        workspace.saveAllSpeakers();
        fillSpeakerOverview();
        buildSpeakerMenus();
        fillSpeakerTable();
        // The default speaker's row gets the current cell in column 3, the Name column, and the
        // grid takes the focus; a default row of -1 or one outside the grid leaves both unchanged.
        const int row = workspace.speakerTable.defaultRow;
        if (row >= 0 && row < sgSprekers->rowCount()) {
            sgSprekers->setCurrentCell(row, 3);
            sgSprekers->setFocus();
        }
        // Saving all speakers counts as a change to the document.
        markModified();
    });
}
