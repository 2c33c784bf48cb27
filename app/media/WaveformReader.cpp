#include "media/WaveformReader.h"

#include "common/Errors.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <atomic>

namespace {

// Pairs handed over at a time: twenty seconds of the recording.
constexpr std::size_t pairsPerHandOver = 2000;

SampleLayout layoutOf(const QAudioFormat& format) {
    SampleLayout layout;
    layout.channels = format.channelCount();
    layout.bytesPerSample = format.bytesPerSample();
    layout.isFloat = format.sampleFormat() == QAudioFormat::Float;
    return layout;
}

} // namespace

struct WaveformReader::Job {
    std::atomic<bool> cancelled{false};
};

WaveformReader::WaveformReader(QObject* parent) : QObject(parent) {}

WaveformReader::~WaveformReader() {
    stop();
}

void WaveformReader::stop() {
    if (job_)
        job_->cancelled = true;
    if (thread_.joinable())
        thread_.join();
    job_.reset();
    if (decoder_)
        decoder_->stop();
    decodedPeaks_.reset();
    reading_ = false;
}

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
    else
        decode(fileName);
}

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
            const qint64 expected = reader.expectedPairs();
            post([this, expected] { Q_EMIT started(expected); });
            PeakList pairs;
            int percent = -1;
            bool more = true;
            while (more && !job->cancelled) {
                more = reader.readMore(pairs);
                if (pairs.size() >= pairsPerHandOver || !more) {
                    post([this, pairs = std::move(pairs), done = reader.percentRead(), percent]() mutable {
                        Q_EMIT peaksRead(pairs);
                        if (done != percent)
                            Q_EMIT progressed(done);
                    });
                    percent = reader.percentRead();
                    pairs = PeakList();
                }
            }
            if (!job->cancelled)
                post([this] { end(QString()); });
        } catch (const QuilletError& error) {
            post([this, why = error.message()] { end(why); });
        }
    });
}

void WaveformReader::decode(const QString& fileName) {
    // The media framework starts with the first recording that needs it, not with the window.
    if (!decoder_) {
        decoder_ = new QAudioDecoder(this);
        connect(decoder_, &QAudioDecoder::bufferReady, this, &WaveformReader::takeDecodedBuffer);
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
    const QAudioBuffer buffer = decoder_->read();
    if (!reading_ || !buffer.isValid())
        return;
    try {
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
        if (durationMs > 0)
            Q_EMIT progressed(int(std::clamp<qint64>(decoder_->position() * 100 / durationMs, 0, 99)));
    } catch (const QuilletError& error) {
        decoder_->stop();
        end(error.message());
    }
}
