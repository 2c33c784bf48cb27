/*
 * Wraps a Hunspell dictionary for Qt strings. The constructor checks that both files can be opened
 * and loads them. When the dictionary is not in UTF-8 it opens an iconv converter each way,
 * throwing ReadError if the system lacks the encoding. encode and decode pass every word through
 * those converters, or use UTF-8 directly when there are none. isCorrect, suggestions and add
 * encode first; a word that cannot be encoded counts as wrong, gets no suggestions and is not
 * added.
 */
#include "spelling/HunspellChecker.h"

#include "common/Errors.h"

#include <QFile>
#include <hunspell.hxx>
#include <iconv.h>

namespace {

// Opening the file here turns a missing or unreadable file into a FileError that gives the reason,
// before Hunspell is given the name.
void requireReadable(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(
            QStringLiteral("Cannot read the dictionary file %1: %2").arg(fileName, file.errorString()));
}

bool isUtf8(const std::string& encoding) {
    // Only these four spellings count as UTF-8; any other name goes through iconv.
    return encoding == "UTF-8" || encoding == "utf-8" || encoding == "UTF8" || encoding == "utf8";
}

// Hunspell's names for its 8-bit encodings, as the C library knows them.
std::string systemEncodingName(const std::string& hunspellName) {
    if (hunspellName == "microsoft-cp1251")
        return "CP1251";
    if (hunspellName == "TIS620-2533")
        return "TIS-620";
    return hunspellName;
}

} // namespace

// One direction of conversion between UTF-8 and the dictionary's encoding.
class HunspellChecker::Converter {
public:
    Converter(const std::string& to, const std::string& from)
        : handle_(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (isValid())
            iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open reports failure as iconv_t(-1), so the destructor closes only a handle that was
    // opened.
    bool isValid() const { return handle_ != iconv_t(-1); }

    // Nothing when a character has no place in the target encoding.
    std::optional<std::string> convert(const std::string& text) const {
        // Calling iconv with null buffers resets its shift state, so one conversion does not
        // depend on the one before.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        // Four bytes per input byte plus four. The text is converted in one call, so output that
        // would not fit fails like an unconvertible character and yields nothing.
        std::string out(text.size() * 4 + 4, '\0');
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* outAt = out.data();
        std::size_t outLeft = out.size();
        if (iconv(handle_, &in, &inLeft, &outAt, &outLeft) == std::size_t(-1))
            return std::nullopt;
        // outLeft is the space iconv did not fill, so the string is cut to the bytes written.
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t handle_;
};

HunspellChecker::HunspellChecker(const QString& affixFile, const QString& wordFile) {
    requireReadable(affixFile);
    requireReadable(wordFile);
    hunspell_ = std::make_unique<Hunspell>(QFile::encodeName(affixFile).constData(),
                                           QFile::encodeName(wordFile).constData());
    const std::string encoding = hunspell_->get_dict_encoding();
    if (isUtf8(encoding))
        return;
    const std::string name = systemEncodingName(encoding);
    // A dictionary not in UTF-8 needs both directions: words go in encoded, and suggestions come
    // back to be decoded.
    toDictionary_ = std::make_unique<Converter>(name, "UTF-8");
    fromDictionary_ = std::make_unique<Converter>("UTF-8", name);
    if (!toDictionary_->isValid() || !fromDictionary_->isValid())
        throw ReadError(QStringLiteral("The dictionary %1 is in an encoding this system cannot read: %2")
                            .arg(affixFile, QString::fromStdString(encoding)));
}

HunspellChecker::~HunspellChecker() = default;

std::optional<std::string> HunspellChecker::encode(const QString& word) const {
    const QByteArray utf8 = word.toUtf8();
    if (!toDictionary_)
        return utf8.toStdString();
    return toDictionary_->convert(utf8.toStdString());
}

QString HunspellChecker::decode(const std::string& text) const {
    if (!fromDictionary_)
        return QString::fromStdString(text);
    const std::optional<std::string> utf8 = fromDictionary_->convert(text);
    // A suggestion that cannot be turned back into UTF-8 comes out empty, and suggestions drops
    // empty texts.
    return utf8 ? QString::fromStdString(*utf8) : QString();
}

bool HunspellChecker::isCorrect(const QString& word) {
    const std::optional<std::string> encoded = encode(word);
    // A word holding a character that the dictionary's encoding lacks is reported as not correct.
    return encoded && hunspell_->spell(*encoded);
}

QStringList HunspellChecker::suggestions(const QString& word) {
    const std::optional<std::string> encoded = encode(word);
    if (!encoded)
        return {};
    QStringList result;
    for (const std::string& suggestion : hunspell_->suggest(*encoded)) {
        const QString text = decode(suggestion);
        if (!text.isEmpty())
            result << text;
    }
    return result;
}

void HunspellChecker::add(const QString& word) {
    // A word that cannot be encoded is skipped without an error.
    if (const std::optional<std::string> encoded = encode(word))
        hunspell_->add(*encoded);
}
