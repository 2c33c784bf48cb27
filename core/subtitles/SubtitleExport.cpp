#include "subtitles/SubtitleExport.h"

#include "document/obCXML.h"
#include "subtitles/uLeesSRTVTTs.h"

namespace {

void buildCues(TCXMLfile& doc, TleesSRTs& subtitles, SubtitleRun& run) {
    subtitles.deRegels.clear();
    const int n = doc.deDialoog.count();
    if (run.useNeedleman)
        run.report = doc.alignAllTurns(&run.alignmentFailures);
    subtitles.maakRecords(n);
    for (int i = 0; i < n; ++i) {
        const TXMLTurn turn = doc.deDialoog.item(i);
        TCue& cue = subtitles.Cues[std::size_t(i)];
        cue.id = i + 1;
        cue.st = turn.startTime();
        cue.et = turn.endTime();
        cue.T = turn.transcription().utterance();
        cue.sp = run.showSpeakers ? turn.speakerId() : QString();
    }
    if (run.showSpeakers)
        subtitles.herschrijfSprekers();
    subtitles.maakMooi();
    subtitles.schrijfSRTResultaat();
}

} // namespace

bool maakSubtitels(TCXMLfile& doc, TleesSRTs& subtitles, SubtitleRun& run) {
    if (!doc.hasDocument())
        return false;
    const TXMLTurn shown = doc.deTurn.get();
    try {
        buildCues(doc, subtitles, run);
    } catch (...) {
        doc.deTurn = shown;
        throw;
    }
    doc.deTurn = shown;
    return true;
}
