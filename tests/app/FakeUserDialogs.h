#pragma once

#include "UserDialogs.h"

#include <QDialog>
#include <QQueue>
#include <QStringList>
#include <functional>

// Answers for the user: a test queues the file the next dialog returns, the button the next
// message box gets and what the next dialog of the window does; everything asked is recorded.
class FakeUserDialogs : public IUserDialogs {
public:
    QQueue<QString> nextFileNames;
    QQueue<QMessageBox::StandardButton> nextAnswers;
    QQueue<int> nextChoices; // index of the button of a message box with buttons of the window's own
    // Fills in a dialog of the window and returns its result; without one the dialog is cancelled.
    QQueue<std::function<int(QDialog&)>> nextDialogs;

    QList<FileDialogRequest> fileRequests;
    QStringList questions;
    QList<QMessageBox::StandardButtons> askedButtons; // of each ask
    QList<QStringList> offeredChoices;                // the buttons of each choose
    QList<int> defaultChoices;                        // and its default button
    QStringList errors;

    QString openFileName(QWidget*, const FileDialogRequest& request) override { return nextFile(request); }
    QString saveFileName(QWidget*, const FileDialogRequest& request) override { return nextFile(request); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton) override {
        questions << text;
        askedButtons << buttons;
        return nextAnswers.isEmpty() ? QMessageBox::Cancel : nextAnswers.dequeue();
    }
    // Without a queued choice the user closes the box, which presses the cancel button.
    int choose(QWidget*, const QString& text, const QStringList& buttons, int defaultButton,
               int cancelButton) override {
        questions << text;
        offeredChoices << buttons;
        defaultChoices << defaultButton;
        return nextChoices.isEmpty() ? cancelButton : nextChoices.dequeue();
    }
    void showError(QWidget*, const QString& text, const QString& details) override {
        errors << (details.isEmpty() ? text : text + QStringLiteral(" | ") + details);
    }
    int exec(QDialog& dialog) override {
        if (nextDialogs.isEmpty())
            return QDialog::Rejected;
        const int result = nextDialogs.dequeue()(dialog);
        dialog.done(result);
        return result;
    }

private:
    QString nextFile(const FileDialogRequest& request) {
        fileRequests << request;
        return nextFileNames.isEmpty() ? QString() : nextFileNames.dequeue();
    }
};
