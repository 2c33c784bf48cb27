// The personal word list read as spelling reads it, and its words cut as the transcription's are:
// every word found lies inside the text, in order, and the word at each of its positions is itself.
#include "FuzzSupport.h"
#include "spelling/PersonalWordList.h"
#include "spelling/SpellingWords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const QString in = writeFuzzInput(data, size, ".txt");
    expectCleanOutcome([&] {
        PersonalWordList list;
        list.load(in);
        const QString text =
            list.words().join(u' ') + QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
        int end = 0;
        for (const WordSpan& word : spellingWords(text)) {
            if (word.start < end || word.length <= 0 || word.end() > text.size())
                std::abort();
            if (!(spellingWordAt(text, word.start) == word))
                std::abort();
            end = word.end();
        }
    });
    return 0;
}
