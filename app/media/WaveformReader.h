#pragma once

#include "audio/WavePeaks.h"

#include <QObject>
#include <QString>
#include <memory>
#include <thread>

class QAudioDecoder;

// Reads the peaks of a recording in the background, so that playback and editing go on meanwhile:
// a WAV file by the core's reader on a thread of its own, any other recording (a video's sound)
// through Qt Multimedia's audio decoder. The peaks arrive in order, a piece at a time, on the
// thread of the reader object.
class WaveformReader : public QObject {
    Q_OBJECT

public:
    explicit WaveformReader(QObject* parent = nullptr);
    ~WaveformReader() override;

    // Stops what is being read and starts on `fileName`; isWave chooses the WAV reader.
    void read(const QString& fileName, bool isWave);
    void stop();
    bool isReading() const { return reading_; }

Q_SIGNALS:
    void started(qint64 expectedPairs);
    void peaksRead(const PeakList& pairs);
    void progressed(int percent);
    void finished();
    // The samples cannot be read: why, in a few words.
    void failed(const QString& why);

private:
    struct Job;
    void readWave(const QString& fileName);
    void decode(const QString& fileName);
    void takeDecodedBuffer();
    void end(const QString& failure);

    std::shared_ptr<Job> job_;
    std::thread thread_;
    QAudioDecoder* decoder_ = nullptr;
    std::unique_ptr<PeakBuilder> decodedPeaks_;
    bool reading_ = false;
};
