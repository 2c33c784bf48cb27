#pragma once

#include "audio/WavePeaks.h"

#include <QObject>
#include <QString>
#include <memory>
#include <thread>

class QAudioDecoder;
class QProcess;

// Reads the peaks of a recording in the background, so that playback and editing go on meanwhile:
// a WAV file by the core's reader on a thread of its own, any other recording (a video's sound)
// through Qt Multimedia's audio decoder. The peaks arrive in order, a piece at a time, on the
// thread of the reader object.
//
// In the program the decoder runs in a helper process (the program itself, started with
// helperOption): in Qt 6.4 the decoder's pipeline plays a video's picture too, into a video sink of
// its own choosing, and some sinks crash the process (Qt's own, registered by the player, outside
// the player). The helper is started with every video sink set aside; and a recording the decoder
// cannot take then costs the waveform only, never the work.
class WaveformReader : public QObject {
    Q_OBJECT

public:
    explicit WaveformReader(QObject* parent = nullptr);
    ~WaveformReader() override;

    // The option that makes the program a helper that decodes one recording.
    static QString helperOption() { return QStringLiteral("read-waveform"); }
    // The helper's work: the peaks of `fileName` as little-endian 16-bit pairs on standard output,
    // "started N", "progress N" and "failed WHY" lines on standard error. Returns the exit status.
    static int runHelper(const QString& fileName);
    // The program to start as the helper; without one the decoder runs in this process.
    void setHelperProgram(const QString& program) { helperProgram_ = program; }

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
    void decodeInHelper(const QString& fileName);
    void takeHelperPeaks();
    void takeHelperLines();
    void end(const QString& failure);

    std::shared_ptr<Job> job_;
    std::thread thread_;
    QAudioDecoder* decoder_ = nullptr;
    QString helperProgram_;
    QProcess* helper_ = nullptr;
    QByteArray helperBytes_; // a pair cut in two by the pipe
    QString helperFailure_;
    bool helperPairsTaken_ = false;
    std::unique_ptr<PeakBuilder> decodedPeaks_;
    bool reading_ = false;
};
