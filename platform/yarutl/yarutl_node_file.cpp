/*
** Model utilities, node section: the node model file (typed-file kind 6).
** The file is a JSON document of our own, described in
** docs/node-model-file.md; this source writes a node model straight into
** that text and reads the text straight into a node model (the model
** files' shared JSON writer and On-Demand readers, yarutl_json.h), and
** writes and reads it through the OS layer's typed files.
**
** The reader never trusts the file: every member is checked for its JSON
** type, ids must be unique and leave a next id, and every connection end
** must name a module; any fault ends the read with one error print naming
** the file and the reason, leaving the model empty.
*/
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_set>
#include <vector>

#include "yarutl_json.h"
#include "yarutl_net_internal.h"
#include "yarutl_node.h"
#include "yarutl_node_file_ext.h"

using namespace yarjson;

// Converts a node model to JSON text and back. Writing goes through model_text, which runs
// model_out and turns an exception into an error print; the text function and the file function
// both build on it. Reading meets in model_text_read, which initialises the model, lets model_in
// fill it and, on an exception, frees it and answers -1. The readers below it return no error
// codes: they throw through bad, so a block they allocate must hang on the model, or be freed by
// hand, before the next step that can throw.
static const char *const kProgram = "yarutl";
static const char *const kFormat = "nme-node-model";
// The document carries the editor part's version number, so a change of that constant changes both
// the version written here and the one header_check is given.
static const int kVersion = yarnode::kEditorPartVersion; /* 1 is read too */

namespace {

// A JSON null comes back as a null pointer, so an unset text stays distinct from an empty one,
// which gets a block of one byte. The view from as_str carries no terminator, hence the copy:
// "abc" takes 4 bytes. The caller owns the block.
char *text_in(od::value v, const char *what) {
    if (take_null(v)) return nullptr;
    std::string_view s = as_str(v, what);
    char *c = static_cast<char *>(Kel_Alloc_Memory(s.size() + 1));
    if (!c) bad("out of memory");
    memcpy(c, s.data(), s.size());
    c[s.size()] = '\0';
    return c;
}

void pos_out(Json_Out &out, NdT_Pos p) { point_out(out, p.x, p.y); }

/* A point of two 16-bit integers; nothing is allocated before it is read. */
NdT_Pos pos_in(od::value v, const char *what) {
    NdT_Pos p{0, 0};
    point_in(v, what, &p.x, &p.y);
    return p;
}

// Members are written in alphabetical order at each level. Two things follow for the reader:
// "connections" comes before "modules", so connection ends cannot be checked while they are read,
// and "object" comes before "type", so a module's or connection's kind is not yet known when its
// attributes go by.
void model_out(Json_Out &out, NdT_Model *m) {
    const NdT_Model_Data &d = m->node_type_icons;
    out.begin_object();
    out.key("comments");
    text_list_out(out, m->comments);
    out.key("connections");
    out.begin_array();
    for (int i = 0; i < m->connections->count; i++) {
        auto *c = static_cast<NdT_Connection *>(m->connections->items[i]);
        out.begin_object();
        out.int_member("color", c->path.color);
        out.int_member("dest", c->dest_module_id);
        /* The path's look, as the connection tool drew it: written when
        ** set, so that a path without one reads as before. */
        if (c->path.drawing_style) out.int_member("drawing_style", c->path.drawing_style);
        if (c->path.head_arrow) out.int_member("head_arrow", c->path.head_arrow);
        out.int_member("id", c->id);
        if (c->path.line_style) out.int_member("line_style", c->path.line_style);
        out.key("object");
        attr_object_out(out, c->attr_obj);
        out.key("path");
        out.begin_array();
        // A connection without a point list still gets an empty "path" array.
        for (int k = 0; c->path.points && k < c->path.points->count; k++)
            pos_out(out, *static_cast<NdT_Pos *>(c->path.points->items[k]));
        out.end_array();
        out.int_member("src", c->src_module_id);
        if (c->path.tail_arrow) out.int_member("tail_arrow", c->path.tail_arrow);
        out.int_member("type", c->type);
        out.end_object();
    }
    out.end_array();
    out.key("data");
    out.begin_object();
    out.str_member("doc_file", d.doc_file);
    out.str_member("fixed_icon", d.fixed_icon);
    out.str_member("mobile_icon", d.mobile_icon);
    out.str_member("sat_icon", d.sat_icon);
    out.str_member("tooltip", d.tooltip);
    out.end_object();
    out.key("editor");
    // The editor part is already JSON text and goes in as a value, not as a quoted string;
    // model_in takes it out again as raw text.
    out.json_value(yarnode::editor_part_text(m));
    out.str_member("format", kFormat);
    out.int_member("ids_visible", m->ids_visible);
    out.key("keywords");
    text_list_out(out, m->keywords);
    out.key("modules");
    out.begin_array();
    for (int i = 0; i < m->modules->count; i++) {
        auto *mod = static_cast<NdT_Module *>(m->modules->items[i]);
        out.begin_object();
        out.int_member("id", mod->id);
        out.key("object");
        attr_object_out(out, mod->attr_obj);
        out.key("pos");
        pos_out(out, mod->pos);
        out.int_member("type", mod->type);
        out.end_object();
    }
    out.end_array();
    // Written for information: model_in skips this member, and nd_model_read_file hands
    // model->name to model_file_read instead.
    out.str_member("name", m->name);
    out.int_member("next_connection_id", m->next_connection_id);
    out.int_member("next_module_id", m->next_module_id);
    out.key("processes");
    text_list_out(out, m->processes);
    out.int_member("version", kVersion);
    out.end_object();
}

// Matches each member against a table of key and slot, so a new text needs one row here and one
// str_member in model_out. Unknown members are skipped.
void data_in(NdT_Model_Data *d, od::value v) {
    struct Field {
        char **slot;
        const char *key;
    } fields[] = {{&d->fixed_icon, "fixed_icon"},
                  {&d->mobile_icon, "mobile_icon"},
                  {&d->sat_icon, "sat_icon"},
                  {&d->doc_file, "doc_file"},
                  {&d->tooltip, "tooltip"}};
    for_each_member(as_object(v), [&](std::string_view k, od::value m) {
        for (Field &f : fields)
            if (k == f.key) {
                // Read before the old text is freed: if text_in throws, the slot still holds a
                // valid pointer for nd_model_free. Freeing the old text also covers a key that
                // occurs twice, where the last one wins.
                char *t = text_in(m, f.key);
                Kel_Free_Memory(*f.slot);
                *f.slot = t;
                return;
            }
        consume(m);
    });
}

/* An id of a module or connection: 0 or more, and below the highest int,
** so that the next id (one above the highest) exists. */
int id_in(od::value v, const char *what) {
    // The range check lets INT_MAX through so that it gets its own message. With a 32-bit int,
    // 2147483646 is accepted and 2147483647 refused, because model_in later computes highest + 1,
    // which would overflow.
    long long id = as_int64(v, what, 0, INT_MAX);
    if (id == INT_MAX) bad(std::string(what) + " " + std::to_string(id) + " leaves no next id");
    return static_cast<int>(id);
}

// Reads a module in two passes. The first gathers id, type and position, since nd_module_alloc
// needs the type; the second fills the attributes of the module that now exists. ids and highest
// are shared by all modules of the file.
void module_in(NdT_Model *m, od::value mv, std::unordered_set<int> &ids, int &highest) {
    od::object o = as_object(mv);
    static const char *const keys[] = {"id", "type", "pos", "object"};
    Required req(keys);
    int id = 0, type = 0;
    NdT_Pos pos{0, 0};
    for_each_member(o, [&](std::string_view k, od::value v) {
        req.seen(k);
        if (key_is(k, "id")) id = id_in(v, "module id");
        else if (key_is(k, "type"))
            type = static_cast<int>(as_int64(v, "module type", 0, NDC_MODULE_KIND_COUNT - 1));
        else if (key_is(k, "pos")) pos = pos_in(v, "module position");
        else if (!key_is(k, "object")) consume(v);
    });
    req.check();
    // insert reports false in second when the id is already in the set.
    if (!ids.insert(id).second) bad("module id " + std::to_string(id) + " is used twice");
    NdT_Module *mod = nd_module_alloc(type, nullptr);
    if (!mod) bad("out of memory");
    mod->id = id;
    mod->pos = pos;
    // Until the append succeeds the module belongs to this function and is freed here; afterwards
    // the model owns it. The attributes are read only after that, so a fault in them leaves the
    // module to nd_model_free.
    if (Kel_Ll_Append_Tail(m->modules, mod) != 1) {
        nd_module_dealloc(mod);
        bad("out of memory");
    }
    // On-Demand objects are read forward only, so the object must be rewound before its members
    // can be walked again.
    ok(o.reset());
    for_each_member(o, [&](std::string_view k, od::value v) {
        if (key_is(k, "object")) attr_object_in(mod->attr_obj, v);
    });
    highest = std::max(highest, id);
}

// Works in two passes like module_in, with the type and both ends needed for nd_connection_alloc.
// The ends are taken as plain integers here; model_in checks them once all modules are known.
void connection_in(NdT_Model *m, od::value cv, std::unordered_set<int> &ids, int &highest) {
    od::object o = as_object(cv);
    static const char *const keys[] = {"id", "type", "src", "dest", "object"};
    Required req(keys);
    int id = 0, type = 0, src = 0, dest = 0, color = 0;
    // Zero is the value for an absent member, matching model_out, which leaves these four out when
    // they are zero.
    int look[4] = {0, 0, 0, 0}; /* drawing and line style, head and tail arrow */
    // Zero is a possible colour, so a flag tells whether the member was there; without it the
    // connection keeps the colour nd_connection_alloc gave it.
    bool has_color = false;
    for_each_member(o, [&](std::string_view k, od::value v) {
        req.seen(k);
        if (key_is(k, "id")) id = id_in(v, "connection id");
        else if (key_is(k, "type")) type = static_cast<int>(as_int64(v, "connection type", 0, 2));
        else if (key_is(k, "src")) src = as_int(v, "connection source");
        else if (key_is(k, "dest")) dest = as_int(v, "connection destination");
        else if (key_is(k, "color")) {
            color = as_int(v, "connection color");
            has_color = true;
        } else if (key_is(k, "drawing_style"))
            look[0] = static_cast<int>(as_int64(v, "connection drawing style", 0, 255));
        else if (key_is(k, "line_style"))
            look[1] = static_cast<int>(as_int64(v, "connection line style", 0, 255));
        else if (key_is(k, "head_arrow"))
            look[2] = static_cast<int>(as_int64(v, "connection head arrow", 0, 255));
        else if (key_is(k, "tail_arrow"))
            look[3] = static_cast<int>(as_int64(v, "connection tail arrow", 0, 255));
        else if (!key_is(k, "object") && !key_is(k, "path")) {
            consume(v);
        }
    });
    req.check();
    if (!ids.insert(id).second) bad("connection id " + std::to_string(id) + " is used twice");
    NdT_Connection *c = nd_connection_alloc(type, src, dest);
    if (!c) bad("out of memory");
    c->id = id;
    if (has_color) c->path.color = color;
    c->path.drawing_style = look[0];
    c->path.line_style = look[1];
    c->path.head_arrow = look[2];
    c->path.tail_arrow = look[3];
    // Ownership passes to the model here, before the path and attributes, whose reading can throw.
    if (Kel_Ll_Append_Tail(m->connections, c) != 1) {
        nd_connection_dealloc(c);
        bad("out of memory");
    }
    ok(o.reset());
    for_each_member(o, [&](std::string_view k, od::value v) {
        if (key_is(k, "path")) {
            for_each_element(as_array(v, "connection path"), [&](od::value pv) {
                NdT_Pos point = pos_in(pv, "connection path point");
                auto *p = static_cast<NdT_Pos *>(Kel_Alloc_Memory(sizeof(NdT_Pos)));
                if (!p) bad("out of memory");
                *p = point;
                // A point that did not get into the list has no other owner, so it is freed before
                // the throw.
                if (Kel_Ll_Append_Tail(c->path.points, p) != 1) {
                    Kel_Free_Memory(p);
                    bad("out of memory");
                }
            });
        } else if (key_is(k, "object")) {
            attr_object_in(c->attr_obj, v);
        }
    });
    highest = std::max(highest, id);
}

/* Fills the empty, initialised model from the document. */
void model_in(NdT_Model *m, Reader &reader) {
    // The header is checked in a walk of its own, and again() then starts the document over. A
    // file of another format is thus refused before anything is stored in the model, wherever its
    // "format" and "version" members stand.
    header_check(reader.root("the file is not a JSON object"), kFormat, kVersion,
                 "not a node model file");
    od::object top = reader.again();
    static const char *const keys[] = {"modules", "connections"};
    // Only these two lists must be present; the other members may be missing and leave the model's
    // initial values.
    Required req(keys);
    std::unordered_set<int> module_ids, conn_ids;
    // Starting at -1 makes an empty model work out: with no modules and no "next_module_id", the
    // next id becomes max(-1 + 1, -1) = 0.
    int module_high = -1, conn_high = -1, next_module = -1, next_conn = -1;
    std::string editor_part; /* the node editor's part, read on its own */
    bool has_editor_part = false;
    for_each_member(top, [&](std::string_view k, od::value v) {
        req.seen(k);
        if (key_is(k, "processes")) text_list_in(v, "processes", m->processes);
        else if (key_is(k, "keywords")) text_list_in(v, "keywords", m->keywords);
        else if (key_is(k, "comments")) text_list_in(v, "comments", m->comments);
        else if (key_is(k, "data")) data_in(&m->node_type_icons, v);
        else if (key_is(k, "ids_visible")) m->ids_visible = as_int(v, "ids_visible");
        else if (key_is(k, "modules"))
            for_each_element(as_array(v, "modules"),
                             [&](od::value mv) { module_in(m, mv, module_ids, module_high); });
        else if (key_is(k, "connections"))
            for_each_element(as_array(v, "connections"),
                             [&](od::value cv) { connection_in(m, cv, conn_ids, conn_high); });
        else if (key_is(k, "next_module_id")) next_module = as_int(v, "next_module_id");
        else if (key_is(k, "next_connection_id")) next_conn = as_int(v, "next_connection_id");
        else if (key_is(k, "editor")) {
            // Kept as a copy because it is read only after the walk, when modules, connections and
            // next ids are in place.
            editor_part = std::string(ok(as_object(v).raw_json()));
            has_editor_part = true;
        } else consume(v);
    });
    reader.finish();
    req.check();
    /* Every end names a module, wherever the modules stand in the file. */
    for (int i = 0; i < m->connections->count; i++) {
        auto *c = static_cast<NdT_Connection *>(m->connections->items[i]);
        if (!module_ids.count(c->src_module_id) || !module_ids.count(c->dest_module_id))
            bad("connection " + std::to_string(c->id) + " names a missing module");
    }
    // The file's next id counts only when it is above every id in use. With 5 the highest id, a
    // stored 9 gives 9, while a stored 3 or none gives 6, so a new module cannot collide with one
    // that was read.
    m->next_module_id = std::max(module_high + 1, next_module);
    m->next_connection_id = std::max(conn_high + 1, next_conn);
    if (has_editor_part) yarnode::editor_part_read(m, editor_part.data(), editor_part.size());
}

} // namespace

/* The model's file text into text; false (with an error print) only when
** memory runs out: every value can be written. */
static bool model_text(NdT_Model *model, std::string &text) {
    Json_Out out(' ', 1);
    try {
        model_out(out, model);
    } catch (const std::exception &e) { /* memory */
        Kel_Error_Print(2, kProgram, "Node model file cannot be written:", model->name, e.what());
        return false;
    }
    out.text() += "\n";
    text = std::move(out.text());
    return true;
}

// Null for a null model, for one without a module list, or when the text cannot be built. The
// tests stand in this order because model_text goes through the lists at once.
extern "C" char *nd_model_file_text(NdT_Model *model, size_t *size_out) {
    std::string text;
    if (!model || !model->modules || !model_text(model, text)) return nullptr;
    return text_block(text, size_out);
}

/* Reads text into model; padded: as for yarjson::Reader. */
static int model_text_read(NdT_Model *model, const char *text, size_t size, const char *source,
                           bool padded) {
    if (!model) return -1;
    if (nd_model_init(model) != 1) return -1;
    try {
        // Thrown inside the try so that a null text takes the same path as a bad document: error
        // print, emptied model, -1.
        if (!text) bad("no text");
        Reader reader(text, size, padded);
        model_in(model, reader);
    } catch (const std::exception &e) {
        // source serves only this message; a null one prints as an empty text.
        Kel_Error_Print(2, kProgram, "Node model file cannot be read:", source ? source : "",
                        e.what());
        nd_model_free(model);
        return -1;
    }
    // The model now equals its text, so it starts out as saved and backed up. The flags are set
    // only after a complete read.
    model->saved = 1;
    model->backed_up = 1;
    return 1;
}

extern "C" int nd_model_file_text_read(NdT_Model *model, const char *text, size_t size,
                                       const char *source) {
    // padded is false because a caller's buffer promises no spare bytes after size, which the
    // On-Demand parser needs.
    return model_text_read(model, text, size, source, false);
}

// model_file_read gets the parsing step and the emptying of the model as callbacks, along with the
// name buffer and lock flag to work on. name doubles as the source in error prints.
extern "C" int nd_model_read_file(NdT_Model *model, const char *name, int lock_flag) {
    if (!model || !name) return -1;
    return yarnet::model_file_read(
        NDC_MODEL_FILE_KIND, name, lock_flag, model->name, sizeof model->name, &model->locked,
        [&](const char *text, size_t size) { /* a padded block */
            return model_text_read(model, text, size, name, true);
        },
        [&] { nd_model_free(model); });
}

extern "C" int nd_model_write_file(NdT_Model *model) {
    std::string text; /* written as it is: no copy */
    if (!model || !model->modules || !model_text(model, text)) return -1;
    if (yarnet::model_file_put(NDC_MODEL_FILE_KIND, model->name, text, &model->locked) != 1)
        return -1;
    // Cleared only once the file is written, so a failed write leaves the model marked as new. The
    // saved and backed_up flags are not touched here.
    model->new_file = 0;
    return 1;
}
