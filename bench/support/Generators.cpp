/*
 * Builds one fixed synthetic Dutch interview and writes it in several formats for the benches: a
 * transcript XML, a recogniser JSON, CTM lines and a word-by-word SRT, plus a long mono 16-bit WAV
 * of tone and silence. generateInterview drives a seeded Random through makeSentence to build
 * turns of sentences of timed, scored words, with the speaker mostly switching between the first
 * speaker and one of the other two. Each writer calls generateInterview afresh with the same seed,
 * so every format holds the same words and times. A writer that needs more randomness (corrected
 * texts, JSON number forms, unaligned words) draws it from a second Random with its own seed,
 * which leaves the interview unchanged. writeFile puts each result in the folder the caller gives,
 * or else in one temporary folder that lasts as long as the program.
 */
#include "Generators.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace bench {

namespace {

// Every generateInterview call starts its Random from this value, so the interview for a given
// number of hours is the same in every run and in every writer.
constexpr std::uint64_t seed = 0x5175696c6c6574ULL;
// generateInterview stops after the turn that brings the total to hours times this. For example, 1
// hour gives at least 10,000 words.
constexpr double wordsPerHour = 10000;

// SplitMix64: the standard distributions differ between library versions, this does not.
class Random {
public:
    // The whole state is one 64-bit value, so two Randoms built with the same seed produce the
    // same sequence.
    explicit Random(std::uint64_t state) : state_(state) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // From lo to hi inclusive.
    int between(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }
    // Uses the top 53 bits of next(), which gives a double in [0, 1). The largest possible value
    // is 1 - 2^-53, so the result never reaches 1.
    double unit() { return double(next() >> 11) / double(1ULL << 53); }
    // True with probability p. Because unit() is below 1, p of 0 or less is never true and p of 1
    // or more is always true.
    bool chance(double p) { return unit() < p; }

private:
    std::uint64_t state_;
};

// Common words first: picking with a skew towards the front gives a natural frequency curve.
const char* const vocabulary[] = {
    "ja",
    "de",
    "en",
    "het",
    "een",
    "dat",
    "is",
    "ik",
    "je",
    "van",
    "niet",
    "in",
    "we",
    "dan",
    "die",
    "er",
    "maar",
    "was",
    "op",
    "ook",
    "met",
    "wel",
    "zo",
    "als",
    "voor",
    "nog",
    "heb",
    "hij",
    "om",
    "of",
    "wat",
    "aan",
    "zijn",
    "naar",
    "hebben",
    "daar",
    "moet",
    "kan",
    "bij",
    "nee",
    "toen",
    "gewoon",
    "heel",
    "eigenlijk",
    "hebt",
    "weet",
    "zeg",
    "mensen",
    "altijd",
    "misschien",
    "natuurlijk",
    "werk",
    "thuis",
    "vader",
    "moeder",
    "school",
    "jaren",
    "tijd",
    "oorlog",
    "dorp",
    "stad",
    "kinderen",
    "familie",
    "fabriek",
    "verhaal",
    "herinnering",
    "begonnen",
    "gekomen",
    "gezegd",
    "gedaan",
    "gewerkt",
    "verhuisd",
    "geleerd",
    "vroeger",
    "daarna",
    "ongeveer",
    "helemaal",
    "belangrijk",
    "moeilijk",
    "eerste",
    "laatste",
    "samen",
    "buiten",
    "binnen",
    "boerderij",
    "onderwijzer",
    "burgemeester",
    "kerk",
    "zondag",
    "vakantie",
    "fiets",
    "trein",
    "Amsterdam",
    "Utrecht",
    "Limburg",
    "Brabant",
    "negentienvijftig",
    "zestig",
    "honderd",
    "twintig",
    "één",
    "café",
    "reünie",
    "ideeën",
    "financiële",
    "geënt",
    "Curaçao",
    "zo'n",
    "'s",
    "m'n",
    "d'r",
    "interviewer",
    "gesprek",
    "vraag",
    "antwoord",
    "beetje",
    "precies",
    "zeker",
    "inderdaad",
    "bijvoorbeeld",
    "tegelijkertijd",
    "verantwoordelijkheid",
    "gemeenschap",
    "ervaring",
    "omstandigheden",
    "opleiding",
    "ziekenhuis",
    "verpleegster",
    "winkel",
    "bakker",
    "slager",
    "melkboer",
    "buurman",
    "buurvrouw",
    "broer",
    "zus",
    "opa",
    "oma",
    "kerstmis",
    "bevrijding",
    "emigratie",
    "Canada",
    "Australië",
    "Indonesië",
};
// The number of entries in the array, used to scale the skewed index in pickWord.
constexpr int vocabularySize = int(sizeof(vocabulary) / sizeof(vocabulary[0]));

QString pickWord(Random& random) {
    const double u = random.unit();
    // Squaring u skews the pick towards the front of the list: every u below 0.5, which is half of
    // all draws, lands in the first quarter. Since u < 1, the index stays below vocabularySize.
    return QString::fromUtf8(vocabulary[int(u * u * vocabularySize)]);
}

// Builds one sentence of 5 to 17 words and moves the shared clockMs forward. Each word starts 0 to
// 100 ms after the previous word ends and lasts 100 to 420 ms, and a pause of 150 to 600 ms
// follows the sentence, so times never go back across calls.
GeneratedSegment makeSentence(Random& random, std::int64_t& clockMs) {
    GeneratedSegment segment;
    const int length = random.between(5, 17);
    for (int i = 0; i < length; ++i) {
        GeneratedWord word;
        word.text = pickWord(random);
        // Upper-cases the first UTF-16 unit of the first word. A word such as 's keeps its
        // apostrophe and is left as it is.
        if (i == 0)
            word.text[0] = word.text[0].toUpper();
        // The last word gets a question mark one time in five and otherwise a period. Each inner
        // word gets a comma with chance 0.08.
        if (i == length - 1)
            word.text += random.chance(0.2) ? QLatin1Char('?') : QLatin1Char('.');
        else if (random.chance(0.08))
            word.text += QLatin1Char(',');
        clockMs += random.between(0, 100);
        word.startMs = clockMs;
        clockMs += random.between(100, 420);
        word.endMs = clockMs;
        const double r = random.unit();
        // Cubing r keeps most scores near 1. The score is 1 - 0.65 r^3, rounded to thousandths,
        // and lies in (0.35, 1]. For example, r = 0.5 gives 0.91875, which rounds to 0.919.
        word.score = std::round((1.0 - r * r * r * 0.65) * 1000) / 1000;
        segment.words.push_back(std::move(word));
    }
    clockMs += random.between(150, 600);
    return segment;
}

const char* const hex = "0123456789abcdef";

// Escapes byte by byte on the UTF-8 form. Multi-byte sequences never contain these ASCII bytes, so
// accented letters pass through unchanged. A carriage return becomes a character reference because
// an XML parser normalises a literal CR LF to LF, which would lose the CRLF lines that
// correctedText writes.
void appendEscapedXml(QByteArray& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
}

// As Python's json.dumps with its default ensure_ascii.
void appendJsonString(QByteArray& out, const QString& text) {
    out += '"';
    // Works one UTF-16 unit at a time, so a character outside the basic plane comes out as two
    // escapes, one per surrogate.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            out += '\\';
            out += char(u);
        } else if (u < 0x20 || u > 0x7e) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(u >> shift) & 0xf];
        } else {
            out += char(u);
        }
    }
    out += '"';
}

// The three digits of a fraction of 1000, trailing zeros dropped but one digit kept.
void appendThousandths(QByteArray& out, int thousandths) {
    // thousandths must be 0 to 999. For example, 50 gives the digits 0, 5, 0 and writes 05, and 0
    // writes a single 0.
    const char digits[3] = {char('0' + thousandths / 100), char('0' + thousandths / 10 % 10),
                            char('0' + thousandths % 10)};
    int n = 3;
    while (n > 1 && digits[n - 1] == '0')
        --n;
    out.append(digits, n);
}

// Seconds as a recogniser writes them: "12.34", "12.0", and now and then an integer token "12".
void appendJsonSeconds(QByteArray& out, std::int64_t ms, Random& random) {
    // For example, 12340 ms writes 12.34, and 12000 ms writes 12.0, or 12 three times in ten. This
    // draws from random only on whole seconds, so how many values a writer uses depends on its
    // times.
    out += QByteArray::number(ms / 1000);
    const int fraction = int(ms % 1000);
    if (fraction == 0) {
        if (!random.chance(0.3))
            out += ".0";
        return;
    }
    out += '.';
    appendThousandths(out, fraction);
}

void appendJsonScore(QByteArray& out, double score) {
    // Rounds to thousandths. Anything that reaches 1000 prints as 1.0; below that it prints 0.
    // followed by the trimmed digits, so 0.919 stays 0.919 and 0.5 prints 0.5.
    const int thousandths = int(std::lround(score * 1000));
    if (thousandths >= 1000) {
        out += "1.0";
        return;
    }
    out += "0.";
    appendThousandths(out, thousandths);
}

void appendSeconds(QByteArray& out, std::int64_t ms) {
    char text[32];
    // Always three decimals, for example 12345 ms gives 12.345. ctmLines also passes a score times
    // 1000 here so that it prints as, for example, 0.919.
    std::snprintf(text, sizeof text, "%lld.%03d", static_cast<long long>(ms / 1000), int(ms % 1000));
    out += text;
}

void appendSrtTime(QByteArray& out, std::int64_t ms) {
    char text[32];
    // Gives HH:MM:SS,mmm. For example, 3723004 ms gives 01:02:03,004. The hours field grows past
    // two digits if needed.
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d,%03d", static_cast<long long>(ms / 3600000),
                  int(ms / 60000 % 60), int(ms / 1000 % 60), int(ms % 1000));
    out += text;
}

// The program's confidence: the score as a single-precision number, in percent, ties to even.
int probability(double score) {
    // For example, 0.625 is exact as a float, so 62.5 rounds to the even 62. A score of 0.919
    // becomes a float just above it and rounds to 92.
    return int(std::nearbyint(double(float(score)) * 100.0));
}

QString hoursLabel(double hours) {
    // QString::number drops a trailing .0, so 1 hour gives interview-1h and half an hour gives
    // interview-0.5h.
    return QStringLiteral("interview-%1h").arg(QString::number(hours));
}

QString writeFile(const QString& folder, const QString& name, const QByteArray& content) {
    // An empty folder means benchTempFolder(). A file with the same name is overwritten, and a
    // failed open or a short write throws std::runtime_error.
    const QString path = QDir(folder.isEmpty() ? benchTempFolder() : folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

// The corrected text of a turn as the tidy step leaves it: a few words changed, a few sentences
// trailing off in an ellipsis, and in some turns a change of speaker marked on a line of its own.
QString correctedText(const GeneratedInterview& interview, const GeneratedTurn& turn, Random& random) {
    QStringList sentences;
    for (const GeneratedSegment& segment : turn.segments) {
        QStringList words;
        for (const GeneratedWord& word : segment.words)
            words << (random.chance(0.03) ? pickWord(random) : word.text);
        if (random.chance(0.04)) {
            QString& last = words.last();
            // Every sentence ends in . or ?, so chop(1) removes that mark before the ellipsis is
            // added. For example, dorp. becomes dorp...
            last.chop(1);
            last += QStringLiteral("...");
        }
        sentences << words.join(QLatin1Char(' '));
    }
    // In turns of two or more sentences, one in twenty gets a marker on its own CRLF line. The
    // marker names the next speaker in the table, wrapping from the last to the first. It goes
    // after a sentence chosen from the first to the second-to-last, so it never ends the text.
    if (sentences.size() > 1 && random.chance(0.05)) {
        const int at = random.between(1, int(sentences.size()) - 1);
        const GeneratedSpeaker& other = interview.speakers[(turn.speaker + 1) % interview.speakers.size()];
        sentences[at - 1] += QStringLiteral(" \r\n") + other.marker() + QStringLiteral("\r\n");
    }
    return sentences.join(QLatin1Char(' '));
}

} // namespace

// Joins the words, punctuation included, with single spaces. recognisedText and the JSON segment
// text both use this.
QString GeneratedSegment::text() const {
    QStringList texts;
    for (const GeneratedWord& word : words)
        texts << word.text;
    return texts.join(QLatin1Char(' '));
}

std::int64_t GeneratedTurn::startMs() const {
    // front() needs at least one segment with at least one word. Generated turns always hold 31
    // words or more.
    return segments.front().words.front().startMs;
}

std::int64_t GeneratedTurn::endMs() const {
    return segments.back().words.back().endMs;
}

// Built again from the segments on every call, not stored. generateInterview calls it in its loop
// condition.
QString GeneratedTurn::recognisedText() const {
    QStringList texts;
    for (const GeneratedSegment& segment : segments)
        texts << segment.text();
    return texts.join(QLatin1Char(' '));
}

std::size_t GeneratedTurn::wordCount() const {
    std::size_t n = 0;
    for (const GeneratedSegment& segment : segments)
        n += segment.words.size();
    return n;
}

std::size_t GeneratedInterview::wordCount() const {
    std::size_t n = 0;
    for (const GeneratedTurn& turn : turns)
        n += turn.wordCount();
    return n;
}

GeneratedInterview generateInterview(double hours) {
    GeneratedInterview interview;
    // The last field marks the default speaker, which transcriptXml writes with context DEFAULT.
    interview.speakers = {
        {QStringLiteral("SP_1"), QStringLiteral("Anna"), QStringLiteral("Interviewer"),
         QStringLiteral("Female"), true},
        {QStringLiteral("SP_2"), QStringLiteral("Bob"), QStringLiteral("Respondent"), QStringLiteral("Male"),
         false},
        {QStringLiteral("SP_3"), QStringLiteral("Carla"), QStringLiteral("Respondent"),
         QStringLiteral("Female"), false},
    };
    Random random(seed);
    // For example, 10 hours gives a target of 100,000 words. The last turn is always finished, so
    // the total can go past the target.
    const std::size_t totalWords = std::size_t(std::llround(hours * wordsPerHour));
    std::size_t words = 0;
    std::int64_t clockMs = random.between(200, 2000);
    int speaker = 0;
    while (words < totalWords) {
        GeneratedTurn turn;
        turn.speaker = speaker;
        // Sentences are added whole until the turn has at least 31 to 63 words and at least 260
        // characters of recognised text.
        const std::size_t target = std::size_t(random.between(31, 63));
        while (turn.wordCount() < target || turn.recognisedText().size() < 260)
            turn.segments.push_back(makeSentence(random, clockMs));
        // Each turn ends with a gap of 300 to 1800 ms before the next turn's first word.
        clockMs += random.between(300, 1800);
        words += turn.wordCount();
        interview.turns.push_back(std::move(turn));
        // Nine turns in ten change speaker. From the first speaker the next is the second three
        // times in four and the third otherwise; from either of those it goes back to the first.
        // In the remaining turns the speaker stays the same.
        if (random.chance(0.9))
            speaker = speaker == 0 ? (random.chance(0.75) ? 1 : 2) : 0;
    }
    return interview;
}

QByteArray transcriptXml(double hours) {
    const GeneratedInterview interview = generateInterview(hours);
    // A separate Random with its own seed, used only by correctedText, so the interview itself
    // does not shift.
    Random random(seed ^ 0x786d6cULL);
    QByteArray out;
    // Reserves about 2.6 MB per hour as a size estimate, so the buffer rarely has to grow.
    out.reserve(qsizetype(hours * 2.6e6) + 4096);
    out += "<?xml version=\"1.0\"?><conversation><speakers>";
    for (const GeneratedSpeaker& speaker : interview.speakers) {
        out += "<speaker id=\"";
        appendEscapedXml(out, speaker.id);
        out += "\" name=\"";
        appendEscapedXml(out, speaker.name);
        out += "\" description=\"\" role=\"";
        appendEscapedXml(out, speaker.role);
        out += "\" sex=\"";
        appendEscapedXml(out, speaker.sex);
        out += speaker.isDefault ? "\" context=\"DEFAULT\"/>" : "\" context=\"\"/>";
    }
    out += "</speakers><audioFile filename=\"";
    appendEscapedXml(out, hoursLabel(hours) + QStringLiteral(".wav"));
    out += "\" uri=\"/data/interviews/\" sampleSize=\"16\" sampleRate=\"16000\" duration=\"0\"/>";
    out += "<dialogue language=\"nl\">";
    int number = 0;
    for (const GeneratedTurn& turn : interview.turns) {
        ++number;
        // The turn number is used as id and sequenceNr. A copy padded to at least four digits
        // (wider past 9999) serves as the id of both the recognition and the transcription.
        const QByteArray padded = QByteArray::number(number).rightJustified(4, '0');
        out += "<turn id=\"" + QByteArray::number(number) + "\" sequenceNr=\"" + QByteArray::number(number) +
               "\" startTime=\"" + QByteArray::number(turn.startMs()) + "\" endTime=\"" +
               QByteArray::number(turn.endMs()) + "\" speakerId=\"";
        appendEscapedXml(out, interview.speakers[turn.speaker].speakerText());
        out += "\">";
        const QString recognised = turn.recognisedText();
        const QString corrected = correctedText(interview, turn, random);
        // Both parts get the same word list. Only the utterance differs: the recognised text for
        // recognition and the corrected text for transcription, told apart by part[0].
        for (const char* part : {"recognition", "transcription"}) {
            out += "<" + QByteArray(part) + " id=\"" + padded + "\"><utterance>";
            appendEscapedXml(out, part[0] == 'r' ? recognised : corrected);
            out += "</utterance>";
            int nr = 0;
            for (const GeneratedSegment& segment : turn.segments) {
                for (const GeneratedWord& word : segment.words) {
                    // Word numbers restart at 1 in each part and count across all of the turn's
                    // segments. prob is the percentage that probability() returns.
                    out += "<word nr=\"" + QByteArray::number(++nr) + "\" startMs=\"" +
                           QByteArray::number(word.startMs) + "\" endMs=\"" + QByteArray::number(word.endMs) +
                           "\" prob=\"" + QByteArray::number(probability(word.score)) +
                           "\" prefix=\"\" postfix=\"\" non-verbal=\"\"><text>";
                    appendEscapedXml(out, word.text);
                    out += "</text></word>";
                }
            }
            out += "</" + QByteArray(part) + ">";
        }
        out += "</turn>";
    }
    out += "</dialogue></conversation>";
    return out;
}

// Writes the segments list and, in the same pass, collects the same word entries in order into a
// flat word_segments list that follows it. Each segment's text starts with a space.
QByteArray recogniserJson(double hours) {
    const GeneratedInterview interview = generateInterview(hours);
    Random random(seed ^ 0x6a736f6eULL);
    QByteArray out;
    out.reserve(qsizetype(hours * 3.2e6) + 4096);
    QByteArray wordSegments;
    wordSegments.reserve(qsizetype(hours * 1.2e6) + 4096);
    out += "{\"segments\": [";
    bool firstSegment = true;
    for (const GeneratedTurn& turn : interview.turns) {
        for (const GeneratedSegment& segment : turn.segments) {
            if (!firstSegment)
                out += ", ";
            firstSegment = false;
            out += "{\"start\": ";
            appendJsonSeconds(out, segment.words.front().startMs, random);
            out += ", \"end\": ";
            appendJsonSeconds(out, segment.words.back().endMs, random);
            out += ", \"text\": ";
            appendJsonString(out, QLatin1Char(' ') + segment.text());
            out += ", \"words\": [";
            bool firstWord = true;
            for (const GeneratedWord& word : segment.words) {
                // Recognisers leave out the times of words they could not align (numbers, mostly).
                const bool aligned = !random.chance(0.002);
                QByteArray entry = "{\"word\": ";
                appendJsonString(entry, word.text);
                // An unaligned word keeps only its text, with no start, end or score. The
                // alignment draw is made for every word.
                if (aligned) {
                    entry += ", \"start\": ";
                    appendJsonSeconds(entry, word.startMs, random);
                    entry += ", \"end\": ";
                    appendJsonSeconds(entry, word.endMs, random);
                    entry += ", \"score\": ";
                    appendJsonScore(entry, word.score);
                }
                entry += "}";
                if (!firstWord)
                    out += ", ";
                firstWord = false;
                out += entry;
                // No entry is ever empty, so once the first one is in, wordSegments is non-empty
                // and separators go between entries across all segments.
                if (!wordSegments.isEmpty())
                    wordSegments += ", ";
                wordSegments += entry;
            }
            out += "]}";
        }
    }
    out += "], \"word_segments\": [";
    out += wordSegments;
    out += "], \"language\": \"nl\"}";
    return out;
}

// Writes one line per word: the fixed fields interview and 1, the start and the duration in
// seconds, the word, the score as a three-decimal number, and the speaker's id. It uses no Random
// beyond the interview's.
QByteArray ctmLines(double hours) {
    const GeneratedInterview interview = generateInterview(hours);
    QByteArray out;
    out.reserve(qsizetype(hours * 4.5e5) + 4096);
    for (const GeneratedTurn& turn : interview.turns) {
        const QByteArray label = interview.speakers[turn.speaker].id.toUtf8();
        for (const GeneratedSegment& segment : turn.segments) {
            for (const GeneratedWord& word : segment.words) {
                out += "interview 1 ";
                appendSeconds(out, word.startMs);
                out += ' ';
                appendSeconds(out, word.endMs - word.startMs);
                out += ' ';
                out += word.text.toUtf8();
                out += ' ';
                // The score in thousandths, printed by appendSeconds as a three-decimal number, so
                // 0.919 gives 0.919 and 1 gives 1.000.
                appendSeconds(out, std::llround(word.score * 1000));
                out += ' ';
                out += label;
                out += '\n';
            }
        }
    }
    return out;
}

// Writes one cue per word, numbered from 1 across the whole interview, with CRLF line ends and a
// blank line after each cue.
QByteArray wordSrt(double hours) {
    const GeneratedInterview interview = generateInterview(hours);
    QByteArray out;
    out.reserve(qsizetype(hours * 5.5e5) + 4096);
    int cue = 0;
    for (const GeneratedTurn& turn : interview.turns) {
        for (const GeneratedSegment& segment : turn.segments) {
            for (const GeneratedWord& word : segment.words) {
                out += QByteArray::number(++cue);
                out += "\r\n";
                appendSrtTime(out, word.startMs);
                out += " --> ";
                appendSrtTime(out, word.endMs);
                out += "\r\n";
                out += word.text.toUtf8();
                out += "\r\n\r\n";
            }
        }
    }
    return out;
}

// Like the other writers, this generates the interview again. An empty folder goes to
// benchTempFolder() through writeFile.
QString writeTranscriptXml(double hours, const QString& folder) {
    return writeFile(folder, hoursLabel(hours) + QStringLiteral(".xml"), transcriptXml(hours));
}

QString writeRecogniserJson(double hours, const QString& folder) {
    return writeFile(folder, hoursLabel(hours) + QStringLiteral(".json"), recogniserJson(hours));
}

QString writeCtm(double hours, const QString& folder) {
    return writeFile(folder, hoursLabel(hours) + QStringLiteral(".ctm"), ctmLines(hours));
}

QString writeWordSrt(double hours, const QString& folder) {
    return writeFile(folder, hoursLabel(hours) + QStringLiteral(".word.srt"), wordSrt(hours));
}

// Writes mono 16-bit PCM at sampleRate: a 44-byte header followed by hours times 3600 whole
// seconds of sound. Any fraction of a second is dropped.
QString writeLongWave(double hours, int sampleRate, const QString& folder) {
    const QString path =
        QDir(folder.isEmpty() ? benchTempFolder() : folder).filePath(QStringLiteral("long.wav"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    const auto seconds = std::int64_t(hours * 3600);
    const auto dataBytes = std::uint32_t(seconds * sampleRate * 2);
    // Gives the little-endian bytes of v, lowest first. For example, le(16, 4) gives 10 00 00 00
    // in hex.
    auto le = [](std::uint32_t v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i)
            b += char((v >> (8 * i)) & 0xff);
        return b;
    };
    // The RIFF size is the data size plus the 36 header bytes that follow it. The fmt chunk is 16
    // bytes: format 1, one channel, the rate, bytes per second at two per sample, block align 2
    // and 16 bits.
    QByteArray header = "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
                        le(std::uint32_t(sampleRate), 4) + le(std::uint32_t(sampleRate * 2), 4) + le(2, 2) +
                        le(16, 2) + "data" + le(dataBytes, 4);
    file.write(header);
    // Eight loudnesses of one second of a 220 Hz tone; a second of silence now and then.
    std::vector<QByteArray> secondsOfSound;
    // Level 0 has amplitude 0 and so is the silent second. Level 7 peaks at 21000.
    for (int level = 0; level < 8; ++level) {
        QByteArray second(sampleRate * 2, '\0');
        for (int n = 0; n < sampleRate; ++n) {
            const auto v =
                std::int16_t(std::lround(level * 3000 * std::sin(2 * M_PI * 220 * n / sampleRate)));
            // Each sample is stored low byte first.
            second[2 * n] = char(std::uint16_t(v) & 0xff);
            second[2 * n + 1] = char(std::uint16_t(v) >> 8);
        }
        secondsOfSound.push_back(second);
    }
    // A fixed seed, so the same hours and rate always give the same file.
    Random random(7);
    for (std::int64_t s = 0; s < seconds; ++s) {
        // About 15 seconds in 100 are silent. The rest take one of the seven sounding levels at
        // random.
        const QByteArray& second =
            secondsOfSound[std::size_t(random.chance(0.15) ? 0 : random.between(1, 7))];
        if (file.write(second) != second.size())
            throw std::runtime_error("cannot write " + path.toStdString());
    }
    return path;
}

QString benchTempFolder() {
    // A function-local static: it is created on the first call, shared by every later call and
    // writer, and removed with its contents when the program ends. A failed creation is checked
    // again and thrown on every call.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quillet-bench-XXXXXX"));
    if (!folder.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    return folder.path();
}

} // namespace bench
