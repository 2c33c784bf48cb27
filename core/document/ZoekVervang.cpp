/*
 * Replaces each whole-word, case-sensitive match of wZoek with wVervang in every turn's
 * transcription utterance and returns how many were replaced. A turn's utterance is written back
 * only when something in it changed.
 */
#include "document/obCXML.h"

namespace {

bool isWordBoundary(QChar c) {
    return c == u' ' || c == u'!' || c == u',' || c == u'.' || c == u'?';
}

} // namespace

std::int32_t TCXMLfile::ZoekVervang(const QString& wZoek, const QString& wVervang) {
    if (wZoek.isEmpty())
        return 0;
    const qsizetype z = wZoek.size();
    std::int32_t count = 0;
    const int n = deDialoog.count();
    for (int i = 0; i < n; ++i) {
        TXMLTranscription transcription = deDialoog.item(i).transcription();
        QString text = transcription.utterance();
        bool changed = false;
        qsizetype from = 0;
        for (;;) {
            const qsizetype p = text.indexOf(wZoek, from, Qt::CaseSensitive);
            if (p < 0)
                break;
            const bool startsWord = p == 0 || isWordBoundary(text[p - 1]);
            // A match counts only between boundaries (a blank, "!", ",", ".", "?" or either end of
            // the text). Searching "aan" in "aan baan" replaces at 0, since text[3] is a blank,
            // but not at 5, since text[4] is "b".
            const bool endsWord = p + z >= text.size() || isWordBoundary(text[p + z]);
            if (startsWord && endsWord) {
                text.replace(p, z, wVervang);
                ++count;
                changed = true;
                // The inserted text is not searched again.
                from = p + wVervang.size();
            } else {
                from = p + 1;
            }
        }
        if (changed)
            transcription.setUtterance(text);
    }
    return count;
}
