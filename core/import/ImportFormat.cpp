/*
 * Picks an importer by the input's suffix and runs it on the document; callers ask importFormatOf
 * first and pass its format to importWith.
 */
#include "import/ImportFormat.h"

#include "document/TranscriptDocument.h"

#include <QFileInfo>

std::optional<ImportFormat> importFormatOf(const QString& fileName) {
    // Lower-cased, so "Talk.SRT" matches; a name with no suffix matches nothing.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QStringLiteral("json"))
        return ImportFormat::RecogniserJson;
    if (suffix == QStringLiteral("ctm") || suffix == QStringLiteral("spk"))
        return ImportFormat::Ctm;
    if (suffix == QStringLiteral("srt") || suffix == QStringLiteral("vtt"))
        return ImportFormat::Subtitles;
    return std::nullopt;
}

void importWith(ImportFormat format, TranscriptDocument& doc, const QString& input) {
    switch (format) {
    case ImportFormat::RecogniserJson:
        doc.importRecogniserJson(input);
        return;
    case ImportFormat::Ctm:
        doc.importCtm(input);
        return;
    case ImportFormat::Subtitles:
        doc.importSubtitles(input);
        return;
    }
}
