/*
** Alias script stand-in: the script record, its entries with their
** modifications, and the reader and writer of its file
** (docs/alias-script-file.md).
*/
#include "dro.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

const char *const kPackage = "Alias Scripts";
const char *const kNodeHeader = "#subnet\tnode\taliases";
const int kAliasesPerLine = 50; /* as the node alias file writes them */

using Aliases = std::vector<std::string>;
using Entries = std::map<std::string, Aliases>;

/* Why a node name or an alias could not be written and read back, or
** null when it can. */
const char *text_fault(const std::string &text) {
    if (text.find('\t') != std::string::npos || text.find('\n') != std::string::npos ||
        text.find('\r') != std::string::npos)
        return "holds a tab or a line end";
    if (text.find('\0') != std::string::npos || !Kel_Str_Utf8_Valid(text.c_str()))
        return "holds bytes that are not UTF-8";
    return nullptr;
}
const char *node_fault(const std::string &node) {
    const size_t dot = node.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == node.size())
        return "is no hierarchical node name (subnet, \".\", node)";
    return text_fault(node);
}

} // namespace

struct DroT_Script {
    char name[KELC_TFILE_NAME_MAX + 1];
    Entries base; /* as read from the file, or as last written */
    Entries all;  /* base with the modifications */
    std::map<std::string, bool> mods;
    /* all in order, for the n-th entry; rebuilt after a change */
    mutable std::vector<const Entries::value_type *> order;
    /* the lists handed out, by node, made on demand; dropped at any change */
    mutable std::unordered_map<std::string, KelT_Textlist *> found;
    mutable bool stale = true;

    DroT_Script() { name[0] = '\0'; }
    DroT_Script(const DroT_Script &o) : base(o.base), all(o.all), mods(o.mods) {
        memcpy(name, o.name, sizeof name);
    }
    ~DroT_Script() { drop_views(); }
    void drop_views() const {
        for (auto &f : found) Kel_Textlist_Destroy(f.second);
        found.clear();
        order.clear();
        stale = true;
    }
    void refresh() const {
        if (!stale) return;
        drop_views();
        order.reserve(all.size());
        for (const auto &e : all) order.push_back(&e);
        stale = false;
    }
};

namespace {

bool name_take(DroT_Script *s, const char *name) {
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
extern "C" DroT_Script *Dro_Script_Text_Read(const char *name, const char *text, size_t size,
                                             const char *source) {
    const std::string src = source ? source : "alias script";
    auto refuse = [&](int line, const std::string &why) {
        const std::string where = src + ":" + std::to_string(line);
        Kel_Error_Print(2, kPackage, where.c_str(), why.c_str(), nullptr);
        return static_cast<DroT_Script *>(nullptr);
    };
    if (!text && size > 0) return refuse(0, "no text");
    auto *s = new (std::nothrow) DroT_Script();
    if (!s) return nullptr;
    if (!name_take(s, name)) {
        delete s;
        return nullptr;
    }
    const std::string all(text ? text : "", size);
    int line_no = 0;
    size_t pos = 0;
    bool ok = true;
    while (ok && pos < all.size()) {
        size_t end = all.find('\n', pos);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(pos, end - pos);
        pos = end + 1;
        line_no++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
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
            if (line.compare(0, format.size(), format) != 0) {
                fail("not an alias script: the first line must be \"" +
                     std::string(DROC_SCRIPT_FORMAT) + "<TAB>" +
                     std::to_string(DROC_SCRIPT_VERSION) + "\"");
            } else if (line.substr(format.size()) != std::to_string(DROC_SCRIPT_VERSION)) {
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
        Aliases &aliases = s->base[node];
        for (size_t f = 2; f < fields.size(); f++) {
            if (fields[f].empty()) {
                fail("an empty alias (two tabs in a row, or a tab ending the line)");
                break;
            }
            aliases.push_back(fields[f]);
        }
    }
    if (ok && line_no < 2) {
        refuse(line_no, line_no == 0 ? "empty: no alias script header" : "no node alias header");
        ok = false;
    }
    if (!ok) {
        delete s;
        return nullptr;
    }
    s->all = s->base;
    return s;
}

/* ========================================================================
** Scripts and their files
*/
extern "C" DroT_Script *Dro_Script_Attach(const char *name, int create, int options) {
    KEL_FN("Dro_Script_Attach");
    (void)create, (void)options;
    if (!name || Kel_Tfile_Name_Valid(name) != 1) return nullptr;
    if (!Kel_Tfile_Exists(DROC_SCRIPT_FILE_KIND, name)) {
        auto *s = new (std::nothrow) DroT_Script();
        if (s) name_take(s, name);
        return s;
    }
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(DROC_SCRIPT_FILE_KIND, name, &size);
    if (!text) return nullptr; /* the read told why */
    char path[KELC_TFILE_PATH_SIZE] = "";
    Kel_Tfile_Path(DROC_SCRIPT_FILE_KIND, name, path, sizeof path);
    DroT_Script *s = Dro_Script_Text_Read(name, text, size, path[0] ? path : name);
    Kel_Free_Memory(text);
    return s;
}

extern "C" DroT_Script *Dro_Script_Copy(const DroT_Script *script) {
    return script ? new (std::nothrow) DroT_Script(*script) : nullptr;
}

extern "C" int Dro_Script_Name_Set(DroT_Script *script, const char *name) {
    return script && name_take(script, name) ? 1 : -1;
}

extern "C" int Dro_Script_Write(DroT_Script *script) {
    KEL_FN("Dro_Script_Write");
    if (!script || script_write(script, script->name) != 1) return -1;
    script->base = script->all;
    script->mods.clear();
    return 1;
}

extern "C" int Dro_Script_Write_As(DroT_Script *script, const char *name) {
    KEL_FN("Dro_Script_Write_As");
    if (!script || !name || Kel_Tfile_Name_Valid(name) != 1) return -1;
    return script_write(script, name);
}

extern "C" void Dro_Script_Detach(DroT_Script *script, int save, int options) {
    (void)save, (void)options;
    delete script;
}

extern "C" void Dro_Script_Mods_Clear(DroT_Script *script) {
    if (!script) return;
    script->all = script->base;
    script->mods.clear();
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
    return Dro_Script_Aliases_Find(script, script->order[n]->first.c_str());
}

extern "C" const KelT_Textlist *Dro_Script_Aliases_Find(const DroT_Script *script,
                                                        const char *node_name) {
    if (!script || !node_name) return nullptr;
    auto it = script->all.find(node_name);
    if (it == script->all.end()) return nullptr;
    KelT_Textlist *&list = script->found[it->first];
    if (!list) list = list_of(it->second);
    return list;
}

extern "C" int Dro_Script_Merge(DroT_Script *into, const DroT_Script *from) {
    if (!into || !from) return -1;
    for (const auto &[node, aliases] : from->all) {
        into->all[node] = aliases;
        into->mods[node] = true;
    }
    into->drop_views();
    return static_cast<int>(from->all.size());
}

extern "C" int Dro_Script_Aliases_Set(DroT_Script *script, const char *node_name,
                                      const KelT_Textlist *aliases) {
    if (!script || !node_name) return -1;
    const std::string node = node_name;
    if (const char *why = node_fault(node)) {
        Kel_Error_Print(2, kPackage, ("Node name \"" + node + "\"").c_str(), why, nullptr);
        return -1;
    }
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
    script->all.insert_or_assign(node, std::move(list));
    script->mods[node] = true;
    script->drop_views(); /* the order, or the node's list, is another now */
    return 1;
}

extern "C" int Dro_Script_Mods_Count(const DroT_Script *script) {
    return script ? static_cast<int>(script->mods.size()) : 0;
}

/* ========================================================================
** Operations: the script's entries read as "the node's first alias, one of
** its aliases, the node" (kind 0), in the order of nodes and aliases
*/
namespace {

/* The position of the n-th operation: the entry and the alias in it. */
bool op_at(const DroT_Script *s, int n, const Entries::value_type **entry, size_t *alias) {
    if (n < 0) return false;
    s->refresh();
    for (const Entries::value_type *e : s->order) {
        if (static_cast<size_t>(n) < e->second.size()) {
            *entry = e;
            *alias = static_cast<size_t>(n);
            return true;
        }
        n -= static_cast<int>(e->second.size());
    }
    return false;
}

char *text_copy(const char *t) {
    char *c = nullptr;
    if (t) Kel_Str_Dyn_Replace(&c, t);
    return c;
}

} // namespace

extern "C" int Dro_Script_Op_Add(DroT_Script *script, int kind, const char *first, const char *second,
                                 const char *third) {
    if (!script || kind != 0 || !first || !second || !third) {
        Kel_Error_Print(2, kPackage, "An operation of an alias script needs the kind 0,",
                        "the node's first alias, the alias and the node's name.", nullptr);
        return -1;
    }
    const std::string node = third, alias = second;
    if (const char *why = node_fault(node)) {
        Kel_Error_Print(2, kPackage, ("Node name \"" + node + "\"").c_str(), why, nullptr);
        return -1;
    }
    const char *why = alias.empty() ? "is empty" : text_fault(alias);
    if (!why && (alias.empty() || text_fault(first))) why = "has a first alias the file cannot hold";
    if (why) {
        Kel_Error_Print(2, kPackage, ("An alias of " + node).c_str(), why, nullptr);
        return -1;
    }
    Aliases &list = script->all[node];
    /* A node listed without aliases takes the first one first. */
    if (list.empty() && alias != first) list.push_back(first);
    if (std::find(list.begin(), list.end(), alias) == list.end()) list.push_back(alias);
    script->mods[node] = true;
    script->drop_views();
    return 1;
}

extern "C" int Dro_Script_Op_Count(const DroT_Script *script) {
    if (!script) return 0;
    size_t n = 0;
    for (const auto &e : script->all) n += e.second.size();
    return static_cast<int>(n);
}

extern "C" int Dro_Script_Op_Get(const DroT_Script *script, int n, DroT_Script_Op *op) {
    const Entries::value_type *e = nullptr;
    size_t at = 0;
    if (!script || !op || !op_at(script, n, &e, &at)) return -1;
    op->kind = 0;
    op->text[0] = const_cast<char *>(e->second.front().c_str());
    op->text[1] = const_cast<char *>(e->second[at].c_str());
    op->text[2] = const_cast<char *>(e->first.c_str());
    return 1;
}

extern "C" int Dro_Script_Find_Mod(const DroT_Script *script, int kind, const char *first,
                                   const char *second, const char *third) {
    if (!script || kind != 0 || !first || !second || !third) return -1;
    auto it = script->all.find(third);
    if (it == script->all.end() || it->second.empty() || it->second.front() != first) return -1;
    auto a = std::find(it->second.begin(), it->second.end(), second);
    return a == it->second.end() ? -1 : static_cast<int>(a - it->second.begin());
}

extern "C" DroT_Script_Op *Dro_Script_Op_Copy(const DroT_Script_Op *op) {
    if (!op) return nullptr;
    auto *c = static_cast<DroT_Script_Op *>(Kel_Alloc_Memory(sizeof(DroT_Script_Op)));
    if (!c) return nullptr;
    c->kind = op->kind;
    for (int i = 0; i < 3; i++) c->text[i] = text_copy(op->text[i]);
    return c;
}

extern "C" void Dro_Script_Op_List_Destroy(KelT_Ll_Desc *ops) {
    if (!ops) return;
    for (int i = 0; i < Kel_Ll_Count(ops); i++) {
        auto *op = static_cast<DroT_Script_Op *>(Kel_Ll_Position_N(ops, i));
        if (!op) continue;
        for (char *t : op->text) Kel_Free_Memory(t);
        Kel_Free_Memory(op);
    }
    Kel_Ll_Destroy(ops);
}
