#pragma once

// A tiny Hunspell dictionary written by a test, so that spelling is tested with the real Hunspell
// but without depending on the dictionaries the system has installed.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

// Writes NAME.aff and NAME.dic into folder (made when missing): the words, in UTF-8 or, with
// latin1, in ISO-8859-1 as older dictionaries are. The affix file only names the encoding and the
// letters that suggestions try.
inline void writeTestDictionary(const QString& folder, const QString& name, const QStringList& words,
                                bool latin1 = false) {
    QDir().mkpath(folder);
    const auto encode = [latin1](const QString& text) { return latin1 ? text.toLatin1() : text.toUtf8(); };
    QFile affix(folder + u'/' + name + QStringLiteral(".aff"));
    if (affix.open(QIODevice::WriteOnly))
        affix.write(encode(QStringLiteral("SET %1\nTRY esianrtolcdugmphbyfvkwzéëß'\n")
                               .arg(latin1 ? QStringLiteral("ISO8859-1") : QStringLiteral("UTF-8"))));
    QFile wordFile(folder + u'/' + name + QStringLiteral(".dic"));
    if (wordFile.open(QIODevice::WriteOnly))
        wordFile.write(encode(QString::number(words.size()) + u'\n' + words.join(u'\n') + u'\n'));
}
