#include "document/TranscriptDocument.h"

#include "common/FileNames.h"

#include <QFileInfo>

void TranscriptDocument::startImportedDocument(TranscriptDocument& built, const QString& xmlName) const {
    built.minTurnCharacters = minTurnCharacters;
    built.createNew(xmlName);
    built.dialogue.setLanguage(newTranscriptLanguage);
    // The folder as the command saw it would name another folder wherever the transcript is opened
    // from next.
    QString folder = QFileInfo(changeFileExt(xmlName, QStringLiteral(".wav"))).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    built.audioFile.setUri(folder);
}

void TranscriptDocument::adoptImportedDocument(TranscriptDocument& built) {
    fileName = built.fileName;
    turnIndex = built.turnIndex;
    conversation = built.conversation;
    speakers = built.speakers;
    audioFile = built.audioFile;
    dialogue = built.dialogue;
    skippedBlockLines = std::move(built.skippedBlockLines);
    // The cursors an import did not set keep what they referred to, as after any new document.
    if (built.currentTurn)
        currentTurn = *built.currentTurn;
    if (built.currentWord)
        currentWord = *built.currentWord;
}
