#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// One entry of a file dialog's filter list: its caption and its patterns ("*.ctm;*.spk").
struct FileFilter {
    QString caption;
    QString patterns;
};
using FileFilters = QList<FileFilter>;

// What a file dialog is asked to show.
struct FileDialogRequest {
    QString caption;
    FileFilters filters;
    int selectedFilter = 0; // 0-based
    QString proposedName;   // shown in the name field
    QString folder;         // where the dialog opens; empty for the last folder used
    QString defaultSuffix;  // added to a typed name without one ("txt")
};

// Every text of a message box is shown as plain text: a file name or a message holding "<...>" must
// read as it is written, not be taken for markup.
//
// Everything the window asks of the user, in one place, so that tests can answer for the user:
// which file the next dialog returns, which button the next message box gets, and what a modal
// dialog of the window's own returns.
class IUserDialogs {
public:
    virtual ~IUserDialogs() = default;

    // The chosen file's full name, or empty when the user cancelled.
    virtual QString openFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;

    // A message box with the given buttons; returns the button pressed.
    virtual QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) = 0;
    // A message box with buttons of the window's own; returns the index of the button pressed.
    // Enter presses the default button; Escape and closing the box press the cancel button (or do
    // nothing without one).
    virtual int choose(QWidget* parent, const QString& text, const QStringList& buttons,
                       int defaultButton = 0, int cancelButton = -1) = 0;
    // An error with the details below it (the file it concerns).
    virtual void showError(QWidget* parent, const QString& text, const QString& details) = 0;

    // Runs one of the window's own dialogs modally; returns QDialog::Accepted or Rejected.
    virtual int exec(QDialog& dialog) = 0;
};

// The real dialogs and message boxes of Qt.
class QtUserDialogs : public IUserDialogs {
public:
    QString openFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString saveFileName(QWidget* parent, const FileDialogRequest& request) override;
    QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override;
    int choose(QWidget* parent, const QString& text, const QStringList& buttons, int defaultButton = 0,
               int cancelButton = -1) override;
    void showError(QWidget* parent, const QString& text, const QString& details) override;
    int exec(QDialog& dialog) override;
};
