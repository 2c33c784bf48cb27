// An SRT or WebVTT file imported and the resulting transcript opened, as "Import SRT" does. Built
// four times: as an ordinary SRT file; with QUILLET_SRT_SUFFIX ".word.srt" as a word-level one; and,
// with QUILLET_SRT_WEBVTT 1, which puts "WEBVTT" on a line before every input so that each is read
// as WebVTT, as an ordinary (".vtt") and a word-level (".word.vtt") WebVTT file.
#ifndef QUILLET_SRT_SUFFIX
#define QUILLET_SRT_SUFFIX ".srt"
#endif
#if defined(QUILLET_SRT_WEBVTT) && QUILLET_SRT_WEBVTT
#define QUILLET_SRT_PREFIX "WEBVTT\n"
#else
#define QUILLET_SRT_PREFIX ""
#endif
#include "FuzzSupport.h"
#include "common/FileNames.h"
#include "document/TranscriptWorkspace.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    QByteArray content(QUILLET_SRT_PREFIX);
    content.append(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString in = writeFuzzInput(reinterpret_cast<const std::uint8_t*>(content.constData()),
                                      size_t(content.size()), QUILLET_SRT_SUFFIX);
    expectCleanOutcome([&] {
        TranscriptWorkspace workspace;
        workspace.doc.importSubtitles(in);
        if (QFileInfo::exists(workspace.doc.fileName))
            workspace.openDocument(workspace.doc.fileName);
    });
    return 0;
}
