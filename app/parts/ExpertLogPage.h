#pragma once

#include "parts/LazyPage.h"
#include "parts/LogView.h"

#include <QStringList>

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
    LogView log_;
};
