/*
** The object library's derived model reader and the registry of value
** dialogs held as sensitive areas of the objects they edit.
*/
#include <string.h>

#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "obj.h"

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

/* The file's text of the kind and name, or null (missing, unreadable). */
char *file_text(int kind, const char *name, size_t *size) {
    if (!name || Kel_Tfile_Name_Valid(name) != 1 || Kel_Tfile_Exists(kind, name) != 1)
        return nullptr;
    return Kel_Tfile_Read(kind, name, size);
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

/* The object library's members of a derived model file: the parent name
** (a model name), comments and keywords.  false when the text is no
** document of ours (the record unchanged but for the lists read). */
bool common_in(const char *text, size_t size, ObjT_Deriv_Mod *record) {
    json doc = json::parse(text, text + size, nullptr, false);
    if (!doc.is_object()) return false;
    auto base = doc.find("base");
    if (base == doc.end() || !base->is_string()) return false;
    const std::string &parent = base->get_ref<const std::string &>();
    if (Kel_Tfile_Name_Valid(parent.c_str()) != 1) return false;
    if (!lines_in(doc, "comments", &record->comments) ||
        !lines_in(doc, "keywords", &record->keywords))
        return false;
    char *name = text_dup(parent.c_str());
    if (!name) return false;
    Kel_Free_Memory(record->parent_name);
    record->parent_name = name;
    return true;
}

/* The self-description of the named model: a derived model's own, or
** (inherited, or none of its own) its parent's along the chain, ending at
** the base model that selfdesc_get reads.  seen holds the derived models
** passed; *inherited (when given) receives the first model's flag.  1 or
** -1. */
int selfdesc_chain(int kind, const char *name, ObjT_Deriv_Mod_Selfdesc_Read_Proc reader,
                   ObjT_Deriv_Mod_Selfdesc_Get_Proc get, std::vector<std::string> &seen,
                   void **out, int *inherited) {
    if (!name || Kel_Tfile_Name_Valid(name) != 1) return -1;
    if (Kel_Tfile_Exists(kind, name) != 1) { /* the base model */
        if (inherited) *inherited = 0;
        *out = get ? get(name) : nullptr;
        return *out ? 1 : -1;
    }
    for (const std::string &s : seen)
        if (s == name) return -1; /* the chain loops */
    seen.emplace_back(name);
    size_t size = 0;
    char *text = Kel_Tfile_Read(kind, name, &size);
    if (!text) return -1;
    ObjT_Deriv_Mod step;
    obj_deriv_mod_init(&step);
    int rc = common_in(text, size, &step) && reader(&step, text, size) == 1 ? 1 : -1;
    Kel_Free_Memory(text);
    if (rc == 1 && step.selfdesc) {
        if (inherited) *inherited = 0;
        *out = step.selfdesc;
    } else if (rc == 1) {
        if (inherited) *inherited = 1;
        rc = selfdesc_chain(kind, step.parent_name, reader, get, seen, out, nullptr);
    }
    step.selfdesc = nullptr;
    obj_deriv_mod_reset(&step);
    return rc;
}

} // namespace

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
    char *text = Kel_Tfile_Read(kind, name, &size);
    if (!text) return -1;
    auto selfdesc_reader = reinterpret_cast<ObjT_Deriv_Mod_Selfdesc_Read_Proc>(a7);
    bool ok = !(options & OBJC_DMOD_PART_PARENT) || common_in(text, size, record);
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
    json doc = {{"format", kind == 51 ? "nme-derived-link-model" : "nme-derived-node-model"},
                {"version", 4},
                {"base", record->parent_name ? record->parent_name : ""},
                {"keywords", lines(record->keywords)},
                {"comments", lines(record->comments)}};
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
    Kel_Textlist_Destroy(record->assignments);
    memset(record, 0, sizeof *record);
}

extern "C" int obj_deriv_mod_read(int kind, const char *name, ObjT_Deriv_Mod_Read_Proc data_reader,
                                  void *data_updater,
                                  ObjT_Deriv_Mod_Selfdesc_Read_Proc selfdesc_reader,
                                  void *data_get, void *attrs_get,
                                  ObjT_Deriv_Mod_Selfdesc_Get_Proc selfdesc_get,
                                  ObjT_Deriv_Mod *record, KelT_Ll_Desc *attr_defs,
                                  void *assignments, int parts) {
    (void)data_updater;
    (void)data_get;
    (void)attrs_get;
    (void)attr_defs;
    (void)assignments;
    if (!name || Kel_Tfile_Name_Valid(name) != 1) return -1;
    if (!record) return 1; /* nothing asked of the record: the lists are not kept */
    auto wanted = [parts](int part) { return parts == 0 || (parts & OBJC_DMOD_PART_ALL) || (parts & part); };
    if (Kel_Tfile_Exists(kind, name) == 1) { /* a derived model */
        size_t size = 0;
        char *text = Kel_Tfile_Read(kind, name, &size);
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
        std::vector<std::string> seen;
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
