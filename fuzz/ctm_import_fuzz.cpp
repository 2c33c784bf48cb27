// A CTM word list imported and the resulting transcript opened, as "Import CTM" does.
#include "FuzzSupport.h"
#include "common/FileNames.h"
#include "document/TranscriptWorkspace.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const QString in = writeFuzzInput(data, size, ".ctm");
    expectCleanOutcome([&] {
        TranscriptWorkspace workspace;
        workspace.doc.importCtm(in);
        if (QFileInfo::exists(workspace.doc.fileName))
            workspace.openDocument(workspace.doc.fileName);
    });
    return 0;
}
