#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Inputs for the benchmarks: one made-up interview, the same for every run (fixed seed), written as
// a saved transcript, as a recogniser's JSON, as CTM lines and as a word-level SRT. The content per
// hour of recording: about 10,000 words in about 180 turns of 250 characters or more, three speakers,
// Dutch words with a few accented ones.
//
// The write* functions put the file into `folder`, or into a temporary folder of this process
// (removed when the process ends) when `folder` is empty, and return its full path. The file names
// say the length: "interview-10h.xml", "interview-10h.json", "interview-10h.ctm",
// "interview-10h.word.srt".
namespace bench {

struct GeneratedWord {
    QString text; // as the recogniser wrote it, punctuation attached ("allemaal.")
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    double score = 0; // 0 to 1, three decimals
};

// One sentence as the recogniser cut it.
struct GeneratedSegment {
    std::vector<GeneratedWord> words;
    QString text() const; // the words joined by blanks
};

struct GeneratedTurn {
    int speaker = 0; // index into generatedSpeakers()
    std::vector<GeneratedSegment> segments;
    std::int64_t startMs() const;
    std::int64_t endMs() const;
    QString recognisedText() const; // the segments joined by blanks
    std::size_t wordCount() const;
};

struct GeneratedSpeaker {
    QString id;   // "SP_1"
    QString name; // "Anna"
    QString role;
    QString sex;
    bool isDefault = false;
    QString speakerText() const { return id + QStringLiteral(" - ") + name; }
    QString marker() const { return QLatin1Char('[') + speakerText() + QLatin1Char(']'); }
};

struct GeneratedInterview {
    std::vector<GeneratedSpeaker> speakers;
    std::vector<GeneratedTurn> turns;
    std::size_t wordCount() const;
};

// The interview of the given length. Same hours, same content, on every machine.
GeneratedInterview generateInterview(double hours);

// A transcript as the program saves it after a JSON import and some correcting: declaration,
// conversation, speakers, audioFile, dialogue; every turn with renumbered ids, a speaker text, the
// recognised words in recognition and transcription (nr, startMs, endMs, prob, prefix, postfix,
// non-verbal, text), a corrected transcription utterance (some ellipses, some speaker markers on
// lines of their own). No indentation. Saving it again with the tidy step gives the same bytes.
// About 2.5 MB per hour.
QByteArray transcriptXml(double hours);
QString writeTranscriptXml(double hours, const QString& folder = QString());

// A recogniser JSON as Whisper-family tools write it: {"segments": [{"start", "end", "text",
// "words": [{"word", "start", "end", "score"}]}], "word_segments": [...], "language": "nl"}, with
// ": " and ", " separators, non-ASCII letters as \u escapes, segment texts starting with a blank,
// times as floats with up to three decimals, now and then a number written as an integer (12) and
// a word without times or score.
QByteArray recogniserJson(double hours);
QString writeRecogniserJson(double hours, const QString& folder = QString());

// One line per word: "interview 1 START DURATION WORD SCORE SP_n", seconds with three decimals.
QByteArray ctmLines(double hours);
QString writeCtm(double hours, const QString& folder = QString());

// One cue per word (number, time line, word, empty line), CR LF line ends.
QByteArray wordSrt(double hours);
QString writeWordSrt(double hours, const QString& folder = QString());

// A 16-bit mono WAV recording of the given length and rate: stretches of tone at changing loudness
// (speech) between short silences, written a second at a time. 10 hours at 16 kHz are 1.15 GB: the
// caller removes it as soon as it is done with it.
QString writeLongWave(double hours, int sampleRate, const QString& folder = QString());

// The temporary folder the write* functions use by default; made on first use.
QString benchTempFolder();

} // namespace bench
