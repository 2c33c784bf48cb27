#include "document/TranscriptDocument.h"

#include "common/TextRules.h"
#include "document/TurnSplitter.h"

#include <cstring>

namespace {

// Every restructuring step reads turn times; checking them all first means a bad time stops the
// step before it has changed anything, and the error names the turn where the file has it.
void checkTurnTimes(const DialogueElement& dialogue) {
    const int n = dialogue.count();
    for (int i = 0; i < n; ++i) {
        const TurnElement turn = dialogue.item(i);
        (void)turn.startTime();
        (void)turn.endTime();
    }
}

bool hasRecognition(const TurnElement& turn) {
    return bool(turn.node().child("recognition"));
}

// The number values of every word that joining one speaker's turns will move, read before the first
// change: a bad one stops the step with the document unchanged. (The speakers are compared as stored,
// so that this check adds nothing to the tree.)
void checkJoinedWords(const DialogueElement& dialogue) {
    const int n = dialogue.count();
    if (n < 2)
        return;
    const char* previousSpeaker = dialogue.item(0).node().attribute("speakerId").value();
    for (int i = 1; i < n; ++i) {
        const TurnElement turn = dialogue.item(i);
        const char* speaker = turn.node().attribute("speakerId").value();
        if (std::strcmp(speaker, previousSpeaker) == 0 && hasRecognition(turn)) {
            const WordList words = turn.recognition().words();
            const int count = words.count();
            for (int k = 0; k < count; ++k) {
                const WordElement word = words.item(k);
                (void)word.startMs();
                (void)word.endMs();
                (void)word.prob();
            }
        }
        previousSpeaker = speaker;
    }
}

} // namespace

void TranscriptDocument::deleteEmptyTurns() {
    checkTurnTimes(dialogue);
    int n = dialogue.count();
    int i = 0;
    while (i < n) {
        currentTurn = dialogue.item(i);
        const TurnElement turn = *currentTurn;
        if (!trimControl(turn.transcription().utterance()).isEmpty()) {
            ++i;
            continue;
        }
        // The views need at least one turn, so an empty turn that is the only one left stays.
        if (n == 1)
            break;
        const std::int32_t middle =
            std::int32_t(roundHalfEven((double(turn.startTime()) + double(turn.endTime())) / 2.0));
        if (i == 0) {
            dialogue.item(1).setStartTime(middle);
        } else if (i == n - 1) {
            dialogue.item(i - 1).setEndTime(middle);
        } else {
            dialogue.item(i - 1).setEndTime(middle);
            dialogue.item(i + 1).setStartTime(middle);
        }
        dialogue.deleteAt(i);
        --n;
    }
}

void TranscriptDocument::makeTurnPerSpeaker() {
    checkTurnTimes(dialogue);
    TurnSplitter splitter;
    splitter.speakerMarkers = &speakerMarkers;
    int n = dialogue.count();
    int i = 0;
    while (i < n) {
        currentTurn = dialogue.item(i);
        TurnElement turn = *currentTurn;
        const QString text = trimControl(turn.transcription().utterance());
        const QString speaker = turn.speakerId();
        const int c = splitter.split(speaker, text, turn.startTime(), turn.endTime());
        if (c > 1) {
            const auto writePiece = [](TurnElement target, const QString& id, const TurnPiece& piece) {
                target.setId(id);
                target.setSequenceNr(-1);
                target.setStartTime(std::int32_t(piece.startMs));
                target.setEndTime(std::int32_t(piece.endMs));
                target.setSpeakerId(piece.speaker);
                target.transcription().setUtterance(piece.text);
            };
            writePiece(turn, QString::fromUtf16(changedTurnId), splitter.pieces[0]);
            TurnElement previous = turn;
            for (int k = 1; k < c; ++k) {
                TurnElement added = dialogue.insertAfter(previous);
                writePiece(added, QString::fromUtf16(insertedTurnId), splitter.pieces[k]);
                previous = added;
            }
            n += c - 1;
        }
        i += c;
    }
}

void TranscriptDocument::glueSameSpeakers() {
    checkTurnTimes(dialogue);
    checkJoinedWords(dialogue);
    int i = 0;
    while (i < dialogue.count() - 1) {
        TurnElement kept = dialogue.item(i);
        const QString speaker = kept.speakerId();
        // A run of one speaker is gathered in memory and written once, so a long run costs its
        // length and not its length squared.
        QString text;
        QString recognised;
        bool joined = false;
        bool recognitionJoined = false;
        while (i + 1 < dialogue.count()) {
            const TurnElement next = dialogue.item(i + 1);
            if (next.speakerId() != speaker)
                break;
            if (!joined) {
                text = kept.transcription().utterance();
                joined = true;
            }
            kept.setEndTime(next.endTime());
            trimControlInPlace(text);
            text += u' ';
            text += trimControl(next.transcription().utterance());
            // The recognition is joined as gluing two turns joins it.
            if (hasRecognition(next)) {
                const RecognitionElement joinedRecognition = next.recognition();
                if (!recognitionJoined) {
                    recognised = kept.recognition().utterance();
                    recognitionJoined = true;
                }
                recognised += u' ';
                recognised += joinedRecognition.utterance();
                appendWordsNumberedFromZero(kept.recognition().words(),
                                            readAllWordValues(joinedRecognition.words()));
            }
            dialogue.deleteAt(i + 1);
        }
        if (joined)
            kept.transcription().setUtterance(text);
        if (recognitionJoined)
            kept.recognition().setUtterance(recognised);
        ++i;
    }
}
