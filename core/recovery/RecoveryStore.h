#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class PiecewiseWriter;
class TranscriptWorkspace;

// One recovery copy: a transcript as it stood in the window, with the turn that was shown and the
// text the editor held for it.
struct RecoveryCopy {
    QString path;       // the copy itself
    QString transcript; // the transcript file it belongs to
    int turn = 0;
    QString editorText;
    QDateTime written;
    bool keptAside = false; // the user chose "Later": offered again at every start
};

// The copies of the open work that let the user get it back after a crash, a power cut or a kill.
// They live in a folder of the user's own (readable by the user alone), one per transcript file.
// A copy is written at most five seconds after a change and at every move to another turn: the
// document is written out a few turns at a time between the user's commands, and the finished text
// goes to disk on a thread of its own, whole or not at all.
class RecoveryStore : public QObject {
    Q_OBJECT

public:
    // What the store reads of the window: the document and what the editor shows.
    struct Source {
        TranscriptWorkspace* workspace = nullptr;
        std::function<QString()> editorText;
    };

    explicit RecoveryStore(const Source& source, QString folder = defaultFolder(), QObject* parent = nullptr);
    ~RecoveryStore() override;

    static QString defaultFolder();
    static constexpr int writeDelayMs = 5000;

    // The copies that a start-up or the opening of `transcript` offers back, newest first: those
    // newer than their transcript, and those kept aside.
    QList<RecoveryCopy> copiesToOffer() const;
    QList<RecoveryCopy> copiesToOffer(const QString& transcript) const;
    static bool read(const QString& path, RecoveryCopy& copy);
    // Makes the copy, just read into the workspace, the document of its transcript.
    void adopt(const RecoveryCopy& copy);
    // Writes the restored work as the transcript's copy; a copy kept aside then goes.
    void restore(const RecoveryCopy& copy);
    void discard(const RecoveryCopy& copy);
    // Returns the name the copy is kept under.
    QString keepAside(const RecoveryCopy& copy);

    // The window's side: the document or the editor changed; every command may have changed the
    // document; write a copy at once (a move to another turn); the copy is no longer needed.
    void changed();
    // A command may have removed elements: a copy being written starts again.
    void documentTouched() { ++generation_; }
    // A command changed texts and values only: a copy being written goes on, and another follows.
    void documentEdited() { edited_ = true; }
    void writeNow();
    void forget(const QString& transcript);
    // Waits until every copy handed to the disk thread is written or removed.
    void finish();

    QString livePath(const QString& transcript) const;
    // For the benchmark: the longest time one step of writing held the window's thread.
    std::chrono::microseconds longestStep() const { return longestStep_; }
    int copiesWritten() const { return copiesWritten_; }

Q_SIGNALS:
    // A copy was made and handed to the disk thread.
    void written();

private:
    QList<RecoveryCopy> copiesMatching(const QString& pattern) const;
    void step();
    void startWriting();
    QByteArray prolog() const;
    void toDisk(const QString& path, const QByteArray& bytes);

    Source source_;
    QString folder_;
    QTimer delay_;
    QTimer stepper_;
    std::unique_ptr<PiecewiseWriter> writer_;
    QString writingFor_;
    quint64 generation_ = 0;
    quint64 writerGeneration_ = 0;
    bool edited_ = false;
    qsizetype lastSize_ = 0;
    QThreadPool disk_;
    std::chrono::microseconds longestStep_{0};
    std::atomic<int> copiesWritten_{0};
};
