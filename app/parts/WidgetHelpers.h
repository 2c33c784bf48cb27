#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QFont;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;
class QWidget;

// How the window's controls are made alike: named for the tests and for screen readers, grids
// and tool buttons of one look, and the fixed font of the texts.

template <class Widget>
Widget* named(Widget* widget, const char* objectName, const QString& accessibleName = {}) {
    widget->setObjectName(QString::fromLatin1(objectName));
    if (!accessibleName.isEmpty())
        widget->setAccessibleName(accessibleName);
    return widget;
}

QAction* namedAction(QAction* action, const char* objectName);
QTableWidget* makeGrid(const char* objectName, const QString& accessibleName, const QStringList& headers);
QToolButton* makeToolButton(const char* objectName, const QString& accessibleName, const QString& text = {});
QFont editorFont(int size);
// A page-filling text in the fixed font: the AV report, the expert log, the word transcription.
QPlainTextEdit* makeTextPage(const char* objectName, const QString& accessibleName, bool readOnly);
