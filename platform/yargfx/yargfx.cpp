/*
** Model graphics stand-in: view mapping and exclusive-or drawing of the
** network model's current subnet into the toolkit's display list.
*/
#include "yargfx.h"
#include "yargfx_internal.h"

#include <math.h>

// Converts between a subnet's unit coordinates and drawing points, and draws sites and links
// through the toolkit. nt_model_draw takes the current subnet and draws its map, then its links,
// then its sites, while nt_site_links_draw draws just the links that touch one site. The
// conversions here share view_of, which supplies a fallback view, and take a direction of 0 as 1.
// nt_model_read_post_ops sets the icon of each site, and nt_site_draw asks for a default when a
// site still has none.
HuxT_Icon *NtI_Small_Node_Icon_Ptr = nullptr;
HuxT_Icon *NtI_Small_Net_Icon_Ptr = nullptr;

static const NtT_Map_View kNoView = {0, 0, 0.5, 0.5, 1, 1, 0, 0};

static const NtT_Map_View *view_of(NtT_Subnet_Data *snd) {
    const NtT_Map_View *v = nt_subnet_map_view(snd);
    // A resolution of 0 counts as no view, because nt_virtual_to_unit_prec divides by it.
    return v && v->resolution != 0 ? v : &kNoView;
}

extern "C" void nt_virtual_to_unit_prec(NtT_Subnet_Data *snd, const HuxT_Point *point, double *x,
                                        double *y) {
    const NtT_Map_View *v = view_of(snd);
    // A direction of 0 would make the divisor 0, so it is read as 1. With minx_x 10, resolution 4
    // and a point x of 8, the result is 10 + 8 / 4 = 12 for x_dir 1 and 10 - 2 = 8 for x_dir -1.
    int xd = snd && snd->x_dir ? snd->x_dir : 1, yd = snd && snd->y_dir ? snd->y_dir : 1;
    *x = v->minx_x + point->x / (xd * v->resolution);
    *y = v->minx_y + point->y / (yd * v->resolution);
}

extern "C" void nt_virtual_to_unit(NtT_Subnet_Data *snd, const HuxT_Point *point, double *x,
                                   double *y) {
    nt_virtual_to_unit_prec(snd, point, x, y);
}

namespace yargfx {

// Copies the view's values once, with the same fallbacks as nt_virtual_to_unit_prec, so that a
// path of many points is mapped without looking the view up for each.
View_Map::View_Map(NtT_Subnet_Data *snd) {
    const NtT_Map_View *v = view_of(snd);
    minx_x = v->minx_x;
    minx_y = v->minx_y;
    resolution = v->resolution;
    x_dir = snd && snd->x_dir ? snd->x_dir : 1;
    y_dir = snd && snd->y_dir ? snd->y_dir : 1;
}

} // namespace yargfx

extern "C" void nt_unit_to_virtual(NtT_Subnet_Data *snd, double x, double y, HuxT_Point *point) {
    *point = yargfx::View_Map(snd).point(x, y);
}

static const char *default_icon(int type) {
    static const char *names[] = {"fixed_comm", "mobile_comm",     "sat_comm",
                                  "subnet",     "subnet (mobile)", "subnet (sat)"};
    // The type is the index into names, so their order must follow the type values: 4 gives
    // "subnet (mobile)", while -1 or 6 gives "fixed_comm".
    return type >= 0 && type < 6 ? names[type] : "fixed_comm";
}

extern "C" void nt_default_icon_set(NtT_Site *site) {
    if (!site) return;
    const char *name = default_icon(site->type);
    HuxT_Icon *icon = Hux_Find_Icon(name, 0);
    if (!icon) icon = Hux_Icon_Register(name, 32, 32);
    site->icon_name = icon;
    site->small_icon_name = nullptr;
}

/* An integer attribute read by slot (drawing reads it for every link), or
** by name when the object has no built-in one of an integer kind: 0 when
** it has none or it is promoted. */
static int attr_int(ObjT_Object *obj, ObjT_Attr_Slot *slot, const char *name) {
    ObjT_Attr *a = obj ? obj_attr_slot_find(obj, slot, name) : nullptr;
    // -1 stands for an attribute that is missing or has no definition or properties; it matches
    // none of the integer kinds, so the look-up by name below is used.
    int type = a && a->def && a->def->props ? a->def->props->type : -1;
    if (type == AttrC_Integer || type == AttrC_Color || type == AttrC_Toggle)
        return a->value.flags & ObjC_Value_Promoted ? 0 : a->value.ival;
    int value = 0;
    if (obj) obj_attr_get(nullptr, obj, name, &value);
    return value;
}

extern "C" void nt_site_draw(NtT_Model *, NtT_Subnet_Data *view, NtT_Site *site,
                             const HuxT_Point *org, int) {
    double x, y;
    if (!site || !yargfx::attr_pos(site->attr_obj, &x, &y)) return;
    if (!site->icon_name) nt_default_icon_set(site);
    HuxT_Point p;
    nt_unit_to_virtual(view, x, y, &p);
    Huxrel_Draw_Icon(static_cast<HuxT_Icon *>(site->icon_name), &p, 6, org);
    nt_site_name_draw(view, site, org); /* the name goes and comes with its site */
    if (site->selected) {
        const HuxT_Icon *icon = static_cast<HuxT_Icon *>(site->icon_name);
        // The box lies 2 outside half the icon's size on each side: for a 32 by 32 icon at (100,
        // 50) it runs from (82, 32) to (118, 68).
        HuxT_Bbox box = {p.x - icon->width / 2 - 2, p.y - icon->height / 2 - 2,
                         p.x + icon->width / 2 + 2, p.y + icon->height / 2 + 2};
        Hux_Pixop_Set(6);
        Huxrel_Draw_Box(&box, 0, org);
    }
}

/* A point list of n point records for a drawing to fill, or null when
** memory runs out.  The records are kept from one drawing to the next, so
** that drawing a link allocates nothing for the path it hands the
** toolkit (which reads it only while it draws). */
static KelT_Ll_Desc *drawn_points(int n) {
    // One list serves every caller, so its points hold only until the next call. It is cut or
    // extended at the tail: after 5 points, a call for 3 frees two records, and a call for 4 then
    // allocates one.
    static KelT_Ll_Desc *points = nullptr;
    if (!points && !(points = Kel_Ll_Create())) return nullptr;
    while (points->count > n) Kel_Free_Memory(Kel_Ll_Delete_Position(points, points->count - 1));
    while (points->count < n) {
        auto *p = static_cast<HuxT_Point *>(Kel_Alloc_Memory(sizeof(HuxT_Point)));
        // On failure the records appended so far stay in the list, and the next call goes on from
        // there.
        if (!p || Kel_Ll_Append_Tail(points, p) < 0) {
            Kel_Free_Memory(p);
            return nullptr;
        }
    }
    return points;
}

extern "C" void nt_link_draw(NtT_Model *, NtT_Subnet_Data *view, NtT_Link *link,
                             const HuxT_Point *org, int) {
    if (!link || !link->path || link->path->count == 0) return;
    HuxT_Path path = {};
    static ObjT_Attr_Slot color_slot = ObjC_ATTR_SLOT_INIT;
    int color = attr_int(link->attr_obj, &color_slot, "color");
    path.color = link->cons_errors ? 5 : color; /* an incorrect link is marked */
    path.selected = link->selected ? 1 : 0;
    /* A simplex link shows its direction: an arrowhead where it receives,
    ** the last point of its path (the first is its source's). */
    path.tail_arrow = link->type == NtC_Link_Simplex ? 1 : 0;
    if (!(path.points = drawn_points(link->path->count))) return;
    yargfx::View_Map map(view);
    for (int i = 0; i < link->path->count; i++) {
        auto *c = static_cast<NtT_Coord *>(link->path->items[i]);
        *static_cast<HuxT_Point *>(path.points->items[i]) = map.point(c->x, c->y);
    }
    Huxrel_Draw_Longpath(&path, 6, org);
    link->link_drawn = 1;
}

extern "C" void nt_site_links_draw(NtT_Model *model, NtT_Subnet_Data *view, NtT_Site *site,
                                   int option) {
    if (!model || !site || !model->link_list) return;
    HuxT_Point org = {0, 0};
    for (int i = 0; i < model->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(model->link_list->items[i]);
        // The type decides which structure end_data points to, so each cast below must stay under
        // its own type test. A link of another type is not drawn.
        if (l->parent_id != site->parent_id || !l->end_data) continue;
        bool touches = false;
        if (l->type == NtC_Link_Simplex) {
            auto *e = static_cast<NtT_Link_Simplex_End *>(l->end_data);
            touches = e->src_site == site || e->dest_site == site;
        } else if (l->type == NtC_Link_Duplex) {
            auto *e = static_cast<NtT_Link_Duplex_End *>(l->end_data);
            touches = e->a_site == site || e->b_site == site;
        } else if (l->type == NtC_Link_Tap) {
            touches = static_cast<NtT_Link_Tap_End *>(l->end_data)->site == site;
        }
        // Drawn after both ends are tested, so a link with both ends at this site is drawn once,
        // not twice.
        if (touches) nt_link_draw(model, view, l, &org, option);
    }
}

void yargfx_bkg_map_draw(NtT_Subnet_Data *snd, const HuxT_Point *org); /* yargfx_map.cpp */

extern "C" void nt_model_draw(NtT_Model *model, const HuxT_Point *org, const HuxT_Bbox *, int,
                              int) {
    NtT_Site *sub = nt_current_subnet(model);
    if (!sub) return;
    yargfx_bkg_map_draw(sub->subnet_data, org);
    for (int i = 0; model->link_list && i < model->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(model->link_list->items[i]);
        if (l->parent_id == sub->id) nt_link_draw(model, sub->subnet_data, l, org, 0);
    }
    // Starts at 1, so the first site of the list is not drawn here, unlike nt_model_read_post_ops,
    // which handles it too.
    for (int i = 1; model->site_list && i < model->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (s->parent_id == sub->id) nt_site_draw(model, sub->subnet_data, s, org, 1);
    }
}

// Takes the box in and gives the origin out, each only when its pointer is given. With a null
// model, org is left as it was.
extern "C" void nt_gfx_zone_define(NtT_Model *model, const HuxT_Bbox *box, HuxT_Point *org) {
    if (model && box) {
        model->pixel_bbox[0] = box->x1;
        model->pixel_bbox[1] = box->y1;
        model->pixel_bbox[2] = box->x2;
        model->pixel_bbox[3] = box->y2;
    }
    if (org && model) {
        org->x = model->pixel_origin[0];
        org->y = model->pixel_origin[1];
    }
}

extern "C" void nt_model_read_post_ops(NtT_Model *model, const char *) {
    for (int i = 0; model && model->site_list && i < model->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        char icon[OBJC_TEXT_SIZE];
        // Cleared first, so that a missing attribute or an icon name the toolkit does not find
        // both lead to the default icon below.
        s->icon_name = nullptr;
        if (s->attr_obj && obj_attr_get(nullptr, s->attr_obj, "icon name", icon) == 1)
            s->icon_name = Hux_Find_Icon(icon, 0);
        if (!s->icon_name) nt_default_icon_set(s);
        s->small_icon_name = nullptr;
    }
}

extern "C" void nt_refs_deregister(NtT_Model *) {}
