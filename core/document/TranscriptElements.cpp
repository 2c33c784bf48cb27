/*
 * Wraps a pugixml transcript tree in typed element classes. XmlNode converts attributes and child
 * texts between UTF-8 and QString, parses numbers, and raises errors that name the element by its
 * path. ItemList views the children of one node that share a tag as an indexed list; the shared
 * document data holds a per-node, per-tag cache of the count and the last item reached, and every
 * list change updates it. Macros generate the accessor pairs of each element class.
 * loadConversation parses and checks a file, newConversation builds an empty tree, and
 * saveConversation writes one out.
 */
#include "document/TranscriptElements.h"

#include "common/Errors.h"
#include "common/SafeFile.h"
#include "common/TextRules.h"
#include "document/XmlSource.h"

#include <QIODevice>
#include <QStringList>
#include <cstdlib>
#include <cstring>

namespace {

const char tagTurn[] = "turn";
const char tagSpeaker[] = "speaker";
const char tagWord[] = "word";
const char tagAlt[] = "alt";

QString fromUtf8(const char* text) {
    return QString::fromUtf8(text);
}

// Counts same-named siblings before the node, starting at 1, so the first turn of a dialogue is
// turn 1.
int itemPosition(pugi::xml_node node) {
    int position = 1;
    for (pugi::xml_node n = node.previous_sibling(node.name()); n; n = n.previous_sibling(node.name()))
        ++position;
    return position;
}

// "word 2 in the recognition of turn 3", for error messages.
QString describeElement(pugi::xml_node node) {
    QStringList parts;
    // Walks from the node up to the document, innermost first: a word in a turn's transcription
    // reads "word 2 of the transcription of turn 3". Other ancestors, such as the dialogue, add
    // nothing; the starting node is always named, whatever its tag.
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
        const char* name = n.name();
        if (std::strcmp(name, tagTurn) == 0 || std::strcmp(name, tagWord) == 0 ||
            std::strcmp(name, tagSpeaker) == 0)
            parts << QStringLiteral("%1 %2").arg(fromUtf8(name)).arg(itemPosition(n));
        else if (std::strcmp(name, "recognition") == 0 || std::strcmp(name, "transcription") == 0)
            parts << QStringLiteral("the %1").arg(fromUtf8(name));
        else if (n == node)
            parts << fromUtf8(name);
    }
    return parts.join(QStringLiteral(" of "));
}

} // namespace

// ---- XmlNode

QString XmlNode::attributeText(const char* name) const {
    // A missing attribute is appended empty before the empty string is returned, so reading it
    // adds it to the tree and to the next saved file. The copied handle makes this possible in a
    // const method, because pugixml handles refer to the shared tree.
    pugi::xml_attribute attribute = node_.attribute(name);
    if (!attribute) {
        pugi::xml_node node = node_;
        node.append_attribute(name);
        return QString();
    }
    return fromUtf8(attribute.value());
}

void XmlNode::setAttributeText(const char* name, const QString& value) {
    // An existing attribute is overwritten in place; otherwise one is appended after the node's
    // other attributes.
    pugi::xml_attribute attribute = node_.attribute(name);
    if (!attribute)
        attribute = node_.append_attribute(name);
    attribute.set_value(value.toUtf8().constData());
}

std::int32_t XmlNode::integerAttribute(const char* name) const {
    const QString text = attributeText(name);
    std::int32_t value = 0;
    // Text that does not parse as a 32-bit integer, for example "12.5", raises ConversionError
    // naming the attribute and the element path.
    if (!parseInt32(text, value))
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value for attribute \"%2\" of %3")
                                  .arg(text, fromUtf8(name), describeElement(node_)));
    return value;
}

void XmlNode::setIntegerAttribute(const char* name, std::int32_t value) {
    setAttributeText(name, QString::number(value));
}

double XmlNode::floatAttribute(const char* name) const {
    const QString text = attributeText(name);
    // Blank or missing text reads as 0 without parsing, so an attribute that attributeText has
    // just added empty does not raise.
    if (text.trimmed().isEmpty())
        return 0;
    double value = 0;
    if (!parseDouble(text, value))
        throw ConversionError(
            QStringLiteral("'%1' is not a valid floating point value for attribute \"%2\" of %3")
                .arg(text, fromUtf8(name), describeElement(node_)));
    return value;
}

void XmlNode::setFloatAttribute(const char* name, double value) {
    setAttributeText(name, formatFloat(value));
}

pugi::xml_node XmlNode::childElement(const char* name) const {
    // Like attributeText, a missing child is created, so getters such as a turn's recognition add
    // that element on first use.
    pugi::xml_node child = node_.child(name);
    if (!child) {
        pugi::xml_node node = node_;
        child = node.append_child(name);
    }
    return child;
}

QString XmlNode::childText(const char* name) const {
    return fromUtf8(childElement(name).text().get());
}

void XmlNode::setChildText(const char* name, const QString& value) {
    pugi::xml_node child = childElement(name);
    if (value.isEmpty()) {
        // An empty value has no text node at all, so that it reads back exactly as written.
        while (pugi::xml_node text = child.find_child([](pugi::xml_node n) {
            return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
        }))
            child.remove_child(text);
        return;
    }
    child.text().set(value.toUtf8().constData());
}

// ---- ItemList

int ItemList::count() const {
    // A list without a node has no items. A cache count below zero means the list has not been
    // counted yet; the first call walks the children once, and every change below keeps the count
    // current instead of discarding it.
    if (!node_)
        return 0;
    auto& cache = doc_->listCache(node_, tag_);
    if (cache.count < 0) {
        int n = 0;
        for (pugi::xml_node item = node_.child(tag_); item; item = item.next_sibling(tag_))
            ++n;
        cache.count = n;
    }
    return cache.count;
}

pugi::xml_node ItemList::itemNode(int index) const {
    const int n = count();
    if (index < 0 || index >= n)
        throw IndexError(QStringLiteral("List index out of bounds (%1): %2 has %3 %4 items")
                             .arg(index)
                             .arg(describeElement(node_))
                             .arg(n)
                             .arg(fromUtf8(tag_)));
    // The index has been checked against count(), so the walks below never run past either end of
    // the list.
    auto& cache = doc_->listCache(node_, tag_);
    // Walk from whichever known position is closest: the front, the back, or the last item reached.
    int position = 0;
    pugi::xml_node item = node_.child(tag_);
    // For ten items and index 8, the back (position 9, distance 1) is nearer than the front
    // (distance 8), so the walk starts from the last item.
    if (n - 1 - index < index) {
        position = n - 1;
        item = node_.last_child();
        // The last child may be another element, text or a comment, so the nearest earlier item
        // with the tag is taken instead.
        if (std::strcmp(item.name(), tag_) != 0)
            item = item.previous_sibling(tag_);
    }
    // The cached item is used only when strictly nearer: with the cache at 5 and index 8, a
    // distance of 3 loses to the back's 1.
    if (cache.index >= 0 && std::abs(cache.index - index) < std::abs(position - index)) {
        position = cache.index;
        item = cache.item;
    }
    for (; position < index; ++position)
        item = item.next_sibling(tag_);
    for (; position > index; --position)
        item = item.previous_sibling(tag_);
    // Remembering the item reached makes a loop over ascending indexes cost one step per item.
    cache.index = index;
    cache.item = item;
    return item;
}

pugi::xml_node ItemList::addNode() {
    // The count is taken before appending, so the cache ends at the old count + 1. A cached
    // position stays valid because no earlier item moved.
    const int n = count();
    pugi::xml_node item = node_.append_child(tag_);
    doc_->listCache(node_, tag_).count = n + 1;
    return item;
}

pugi::xml_node ItemList::insertNode(int childIndex) {
    // childIndex counts every child node of any type or tag, not items: in a node with three
    // children, 3 appends and 4 throws.
    const int n = count();
    int childCount = 0;
    pugi::xml_node before = node_.first_child();
    for (; before && childCount < childIndex; before = before.next_sibling())
        ++childCount;
    if (childIndex < 0 || childCount < childIndex)
        throw IndexError(QStringLiteral("Insert index out of bounds (%1): %2 has %3 child nodes")
                             .arg(childIndex)
                             .arg(describeElement(node_))
                             .arg(childCount));
    pugi::xml_node item = before ? node_.insert_child_before(tag_, before) : node_.append_child(tag_);
    auto& cache = doc_->listCache(node_, tag_);
    cache.count = n + 1;
    // Items after the insertion point shift by one, so the cached position is dropped.
    cache.index = -1;
    return item;
}

pugi::xml_node ItemList::insertNodeAfter(pugi::xml_node item) {
    if (!item || item.parent() != node_ || std::strcmp(item.name(), tag_) != 0)
        throw IndexError(
            QStringLiteral("Insert after an element that is not an item of %1").arg(describeElement(node_)));
    const int n = count();
    pugi::xml_node added = node_.insert_child_after(tag_, item);
    auto& cache = doc_->listCache(node_, tag_);
    cache.count = n + 1;
    // When the anchor is the cached item, the new one sits just after it and becomes the cached
    // item at the next index. Any other cached item may have shifted, so it is dropped.
    if (cache.index >= 0 && cache.item == item) {
        cache.index += 1;
        cache.item = added;
    } else {
        cache.index = -1;
    }
    return added;
}

void ItemList::deleteAt(int index) {
    const int n = count();
    // itemNode throws on a bad index before anything is removed, so a failing call leaves the list
    // and its cache unchanged.
    pugi::xml_node item = itemNode(index);
    // The item after the deleted one takes its index, so a loop that deletes and looks at the
    // same index again does not walk the list from the front.
    pugi::xml_node next = item.next_sibling(tag_);
    doc_->removeChild(node_, item);
    auto& cache = doc_->listCache(node_, tag_);
    cache.count = n - 1;
    cache.index = next ? index : -1;
    cache.item = next;
}

void ItemList::removeNode(pugi::xml_node item) {
    // Nodes that are not items of this list are ignored without an error.
    if (!item || item.parent() != node_ || std::strcmp(item.name(), tag_) != 0)
        return;
    const int n = count();
    doc_->removeChild(node_, item);
    auto& cache = doc_->listCache(node_, tag_);
    cache.count = n - 1;
    cache.index = -1;
}

void ItemList::clear() {
    // Items are always removed from the front until none is left; the children that are not items
    // stay.
    while (pugi::xml_node item = node_.child(tag_))
        doc_->removeChild(node_, item);
    auto& cache = doc_->listCache(node_, tag_);
    cache.count = 0;
    cache.index = -1;
}

// ---- TextItemList

QString TextItemList::item(int index) const {
    // An item without text reads as an empty string.
    return fromUtf8(itemNode(index).text().get());
}

void TextItemList::add(const QString& text) {
    pugi::xml_node item = addNode();
    // An empty text adds no text node, in line with setChildText, so it reads back empty.
    if (!text.isEmpty())
        item.text().set(text.toUtf8().constData());
}

void TextItemList::insert(int childIndex, const QString& text) {
    pugi::xml_node item = insertNode(childIndex);
    if (!text.isEmpty())
        item.text().set(text.toUtf8().constData());
}

// ---- element classes

#define STRING_ATTRIBUTE(Class, getter, setter, name)                                                        \
    QString Class::getter() const {                                                                          \
        return attributeText(name);                                                                          \
    }                                                                                                        \
    void Class::setter(const QString& value) {                                                               \
        setAttributeText(name, value);                                                                       \
    }
// Each macro defines a getter and setter pair for one attribute or child. Getters go through
// attributeText or childElement, so reading a missing value also creates it.
#define INTEGER_ATTRIBUTE(Class, getter, setter, name)                                                       \
    std::int32_t Class::getter() const {                                                                     \
        return integerAttribute(name);                                                                       \
    }                                                                                                        \
    void Class::setter(std::int32_t value) {                                                                 \
        setIntegerAttribute(name, value);                                                                    \
    }
#define FLOAT_ATTRIBUTE(Class, getter, setter, name)                                                         \
    double Class::getter() const {                                                                           \
        return floatAttribute(name);                                                                         \
    }                                                                                                        \
    void Class::setter(double value) {                                                                       \
        setFloatAttribute(name, value);                                                                      \
    }
#define TEXT_CHILD(Class, getter, setter, name)                                                              \
    QString Class::getter() const {                                                                          \
        return childText(name);                                                                              \
    }                                                                                                        \
    void Class::setter(const QString& value) {                                                               \
        setChildText(name, value);                                                                           \
    }

INTEGER_ATTRIBUTE(WordElement, nr, setNr, "nr")
INTEGER_ATTRIBUTE(WordElement, startMs, setStartMs, "startMs")
INTEGER_ATTRIBUTE(WordElement, endMs, setEndMs, "endMs")
INTEGER_ATTRIBUTE(WordElement, prob, setProb, "prob")
STRING_ATTRIBUTE(WordElement, prefix, setPrefix, "prefix")
STRING_ATTRIBUTE(WordElement, postfix, setPostfix, "postfix")
STRING_ATTRIBUTE(WordElement, nonVerbal, setNonVerbal, "non-verbal")
TEXT_CHILD(WordElement, text, setText, "text")
TextItemList WordElement::alt() const {
    // Alternatives are the word's alt children, read and written as plain text items.
    return TextItemList(doc_, node_, tagAlt);
}

WordElementValues readWordValues(const WordElement& word) {
    // The word number is not part of the values, so values copied from one list can be renumbered
    // when written to another.
    return {word.startMs(), word.endMs(),     word.prob(), word.prefix(),
            word.postfix(), word.nonVerbal(), word.text()};
}

void writeWordValues(WordElement word, const WordElementValues& values) {
    word.setStartMs(values.startMs);
    word.setEndMs(values.endMs);
    word.setProb(values.prob);
    word.setPrefix(values.prefix);
    word.setPostfix(values.postfix);
    word.setNonVerbal(values.nonVerbal);
    word.setText(values.text);
}

QVector<WordElementValues> readAllWordValues(const WordList& words) {
    const int count = words.count();
    QVector<WordElementValues> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.push_back(readWordValues(words.item(i)));
    return values;
}

// Words are numbered 0, 1, 2 in the order given. The last word added is returned, or a default
// WordElement when words is empty.
WordElement appendWordsNumberedFromZero(WordList target, const QVector<WordElementValues>& words) {
    WordElement word;
    for (qsizetype i = 0; i < words.size(); ++i) {
        word = target.add();
        word.setNr(std::int32_t(i));
        writeWordValues(word, words[i]);
    }
    return word;
}

STRING_ATTRIBUTE(RecognitionElement, id, setId, "id")
TEXT_CHILD(RecognitionElement, utterance, setUtterance, "utterance")
WordList RecognitionElement::words() const {
    return WordList(doc_, node_, tagWord);
}

STRING_ATTRIBUTE(TranscriptionElement, id, setId, "id")
STRING_ATTRIBUTE(TranscriptionElement, transcriber, setTranscriber, "transcriber")
STRING_ATTRIBUTE(TranscriptionElement, transcribedDateTime, setTranscribedDateTime, "transcribedDateTime")
TEXT_CHILD(TranscriptionElement, utterance, setUtterance, "utterance")
WordList TranscriptionElement::words() const {
    return WordList(doc_, node_, tagWord);
}

STRING_ATTRIBUTE(TurnElement, id, setId, "id")
INTEGER_ATTRIBUTE(TurnElement, sequenceNr, setSequenceNr, "sequenceNr")
INTEGER_ATTRIBUTE(TurnElement, startTime, setStartTime, "startTime")
INTEGER_ATTRIBUTE(TurnElement, endTime, setEndTime, "endTime")
STRING_ATTRIBUTE(TurnElement, speakerId, setSpeakerId, "speakerId")
RecognitionElement TurnElement::recognition() const {
    // Created on demand, so appendTurn only needs to ask for them to give a new turn both
    // elements.
    return RecognitionElement(doc_, childElement("recognition"));
}
TranscriptionElement TurnElement::transcription() const {
    return TranscriptionElement(doc_, childElement("transcription"));
}

// The dialogue is the list of its turn children.
DialogueElement::DialogueElement(XmlDocumentPtr document, pugi::xml_node node)
    : ElementList(std::move(document), node, tagTurn) {}
STRING_ATTRIBUTE(DialogueElement, language, setLanguage, "language")

STRING_ATTRIBUTE(SpeakerElement, id, setId, "id")
STRING_ATTRIBUTE(SpeakerElement, name, setName, "name")
STRING_ATTRIBUTE(SpeakerElement, description, setDescription, "description")
STRING_ATTRIBUTE(SpeakerElement, role, setRole, "role")
STRING_ATTRIBUTE(SpeakerElement, sex, setSex, "sex")
STRING_ATTRIBUTE(SpeakerElement, context, setContext, "context")

SpeakerList::SpeakerList(XmlDocumentPtr document, pugi::xml_node node)
    : ElementList(std::move(document), node, tagSpeaker) {}

STRING_ATTRIBUTE(AudioFileElement, id, setId, "id")
STRING_ATTRIBUTE(AudioFileElement, filename, setFilename, "filename")
STRING_ATTRIBUTE(AudioFileElement, uri, setUri, "uri")
FLOAT_ATTRIBUTE(AudioFileElement, duration, setDuration, "duration")
STRING_ATTRIBUTE(AudioFileElement, coding, setCoding, "coding")
INTEGER_ATTRIBUTE(AudioFileElement, sampleSize, setSampleSize, "sampleSize")
INTEGER_ATTRIBUTE(AudioFileElement, sampleRate, setSampleRate, "sampleRate")
INTEGER_ATTRIBUTE(AudioFileElement, nrOfTracks, setNrOfTracks, "nrOfTracks")

STRING_ATTRIBUTE(NarrativeInfoElement, id, setId, "id")
STRING_ATTRIBUTE(NarrativeInfoElement, name, setName, "name")
STRING_ATTRIBUTE(NarrativeInfoElement, description, setDescription, "description")

STRING_ATTRIBUTE(ConversationElement, id, setId, "id")
STRING_ATTRIBUTE(ConversationElement, source, setSource, "source")
STRING_ATTRIBUTE(ConversationElement, startDateTime, setStartDateTime, "startDateTime")
FLOAT_ATTRIBUTE(ConversationElement, duration, setDuration, "duration")
STRING_ATTRIBUTE(ConversationElement, version, setVersion, "version")
NarrativeInfoElement ConversationElement::narrativeInfo() const {
    // Each child is created on first access, so in a new conversation the order of first access
    // decides the order of the elements in the file.
    return NarrativeInfoElement(doc_, childElement("narrativeInfo"));
}
SpeakerList ConversationElement::speakers() const {
    return SpeakerList(doc_, childElement("speakers"));
}
AudioFileElement ConversationElement::audioFile() const {
    return AudioFileElement(doc_, childElement("audioFile"));
}
DialogueElement ConversationElement::dialogue() const {
    return DialogueElement(doc_, childElement("dialogue"));
}

// ---- documents

namespace {

// Passes each chunk of pugixml's output straight on to the device.
class DeviceWriter : public pugi::xml_writer {
public:
    explicit DeviceWriter(QIODevice& device) : device_(device) {}
    void write(const void* data, size_t size) override {
        device_.write(static_cast<const char*>(data), static_cast<qint64>(size));
    }

private:
    QIODevice& device_;
};

} // namespace

// The fingerprint is handed out as soon as the file is read, before the parse, so a caller gets it
// even when parsing fails. A tree that parses is returned as a ConversationElement, which shares
// ownership of the data.
ConversationElement loadConversation(const QString& fileName, FileFingerprint* readBytes) {
    XmlSource source = readXmlSource(fileName, true);
    if (readBytes)
        *readBytes = source.fingerprint;
    auto data = std::make_shared<XmlDocumentData>();
    const size_t size = source.size;
    // The document takes the buffer over and parses it in place, whatever the outcome.
    const pugi::xml_parse_result result = data->document().load_buffer_inplace_own(
        source.data.release(), size, transcriptParseOptions, pugi::encoding_utf8);
    // Running out of memory is reported as a FileError, apart from the ReadError that malformed
    // content gives.
    if (result.status == pugi::status_out_of_memory)
        throw FileError(QStringLiteral("Not enough memory to open \"%1\"").arg(fileName));
    if (!result) {
        // The parse changed the buffer; the position is found in the text as it was.
        const XmlSource original = readXmlSource(fileName, false);
        throw ReadError(QStringLiteral("\"%1\" is not a well-formed XML file: %2 at %3")
                            .arg(fileName, fromUtf8(result.description()),
                                 positionInText(original.data.get(), original.size, size_t(result.offset))));
    }
    const pugi::xml_node root = data->root();
    // The root must be named exactly conversation, in that letter case; any other root makes the
    // file not a transcript.
    if (std::strcmp(root.name(), "conversation") != 0)
        throw ReadError(
            QStringLiteral("\"%1\" is not a transcript: its root element is <%2>, not <conversation>")
                .arg(fileName, fromUtf8(root.name())));
    // The tree is held and written as UTF-8 whatever the file was in; a declaration that names
    // another encoding would make the next reader misread every non-ASCII character.
    const pugi::xml_node declaration = data->document().first_child();
    if (declaration.type() == pugi::node_declaration) {
        pugi::xml_attribute encoding = declaration.attribute("encoding");
        const QString declared = fromUtf8(encoding.value());
        // A declaration without an encoding attribute is left as it is; only a declared encoding
        // other than UTF-8 or UTF8 is rewritten.
        if (encoding && declared.compare(u"UTF-8", Qt::CaseInsensitive) != 0 &&
            declared.compare(u"UTF8", Qt::CaseInsensitive) != 0)
            encoding.set_value("UTF-8");
    }
    return ConversationElement(data, root);
}

ConversationElement newConversation() {
    auto data = std::make_shared<XmlDocumentData>();
    // The declaration gets a version but no encoding. The conversation root starts with no
    // children; its accessors add them.
    pugi::xml_node declaration = data->document().append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    pugi::xml_node root = data->document().append_child("conversation");
    return ConversationElement(data, root);
}

void saveConversation(const ConversationElement& conversation, const QString& fileName) {
    // The tree is written out by pugixml through DeviceWriter into the device that
    // writeFileAtomically provides for fileName.
    writeFileAtomically(fileName, [&](QIODevice& device) {
        DeviceWriter writer(device);
        conversation.documentData()->save(writer);
    });
}
