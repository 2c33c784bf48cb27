#pragma once

#include <QDialog>

class QLineEdit;

// The dialog of "Search & Replace": the text to search and its replacement.
class SearchReplaceDialog : public QDialog {
public:
    explicit SearchReplaceDialog(QWidget* parent = nullptr);

    // Both fields get the editor's selection; the replacement then has the focus.
    void setSelection(const QString& selected);

    // What the user confirmed, trimmed of control characters; empty after Cancel.
    bool confirmed() const { return confirmed_; }
    const QString& searchText() const { return searchText_; }
    const QString& replacement() const { return replacement_; }

    void done(int result) override;

private:
    bool confirmed_ = false;
    QString searchText_;
    QString replacement_;
    QLineEdit* searchEdit_;
    QLineEdit* replaceEdit_;
};
