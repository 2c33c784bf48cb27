#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// How transcripts are parsed: everything is kept (declaration, comments, processing instructions),
// and text that is only blanks is kept where it is an element's whole content (a word that is a
// blank), while blanks between elements (indentation) are dropped.
constexpr unsigned transcriptParseOptions = pugi::parse_full | pugi::parse_ws_pcdata_single;

// One loaded transcript tree, shared by every accessor that points into it. The tree lives as long
// as any accessor does, so a cursor into a document that was replaced stays valid.
//
// Elements that a list removes while a cursor still refers to them (directly or through an
// ancestor) are parked under a hidden node instead of being freed, so that such a cursor can still
// be read. Everything else is freed at once.
class XmlDocumentData {
public:
    XmlDocumentData() = default;
    XmlDocumentData(const XmlDocumentData&) = delete;
    XmlDocumentData& operator=(const XmlDocumentData&) = delete;

    pugi::xml_document& document() { return document_; }
    pugi::xml_node root() const;

    // Writes every top-level node but the parked ones, without indentation, as UTF-8. A carriage
    // return inside text or an attribute value is written as "&#13;" so that it reads back as itself.
    void save(pugi::xml_writer& writer) const;

    // The hidden node that holds removed elements that a cursor still refers to.
    bool isParked(pugi::xml_node node) const { return node && node == parked_; }

    void pin(pugi::xml_node node);
    void unpin(pugi::xml_node node);
    void removeChild(pugi::xml_node parent, pugi::xml_node child);

    // Position cache of the item lists: lists are walked by index in loops over all turns or words,
    // and walking from the front every time would make such loops quadratic.
    // An entry is found by the list's parent and the items' tag text, never by the address of the
    // tag: two accessors of one list must share one entry, or one of them would see a stale count.
    struct ListCacheEntry {
        pugi::xml_node parent;
        std::string tag;
        int count = -1;
        int index = -1;
        pugi::xml_node item;
        std::uint64_t lastUse = 0;
    };
    ListCacheEntry& listCache(pugi::xml_node parent, const char* tag);
    void forgetListPositions();

private:
    bool isPinnedWithin(pugi::xml_node node) const;

    pugi::xml_document document_;
    pugi::xml_node parked_;
    std::vector<pugi::xml_node> pinned_;
    static constexpr int cacheSize = 4;
    ListCacheEntry cache_[cacheSize];
    std::uint64_t cacheClock_ = 0;
};

using XmlDocumentPtr = std::shared_ptr<XmlDocumentData>;
