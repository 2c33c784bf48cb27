#pragma once

#include "document/TranscriptElements.h"

// A long-lived reference to an element, held by the document object. While it refers to an element,
// removing that element from its list parks it instead of freeing it, so the cursor can still be
// read after a delete; and because it shares ownership of the tree, it stays valid when the document
// is replaced.
template <class Accessor> class ElementCursor {
public:
    ElementCursor() = default;
    ElementCursor(const ElementCursor&) = delete;
    ElementCursor& operator=(const ElementCursor&) = delete;
    ~ElementCursor() { release(); }

    ElementCursor& operator=(const Accessor& value) {
        if (!(value == value_)) {
            release();
            value_ = value;
            if (value_)
                value_.documentData()->pin(value_.node());
        }
        return *this;
    }
    void clear() { *this = Accessor(); }

    // Accessors are handles: calling a setter changes the tree, never which element is referred to.
    Accessor operator*() const { return value_; }
    Accessor* operator->() const { return &value_; }
    const Accessor& get() const { return value_; }
    explicit operator bool() const { return bool(value_); }

private:
    void release() {
        if (value_)
            value_.documentData()->unpin(value_.node());
        value_ = Accessor();
    }
    mutable Accessor value_;
};
