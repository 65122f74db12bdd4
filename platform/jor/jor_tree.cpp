/*
** The records of the question and answer database in memory: pairs,
** entries, elements, a tree's values and subtrees, the dictionary of known
** values, and the import's table of default values.
*/
#include <algorithm>
#include <cstring>
#include <new>
#include <strings.h>

#include "jor.h"

/* ========================================================================
** Pairs and entries
*/

namespace {

// The pool reports failure with a null block, but an operator new that may throw must not return
// null, since the constructor would then run on it. The throw turns that failure into the usual
// bad_alloc.
void *pool_block(size_t size) {
    void *block = Kel_Pool_Alloc(size);
    if (!block) throw std::bad_alloc();
    return block;
}

} // namespace

// Each operator new here is paired with a delete that takes the size, which the pool needs to take
// a block back. Objects of these three types must therefore come from new and go through delete,
// not malloc and free.
void *Jor_Response_Tree_Pair::operator new(size_t size) { return pool_block(size); }
void Jor_Response_Tree_Pair::operator delete(void *block, size_t size) { Kel_Pool_Free(block, size); }
void *Jor_Response_Tree_Value_Entry::operator new(size_t size) { return pool_block(size); }
void Jor_Response_Tree_Value_Entry::operator delete(void *block, size_t size) {
    Kel_Pool_Free(block, size);
}
void *Jor_Response_Tree_Node::operator new(size_t size) { return pool_block(size); }
void Jor_Response_Tree_Node::operator delete(void *block, size_t size) { Kel_Pool_Free(block, size); }

// A null text becomes an empty one, as a std::string must not be built from a null pointer.
Jor_Response_Tree_Pair::Jor_Response_Tree_Pair(const char *charact, const char *value)
    : charact_(charact ? charact : ""), value_(value ? value : "") {}

Jor_Response_Tree_Value_Entry::Jor_Response_Tree_Value_Entry(JorT_Response_Tree_Type type,
                                                             const char *unique_name)
    : type_(type), unique_name_(unique_name ? unique_name : "") {}

// The entry owns its pairs, so one still in the list must not be deleted elsewhere.
Jor_Response_Tree_Value_Entry::~Jor_Response_Tree_Value_Entry() {
    for (Jor_Response_Tree_Pair *p : pairs_) delete p;
}

Jor_Response_Tree_Pair *Jor_Response_Tree_Value_Entry::get_pair(int index) const {
    return index >= 0 && index < num_pairs() ? pairs_[index] : nullptr;
}

// Compares the exact text, case included, and gives the first match. Duplicates are not kept out
// by add_pair, so a later pair of the same characteristic is reached only by index.
Jor_Response_Tree_Pair *Jor_Response_Tree_Value_Entry::get_pair(const char *charact) const {
    if (!charact) return nullptr;
    for (Jor_Response_Tree_Pair *p : pairs_)
        if (std::strcmp(p->get_charact(), charact) == 0) return p;
    return nullptr;
}

// Takes ownership of the pair, which must come from new and belong to no other entry. A null pair
// is ignored.
void Jor_Response_Tree_Value_Entry::add_pair(Jor_Response_Tree_Pair *pair) {
    if (!pair) return;
    if (pairs_.capacity() == 0) pairs_.reserve(4); /* an element's few pairs in one block */
    pairs_.push_back(pair);
}

// Hands the pair to the caller, who must delete it or add it elsewhere. The later pairs move down
// by one, so indexes above this one change.
Jor_Response_Tree_Pair *Jor_Response_Tree_Value_Entry::remove_pair(int index) {
    if (index < 0 || index >= num_pairs()) return nullptr;
    Jor_Response_Tree_Pair *p = pairs_[index];
    pairs_.erase(pairs_.begin() + index);
    return p;
}

Jor_Response_Tree_Pair *Jor_Response_Tree_Value_Entry::remove_pair(const char *charact) {
    // The loop ends at the first match, so the shift made by the removal cannot make it skip a
    // pair.
    for (int i = 0; i < num_pairs(); i++)
        if (charact && std::strcmp(pairs_[i]->get_charact(), charact) == 0) return remove_pair(i);
    return nullptr;
}

// Copies the pairs too, so the copy and this entry share none and can be changed and deleted
// separately. The copy belongs to no element until someone places it.
Jor_Response_Tree_Value_Entry *Jor_Response_Tree_Value_Entry::clone() const {
    auto *copy = new Jor_Response_Tree_Value_Entry(type_, unique_name_.c_str());
    copy->pairs_.reserve(pairs_.size());
    for (const Jor_Response_Tree_Pair *p : pairs_) copy->pairs_.push_back(p->clone());
    return copy;
}

// Takes over the pairs of the edited entry and keeps this entry's type and unique name. The edited
// entry is left empty but alive, and its owner still has to delete it. Updating an entry from
// itself must return early, or its pairs would be deleted before they were moved. The tree's
// generation need not change, because the lookup index holds no pairs.
void Jor_Response_Tree_Value_Entry::update(Jor_Response_Tree_Value_Entry *edited) {
    if (!edited || edited == this) return;
    for (Jor_Response_Tree_Pair *p : pairs_) delete p;
    pairs_ = std::move(edited->pairs_);
    edited->pairs_.clear();
}

/* ========================================================================
** Elements
*/

Jor_Response_Tree_Node::~Jor_Response_Tree_Node() {
    // Deletion runs down through the whole subtree. It neither takes the element out of its
    // parent's list nor raises the generation, which is why clear() starts at the root and does
    // both steps itself.
    for (Jor_Response_Tree_Node *c : children_) delete c;
    delete entry_;
}

Jor_Response_Tree_Node *Jor_Response_Tree_Node::get_child(int i) const {
    return i >= 0 && i < num_children() ? children_[i] : nullptr;
}

// Sorting changes the order in which entries are collected, and with it their indexes and which of
// two equal unique names is found first, so the generation must go up.
void Jor_Response_Tree_Node::sort_children() {
    tree_->generation_++;
    std::stable_sort(children_.begin(), children_.end(),
                     [](const Jor_Response_Tree_Node *a, const Jor_Response_Tree_Node *b) {
                         // Case is ignored first, and the exact comparison only breaks ties: "a1"
                         // comes before "B1", and "R1" before "r1".
                         int c = strcasecmp(a->get_name(), b->get_name());
                         return c != 0 ? c < 0 : std::strcmp(a->get_name(), b->get_name()) < 0;
                     });
}

Jor_Response_Tree_Node *Jor_Response_Tree_Node::add_child(const char *name,
                                                          JorT_Response_Tree_Type type,
                                                          const char *unique_name) {
    return tree_->node_make(this, name, type, unique_name);
}

// Case matters here, unlike in the first step of sort_children. Siblings may share a name, and
// then the first is returned.
Jor_Response_Tree_Node *Jor_Response_Tree_Node::find_child(const char *name) const {
    if (!name) return nullptr;
    for (Jor_Response_Tree_Node *c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

/* ========================================================================
** Trees
*/

Jor_Response_Tree::Jor_Response_Tree() : values_(this) {}

// A missing file is checked for first, so it leaves an empty tree with its name set and reports no
// error.
Jor_Response_Tree::Jor_Response_Tree(const char *name) : values_(this) {
    name_ = name ? name : "";
    if (Kel_Tfile_Exists(JORC_QA_FILE_KIND, name_.c_str())) read(name_.c_str());
}

Jor_Response_Tree::~Jor_Response_Tree() { clear(); }

// The generation must rise here, or the values would go on handing out entries that were just
// deleted. The tree keeps its name and can be filled again.
void Jor_Response_Tree::clear() {
    delete root_;
    root_ = nullptr;
    generation_++;
}

Jor_Response_Tree_Node *Jor_Response_Tree::node_make(Jor_Response_Tree_Node *parent,
                                                     const char *name,
                                                     JorT_Response_Tree_Type type,
                                                     const char *unique_name) {
    auto *n = new Jor_Response_Tree_Node;
    n->name_ = name ? name : "";
    n->tree_ = this;
    n->parent_ = parent;
    n->entry_ = new Jor_Response_Tree_Value_Entry(type, unique_name);
    // A reference, so the appends below write straight into the new entry.
    std::string &unique = n->entry_->unique_name_;
    if (unique.empty()) {
        /* The dotted path from the root, the root's own name alone. */
        if (parent) {
            // Builds on the parent's unique name, not its plain name, so a given unique name
            // carries down: "p0" under an element with the unique name "net.r1" becomes
            // "net.r1.p0".
            const std::string &up = parent->entry_->unique_name_;
            unique.reserve(up.size() + 1 + n->name_.size());
            unique.append(up).append(1, '.');
        }
        unique.append(n->name_);
    }
    if (parent) parent->children_.push_back(n);
    generation_++;
    return n;
}

// The name counts only when the root is first made; an existing root is returned as it is.
Jor_Response_Tree_Node *Jor_Response_Tree::root_make(const char *name) {
    if (!root_) root_ = node_make(nullptr, name && *name ? name : "top", JorC_Type_Subnet, nullptr);
    return root_;
}

// Walks the path below the root and makes each missing element as a subnet, so asking for a
// subtree can change the tree. The path leaves out the root's name: with a root "net", the path
// "net.r1" leads to a child "net" and its child "r1". An empty path gives the root itself, made as
// "top" if there is none. The first argument is ignored, and a level outside 0 to 2 becomes 0.
Jor_Response_Subtree *Jor_Response_Tree::get_subtree(const char *, const char *path,
                                                     JorT_Response_Tree_Agg_Level level) {
    Jor_Response_Tree_Node *at = root_make(nullptr);
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        size_t dot = rest.find('.');
        std::string part = rest.substr(0, dot);
        rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
        if (part.empty()) continue; /* "a..b" and a trailing "." name nothing */
        Jor_Response_Tree_Node *next = at->find_child(part.c_str());
        at = next ? next : at->add_child(part.c_str(), JorC_Type_Subnet, nullptr);
    }
    return new Jor_Response_Subtree(this, at, level >= 0 && level <= 2 ? level : 0);
}

// Lists the entries parent first, using its own stack instead of recursion. Children are pushed
// last to first so that the first is popped next: net with children r1 (holding p0) and l1 gives
// net, r1, p0, l1.
void Jor_Response_Tree::entries_collect(std::vector<Jor_Response_Tree_Value_Entry *> &out) const {
    out.clear();
    if (!root_) return;
    std::vector<const Jor_Response_Tree_Node *> stack{root_};
    while (!stack.empty()) {
        const Jor_Response_Tree_Node *n = stack.back();
        stack.pop_back();
        out.push_back(n->entry_);
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(*it);
    }
}

/* ========================================================================
** Values and subtrees
*/

namespace {
// The type comes first and is a plain number, so the first colon always ends it and a colon in the
// unique name cannot make two keys collide: type 2 and "net.r1" give "2:net.r1".
std::string entry_key(JorT_Response_Tree_Type type, const char *unique_name) {
    return std::to_string(type) + ":" + unique_name;
}
} // namespace

// Rebuilds the list and the index only when the tree's generation has moved since the last time.
// Whatever adds, removes or reorders elements must therefore raise the generation; changes to
// pairs need not.
void Jor_Response_Tree_Values::refresh() const {
    if (made_ == tree_->generation_) return;
    tree_->entries_collect(entries_);
    index_.clear();
    /* The first of a unique name and type wins, as a search in order would. */
    for (Jor_Response_Tree_Value_Entry *e : entries_)
        index_.emplace(entry_key(e->get_type(), e->get_unique_name()), e);
    made_ = tree_->generation_;
}

int Jor_Response_Tree_Values::num_entries() const {
    refresh();
    return static_cast<int>(entries_.size());
}

// The index is a position in the parent-first order, so it may mean another entry once elements
// are added or sorted.
Jor_Response_Tree_Value_Entry *Jor_Response_Tree_Values::get_entry(int index) const {
    refresh();
    return index >= 0 && index < static_cast<int>(entries_.size()) ? entries_[index] : nullptr;
}

Jor_Response_Tree_Value_Entry *Jor_Response_Tree_Values::get_entry(
    const char *unique_name, JorT_Response_Tree_Type type) const {
    if (!unique_name) return nullptr;
    refresh();
    auto at = index_.find(entry_key(type, unique_name));
    return at == index_.end() ? nullptr : at->second;
}

// Sets the value in the entries whose first key_charact pair holds key_value, and there in every
// pair named charact, duplicates included. Returns the number of pairs set, not of entries, and 0
// when nothing matched.
int Jor_Response_Tree_Values::set_values_by_key(const char *key_charact, const char *key_value,
                                                const char *charact, const char *value) {
    if (!key_charact || !key_value || !charact) return 0;
    refresh();
    int set = 0; /* pairs given the value */
    for (Jor_Response_Tree_Value_Entry *e : entries_) {
        Jor_Response_Tree_Pair *key = e->get_pair(key_charact);
        if (!key || std::strcmp(key->get_value(), key_value) != 0) continue;
        for (int i = 0; i < e->num_pairs(); i++) {
            Jor_Response_Tree_Pair *p = e->get_pair(i);
            if (std::strcmp(p->get_charact(), charact) != 0) continue;
            p->set_value(value);
            set++;
        }
    }
    return set;
}

namespace {

// Visits parents before children in the same order as entries_collect. The children are read after
// fn returns, so fn may change the element's pairs but must not delete the element.
template <typename Fn> void subtree_walk(Jor_Response_Tree_Node *root, Fn fn) {
    if (!root) return;
    std::vector<Jor_Response_Tree_Node *> stack{root};
    while (!stack.empty()) {
        Jor_Response_Tree_Node *n = stack.back();
        stack.pop_back();
        fn(n);
        for (int i = n->num_children() - 1; i >= 0; i--) stack.push_back(n->get_child(i));
    }
}

} // namespace

void Jor_Response_Subtree::flush_unintended() {
    subtree_walk(root_, [](Jor_Response_Tree_Node *n) {
        Jor_Response_Tree_Value_Entry *e = n->get_entry();
        // Runs from the last pair to the first because each removal moves the later ones down;
        // remove_pair gives up ownership, hence the delete.
        for (int i = e->num_pairs() - 1; i >= 0; i--)
            if (e->get_pair(i)->get_intend() != JorC_Yes) delete e->remove_pair(i);
    });
}

// Counts pairs that are required but not yet intended. The flags must be compared with JorC_Yes
// and not tested as booleans: the tests' dump shows a flag set to JorC_Yes as 0.
int Jor_Response_Subtree::get_num_required() const {
    int count = 0; /* open questions */
    subtree_walk(root_, [&count](Jor_Response_Tree_Node *n) {
        Jor_Response_Tree_Value_Entry *e = n->get_entry();
        for (int i = 0; i < e->num_pairs(); i++)
            if (e->get_pair(i)->get_required() == JorC_Yes && e->get_pair(i)->get_intend() != JorC_Yes)
                count++;
    });
    return count;
}

/* ========================================================================
** The dictionary
*/

void Jor_Dict::add_entry(const char *charact, const char *value) {
    if (!charact || !value || !*value) return;
    // Both levels stay sorted, the characteristics by name and their values by Kel_String_Order,
    // so a binary search finds the match or the place to insert.
    auto at = std::lower_bound(values_.begin(), values_.end(), charact,
                               [](const auto &entry, const char *name) { return entry.first < name; });
    // The insert may move the whole vector, so its returned iterator replaces the old one before
    // the value list is reached through it.
    if (at == values_.end() || at->first != charact) at = values_.insert(at, {charact, {}});
    std::vector<std::string> &list = at->second;
    auto pos = std::lower_bound(list.begin(), list.end(), value, [](const std::string &a, const char *b) {
        return Kel_String_Order(a.c_str(), b) == 1;
    });
    // Adding a value already found at its place changes nothing, so repeated values from several
    // models appear once.
    if (pos == list.end() || *pos != value) list.insert(pos, value);
}

// Returns a new list that the caller must destroy, or null when the characteristic has no values.
// A failed append also gives null, and never a partial list.
KelT_Textlist *Jor_Dict::get_values_as_textlist(const char *charact) const {
    if (!charact) return nullptr;
    auto at = std::lower_bound(values_.begin(), values_.end(), charact,
                               [](const auto &entry, const char *name) { return entry.first < name; });
    if (at == values_.end() || at->first != charact || at->second.empty()) return nullptr;
    KelT_Textlist *list = Kel_Textlist_Create();
    if (!list) return nullptr;
    for (const std::string &v : at->second)
        if (Kel_Textlist_Append(list, v.c_str()) != 1) {
            Kel_Textlist_Destroy(list);
            return nullptr;
        }
    return list;
}

/* ========================================================================
** Type names and the import's defaults
*/

namespace {

/* What the import assumes of a characteristic nobody answered
** (docs/qa-database-file.md, "Default values"). */
const struct {
    const char *charact;
    const char *value;
} jor_defaults[] = {
    {"layout", "none"},          {"position type", "relative"}, {"units", "Degrees"},
    {"x position", "0"},         {"y position", "0"},           {"interface type", "Ethernet"},
    {"data rate", "10000000"},   {"duplex", "full"},
};

int jor_default_matches = 0; /* defaults handed out since the last reset */

} // namespace

extern "C" const char *Jor_Response_Type_As_String(JorT_Response_Tree_Type type) {
    switch (type) {
    case JorC_Type_Subnet: return "subnet";
    case JorC_Type_Node: return "node";
    case JorC_Type_Port: return "port";
    case JorC_Type_Link: return "link";
    default: return "unknown";
    }
}

// Matches the exact name and counts only hits: after a reset, asking for "duplex" and then for an
// unlisted name leaves the count at 1. The returned text is a constant and must not be freed.
extern "C" const char *Jor_Import_Default_Value_Get(const char *charact) {
    if (!charact) return nullptr;
    for (const auto &d : jor_defaults)
        if (std::strcmp(d.charact, charact) == 0) {
            jor_default_matches++;
            return d.value;
        }
    return nullptr;
}

extern "C" void Jor_Import_Default_Match_Count_Reset(void) { jor_default_matches = 0; }

extern "C" int Jor_Import_Default_Match_Count_Get(void) { return jor_default_matches; }
