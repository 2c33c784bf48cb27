#pragma once

#include <QStringView>
#include <vector>

// A stretch of a text, in UTF-16 code units from its start.
struct WordSpan {
    int start = 0;
    int length = 0;
    int end() const { return start + length; }
    friend bool operator==(const WordSpan&, const WordSpan&) = default;
};

// The words of a text that spelling looks at: runs of letters, with an apostrophe or a hyphen
// between two letters kept inside the word ("town's", "well-known"). Never a word: anything in
// square brackets (speaker markers, the speaker placeholder, notes), and a run that holds a digit
// (numbers, times such as "10:30", "1990s", "3rd").
std::vector<WordSpan> spellingWords(QStringView text);

// The word of spellingWords that holds position (or ends there); length 0 when there is none.
WordSpan spellingWordAt(QStringView text, int position);
