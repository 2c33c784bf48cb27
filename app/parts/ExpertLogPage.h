#pragma once

#include "parts/LazyPage.h"

#include <QStringList>

class QPlainTextEdit;

// The "Expert" page: the log of what the commands and the playback did.
class ExpertLogPage : public LazyPage {
public:
    explicit ExpertLogPage(QWidget* parent = nullptr);

    void append(const QStringList& lines);
    void clear();
    QString text() const;

protected:
    void build() override;

private:
    QPlainTextEdit* log_ = nullptr;
    QString unshown_; // what the log holds until the page is first seen
};
