/*
 * Builds the page once, on its first showing while in sight, and calls cameIntoSight on that
 * showing and on every later one while in sight.
 */
#include "parts/LazyPage.h"

#include <QEvent>

bool LazyPage::event(QEvent* event) {
    if ((event->type() == QEvent::Show || event->type() == QEvent::ShowToParent) && isInSight()) {
        if (!built_) {
            built_ = true;
            build();
        }
        cameIntoSight();
    }
    return QWidget::event(event);
}
