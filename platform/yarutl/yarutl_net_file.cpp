/*
** Model utilities, network section: the network model file (typed-file
** kind 4).  The file is a JSON document of our own, described in
** docs/network-model-file.md; this source turns a model into that text
** and back, and writes and reads it through the OS layer's typed files.
**
** The reader never trusts the file: every member is checked for its JSON
** type, every id is resolved, and any fault ends the read with one error
** print naming the file and the reason, leaving the model empty.
*/
#include <math.h>
#include <string.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "yarutl_net.h"
#include "yarutl_net_internal.h"
#include "yarutl_annot.h"

using json = nlohmann::json;
using namespace yarnet;

static const char *const kProgram = "yarutl";
static const char *const kFormat = "nme-network-model";
static const int kVersion = 1;

namespace {

/* A read fault: the reason for the error print. */
struct Bad_File : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void bad(const std::string &why) { throw Bad_File(why); }

/* ------------------------------------------------------------------------
** Checked access to the parsed document
*/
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

int as_int(const json &j, const char *what) {
    if (!j.is_number_integer()) bad(std::string(what) + " is not an integer");
    long long v = j.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) bad(std::string(what) + " is out of range");
    return static_cast<int>(v);
}

int get_int(const json &j, const char *key) { return as_int(member(j, key), key); }

int opt_int(const json &j, const char *key, int dflt) {
    const json *m = optional(j, key);
    return m ? as_int(*m, key) : dflt;
}

/* Doubles are JSON numbers; the non-finite ones travel as texts. */
json dbl_out(double v) {
    if (isnan(v)) return "nan";
    if (isinf(v)) return v > 0 ? "inf" : "-inf";
    return v;
}

double as_dbl(const json &j, const char *what) {
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) {
        const std::string &s = j.get_ref<const std::string &>();
        if (s == "nan") return NAN;
        if (s == "inf") return INFINITY;
        if (s == "-inf") return -INFINITY;
    }
    bad(std::string(what) + " is not a number");
}

double get_dbl(const json &j, const char *key) { return as_dbl(member(j, key), key); }

const std::string &as_str(const json &j, const char *what) {
    if (!j.is_string()) bad(std::string(what) + " is not a text");
    return j.get_ref<const std::string &>();
}

const json &as_array(const json &j, const char *what) {
    if (!j.is_array()) bad(std::string(what) + " is not an array");
    return j;
}

/* ------------------------------------------------------------------------
** Text lists
*/
json list_out(KelT_Textlist *list) {
    json a = json::array();
    for (int i = 0, n = tl_count(list); i < n; i++) {
        const char *line = tl_line(list, i);
        a.push_back(line ? line : "");
    }
    return a;
}

void list_in(const json &doc, const char *key, KelT_Textlist *list) {
    const json *a = optional(doc, key);
    if (!a) return;
    for (const json &line : as_array(*a, key))
        if (tl_append(list, as_str(line, key).c_str()) != 1) bad("out of memory");
}

/* ------------------------------------------------------------------------
** Attribute values
**
** An object is written as the array of its attributes that differ from
** their definition's default (in value or flags), then its user
** attributes; an attribute absent from the file keeps its default.
*/
bool text_equal(const char *a, const char *b) {
    if (!a || !b) return a == b;
    return strcmp(a, b) == 0;
}

bool lines_equal(const KelT_Ll_Desc *a, const KelT_Ll_Desc *b) {
    int na = a ? a->count : 0, nb = b ? b->count : 0;
    if (na != nb) return false;
    for (int i = 0; i < na; i++)
        if (!text_equal(static_cast<const char *>(a->items[i]),
                        static_cast<const char *>(b->items[i])))
            return false;
    return true;
}

bool value_is_default(const ObjT_Attr &attr) {
    const ObjT_Attr_Props *props = attr.def ? attr.def->props : nullptr;
    if (!props) return false;
    const ObjT_Attr_Value &v = attr.value, &d = props->value;
    if (v.flags != d.flags) return false;
    switch (props->type) {
    case AttrC_Integer:
    case AttrC_Toggle:
    case AttrC_Color:
        return v.ival == d.ival;
    case AttrC_Double:
        return memcmp(&v.dval, &d.dval, sizeof(double)) == 0;
    case AttrC_Symbolic_Double:
        return memcmp(&v.dval, &d.dval, sizeof(double)) == 0 && text_equal(v.text, d.text);
    case AttrC_Offered:
        return v.ival == d.ival && text_equal(v.text, d.text);
    case AttrC_String:
    case AttrC_Distrib_Args:
    case AttrC_Typed_File:
    case AttrC_Icon_Name:
        return text_equal(v.text, d.text);
    case AttrC_Text_List:
        return lines_equal(v.lines, d.lines);
    default:
        return false;
    }
}

json object_out(ObjT_Object *obj);

json value_out(ObjT_Attr &attr, int type) {
    const ObjT_Attr_Value &v = attr.value;
    switch (type) {
    case AttrC_Integer:
    case AttrC_Toggle:
    case AttrC_Color:
        return v.ival;
    case AttrC_Double:
        return dbl_out(v.dval);
    case AttrC_Symbolic_Double:
        return v.text ? json{{"d", dbl_out(v.dval)}, {"s", v.text}} : dbl_out(v.dval);
    case AttrC_Offered:
        return v.text ? json(v.text) : json(v.ival);
    case AttrC_String:
    case AttrC_Distrib_Args:
    case AttrC_Typed_File:
    case AttrC_Icon_Name:
        return v.text ? json(v.text) : json(nullptr);
    case AttrC_Text_List: {
        json a = json::array();
        for (int i = 0; v.lines && i < v.lines->count; i++) {
            const char *line = static_cast<const char *>(v.lines->items[i]);
            a.push_back(line ? line : "");
        }
        return a;
    }
    case AttrC_Compound: {
        json rows = json::array();
        int count = 0;
        ObjT_Object *comp = obj_comp_attr_obj_ptr_get(&attr);
        if (comp) obj_attr_get(nullptr, comp, "count", &count);
        for (int i = 0; i < count; i++) {
            ObjT_Object *row = obj_comp_attr_row_get(&attr, i);
            rows.push_back(row ? object_out(row) : json::object());
        }
        return json{{"count", count}, {"rows", rows}};
    }
    default:
        return nullptr;
    }
}

bool attr_stored(const ObjT_Attr &attr, int type) {
    if (type == AttrC_Action || type == AttrC_Extended || type == AttrC_Row_List) return false;
    if (type == AttrC_Compound) return true;
    return !value_is_default(attr);
}

json object_states_out(ObjT_Object *obj);
void object_states_in(ObjT_Object *obj, const json &a);

json object_out(ObjT_Object *obj) {
    json j = json::object();
    if (!obj) return j;
    json attrs = json::array();
    for (int i = 0; i < obj->count; i++) {
        ObjT_Attr &a = obj->attrs[i];
        int type = a.def && a.def->props ? a.def->props->type : a.value.type;
        if (!a.def || !attr_stored(a, type)) continue;
        attrs.push_back(json{{"n", a.def->name}, {"f", a.value.flags}, {"v", value_out(a, type)}});
    }
    j["attrs"] = attrs;
    int next = obj_ext_attr_count(obj);
    if (next > 0) {
        json ext = json::array();
        for (int i = 0; i < next; i++) {
            ObjT_Attr *a = obj_ext_attr_nth(obj, i);
            if (!a || !a->def) continue;
            int type = a->def->props ? a->def->props->type : a->value.type;
            ext.push_back(json{{"n", a->def->name},
                               {"t", type},
                               {"f", a->value.flags},
                               {"v", value_out(*a, type)}});
        }
        j["ext"] = ext;
    }
    json states = object_states_out(obj);
    if (!states.empty()) j["states"] = states;
    return j;
}

void object_in(ObjT_Object *obj, const json &j);

/* Stores a value read from the file into attr, then its flags. */
void value_in(ObjT_Object *obj, ObjT_Attr *attr, int type, const json &v, int flags) {
    ObjT_Attr_Value val;
    obj_attr_value_init(&val);
    struct Reset { /* the value is freed on every way out */
        ObjT_Attr_Value *v;
        ~Reset() { obj_attr_value_reset(v); }
    } reset{&val};
    const char *name = attr->def->name;
    switch (type) {
    case AttrC_Integer:
    case AttrC_Toggle:
    case AttrC_Color:
        val.ival = as_int(v, name);
        break;
    case AttrC_Double:
        val.dval = as_dbl(v, name);
        break;
    case AttrC_Symbolic_Double:
        if (v.is_object()) {
            val.dval = as_dbl(member(v, "d"), name);
            val.text = strdup(as_str(member(v, "s"), name).c_str());
        } else {
            val.dval = as_dbl(v, name);
        }
        break;
    case AttrC_Offered:
        if (v.is_string()) val.text = strdup(v.get_ref<const std::string &>().c_str());
        else val.ival = as_int(v, name);
        break;
    case AttrC_String:
    case AttrC_Distrib_Args:
    case AttrC_Typed_File:
    case AttrC_Icon_Name:
        if (!v.is_null()) val.text = strdup(as_str(v, name).c_str());
        break;
    case AttrC_Text_List:
        val.lines = obj_text_list_create();
        if (!val.lines) bad("out of memory");
        for (const json &line : as_array(v, name))
            if (obj_text_list_append(val.lines, as_str(line, name).c_str()) != 1)
                bad("out of memory");
        break;
    case AttrC_Compound: {
        ObjT_Object *comp = obj_comp_attr_obj_ptr_get(attr);
        int count = get_int(v, "count");
        const json &rows = as_array(member(v, "rows"), "rows");
        if (count < 0 || static_cast<size_t>(count) != rows.size())
            bad(std::string("compound \"") + name + "\" has a wrong row count");
        if (!comp || obj_attr_set_int(comp, "count", 0, count) != 1 ||
            obj_comp_attr_update(attr) != 1)
            bad(std::string("compound \"") + name + "\" cannot hold its rows");
        for (int i = 0; i < count; i++) {
            ObjT_Object *row = obj_comp_attr_row_get(attr, i);
            if (!row) bad(std::string("compound \"") + name + "\" cannot hold its rows");
            object_in(row, rows[i]);
        }
        attr->value.flags = flags;
        return;
    }
    default:
        bad(std::string("attribute \"") + name + "\" cannot hold a stored value");
    }
    if (obj_attr_value_set_from_val(nullptr, obj, attr, 0, &val) != 1)
        bad(std::string("attribute \"") + name + "\" refused its stored value");
    attr->value.flags = flags;
}

void object_in(ObjT_Object *obj, const json &j) {
    if (!j.is_object()) bad("an attribute object was expected");
    if (const json *attrs = optional(j, "attrs")) {
        for (const json &e : as_array(*attrs, "attrs")) {
            const std::string &name = as_str(member(e, "n"), "attribute name");
            ObjT_Attr *attr = nullptr;
            if (obj_attr_obtain_by_name(obj, name.c_str(), &attr) != 1 || !attr || !attr->def) {
                /* A file of another release may carry attributes the
                ** definitions no longer have: noted and skipped. */
                Kel_Error_Print(1, kProgram, "Network model file: unknown attribute",
                                name.c_str(), "(skipped)");
                continue;
            }
            int type = attr->def->props ? attr->def->props->type : attr->value.type;
            value_in(obj, attr, type, member(e, "v"), get_int(e, "f"));
        }
    }
    if (const json *ext = optional(j, "ext")) {
        for (const json &e : as_array(*ext, "ext")) {
            const std::string &name = as_str(member(e, "n"), "user attribute name");
            int type = get_int(e, "t");
            if (type < AttrC_Integer || type > AttrC_Text_List || type == AttrC_Row_List ||
                type == AttrC_Action)
                bad("user attribute \"" + name + "\" has an unknown type");
            ObjT_Attr *attr = nullptr;
            if (obj_ext_attr_add(obj, name.c_str(), type, &attr) != 1 || !attr)
                bad("user attribute \"" + name + "\" cannot be added");
            int flags = get_int(e, "f");
            if (flags & ObjC_Value_Promoted) {
                attr->value.flags = flags;
                continue;
            }
            value_in(obj, attr, type, member(e, "v"), flags);
        }
    }
    if (const json *states = optional(j, "states")) object_states_in(obj, *states);
}

/* A new attribute object of an object table row, filled from the file. */
ObjT_Object *object_make(void *owner, int type_id, const json &j) {
    AttrT_Def *defs = obj_attr_def_array_get(type_id);
    int count = obj_attr_def_count_get(type_id);
    if (!defs || count <= 0)
        bad("no attribute definitions for object type " + std::to_string(type_id));
    ObjT_Object *obj = nullptr;
    if (obj_object_create(owner, defs, count, &obj) != 1 || !obj) bad("out of memory");
    try {
        object_in(obj, j);
    } catch (...) {
        obj_object_destroy(obj);
        throw;
    }
    return obj;
}

/* ------------------------------------------------------------------------
** Records
*/
json view_out(const NtT_Map_View *v) {
    return json{{"minx_x", dbl_out(v->minx_x)}, {"minx_y", dbl_out(v->minx_y)},
                {"sbar_x", dbl_out(v->sbar_x)}, {"sbar_y", dbl_out(v->sbar_y)},
                {"grid_step", dbl_out(v->grid_step)}, {"resolution", dbl_out(v->resolution)},
                {"grid_style", v->grid_style}, {"grid_color", v->grid_color}};
}

json subnet_out(const NtT_Subnet_Data *d) {
    json views = json::array();
    for (int i = 0; d->bkg_desc.views && i < d->bkg_desc.views->count; i++)
        views.push_back(view_out(static_cast<NtT_Map_View *>(d->bkg_desc.views->items[i])));
    json j{{"views", views},
           {"bkg_draw", d->bkg_draw},
           {"bkg_loaded", d->bkg_loaded},
           {"unit", d->unit},
           {"min_x", dbl_out(d->min_x)},
           {"min_y", dbl_out(d->min_y)},
           {"x_dir", d->x_dir},
           {"y_dir", d->y_dir},
           {"max_x", dbl_out(d->max_x)},
           {"max_y", dbl_out(d->max_y)}};
    if (d->bkg_desc.map) j["map"] = d->bkg_desc.map->name;
    return j;
}

void subnet_in(NtT_Subnet_Data *d, const json &j) {
    for (const json &vj : as_array(member(j, "views"), "views")) {
        NtT_Map_View *v = nt_map_view_push(d);
        if (!v) bad("out of memory");
        v->minx_x = get_dbl(vj, "minx_x");
        v->minx_y = get_dbl(vj, "minx_y");
        v->sbar_x = get_dbl(vj, "sbar_x");
        v->sbar_y = get_dbl(vj, "sbar_y");
        v->grid_step = get_dbl(vj, "grid_step");
        v->resolution = get_dbl(vj, "resolution");
        v->grid_style = get_int(vj, "grid_style");
        v->grid_color = get_int(vj, "grid_color");
        if (!(v->resolution > 0) || !isfinite(v->resolution)) bad("a view has no resolution");
    }
    if (!d->bkg_desc.views->count) bad("a subnet has no view");
    d->bkg_draw = get_int(j, "bkg_draw");
    d->bkg_loaded = get_int(j, "bkg_loaded");
    d->unit = get_int(j, "unit");
    if (nt_unit_meters(d->unit) == 0.0) bad("a subnet has an unknown unit");
    d->min_x = get_dbl(j, "min_x");
    d->min_y = get_dbl(j, "min_y");
    d->x_dir = get_int(j, "x_dir");
    d->y_dir = get_int(j, "y_dir");
    if ((d->x_dir != 1 && d->x_dir != -1) || (d->y_dir != 1 && d->y_dir != -1))
        bad("a subnet has a wrong axis direction");
    d->max_x = get_dbl(j, "max_x");
    d->max_y = get_dbl(j, "max_y");
    if (const json *m = optional(j, "map")) {
        const std::string &name = as_str(*m, "map");
        d->bkg_desc.map = static_cast<NtT_Bkg_Map *>(Kel_Alloc_Memory(sizeof(NtT_Bkg_Map)));
        if (!d->bkg_desc.map) bad("out of memory");
        snprintf(d->bkg_desc.map->name, sizeof d->bkg_desc.map->name, "%s", name.c_str());
    }
}

json site_out(const NtT_Site *s) {
    json j{{"id", s->id},     {"parent", s->parent_id}, {"type", s->type},
           {"unit", s->unit}, {"selected", s->selected}, {"mark", s->mark}};
    if (s->mobile_data) j["mobile"] = true;
    j["object"] = object_out(s->attr_obj);
    if (s->subnet_data) j["subnet"] = subnet_out(s->subnet_data);
    return j;
}

NtT_Site *site_in(const json &j) {
    NtT_Site *s = nt_site_alloc();
    if (!s) bad("out of memory");
    try {
        s->id = get_int(j, "id");
        s->parent_id = get_int(j, "parent");
        s->type = get_int(j, "type");
        if (nt_site_type_id(s->type) < 0) bad("site " + std::to_string(s->id) + " has an unknown kind");
        s->unit = get_int(j, "unit");
        s->selected = opt_int(j, "selected", 0);
        s->mark = opt_int(j, "mark", 0);
        if (const json *m = optional(j, "mobile")) {
            if (!m->is_boolean()) bad("\"mobile\" is not true or false");
            if (m->get<bool>()) {
                s->mobile_data = Kel_Alloc_Memory(sizeof(void *));
                if (!s->mobile_data) bad("out of memory");
            }
        }
        s->attr_obj = object_make(s, nt_site_type_id(s->type), member(j, "object"));
        const json *sub = optional(j, "subnet");
        if (NT_SITE_IS_SUBNET(s->type) != (sub != nullptr))
            bad("site " + std::to_string(s->id) + " and its subnet data disagree");
        if (sub) {
            s->subnet_data = nt_subnet_data_alloc();
            if (!s->subnet_data) bad("out of memory");
            subnet_in(s->subnet_data, *sub);
        }
    } catch (...) {
        nt_site_dealloc(s);
        throw;
    }
    return s;
}

json ends_out(const NtT_Link *l) {
    if (!l->end_data) return nullptr;
    switch (l->type) {
    case NtC_Link_Simplex: {
        auto *e = static_cast<const NtT_Link_Simplex_End *>(l->end_data);
        return json{{"src", e->src_site_id}, {"dest", e->dest_site_id}};
    }
    case NtC_Link_Duplex: {
        auto *e = static_cast<const NtT_Link_Duplex_End *>(l->end_data);
        return json{{"a", e->a_site_id}, {"b", e->b_site_id}};
    }
    case NtC_Link_Bus:
        return json{{"blank", static_cast<const NtT_Link_Bus_End *>(l->end_data)->blank}};
    case NtC_Link_Tap: {
        auto *e = static_cast<const NtT_Link_Tap_End *>(l->end_data);
        return json{{"bus", e->bus_id}, {"site", e->site_id}, {"seg", e->link_seg}};
    }
    default:
        return nullptr;
    }
}

void *end_alloc(size_t size) {
    void *p = Kel_Alloc_Memory(size);
    if (!p) bad("out of memory");
    return p;
}

void ends_in(NtT_Link *l, const json &j) {
    switch (l->type) {
    case NtC_Link_Simplex: {
        auto *e = static_cast<NtT_Link_Simplex_End *>(end_alloc(sizeof(NtT_Link_Simplex_End)));
        l->end_data = e;
        e->src_site_id = get_int(j, "src");
        e->dest_site_id = get_int(j, "dest");
        break;
    }
    case NtC_Link_Duplex: {
        auto *e = static_cast<NtT_Link_Duplex_End *>(end_alloc(sizeof(NtT_Link_Duplex_End)));
        l->end_data = e;
        e->a_site_id = get_int(j, "a");
        e->b_site_id = get_int(j, "b");
        break;
    }
    case NtC_Link_Bus: {
        auto *e = static_cast<NtT_Link_Bus_End *>(end_alloc(sizeof(NtT_Link_Bus_End)));
        l->end_data = e;
        e->blank = opt_int(j, "blank", 0);
        break;
    }
    case NtC_Link_Tap: {
        auto *e = static_cast<NtT_Link_Tap_End *>(end_alloc(sizeof(NtT_Link_Tap_End)));
        l->end_data = e;
        e->bus_id = get_int(j, "bus");
        e->site_id = get_int(j, "site");
        e->link_seg = get_int(j, "seg");
        break;
    }
    }
}

json link_out(const NtT_Link *l) {
    json path = json::array();
    for (int i = 0; l->path && i < l->path->count; i++) {
        auto *c = static_cast<const NtT_Coord *>(l->path->items[i]);
        path.push_back(json::array({dbl_out(c->x), dbl_out(c->y), dbl_out(c->z)}));
    }
    json j{{"id", l->id},         {"parent", l->parent_id}, {"type", l->type},
           {"unit", l->unit},     {"selected", l->selected}, {"mark", l->mark},
           {"path", path}};
    json ends = ends_out(l);
    if (!ends.is_null()) j["ends"] = ends;
    j["object"] = object_out(l->attr_obj);
    return j;
}

NtT_Link *link_in(const json &j) {
    NtT_Link *l = nt_link_alloc();
    if (!l) bad("out of memory");
    try {
        l->id = get_int(j, "id");
        l->parent_id = get_int(j, "parent");
        l->type = get_int(j, "type");
        if (nt_link_type_id(l->type) < 0) bad("link " + std::to_string(l->id) + " has an unknown kind");
        l->unit = get_int(j, "unit");
        l->selected = opt_int(j, "selected", 0);
        l->mark = opt_int(j, "mark", 0);
        for (const json &p : as_array(member(j, "path"), "path")) {
            if (!p.is_array() || p.size() != 3) bad("a path point is not three numbers");
            auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
            if (!c) bad("out of memory");
            if (Kel_Ll_Append_Tail(l->path, c) != 1) {
                Kel_Free_Memory(c);
                bad("out of memory");
            }
            c->x = as_dbl(p[0], "path x");
            c->y = as_dbl(p[1], "path y");
            c->z = as_dbl(p[2], "path z");
        }
        const json *ends = optional(j, "ends");
        if (!ends) bad("link " + std::to_string(l->id) + " has no ends");
        ends_in(l, *ends);
        l->attr_obj = object_make(l, nt_link_type_id(l->type), member(j, "object"));
    } catch (...) {
        nt_link_dealloc(l);
        throw;
    }
    return l;
}

json annot_out(const AnnotT_Obj *a) {
    json j{{"type", a->type}, {"selection", a->selection_state}, {"id", a->id}, {"unit", a->unit}};
    if (a->type == AnnotC_Line && a->type_data) {
        auto *d = static_cast<const AnnotT_Line_Data *>(a->type_data);
        json pts = json::array();
        for (int i = 0; d->points && i < d->points->count; i++) {
            auto *p = static_cast<const AnnotT_Point *>(d->points->items[i]);
            pts.push_back(json::array({dbl_out(p->x), dbl_out(p->y)}));
        }
        j["display"] = json::array({d->display_word1, d->display_word2});
        j["points"] = pts;
    } else if (a->type == AnnotC_Text && a->type_data) {
        j["width_set"] = static_cast<const AnnotT_Text_Data *>(a->type_data)->width_set;
    }
    j["object"] = object_out(a->objptr);
    return j;
}

AnnotT_Obj *annot_in(const json &j) {
    int type = get_int(j, "type");
    if (type < AnnotC_Shape || type > AnnotC_Text) bad("an annotation has an unknown kind");
    AnnotT_Obj *a = annot_obj_create(type, get_int(j, "id"));
    if (!a) bad("an annotation cannot be created");
    try {
        a->selection_state = get_int(j, "selection");
        a->unit = get_int(j, "unit");
        if (a->objptr) object_in(a->objptr, member(j, "object"));
        if (type == AnnotC_Line) {
            auto *d = static_cast<AnnotT_Line_Data *>(a->type_data);
            if (const json *disp = optional(j, "display")) {
                if (!disp->is_array() || disp->size() != 2) bad("a line's display words are wrong");
                if (d) {
                    d->display_word1 = as_int((*disp)[0], "display word");
                    d->display_word2 = as_int((*disp)[1], "display word");
                }
            }
            Annot_Line_Points_Clear(a);
            for (const json &p : as_array(member(j, "points"), "points")) {
                if (!p.is_array() || p.size() != 2) bad("a line point is not two numbers");
                if (Annot_Line_Point_Append(a, as_dbl(p[0], "x"), as_dbl(p[1], "y")) != 1)
                    bad("out of memory");
            }
        } else if (type == AnnotC_Text && a->type_data) {
            static_cast<AnnotT_Text_Data *>(a->type_data)->width_set = opt_int(j, "width_set", 0);
        }
    } catch (...) {
        Annot_Obj_Destroy(a);
        throw;
    }
    return a;
}

/* ------------------------------------------------------------------------
** Client state blocks: one per slot, kept by the OS layer as bytes; the
** file carries each as its client's type name and the bytes in base 64.
*/
const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string b64_encode(const unsigned char *p, size_t n) {
    std::string out;
    out.reserve((n + 2) / 3 * 4);
    for (size_t i = 0; i < n; i += 3) {
        unsigned v = p[i] << 16 | (i + 1 < n ? p[i + 1] << 8 : 0) | (i + 2 < n ? p[i + 2] : 0);
        out += kB64[v >> 18 & 63];
        out += kB64[v >> 12 & 63];
        out += i + 1 < n ? kB64[v >> 6 & 63] : '=';
        out += i + 2 < n ? kB64[v & 63] : '=';
    }
    return out;
}

std::string b64_decode(const std::string &s) {
    if (s.size() % 4) bad("a client state block is not base 64");
    std::string out;
    out.reserve(s.size() / 4 * 3);
    for (size_t i = 0; i < s.size(); i += 4) {
        unsigned v = 0;
        int pad = 0;
        for (int k = 0; k < 4; k++) {
            char c = s[i + k];
            const char *at = c ? strchr(kB64, c) : nullptr;
            if (c == '=' && i + 4 == s.size() && k >= 2) {
                pad++;
                v <<= 6;
            } else if (at && !pad) {
                v = v << 6 | static_cast<unsigned>(at - kB64);
            } else {
                bad("a client state block is not base 64");
            }
        }
        out += static_cast<char>(v >> 16 & 255);
        if (pad < 2) out += static_cast<char>(v >> 8 & 255);
        if (pad < 1) out += static_cast<char>(v & 255);
    }
    return out;
}

/* The entries of the client states state_of(slot) gives (null: none). */
template <class State_Of> json states_entries(State_Of state_of) {
    json a = json::array();
    for (int i = 0, n = Kel_Pstate_ID_Count(); i < n; i++) {
        void *state = state_of(i);
        if (!state) continue;
        const KelT_Pstate_Id *id = Kel_Pstate_ID_Nth(i);
        if (!id || !id->write) continue;
        KelT_Pstate_Block *block = id->write(id, state);
        if (!block) continue; /* the client keeps nothing on file */
        a.push_back(json{{"slot", i},
                         {"client", id->type_name ? id->type_name : ""},
                         {"data", b64_encode(static_cast<const unsigned char *>(
                                                 Kel_Pstate_Block_Data(block)),
                                             Kel_Pstate_Block_Size(block))}});
        Kel_Pstate_Block_Destroy(block);
    }
    return a;
}

/* Stored blocks are matched to the registered clients by type name: the
** slot numbers of another run of the program may differ.  put(slot,
** block) takes each block over (false: two blocks for one slot). */
template <class Put> void states_entries_in(const json &a, const char *what, Put put) {
    for (const json &e : as_array(a, what)) {
        const std::string &client = as_str(member(e, "client"), "client");
        std::string data = b64_decode(as_str(member(e, "data"), "data"));
        int slot = -1;
        for (int i = 0, n = Kel_Pstate_ID_Count(); i < n; i++) {
            const KelT_Pstate_Id *id = Kel_Pstate_ID_Nth(i);
            if (id && id->type_name && client == id->type_name) slot = i;
        }
        if (slot < 0) {
            Kel_Error_Print(1, kProgram, "Network model file: no client registered as",
                            client.c_str(), "(its state is dropped)");
            continue;
        }
        KelT_Pstate_Block *block = Kel_Pstate_Block_Create(data.data(), data.size());
        if (!block) bad("out of memory");
        if (!put(slot, block)) bad("two states are stored for client " + client);
    }
}

json states_out(NtT_Model *model) {
    if (!model->client_states) return json::array();
    return states_entries([&](int i) { return model->client_states[i]; });
}

void states_in(NtT_Model *model, const json &a) {
    states_entries_in(a, "client_states", [&](int slot, KelT_Pstate_Block *block) {
        if (!model->state_blocks) model->state_blocks = Kel_Pstate_Pointers_Array_Alloc();
        if (!model->state_blocks || model->state_blocks[slot]) {
            Kel_Pstate_Block_Destroy(block);
            if (!model->state_blocks) bad("out of memory");
            return false;
        }
        model->state_blocks[slot] = block;
        return true;
    });
}

/* The client states kept with one attribute object, the same way. */
json object_states_out(ObjT_Object *obj) {
    return states_entries(
        [&](int i) { return Obj_Object_Client_State_Access(obj, Kel_Pstate_ID_Nth(i)); });
}

void object_states_in(ObjT_Object *obj, const json &a) {
    states_entries_in(a, "states", [&](int slot, KelT_Pstate_Block *block) {
        if (Obj_Object_State_Block_Get(obj, slot)) {
            Kel_Pstate_Block_Destroy(block);
            return false;
        }
        if (Obj_Object_State_Block_Set(obj, slot, block) != 1) bad("out of memory");
        return true;
    });
}

/* ------------------------------------------------------------------------
** The document
*/
json model_out(NtT_Model *model) {
    json doc{{"format", kFormat}, {"version", kVersion}};
    doc["name"] = model->name;
    doc["current_subnet"] = model->current_subnet;
    doc["next_id"] = model->next_id;
    doc["ext_fs_state"] = model->ext_fs_state;
    doc["ext_files"] = list_out(model->ext_files);
    doc["process_refs"] = list_out(model->process_refs);
    doc["node_refs"] = list_out(model->node_refs);
    doc["link_refs"] = list_out(link_refs(model));
    doc["map_refs"] = list_out(model->map_refs);
    doc["orbit_refs"] = list_out(model->orbit_refs);
    doc["traj_refs"] = list_out(model->traj_refs);
    doc["keywords"] = list_out(model->keywords);
    doc["comments"] = list_out(static_cast<KelT_Textlist *>(model->comments));
    doc["pixel_bbox"] = json::array({model->pixel_bbox[0], model->pixel_bbox[1],
                                     model->pixel_bbox[2], model->pixel_bbox[3]});
    doc["pixel_origin"] = json::array({model->pixel_origin[0], model->pixel_origin[1]});
    json sites = json::array();
    for (int i = 0; model->site_list && i < model->site_list->count; i++)
        sites.push_back(site_out(static_cast<NtT_Site *>(model->site_list->items[i])));
    doc["sites"] = std::move(sites);
    json links = json::array();
    for (int i = 0; model->link_list && i < model->link_list->count; i++)
        links.push_back(link_out(static_cast<NtT_Link *>(model->link_list->items[i])));
    doc["links"] = std::move(links);
    json annots = json::array();
    for (int i = 0; model->annot_list && i < model->annot_list->count; i++)
        annots.push_back(annot_out(static_cast<AnnotT_Obj *>(model->annot_list->items[i])));
    doc["annotations"] = std::move(annots);
    doc["client_states"] = states_out(model);
    return doc;
}

/* Hands each element of the array a (a member of a document that is ours)
** to f and then frees it, so that the document shrinks while the model
** grows: freeing one large tree at the end costs the allocator far more
** than the parse. */
template <class F> void array_consume(const json &a, const char *what, F f) {
    for (json &e : const_cast<json &>(as_array(a, what))) {
        f(static_cast<const json &>(e));
        e = nullptr;
    }
}

void model_in(NtT_Model *model, json &doc) {
    if (!doc.is_object()) bad("not a network model file");
    const json *format = optional(doc, "format");
    if (!format || !format->is_string() || *format != kFormat) bad("not a network model file");
    int version = get_int(doc, "version");
    if (version < 1 || version > kVersion)
        bad("file version " + std::to_string(version) + " is not known to this program");
    if (nt_model_init(model) != 1) bad("out of memory");
    model->current_subnet = get_int(doc, "current_subnet");
    model->ext_fs_state = opt_int(doc, "ext_fs_state", 0);
    list_in(doc, "ext_files", model->ext_files);
    list_in(doc, "process_refs", model->process_refs);
    list_in(doc, "node_refs", model->node_refs);
    list_in(doc, "link_refs", link_refs(model));
    list_in(doc, "map_refs", model->map_refs);
    list_in(doc, "orbit_refs", model->orbit_refs);
    list_in(doc, "traj_refs", model->traj_refs);
    list_in(doc, "keywords", model->keywords);
    list_in(doc, "comments", static_cast<KelT_Textlist *>(model->comments));
    if (const json *bb = optional(doc, "pixel_bbox")) {
        if (!bb->is_array() || bb->size() != 4) bad("\"pixel_bbox\" is not four integers");
        for (int i = 0; i < 4; i++) model->pixel_bbox[i] = as_int((*bb)[i], "pixel_bbox");
    }
    if (const json *po = optional(doc, "pixel_origin")) {
        if (!po->is_array() || po->size() != 2) bad("\"pixel_origin\" is not two integers");
        for (int i = 0; i < 2; i++) {
            int v = as_int((*po)[i], "pixel_origin");
            if (v < -32768 || v > 32767) bad("\"pixel_origin\" is out of range");
            model->pixel_origin[i] = static_cast<short>(v);
        }
    }
    int max_id = 0;
    array_consume(member(doc, "sites"), "sites", [&](const json &sj) {
        NtT_Site *s = site_in(sj);
        if (objbase_site_insert_raw(model, s) != 1) {
            nt_site_dealloc(s);
            bad("out of memory");
        }
        max_id = std::max(max_id, s->id);
    });
    if (model->site_list->count == 0) bad("the file holds no top subnet");
    array_consume(member(doc, "links"), "links", [&](const json &lj) {
        NtT_Link *l = link_in(lj);
        if (objbase_link_insert_raw(model, l) != 1) {
            nt_link_dealloc(l);
            bad("out of memory");
        }
        max_id = std::max(max_id, l->id);
    });
    std::string why;
    if (objbase_resolve(model, why) != 1) bad(why);
    if (!nt_site_id_to_ptr(model, model->current_subnet) ||
        !NT_SITE_IS_SUBNET(nt_site_id_to_ptr(model, model->current_subnet)->type))
        bad("the current subnet is not a subnet of the model");
    /* The next id is above every id, so an object of the highest int
    ** leaves no next id. */
    long long next = std::max<long long>(opt_int(doc, "next_id", 0), max_id + 1LL);
    if (next > INT32_MAX) bad("an object id leaves no next id");
    model->next_id = static_cast<int>(next);
    if (const json *annots = optional(doc, "annotations")) {
        array_consume(*annots, "annotations", [&](const json &aj) {
            AnnotT_Obj *a = annot_in(aj);
            if (Kel_Ll_Append_Tail(model->annot_list, a) != 1) {
                Annot_Obj_Destroy(a);
                bad("out of memory");
            }
        });
    }
    if (const json *states = optional(doc, "client_states")) states_in(model, *states);
}

} // namespace

/* ------------------------------------------------------------------------
** Entry points
*/
extern "C" char *nt_model_file_text(NtT_Model *model, size_t *size_out) {
    if (size_out) *size_out = 0;
    if (!model) return nullptr;
    std::string text;
    try {
        text = model_out(model).dump(1, '\t');
        text += '\n';
    } catch (const std::exception &e) {
        Kel_Error_Print(2, kProgram, "Unable to write the network model:", e.what(), nullptr);
        return nullptr;
    }
    char *out = static_cast<char *>(Kel_Alloc_Memory(text.size() + 1));
    if (!out) return nullptr;
    memcpy(out, text.data(), text.size() + 1);
    if (size_out) *size_out = text.size();
    return out;
}

extern "C" int nt_model_file_text_read(NtT_Model *model, const char *text, size_t size,
                                       const char *source) {
    if (!model) return -1;
    std::string what = source ? source : "network model";
    try {
        if (!text) bad("no text");
        json doc = json::parse(text, text + size);
        model_in(model, doc);
    } catch (const json::exception &e) {
        /* The parser's own text names the byte where the file went wrong. */
        nt_model_free(model);
        nt_model_init(model);
        Kel_Error_Print(2, kProgram, ("Unable to read network model file " + what + ":").c_str(),
                        "the file is malformed or truncated:", e.what());
        return -1;
    } catch (const std::exception &e) {
        nt_model_free(model);
        nt_model_init(model);
        Kel_Error_Print(2, kProgram, ("Unable to read network model file " + what + ":").c_str(),
                        e.what(), nullptr);
        return -1;
    }
    return 1;
}

extern "C" int nt_model_read_file(NtT_Model *model, const char *name, int lock_flag) {
    if (!model || !name) return -1;
    nt_model_free(model);
    size_t size = 0;
    char *text = Kel_Tfile_Read(NTC_MODEL_FILE_KIND, name, &size);
    if (!text) { /* the OS layer said why */
        nt_model_init(model);
        return -1;
    }
    int rc = nt_model_file_text_read(model, text, size, name);
    Kel_Free_Memory(text);
    if (rc != 1) return -1;
    yarnet::model_file_adopt(NTC_MODEL_FILE_KIND, name, lock_flag, model->name,
                             sizeof model->name, &model->locked);
    return 1;
}

extern "C" int nt_model_write_file(NtT_Model *model) {
    if (!model) return -1;
    size_t size = 0;
    char *text = nt_model_file_text(model, &size);
    if (!text) return -1;
    return yarnet::model_file_put(NTC_MODEL_FILE_KIND, model->name, text, size, &model->locked);
}

namespace yarnet {
void model_file_adopt(int kind, const char *name, int lock_flag, char *name_out,
                      size_t name_size, int *locked) {
    snprintf(name_out, name_size, "%s", name);
    if (lock_flag == 1 && Kel_Tfile_Lock(kind, name, locked) != 1)
        *locked = 0;
}

int model_file_put(int kind, const char *name, char *text, size_t size, int *locked) {
    int rc = Kel_Tfile_Write(kind, name, text, size, locked);
    Kel_Free_Memory(text);
    return rc == 1 ? 1 : -1;
}
} // namespace yarnet

/* ------------------------------------------------------------------------
** The attribute object encoding, shared with the node model file
*/
namespace yarnet {
nlohmann::json attr_object_to_json(ObjT_Object *obj) { return object_out(obj); }
void attr_object_from_json(ObjT_Object *obj, const nlohmann::json &j) { object_in(obj, j); }
} // namespace yarnet
