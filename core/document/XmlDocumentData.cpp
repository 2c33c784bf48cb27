#include "document/XmlDocumentData.h"

#include <algorithm>
#include <cstring>

namespace {

const char parkedNodeName[] = "quillet-removed-elements";

// Passes pugixml's output on, turning raw carriage returns into character references. pugixml
// escapes them in attribute values itself but not in text, where a reader would fold CR LF to LF.
class CarriageReturnEscaper : public pugi::xml_writer {
public:
    explicit CarriageReturnEscaper(pugi::xml_writer& out) : out_(out) {}
    void write(const void* data, size_t size) override {
        const char* begin = static_cast<const char*>(data);
        const char* end = begin + size;
        while (begin < end) {
            const char* cr = static_cast<const char*>(std::memchr(begin, '\r', end - begin));
            if (!cr) {
                out_.write(begin, end - begin);
                return;
            }
            if (cr > begin)
                out_.write(begin, cr - begin);
            out_.write("&#13;", 5);
            begin = cr + 1;
        }
    }

private:
    pugi::xml_writer& out_;
};

} // namespace

pugi::xml_node XmlDocumentData::root() const {
    return document_.document_element();
}

void XmlDocumentData::save(pugi::xml_writer& writer) const {
    CarriageReturnEscaper escaper(writer);
    for (pugi::xml_node node = document_.first_child(); node; node = node.next_sibling()) {
        if (node == parked_)
            continue;
        node.print(escaper, "", pugi::format_raw, pugi::encoding_utf8);
    }
}

void XmlDocumentData::pin(pugi::xml_node node) {
    if (node)
        pinned_.push_back(node);
}

void XmlDocumentData::unpin(pugi::xml_node node) {
    auto it = std::find(pinned_.begin(), pinned_.end(), node);
    if (it != pinned_.end())
        pinned_.erase(it);
}

bool XmlDocumentData::isPinnedWithin(pugi::xml_node node) const {
    for (pugi::xml_node pinned : pinned_) {
        for (pugi::xml_node n = pinned; n; n = n.parent()) {
            if (n == node)
                return true;
        }
    }
    return false;
}

void XmlDocumentData::removeChild(pugi::xml_node parent, pugi::xml_node child) {
    // Cached positions inside the removed subtree go; the parent's own lists keep theirs.
    for (ListCacheEntry& entry : cache_) {
        for (pugi::xml_node n = entry.parent; n; n = n.parent()) {
            if (n == child) {
                entry = ListCacheEntry{};
                break;
            }
        }
        if (entry.parent == parent && entry.item == child)
            entry.index = -1;
    }
    if (isPinnedWithin(child)) {
        if (!parked_)
            parked_ = document_.append_child(parkedNodeName);
        parked_.append_move(child);
    } else {
        parent.remove_child(child);
    }
}

XmlDocumentData::ListCacheEntry& XmlDocumentData::listCache(pugi::xml_node parent, const char* tag) {
    // The least recently used entry goes, so that a walk over the turns keeps the dialogue's
    // position while it also walks each turn's word lists.
    ListCacheEntry* victim = &cache_[0];
    for (ListCacheEntry& entry : cache_) {
        if (entry.parent == parent && entry.tag == tag) {
            entry.lastUse = ++cacheClock_;
            return entry;
        }
        if (entry.lastUse < victim->lastUse)
            victim = &entry;
    }
    *victim = ListCacheEntry{parent, std::string(tag), -1, -1, {}, ++cacheClock_};
    return *victim;
}

void XmlDocumentData::forgetListPositions() {
    for (ListCacheEntry& entry : cache_)
        entry = ListCacheEntry{};
}
