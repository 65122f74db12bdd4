/*
** Moving objects on the network canvas: the outlines of everything the
** drag of a selection takes along (selected sites, the moving ends and
** bends of links, selected bus links and annotations), the bounds check
** of the moved extent, and applying the displacement.
*/
#include "edskel.h"
#include "nt_int.h"

namespace {

/* The move in progress (one at a time): its extent in subnet units and
** the outline bounds in canvas pixels.  The interaction state points at
** these; they belong to the library, so an abandoned drag leaks nothing. */
double move_extent[4];
// Filled from the outline list when the drag starts; nt_obj_move_locate works on a copy of it to
// find the area to refresh.
HuxT_Bbox move_bounds;

// Sets the minimum above and the maximum below usable coordinates, so the first point replaces all
// four values: after (3, 4) the extent is 3, 4, 3, 4.
void extent_reset(double *e) {
    e[0] = e[1] = 1e100;
    e[2] = e[3] = -2e100;
}

template <class T> T *item(KelT_Ll_Desc *list, int i) { return static_cast<T *>(list->items[i]); }

// Reads a numeric attribute; v starts at 0, which is the result if the call does not write a
// value.
double attr_dbl(ObjT_Object *obj, const char *name) {
    double v = 0;
    obj_attr_get(nullptr, obj, name, &v);
    return v;
}

/* The outline mode of a path, and which of its points move, by the link's
** move status (bus links use 25, the whole path). */
int outline_mode(int status) {
    switch (status) {
    case 8: return 2;
    case 9: return 3;
    case 16: return 4;
    case 17: return 1;
    case 24: return 5;
    default: return 0; /* 25 and selected bus links */
    }
}

// Tells whether point i of an n-point path moves. Bit 8 stands for the first point, bit 16 for the
// last, and bit 1 takes the bends along if an end moves too. For n = 4, status 9 moves points 0, 1
// and 2, status 24 moves 0 and 3, and 25 moves all four. A single point is both first and last, so
// either end bit moves it.
bool point_moves(int status, int i, int n) {
    bool first = i == 0, last = i == n - 1;
    bool inner = !first && !last;
    return (first && (status & 8)) || (last && (status & 16)) ||
           (inner && (status & 1) && (status & (8 | 16)));
}

/* The move status that decides a link's part in a move: bus links move
** whole when selected; other links by draw_info. */
int link_status(NtT_Link *l) {
    if (l->type == NtC_Link_Bus) return l->selected ? 25 : 0;
    return l->draw_info;
}

// Status 0 has no bit set and status 1 has the bend bit without an end, so point_moves would be
// false for the whole path; such links stay out of the move.
bool link_moves(NtT_Link *l) {
    int st = link_status(l);
    return st != 0 && st != 1;
}

// Adds the moving points alone, since an end that stays put must not restrict how far the rest can
// go. A link without a path adds nothing.
void extent_by_path(double *e, NtT_Link *l, int status) {
    int n = l->path ? l->path->count : 0;
    for (int i = 0; i < n; i++) {
        auto *c = item<NtT_Coord>(l->path, i);
        if (point_moves(status, i, n)) nt_boundingbox_update(e, c->x, c->y);
    }
}

} // namespace

/* ========================================================================
** Extents and annotation outlines
*/
extern "C" void nt_boundingbox_update(double *extent, double x, double y) {
    KEL_FN("nt_boundingbox_update");
    if (extent[0] > x) extent[0] = x;
    if (extent[1] > y) extent[1] = y;
    if (!(x <= extent[2])) extent[2] = x;
    if (!(y <= extent[3])) extent[3] = y;
}

// Adds an annotation's outline to the list: a box for shapes and text, a path for lines, nothing
// for other types. The color argument is used as given just for an unmasked shape; text and masked
// boxes pass it through the foreground recommendation, and lines ignore it for their own "color"
// attribute, or 0 if that is not read.
static void annot_outline(HuxT_Locplist *lptr, AnnotT_Obj *a, int color, int mask, bool masked) {
    if (a->type == AnnotC_Shape || a->type == AnnotC_Text) {
        HuxT_Bbox box;
        Annot_Bbox_Coord_Loc_To_Hux(a, &box);
        int c = masked || a->type == AnnotC_Text ? Hux_Color_Fg_Recommend(color) : color;
        if (masked) Hux_Locplist_Bbox_Add_Mask(lptr, &box, c, mask);
        else Hux_Locplist_Bbox_Add(lptr, &box, c);
    } else if (a->type == AnnotC_Line) {
        HuxT_Path path = {};
        Annot_Line_Path_Build(a, &path);
        int line_color = 0;
        obj_attr_get(nullptr, a->objptr, "color", &line_color);
        int c = Hux_Color_Fg_Recommend(line_color);
        if (masked) Hux_Locplist_Path_Add_Sup_Mask(lptr, &path, 1, 1, 1, c, mask);
        else Hux_Locplist_Path_Add_Sup(lptr, &path, 1, 1, 1, c);
        Hux_Path_Points_Dealloc(&path);
    }
}

extern "C" void nt_annot_locplist_obj_add(HuxT_Locplist *lptr, AnnotT_Obj *aobjptr, int color) {
    KEL_FN("nt_annot_locplist_obj_add");
    if (lptr && aobjptr) annot_outline(lptr, aobjptr, color, 0, false);
}

extern "C" void nt_annot_locplist_obj_add_mask(HuxT_Locplist *lptr, AnnotT_Obj *aobjptr, int color,
                                               int mask) {
    KEL_FN("nt_annot_locplist_obj_add_mask");
    if (lptr && aobjptr) annot_outline(lptr, aobjptr, color, mask, true);
}

/* ========================================================================
** Start of a move
*/
static void nt_obj_move_locate_proc(int dx, int dy) { nt_obj_move_locate(dx, dy); }

// Collects outlines and extent of what moves in the current subnet, then hands the list to the
// interactive locate. No position changes here; nt_obj_move_locate applies the displacement when
// the locate calls back.
extern "C" void nt_obj_move(NtT_Select_State *state) {
    KEL_FN("nt_obj_move");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = nt_current_subnet(m);
    if (!m || !sub || !state) return;
    NtT_Subnet_Data *snd = sub->subnet_data;
    HuxT_Locplist *list = Hux_Locplist_Create();
    double *e = move_extent;
    extent_reset(e);
    bool moves = false; /* something of the current subnet moves */

    for (int i = 0; i < m->site_list->count; i++) {
        NtT_Site *s = item<NtT_Site>(m->site_list, i);
        if (s->parent_id != sub->id || !s->selected) continue;
        HuxT_Point pos;
        nt_site_pos_get(snd, s, &pos);
        // The object the drag began on gets mask 2 and the others 0. The type in state tells which
        // pointer counts: 0 site, 1 link, 2 annotation.
        int mask = state->type == 0 && state->site == s ? 2 : 0;
        bool subnet = NT_SITE_IS_SUBNET(s->type);
        Hux_Locplist_Icon_Add_Mask(list, nt_site_icon_find(snd, s), &pos,
                                   Hux_Color_Fg_Recommend(subnet ? 48 : 11), mask);
        double x = attr_dbl(s->attr_obj, "x position"), y = attr_dbl(s->attr_obj, "y position");
        nt_boundingbox_update(e, x, y);
        // A subnet occupies an area around its position, so its corners go into the extent as
        // well: position 10 with span 4 covers 8 to 12.
        if (subnet) {
            double xs = attr_dbl(s->attr_obj, "x span"), ys = attr_dbl(s->attr_obj, "y span");
            nt_boundingbox_update(e, x - xs / 2, y - ys / 2);
            nt_boundingbox_update(e, x + xs / 2, y + ys / 2);
            HuxT_Bbox box;
            nt_net_extent_pixel_bbox_compute(snd, s, &box);
            Hux_Locplist_Bbox_Add_Mask(list, &box, Hux_Color_Fg_Recommend(3), mask);
        }
        moves = true;
    }

    for (int i = 0; i < m->link_list->count; i++) {
        NtT_Link *l = item<NtT_Link>(m->link_list, i);
        if (l->parent_id != sub->id) continue;
        // Fills draw_info, which link_moves and link_status read for links other than buses. It
        // has to come first here, and nt_obj_move_locate relies on the same stored values without
        // computing them again.
        nt_objbase_link_select_status(m, l, &l->draw_info);
        if (!link_moves(l)) continue;
        int mask = state->type == 1 && state->link == l ? 2 : 0;
        int status = link_status(l);
        HuxT_Path path = {};
        nt_link_path_build(m, snd, &path, l, 1, 0);
        if (Hux_Path_Point_Count(&path) > 0) {
            extent_by_path(e, l, status);
            Hux_Locplist_Path_Add_Mask(list, &path, outline_mode(status),
                                       Hux_Color_Fg_Recommend(path.color), mask);
            moves = true;
        } else if (l->type == NtC_Link_Bus) {
            moves = true;
        }
        Hux_Path_Points_Dealloc(&path);
    }

    for (int i = 0; i < m->annot_list->count; i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(m->annot_list, i);
        if (a->id != sub->id || Annot_Get_Selection(a) != AnnotC_Selected) continue;
        int mask = state->type == 2 && state->annot == a ? 2 : 0;
        nt_annot_locplist_obj_add_mask(list, a, Hux_Color_Tool_Fg_Get(), mask);
        nt_annot_boundingbox_update(e, a);
        moves = true;
    }

    if (!moves) {
        Hux_Locplist_Destroy(list);
        Hux_Msg(2, "No nodes, subnets, or bus links are selected.", "Operation canceled.", nullptr);
        return;
    }
    HuxT_State *st = Hux_Alloc_State();
    if (!st) {
        Hux_Locplist_Destroy(list);
        Kel_Error_Print(2, KelS_Program_Name, "nt_obj_move:", "Insufficient memory.", nullptr);
        return;
    }
    // The address of move_extent marks this interaction as a move; nt_obj_move_locate refuses to
    // run if the state holds another pointer. The state must be complete before the locate starts.
    st->client = e;
    Hux_Locplist_Bounds_Get(list, &move_bounds);
    st->word[1] = &move_bounds;
    Hux_Locate_Plist_Core(list, nt_obj_move_locate_proc, "Select Location", 0,
                          Hux_Color_Fg_Recommend(12), 5);
}

/* ========================================================================
** Completion of a move
*/
extern "C" void nt_obj_move_locate(int dx, int dy) {
    KEL_FN("nt_obj_move_locate");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = nt_current_subnet(m);
    HuxT_State *st = Hux_State_Ptr();
    if (!m || !sub || !st || st->client != move_extent) {
        Kel_Error_Print(2, KelS_Program_Name, "nt_obj_move_locate:", "no move is in progress.",
                        nullptr);
        return;
    }
    NtT_Subnet_Data *snd = sub->subnet_data;
    // Converting both the zero point and the drag offset and subtracting cancels the origin of the
    // view. If pixel 0 maps to 100 and pixel 40 to 120, DX is 20.
    HuxT_Point p0 = {0, 0}, p1 = {static_cast<short>(dx), static_cast<short>(dy)};
    double x0, y0, x1, y1;
    nt_virtual_to_unit_prec(snd, &p0, &x0, &y0);
    nt_virtual_to_unit_prec(snd, &p1, &x1, &y1);
    const double DX = x1 - x0, DY = y1 - y0; /* the displacement in subnet units */
    const double *e = move_extent;
    // The lowest and highest corners of the displaced extent stand for all points in it. This test
    // comes before anything is altered, so a refused move leaves the model as it was.
    if (nt_site_position_verify(sub, e[0] + DX, e[1] + DY) == -1 ||
        nt_site_position_verify(sub, e[2] + DX, e[3] + DY) == -1) {
        Kel_Ring(1);
        Hux_Msg(3, "The location of one or more objects", "is out of subnet bounds.",
                "Move Canceled.");
        Hux_Dealloc_State();
        return;
    }
    // The box grows on the side the drag went to: x 100 to 200 becomes 70 to 200 for dx = -30, and
    // 100 to 230 for dx = 30. The same box goes to the hide call and the matching show call at the
    // end.
    HuxT_Bbox b = move_bounds; /* covers the old and the new places */
    if (dx < 0) b.x1 += dx;
    else b.x2 += dx;
    if (dy < 0) b.y1 += dy;
    else b.y2 += dy;
    Hux_Dealloc_State();
    Hux_Sensarea_Overlap_Hide(&b);

    // These three loops draw the moving objects while the stored positions are still the old ones,
    // so they must run before the loops that change coordinates.
    for (int i = 0; i < m->site_list->count; i++) {
        NtT_Site *s = item<NtT_Site>(m->site_list, i);
        if (s->parent_id == sub->id && s->selected) nt_site_draw(m, snd, s, &NtI_Org, 1);
    }
    for (int i = 0; i < m->link_list->count; i++) {
        NtT_Link *l = item<NtT_Link>(m->link_list, i);
        if (l->parent_id == sub->id && link_moves(l)) nt_link_draw(m, snd, l, &NtI_Org, 0);
    }
    for (int i = 0; i < m->annot_list->count; i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(m->annot_list, i);
        if (a->id == sub->id && Annot_Get_Selection(a) == AnnotC_Selected) Annot_Obj_Draw(a);
    }

    for (int i = 0; i < m->site_list->count; i++) {
        NtT_Site *s = item<NtT_Site>(m->site_list, i);
        if (s->parent_id != sub->id || !s->selected) continue;
        obj_attr_set(nullptr, s->attr_obj, "x position", 0,
                     attr_dbl(s->attr_obj, "x position") + DX);
        obj_attr_set(nullptr, s->attr_obj, "y position", 0,
                     attr_dbl(s->attr_obj, "y position") + DY);
        if (NT_SITE_IS_SUBNET(s->type)) {
            // What lies inside a moved subnet is shifted by the same DX and DY, which keeps its
            // contents in place relative to the subnet.
            nt_objbase_displace_subnet_objs(m, s, DX, DY);
            nt_site_grid_drop(m, sub);
        }
        nt_site_draw(m, snd, s, &NtI_Org, 1);
    }
    for (int i = 0; i < m->link_list->count; i++) {
        NtT_Link *l = item<NtT_Link>(m->link_list, i);
        if (l->parent_id != sub->id || !link_moves(l)) continue;
        int status = link_status(l);
        int n = l->path ? l->path->count : 0;
        for (int k = 0; k < n; k++) {
            // Uses the same point test as the extent, so the points shifted are the ones whose
            // bounds were verified; a fixed end keeps its place and the link stretches.
            if (!point_moves(status, k, n)) continue;
            auto *c = item<NtT_Coord>(l->path, k);
            c->x += DX;
            c->y += DY;
        }
        nt_link_grid_path_changed(l);
        nt_link_draw(m, snd, l, &NtI_Org, 0);
    }
    double rx = 0, ry = 0; /* subnet units per pixel */
    nt_annot_width_trans(sub->id, &rx);
    nt_annot_height_trans(sub->id, &ry);
    // Annotations shift by whole pixels, so DX is turned back: 12 units at 0.5 units per pixel
    // give 24. The cast drops a fraction, and a zero scale gives no shift on that axis instead of
    // a division by zero.
    int px = rx != 0 ? static_cast<int>(DX / rx) : 0;
    int py = ry != 0 ? static_cast<int>(DY / ry) : 0;
    for (int i = 0; i < m->annot_list->count; i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(m->annot_list, i);
        if (a->id != sub->id || Annot_Get_Selection(a) != AnnotC_Selected) continue;
        eds_annot_shift(a, px, py);
        Annot_Obj_Draw(a);
    }
    Hux_Sensarea_Overlap_Show(&b);
    // Reached after a completed move alone; the early returns above leave the model unmarked.
    nt_model_touch(m);
    nt_model_unsave();
}
