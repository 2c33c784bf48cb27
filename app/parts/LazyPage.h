#pragma once

#include <QWidget>

// A page whose controls are made the first time it would be seen (its tab chosen, or its window
// shown with the page in front), so that start-up pays only for what the first screen shows.
// A page that is out of sight is brought up to date when it comes into sight.
class LazyPage : public QWidget {
public:
    explicit LazyPage(QWidget* parent = nullptr) : QWidget(parent) {}

    bool isBuilt() const { return built_; }
    // In front within its window, whether or not the window itself is shown yet.
    bool isInSight() const { return isVisibleTo(window()); }

protected:
    virtual void build() = 0;
    virtual void cameIntoSight() {}
    bool event(QEvent* event) override;

private:
    bool built_ = false;
};
