/*
 * Builds an SRT cue list from an open transcript, one cue per dialogue turn, optionally after
 * aligning every turn's words, and leaves the document's current turn where it was.
 */
#include "subtitles/SubtitleExport.h"

#include "document/TranscriptDocument.h"
#include "subtitles/SubtitleCueList.h"

namespace {

void buildCues(TranscriptDocument& doc, SubtitleCueList& subtitles, SubtitleRun& run) {
    subtitles.lines.clear();
    const int n = doc.dialogue.count();
    if (run.useNeedleman)
        run.report = doc.alignAllTurns(&run.alignmentFailures);
    // makeCues must come before the loop, because the loop indexes cues[i] directly.
    subtitles.makeCues(n);
    for (int i = 0; i < n; ++i) {
        const TurnElement turn = doc.dialogue.item(i);
        SubtitleCue& cue = subtitles.cues[std::size_t(i)];
        cue.id = i + 1;
        cue.startMs = turn.startTime();
        cue.endMs = turn.endTime();
        cue.text = turn.transcription().utterance();
        cue.speaker = run.showSpeakers ? turn.speakerId() : QString();
    }
    if (run.showSpeakers)
        subtitles.rewriteSpeakers();
    subtitles.shapeCues();
    subtitles.renderSrt();
}

} // namespace

bool makeSubtitles(TranscriptDocument& doc, SubtitleCueList& subtitles, SubtitleRun& run) {
    if (!doc.hasDocument())
        return false;
    // alignAllTurns moves currentTurn, so it is saved here and put back on both the normal and the
    // throwing path; the exception itself is rethrown.
    const TurnElement shown = doc.currentTurn.get();
    try {
        buildCues(doc, subtitles, run);
    } catch (...) {
        doc.currentTurn = shown;
        throw;
    }
    doc.currentTurn = shown;
    return true;
}
