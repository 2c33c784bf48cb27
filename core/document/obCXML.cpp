/*
 * Binds a conversation's speakers, audio file and dialogue handles to the object, then creates,
 * reads, writes and reshapes that conversation through them. The other methods go through the
 * handles cached by bindDocument, mainly deDialoog. turnNum and deTurn track the current turn, and
 * turnNum is -1 when there is none. A new document names its media file after the transcript with
 * a .wav extension. Tidying renumbers the turns and puts listed speaker markers on lines of their
 * own.
 */
#include "document/obCXML.h"

#include "common/Errors.h"
#include "common/FileNames.h"
#include "common/TextRules.h"

#include <QFileInfo>

TCXMLfile::TCXMLfile() = default;

void TCXMLfile::bindDocument(const TXMLConversation& conversation) {
    deConversatie = conversation;
    deSprekers = conversation.speakers();
    deAVfile = conversation.audioFile();
    deDialoog = conversation.dialogue();
    aantalTurns = deDialoog.count();
}

void TCXMLfile::maakCXMLfile(const QString& fn) {
    if (!fn.isEmpty())
        cxmlFilenaam = fn;
    bindDocument(newConversation());
    deDialoog.setLanguage(QStringLiteral("nl"));
    aantalTurns = deDialoog.count();
    turnNum = -1;

    const QString mediaName = changeFileExt(cxmlFilenaam, QStringLiteral(".wav"));
    deAVfile.setFilename(extractFileName(mediaName));
    deAVfile.setUri(extractFilePath(mediaName));
    deAVfile.setSampleSize(16);
    deAVfile.setSampleRate(16000);
    deAVfile.setDuration(0);
}

void TCXMLfile::leesCXMLfile(const QString& fn) {
    if (!fn.isEmpty())
        cxmlFilenaam = fn;
    // When the file does not exist, the previously bound document stays, and the current turn is
    // reset from it.
    if (QFileInfo::exists(cxmlFilenaam))
        bindDocument(loadConversation(cxmlFilenaam));
    if (aantalTurns <= 0) {
        turnNum = -1;
        deTurn.clear();
    } else {
        turnNum = 0;
        deTurn = deDialoog.item(0);
    }
}

void TCXMLfile::schrijfCXMLfile(const QString& fn) {
    if (fn.isEmpty())
        return;
    cxmlFilenaam = fn;
    if (!hasDocument())
        throw QuilletError(QStringLiteral("There is no document to write to \"%1\"").arg(fn));
    saveConversation(deConversatie, fn);
    aantalTurns = deDialoog.count();
}

bool TCXMLfile::maakTurn() {
    const TXMLTurn turn = deDialoog.add();
    deTurn = turn;
    const int n = deDialoog.count();
    // The id is the new turn count padded to four digits: the 12th turn gets "0012", and turnNum
    // becomes 11, its 0-based index.
    const QString id = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    TXMLTurn t = turn;
    t.setId(id);
    t.setSequenceNr(n);
    t.setStartTime(0);
    t.setEndTime(0);
    t.setSpeakerId(QString());
    TXMLRecognition recognition = t.recognition();
    recognition.setId(id);
    recognition.setUtterance(QString());
    TXMLTranscription transcription = t.transcription();
    transcription.setId(id);
    transcription.setUtterance(QString());
    turnNum = n - 1;
    return true;
}

std::int32_t TCXMLfile::schrijfDefaultSpreker(const QString& defSpk) {
    std::int32_t changed = 0;
    const int n = deDialoog.count();
    for (int i = 0; i < n; ++i) {
        TXMLTurn turn = deDialoog.item(i);
        // A listed speaker is kept in both forms a turn can hold it: as the marker the per-speaker
        // split writes, and as the speaker text the speaker menu and this rewrite write.
        const QString speaker = turn.speakerId();
        const QString marker = QLatin1Char('[') + speaker + QLatin1Char(']');
        // Case is ignored, so a turn with speaker "Jan" is kept when the list holds "[JAN]". Every
        // other turn gets defSpk and is counted, even when it already has that speaker.
        const bool listed = lijstSprekers.contains(speaker, Qt::CaseInsensitive) ||
                            lijstSprekers.contains(marker, Qt::CaseInsensitive);
        if (!listed) {
            turn.setSpeakerId(defSpk);
            ++changed;
        }
    }
    return changed;
}

namespace {

QString tidyText(const QString& utterance, const QStringList& markers) {
    QString text = trimControl(utterance);
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    // The order matters: "ja ...nee" becomes "ja... nee" here, then "ja...  nee" at the next
    // replace, and foldBlanks folds that back to "ja... nee".
    text.replace(QStringLiteral("... ..."), QStringLiteral("... "));
    text.replace(QStringLiteral(" ..."), QStringLiteral("... "));
    text.replace(QStringLiteral("..."), QStringLiteral("... "));
    foldBlanks(text);

    // Known speaker markers go on lines of their own. Positions here are 0-based; after looking at
    // one bracket pair the search resumes four characters past where its "]" stood.
    qsizetype open = text.indexOf(u'[');
    qsizetype close = text.indexOf(u']');
    // Stops at the first "[" with no "]" after it, or when a "]" comes first. With "a] [B]", open
    // is 3 and close is 1, so nothing is split.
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

void TCXMLfile::mooiTurns() {
    const int n = deDialoog.count();
    for (int i = 0; i < n; ++i) {
        TXMLTurn turn = deDialoog.item(i);
        // Ids become plain 1-based numbers ("1", "2"), unlike the four-digit ids maakTurn gives.
        turn.setId(QString::number(i + 1));
        turn.setSequenceNr(i + 1);
        TXMLTranscription transcription = turn.transcription();
        transcription.setUtterance(tidyText(transcription.utterance(), lijstSprekers));
    }
}
