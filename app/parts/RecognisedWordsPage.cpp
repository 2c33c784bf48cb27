/*
 * Shows the shown turn's recognised words in a grid built on first sight. showWords always stores
 * the words and marks them stale, but fills the grid only when the page is built and in sight.
 * Otherwise cameIntoSight fills it later, so moving between turns costs nothing while the page is
 * hidden.
 */
#include "parts/RecognisedWordsPage.h"

#include "parts/ConfidenceColours.h"
#include "parts/WidgetHelpers.h"

#include <QTableWidget>
#include <QVBoxLayout>

RecognisedWordsPage::RecognisedWordsPage(QWidget* parent) : LazyPage(parent) {
    setObjectName(QStringLiteral("recognisedWordsPage"));
}

void RecognisedWordsPage::build() {
    grid_ = makeGrid("recognisedWordsTable", QStringLiteral("Recognised words"),
                     {QStringLiteral("#"), QStringLiteral("Word"), QStringLiteral("Start time"),
                      QStringLiteral("End time"), QStringLiteral("Transcription")});
    grid_->setColumnWidth(1, 130);
    grid_->setColumnWidth(2, 80);
    grid_->setColumnWidth(3, 80);
    // A click or an activation on any cell of a row picks that row's word.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { choose(row); });
    connect(grid_, &QTableWidget::cellActivated, this, [this](int row, int) { choose(row); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
}

void RecognisedWordsPage::cameIntoSight() {
    if (stale_)
        fill();
}

void RecognisedWordsPage::showWords(const QVector<TurnDetails::WordRow>& words,
                                    const std::vector<ConfidenceBand>& bands) {
    words_ = words;
    bands_ = bands;
    stale_ = true;
    if (isBuilt() && isInSight())
        fill();
}

void RecognisedWordsPage::clear() {
    showWords({}, {});
}

void RecognisedWordsPage::fill() {
    stale_ = false;
    // Repaints once at the end rather than once per item.
    grid_->setUpdatesEnabled(false);
    const int n = int(words_.size());
    grid_->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const TurnDetails::WordRow& word = words_[i];
        grid_->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        grid_->setItem(i, 1, new QTableWidgetItem(word.text));
        grid_->setItem(i, 2, new QTableWidgetItem(QString::number(word.startMs)));
        grid_->setItem(i, 3, new QTableWidgetItem(QString::number(word.endMs)));
    }
    // Dark when the base colour's lightness, which runs from 0 to 255, is below 128; the colours
    // follow that.
    const bool dark = palette().color(QPalette::Base).lightness() < 128;
    // Stops at the shorter of bands and words, so empty bands leave every row plain; the items are
    // new, so Normal rows need no undoing.
    for (std::size_t i = 0; i < bands_.size() && int(i) < n; ++i) {
        if (bands_[i] == ConfidenceBand::Normal)
            continue;
        const bool isDoubtful = bands_[i] == ConfidenceBand::Doubtful;
        // Only the number and word columns take the colour; a doubtful word is also bold and
        // underlined.
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* item = grid_->item(int(i), column);
            item->setForeground(confidenceColour(bands_[i], dark));
            QFont font = item->font();
            font.setUnderline(isDoubtful);
            font.setBold(isDoubtful);
            item->setFont(font);
        }
    }
    grid_->setUpdatesEnabled(true);
}

void RecognisedWordsPage::choose(int row) {
    if (row >= 0 && row < words_.size())
        Q_EMIT wordChosen(words_[row].startMs);
}
