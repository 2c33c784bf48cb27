/*
 * Writes per-turn report rows as CSV text and reads them back, refusing anything the writer would
 * not produce. reportCsv joins each TurnScore's twelve fields in header order and ends every row,
 * the header's included, with CR LF. readReportCsv decodes the file as UTF-8, splits it into
 * records with CsvRowReader, and checks that the first record, rejoined with commas, equals the
 * header. It then hands each later record to readRow, which parses and cross-checks the fields
 * through RowChecker. Any failure throws ReadError naming the file and the line the record starts
 * on.
 */
#include "report/ReportCsv.h"

#include "common/Errors.h"
#include "common/SafeFile.h"
#include "common/TextRules.h"
#include "report/WordErrorRate.h"

#include <QStringList>

// The reader compares the first record, its fields joined by commas, with this exact text, so a
// header with a changed name, order or spacing is refused.
const char reportCsvHeader[] = "turn,speaker,start_ms,end_ms,reference_words,recognised_words,"
                               "substitutions,deletions,insertions,wer,mean_confidence,doubtful_words";

namespace {

// Must equal the number of names in reportCsvHeader and of fields reportCsv writes per row;
// readRow refuses a record with any other count.
constexpr int fieldCount = 12;

// Quotes only when the value holds a comma, a quote, CR or LF, and doubles inner quotes: a"b,c is
// written as "a""b,c".
QString csvField(const QString& value) {
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString optionalTime(const std::optional<std::int32_t>& ms) {
    return ms ? QString::number(*ms) : QString();
}

// One record of the file and the line it starts on.
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

class CsvRowReader {
public:
    CsvRowReader(const QString& fileName, const QString& text) : fileName_(fileName), text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    // Reads one record from pos_. A field is quoted only when a quote is its first character;
    // inside quotes a doubled quote stands for one quote, and line breaks stay in the field.
    // Outside quotes a comma ends the field. Reaching the end of the text closes the last field,
    // or throws while a quote is still open.
    CsvRecord next() {
        CsvRecord record;
        // The record keeps the line it starts on, even when a quoted field carries it over several
        // lines.
        record.line = line_;
        QString field;
        bool quoted = false;
        while (true) {
            if (pos_ >= text_.size()) {
                if (quoted)
                    throw ReadError(QStringLiteral("\"%1\" line %2: a quoted field is not closed")
                                        .arg(fileName_)
                                        .arg(record.line));
                record.fields << field;
                return record;
            }
            const QChar c = text_[pos_++];
            if (quoted) {
                if (c == u'"') {
                    if (pos_ < text_.size() && text_[pos_] == u'"') {
                        field += u'"';
                        ++pos_;
                    } else {
                        quoted = false;
                    }
                } else {
                    // Line breaks inside a quoted field still advance line_, so later records
                    // report their true line numbers.
                    if (c == u'\n')
                        ++line_;
                    field += c;
                }
            } else if (c == u'"' && field.isEmpty()) {
                quoted = true;
            } else if (c == u',') {
                record.fields << field;
                field.clear();
            } else if (c == u'\n' || (c == u'\r' && pos_ < text_.size() && text_[pos_] == u'\n')) {
                if (c == u'\r')
                    ++pos_;
                ++line_;
                record.fields << field;
                return record;
            } else {
                field += c;
            }
        }
    }

private:
    QString fileName_;
    QString text_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

class RowChecker {
public:
    RowChecker(const QString& fileName, const CsvRecord& record) : fileName_(fileName), record_(record) {}

    [[noreturn]] void refuse(const QString& reason) const {
        throw ReadError(QStringLiteral("\"%1\" line %2: %3").arg(fileName_).arg(record_.line).arg(reason));
    }

    // Accepts only what parseInt32 reads and what is not below lowest. That is 1 for turn and 0
    // for the counts, so a turn of 0 or deletions of -1 are refused.
    std::int32_t integer(int field, const char* name, std::int32_t lowest) const {
        std::int32_t value = 0;
        if (!parseInt32(record_.fields[field], value) || value < lowest)
            refuse(QStringLiteral("%1 is not a valid count: '%2'")
                       .arg(QString::fromLatin1(name), record_.fields[field]));
        return value;
    }

    // An empty field is an absent time, as reportCsv writes for a turn without one; any other text
    // must parse as an int32, negative values included.
    std::optional<std::int32_t> optionalTime(int field, const char* name) const {
        if (record_.fields[field].isEmpty())
            return std::nullopt;
        std::int32_t value = 0;
        if (!parseInt32(record_.fields[field], value))
            refuse(QStringLiteral("%1 is not a valid time: '%2'")
                       .arg(QString::fromLatin1(name), record_.fields[field]));
        return value;
    }

private:
    QString fileName_;
    // Holds a reference, so the checker must not outlive its record; in readRow both live for the
    // same call.
    const CsvRecord& record_;
};

// Checks a row against what reportCsv could have written: the field count, counts not below zero,
// counts that fit together, the wer text the counts give, and mean confidence in formatOneDecimal
// form. counts.turns is set to 1 because each row is one turn.
TurnScore readRow(const QString& fileName, const CsvRecord& record) {
    const RowChecker check(fileName, record);
    if (record.fields.size() != fieldCount)
        check.refuse(QStringLiteral("%1 fields instead of %2").arg(record.fields.size()).arg(fieldCount));
    TurnScore score;
    score.turn = check.integer(0, "turn", 1);
    score.speaker = record.fields[1];
    score.startMs = check.optionalTime(2, "start_ms");
    score.endMs = check.optionalTime(3, "end_ms");
    score.counts.turns = 1;
    score.counts.referenceWords = check.integer(4, "reference_words", 0);
    score.counts.recognisedWords = check.integer(5, "recognised_words", 0);
    score.counts.substitutions = check.integer(6, "substitutions", 0);
    score.counts.deletions = check.integer(7, "deletions", 0);
    score.counts.insertions = check.integer(8, "insertions", 0);
    const ErrorCounts& counts = score.counts;
    // Every reference word is matched, substituted or deleted, and every recognised word matched,
    // substituted or inserted.
    const std::int64_t matched = counts.referenceWords - counts.deletions - counts.substitutions;
    // Example: 10 reference words with 2 deletions and 1 substitution leave 7 matched, so
    // recognised words minus insertions minus substitutions must also be 7, e.g. 9 recognised with
    // 1 insertion.
    if (matched < 0 || counts.recognisedWords - counts.insertions - counts.substitutions != matched)
        check.refuse(QStringLiteral("the word counts do not fit together"));
    // The texts are compared, not the numbers, so the field must be exactly what wer() writes:
    // "20" where wer() gives "20.0" is refused, and the field must be empty when there are no
    // reference words.
    if (record.fields[9] != counts.wer())
        check.refuse(QStringLiteral("wer '%1' is not that of the counts").arg(record.fields[9]));
    score.meanConfidence = record.fields[10];
    if (!score.meanConfidence.isEmpty()) {
        double mean = 0;
        // Round-tripping through formatOneDecimal refuses forms such as "85" or "85.00" that parse
        // but would not have been written.
        if (!parseDouble(score.meanConfidence, mean) || formatOneDecimal(mean) != score.meanConfidence)
            check.refuse(QStringLiteral("mean_confidence is not a number with one decimal: '%1'")
                             .arg(score.meanConfidence));
    }
    score.doubtfulWords = check.integer(11, "doubtful_words", 0);
    return score;
}

} // namespace

QByteArray reportCsv(const std::vector<TurnScore>& turns) {
    QString text = QString::fromLatin1(reportCsvHeader) + QStringLiteral("\r\n");
    for (const TurnScore& turn : turns) {
        const ErrorCounts& counts = turn.counts;
        const QStringList fields = {
            QString::number(turn.turn),
            csvField(turn.speaker),
            optionalTime(turn.startMs),
            optionalTime(turn.endMs),
            QString::number(counts.referenceWords),
            QString::number(counts.recognisedWords),
            QString::number(counts.substitutions),
            QString::number(counts.deletions),
            QString::number(counts.insertions),
            counts.wer(),
            turn.meanConfidence,
            QString::number(turn.doubtfulWords),
        };
        // Only the speaker goes through csvField; every other field is written as it stands.
        text += fields.join(u',') + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

std::vector<TurnScore> readReportCsv(const QString& fileName) {
    const QString text = QString::fromUtf8(readWholeFile(fileName));
    CsvRowReader reader(fileName, text);
    // An empty file and a first record that does not rejoin to the header give the same ReadError.
    if (reader.atEnd() || reader.next().fields.join(u',') != QString::fromLatin1(reportCsvHeader))
        throw ReadError(QStringLiteral("\"%1\" line 1: not a report CSV (its header is not \"%2\")")
                            .arg(fileName, QString::fromLatin1(reportCsvHeader)));
    std::vector<TurnScore> turns;
    // Each remaining record becomes one row; the first bad row throws, and none of the rows read
    // before it are returned.
    while (!reader.atEnd())
        turns.push_back(readRow(fileName, reader.next()));
    return turns;
}
