#pragma once

#include "parts/LazyPage.h"
#include "parts/LogView.h"

#include <QStringList>

class QLabel;

// The "AV-Data" page: the recording's name and the report of reading it.
class RecordingPage : public LazyPage {
public:
    explicit RecordingPage(QWidget* parent = nullptr);

    void showRecordingName(const QString& name);
    void appendReport(const QStringList& lines);
    QString reportText() const;

protected:
    void build() override;

private:
    QLabel* nameLabel_ = nullptr;
    QString unshownName_; // what the label shows once the page is first seen
    LogView report_;
};
