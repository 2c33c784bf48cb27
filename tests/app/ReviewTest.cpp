/*
 * Tests the review side of the main window on transcripts with word confidences: colouring words
 * by confidence, jumping between turns with doubtful words, the report page with its chart and
 * CSV, and the thresholds that set the bands. Each test builds its own WindowHarness, opens a copy
 * of a test file and reads widgets by object name. Expert mode is switched on wherever the words'
 * grid, the recognition view or the report is needed.
 */
#include "WindowHarness.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtCharts/QChartView>
#include <QtCharts/QScatterSeries>

namespace {

// Turn 1: words at 49, 50, 79, 80 and 100; turn 3: two doubtful words; turns 2 and 4: none.
const QString confidences = QStringLiteral("word-confidences.xml");

// The footer is the status label's text.
QString footer(const WindowHarness& h) {
    return h.find<QLabel>("statusLabel")->text();
}

// The shown turn's number as the label shows it, e.g. "3".
QString shownTurn(const WindowHarness& h) {
    return h.find<QLabel>("turnNumberLabel")->text();
}

} // namespace

class ReviewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wordsAreColouredInThreeBands() {
        WindowHarness h;
        h.open(h.copyData(confidences));
        h.settingsControl<QCheckBox>("expertModeBox")
            ->setChecked(true); // the words' grid is filled when in sight
        auto* grid = h.find<QTableWidget>("recognisedWordsTable");
        // Going by the data, rows 0 to 4 hold turn 1's words at 49, 50, 79, 80 and 100: the test
        // expects 49 to be doubtful, 50 and 79 in the check colour, and 80 and 100 normal.
        QCOMPARE(grid->rowCount(), 5);
        const QColor normal = grid->item(4, 1)->foreground().color();
        const QColor doubtful = grid->item(0, 1)->foreground().color();
        const QColor check = grid->item(1, 1)->foreground().color();
        // The doubtful and check colours must differ, as must the check and normal ones.
        QVERIFY(doubtful != check && check != grid->item(3, 1)->foreground().color());
        QCOMPARE(grid->item(2, 1)->foreground().color(), check);
        QCOMPARE(grid->item(3, 1)->foreground().color(), normal);
        // Only doubtful words are underlined; check words are only coloured.
        QVERIFY(grid->item(0, 1)->font().underline());
        QVERIFY(!grid->item(1, 1)->font().underline());

        // The recognition text marks the doubtful and the check words: "one", "two" and "three".
        const QList<QTextEdit::ExtraSelection> marks =
            h.find<QPlainTextEdit>("recognitionView")->extraSelections();
        QStringList marked;
        for (const QTextEdit::ExtraSelection& mark : marks)
            marked << mark.cursor.selectedText();
        // The marks come in text order; the first, on the doubtful word, carries the underline.
        QCOMPARE(marked,
                 (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
        QVERIFY(marks[0].format.fontUnderline());
        // The turn's label counts only doubtful words.
        QCOMPARE(h.find<QLabel>("turnReviewLabel")->text(), QStringLiteral("1 doubtful word"));
        // Column 3's header must show its whole text, "End time".
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("End time"));
    }

    // Every column of the expert grids is at least as wide as its header needs.
    void gridHeadersCanBeReadWhole() {
        WindowHarness h;
        h.open(h.copyData(confidences));
        h.settingsControl<QCheckBox>("expertModeBox")->setChecked(true);
        // The alignment page is shown so its grid exists and is laid out. Each column from 1 on is
        // compared with the size its header asks for, and the header text names the column on
        // failure.
        h.showPage("alignmentPage");
        for (const char* name : {"recognisedWordsTable", "alignmentTable"}) {
            auto* grid = h.find<QTableWidget>(name);
            QVERIFY2(grid, name);
            QHeaderView* header = grid->horizontalHeader();
            for (int column = 1; column < grid->columnCount(); ++column)
                QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                         qPrintable(grid->horizontalHeaderItem(column)->text()));
        }
    }

    void nextAndPreviousDoubtfulTurnWrapAround() {
        WindowHarness h;
        h.open(h.copyData(confidences));
        auto* next = h.find<QToolButton>("nextDoubtfulButton");
        auto* previous = h.find<QToolButton>("previousDoubtfulButton");
        next->click();
        // Next goes from turn 1 to turn 3, the next turn with doubtful words, and wraps from turn
        // 3 back to turn 1; the footer gives the count of the turn it lands on.
        QCOMPARE(shownTurn(h), QStringLiteral("3"));
        QCOMPARE(footer(h), QStringLiteral("Turn 3: 2 doubtful words"));
        next->click();
        QCOMPARE(shownTurn(h), QStringLiteral("1"));
        QCOMPARE(footer(h), QStringLiteral("Turn 1: 1 doubtful word"));
        // On another turn the count no longer holds.
        h.find<QToolButton>("nextTurnButton")->click();
        QCOMPARE(footer(h), QString());
        // Back on turn 1, previous wraps to turn 3; F3 and Shift+F3 in the editor do next and
        // previous.
        h.find<QToolButton>("previousTurnButton")->click();
        previous->click();
        QCOMPARE(shownTurn(h), QStringLiteral("3"));
        QTest::keyClick(h.find<QPlainTextEdit>("transcriptionEdit"), Qt::Key_F3);
        QCOMPARE(shownTurn(h), QStringLiteral("1"));
        QTest::keyClick(h.find<QPlainTextEdit>("transcriptionEdit"), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(shownTurn(h), QStringLiteral("3"));
        // Moving between turns does not modify the document.
        QVERIFY(!h.window->isModified());

        // With the doubtful threshold at 5 no word is doubtful: nothing moves.
        h.settingsControl<QSpinBox>("doubtfulThresholdSpin")->setValue(5);
        next->click();
        QCOMPARE(shownTurn(h), QStringLiteral("3"));
        // This footer differs from the one for a transcript that has no confidences at all.
        QCOMPARE(footer(h), QStringLiteral("No doubtful words in this transcript"));
    }

    // The copy's prob values 90, 80, 70 and 99 become 100 and 0; with only these values the test
    // expects the window to report that the transcript has no confidences.
    void aTranscriptWithoutConfidencesShowsNoColours() {
        WindowHarness h;
        h.open(h.copyData(QStringLiteral("three-speakers.xml"), QStringLiteral("no-scores.xml")));
        QFile file(h.window->transcriptFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray xml = file.readAll();
        file.close();
        xml.replace("prob=\"90\"", "prob=\"100\"")
            .replace("prob=\"80\"", "prob=\"0\"")
            .replace("prob=\"70\"", "prob=\"100\"")
            .replace("prob=\"99\"", "prob=\"0\"");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(xml);
        file.close();
        // Reopened so the window reads the rewritten bytes.
        h.open(h.window->transcriptFile());
        h.settingsControl<QCheckBox>("expertModeBox")->setChecked(true); // the recognition in sight
        // Nothing in the recognition view is marked, and next doubtful stays on turn 1.
        QVERIFY(h.find<QPlainTextEdit>("recognitionView")->extraSelections().isEmpty());
        h.find<QToolButton>("nextDoubtfulButton")->click();
        QCOMPARE(footer(h), QStringLiteral("No confidences in this transcript"));
        QCOMPARE(shownTurn(h), QStringLiteral("1"));
    }

    // The report page says what the batch tool's report says, follows the user's corrections, saves
    // the batch tool's CSV, and a click on a point of the chart over time shows that stretch's turn.
    void reportPageFillsFollowsEditsAndShowsAStretchsTurn() {
        WindowHarness h;
        const QString file = h.copyData(confidences);
        h.open(file);
        h.settingsControl<QCheckBox>("expertModeBox")->setChecked(true);
        // The batch tool writes its report to stdout and its CSV to cli.csv; the page is compared
        // with both.
        const CliResult cli = runCli(
            {QStringLiteral("report"), file, QStringLiteral("--csv"), h.path(QStringLiteral("cli.csv"))});
        QCOMPARE(cli.exitCode, 0);
        const QStringList cliLines = QString::fromUtf8(cli.out).split(u'\n');

        h.showPage("reportPage");
        auto* totals = h.find<QLabel>("reportTotalsLabel");
        // The first 7 output lines are the totals, matched by the label's text as a whole.
        QCOMPARE(totals->text(), cliLines.mid(0, 7).join(u'\n'));
        auto* speakers = h.find<QTableWidget>("reportSpeakerTable");
        const qsizetype speakerLines = cliLines.indexOf(QString(), 8) - 9;
        QCOMPARE(speakers->rowCount(), int(speakerLines));
        QCOMPARE(speakers->item(0, 0)->text(), cliLines[9].section(u'\t', 0, 0));

        // The fake dialog hands out the queued file name; the window's CSV must equal the tool's
        // byte for byte.
        h.dialogs.nextFileNames.enqueue(h.path(QStringLiteral("window.csv")));
        h.find<QPushButton>("saveReportCsvButton")->click();
        QCOMPARE(fileBytes(h.path(QStringLiteral("window.csv"))),
                 fileBytes(h.path(QStringLiteral("cli.csv"))));

        // One chart save per name: the .png file must start with the PNG signature, the .svg one
        // must hold an svg tag, and no error may be shown.
        for (const char* name : {"chart.png", "chart.svg"}) {
            h.dialogs.nextFileNames.enqueue(h.path(QString::fromLatin1(name)));
            h.find<QPushButton>("saveReportChartButton")->click();
        }
        QVERIFY(fileBytes(h.path(QStringLiteral("chart.png"))).startsWith("\x89PNG"));
        QVERIFY(fileBytes(h.path(QStringLiteral("chart.svg"))).contains("<svg"));
        QVERIFY(h.dialogs.errors.isEmpty());

        // A correction in the shown turn, not yet stored: the page counts it when it is shown again.
        h.showPage("correctionPage");
        auto* editor = h.find<QPlainTextEdit>("transcriptionEdit");
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral(" extra"));
        h.showPage("reportPage");
        // The page is refilled when it is shown again, so the totals no longer match the tool's.
        QVERIFY2(totals->text() != cliLines.mid(0, 7).join(u'\n'), qPrintable(totals->text()));

        // Two moves from turn 1 reach turn 3, so the click below shows a move back.
        h.find<QToolButton>("nextTurnButton")->click();
        h.find<QToolButton>("nextTurnButton")->click();
        QCOMPARE(shownTurn(h), QStringLiteral("3"));
        h.showPage("reportPage");
        auto* chart = h.find<QChartView>("werChart")->chart();
        QScatterSeries* points = nullptr;
        // The last scatter series in the chart is taken as the points.
        for (QAbstractSeries* series : chart->series())
            if (auto* scatter = qobject_cast<QScatterSeries*>(series))
                points = scatter;
        QVERIFY(points && points->count() == 1); // all four turns lie in the first five minutes
        // Emitting clicked does what a mouse click on the point does: it switches to the
        // correction page at turn 1, the stretch's first turn.
        Q_EMIT points->clicked(points->at(0));
        QCOMPARE(h.find<QTabWidget>("pageTabs")->currentWidget(), h.find<QWidget>("correctionPage"));
        QCOMPARE(shownTurn(h), QStringLiteral("1"));

        // The same from the keyboard: Enter on the chart shows the chosen stretch's first turn.
        h.find<QToolButton>("nextTurnButton")->click();
        QCOMPARE(shownTurn(h), QStringLiteral("2"));
        h.showPage("reportPage");
        auto* werChart = h.find<QChartView>("werChart");
        // The chart's accessible description names the stretch's first turn.
        QVERIFY(werChart->accessibleDescription().contains(QStringLiteral("turn 1 first")));
        QTest::keyClick(werChart, Qt::Key_Right); // stays on the only stretch
        QTest::keyClick(werChart, Qt::Key_Return);
        QCOMPARE(h.find<QTabWidget>("pageTabs")->currentWidget(), h.find<QWidget>("correctionPage"));
        QCOMPARE(shownTurn(h), QStringLiteral("1"));
    }

    // A turn time that is no number stops the report, not the program: the page says why.
    void aReportThatCannotBeMadeSaysWhy() {
        WindowHarness h;
        const QString file = h.copyData(QStringLiteral("three-speakers.xml"));
        QByteArray bytes = fileBytes(file);
        // One start time becomes "late"; the document still opens, and the report label quotes the
        // value it could not read.
        bytes.replace("startTime=\"15000\"", "startTime=\"late\"");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        h.open(file);
        QVERIFY(h.window->hasDocument());
        h.settingsControl<QCheckBox>("expertModeBox")->setChecked(true);
        h.showPage("reportPage");
        QVERIFY2(h.find<QLabel>("reportTotalsLabel")->text().contains(QStringLiteral("'late'")),
                 qPrintable(h.find<QLabel>("reportTotalsLabel")->text()));
    }

    // After close, a new window on the same services reads both thresholds back as 75, so both are
    // kept between runs.
    void thresholdsAreKeptBetweenRuns() {
        WindowHarness h;
        h.settingsControl<QSpinBox>("checkThresholdSpin")->setValue(70);
        h.settingsControl<QSpinBox>("doubtfulThresholdSpin")->setValue(75); // takes the check threshold along
        QCOMPARE(h.find<QSpinBox>("checkThresholdSpin")->value(), 75);
        h.window->close();

        auto next = std::make_unique<MainWindow>(h.services);
        next->findChild<QTabWidget*>(QStringLiteral("pageTabs"))
            ->setCurrentWidget(next->findChild<QWidget*>(QStringLiteral("settingsPage")));
        QCOMPARE(next->findChild<QSpinBox*>(QStringLiteral("doubtfulThresholdSpin"))->value(), 75);
        QCOMPARE(next->findChild<QSpinBox*>(QStringLiteral("checkThresholdSpin"))->value(), 75);
    }
};

// QTEST_MAIN builds the application object and runs the slots.
QTEST_MAIN(ReviewTest)
#include "ReviewTest.moc"
