/*
 * Serialises a document in pieces across calls. writeSome walks the top-level nodes and keeps a
 * stack of open elements, each remembering its next child. An element with more than sixteen
 * children gets a hand-written start tag and is pushed on that stack; smaller nodes and the
 * declaration are printed whole by pugixml. Text printed by pugixml passes through carriage-return
 * escaping, and attribute values in hand-written tags go through appendEscaped. The output buffer
 * is reserved up front.
 */
#include "document/PiecewiseWriter.h"

#include <cstring>

namespace {

// Elements with more children than this are written child by child; smaller ones at once. A turn
// is small, the dialogue is not.
constexpr std::size_t wholeElementChildren = 16;

class AppendWriter : public pugi::xml_writer {
public:
    explicit AppendWriter(QByteArray& out) : out_(out) {}
    // Only raw CR bytes are replaced and the rest is appended as given, e.g. "a\r\nb" becomes
    // "a&#13;\nb".
    void write(const void* data, size_t size) override {
        // Text keeps its carriage returns only as character references, as the document's save does.
        const char* begin = static_cast<const char*>(data);
        const char* end = begin + size;
        while (begin < end) {
            const char* cr = static_cast<const char*>(std::memchr(begin, '\r', std::size_t(end - begin)));
            if (!cr) {
                out_.append(begin, end - begin);
                return;
            }
            out_.append(begin, cr - begin);
            out_.append("&#13;", 5);
            begin = cr + 1;
        }
    }

private:
    QByteArray& out_;
};

// Markup characters and the double quote become entities, and every byte below 32 (tab, line feed
// and CR included) becomes a decimal reference such as "&#10;". Bytes from 128 up pass unchanged,
// so UTF-8 sequences stay whole.
void appendEscaped(QByteArray& out, const char* text) {
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '"':
            out.append("&quot;");
            break;
        default:
            if (static_cast<unsigned char>(*c) < 32)
                out.append("&#").append(QByteArray::number(static_cast<unsigned char>(*c))).append(';');
            else
                out.append(*c);
        }
    }
}

// Stops counting once the count passes atLeast: with atLeast 16 the result is at most 17, so a
// dialogue of thousands of turns costs only 17 steps.
std::size_t elementChildren(pugi::xml_node node, std::size_t atLeast) {
    std::size_t n = 0;
    for (pugi::xml_node child = node.first_child(); child && n <= atLeast; child = child.next_sibling())
        ++n;
    return n;
}

} // namespace

// Starts at the first top-level child, which may be the declaration; reserving room for the prolog
// as well lets a correct expectedSize avoid any regrowth.
PiecewiseWriter::PiecewiseWriter(XmlDocumentPtr document, QByteArray prolog, qsizetype expectedSize)
    : document_(std::move(document)), prolog_(std::move(prolog)),
      nextTopLevel_(document_->document().first_child()) {
    output_.reserve(expectedSize + prolog_.size());
}

void PiecewiseWriter::writeWhole(pugi::xml_node node) {
    AppendWriter writer(output_);
    // format_raw writes no indentation or newlines, so whole pieces and hand-written tags join
    // without extra whitespace.
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
}

void PiecewiseWriter::writeStartTag(pugi::xml_node element) {
    output_.append('<').append(element.name());
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        output_.append(' ').append(attribute.name()).append("=\"");
        appendEscaped(output_, attribute.value());
        output_.append('"');
    }
    output_.append('>');
}

void PiecewiseWriter::writeEndTag(pugi::xml_node element) {
    output_.append("</").append(element.name()).append('>');
}

void PiecewiseWriter::writeNode(pugi::xml_node node) {
    // A large element gets only its start tag now; its children are written on later passes, and
    // its end tag when they run out.
    if (node.type() == pugi::node_element &&
        elementChildren(node, wholeElementChildren) > wholeElementChildren) {
        writeStartTag(node);
        open_.push_back({node, node.first_child()});
        return;
    }
    writeWhole(node);
}

bool PiecewiseWriter::writeSome(std::chrono::microseconds budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    while (!done_) {
        if (!open_.empty()) {
            Open& top = open_.back();
            // The children are exhausted, so this element is closed and the next pass continues
            // with its parent's next child.
            if (!top.next) {
                writeEndTag(top.element);
                open_.pop_back();
            } else {
                const pugi::xml_node child = top.next;
                top.next = child.next_sibling();
                writeNode(child);
            }
        } else if (nextTopLevel_) {
            const pugi::xml_node node = nextTopLevel_;
            nextTopLevel_ = node.next_sibling();
            // The declaration is written before the prolog; continue skips the clock check, so the
            // next node follows within the same call.
            if (node.type() == pugi::node_declaration) {
                writeWhole(node);
                continue;
            }
            // The first node after any declaration, even a parked one, brings the prolog first, so
            // the prolog lands right after the declaration or at the very start.
            if (!prologWritten_) {
                output_.append(prolog_);
                prologWritten_ = true;
            }
            // Elements parked for cursors after their removal are skipped, so deleted elements
            // never reach the output.
            if (document_->isParked(node))
                continue;
            if (node == document_->root()) {
                // The root is always opened, however few its children: the dialogue is inside it.
                writeStartTag(node);
                open_.push_back({node, node.first_child()});
            } else {
                writeNode(node);
            }
        } else {
            // A document with no nodes past the declaration still gets its prolog before it is
            // marked done.
            if (!prologWritten_) {
                output_.append(prolog_);
                prologWritten_ = true;
            }
            done_ = true;
        }
        // The clock is checked only after a piece is written, so every call makes progress, even
        // with a zero budget.
        if (std::chrono::steady_clock::now() >= until)
            break;
    }
    return done_;
}
