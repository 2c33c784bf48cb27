#include "document/TranscriptDocument.h"

void TranscriptDocument::adoptImportedDocument(TranscriptDocument& built) {
    fileName = built.fileName;
    turnIndex = built.turnIndex;
    conversation = built.conversation;
    speakers = built.speakers;
    audioFile = built.audioFile;
    dialogue = built.dialogue;
    // The cursors an import did not set keep what they referred to, as after any new document.
    if (built.currentTurn)
        currentTurn = *built.currentTurn;
    if (built.currentWord)
        currentWord = *built.currentWord;
}
