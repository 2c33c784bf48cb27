#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class QIODevice;

// The AV report of a WAV recording: the lines the "AV-Data" page shows, and the lengths the
// workspace keeps.
struct WaveLengths {
    std::int64_t dataBytes = 0;    // data size in bytes
    std::int64_t sampleFrames = 0; // sample frames
    std::int64_t durationMs = 0;   // duration in ms
};

// Reads the WAV file `fileName` and appends its report lines to `lines` as they are known. On a
// failure the lines appended so far stay and the error is thrown: FileError when the file cannot be
// opened, ReadError (its message led by the file name) when its contents are not a readable WAV file.
WaveLengths writeWaveReport(const QString& fileName, QStringList& lines);
// The same for a file the caller has opened itself (the window opens it so that it notices when the
// media player still holds it); `fileName` names it in the report and in errors.
WaveLengths writeWaveReport(const QString& fileName, QIODevice& file, QStringList& lines);
