/*
 * Exercises MediaSession against FakeMediaPlayer. loadMedia picks a media kind by extension, reads
 * WAV headers into sample counts, a duration and report lines, takes a video's size and duration
 * from the player, and hands the source to the player. The open commands also write the
 * recording's folder and name into the TranscriptDocument. loadDocumentMedia goes the other way,
 * joining the document's uri and filename and falling back to the transcript's folder. Each load's
 * report lines go to onReportLines, which the fixture collects, while report() keeps every line of
 * every load, and WAV failures surface as one ReadError that nests the real reason.
 */
#include "playback/MediaSession.h"
#include "FakeMediaPlayer.h"
#include "TestSupport.h"
#include "WavBytes.h"
#include "common/Errors.h"
#include "document/TranscriptDocument.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wavbytes;

namespace {

// Every WAV failure shows this one text; the cause travels as a nested exception.
const QString wavFailure =
    QStringLiteral("Error: Problems with file reading. The same file was already open.");

class MediaSessionTest : public ::testing::Test {
protected:
    MediaSessionTest() {
        // Collects each batch passed to the callback as one list per load, so tests can tell which
        // lines each load reported.
        media.onReportLines = [this](const QStringList& lines) { reported << lines; };
        // The transcript lives in the temporary folder, where a recording is looked for when the
        // document's uri leads nowhere.
        doc.createNew(dir.filePath(QStringLiteral("int1.xml")));
    }

    // A WAV file in the test's folder.
    QString writeWav(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        writeBytes(path, bytes);
        return path;
    }
    // The default recording reports 800 samples read, as the two-loads test shows.
    QString writeWav(const QString& name) { return writeWav(name, plainWav(countingWords(800))); }

    // The message of the error that loading throws, or "" when it loads.
    QString loadFailure(const QString& path) {
        try {
            media.loadMedia(path);
        } catch (const QuilletError& error) {
            return error.message();
        }
        return {};
    }

    QTemporaryDir dir;
    FakeMediaPlayer player;
    MediaSession media{player};
    TranscriptDocument doc;
    QList<QStringList> reported;
};

TEST(MediaKind, DecidedByTheExtensionInAnyCase) {
    struct Case {
        const char* name;
        MediaKind kind;
    };
    const Case cases[] = {
        {"/data/int1.wav", MediaKind::Audio},     {"/data/INT1.WAV", MediaKind::Audio},
        {"/data/int1.mp4", MediaKind::Video},     {"/data/int1.Mpg", MediaKind::Video},
        {"/data/int1.mpeg", MediaKind::Video},    {"/data/int1.MTS", MediaKind::Video},
        {"/data/int1.mp3", MediaKind::None},      {"/data/int1.avi", MediaKind::None},
        {"/data/int1.vob", MediaKind::None},      {"/data/int1", MediaKind::None},
        {"/data.wav/int1", MediaKind::None},      {"/data/int1.wav.bak", MediaKind::None},
        {"/data/int1.mp4.wav", MediaKind::Audio}, {"", MediaKind::None},
    };
    // Only the last suffix counts, in any letter case. A folder named .wav, a .bak after .wav and
    // an empty path give None, while .mp4.wav is audio; mp3, avi and vob are of no kind.
    for (const Case& c : cases)
        EXPECT_EQ(mediaKindOf(QString::fromLatin1(c.name)), c.kind) << c.name;
}

TEST_F(MediaSessionTest, WavReportGivesLengthsAndDuration) {
    Format f;
    f.rate = 44100;
    // 441,000 zero bytes at 44100 Hz give 220,500 frames, so 2 bytes per frame here, and 220500
    // divided by 44100 is 5 s, or 5000 ms.
    const QString path = writeWav(QStringLiteral("five-seconds.wav"), plainWav(QByteArray(441'000, '\0'), f));
    const MediaLoadResult result = media.loadMedia(path);
    EXPECT_EQ(result.loaded, MediaKind::Audio);
    EXPECT_TRUE(result.status.isEmpty());
    EXPECT_EQ(media.dataBytes, 441'000);
    EXPECT_EQ(media.sampleFrames, 220'500);
    EXPECT_EQ(media.durationMs, 5000);
    // The report has 18 lines, from the samples read to the duration in hh:mm:ss,mmm form, and the
    // callback got exactly that list once.
    ASSERT_EQ(media.report().size(), 18);
    EXPECT_EQ(media.report().first(), QStringLiteral("Number of samples read of five-seconds.wav: 220500"));
    EXPECT_EQ(media.report().last(), QStringLiteral("Duration file: \t00:00:05,000"));
    EXPECT_EQ(reported, QList<QStringList>{media.report()});
    EXPECT_TRUE(media.audioLoaded);
    EXPECT_FALSE(media.videoLoaded);
    // The player gets exactly one call, setSource with the file's path.
    EXPECT_EQ(player.calls, QStringList{QStringLiteral("setSource(%1)").arg(path)});
}

TEST_F(MediaSessionTest, VideoReportGivesSizeAndDuration) {
    const QString path = QStringLiteral("/data/interview.mp4");
    player.addMedia(path, {905'000'000, 1280, 720, true});
    const MediaLoadResult result = media.loadMedia(path);
    EXPECT_EQ(result.loaded, MediaKind::Video);
    // The player's duration of 905,000,000 is shown as 90500 ms, a division by 10,000, while
    // videoDuration keeps the player's value.
    EXPECT_EQ(media.report(), QStringList({QStringLiteral("Size video: 1280*720px"),
                                           QStringLiteral("Duration video: 90500ms")}));
    EXPECT_EQ(media.videoDuration, 905'000'000);
    EXPECT_TRUE(media.videoLoaded);
    EXPECT_FALSE(media.audioLoaded);

    // Sizes and the duration are cut to whole numbers, not rounded.
    player.addMedia(QStringLiteral("/data/odd.mts"), {9'999, 719.9, 480.5, true});
    media.loadMedia(QStringLiteral("/data/odd.mts"));
    // 9,999 divided by 10,000 truncates to 0 ms, and 719.9 by 480.5 becomes 719*480. mid(2) skips
    // the two lines of the first video, which report() still holds.
    EXPECT_EQ(media.report().mid(2),
              QStringList({QStringLiteral("Size video: 719*480px"), QStringLiteral("Duration video: 0ms")}));
    EXPECT_EQ(media.videoWidth, 719);
    EXPECT_EQ(media.videoHeight, 480);
}

TEST_F(MediaSessionTest, TwoLoadsKeepBothReports) {
    const QString wav = writeWav(QStringLiteral("int1.wav"));
    media.loadMedia(wav);
    player.addMedia(QStringLiteral("/data/int2.mp4"), {10'000'000, 640, 480, true});
    media.loadMedia(QStringLiteral("/data/int2.mp4"));
    ASSERT_EQ(media.report().size(), 20);
    EXPECT_EQ(media.report()[0], QStringLiteral("Number of samples read of int1.wav: 800"));
    EXPECT_EQ(media.report()[18], QStringLiteral("Size video: 640*480px"));
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported[1], media.report().mid(18));
}

TEST_F(MediaSessionTest, OtherExtensionLoadsNothing) {
    media.loadMedia(writeWav(QStringLiteral("int1.wav")));
    player.calls.clear();
    const QString mp3 = dir.filePath(QStringLiteral("int1.mp3"));
    writeBytes(mp3, "ID3");
    // A file of no kind clears both loaded flags the earlier WAV set and never reaches the player.
    const MediaLoadResult result = media.loadMedia(mp3);
    EXPECT_EQ(result.loaded, MediaKind::None);
    EXPECT_EQ(result.status, QStringLiteral("No video- or sound-file loaded."));
    EXPECT_FALSE(media.audioLoaded);
    EXPECT_FALSE(media.videoLoaded);
    EXPECT_TRUE(player.calls.isEmpty());
}

TEST_F(MediaSessionTest, OpenSoundfileOnAnMp3EndsWithTheOpenCommandsMessage) {
    const QString mp3 = dir.filePath(QStringLiteral("song.mp3"));
    // The mp3 is never written, yet the open command accepts it, remembers it as the recording and
    // reports it loaded. No kind is loaded and no report lines appear.
    const MediaLoadResult result = media.openSoundFile(mp3, doc);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.loaded, MediaKind::None);
    EXPECT_EQ(result.status, QStringLiteral("Audiofile loaded: ") + mp3);
    EXPECT_TRUE(media.report().isEmpty());
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_FALSE(media.audioLoaded);
    EXPECT_FALSE(media.videoLoaded);
    EXPECT_EQ(media.recordingFile, mp3);
}

TEST_F(MediaSessionTest, OpenCommandsWriteTheRecordingIntoTheDocument) {
    const QString wav = writeWav(QStringLiteral("int1.wav"));
    const MediaLoadResult sound = media.openSoundFile(wav, doc);
    EXPECT_TRUE(sound.accepted);
    EXPECT_EQ(sound.loaded, MediaKind::Audio);
    EXPECT_EQ(sound.status, QStringLiteral("Audiofile loaded: ") + wav);
    EXPECT_EQ(media.recordingFile, wav);
    // The document gets the folder, with a trailing separator, and the file name as two parts.
    EXPECT_EQ(doc.audioFile.uri(), dir.path() + QLatin1Char('/'));
    EXPECT_EQ(doc.audioFile.filename(), QStringLiteral("int1.wav"));

    const QString video = QStringLiteral("/videos/int1.mp4");
    player.addMedia(video, {20'000'000, 1920, 1080, true});
    const MediaLoadResult shown = media.openVideoFile(video, doc);
    EXPECT_TRUE(shown.accepted);
    EXPECT_EQ(shown.loaded, MediaKind::Video);
    EXPECT_EQ(shown.status, QStringLiteral("Videofile loaded: /videos/int1.mp4"));
    // Opening a video replaces the document's recording with the video.
    EXPECT_EQ(doc.audioFile.uri(), QStringLiteral("/videos/"));
    EXPECT_EQ(doc.audioFile.filename(), QStringLiteral("int1.mp4"));
    EXPECT_EQ(media.videoWidth, 1920);
}

TEST_F(MediaSessionTest, OpeningTheLoadedRecordingAgainIsRefused) {
    const QString wav = writeWav(QStringLiteral("int1.wav"));
    media.openSoundFile(wav, doc);
    player.calls.clear();
    const qsizetype lines = media.report().size();

    // Opening the file already loaded, by either command, is refused with a NOT loaded status, and
    // neither the player nor the report changes; audioLoaded stays from the first load.
    MediaLoadResult result = media.openSoundFile(wav, doc);
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.status, QStringLiteral("Audiofile was NOT loaded (%1)").arg(wav));
    result = media.openVideoFile(wav, doc);
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.status, QStringLiteral("Videofile was NOT loaded (%1)").arg(wav));
    EXPECT_EQ(media.report().size(), lines);
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_TRUE(media.audioLoaded);
}

TEST_F(MediaSessionTest, DocumentRecordingIsUriFollowedByFilename) {
    const QString wav = writeWav(QStringLiteral("int1.wav"));
    // The transcript in another folder, so that only its uri can lead to the recording.
    doc.fileName = dir.filePath(QStringLiteral("elsewhere/int1.xml"));
    doc.audioFile.setFilename(QStringLiteral("int1.wav"));

    doc.audioFile.setUri(dir.path()); // no trailing separator: the folder's name runs into the file's
    MediaLoadResult result = media.loadDocumentMedia(doc);
    EXPECT_FALSE(result.accepted);
    // The status names only the last part of the joined path, so the folder's name shows glued to
    // int1.wav, and nothing is taken or reported.
    EXPECT_EQ(result.status,
              QStringLiteral("The AV-file %1int1.wav was not loaded").arg(QDir(dir.path()).dirName()));
    EXPECT_TRUE(media.recordingFile.isEmpty());
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_TRUE(media.report().isEmpty());

    doc.audioFile.setUri(dir.path() + QLatin1Char('/'));
    result = media.loadDocumentMedia(doc);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.loaded, MediaKind::Audio);
    EXPECT_EQ(result.status, QStringLiteral("The AV-file int1.wav was loaded"));
    EXPECT_EQ(media.recordingFile, wav);
    // With the separator the joined path is the WAV, which goes to the player and becomes
    // recordingFile.
    EXPECT_EQ(player.source(), wav);
    EXPECT_TRUE(media.audioLoaded);
}

TEST_F(MediaSessionTest, ARecordingNotWhereTheDocumentSaysIsLookedForBesideTheTranscript) {
    QDir(dir.path()).mkpath(QStringLiteral("other"));
    const QString beside = writeWav(QStringLiteral("int1.wav"));
    const QString inOther = writeWav(QStringLiteral("other/int1.wav"));
    const QString folder = dir.path() + u'/';
    struct Case {
        QString uri;
        QString filename;
        QString status;
        QString loaded; // empty when nothing is
    } cases[] = {
        // Relative to wherever the import ran, a folder that is gone, or no folder at all.
        {QStringLiteral("samples/"), QStringLiteral("int1.wav"),
         QStringLiteral("The AV-file int1.wav was loaded"), beside},
        {QStringLiteral("/gone/"), QStringLiteral("int1.wav"),
         QStringLiteral("The AV-file int1.wav was loaded"), beside},
        {QString(), QStringLiteral("int1.wav"), QStringLiteral("The AV-file int1.wav was loaded"), beside},
        // Where the document says wins.
        {folder + QStringLiteral("other/"), QStringLiteral("int1.wav"),
         QStringLiteral("The AV-file int1.wav was loaded"), inOther},
        {QStringLiteral("/gone/"), QStringLiteral("int2.wav"),
         QStringLiteral("The AV-file int2.wav was not loaded"), QString()},
        {folder, QString(), QStringLiteral("This transcript names no recording"), QString()},
    };
    // A fresh session per case keeps recordingFile from one case out of the next. The path the
    // document gives is tried first, and only if nothing is there is the name looked for in the
    // transcript's folder. A name missing there too, or no name at all, loads nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri.toStdString() + c.filename.toStdString());
        MediaSession session(player);
        doc.audioFile.setUri(c.uri);
        doc.audioFile.setFilename(c.filename);
        const MediaLoadResult result = session.loadDocumentMedia(doc);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.accepted, !c.loaded.isEmpty());
        EXPECT_EQ(session.recordingFile, c.loaded);
        // The document keeps naming the recording as it did.
        EXPECT_EQ(doc.audioFile.uri(), c.uri);
    }
}

TEST_F(MediaSessionTest, DocumentWithoutATrailingSeparatorInItsUri) {
    TranscriptDocument other;
    other.createNew(QStringLiteral("/tmp/x.xml"));
    other.audioFile.setUri(QStringLiteral("/data"));
    other.audioFile.setFilename(QStringLiteral("int1.wav"));
    // Uri /data and int1.wav join to /dataint1.wav, and the status shows its last part.
    EXPECT_EQ(media.loadDocumentMedia(other).status,
              QStringLiteral("The AV-file dataint1.wav was not loaded"));
}

TEST_F(MediaSessionTest, DocumentRecordingOfNoKindStillGoesToThePlayer) {
    const QString mp3 = dir.filePath(QStringLiteral("int1.mp3"));
    writeBytes(mp3, "ID3");
    doc.audioFile.setUri(dir.path() + QLatin1Char('/'));
    doc.audioFile.setFilename(QStringLiteral("int1.mp3"));
    // Through the document a file of no kind still reaches the player and counts as accepted, yet
    // nothing counts as loaded.
    const MediaLoadResult result = media.loadDocumentMedia(doc);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.loaded, MediaKind::None);
    EXPECT_EQ(result.status, QStringLiteral("The AV-file int1.mp3 was loaded"));
    EXPECT_EQ(player.source(), mp3);
    EXPECT_FALSE(media.mediaLoaded());
}

TEST_F(MediaSessionTest, ReopeningADocumentWhoseRecordingIsLoadedWorks) {
    writeWav(QStringLiteral("int1.wav"));
    doc.audioFile.setUri(dir.path() + QLatin1Char('/'));
    doc.audioFile.setFilename(QStringLiteral("int1.wav"));
    media.loadDocumentMedia(doc);
    const MediaLoadResult again = media.loadDocumentMedia(doc);
    EXPECT_EQ(again.status, QStringLiteral("The AV-file int1.wav was loaded"));
    // Loading the same document recording twice is not refused, unlike the open commands, and
    // reads it again, giving 2 times 18 report lines.
    EXPECT_EQ(media.report().size(), 36);
    EXPECT_TRUE(media.audioLoaded);
}

TEST_F(MediaSessionTest, EveryWavFailureGivesTheOneMessage) {
    struct Case {
        const char* name;
        int offset; // where a 16-bit field is set to 0; -1 for no file at all
        qsizetype linesKept;
        const char* reason;
    };
    const Case cases[] = {
        {"missing file", -1, 0, "Cannot open"},
        {"format tag 0", offsetWaveType, 0, "Unknown format"},
        {"block align 0", offsetBlockAlign, 14, "Bytes/sample is 0"},
        {"no channels", offsetChannels, 0, "Sample frame size is 0"},
    };
    for (const Case& c : cases) {
        MediaSession session(player);
        session.videoLoaded = true; // left as it was
        session.audioLoaded = true;
        QString path = dir.filePath(QStringLiteral("missing.wav"));
        if (c.offset >= 0) {
            QByteArray file = plainWav(countingWords(8));
            // put16 writes 0 into the 16-bit field at the offset, breaking one header field per
            // case; the missing-file case writes no file.
            put16(file, c.offset, 0);
            path = writeWav(QStringLiteral("broken.wav"), file);
        }
        player.calls.clear();
        try {
            session.loadMedia(path);
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const ReadError& error) {
            EXPECT_EQ(error.message(), wavFailure) << c.name;
            // The reason is not shown, but it is not lost either.
            try {
                // The ReadError nests its cause, and rethrow_if_nested throws that cause so its
                // message can be checked.
                std::rethrow_if_nested(error);
                ADD_FAILURE() << c.name << ": no reason kept";
            } catch (const QuilletError& reason) {
                EXPECT_TRUE(reason.message().contains(QString::fromLatin1(c.reason)))
                    << c.name << ": " << reason.message().toStdString();
            }
        }
        // Every failure clears audioLoaded, leaves videoLoaded as set, keeps only the report lines
        // written before it (14 when block align is 0), and makes no player call.
        EXPECT_FALSE(session.audioLoaded) << c.name;
        EXPECT_TRUE(session.videoLoaded) << c.name;
        EXPECT_EQ(session.report().size(), c.linesKept) << c.name;
        EXPECT_TRUE(player.calls.isEmpty()) << c.name;
    }
}

TEST_F(MediaSessionTest, FailingOpenSoundfileHasTakenTheNameBeforeTheFailure) {
    QByteArray file = plainWav(countingWords(8));
    put16(file, offsetBlockAlign, 0);
    const QString path = writeWav(QStringLiteral("broken.wav"), file);
    // The recording's name is taken into the session and the document before the WAV is read, so
    // both keep it after the failure.
    EXPECT_THROW(media.openSoundFile(path, doc), ReadError);
    EXPECT_EQ(media.recordingFile, path);
    EXPECT_EQ(doc.audioFile.filename(), QStringLiteral("broken.wav"));
    EXPECT_FALSE(media.audioLoaded);
    // The window shows the lines written before the failure.
    ASSERT_EQ(reported.size(), 1);
    // The 14 lines end with the data header line.
    EXPECT_EQ(reported[0].size(), 14);
    EXPECT_EQ(reported[0].last(), QStringLiteral("DataHeader: \tdata"));
}

} // namespace
