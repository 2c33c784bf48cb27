/*
 * Builds the form for one speaker and converts between it and SpeakerFields: setFields loads a
 * record into the widgets, and fields() reads them back. Every widget gets an object name and an
 * accessible name through the local named helper. The gender combo is filled from
 * SpeakerTable::genderItems, so genderIndex counts into that list.
 */
#include "SpeakerDialog.h"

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

// Sets both names and returns the same pointer, so naming can sit inside the member initialisers.
template <class Widget> Widget* named(Widget* widget, const char* objectName, const QString& accessibleName) {
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setAccessibleName(accessibleName);
    return widget;
}

} // namespace

SpeakerDialog::SpeakerDialog(QWidget* parent)
    : QDialog(parent), idEdit_(named(new QLineEdit, "speakerIdEdit", QStringLiteral("ID"))),
      genderCombo_(named(new QComboBox, "genderCombo", QStringLiteral("Gender"))),
      nameEdit_(named(new QLineEdit, "nameEdit", QStringLiteral("Name"))),
      roleEdit_(named(new QLineEdit, "roleEdit", QStringLiteral("Role"))),
      descriptionEdit_(named(new QPlainTextEdit, "descriptionEdit", QStringLiteral("Description"))),
      defaultSpeakerBox_(named(new QCheckBox(QStringLiteral("is the Default Speaker")), "defaultSpeakerBox",
                               QStringLiteral("is the Default Speaker"))) {
    setObjectName(QStringLiteral("speakerDialog"));
    // The items are added before any setFields call, so a gender index has an entry to select.
    genderCombo_->addItems(SpeakerTable::genderItems());
    // Tab moves on to the next field instead of typing a tab character into the description.
    descriptionEdit_->setTabChangesFocus(true);
    descriptionEdit_->setMinimumHeight(70);

    auto* header = new QLabel(QStringLiteral("Speakers"));
    QFont headerFont = header->font();
    headerFont.setBold(true);
    // The header is drawn at 1.3 times the default point size, so a 9-point font becomes about
    // 11.7 points.
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.3);
    header->setFont(headerFont);

    auto* group = new QGroupBox(QStringLiteral("Speaker"));
    group->setObjectName(QStringLiteral("speakerGroup"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("&ID"), idEdit_);
    form->addRow(QStringLiteral("&Gender"), genderCombo_);
    form->addRow(QStringLiteral("&Name"), nameEdit_);
    form->addRow(QStringLiteral("&Role"), roleEdit_);
    form->addRow(QStringLiteral("&Description"), descriptionEdit_);
    // An empty label puts the checkbox in the field column, lined up under the edits.
    form->addRow(QString(), defaultSpeakerBox_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(group);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

void SpeakerDialog::setFields(const SpeakerFields& fields) {
    idEdit_->setText(fields.id);
    // The index is used as it stands and counts into the genderItems list.
    genderCombo_->setCurrentIndex(fields.genderIndex);
    nameEdit_->setText(fields.name);
    roleEdit_->setText(fields.role);
    descriptionEdit_->setPlainText(fields.description);
    defaultSpeakerBox_->setChecked(fields.isDefault);
}

SpeakerFields SpeakerDialog::fields() const {
    SpeakerFields fields;
    fields.id = idEdit_->text();
    fields.genderIndex = genderCombo_->currentIndex();
    // Both the index and the visible text are returned, so callers can use either one.
    fields.gender = genderCombo_->currentText();
    fields.name = nameEdit_->text();
    fields.role = roleEdit_->text();
    fields.description = descriptionEdit_->toPlainText();
    // Reflects the box as the user left it, which runSpeakerDialog reads even after a cancel.
    fields.isDefault = defaultSpeakerBox_->isChecked();
    return fields;
}
