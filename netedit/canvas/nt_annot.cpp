/*
** The network editor's annotation bridge: the eleven callbacks it gives
** the annotation library, the conversions between canvas pixels and a
** subnet's units, and finding and copying annotations of the current
** subnet.
*/
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "nt_int.h"

/* ------------------------------------------------------------------------
** Conversions
*/
extern "C" void nt_annot_subnet_data_get(NtT_Model *model_ptr, int parent_id,
                                         NtT_Subnet_Data *snd_ptr) {
    KEL_FN("nt_annot_subnet_data_get");
    NtT_Site *s = nt_site_id_to_ptr(model_ptr, parent_id);
    if (s && s->subnet_data) *snd_ptr = *s->subnet_data;
    else
        Kel_Error_Print(2, KelS_Program_Name, "nt_annot_subnet_data_get:", "the id names no subnet",
                        nullptr);
}

/* A copy of the subnet data, or false when the id names no subnet (the
** conversions then leave their outputs as they were). */
static bool subnet_copy(NtT_Model *m, int id, NtT_Subnet_Data *d) {
    NtT_Site *s = nt_site_id_to_ptr(m, id);
    // A site that carries no subnet_data fails in the same way as an unknown id, so callers need
    // not tell the two apart.
    if (!s || !s->subnet_data) return false;
    *d = *s->subnet_data;
    return true;
}

extern "C" void nt_coord_trans_hux_to_loc(NtT_Model *model_ptr, int parent_id, HuxT_Point *vpptr,
                                          double *coord_ptr) {
    KEL_FN("nt_coord_trans_hux_to_loc");
    NtT_Subnet_Data d;
    if (subnet_copy(model_ptr, parent_id, &d))
        nt_virtual_to_unit(&d, vpptr, &coord_ptr[0], &coord_ptr[1]);
}

extern "C" void nt_coord_trans_loc_to_hux(NtT_Model *model_ptr, int parent_id, double *coord_ptr,
                                          HuxT_Point *vpptr) {
    KEL_FN("nt_coord_trans_loc_to_hux");
    NtT_Subnet_Data d;
    if (subnet_copy(model_ptr, parent_id, &d))
        nt_unit_to_virtual(&d, coord_ptr[0], coord_ptr[1], vpptr);
}

// Measures units per pixel by converting two points 10 pixels apart on one axis and dividing the
// difference by 10, so the subnet's offset drops out. If pixel 0 lies at 5.0 and pixel 10 at 7.0,
// the ratio is (7.0 - 5.0) / 10 = 0.2. The sign is kept: an axis whose units fall as pixels grow
// gives a negative ratio.
static void ratio_get(NtT_Model *m, int id, double *ratio, bool horizontal) {
    NtT_Subnet_Data d;
    if (!subnet_copy(m, id, &d)) return;
    HuxT_Point p0 = {0, 0}, p1 = {static_cast<short>(horizontal ? 10 : 0),
                                  static_cast<short>(horizontal ? 0 : 10)};
    double x0, y0, x1, y1;
    nt_virtual_to_unit(&d, &p0, &x0, &y0);
    nt_virtual_to_unit(&d, &p1, &x1, &y1);
    *ratio = horizontal ? (x1 - x0) / 10 : (y1 - y0) / 10;
}

extern "C" void nt_width_trans(NtT_Model *model_ptr, int id, double *ratio) {
    KEL_FN("nt_width_trans");
    ratio_get(model_ptr, id, ratio, true);
}

extern "C" void nt_height_trans(NtT_Model *model_ptr, int id, double *ratio) {
    KEL_FN("nt_height_trans");
    ratio_get(model_ptr, id, ratio, false);
}

/* ------------------------------------------------------------------------
** The eleven callbacks
*/
extern "C" void nt_new_annot_obj(AnnotT_Obj *new_obj_ptr) {
    KEL_FN("nt_new_annot_obj");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m || !new_obj_ptr) return;
    NtT_Site *sub = nt_current_subnet(m);
    // Without a current subnet the unit falls back to 0.
    new_obj_ptr->unit = sub && sub->subnet_data ? sub->subnet_data->unit : 0;
    // The list holds the pointer itself, not a copy. The object goes to the tail while
    // nt_annot_obj_find scans from the head, so where annotations overlap, one added earlier is
    // found first.
    Kel_Ll_Append_Tail(m->annot_list, new_obj_ptr);
    nt_model_touch(m);
    nt_model_unsave();
}

// Yields an empty string when the annotation has no object or its name cannot be read, so callers
// can compare names without a separate error case.
static std::string annot_name(AnnotT_Obj *a) {
    char name[OBJC_TEXT_SIZE] = "";
    if (a->objptr && obj_attr_get(nullptr, a->objptr, "name", name) != 1) name[0] = '\0';
    return name;
}

// Returns the highest number in use among names made from the template, or -1 when none matches.
// With the template "box_%d" and the names box_0, box_4 and box_07 the result is 4, since box_07
// fails the print-back test. The first and last arguments play no part.
extern "C" int nt_new_name_obj(AnnotT_Obj *, const char *tmpl, int) {
    KEL_FN("nt_new_name_obj");
    NtT_Model *m = NtI_Model_Ptr;
    int best = -1;
    if (!m || !tmpl || !m->annot_list) return best;
    for (int i = 0; i < m->annot_list->count; i++) {
        std::string name = annot_name(static_cast<AnnotT_Obj *>(m->annot_list->items[i]));
        int n = 0;
        /* The template holds one %d and no other conversion. */
        if (sscanf(name.c_str(), tmpl, &n) != 1) continue;
        char back[OBJC_TEXT_SIZE];
        // sscanf stops after the number and ignores what follows, so "box_3b" would count as 3.
        // Printing the number back gives "box_3", which differs from the name, and the match is
        // dropped. Leading zeros are caught the same way.
        snprintf(back, sizeof back, tmpl, n);
        if (name == back && n > best) best = n;
    }
    return best;
}

// Compares whole names, case included. An annotation without a readable name compares as the empty
// string.
extern "C" int nt_annot_name_exists(const char *name) {
    KEL_FN("nt_annot_name_exists");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m || !name || !m->annot_list) return 0;
    for (int i = 0; i < m->annot_list->count; i++)
        if (annot_name(static_cast<AnnotT_Obj *>(m->annot_list->items[i])) == name) return 1;
    return 0;
}

// The library's callback form has no model argument, so this one and the next three supply the
// global NtI_Model_Ptr and leave the work to the functions above that take a model.
extern "C" void nt_annot_coord_trans_loc_to_hux(int parent_id, double *coord_ptr,
                                                HuxT_Point *vpptr) {
    KEL_FN("nt_annot_coord_trans_loc_to_hux");
    nt_coord_trans_loc_to_hux(NtI_Model_Ptr, parent_id, coord_ptr, vpptr);
}

extern "C" void nt_annot_coord_trans_hux_to_loc(int parent_id, HuxT_Point *vpptr,
                                                double *coord_ptr) {
    KEL_FN("nt_annot_coord_trans_hux_to_loc");
    nt_coord_trans_hux_to_loc(NtI_Model_Ptr, parent_id, vpptr, coord_ptr);
}

extern "C" void nt_annot_width_trans(int id, double *ratio) {
    KEL_FN("nt_annot_width_trans");
    nt_width_trans(NtI_Model_Ptr, id, ratio);
}

extern "C" void nt_annot_height_trans(int id, double *ratio) {
    KEL_FN("nt_annot_height_trans");
    nt_height_trans(NtI_Model_Ptr, id, ratio);
}

extern "C" int nt_current_id_get(void) {
    KEL_FN("nt_current_id_get");
    return NtI_Model_Ptr ? NtI_Model_Ptr->current_subnet : 0;
}

extern "C" void nt_dimensions_get(HuxT_Bbox *bbox_ptr) {
    KEL_FN("nt_dimensions_get");
    // The box starts at the current origin and reaches 10000 pixels past the tool's size: a tool
    // of 1200 by 800 gives 11200 by 10800. The sums are stored as short, so they must stay within
    // 32767.
    HuxT_Rect r = {NtI_Org.x, NtI_Org.y, static_cast<short>(Hux_Tool_Width() + 10000),
                   static_cast<short>(Hux_Tool_Height() + 10000)};
    rect_to_bbox(&r, bbox_ptr);
}

extern "C" void nt_current_org_get(HuxT_Point *point) {
    KEL_FN("nt_current_org_get");
    *point = NtI_Org;
}

extern "C" HuxT_Dbox **nt_palette_ptr_get(void) {
    KEL_FN("nt_palette_ptr_get");
    // Hands out the address of the field rather than its value, so the caller can both read the
    // palette pointer and replace it in place.
    return NtI_Env_State_Ptr ? &NtI_Env_State_Ptr->annot_palette : nullptr;
}

/* ------------------------------------------------------------------------
** Finding and copying
*/
extern "C" AnnotT_Obj *nt_annot_obj_find(NtT_Model *ntmptr, HuxT_Point *vpptr) {
    KEL_FN("nt_annot_obj_find");
    if (!ntmptr || !ntmptr->annot_list) return nullptr;
    for (int i = 0; i < ntmptr->annot_list->count; i++) {
        auto *a = static_cast<AnnotT_Obj *>(ntmptr->annot_list->items[i]);
        // An annotation's id is the id of the subnet it lies in, not one of its own. Comparing it
        // first keeps annotations of other subnets, whose coordinates may fall on the same pixels,
        // out of the hit test. The first hit in list order wins.
        if (a->id == ntmptr->current_subnet && Annot_Obj_Find(a, vpptr)) return a;
    }
    return nullptr;
}

extern "C" AnnotT_Obj *nt_annot_obj_mark_find(NtT_Model *ntmptr, HuxT_Point *vpptr,
                                              int *sel_hn_pptr) {
    KEL_FN("nt_annot_obj_mark_find");
    if (!ntmptr || !ntmptr->annot_list) return nullptr;
    for (int i = 0; i < ntmptr->annot_list->count; i++) {
        auto *a = static_cast<AnnotT_Obj *>(ntmptr->annot_list->items[i]);
        if (a->id == ntmptr->current_subnet && Annot_Obj_Mark_Find(a, vpptr, sel_hn_pptr)) return a;
    }
    return nullptr;
}

// Converts a shape or text in place through its attributes. The position is read into c, replaced
// there by the conversion and written back at the end, so both directions share the same reads and
// writes.
static void centre_convert(NtT_Model *m, AnnotT_Obj *a, bool to_hux) {
    double c[2] = {0, 0};
    obj_attr_get(nullptr, a->objptr, "x position", &c[0]);
    obj_attr_get(nullptr, a->objptr, "y position", &c[1]);
    if (to_hux) {
        HuxT_Point p = {0, 0};
        nt_coord_trans_loc_to_hux(m, a->id, c, &p);
        c[0] = p.x;
        c[1] = p.y;
    } else {
        // The casts drop any fraction, so a stored 100.7 is converted as pixel 100.
        HuxT_Point p = {static_cast<short>(c[0]), static_cast<short>(c[1])};
        nt_coord_trans_hux_to_loc(m, a->id, &p, c);
        double w = 0, h = 0, rx = 0, ry = 0;
        obj_attr_get(nullptr, a->objptr, "width", &w);
        obj_attr_get(nullptr, a->objptr, "height", &h);
        nt_width_trans(m, a->id, &rx);
        nt_height_trans(m, a->id, &ry);
        // A size is a length, so it is scaled by the ratio alone, without the offset a position
        // needs: 40 pixels at 0.05 units per pixel become 2.0.
        obj_attr_set_dbl(a->objptr, "width", 0, w * rx);
        // The vertical ratio is negative where units grow upwards, as pixels grow downwards; fabs
        // keeps the height positive.
        obj_attr_set_dbl(a->objptr, "height", 0, h * fabs(ry));
    }
    obj_attr_set_dbl(a->objptr, "x position", 0, c[0]);
    obj_attr_set_dbl(a->objptr, "y position", 0, c[1]);
}

// A line has no single centre, so each of its points is converted. The points are changed directly
// in the annotation's own list, and a line without a list is left as it is.
static void points_convert(NtT_Model *m, AnnotT_Obj *a, bool to_hux) {
    KelT_Ll_Desc *pts = Annot_Line_Points_Get(a);
    for (int i = 0; pts && i < pts->count; i++) {
        auto *p = static_cast<AnnotT_Point *>(pts->items[i]);
        double c[2] = {p->x, p->y};
        if (to_hux) {
            HuxT_Point v = {0, 0};
            nt_coord_trans_loc_to_hux(m, a->id, c, &v);
            p->x = v.x;
            p->y = v.y;
        } else {
            HuxT_Point v = {static_cast<short>(p->x), static_cast<short>(p->y)};
            nt_coord_trans_hux_to_loc(m, a->id, &v, c);
            p->x = c[0];
            p->y = c[1];
        }
    }
}

// Picks the conversion by annotation type. A null pointer and types other than shape, text and
// line pass through unchanged.
static void coords_convert(NtT_Model *m, AnnotT_Obj *a, bool to_hux) {
    if (!a) return;
    if (a->type == AnnotC_Shape || a->type == AnnotC_Text) centre_convert(m, a, to_hux);
    else if (a->type == AnnotC_Line) points_convert(m, a, to_hux);
}

extern "C" void nt_annot_coords_to_hux(AnnotT_Obj *aobjptr) {
    KEL_FN("nt_annot_coords_to_hux");
    coords_convert(NtI_Model_Ptr, aobjptr, true);
}

// Takes the model from the caller, for annotations whose subnet is not looked up in the global
// model; nt_editor_annot_coords_to_loc does the same with NtI_Model_Ptr.
extern "C" void nt_annot_coords_to_loc(NtT_Model *model_ptr, AnnotT_Obj *aobjptr) {
    KEL_FN("nt_annot_coords_to_loc");
    coords_convert(model_ptr, aobjptr, false);
}

extern "C" void nt_editor_annot_coords_to_loc(AnnotT_Obj *aobjptr) {
    KEL_FN("nt_editor_annot_coords_to_loc");
    coords_convert(NtI_Model_Ptr, aobjptr, false);
}

extern "C" void nt_annot_selected_copy(KelT_Ll_Desc *obj_set) {
    KEL_FN("nt_annot_selected_copy");
    AnnotT_Clipboard *cb = Annot_Clipboard_Get_Global();
    // The reset comes before the selection is looked at, so a call with nothing selected, or with
    // a null set, leaves the clipboard empty.
    Annot_Clipboard_Reset(cb);
    for (int i = 0; obj_set && i < obj_set->count; i++) {
        auto *a = static_cast<AnnotT_Obj *>(obj_set->items[i]);
        if (Annot_Get_Selection(a) != -2) continue;
        AnnotT_Obj *copy = Annot_Obj_Copy(a);
        if (!copy) continue;
        // The copy is converted, not the original, so the annotation in the model keeps its units.
        // The subnet is looked up through the copy's id in the global model.
        nt_annot_coords_to_hux(copy);
        // The clipboard keeps the copy when it answers 1; otherwise the copy still belongs to this
        // function and must be destroyed here.
        if (Annot_Clipboard_Obj_Add(cb, copy) != 1) Annot_Obj_Destroy(copy);
    }
}

// The extents are ordered least x, least y, greatest x, greatest y. Extents of 0, 0, 10, 10
// widened by the point (12, -3) become 0, -3, 12, 10. The four tests are independent, so a first
// point can set both the least and the greatest value.
static void extents_widen(double *e, double x, double y) {
    if (x < e[0]) e[0] = x;
    if (y < e[1]) e[1] = y;
    if (x > e[2]) e[2] = x;
    if (y > e[3]) e[3] = y;
}

// Widens the extents it is given and does not reset them, so one array can gather several
// annotations. The caller must set starting values first.
extern "C" void nt_annot_boundingbox_update(double *move_extents_ptr, AnnotT_Obj *aobjptr) {
    KEL_FN("nt_annot_boundingbox_update");
    if (!aobjptr || !move_extents_ptr) return;
    if (aobjptr->type == AnnotC_Line) {
        KelT_Ll_Desc *pts = Annot_Line_Points_Get(aobjptr);
        for (int i = 0; pts && i < pts->count; i++) {
            auto *p = static_cast<AnnotT_Point *>(pts->items[i]);
            extents_widen(move_extents_ptr, p->x, p->y);
        }
        return;
    }
    double x = 0, y = 0, w = 0, h = 0;
    obj_attr_get(nullptr, aobjptr->objptr, "x position", &x);
    obj_attr_get(nullptr, aobjptr->objptr, "y position", &y);
    if (aobjptr->type == AnnotC_Shape || aobjptr->type == AnnotC_Text) {
        obj_attr_get(nullptr, aobjptr->objptr, "width", &w);
        obj_attr_get(nullptr, aobjptr->objptr, "height", &h);
        // The position of a shape or text is its centre, so two opposite corners cover it: centre
        // (10, 10) with width 4 and height 2 gives (8, 9) and (12, 11).
        extents_widen(move_extents_ptr, x - w / 2, y - h / 2);
        extents_widen(move_extents_ptr, x + w / 2, y + h / 2);
    } else {
        // Other types count as a single point, since no size is read for them.
        extents_widen(move_extents_ptr, x, y);
    }
}
