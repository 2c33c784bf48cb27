/*
 * Implements the user-dialog interface with Qt's own widgets. The two file-name methods share one
 * helper, which builds a QFileDialog from a FileDialogRequest, runs it modally and returns the
 * first selected file, or an empty string. Each message box is titled "Quillet" and forced to
 * plain text before it runs modally. choose builds its buttons from captions and maps the pressed
 * one back to its index.
 */
#include "UserDialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

namespace {

QString qtFilterText(const FileFilter& filter) {
    // The copy is needed because replace works in place. Caption "CTM-file" with patterns
    // "*.ctm;*.spk" becomes "CTM-file (*.ctm *.spk)".
    return filter.caption + QStringLiteral(" (") + QString(filter.patterns).replace(u';', u' ') + u')';
}

// A file dialog set up as the request says; its filter list keeps the order of the request.
void prepare(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.caption);
    QStringList filters;
    for (const FileFilter& filter : request.filters)
        filters << qtFilterText(filter);
    dialog.setNameFilters(filters);
    // An index outside the list is ignored and the dialog's own choice stands. The filter is
    // selected by its built text, so it matches the list exactly.
    if (request.selectedFilter >= 0 && request.selectedFilter < filters.size())
        dialog.selectNameFilter(filters[request.selectedFilter]);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    // A proposed name made of patterns ("*.xml") only narrows the list; it is no name to keep.
    if (!request.proposedName.isEmpty() && !request.proposedName.contains(u'*'))
        dialog.selectFile(request.proposedName);
}

QString run(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode acceptMode,
            QFileDialog::FileMode fileMode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(acceptMode);
    dialog.setFileMode(fileMode);
    prepare(dialog, request);
    // A cancelled dialog, or one with no selection, returns an empty string. The interface treats
    // that as the user cancelling.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// Message boxes take texts that look like markup for rich text; ours are file names and messages.
void showPlainText(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    // The informative label is found by the object name Qt gives it. If it is not there, only the
    // main text is set to plain.
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
}

} // namespace

QString QtUserDialogs::openFileName(QWidget* parent, const FileDialogRequest& request) {
    return run(parent, request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString QtUserDialogs::saveFileName(QWidget* parent, const FileDialogRequest& request) {
    return run(parent, request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QMessageBox::StandardButton QtUserDialogs::ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, QStringLiteral("Quillet"), text, buttons, parent);
    showPlainText(box);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

int QtUserDialogs::choose(QWidget* parent, const QString& text, const QStringList& buttons, int defaultButton,
                          int cancelButton) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quillet"), text, QMessageBox::NoButton, parent);
    showPlainText(box);
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added << box.addButton(caption, added.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    // value returns null for an index outside the list, so a cancelButton of -1 sets no Escape
    // button.
    box.setDefaultButton(qobject_cast<QPushButton*>(added.value(defaultButton)));
    if (QAbstractButton* cancel = added.value(cancelButton))
        box.setEscapeButton(cancel);
    box.exec();
    // If the clicked button is not one of those added, indexOf gives -1 and cancelButton is
    // returned instead.
    const int pressed = int(added.indexOf(box.clickedButton()));
    return pressed < 0 ? cancelButton : pressed;
}

void QtUserDialogs::showError(QWidget* parent, const QString& text, const QString& details) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quillet"), text, QMessageBox::Ok, parent);
    // The details go in the informative text, under the main message.
    box.setInformativeText(details);
    showPlainText(box);
    box.exec();
}

int QtUserDialogs::exec(QDialog& dialog) {
    return dialog.exec();
}
