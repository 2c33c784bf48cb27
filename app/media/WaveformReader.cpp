/*
 * Produces a recording's peak pairs in one of three ways chosen by read: a thread running the
 * core's WAV reader, Qt's audio decoder in this process, or a helper process that runs that
 * decoder and streams its results through pipes. Each way reports through started, peaksRead and
 * progressed, then finished or failed through end. Every read begins with stop, which cancels and
 * joins the thread, kills the helper and clears the per-read state, so a new read never mixes with
 * an old one. runHelper is the helper side, writing what takeHelperPeaks and takeHelperLines
 * parse.
 */
#include "media/WaveformReader.h"

#include "common/Errors.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <atomic>

namespace {

// Pairs handed over at a time: twenty seconds of the recording.
constexpr std::size_t pairsPerHandOver = 2000;

// The video sinks of GStreamer's plugins and Qt's own.
const char* const videoSinks[] = {"dfbvideosink",   "fbdevsink",   "kmssink",     "waylandsink",
                                  "gtkwaylandsink", "aasink",      "cacasink",    "vulkansink",
                                  "ximagesink",     "xvimagesink", "glimagesink", "qtvideosink"};

// Any sample format other than Float is taken as integer samples.
SampleLayout layoutOf(const QAudioFormat& format) {
    SampleLayout layout;
    layout.channels = format.channelCount();
    layout.bytesPerSample = format.bytesPerSample();
    layout.isFloat = format.sampleFormat() == QAudioFormat::Float;
    return layout;
}

} // namespace

// One per read: the thread polls cancelled between chunks, and its posts compare their job with
// job_ to drop results of a read that was stopped or replaced.
struct WaveformReader::Job {
    std::atomic<bool> cancelled{false};
};

WaveformReader::WaveformReader(QObject* parent) : QObject(parent) {}

// stop() joins the thread, so no reading thread outlives the object it posts to.
WaveformReader::~WaveformReader() {
    stop();
}

// Cancelling before the join lets the thread leave its loop at the next chunk; the join must come
// before job_ is reset and state is cleared.
void WaveformReader::stop() {
    if (job_)
        job_->cancelled = true;
    if (thread_.joinable())
        thread_.join();
    job_.reset();
    if (decoder_)
        decoder_->stop();
    if (helper_) {
        // Disconnected before the kill, so the dying helper's finished signal cannot call end for
        // a read that was stopped.
        helper_->disconnect(this);
        helper_->kill();
        helper_->waitForFinished(1000);
        helper_->deleteLater();
        helper_ = nullptr;
    }
    helperBytes_.clear();
    helperFailure_.clear();
    helperPairsTaken_ = false;
    // A later decode then builds a fresh PeakBuilder from its own first buffer's format.
    decodedPeaks_.reset();
    reading_ = false;
}

// A missing file fails at once, inside this call, so a caller sees failed before read returns.
void WaveformReader::read(const QString& fileName, bool isWave) {
    stop();
    job_ = std::make_shared<Job>();
    reading_ = true;
    if (!QFileInfo(fileName).isFile()) {
        end(QStringLiteral("%1 cannot be found").arg(fileName));
        return;
    }
    if (isWave)
        readWave(fileName);
    else if (!helperProgram_.isEmpty())
        decodeInHelper(fileName);
    else
        decode(fileName);
}

// An empty failure means success: finished is emitted; otherwise failed carries the text.
void WaveformReader::end(const QString& failure) {
    reading_ = false;
    if (failure.isEmpty())
        Q_EMIT finished();
    else
        Q_EMIT failed(failure);
}

void WaveformReader::readWave(const QString& fileName) {
    const std::shared_ptr<Job> job = job_;
    // The thread only posts to this object; stop() joins it before the object goes.
    thread_ = std::thread([this, job, fileName] {
        // Queues the call to this object's thread, where it runs only if job_ is still this job;
        // posts queued before a stop or a new read are discarded.
        auto post = [this, job](auto&& call) {
            QMetaObject::invokeMethod(
                this,
                [this, job, call = std::forward<decltype(call)>(call)]() mutable {
                    if (job == job_)
                        call();
                },
                Qt::QueuedConnection);
        };
        try {
            QFile file(fileName);
            if (!file.open(QIODevice::ReadOnly))
                throw FileError(file.errorString());
            WavePeakReader reader(file);
            // The expected count goes out before any pairs, so a listener can size its view first.
            const qint64 expected = reader.expectedPairs();
            post([this, expected] { Q_EMIT started(expected); });
            PeakList pairs;
            int percent = -1;
            bool more = true;
            while (more && !job->cancelled) {
                more = reader.readMore(pairs);
                // A batch is handed over at pairsPerHandOver pairs or at the end; progress is
                // emitted only when it changed, e.g. percent 41 and now 42 emits 42, while 42
                // again stays silent.
                if (pairs.size() >= pairsPerHandOver || !more) {
                    post([this, pairs = std::move(pairs), done = reader.percentRead(), percent]() mutable {
                        Q_EMIT peaksRead(pairs);
                        if (done != percent)
                            Q_EMIT progressed(done);
                    });
                    percent = reader.percentRead();
                    // Reassigned because the batch was moved into the posted call.
                    pairs = PeakList();
                }
            }
            // A cancelled read ends with no signal; stop already cleared reading_.
            if (!job->cancelled)
                post([this] { end(QString()); });
        } catch (const QuilletError& error) {
            // Failures surface as failed through the same job check, so a stale read's error is
            // dropped too.
            post([this, why = error.message()] { end(why); });
        }
    });
}

void WaveformReader::decode(const QString& fileName) {
    // The media framework starts with the first recording that needs it, not with the window.
    if (!decoder_) {
        // Made once and reused by later reads; its signals stay connected, guarded by reading_.
        decoder_ = new QAudioDecoder(this);
        connect(decoder_, &QAudioDecoder::bufferReady, this, &WaveformReader::takeDecodedBuffer);
        // Flushes the pairs the builder still holds and reports 100; no builder means no valid
        // buffer ever arrived, which counts as a failure.
        connect(decoder_, &QAudioDecoder::finished, this, [this] {
            if (!reading_)
                return;
            PeakList last;
            if (decodedPeaks_)
                decodedPeaks_->finish(last);
            if (!last.empty())
                Q_EMIT peaksRead(last);
            Q_EMIT progressed(100);
            end(decodedPeaks_ ? QString() : QStringLiteral("The recording has no sound"));
        });
        connect(decoder_, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
                [this](QAudioDecoder::Error) {
                    if (reading_)
                        end(decoder_->errorString().isEmpty() ? QStringLiteral("Its sound cannot be decoded")
                                                              : decoder_->errorString());
                });
    }
    decoder_->setSource(QUrl::fromLocalFile(fileName));
    decoder_->start();
}

void WaveformReader::takeDecodedBuffer() {
    // Read before the checks so the buffer is taken off the decoder even when it is ignored.
    const QAudioBuffer buffer = decoder_->read();
    if (!reading_ || !buffer.isValid())
        return;
    try {
        // The first buffer fixes the sample rate and layout; an unknown duration (0 or less)
        // announces 0 expected pairs.
        if (!decodedPeaks_) {
            decodedPeaks_ = std::make_unique<PeakBuilder>(std::uint32_t(buffer.format().sampleRate()),
                                                          layoutOf(buffer.format()));
            const qint64 durationMs = decoder_->duration();
            Q_EMIT started(durationMs > 0 ? durationMs * peakPairsPerSecond / 1000 : 0);
        }
        PeakList pairs;
        decodedPeaks_->addFrames(buffer.constData<char>(), std::size_t(buffer.frameCount()), pairs);
        if (!pairs.empty())
            Q_EMIT peaksRead(pairs);
        const qint64 durationMs = decoder_->duration();
        // Capped at 99 so that 100 is reported only by the finished handler; e.g. position 30000
        // ms of 60000 ms gives 50.
        if (durationMs > 0)
            Q_EMIT progressed(int(std::clamp<qint64>(decoder_->position() * 100 / durationMs, 0, 99)));
    } catch (const QuilletError& error) {
        // A buffer the builder cannot take stops decoding and fails the read.
        decoder_->stop();
        end(error.message());
    }
}

void WaveformReader::decodeInHelper(const QString& fileName) {
    helper_ = new QProcess(this);
    connect(helper_, &QProcess::readyReadStandardOutput, this, &WaveformReader::takeHelperPeaks);
    connect(helper_, &QProcess::readyReadStandardError, this, &WaveformReader::takeHelperLines);
    // Only a failure to start ends the read here; a crash or a non-zero exit is judged when
    // finished arrives.
    connect(helper_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end(QStringLiteral("the decoder did not start"));
    });
    // Output and lines still in the pipes are taken before judging; success needs a normal exit
    // with code 0, else the helper's own failed line, else a generic text.
    connect(helper_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        if (!reading_)
            return;
        takeHelperPeaks();
        takeHelperLines();
        if (status == QProcess::NormalExit && exitCode == 0)
            Q_EMIT progressed(100);
        end(status == QProcess::NormalExit && exitCode == 0 ? QString()
            : !helperFailure_.isEmpty()                     ? helperFailure_
                                                            : QStringLiteral("the decoder stopped"));
    });
    // The decoder's pipeline plays the picture as well, into the best video sink it finds; some crash
    // where there is nothing to show on (the DirectFB one, Qt's own outside its player). With them
    // all set aside it takes a sink that throws the picture away.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Appends to any ranks already set; an empty variable becomes
    // "dfbvideosink:NONE,fbdevsink:NONE,…", one entry per listed sink.
    QString ranks = environment.value(QStringLiteral("GST_PLUGIN_FEATURE_RANK"));
    for (const char* sink : videoSinks)
        ranks += (ranks.isEmpty() ? QString() : QStringLiteral(",")) + QLatin1String(sink) +
                 QStringLiteral(":NONE");
    environment.insert(QStringLiteral("GST_PLUGIN_FEATURE_RANK"), ranks);
    helper_->setProcessEnvironment(environment);
    // The helper is started as "--read-waveform" followed by the file, which main routes to
    // runHelper.
    helper_->start(helperProgram_, {QStringLiteral("--") + helperOption(), fileName});
}

void WaveformReader::takeHelperPeaks() {
    if (!helper_)
        return;
    // The two pipes are read apart: what the helper said before these pairs comes first.
    takeHelperLines();
    helperBytes_ += helper_->readAllStandardOutput();
    // Only whole 4-byte pairs are parsed; e.g. 10 bytes give two pairs and 2 bytes wait for the
    // rest.
    const qsizetype whole = helperBytes_.size() / 4 * 4;
    if (whole == 0)
        return;
    PeakList pairs(std::size_t(whole / 4));
    for (qsizetype i = 0; i < whole / 4; ++i) {
        pairs[std::size_t(i)].low = qFromLittleEndian<std::int16_t>(helperBytes_.constData() + 4 * i);
        pairs[std::size_t(i)].high = qFromLittleEndian<std::int16_t>(helperBytes_.constData() + 4 * i + 2);
    }
    helperBytes_.remove(0, whole);
    // From now on a late "started" line is ignored, so the expected count cannot change under
    // pairs already shown.
    helperPairsTaken_ = true;
    Q_EMIT peaksRead(pairs);
}

// Only complete lines are consumed; a partial one stays in the pipe until its newline arrives.
void WaveformReader::takeHelperLines() {
    if (!helper_)
        return;
    helper_->setReadChannel(QProcess::StandardError);
    while (helper_->canReadLine()) {
        const QString line = QString::fromUtf8(helper_->readLine()).trimmed();
        // "progress 42" splits into word "progress" and rest "42"; unknown words are skipped.
        const QString word = line.section(u' ', 0, 0);
        const QString rest = line.section(u' ', 1);
        if (word == QLatin1String("started") && !helperPairsTaken_)
            Q_EMIT started(rest.toLongLong());
        else if (word == QLatin1String("progress"))
            Q_EMIT progressed(rest.toInt());
        else if (word == QLatin1String("failed"))
            helperFailure_ = rest;
    }
    // Put back so takeHelperPeaks reads standard output again.
    helper_->setReadChannel(QProcess::StandardOutput);
}

// Exits with 2 if the standard streams cannot be opened, 0 only after finished, 1 otherwise.
int WaveformReader::runHelper(const QString& fileName) {
    QFile out;
    QFile lines;
    if (!out.open(stdout, QIODevice::WriteOnly) || !lines.open(stderr, QIODevice::WriteOnly))
        return 2;
    // No helper program is set, so read decodes in this process rather than starting another
    // helper.
    WaveformReader reader;
    int status = 1;
    connect(&reader, &WaveformReader::started, &reader, [&](qint64 expected) {
        lines.write("started " + QByteArray::number(expected) + '\n');
        lines.flush();
    });
    connect(&reader, &WaveformReader::progressed, &reader, [&](int percent) {
        lines.write("progress " + QByteArray::number(percent) + '\n');
        lines.flush();
    });
    connect(&reader, &WaveformReader::peaksRead, &reader, [&](const PeakList& pairs) {
        // Each pair becomes low then high as little-endian 16-bit values, the layout
        // takeHelperPeaks decodes.
        QByteArray bytes(qsizetype(pairs.size()) * 4, Qt::Uninitialized);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            qToLittleEndian(pairs[i].low, bytes.data() + 4 * i);
            qToLittleEndian(pairs[i].high, bytes.data() + 4 * i + 2);
        }
        out.write(bytes);
        out.flush();
    });
    connect(&reader, &WaveformReader::finished, &reader, [&] {
        status = 0;
        QCoreApplication::quit();
    });
    connect(&reader, &WaveformReader::failed, &reader, [&](const QString& why) {
        // Newlines are flattened so the reason stays one line for takeHelperLines.
        lines.write("failed " + why.toUtf8().replace('\n', ' ') + '\n');
        QCoreApplication::quit();
    });
    reader.read(fileName, false);
    // A read that already ended inside read(), such as a missing file, skips the event loop.
    if (reader.isReading())
        QCoreApplication::exec();
    out.flush();
    lines.flush();
    return status;
}
