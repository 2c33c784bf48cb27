/*
 * Keeps track of the recording the media player holds and the AV report that describes it.
 * loadMedia picks loadWave or loadVideo by mediaKindOf; these set the audioLoaded and videoLoaded
 * flags and the measured sizes, then add lines through appendReport, which stores them and
 * forwards them to onReportLines. loadDocumentMedia locates the recording the document names, or a
 * file of that name beside the transcript, and loads it. openSoundFile and openVideoFile go
 * through openRecording, which writes the chosen path into the document's audioFile before
 * loading.
 */
#include "playback/MediaSession.h"

#include "audio/WaveReport.h"
#include "common/Errors.h"
#include "common/FileNames.h"
#include "document/TranscriptDocument.h"
#include "playback/MediaTicks.h"

#include <QFileInfo>
#include <exception>

MediaKind mediaKindOf(const QString& fileName) {
    // The extension is taken after the last dot of the file name and compared lower-cased, so
    // "Take.WAV" is Audio and a name with no dot is None.
    const QString name = extractFileName(fileName);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return MediaKind::None;
    const QString ext = name.mid(dot).toLower();
    if (ext == QLatin1String(".wav"))
        return MediaKind::Audio;
    if (ext == QLatin1String(".mp4") || ext == QLatin1String(".mpg") || ext == QLatin1String(".mpeg") ||
        ext == QLatin1String(".mts"))
        return MediaKind::Video;
    return MediaKind::None;
}

MediaSession::MediaSession(IMediaPlayer& player) : player_(player) {}

MediaLoadResult MediaSession::loadMedia(const QString& fn) {
    MediaLoadResult result;
    switch (mediaKindOf(fn)) {
    case MediaKind::Audio:
        loadWave(fn);
        result.loaded = MediaKind::Audio;
        break;
    case MediaKind::Video:
        loadVideo(fn);
        result.loaded = MediaKind::Video;
        break;
    case MediaKind::None:
        // Both flags are cleared, but the player's source is left untouched.
        audioLoaded = false;
        videoLoaded = false;
        result.status = QStringLiteral("No video- or sound-file loaded.");
        break;
    }
    return result;
}

void MediaSession::loadWave(const QString& fn) {
    QStringList lines;
    try {
        const WaveLengths wave = writeWaveReport(fn, lines);
        dataBytes = wave.dataBytes;
        sampleFrames = wave.sampleFrames;
        durationMs = wave.durationMs;
    } catch (const QuilletError&) {
        // The lines writeWaveReport gathered before failing still reach the report before the
        // nested ReadError is thrown.
        appendReport(lines);
        audioLoaded = false;
        // The window shows one message for every WAV failure; the reason stays reachable as the
        // nested error.
        std::throw_with_nested(
            ReadError(QStringLiteral("Error: Problems with file reading. The same file was already open.")));
    }
    appendReport(lines);
    audioLoaded = true;
    videoLoaded = false;
    player_.setSource(fn);
}

void MediaSession::loadVideo(const QString& fn) {
    videoLoaded = true;
    audioLoaded = false;
    player_.setSource(fn);
    // Size and duration are whatever the player reports immediately after setSource. The report
    // divides ticks by integers, so 12,345,678 ticks shows as 1234ms.
    videoWidth = static_cast<std::int32_t>(player_.videoWidth());
    videoHeight = static_cast<std::int32_t>(player_.videoHeight());
    videoDuration = player_.duration();
    appendReport({QStringLiteral("Size video: %1*%2px").arg(videoWidth).arg(videoHeight),
                  QStringLiteral("Duration video: %1ms").arg(videoDuration / ticksPerMs)});
}

MediaLoadResult MediaSession::loadDocumentMedia(TranscriptDocument& doc) {
    const QString name = doc.audioFile.filename();
    MediaLoadResult result;
    if (name.isEmpty()) {
        result.status = QStringLiteral("This transcript names no recording");
        return result;
    }
    QString fullName = doc.audioFile.uri() + name;
    // A transcript moved or copied together with its recording finds it beside itself.
    const QString beside = extractFilePath(doc.fileName) + name;
    // The path from the document's uri wins; the file beside the transcript is used only when that
    // path is not a file.
    if (!QFileInfo(fullName).isFile() && QFileInfo(beside).isFile())
        fullName = beside;
    if (!QFileInfo(fullName).isFile()) {
        result.status = QStringLiteral("The AV-file %1 was not loaded").arg(extractFileName(fullName));
        return result;
    }
    // recordingFile is set before loadMedia, so it stays set even when a WAV load throws.
    recordingFile = fullName;
    result = loadMedia(recordingFile);
    // A name of no kind still goes to the player, so that the playback bar can play it.
    if (result.loaded == MediaKind::None)
        player_.setSource(recordingFile);
    result.accepted = true;
    result.status = QStringLiteral("The AV-file %1 was loaded").arg(extractFileName(recordingFile));
    return result;
}

MediaLoadResult MediaSession::openSoundFile(const QString& fn, TranscriptDocument& doc) {
    return openRecording(fn, doc, QStringLiteral("Audiofile loaded: %1"),
                         QStringLiteral("Audiofile was NOT loaded (%1)"));
}

MediaLoadResult MediaSession::openVideoFile(const QString& fn, TranscriptDocument& doc) {
    return openRecording(fn, doc, QStringLiteral("Videofile loaded: %1"),
                         QStringLiteral("Videofile was NOT loaded (%1)"));
}

MediaLoadResult MediaSession::openRecording(const QString& fn, TranscriptDocument& doc,
                                            const QString& loadedText, const QString& notLoadedText) {
    // Choosing the current recording again reloads nothing, uses notLoadedText and leaves accepted
    // false.
    if (fn == recordingFile) {
        MediaLoadResult result;
        result.status = notLoadedText.arg(recordingFile);
        return result;
    }
    recordingFile = fn;
    // The document is updated before loading, so a WAV that fails to load is still named in it.
    doc.audioFile.setUri(extractFilePath(recordingFile));
    doc.audioFile.setFilename(extractFileName(recordingFile));
    MediaLoadResult result = loadMedia(recordingFile);
    result.accepted = true;
    result.status = loadedText.arg(recordingFile);
    return result;
}

void MediaSession::appendReport(const QStringList& lines) {
    // An empty list is neither stored nor passed to onReportLines.
    if (lines.isEmpty())
        return;
    report_ += lines;
    if (onReportLines)
        onReportLines(lines);
}
