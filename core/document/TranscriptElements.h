#pragma once

// Typed access to the transcript tree. Each class wraps one element of the tree (or one list of
// items under an element); getters and setters convert between attribute text and value types.
//
// Reading rules the whole program relies on:
// - getting an absent child element creates it empty at the end of the parent's children;
// - getting an absent attribute creates it with the value "" on the element;
// - lists never create anything when read.
// An integer attribute that is absent, empty or not a decimal integer raises ConversionError,
// which names the attribute and the turn (and word) it belongs to.

#include "document/XmlDocumentData.h"

#include <QString>
#include <QVector>
#include <cstdint>

class XmlNode {
public:
    XmlNode() = default;
    XmlNode(XmlDocumentPtr document, pugi::xml_node node) : doc_(std::move(document)), node_(node) {}

    bool isNull() const { return !node_; }
    explicit operator bool() const { return bool(node_); }
    pugi::xml_node node() const { return node_; }
    const XmlDocumentPtr& documentData() const { return doc_; }
    friend bool operator==(const XmlNode& a, const XmlNode& b) { return a.node_ == b.node_; }

protected:
    QString attributeText(const char* name) const;
    void setAttributeText(const char* name, const QString& value);
    std::int32_t integerAttribute(const char* name) const;
    void setIntegerAttribute(const char* name, std::int32_t value);
    double floatAttribute(const char* name) const;
    void setFloatAttribute(const char* name, double value);
    pugi::xml_node childElement(const char* name) const;
    QString childText(const char* name) const;
    void setChildText(const char* name, const QString& value);

    XmlDocumentPtr doc_;
    pugi::xml_node node_;
};

// The items with one tag under one parent element, addressed by a 0-based item index.
class ItemList : public XmlNode {
public:
    ItemList() = default;
    ItemList(XmlDocumentPtr document, pugi::xml_node parent, const char* itemTag)
        : XmlNode(std::move(document), parent), tag_(itemTag) {}

    int count() const;
    // Removes the item with this item index.
    void deleteAt(int index);
    // Removes all items; other children of the parent stay.
    void clear();

protected:
    pugi::xml_node itemNode(int index) const;
    pugi::xml_node addNode();
    // The index counts all child nodes of the parent, not only the items: the new item goes before
    // the child node with that index, or last when the index equals the number of child nodes.
    pugi::xml_node insertNode(int childIndex);
    // The new item goes right after `item`, an item of this list.
    pugi::xml_node insertNodeAfter(pugi::xml_node item);
    void removeNode(pugi::xml_node item);

private:
    const char* tag_ = nullptr;
};

template <class Item> class ElementList : public ItemList {
public:
    using ItemList::ItemList;
    Item item(int index) const { return Item(doc_, itemNode(index)); }
    Item add() { return Item(doc_, addNode()); }
    Item insert(int childIndex) { return Item(doc_, insertNode(childIndex)); }
    // Keeps the position cache, so inserting behind the item just reached stays cheap in a walk.
    Item insertAfter(const Item& item) { return Item(doc_, insertNodeAfter(item.node())); }
    void remove(const Item& item) { removeNode(item.node()); }
};

class TextItemList : public ItemList {
public:
    using ItemList::ItemList;
    QString item(int index) const;
    void add(const QString& text);
    void insert(int childIndex, const QString& text);
};

class WordElement : public XmlNode {
public:
    using XmlNode::XmlNode;
    std::int32_t nr() const;
    std::int32_t startMs() const;
    std::int32_t endMs() const;
    std::int32_t prob() const;
    QString prefix() const;
    QString postfix() const;
    QString nonVerbal() const;
    QString text() const;
    TextItemList alt() const;
    void setNr(std::int32_t value);
    void setStartMs(std::int32_t value);
    void setEndMs(std::int32_t value);
    void setProb(std::int32_t value);
    void setPrefix(const QString& value);
    void setPostfix(const QString& value);
    void setNonVerbal(const QString& value);
    void setText(const QString& value);
};

// What a word element holds apart from its number, read all at once: for copying and moving words,
// so that a bad value stops the operation before anything was written.
struct WordElementValues {
    std::int32_t startMs = 0;
    std::int32_t endMs = 0;
    std::int32_t prob = 0;
    QString prefix;
    QString postfix;
    QString nonVerbal;
    QString text;
};
WordElementValues readWordValues(const WordElement& word);
void writeWordValues(WordElement word, const WordElementValues& values);

class WordList : public ElementList<WordElement> {
public:
    using ElementList::ElementList;
};

// The values of every word of a list, in order; a bad value stops the reading with ConversionError.
QVector<WordElementValues> readAllWordValues(const WordList& words);
// Joining words to another turn's: each new word is added at the end of `target` and numbered by its
// place in `words`, from 0. Returns the last word added (null when there were none).
WordElement appendWordsNumberedFromZero(WordList target, const QVector<WordElementValues>& words);

class RecognitionElement : public XmlNode {
public:
    using XmlNode::XmlNode;
    QString id() const;
    QString utterance() const;
    WordList words() const;
    void setId(const QString& value);
    void setUtterance(const QString& value);
};

class TranscriptionElement : public XmlNode {
public:
    using XmlNode::XmlNode;
    QString id() const;
    QString transcriber() const;
    QString transcribedDateTime() const;
    QString utterance() const;
    WordList words() const;
    void setId(const QString& value);
    void setTranscriber(const QString& value);
    void setTranscribedDateTime(const QString& value);
    void setUtterance(const QString& value);
};

class TurnElement : public XmlNode {
public:
    using XmlNode::XmlNode;
    QString id() const;
    std::int32_t sequenceNr() const;
    std::int32_t startTime() const;
    std::int32_t endTime() const;
    QString speakerId() const;
    RecognitionElement recognition() const;
    TranscriptionElement transcription() const;
    void setId(const QString& value);
    void setSequenceNr(std::int32_t value);
    void setStartTime(std::int32_t value);
    void setEndTime(std::int32_t value);
    void setSpeakerId(const QString& value);
};

class DialogueElement : public ElementList<TurnElement> {
public:
    DialogueElement() = default;
    DialogueElement(XmlDocumentPtr document, pugi::xml_node node);
    QString language() const;
    void setLanguage(const QString& value);
};

class SpeakerElement : public XmlNode {
public:
    using XmlNode::XmlNode;
    QString id() const;
    QString name() const;
    QString description() const;
    QString role() const;
    QString sex() const;
    QString context() const;
    void setId(const QString& value);
    void setName(const QString& value);
    void setDescription(const QString& value);
    void setRole(const QString& value);
    void setSex(const QString& value);
    void setContext(const QString& value);
};

class SpeakerList : public ElementList<SpeakerElement> {
public:
    SpeakerList() = default;
    SpeakerList(XmlDocumentPtr document, pugi::xml_node node);
};

class AudioFileElement : public XmlNode {
public:
    using XmlNode::XmlNode;
    QString id() const;
    QString filename() const;
    QString uri() const;
    double duration() const;
    QString coding() const;
    std::int32_t sampleSize() const;
    std::int32_t sampleRate() const;
    std::int32_t nrOfTracks() const;
    void setId(const QString& value);
    void setFilename(const QString& value);
    void setUri(const QString& value);
    void setDuration(double value);
    void setCoding(const QString& value);
    void setSampleSize(std::int32_t value);
    void setSampleRate(std::int32_t value);
    void setNrOfTracks(std::int32_t value);
};

class NarrativeInfoElement : public XmlNode {
public:
    using XmlNode::XmlNode;
    QString id() const;
    QString name() const;
    QString description() const;
    void setId(const QString& value);
    void setName(const QString& value);
    void setDescription(const QString& value);
};

class ConversationElement : public XmlNode {
public:
    using XmlNode::XmlNode;
    QString id() const;
    QString source() const;
    QString startDateTime() const;
    double duration() const;
    QString version() const;
    NarrativeInfoElement narrativeInfo() const;
    SpeakerList speakers() const;
    AudioFileElement audioFile() const;
    DialogueElement dialogue() const;
    void setId(const QString& value);
    void setSource(const QString& value);
    void setStartDateTime(const QString& value);
    void setDuration(double value);
    void setVersion(const QString& value);
};

// Parses a transcript file and binds its root. ReadError naming the file, with the parser's reason
// and the line and column, when the file is not well-formed or its root is not "conversation";
// FileError when it cannot be read. With readBytes, what was read is remembered there.
struct FileFingerprint;
ConversationElement loadConversation(const QString& fileName, FileFingerprint* readBytes = nullptr);

// A new empty document: the declaration with version "1.0" and an empty root "conversation".
ConversationElement newConversation();

// Writes the whole document of this node; whole or not at all (FileError naming the file).
void saveConversation(const ConversationElement& conversation, const QString& fileName);
