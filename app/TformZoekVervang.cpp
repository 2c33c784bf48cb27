/*
 * Shows a frameless search-and-replace dialog with two line edits. setSelection may fill both
 * fields with the editor's selection before the dialog runs. When it closes, done() records in the
 * public fields doen, sZoek and sVervang whether OK was chosen and, if so, both texts after
 * trimControl. The caller reads those fields after exec returns.
 */
#include "TformZoekVervang.h"

#include "common/TextRules.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TformZoekVervang::TformZoekVervang(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), edZoek(new QLineEdit), edVervang(new QLineEdit) {
    setObjectName(QStringLiteral("formZoekVervang"));
    setWindowTitle(QStringLiteral("Search & Replace"));
    edZoek->setObjectName(QStringLiteral("edZoek"));
    edZoek->setAccessibleName(QStringLiteral("Search ..."));
    edVervang->setObjectName(QStringLiteral("edVervang"));
    edVervang->setAccessibleName(QStringLiteral("Replace ..."));

    // Without a window frame, a frame of its own shows where the dialog ends.
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* header = new QLabel(QStringLiteral("Search && Replace"));
    // Plain-text format makes the label show the final title with its single ampersand exactly as
    // written.
    header->setTextFormat(Qt::PlainText);
    header->setText(QStringLiteral("Search & Replace"));
    QFont headerFont = header->font();
    headerFont.setBold(true);
    header->setFont(headerFont);
    auto* searchLabel = new QLabel(QStringLiteral("&Search ..."));
    // The buddy makes the "&S" mnemonic move the focus to the search field; the replace label does
    // the same for its field.
    searchLabel->setBuddy(edZoek);
    auto* replaceLabel = new QLabel(QStringLiteral("&Replace ..."));
    replaceLabel->setBuddy(edVervang);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ok"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(header);
    inner->addWidget(searchLabel);
    inner->addWidget(edZoek);
    inner->addWidget(replaceLabel);
    inner->addWidget(edVervang);
    inner->addWidget(buttons);
    auto* outer = new QVBoxLayout(this);
    // Zero margins let the drawn frame reach the dialog's edges, so it marks where the window
    // ends.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setMinimumWidth(360);
    edZoek->setFocus();
}

void TformZoekVervang::setSelection(const QString& selected) {
    // An empty selection leaves both fields unchanged and the focus in the search field.
    if (selected.isEmpty())
        return;
    edZoek->setText(selected);
    // The replacement starts equal to the search text, so the user only edits the part that
    // changes.
    edVervang->setText(selected);
    edVervang->setFocus();
}

void TformZoekVervang::done(int result) {
    // done() runs for OK, Cancel and closing alike; only OK gives Accepted.
    doen = result == QDialog::Accepted;
    if (doen) {
        sZoek = trimControl(edZoek->text());
        sVervang = trimControl(edVervang->text());
    } else {
        // After Cancel or close both texts are empty, so nothing from this run is left to replace.
        sZoek.clear();
        sVervang.clear();
    }
    // The base call comes last, so the fields are set before exec returns to the caller.
    QDialog::done(result);
}
