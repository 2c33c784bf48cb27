/*
 * Builds the window's common controls with set object and accessible names: read-only grids that
 * select one whole row, icon-only tool buttons of one size, and text pages in a fixed-pitch font.
 * Each maker returns a new widget without a parent, for the caller to place in a layout.
 */
#include "parts/WidgetHelpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>

// Returns the action it was given, so a new QAction can be named where it is made.
QAction* namedAction(QAction* action, const char* objectName) {
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

QTableWidget* makeGrid(const char* objectName, const QString& accessibleName, const QStringList& headers) {
    auto* grid = named(new QTableWidget(0, int(headers.size())), objectName, accessibleName);
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    // Rows are one text line high plus 6 px.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setDefaultSectionSize(90);
    // Every header can be read whole.
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setColumnWidth(
            column, qMax(grid->columnWidth(column), grid->horizontalHeader()->sectionSizeHint(column)));
    // Set after the widening loop, so a "#" first column ends at 36 px however wide its header
    // hint.
    if (headers.value(0) == QStringLiteral("#"))
        grid->setColumnWidth(0, 36);
    grid->setAlternatingRowColors(true);
    // findChild takes the first button child found; with none, the grid is returned unchanged.
    if (auto* corner = grid->findChild<QAbstractButton*>())
        corner->setAccessibleName(QStringLiteral("Select all rows"));
    return grid;
}

QToolButton* makeToolButton(const char* objectName, const QString& accessibleName, const QString& text) {
    auto* button = named(new QToolButton, objectName, accessibleName);
    button->setText(text);
    button->setAutoRaise(false);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setMinimumSize(34, 30);
    button->setIconSize(QSize(20, 20));
    return button;
}

QFont editorFont(int size) {
    QFont font(QStringLiteral("Courier New"), size);
    // If Courier New is missing, the TypeWriter hint lets Qt pick another fixed-pitch font.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QPlainTextEdit* makeTextPage(const char* objectName, const QString& accessibleName, bool readOnly) {
    auto* text = named(new QPlainTextEdit, objectName, accessibleName);
    text->setReadOnly(readOnly);
    // Tab moves the focus on rather than inserting a tab character.
    text->setTabChangesFocus(true);
    text->setFont(editorFont(11));
    return text;
}
