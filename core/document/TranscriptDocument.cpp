/*
 * Runs the open transcript's file life cycle and turn upkeep. createNew and readFile replace the
 * tree and rebind the speakers, audio file and dialogue handles through bindDocument; writeFile
 * writes the tree and releaseTree drops it. appendTurn adds an initialised turn.
 * giveSpeakerToUnlistedTurns and tidyTurns walk every turn and compare speakers and text against
 * speakerMarkers. turnIndex and currentTurn are reset whenever the tree changes.
 */
#include "document/TranscriptDocument.h"

#include "common/Errors.h"
#include "common/FileNames.h"
#include "common/TextRules.h"

#include <QFileInfo>

TranscriptDocument::TranscriptDocument() = default;

// childElement creates any of the three children the root lacks. Binding a new conversation
// therefore adds empty speakers, audioFile and dialogue elements, in that order.
void TranscriptDocument::bindDocument(const ConversationElement& root) {
    conversation = root;
    speakers = root.speakers();
    audioFile = root.audioFile();
    dialogue = root.dialogue();
}

// An empty fn keeps the current fileName. The audio entry is derived from that name with the
// extension ".wav": its file name goes to filename and its folder to uri, with 16-bit samples,
// 16000 Hz and zero duration.
void TranscriptDocument::createNew(const QString& fn) {
    if (!fn.isEmpty())
        fileName = fn;
    bindDocument(newConversation());
    dialogue.setLanguage(QString::fromUtf16(defaultLanguage));
    turnIndex = -1;

    const QString mediaName = changeFileExt(fileName, QStringLiteral(".wav"));
    audioFile.setFilename(extractFileName(mediaName));
    audioFile.setUri(extractFilePath(mediaName));
    audioFile.setSampleSize(16);
    audioFile.setSampleRate(16000);
    audioFile.setDuration(0);
}

// The fingerprint is read into a local and moved over only after loadConversation returns, so a
// load that throws leaves fileOnDisk as it was. The turn cursor is reset even when the file is
// missing, against whatever tree is still bound.
void TranscriptDocument::readFile(const QString& fn) {
    if (!fn.isEmpty())
        fileName = fn;
    if (QFileInfo::exists(fileName)) {
        FileFingerprint read;
        bindDocument(loadConversation(fileName, &read));
        fileOnDisk = std::move(read);
    }
    if (turnCount() <= 0) {
        turnIndex = -1;
        currentTurn.clear();
    } else {
        turnIndex = 0;
        currentTurn = dialogue.item(0);
    }
}

// fileName is set before the document check, so it changes even when the call throws.
void TranscriptDocument::writeFile(const QString& fn) {
    if (fn.isEmpty())
        return;
    fileName = fn;
    if (!hasDocument())
        throw QuilletError(QStringLiteral("There is no document to write to \"%1\"").arg(fn));
    saveConversation(conversation, fn);
}

void TranscriptDocument::releaseTree() {
    currentTurn.clear();
    removedTurn.clear();
    currentWord.clear();
    dialogue = DialogueElement();
    audioFile = AudioFileElement();
    speakers = SpeakerList();
    conversation = ConversationElement();
    turnIndex = -1;
}

// With six turns already, the new turn gets id "0007", sequence number 7 and turnIndex 6. Asking
// for recognition and transcription creates both elements, each with the same id.
bool TranscriptDocument::appendTurn() {
    const TurnElement turn = dialogue.add();
    currentTurn = turn;
    const int n = dialogue.count();
    const QString id = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    TurnElement t = turn;
    t.setId(id);
    t.setSequenceNr(n);
    t.setStartTime(0);
    t.setEndTime(0);
    t.setSpeakerId(QString());
    RecognitionElement recognition = t.recognition();
    recognition.setId(id);
    recognition.setUtterance(QString());
    TranscriptionElement transcription = t.transcription();
    transcription.setId(id);
    transcription.setUtterance(QString());
    turnIndex = n - 1;
    return true;
}

// A turn with "SP_1 - Ann" matches the listed "[SP_1 - Ann]" through its bracketed form, and
// "[sp_1 - ann]" matches directly, so both keep their speaker. A turn with "SP_2" gets
// defaultSpeaker and counts once.
std::int32_t TranscriptDocument::giveSpeakerToUnlistedTurns(const QString& defaultSpeaker) {
    std::int32_t changed = 0;
    const int n = dialogue.count();
    for (int i = 0; i < n; ++i) {
        TurnElement turn = dialogue.item(i);
        // A listed speaker is kept in both forms a turn can hold it: as the marker the per-speaker
        // split writes, and as the speaker text the speaker menu and this rewrite write.
        const QString speaker = turn.speakerId();
        const QString marker = QLatin1Char('[') + speaker + QLatin1Char(']');
        const bool listed = speakerMarkers.contains(speaker, Qt::CaseInsensitive) ||
                            speakerMarkers.contains(marker, Qt::CaseInsensitive);
        if (!listed) {
            turn.setSpeakerId(defaultSpeaker);
            ++changed;
        }
    }
    return changed;
}

namespace {

// Before foldBlanks, "a ...b" becomes "a...  b": the blank before an ellipsis is removed and
// blanks follow it.
QString tidyText(const QString& utterance, const QStringList& markers) {
    QString text = trimControl(utterance);
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    text.replace(QStringLiteral("... ..."), QStringLiteral("... "));
    text.replace(QStringLiteral(" ..."), QStringLiteral("... "));
    text.replace(QStringLiteral("..."), QStringLiteral("... "));
    foldBlanks(text);

    // Known speaker markers go on lines of their own. Positions here are 0-based; after looking at
    // one bracket pair the search resumes four characters past where its "]" stood.
    qsizetype open = text.indexOf(u'[');
    qsizetype close = text.indexOf(u']');
    // With "[SP_1 - Ann]" listed, "Hi [SP_1 - Ann] yes" becomes "Hi \r\n[SP_1 - Ann]\r\n yes". The
    // line break after "]" is inserted first so that open still points at "[".
    while (open >= 0 && open < close) {
        if (markers.contains(text.mid(open, close - open + 1), Qt::CaseInsensitive)) {
            text.insert(close + 1, QStringLiteral("\r\n"));
            text.insert(open, QStringLiteral("\r\n"));
        }
        open = text.indexOf(u'[', close + 4);
        close = open >= 0 ? text.indexOf(u']', open) : -1;
    }
    return trimControl(text);
}

} // namespace

// Ids become unpadded numbers from "1", unlike the four-digit ids appendTurn gives, and sequence
// numbers match them.
void TranscriptDocument::tidyTurns() {
    const int n = dialogue.count();
    for (int i = 0; i < n; ++i) {
        TurnElement turn = dialogue.item(i);
        turn.setId(QString::number(i + 1));
        turn.setSequenceNr(i + 1);
        TranscriptionElement transcription = turn.transcription();
        transcription.setUtterance(tidyText(transcription.utterance(), speakerMarkers));
    }
}
