/*
** Model utilities, node section: the node model file (typed-file kind 6).
** The file is a JSON document of our own, described in
** docs/node-model-file.md; this source turns a node model into that text
** and back, and writes and reads it through the OS layer's typed files.
**
** The reader never trusts the file: every member is checked for its JSON
** type, ids must be unique and every connection end must name a module;
** any fault ends the read with one error print naming the file and the
** reason, leaving the model empty.
*/
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "yarutl_net_internal.h"
#include "yarutl_node.h"

using json = nlohmann::json;

static const char *const kProgram = "yarutl";
static const char *const kFormat = "nme-node-model";
static const int kVersion = 1;

namespace {

[[noreturn]] void bad(const std::string &why) { throw std::runtime_error(why); }

const json &member(const json &j, const char *key) {
    if (!j.is_object()) bad("an object was expected");
    auto it = j.find(key);
    if (it == j.end()) bad(std::string("member \"") + key + "\" is missing");
    return *it;
}

const json *optional(const json &j, const char *key) {
    if (!j.is_object()) bad("an object was expected");
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

int as_int(const json &j, const char *what, long long lo = INT32_MIN, long long hi = INT32_MAX) {
    if (!j.is_number_integer()) bad(std::string(what) + " is not an integer");
    long long v = j.get<long long>();
    if (v < lo || v > hi) bad(std::string(what) + " is out of range");
    return static_cast<int>(v);
}

const json &as_array(const json &j, const char *what) {
    if (!j.is_array()) bad(std::string(what) + " is not an array");
    return j;
}

const std::string &as_str(const json &j, const char *what) {
    if (!j.is_string()) bad(std::string(what) + " is not a text");
    return j.get_ref<const std::string &>();
}

json text_out(const char *t) { return t ? json(t) : json(nullptr); }

char *text_in(const json *j, const char *what) {
    if (!j || j->is_null()) return nullptr;
    const std::string &s = as_str(*j, what);
    char *c = static_cast<char *>(Kel_Alloc_Memory(s.size() + 1));
    if (!c) bad("out of memory");
    memcpy(c, s.c_str(), s.size() + 1);
    return c;
}

json list_out(const KelT_Textlist *list) {
    json a = json::array();
    for (int i = 0; list && i < list->count; i++) a.push_back(Kel_Textlist_Line_Get(list, i));
    return a;
}

void list_in(const json &doc, const char *key, KelT_Textlist *list) {
    const json *a = optional(doc, key);
    if (!a) return;
    for (const json &line : as_array(*a, key))
        if (Kel_Textlist_Append(list, as_str(line, key).c_str()) != 1) bad("out of memory");
}

json pos_out(NdT_Pos p) { return json::array({p.x, p.y}); }

NdT_Pos pos_in(const json &j, const char *what) {
    if (!j.is_array() || j.size() != 2) bad(std::string(what) + " is not a point");
    NdT_Pos p;
    p.x = static_cast<short>(as_int(j[0], what, -32768, 32767));
    p.y = static_cast<short>(as_int(j[1], what, -32768, 32767));
    return p;
}

json model_out(NdT_Model *m) {
    const NdT_Model_Data &d = m->node_type_icons;
    json doc{{"format", kFormat},
             {"version", kVersion},
             {"name", m->name},
             {"next_module_id", m->next_module_id},
             {"next_connection_id", m->next_connection_id},
             {"ids_visible", m->ids_visible},
             {"processes", list_out(m->processes)},
             {"keywords", list_out(m->keywords)},
             {"comments", list_out(m->comments)},
             {"data",
              {{"fixed_icon", text_out(d.fixed_icon)},
               {"mobile_icon", text_out(d.mobile_icon)},
               {"sat_icon", text_out(d.sat_icon)},
               {"doc_file", text_out(d.doc_file)},
               {"tooltip", text_out(d.tooltip)}}}};
    json mods = json::array();
    for (int i = 0; i < m->modules->count; i++) {
        auto *mod = static_cast<NdT_Module *>(m->modules->items[i]);
        mods.push_back({{"id", mod->id},
                        {"type", mod->type},
                        {"pos", pos_out(mod->pos)},
                        {"object", yarnet::attr_object_to_json(mod->attr_obj)}});
    }
    doc["modules"] = mods;
    json conns = json::array();
    for (int i = 0; i < m->connections->count; i++) {
        auto *c = static_cast<NdT_Connection *>(m->connections->items[i]);
        json path = json::array();
        for (int k = 0; c->path && k < c->path->count; k++)
            path.push_back(pos_out(*static_cast<NdT_Pos *>(c->path->items[k])));
        conns.push_back({{"id", c->id},
                         {"type", c->type},
                         {"src", c->src_module_id},
                         {"dest", c->dest_module_id},
                         {"color", c->color},
                         {"path", path},
                         {"object", yarnet::attr_object_to_json(c->attr_obj)}});
    }
    doc["connections"] = conns;
    return doc;
}

void data_in(NdT_Model_Data *d, const json &j) {
    struct Field {
        char **slot;
        const char *key;
    } fields[] = {{&d->fixed_icon, "fixed_icon"}, {&d->mobile_icon, "mobile_icon"},
                  {&d->sat_icon, "sat_icon"},     {&d->doc_file, "doc_file"},
                  {&d->tooltip, "tooltip"}};
    for (Field &f : fields) {
        char *t = text_in(optional(j, f.key), f.key);
        Kel_Free_Memory(*f.slot);
        *f.slot = t;
    }
}

/* Fills the empty, initialised model from the document. */
void model_in(NdT_Model *m, const json &doc) {
    if (!doc.is_object()) bad("the file is not a JSON object");
    if (as_str(member(doc, "format"), "format") != kFormat) bad("not a node model file");
    if (as_int(member(doc, "version"), "version") > kVersion) bad("written by a later release");
    list_in(doc, "processes", m->processes);
    list_in(doc, "keywords", m->keywords);
    list_in(doc, "comments", m->comments);
    if (const json *d = optional(doc, "data")) data_in(&m->node_type_icons, *d);
    if (const json *v = optional(doc, "ids_visible")) m->ids_visible = as_int(*v, "ids_visible");
    std::set<int> ids;
    int highest = -1;
    for (const json &mj : as_array(member(doc, "modules"), "modules")) {
        int id = as_int(member(mj, "id"), "module id", 0);
        int type = as_int(member(mj, "type"), "module type", 0, NDC_MODULE_KIND_COUNT - 1);
        if (!ids.insert(id).second) bad("module id " + std::to_string(id) + " is used twice");
        NdT_Module *mod = nd_module_alloc(type, nullptr);
        if (!mod) bad("out of memory");
        mod->id = id;
        if (Kel_Ll_Append_Tail(m->modules, mod) != 1) {
            nd_module_dealloc(mod);
            bad("out of memory");
        }
        mod->pos = pos_in(member(mj, "pos"), "module position");
        yarnet::attr_object_from_json(mod->attr_obj, member(mj, "object"));
        if (id > highest) highest = id;
    }
    m->next_module_id = highest + 1;
    if (const json *n = optional(doc, "next_module_id"))
        m->next_module_id = std::max(m->next_module_id, as_int(*n, "next_module_id"));
    std::set<int> conn_ids;
    highest = -1;
    for (const json &cj : as_array(member(doc, "connections"), "connections")) {
        int id = as_int(member(cj, "id"), "connection id", 0);
        int type = as_int(member(cj, "type"), "connection type", 0, 2);
        int src = as_int(member(cj, "src"), "connection source");
        int dest = as_int(member(cj, "dest"), "connection destination");
        if (!conn_ids.insert(id).second)
            bad("connection id " + std::to_string(id) + " is used twice");
        if (!ids.count(src) || !ids.count(dest))
            bad("connection " + std::to_string(id) + " names a missing module");
        NdT_Connection *c = nd_connection_alloc(type, src, dest);
        if (!c) bad("out of memory");
        c->id = id;
        if (Kel_Ll_Append_Tail(m->connections, c) != 1) {
            nd_connection_dealloc(c);
            bad("out of memory");
        }
        if (const json *col = optional(cj, "color")) c->color = as_int(*col, "connection color");
        if (const json *path = optional(cj, "path")) {
            for (const json &pj : as_array(*path, "connection path")) {
                auto *p = static_cast<NdT_Pos *>(Kel_Alloc_Memory(sizeof(NdT_Pos)));
                if (!p) bad("out of memory");
                *p = pos_in(pj, "connection path point");
                if (Kel_Ll_Append_Tail(c->path, p) != 1) {
                    Kel_Free_Memory(p);
                    bad("out of memory");
                }
            }
        }
        yarnet::attr_object_from_json(c->attr_obj, member(cj, "object"));
        if (id > highest) highest = id;
    }
    m->next_connection_id = highest + 1;
    if (const json *n = optional(doc, "next_connection_id"))
        m->next_connection_id = std::max(m->next_connection_id, as_int(*n, "next_connection_id"));
}

} // namespace

extern "C" char *nd_model_file_text(NdT_Model *model, size_t *size_out) {
    if (!model || !model->modules) return nullptr;
    std::string text;
    try {
        /* Bad bytes of a text that is not UTF-8 become U+FFFD, as in the
        ** network model file. */
        text = model_out(model).dump(1, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception &e) { /* memory */
        Kel_Error_Print(2, kProgram, "Node model file cannot be written:", model->name, e.what());
        return nullptr;
    }
    text += "\n";
    char *out = static_cast<char *>(Kel_Alloc_Memory(text.size() + 1));
    if (!out) return nullptr;
    memcpy(out, text.c_str(), text.size() + 1);
    if (size_out) *size_out = text.size();
    return out;
}

extern "C" int nd_model_file_text_read(NdT_Model *model, const char *text, size_t size,
                                       const char *source) {
    if (!model) return -1;
    if (nd_model_init(model) != 1) return -1;
    try {
        if (!text) bad("no text");
        model_in(model, json::parse(text, text + size));
    } catch (const std::exception &e) {
        Kel_Error_Print(2, kProgram, "Node model file cannot be read:", source ? source : "",
                        e.what());
        nd_model_free(model);
        return -1;
    }
    model->saved = 1;
    model->backed_up = 1;
    return 1;
}

extern "C" int nd_model_read_file(NdT_Model *model, const char *name, int lock_flag) {
    if (!model || !name) return -1;
    size_t size = 0;
    char *text = Kel_Tfile_Read(NDC_MODEL_FILE_KIND, name, &size);
    if (!text) {
        nd_model_free(model);
        return -1;
    }
    int rc = nd_model_file_text_read(model, text, size, name);
    Kel_Free_Memory(text);
    if (rc != 1) return -1;
    yarnet::model_file_adopt(NDC_MODEL_FILE_KIND, name, lock_flag, model->name,
                             sizeof model->name, &model->locked);
    return 1;
}

extern "C" int nd_model_write_file(NdT_Model *model) {
    if (!model) return -1;
    size_t size = 0;
    char *text = nd_model_file_text(model, &size);
    if (!text) return -1;
    if (yarnet::model_file_put(NDC_MODEL_FILE_KIND, model->name, text, size, &model->locked) != 1)
        return -1;
    model->new_file = 0;
    return 1;
}
