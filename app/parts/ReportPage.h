#pragma once

#include "parts/LazyPage.h"
#include "report/RecogniserReport.h"

#include <functional>
#include <vector>

#include "UserDialogs.h"

class QChartView;
class QLabel;
class QPointF;
class QScatterSeries;
class QTableWidget;

// The "Report" page, for the expert: how the recogniser did on this transcript as corrected so far.
// The totals and the speakers, the word error rate over the recording (a click on a point shows the
// first turn of its stretch), and the confidence bands against their share of correct words with
// the review thresholds drawn on them. The page is made when first shown and made anew when shown
// after the document changed.
class ReportPage : public LazyPage {
    Q_OBJECT

public:
    struct Source {
        std::function<RecogniserReport()> report;
        std::function<ReviewThresholds()> thresholds;
        std::function<QString()> transcriptFile;
    };
    ReportPage(IUserDialogs& dialogs, Source source, QWidget* parent = nullptr);

    void documentChanged();

Q_SIGNALS:
    void turnChosen(int index); // 0-based

protected:
    void build() override;
    void cameIntoSight() override;
    // On the chart over time, Left and Right choose a stretch and Enter shows its first turn.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void fillWerChart();
    void fillBandChart();
    void stretchClicked(const QPointF& point);
    void selectStretch(int index);
    QString chooseFile(const QString& caption, const FileFilters& filters, const QString& suffix);
    void writeFile(const QString& fileName, const QByteArray& bytes);
    void saveCsv();
    void saveCharts();

    IUserDialogs& dialogs_;
    Source source_;
    bool stale_ = true;
    RecogniserReport report_;
    std::vector<StretchScore> stretches_;
    QLabel* totalsLabel_ = nullptr;
    QTableWidget* speakerGrid_ = nullptr;
    QWidget* charts_ = nullptr;
    QChartView* werView_ = nullptr;
    QChartView* bandView_ = nullptr;
    QScatterSeries* werPoints_ = nullptr;
    int selectedStretch_ = -1;
};
