#pragma once

#include "document/XmlDocumentData.h"

#include <QByteArray>
#include <chrono>
#include <vector>

// Writes a document a few elements at a time, so that a long transcript can be written out between
// other work without holding it up: each call of writeSome stops once its time is used. The text is
// what the document's own save gives, read back (attribute quoting may differ in form). Whoever
// changes the document in between must start a new writer: this one holds positions in the tree.
class PiecewiseWriter {
public:
    // `prolog` is put right after the XML declaration, or first when there is none. Room for
    // `expectedSize` bytes is made at once: growing a long text on the way would copy it all.
    PiecewiseWriter(XmlDocumentPtr document, QByteArray prolog, qsizetype expectedSize = 0);

    // Appends the next pieces to the output; true once the whole document is written.
    bool writeSome(std::chrono::microseconds budget);
    bool done() const { return done_; }
    const QByteArray& output() const { return output_; }

private:
    struct Open {
        pugi::xml_node element;
        pugi::xml_node next; // the next child to write
    };
    void writeNode(pugi::xml_node node);
    void writeStartTag(pugi::xml_node element);
    void writeEndTag(pugi::xml_node element);
    void writeWhole(pugi::xml_node node);

    XmlDocumentPtr document_;
    QByteArray prolog_;
    QByteArray output_;
    std::vector<Open> open_;
    pugi::xml_node nextTopLevel_;
    bool prologWritten_ = false;
    bool done_ = false;
};
