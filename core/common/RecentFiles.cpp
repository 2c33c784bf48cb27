#include "common/RecentFiles.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// The folders of an absolute file name, outermost first: "/a/b/x.xml" gives {"a", "b"}.
QStringList foldersOf(const QString& file) {
    QStringList folders = file.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!folders.isEmpty())
        folders.removeLast();
    return folders;
}

// The last `count` folders of a file, as the caption shows them.
QString folderTail(const QStringList& folders, qsizetype count) {
    if (count >= folders.size())
        return QStringLiteral("/") + folders.join(QLatin1Char('/'));
    return QStringLiteral("…/") + folders.mid(folders.size() - count).join(QLatin1Char('/'));
}

} // namespace

QStringList stillExisting(const QStringList& files) {
    QStringList existing;
    for (const QString& file : files)
        if (QFileInfo(file).isFile())
            existing << file;
    return existing;
}

QStringList recentFileCaptions(const QStringList& files) {
    QHash<QString, QList<qsizetype>> byName;
    for (qsizetype i = 0; i < files.size(); ++i)
        byName[QFileInfo(files[i]).fileName()] << i;

    QStringList captions;
    for (const QString& file : files)
        captions << QFileInfo(file).fileName();
    for (auto group = byName.cbegin(); group != byName.cend(); ++group) {
        const QList<qsizetype>& members = group.value();
        if (members.size() < 2)
            continue;
        qsizetype deepest = 0;
        for (const qsizetype i : members)
            deepest = qMax(deepest, foldersOf(files[i]).size());
        // The fewest folders from the end that make every caption of the group different.
        qsizetype count = 1;
        for (; count < deepest; ++count) {
            QSet<QStringList> seen;
            for (const qsizetype i : members) {
                const QStringList folders = foldersOf(files[i]);
                seen.insert(folders.mid(qMax(qsizetype(0), folders.size() - count)));
            }
            if (seen.size() == members.size())
                break;
        }
        for (const qsizetype i : members)
            captions[i] += QStringLiteral(" — ") + folderTail(foldersOf(files[i]), count);
    }
    return captions;
}
