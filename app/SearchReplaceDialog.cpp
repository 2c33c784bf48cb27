/*
 * Builds a frameless search-and-replace dialog with two fields and keeps their texts only when it
 * is accepted. setSelection fills both fields before the dialog runs. done() records whether the
 * user confirmed and stores the texts trimmed of control characters, which the header's accessors
 * then return. After a cancel, both stored texts are empty.
 */
#include "SearchReplaceDialog.h"

#include "common/TextRules.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SearchReplaceDialog::SearchReplaceDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), searchEdit_(new QLineEdit),
      replaceEdit_(new QLineEdit) {
    setObjectName(QStringLiteral("searchReplaceDialog"));
    setWindowTitle(QStringLiteral("Search & Replace"));
    searchEdit_->setObjectName(QStringLiteral("searchEdit"));
    searchEdit_->setAccessibleName(QStringLiteral("Search ..."));
    replaceEdit_->setObjectName(QStringLiteral("replaceEdit"));
    replaceEdit_->setAccessibleName(QStringLiteral("Replace ..."));

    // Without a window frame, a frame of its own shows where the dialog ends.
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* header = new QLabel(QStringLiteral("Search && Replace"));
    header->setTextFormat(Qt::PlainText);
    header->setText(QStringLiteral("Search & Replace"));
    QFont headerFont = header->font();
    headerFont.setBold(true);
    header->setFont(headerFont);
    auto* searchLabel = new QLabel(QStringLiteral("&Search ..."));
    searchLabel->setBuddy(searchEdit_);
    auto* replaceLabel = new QLabel(QStringLiteral("&Replace ..."));
    replaceLabel->setBuddy(replaceEdit_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Only the OK button's text is replaced; Cancel keeps the text the button box gives it.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ok"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(header);
    inner->addWidget(searchLabel);
    inner->addWidget(searchEdit_);
    inner->addWidget(replaceLabel);
    inner->addWidget(replaceEdit_);
    inner->addWidget(buttons);
    auto* outer = new QVBoxLayout(this);
    // Zero margins let the drawn frame reach the dialog's edges.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setMinimumWidth(360);
    // The search field has the focus by default; setSelection moves it to the replacement field
    // when there is a selection.
    searchEdit_->setFocus();
}

void SearchReplaceDialog::setSelection(const QString& selected) {
    // An empty selection leaves both fields and the focus as they were.
    if (selected.isEmpty())
        return;
    searchEdit_->setText(selected);
    replaceEdit_->setText(selected);
    replaceEdit_->setFocus();
}

void SearchReplaceDialog::done(int result) {
    // Any result other than Accepted, including closing with Escape, counts as a cancel and clears
    // both stored texts.
    confirmed_ = result == QDialog::Accepted;
    if (confirmed_) {
        searchText_ = trimControl(searchEdit_->text());
        replacement_ = trimControl(replaceEdit_->text());
    } else {
        searchText_.clear();
        replacement_.clear();
    }
    // The base call comes last, so the texts are already stored when exec() returns to the caller.
    QDialog::done(result);
}
