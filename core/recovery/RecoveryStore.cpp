#include "recovery/RecoveryStore.h"

#include "common/SafeFile.h"
#include "document/PiecewiseWriter.h"
#include "document/TranscriptWorkspace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace {

const char processingInstruction[] = "quillet-recovery";
constexpr std::chrono::microseconds stepBudget{4000};

QString absoluteName(const QString& transcript) {
    const QFileInfo info(transcript);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString keyOf(const QString& transcript) {
    return QString::fromLatin1(
        QCryptographicHash::hash(absoluteName(transcript).toUtf8(), QCryptographicHash::Sha1).toHex());
}

QByteArray encoded(const QString& text) {
    return text.toUtf8().toBase64();
}

QString decoded(const QString& base64) {
    return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
}

// The instruction that carries what the document itself does not hold: stripped after a restore.
void removeRecoveryInstruction(TranscriptWorkspace& workspace) {
    pugi::xml_document& document = workspace.doc.conversation.documentData()->document();
    for (pugi::xml_node node = document.first_child(); node;) {
        const pugi::xml_node next = node.next_sibling();
        if (node.type() == pugi::node_pi && std::strcmp(node.name(), processingInstruction) == 0)
            document.remove_child(node);
        node = next;
    }
}

} // namespace

RecoveryStore::RecoveryStore(const Source& source, QString folder, QObject* parent)
    : QObject(parent), source_(source), folder_(std::move(folder)) {
    delay_.setSingleShot(true);
    delay_.setInterval(writeDelayMs);
    connect(&delay_, &QTimer::timeout, this, &RecoveryStore::writeNow);
    stepper_.setSingleShot(true);
    stepper_.setInterval(0);
    connect(&stepper_, &QTimer::timeout, this, &RecoveryStore::step);
    // One thread, so that the copies and their removals reach the disk in the order given.
    disk_.setMaxThreadCount(1);
}

RecoveryStore::~RecoveryStore() {
    finish();
}

QString RecoveryStore::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

QString RecoveryStore::livePath(const QString& transcript) const {
    return folder_ + u'/' + keyOf(transcript) + QStringLiteral(".xml");
}

bool RecoveryStore::read(const QString& path, RecoveryCopy& copy) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The instruction stands right after the XML declaration; the editor's text makes it long at most.
    const QByteArray head = file.read(8 << 20);
    const qsizetype begin = head.indexOf(QByteArray("<?") + processingInstruction + ' ');
    const qsizetype end = begin < 0 ? -1 : head.indexOf("?>", begin);
    if (end < 0)
        return false;
    static const QRegularExpression fields(
        QStringLiteral("^<\\?quillet-recovery transcript=\"([A-Za-z0-9+/=]*)\" turn=\"(\\d+)\" "
                       "editor=\"([A-Za-z0-9+/=]*)\"$"));
    const QRegularExpressionMatch match = fields.match(QString::fromLatin1(head.mid(begin, end - begin)));
    if (!match.hasMatch())
        return false;
    const QFileInfo info(path);
    copy.path = path;
    copy.transcript = decoded(match.captured(1));
    copy.turn = match.captured(2).toInt();
    copy.editorText = decoded(match.captured(3));
    copy.written = info.lastModified();
    copy.keptAside = info.completeBaseName().contains(u'-');
    return !copy.transcript.isEmpty();
}

QList<RecoveryCopy> RecoveryStore::copiesToOffer() const {
    return copiesMatching(QStringLiteral("*.xml"));
}

// Only the copies whose names match are read: opening a transcript reads no other copies.
QList<RecoveryCopy> RecoveryStore::copiesMatching(const QString& pattern) const {
    QList<RecoveryCopy> copies;
    const QFileInfoList files = QDir(folder_).entryInfoList({pattern}, QDir::Files);
    for (const QFileInfo& file : files) {
        RecoveryCopy copy;
        if (!read(file.absoluteFilePath(), copy))
            continue;
        const QFileInfo transcript(copy.transcript);
        // A live copy older than its transcript was overtaken by a save made elsewhere.
        if (copy.keptAside || !transcript.exists() || transcript.lastModified() < copy.written)
            copies << copy;
    }
    std::sort(copies.begin(), copies.end(),
              [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.written > b.written; });
    return copies;
}

QList<RecoveryCopy> RecoveryStore::copiesToOffer(const QString& transcript) const {
    const QString name = absoluteName(transcript);
    // Its live copy and the ones kept aside start with its key.
    QList<RecoveryCopy> copies = copiesMatching(keyOf(transcript) + QStringLiteral("*.xml"));
    copies.removeIf([&](const RecoveryCopy& copy) { return absoluteName(copy.transcript) != name; });
    return copies;
}

void RecoveryStore::adopt(const RecoveryCopy& copy) {
    TranscriptWorkspace& workspace = *source_.workspace;
    removeRecoveryInstruction(workspace);
    workspace.doc.fileName = copy.transcript;
    // The restored work goes back over the transcript as it is now; a change after this is asked about.
    workspace.doc.fileOnDisk = readFingerprint(copy.transcript);
}

void RecoveryStore::restore(const RecoveryCopy& copy) {
    // The restored work gets a live copy of its own at once; a copy kept aside goes only then.
    writeNow();
    if (copy.path != livePath(copy.transcript)) {
        const QString aside = copy.path;
        disk_.start([aside] { QFile::remove(aside); });
    }
}

void RecoveryStore::discard(const RecoveryCopy& copy) {
    const QString path = copy.path;
    disk_.start([path] { QFile::remove(path); });
    disk_.waitForDone();
}

QString RecoveryStore::keepAside(const RecoveryCopy& copy) {
    if (copy.keptAside)
        return copy.path;
    finish();
    const QString aside = folder_ + u'/' + keyOf(copy.transcript) + u'-' +
                          QString::number(copy.written.toMSecsSinceEpoch()) + QStringLiteral(".xml");
    return QFile::rename(copy.path, aside) ? aside : copy.path;
}

void RecoveryStore::changed() {
    if (!delay_.isActive())
        delay_.start();
}

void RecoveryStore::writeNow() {
    delay_.stop();
    if (!source_.workspace || !source_.workspace->doc.hasDocument())
        return;
    // A copy under way is finished first; the next one then follows at once.
    if (writer_) {
        edited_ = true;
        return;
    }
    startWriting();
}

void RecoveryStore::startWriting() {
    TranscriptWorkspace& workspace = *source_.workspace;
    writingFor_ = workspace.doc.fileName;
    writerGeneration_ = generation_;
    edited_ = false;
    if (lastSize_ == 0)
        lastSize_ = QFileInfo(workspace.doc.fileName).size();
    writer_ = std::make_unique<PiecewiseWriter>(workspace.doc.conversation.documentData(), prolog(),
                                                lastSize_ + lastSize_ / 8);
    stepper_.start();
}

QByteArray RecoveryStore::prolog() const {
    const TranscriptWorkspace& workspace = *source_.workspace;
    const QString editor = source_.editorText ? source_.editorText() : workspace.editorText;
    return QByteArray("<?") + processingInstruction + " transcript=\"" + encoded(workspace.doc.fileName) +
           "\" turn=\"" + QByteArray::number(qMax(0, workspace.doc.turnIndex)) + "\" editor=\"" +
           encoded(editor) + "\"?>";
}

void RecoveryStore::step() {
    if (!writer_)
        return;
    // A command ran since the writing began: the positions it holds may be gone. Start again.
    if (writerGeneration_ != generation_ || writingFor_ != source_.workspace->doc.fileName) {
        startWriting();
        return;
    }
    const auto begin = std::chrono::steady_clock::now();
    const bool done = writer_->writeSome(stepBudget);
    longestStep_ = std::max(longestStep_, std::chrono::duration_cast<std::chrono::microseconds>(
                                              std::chrono::steady_clock::now() - begin));
    if (!done) {
        stepper_.start();
        return;
    }
    const QByteArray bytes = writer_->output();
    writer_.reset();
    lastSize_ = bytes.size();
    toDisk(livePath(writingFor_), bytes);
    Q_EMIT written();
    if (edited_)
        startWriting();
}

void RecoveryStore::toDisk(const QString& path, const QByteArray& bytes) {
    const QString folder = folder_;
    disk_.start([this, path, folder, bytes] {
        QDir().mkpath(folder);
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        try {
            writePrivateFileAtomically(path, bytes);
            ++copiesWritten_;
        } catch (const std::exception&) {
            // A copy that cannot be written now is written again at the next change.
        }
    });
}

void RecoveryStore::forget(const QString& transcript) {
    delay_.stop();
    stepper_.stop();
    writer_.reset();
    const QString path = livePath(transcript);
    disk_.start([path] { QFile::remove(path); });
}

void RecoveryStore::finish() {
    disk_.waitForDone();
}
