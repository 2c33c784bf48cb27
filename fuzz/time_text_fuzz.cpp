// Subtitle time texts and recogniser seconds, as the importers convert them.
#include "FuzzSupport.h"
#include "audio/WaveReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    expectCleanOutcome([&] { msToTimeText(srtTimeToMs(text)); });
    expectCleanOutcome([&] { msToTimeText(secondsToMs(text)); });
    return 0;
}
