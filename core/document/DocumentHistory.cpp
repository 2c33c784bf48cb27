/*
 * Records edits to a pugixml tree so they can be undone and redone. Before an edit, a StepRecorder
 * is told which elements, attributes or runs of children will change and keeps copies of them.
 * After the edit, finish compares each copy with the live tree and turns the differences into
 * NodeChange records, whose before and after contents sit under one holder node in the history's
 * own tree. DocumentHistory keeps these groups as named steps and trims the oldest by count and
 * estimated bytes. On undo and redo it applies a step's groups backward or forward, then resets
 * the document's turn cursors.
 */
#include "document/DocumentHistory.h"

#include "document/TranscriptDocument.h"
#include "document/XmlDocumentData.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_map>

namespace {

using Path = std::vector<std::pair<int, int>>;

pugi::xml_node childAt(pugi::xml_node parent, int index) {
    pugi::xml_node child = parent.first_child();
    for (int i = 0; i < index && child; ++i)
        child = child.next_sibling();
    return child;
}

int childIndex(pugi::xml_node node) {
    int index = 0;
    for (pugi::xml_node n = node.previous_sibling(); n; n = n.previous_sibling())
        ++index;
    return index;
}

int childCount(pugi::xml_node parent) {
    int n = 0;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        ++n;
    return n;
}

bool sameText(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

bool sameAttributes(pugi::xml_node a, pugi::xml_node b) {
    pugi::xml_attribute x = a.first_attribute();
    pugi::xml_attribute y = b.first_attribute();
    for (; x && y; x = x.next_attribute(), y = y.next_attribute()) {
        if (!sameText(x.name(), y.name()) || !sameText(x.value(), y.value()))
            return false;
    }
    return !x && !y;
}

// Two subtrees that would be written alike: same kinds, names, values and attributes, in order.
bool sameNode(pugi::xml_node a, pugi::xml_node b) {
    if (a.type() != b.type() || !sameText(a.name(), b.name()) || !sameText(a.value(), b.value()) ||
        !sameAttributes(a, b))
        return false;
    pugi::xml_node x = a.first_child();
    pugi::xml_node y = b.first_child();
    for (; x && y; x = x.next_sibling(), y = y.next_sibling()) {
        if (!sameNode(x, y))
            return false;
    }
    return !x && !y;
}

// FNV-1a over the bytes, followed by 0xff after each text, so that the pairs ("ab", "c") and ("a",
// "bc") hash differently.
void hashText(std::uint64_t& h, const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        h ^= *p;
        h *= 1099511628211ULL;
    }
    h ^= 0xff;
    h *= 1099511628211ULL;
}

// Covers the same type, name, value, attributes and children, in the same order, as sameNode, so
// subtrees that sameNode finds equal always hash equal. Unequal hashes rule a pair out, but equal
// ones are still confirmed with sameNode.
std::uint64_t nodeHash(pugi::xml_node node) {
    std::uint64_t h = 14695981039346656037ULL ^ std::uint64_t(node.type());
    hashText(h, node.name());
    hashText(h, node.value());
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        hashText(h, a.name());
        hashText(h, a.value());
    }
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        h ^= nodeHash(child);
        h *= 1099511628211ULL;
    }
    return h;
}

// What a copy takes in memory, roughly: pugixml's node and attribute records and their texts.
std::size_t nodeBytes(pugi::xml_node node) {
    std::size_t bytes = 64 + std::strlen(node.name()) + std::strlen(node.value());
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        bytes += 48 + std::strlen(a.name()) + std::strlen(a.value());
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        bytes += nodeBytes(child);
    return bytes;
}

// Every path starts at anchor. newContent adds a "c" child under the holder for each before or
// after content, and groupBytes later sums exactly these children.
struct DiffContext {
    pugi::xml_node anchor;
    pugi::xml_node holder; // the group's holder in the history's tree
    std::vector<NodeChange>* changes;

    pugi::xml_node newContent() { return holder.append_child("c"); }
};

void diffElements(DiffContext& ctx, const Path& path, pugi::xml_node before, pugi::xml_node after);

// A run of children that differs: a pair of elements of one name is compared inside, anything else
// is kept whole.
void keepRun(DiffContext& ctx, const Path& path, const std::vector<pugi::xml_node>& b, int bBase, int i,
             int bCount, const std::vector<pugi::xml_node>& a, int aBase, int j, int aCount) {
    // Pairing needs equal counts and every pair to be elements of one name. Each pair is then
    // diffed inside, with the path extended by its before and after positions, so editing one word
    // of a turn records only that word. A turn split in two (one child against two), or a text
    // node in the run, keeps the whole run instead as one Children change.
    if (bCount == aCount) {
        bool pairable = true;
        for (int k = 0; k < bCount && pairable; ++k)
            pairable = b[i + k].type() == pugi::node_element && a[j + k].type() == pugi::node_element &&
                       sameText(b[i + k].name(), a[j + k].name());
        if (pairable) {
            for (int k = 0; k < bCount; ++k) {
                Path inner = path;
                inner.emplace_back(bBase + i + k, aBase + j + k);
                diffElements(ctx, inner, b[i + k], a[j + k]);
            }
            return;
        }
    }
    NodeChange change;
    change.kind = NodeChange::Kind::Children;
    change.anchor = ctx.anchor;
    change.path = path;
    change.startBefore = bBase + i;
    change.startAfter = aBase + j;
    change.before = ctx.newContent();
    change.after = ctx.newContent();
    for (int k = 0; k < bCount; ++k)
        change.before.append_copy(b[i + k]);
    for (int k = 0; k < aCount; ++k)
        change.after.append_copy(a[j + k]);
    ctx.changes->push_back(change);
}

constexpr int nearReach = 24;

// Matches the two runs of children and keeps the pieces that differ. Equal children are passed
// over; at a difference, the nearest pair of equal children further on (the fewest children
// skipped on both sides together) starts the next match.
void diffRuns(DiffContext& ctx, const Path& path, const std::vector<pugi::xml_node>& b, int bBase,
              const std::vector<pugi::xml_node>& a, int aBase) {
    int nb = int(b.size());
    int na = int(a.size());
    // Equal children at the end are passed over first: most changes touch a few children near the
    // front (a text before a turn's words), and the rest need no matching at all.
    while (nb > 0 && na > 0 && sameNode(b[nb - 1], a[na - 1])) {
        --nb;
        --na;
    }
    std::vector<std::uint64_t> hb;
    std::unordered_map<std::uint64_t, std::vector<int>> where; // positions in a by hash
    int i = 0;
    int j = 0;
    while (i < nb && j < na) {
        if (sameNode(b[i], a[j])) {
            ++i;
            ++j;
            continue;
        }
        // Most differences are short (a turn split or glued, one deleted): the nearest equal pair
        // is looked for close by first, and only a long difference pays for hashing every child.
        int nearB = -1;
        int nearA = -1;
        // d is the total number of children skipped on both sides, tried from 1 up, with every
        // split db + da = d; the pair (0, 0) is already known to differ. If b[i] was deleted, d =
        // 1 with db = 1 and da = 0 matches, so keepRun removes that one child.
        for (int d = 1; d <= nearReach && nearB < 0; ++d) {
            for (int db = 0; db <= d; ++db) {
                const int da = d - db;
                if (i + db < nb && j + da < na && sameNode(b[i + db], a[j + da])) {
                    nearB = db;
                    nearA = da;
                    break;
                }
            }
        }
        if (nearB >= 0) {
            keepRun(ctx, path, b, bBase, i, nearB, a, aBase, j, nearA);
            i += nearB;
            j += nearA;
            continue;
        }
        // The hashes are built once per call and only over the children not already passed over at
        // the end; the positions in where ascend, as lower_bound needs.
        if (hb.empty()) {
            hb.resize(nb);
            for (int k = 0; k < nb; ++k)
                hb[k] = nodeHash(b[k]);
            for (int k = 0; k < na; ++k)
                where[nodeHash(a[k])].push_back(k);
        }
        int bestB = -1;
        int bestA = -1;
        int bestCost = INT_MAX;
        // The search stops once db alone reaches bestCost. Positions are tried in ascending order,
        // so the first confirmed one is the cheapest for that db, and for db = 0 the search starts
        // at j + 1.
        for (int db = 0; i + db < nb && db < bestCost; ++db) {
            const auto found = where.find(hb[i + db]);
            if (found == where.end())
                continue;
            const std::vector<int>& positions = found->second;
            for (auto p = std::lower_bound(positions.begin(), positions.end(), j + (db == 0 ? 1 : 0));
                 p != positions.end(); ++p) {
                const int da = *p - j;
                if (db + da >= bestCost)
                    break;
                if (sameNode(b[i + db], a[*p])) {
                    bestB = db;
                    bestA = da;
                    bestCost = db + da;
                    break;
                }
            }
        }
        if (bestB < 0)
            break;
        keepRun(ctx, path, b, bBase, i, bestB, a, aBase, j, bestA);
        i += bestB;
        j += bestA;
    }
    // Also keeps children left on one side only. Two turns appended at the end give a run of none
    // before against two after, which is one Children change inserting both.
    if (i < nb || j < na)
        keepRun(ctx, path, b, bBase, i, nb - i, a, aBase, j, na - j);
}

std::vector<pugi::xml_node> childrenOf(pugi::xml_node parent, int first = 0, int count = INT_MAX) {
    std::vector<pugi::xml_node> children;
    pugi::xml_node child = childAt(parent, first);
    for (int k = 0; k < count && child; ++k, child = child.next_sibling())
        children.push_back(child);
    return children;
}

// The whole before and after attribute lists are kept, and applyChange swaps one whole list for
// the other, so attribute order is restored too.
void diffAttributes(DiffContext& ctx, const Path& path, pugi::xml_node before, pugi::xml_node after) {
    if (!sameAttributes(before, after)) {
        NodeChange change;
        change.kind = NodeChange::Kind::Attributes;
        change.anchor = ctx.anchor;
        change.path = path;
        change.before = ctx.newContent();
        change.after = ctx.newContent();
        for (pugi::xml_attribute attribute = before.first_attribute(); attribute;
             attribute = attribute.next_attribute())
            change.before.append_copy(attribute);
        for (pugi::xml_attribute attribute = after.first_attribute(); attribute;
             attribute = attribute.next_attribute())
            change.after.append_copy(attribute);
        ctx.changes->push_back(change);
    }
}

void diffElements(DiffContext& ctx, const Path& path, pugi::xml_node before, pugi::xml_node after) {
    diffAttributes(ctx, path, before, after);
    diffRuns(ctx, path, childrenOf(before), 0, childrenOf(after), 0);
}

// Finds the anchor's children by position. A group's changes come in reverse document order, so each
// one is found by walking back from the one before, and a change over many turns costs one walk
// over the dialogue, not one per turn.
class ChildLocator {
public:
    explicit ChildLocator(pugi::xml_node anchor) : anchor_(anchor) {}
    pugi::xml_node at(int index) {
        // The walk restarts from the first child when nothing is cached or when index lies closer
        // to the start than to the cached position. With 100 cached and 30 wanted, 70 > 30, so it
        // takes 30 steps from the front instead of 70 back. An index past the last child yields a
        // null node and clears the cache.
        if (index_ < 0 || index_ - index > index) {
            node_ = childAt(anchor_, index);
            index_ = index;
        }
        for (; index_ > index && node_; --index_)
            node_ = node_.previous_sibling();
        for (; index_ < index && node_; ++index_)
            node_ = node_.next_sibling();
        if (!node_)
            index_ = -1;
        return node_;
    }
    // After the anchor's children from index on changed.
    void forgetFrom(int index) {
        // Positions before index still hold, so a cached child there is kept; applyChange relies
        // on this to keep the child just before a changed run.
        if (index_ >= index)
            index_ = -1;
    }

private:
    pugi::xml_node anchor_;
    pugi::xml_node node_;
    int index_ = -1;
};

// Makes the change (forward) or takes it back.
void applyChange(XmlDocumentData& data, const NodeChange& change, bool forward, ChildLocator& locator) {
    // Each path pair holds the positions before and after the change at one level; forward follows
    // the first, backward the second. Only the anchor's own children go through the locator.
    pugi::xml_node node = change.anchor;
    for (std::size_t level = 0; level < change.path.size(); ++level) {
        const int index = forward ? change.path[level].first : change.path[level].second;
        node = level == 0 ? locator.at(index) : childAt(node, index);
    }
    const pugi::xml_node present = forward ? change.before : change.after;
    const pugi::xml_node wanted = forward ? change.after : change.before;
    if (change.kind == NodeChange::Kind::Attributes) {
        node.remove_attributes();
        for (pugi::xml_attribute attribute = wanted.first_attribute(); attribute;
             attribute = attribute.next_attribute())
            node.append_copy(attribute);
        return;
    }
    const int start = forward ? change.startBefore : change.startAfter;
    pugi::xml_node previous;
    // The child before the run is fetched before forgetFrom, so the cache stays on it, at a
    // position the change does not move.
    if (start > 0)
        previous = change.path.empty() ? locator.at(start - 1) : childAt(node, start - 1);
    if (change.path.empty())
        locator.forgetFrom(start);
    pugi::xml_node child = previous ? previous.next_sibling() : node.first_child();
    // As many children are removed as the present content holds, starting right after previous.
    // The wanted copies then go in one by one after previous, or at the front when start is 0.
    for (pugi::xml_node old = present.first_child(); old && child; old = old.next_sibling()) {
        const pugi::xml_node next = child.next_sibling();
        data.removeChild(node, child);
        child = next;
    }
    for (pugi::xml_node copy = wanted.first_child(); copy; copy = copy.next_sibling())
        previous = previous ? node.insert_copy_after(copy, previous) : node.prepend_copy(copy);
}

// A group's changes were recorded in document order; made or taken back from the last one on, the
// positions of the earlier ones still hold.
void applyGroup(XmlDocumentData& data, const ChangeGroup& group, bool forward) {
    std::vector<std::pair<pugi::xml_node, ChildLocator>> locators; // one per anchor
    for (auto change = group.changes.rbegin(); change != group.changes.rend(); ++change) {
        auto found = std::find_if(locators.begin(), locators.end(),
                                  [&](const auto& entry) { return entry.first == change->anchor; });
        if (found == locators.end())
            found = locators.insert(locators.end(), {change->anchor, ChildLocator(change->anchor)});
        applyChange(data, *change, forward, found->second);
    }
}

// With an empty dialogue, turnIndex becomes -1 and currentTurn stays as undo or redo cleared it.
// Otherwise the step's first turn is clamped, so 12 with ten turns gives 9.
void resetCursors(TranscriptDocument& doc, int turn) {
    doc.conversation.documentData()->forgetListPositions();
    const int n = doc.dialogue.count();
    if (n == 0) {
        doc.turnIndex = -1;
        return;
    }
    doc.turnIndex = std::clamp(turn, 0, n - 1);
    doc.currentTurn = doc.dialogue.item(doc.turnIndex);
}

} // namespace

// ---- StepRecorder

StepRecorder::StepRecorder(bool active) : active_(active) {}

// A later sibling is found by walking forward from the cached child, so watches on turns 40 and 41
// cost one step for the second. Any other child falls back to counting from the first sibling.
int StepRecorder::anchorChildIndex(pugi::xml_node anchor, pugi::xml_node child) {
    // Watches come in document order: the walk goes on from the previous watch's child.
    if (lastChild_ && lastChild_.parent() == anchor) {
        int index = lastIndex_;
        for (pugi::xml_node n = lastChild_; n; n = n.next_sibling(), ++index) {
            if (n == child) {
                lastChild_ = child;
                lastIndex_ = index;
                return index;
            }
        }
    }
    lastChild_ = child;
    lastIndex_ = childIndex(child);
    return lastIndex_;
}

// The path is gathered from the element up to the anchor and then reversed, so it reads from the
// anchor down. attributes makes finish compare both the attributes and the children.
StepRecorder::Watch StepRecorder::elementWatch(pugi::xml_node anchor, pugi::xml_node element) {
    Watch watch;
    watch.anchor = anchor;
    for (pugi::xml_node n = element; n && n != anchor; n = n.parent())
        watch.path.push_back(n.parent() == anchor ? anchorChildIndex(anchor, n) : childIndex(n));
    std::reverse(watch.path.begin(), watch.path.end());
    watch.attributes = true;
    return watch;
}

// The whole subtree is copied into scratch_ at this call, so it has to come before the element
// changes.
void StepRecorder::watchElement(pugi::xml_node anchor, pugi::xml_node element) {
    if (!active_)
        return;
    Watch watch = elementWatch(anchor, element);
    watch.count = INT_MAX;
    watch.childCountBefore = childCount(element);
    watch.copy = scratch_.append_copy(element);
    watches_.push_back(std::move(watch));
}

// Only the name and the attributes are copied, so changes to the element's children are not seen
// through this watch.
void StepRecorder::watchAttributes(pugi::xml_node anchor, pugi::xml_node element) {
    if (!active_)
        return;
    Watch watch = elementWatch(anchor, element);
    watch.attributesOnly = true;
    watch.copy = scratch_.append_child(element.name());
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute())
        watch.copy.append_copy(attribute);
    watches_.push_back(std::move(watch));
}

// A null first watches all of the anchor's children. The path stays empty, so the changes are
// positioned among the anchor's children. childCountBefore lets finish see how far the run grew or
// shrank.
void StepRecorder::watchChildren(pugi::xml_node anchor, pugi::xml_node first, pugi::xml_node last) {
    if (!active_)
        return;
    Watch watch;
    watch.anchor = anchor;
    watch.first = first ? childIndex(first) : 0;
    watch.count = first ? childIndex(last) - watch.first + 1 : childCount(anchor);
    watch.childCountBefore = childCount(anchor);
    watch.copy = scratch_.append_child("run");
    for (const pugi::xml_node child : childrenOf(anchor, watch.first, watch.count))
        watch.copy.append_copy(child);
    watches_.push_back(std::move(watch));
}

// Each live node is found at the positions recorded when it was watched, so every path pair is
// (index, index). A run's live length is its old count plus the change in the anchor's child
// count: a run of three turns from position 5 with one turn split is compared with four live
// children from 5. Afterwards scratch_ is emptied; the recorded contents live under the group's
// holder.
ChangeGroup StepRecorder::finish(DocumentHistory& history) {
    ChangeGroup group;
    if (!active_ || watches_.empty())
        return group;
    group.holder = history.newHolder();
    DiffContext ctx{{}, *group.holder, &group.changes};
    std::vector<std::pair<pugi::xml_node, ChildLocator>> locators; // one per anchor
    for (const Watch& watch : watches_) {
        ctx.anchor = watch.anchor;
        auto locator = std::find_if(locators.begin(), locators.end(),
                                    [&](const auto& entry) { return entry.first == watch.anchor; });
        if (locator == locators.end())
            locator = locators.insert(locators.end(), {watch.anchor, ChildLocator(watch.anchor)});
        Path path;
        pugi::xml_node live = watch.anchor;
        for (const int index : watch.path) {
            path.emplace_back(index, index);
            live = path.size() == 1 ? locator->second.at(index) : childAt(live, index);
        }
        if (watch.attributesOnly) {
            diffAttributes(ctx, path, watch.copy, live);
        } else if (watch.attributes) {
            diffElements(ctx, path, watch.copy, live);
        } else {
            const int grown = childCount(live) - watch.childCountBefore;
            diffRuns(ctx, path, childrenOf(watch.copy), watch.first,
                     childrenOf(live, watch.first, std::max(0, watch.count + grown)), watch.first);
        }
    }
    watches_.clear();
    scratch_.reset();
    return group;
}

// ---- DocumentHistory

DocumentHistory::DocumentHistory() {
    clear();
}

DocumentHistory::~DocumentHistory() {
    steps_.clear();
}

void DocumentHistory::clear() {
    steps_.clear();
    done_ = 0;
    saved_ = 0;
    bytes_ = 0;
    // Groups still held elsewhere keep the old tree alive; the history starts on a new one.
    store_ = std::make_shared<pugi::xml_document>();
    store_->append_child("history");
}

// Each holder is a "g" child of the store's root. The deleter keeps a share of the store it was
// made in, so a group that outlives clear() still removes its holder from its own tree, which is
// freed with its last group.
std::shared_ptr<pugi::xml_node> DocumentHistory::newHolder() {
    auto* node = new pugi::xml_node(store_->document_element().append_child("g"));
    std::shared_ptr<pugi::xml_document> store = store_;
    return std::shared_ptr<pugi::xml_node>(node, [store](pugi::xml_node* holder) {
        holder->parent().remove_child(*holder);
        delete holder;
    });
}

namespace {

std::size_t groupBytes(const ChangeGroup& group) {
    std::size_t bytes = 0;
    for (pugi::xml_node content = group.holder ? group.holder->first_child() : pugi::xml_node(); content;
         content = content.next_sibling())
        bytes += nodeBytes(content);
    return bytes;
}

} // namespace

// An empty group makes no step and leaves the redo steps in place. Otherwise the undone steps are
// discarded before the new step becomes the last one done.
bool DocumentHistory::push(const QString& name, int firstTurn, ChangeGroup group, bool speakersChanged) {
    if (group.changes.empty())
        return false;
    dropUndone();
    HistoryStep step;
    step.name = name;
    step.firstTurn = firstTurn;
    step.speakersChanged = speakersChanged;
    step.bytes = groupBytes(group);
    step.groups.push_back(std::move(group));
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    ++done_;
    // The byte limit never drops the only step left, so one step larger than maxBytes is still
    // kept.
    while (!steps_.empty() && (int(steps_.size()) > maxSteps || (bytes_ > maxBytes && steps_.size() > 1)))
        dropOldest();
    return true;
}

// The group is added last to the step just done, so undoing that step takes it back first. An
// inverted copy goes first in the next redo step, so redo takes the amendment back before making
// that step, and undo remakes it last. With no steps at all the group is not recorded.
void DocumentHistory::amendCurrentState(ChangeGroup group) {
    if (group.changes.empty())
        return;
    const std::size_t bytes = groupBytes(group);
    if (done_ > 0) {
        steps_[done_ - 1].groups.push_back(group);
        steps_[done_ - 1].bytes += bytes;
        bytes_ += bytes;
    }
    if (done_ < int(steps_.size())) {
        group.inverted = true;
        HistoryStep& next = steps_[done_];
        next.groups.insert(next.groups.begin(), group);
        next.bytes += bytes;
        bytes_ += bytes;
    }
}

void DocumentHistory::dropOldest() {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    --done_;
    // The saved state was the one before the dropped step: no undo reaches it any more.
    saved_ = saved_ > 0 ? saved_ - 1 : -1;
}

void DocumentHistory::dropUndone() {
    while (int(steps_.size()) > done_) {
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    // A saved state among the undone steps is gone with them.
    if (saved_ > done_)
        saved_ = -1;
}

QString DocumentHistory::undoName() const {
    return canUndo() ? steps_[done_ - 1].name : QString();
}

QString DocumentHistory::redoName() const {
    return canRedo() ? steps_[done_].name : QString();
}

// Groups are applied from last to first, each taken back unless it is an inverted amendment, which
// is made forward instead.
const HistoryStep* DocumentHistory::undo(TranscriptDocument& doc) {
    if (!canUndo())
        return nullptr;
    const HistoryStep& step = steps_[--done_];
    // Nothing points into the turns while they change, so that what goes is freed at once.
    doc.currentTurn.clear();
    doc.removedTurn.clear();
    doc.currentWord.clear();
    XmlDocumentData& data = *doc.conversation.documentData();
    for (auto group = step.groups.rbegin(); group != step.groups.rend(); ++group)
        applyGroup(data, *group, group->inverted);
    resetCursors(doc, step.firstTurn);
    return &step;
}

// Groups are applied from first to last, each made forward unless inverted, mirroring undo.
const HistoryStep* DocumentHistory::redo(TranscriptDocument& doc) {
    if (!canRedo())
        return nullptr;
    const HistoryStep& step = steps_[done_++];
    doc.currentTurn.clear();
    doc.removedTurn.clear();
    doc.currentWord.clear();
    XmlDocumentData& data = *doc.conversation.documentData();
    for (const ChangeGroup& group : step.groups)
        applyGroup(data, group, !group.inverted);
    resetCursors(doc, step.firstTurn);
    return &step;
}
