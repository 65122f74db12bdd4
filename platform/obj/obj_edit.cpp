/*
** The object library's derived model reader and the registry of value
** dialogs held as sensitive areas of the objects they edit.
*/
#include <stdio.h>
#include <sys/stat.h>
#include <string.h>

#include <deque>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "obj_internal.h"

/* ------------------------------------------------------------------------
** Derived models
*/
namespace {

using json = nlohmann::json;

char *text_dup(const char *t) {
    size_t n = t ? strlen(t) : 0;
    char *c = static_cast<char *>(Kel_Alloc_Memory(n + 1));
    if (c && n) memcpy(c, t, n);
    return c;
}

/* A text list member (absent: none; of another type: refused). */
bool lines_in(const json &doc, const char *key, KelT_Textlist **out) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_array()) return false;
    KelT_Textlist *list = Kel_Textlist_Create();
    if (!list) return false;
    for (const json &line : *it) {
        if (!line.is_string() || Kel_Textlist_Append(list, line.get_ref<const std::string &>().c_str()) < 0) {
            Kel_Textlist_Destroy(list);
            return false;
        }
    }
    Kel_Textlist_Destroy(*out);
    *out = list;
    return true;
}

/* A list member in the object library's file form (absent: none; one that
** does not read: refused). */
bool list_in(const json &doc, const char *key, KelT_Ll_Desc **out,
             int (*read)(const char *, size_t, KelT_Ll_Desc **, char *),
             void (*destroy)(KelT_Ll_Desc *)) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    std::string text = it->dump();
    KelT_Ll_Desc *list = nullptr;
    if (read(text.data(), text.size(), &list, nullptr) != 1) return false;
    destroy(*out);
    *out = list;
    return true;
}

constexpr const char *kPackage = "obj";

const char *deriv_format(int kind) {
    return kind == 51 ? "nme-derived-link-model" : "nme-derived-node-model";
}

void why_set(char *why, size_t why_size, const std::string &reason) {
    if (why && why_size) snprintf(why, why_size, "%s", reason.c_str());
}

/* The reason a parsed document is no model document of the format and
** version, or "". */
std::string header_fault(const json &doc, const char *format, int version) {
    if (!doc.is_object()) return "it is no JSON object";
    auto f = doc.find("format");
    if (f == doc.end() || !f->is_string() || *f != format)
        return std::string("its format is not \"") + format + "\"";
    auto v = doc.find("version");
    if (v == doc.end()) return "it has no version";
    /* The parser keeps every integer above -1 unsigned. */
    if (!v->is_number_unsigned() || v->get<unsigned long long>() < 1)
        return "its version is no integer above 0";
    unsigned long long n = v->get<unsigned long long>();
    if (n > static_cast<unsigned long long>(version))
        return "written by a later release (version " + std::to_string(n) +
               ", this release reads up to " + std::to_string(version) + ")";
    return "";
}

/* "nested too deeply" for a text no model reader may walk, else "". */
std::string depth_fault(const char *text, size_t size) {
    return obj_json_depth_check(text, size, OBJC_JSON_DEPTH_MAX) == 1 ? "" : "nested too deeply";
}

/* The reason a parsed document is no derived model document of the kind,
** or "". */
std::string deriv_doc_fault(int kind, const json &doc) {
    std::string why = header_fault(doc, deriv_format(kind), OBJC_DERIV_MOD_VERSION);
    if (!why.empty()) return why;
    auto d = doc.find("data");
    if (d == doc.end()) return "it has no data";
    if (!d->is_object()) return "its data is no object";
    for (auto it = d->begin(); it != d->end(); ++it)
        if (!it->is_string()) return "its data member \"" + it.key() + "\" is no text";
    return "";
}

/* Whether the derived model text of the kind and name is one this release
** reads; a refusal is printed with the file and its reason. */
bool deriv_doc_ok(int kind, const char *name, const char *text, size_t size) {
    std::string why = depth_fault(text, size);
    if (why.empty()) why = deriv_doc_fault(kind, json::parse(text, text + size, nullptr, false));
    if (why.empty()) return true;
    Kel_Error_Print(2, kPackage, "Derived model does not read:", name, why.c_str());
    return false;
}

/* The object library's members of a derived model file: the parent name
** (a model name), comments, keywords, the interface descriptions and the
** assignments.  false when the text is no document of ours (the record
** unchanged but for the lists read). */
bool common_in(const char *text, size_t size, ObjT_Deriv_Mod *record) {
    json doc = json::parse(text, text + size, nullptr, false);
    if (!doc.is_object()) return false;
    auto base = doc.find("base");
    if (base == doc.end() || !base->is_string()) return false;
    const std::string &parent = base->get_ref<const std::string &>();
    if (Kel_Tfile_Name_Valid(parent.c_str()) != 1) return false;
    if (!lines_in(doc, "comments", &record->comments) ||
        !lines_in(doc, "keywords", &record->keywords) ||
        !list_in(doc, "intf_descs", &record->intf_descs, obj_attr_idlist_text_read,
                 obj_attr_idlist_destroy) ||
        !list_in(doc, "assignments", &record->assignments, obj_attr_assignlist_text_read,
                 obj_attr_assignlist_destroy))
        return false;
    char *name = text_dup(parent.c_str());
    if (!name) return false;
    Kel_Free_Memory(record->parent_name);
    record->parent_name = name;
    return true;
}

/* The derived models a walk of a chain has passed, by name. */
using Seen = std::unordered_set<std::string>;

/* One derived model of a chain into step (initialised): its common
** members and, when given, reader's; false when the chain comes back to it
** (seen holds the models passed) or it does not read. */
bool chain_step(int kind, const char *name, Seen &seen, ObjT_Deriv_Mod *step,
                ObjT_Deriv_Mod_Selfdesc_Read_Proc reader) {
    if (!seen.emplace(name).second) { /* the chain loops: said, so that it is not taken for a missing file */
        std::string file = std::string(name) + Kel_Tfile_Suffix(kind) + ":";
        Kel_Error_Print(2, obj::kPackage, "Derived model file", file.c_str(), "derives from itself");
        return false;
    }
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(kind, name, &size);
    if (!text) return false;
    bool ok = deriv_doc_ok(kind, name, text, size) && common_in(text, size, step) &&
              (!reader || reader(step, text, size) == 1);
    Kel_Free_Memory(text);
    return ok;
}

/* The self-description of the named model: a derived model's own, or
** (inherited, or none of its own) its parent's along the chain, ending at
** the base model that selfdesc_get reads.  seen holds the derived models
** passed; *inherited (when given) receives the first model's flag.  1 or
** -1.  The chain is walked in a loop: its length is not bounded by the
** stack. */
int selfdesc_chain(int kind, const char *name, ObjT_Deriv_Mod_Selfdesc_Read_Proc reader,
                   ObjT_Deriv_Mod_Selfdesc_Get_Proc get, Seen &seen, void **out, int *inherited) {
    std::string next = name ? name : "";
    for (const char *cur = name;; cur = next.c_str(), inherited = nullptr) {
        if (!cur || Kel_Tfile_Name_Valid(cur) != 1) return -1;
        if (Kel_Tfile_Exists(kind, cur) != 1) { /* the base model */
            if (inherited) *inherited = 0;
            *out = get ? get(cur) : nullptr;
            return *out ? 1 : -1;
        }
        ObjT_Deriv_Mod step;
        obj_deriv_mod_init(&step);
        bool ok = chain_step(kind, cur, seen, &step, reader);
        bool own = ok && step.selfdesc;
        if (own) *out = step.selfdesc;
        if (ok && inherited) *inherited = own ? 0 : 1;
        if (ok && !own) next = step.parent_name ? step.parent_name : "";
        bool parent_null = ok && !own && !step.parent_name;
        step.selfdesc = nullptr;
        obj_deriv_mod_reset(&step);
        if (!ok) return -1;
        if (own) return 1;
        if (parent_null) return -1;
    }
}

/* A derived model of the chain shows its parent's attributes through its
** interface descriptions: the definitions defs[from..] are replaced by the
** rows descs make of them (renamed, merged, hidden), and an attribute
** given a new name takes its assignment along under that name (where
** assigns has none of that name).  1, or -1 when memory runs out (defs
** then unchanged). */
int descs_apply(KelT_Ll_Desc *defs, int from, const KelT_Ll_Desc *descs, KelT_Ll_Desc *assigns) {
    KelT_Ll_Desc *mine = Kel_Ll_Create();
    KelT_Ll_Desc *rows = Kel_Ll_Create();
    bool ok = mine && rows;
    for (int i = from; ok && i < defs->count; i++) ok = Kel_Ll_Append_Tail(mine, defs->items[i]) == 1;
    ok = ok && obj_attrdlist_idlist_apply(mine, descs, rows) >= 0;
    KelT_Ll_Desc *renamed = ok && assigns ? obj_idlist_assignlist_create(descs, rows, assigns) : nullptr;
    ok = ok && (!assigns || (renamed && obj_assignlist_unique_add(assigns, renamed) >= 0));
    obj_attr_assignlist_destroy(renamed);
    if (ok) {
        while (defs->count > from)
            obj_attr_def_destroy(static_cast<AttrT_Def *>(Kel_Ll_Delete_Position(defs, defs->count - 1)));
        for (int i = 0; ok && i < rows->count; i++) ok = Kel_Ll_Append_Tail(defs, rows->items[i]) == 1;
        if (ok) Kel_Ll_Clear(rows);
    }
    Kel_Ll_Destroy(mine);
    obj_attrdlist_destroy(rows);
    return ok ? 1 : -1;
}

/* The attributes a model of the chain offers and their assignments: the
** base model's through attrs_get, seen through the interface descriptions
** of each derived model from the base down, each derived model's own
** assignments taking the place of its parents' (the nearest first).
** defs must be given (a scratch list when only the assignments are
** asked).  1 or -1.  The chain is walked in a loop, from the model up to
** the base, and its interface descriptions applied on the way back down:
** its length is not bounded by the stack. */
int attrs_chain(int kind, const char *name, ObjT_Deriv_Mod_Attrs_Get_Proc attrs_get, Seen &seen,
                KelT_Ll_Desc *defs, KelT_Ll_Desc *assigns) {
    const int from = defs ? defs->count : 0;
    std::deque<ObjT_Deriv_Mod> steps; /* the derived models passed, nearest first */
    int rc = 1;
    for (const char *cur = name;;) {
        if (!cur || Kel_Tfile_Name_Valid(cur) != 1) {
            rc = -1;
            break;
        }
        if (Kel_Tfile_Exists(kind, cur) != 1) {
            KelT_Ll_Desc *base = Kel_Ll_Create();
            KelT_Ll_Desc *scratch = defs ? nullptr : Kel_Ll_Create();
            rc = base && (defs || scratch) && attrs_get &&
                         attrs_get(cur, defs ? defs : scratch, base) == 1 &&
                         (!assigns || obj_assignlist_unique_add(assigns, base) >= 0)
                     ? 1
                     : -1;
            obj_attrdlist_destroy(scratch);
            obj_attr_assignlist_destroy(base);
            break;
        }
        steps.emplace_back();
        ObjT_Deriv_Mod &step = steps.back();
        obj_deriv_mod_init(&step);
        rc = chain_step(kind, cur, seen, &step, nullptr) ? 1 : -1;
        if (rc == 1 && assigns && obj_assignlist_unique_add(assigns, step.assignments) < 0) rc = -1;
        if (rc != 1) break;
        cur = step.parent_name;
    }
    for (auto it = steps.rbegin(); rc == 1 && it != steps.rend(); ++it)
        if (defs && it->intf_descs && it->intf_descs->count > 0)
            rc = descs_apply(defs, from, it->intf_descs, assigns);
    for (ObjT_Deriv_Mod &step : steps) obj_deriv_mod_reset(&step);
    return rc;
}

} // namespace

extern "C" int obj_doc_header_check(const char *text, size_t size, const char *format,
                                    int version, char *why, size_t why_size) {
    if (!text || !format) return why_set(why, why_size, "no text"), -1;
    std::string fault = depth_fault(text, size);
    if (fault.empty())
        fault = header_fault(json::parse(text, text + size, nullptr, false), format, version);
    why_set(why, why_size, fault);
    return fault.empty() ? 1 : -1;
}

extern "C" int obj_deriv_mod_doc_check(int kind, const char *text, size_t size, char *why,
                                       size_t why_size) {
    if (!text) return why_set(why, why_size, "no text"), -1;
    std::string fault = depth_fault(text, size);
    if (fault.empty()) fault = deriv_doc_fault(kind, json::parse(text, text + size, nullptr, false));
    why_set(why, why_size, fault);
    return fault.empty() ? 1 : -1;
}

extern "C" ObjT_Deriv_Mod *obj_deriv_mod_create(void) {
    auto *r = static_cast<ObjT_Deriv_Mod *>(Kel_Alloc_Memory(sizeof(ObjT_Deriv_Mod)));
    if (r) obj_deriv_mod_init(r);
    return r;
}

extern "C" void obj_deriv_mod_destroy(ObjT_Deriv_Mod *record) {
    if (!record) return;
    obj_deriv_mod_reset(record);
    Kel_Free_Memory(record);
}

extern "C" void obj_deriv_mod_init(ObjT_Deriv_Mod *record) {
    if (record) memset(record, 0, sizeof *record);
}

extern "C" int obj_deriv_mod_tfile_read(int kind, const char *name, int lock,
                                        intptr_t lock_word, ObjT_Deriv_Mod_Read_Proc reader,
                                        ObjT_Deriv_Mod *record, void *a7, int options) {
    if (!record || !name || Kel_Tfile_Exists(kind, name) != 1) return -1;
    if (lock == 1 && lock_word) {
        int *word = reinterpret_cast<int *>(lock_word);
        if (Kel_Tfile_Lock(kind, name, word) != 1) *word = 0;
    }
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(kind, name, &size);
    if (!text) return -1;
    auto selfdesc_reader = reinterpret_cast<ObjT_Deriv_Mod_Selfdesc_Read_Proc>(a7);
    bool ok = deriv_doc_ok(kind, name, text, size) &&
              (!(options & OBJC_DMOD_PART_PARENT) || common_in(text, size, record));
    if (ok && reader) ok = reader(record, text, size) == 1;
    if (ok && selfdesc_reader) ok = selfdesc_reader(record, text, size) == 1;
    Kel_Free_Memory(text);
    if (!ok) return -1;
    record->kind = kind;
    return 1;
}

extern "C" int obj_deriv_mod_tfile_write(int kind, const char *name, int lock, intptr_t lock_word,
                                         ObjT_Deriv_Mod_Write_Proc data_writer,
                                         ObjT_Deriv_Mod *record,
                                         ObjT_Deriv_Mod_Write_Proc selfdesc_writer, int options) {
    (void)options;
    if (!record || !name || Kel_Tfile_Name_Valid(name) != 1) return -1;
    auto lines = [](const KelT_Textlist *list) {
        json a = json::array();
        for (int i = 0; i < Kel_Textlist_Count(list); i++) a.push_back(Kel_Textlist_Line_Get(list, i));
        return a;
    };
    json doc = {{"format", deriv_format(kind)},
                {"version", OBJC_DERIV_MOD_VERSION},
                {"base", record->parent_name ? record->parent_name : ""},
                {"keywords", lines(record->keywords)},
                {"comments", lines(record->comments)}};
    /* The interface: the object library's file forms of the lists. */
    /* Each text is made and freed before the next, so a refusal leaks none. */
    for (const char *key : {"intf_descs", "assignments"}) {
        char *text = key[0] == 'i' ? obj_attr_idlist_text_write(record->intf_descs)
                                   : obj_attr_assignlist_text_write(record->assignments);
        json list = text ? json::parse(text, nullptr, false) : json();
        Kel_Free_Memory(text);
        if (!list.is_array()) return -1;
        doc[key] = list;
    }
    for (ObjT_Deriv_Mod_Write_Proc writer : {data_writer, selfdesc_writer}) {
        if (!writer) continue;
        char *members = nullptr;
        if (writer(record, &members) != 1 || !members) {
            Kel_Free_Memory(members);
            return -1;
        }
        json part = json::parse(members, nullptr, false);
        Kel_Free_Memory(members);
        if (!part.is_object()) return -1;
        doc.update(part);
    }
    std::string text = doc.dump(1, ' ', false, json::error_handler_t::replace);
    int *word = lock == 1 ? reinterpret_cast<int *>(lock_word) : nullptr;
    return Kel_Tfile_Write(kind, name, text.data(), text.size(), word) == 1 ? 1 : -1;
}

extern "C" void obj_deriv_mod_reset(ObjT_Deriv_Mod *record) {
    if (!record) return;
    Kel_Free_Memory(record->parent_name);
    Kel_Textlist_Destroy(record->comments);
    Kel_Textlist_Destroy(record->keywords);
    if (record->intf_descs) obj_attr_idlist_destroy(record->intf_descs);
    obj_attr_assignlist_destroy(record->assignments);
    memset(record, 0, sizeof *record);
}

extern "C" int obj_deriv_mod_read(int kind, const char *name, ObjT_Deriv_Mod_Read_Proc data_reader,
                                  void *data_updater,
                                  ObjT_Deriv_Mod_Selfdesc_Read_Proc selfdesc_reader,
                                  void *data_get, ObjT_Deriv_Mod_Attrs_Get_Proc attrs_get,
                                  ObjT_Deriv_Mod_Selfdesc_Get_Proc selfdesc_get,
                                  ObjT_Deriv_Mod *record, KelT_Ll_Desc *attr_defs,
                                  KelT_Ll_Desc *assignments, int parts) {
    (void)data_updater;
    (void)data_get;
    if (!name || Kel_Tfile_Name_Valid(name) != 1) return -1;
    if (Kel_Tfile_Exists(kind, name) == 1) { /* a derived model: refused before any part */
        size_t size = 0;
        char *text = Kel_Tfile_Read_Text(kind, name, &size);
        bool ok = text && deriv_doc_ok(kind, name, text, size);
        Kel_Free_Memory(text);
        if (!ok) return -1;
    }
    auto wanted = [parts](int part) { return parts == 0 || (parts & OBJC_DMOD_PART_ALL) || (parts & part); };
    bool want_defs = attr_defs && wanted(OBJC_DMOD_PART_ATTRS);
    bool want_assigns = assignments && wanted(OBJC_DMOD_PART_ASSIGN);
    if (attrs_get && (want_defs || want_assigns)) {
        Seen seen;
        KelT_Ll_Desc *scratch = want_defs ? nullptr : Kel_Ll_Create(); /* the renames need the rows */
        int rc = want_defs || scratch ? attrs_chain(kind, name, attrs_get, seen,
                                                    want_defs ? attr_defs : scratch,
                                                    want_assigns ? assignments : nullptr)
                                      : -1;
        obj_attrdlist_destroy(scratch);
        if (rc != 1) return -1;
    }
    if (!record) return 1; /* nothing more asked */
    if (Kel_Tfile_Exists(kind, name) == 1) { /* a derived model */
        size_t size = 0;
        char *text = Kel_Tfile_Read_Text(kind, name, &size);
        if (!text) return -1;
        bool ok = !wanted(OBJC_DMOD_PART_PARENT) || common_in(text, size, record);
        if (ok && data_reader && wanted(OBJC_DMOD_PART_DATA))
            ok = data_reader(record, text, size) == 1;
        Kel_Free_Memory(text);
        if (!ok) return -1;
    } else if (wanted(OBJC_DMOD_PART_PARENT)) { /* a base model: no parent */
        char *empty = text_dup("");
        if (!empty) return -1;
        Kel_Free_Memory(record->parent_name);
        record->parent_name = empty;
    }
    if (selfdesc_reader && wanted(OBJC_DMOD_PART_SELFDESC)) {
        Seen seen;
        void *selfdesc = nullptr;
        int inherited = 0;
        if (selfdesc_chain(kind, name, selfdesc_reader, selfdesc_get, seen, &selfdesc,
                           &inherited) != 1)
            return -1;
        record->selfdesc = selfdesc;
        record->selfdesc_inherited = inherited;
    }
    record->kind = kind;
    return 1;
}

namespace {

/* What a model directory looks like from outside: a file made, renamed
** into it (as a save does) or removed changes it. */
struct Dir_Stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    long long mtime_ns = 0, ctime_ns = 0;
    bool operator==(const Dir_Stamp &) const = default;
};

std::vector<Dir_Stamp> model_dirs_stamp() {
    std::vector<Dir_Stamp> out;
    for (int i = 0; i < Kel_Tfile_Dir_Count(); i++) {
        struct stat st;
        Dir_Stamp d;
        if (const char *dir = Kel_Tfile_Dir_Get(i); dir && ::stat(dir, &st) == 0) {
            d.dev = st.st_dev;
            d.ino = st.st_ino;
            d.mtime_ns = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
            d.ctime_ns = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
        }
        out.push_back(d);
    }
    return out;
}

/* The derived models whose chains were found to end at their base, by
** kind and name, kept while this process changes no typed file and no
** model directory changes: a check of one of them (a node of it placed
** again and again) reads nothing.  A chain that loops is read, and said,
** at every check. */
struct Chains_Checked {
    long changes = -1;
    std::vector<Dir_Stamp> dirs;
    std::set<std::pair<int, std::string>> ending;
};

Chains_Checked &chains_checked() {
    static Chains_Checked checked;
    Chains_Checked &c = checked;
    long changes = Kel_Tfile_Change_Count();
    std::vector<Dir_Stamp> dirs = model_dirs_stamp();
    if (changes != c.changes || dirs != c.dirs) {
        c.ending.clear();
        c.changes = changes;
        c.dirs = std::move(dirs);
    }
    return c;
}

} // namespace

extern "C" int obj_deriv_mod_chain_check(int kind, const char *name) {
    if (!name || Kel_Tfile_Name_Valid(name) != 1) return -1;
    Chains_Checked &checked = chains_checked();
    Seen seen;
    std::vector<std::string> passed;
    std::string at = name;
    while (!checked.ending.count({kind, at}) && Kel_Tfile_Exists(kind, at.c_str()) == 1) {
        ObjT_Deriv_Mod step;
        obj_deriv_mod_init(&step);
        bool ok = chain_step(kind, at.c_str(), seen, &step, nullptr) && step.parent_name;
        std::string parent = ok ? step.parent_name : "";
        obj_deriv_mod_reset(&step);
        if (!ok) return -1;
        passed.push_back(std::move(at));
        at = parent;
    }
    for (std::string &p : passed) checked.ending.emplace(kind, std::move(p));
    return 1;
}

/* No derived model records are kept: no name is a derived model's. */
extern "C" int obj_dmod_base_name_get(const char *, int, char *) { return -1; }

/* No help viewer: nothing to show. */
extern "C" void Obj_Object_Help(ObjT_Object *) {}

/* ------------------------------------------------------------------------
** Sensitive areas of value dialogs
*/
namespace {
std::unordered_map<void *, ObjT_Object *> &sensareas() {
    static auto *m = new std::unordered_map<void *, ObjT_Object *>; /* lives for the process */
    return *m;
}
} // namespace

extern "C" void obj_hux_sensarea_register(ObjT_Object *obj, void *dbox) {
    if (dbox) sensareas()[dbox] = obj;
}

extern "C" void obj_hux_sensarea_deregister(ObjT_Object *obj, void *dbox) {
    (void)obj;
    sensareas().erase(dbox);
}

extern "C" ObjT_Object *obj_hux_sensarea_object_get(void *dbox) {
    auto it = sensareas().find(dbox);
    return it == sensareas().end() ? nullptr : it->second;
}

extern "C" void obj_hux_sensareas_close(ObjT_Object *obj) {
    if (!obj) return;
    for (auto it = sensareas().begin(); it != sensareas().end();)
        it = it->second == obj ? sensareas().erase(it) : std::next(it);
}
