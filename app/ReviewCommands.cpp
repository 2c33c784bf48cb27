// Review by confidence: the recognised words coloured by how sure the recogniser was, and moving
// to the next turn it doubted.
#include "TformQuillet.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBlock>
#include <QToolButton>

namespace {

struct BandLook {
    QColor light;
    QColor dark;
};

// Legible on the light and on the dark palette; doubtful words are underlined as well, so that the
// band does not rest on colour alone.
const BandLook doubtfulLook{QColor(0xb0, 0x00, 0x20), QColor(0xff, 0x8a, 0x80)};
const BandLook checkLook{QColor(0x8a, 0x4b, 0x00), QColor(0xff, 0xd1, 0x80)};

} // namespace

QWidget* TformQuillet::buildReviewSettings() {
    auto* group = new QGroupBox(QStringLiteral("Review by confidence"));
    group->setObjectName(QStringLiteral("gbReview"));
    const QString doubtfulCaption = QStringLiteral("Doubtful below confidence (%)");
    const QString checkCaption = QStringLiteral("Check below confidence (%)");
    sbDoubtful = new QSpinBox;
    sbDoubtful->setObjectName(QStringLiteral("sbDoubtful"));
    sbDoubtful->setAccessibleName(doubtfulCaption);
    sbDoubtful->setRange(0, 100);
    sbDoubtful->setValue(defaultDoubtfulThreshold);
    sbCheck = new QSpinBox;
    sbCheck->setObjectName(QStringLiteral("sbCheck"));
    sbCheck->setAccessibleName(checkCaption);
    sbCheck->setRange(0, 100);
    sbCheck->setValue(defaultCheckThreshold);
    auto* form = new QFormLayout(group);
    form->addRow(doubtfulCaption, sbDoubtful);
    form->addRow(checkCaption, sbCheck);
    // The check band lies above the doubtful one: moving one threshold past the other takes it along.
    connect(sbDoubtful, &QSpinBox::valueChanged, this, [this](int value) {
        if (sbCheck->value() < value)
            sbCheck->setValue(value);
        thresholdsChanged();
    });
    connect(sbCheck, &QSpinBox::valueChanged, this, [this](int value) {
        if (sbDoubtful->value() > value)
            sbDoubtful->setValue(value);
        thresholdsChanged();
    });
    return group;
}

void TformQuillet::thresholdsChanged() {
    if (!documentOpen_) {
        doubtful_ = DoubtfulTurns();
        return;
    }
    runCommand(
        workspace.doc.fileName,
        [&] {
            doubtful_.setThresholds(workspace.doc, sbDoubtful->value(), sbCheck->value());
            if (workspace.hasShownTurn())
                displayTurn(workspace.showTurn(), true);
        },
        Reach::Content);
}

void TformQuillet::loadReviewSettings(QSettings& settings) {
    sbDoubtful->setValue(settings.value(QStringLiteral("review/doubtful"), defaultDoubtfulThreshold).toInt());
    sbCheck->setValue(settings.value(QStringLiteral("review/check"), defaultCheckThreshold).toInt());
}

void TformQuillet::saveReviewSettings(QSettings& settings) {
    settings.setValue(QStringLiteral("review/doubtful"), sbDoubtful->value());
    settings.setValue(QStringLiteral("review/check"), sbCheck->value());
}

void TformQuillet::rebuildReviewIndex() {
    doubtful_.setThresholds(workspace.doc, sbDoubtful->value(), sbCheck->value());
    alignmentCosts_.clear();
}

void TformQuillet::colourRecognisedWords(const TurnDetails& details) {
    recognisedSpans_.clear();

    // Where each word stands in the recognition text, found in order.
    const QString text = meHerkenning->toPlainText();
    int from = 0;
    for (const TurnDetails::WordRow& word : details.recognisedWords) {
        const int at = word.text.isEmpty() ? -1 : int(text.indexOf(word.text, from));
        recognisedSpans_.push_back({at, at < 0 ? 0 : int(word.text.size()), word.startMs});
        if (at >= 0)
            from = at + int(word.text.size());
    }

    QList<QTextEdit::ExtraSelection> selections;
    if (doubtful_.hasConfidences() && workspace.hasShownTurn()) {
        const bool dark = palette().color(QPalette::Base).lightness() < 128;
        const std::vector<ConfidenceBand> bands = doubtful_.wordBands(*workspace.doc.currentTurn);
        for (std::size_t i = 0; i < bands.size() && int(i) < sgWoorden->rowCount(); ++i) {
            if (bands[i] == ConfidenceBand::Normal)
                continue;
            const bool isDoubtful = bands[i] == ConfidenceBand::Doubtful;
            const QColor colour =
                (isDoubtful ? doubtfulLook : checkLook).*(dark ? &BandLook::dark : &BandLook::light);
            for (int column = 0; column < 2; ++column) {
                QTableWidgetItem* item = sgWoorden->item(int(i), column);
                item->setForeground(colour);
                QFont font = item->font();
                font.setUnderline(isDoubtful);
                font.setBold(isDoubtful);
                item->setFont(font);
            }
            const WordSpan& span = recognisedSpans_[i];
            if (span.start < 0)
                continue;
            QTextEdit::ExtraSelection selection;
            selection.cursor = QTextCursor(meHerkenning->document());
            selection.cursor.setPosition(span.start);
            selection.cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
            selection.format.setForeground(colour);
            if (isDoubtful) {
                selection.format.setFontUnderline(true);
                selection.format.setFontWeight(QFont::Bold);
            }
            selections << selection;
        }
    }
    meHerkenning->setExtraSelections(selections);
}

void TformQuillet::refreshReviewFooter() {
    if (!workspace.hasShownTurn()) {
        laReview->clear();
        return;
    }
    const int turn = workspace.doc.turnIndex;
    QStringList parts;
    if (doubtful_.hasConfidences() && turn < doubtful_.turnCount())
        parts << QStringLiteral("%1 doubtful words").arg(doubtful_.doubtfulCount(turn));
    if (std::size_t(turn) < alignmentCosts_.size() && alignmentCosts_[std::size_t(turn)] >= 0)
        parts << QStringLiteral("alignment cost %1").arg(alignmentCosts_[std::size_t(turn)]);
    laReview->setText(parts.join(QStringLiteral("  ·  ")));
}

void TformQuillet::moveToDoubtful(bool forward) {
    if (!documentOpen_ || !workspace.hasShownTurn())
        return;
    if (!doubtful_.hasConfidences()) {
        Label1->setText(QStringLiteral("No confidences in this transcript"));
        return;
    }
    const int from = workspace.doc.turnIndex;
    const int target = forward ? doubtful_.nextDoubtful(from) : doubtful_.previousDoubtful(from);
    if (target < 0) {
        Label1->setText(QStringLiteral("No doubtful words in this transcript"));
        return;
    }
    showTurnAt(target);
    Label1->setText(
        QStringLiteral("Turn %1: %2 doubtful words").arg(target + 1).arg(doubtful_.doubtfulCount(target)));
}

int TformQuillet::recognisedWordAt(int position) const {
    for (std::size_t i = 0; i < recognisedSpans_.size(); ++i) {
        const WordSpan& span = recognisedSpans_[i];
        if (span.start >= 0 && position >= span.start && position <= span.start + span.length)
            return int(i);
    }
    return -1;
}

void TformQuillet::playFromWord(int index) {
    if (index < 0 || std::size_t(index) >= recognisedSpans_.size())
        return;
    playFromMs(recognisedSpans_[std::size_t(index)].startMs);
}
