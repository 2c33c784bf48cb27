/*
 * Draws one turn of a recording as a strip: a cached image holds the background, word bands, the
 * sound's peaks and the dimmed context, and each paint draws the playhead, the drag selection and
 * the focus frame over it. Callers feed it through showTurn, showWords, the peak calls and
 * showPosition. Changes to the cached picture go through invalidate, while playhead and selection
 * changes only repaint. msAt and xAt map between pixels and times over window_, which showTurn
 * sets, so nothing lines up until a turn is shown. Mouse and keys never move the playhead
 * themselves; they emit playFromRequested, stretchRequested or moveRequested, and the owner
 * answers with showPosition.
 */
#include "parts/WaveformStrip.h"

#include "parts/ConfidenceColours.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>

namespace {

constexpr int labelHeight = 16; // the band of the words' texts along the top

// Lightness runs from 0 to 255, so a window colour below the middle counts as dark; this picks the
// playhead's red and the confidence colours.
bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

// A screen reader reads the strip as a slider over the turn: its value the playback position in ms.
class WaveformAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // Registered as a Slider, so assistive tools look for the value interface handed out below.
    explicit WaveformAccessible(WaveformStrip* strip) : QAccessibleWidget(strip, QAccessible::Slider) {}

    WaveformStrip* strip() const { return static_cast<WaveformStrip*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QString::number(strip()->position());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return QVariant::fromValue(qlonglong(strip()->position())); }
    // Setting the value moves nothing here: it emits moveRequested, and the playhead moves only
    // when the owner answers with showPosition.
    void setCurrentValue(const QVariant& value) override {
        Q_EMIT strip()->moveRequested(value.toLongLong());
    }
    // The range is the turn itself, not the wider shown window, though keys and clicks clamp to
    // the window.
    QVariant maximumValue() const override { return QVariant::fromValue(qlonglong(strip()->turnEndMs())); }
    QVariant minimumValue() const override { return QVariant::fromValue(qlonglong(strip()->turnStartMs())); }
    QVariant minimumStepSize() const override { return QVariant::fromValue(qlonglong(waveformKeyStepMs)); }
};

// Qt asks each installed factory by class name; returning nullptr for any other object leaves it
// to the other factories.
QAccessibleInterface* waveformAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("WaveformStrip") && object && object->isWidgetType())
        return new WaveformAccessible(static_cast<WaveformStrip*>(object));
    return nullptr;
}

} // namespace

WaveformStrip::WaveformStrip(QWidget* parent) : QWidget(parent) {
    // A function-local static runs its initialiser once per process, so the factory is installed
    // by the first strip made and never again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(waveformAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("waveformStrip"));
    setAccessibleName(QStringLiteral("Waveform"));
    setAccessibleDescription(QStringLiteral("Playback position"));
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers every pixel with the still image, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(QStringLiteral("Click to play from there, drag to play a stretch; "
                              "Left and Right move the playhead, Space plays from it"));
}

QSize WaveformStrip::sizeHint() const {
    return {400, 84};
}

QSize WaveformStrip::minimumSizeHint() const {
    return {100, 84};
}

// A reversed pair becomes a zero-length turn at startMs. The window fixes the time-to-pixel
// mapping for everything drawn, and an old selection is dropped because its times belong to the
// old window.
void WaveformStrip::showTurn(std::int64_t startMs, std::int64_t endMs) {
    hasTurn_ = true;
    startMs_ = startMs;
    endMs_ = std::max(startMs, endMs);
    window_ = waveformWindow(startMs_, endMs_);
    selectionFromMs_ = selectionToMs_ = -1;
    invalidate();
}

// Bands pair with words by index: words beyond the bands get Normal and extra bands are ignored,
// so three words and two bands give the third word Normal.
void WaveformStrip::showWords(const QVector<TurnDetails::WordRow>& words,
                              const std::vector<ConfidenceBand>& bands) {
    words_.clear();
    words_.reserve(std::size_t(words.size()));
    for (qsizetype i = 0; i < words.size(); ++i) {
        const ConfidenceBand band =
            std::size_t(i) < bands.size() ? bands[std::size_t(i)] : ConfidenceBand::Normal;
        words_.push_back({words[i].text, words[i].startMs, words[i].endMs, band});
    }
    invalidate();
}

// Peaks and the no-peaks line are left as they are; only startPeaks and showNoPeaks replace them.
void WaveformStrip::clearTurn() {
    hasTurn_ = false;
    words_.clear();
    positionMs_ = -1;
    selectionFromMs_ = selectionToMs_ = -1;
    invalidate();
}

void WaveformStrip::startPeaks(std::int64_t expectedPairs) {
    peaks_ = PeakList();
    // Reserved whole, so that growing never holds twice the peaks of a long recording.
    peaks_.reserve(std::size_t(std::clamp<std::int64_t>(expectedPairs, 0, std::int64_t(1) << 23)));
    noPeaksReason_.clear();
    invalidate();
}

void WaveformStrip::appendPeaks(const PeakList& pairs) {
    const auto firstNew = std::int64_t(peaks_.size());
    peaks_.insert(peaks_.end(), pairs.begin(), pairs.end());
    const std::int64_t lastNew = std::int64_t(peaks_.size());
    // Only pairs inside the shown stretch change the picture.
    const std::int64_t shownFrom = window_.fromMs * peakPairsPerSecond / 1000;
    // The +1 takes in the pair holding window_.toMs itself, which integer division would cut off.
    const std::int64_t shownTo = window_.toMs * peakPairsPerSecond / 1000 + 1;
    // The new pairs fill indices [firstNew, lastNew); only an overlap with [shownFrom, shownTo)
    // repaints, and never while no turn is shown, since the still image then has no sound.
    if (hasTurn_ && firstNew < shownTo && lastNew > shownFrom)
        invalidate();
}

void WaveformStrip::showNoPeaks(const QString& why) {
    peaks_ = PeakList();
    noPeaksReason_ = why;
    invalidate();
}

void WaveformStrip::showPosition(std::int64_t ms) {
    // The same position has nothing to repaint or announce.
    if (ms == positionMs_)
        return;
    const int before = xAt(positionMs_);
    positionMs_ = ms;
    const int after = xAt(positionMs_);
    // Only the columns of the old and the new playhead are drawn again.
    update(QRect(before - 2, 0, 5, height()));
    update(QRect(after - 2, 0, 5, height()));
    // The value-change event is built and sent only while an assistive tool is listening.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, QVariant::fromValue(qlonglong(ms)));
        QAccessible::updateAccessibility(&event);
    }
}

std::int64_t WaveformStrip::msAt(int x) const {
    const std::int64_t span = window_.toMs - window_.fromMs;
    // A zero width would divide by zero, so every point maps to the window start.
    if (width() <= 0)
        return window_.fromMs;
    // Linear over window_: with the window 10000 to 20000 ms and width 400, x = 100 gives 10000 +
    // 100 * 10000 / 400 = 12500.
    return window_.fromMs + std::int64_t(x) * span / width();
}

int WaveformStrip::xAt(std::int64_t ms) const {
    const std::int64_t span = window_.toMs - window_.fromMs;
    // An empty window would divide by zero; every time then maps to x = 0.
    if (span <= 0)
        return 0;
    // The inverse of msAt, truncating: 12500 ms in the window above gives 2500 * 400 / 10000 =
    // 100. Times outside the window give x below 0 or past width(), which the painter clips.
    return int((ms - window_.fromMs) * width() / span);
}

std::int64_t WaveformStrip::clampToWindow(std::int64_t ms) const {
    return std::clamp(ms, window_.fromMs, window_.toMs);
}

// Marks the still image stale and schedules a paint; the image is rebuilt in the next paintEvent,
// so several changes in a row cost one redraw.
void WaveformStrip::invalidate() {
    stillValid_ = false;
    update();
}

// No update call: Qt repaints a resized widget anyway, and paintEvent then rebuilds the image at
// the new size.
void WaveformStrip::resizeEvent(QResizeEvent* event) {
    stillValid_ = false;
    QWidget::resizeEvent(event);
}

// Colours, text size and the disabled look are all baked into the still image.
void WaveformStrip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::EnabledChange)
        stillValid_ = false;
    QWidget::changeEvent(event);
}

void WaveformStrip::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    // Also rebuilt when the device pixel ratio changes the pixel size, as on a 2x screen, where
    // 400 by 84 becomes 800 by 168.
    if (!stillValid_ || still_.size() != size() * ratio)
        drawStill(ratio);
    QPainter painter(this);
    painter.drawImage(0, 0, still_);
    // With no turn only the background is shown, not even the focus frame.
    if (!hasTurn_)
        return;
    const QPalette& pal = palette();
    // Only a non-empty selection is drawn, translucent so the sound shows through, and at least 1
    // px wide.
    if (selectionFromMs_ >= 0 && selectionToMs_ > selectionFromMs_) {
        QColor selection = pal.color(QPalette::Highlight);
        selection.setAlpha(70);
        const int left = xAt(selectionFromMs_);
        painter.fillRect(QRect(left, 0, std::max(1, xAt(selectionToMs_) - left), height()), selection);
    }
    if (positionMs_ >= 0) {
        const int x = xAt(positionMs_);
        painter.fillRect(QRect(x - 1, 0, 2, height()),
                         isDark(pal) ? QColor(0xff, 0x60, 0x60) : QColor(0xd0, 0, 0));
    }
    if (hasFocus()) {
        painter.setPen(QPen(pal.color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // Shrunk by one pixel so the 1 px pen's right and bottom edges fall inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void WaveformStrip::drawStill(qreal ratio) {
    if (still_.size() != size() * ratio)
        still_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, painters on the image work in logical pixels like the widget, while
    // drawSound writes device pixels directly.
    still_.setDevicePixelRatio(ratio);
    // Set before the early return, so a turnless strip is not redrawn until something changes.
    stillValid_ = true;
    const QPalette& pal = palette();
    {
        QPainter painter(&still_);
        painter.fillRect(rect(), pal.color(QPalette::Base));
        if (!hasTurn_)
            return;
        paintWords(painter, height());
        painter.setPen(QPen(pal.color(QPalette::Mid), 1));
        const int middle = labelHeight + (height() - labelHeight) / 2;
        painter.drawLine(0, middle, width(), middle);
    }
    drawSound();

    QPainter painter(&still_);
    // The context before and after the turn, dimmed.
    QColor dim = pal.color(QPalette::Window);
    dim.setAlpha(170);
    const int startX = xAt(startMs_);
    const int endX = xAt(endMs_);
    // Widths are clamped at 0 for turn edges that fall outside the strip.
    painter.fillRect(QRect(0, 0, std::max(0, startX), height()), dim);
    painter.fillRect(QRect(endX, 0, std::max(0, width() - endX), height()), dim);
    painter.setPen(QPen(pal.color(QPalette::Text), 1));
    painter.drawLine(startX, 0, startX, height());
    painter.drawLine(endX, 0, endX, height());

    if (!noPeaksReason_.isEmpty()) {
        painter.setFont(font());
        // The line sits below the label band, elided to the width less a 4 px margin on each side.
        painter.drawText(rect().adjusted(4, labelHeight, -4, 0), Qt::AlignCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(noPeaksReason_, Qt::ElideRight, width() - 8));
    }
}

// One column of pixels is the lowest and highest of the pairs under it. They are set straight into
// the picture: line by line through a painter, a strip of long turns would take milliseconds.
void WaveformStrip::drawSound() {
    if (peaks_.empty())
        return;
    const int columns = still_.width();
    // Rows are device pixels, so the label band is scaled by the ratio before the sound starts
    // below it.
    const int top = int(labelHeight * still_.devicePixelRatio());
    const int bottom = still_.height() - 1;
    const int middle = top + (bottom - top) / 2;
    // Maps a 16-bit sample onto half the sound band. At ratio 1 and height 84: top 16, bottom 83,
    // middle 49, scale 33.5 / 32768, so a high of 32767 lands on row 16 and a low of -32768 on row
    // 83.
    const double scale = ((bottom - top) / 2.0) / 32768.0;
    // Premultiplied to match the image format, since the value is written as is.
    const QRgb colour = qPremultiply(palette().color(QPalette::Highlight).rgba());
    uchar* bits = still_.bits();
    const qsizetype stride = still_.bytesPerLine();
    const auto available = std::int64_t(peaks_.size());
    const std::int64_t span = window_.toMs - window_.fromMs;
    for (int x = 0; x < columns; ++x) {
        // Column x covers [fromMs, toMs) of the window; 400 columns over 10000 ms cover 25 ms
        // each.
        const std::int64_t fromMs = window_.fromMs + std::int64_t(x) * span / columns;
        const std::int64_t toMs = window_.fromMs + std::int64_t(x + 1) * span / columns;
        const std::int64_t first = fromMs * peakPairsPerSecond / 1000;
        // At least one pair per column, so columns narrower than a pair repeat it, and never past
        // the pairs that have arrived.
        const std::int64_t last = std::min(available, std::max(first + 1, toMs * peakPairsPerSecond / 1000));
        // Once a column starts beyond the arrived pairs, so do all columns to its right; they stay
        // blank while peaks are still coming.
        if (first >= available)
            break;
        std::int16_t low = peaks_[std::size_t(first)].low;
        std::int16_t high = peaks_[std::size_t(first)].high;
        for (std::int64_t p = first + 1; p < last; ++p) {
            low = std::min(low, peaks_[std::size_t(p)].low);
            high = std::max(high, peaks_[std::size_t(p)].high);
        }
        const int from = std::clamp(middle - int(std::lround(high * scale)), top, bottom);
        const int to = std::clamp(middle - int(std::lround(low * scale)), top, bottom);
        // Rows run from the high's row down to the low's, both clamped to the sound band.
        for (int y = from; y <= to; ++y)
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = colour;
    }
}

void WaveformStrip::paintWords(QPainter& painter, int stripHeight) {
    const QPalette& pal = palette();
    const bool dark = isDark(pal);
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    // Single words: laid out without shaping, which is most of the cost of drawing a turn anew.
    font.setStyleStrategy(QFont::PreferNoShaping);
    QFont underlined = font;
    underlined.setUnderline(true);
    const QFontMetrics metrics(font);
    // Centres the text in the label band: with a metrics height of 14 and an ascent of 11, the
    // baseline is (16 - 14) / 2 + 11 = 12.
    const int baseline = (labelHeight - metrics.height()) / 2 + metrics.ascent();
    // Boundaries are gathered and drawn in one call after all words, so they lie over every tint;
    // up to 256 of them need no heap allocation.
    QVarLengthArray<QLine, 256> boundaries;
    painter.setFont(font);
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const Word& word = words_[i];
        const int left = xAt(word.startMs);
        // At least 1 px, so a word with no duration still gets a span.
        const int right = std::max(left + 1, xAt(word.endMs));
        // A word's text may run on over the pause after it, up to where the next word starts.
        const int textRight =
            i + 1 < words_.size() ? std::max(right, xAt(words_[i + 1].startMs)) : std::max(right, width());
        boundaries.append(QLine(left, 0, left, stripHeight));
        QColor textColour = pal.color(QPalette::Text);
        // Other bands tint the word's own span, not the room its text runs on into.
        if (word.band != ConfidenceBand::Normal) {
            const QColor colour = confidenceColour(word.band, dark);
            QColor tint = colour;
            tint.setAlpha(45);
            const QRect span(left, 0, right - left, stripHeight);
            painter.fillRect(span, tint);
            if (word.band == ConfidenceBand::Doubtful) {
                QColor hatch = colour;
                hatch.setAlpha(110);
                painter.fillRect(span, QBrush(hatch, Qt::BDiagPattern));
            }
            textColour = colour;
        }
        // The text starts 2 px in, and one more pixel keeps it off the next boundary.
        const int room = textRight - left - 3;
        QString text = word.text;
        if (metrics.horizontalAdvance(text) > room)
            text = metrics.elidedText(text, Qt::ElideRight, room);
        // Nothing is drawn when eliding leaves nothing or only the ellipsis, so very narrow words
        // carry no label.
        if (text.isEmpty() || text == QStringLiteral("…"))
            continue;
        // Doubtful words are underlined, so that the band does not rest on colour alone.
        if (word.band == ConfidenceBand::Doubtful)
            painter.setFont(underlined);
        painter.setPen(textColour);
        painter.drawText(QPoint(left + 2, baseline), text);
        // The plain font comes back so the following words are not underlined.
        if (word.band == ConfidenceBand::Doubtful)
            painter.setFont(font);
    }
    QColor boundary = pal.color(QPalette::Mid);
    painter.setPen(QPen(boundary, 1));
    painter.drawLines(boundaries.constData(), int(boundaries.size()));
}

void WaveformStrip::mousePressEvent(QMouseEvent* event) {
    // Other buttons, and any press with no turn, go to QWidget, and no drag starts.
    if (event->button() != Qt::LeftButton || !hasTurn_)
        return QWidget::mousePressEvent(event);
    pressed_ = true;
    dragging_ = false;
    pressX_ = event->position().toPoint().x();
}

void WaveformStrip::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_)
        return QWidget::mouseMoveEvent(event);
    const int x = event->position().toPoint().x();
    // Moves within the drag distance keep the press a click; once past it, the drag lasts until
    // release.
    if (!dragging_ && std::abs(x - pressX_) < QApplication::startDragDistance())
        return;
    dragging_ = true;
    // Ordered by min and max, so dragging leftwards gives the same selection as dragging
    // rightwards.
    selectionFromMs_ = clampToWindow(msAt(std::min(x, pressX_)));
    selectionToMs_ = clampToWindow(msAt(std::max(x, pressX_)));
    update();
}

void WaveformStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    // A drag whose selection ended up empty, as when both ends clamp to one window edge, is
    // handled as a click. A real drag leaves its selection shown.
    if (dragging_ && selectionToMs_ > selectionFromMs_) {
        Q_EMIT stretchRequested(selectionFromMs_, selectionToMs_);
        return;
    }
    selectionFromMs_ = selectionToMs_ = -1;
    update();
    Q_EMIT playFromRequested(clampToWindow(msAt(event->position().toPoint().x())), true);
}

void WaveformStrip::keyPressEvent(QKeyEvent* event) {
    // Keys with any modifier, and any key while no turn is shown, go to QWidget.
    if (!hasTurn_ || event->modifiers() != Qt::NoModifier)
        return QWidget::keyPressEvent(event);
    // With the playhead hidden, keys act from the turn's start.
    const std::int64_t from = positionMs_ >= 0 ? positionMs_ : startMs_;
    switch (event->key()) {
    case Qt::Key_Left:
        Q_EMIT moveRequested(clampToWindow(from - waveformKeyStepMs));
        return;
    case Qt::Key_Right:
        Q_EMIT moveRequested(clampToWindow(from + waveformKeyStepMs));
        return;
    case Qt::Key_Space:
        Q_EMIT playFromRequested(clampToWindow(from), false);
        return;
    default:
        return QWidget::keyPressEvent(event);
    }
}

// The focus frame is painted only while focused, so gaining or losing focus repaints the strip.
void WaveformStrip::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void WaveformStrip::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}
