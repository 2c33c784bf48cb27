// A word-level SRT file imported and the resulting transcript opened, as "Import SRT" does.
#include "FuzzSupport.h"
#include "common/FileNames.h"
#include "document/TranscriptWorkspace.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const QString in = writeFuzzInput(data, size, ".word.srt");
    expectCleanOutcome([&] {
        TranscriptWorkspace workspace;
        workspace.doc.maakCXMLfileFromSRT(in);
        if (QFileInfo::exists(workspace.doc.cxmlFilenaam))
            workspace.openDocument(workspace.doc.cxmlFilenaam);
    });
    return 0;
}
