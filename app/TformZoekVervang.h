#pragma once

#include <QDialog>

class QLineEdit;

// The dialog of "Search & Replace": the text to search and its replacement.
class TformZoekVervang : public QDialog {
public:
    explicit TformZoekVervang(QWidget* parent = nullptr);

    // Both fields get the editor's selection; the replacement then has the focus.
    void setSelection(const QString& selected);

    bool doen = false;
    QString sZoek;
    QString sVervang;

    void done(int result) override;

private:
    QLineEdit* edZoek;
    QLineEdit* edVervang;
};
