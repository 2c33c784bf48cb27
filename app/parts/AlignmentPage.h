#pragma once

#include "parts/LazyPage.h"

// The "Align" page: the grid of the word alignment, for the expert.
class AlignmentPage : public LazyPage {
public:
    explicit AlignmentPage(QWidget* parent = nullptr);

protected:
    void build() override;
};
