/*
** Model utilities, model data cache: what the object palette and the model
** enumerations ask of every node, derived node, link and derived link
** model (kinds 6, 49, 50, 51) without opening the model in full: its
** keywords, the icon names of the object kinds it supports, its
** documentation file and its tooltip.
**
** One entry per kind and name, with the stamp (device, inode, size,
** modification time) of the file it was read from.  A question first
** compares the file's stamp with the entry's and rereads the file only
** when they differ, so that a palette rebuilt after one model changed
** reads that model's file and no other.  A typed-file write replaces a file
** by a rename, which gives it a new inode, so a rewrite is always seen.
*/
#include <string.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "yarutl_mdata.h"
#include "yarutl_mdata_internal.h"

using json = nlohmann::json;

namespace {

struct Stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtime_ns = 0;
    bool operator==(const Stamp &o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime_ns == o.mtime_ns;
    }
};

/* What one model file gave; ok false when it did not read. */
struct Entry {
    Stamp stamp;
    bool ok = false;
    std::vector<std::string> keywords;
    std::string icons[4]; /* node: fixed, mobile, satellite; link: simplex, duplex, bus, tap */
    std::string doc_file;
    std::string tooltip;
    /* link models: attribute values the model gives its links */
    using Attr = yarmdata::Link_Attr;
    std::vector<Attr> attrs;
};

std::unordered_map<std::string, Entry> &cache() {
    static auto *c = new std::unordered_map<std::string, Entry>; /* lives for the process */
    return *c;
}
long cache_reads = 0; /* files read into the cache since the start */

std::string key_of(int kind, const char *name) { return std::to_string(kind) + ":" + name; }

/* The stamp of the existing file of that kind and name; false when there
** is none. */
bool file_stamp(int kind, const char *name, Stamp *out) {
    char path[4096];
    if (Kel_Tfile_Path_Get(kind, name, path, sizeof path) != 1) return false;
    struct stat st;
    if (stat(path, &st) != 0) return false;
    out->dev = st.st_dev;
    out->ino = st.st_ino;
    out->size = st.st_size;
    out->mtime_ns = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
}

std::string text_or_empty(const char *t) { return t ? t : ""; }

/* A node model file through the node model reader (which reports a file
** that does not read). */
void node_file_read(const char *name, Entry *e) {
    NdT_Model *m = nd_model_create();
    if (!m) return;
    if (nd_model_read_file(m, name, 0) == 1) {
        e->ok = true;
        for (int i = 0; i < Kel_Textlist_Count(m->keywords); i++)
            e->keywords.push_back(Kel_Textlist_Line_Get(m->keywords, i));
        const NdT_Model_Data &d = m->node_type_icons;
        e->icons[0] = text_or_empty(d.fixed_icon);
        e->icons[1] = text_or_empty(d.mobile_icon);
        e->icons[2] = text_or_empty(d.sat_icon);
        e->doc_file = text_or_empty(d.doc_file);
        e->tooltip = text_or_empty(d.tooltip);
    }
    nd_model_destroy(m);
}

/* A text member of a JSON object as the model data readers take it: a
** text kept up to a first NUL (the data readers refuse members of other
** types). */
std::string member(const json &obj, const char *key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return "";
    return std::string(it->get_ref<const std::string &>().c_str());
}

/* A link model or derived model file (docs/link-model-file.md,
** docs/derived-model-file.md): refused as the depot and the derived model
** readers refuse it (a link model file read by the depot's own reader,
** which gives its attributes too; a derived model file through the object
** library's check of the document). */
void data_file_read(int kind, const char *name, Entry *e) {
    static const char *const node_keys[] = {"fixed_icon", "mobile_icon", "sat_icon"};
    static const char *const link_keys[] = {"simplex_icon", "duplex_icon", "bus_icon", "tap_icon"};
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(kind, name, &size);
    if (!text) return;
    bool ok = kind == NTC_LINK_MODEL_FILE_KIND
                  ? yarmdata::link_model_attrs_read(text, size, &e->attrs).empty()
                  : obj_deriv_mod_doc_check(kind, text, size, nullptr, 0) == 1;
    json doc = ok ? json::parse(text, text + size, nullptr, false) : json();
    Kel_Free_Memory(text);
    if (!ok) return;
    const json &d = doc["data"];
    e->ok = true;
    bool node = kind == NDC_DERIV_MODEL_FILE_KIND;
    for (int i = 0; i < (node ? 3 : 4); i++)
        e->icons[i] = member(d, (node ? node_keys : link_keys)[i]);
    e->doc_file = member(d, "doc_file");
    e->tooltip = member(d, "tooltip");
    auto k = doc.find("keywords");
    if (k != doc.end() && k->is_array())
        for (const json &w : *k)
            if (w.is_string()) e->keywords.push_back(w.get_ref<const std::string &>().c_str());
}

/* The cache's entry of the file of that kind and name, reread when the
** file changed; null when there is no such file or it does not read. */
const Entry *entry_get(int kind, const char *name) {
    if (!name || !*name) return nullptr;
    Stamp now;
    if (!file_stamp(kind, name, &now)) {
        cache().erase(key_of(kind, name));
        return nullptr;
    }
    Entry &e = cache()[key_of(kind, name)];
    if (!(e.stamp == now) || e.stamp.ino == 0) {
        e = Entry{};
        e.stamp = now;
        cache_reads++;
        if (kind == NDC_MODEL_FILE_KIND) node_file_read(name, &e);
        else data_file_read(kind, name, &e);
    }
    return e.ok ? &e : nullptr;
}

/* A model's entry: its model file first, then its derived model file.  A
** model file that exists but does not read is not passed over. */
const Entry *model_entry(int kind, int deriv_kind, const char *name) {
    if (!name || !*name) return nullptr;
    if (Kel_Tfile_Exists(kind, name) == 1) return entry_get(kind, name);
    return entry_get(deriv_kind, name);
}

void copy_out(const std::string &t, char *out) {
    if (out) snprintf(out, OBJC_TEXT_SIZE, "%s", t.c_str());
}

/* The entry's icon names (null buffers skipped), doc file and tooltip. */
int data_out(const Entry *e, char *icons[4], char *doc_file, char *tooltip) {
    if (!e) return -1;
    for (int i = 0; i < 4; i++) copy_out(e->icons[i], icons[i]);
    copy_out(e->doc_file, doc_file);
    copy_out(e->tooltip, tooltip);
    return 1;
}

int keywords_out(const Entry *e, KelT_Textlist *list) {
    if (!e) return -1;
    if (list)
        for (const std::string &k : e->keywords)
            if (Kel_Textlist_Append(list, k.c_str()) < 0) return -1;
    return 1;
}

} // namespace

/* ========================================================================
** Keywords, icon names and the cache's state
*/
extern "C" int nd_model_read_keywords(const char *name, KelT_Textlist *list) {
    return keywords_out(model_entry(NDC_MODEL_FILE_KIND, NDC_DERIV_MODEL_FILE_KIND, name), list);
}

extern "C" int nt_link_model_read_keywords(const char *name, KelT_Textlist *list) {
    return keywords_out(model_entry(NTC_LINK_MODEL_FILE_KIND, NTC_DERIV_LINK_MODEL_FILE_KIND, name),
                        list);
}

namespace {
/* The entry of the derived model of the kind for the file as it is on disk. */
Entry *dmod_entry(int kind, const char *name) {
    if (!name || !*name) return nullptr;
    Entry &e = cache()[key_of(kind, name)];
    Stamp now;
    if (!file_stamp(kind, name, &now)) now = Stamp{};
    if (!(e.stamp == now)) e = Entry{}; /* another file: nothing of the old one stays */
    e.stamp = now;
    e.ok = true;
    return &e;
}

/* The icon names (count of them), then the doc file and tooltip. */
int dmod_data_replace(int kind, const char *name, char *const *texts, int count) {
    Entry *e = dmod_entry(kind, name);
    if (!e || !texts) return -1;
    for (int i = 0; i < count; i++) e->icons[i] = text_or_empty(texts[i]);
    e->doc_file = text_or_empty(texts[count]);
    e->tooltip = text_or_empty(texts[count + 1]);
    return 1;
}

int dmod_keywords_replace(int kind, const char *name, const KelT_Textlist *keywords) {
    Entry *e = dmod_entry(kind, name);
    if (!e) return -1;
    e->keywords.clear();
    for (int i = 0; i < Kel_Textlist_Count(keywords); i++)
        e->keywords.push_back(Kel_Textlist_Line_Get(keywords, i));
    return 1;
}

void dmod_clear(int kind) {
    std::string prefix = std::to_string(kind) + ":";
    for (auto it = cache().begin(); it != cache().end();)
        it = it->first.rfind(prefix, 0) == 0 ? cache().erase(it) : std::next(it);
}
} // namespace

extern "C" int nd_model_mdl_data_cache_elem_replace(const char *name, const NdT_Model_Data *data) {
    if (!data) return -1;
    char *const texts[] = {data->fixed_icon, data->mobile_icon, data->sat_icon, data->doc_file,
                           data->tooltip};
    return dmod_data_replace(NDC_DERIV_MODEL_FILE_KIND, name, texts, 3);
}

extern "C" int nd_model_keywords_cache_elem_replace(const char *name, const KelT_Textlist *keywords) {
    return dmod_keywords_replace(NDC_DERIV_MODEL_FILE_KIND, name, keywords);
}

extern "C" void nd_model_dmod_cache_clear(void) { dmod_clear(NDC_DERIV_MODEL_FILE_KIND); }

extern "C" int nt_link_model_data_cache_elem_replace(const char *name,
                                                     const NtT_Link_Model_Data *data) {
    if (!data) return -1;
    char *const texts[] = {data->simplex_icon, data->duplex_icon, data->bus_icon,
                           data->tap_icon,     data->doc_file,    data->tooltip};
    return dmod_data_replace(NTC_DERIV_LINK_MODEL_FILE_KIND, name, texts, 4);
}

extern "C" int nt_link_model_keywords_cache_elem_replace(const char *name,
                                                         const KelT_Textlist *keywords) {
    return dmod_keywords_replace(NTC_DERIV_LINK_MODEL_FILE_KIND, name, keywords);
}

extern "C" void nt_link_model_dmod_cache_clear(void) { dmod_clear(NTC_DERIV_LINK_MODEL_FILE_KIND); }

extern "C" int nd_model_data_icon_names_get(const char *name, char *fixed, char *mobile, char *sat,
                                            char *doc_file, char *tooltip) {
    char *icons[4] = {fixed, mobile, sat, nullptr};
    return data_out(model_entry(NDC_MODEL_FILE_KIND, NDC_DERIV_MODEL_FILE_KIND, name), icons,
                    doc_file, tooltip);
}

extern "C" int nt_link_model_data_icon_names_get(const char *name, char *simplex, char *duplex,
                                                 char *bus, char *tap, char *doc_file,
                                                 char *tooltip) {
    char *icons[4] = {simplex, duplex, bus, tap};
    return data_out(model_entry(NTC_LINK_MODEL_FILE_KIND, NTC_DERIV_LINK_MODEL_FILE_KIND, name),
                    icons, doc_file, tooltip);
}

extern "C" int nt_object_attr_link_update(NtT_Model *model, NtT_Link *, ObjT_Object *obj,
                                          int option) {
    (void)model;
    (void)option;
    if (!obj) return -1;
    char name[OBJC_TEXT_SIZE] = "";
    if (obj_attr_get(nullptr, obj, "model", name) != 1) return 1;
    const Entry *e = entry_get(NTC_LINK_MODEL_FILE_KIND, name);
    for (const Entry::Attr &a : e ? e->attrs : std::vector<Entry::Attr>{}) {
        /* An attribute the link does not have, or a value of the wrong
        ** type, is left out: the link keeps its own. */
        if (a.is_text) obj_attr_set_str(obj, a.name.c_str(), 0, a.text.c_str());
        else obj_attr_set_dbl(obj, a.name.c_str(), 0, a.number);
    }
    return 1;
}

extern "C" int nd_model_mdl_data_cache_empty(void) { return cache().empty() ? 1 : 0; }

extern "C" long YarX_Mdata_Cache_Reads(void) { return cache_reads; }

extern "C" void YarX_Mdata_Cache_Clear(void) { cache().clear(); }
