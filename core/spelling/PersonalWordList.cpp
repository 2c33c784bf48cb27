/*
 * Reads the user's word list into a set for lookups and a list in file order, and add() rewrites
 * the whole file. Added words are kept in memory only while fileName_ is empty.
 */
#include "spelling/PersonalWordList.h"

#include "common/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

QString PersonalWordList::defaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/words.txt");
}

void PersonalWordList::load(const QString& fileName) {
    fileName_.clear();
    words_.clear();
    ordered_.clear();
    if (!QFile::exists(fileName)) {
        fileName_ = fileName;
        return;
    }
    // A list that cannot be read is never written over: what the user added to it is kept.
    const QByteArray bytes = readWholeFile(fileName);
    // fileName_ is set only once the read returns, so a read that throws leaves it empty and add()
    // never writes over the list.
    fileName_ = fileName;
    for (const QByteArray& line : bytes.split('\n')) {
        // Each line gets a fresh decoder, so an invalid line's error does not spill into the next;
        // trimmed() also drops the '\r' of a CRLF line.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString word = QString(decoder(line)).trimmed();
        if (decoder.hasError() || word.isEmpty() || words_.contains(word))
            continue;
        words_.insert(word);
        ordered_ << word;
    }
}

void PersonalWordList::add(const QString& word) {
    if (word.isEmpty() || word.contains(u'\n') || word.contains(u'\r') || words_.contains(word))
        return;
    words_.insert(word);
    ordered_ << word;
    if (fileName_.isEmpty())
        return;
    QDir().mkpath(QFileInfo(fileName_).absolutePath());
    // The folder is created first, and every word is rewritten, one per line with a final newline.
    writePrivateFileAtomically(fileName_, (ordered_.join(u'\n') + u'\n').toUtf8());
}
