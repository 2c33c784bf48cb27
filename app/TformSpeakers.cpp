/*
 * Builds the speaker dialog: six named fields sit in a titled group form under a bold header, and
 * OK and Cancel close it through accept and reject. The caller fills the widgets with setFields,
 * runs the dialog, and after it is accepted reads them back with fields(). Gender travels as both
 * a list position and a shown text, so the combo box must hold the same items, in the same order,
 * as SpeakerTable::genderItems().
 */
#include "TformSpeakers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sets the object name and accessible name and hands back the same pointer, so a widget can be
// created, named and stored in one member-initializer expression.
template <class Widget> Widget* named(Widget* widget, const char* objectName, const QString& accessibleName) {
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setAccessibleName(accessibleName);
    return widget;
}

} // namespace

// The field widgets are created without a parent; adding them to the group's form layout below
// reparents them, and from then on the dialog owns them.
TformSpeakers::TformSpeakers(QWidget* parent)
    : QDialog(parent), edSpkID(named(new QLineEdit, "edSpkID", QStringLiteral("ID"))),
      cbSpkGender(named(new QComboBox, "cbSpkGender", QStringLiteral("Gender"))),
      edSpkName(named(new QLineEdit, "edSpkName", QStringLiteral("Name"))),
      edSpkRole(named(new QLineEdit, "edSpkRole", QStringLiteral("Role"))),
      meSpkDescription(named(new QPlainTextEdit, "meSpkDescription", QStringLiteral("Description"))),
      cbDefaultSpeaker(named(new QCheckBox(QStringLiteral("is the Default Speaker")), "cbDefaultSpeaker",
                             QStringLiteral("is the Default Speaker"))) {
    setObjectName(QStringLiteral("formSpeakers"));
    // The gender choices come from SpeakerTable::genderItems(), so a genderIndex given to
    // setFields is a position in that list.
    cbSpkGender->addItems(SpeakerTable::genderItems());
    // With this set, Tab moves to the next field instead of typing a tab character into the
    // description.
    meSpkDescription->setTabChangesFocus(true);
    meSpkDescription->setMinimumHeight(70);

    auto* header = new QLabel(QStringLiteral("Speakers"));
    QFont headerFont = header->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.3);
    header->setFont(headerFont);

    auto* group = new QGroupBox(QStringLiteral("Speaker"));
    group->setObjectName(QStringLiteral("gbSpeaker"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("&ID"), edSpkID);
    form->addRow(QStringLiteral("&Gender"), cbSpkGender);
    form->addRow(QStringLiteral("&Name"), edSpkName);
    form->addRow(QStringLiteral("&Role"), edSpkRole);
    form->addRow(QStringLiteral("&Description"), meSpkDescription);
    // An empty label puts the check box in the fields' column, aligned under the edits.
    form->addRow(QString(), cbDefaultSpeaker);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(group);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

void TformSpeakers::setFields(const SpeakerFields& fields) {
    edSpkID->setText(fields.id);
    // genderIndex must be a position in genderItems(), the list added in the constructor.
    cbSpkGender->setCurrentIndex(fields.genderIndex);
    edSpkName->setText(fields.name);
    edSpkRole->setText(fields.role);
    meSpkDescription->setPlainText(fields.description);
    cbDefaultSpeaker->setChecked(fields.isDefault);
}

SpeakerFields TformSpeakers::fields() const {
    SpeakerFields fields;
    fields.id = edSpkID->text();
    // Both the position and the shown text are returned, so the caller gets the gender in either
    // form.
    fields.genderIndex = cbSpkGender->currentIndex();
    fields.gender = cbSpkGender->currentText();
    fields.name = edSpkName->text();
    fields.role = edSpkRole->text();
    fields.description = meSpkDescription->toPlainText();
    fields.isDefault = cbDefaultSpeaker->isChecked();
    return fields;
}
