#pragma once

#include <pugixml.hpp>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class TranscriptDocument;

// One change that a step made to the tree, kept so that it can be taken back and made again.
// A change sits below an anchor that no step ever removes (the dialogue, the speaker list, the
// recording's element); its path leads from there through child positions (counting every kind of
// node) to the element concerned. Either the element's attributes changed, or a run of its children
// was replaced by another run. The nodes as they were and as they became live in the history's own
// tree, under the two holder elements.
struct NodeChange {
    enum class Kind { Attributes, Children };
    Kind kind = Kind::Children;
    pugi::xml_node anchor;
    // Child positions from the anchor down, as they are before the change and after it.
    std::vector<std::pair<int, int>> path;
    // Children: where the replaced run starts before the change and after it (they differ when an
    // earlier run of the same parent changed its length).
    int startBefore = 0;
    int startAfter = 0;
    pugi::xml_node before; // holder: its children (or attributes) are the content before
    pugi::xml_node after;  // holder: the content after
};

// The changes of one recording, with the history's tree holding their content; the group frees that
// content when the last step that shares it goes.
struct ChangeGroup {
    std::vector<NodeChange> changes;
    std::shared_ptr<pugi::xml_node> holder;
    bool inverted = false; // made backwards: undoing the step makes this group's changes
};

// A command that changed the document, as the history keeps it.
struct HistoryStep {
    QString name;      // "Edit turn 12", "Glue with next turn", …
    int firstTurn = 0; // the first turn it touched (0-based), shown after undo or redo
    bool speakersChanged = false;
    std::vector<ChangeGroup> groups;
    std::size_t bytes = 0; // what its copies take, estimated
};

class DocumentHistory;

// Records what one command changes. Before the command the recorder copies what the command may
// change (watch…); afterwards finish() compares the copies with the tree and keeps only the
// differences, so a step holds the turns or the texts it touched and never a copy of the document.
// A recorder made inactive (for a command run inside another one's recording) copies nothing.
class StepRecorder {
public:
    explicit StepRecorder(bool active = true);
    StepRecorder(const StepRecorder&) = delete;
    StepRecorder& operator=(const StepRecorder&) = delete;

    bool isActive() const { return active_; }

    // The element's attributes and all its children; element is the anchor itself or lies below
    // it. Watches of one command must come in document order and must not overlap.
    void watchElement(pugi::xml_node anchor, pugi::xml_node element);
    // The element's attributes alone; its children may be watched apart, after it.
    void watchAttributes(pugi::xml_node anchor, pugi::xml_node element);
    // The anchor's children from first to last (both included; all of them when first is null). The
    // command may change how many there are.
    void watchChildren(pugi::xml_node anchor, pugi::xml_node first = {}, pugi::xml_node last = {});

    // Compares and keeps the differences in the history's tree; an unchanged document gives a group
    // without changes.
    ChangeGroup finish(DocumentHistory& history);

private:
    struct Watch {
        pugi::xml_node anchor;
        std::vector<int> path; // to the watched element
        int first = 0;
        int count = 0;
        int childCountBefore = 0;
        bool attributes = false;
        bool attributesOnly = false;
        pugi::xml_node copy; // in scratch_: the element's copy, or a holder of the children's copies
    };
    int anchorChildIndex(pugi::xml_node anchor, pugi::xml_node child);

    // A watch of the element itself (its attributes), found by child positions from the anchor.
    Watch elementWatch(pugi::xml_node anchor, pugi::xml_node element);

    bool active_;
    pugi::xml_node lastChild_; // of an anchor, with its position: where the next walk starts
    int lastIndex_ = 0;
    pugi::xml_document scratch_;
    std::vector<Watch> watches_;
};

// The undo history of one open document: a list of steps and the position between them (how many
// are done). A new step drops the ones that were undone. At most maxSteps steps and maxBytes of
// copies are kept; the oldest go first.
class DocumentHistory {
public:
    static constexpr int maxSteps = 1000;
    static constexpr std::size_t maxBytes = std::size_t(256) * 1024 * 1024;

    DocumentHistory();
    ~DocumentHistory();
    DocumentHistory(const DocumentHistory&) = delete;
    DocumentHistory& operator=(const DocumentHistory&) = delete;

    // A new document: no steps, and its state is the saved one.
    void clear();

    // Adds a step after the done ones; a group without changes adds nothing. Returns whether a step
    // was added.
    bool push(const QString& name, int firstTurn, ChangeGroup group, bool speakersChanged = false);
    // Changes made outside any step (the tidying before a save) become part of the state they were
    // made in: the last done step ends with them, and the next undone step first takes them back.
    void amendCurrentState(ChangeGroup group);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < int(steps_.size()); }
    QString undoName() const;
    QString redoName() const;

    // Takes back the last done step, or makes the next undone one again; nullptr when there is none.
    // The document's list positions and cursors are reset; the caller shows the step's first turn.
    const HistoryStep* undo(TranscriptDocument& doc);
    const HistoryStep* redo(TranscriptDocument& doc);

    // The state now is the one on disk; isAtSavedState tells whether undo and redo came back to it.
    void markSaved() { saved_ = done_; }
    bool isAtSavedState() const { return saved_ == done_; }

    int stepCount() const { return int(steps_.size()); }
    int doneCount() const { return done_; }
    std::size_t bytes() const { return bytes_; }

    // A new holder for one recording's copies in the history's tree; the tree stays as long as any
    // holder does, and the holder's content goes with the last group that shares it.
    std::shared_ptr<pugi::xml_node> newHolder();

private:
    void dropOldest();
    void dropUndone();

    std::shared_ptr<pugi::xml_document> store_;
    std::deque<HistoryStep> steps_;
    int done_ = 0;
    int saved_ = 0; // -1 once the saved state is no longer in the history
    std::size_t bytes_ = 0;
};
