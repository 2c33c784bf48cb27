/*
 * Finds the Hunspell dictionaries in a folder and picks one for a transcript. A dictionary is an
 * .aff file with a matching .dic file, and a name reached again through a link is listed once. A
 * dictionary is picked from the user's choice or, failing that, by the transcript's language,
 * which is matched against the installed names by exact code, then by language alone. Display
 * names come from QLocale.
 */
#include "spelling/SpellingDictionaries.h"

#include "document/TranscriptDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

// "en-gb" -> "en_GB"; the language part in lower case, the region in upper case.
QString normalisedCode(const QString& code) {
    // The split is at the first separator only: "zh-hant-tw" gives "zh_HANT_TW", and an empty code
    // stays empty.
    QString text = code.trimmed();
    text.replace(u'-', u'_');
    const qsizetype split = text.indexOf(u'_');
    if (split < 0)
        return text.toLower();
    return text.left(split).toLower() + u'_' + text.mid(split + 1).toUpper();
}

// The match is exact and case-sensitive, which is why codes are normalised before they are
// compared.
bool isInstalled(const QString& name, const QList<SpellingDictionary>& installed) {
    for (const SpellingDictionary& dictionary : installed)
        if (dictionary.name == name)
            return true;
    return false;
}

} // namespace

QString systemDictionaryFolder() {
    return QStringLiteral("/usr/share/hunspell");
}

QList<SpellingDictionary> installedDictionaries(const QString& folder) {
    const QDir dir(folder);
    const QFileInfoList affixFiles =
        dir.entryInfoList({QStringLiteral("*.aff")}, QDir::Files | QDir::Readable, QDir::Name);
    QList<SpellingDictionary> found;
    QStringList realFiles; // of each entry of found
    // The affix files come sorted by name. A name's .dic must be a regular file, though it may be
    // reached through a link.
    for (const QFileInfo& affix : affixFiles) {
        const QString wordFile = dir.filePath(affix.completeBaseName() + QStringLiteral(".dic"));
        if (!QFileInfo(wordFile).isFile())
            continue;
        // The canonical path resolves links, so "nl_NL.aff" linked to "nl.aff" gives the same path
        // and the second of the two is a duplicate.
        const QString real = affix.canonicalFilePath();
        const SpellingDictionary dictionary{affix.completeBaseName(), affix.filePath(), wordFile};
        const qsizetype same = realFiles.indexOf(real);
        if (same < 0) {
            found << dictionary;
            realFiles << real;
        } else if (!affix.isSymLink()) {
            // The file itself names the dictionary better than a link to it.
            found[same] = dictionary;
        }
    }
    return found;
}

QString dictionaryForLanguage(const QString& languageCode, const QList<SpellingDictionary>& installed) {
    const QString code = normalisedCode(languageCode);
    if (code.isEmpty())
        return {};
    if (isInstalled(code, installed))
        return code;
    // For "en_GB" not installed, the tries are "en", then "en_US", then the first installed
    // "en_*". For "de" the second try is "de_DE".
    const QString language = code.section(u'_', 0, 0);
    // The dictionary most people mean by the language alone.
    const QString usual =
        language == QStringLiteral("en") ? QStringLiteral("en_US") : language + u'_' + language.toUpper();
    for (const QString& candidate : {language, usual})
        if (isInstalled(candidate, installed))
            return candidate;
    for (const SpellingDictionary& dictionary : installed)
        if (dictionary.name.section(u'_', 0, 0) == language)
            return dictionary.name;
    return {};
}

QString dictionaryToUse(const QString& choice, const TranscriptDocument& doc,
                        const QList<SpellingDictionary>& installed) {
    if (choice == QStringView(spellingOffChoice))
        return {};
    // A named choice is returned as it is, even when it is not among the installed dictionaries.
    if (!choice.isEmpty())
        return choice;
    return dictionaryForLanguage(transcriptLanguage(doc), installed);
}

QString transcriptLanguage(const TranscriptDocument& doc) {
    if (!doc.hasDocument())
        return {};
    return QString::fromUtf8(doc.dialogue.node().attribute("language").value());
}

QString dictionaryLanguageName(const QString& dictionaryName) {
    // A name QLocale cannot parse gives the C locale; "nl" gives "Dutch" and "en_US" gives
    // "English (United States)".
    const QLocale locale(dictionaryName);
    if (locale.language() == QLocale::C)
        return dictionaryName;
    const QString language = QLocale::languageToString(locale.language());
    if (!dictionaryName.contains(u'_'))
        return language;
    return QStringLiteral("%1 (%2)").arg(language, QLocale::territoryToString(locale.territory()));
}
