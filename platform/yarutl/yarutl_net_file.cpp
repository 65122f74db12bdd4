/*
** Model utilities, network section: the network model file (typed-file
** kind 4).  The file is a JSON document of our own, described in
** docs/network-model-file.md; this source writes a model straight into
** that text and reads the text straight into a model (simdjson's On-Demand
** front end, yarutl_json.h), and writes and reads it through the OS
** layer's typed files.
**
** The reader never trusts the file: every member is checked for its JSON
** type, every id is resolved, coordinates must be finite and within
** kCoordLimit, link ends must be ends that can exist; any fault ends the
** read with one error print naming the file and the reason, leaving the
** model empty.  The indexes of the object base are built once, in bulk,
** after the records are read.
*/
#include <math.h>
#include <string.h>

#include <string>

#include "yarutl_annot.h"
#include "yarutl_json.h"
#include "yarutl_net.h"
#include "yarutl_net_alias.h"
#include "yarutl_net_internal.h"

using namespace yarnet;
using namespace yarjson;

static const char *const kProgram = "yarutl";
static const char *const kFormat = "nme-network-model";
/* Version 2 added the aliases of nodes; version 3 made the client state
** blocks typed values.  Version 1 and 2 files read as before. */
static const int kVersion = 3;
/* The largest magnitude of a coordinate the reader takes: positions, spans,
** path points, subnet extents and view origins (docs/network-model-file.md),
** the bound the editors' entries keep too. */
static constexpr double kCoordLimit = NTC_COORD_LIMIT;
static_assert(kCoordLimit == 1.0e9, "the messages below say " NTC_COORD_LIMIT_TEXT);

namespace {

bool coord_ok(double v) { return isfinite(v) && fabs(v) <= kCoordLimit; }

int get_int(od::value v, const char *key) { return as_int(v, key); }

/* ------------------------------------------------------------------------
** Records
*/
void view_out(Json_Out &out, const NtT_Map_View *v) {
    out.begin_object();
    out.int_member("grid_color", v->grid_color);
    out.dbl_member("grid_step", v->grid_step);
    out.int_member("grid_style", v->grid_style);
    out.dbl_member("minx_x", v->minx_x);
    out.dbl_member("minx_y", v->minx_y);
    out.dbl_member("resolution", v->resolution);
    out.dbl_member("sbar_x", v->sbar_x);
    out.dbl_member("sbar_y", v->sbar_y);
    out.end_object();
}

void subnet_out(Json_Out &out, const NtT_Subnet_Data *d) {
    out.begin_object();
    out.int_member("bkg_draw", d->bkg_draw);
    out.int_member("bkg_loaded", d->bkg_loaded);
    if (d->bkg_desc.map) {
        out.str_member("map", d->bkg_desc.map->name);
    }
    out.dbl_member("max_x", d->max_x);
    out.dbl_member("max_y", d->max_y);
    out.dbl_member("min_x", d->min_x);
    out.dbl_member("min_y", d->min_y);
    out.int_member("unit", d->unit);
    out.key("views");
    out.begin_array();
    for (int i = 0; d->bkg_desc.views && i < d->bkg_desc.views->count; i++)
        view_out(out, static_cast<NtT_Map_View *>(d->bkg_desc.views->items[i]));
    out.end_array();
    out.int_member("x_dir", d->x_dir);
    out.int_member("y_dir", d->y_dir);
    out.end_object();
}

void view_in(NtT_Subnet_Data *d, od::value vv, int site_id) {
    NtT_Map_View *v = nt_map_view_push(d);
    if (!v) bad("out of memory");
    static const char *const keys[] = {"minx_x",    "minx_y",     "sbar_x",     "sbar_y",
                                       "grid_step", "resolution", "grid_style", "grid_color"};
    Required req(keys);
    for_each_member(as_object(vv), [&](std::string_view k, od::value m) {
        req.seen(k);
        if (key_is(k, "minx_x")) v->minx_x = as_dbl(m, "minx_x");
        else if (key_is(k, "minx_y")) v->minx_y = as_dbl(m, "minx_y");
        else if (key_is(k, "sbar_x")) v->sbar_x = as_dbl(m, "sbar_x");
        else if (key_is(k, "sbar_y")) v->sbar_y = as_dbl(m, "sbar_y");
        else if (key_is(k, "grid_step")) v->grid_step = as_dbl(m, "grid_step");
        else if (key_is(k, "resolution")) v->resolution = as_dbl(m, "resolution");
        else if (key_is(k, "grid_style")) v->grid_style = get_int(m, "grid_style");
        else if (key_is(k, "grid_color")) v->grid_color = get_int(m, "grid_color");
        else consume(m);
    });
    req.check();
    if (!(v->resolution > 0) || !isfinite(v->resolution)) bad("a view has no resolution");
    if (!coord_ok(v->minx_x) || !coord_ok(v->minx_y))
        bad("site " + std::to_string(site_id) + ": a view origin is not finite or beyond 1e9");
    /* The scroll bars' fractions: the view's origin moves by them. */
    auto fraction = [](double f) { return f >= 0 && f <= 1; }; /* false for NaN */
    if (!fraction(v->sbar_x) || !fraction(v->sbar_y))
        bad("site " + std::to_string(site_id) + ": a view's scroll position is not within 0 to 1");
}

void subnet_in(NtT_Subnet_Data *d, od::object so, int site_id) {
    static const char *const keys[] = {"views", "bkg_draw", "bkg_loaded", "unit",  "min_x",
                                       "min_y", "x_dir",    "y_dir",      "max_x", "max_y"};
    Required req(keys);
    for_each_member(so, [&](std::string_view k, od::value m) {
        req.seen(k);
        if (key_is(k, "views")) {
            for_each_element(as_array(m, "views"), [&](od::value vv) { view_in(d, vv, site_id); });
            if (!d->bkg_desc.views->count) bad("a subnet has no view");
        } else if (key_is(k, "bkg_draw")) {
            d->bkg_draw = get_int(m, "bkg_draw");
        } else if (key_is(k, "bkg_loaded")) {
            d->bkg_loaded = get_int(m, "bkg_loaded");
        } else if (key_is(k, "unit")) {
            d->unit = get_int(m, "unit");
            if (nt_unit_meters(d->unit) == 0.0) bad("a subnet has an unknown unit");
        } else if (key_is(k, "min_x")) {
            d->min_x = as_dbl(m, "min_x");
        } else if (key_is(k, "min_y")) {
            d->min_y = as_dbl(m, "min_y");
        } else if (key_is(k, "x_dir")) {
            d->x_dir = get_int(m, "x_dir");
        } else if (key_is(k, "y_dir")) {
            d->y_dir = get_int(m, "y_dir");
        } else if (key_is(k, "max_x")) {
            d->max_x = as_dbl(m, "max_x");
        } else if (key_is(k, "max_y")) {
            d->max_y = as_dbl(m, "max_y");
        } else if (key_is(k, "map")) {
            std::string_view name = as_str(m, "map");
            if (!d->bkg_desc.map)
                d->bkg_desc.map = static_cast<NtT_Bkg_Map *>(Kel_Alloc_Memory(sizeof(NtT_Bkg_Map)));
            if (!d->bkg_desc.map) bad("out of memory");
            snprintf(d->bkg_desc.map->name, sizeof d->bkg_desc.map->name, "%.*s",
                     static_cast<int>(name.size()), name.data());
        } else {
            consume(m);
        }
    });
    req.check();
    if ((d->x_dir != 1 && d->x_dir != -1) || (d->y_dir != 1 && d->y_dir != -1))
        bad("a subnet has a wrong axis direction");
    if (!coord_ok(d->min_x) || !coord_ok(d->min_y) || !coord_ok(d->max_x) || !coord_ok(d->max_y))
        bad("site " + std::to_string(site_id) + ": the subnet extent is not finite or beyond 1e9");
}

void site_out(Json_Out &out, const NtT_Site *s) {
    out.begin_object();
    KelT_Textlist *aliases = s->alias_obj ? s->alias_obj->get_alias_textlist() : nullptr;
    if (aliases && aliases->count > 0) {
        out.key("aliases");
        text_list_out(out, aliases);
    }
    out.int_member("id", s->id);
    out.int_member("mark", s->mark);
    if (s->mobile_data) {
        out.key("mobile");
        out.bool_value(true);
    }
    out.key("object");
    attr_object_out(out, s->attr_obj);
    out.int_member("parent", s->parent_id);
    out.int_member("selected", s->selected);
    if (s->subnet_data) {
        out.key("subnet");
        subnet_out(out, s->subnet_data);
    }
    out.int_member("type", s->type);
    out.int_member("unit", s->unit);
    out.end_object();
}

/* The coordinates of a site's attributes that the canvas draws from. */
void site_coords_check(const NtT_Site *s) {
    static ObjT_Attr_Slot slots[4] = {ObjC_ATTR_SLOT_INIT, ObjC_ATTR_SLOT_INIT, ObjC_ATTR_SLOT_INIT,
                                      ObjC_ATTR_SLOT_INIT};
    static const char *const names[4] = {"x position", "y position", "x span", "y span"};
    ObjT_Object *obj = s->attr_obj;
    for (int i = 0; i < 4; i++) {
        /* The slot's position, while the sites share their definitions. */
        ObjT_Attr *a = slots[i].defs == obj->defs && slots[i].position < obj->count
                           ? (slots[i].position >= 0 ? obj->attrs[slots[i].position] : nullptr)
                           : obj_attr_slot_find(obj, &slots[i], names[i]);
        if (!a || (a->value.flags & ObjC_Value_Promoted) || a->def->props->type != AttrC_Double)
            continue;
        if (!coord_ok(a->value.dval))
            bad("site " + std::to_string(s->id) + ": \"" + names[i] +
                "\" is not finite or beyond 1e9");
    }
}

/* A site whose object was read on a guess that ended the walk: the site
** is read again on its own (site_alone). */
struct Site_Alone {};
/* A file whose walk cannot go on as the reader in order would: the read
** is made again, with no guesses. */
struct Read_Again {};

/* Reads a site record.  guess: the kind of the site before (or -1): the
** record's object, which the writer puts before its kind, is read where
** it stands as an object of that kind, and read again from its start once
** the kind turns out another (or the guess failed), as a reader in order
** would: the same model, refusals and notes. */
NtT_Site *site_in(od::object o, int guess) {
    NtT_Site *s = nt_site_alloc();
    if (!s) bad("out of memory");
    try {
        /* The scalars first: the kind says which definitions the object
        ** is made of, wherever "type" stands in the record.  The object
        ** and subnet members are started where they stand and read after,
        ** in file order, from their own starts (the record's members are
        ** walked once); a record of more such members than are kept here
        ** is walked again for the rest. */
        static const char *const keys[] = {"id", "parent", "type", "unit"};
        Required req(keys);
        bool mobile = false;
        struct Later_Member {
            bool subnet;
            Later_Object value;
        };
        Later_Member later[4];
        int laters = 0;
        bool walk_again = false;
        Later_Object guessed_object;
        bool guessed = false;
        auto member_in = [&](std::string_view k, od::value m) {
            req.seen(k);
            if (key_is(k, "id")) s->id = get_int(m, "id");
            else if (key_is(k, "parent")) s->parent_id = get_int(m, "parent");
            else if (key_is(k, "type")) s->type = get_int(m, "type");
            else if (key_is(k, "unit")) s->unit = get_int(m, "unit");
            else if (key_is(k, "selected")) s->selected = get_int(m, "selected");
            else if (key_is(k, "mark")) s->mark = get_int(m, "mark");
            else if (key_is(k, "mobile")) {
                bool b;
                if (ok(m.type()) != od::json_type::boolean) {
                    consume(m);
                    bad("\"mobile\" is not true or false");
                }
                b = ok(m.get_bool());
                mobile = b;
            } else if (key_is(k, "aliases")) {
                KelT_Textlist *list = Kel_Textlist_Create();
                if (!list) bad("out of memory");
                Nt_Node_Aliases_Set(s, list); /* the site frees it on a refusal */
                if (!s->alias_obj) bad("out of memory");
                text_list_in(m, "aliases", list);
            } else if (key_is(k, "object") || key_is(k, "subnet")) {
                    if (laters < 4 && !walk_again && Later_Object::keeps(m))
                    later[laters++] = {key_is(k, "subnet"), Later_Object(m)};
                else walk_again = true;
            } else {
                consume(m);
            }
        };
        for (auto r : o) {
            /* The members every site has, told by their keys as written;
            ** any other key, or one written with escapes, as above. */
            od::field field = ok(std::move(r));
            const char *raw = field.key().raw();
            od::value m = field.value();
            if (raw_key_is(raw, "id")) {
                req.seen(size_t{0});
                s->id = get_int(m, "id");
            } else if (raw_key_is(raw, "mark")) {
                s->mark = get_int(m, "mark");
            } else if (raw_key_is(raw, "parent")) {
                req.seen(size_t{1});
                s->parent_id = get_int(m, "parent");
            } else if (raw_key_is(raw, "selected")) {
                s->selected = get_int(m, "selected");
            } else if (raw_key_is(raw, "type")) {
                req.seen(size_t{2});
                s->type = get_int(m, "type");
            } else if (raw_key_is(raw, "unit")) {
                req.seen(size_t{3});
                s->unit = get_int(m, "unit");
            } else if (guess >= 0 && !guessed && laters == 0 && !walk_again &&
                       raw_key_is(raw, "object") && Later_Object::keeps(m)) {
                Later_Object l(m);
                if (l.err) {
                    later[laters++] = {false, l};
                    continue;
                }
                try {
                    s->attr_obj = attr_object_guess(s, nt_site_type_id(guess), l);
                    guessed_object = l;
                    guessed = true;
                } catch (const Malformed_File &) {
                    throw Site_Alone(); /* the walk may have ended */
                } catch (const Guess_Refused &) {
                    ok(l.obj.reset());
                    later[laters++] = {false, l};
                } catch (const Bad_File &) {
                    ok(l.obj.reset()); /* read again, and refused, in order */
                    later[laters++] = {false, l};
                }
            } else {
                member_in(key_of(field), m);
            }
        }
        req.check();
        if (nt_site_type_id(s->type) < 0)
            bad("site " + std::to_string(s->id) + " has an unknown kind");
        if (s->alias_obj && NT_SITE_IS_SUBNET(s->type))
            bad("site " + std::to_string(s->id) + " is a subnet and has aliases");
        if (mobile) {
            s->mobile_data = Kel_Alloc_Memory(sizeof(void *));
            if (!s->mobile_data) bad("out of memory");
        }
        bool has_object = false, has_subnet = false;
        auto object_in = [&](auto &&value) {
            if (s->attr_obj) obj_object_destroy(s->attr_obj);
            s->attr_obj = nullptr;
            s->attr_obj = attr_object_make(s, nt_site_type_id(s->type), value);
            has_object = true;
        };
        auto subnet_data_in = [&](auto take) {
            if (!NT_SITE_IS_SUBNET(s->type))
                bad("site " + std::to_string(s->id) + " and its subnet data disagree");
            if (!s->subnet_data && !(s->subnet_data = nt_subnet_data_alloc())) bad("out of memory");
            subnet_in(s->subnet_data, take(), s->id);
            has_subnet = true;
        };
        if (!walk_again) {
            if (guessed && s->type == guess) has_object = true;
            else if (guessed) object_in(guessed_object);
            for (int i = 0; i < laters; i++) {
                Later_Object &l = later[i].value;
                if (later[i].subnet) subnet_data_in([&] { return l.take(); });
                else object_in(l);
            }
        } else {
            ok(o.reset());
            for_each_member(o, [&](std::string_view k, od::value m) {
                if (key_is(k, "object")) object_in(m);
                else if (key_is(k, "subnet")) subnet_data_in([&] { return as_object(m); });
            });
        }
        if (!has_object) bad("member \"object\" is missing");
        if (NT_SITE_IS_SUBNET(s->type) != has_subnet)
            bad("site " + std::to_string(s->id) + " and its subnet data disagree");
        site_coords_check(s);
    } catch (...) {
        nt_site_dealloc(s);
        throw;
    }
    return s;
}

void ends_out(Json_Out &out, const NtT_Link *l) {
    out.begin_object();
    switch (l->type) {
    case NtC_Link_Simplex: {
        auto *e = static_cast<const NtT_Link_Simplex_End *>(l->end_data);
        out.int_member("dest", e->dest_site_id);
        out.int_member("src", e->src_site_id);
        break;
    }
    case NtC_Link_Duplex: {
        auto *e = static_cast<const NtT_Link_Duplex_End *>(l->end_data);
        out.int_member("a", e->a_site_id);
        out.int_member("b", e->b_site_id);
        break;
    }
    case NtC_Link_Bus:
        out.int_member("blank", static_cast<const NtT_Link_Bus_End *>(l->end_data)->blank);
        break;
    case NtC_Link_Tap: {
        auto *e = static_cast<const NtT_Link_Tap_End *>(l->end_data);
        out.int_member("bus", e->bus_id);
        out.int_member("seg", e->link_seg);
        out.int_member("site", e->site_id);
        break;
    }
    }
    out.end_object();
}

bool ends_stored(const NtT_Link *l) {
    return l->end_data && l->type >= NtC_Link_Simplex && l->type <= NtC_Link_Tap;
}

void *end_alloc(size_t size) {
    void *p = Kel_Alloc_Memory(size);
    if (!p) bad("out of memory");
    return p;
}

/* Reads the members of an end record: the int members named in keys
** into the fields ints, every one required but the optional ones. */
template <size_t N>
void ends_fields(od::value v, const char *const (&keys)[N], int *const (&ints)[N], bool optional) {
    od::object o = as_object(v);
    Required req(keys);
    for_each_member(o, [&](std::string_view k, od::value m) {
        req.seen(k);
        for (size_t i = 0; i < N; i++)
            if (k == keys[i]) {
                *ints[i] = get_int(m, keys[i]);
                return;
            }
        consume(m);
    });
    if (!optional) req.check();
}

void ends_in(NtT_Link *l, od::value v) {
    switch (l->type) {
    case NtC_Link_Simplex: {
        auto *e = static_cast<NtT_Link_Simplex_End *>(end_alloc(sizeof(NtT_Link_Simplex_End)));
        l->end_data = e;
        static const char *const keys[] = {"src", "dest"};
        ends_fields(v, keys, {&e->src_site_id, &e->dest_site_id}, false);
        break;
    }
    case NtC_Link_Duplex: {
        auto *e = static_cast<NtT_Link_Duplex_End *>(end_alloc(sizeof(NtT_Link_Duplex_End)));
        l->end_data = e;
        static const char *const keys[] = {"a", "b"};
        ends_fields(v, keys, {&e->a_site_id, &e->b_site_id}, false);
        break;
    }
    case NtC_Link_Bus: {
        auto *e = static_cast<NtT_Link_Bus_End *>(end_alloc(sizeof(NtT_Link_Bus_End)));
        l->end_data = e;
        static const char *const keys[] = {"blank"};
        ends_fields(v, keys, {&e->blank}, true);
        break;
    }
    case NtC_Link_Tap: {
        auto *e = static_cast<NtT_Link_Tap_End *>(end_alloc(sizeof(NtT_Link_Tap_End)));
        l->end_data = e;
        static const char *const keys[] = {"bus", "site", "seg"};
        ends_fields(v, keys, {&e->bus_id, &e->site_id, &e->link_seg}, false);
        break;
    }
    }
}

void link_out(Json_Out &out, const NtT_Link *l) {
    out.begin_object();
    if (ends_stored(l)) {
        out.key("ends");
        ends_out(out, l);
    }
    out.int_member("id", l->id);
    out.int_member("mark", l->mark);
    out.key("object");
    attr_object_out(out, l->attr_obj);
    out.int_member("parent", l->parent_id);
    out.key("path");
    out.begin_array();
    for (int i = 0; l->path && i < l->path->count; i++) {
        auto *c = static_cast<const NtT_Coord *>(l->path->items[i]);
        out.begin_array();
        out.dbl_value(c->x);
        out.dbl_value(c->y);
        out.dbl_value(c->z);
        out.end_array();
    }
    out.end_array();
    out.int_member("selected", l->selected);
    out.int_member("type", l->type);
    out.int_member("unit", l->unit);
    out.end_object();
}

void path_in(NtT_Link *l, od::value v) {
    for_each_element(as_array(v, "path"), [&](od::value pv) {
        od::array pa;
        if (!exact_array(pv, 3, pa)) bad("a path point is not three numbers");
        auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
        if (!c) bad("out of memory");
        if (Kel_Ll_Append_Tail(l->path, c) != 1) {
            Kel_Free_Memory(c);
            bad("out of memory");
        }
        double *xyz[3] = {&c->x, &c->y, &c->z};
        static const char *const what[3] = {"path x", "path y", "path z"};
        int i = 0;
        for_each_element(pa, [&](od::value n) {
            *xyz[i] = as_dbl(n, what[i]);
            i++;
        });
        if (!coord_ok(c->x) || !coord_ok(c->y) || !coord_ok(c->z))
            bad("link " + std::to_string(l->id) + ": a path point is not finite or beyond 1e9");
    });
}

NtT_Link *link_in(od::value lv) {
    od::object o = as_object(lv);
    NtT_Link *l = nt_link_alloc();
    if (!l) bad("out of memory");
    try {
        static const char *const keys[] = {"id", "parent", "type", "unit"};
        Required req(keys);
        for_each_member(o, [&](std::string_view k, od::value m) {
            req.seen(k);
            if (key_is(k, "id")) l->id = get_int(m, "id");
            else if (key_is(k, "parent")) l->parent_id = get_int(m, "parent");
            else if (key_is(k, "type")) l->type = get_int(m, "type");
            else if (key_is(k, "unit")) l->unit = get_int(m, "unit");
            else if (key_is(k, "selected")) l->selected = get_int(m, "selected");
            else if (key_is(k, "mark")) l->mark = get_int(m, "mark");
            else if (!key_is(k, "path") && !key_is(k, "ends") && !key_is(k, "object")) consume(m);
        });
        req.check();
        if (nt_link_type_id(l->type) < 0)
            bad("link " + std::to_string(l->id) + " has an unknown kind");
        ok(o.reset());
        bool has_path = false, has_ends = false, has_object = false;
        for_each_member(o, [&](std::string_view k, od::value m) {
            if (key_is(k, "path") && !has_path) {
                path_in(l, m);
                has_path = true;
            } else if (key_is(k, "ends") && !has_ends) {
                ends_in(l, m);
                has_ends = true;
            } else if (key_is(k, "object") && !has_object) {
                l->attr_obj = attr_object_make(l, nt_link_type_id(l->type), m);
                has_object = true;
            }
        });
        if (!has_path) bad("member \"path\" is missing");
        if (!has_ends) bad("link " + std::to_string(l->id) + " has no ends");
        if (!has_object) bad("member \"object\" is missing");
    } catch (...) {
        nt_link_dealloc(l);
        throw;
    }
    return l;
}

/* The ends the records name must be ends that can exist: in the link's
** own subnet, a tap on a bus (not on a duplex link, not on itself) at a
** segment its path has, a bus of two points or more, no link without a
** path, and no site and link of one id. */
void links_check(NtT_Model *model) {
    for (int i = 0; i < model->link_list->count; i++) {
        NtT_Link *l = static_cast<NtT_Link *>(model->link_list->items[i]);
        std::string who = "link " + std::to_string(l->id);
        if (nt_site_id_to_ptr(model, l->id))
            bad("a site and a link have the id " + std::to_string(l->id));
        if (l->path->count == 0) bad(who + " has no path");
        if (l->type == NtC_Link_Bus && l->path->count < 2)
            bad(who + " is a bus of fewer than two path points");
        auto same_subnet = [&](int parent_id) {
            if (parent_id != l->parent_id) bad("an end of " + who + " is in another subnet");
        };
        switch (l->type) {
        case NtC_Link_Simplex: {
            auto *e = static_cast<NtT_Link_Simplex_End *>(l->end_data);
            same_subnet(e->src_site->parent_id);
            same_subnet(e->dest_site->parent_id);
            break;
        }
        case NtC_Link_Duplex: {
            auto *e = static_cast<NtT_Link_Duplex_End *>(l->end_data);
            same_subnet(e->a_site->parent_id);
            same_subnet(e->b_site->parent_id);
            break;
        }
        case NtC_Link_Tap: {
            auto *e = static_cast<NtT_Link_Tap_End *>(l->end_data);
            if (e->bus->type != NtC_Link_Bus) bad(who + " taps a link that is no bus");
            same_subnet(e->site->parent_id);
            same_subnet(e->bus->parent_id);
            if (e->link_seg < 0 || e->link_seg > e->bus->path->count - 2)
                bad(who + " taps segment " + std::to_string(e->link_seg) +
                    ", which its bus does not have");
            break;
        }
        default: break;
        }
    }
}

void annot_out(Json_Out &out, const AnnotT_Obj *a) {
    bool line = a->type == AnnotC_Line && a->type_data;
    bool text = a->type == AnnotC_Text && a->type_data;
    out.begin_object();
    if (line) {
        auto *d = static_cast<const AnnotT_Line_Data *>(a->type_data);
        out.key("display");
        out.begin_array();
        out.int_value(d->display_word1);
        out.int_value(d->display_word2);
        out.end_array();
    }
    out.int_member("id", a->id);
    out.key("object");
    attr_object_out(out, a->objptr);
    if (line) {
        auto *d = static_cast<const AnnotT_Line_Data *>(a->type_data);
        out.key("points");
        out.begin_array();
        for (int i = 0; d->points && i < d->points->count; i++) {
            auto *p = static_cast<const AnnotT_Point *>(d->points->items[i]);
            out.begin_array();
            out.dbl_value(p->x);
            out.dbl_value(p->y);
            out.end_array();
        }
        out.end_array();
    }
    out.int_member("selection", a->selection_state);
    out.int_member("type", a->type);
    out.int_member("unit", a->unit);
    if (text) {
        out.int_member("width_set", static_cast<const AnnotT_Text_Data *>(a->type_data)->width_set);
    }
    out.end_object();
}

/* An array of exactly n elements, or the reason. */
od::array sized_array(od::value v, size_t n, const char *why) {
    od::array a;
    if (!exact_array(v, n, a)) bad(why);
    return a;
}

AnnotT_Obj *annot_in(od::value av) {
    od::object o = as_object(av);
    static const char *const keys[] = {"type", "id", "selection", "unit"};
    Required req(keys);
    int type = 0, id = 0, selection = 0, unit = 0, width_set = 0;
    for_each_member(o, [&](std::string_view k, od::value m) {
        req.seen(k);
        if (key_is(k, "type")) type = get_int(m, "type");
        else if (key_is(k, "id")) id = get_int(m, "id");
        else if (key_is(k, "selection")) selection = get_int(m, "selection");
        else if (key_is(k, "unit")) unit = get_int(m, "unit");
        else if (key_is(k, "width_set")) width_set = get_int(m, "width_set");
        else if (!key_is(k, "object") && !key_is(k, "display") && !key_is(k, "points")) consume(m);
    });
    req.check();
    if (type < AnnotC_Shape || type > AnnotC_Text) bad("an annotation has an unknown kind");
    AnnotT_Obj *a = annot_obj_create(type, id);
    if (!a) bad("an annotation cannot be created");
    try {
        a->selection_state = selection;
        a->unit = unit;
        ok(o.reset());
        bool has_object = false, has_points = false;
        if (type == AnnotC_Line) Annot_Line_Points_Clear(a);
        for_each_member(o, [&](std::string_view k, od::value m) {
            if (key_is(k, "object")) {
                if (a->objptr) attr_object_in(a->objptr, m);
                has_object = true;
            } else if (key_is(k, "display") && type == AnnotC_Line) {
                od::array disp = sized_array(m, 2, "a line's display words are wrong");
                auto *d = static_cast<AnnotT_Line_Data *>(a->type_data);
                int words[2], i = 0;
                for_each_element(disp,
                                 [&](od::value w) { words[i++] = get_int(w, "display word"); });
                if (d) {
                    d->display_word1 = words[0];
                    d->display_word2 = words[1];
                }
            } else if (key_is(k, "points") && type == AnnotC_Line) {
                has_points = true;
                for_each_element(as_array(m, "points"), [&](od::value pv) {
                    od::array p = sized_array(pv, 2, "a line point is not two numbers");
                    double xy[2];
                    int i = 0;
                    for_each_element(p, [&](od::value n) {
                        xy[i] = as_dbl(n, i == 0 ? "x" : "y");
                        i++;
                    });
                    if (Annot_Line_Point_Append(a, xy[0], xy[1]) != 1) bad("out of memory");
                });
            } else if (key_is(k, "display") || key_is(k, "points")) {
                consume(m);
            }
        });
        if (!has_object) bad("member \"object\" is missing");
        if (type == AnnotC_Line && !has_points) bad("member \"points\" is missing");
        if (type == AnnotC_Text && a->type_data)
            static_cast<AnnotT_Text_Data *>(a->type_data)->width_set = width_set;
    } catch (...) {
        Annot_Obj_Destroy(a);
        throw;
    }
    return a;
}

void *model_state_of(int slot, void *model) {
    auto *m = static_cast<NtT_Model *>(model);
    return m->client_states ? m->client_states[slot] : nullptr;
}

bool model_block_put(int slot, KelT_Pstate_Block *block, void *data) {
    auto *model = static_cast<NtT_Model *>(data);
    if (!model->state_blocks) model->state_blocks = Kel_Pstate_Pointers_Array_Alloc();
    if (!model->state_blocks || model->state_blocks[slot]) {
        Kel_Pstate_Block_Destroy(block);
        if (!model->state_blocks) bad("out of memory");
        return false;
    }
    model->state_blocks[slot] = block;
    return true;
}

/* ------------------------------------------------------------------------
** The document
*/
void model_out(Json_Out &out, NtT_Model *model) {
    out.begin_object();
    out.key("annotations");
    out.begin_array();
    for (int i = 0; model->annot_list && i < model->annot_list->count; i++)
        annot_out(out, static_cast<AnnotT_Obj *>(model->annot_list->items[i]));
    out.end_array();
    out.key("client_states");
    if (model->client_states) {
        states_out(out, model_state_of, model);
    } else {
        out.begin_array();
        out.end_array();
    }
    out.key("comments");
    text_list_out(out, static_cast<KelT_Textlist *>(model->comments));
    out.int_member("current_subnet", model->current_subnet);
    out.key("ext_files");
    text_list_out(out, model->ext_files);
    out.int_member("ext_fs_state", model->ext_fs_state);
    out.str_member("format", kFormat);
    out.key("keywords");
    text_list_out(out, model->keywords);
    out.key("link_refs");
    text_list_out(out, link_refs(model));
    out.key("links");
    out.begin_array();
    for (int i = 0; model->link_list && i < model->link_list->count; i++) {
        link_out(out, static_cast<NtT_Link *>(model->link_list->items[i]));
        out.drain();
    }
    out.end_array();
    out.key("map_refs");
    text_list_out(out, model->map_refs);
    out.str_member("name", model->name);
    out.int_member("next_id", model->next_id);
    out.key("node_refs");
    text_list_out(out, model->node_refs);
    out.key("orbit_refs");
    text_list_out(out, model->orbit_refs);
    out.key("pixel_bbox");
    out.begin_array();
    for (int i = 0; i < 4; i++) out.int_value(model->pixel_bbox[i]);
    out.end_array();
    out.key("pixel_origin");
    out.begin_array();
    for (int i = 0; i < 2; i++) out.int_value(model->pixel_origin[i]);
    out.end_array();
    out.key("process_refs");
    text_list_out(out, model->process_refs);
    out.key("sites");
    out.begin_array();
    for (int i = 0; model->site_list && i < model->site_list->count; i++) {
        site_out(out, static_cast<NtT_Site *>(model->site_list->items[i]));
        out.drain();
    }
    out.end_array();
    out.key("traj_refs");
    text_list_out(out, model->traj_refs);
    out.int_member("version", kVersion);
    out.end_object();
}

/* The format and version, looked for before anything else is read, so a
** foreign or newer file is named as such whatever else it holds. */
void header_check(od::object top) {
    bool format_ok = false, has_version = false;
    int version = 0;
    for_each_member(top, [&](std::string_view k, od::value m) {
        if (key_is(k, "format")) {
            std::string_view f;
            format_ok = m.get_string().get(f) == simdjson::SUCCESS && f == kFormat;
        } else if (key_is(k, "version")) {
            version = get_int(m, "version");
            has_version = true;
        }
    });
    if (!format_ok) bad("not a network model file");
    if (!has_version) bad("member \"version\" is missing");
    if (version < 1 || version > kVersion)
        bad("file version " + std::to_string(version) + " is not known to this program");
}

void model_members_in(NtT_Model *model, Reader &reader, od::object top, bool format_unchecked,
                      bool &format_seen, bool guesses);

/* The site record at start (in a padded text ending at end), read on its
** own, in order, after a guess ended the walk inside it: its refusal is
** the file's; a site read whole means the walk could have gone on, and
** the file is read again without guesses. */
[[noreturn]] void site_alone(const char *start, const char *end) {
    Reader alone(start, static_cast<size_t>(end - start), true);
    NtT_Site *s = site_in(alone.root("an object was expected"), -1);
    nt_site_dealloc(s);
    throw Read_Again();
}

/* The version a file states as the last member of its top-level object,
** read from the end of the text ("version": N, then "}"), or -1 when the
** text does not end so.  The writer puts it there, so a file of this
** program is walked once: its format is checked where it stands. */
int tail_version(const char *text, size_t size) {
    const char *p = text + size;
    auto space = [&] {
        while (p > text && (p[-1] == ' ' || p[-1] == '\t' || p[-1] == '\n' || p[-1] == '\r')) p--;
    };
    auto back = [&](char c) {
        space();
        if (p == text || p[-1] != c) return false;
        p--;
        return true;
    };
    if (!back('}')) return -1;
    space();
    const char *end = p;
    while (p > text && p[-1] >= '0' && p[-1] <= '9' && end - p < 9) p--;
    if (p == end || (p > text && p[-1] >= '0' && p[-1] <= '9')) return -1;
    int version = std::atoi(std::string(p, end).c_str());
    static const char kKey[] = "\"version\"";
    if (!back(':')) return -1;
    space();
    size_t n = sizeof kKey - 1;
    if (static_cast<size_t>(p - text) < n || std::memcmp(p - n, kKey, n) != 0) return -1;
    p -= n;
    return back(',') || back('{') ? version : -1;
}

void model_in(NtT_Model *model, Reader &reader, const char *text, size_t size, bool guesses) {
    int stated = tail_version(text, size);
    bool one_walk = stated >= 1 && stated <= kVersion;
    od::object top = reader.root("not a network model file");
    if (!one_walk) {
        header_check(top);
        top = reader.again();
    }
    bool format_ok = false;
    try {
        model_members_in(model, reader, top, one_walk, format_ok, guesses);
    } catch (const Read_Again &) {
        throw;
    } catch (...) {
        /* A refusal names a foreign or newer file as such first, as a
        ** header looked at before anything else would; once the format
        ** was read right (and the text behind it handed back) the header
        ** is known good. */
        if (one_walk && !format_ok) header_check(reader.again());
        throw;
    }
}

void model_members_in(NtT_Model *model, Reader &reader, od::object top, bool format_unchecked,
                      bool &format_seen, bool guesses) {
    if (nt_model_init(model) != 1) bad("out of memory");
    /* Behind a checked format the text walked is handed back as the
    ** large arrays are read (every 1,024 elements). */
    size_t walked = 0;
    auto release = [&] {
        if (format_seen && (++walked & 1023) == 0) reader.release_behind();
    };
    static const char *const keys[] = {"current_subnet", "sites", "links"};
    Required req(keys);
    int max_id = 0, next_id = 0;
    struct List_Member {
        const char *key;
        KelT_Textlist *list;
    } lists[] = {{"ext_files", model->ext_files},
                 {"process_refs", model->process_refs},
                 {"node_refs", model->node_refs},
                 {"link_refs", link_refs(model)},
                 {"map_refs", model->map_refs},
                 {"orbit_refs", model->orbit_refs},
                 {"traj_refs", model->traj_refs},
                 {"keywords", model->keywords},
                 {"comments", static_cast<KelT_Textlist *>(model->comments)}};
    for_each_member(top, [&](std::string_view k, od::value m) {
        req.seen(k);
        for (const List_Member &l : lists)
            if (k == l.key) return text_list_in(m, l.key, l.list);
        if (key_is(k, "format") && format_unchecked) {
            std::string_view f;
            if (m.get_string().get(f) != simdjson::SUCCESS || f != kFormat)
                bad("not a network model file");
            format_seen = true;
        } else if (key_is(k, "format") || key_is(k, "version")) {
            consume(m); /* checked before, or (the version) from the text's end */
        } else if (key_is(k, "current_subnet")) {
            model->current_subnet = get_int(m, "current_subnet");
        } else if (key_is(k, "ext_fs_state")) {
            model->ext_fs_state = get_int(m, "ext_fs_state");
        } else if (key_is(k, "next_id")) {
            next_id = get_int(m, "next_id");
        } else if (key_is(k, "pixel_bbox")) {
            od::array bb = sized_array(m, 4, "\"pixel_bbox\" is not four integers");
            int i = 0;
            for_each_element(
                bb, [&](od::value v) { model->pixel_bbox[i++] = get_int(v, "pixel_bbox"); });
        } else if (key_is(k, "pixel_origin")) {
            od::array po = sized_array(m, 2, "\"pixel_origin\" is not two integers");
            int i = 0;
            for_each_element(po, [&](od::value v) {
                int n = get_int(v, "pixel_origin");
                if (n < -32768 || n > 32767) bad("\"pixel_origin\" is out of range");
                model->pixel_origin[i++] = static_cast<short>(n);
            });
        } else if (key_is(k, "sites")) {
            int guess = -1; /* the kind of the site before, when guessing */
            for_each_element(as_array(m, "sites"), [&](od::value sv) {
                const char *start = sv.raw_json_token().data();
                NtT_Site *s = nullptr;
                try {
                    s = site_in(as_object(sv), guess);
                } catch (const Site_Alone &) {
                    site_alone(start, reader.end());
                }
                if (guesses) guess = s->type;
                if (objbase_site_insert_raw(model, s) != 1) {
                    nt_site_dealloc(s);
                    bad("out of memory");
                }
                max_id = std::max(max_id, s->id);
                release();
            });
            if (model->site_list->count == 0) bad("the file holds no top subnet");
        } else if (key_is(k, "links")) {
            for_each_element(as_array(m, "links"), [&](od::value lv) {
                NtT_Link *l = link_in(lv);
                if (objbase_link_insert_raw(model, l) != 1) {
                    nt_link_dealloc(l);
                    bad("out of memory");
                }
                max_id = std::max(max_id, l->id);
                release();
            });
        } else if (key_is(k, "annotations")) {
            for_each_element(as_array(m, "annotations"), [&](od::value av) {
                AnnotT_Obj *a = annot_in(av);
                if (Kel_Ll_Append_Tail(model->annot_list, a) != 1) {
                    Annot_Obj_Destroy(a);
                    bad("out of memory");
                }
            });
        } else if (key_is(k, "client_states")) {
            states_in(m, "client_states", model_block_put, model);
        } else {
            consume(m);
        }
    });
    reader.finish();
    if (format_unchecked && !format_seen) bad("not a network model file");
    req.check();
    std::string why;
    if (objbase_resolve(model, why) != 1) bad(why);
    links_check(model);
    if (!nt_site_id_to_ptr(model, model->current_subnet) ||
        !NT_SITE_IS_SUBNET(nt_site_id_to_ptr(model, model->current_subnet)->type))
        bad("the current subnet is not a subnet of the model");
    /* The next id is above every id, so an object of the highest int
    ** leaves no next id. */
    long long next = std::max<long long>(next_id, max_id + 1LL);
    if (next > INT32_MAX) bad("an object id leaves no next id");
    model->next_id = static_cast<int>(next);
}

} // namespace

/* ------------------------------------------------------------------------
** Entry points
*/
/* Writes the model's file text into out (which may drain it into a sink
** as it goes); false (with an error print) only when memory runs out:
** every value can be written. */
static bool model_text_out(NtT_Model *model, Json_Out &out) {
    try {
        model_out(out, model);
    } catch (const std::exception &e) {
        Kel_Error_Print(2, kProgram, "Unable to write the network model:", e.what(), nullptr);
        return false;
    }
    out.text() += '\n';
    return true;
}

/* The model's file text into text; false as for model_text_out. */
static bool model_text(NtT_Model *model, std::string &text) {
    Json_Out out('\t', 1);
    size_t sites = model->site_list ? static_cast<size_t>(model->site_list->count) : 0;
    size_t links = model->link_list ? static_cast<size_t>(model->link_list->count) : 0;
    out.text().reserve(4096 + 400 * sites + 500 * links);
    if (!model_text_out(model, out)) return false;
    text = std::move(out.text());
    return true;
}

/* A piece of the file text into the typed file being written. */
static bool piece_write(void *file, const char *text, size_t size) {
    return Kel_File_Write(static_cast<KelT_File *>(file), text, size) == 1;
}

extern "C" char *nt_model_file_text(NtT_Model *model, size_t *size_out) {
    if (size_out) *size_out = 0;
    std::string text;
    if (!model || !model_text(model, text)) return nullptr;
    return text_block(text, size_out);
}

/* Reads text into model; padded: as for yarjson::Reader.  0 (model
** empty, nothing printed but the notes counted in *notes) when the text is
** to be read again with guesses false. */
static int model_text_read(NtT_Model *model, const char *text, size_t size, const char *source,
                           bool padded, bool disposable, bool guesses, long *notes) {
    if (!model) return -1;
    long notes_before = notes_printed();
    std::string what = source ? source : "network model";
    const char *fault = nullptr; /* the parser's refusal goes after this */
    std::string reason;
    try {
        if (!text) bad("no text");
        Reader reader(text, size, padded, disposable);
        model_in(model, reader, text, size, guesses);
        return 1;
    } catch (const Read_Again &) {
        nt_model_free(model);
        nt_model_init(model);
        *notes = notes_printed() - notes_before;
        return 0;
    } catch (const Malformed_File &e) {
        fault = "the file is malformed or truncated:";
        reason = e.what();
    } catch (const std::exception &e) {
        reason = e.what();
    }
    nt_model_free(model);
    nt_model_init(model);
    std::string head = "Unable to read network model file " + what + ":";
    if (fault) Kel_Error_Print(2, kProgram, head.c_str(), fault, reason.c_str());
    else Kel_Error_Print(2, kProgram, head.c_str(), reason.c_str(), nullptr);
    return -1;
}

/* A second read in order, past the notes the first printed. */
static int model_text_read_again(NtT_Model *model, const char *text, size_t size,
                                 const char *source, bool padded, bool disposable, long notes) {
    notes_mute(notes);
    long unused = 0;
    int rc = model_text_read(model, text, size, source, padded, disposable, false, &unused);
    notes_mute(0);
    return rc;
}

extern "C" int nt_model_file_text_read(NtT_Model *model, const char *text, size_t size,
                                       const char *source) {
    long notes = 0;
    int rc = model_text_read(model, text, size, source, false, false, true, &notes);
    if (rc == 0) rc = model_text_read_again(model, text, size, source, false, false, notes);
    return rc;
}

extern "C" int nt_model_read_file(NtT_Model *model, const char *name, int lock_flag) {
    if (!model || !name) return -1;
    nt_model_free(model);
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(NTC_MODEL_FILE_KIND, name, &size);
    if (!text) { /* the OS layer said why */
        nt_model_init(model);
        return -1;
    }
    /* A padded block, freed after the read; read anew when the read is to
    ** be made again (the first handed its pages back). */
    long notes = 0;
    int rc = model_text_read(model, text, size, name, true, true, true, &notes);
    Kel_Free_Memory(text);
    if (rc == 0) {
        text = Kel_Tfile_Read_Text(NTC_MODEL_FILE_KIND, name, &size);
        rc = text ? model_text_read_again(model, text, size, name, true, true, notes) : -1;
        Kel_Free_Memory(text);
    }
    if (rc != 1) return -1;
    yarnet::model_file_adopt(NTC_MODEL_FILE_KIND, name, lock_flag, model->name, sizeof model->name,
                             &model->locked);
    return 1;
}

extern "C" int nt_model_write_file(NtT_Model *model) {
    /* Through the atomic typed-file write in pieces of about a megabyte:
    ** the text never stands whole beside the model, and a write that fails
    ** on the way leaves the old file as it was. */
    if (!model) return -1;
    KelT_File *file =
        Kel_Tfile_Open(KELC_TFILE_WRITE, NTC_MODEL_FILE_KIND, model->name, &model->locked, 0);
    if (!file) return -1;
    Json_Out out('\t', 1);
    constexpr size_t kPiece = 1 << 20;
    out.text().reserve(kPiece + 65536);
    out.sink_set(piece_write, file, kPiece);
    if (!model_text_out(model, out) || !out.drain(true)) {
        Kel_File_Abort(file);
        return -1;
    }
    return Kel_File_Close(file);
}

namespace yarnet {
void model_file_adopt(int kind, const char *name, int lock_flag, char *name_out, size_t name_size,
                      int *locked) {
    snprintf(name_out, name_size, "%s", name);
    if (lock_flag == 1 && Kel_Tfile_Lock(kind, name, locked) != 1) *locked = 0;
}

int model_file_put(int kind, const char *name, const std::string &text, int *locked) {
    return Kel_Tfile_Write(kind, name, text.data(), text.size(), locked) == 1 ? 1 : -1;
}
} // namespace yarnet
