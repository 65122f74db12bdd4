/*
** Placing nodes and subnets on the canvas: the subnet tools, the location
** callback with its checks, the creation of a site with its unit, scale
** and grid, and the position checks that tell whether a point, a range or
** a link's path lies within a subnet's extent.
*/
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "nt_int.h"
#include "zor.h"

// The outline the subnet tools drag, 32 by 32 pixels, the size nt_site_locate_repeat also falls
// back to when it finds no icon.
HuxT_Rect NtI_Site_Rect = {0, 0, 32, 32};

/* ========================================================================
** Placement requests
*/
namespace {
// What is to be placed, carried in a toolkit state while the user points. It holds borrowed
// pointers only: the strings and definitions must live until the location callback has run, and
// longer while placements repeat.
struct Request {
    int kind = 0;
    const char *icon = nullptr;
    const char *model = nullptr;
    // The attribute definitions the new object is created from; count is their number.
    AttrT_Def *defs = nullptr;
    int count = 0;
    // The palette a node model was taken from; null for the subnet tools.
    HuxT_Dbox *palette = nullptr;
    const char *doc = nullptr;
    const char *tooltip = nullptr;
};

// The counterpart of request_load: a new field needs its own word and a line in both. The words
// are plain void pointers, so const is cast away here and given back on loading.
void request_store(HuxT_State *st, const Request &r) {
    st->word[NtC_Req_Kind] = reinterpret_cast<void *>(static_cast<intptr_t>(r.kind));
    st->word[NtC_Req_Icon] = const_cast<char *>(r.icon);
    st->word[NtC_Req_Model] = const_cast<char *>(r.model);
    st->word[NtC_Req_Defs] = r.defs;
    st->word[NtC_Req_Count] = reinterpret_cast<void *>(static_cast<intptr_t>(r.count));
    st->word[NtC_Req_Palette] = r.palette;
    st->word[NtC_Req_Doc] = const_cast<char *>(r.doc);
    st->word[NtC_Req_Tooltip] = const_cast<char *>(r.tooltip);
}

Request request_load(const HuxT_State *st) {
    Request r;
    r.kind = static_cast<int>(reinterpret_cast<intptr_t>(st->word[NtC_Req_Kind]));
    r.icon = static_cast<const char *>(st->word[NtC_Req_Icon]);
    r.model = static_cast<const char *>(st->word[NtC_Req_Model]);
    r.defs = static_cast<AttrT_Def *>(st->word[NtC_Req_Defs]);
    r.count = static_cast<int>(reinterpret_cast<intptr_t>(st->word[NtC_Req_Count]));
    r.palette = static_cast<HuxT_Dbox *>(st->word[NtC_Req_Palette]);
    r.doc = static_cast<const char *>(st->word[NtC_Req_Doc]);
    r.tooltip = static_cast<const char *>(st->word[NtC_Req_Tooltip]);
    return r;
}

int snap_flag() { return ZorE_No_Snap ? 0 : 1; }

/* Pushes the request and asks the toolkit for a location of rect's size. */
void location_ask(const Request &r, HuxT_Rect *rect) {
    // The state goes on the stack before the toolkit is asked, because nt_site_locate reads its
    // request from the top state. Without a state no location is asked for.
    HuxT_State *st = Hux_Alloc_State();
    if (!st) return;
    request_store(st, r);
    int snap = snap_flag();
    Hux_Locate_Rect(nt_site_locate, "Select Location", rect, Hux_Color_Tool_Fg_Get(snap, 3), snap,
                    3);
}

/* The subnet tools: kind, icon, object table row, doc file and tooltip. */
void subnet_tool(int kind, const char *icon, const char *doc, const char *tooltip) {
    Request r;
    r.kind = kind;
    r.icon = icon;
    // Definitions and count must come from the same row. Model and palette keep their null
    // defaults.
    int row = nt_site_type_id(kind);
    r.defs = obj_attr_def_array_get(row);
    r.count = obj_attr_def_count_get(row);
    r.doc = doc;
    r.tooltip = tooltip;
    location_ask(r, &NtI_Site_Rect);
}

void memory_error() {
    Hux_Msg(2, "Insufficient memory to create object.", "Operation canceled.", nullptr);
}
} // namespace

// Static storage, as the pointer to the name stays in the request across the whole series of
// placements.
static const char subnet_fix_icon_name[] = "subnet";
static const char subnet_mob_icon_name[] = "subnet (mobile)";
static const char subnet_sat_icon_name[] = "subnet (satellite)";

extern "C" void nt_create_subnet_fix(void) {
    KEL_FN("nt_create_subnet_fix");
    subnet_tool(NtC_Site_Fixed_Subnet, subnet_fix_icon_name, "nt_fixed_subnet", "fixed subnet");
}

extern "C" void nt_create_subnet_mob(void) {
    KEL_FN("nt_create_subnet_mob");
    subnet_tool(NtC_Site_Mobile_Subnet, subnet_mob_icon_name, "nt_mobile_subnet", "mobile subnet");
}

extern "C" void nt_create_subnet_sat(void) {
    KEL_FN("nt_create_subnet_sat");
    subnet_tool(NtC_Site_Sat_Subnet, subnet_sat_icon_name, "nt_satellite_subnet",
                "satellite subnet");
}

extern "C" void nt_site_locate_repeat(int site_type, const char *icon_name, const char *doc_file,
                                      const char *tooltip, const char *model_name,
                                      AttrT_Def *attr_def_ptr, int attr_count,
                                      HuxT_Dbox *src_browser_dbox_ptr) {
    KEL_FN("nt_site_locate_repeat");
    // This ends a series: nt_site_locate calls here after each placed site, and no further
    // location is asked once the create mode is no longer 1.
    if (Hux_Create_Mode() != 1) return;
    // Filled in the order of Request's fields, which differs from that of the parameters: the
    // model comes before the definitions, the doc file after the palette.
    Request r{site_type, icon_name, model_name, attr_def_ptr, attr_count, src_browser_dbox_ptr,
              doc_file,  tooltip};
    static HuxT_Rect rect; /* the toolkit copies it; kept for its life anyway */
    HuxT_Icon *icon = Hux_Find_Icon(icon_name, 1);
    // The dragged box has the icon's size, or 32 by 32 when no such icon is found.
    rect = HuxT_Rect{0, 0, static_cast<short>(icon ? icon->width : 32),
                     static_cast<short>(icon ? icon->height : 32)};
    location_ask(r, &rect);
}

/* ========================================================================
** The location callback
*/
/* What lies under the pointer: an object palette dialog, the editor's
** work area (the visible canvas), or anything else. */
enum class Under { Palette, Workarea, Other };

static Under tool_hit_test(const HuxT_Point &p, HuxT_Dbox **palette) {
    *palette = NtI_Browser_Dbox_Type ? Hux_Dbox_Find_Client_Type_Novirt(p, NtI_Browser_Dbox_Type)
                                     : nullptr;
    // The palette is tested first because a dialog may lie over the canvas, where the point would
    // be inside the canvas box as well.
    if (*palette) return Under::Palette;
    HuxT_Bbox canvas;
    Hux_Tool_Box(&canvas);
    return in_bbox(&p, &canvas) ? Under::Workarea : Under::Other;
}

extern "C" void nt_site_locate(void) {
    KEL_FN("nt_site_locate");
    HuxT_State *st = Hux_State_Ptr();
    if (!st) return;
    // Read before the state is given up on the next line. Popping this early means that no return
    // below leaves the request on the stack; a repeat pushes a fresh one.
    Request r = request_load(st);
    Hux_Dealloc_State();
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = nt_current_subnet(m);
    if (!sub || !sub->subnet_data) return;
    HuxT_Point at = Hux_Point;

    HuxT_Dbox *palette = nullptr;
    Under under = tool_hit_test(at, &palette);
    // Only a node model that came from a palette can be added to one, and only while the palette
    // under the pointer is being configured. A drop on any other palette falls through to the
    // workspace message below.
    if (!NT_SITE_IS_SUBNET(r.kind) && r.palette && under == Under::Palette &&
        nt_browser_config_mode_get(palette)) {
        /* A node model dropped on a palette being configured joins its
        ** list; nothing is placed and the series ends. */
        if (nt_browser_configure_add(palette, r.model, 7) == 1) Hux_Dbox_Refresh_Force(r.palette);
        return;
    }
    if (under != Under::Workarea) {
        Hux_Msg(2, "Sites must be placed in the workspace.", "Operation canceled.", nullptr);
        return;
    }
    double x = 0, y = 0;
    // The point is checked before a name is taken or anything is made, so a refusal here has
    // nothing to undo.
    nt_virtual_to_unit_prec(sub->subnet_data, &at, &x, &y);
    if (nt_site_position_verify(sub, x, y) == -1) {
        nt_site_position_error("Site must be within subnet bounds.");
        return;
    }
    double x1, y1, x2, y2;
    nt_visible_dimensions(m, sub->subnet_data, &x1, &y1, &x2, &y2);
    // A new subnet spans a tenth of the visible area each way: a view of 1000 by 600 units gives
    // 100 by 60. nt_site_locate_core uses the spans for subnets only, though the check below
    // applies to nodes too.
    double x_span = (x2 - x1) / 10, y_span = (y2 - y1) / 10;
    if (x_span < 2e-14 || y_span < 2e-14) {
        nt_site_span_error("Subnet span too small, must be greater than 1.0E-15");
        return;
    }
    char name[OBJC_TEXT_SIZE];
    nt_site_new_name(r.kind, name);
    NtT_Site *site = nullptr;
    // Refusals inside the core release the site themselves, so there is nothing to clean up here.
    if (nt_site_locate_core(r.kind, r.defs, r.count, r.model, r.icon, r.doc, r.tooltip, name, x, y,
                            x_span, y_span, &site) != 1)
        return;

    HuxT_Bbox box;
    if (NT_SITE_IS_SUBNET(r.kind)) {
        nt_net_extent_pixel_bbox_compute(sub->subnet_data, site, &box);
        box.y2 += 10; /* room for the name below the extent */
    } else {
        // Despite its name the field holds the icon itself, not a string.
        auto *icon = static_cast<HuxT_Icon *>(site->icon_name);
        // The box is centred on the pointer with 5 pixels to spare and 15 below for the name. A 32
        // by 32 icon at (100, 100) gives 79 to 121 across and 79 to 131 down.
        int w = icon ? icon->width / 2 : 0, h = icon ? icon->height / 2 : 0;
        box = HuxT_Bbox{at.x - w - 5, at.y - h - 5, at.x + w + 5, at.y + h + 15};
    }
    // Hide and show take the same box and enclose the drawing, so the box has to cover all that is
    // drawn.
    Hux_Sensarea_Overlap_Hide(&box);
    nt_site_draw(m, sub->subnet_data, site, &NtI_Org, 1);
    Hux_Sensarea_Overlap_Show(&box);
    nt_model_unsave();
    // Asks for the next location with the same request, so one choice of a tool can place many
    // sites.
    nt_site_locate_repeat(r.kind, r.icon, r.doc, r.tooltip, r.model, r.defs, r.count, r.palette);
}

/* ========================================================================
** Creation
*/
/* The integer part of an attribute's numeric default (0 when it has none). */
static int default_int(ObjT_Object *obj, const char *name) {
    // Each link from attribute to definition to numeric data may be absent, and a special value
    // marks a missing default; all of these give 0. The cast drops the fraction, so 2.9 gives 2.
    ObjT_Attr *attr = nullptr;
    if (obj_attr_obtain_by_name(obj, name, &attr) != 1 || !attr || !attr->def || !attr->def->sdef ||
        attr->def->sdef->default_value == AttrC_None_Dbl)
        return 0;
    return static_cast<int>(attr->def->sdef->default_value);
}

/* 50 pixels in units, rounded to one significant digit. */
static double grid_step_of(double resolution) {
    double step = 50 / resolution;
    // The negated test also catches NaN, and isfinite a division by a zero resolution. Neither
    // loop below would end for an infinite or a zero step.
    if (!(step > 0) || !isfinite(step)) return 1;
    // At 0.12 pixels per unit the step is about 416.7: the loops leave 4.167 with a shift of 2,
    // which rounds to 4 and gives 400. At 200 pixels per unit, 0.25 becomes 2.5 with a shift of
    // -1.
    int shift = 0; /* powers of ten taken out */
    while (step >= 10) step /= 10, shift++;
    while (step < 1) step *= 10, shift--;
    return Kel_Round_Double(step) * Kel_Pow(10, shift);
}

/* Unit, resolution and grid step of a new subnet in parent; false when
** the parent has no view. */
static bool subnet_scale(NtT_Site *parent, int kind, double x, double y, double xs, double ys,
                         int *unit, double *res, double *grid) {
    NtT_Subnet_Data *pd = parent->subnet_data;
    NtT_Map_View *pv = nt_subnet_map_view(pd);
    if (!pv) return false;
    double w = Hux_Tool_Width() - 2, h = Hux_Tool_Height() - 2;
    // The parent's unit is kept here. Resolution is pixels per unit, and the smaller ratio lets
    // both spans fit: 798 by 598 pixels for 100 by 60 units give 7.98 and about 9.97, so 7.98 is
    // taken. The grid is a tenth of the parent's.
    if (kind == NtC_Site_Fixed_Subnet || pd->unit != NtC_Unit_Degrees) {
        *unit = pd->unit;
        *res = nt_signif5_truncate(Kel_Min_Double(w / xs, h / ys));
        *grid = pv->grid_step / 10;
        return true;
    }
    /* A mobile or satellite subnet under degrees is measured in meters,
    ** or kilometers when it spans 2000 meters or more. */
    double px = 0, py = 0;
    // The parent's position is the reference of its coordinates in the conversions below; a failed
    // read leaves 0.
    obj_attr_get(nullptr, parent->attr_obj, "x position", &px);
    obj_attr_get(nullptr, parent->attr_obj, "y position", &py);
    double ax, ay, az, bx, by, bz;
    // Two opposite corners are converted with the new subnet's own centre as the target's
    // reference, so that their distance gives its real size at that place on the globe.
    nt_unit_convert(NtC_Unit_Degrees, x - xs / 2, y + ys / 2, 0, px, py, 0, NtC_Unit_Meters, &ax,
                    &ay, &az, x, y, 0);
    nt_unit_convert(NtC_Unit_Degrees, x + xs / 2, y - ys / 2, 0, px, py, 0, NtC_Unit_Meters, &bx,
                    &by, &bz, x, y, 0);
    // Absolute values, since the direction of the axes decides the signs.
    double dx = fabs(bx - ax), dy = fabs(by - ay);
    *unit = NtC_Unit_Meters;
    // One long side is enough, and both are then converted: 1500 by 2400 meters become 1.5 by 2.4
    // kilometers, while 1500 by 1900 stay in meters. This must come before the resolution, which
    // is per final unit.
    if (dx >= 2000 || dy >= 2000) {
        *unit = NtC_Unit_Kilometers;
        dx /= 1000;
        dy /= 1000;
    }
    *res = Kel_Min_Double(w / dx, h / dy);
    *grid = grid_step_of(*res);
    return true;
}

// Makes a site centred at (x, y) in the current subnet and adds it to the model. It returns 1 and
// hands the site out, or -1 with nothing added. Until nt_objbase_site_add succeeds the site is
// owned here, so each failure after its allocation has to release it.
extern "C" int nt_site_locate_core(int site_type, AttrT_Def *attr_defs, int attr_count,
                                   const char *model_name, const char *icon_name,
                                   const char *doc_file, const char *tooltip, const char *name,
                                   double x, double y, double x_span, double y_span,
                                   NtT_Site **site_out) {
    KEL_FN("nt_site_locate_core");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *parent = nt_current_subnet(m);
    if (!parent || !parent->subnet_data) return -1;
    /* A model out of ids is said so by the object base, and nothing of
    ** memory: the site is refused before anything is made. */
    if (yar_object_id_check(m->next_id, "nt_site_locate_core:") != 1) return -1;
    NtT_Site *site = nt_site_alloc();
    if (!site) {
        memory_error();
        return -1;
    }
    site->type = site_type;
    // Both forms of the parent are needed: extent_of looks at parent_id to decide whether there is
    // a parent and then follows the pointer.
    site->parent_id = parent->id;
    site->parent = parent;
    if (obj_object_create(site, attr_defs, attr_count, &site->attr_obj) != 1) {
        memory_error();
        nt_site_dealloc(site);
        return -1;
    }
    site->mobile_data = nullptr;
    /* The icon first: the attribute handlers below take the site's drawing
    ** off and put it back, and must find the icon it is drawn with. */
    site->icon_name = icon_name ? Hux_Find_Icon(icon_name, 0) : nullptr;
    // Covers both a missing icon name and a name for which no icon is found.
    if (!site->icon_name) nt_default_icon_set(site);
    ObjT_Object *obj = site->attr_obj;
    if (NT_SITE_IS_SUBNET(site_type)) {
        obj_attr_set_int(obj, "outline color", 0, Hux_Color_Fg_Recommend(3));
        // Both start from the integer part of their definition's default, or 0 without one.
        obj_attr_set_int(obj, "priority", 0, default_int(obj, "priority"));
        obj_attr_set_int(obj, "user id", 0, default_int(obj, "user id"));
        obj_attr_set_dbl(obj, "x position", 0, x);
        obj_attr_set_dbl(obj, "y position", 0, y);
        site->subnet_data = nt_subnet_data_alloc();
        if (!site->subnet_data) { /* handled as the other allocation failures */
            memory_error();
            nt_site_dealloc(site);
            return -1;
        }
        obj_attr_set_dbl(obj, "x span", 0, x_span);
        obj_attr_set_dbl(obj, "y span", 0, y_span);
        // The caller's check covered the centre only. Two opposite corners settle the whole
        // rectangle: at x = 95 with a span of 20, the edge at 105 is refused by a parent that ends
        // at 100.
        if (nt_site_position_verify(parent, x - x_span / 2, y + y_span / 2) == -1 ||
            nt_site_position_verify(parent, x + x_span / 2, y - y_span / 2) == -1) {
            nt_site_position_error("Subnet bounds must be within parent's bounds.");
            nt_site_dealloc(site);
            return -1;
        }
        int unit = parent->subnet_data->unit;
        double res = 1, grid = 1;
        if (!subnet_scale(parent, site_type, x, y, x_span, y_span, &unit, &res, &grid)) {
            memory_error();
            nt_site_dealloc(site);
            return -1;
        }
        // Not null here, because subnet_scale has just succeeded and it fails when the parent has
        // no view.
        NtT_Map_View *pv = nt_subnet_map_view(parent->subnet_data);
        nt_subnet_data_init(parent->subnet_data, site, unit, grid, res, pv->grid_style,
                            pv->grid_color);
        // The initialization reports nothing itself, so a missing view is how its failure is
        // noticed.
        if (!nt_subnet_map_view(site->subnet_data)) {
            memory_error();
            nt_site_dealloc(site);
            return -1;
        }
        // The new subnet takes over its parent's background map, if there is one.
        if (parent->subnet_data->bkg_desc.map)
            obj_attr_set_str(obj, "map", ObjC_Set_Local, parent->subnet_data->bkg_desc.map->name);
    } else {
        obj_attr_set_dbl(obj, "x position", 0, x);
        obj_attr_set_dbl(obj, "y position", 0, y);
        if (model_name) {
            // The model is set first; where it and the icon, doc file or tooltip below touch the
            // same attribute, the caller's value is therefore written last.
            obj_attr_set_str(obj, "model", ObjC_Set_Insert, model_name);
            const int all = ObjC_Set_Test | ObjC_Set_Insert | ObjC_Set_Local | ObjC_Set_Intended;
            if (icon_name) obj_attr_set_str(obj, "icon name", all, icon_name);
            if (doc_file) obj_attr_set_str(obj, "doc file", all, doc_file);
            if (tooltip) obj_attr_set_str(obj, "tooltip", all, tooltip);
        }
        site->subnet_data = nullptr;
    }
    // Looked up a second time so that the site ends with the requested icon, whatever the
    // attribute handlers did to the field in between.
    site->icon_name = icon_name ? Hux_Find_Icon(icon_name, 0) : nullptr;
    if (!site->icon_name) nt_default_icon_set(site);
    site->small_icon_name = nullptr;
    // The name is in place before the site enters the object base.
    obj_attr_set_str(obj, "name", ObjC_Set_Test | ObjC_Set_Intended, name);
    // The last step that can fail. From here on the site belongs to the model and must not be
    // released by this procedure.
    if (nt_objbase_site_add(m, site) != 1) {
        memory_error();
        nt_site_dealloc(site);
        return -1;
    }
    site->selected = parent->selected;
    nt_selection_note(0, site);
    nt_selection_touch();
    // The unit of the site's own position, thus the parent's, not the one chosen for its contents:
    // a mobile subnet under degrees is placed in degrees while its inside is in meters or
    // kilometers.
    site->unit = parent->subnet_data->unit;
    // The caller may pass null when it does not need the site.
    if (site_out) *site_out = site;
    return 1;
}

extern "C" int nt_create_subnet_fix_non_interactive(double xpos, double ypos, double x_span,
                                                    double y_span, const char *name,
                                                    NtT_Site **site_out) {
    // Goes straight to the core: position and spans are the caller's, with (xpos, ypos) as the
    // centre, and nothing is drawn or marked as unsaved here.
    KEL_FN("nt_create_subnet_fix_non_interactive");
    int row = nt_site_type_id(NtC_Site_Fixed_Subnet);
    return nt_site_locate_core(NtC_Site_Fixed_Subnet, obj_attr_def_array_get(row),
                               obj_attr_def_count_get(row), nullptr, subnet_fix_icon_name,
                               "nt_fixed_subnet", "fixed subnet", name, xpos, ypos, x_span, y_span,
                               site_out);
}

extern "C" void nt_site_position_error(const char *str) {
    KEL_FN("nt_site_position_error");
    Hux_Msg(3, "Invalid location for site.", str, "Operation canceled.");
}

extern "C" void nt_site_span_error(const char *str) {
    KEL_FN("nt_site_span_error");
    Hux_Msg(3, "", str, "Operation canceled.");
}

/* ========================================================================
** Position checks
*/
/* The subnet's extent afresh; false for a site that is not a subnet. */
static bool extent_of(NtT_Site *subnet, NtT_Coord *lo, NtT_Coord *hi) {
    if (!subnet || !subnet->subnet_data) return false;
    // A negative parent_id means there is no parent; the extent is then calculated without a
    // parent's data.
    NtT_Site *parent = subnet->parent_id >= 0 ? subnet->parent : nullptr;
    nt_coord_subnet_extent_calc(parent ? parent->subnet_data : nullptr, subnet, lo, hi);
    return true;
}

// The result is 1 for inside and -1 for outside, both true in a condition, so callers must compare
// it. Points on the edge count as inside, and a site that is not a subnet gives -1.
extern "C" int nt_site_position_verify(NtT_Site *current_snptr, double x_pos, double y_pos) {
    KEL_FN("nt_site_position_verify");
    NtT_Coord lo, hi;
    /* Beyond what a model file holds, whatever the extent. */
    if (!nt_coord_within_limit(x_pos) || !nt_coord_within_limit(y_pos)) return -1;
    if (!extent_of(current_snptr, &lo, &hi)) return -1;
    if (current_snptr->subnet_data->unit != NtC_Unit_Degrees)
        return lo.x <= x_pos && x_pos <= hi.x && lo.y <= y_pos && y_pos <= hi.y ? 1 : -1;
    /* Degrees: lo.y is the northern edge; the extent may cross 180. */
    if (y_pos > lo.y || y_pos < hi.y || x_pos > 180 || x_pos < -180) return -1;
    // An extent from 170 to -170 crosses 180: there lo.x is the greater, and the line below
    // accepts 175 and -175 but not 0. An ordinary extent is one plain interval.
    if (lo.x <= hi.x) return lo.x <= x_pos && x_pos <= hi.x ? 1 : -1;
    return (lo.x <= x_pos && x_pos <= 180) || (-180 <= x_pos && x_pos <= hi.x) ? 1 : -1;
}

extern "C" int nt_site_bounds_verify(NtT_Site *current_snptr, double new_pos_min,
                                     double new_pos_max, int x_bounds) {
    // Checks a range along one axis: x when x_bounds is 1, else y. The caller passes the lower
    // value first, as their order is not tested.
    KEL_FN("nt_site_bounds_verify");
    NtT_Coord lo, hi;
    if (!nt_coord_within_limit(new_pos_min) || !nt_coord_within_limit(new_pos_max)) return -1;
    if (!extent_of(current_snptr, &lo, &hi)) return -1;
    if (x_bounds == 1) return lo.x <= new_pos_min && new_pos_max <= hi.x ? 1 : -1;
    if (current_snptr->subnet_data->unit != NtC_Unit_Degrees)
        return lo.y <= new_pos_min && new_pos_max <= hi.y ? 1 : -1;
    // In degrees lo.y is the northern edge, so the two swap roles: with lo.y = 50 and hi.y = 40, a
    // range of 42 to 48 is inside.
    return hi.y <= new_pos_min && new_pos_max <= lo.y ? 1 : -1;
}

extern "C" int nt_link_bounds_verify(NtT_Link *lk_ptr, NtT_Site *current_nptr) {
    KEL_FN("nt_link_bounds_verify");
    // A link of another subnet, or one without a path, has nothing to be checked against this
    // extent and counts as inside.
    if (!lk_ptr || !current_nptr || lk_ptr->parent_id != current_nptr->id || !lk_ptr->path)
        return 1;
    for (int i = 0; i < lk_ptr->path->count; i++) {
        auto *c = static_cast<NtT_Coord *>(lk_ptr->path->items[i]);
        // One point outside is enough to refuse the link; a path with no points passes.
        if (nt_site_position_verify(current_nptr, c->x, c->y) == -1) return -1;
    }
    return 1;
}
