/*
 * Builds and drives the turn editor: a vertical splitter with the recognition view on top and,
 * below it, the speaker bar, the transcription editor, the waveform strip and the playback bar.
 * The transcription text is set through setTextSilently, so the edited signal fires only for
 * changes the user makes. The recognition text and its confidence colours are cached in
 * recognition_, recognisedWords_ and bands_, and are put into the view only while the expert view
 * is on. Clicks on recognised words are caught by an event filter on the recognition view's
 * viewport and turned into recording times.
 */
#include "parts/TurnEditor.h"

#include "document/EditorText.h"
#include "parts/ConfidenceColours.h"
#include "parts/PlaybackBar.h"
#include "parts/WaveformStrip.h"
#include "parts/WidgetHelpers.h"
#include "playback/TurnPlayback.h"

#include <QAccessible>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A head and shoulders: the picture of the speaker button.
QIcon speakerIcon() {
    // A 64×64 transparent canvas: the head is a 24-pixel circle centred at x 32 (20 + 12), and the
    // shoulders are a curve from x 8 to x 56, also centred on 32.
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x37, 0x47, 0x4f));
    painter.drawEllipse(QRectF(20, 6, 24, 24));
    QPainterPath body;
    body.moveTo(8, 62);
    body.cubicTo(8, 38, 56, 38, 56, 62);
    body.closeSubpath();
    painter.drawPath(body);
    return QIcon(pixmap);
}

} // namespace

TurnEditor::TurnEditor(PlaybackBar* playbackBar, WaveformStrip* waveformStrip, QWidget* parent)
    : QSplitter(Qt::Vertical, parent) {
    setObjectName(QStringLiteral("turnEditor"));
    setChildrenCollapsible(false);
    recognitionView_ = named(new QPlainTextEdit, "recognitionView", QStringLiteral("Recognition"));
    recognitionView_->setReadOnly(false);
    recognitionView_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves the focus on rather than inserting a tab character.
    recognitionView_->setTabChangesFocus(true);
    // Mouse events of a plain text edit arrive at its viewport, so the filter watches the
    // viewport, not the edit itself.
    recognitionView_->viewport()->installEventFilter(this);

    auto* lower = new QWidget;
    speakerBar_ = named(new QFrame, "speakerBar", QStringLiteral("Speaker bar"));
    speakerBar_->setAutoFillBackground(true);
    speakerBar_->setFrameShape(QFrame::StyledPanel);
    speakerButton_ = makeToolButton("speakerButton", QStringLiteral("Speaker of this turn"));
    speakerButton_->setIcon(speakerIcon());
    // A press opens the speaker menu at once; the button has no separate click action.
    speakerButton_->setPopupMode(QToolButton::InstantPopup);
    speakerButton_->setToolTip(QStringLiteral("Speaker of this turn"));
    // The menu of the picture opens from the keyboard as a context menu does.
    speakerButton_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(speakerButton_, &QWidget::customContextMenuRequested, speakerButton_, &QToolButton::showMenu);
    speakerLabel_ = named(new QLabel, "speakerLabel");
    speakerLabel_->setTextFormat(Qt::PlainText); // a text of the file's, never markup
    speakerLabel_->setAccessibleDescription(QStringLiteral("Speaker"));
    QFont speakerFont = speakerLabel_->font();
    speakerFont.setBold(true);
    speakerLabel_->setFont(speakerFont);
    auto* barLayout = new QHBoxLayout(speakerBar_);
    barLayout->setContentsMargins(4, 2, 4, 2);
    barLayout->addWidget(speakerButton_);
    barLayout->addWidget(speakerLabel_, 1);

    transcriptionEdit_ = named(new QPlainTextEdit, "transcriptionEdit", QStringLiteral("Transcription"));
    transcriptionEdit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    transcriptionEdit_->setTabChangesFocus(true);
    // Text put in through setTextSilently raises settingText_, so loading a turn or applying a
    // core edit does not report itself back as a user edit.
    connect(transcriptionEdit_, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_)
            Q_EMIT edited();
    });

    // The highlighter takes the editor's document as its parent, so it lives as long as that
    // document.
    spellingHighlighter_ = new SpellingHighlighter(transcriptionEdit_->document());

    reviewLabel_ = named(new QLabel, "turnReviewLabel");

    reviewLabel_->setTextFormat(Qt::PlainText); // a text of the file's, never markup
    reviewLabel_->setAccessibleDescription(QStringLiteral("Review of this turn"));

    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(speakerBar_);
    lowerLayout->addWidget(transcriptionEdit_, 1);
    lowerLayout->addWidget(waveformStrip);
    // The playback bar's position slider sits under the waveform, apart from the bar itself, which
    // goes into the footer below.
    lowerLayout->addWidget(playbackBar->positionSlider());
    // The review of the turn stays legible when there is no recording to play.
    auto* footer = new QHBoxLayout;
    footer->addWidget(playbackBar, 1);
    footer->addWidget(reviewLabel_);
    lowerLayout->addLayout(footer);

    addWidget(recognitionView_);
    addWidget(lower);
    // Handle 1 is the divider between the recognition view and the lower part; setExpertView hides
    // it along with the view.
    handle(1)->setObjectName(QStringLiteral("recognitionHandle"));
}

void TurnEditor::setEditorMenu(QMenu* menu) {
    transcriptionEdit_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context, so the connection ends when the menu is destroyed. The
    // position is signalled before the popup, so receivers can fit the menu's entries to that
    // point of the text.
    connect(transcriptionEdit_, &QWidget::customContextMenuRequested, menu, [this, menu](const QPoint& at) {
        Q_EMIT editorMenuRequested(transcriptionEdit_->cursorForPosition(at).position());
        menu->popup(transcriptionEdit_->viewport()->mapToGlobal(at));
    });
}

void TurnEditor::popUpAtCaret(QMenu* menu) {
    // The menu opens under the caret's line, the caret rectangle's bottom-left mapped to screen
    // coordinates.
    menu->popup(transcriptionEdit_->viewport()->mapToGlobal(transcriptionEdit_->cursorRect().bottomLeft()));
}

void TurnEditor::setSpeakerMenu(QMenu* menu) {
    speakerButton_->setMenu(menu);
}

void TurnEditor::showTurn(const TurnDetails& details) {
    setText(details.transcription);
    // A new turn drops the previous turn's words and bands, and clearing recognitionShown_ makes
    // refreshRecognition load the new recognition text rather than colour the old one.
    recognition_ = details.recognition;
    recognisedWords_.clear();
    bands_.clear();
    recognitionShown_ = false;
    refreshRecognition();
    speakerLabel_->setText(details.speaker);
    transcriptionEdit_->setEnabled(true);
}

void TurnEditor::clear() {
    setText(QString());
    recognition_.clear();
    recognisedWords_.clear();
    bands_.clear();
    recognitionShown_ = false;
    refreshRecognition();
    speakerLabel_->clear();
    // With no turn, the editor is disabled so that nothing can be typed into an empty document.
    transcriptionEdit_->setEnabled(false);
}

void TurnEditor::showSpeaker(const QString& speaker) {
    speakerLabel_->setText(speaker);
}

void TurnEditor::showReview(const QString& review) {
    reviewLabel_->setText(review);
}

void TurnEditor::showPlaybackLook(const PlaybackLook& look) {
    QPalette palette = speakerBar_->palette();
    // Red while the turn plays, gold when it stopped.
    palette.setColor(QPalette::Window, look.playing ? QColor(0xFF, 0x00, 0x00) : QColor(0xFF, 0xD7, 0x00));
    palette.setColor(QPalette::WindowText, Qt::black);
    speakerBar_->setPalette(palette);
    speakerLabel_->setPalette(palette);
    const QString state = look.playing ? QStringLiteral("playing") : QStringLiteral("stopped");
    // The accessibility event is sent only when the state text changes, so repeated calls with the
    // same look do not announce it again.
    if (speakerBar_->accessibleDescription() != state) {
        speakerBar_->setAccessibleDescription(state);
        QAccessibleEvent event(speakerBar_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TurnEditor::colourRecognisedWords(const QVector<TurnDetails::WordRow>& words,
                                       const std::vector<ConfidenceBand>& bands) {
    recognisedWords_ = words;
    bands_ = bands;
    refreshRecognition();
}

// The recognition text is shown in the expert view only; out of sight it is brought up to date when
// the view is shown again, not on every move.
void TurnEditor::refreshRecognition() {
    if (!expertView_)
        return;
    // The text is loaded once per turn. Old extra selections are dropped first because their
    // cursors point into the text being replaced.
    if (!recognitionShown_) {
        recognitionView_->setExtraSelections({});
        recognitionView_->setPlainText(recognition_);
        recognitionShown_ = true;
    }
    // Spans are located afresh against the view's present text, and the eventFilter reads them to
    // map clicks to words.
    wordSpans_ = locateRecognisedWords(recognitionView_->toPlainText(), recognisedWords_);
    const std::vector<ConfidenceBand>& bands = bands_;
    QList<QTextEdit::ExtraSelection> selections;
    // A base colour with lightness under 128 counts as a dark theme, and confidenceColour is asked
    // for the dark variant.
    const bool dark = palette().color(QPalette::Base).lightness() < 128;
    // Only as many words as both lists cover get a colour: with 3 bands and 2 spans, the third
    // band is ignored, and with no bands nothing is coloured.
    for (std::size_t i = 0; i < bands.size() && i < wordSpans_.size(); ++i) {
        const RecognisedWordSpan& span = wordSpans_[i];
        // Normal words keep the plain look, and a word whose span start is negative was not found
        // in the text, so it gets no selection.
        if (bands[i] == ConfidenceBand::Normal || span.start < 0)
            continue;
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(recognitionView_->document());
        selection.cursor.setPosition(span.start);
        selection.cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
        selection.format.setForeground(confidenceColour(bands[i], dark));
        // Doubtful words are also bold and underlined, so they stand out without relying on colour
        // alone.
        if (bands[i] == ConfidenceBand::Doubtful) {
            selection.format.setFontUnderline(true);
            selection.format.setFontWeight(QFont::Bold);
        }
        selections << selection;
    }
    recognitionView_->setExtraSelections(selections);
}

void TurnEditor::setExpertView(bool expert) {
    expertView_ = expert;
    recognitionView_->setVisible(expert);
    handle(1)->setVisible(expert);
    // Switching the expert view on brings the view up to date with whatever turn was shown while
    // it was hidden.
    refreshRecognition();
}

void TurnEditor::setEditorFont(int size) {
    transcriptionEdit_->setFont(editorFont(size));
    recognitionView_->setFont(editorFont(size));
}

bool TurnEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == recognitionView_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* click = static_cast<QMouseEvent*>(event);
        // Only a plain left click counts. A release that ends a drag-selection leaves a selection,
        // so selecting text does not jump the playback.
        if (click->button() == Qt::LeftButton && !recognitionView_->textCursor().hasSelection()) {
            const int position = recognitionView_->cursorForPosition(click->position().toPoint()).position();
            // A negative result means the click was not on any located word.
            const int word = recognisedWordAt(wordSpans_, position);
            if (word >= 0)
                Q_EMIT recognisedWordClicked(wordSpans_[std::size_t(word)].startMs);
        }
    }
    // The event is always passed on, so the view still places the caret and handles the click
    // itself.
    return QSplitter::eventFilter(watched, event);
}

QString TurnEditor::text() const {
    return transcriptionEdit_->toPlainText();
}

void TurnEditor::setTextSilently(const QString& text) {
    settingText_ = true;
    transcriptionEdit_->setPlainText(text);
    // The flag is reset right after, so any later change to the text, even one made by code,
    // reports edited.
    settingText_ = false;
}

void TurnEditor::setText(const QString& documentText) {
    setTextSilently(toEditorText(documentText));
}

void TurnEditor::applyEdit(const QString& text, int caret, bool keepScroll) {
    // Replacing the text resets the scroll bar, so its value is read first and put back when
    // keepScroll asks for it.
    const int scroll = transcriptionEdit_->verticalScrollBar()->value();
    setTextSilently(text);
    setCaret(caret);
    if (keepScroll)
        transcriptionEdit_->verticalScrollBar()->setValue(scroll);
}

void TurnEditor::insertAtCaret(const QString& text) {
    QTextCursor cursor = transcriptionEdit_->textCursor();
    // This goes through the user's cursor with settingText_ down, so it emits edited like typing
    // does.
    cursor.insertText(text);
    transcriptionEdit_->setTextCursor(cursor);
}

int TurnEditor::caret() const {
    return transcriptionEdit_->textCursor().position();
}

void TurnEditor::setCaret(int position) {
    QTextCursor cursor = transcriptionEdit_->textCursor();
    cursor.setPosition(position);
    transcriptionEdit_->setTextCursor(cursor);
}

QString TurnEditor::selectedText() const {
    return transcriptionEdit_->textCursor().selectedText();
}

void TurnEditor::replaceText(int start, int length, const QString& text) {
    QTextCursor cursor(transcriptionEdit_->document());
    // The edit block makes the removal and the insertion one undo step.
    cursor.beginEditBlock();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    cursor.endEditBlock();
    // Setting the cursor leaves the caret just after the inserted text, with no selection.
    transcriptionEdit_->setTextCursor(cursor);
}

void TurnEditor::selectText(int start, int length) {
    QTextCursor cursor = transcriptionEdit_->textCursor();
    cursor.setPosition(start);
    // The anchor stays at start and the caret moves to start + length, so the caret ends at the
    // stretch's end.
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    transcriptionEdit_->setTextCursor(cursor);
    transcriptionEdit_->ensureCursorVisible();
}

int TurnEditor::selectionStart() const {
    return transcriptionEdit_->textCursor().selectionStart();
}

int TurnEditor::selectionEnd() const {
    return transcriptionEdit_->textCursor().selectionEnd();
}

void TurnEditor::setSpellingMarks(SpellingHighlighter::MarkedWords markedWords) {
    // The highlighter rehighlights every block when the callback changes.
    spellingHighlighter_->setMarkedWords(std::move(markedWords));
}

void TurnEditor::refreshSpellingMarks() {
    spellingHighlighter_->rehighlight();
}
