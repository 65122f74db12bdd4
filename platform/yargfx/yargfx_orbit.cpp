/*
** Model graphics stand-in: exclusive-or drawing of site names, subnet
** extents, orbits, trajectories and vectors, and the model's orbit and
** trajectory references.
*/
#include "yargfx.h"

#include <math.h>

#include <string>

/* Pixel length of a drawn vector. */
static const double kVectorLength = 50.0;

extern "C" void nt_site_name_draw(NtT_Subnet_Data *view, NtT_Site *site, const HuxT_Point *org) {
    char name[OBJC_TEXT_SIZE];
    if (!site || !site->attr_obj) return;
    nt_object_name_get(site->attr_obj, name);
    HuxT_Point p;
    nt_site_pos_get(view, site, &p);
    const HuxT_Icon *icon = static_cast<const HuxT_Icon *>(site->icon_name);
    p.y = static_cast<short>(p.y + (icon ? icon->height / 2 : 16) + 12);
    Huxrel_Text_Draw_Fontptr(name, &p, 1, 0, nullptr, Hux_Color_Tool_Bg_Get(),
                             Hux_Color_Tool_Fg_Get(), 6, org);
}

extern "C" void nt_net_extent_draw(NtT_Model *, NtT_Subnet_Data *view, NtT_Site *subnet,
                                   const HuxT_Point *org) {
    if (!subnet || !NT_SITE_IS_SUBNET(subnet->type)) return;
    HuxT_Bbox box;
    nt_net_extent_pixel_bbox_compute(view, subnet, &box);
    int color = 0;
    if (subnet->attr_obj) obj_attr_get(nullptr, subnet->attr_obj, "outline color", &color);
    Hux_Pixop_Set(6);
    Huxrel_Draw_Box(&box, color, org);
}

extern "C" void nt_orbit_draw(NtT_Model *, const char *orbit_name, int color,
                              const HuxT_Point *org) {
    /* Orbits are not projected here: one labelled figure per orbit stands
    ** for its ground track, so that drawing it twice removes it. */
    if (!orbit_name) return;
    HuxT_Point at = {0, 0};
    std::string text = std::string("orbit ") + orbit_name;
    Huxrel_Text_Draw_Fontptr(text.c_str(), &at, 0, 0, nullptr, Hux_Color_Tool_Bg_Get(), color, 6,
                             org);
}

/* After a sync with recount, a description left without users still has
** its drawing on the canvas: drawing it once more removes it.  A colour
** equal to the canvas background was never drawn. */
extern "C" void nt_orbits_draw_sync(NtT_Model *model, const HuxT_Point *org) {
    KelT_Ll_Desc *list = nt_cdesc_orb_lptr_obtain(model);
    for (int i = 0; list && i < list->count; i++) {
        auto *d = static_cast<NtT_Cdesc *>(list->items[i]);
        if (d->count <= 0 && d->color != Hux_Color_Tool_Bg_Get())
            nt_orbit_draw(model, d->name, d->color, org);
    }
}

/* Draws the points as one path in the view, offset by (ox, oy) units. */
static void traj_path_draw(NtT_Subnet_Data *view, const NtT_Trajectory *traj, double ox, double oy,
                           int color, const HuxT_Point *org) {
    if (!traj || traj->count == 0) return;
    HuxT_Path path = {};
    path.color = color;
    for (int i = 0; i < traj->count; i++) {
        HuxT_Point p;
        nt_unit_to_virtual(view, ox + traj->points[i].x, oy + traj->points[i].y, &p);
        Hux_Path_Point_Append(&path, p.x, p.y);
    }
    Huxrel_Draw_Longpath(&path, 6, org);
    Hux_Path_Points_Dealloc(&path);
}

extern "C" void nt_traj_draw_rel(NtT_Model *, NtT_Subnet_Data *view, NtT_Site *site, int color,
                                 const HuxT_Point *org, const NtT_Trajectory *traj) {
    double x = 0, y = 0;
    if (!site || !site->attr_obj || obj_attr_get(nullptr, site->attr_obj, "x position", &x) != 1 ||
        obj_attr_get(nullptr, site->attr_obj, "y position", &y) != 1)
        return;
    traj_path_draw(view, traj, x, y, color, org);
}

extern "C" void nt_traj_draw_abs(NtT_Model *model, const char *, int color, const HuxT_Point *org,
                                 const NtT_Trajectory *traj) {
    NtT_Site *sub = nt_current_subnet(model);
    traj_path_draw(sub ? sub->subnet_data : nullptr, traj, 0, 0, color, org);
}

extern "C" void nt_trajs_draw_sync(NtT_Model *model, const HuxT_Point *org) {
    KelT_Ll_Desc *list = nt_cdesc_traj_lptr_obtain(model);
    for (int i = 0; list && i < list->count; i++) {
        auto *d = static_cast<NtT_Cdesc *>(list->items[i]);
        NtT_Trajectory *traj = nullptr;
        if (d->count <= 0 && d->color != Hux_Color_Tool_Bg_Get() &&
            nt_traj_load(d->name, &traj) == 1 && !traj->relative)
            nt_traj_draw_abs(model, d->name, d->color, org, traj);
    }
}

extern "C" void nt_traj_vector_core_draw(NtT_Subnet_Data *view, int color, double bearing, double x,
                                         double y, const HuxT_Point *org) {
    HuxT_Point from;
    nt_unit_to_virtual(view, x, y, &from);
    const double rad = bearing * M_PI / 180.0; /* clockwise from north (up) */
    HuxT_Path path = {};
    path.color = color;
    path.tail_arrow = 1;
    Hux_Path_Point_Append(&path, from.x, from.y);
    Hux_Path_Point_Append(&path, static_cast<int>(lround(from.x + kVectorLength * sin(rad))),
                          static_cast<int>(lround(from.y - kVectorLength * cos(rad))));
    Huxrel_Draw_Longpath(&path, 6, org);
    Hux_Path_Points_Dealloc(&path);
}

/* Appends the name to the reference list (made when missing), once. */
static void ref_register(KelT_Textlist *&list, const char *name) {
    if (!name) return;
    if (!list && !(list = Kel_Textlist_Create())) return;
    Kel_Textlist_Append_Unique(list, name);
}

extern "C" void nt_refs_new_orbit_reg(NtT_Model *model, const char *name) {
    if (model) ref_register(model->orbit_refs, name);
}

extern "C" void nt_refs_new_traj_reg(NtT_Model *model, const char *name) {
    if (model) ref_register(model->traj_refs, name);
}

extern "C" void nt_refs_new_node_reg(NtT_Model *model, const char *name) {
    if (model) ref_register(model->node_refs, name);
}

/* Link model references live in the model's first kept word of block b. */
extern "C" void nt_refs_new_link_reg(NtT_Model *model, const char *name) {
    if (!model) return;
    auto *&refs = reinterpret_cast<KelT_Textlist *&>(model->yar_kept_b[0]);
    ref_register(refs, name);
}
