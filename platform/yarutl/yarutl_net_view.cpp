/*
** Model utilities, network section: subnet extents and free-standing map
** views, unit names, the grid style names, hierarchical name look-ups and
** the refresh of the selected objects' derived attributes.
*/
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "yarutl.h"

/* ------------------------------------------------------------------------
** Extents and views
*/
static double attr_or(ObjT_Object *obj, const char *name, double dflt) {
    // Every result of obj_attr_get other than 1 gives dflt, whatever v holds by then, so callers
    // need no check of their own for a null object or a missing attribute.
    double v = dflt;
    return obj && obj_attr_get(nullptr, obj, name, &v) == 1 ? v : dflt;
}

// Both ends count as inside: exactly plus or minus NTC_COORD_LIMIT gives 1, while a NaN or an
// infinity gives 0.
extern "C" int nt_coord_within_limit(double v) {
    return isfinite(v) && fabs(v) <= NTC_COORD_LIMIT ? 1 : 0;
}

// Infinities go to the bound of their sign. A NaN comes out as -NTC_COORD_LIMIT, because the inner
// fmax has replaced it before fmin runs.
extern "C" double nt_coord_bounded(double v) {
    return fmin(fmax(v, -NTC_COORD_LIMIT), NTC_COORD_LIMIT); /* fmax takes the bound for a NaN */
}

// Moves the view's minimum corner 5000 / resolution units away from (ox, oy), against the
// direction of each axis. With ox 100 and resolution 10, x_dir 1 gives minx_x -400 and x_dir -1
// gives 600.
extern "C" void nt_map_view_anchor_bounded(NtT_Map_View *view, int x_dir, int y_dir, double ox,
                                          double oy) {
    if (!view) return;
    // The negated test also catches a NaN, which a plain less-than would let through. It has to
    // come before the two divisions by the resolution.
    if (!(view->resolution >= NTC_VIEW_RES_LEAST)) view->resolution = NTC_VIEW_RES_LEAST;
    view->minx_x = nt_coord_bounded(ox - 5000.0 / (x_dir * view->resolution));
    view->minx_y = nt_coord_bounded(oy - 5000.0 / (y_dir * view->resolution));
    view->sbar_x = 0.5;
    view->sbar_y = 0.5;
}

// The corners are written only when all the pointers but parent_snd are given; on the early return
// they keep what the caller had in them. A null parent_snd marks the top subnet, whose stored
// position is ignored.
extern "C" void nt_coord_subnet_extent_calc(NtT_Subnet_Data *parent_snd, NtT_Site *subnet,
                                            NtT_Coord *min_corner, NtT_Coord *max_corner) {
    if (!subnet || !subnet->subnet_data || !min_corner || !max_corner) return;
    NtT_Subnet_Data *d = subnet->subnet_data;
    double x = attr_or(subnet->attr_obj, "x position", 0.0);
    double y = attr_or(subnet->attr_obj, "y position", 0.0);
    double xs = attr_or(subnet->attr_obj, "x span", 0.0);
    double ys = attr_or(subnet->attr_obj, "y span", 0.0);
    if (!parent_snd) { /* the top subnet: centred on the origin */
        x = 0.0;
        y = 0.0;
        // A top subnet in degrees without a span covers the whole globe: x from -180 to 180 and y
        // from 90 to -90. In the other units a zero span stays zero and both corners fall on the
        // origin.
        if (d->unit == NtC_Unit_Degrees) {
            if (xs <= 0) xs = 360.0;
            if (ys <= 0) ys = 180.0;
        }
    } else if (parent_snd->unit != d->unit) {
        /* Another unit than the parent's: the span converted, centred on
        ** the subnet's own origin. */
        double x1, y1, z1, x2, y2, z2;
        // Two opposite corners of the rectangle are converted with the subnet's centre as the
        // origin. Only the distance between the results is used, and fabs makes it independent of
        // which way an axis runs in either unit.
        nt_unit_convert(parent_snd->unit, x - xs / 2, y + ys / 2, 0, x, y, 0, d->unit, &x1, &y1,
                        &z1, 0, 0, 0);
        nt_unit_convert(parent_snd->unit, x + xs / 2, y - ys / 2, 0, x, y, 0, d->unit, &x2, &y2,
                        &z2, 0, 0, 0);
        xs = fabs(x2 - x1);
        ys = fabs(y2 - y1);
        x = 0.0;
        y = 0.0;
    }
    // In degrees y grows upwards, so the minimum corner holds the larger y: a centre at y 10 with
    // span 4 gives 12 for min_corner and 8 for max_corner. In the other units the same numbers
    // give 8 and 12.
    int ydir = d->unit == NtC_Unit_Degrees ? -1 : 1;
    *min_corner = NtT_Coord{x - xs / 2, y - ydir * ys / 2, 0};
    *max_corner = NtT_Coord{x + xs / 2, y + ydir * ys / 2, 0};
    // For example x 175 with span 20 runs from 165 to 185, and 185 becomes -175. Callers must
    // therefore not assume min_corner->x <= max_corner->x. The top subnet is left out of this.
    if (d->unit == NtC_Unit_Degrees && parent_snd) {
        /* Longitudes past the 180 meridian come round from the other side:
        ** an extent across it has its west edge above its east edge. */
        if (min_corner->x < -180) min_corner->x += 360;
        if (max_corner->x > 180) max_corner->x -= 360;
    }
}

// No field is set here; nt_map_view_init fills the block and nt_map_view_dealloc gives it back.
extern "C" NtT_Map_View *nt_map_view_alloc(void) {
    return static_cast<NtT_Map_View *>(Kel_Alloc_Memory(sizeof(NtT_Map_View)));
}

extern "C" void nt_map_view_dealloc(NtT_Map_View *view) { Kel_Free_Memory(view); }

// The values are stored as given, without the bounds that nt_map_view_anchor_bounded applies. The
// initializer goes by field position, and the scroll bar pair comes last in the parameters but
// before grid_step in the record, so a change of the field order must be followed here.
extern "C" void nt_map_view_init(NtT_Map_View *view, double minx_x, double minx_y, double grid_step,
                                 double resolution, int grid_style, int grid_color, double sbar_x,
                                 double sbar_y) {
    if (!view) return;
    *view =
        NtT_Map_View{minx_x, minx_y, sbar_x, sbar_y, grid_step, resolution, grid_style, grid_color};
}

/* ------------------------------------------------------------------------
** Unit and grid style names
*/
static const char *const kUnitNames[NTC_UNIT_COUNT] = {"degrees", "meters", "kilometers", "feet",
                                                       "miles"};
// Indexed by the same unit number as kUnitNames, so a new unit needs an entry at the same place in
// both tables.
static const char *const kUnitSymbols[NTC_UNIT_COUNT] = {"deg", "m", "km", "ft", "mi"};

extern "C" const char *const NtI_Grid_Style_Names[NTC_GRID_STYLE_COUNT] = {"none", "dotted",
                                                                           "solid"};

// An unknown unit gives an empty text and not null, so the result can be printed or compared
// without a check.
extern "C" const char *nt_unit_index_to_name(int unit) {
    return unit >= 0 && unit < NTC_UNIT_COUNT ? kUnitNames[unit] : "";
}

extern "C" const char *nt_unit_index_to_symbol(int unit) {
    return unit >= 0 && unit < NTC_UNIT_COUNT ? kUnitSymbols[unit] : "";
}

// The match is exact and on the full names only: "kilometers" gives 2, while "km" or "Kilometers"
// gives -1, as does a null name.
extern "C" int nt_unit_name_to_index(const char *name) {
    for (int i = 0; name && i < NTC_UNIT_COUNT; i++)
        if (strcmp(name, kUnitNames[i]) == 0) return i;
    return -1;
}

/* ------------------------------------------------------------------------
** Hierarchical names
*/
namespace {
// Cuts at every dot and keeps empty parts, so "a..b" gives "a", "" and "b". The result has at
// least one part: an empty or null name gives a single empty one.
std::vector<std::string> name_parts(const char *name) {
    std::vector<std::string> parts;
    std::string s = name ? name : "";
    size_t start = 0;
    for (;;) {
        size_t dot = s.find('.', start);
        parts.push_back(
            s.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

std::string name_of(ObjT_Object *obj) {
    char text[OBJC_TEXT_SIZE];
    nt_object_name_get(obj, text);
    return text;
}

/* What a name resolves to: the site or link reached, then the compound
** attributes and rows below it. */
struct Resolved {
    // When found is true, one of site and link is set and the other is null. The pointers are
    // borrowed from the model.
    NtT_Site *site = nullptr;
    NtT_Link *link = nullptr;
    std::vector<ObjT_Attr *> comps;
    // The deepest object reached: the last row when comps is not empty, otherwise the attribute
    // object of the site or link.
    ObjT_Object *obj = nullptr;
    std::string missing;
    bool found = false;
};

// Starts at item 1 because item 0 is the top subnet, where resolve begins its walk. Among sites of
// the same name under one parent, the first in list order wins.
NtT_Site *child_site(NtT_Model *m, int parent, const std::string &n) {
    for (int i = 1; m->site_list && i < m->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
        if (s->parent_id == parent && name_of(s->attr_obj) == n) return s;
    }
    return nullptr;
}

NtT_Link *child_link(NtT_Model *m, int parent, const std::string &n) {
    for (int i = 0; m->link_list && i < m->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(m->link_list->items[i]);
        if (l->parent_id == parent && name_of(l->attr_obj) == n) return l;
    }
    return nullptr;
}

/* "name [n]": the compound attribute's name and its row. */
bool row_part(const std::string &part, std::string &attr, int &row) {
    // The last " [" is taken, so "a [1] [2]" means row 2 of an attribute named "a [1]".
    size_t open = part.rfind(" [");
    if (open == std::string::npos || part.empty() || part.back() != ']') return false;
    std::string digits = part.substr(open + 2, part.size() - open - 3);
    // Nine digits at most keep the value below 2147483647, so std::stoi cannot throw out of range
    // for a 32-bit int.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    attr = part.substr(0, open);
    row = std::stoi(digits);
    return true;
}

// Walks down in two stages: first through sites and links by parent id, then through compound rows
// by "name [n]" parts. On failure found stays false although site, link or comps may already be
// filled, so callers have to test found first.
Resolved resolve(NtT_Model *m, const char *name) {
    Resolved r;
    if (!m || !m->site_list || m->site_list->count == 0 || !name) {
        r.missing = name ? name : "";
        return r;
    }
    auto *top = static_cast<NtT_Site *>(m->site_list->items[0]);
    std::vector<std::string> parts = name_parts(name);
    size_t i = 0;
    NtT_Site *sub = top;
    // The whole name is compared before any cutting, so a top subnet with a dot in its name still
    // matches. Setting i to the end skips both loops.
    if (name_of(top->attr_obj) == name) {
        r.site = top;
        i = parts.size();
    }
    // The descent goes on only below subnets. In "west.gw.channel [0]", with west a subnet and gw
    // a plain site, it stops after gw and leaves "channel [0]" to the row loop.
    for (; i < parts.size() && !r.link && (!r.site || NT_SITE_IS_SUBNET(r.site->type)); i++) {
        if (r.site) sub = r.site;
        NtT_Site *s = child_site(m, sub->id, parts[i]);
        NtT_Link *l = s ? nullptr : child_link(m, sub->id, parts[i]);
        if (!s && !l) {
            if (r.site) break; /* may be a compound row of the subnet */
            r.missing = parts[i];
            return r;
        }
        // Both are assigned, so reaching a link below a subnet clears the subnet from site. A site
        // hides a link of the same name.
        r.site = s;
        r.link = l;
    }
    if (!r.site && !r.link) {
        r.missing = name;
        return r;
    }
    r.obj = r.link ? r.link->attr_obj : r.site->attr_obj;
    // Each part goes one compound level deeper, since the row just found becomes the object in
    // which the next attribute is looked up.
    for (; i < parts.size(); i++) {
        std::string attr_name;
        int row = 0;
        ObjT_Attr *attr = nullptr;
        if (!row_part(parts[i], attr_name, row) ||
            obj_attr_obtain_by_name(r.obj, attr_name.c_str(), &attr) != 1 || !attr || !attr->def ||
            !attr->def->props || attr->def->props->type != AttrC_Compound) {
            r.missing = parts[i];
            return r;
        }
        ObjT_Object *row_obj = obj_comp_attr_row_get(attr, row);
        if (!row_obj) {
            r.missing = parts[i];
            return r;
        }
        r.comps.push_back(attr);
        r.obj = row_obj;
    }
    r.found = true;
    return r;
}
} // namespace

// Accepts sites only. A name that leads to a link or a compound row gives null, with the whole
// name in missing; one that fails on the way gives the part that failed. The buffer behind missing
// must hold 1024 bytes.
extern "C" NtT_Site *nt_tree_full_name_parse(NtT_Model *model, const char *name, char *missing) {
    Resolved r = resolve(model, name);
    if (r.found && r.comps.empty() && r.site) return r.site;
    if (missing) {
        std::string what = r.found ? std::string(name) : r.missing;
        snprintf(missing, 1024, "%s", what.c_str());
    }
    return nullptr;
}

// A level count of 0 stands both for a site or link itself and for a name not found; only the null
// result tells them apart.
extern "C" ObjT_Object *nt_tree_full_name_obj_find(NtT_Model *model, const char *name,
                                                   int *comp_levels, int) {
    Resolved r = resolve(model, name);
    if (comp_levels) *comp_levels = r.found ? static_cast<int>(r.comps.size()) : 0;
    return r.found ? r.obj : nullptr;
}

extern "C" int nt_tree_full_name_find(NtT_Model *model, const KelT_Textlist *name_parts,
                                      NtT_Site **site, NtT_Link **link) {
    if (site) *site = nullptr;
    if (link) *link = nullptr;
    if (!model || !name_parts) return 0;
    // The lines are joined with dots and cut again by resolve, so a line "west.gw" counts as two
    // levels.
    std::string name;
    for (int i = 0; i < Kel_Textlist_Count(name_parts); i++)
        name += (i ? "." : "") + std::string(Kel_Textlist_Line_Get(name_parts, i));
    Resolved r = resolve(model, name.c_str());
    /* Results files name their objects from the top subnet ("top.west.gw"). */
    const std::string top_name =
        model->site_list && model->site_list->count > 0
            ? name_of(static_cast<NtT_Site *>(model->site_list->items[0])->attr_obj) + "."
            : std::string();
    // The second try comes only after the first has failed, so a child that bears the top subnet's
    // own name still wins. "top.west.gw" is then looked up as "west.gw".
    if ((!r.found || !r.comps.empty()) && !top_name.empty() && name.rfind(top_name, 0) == 0)
        r = resolve(model, name.substr(top_name.size()).c_str());
    /* The top subnet lies in no subnet: there is nothing to go to. */
    if (!r.found || !r.comps.empty() || (!r.link && r.site && r.site->parent_id < 0)) return 0;
    if (r.link) {
        if (link) *link = r.link;
    } else if (site) {
        *site = r.site;
    }
    return 1;
}

// Gives the number of compound levels, 0 for a site or link itself and -1 for a name not found.
// The attributes are added outermost first, after whatever the list already holds.
extern "C" int nt_tree_full_name_comp_attrs_find(NtT_Model *model, const char *name,
                                                 KelT_Ll_Desc *attrs) {
    Resolved r = resolve(model, name);
    if (!r.found) return -1;
    for (ObjT_Attr *a : r.comps)
        if (attrs) Kel_Ll_Append_Tail(attrs, a);
    return static_cast<int>(r.comps.size());
}

/* ------------------------------------------------------------------------
** Derived attributes of the selection
*/
extern "C" void nt_attr_all_selected_objs_update(NtT_Model *model) {
    if (!model || !model->site_list) return;
    // The objects are gathered before the first update because the progress procedure is told the
    // total first; after that it gets -1 for each object done.
    std::vector<ObjT_Object *> objs;
    for (int i = 0; i < model->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (s->selected == 1) objs.push_back(s->attr_obj);
    }
    for (int i = 0; model->link_list && i < model->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(model->link_list->items[i]);
        if (l->selected == 1) objs.push_back(l->attr_obj);
    }
    if (model->progress_proc)
        model->progress_proc(model->progress_data, static_cast<int>(objs.size()));
    for (ObjT_Object *o : objs) {
        obj_attrlist_pubrefs_update(o); /* the derived values of this library */
        if (model->progress_proc) model->progress_proc(model->progress_data, -1);
    }
}
