#pragma once

#include "audio/WavePeaks.h"
#include "document/TurnView.h"
#include "playback/TurnStretch.h"
#include "review/ConfidenceBand.h"

#include <QImage>
#include <QWidget>
#include <vector>

// The picture of the shown turn's sound: its stretch of the recording with a second before and
// after it dimmed, the recognised words as boundaries with their texts (the doubtful and check
// words tinted, the doubtful ones hatched and underlined too), and the playhead. A click asks to
// play from there, a drag to play the stretch dragged over; Left and Right move the playhead and
// Space plays from it. It only shows what it is given and says what the user asked for.
class WaveformStrip : public QWidget {
    Q_OBJECT

public:
    explicit WaveformStrip(QWidget* parent = nullptr);

    void showTurn(std::int64_t startMs, std::int64_t endMs);
    void showWords(const QVector<TurnDetails::WordRow>& words, const std::vector<ConfidenceBand>& bands);
    void clearTurn();

    // A recording whose peaks are about to arrive, expectedPairs of them by its length.
    void startPeaks(std::int64_t expectedPairs);
    // The next pairs of the recording, in order from where the last ones ended.
    void appendPeaks(const PeakList& pairs);
    // Instead of the sound, one line: why there is none.
    void showNoPeaks(const QString& why);
    const PeakList& peaks() const { return peaks_; }
    // The line shown instead of the sound; empty when there is sound to show.
    const QString& noPeaksReason() const { return noPeaksReason_; }

    // The playback position; a negative time hides the playhead.
    void showPosition(std::int64_t ms);
    std::int64_t position() const { return positionMs_; }
    std::int64_t turnStartMs() const { return startMs_; }
    std::int64_t turnEndMs() const { return endMs_; }
    // The time at a point of the strip, and back.
    std::int64_t msAt(int x) const;
    int xAt(std::int64_t ms) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // byClick: the mouse asked, and the keyboard's focus goes back to where the user types.
    void playFromRequested(std::int64_t ms, bool byClick);
    void stretchRequested(std::int64_t fromMs, std::int64_t toMs);
    void moveRequested(std::int64_t ms);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Word {
        QString text;
        std::int64_t startMs = 0;
        std::int64_t endMs = 0;
        ConfidenceBand band = ConfidenceBand::Normal;
    };

    void invalidate();
    void drawStill(qreal ratio);
    void drawSound();
    void paintWords(QPainter& painter, int height);
    std::int64_t clampToWindow(std::int64_t ms) const;

    bool hasTurn_ = false;
    std::int64_t startMs_ = 0;
    std::int64_t endMs_ = 0;
    WaveformWindow window_;
    std::vector<Word> words_;
    PeakList peaks_;
    QString noPeaksReason_;
    std::int64_t positionMs_ = -1;
    // A drag: where it started and where it is now, in ms; a selection stays shown after it.
    bool pressed_ = false;
    bool dragging_ = false;
    int pressX_ = 0;
    std::int64_t selectionFromMs_ = -1;
    std::int64_t selectionToMs_ = -1;
    // Everything but the playhead and the selection, drawn again only when it changes.
    QImage still_;
    bool stillValid_ = false;
};
