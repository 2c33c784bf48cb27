#pragma once

#include "document/TranscriptWorkspace.h"

#include <QWidget>

class QLabel;
class QMenu;
class QToolButton;

// The bar above the support pages: to the previous and next turn, ten turns back and on, to the
// previous and next doubtful turn, and the number of the turn shown. Its pop-up menu is the
// window's.
class NavigationBar : public QWidget {
    Q_OBJECT

public:
    explicit NavigationBar(QWidget* parent = nullptr);

    void showTurnNumber(int number);
    void showNoTurn();
    void setContextMenu(QMenu* menu);
    // Its controls in the order the Tab key visits them.
    QList<QWidget*> tabOrder() const;

Q_SIGNALS:
    void moveRequested(TurnMove move);
    void doubtfulTurnRequested(bool forward);

private:
    QToolButton* back10Button_ = nullptr;
    QToolButton* previousTurnButton_ = nullptr;
    QToolButton* previousDoubtfulButton_ = nullptr;
    QLabel* turnNumberLabel_ = nullptr;
    QToolButton* nextDoubtfulButton_ = nullptr;
    QToolButton* nextTurnButton_ = nullptr;
    QToolButton* forward10Button_ = nullptr;
};
