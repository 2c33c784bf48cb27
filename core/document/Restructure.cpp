#include "document/obCXML.h"

#include "common/TextRules.h"
#include "document/uTussenTurns.h"

namespace {

// Every restructuring step reads turn times; checking them all first means a bad time stops the
// step before it has changed anything, and the error names the turn where the file has it.
void checkTurnTimes(const TXMLDialogue& dialogue) {
    const int n = dialogue.count();
    for (int i = 0; i < n; ++i) {
        const TXMLTurn turn = dialogue.item(i);
        (void)turn.startTime();
        (void)turn.endTime();
    }
}

} // namespace

void TCXMLfile::verwijderLegeTurns() {
    checkTurnTimes(deDialoog);
    int n = deDialoog.count();
    int i = 0;
    while (i < n) {
        deTurn = deDialoog.item(i);
        const TXMLTurn turn = *deTurn;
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
            deDialoog.item(1).setStartTime(middle);
        } else if (i == n - 1) {
            deDialoog.item(i - 1).setEndTime(middle);
        } else {
            deDialoog.item(i - 1).setEndTime(middle);
            deDialoog.item(i + 1).setStartTime(middle);
        }
        deDialoog.deleteAt(i);
        --n;
    }
    aantalTurns = deDialoog.count();
}

void TCXMLfile::maakTurnPerSpreker() {
    checkTurnTimes(deDialoog);
    TTussenTurns splitter;
    splitter.lijstSprekers = &lijstSprekers;
    int n = deDialoog.count();
    int i = 0;
    while (i < n) {
        deTurn = deDialoog.item(i);
        TXMLTurn turn = *deTurn;
        const QString text = trimControl(turn.transcription().utterance());
        const QString speaker = turn.speakerId();
        const int c = splitter.maakTussenTurns(speaker, text, turn.startTime(), turn.endTime());
        if (c > 1) {
            const auto writePiece = [](TXMLTurn target, const QString& id, const TTurnRec& piece) {
                target.setId(id);
                target.setSequenceNr(-1);
                target.setStartTime(std::int32_t(piece.st));
                target.setEndTime(std::int32_t(piece.et));
                target.setSpeakerId(piece.Sprk);
                target.transcription().setUtterance(piece.Tekst);
            };
            writePiece(turn, QStringLiteral("aangepast"), splitter.tussenTurns[0]);
            TXMLTurn previous = turn;
            for (int k = 1; k < c; ++k) {
                TXMLTurn added = deDialoog.insertAfter(previous);
                writePiece(added, QStringLiteral("ingevoegd"), splitter.tussenTurns[k]);
                previous = added;
            }
            n += c - 1;
        }
        i += c;
    }
    aantalTurns = deDialoog.count();
}

void TCXMLfile::plakTurnsMetZelfdeSpreker() {
    checkTurnTimes(deDialoog);
    int i = 0;
    while (i < deDialoog.count() - 1) {
        TXMLTurn kept = deDialoog.item(i);
        const QString speaker = kept.speakerId();
        // A run of one speaker is gathered in memory and written once, so a long run costs its
        // length and not its length squared.
        QString text;
        bool joined = false;
        while (i + 1 < deDialoog.count()) {
            const TXMLTurn next = deDialoog.item(i + 1);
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
            deDialoog.deleteAt(i + 1);
        }
        if (joined)
            kept.transcription().setUtterance(text);
        ++i;
    }
    aantalTurns = deDialoog.count();
}
