#pragma once

#include "document/TurnView.h"
#include "parts/LazyPage.h"
#include "review/ConfidenceBand.h"

#include <vector>

class QTableWidget;

// The "Recognition" support page: the shown turn's recognised words with their times, coloured by
// the recogniser's confidence. It is filled when it is in sight, not at every move.
class RecognisedWordsPage : public LazyPage {
    Q_OBJECT

public:
    explicit RecognisedWordsPage(QWidget* parent = nullptr);

    // bands is empty without confidences.
    void showWords(const QVector<TurnDetails::WordRow>& words, const std::vector<ConfidenceBand>& bands);
    void clear();

Q_SIGNALS:
    // Where the chosen word starts in the recording.
    void wordChosen(std::int32_t startMs);

protected:
    void build() override;
    void cameIntoSight() override;

private:
    void fill();
    void choose(int row);

    QTableWidget* grid_ = nullptr;
    QVector<TurnDetails::WordRow> words_;
    std::vector<ConfidenceBand> bands_;
    bool stale_ = false;
};
