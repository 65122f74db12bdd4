/*
** Attribute special handlers of geometry and drawing: a site's or link's
** figure is removed before a drawing attribute changes and drawn again
** after (exclusive-or drawing), a subnet's background map, centre and span
** are kept in its subnet data, a moved site drags its link ends and its
** contents along, the position tests keep sites inside their subnet (the
** site's own, also for a site of a subnet not shown, which a tool may
** move: it is then neither erased nor drawn), and
** the orbits of satellites and trajectories of mobile sites are redrawn
** and counted in the model's orbit and trajectory descriptions.
*/
#include <math.h>
#include <string.h>

#include <string>

#include "nt_int.h"

namespace {

/* ------------------------------------------------------------------------
** Helpers
*/
NtT_Site *site_of(ObjT_Object *obj) { return obj ? static_cast<NtT_Site *>(obj->owner) : nullptr; }
// The cast is unchecked, and site_of and link_of read the same owner field, so a handler must use
// the one that fits the kind of object it serves.
NtT_Link *link_of(ObjT_Object *obj) { return obj ? static_cast<NtT_Link *>(obj->owner) : nullptr; }

/* The current subnet's data: the view every handler draws in. */
NtT_Subnet_Data *view() {
    // Looked up afresh on each call, and null when there is no current subnet.
    NtT_Site *cur = nt_current_subnet(NtI_Model_Ptr);
    return cur ? cur->subnet_data : nullptr;
}

// Fixed nodes and fixed subnets are the kinds whose links are redrawn, and dragged along on a
// move; for other kinds the handlers skip that work.
bool has_links(const NtT_Site *s) {
    return s->type == NtC_Site_Fixed_Node || s->type == NtC_Site_Fixed_Subnet;
}

// The axis comes from the first letter of the attribute's name: "x position" and "x span" give
// true. Anything else, a missing attribute or name included, counts as the y axis.
bool is_x(const ObjT_Attr *attr) {
    return attr && attr->def && attr->def->name && attr->def->name[0] == 'x';
}

// The status of the read is dropped: v starts at 0, so a read that stores nothing yields 0.0.
double attr_dbl(ObjT_Object *obj, const char *name) {
    double v = 0.0;
    obj_attr_get(nullptr, obj, name, &v);
    return v;
}

int attr_int(ObjT_Object *obj, const char *name) {
    int v = 0;
    obj_attr_get(nullptr, obj, name, &v);
    return v;
}

// A failed read gives an empty string, which the colour handlers test for next to "NONE".
std::string attr_text(ObjT_Object *obj, const char *name) {
    char text[OBJC_TEXT_SIZE];
    return obj_attr_get(nullptr, obj, name, text) == 1 ? std::string(text) : std::string();
}

/* The attribute's value before the change. */
double current_dbl(ObjT_Object *obj, ObjT_Attr *attr) {
    // Gives the old value only while the new one is not yet stored, so it belongs in the handlers
    // that run before the change.
    return attr && attr->def ? attr_dbl(obj, attr->def->name) : 0.0;
}

/* The subnet a site lies in (the current one for the top subnet), and
** whether the site shows in the current view.  A tool changes sites of
** any subnet; a dialog, those of the current one. */
NtT_Site *home_of(const NtT_Site *s) {
    return s->parent ? s->parent : nt_current_subnet(NtI_Model_Ptr);
}
// A site without a parent counts as shown whatever the current subnet is, in line with home_of,
// which gives it the current subnet as its home.
bool shown(const NtT_Site *s) {
    NtT_Site *cur = nt_current_subnet(NtI_Model_Ptr);
    return !s->parent || (cur && s->parent_id == cur->id);
}

/* Stores a subnet's extent corners, worked out afresh in a view (the
** current one unless given). */
void extent_store(NtT_Site *subnet, NtT_Subnet_Data *in = view()) {
    // The default view is worked out at each call, not once. The corners go in as calculated,
    // without sorting, so a reader that needs a size takes the absolute difference, as the span
    // handler does.
    NtT_Coord first, second;
    if (!subnet->subnet_data) return;
    nt_coord_subnet_extent_calc(in, subnet, &first, &second);
    subnet->subnet_data->min_x = first.x;
    subnet->subnet_data->min_y = first.y;
    subnet->subnet_data->max_x = second.x;
    subnet->subnet_data->max_y = second.y;
}

// One call both draws and removes the outline, so calls must come in pairs: one with the old
// geometry and one with the new.
void extent_draw(ObjT_Object *obj) {
    NtT_Site *s = site_of(obj);
    if (s) nt_net_extent_draw(NtI_Model_Ptr, view(), s, &NtI_Hndl_Org);
}

/* The range test of a centre or position v of extent s along the axis,
** within the subnet (the current one unless given). */
int range_test(double v, double s, int axis, NtT_Site *within = nullptr) {
    if (!within) within = nt_current_subnet(NtI_Model_Ptr);
    return nt_site_bounds_verify(within, v - s / 2, v + s / 2, axis);
}

/* ------------------------------------------------------------------------
** Orbits and trajectories.  A colour equal to the canvas background is
** never drawn; drawing and removing skip it alike.
*/
bool drawable(int color) { return color != Hux_Color_Tool_Bg_Get(); }

void orbit_draw(const std::string &orbit, int color) {
    if (drawable(color)) nt_orbit_draw(NtI_Model_Ptr, orbit.c_str(), color, &NtI_Hndl_Org);
}

// Colour and bearing are parameters so that a caller can pass the old value to remove the vector
// and the new one to draw it. The position is read from the object at the time of the call.
void vector_draw(ObjT_Object *obj, int color, double bearing) {
    if (drawable(color))
        nt_traj_vector_core_draw(view(), color, bearing, attr_dbl(obj, "x position"),
                                 attr_dbl(obj, "y position"), &NtI_Hndl_Org);
}

// A relative trajectory is drawn for its own site, an absolute one by name alone. Sites can
// therefore share an absolute drawing, and that is why only absolute ones are counted in the
// descriptions.
void traj_draw(NtT_Site *site, const std::string &name, const NtT_Trajectory *t, int color) {
    if (!drawable(color)) return;
    if (t->relative) nt_traj_draw_rel(NtI_Model_Ptr, view(), site, color, &NtI_Hndl_Org, t);
    else nt_traj_draw_abs(NtI_Model_Ptr, name.c_str(), color, &NtI_Hndl_Org, t);
}

/* One user leaves the description of name: the last one removes the shared
** drawing (through erase) and the description; others only lower the
** count, so that the last user to leave still finds a count of 1. */
template <typename Erase>
void cdesc_leave(KelT_Ll_Desc *list, const std::string &name, Erase erase) {
    NtT_Cdesc *d = nt_cdesc_find(list, name.c_str());
    if (!d) return;
    // With two users the first to leave takes the count from 2 to 1 and the drawing stays; the
    // second finds 1, so the drawing is removed and the description deleted. The drawing goes
    // first, while the description still exists.
    if (d->count <= 1) {
        erase();
        nt_cdesc_delete(list, d);
    } else {
        d->count--;
    }
}

/* A new user takes the description of name (made in colour when missing):
** the first draws the shared drawing, any other takes its colour. */
template <typename Draw> void cdesc_join(KelT_Ll_Desc **place, ObjT_Object *obj,
                                         const std::string &name, int color, Draw draw) {
    // The count returned here already includes the new user.
    NtT_Cdesc *d = nt_cdesc_counters_update(place, name.c_str(), color);
    if (!d) return;
    // A count of 1 means nobody else has drawn it yet. One shared drawing has one colour: if the
    // description holds colour 3 and a site joins with 5, nothing is drawn and the site's own
    // "color" is set to 3.
    if (d->count == 1) draw();
    else if (d->color != color) obj_attr_set(nullptr, obj, "color", 0, d->color);
}

// Reserved words that stand where an orbit or trajectory name would. The comparison is exact,
// including case.
const char *const kNone = "NONE";
const char *const kVector = "VECTOR";

} // namespace

/* ========================================================================
** Drawing attributes of sites and links
*/
extern "C" void ntsp_hndl_erase_preins(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_erase_preins");
    NtT_Site *s = site_of(obj);
    // An object that is owned by the site but is not its main attribute object has no figure of
    // its own, so its changes draw nothing.
    if (!s || s->attr_obj != obj) return;
    // This has to run while the old value is still stored: exclusive-or drawing clears a figure
    // only if it is repeated exactly as it was drawn.
    nt_site_draw(NtI_Model_Ptr, view(), s, &NtI_Hndl_Org, 1);
    if (has_links(s)) nt_site_links_draw(NtI_Model_Ptr, view(), s, 0);
}

// Runs after the old figure has been removed. It settles the new icon first and draws afterwards,
// so the figure on the canvas matches what the next removal will repeat.
extern "C" void ntsp_hndl_icon_postins(ObjT_Object *obj, ObjT_Attr *,
                                       const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_icon_postins");
    NtT_Site *s = site_of(obj);
    if (!s || s->attr_obj != obj) return;
    s->icon_name = Hux_Find_Icon(value && value->text ? value->text : "", 0);
    // A name for which no icon is found falls back to the default icon, so the site can still be
    // drawn.
    if (!s->icon_name) nt_default_icon_set(s);
    // The small icon went with the former icon and must not outlive it; it is cleared before the
    // site is drawn.
    s->small_icon_name = nullptr;
    nt_site_draw(NtI_Model_Ptr, view(), s, &NtI_Hndl_Org, 1);
    if (has_links(s)) nt_site_links_draw(NtI_Model_Ptr, view(), s, 1);
}

// Second half of the pair begun by the removal before the change: the same drawing calls now work
// from the new value and put the figure back.
extern "C" void ntsp_hndl_draw_postins(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_draw_postins");
    NtT_Site *s = site_of(obj);
    if (!s) return;
    nt_site_draw(NtI_Model_Ptr, view(), s, &NtI_Hndl_Org, 1);
    if (has_links(s)) nt_site_links_draw(NtI_Model_Ptr, view(), s, 0);
}

// The body equals that of ntsp_hndl_link_draw_postins; the moment of the call makes the
// difference. Before the change it repeats the old figure and so removes it, after the change it
// draws the new one. Using one without the other leaves a stale figure or none.
extern "C" void ntsp_hndl_link_erase_preins(ObjT_Object *obj, ObjT_Attr *,
                                            const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_link_erase_preins");
    NtT_Link *l = link_of(obj);
    if (l) nt_link_draw(NtI_Model_Ptr, view(), l, &NtI_Hndl_Org, 0);
}

extern "C" void ntsp_hndl_link_draw_postins(ObjT_Object *obj, ObjT_Attr *,
                                            const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_link_draw_postins");
    NtT_Link *l = link_of(obj);
    if (l) nt_link_draw(NtI_Model_Ptr, view(), l, &NtI_Hndl_Org, 0);
}

extern "C" void ntsp_hndl_link_drawstyle_enum(ObjT_Object *, ObjT_Attr *, KelT_Textlist *list) {
    KEL_FN("ntsp_hndl_link_drawstyle_enum");
    if (!list) return;
    // The list is emptied first so that opening the choice again does not repeat the styles.
    Kel_Textlist_Lines_Dealloc(list);
    for (const char *style : {"solid", "dotted", "dashed"}) Kel_Textlist_Append(list, style);
}

/* ========================================================================
** Subnets: background map, outline, centre and span
*/
extern "C" void ntsp_hndl_map_postins(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_map_postins");
    NtT_Site *s = site_of(obj);
    if (!s || !s->subnet_data) return;
    NtT_Subnet_Data *sd = s->subnet_data;
    /* The subnet data owns its map record: the old one goes. */
    Kel_Free_Memory(sd->bkg_desc.map);
    // The pointer is cleared at once and both flags are dropped before loading. If the load fails,
    // the subnet is left with no map and with map drawing off, not with a pointer to freed memory.
    sd->bkg_desc.map = nullptr;
    sd->bkg_draw = 0;
    sd->bkg_loaded = 0;
    const char *name = value && value->text ? value->text : "";
    // The loader fills in the map pointer, and the subnet data owns the new record from here on.
    // The flags go up only on success.
    if (nt_bkg_data_set_load(NtI_Model_Ptr, name, &sd->bkg_desc.map) == 1) {
        sd->bkg_loaded = 1;
        sd->bkg_draw = 1;
    }
}

// Toggles the outline, so the same handler can serve before and after a change.
extern "C" void ntsp_hndl_net_box_draw(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_net_box_draw");
    extent_draw(obj);
}

extern "C" void ntsp_hndl_net_center_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_net_center_preins");
    extent_draw(obj);
    // The old centre is handed to ntsp_hndl_net_center_postins through this global. The site
    // position handlers use the same one, so no other position change may come between the two
    // halves of a change.
    NtI_Hndl_Preins_Pos = current_dbl(obj, attr);
}

extern "C" void ntsp_hndl_net_center_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                             const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_net_center_postins");
    NtT_Site *s = site_of(obj);
    if (!s || !value) return;
    // The contents move by the difference, not to the new value: a centre going from 10 to 12
    // along x gives dx = 2 and dy = 0.
    double d = value->dval - NtI_Hndl_Preins_Pos;
    double dx = is_x(attr) ? d : 0.0, dy = is_x(attr) ? 0.0 : d;
    extent_draw(obj);
    nt_objbase_displace_subnet_objs(NtI_Model_Ptr, s, dx, dy);
    // The current subnet's grid of sites was built from the former positions, so it is dropped
    // once the objects have moved.
    nt_site_grid_drop(NtI_Model_Ptr, nt_current_subnet(NtI_Model_Ptr));
    extent_store(s);
}

// Combines the proposed centre with the span already stored: centre 50 and span 20 are accepted
// only if 40 to 60 passes the bounds check. ntsp_hndl_span_test does the reverse, with a proposed
// span and the stored position.
extern "C" int ntsp_hndl_center_test(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_center_test");
    if (!value) return -1;
    double span = attr_dbl(obj, is_x(attr) ? "x span" : "y span");
    return range_test(value->dval, span, is_x(attr) ? 1 : 0);
}

extern "C" void ntsp_hndl_net_span_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_net_span_preins");
    extent_draw(obj);
    // Kept for ntsp_hndl_net_span_postins, which compares it with the new span to tell whether the
    // subnet shrank.
    NtI_Hndl_Preins_Span = current_dbl(obj, attr);
}

extern "C" void ntsp_hndl_net_span_postins(ObjT_Object *obj, ObjT_Attr *,
                                           const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_net_span_postins");
    NtT_Site *s = site_of(obj);
    if (!s || !s->subnet_data || !value) return;
    NtT_Subnet_Data *sd = s->subnet_data;
    // Comes first because the resolution, the grid step and the view origins below are all worked
    // out from the corners stored here.
    extent_store(s);
    KelT_Ll_Desc *views = sd->bkg_desc.views;
    auto *first = static_cast<NtT_Map_View *>(Kel_Ll_Position_N(views, 0));
    double dx = fabs(sd->max_x - sd->min_x), dy = fabs(sd->max_y - sd->min_y);
    // A zero extent on either axis would mean a division by zero, so the first view then keeps its
    // resolution and grid step.
    if (dx > 0 && dy > 0 && first) {
        // The smaller ratio is taken so that the whole subnet fits on both axes. A drawing area of
        // 802 by 602 and an extent of 100 by 50 give 8 and 12, so the resolution is 8 unless the
        // lower limit is greater. The grid step is then 50 / 8 = 6.25.
        first->resolution = fmax(
            fmin((Hux_Tool_Width() - 2) / dx, (Hux_Tool_Height() - 2) / dy), NTC_VIEW_RES_LEAST);
        first->grid_step = fmin(dx, dy) / 8;
    }
    if (sd->unit == NtC_Unit_Degrees && first && first->resolution != 0) {
        // Dividing by the resolution turns a canvas distance into degrees, and the direction
        // factor sets the side. With a corner at 20 and a resolution of 10, the origin is 20 - 500
        // = -480 for a direction of 1 and 20 + 500 = 520 for -1, before bounding.
        first->minx_x = nt_coord_bounded(sd->min_x - 5000 / (sd->x_dir * first->resolution));
        first->minx_y = nt_coord_bounded(sd->min_y - 5000 / (sd->y_dir * first->resolution));
        if (value->dval < NtI_Hndl_Preins_Span) {
            /* A smaller subnet: the deeper views may not look past it. */
            for (int i = 1; i < views->count; i++) {
                // The loop starts at 1 because the first view was set above. Views with no
                // resolution are passed over, as it is a divisor here. The x origin may not fall
                // below its limit and the y origin may not rise above its own. When the subnet
                // grows, these views keep their origins.
                auto *e = static_cast<NtT_Map_View *>(views->items[i]);
                if (e->resolution == 0) continue;
                e->minx_x = nt_coord_bounded(
                    fmax(e->minx_x, sd->min_x - 5000 / (sd->x_dir * e->resolution)));
                e->minx_y = nt_coord_bounded(
                    fmin(e->minx_y, sd->min_y - 5000 / (sd->y_dir * e->resolution)));
            }
        }
    }
    // Counterpart of the removal before the change: the outline is drawn from the new extent.
    extent_draw(obj);
}

extern "C" int ntsp_hndl_span_test(ObjT_Object *obj, ObjT_Attr *attr,
                                   const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_span_test");
    if (!value) return -1;
    double v = value->dval;
    // The checks run from the plainest to the most specific, and the first that fails sets the
    // message. Zero and negative spans end here too.
    if (v < 2e-14) {
        obj_attr_error_string_set("Subnet span too small");
        return -1;
    }
    if (!nt_coord_within_limit(v)) { /* more than a model file holds */
        obj_attr_error_string_set("Subnet span too large");
        return -1;
    }
    // The limit holds for the x axis of a current subnet measured in degrees: 359.9 passes and
    // 360.0 is refused. Spans along y and in other units go straight on to the bounds check.
    NtT_Site *cur = nt_current_subnet(NtI_Model_Ptr);
    if (is_x(attr) && cur && cur->subnet_data && cur->subnet_data->unit == NtC_Unit_Degrees &&
        v >= 360.0) {
        obj_attr_error_string_set("Value must be less than 360.0");
        return -1;
    }
    // The stored position is taken as the centre: position 100 with a proposed span of 30 checks
    // 85 to 115.
    double pos = attr_dbl(obj, is_x(attr) ? "x position" : "y position");
    return range_test(pos, v, is_x(attr) ? 1 : 0);
}

/* ========================================================================
** Site positions
*/
extern "C" void ntsp_hndl_site_pos_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_site_pos_preins");
    NtT_Site *s = site_of(obj);
    if (!s) return;
    // A site of a subnet not on display has no figure on the canvas; drawing it here would leave
    // one behind instead of removing it.
    if (shown(s)) {
        // The links have to be removed here as well, while their paths still hold the old end
        // points, since the handler after the change moves those points.
        nt_site_draw(NtI_Model_Ptr, view(), s, &NtI_Hndl_Org, 1);
        if (has_links(s)) nt_site_links_draw(NtI_Model_Ptr, view(), s, 1);
    }
    // Saved for hidden sites too: their link ends and contents are moved by the same difference
    // afterwards.
    NtI_Hndl_Preins_Pos = current_dbl(obj, attr);
}

// Draws the site at its new place, then shifts the ends of its links and, for a subnet, everything
// in it by the distance moved. For a site not on display the data changes in the same way, but the
// drawing is left out.
extern "C" void ntsp_hndl_site_pos_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_site_pos_postins");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *s = site_of(obj);
    if (!m || !s || !value) return;
    // Links are matched against the site's home and not the current subnet, because a tool may be
    // moving a site elsewhere in the model.
    NtT_Site *cur = nt_current_subnet(m), *home = home_of(s);
    bool draw = shown(s);
    double d = value->dval - NtI_Hndl_Preins_Pos;
    double dx = is_x(attr) ? d : 0.0, dy = is_x(attr) ? 0.0 : d;
    if (draw) nt_site_draw(m, view(), s, &NtI_Hndl_Org, 1);
    if (has_links(s) && home && m->link_list) {
        for (int i = 0; i < m->link_list->count; i++) {
            auto *l = static_cast<NtT_Link *>(m->link_list->items[i]);
            // Besides links of other subnets, those without end data or path points are passed
            // over; the code below relies on the path having a first and a last point.
            if (l->parent_id != home->id || !l->end_data || !l->path || l->path->count == 0)
                continue;
            int src, dest;
            nt_link_end_ids_get(l, &src, &dest);
            if (src != s->id && dest != s->id) continue;
            /* Each end on its own: a loop-back link moves at both. */
            if (src == s->id) {
                // The first path point belongs to the source and the last to the destination. The
                // points between them stay where they are, so a bent link keeps its bends.
                auto *c = static_cast<NtT_Coord *>(l->path->items[0]);
                c->x += dx;
                c->y += dy;
            }
            if (dest == s->id) {
                auto *c = static_cast<NtT_Coord *>(l->path->items[l->path->count - 1]);
                c->x += dx;
                c->y += dy;
            }
            // Must follow the change of the coordinates, so that the link grid is told of the path
            // as it now is, and comes before the link is drawn.
            nt_link_grid_path_changed(l);
            if (draw) nt_link_draw(m, view(), l, &NtI_Hndl_Org, 1);
        }
    }
    if (NT_SITE_IS_SUBNET(s->type)) {
        nt_objbase_displace_subnet_objs(m, s, dx, dy);
        nt_site_grid_drop(m, cur);
        // The extent is worked out in the view of the subnet the site lies in, which need not be
        // the one on display; the current view serves when that subnet has no data.
        extent_store(s, home && home->subnet_data ? home->subnet_data : view());
    }
}

extern "C" int ntsp_hndl_site_position_test(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_site_position_test");
    NtT_Site *s = site_of(obj);
    if (!value) return -1;
    // A node is tested as a single point. A subnet must fit with its whole span, so one with an x
    // span of 20 placed at 50 needs 40 to 60 to be within its home.
    double span = 0.0;
    if (s && NT_SITE_IS_SUBNET(s->type)) span = attr_dbl(obj, is_x(attr) ? "x span" : "y span");
    return range_test(value->dval, span, is_x(attr) ? 1 : 0, s ? home_of(s) : nullptr);
}

/* ========================================================================
** Presentation
*/
extern "C" void ntsp_hndl_xy_present(ObjT_Object *, const ObjT_Attr_Value *value,
                                     const AttrT_Def *def, char *out) {
    KEL_FN("ntsp_hndl_xy_present");
    obj_attr_value_present(value, def, out);
}

extern "C" void ntsp_hndl_alt_present(ObjT_Object *, const ObjT_Attr_Value *value,
                                      const AttrT_Def *def, char *out) {
    KEL_FN("ntsp_hndl_alt_present");
    obj_attr_value_present(value, def, out);
}

extern "C" void ntsp_hndl_res_present(ObjT_Object *, const ObjT_Attr_Value *value,
                                      const AttrT_Def *def, char *out) {
    KEL_FN("ntsp_hndl_res_present");
    obj_attr_value_present(value, def, out);
}

/* ========================================================================
** Orbits
*/
extern "C" void ntsp_hndl_orbit_name_preins(ObjT_Object *obj, ObjT_Attr *,
                                            const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_orbit_name_preins");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m || !obj || !value || !value->text) return;
    const std::string n = value->text, o = attr_text(obj, "orbit");
    const int c = attr_int(obj, "color");
    // This runs before the new name is stored, so the object still gives the old one. Setting the
    // same name again must stop here: a sole user would otherwise remove the drawing and delete
    // the description, only to make both anew.
    if (n == o) return;
    if (o != kNone) cdesc_leave(nt_cdesc_orb_lptr_obtain(m), o, [&] { orbit_draw(o, c); });
    // Changing to "NONE" ends with leaving the old orbit; no reference is registered and no
    // description is joined.
    if (n != kNone) {
        nt_refs_new_orbit_reg(m, n.c_str());
        cdesc_join(nt_cdesc_orb_lpptr_obtain(m), obj, n, c, [&] { orbit_draw(n, c); });
    }
}

extern "C" void ntsp_hndl_orbit_color_preins(ObjT_Object *obj, ObjT_Attr *,
                                             const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_orbit_color_preins");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m || !obj || !value) return;
    const int k = value->ival, c = attr_int(obj, "color");
    const std::string o = attr_text(obj, "orbit");
    if (k == c || o == kNone || o.empty()) return;
    // The old colour is passed explicitly because the figure has to be repeated in the colour it
    // was drawn in. If either colour equals the canvas background, that half is skipped: changing
    // to the background colour just removes the orbit.
    orbit_draw(o, c); /* removes it */
    orbit_draw(o, k);
    // The shared description takes the new colour before the sync runs. Sites that join later are
    // given this colour by cdesc_join.
    if (NtT_Cdesc *d = nt_cdesc_find(nt_cdesc_orb_lptr_obtain(m), o.c_str())) d->color = k;
    nt_cdesc_orbits_sync(m, 1);
}

/* ========================================================================
** Trajectories and vectors
*/
extern "C" void ntsp_hndl_traj_name_preins(ObjT_Object *obj, ObjT_Attr *,
                                           const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_traj_name_preins");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *s = site_of(obj);
    if (!m || !s || !value || !value->text) return;
    const std::string n = value->text, t = attr_text(obj, "trajectory");
    const int c = attr_int(obj, "color");
    if (n == t) return;
    NtT_Trajectory *traj = nullptr;
    // Three cases: a vector is drawn from the object's own attributes, a relative trajectory for
    // this site alone, and an absolute one is shared, so this site merely leaves its description
    // and the drawing stays while others use it.
    if (t == kVector) {
        vector_draw(obj, c, attr_dbl(obj, "bearing"));
    } else if (t != kNone && nt_traj_load(t.c_str(), &traj) == 1) {
        if (traj->relative) traj_draw(s, t, traj, c);
        else cdesc_leave(nt_cdesc_traj_lptr_obtain(m), t, [&] { traj_draw(s, t, traj, c); });
    }
    if (n == kNone) return;
    // ntsp_hndl_traj_color_preins ignores trajectory files on a site without this block, so it is
    // made once, before the first vector or trajectory is taken up.
    if (!s->mobile_data) s->mobile_data = Kel_Alloc_Memory(sizeof(void *));
    if (n == kVector) {
        vector_draw(obj, c, attr_dbl(obj, "bearing"));
    } else if (nt_traj_load(n.c_str(), &traj) == 1) {
        // The reference is registered only after the file has loaded, so a name that does not load
        // is not added here.
        nt_refs_new_traj_reg(m, n.c_str());
        if (traj->relative) traj_draw(s, n, traj, c);
        else
            cdesc_join(nt_cdesc_traj_lpptr_obtain(m), obj, n, c, [&] { traj_draw(s, n, traj, c); });
    }
}

extern "C" void ntsp_hndl_traj_color_preins(ObjT_Object *obj, ObjT_Attr *,
                                            const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_traj_color_preins");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *s = site_of(obj);
    if (!m || !s || !value) return;
    const std::string t = attr_text(obj, "trajectory");
    const int k = value->ival, c = attr_int(obj, "color");
    // No trajectory, or no change of colour, means nothing to redraw.
    if (k == c || t == kNone || t.empty()) return;
    if (t == kVector) { /* a vector needs no trajectory file */
        const double b = attr_dbl(obj, "bearing");
        vector_draw(obj, c, b);
        vector_draw(obj, k, b);
        return;
    }
    NtT_Trajectory *traj = nullptr;
    if (!s->mobile_data || nt_traj_load(t.c_str(), &traj) != 1) return;
    traj_draw(s, t, traj, c); /* removes it */
    // A relative trajectory has no shared description, so there is none to recolour. For an
    // absolute one the description is recoloured and synced between the removal and the new
    // drawing.
    if (!traj->relative) {
        if (NtT_Cdesc *d = nt_cdesc_find(nt_cdesc_traj_lptr_obtain(m), t.c_str())) d->color = k;
        nt_cdesc_trajs_sync(m, 1);
    }
    traj_draw(s, t, traj, k);
}

extern "C" void ntsp_hndl_traj_bearing_preins(ObjT_Object *obj, ObjT_Attr *,
                                              const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_traj_bearing_preins");
    // The bearing shows on the canvas only as the direction of a vector; with a trajectory file or
    // "NONE" a change of it needs no drawing.
    if (!obj || !value || attr_text(obj, "trajectory") != kVector) return;
    const int c = attr_int(obj, "color");
    vector_draw(obj, c, attr_dbl(obj, "bearing"));
    // The new bearing has to come from value, because the attribute still holds the old one, which
    // the call above used for the removal.
    vector_draw(obj, c, value->dval);
}
