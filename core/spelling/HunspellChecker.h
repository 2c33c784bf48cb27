#pragma once

#include "spelling/ISpellChecker.h"

#include <memory>
#include <optional>
#include <string>

class Hunspell;

// A Hunspell dictionary: an affix file and a word file. Hunspell works in the dictionary's own
// encoding (its SET line: UTF-8 or an 8-bit one such as ISO8859-1), so words are converted on the
// way in and the suggestions on the way out.
class HunspellChecker : public ISpellChecker {
public:
    // FileError naming the file when either cannot be read; ReadError when the dictionary's
    // encoding is one the system cannot convert.
    HunspellChecker(const QString& affixFile, const QString& wordFile);
    ~HunspellChecker() override;
    HunspellChecker(const HunspellChecker&) = delete;
    HunspellChecker& operator=(const HunspellChecker&) = delete;

    bool isCorrect(const QString& word) override;
    QStringList suggestions(const QString& word) override;
    void add(const QString& word) override;

private:
    class Converter;
    // Nothing when the word has a character the dictionary's encoding lacks: it is not in there.
    std::optional<std::string> encode(const QString& word) const;
    QString decode(const std::string& text) const;

    std::unique_ptr<Hunspell> hunspell_;
    std::unique_ptr<Converter> toDictionary_;   // null for UTF-8
    std::unique_ptr<Converter> fromDictionary_; // null for UTF-8
};
