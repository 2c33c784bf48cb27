#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The user's own words, which spelling never marks: a text file in the user's data folder, one word
// a line, UTF-8, readable by the user alone.
class PersonalWordList {
public:
    // Where the list is kept when the window is given no other place.
    static QString defaultFile();

    // Reads the list. A missing file is an empty list; a line that is not valid UTF-8 is skipped
    // (the rest of the list still counts). FileError when the file exists but cannot be read; words
    // added then count for this run only, and the file is left alone.
    void load(const QString& fileName);
    const QString& fileName() const { return fileName_; }

    bool contains(const QString& word) const { return words_.contains(word); }
    const QStringList& words() const { return ordered_; }
    // Adds the word and writes the list whole (private to the user). An empty word or one with a
    // line break is not a word of the list. FileError when the file cannot be written; the word then
    // counts for this run only.
    void add(const QString& word);

private:
    QString fileName_;
    QSet<QString> words_;
    QStringList ordered_; // as in the file, then as added
};
