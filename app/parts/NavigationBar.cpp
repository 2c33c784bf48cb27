/*
 * Builds the turn navigation bar: a table of four move buttons, two doubtful-turn buttons and a
 * bold turn number. Each click becomes a signal, and the bar keeps no turn state of its own. The
 * owner shows the current turn through showTurnNumber or showNoTurn, may hand over a shared pop-up
 * menu with setContextMenu, and reads tabOrder to set the Tab chain.
 */
#include "parts/NavigationBar.h"

#include "parts/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
    named(this, "navigationBar", QStringLiteral("Turn navigation"));
    // The moves by one turn are arrows; the moves by ten say so, as media-skip icons would read as
    // "first" and "last".
    const struct {
        QToolButton** button;
        const char* name;
        QString accessibleName;
        QStyle::StandardPixmap icon;
        QString text;
        QString toolTip;
        TurnMove move;
    } moves[] = {
        {&back10Button_, "back10Button", QStringLiteral("Back 10 turns"), QStyle::SP_CustomBase,
         QStringLiteral("−10"), QStringLiteral("Back 10 turns (Alt+Page Up)"), TurnMove::Back10},
        {&previousTurnButton_, "previousTurnButton", QStringLiteral("Previous turn"), QStyle::SP_ArrowLeft,
         QString(), QStringLiteral("Previous turn (Alt+Up)"), TurnMove::Previous},
        {&nextTurnButton_, "nextTurnButton", QStringLiteral("Next turn"), QStyle::SP_ArrowRight, QString(),
         QStringLiteral("Next turn (Alt+Down)"), TurnMove::Next},
        {&forward10Button_, "forward10Button", QStringLiteral("Forward 10 turns"), QStyle::SP_CustomBase,
         QStringLiteral("+10"), QStringLiteral("Forward 10 turns (Alt+Page Down)"), TurnMove::Forward10},
    };
    // A move with text gets a text-only button, so the two ten-turn moves show −10 and +10 and
    // their SP_CustomBase entry is never used as an icon; the one-turn moves have no text and show
    // the style's arrows.
    for (const auto& m : moves) {
        *m.button = makeToolButton(m.name, m.accessibleName, m.text);
        if (m.text.isEmpty())
            (*m.button)->setIcon(style()->standardIcon(m.icon));
        else
            (*m.button)->setToolButtonStyle(Qt::ToolButtonTextOnly);
        (*m.button)->setToolTip(m.toolTip);
        // Copied out of the table, which ends with the constructor, so each lambda keeps its own
        // move.
        const TurnMove move = m.move;
        connect(*m.button, &QToolButton::clicked, this, [this, move] { Q_EMIT moveRequested(move); });
    }
    previousDoubtfulButton_ = makeToolButton("previousDoubtfulButton",
                                             QStringLiteral("Previous doubtful turn"), QStringLiteral("‹?"));
    nextDoubtfulButton_ =
        makeToolButton("nextDoubtfulButton", QStringLiteral("Next doubtful turn"), QStringLiteral("?›"));
    previousDoubtfulButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    nextDoubtfulButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    previousDoubtfulButton_->setToolTip(QStringLiteral("Previous doubtful turn (Shift+F3)"));
    nextDoubtfulButton_->setToolTip(QStringLiteral("Next doubtful turn (F3)"));
    // false asks for the previous doubtful turn, true for the next.
    connect(previousDoubtfulButton_, &QToolButton::clicked, this,
            [this] { Q_EMIT doubtfulTurnRequested(false); });
    connect(nextDoubtfulButton_, &QToolButton::clicked, this, [this] { Q_EMIT doubtfulTurnRequested(true); });

    turnNumberLabel_ = named(new QLabel, "turnNumberLabel");
    turnNumberLabel_->setAccessibleDescription(QStringLiteral("Turn number"));
    turnNumberLabel_->setAlignment(Qt::AlignCenter);
    turnNumberLabel_->setMinimumWidth(70);
    QFont numberFont = turnNumberLabel_->font();
    numberFont.setBold(true);
    // Bold and 1.2 times the label's font, so a 10 point font becomes 12 points.
    numberFont.setPointSizeF(numberFont.pointSizeF() * 1.2);
    turnNumberLabel_->setFont(numberFont);

    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(back10Button_);
    bar->addWidget(previousTurnButton_);
    bar->addWidget(previousDoubtfulButton_);
    // Stretch 1 gives the number all the spare width, so the buttons keep their size at the two
    // ends.
    bar->addWidget(turnNumberLabel_, 1);
    bar->addWidget(nextDoubtfulButton_);
    bar->addWidget(nextTurnButton_);
    bar->addWidget(forward10Button_);
}

void NavigationBar::setContextMenu(QMenu* menu) {
    setContextMenuPolicy(Qt::CustomContextMenu);
    turnNumberLabel_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both the bar and its label emit the request, and each maps the point from its own
    // coordinates, so the menu pops up where the click was. The menu is the connections' context
    // object, so they go when the menu is deleted.
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(turnNumberLabel_)})
        connect(widget, &QWidget::customContextMenuRequested, menu,
                [menu, widget](const QPoint& at) { menu->popup(widget->mapToGlobal(at)); });
}

void NavigationBar::showTurnNumber(int number) {
    turnNumberLabel_->setText(QString::number(number));
}

void NavigationBar::showNoTurn() {
    turnNumberLabel_->setText(QStringLiteral("–"));
}

// The number label is left out; the buttons come left to right, as laid out.
QList<QWidget*> NavigationBar::tabOrder() const {
    return {back10Button_,       previousTurnButton_, previousDoubtfulButton_,
            nextDoubtfulButton_, nextTurnButton_,     forward10Button_};
}
