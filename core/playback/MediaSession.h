#pragma once

#include "playback/IMediaPlayer.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class TranscriptDocument;

// What a file name's extension makes of a recording.
enum class MediaKind {
    None,  // not a recording the workspace plays through turns
    Audio, // ".wav"
    Video, // ".mp4", ".mpg", ".mpeg", ".mts"
};

MediaKind mediaKindOf(const QString& fileName);

// The outcome of a loading command, for the window to set its status line, pages and layout.
struct MediaLoadResult {
    QString status;                     // the status line's new text; empty leaves it as it was
    bool accepted = false;              // a recording name was taken: the playback bar is enabled
    MediaKind loaded = MediaKind::None; // what loadMedia loaded (audioLoaded / videoLoaded)
};

// The recording of the workspace: which file the media player holds, what it is, and the AV report
// that describes it. The report grows with every load and is never cleared.
class MediaSession {
public:
    explicit MediaSession(IMediaPlayer& player);

    QString recordingFile; // the last recording accepted by an open command or found through the document
    bool audioLoaded = false;
    bool videoLoaded = false;
    std::int32_t videoWidth = 0;
    std::int32_t videoHeight = 0;
    std::int64_t videoDuration = 0; // ticks; the range of the video position slider
    std::int64_t dataBytes = 0;     // of the WAV file's data chunk
    std::int64_t sampleFrames = 0;  // sample frames
    std::int64_t durationMs = 0;

    bool mediaLoaded() const { return audioLoaded || videoLoaded; }

    // The AV report, every line appended so far.
    const QStringList& report() const { return report_; }
    // Called with the lines each load appends, also when the load then fails.
    std::function<void(const QStringList& lines)> onReportLines;

    // Decides the kind by the extension, loads the file into the player and appends its report
    // lines. Any failure with a WAV file sets audioLoaded to false and throws ReadError with the
    // one message "Error: Problems with file reading. The same file was already open."; the lines
    // appended before it stay.
    MediaLoadResult loadMedia(const QString& fn);
    // The recording named in the document's audioFile (uri followed by filename), when it exists;
    // else the file of that name beside the transcript, when that exists.
    MediaLoadResult loadDocumentMedia(TranscriptDocument& doc);
    // "Open Soundfile" and "Open Videofile" after the user chose fn: a name other than recordingFile becomes
    // the recording, is written into the document's audioFile and loaded.
    MediaLoadResult openSoundFile(const QString& fn, TranscriptDocument& doc);
    MediaLoadResult openVideoFile(const QString& fn, TranscriptDocument& doc);

private:
    MediaLoadResult openRecording(const QString& fn, TranscriptDocument& doc, const QString& loadedText,
                                  const QString& notLoadedText);
    void loadWave(const QString& fn);
    void loadVideo(const QString& fn);
    void appendReport(const QStringList& lines);

    IMediaPlayer& player_;
    QStringList report_;
};
