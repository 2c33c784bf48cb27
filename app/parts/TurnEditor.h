#pragma once

#include "document/TurnView.h"
#include "parts/SpellingHighlighter.h"
#include "review/ConfidenceBand.h"
#include "review/RecognisedWordSpans.h"

#include <QSplitter>
#include <vector>

class PlaybackBar;
class WaveformStrip;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;
struct PlaybackLook;

// The right half of the "Memo" page: the recogniser's text of the turn above, and below it the
// speaker bar, the transcription editor, the turn's waveform, the playback bar and the turn's review
// count. The rules
// of editing are the core's; the editor only holds the text the user types.
class TurnEditor : public QSplitter {
    Q_OBJECT

public:
    TurnEditor(PlaybackBar* playbackBar, WaveformStrip* waveformStrip, QWidget* parent = nullptr);

    void showTurn(const TurnDetails& details);
    // A document without turns: nothing to show and nothing to edit.
    void clear();
    void showSpeaker(const QString& speaker);
    void showReview(const QString& review);
    void showPlaybackLook(const PlaybackLook& look);
    // Marks the doubtful and check words of the recognition text; bands is empty without
    // confidences.
    void colourRecognisedWords(const QVector<TurnDetails::WordRow>& words,
                               const std::vector<ConfidenceBand>& bands);
    void setExpertView(bool expert);
    void setEditorFont(int size);
    // Before the menu shows, editorMenuRequested says where in the text it was asked for.
    void setEditorMenu(QMenu* menu);
    // Shows a menu where the caret is, as the keyboard's way to a menu of the editor's.
    void popUpAtCaret(QMenu* menu);
    void setSpeakerMenu(QMenu* menu);

    // ---- the transcription editor
    QPlainTextEdit* transcriptionEdit() const { return transcriptionEdit_; }
    QToolButton* speakerButton() const { return speakerButton_; }
    QPlainTextEdit* recognitionView() const { return recognitionView_; }
    QString text() const;
    // A turn's text from the document, shown with the editor's line breaks.
    void setText(const QString& documentText);
    // The result of one of the core's editing commands.
    void applyEdit(const QString& text, int caret, bool keepScroll);
    // One edit, so that one undo takes it back.
    void insertAtCaret(const QString& text);
    int caret() const;
    void setCaret(int position);
    QString selectedText() const;
    // Replaces a stretch of the text as one edit of the editor's, which one undo takes back.
    void replaceText(int start, int length, const QString& text);
    // Selects a stretch of the text, the caret at its end, and brings it into sight.
    void selectText(int start, int length);
    int selectionStart() const;
    int selectionEnd() const;

    // ---- spelling: which words are underlined, as the core says
    void setSpellingMarks(SpellingHighlighter::MarkedWords markedWords);
    // After the rules changed (a word added to the dictionary, or ignored).
    void refreshSpellingMarks();

Q_SIGNALS:
    // The user changed the text: typing, pasting, dropping, undoing.
    void edited();
    // A click on a word of the recognition text: where the word starts in the recording.
    void recognisedWordClicked(std::int32_t startMs);
    // The editor's menu is about to show, asked for at this position of the text.
    void editorMenuRequested(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setTextSilently(const QString& text);
    void refreshRecognition();

    QPlainTextEdit* recognitionView_ = nullptr;
    QFrame* speakerBar_ = nullptr;
    QToolButton* speakerButton_ = nullptr;
    QLabel* speakerLabel_ = nullptr;
    QPlainTextEdit* transcriptionEdit_ = nullptr;
    QLabel* reviewLabel_ = nullptr;
    SpellingHighlighter* spellingHighlighter_ = nullptr;
    bool settingText_ = false;
    bool expertView_ = false;
    // The shown turn's recognition, kept for the expert view.
    QString recognition_;
    QVector<TurnDetails::WordRow> recognisedWords_;
    std::vector<ConfidenceBand> bands_;
    bool recognitionShown_ = false;             // recognition_ is the view's text
    std::vector<RecognisedWordSpan> wordSpans_; // where recognisedWords_ stand in the view
};
