#pragma once

#include <QString>
#include <QStringList>

class QPlainTextEdit;

// The lines of a read-only log on a page that is made on first sight: until the page makes its
// view, the lines are kept as the view would hold them, and the view gets them when it is made.
class LogView {
public:
    // The page made its view: it gets the lines so far and shows the last of them.
    void attach(QPlainTextEdit* view);

    void append(const QStringList& lines);
    void clear();
    QString text() const;

private:
    QPlainTextEdit* view_ = nullptr;
    QString unshown_;
};
