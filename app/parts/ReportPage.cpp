/*
 * Builds, on first sight, a recogniser report: a totals text, a table of word error rates per
 * speaker, a chart of the rate over the recording and a chart of correct words by confidence, with
 * buttons to save a CSV or the charts. The data come through the Source callbacks for the report,
 * the review thresholds and the transcript file, any of which may be empty. documentChanged only
 * marks the page stale; refresh rebuilds everything, both charts included, once the page is in
 * sight. Keys on the rate chart and clicks on its points choose a stretch and emit turnChosen with
 * a turn to show.
 */
#include "parts/ReportPage.h"

#include "UserDialogs.h"
#include "common/Errors.h"
#include "common/FileNames.h"
#include "common/SafeFile.h"
#include "parts/WidgetHelpers.h"
#include "report/ReportCsv.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

constexpr double msPerMinute = 60000.0;

// Both views take the focus from Tab and click; on the rate chart this lets the keys reach the
// event filter.
QChartView* makeChartView(const char* objectName, const QString& accessibleName) {
    auto* view = named(new QChartView, objectName, accessibleName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(220);
    view->setFocusPolicy(Qt::StrongFocus);
    // The drawing surface takes the focus within the view; it answers to the same name.
    view->viewport()->setAccessibleName(accessibleName);
    return view;
}

QValueAxis* makeAxis(const QString& title, double low, double high) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(low, high);
    // %g drops trailing zeros, so 10 shows as 10 and 2.5 as 2.5.
    axis->setLabelFormat(QStringLiteral("%g"));
    return axis;
}

// A fresh chart in the view, with the previous one and its series gone.
QChart* newChart(QChartView* view, const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    QChart* previous = view->chart();
    view->setChart(chart);
    // setChart gives up the old chart without deleting it; deleting it here also deletes its
    // series, which is why fillWerChart takes werPoints_ anew.
    delete previous;
    return chart;
}

// The series and the axes must both be in the chart before attachAxis; callers add the axes first,
// and this adds the series first.
void attach(QChart* chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

} // namespace

ReportPage::ReportPage(IUserDialogs& dialogs, Source source, QWidget* parent)
    : LazyPage(parent), dialogs_(dialogs), source_(std::move(source)) {
    setObjectName(QStringLiteral("reportPage"));
}

void ReportPage::build() {
    totalsLabel_ = named(new QLabel, "reportTotalsLabel");
    totalsLabel_->setTextFormat(Qt::PlainText);
    totalsLabel_->setAccessibleDescription(QStringLiteral("Totals"));
    totalsLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    speakerGrid_ = makeGrid("reportSpeakerTable", QStringLiteral("Word error rate per speaker"),
                            {QStringLiteral("Speaker"), QStringLiteral("Turns"),
                             QStringLiteral("Reference words"), QStringLiteral("WER")});
    speakerGrid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    werView_ = makeChartView("werChart", QStringLiteral("Word error rate over the recording"));
    werView_->installEventFilter(this);
    werView_->viewport()->installEventFilter(this);
    bandView_ = makeChartView("confidenceChart", QStringLiteral("Correct words by confidence"));
    charts_ = new QWidget;
    auto* chartLayout = new QHBoxLayout(charts_);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(werView_);
    chartLayout->addWidget(bandView_);

    auto* saveCsvButton = named(new QPushButton(QStringLiteral("Save CSV…")), "saveReportCsvButton",
                                QStringLiteral("Save CSV"));
    auto* saveChartButton = named(new QPushButton(QStringLiteral("Save chart…")), "saveReportChartButton",
                                  QStringLiteral("Save chart"));
    connect(saveCsvButton, &QPushButton::clicked, this, &ReportPage::saveCsv);
    connect(saveChartButton, &QPushButton::clicked, this, &ReportPage::saveCharts);

    auto* top = new QHBoxLayout;
    top->addWidget(totalsLabel_);
    top->addWidget(speakerGrid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveCsvButton);
    buttons->addWidget(saveChartButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(charts_, 1);
    layout->addLayout(buttons);
    // Marked stale so that the cameIntoSight call that follows build fills the page.
    stale_ = true;
}

void ReportPage::cameIntoSight() {
    if (stale_)
        refresh();
}

void ReportPage::documentChanged() {
    stale_ = true;
    // When it is hidden or not yet built, the page waits for cameIntoSight.
    if (isBuilt() && isInSight())
        refresh();
}

void ReportPage::refresh() {
    stale_ = false;
    // A transcript with a turn time that is no number has no report; the page says why.
    QString failure;
    try {
        // An empty report callback gives an empty report. On an error the report is empty too, and
        // the label shows the error's message instead of the totals.
        report_ = source_.report ? source_.report() : RecogniserReport();
    } catch (const QuilletError& error) {
        report_ = RecogniserReport();
        failure = error.message();
    }
    stretches_ = scoresOverTime(report_.turns);
    totalsLabel_->setText(failure.isEmpty() ? totalsLines(report_.summary.totals).join(u'\n') : failure);
    const std::vector<SpeakerErrors>& speakers = report_.summary.speakers;
    // setRowCount drops the rows of speakers that have gone, and every cell left is replaced with
    // a read-only item.
    speakerGrid_->setRowCount(int(speakers.size()));
    for (int row = 0; row < int(speakers.size()); ++row) {
        const ErrorCounts& counts = speakers[size_t(row)].counts;
        const QStringList cells{speakers[size_t(row)].speaker, QString::number(counts.turns),
                                QString::number(counts.referenceWords),
                                counts.wer().isEmpty() ? QString() : counts.wer() + QStringLiteral(" %")};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            speakerGrid_->setItem(row, column, item);
        }
    }
    fillWerChart();
    fillBandChart();
}

void ReportPage::fillWerChart() {
    QChart* chart = newChart(werView_, QStringLiteral("Word error rate over the recording (per 5 minutes)"));
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("WER (%)"));
    auto* points = new QScatterSeries;
    points->setName(QStringLiteral("Click a point to show its first turn"));
    points->setMarkerSize(9);
    // The scale follows the highest rate, so that a good recogniser's few percent are not a flat line.
    double highest = 10.0;
    // The x axis reaches at least five minutes, and five minutes past the last stretch's start,
    // before applyNiceNumbers rounds it; the y axis rounds the highest rate up to a ten, with ten
    // at least. Stretches starting at 0 and 5 minutes with a top rate of 23 give x from 0 to 10
    // and y from 0 to 30.
    double last = 5.0;
    for (const StretchScore& stretch : stretches_) {
        // x is the stretch's start in minutes, so 330000 ms gives 5.5.
        const QPointF point(double(stretch.startMs) / msPerMinute, stretch.counts.werPercent());
        line->append(point);
        points->append(point);
        highest = std::max(highest, point.y());
        last = std::max(last, point.x() + 5.0);
    }
    auto* x = makeAxis(QStringLiteral("Minutes into the recording"), 0.0, last);
    x->applyNiceNumbers();
    auto* y = makeAxis(QStringLiteral("WER (%)"), 0.0, std::ceil(highest / 10.0) * 10.0);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    attach(chart, line, x, y);
    attach(chart, points, x, y);
    connect(points, &QScatterSeries::clicked, this, &ReportPage::stretchClicked);
    // Kept for selectStretch, since the previous series went with the previous chart.
    werPoints_ = points;
    // With no stretches, -1 leaves the description saying that there are none.
    selectStretch(stretches_.empty() ? -1 : 0);
}

void ReportPage::selectStretch(int index) {
    selectedStretch_ = index;
    QString description = QStringLiteral("No stretch with corrected words");
    if (index >= 0 && index < int(stretches_.size())) {
        werPoints_->deselectAllPoints();
        werPoints_->selectPoint(index);
        const StretchScore& stretch = stretches_[size_t(index)];
        // startMs / 60000 is integer division, so a stretch at 330000 ms reads minute 5.
        description = QStringLiteral("From minute %1: WER %2 %, turn %3 first (Left, Right, Enter)")
                          .arg(stretch.startMs / 60000)
                          .arg(stretch.counts.wer())
                          .arg(stretch.firstTurn);
    }
    // The description serves as both the tooltip and the accessible text, so the keys' choice can
    // be read without seeing the point.
    werView_->setAccessibleDescription(description);
    werView_->setToolTip(description);
}

bool ReportPage::eventFilter(QObject* watched, QEvent* event) {
    // Both the view and its viewport are watched, since the viewport holds the focus within the
    // view.
    if ((watched == werView_ || watched == werView_->viewport()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int count = int(stretches_.size());
        if (count > 0 && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            // Left and Right step one stretch and stop at the ends, so Left at 0 stays at 0. With
            // no stretches the keys pass on to the base filter.
            selectStretch(std::clamp(selectedStretch_ + (key == Qt::Key_Left ? -1 : 1), 0, count - 1));
            return true;
        }
        // Enter, Return and Space are taken even with nothing selected; with a stretch selected
        // they emit its first turn less one, as a click does.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            if (selectedStretch_ >= 0 && selectedStretch_ < count)
                Q_EMIT turnChosen(stretches_[size_t(selectedStretch_)].firstTurn - 1);
            return true;
        }
    }
    return LazyPage::eventFilter(watched, event);
}

void ReportPage::fillBandChart() {
    QChart* chart =
        newChart(bandView_, report_.hasConfidences ? QStringLiteral("Share of correct words by confidence")
                                                   : QStringLiteral("No confidences in this transcript"));
    auto* x = makeAxis(QStringLiteral("Confidence (%)"), 0.0, 100.0);
    auto* y = makeAxis(QStringLiteral("Correct (%)"), 0.0, 100.0);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    if (report_.hasConfidences) {
        auto* line = new QLineSeries;
        line->setName(QStringLiteral("Correct words (%)"));
        auto* points = new QScatterSeries;
        points->setName(QStringLiteral("Bands of 10"));
        points->setMarkerSize(8);
        // Each band is plotted at its middle, and bands with no words are skipped, which also
        // keeps the division off zero: band 3 with 7 of 10 words correct gives the point (35, 70).
        for (int band = 0; band < confidenceBandCount; ++band) {
            const BandScore& score = report_.bands[size_t(band)];
            if (score.words == 0)
                continue;
            const QPointF point(band * 10.0 + 5.0, 100.0 * double(score.correct) / double(score.words));
            line->append(point);
            points->append(point);
        }
        attach(chart, line, x, y);
        attach(chart, points, x, y);
    }
    // What each review threshold catches: the words left of its line.
    const ReviewThresholds thresholds = source_.thresholds ? source_.thresholds() : ReviewThresholds();
    const struct {
        QString name;
        std::int32_t value;
        QColor colour;
    } lines[] = {
        {QStringLiteral("Doubtful below %1").arg(thresholds.doubtful), thresholds.doubtful, Qt::red},
        {QStringLiteral("Check below %1").arg(thresholds.check), thresholds.check, QColor(0xd0, 0x90, 0x00)}};
    // Each threshold is a dashed vertical line from 0 to 100 at its value, drawn even without
    // confidences.
    for (const auto& threshold : lines) {
        auto* series = new QLineSeries;
        series->setName(threshold.name);
        series->setPen(QPen(threshold.colour, 2, Qt::DashLine));
        series->append(threshold.value, 0.0);
        series->append(threshold.value, 100.0);
        attach(chart, series, x, y);
    }
}

void ReportPage::stretchClicked(const QPointF& point) {
    // The point clicked is the stretch nearest to it in time.
    const auto nearest =
        std::min_element(stretches_.begin(), stretches_.end(), [&](const auto& a, const auto& b) {
            return std::abs(double(a.startMs) / msPerMinute - point.x()) <
                   std::abs(double(b.startMs) / msPerMinute - point.x());
        });
    // With no stretches min_element gives end, and nothing is emitted.
    if (nearest != stretches_.end())
        Q_EMIT turnChosen(nearest->firstTurn - 1);
}

// The file a "Save …" button writes, proposed beside the transcript; empty when cancelled.
QString ReportPage::chooseFile(const QString& caption, const FileFilters& filters, const QString& suffix) {
    FileDialogRequest request;
    request.caption = caption;
    request.filters = filters;
    const QString transcript = source_.transcriptFile ? source_.transcriptFile() : QString();
    // The proposed name is the transcript's file name with the suffix as its extension, in the
    // transcript's folder.
    request.proposedName = extractFileName(changeFileExt(transcript, QLatin1Char('.') + suffix));
    request.folder = extractFilePath(transcript);
    request.defaultSuffix = suffix;
    return dialogs_.saveFileName(this, request);
}

void ReportPage::writeFile(const QString& fileName, const QByteArray& bytes) {
    try {
        // A failed write is shown to the user with the file's name and goes no further.
        writeFileAtomically(fileName, bytes);
    } catch (const QuilletError& error) {
        dialogs_.showError(this, error.message(), QStringLiteral("File: ") + fileName);
    }
}

void ReportPage::saveCsv() {
    const QString chosen = chooseFile(QStringLiteral("Save CSV"),
                                      {{QStringLiteral("CSV-file"), QStringLiteral("*.csv")},
                                       {QStringLiteral("All files"), QStringLiteral("*")}},
                                      QStringLiteral("csv"));
    // A cancelled dialog gives an empty name, and nothing is written.
    if (!chosen.isEmpty())
        writeFile(chosen, reportCsv(report_.turns));
}

// Both charts side by side, as a PNG picture or an SVG drawing, by the name's suffix.
void ReportPage::saveCharts() {
    const QString chosen = chooseFile(QStringLiteral("Save chart"),
                                      {{QStringLiteral("PNG-file"), QStringLiteral("*.png")},
                                       {QStringLiteral("SVG-file"), QStringLiteral("*.svg")}},
                                      QStringLiteral("png"));
    if (chosen.isEmpty())
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Only a name ending in .svg, in any case, gives SVG; every other name gets PNG bytes.
    if (chosen.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(charts_->size());
        svg.setViewBox(charts_->rect());
        svg.setTitle(QStringLiteral("Recogniser report"));
        // The painter lives inside this block, so it finishes the drawing before the buffer is
        // closed.
        QPainter painter(&svg);
        charts_->render(&painter);
    } else {
        // grab paints the charts widget as it is on screen, at its current size.
        charts_->grab().save(&buffer, "PNG");
    }
    buffer.close();
    // The picture is made in memory first and handed to writeFile whole.
    writeFile(chosen, bytes);
}
