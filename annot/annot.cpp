/*
** The annotation library's core: the registered editor callbacks, the hide
** flag, hit testing, resize handles, boxes, selection reads, default names
** and the work-area tests.
*/
#include "annot_int.h"

#include <climits>
#include <cstdio>

// Answers questions about annotations on the canvas (is one hit, which handle, what box, which
// free name, does it fit the work area) by asking whichever editor registered its callbacks last.
// The callback record and the hide flag are the state these functions share. The record starts out
// all null and its entries are called unchecked, so an editor must register before hit tests,
// naming or work-area calls run. Geometry goes through the conversion to a canvas box or line path
// first, and the tests then work in canvas pixels.
AnnotT_Obj_Handlers AnnotI_Obj_Handlers;
int AnnotI_Hide_Flag = 0;

/* ------------------------------------------------------------------------
** Attribute access shared by the library
*/

AnnotT_Obj *annot_of(ObjT_Object *objptr) {
    // The cast is unchecked: the object's owner must be an annotation record.
    return static_cast<AnnotT_Obj *>(obj_object_owner_get(objptr));
}

int annot_attr_int(ObjT_Object *objptr, const char *name) {
    // Preset so that a read which stores nothing yields 0 instead of an indeterminate value.
    int value = 0;
    obj_attr_get(nullptr, objptr, name, &value);
    return value;
}

double annot_attr_dbl(ObjT_Object *objptr, const char *name) {
    double value = 0;
    obj_attr_get(nullptr, objptr, name, &value);
    return value;
}

void annot_attr_dbl_set(ObjT_Object *objptr, const char *name, double value) {
    obj_attr_set_dbl(objptr, name, 0, value);
}

/* ------------------------------------------------------------------------
** Registration and hide flag
*/

void Annot_Obj_Handlers_Reg(AnnotT_Obj_Handlers *obj_handlers_ptr) {
    KEL_FN("Annot_Obj_Handlers_Reg");
    // Copied by value, so later changes to the caller's record have no effect here. A null
    // argument keeps the previous registration.
    if (obj_handlers_ptr) AnnotI_Obj_Handlers = *obj_handlers_ptr;
}

void Annot_Hide_Flag_Set(int hide_flag) {
    KEL_FN("Annot_Hide_Flag_Set");
    AnnotI_Hide_Flag = hide_flag;
}

int Annot_Hide_Flag_Get(void) { return AnnotI_Hide_Flag; }

/* ------------------------------------------------------------------------
** Hit testing and boxes
*/

int Annot_Obj_Find(AnnotT_Obj *aobjptr, HuxT_Point *vpptr) {
    KEL_FN("Annot_Obj_Find");
    if (Annot_Hide_Flag_Get() || aobjptr == nullptr) return 0;
    // An annotation of another parent is rejected before any geometry is computed, since its
    // coordinates do not belong to the canvas now shown.
    if (aobjptr->id != AnnotI_Obj_Handlers.current_id_get_proc()) return 0;

    HuxT_Bbox box;
    switch (aobjptr->type) {
    case AnnotC_Shape: {
        Annot_Bbox_Coord_Loc_To_Hux(aobjptr, &box);
        // A "fill" of 1 makes only the frame sensitive; with any other value the inside counts as
        // a hit too.
        int outline = annot_attr_int(aobjptr->objptr, "fill") == 1;
        int shape = annot_attr_int(aobjptr->objptr, "shape");
        if (shape == AnnotC_Rect_Shape)
            return outline ? Hux_Box_Frame_Hit_Test(&box, vpptr) : Hux_Box_Hit_Test(&box, vpptr);
        if (shape == AnnotC_Ellipse_Shape)
            return outline ? Hux_Ellipse_Frame_Hit_Test(&box, vpptr)
                           : Hux_Ellipse_Hit_Test(&box, vpptr);
        return 0;
    }
    case AnnotC_Line: {
        HuxT_Path path;
        Annot_Line_Path_Build(aobjptr, &path);
        // Required by the path test but not used afterwards: a hit on any segment counts for the
        // whole line.
        int segment = -1;
        int hit = Hux_Path_Hit(&path, vpptr, &segment) ? 1 : 0;
        // The path's points belong to this function, so they are released on a hit and on a miss
        // alike.
        Hux_Path_Points_Dealloc(&path);
        return hit;
    }
    case AnnotC_Text:
        Annot_Bbox_Coord_Loc_To_Hux(aobjptr, &box);
        return in_bbox(vpptr, &box) ? 1 : 0;
    default: return 0;
    }
}

int annot_mark_find(const HuxT_Point *handle, const HuxT_Point *vpptr) {
    // A 6 pixel square centred on the handle: for a handle at (100, 50) it starts at (97, 47).
    HuxT_Rect rect = {static_cast<short>(handle->x - 3), static_cast<short>(handle->y - 3), 6, 6};
    HuxT_Bbox box;
    rect_to_bbox(&rect, &box);
    return in_bbox(vpptr, &box) ? 1 : 0;
}

int Annot_Obj_Mark_Find(AnnotT_Obj *aobjptr, HuxT_Point *vpptr, int *sel_hn_pptr) {
    KEL_FN("Annot_Obj_Mark_Find");
    if (Annot_Hide_Flag_Get() || aobjptr == nullptr) return 0;
    HuxT_Bbox box;
    Annot_Bbox_Coord_Loc_To_Hux(aobjptr, &box);
    // The position in this array is the handle number handed to callers. Bit 0 picks x2 over x1
    // and bit 1 picks y2 over y1, so handle 2 is (x1, y2). Reordering the entries would make
    // resizing grab the wrong corner.
    const HuxT_Point handles[4] = {
        {static_cast<short>(box.x1), static_cast<short>(box.y1)},
        {static_cast<short>(box.x2), static_cast<short>(box.y1)},
        {static_cast<short>(box.x1), static_cast<short>(box.y2)},
        {static_cast<short>(box.x2), static_cast<short>(box.y2)},
    };
    // On a box so small that the squares overlap, the first match ends the search. Without a match
    // the caller's handle number is left untouched.
    for (int hn = 0; hn < 4; hn++) {
        if (annot_mark_find(&handles[hn], vpptr)) {
            if (sel_hn_pptr) *sel_hn_pptr = hn;
            return 1;
        }
    }
    return 0;
}

void Annot_Obj_Bbox_Get(AnnotT_Obj *aobjptr, HuxT_Bbox *bbox_ptr) {
    KEL_FN("Annot_Obj_Bbox_Get");
    *bbox_ptr = HuxT_Bbox{0, 0, 0, 0};
    // The box was zeroed above, so callers can read it even after this early return.
    if (Annot_Hide_Flag_Get() || aobjptr == nullptr) return;
    Annot_Bbox_Coord_Loc_To_Hux(aobjptr, bbox_ptr);
}

int Annot_Obj_Included(AnnotT_Obj *aobjptr, HuxT_Bbox *bbox_ptr) {
    KEL_FN("Annot_Obj_Included");
    // Tested here as well as in the box read: the zero box returned while hidden could otherwise
    // count as lying within an area that covers the origin.
    if (Annot_Hide_Flag_Get() || aobjptr == nullptr) return 0;
    HuxT_Bbox box;
    Annot_Obj_Bbox_Get(aobjptr, &box);
    return Hux_Box_Included(&box, bbox_ptr);
}

/* ------------------------------------------------------------------------
** Selection state as callers read it
*/

int Annot_Get_Selection(AnnotT_Obj *aobjptr) {
    KEL_FN("Annot_Get_Selection");
    if (Annot_Hide_Flag_Get()) return AnnotC_Unselected;
    return aobjptr->selection_state;
}

// Unlike Annot_Get_Selection, this gives the stored state even while annotations are hidden.
int Annot_Obj_Selected_State_Get(AnnotT_Obj *aobjptr) { return aobjptr->selection_state; }

/* ------------------------------------------------------------------------
** Names
*/

int annot_object_name_exists(const char *name) {
    return AnnotI_Obj_Handlers.name_exists_proc(name) ? 1 : 0;
}

void annot_obj_new_name(AnnotT_Obj *aobjptr, char *new_name) {
    KEL_FN("annot_obj_new_name");
    const char *name_template = aobjptr->type == AnnotC_Line   ? "line_%d"
                                : aobjptr->type == AnnotC_Text ? "text_%d"
                                                               : "shape_%d";
    int highest = AnnotI_Obj_Handlers.new_name_obj_proc(aobjptr, name_template, 0);
    // With "shape_4" as the highest name the search starts at "shape_5"; a result of -1, no such
    // name, starts it at 0.
    int index = highest < 0 ? 0 : highest + 1; /* first candidate */

    /* An editor that reports every name as taken would keep us here for
    ** ever; such editors must not ask, so give up after a bounded search. */
    for (long tries = 0; tries < 1000000 && index < INT_MAX; tries++, index++) {
        std::snprintf(new_name, ANNOTC_TEXT_SIZE, name_template, index);
        if (!annot_object_name_exists(new_name)) return;
    }
    Kel_Error_Print(2, KelS_Program_Name,
                    "annot_obj_new_name:", "no free default name for the annotation.", nullptr);
    // An empty name marks the failure; otherwise the buffer would still hold the last candidate,
    // which is taken.
    new_name[0] = '\0';
}

/* ------------------------------------------------------------------------
** Work area
*/

void annot_workarea_dimensions_get(HuxT_Bbox *wksp_bbox_ptr) {
    // Asked anew on each call, so a work area that changes, or another editor's, takes effect at
    // once.
    AnnotI_Obj_Handlers.dimensions_get_proc(wksp_bbox_ptr);
}

int Annot_Obj_Place_Test(HuxT_Bbox annot_bbox) {
    KEL_FN("Annot_Obj_Place_Test");
    HuxT_Bbox work;
    annot_workarea_dimensions_get(&work);
    return Hux_Box_Included(&annot_bbox, &work) ? 1 : -1;
}

/* The start of a span [lo, hi] moved, keeping its length, to begin inside
** [wlo, whi]: onto wlo when it starts before it (also when it is longer
** than the work area), else left by what sticks out on the high side. */
static int annot_span_place(int lo, int hi, int wlo, int whi) {
    if (lo < wlo) return wlo;
    if (hi > whi) return lo - (hi - whi);
    return lo;
}

void Annot_Obj_Bounds_Set(HuxT_Bbox *bboxptr, HuxT_Rect *rectptr) {
    KEL_FN("Annot_Obj_Bounds_Set");
    HuxT_Bbox work;
    annot_workarea_dimensions_get(&work);
    // Fills in the size as well as the position, so it must come before the two assignments that
    // replace x and y.
    bbox_to_rect(bboxptr, rectptr);
    // Each axis is placed on its own. A box from x 90 to 130 in a work area from 0 to 100 sticks
    // out by 30 and so starts at 60.
    rectptr->x = static_cast<short>(annot_span_place(bboxptr->x1, bboxptr->x2, work.x1, work.x2));
    rectptr->y = static_cast<short>(annot_span_place(bboxptr->y1, bboxptr->y2, work.y1, work.y2));
}

void Annot_Obj_Dimension_Set(HuxT_Bbox *bboxptr) {
    KEL_FN("Annot_Obj_Dimension_Set");
    HuxT_Bbox work;
    annot_workarea_dimensions_get(&work);
    // Edges are cut one by one and nothing is moved, so the box can shrink: 90 to 130 against a
    // limit of 100 becomes 90 to 100.
    if (bboxptr->x1 < work.x1) bboxptr->x1 = work.x1;
    if (bboxptr->y1 < work.y1) bboxptr->y1 = work.y1;
    if (bboxptr->x2 > work.x2) bboxptr->x2 = work.x2;
    if (bboxptr->y2 > work.y2) bboxptr->y2 = work.y2;
}
