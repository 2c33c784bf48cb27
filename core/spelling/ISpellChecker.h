#pragma once

#include <QString>
#include <QStringList>

// A dictionary that checks single words. The window's marks and its menu reach it only through the
// core's spelling rules (TranscriptSpelling); tests may give their own.
class ISpellChecker {
public:
    virtual ~ISpellChecker() = default;
    virtual bool isCorrect(const QString& word) = 0;
    // The dictionary's own suggestions, best first.
    virtual QStringList suggestions(const QString& word) = 0;
    // Takes the word as correct from now on, and offers it among the suggestions.
    virtual void add(const QString& word) = 0;
};
