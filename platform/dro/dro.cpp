/*
** Alias script stand-in: the script record, its entries with their
** modifications, and the reader and writer of its file
** (docs/alias-script-file.md).
*/
#include "dro.h"

#include <stdio.h>
#include <string.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Printed as the first text of the error messages made here.
const char *const kPackage = "Alias Scripts";
// The writer puts this line second and the reader compares it whole, so changing it makes files
// already written refused.
const char *const kNodeHeader = "#subnet\tnode\taliases";
const int kAliasesPerLine = 50; /* as the node alias file writes them */

using Aliases = std::vector<std::string>;
using Entries = std::map<std::string, Aliases>;

/* Why a node name or an alias could not be written and read back, or
** null when it can. */
const char *text_fault(const std::string &text) {
    // A tab parts the fields of a line and a line feed parts the lines, so either one inside a
    // name would read back as something else; the reader also drops a carriage return that ends a
    // line.
    if (text.find('\t') != std::string::npos || text.find('\n') != std::string::npos ||
        text.find('\r') != std::string::npos)
        return "holds a tab or a line end";
    // The NUL search comes first because the validity call gets a C string, which ends at the
    // first NUL; bytes after it would go unchecked.
    if (text.find('\0') != std::string::npos || !Kel_Str_Utf8_Valid(text.c_str()))
        return "holds bytes that are not UTF-8";
    return nullptr;
}
const char *node_fault(const std::string &node) {
    // The last dot parts subnet from node: "top.sub.n1" splits into "top.sub" and "n1". Names such
    // as ".n1" or "top." leave one side empty and are refused.
    const size_t dot = node.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == node.size())
        return "is no hierarchical node name (subnet, \".\", node)";
    return text_fault(node);
}

} // namespace

/* One operation: its kind and three texts (absent ones marked). */
struct DroI_Op {
    // The number of one of the DROC_OP_ values; op_fault checks the range before an operation
    // given by a caller is applied.
    int kind = 0;
    std::string text[3];
    // Tells an absent text from an empty one, which text alone cannot do since both hold an empty
    // string.
    bool has[3] = {false, false, false};

    /* The key that tells identical operations: texts hold no tab. */
    std::string key() const {
        // The sign before each text keeps an absent text apart from an empty one. Adding "x" to
        // "a.b" gives the parts 0, +a.b, +x and a lone -, parted by tabs.
        std::string k = std::to_string(kind);
        for (int i = 0; i < 3; i++) {
            k += has[i] ? "\t+" : "\t-";
            k += text[i];
        }
        return k;
    }
    static DroI_Op set_of(const std::string &node, const std::vector<std::string> &aliases) {
        DroI_Op op;
        op.kind = DROC_OP_NODE_SET;
        op.text[0] = node;
        op.has[0] = true;
        for (size_t i = 0; i < aliases.size(); i++) {
            if (i) op.text[1] += '\t';
            op.text[1] += aliases[i];
        }
        // An empty list becomes an absent text, not an empty one: op_apply would split an empty
        // text into one empty alias, and op_fault refuses it.
        op.has[1] = !aliases.empty();
        return op;
    }
};

// A script as two maps, base and all, plus the log of operations made on all since base was set.
// Everything marked mutable is a cache derived from those, built by const getters on demand. A
// change to all must call drop_views; a change to base or mod_ops must keep ops and op_index in
// step or drop them. Because const getters write the caches, two threads may not read one script
// at once without a lock.
struct DroT_Script {
    char name[KELC_TFILE_NAME_MAX + 1];
    Entries base; /* as read from the file, or as last written */
    Entries all;  /* base with the modifications */
    // Used as a set of node names: each value stored is true. Two operations on one node leave one
    // entry here but two in mod_ops.
    std::map<std::string, bool> mods;
    /* the modifications as operations, in the order made */
    std::vector<DroI_Op> mod_ops;
    /* every operation a merge of the script carries (the base's entries as
    ** set operations, then mod_ops), with the index of each operation's key
    ** to its first place; built on demand, kept up to date while built */
    mutable std::vector<DroI_Op> ops;
    mutable std::unordered_map<std::string, int> op_index;
    // While false, ops and op_index mean nothing and op_apply leaves them alone; ops_build later
    // takes everything from base and mod_ops.
    mutable bool ops_built = false;
    /* all in order, for the n-th entry; rebuilt after a change */
    mutable std::vector<const Entries::value_type *> order;
    /* the lists handed out, by node, made on demand; dropped at any change */
    mutable std::unordered_map<std::string, KelT_Textlist *> found;
    mutable bool stale = true;

    DroT_Script() { name[0] = '\0'; }
    // The caches are left at their defaults on purpose. order points into the other script's map
    // and found owns its lists, so copying them would leave dangling pointers and free the lists
    // twice.
    DroT_Script(const DroT_Script &o) : base(o.base), all(o.all), mods(o.mods), mod_ops(o.mod_ops) {
        memcpy(name, o.name, sizeof name);
    }
    ~DroT_Script() { drop_views(); }
    // Frees the lists owned by found and marks the order for rebuilding. Pointers to those lists
    // held by a caller end here.
    void drop_views() const {
        for (auto &f : found) Kel_Textlist_Destroy(f.second);
        found.clear();
        order.clear();
        stale = true;
    }
    /* The modifications are gone (cleared, or written into the base). */
    void mods_drop() {
        // The views are not dropped here, since a write leaves all unchanged; a caller that also
        // changes all must call drop_views itself.
        mods.clear();
        mod_ops.clear();
        ops_drop();
    }
    // Needed whenever base is replaced, because the first base.size() places of ops mirror it.
    // Text pointers given out by Dro_Script_Op_Get end here too.
    void ops_drop() const {
        ops.clear();
        op_index.clear();
        ops_built = false;
    }
    // emplace leaves a key that is already present alone, so the index keeps the first place of
    // repeated operations. Plain assignment would make look-ups return the last.
    void ops_index(int at) const { op_index.emplace(ops[at].key(), at); }
    void ops_build() const {
        if (ops_built) return;
        ops.clear();
        op_index.clear();
        ops.reserve(base.size() + mod_ops.size());
        // Walking the map gives the set operations in byte order of node names, which puts the
        // base's entries at places 0 to base.size() - 1, before the modifications.
        for (const auto &[node, aliases] : base) ops.push_back(DroI_Op::set_of(node, aliases));
        ops.insert(ops.end(), mod_ops.begin(), mod_ops.end());
        op_index.reserve(ops.size());
        for (int i = 0; i < static_cast<int>(ops.size()); i++) ops_index(i);
        ops_built = true;
    }
    void refresh() const {
        if (!stale) return;
        drop_views();
        order.reserve(all.size());
        // The pointers stay good while their entries are in the map, as std::map does not move its
        // elements; assigning a whole new map to all ends that, hence the drop after such a
        // change.
        for (const auto &e : all) order.push_back(&e);
        // Comes last because drop_views sets the flag again.
        stale = false;
    }
};

namespace {

bool name_take(DroT_Script *s, const char *name) {
    // Checked before the copy, so a refused name leaves the old one in place.
    if (!name || Kel_Tfile_Name_Valid(name) != 1) return false;
    snprintf(s->name, sizeof s->name, "%s", name);
    return true;
}

/* The file's text of the entries. */
std::string script_text(const Entries &entries) {
    std::string out = std::string(DROC_SCRIPT_FORMAT) + "\t" + std::to_string(DROC_SCRIPT_VERSION) +
                      "\n" + kNodeHeader + "\n";
    for (const auto &[node, aliases] : entries) {
        const size_t dot = node.rfind('.');
        const std::string head = node.substr(0, dot) + "\t" + node.substr(dot + 1);
        const int n = static_cast<int>(aliases.size());
        // The test k == 0 gives a node without aliases its one line, holding just subnet and node.
        // With 120 aliases the lines carry 50, 50 and 20, and k = 3 stops as 150 is not below 120;
        // with exactly 50 there is one line. The reader joins such lines again by appending.
        for (int k = 0; k == 0 || k * kAliasesPerLine < n; k++) {
            out += head;
            for (int j = k * kAliasesPerLine; j < n && j < (k + 1) * kAliasesPerLine; j++)
                out += "\t" + aliases[j];
            out += "\n";
        }
    }
    return out;
}

int script_write(DroT_Script *s, const char *name) {
    // Takes the entries with their modifications and changes nothing in the script; the name is
    // passed apart from the script so that it can be written under another one.
    const std::string text = script_text(s->all);
    /* The OS layer's write is atomic and tells its own failure. */
    return Kel_Tfile_Write(DROC_SCRIPT_FILE_KIND, name, text.data(), text.size(), nullptr) == 1
               ? 1
               : -1;
}

} // namespace

/* ========================================================================
** The reader
*/
namespace {

/* The reader: each line read is a step of proc (operation 1), after a start
** (operation 0) with the count of lines and before an end (operation 2). */
DroT_Script *text_read(const char *name, const char *text, size_t size, const char *source,
                       DroT_Attach_Progress_Proc proc, void *client) {
    const std::string src = source ? source : "alias script";
    // Prints the place as source:line and hands back a null script, so that a caller can return
    // its result directly.
    auto refuse = [&](int line, const std::string &why) {
        const std::string where = src + ":" + std::to_string(line);
        Kel_Error_Print(2, kPackage, where.c_str(), why.c_str(), nullptr);
        return static_cast<DroT_Script *>(nullptr);
    };
    // A null text of size 0 passes and is later refused as empty, with the message about the
    // missing header.
    if (!text && size > 0) return refuse(0, "no text");
    auto *s = new (std::nothrow) DroT_Script();
    if (!s) return nullptr;
    if (!name_take(s, name)) {
        delete s;
        return nullptr;
    }
    // Built with the size, not up to the first NUL, so that a NUL inside the text reaches the
    // check in the loop instead of cutting the file short.
    const std::string all(text ? text : "", size);
    if (proc) {
        int lines = 0;
        for (char c : all) lines += c == '\n';
        // A last line without a line feed counts too: two lines give 2 whether or not the text
        // ends with one, matching the steps of the loop below.
        proc(0, lines + (!all.empty() && all.back() != '\n'), client);
    }
    int line_no = 0;
    size_t pos = 0;
    bool ok = true;
    while (ok && pos < all.size()) {
        size_t end = all.find('\n', pos);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(pos, end - pos);
        // For a last line without a line feed this is one past the size, which ends the loop.
        pos = end + 1;
        line_no++;
        if (proc) proc(1, 1, client);
        // One carriage return at the end is dropped, so files with CR LF line ends are read; one
        // left elsewhere in the line is refused below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Clearing ok is what ends the loop, so after a failure break and continue have the same
        // effect and one error is printed for the text.
        auto fail = [&](const std::string &why) {
            refuse(line_no, why);
            ok = false;
        };
        if (line.find('\0') != std::string::npos || !Kel_Str_Utf8_Valid(line.c_str())) {
            fail("the line holds bytes that are not UTF-8");
            break;
        }
        if (line.find('\r') != std::string::npos) {
            fail("a carriage return inside the line");
            break;
        }
        if (line_no == 1) {
            const std::string format = std::string(DROC_SCRIPT_FORMAT) + "\t";
            // A line shorter than the format compares unequal, so the substr below starts within
            // the line.
            if (line.compare(0, format.size(), format) != 0) {
                fail("not an alias script: the first line must be \"" +
                     std::string(DROC_SCRIPT_FORMAT) + "<TAB>" +
                     std::to_string(DROC_SCRIPT_VERSION) + "\"");
            } else if (line.substr(format.size()) != std::to_string(DROC_SCRIPT_VERSION)) {
                // The version is compared as text, so "01" is refused even though its number is 1.
                fail("version \"" + line.substr(format.size()) + "\" is not read (only " +
                     std::to_string(DROC_SCRIPT_VERSION) + ")");
            }
            continue;
        }
        if (line_no == 2) {
            if (line != kNodeHeader) fail("the second line must be the node alias header");
            continue;
        }
        std::vector<std::string> fields;
        // Keeps empty fields: a line ending in a tab yields a last empty field, which the alias
        // loop then refuses.
        for (size_t a = 0;;) {
            size_t t = line.find('\t', a);
            fields.push_back(line.substr(a, t == std::string::npos ? std::string::npos : t - a));
            if (t == std::string::npos) break;
            a = t + 1;
        }
        if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) {
            fail("a line must hold a subnet and a node name, tab delimited");
            continue;
        }
        const std::string node = fields[0] + "." + fields[1];
        if (node_fault(node)) {
            /* a node field ending with "." would split elsewhere when written */
            fail("the node name \"" + node + "\" does not split back into its subnet and node");
            continue;
        }
        // Creates the entry even when no alias follows, which is how a node without aliases stays
        // listed. A node on several lines gets its aliases appended in file order, and repeated
        // aliases are kept.
        Aliases &aliases = s->base[node];
        for (size_t f = 2; f < fields.size(); f++) {
            if (fields[f].empty()) {
                fail("an empty alias (two tabs in a row, or a tab ending the line)");
                break;
            }
            aliases.push_back(fields[f]);
        }
    }
    // Covers a text that ended too early without any earlier failure: 0 lines for an empty text, 1
    // for the format line alone.
    if (ok && line_no < 2) {
        refuse(line_no, line_no == 0 ? "empty: no alias script header" : "no node alias header");
        ok = false;
    }
    // Sent for a refused text as well, so a start is matched by an end. The returns before the
    // start send neither.
    if (proc) proc(2, 0, client);
    if (!ok) {
        delete s;
        return nullptr;
    }
    // Equal maps with empty mods and mod_ops are the state of a script without modifications.
    s->all = s->base;
    return s;
}

DroT_Script *script_attach(const char *name, int create, int options,
                           DroT_Attach_Progress_Proc proc, void *client) {
    (void)create, (void)options;
    if (!name || Kel_Tfile_Name_Valid(name) != 1) return nullptr;
    // A missing file is no error: the result is an empty script, and nothing appears on disk until
    // it is written.
    if (!Kel_Tfile_Exists(DROC_SCRIPT_FILE_KIND, name)) {
        auto *s = new (std::nothrow) DroT_Script();
        if (s) name_take(s, name);
        if (proc) proc(0, 0, client), proc(2, 0, client);
        return s;
    }
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(DROC_SCRIPT_FILE_KIND, name, &size);
    if (!text) return nullptr; /* the read told why */
    char path[KELC_TFILE_PATH_SIZE] = "";
    Kel_Tfile_Path(DROC_SCRIPT_FILE_KIND, name, path, sizeof path);
    // The path serves error messages; the plain name stands in when no path was given back.
    // text_read copies the text, so the buffer can be freed right after.
    DroT_Script *s = text_read(name, text, size, path[0] ? path : name, proc, client);
    Kel_Free_Memory(text);
    return s;
}

} // namespace

extern "C" DroT_Script *Dro_Script_Text_Read(const char *name, const char *text, size_t size,
                                             const char *source) {
    return text_read(name, text, size, source, nullptr, nullptr);
}

/* ========================================================================
** Scripts and their files
*/
extern "C" DroT_Script *Dro_Script_Attach(const char *name, int create, int options) {
    KEL_FN("Dro_Script_Attach");
    return script_attach(name, create, options, nullptr, nullptr);
}

extern "C" DroT_Script *Dro_Script_Copy(const DroT_Script *script) {
    return script ? new (std::nothrow) DroT_Script(*script) : nullptr;
}

extern "C" int Dro_Script_Name_Set(DroT_Script *script, const char *name) {
    // The entries, operations and caches do not depend on the name, so none is dropped.
    return script && name_take(script, name) ? 1 : -1;
}

extern "C" int Dro_Script_Write(DroT_Script *script) {
    KEL_FN("Dro_Script_Write");
    // The write must succeed before base is replaced; on failure the script keeps its
    // modifications and the call can be repeated.
    if (!script || script_write(script, script->name) != 1) return -1;
    script->base = script->all;
    // The operations now start from the new base. With 2 nodes in the base and 3 operations that
    // listed one more node, the count goes from 5 to 3.
    script->mods_drop();
    return 1;
}

extern "C" int Dro_Script_Write_As(DroT_Script *script, const char *name) {
    KEL_FN("Dro_Script_Write_As");
    // The name is checked here instead of through name_take, which would rename the script.
    if (!script || !name || Kel_Tfile_Name_Valid(name) != 1) return -1;
    return script_write(script, name);
}

extern "C" void Dro_Script_Detach(DroT_Script *script, int save, int options) {
    (void)save, (void)options;
    // The destructor also frees the alias lists handed out, so those pointers end with the script.
    delete script;
}

extern "C" void Dro_Script_Mods_Clear(DroT_Script *script) {
    if (!script) return;
    script->all = script->base;
    script->mods_drop();
    script->drop_views(); /* every list handed out may be another now */
}

/* ========================================================================
** The entries
*/
extern "C" const char *Dro_Script_Name_Get(const DroT_Script *script) {
    return script ? script->name : "";
}

extern "C" int Dro_Script_Entry_Count(const DroT_Script *script) {
    return script ? static_cast<int>(script->all.size()) : 0;
}

extern "C" const char *Dro_Script_Entry_Node_Get(const DroT_Script *script, int n) {
    if (!script || n < 0 || n >= Dro_Script_Entry_Count(script)) return nullptr;
    script->refresh();
    // Points into the key held by the script's map, so the caller must not free it.
    return script->order[n]->first.c_str();
}

namespace {
KelT_Textlist *list_of(const Aliases &aliases) {
    KelT_Textlist *l = Kel_Textlist_Create();
    for (const std::string &a : aliases)
        if (l && Kel_Textlist_Append(l, a.c_str()) != 1) {
            Kel_Textlist_Destroy(l);
            return nullptr;
        }
    return l;
}
} // namespace

extern "C" const KelT_Textlist *Dro_Script_Entry_Aliases_Get(const DroT_Script *script, int n) {
    if (!script || n < 0 || n >= Dro_Script_Entry_Count(script)) return nullptr;
    script->refresh();
    // Going through the look-up by name makes both getters share the one cached list of the node.
    return Dro_Script_Aliases_Find(script, script->order[n]->first.c_str());
}

extern "C" const KelT_Textlist *Dro_Script_Aliases_Find(const DroT_Script *script,
                                                        const char *node_name) {
    if (!script || !node_name) return nullptr;
    auto it = script->all.find(node_name);
    if (it == script->all.end()) return nullptr;
    // A reference to the slot, which starts as null, so storing the new list also caches it. If
    // building fails the slot stays null and the next call tries again.
    KelT_Textlist *&list = script->found[it->first];
    if (!list) list = list_of(it->second);
    return list;
}

namespace {

/* Why the operation could not be held (and written and read back), or
** null when it can. */
const char *op_fault(const DroI_Op &op) {
    // Relies on the three kinds being consecutive numbers, with add the lowest and set the
    // highest.
    if (op.kind < DROC_OP_ALIAS_ADD || op.kind > DROC_OP_NODE_SET) return "is of no known kind";
    if (!op.has[0] || op.text[0].empty()) return "names no node";
    // A set operation is left out here because its second text holds tabs between aliases, which
    // text_fault would refuse; its texts are checked one by one below.
    for (int i = 0; i < 3; i++)
        if (op.has[i] && op.kind != DROC_OP_NODE_SET && text_fault(op.text[i]))
            return "holds a text the file could not hold";
    if (op.kind == DROC_OP_NODE_SET) {
        if (node_fault(op.text[0])) return "names no node";
        if (op.has[2] && text_fault(op.text[2])) return "holds a text the file could not hold";
        if (op.has[1]) {
            /* the aliases, tab delimited */
            for (size_t a = 0;;) {
                const size_t t = op.text[1].find('\t', a);
                // When no tab is left, t is npos and substr takes the rest of the text. Two tabs
                // in a row give an empty alias, which is refused.
                const std::string alias = op.text[1].substr(a, t == std::string::npos ? t : t - a);
                if (alias.empty() || text_fault(alias)) return "holds an alias the file could not hold";
                if (t == std::string::npos) break;
                a = t + 1;
            }
        }
    } else if (!op.has[1] || op.text[1].empty()) {
        return "names no alias";
    }
    return nullptr;
}

/* The node an operation's first text names in the script: that node when
** it is a hierarchical name (listed or not), else the first node (in byte
** order) that lists it as an alias; false when none. */
bool op_node(const DroT_Script *s, const std::string &named, std::string *node) {
    // The form of the name decides, before any alias is looked at: an alias shaped like "a.b" is
    // taken as a node name here and not searched for.
    if (!node_fault(named)) {
        *node = named;
        return true;
    }
    // This walks every entry until a match, and the map's order makes the choice repeatable when
    // several nodes list the same alias.
    for (const auto &[listed, aliases] : s->all)
        for (const std::string &a : aliases)
            if (a == named) {
                *node = listed;
                return true;
            }
    return false;
}

/* Makes the operation (its faults checked) a modification of the script:
** 1, or -1 when its first text names no node the script knows. */
int op_apply(DroT_Script *s, const DroI_Op &op) {
    std::string node;
    // Resolved before anything is touched, so a result of -1 leaves the script unchanged.
    if (!op_node(s, op.text[0], &node)) return -1;
    // Lists the node if it was not listed yet. That holds for a remove too, which then leaves the
    // node listed without aliases.
    Aliases &aliases = s->all[node];
    switch (op.kind) {
    case DROC_OP_NODE_SET:
        aliases.clear();
        // An absent second text skips the loop, and the node ends with an empty list.
        for (size_t a = 0; op.has[1];) {
            const size_t t = op.text[1].find('\t', a);
            aliases.push_back(op.text[1].substr(a, t == std::string::npos ? t : t - a));
            if (t == std::string::npos) break;
            a = t + 1;
        }
        break;
    case DROC_OP_ALIAS_ADD: {
        bool listed = false;
        // An alias already listed keeps its place. The operation is still recorded below, so it
        // counts as one and is carried by a merge.
        for (const std::string &a : aliases) listed = listed || a == op.text[1];
        if (!listed) aliases.push_back(op.text[1]);
        break;
    }
    default: /* DROC_OP_ALIAS_REMOVE */
        for (size_t i = 0; i < aliases.size(); i++)
            if (aliases[i] == op.text[1]) {
                // Takes off the first match and stops; a list from a file or a set operation may
                // hold the same alias again.
                aliases.erase(aliases.begin() + static_cast<long>(i));
                break;
            }
        break;
    }
    s->mods[node] = true;
    // Recorded as given, not with the node found: an operation that names its node by alias is
    // resolved anew in the script it is merged into.
    s->mod_ops.push_back(op);
    // Extends the built list and index in place, which spares a merge a full rebuild after each
    // operation.
    if (s->ops_built) {
        s->ops.push_back(op);
        s->ops_index(static_cast<int>(s->ops.size()) - 1);
    }
    s->drop_views(); /* the order, or the node's list, is another now */
    return 1;
}

DroI_Op op_of(int kind, const char *t1, const char *t2, const char *t3) {
    DroI_Op op;
    op.kind = kind;
    const char *t[3] = {t1, t2, t3};
    for (int i = 0; i < 3; i++) {
        // A null text becomes absent with an empty string, so text can be read without a null
        // test.
        op.has[i] = t[i] != nullptr;
        op.text[i] = t[i] ? t[i] : "";
    }
    return op;
}

} // namespace

extern "C" int Dro_Script_Merge(DroT_Script *into, const DroT_Script *from) {
    if (!into || !from) return -1;
    // A copy, because op_apply changes the map of into and the two scripts may be one.
    const Entries entries = from->all; /* into may be from */
    // Each entry becomes a set operation, even where into already holds the same list. The result
    // needs no test: names in all have passed node_fault, so op_node accepts them.
    for (const auto &[node, aliases] : entries) op_apply(into, DroI_Op::set_of(node, aliases));
    return static_cast<int>(entries.size());
}

extern "C" int Dro_Script_Aliases_Set(DroT_Script *script, const char *node_name,
                                      const KelT_Textlist *aliases) {
    if (!script || !node_name) return -1;
    const std::string node = node_name;
    // Checked here since op_apply expects an operation without faults and does no checks of its
    // own on the texts.
    if (const char *why = node_fault(node)) {
        Kel_Error_Print(2, kPackage, ("Node name \"" + node + "\"").c_str(), why, nullptr);
        return -1;
    }
    // Filled completely before the script is touched, so one bad alias leaves the old list whole.
    Aliases list;
    for (int i = 0; i < Kel_Textlist_Count(aliases); i++) {
        const std::string a = Kel_Textlist_Line_Get(aliases, i);
        const char *why = a.empty() ? "is empty" : text_fault(a);
        if (why) {
            Kel_Error_Print(2, kPackage, ("An alias of " + node).c_str(), why, nullptr);
            return -1;
        }
        list.push_back(a);
    }
    return op_apply(script, DroI_Op::set_of(node, list));
}

extern "C" int Dro_Script_Mods_Count(const DroT_Script *script) {
    // Counts nodes, not operations: adding two aliases to one node gives 1 here and raises the
    // operation count by 2.
    return script ? static_cast<int>(script->mods.size()) : 0;
}

/* ========================================================================
** Operations
*/
extern "C" int Dro_Script_Op_Add(DroT_Script *script, int kind, const char *text1,
                                 const char *text2, const char *text3) {
    if (!script) return -1;
    const DroI_Op op = op_of(kind, text1, text2, text3);
    const char *why = op_fault(op);
    // op_apply runs only on an operation without faults. If it then fails, why is still null and
    // the message says that no node of the script was named.
    if (!why && op_apply(script, op) == 1) return 1;
    Kel_Error_Print(2, kPackage, ("An operation on \"" + op.text[0] + "\"").c_str(),
                    why ? why : "names no node of the script", nullptr);
    return -1;
}

extern "C" int Dro_Script_Op_Count(const DroT_Script *script) {
    if (!script) return 0;
    // Needs no built list, and equals the size ops_build would give: one set operation per base
    // entry plus the recorded ones.
    return static_cast<int>(script->base.size() + script->mod_ops.size());
}

extern "C" int Dro_Script_Op_Get(const DroT_Script *script, int n, int *kind, const char **text1,
                                 const char **text2, const char **text3) {
    if (!script || n < 0 || n >= Dro_Script_Op_Count(script)) return -1;
    script->ops_build();
    // The texts handed out point into this list. A later operation may make the vector grow and
    // move them, so a caller must copy what it keeps.
    const DroI_Op &op = script->ops[static_cast<size_t>(n)];
    const char **out[3] = {text1, text2, text3};
    if (kind) *kind = op.kind;
    for (int i = 0; i < 3; i++)
        if (out[i]) *out[i] = op.has[i] ? op.text[i].c_str() : nullptr;
    return 1;
}

extern "C" int Dro_Script_Find_Mod(const DroT_Script *script, int kind, const char *text1,
                                   const char *text2, const char *text3) {
    if (!script) return -1;
    script->ops_build();
    // The result is a place for Dro_Script_Op_Get, and one below the base's entry count is a base
    // entry. Texts must match exactly: an add naming its node by alias does not match one using
    // the hierarchical name.
    auto it = script->op_index.find(op_of(kind, text1, text2, text3).key());
    return it == script->op_index.end() ? -1 : it->second;
}

extern "C" int Dro_Script_Op_Merge_With_Progress(DroT_Script *into, const DroT_Script *from,
                                                 DroT_Merge_Progress_Proc proc, void *client) {
    if (!into || !from) return -1;
    from->ops_build();
    // Must be built before the loop: the look-ups use this index, and op_apply adds to it only
    // when it is built.
    into->ops_build();
    /* A merge of a script into itself adds nothing: every operation is
    ** found; the count is taken first all the same. */
    const int n = static_cast<int>(from->ops.size());
    int merged = 0;
    for (int i = 0; i < n; i++) {
        if (proc) proc(client);
        const DroI_Op op = from->ops[static_cast<size_t>(i)];
        // Operations made by this loop are in the index as well, so one that occurs twice in from
        // is made once.
        if (into->op_index.count(op.key())) continue;
        // An operation whose first text names no node in into is passed over without a message and
        // is not counted.
        if (op_apply(into, op) == 1) merged++;
    }
    return merged;
}

extern "C" DroT_Script *Dro_Script_Attach_Progress(const char *name, int create, int options,
                                                   DroT_Attach_Progress_Proc proc, void *client) {
    KEL_FN("Dro_Script_Attach_Progress");
    return script_attach(name, create, options, proc, client);
}

/* ========================================================================
** Operation records
*/
extern "C" DroT_Script_Op *Dro_Script_Op_Record_Create(int kind, const char *text1, const char *text2,
                                                       const char *text3) {
    auto *op = static_cast<DroT_Script_Op *>(Kel_Alloc_Memory(sizeof(DroT_Script_Op)));
    if (!op) return nullptr;
    op->kind = kind;
    const char *texts[3] = {text1, text2, text3};
    for (int i = 0; i < 3; i++) {
        if (texts[i] && Kel_Str_Dyn_Replace(&op->text[i], texts[i]) != 1) {
            // Frees the texts copied so far together with the record, so the caller gets a whole
            // record or null.
            Dro_Script_Op_Record_Destroy(op);
            return nullptr;
        }
    }
    return op;
}

extern "C" void Dro_Script_Op_Record_Destroy(DroT_Script_Op *op) {
    if (!op) return;
    // The texts are the record's own copies and go first, as they are reached through it.
    for (char *t : op->text) Kel_Free_Memory(t);
    Kel_Free_Memory(op);
}

extern "C" void Dro_Script_Op_List_Destroy(KelT_Ll_Desc *ops) {
    if (!ops) return;
    // The records are freed while the list still stands, since they are found through it; the list
    // itself goes last.
    for (int i = 0; i < Kel_Ll_Count(ops); i++)
        Dro_Script_Op_Record_Destroy(static_cast<DroT_Script_Op *>(Kel_Ll_Position_N(ops, i)));
    Kel_Ll_Destroy(ops);
}
