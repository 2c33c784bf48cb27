// A transcript file opened as the workspace opens it (turn 1 shown), then tidied and saved.
#include "FuzzSupport.h"
#include "document/TranscriptWorkspace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const QString in = writeFuzzInput(data, size, ".xml");
    expectCleanOutcome([&] {
        TranscriptWorkspace workspace;
        workspace.openDocument(in);
        workspace.saveXML(fuzzFile("-out.xml"));
        // A saved transcript must open again.
        TranscriptWorkspace again;
        again.openDocument(fuzzFile("-out.xml"));
    });
    return 0;
}
