/*
 * Holds log lines in a string until a text view is attached, then writes straight to the view;
 * text reads whichever of the two holds them.
 */
#include "parts/LogView.h"

#include <QPlainTextEdit>
#include <QScrollBar>

void LogView::attach(QPlainTextEdit* view) {
    view_ = view;
    view_->setPlainText(unshown_);
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
    // Emptied after the hand-over, since from now on the view alone holds the lines.
    unshown_.clear();
}

void LogView::append(const QStringList& lines) {
    for (const QString& line : lines) {
        if (view_)
            view_->appendPlainText(line);
        else if (unshown_.isEmpty()) // as appending to an empty view does: no line break first
            unshown_ = line;
        else
            unshown_ += u'\n' + line;
    }
}

void LogView::clear() {
    if (view_)
        view_->clear();
    unshown_.clear();
}

QString LogView::text() const {
    return view_ ? view_->toPlainText() : unshown_;
}
