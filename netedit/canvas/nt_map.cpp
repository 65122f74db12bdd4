/*
** Background maps, the grid and the units of a subnet: loading and
** attaching a map, the Map Grid Properties menu (division, drawing style,
** colour, resolution, units) and the unit change of a subnet, which
** converts everything the subnet holds, its views and its extent.
*/
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "nt_int.h"

/* ========================================================================
** Background maps
*/
extern "C" void nt_map_load(void) {
    KEL_FN("nt_map_load");
    // Nothing changes yet: the map is attached in nt_map_load_confirm, which is handed over here
    // as the callback.
    Hux_Tfile_Read_Protect(NTC_MAP_FILE_KIND, nt_map_load_confirm, 0);
}

// A null name leaves the subnet as it is, but a map that fails to load also removes the previous
// one. The "map" attribute and the subnet data change together in both branches, so neither names
// a map the other lacks.
extern "C" void nt_map_load_confirm(const char *ds_name) {
    KEL_FN("nt_map_load_confirm");
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    if (!sub || !sub->subnet_data || !ds_name) return;
    NtT_Bkg_Map *ds = nullptr;
    if (nt_bkg_data_set_load(NtI_Model_Ptr, ds_name, &ds) == 1) {
        obj_attr_set_str(sub->attr_obj, "map", 0, ds_name);
        nt_map_subnet_ds_set(sub->subnet_data, ds);
    } else {
        obj_attr_set_str(sub->attr_obj, "map", 0, "none");
        nt_map_subnet_ds_clear(sub->subnet_data);
    }
    Hux_Reset();
}

/* The subnet data owns its map record (it is freed with the data), so a
** record replaced or cleared here is freed. */
extern "C" void nt_map_subnet_ds_set(NtT_Subnet_Data *snd_ptr, NtT_Bkg_Map *ds_ptr) {
    KEL_FN("nt_map_subnet_ds_set");
    if (!snd_ptr) return;
    // Setting the record that is already held must not free it, or the pointer stored next would
    // dangle.
    if (snd_ptr->bkg_desc.map != ds_ptr) Kel_Free_Memory(snd_ptr->bkg_desc.map);
    snd_ptr->bkg_desc.map = ds_ptr;
    snd_ptr->bkg_loaded = 1;
    snd_ptr->bkg_draw = 1;
}

extern "C" void nt_map_subnet_ds_clear(NtT_Subnet_Data *snd_ptr) {
    KEL_FN("nt_map_subnet_ds_clear");
    if (!snd_ptr) return;
    Kel_Free_Memory(snd_ptr->bkg_desc.map);
    // Cleared right after the free, so that a later set or clear does not free the same record
    // again.
    snd_ptr->bkg_desc.map = nullptr;
    snd_ptr->bkg_draw = 0;
    snd_ptr->bkg_loaded = 0;
}

/* ========================================================================
** The Map Grid Properties menu
*/
enum { kDivision, kDrawing, kColor, kResolution, kUnits, kEntries };

// Builds one line of the menu, both when it opens and when entry_refresh rewrites it, so the two
// cannot differ. The unit is passed separately because it belongs to the subnet data, not to the
// view.
static std::string entry_text(int entry, const NtT_Map_View *v, int unit) {
    char t[256];
    switch (entry) {
    case kDivision: snprintf(t, sizeof t, "division  : %g", v->grid_step); break;
    case kDrawing: {
        // A style outside the name table shows as an empty name instead of reading past the table.
        int s = v->grid_style;
        snprintf(t, sizeof t, "drawing   : %s",
                 s >= 0 && s < NTC_GRID_STYLE_COUNT ? NtI_Grid_Style_Names[s] : "");
        break;
    }
    case kColor: snprintf(t, sizeof t, "color     : %s", Qel_Color_Name(v->grid_color)); break;
    case kResolution:
        // Three significant digits are for display only: 12.3456 shows as 12.3 while the view
        // keeps the full value.
        snprintf(t, sizeof t, "resolution: %.3g pixels/%s", v->resolution,
                 nt_unit_index_to_symbol(unit));
        break;
    default: snprintf(t, sizeof t, "units     : %s", nt_unit_index_to_name(unit)); break;
    }
    return t;
}

// Null unless the current subnet has a map view, so callers may use the result of
// nt_subnet_map_view without testing it again.
static NtT_Site *current_subnet() {
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    return sub && nt_subnet_map_view(sub->subnet_data) ? sub : nullptr;
}

// The buffer must hold at least 64 bytes. Without a current subnet the symbol is looked up for
// unit -1.
extern "C" void nt_map_grid_res_unit_str(char *string) {
    KEL_FN("nt_map_grid_res_unit_str");
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    snprintf(string, 64, "pixels/%s",
             nt_unit_index_to_symbol(sub && sub->subnet_data ? sub->subnet_data->unit : -1));
}

extern "C" void nt_map_grid_set(void) {
    KEL_FN("nt_map_grid_set");
    NtT_Site *sub = current_subnet();
    if (!sub) return;
    NtT_Map_View *v = nt_subnet_map_view(sub->subnet_data);
    // Stores the present scroll position in the view before the menu opens.
    Hux_Get_Scroll_Bars(&v->sbar_x, &v->sbar_y);
    HuxT_Point corner;
    Hux_Sector_Corner(&corner);
    // This state belongs to the grid menu itself. nt_map_grid_unit_set releases it when it closes
    // the menu in order to open it afresh.
    if (!Hux_Alloc_State()) return;
    Hux_Menu_Init();
    // Entries are added in enum order, which lets nt_map_grid_option_choose and entry_refresh use
    // the enum values as menu indexes.
    for (int e = 0; e < kEntries; e++)
        Hux_Menu_Add_Entry(entry_text(e, v, sub->subnet_data->unit).c_str());
    int index = Hux_Menu_Open(Hux_Point_Pack(corner.x, corner.y), 0, kEntries, 0,
                              "Map Grid Properties", nt_map_grid_option_choose, nullptr, nullptr);
    HuxT_Dbox *menu = Hux_Dbox_Area_Index_To_Ptr(index);
    if (menu) Hux_Dbox_Help_Card_Set(menu, "map_grid_properties");
}

/* A sub-input of the grid menu keeps the menu in its state's word[1]. */
static bool sub_input_push(HuxT_Dbox *menu) {
    // The prompt and palette callbacks take no arguments, so the state is their only way back to
    // the menu. On false the caller must not open the sub-input, as its callback would pop a state
    // that was never pushed.
    HuxT_State *st = Hux_Alloc_State();
    if (st) st->word[1] = menu;
    return st != nullptr;
}

/* Pops the sub-input's state; the grid menu it served, or null. */
static HuxT_Dbox *sub_input_pop() {
    HuxT_State *st = Hux_State_Ptr();
    // Read before the state is released, because the pointer is stored in it.
    HuxT_Dbox *menu = st ? static_cast<HuxT_Dbox *>(st->word[1]) : nullptr;
    Hux_Dealloc_State();
    return menu;
}

/* Cancel of a sub-input: its state goes, nothing changes. */
static void sub_input_cancel(void) {
    sub_input_pop();
    Hux_Restore_Button();
}

/* Rewrites an entry of the grid menu and takes off its highlight. */
static void entry_refresh(HuxT_Dbox *menu, int entry, bool redraw) {
    NtT_Site *sub = current_subnet();
    if (!sub) return;
    Hux_Refresh_Menu_Area(
        menu, entry,
        entry_text(entry, nt_subnet_map_view(sub->subnet_data), sub->subnet_data->unit).c_str());
    if (!redraw) return;
    Hux_Menu_Unhighlight(menu);
    Hux_Reset();
}

/* The typed text as a positive finite number, or 0. */
static double typed_positive() {
    // 0 can stand for a refusal because it is never a valid value here. Text such as "abc", "0" or
    // "-2" gives 0; a NaN fails the v > 0 test and an infinity fails isfinite.
    if (!Kel_Str_Is_Double(Hux_String)) return 0;
    double v = Kel_Str_To_Double(Hux_String);
    return v > 0 && isfinite(v) ? v : 0;
}

extern "C" void nt_map_grid_option_choose(HuxT_Menu_Event *ev) {
    KEL_FN("nt_map_grid_option_choose");
    NtT_Site *sub = current_subnet();
    if (!ev || !sub) return;
    NtT_Map_View *v = nt_subnet_map_view(sub->subnet_data);
    HuxT_Dbox *menu = ev->menu;
    nt_model_unsave(); /* every pick, even one left without a value */
    int point = Hux_Menu_Next_Point(menu);
    char text[256];
    switch (ev->index) {
    case kDivision:
        // The state is pushed before the prompt opens, so that the set and cancel callbacks find
        // the menu on top of the stack.
        if (sub_input_push(menu))
            Hux_Prompt_Open("division >", point, "1", nt_map_grid_div_set, sub_input_cancel,
                            nullptr, 1);
        break;
    case kDrawing:
        // The one entry without a sub-input: each pick moves to the next style, and the last wraps
        // round to 0.
        v->grid_style = (v->grid_style + 1) % NTC_GRID_STYLE_COUNT;
        entry_refresh(menu, kDrawing, true);
        break;
    case kColor:
        if (sub_input_push(menu))
            Hux_Pal_Open(nt_map_grid_color_set, sub_input_cancel, point, "Grid Color");
        break;
    case kResolution: {
        char unit[64], init[64];
        nt_map_grid_res_unit_str(unit);
        snprintf(text, sizeof text, "resolution (%s) >", unit);
        // The prompt starts from the stored resolution, not from the rounded text of the menu
        // entry.
        Kel_Str_From_Double(v->resolution, init);
        if (sub_input_push(menu))
            Hux_Prompt_Open(text, point, init, nt_map_grid_res_set, sub_input_cancel, nullptr, 1);
        break;
    }
    case kUnits: {
        /* Degrees only for a fixed subnet. */
        Hux_Menu_Init();
        int count = 0;
        for (int u = 0; u < NTC_UNIT_COUNT; u++) {
            // Leaving out a unit can shift the entries after it, so an entry's index is not
            // reliably its unit. nt_map_grid_unit_set therefore identifies the pick by its text.
            if (u == NtC_Unit_Degrees && sub->type != NtC_Site_Fixed_Subnet) continue;
            Hux_Menu_Add_Entry(nt_unit_index_to_name(u));
            count++;
        }
        if (sub_input_push(menu))
            Hux_Menu_Open(point, 0, count, 0, "Grid Units", nt_map_grid_unit_set, nullptr, nullptr);
        break;
    }
    default: break;
    }
}

extern "C" void nt_map_grid_div_set(void) {
    KEL_FN("nt_map_grid_div_set");
    // Popped before the text is checked, so the sub-input's state goes even when the value is
    // refused and the division stays as it was.
    HuxT_Dbox *menu = sub_input_pop();
    NtT_Site *sub = current_subnet();
    double v = typed_positive();
    if (sub && v > 0) {
        nt_subnet_map_view(sub->subnet_data)->grid_step = v;
        entry_refresh(menu, kDivision, true);
    }
    Hux_Restore_Button();
}

extern "C" void nt_map_grid_color_set(void) {
    KEL_FN("nt_map_grid_color_set");
    Hux_Pal_Close();
    HuxT_Dbox *menu = sub_input_pop();
    NtT_Site *sub = current_subnet();
    if (sub) {
        NtT_Map_View *v = nt_subnet_map_view(sub->subnet_data);
        v->grid_color = HuxS_Sel_Color;
        /* An invisible grid (style 0) needs no redraw. */
        entry_refresh(menu, kColor, v->grid_style != 0);
    }
    Hux_Restore_Button();
}

extern "C" void nt_map_grid_res_set(void) {
    KEL_FN("nt_map_grid_res_set");
    HuxT_Dbox *menu = sub_input_pop();
    NtT_Site *sub = current_subnet();
    double res = typed_positive();
    // Only a positive value that is too small gets a message; text that is no positive number ends
    // the prompt silently.
    if (sub && res > 0 && res < NTC_VIEW_RES_LEAST) {
        /* A coarser view would reach beyond what a model file holds. */
        char text[64];
        snprintf(text, sizeof text, "Resolution must be at least %g.", NTC_VIEW_RES_LEAST);
        Hux_Msg(1, text, nullptr, nullptr);
    } else if (sub && res > 0) {
        /* The window keeps its upper-left point. */
        NtT_Map_View *v = nt_subnet_map_view(sub->subnet_data);
        double ox, oy;
        // The corner must be read while the old resolution is still in force; the scroll after the
        // change brings the window back to it.
        nt_view_window_origin(sub->subnet_data, v, &ox, &oy);
        nt_scroll(ox, oy);
        v->resolution = res;
        nt_scroll(ox, oy);
        entry_refresh(menu, kResolution, true);
    }
    Hux_Restore_Button();
}

extern "C" void nt_map_grid_unit_set(HuxT_Menu_Event *ev) {
    KEL_FN("nt_map_grid_unit_set");
    const char *picked = ev ? Hux_Dbox_Menu_Item_Text_Get(ev, ev->index) : nullptr;
    // Copied before the units menu is closed, so nothing below depends on text held by that menu.
    std::string name = picked ? picked : "";
    if (ev) Hux_Menu_Close(ev->menu);
    // Two states are stacked here: the units menu's on top, which yields the grid menu, and the
    // grid menu's own below it. They have to be released in that order.
    HuxT_Dbox *grid_menu = sub_input_pop();
    Hux_Menu_Close(grid_menu);
    Hux_Dealloc_State(); /* the grid menu's own state: it is opened afresh */
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = nt_current_subnet(m);
    if (!sub || !sub->subnet_data || sub->parent_id < 0) {
        Hux_Msg(2, "Cannot assign new units for top subnet.", "Operation canceled.", nullptr);
        Hux_Restore_Button();
        return;
    }
    int unit = nt_unit_name_to_index(name.c_str());
    // An unknown name or the unit already in use ends here, with the grid menu closed and not
    // reopened.
    if (unit < 0 || unit == sub->subnet_data->unit) {
        Hux_Restore_Button();
        return;
    }
    nt_map_grid_unit_set_core(m, unit); /* a refusal has said why */
    Hux_Restore_Button();
    Hux_Reset();
    nt_map_grid_set();
}

/* ========================================================================
** Unit change
*/
extern "C" double nt_signif5_truncate(double value) {
    // Rebuilds the value from a mantissa cut to five significant digits: mantissa 1.6093 and power
    // 3 give 1609.3. A value that cannot be split is returned unchanged.
    KEL_FN("nt_signif5_truncate");
    double mantissa = 0;
    int power = 0;
    if (Kel_Na_Dbl_Signif_Truncate(value, 5, &mantissa, &power) != 1) return value;
    return mantissa * Kel_Pow(10, power);
}

namespace {
/* The frame conversion of one unit change: from the old unit with its
** origin at the extent's corner to the new unit at the reference point. */
struct Frame {
    int from, to;
    double ox, oy, rx, ry;
    // The inputs come by value, so a caller may pass its own coordinates as outputs and convert a
    // point in place.
    void operator()(double x, double y, double z, double *xo, double *yo, double *zo) const {
        nt_unit_convert(from, x, y, z, ox, oy, 0, to, xo, yo, zo, rx, ry, 0);
    }
};

double attr_dbl(ObjT_Object *obj, const char *name) {
    // Starts at 0, so a read that stores nothing counts as 0.
    double v = 0;
    obj_attr_get(nullptr, obj, name, &v);
    return v;
}

/* A box-like object (a subnet site, a shape or text annotation): its
** centre and its span or size, converted through the corner. */
void box_convert(ObjT_Object *obj, const char *w_attr, const char *h_attr, int x_dir, int y_dir,
                 const Frame &f) {
    double x = attr_dbl(obj, "x position"), y = attr_dbl(obj, "y position");
    double w = attr_dbl(obj, w_attr), h = attr_dbl(obj, h_attr);
    double cx, cy, cz, kx, ky, kz;
    f(x, y, 0, &cx, &cy, &cz);
    // The corner lies half a span from the centre, against the axis directions. For a scale of
    // 1000, x 10 and width 4 give centre 10000 and corner 8000, hence a new width of 2 * 2000 =
    // 4000. Shifts of origin cancel in the difference, and fabs removes the sign of the direction.
    f(x - x_dir * w / 2, y - y_dir * h / 2, 0, &kx, &ky, &kz);
    obj_attr_set_dbl(obj, "x position", 0, cx);
    obj_attr_set_dbl(obj, "y position", 0, cy);
    obj_attr_set_dbl(obj, w_attr, 0, 2 * fabs(kx - cx));
    obj_attr_set_dbl(obj, h_attr, 0, 2 * fabs(ky - cy));
}

// The cast is unchecked: the caller must name the type the list really holds.
template <class T> T *item(KelT_Ll_Desc *list, int i) { return static_cast<T *>(list->items[i]); }
} // namespace

extern "C" int nt_map_grid_unit_set_core(NtT_Model *mdl_ptr, int new_unit) {
    KEL_FN("nt_map_grid_unit_set_core");
    return nt_map_grid_unit_not_necess_current_set_core(mdl_ptr, nt_current_subnet(mdl_ptr),
                                                        new_unit);
}

// Returns 1 when the unit is set or was already in use, -1 on refusal. Every refusal comes before
// the first conversion, so a refused change leaves the model untouched. Objects are converted
// first and the subnet's own data last, because the conversions need its old origin and
// directions.
extern "C" int nt_map_grid_unit_not_necess_current_set_core(NtT_Model *mdl_ptr,
                                                            NtT_Site *subnet_ptr, int new_unit) {
    KEL_FN("nt_map_grid_unit_not_necess_current_set_core");
    if (!mdl_ptr || !subnet_ptr || !subnet_ptr->subnet_data || new_unit < 0 ||
        new_unit >= NTC_UNIT_COUNT)
        return -1;
    NtT_Subnet_Data *d = subnet_ptr->subnet_data;
    if (subnet_ptr->id == 0 && new_unit != NtC_Unit_Degrees) {
        Kel_Error_Print(2, KelS_Program_Name, "Cannot assign new units for top subnet.", nullptr,
                        nullptr);
        return -1;
    }
    // Tested before the parent, so an unchanged unit succeeds even for a subnet without one.
    if (new_unit == d->unit) return 1;
    NtT_Site *parent = subnet_ptr->parent;
    if (!parent || !parent->subnet_data) return -1;
    bool parent_deg = parent->subnet_data->unit == NtC_Unit_Degrees;
    if (!parent_deg && new_unit == NtC_Unit_Degrees) {
        Kel_Error_Print(2, KelS_Program_Name, "Degrees can only be used as units for",
                        "subnets whose parents are also dimensioned",
                        "in degrees. Operation canceled.");
        return -1;
    }
    KelT_Ll_Desc *sites = mdl_ptr->site_list;
    // The reverse of the rule above: a subnet may not leave degrees while a child still uses them.
    // Looking at direct children is enough, since a deeper subnet in degrees needs a parent in
    // degrees too.
    if (parent_deg && new_unit != NtC_Unit_Degrees) {
        for (int i = 1; i < sites->count; i++) {
            NtT_Site *s = item<NtT_Site>(sites, i);
            if (s->parent_id == subnet_ptr->id && s->subnet_data &&
                s->subnet_data->unit == NtC_Unit_Degrees) {
                Hux_Msg(3, "Cannot replace subnet units.",
                        "Subnet contains other subnets that use degrees.", "");
                return -1;
            }
        }
    }
    /* The reference point is the corner of the extent in the new unit, so
    ** that everything keeps its place within the extent (in degrees the
    ** subnet's north-west corner in its parent). */
    int old_unit = d->unit;
    // Set only for the next call, which takes no unit argument and must work out the extent for
    // the new one.
    d->unit = new_unit;
    NtT_Coord lo, hi;
    nt_coord_subnet_extent_calc(parent->subnet_data, subnet_ptr, &lo, &hi);
    // The old unit has to be back before the last step, which builds its own Frame from d->unit.
    d->unit = old_unit;
    Frame f{old_unit, new_unit, d->min_x, d->min_y, lo.x, lo.y};

    for (int i = 1; i < sites->count; i++) {
        NtT_Site *s = item<NtT_Site>(sites, i);
        if (s->parent_id != subnet_ptr->id) continue;
        // A child subnet is converted as a box in this subnet's coordinates. Its contents and its
        // own unit stay as they are; s->unit below is the unit of its position.
        if (NT_SITE_IS_SUBNET(s->type)) {
            box_convert(s->attr_obj, "x span", "y span", d->x_dir, d->y_dir, f);
        } else {
            double x = attr_dbl(s->attr_obj, "x position"), y = attr_dbl(s->attr_obj, "y position");
            double nx, ny, nz;
            // The altitude takes part in the conversion, but the converted value is not stored.
            f(x, y, attr_dbl(s->attr_obj, "altitude"), &nx, &ny, &nz);
            obj_attr_set_dbl(s->attr_obj, "x position", 0, nx);
            obj_attr_set_dbl(s->attr_obj, "y position", 0, ny);
        }
        s->unit = new_unit;
    }
    KelT_Ll_Desc *links = mdl_ptr->link_list;
    for (int i = 0; i < links->count; i++) {
        NtT_Link *l = item<NtT_Link>(links, i);
        if (l->parent_id != subnet_ptr->id) continue;
        // A link without a path has no points to convert and only takes the new unit.
        for (int k = 0; l->path && k < l->path->count; k++) {
            NtT_Coord *c = item<NtT_Coord>(l->path, k);
            f(c->x, c->y, 0, &c->x, &c->y, &c->z);
        }
        l->unit = new_unit;
    }
    nt_site_grid_drop(mdl_ptr, nullptr); /* cells fit for the old unit */
    KelT_Ll_Desc *annots = mdl_ptr->annot_list;
    for (int i = 0; i < annots->count; i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(annots, i);
        // Here the annotation's id is matched against the subnet's: it tells which subnet the
        // annotation lies in.
        if (a->id != subnet_ptr->id) continue;
        if (a->type == AnnotC_Line) {
            KelT_Ll_Desc *pts = Annot_Line_Points_Get(a);
            for (int k = 0; pts && k < pts->count; k++) {
                AnnotT_Point *p = item<AnnotT_Point>(pts, k);
                double z;
                f(p->x, p->y, 0, &p->x, &p->y, &z);
            }
        } else if (a->type == AnnotC_Shape || a->type == AnnotC_Text) {
            box_convert(a->objptr, "width", "height", d->x_dir, d->y_dir, f);
        } else {
            Kel_Error_Print(2, KelS_Program_Name, "Internal error:", "Invalid annotation type.",
                            nullptr);
        }
        a->unit = new_unit;
    }
    // Between two other units the change is a plain scaling, which keeps a tap on its bus. The
    // pass runs after the link loop because it needs both paths in the new unit.
    if (old_unit == NtC_Unit_Degrees || new_unit == NtC_Unit_Degrees) {
        /* The conversion bends a bus's path relative to its taps. */
        for (int i = 0; i < links->count; i++) {
            NtT_Link *bus = item<NtT_Link>(links, i);
            if (bus->parent_id != subnet_ptr->id || bus->type != NtC_Link_Bus) continue;
            for (int k = 0; k < links->count; k++) {
                NtT_Link *tap = item<NtT_Link>(links, k);
                auto *e = nt_link_tap_end(tap); /* null but for a tap */
                if (e && tap->parent_id == subnet_ptr->id && e->bus_id == bus->id)
                    nt_bus_tap_segment_project(bus, tap);
            }
        }
    }
    // Hands on the same reference point, so the views land in the same frame as the objects. It
    // must come last, as it overwrites the unit, direction and origin used above.
    return nt_map_grid_unit_no_model_set_core(subnet_ptr, new_unit, f.rx, f.ry);
}

// Converts the views, the y direction and the extent only; sites, links and annotations are left
// to the caller. A missing subnet or missing data counts as success, with nothing to do.
extern "C" int nt_map_grid_unit_no_model_set_core(NtT_Site *subnet_ptr, int new_unit, double ref_x,
                                                  double ref_y) {
    KEL_FN("nt_map_grid_unit_no_model_set_core");
    if (!subnet_ptr || !subnet_ptr->subnet_data) return 1;
    NtT_Subnet_Data *d = subnet_ptr->subnet_data;
    int new_y_dir = new_unit == NtC_Unit_Degrees ? -1 : 1;
    // Captures the old unit and origin before they are overwritten at the end.
    Frame f{d->unit, new_unit, d->min_x, d->min_y, ref_x, ref_y};
    KelT_Ll_Desc *views = d->bkg_desc.views;
    for (int i = 0; views && i < views->count; i++) {
        NtT_Map_View *v = item<NtT_Map_View>(views, i);
        double ox, oy, ax, ay, az, bx, by, bz;
        nt_view_window_origin(d, v, &ox, &oy);
        f(ox, oy, 0, &ax, &ay, &az);
        // A second point one old unit further along y gives the local scale. A degree of latitude
        // has nearly the same length everywhere, while a degree of longitude shrinks towards the
        // poles.
        f(ox, oy + 1, 0, &bx, &by, &bz);
        double one = Kel_Na_Pt_Distance(ax, ay, bx, by); /* one old unit in new units */
        // Written as a negation so that a NaN distance is skipped as well.
        if (!(one > 0)) continue; /* no scale to carry over: the view stays */
        // Resolution is pixels per unit, so it is divided where the grid step is multiplied. From
        // kilometres to metres one is 1000: 2 pixels/km becomes 0.002 pixels/m and a step of 5
        // becomes 5000.
        v->resolution /= one;
        double step = nt_signif5_truncate(v->grid_step * one);
        // A step of 0 is replaced by a tiny one, so the grid division stays nonzero.
        v->grid_step = step == 0 ? 0.00001 : step;
        // Takes the new y direction explicitly, because d->y_dir still holds the old one that
        // nt_view_window_origin needs for the remaining views.
        nt_view_anchor(v, d->x_dir, new_y_dir, ax, ay);
    }
    // Changed after all views have been read in the old frame, but before the extent is
    // calculated, which depends on the new unit.
    d->unit = new_unit;
    d->y_dir = new_y_dir;
    // A negative parent_id marks the top subnet, whose extent is calculated without a parent.
    NtT_Site *parent = subnet_ptr->parent_id >= 0 ? subnet_ptr->parent : nullptr;
    NtT_Coord lo, hi;
    nt_coord_subnet_extent_calc(parent ? parent->subnet_data : nullptr, subnet_ptr, &lo, &hi);
    d->min_x = lo.x;
    d->min_y = lo.y;
    d->max_x = hi.x;
    d->max_y = hi.y;
    return 1;
}
