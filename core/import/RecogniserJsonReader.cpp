#include "import/RecogniserJsonReader.h"

#include "common/Errors.h"
#include "common/TextRules.h"
#include "import/ImportText.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace {

constexpr double int32Limit = double(std::numeric_limits<std::int32_t>::max());

bool sameName(const std::string& key, std::string_view name) {
    if (key.size() != name.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = key[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != name[i])
            return false;
    }
    return true;
}

bool isMember(const JsonPathStep& step, std::string_view name) {
    return !step.isIndex && sameName(step.key, name);
}

// The position of the step's name in names (compared without regard to case); -1 when absent.
template <size_t N> int memberRank(const JsonPathStep& step, const std::string_view (&names)[N]) {
    if (step.isIndex)
        return -1;
    for (size_t i = 0; i < N; ++i) {
        if (sameName(step.key, names[i]))
            return int(i);
    }
    return -1;
}

// The names recognisers give a word's confidence and its text, the preferred one first: a word that
// has more than one takes the first of them, wherever it stands in the object.
constexpr std::string_view confidenceNames[] = {"score", "probability", "confidence"};
constexpr std::string_view wordTextNames[] = {"word", "text"};
constexpr int noRank = std::numeric_limits<int>::max();

// The text without the blanks and control characters around it (recognisers write " Yeah,").
std::string_view trimmedText(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return text.substr(begin, end - begin);
}

bool isPosition(const JsonPathStep& step, std::int64_t index) {
    return step.isIndex && step.index == index;
}

// The value of a JSON number. A magnitude too small for a double reads as 0 (tiny = true); false
// when the number is too large.
template <class Number> bool decimalValue(std::string_view text, Number& value, bool& tiny) {
    const char* end = text.data() + text.size();
    tiny = false;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec == std::errc() && ptr == end)
        return true;
    if (ec != std::errc::result_out_of_range)
        return false;
    long double wide = 0;
    const auto [widePtr, wideEc] = std::from_chars(text.data(), end, wide);
    if (wideEc == std::errc::result_out_of_range ||
        (wideEc == std::errc() && widePtr == end && std::fabs(wide) < 1)) {
        // A magnitude beyond even long double is taken as tiny only with a negative exponent.
        const bool negativeExponent =
            text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
        if (wideEc == std::errc() || negativeExponent) {
            value = 0;
            tiny = true;
            return true;
        }
    }
    return false;
}

int significantDigits(std::string_view text) {
    int digits = 0;
    bool leading = true;
    for (char c : text) {
        if (c == 'e' || c == 'E')
            break;
        if (c < '0' || c > '9')
            continue;
        if (leading && c == '0')
            continue;
        leading = false;
        ++digits;
    }
    return digits;
}

// The number as the segments document keeps it: decimal text with at most 15 significant digits.
std::string keptText(std::string_view text, double value, bool tiny) {
    if (tiny)
        return "0";
    if (significantDigits(text) <= 15)
        return std::string(text);
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

class SegmentsVisitor : public JsonTokenVisitor {
public:
    SegmentsVisitor(const JsonTokenReader& reader, SegmentsDocument& document, const QString& sourceName)
        : reader_(reader), document_(document), sourceName_(sourceName) {}

    bool token(JsonTokenKind kind, std::string_view value) override {
        const std::vector<JsonPathStep>& path = reader_.path();
        switch (kind) {
        case JsonTokenKind::StartObject:
            if (isSegment(path)) {
                segment_ = &document_.segments.emplace_back();
                word_ = nullptr;
                c_ = 0;
            } else if (isWord(path)) {
                word_ = &segment_->words.emplace_back();
                confidenceRank_ = noRank;
                textRank_ = noRank;
            }
            break;
        case JsonTokenKind::PropertyName:
            if (sameName(path.back().key, "word_segments"))
                return false;
            break;
        case JsonTokenKind::Float:
        case JsonTokenKind::Integer:
            if (path.size() == 3 && isSegmentPrefix(path)) {
                std::int32_t ms = 0;
                if (isMember(path[2], "start"))
                    segment_->start = time(value, "segment start", ms);
                else if (isMember(path[2], "end"))
                    segment_->end = time(value, "segment end", ms);
            } else if (path.size() == 5 && isWordPrefix(path)) {
                if (isMember(path[4], "start")) {
                    word_->start = time(value, "word start", word_->startMs);
                } else if (isMember(path[4], "end")) {
                    word_->end = time(value, "word end", word_->endMs);
                } else {
                    const int rank = memberRank(path[4], confidenceNames);
                    if (rank >= 0 && rank <= confidenceRank_) {
                        word_->score = score(value, word_->prob);
                        confidenceRank_ = rank;
                    }
                }
            }
            break;
        case JsonTokenKind::String:
            if (path.size() == 1 && isMember(path[0], "language")) {
                document_.language.assign(trimmedText(value));
            } else if (path.size() == 3 && isSegmentPrefix(path)) {
                if (isMember(path[2], "text"))
                    segment_->text = QString::fromUtf8(value.data(), qsizetype(value.size()));
                else if (isMember(path[2], "speaker"))
                    segment_->speaker = speakerIndex(value);
            } else if (path.size() == 5 && isWordPrefix(path)) {
                if (isMember(path[4], "speaker")) {
                    word_->speaker = speakerIndex(value);
                } else {
                    const int rank = memberRank(path[4], wordTextNames);
                    if (rank >= 0 && rank <= textRank_) {
                        word_->text.assign(trimmedText(value));
                        textRank_ = rank;
                    }
                }
            }
            break;
        case JsonTokenKind::EndObject:
            if (isSegment(path)) {
                ++k_;
                c_ = 0;
                segment_ = nullptr;
                word_ = nullptr;
            } else if (isWord(path)) {
                ++c_;
                word_ = nullptr;
            }
            break;
        default:
            break;
        }
        return true;
    }

private:
    // segments[k] and segments[k].words[c] for the segment and word being read.
    bool isSegmentPrefix(const std::vector<JsonPathStep>& path) const {
        return segment_ && isMember(path[0], "segments") && isPosition(path[1], k_);
    }
    bool isWordPrefix(const std::vector<JsonPathStep>& path) const {
        return word_ && isSegmentPrefix(path) && isMember(path[2], "words") && isPosition(path[3], c_);
    }
    bool isSegment(const std::vector<JsonPathStep>& path) const {
        return path.size() == 2 && isMember(path[0], "segments") && isPosition(path[1], k_);
    }
    bool isWord(const std::vector<JsonPathStep>& path) const {
        return path.size() == 4 && isSegmentPrefix(path) && isMember(path[2], "words") &&
               isPosition(path[3], c_);
    }

    ReadError outOfRange(std::string_view text, const char* what) const {
        return ReadError(QStringLiteral("\"%1\": byte offset %2: the %3 %4 at %5 is out of range")
                             .arg(sourceName_)
                             .arg(reader_.offset())
                             .arg(QString::fromLatin1(what))
                             .arg(QString::fromLatin1(text.data(), qsizetype(text.size())))
                             .arg(reader_.pathText()));
    }

    // The kept text counts, and its milliseconds must fit the transcript's 32-bit times: value
    // times 1000, an exact half to the even neighbour, as secondsToMs has it.
    std::string time(std::string_view text, const char* what, std::int32_t& ms) const {
        double value = 0;
        bool tiny = false;
        if (!decimalValue(text, value, tiny))
            throw outOfRange(text, what);
        std::string kept = keptText(text, value, tiny);
        if (kept != text)
            decimalValue(std::string_view(kept), value, tiny);
        if (!fitsInt32(value * 1000, ms))
            throw outOfRange(text, what);
        return kept;
    }

    // The score is read as a single-precision number: 0.605 lies just above 0.605 and gives 61.
    std::string score(std::string_view text, std::int32_t& prob) const {
        double value = 0;
        bool tiny = false;
        if (!decimalValue(text, value, tiny))
            throw outOfRange(text, "score");
        std::string kept = keptText(text, value, tiny);
        float single = 0;
        if (!decimalValue(std::string_view(kept), single, tiny) || !fitsInt32(double(single) * 100, prob))
            throw outOfRange(text, "score");
        return kept;
    }

    // Labels are few and come back on every word; each is kept once and referred to by position.
    int speakerIndex(std::string_view label) {
        const auto [it, added] = speakerIndices_.try_emplace(std::string(label), int(speakerIndices_.size()));
        if (added)
            document_.speakers.push_back(it->first);
        return it->second;
    }

    static bool fitsInt32(double scaled, std::int32_t& rounded) {
        if (!(std::fabs(scaled) <= int32Limit))
            return false;
        const std::int64_t value = roundHalfEven(scaled);
        if (value > std::numeric_limits<std::int32_t>::max() ||
            value < std::numeric_limits<std::int32_t>::min())
            return false;
        rounded = static_cast<std::int32_t>(value);
        return true;
    }

    const JsonTokenReader& reader_;
    SegmentsDocument& document_;
    const QString& sourceName_;
    std::int64_t k_ = 0;
    std::int64_t c_ = 0;
    Segment* segment_ = nullptr;
    SegmentWord* word_ = nullptr;
    int confidenceRank_ = noRank; // of the name the current word's confidence and text came from
    int textRank_ = noRank;
    std::unordered_map<std::string, int> speakerIndices_;
};

} // namespace

void RecogniserJsonReader::open(QByteArray text, const QString& sourceName, qsizetype byteOffset) {
    reader_ = std::make_unique<JsonTokenReader>(std::move(text), sourceName, byteOffset);
    sourceName_ = sourceName;
}

bool RecogniserJsonReader::parseSegments() {
    parsed_ = SegmentsDocument{};
    currentSegment_ = nullptr;
    if (!reader_)
        return true;
    SegmentsVisitor visitor(*reader_, parsed_, sourceName_);
    reader_->read(visitor);
    return true;
}

namespace {

int speakerOf(const SegmentWord& word, const Segment& segment) {
    return word.speaker != noSpeaker ? word.speaker : segment.speaker;
}

// One piece of a segment: its words from..to (exclusive) that share one speaker. The first piece
// keeps the segment's start and the last its end; in between the words' own times mark the change.
Segment pieceOf(Segment& segment, size_t from, size_t to) {
    Segment piece;
    piece.speaker = speakerOf(segment.words[from], segment);
    piece.start = from == 0 ? segment.start : segment.words[from].start;
    piece.end = to == segment.words.size() ? segment.end : segment.words[to - 1].end;
    for (size_t i = from; i < to; ++i) {
        const std::string& text = segment.words[i].text;
        appendTrimmed(piece.text, QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    piece.words.assign(std::make_move_iterator(segment.words.begin() + std::ptrdiff_t(from)),
                       std::make_move_iterator(segment.words.begin() + std::ptrdiff_t(to)));
    return piece;
}

// A segment whose words change speaker is cut where they change: a turn holds one speaker only.
// A segment whose words all share one speaker stays whole, with its own text, and takes that
// speaker, since a word's label wins over its segment's.
std::vector<Segment> splitAtSpeakerChanges(std::vector<Segment>& segments) {
    std::vector<Segment> pieces;
    pieces.reserve(segments.size());
    for (Segment& segment : segments) {
        const size_t n = segment.words.size();
        size_t from = 0;
        for (size_t i = 1; i <= n; ++i) {
            if (i < n && speakerOf(segment.words[i], segment) == speakerOf(segment.words[from], segment))
                continue;
            if (from == 0 && i == n) {
                segment.speaker = speakerOf(segment.words[0], segment);
                break;
            }
            pieces.push_back(pieceOf(segment, from, i));
            from = i;
        }
        if (from == 0)
            pieces.push_back(std::move(segment));
    }
    return pieces;
}

} // namespace

int RecogniserJsonReader::groupSegments(int minTurnCharacters) {
    grouped_ = SegmentsDocument{};
    grouped_.speakers = parsed_.speakers;
    currentGroup_ = nullptr;
    const int count = int(parsed_.segments.size());
    if (count == 0)
        return 0;
    if (!parsed_.speakers.empty())
        parsed_.segments = splitAtSpeakerChanges(parsed_.segments);
    const size_t pieces = parsed_.segments.size();
    // Groups are at most as many as pieces, so the group pointer stays valid.
    grouped_.segments.reserve(pieces);
    currentGroup_ = &grouped_.segments.emplace_back();
    currentGroup_->speaker = parsed_.segments[0].speaker;
    for (size_t i = 0; i < pieces; ++i) {
        currentSegment_ = &parsed_.segments[i];
        // A group closes once it is long enough, and at every change of speaker.
        if (i > 0 && (currentGroup_->text.size() >= minTurnCharacters ||
                      currentSegment_->speaker != currentGroup_->speaker)) {
            currentGroup_ = &grouped_.segments.emplace_back();
            currentGroup_->speaker = currentSegment_->speaker;
        }
        appendSegment();
    }
    return count;
}

void RecogniserJsonReader::appendSegment() {
    if (!currentSegment_ || !currentGroup_)
        return;
    appendTrimmed(currentGroup_->text, currentSegment_->text);
    if (currentGroup_->start.empty())
        currentGroup_->start = currentSegment_->start;
    currentGroup_->end = currentSegment_->end;
    currentGroup_->words.insert(currentGroup_->words.end(),
                                std::make_move_iterator(currentSegment_->words.begin()),
                                std::make_move_iterator(currentSegment_->words.end()));
    currentSegment_->words.clear();
}
