#pragma once

#include <QList>
#include <QString>

class TranscriptDocument;

// A Hunspell dictionary found on the system: its name ("en_US", "nl"), which is also the name of
// its two files, NAME.aff and NAME.dic.
struct SpellingDictionary {
    QString name;
    QString affixFile;
    QString wordFile;
};

// The "Spelling" choice that turns spelling off; the empty choice follows the transcript's language,
// any other is a dictionary's name.
constexpr char16_t spellingOffChoice[] = u"off";

// The dictionary a choice comes to for a transcript; empty for none (off, or none installed for
// the transcript's language).
QString dictionaryToUse(const QString& choice, const TranscriptDocument& doc,
                        const QList<SpellingDictionary>& installed);

// Where the system's dictionaries are (Debian's hunspell-* packages put them there).
QString systemDictionaryFolder();

// Every dictionary in the folder with both its files, by name. A name that is only another name
// for a dictionary listed already (Debian links nl_NL to nl, de_AT to de_DE) is left out.
QList<SpellingDictionary> installedDictionaries(const QString& folder);

// The dictionary for a language code as transcripts and recognisers write it ("nl", "en",
// "en-GB", "de_DE"): the one of that exact language and region, else the usual one for the
// language (en_US for English, de_DE for German), else any of the language. Empty when none fits.
QString dictionaryForLanguage(const QString& languageCode, const QList<SpellingDictionary>& installed);

// The language a transcript says it is in: its dialogue's language attribute, read without adding
// one the file does not have.
QString transcriptLanguage(const TranscriptDocument& doc);

// How the settings page names a dictionary: "English (United States)", "Dutch"; the name itself
// for one the system does not know.
QString dictionaryLanguageName(const QString& dictionaryName);
