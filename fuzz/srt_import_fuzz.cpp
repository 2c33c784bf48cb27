// An SRT file imported and the resulting transcript opened, as "Import SRT" does. Built twice: as
// an ordinary SRT file and, with QUILLET_SRT_SUFFIX ".word.srt", as a word-level one.
#ifndef QUILLET_SRT_SUFFIX
#define QUILLET_SRT_SUFFIX ".srt"
#endif
#include "FuzzSupport.h"
#include "common/FileNames.h"
#include "document/TranscriptWorkspace.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const QString in = writeFuzzInput(data, size, QUILLET_SRT_SUFFIX);
    expectCleanOutcome([&] {
        TranscriptWorkspace workspace;
        workspace.doc.maakCXMLfileFromSRT(in);
        if (QFileInfo::exists(workspace.doc.cxmlFilenaam))
            workspace.openDocument(workspace.doc.cxmlFilenaam);
    });
    return 0;
}
