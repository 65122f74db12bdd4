/*
** Model utilities, annotation section: making, copying and freeing
** annotation records, and the model-unit extent of an annotation.
*/
#include "yarutl.h"
#include "yarutl_net_internal.h"

/* ------------------------------------------------------------------------
** Kind data
*/

static void annot_points_free(KelT_Ll_Desc *points) {
    if (points == nullptr) return;
    // The list holds only pointers to the points, so each point is freed while the list can still
    // be walked; once the list is destroyed they could no longer be reached.
    for (int i = 0; i < points->count; i++) Kel_Free_Memory(points->items[i]);
    Kel_Ll_Destroy(points);
}

// The type must be the one the data was made with: it alone tells whether a list of points hangs
// below the block. A text's data is a single block.
static void annot_type_data_free(int type, void *data) {
    if (data == nullptr) return;
    if (type == AnnotC_Line) annot_points_free(static_cast<AnnotT_Line_Data *>(data)->points);
    Kel_Free_Memory(data);
}

/* New kind data for type: a copy of src when given, else empty.  A shape
** has none; *out stays null.  -1 when memory runs out. */
static int annot_type_data_make(int type, const void *src, void **out) {
    *out = nullptr;
    if (type == AnnotC_Text) {
        auto *td = static_cast<AnnotT_Text_Data *>(Kel_Alloc_Memory(sizeof(AnnotT_Text_Data)));
        if (td == nullptr) return -1;
        if (src) *td = *static_cast<const AnnotT_Text_Data *>(src);
        *out = td;
    } else if (type == AnnotC_Line) {
        auto *ld = static_cast<AnnotT_Line_Data *>(Kel_Alloc_Memory(sizeof(AnnotT_Line_Data)));
        if (ld == nullptr) return -1;
        ld->points = Kel_Ll_Create();
        if (ld->points == nullptr) {
            Kel_Free_Memory(ld);
            return -1;
        }
        // Copying a line makes a new record for each point, so moving or clearing points in one
        // annotation does not touch the other.
        if (src) {
            const auto *sl = static_cast<const AnnotT_Line_Data *>(src);
            ld->display_word1 = sl->display_word1;
            ld->display_word2 = sl->display_word2;
            for (int i = 0; sl->points && i < sl->points->count; i++) {
                auto *sp = static_cast<const AnnotT_Point *>(sl->points->items[i]);
                auto *p = static_cast<AnnotT_Point *>(Kel_Alloc_Memory(sizeof(AnnotT_Point)));
                // A point belongs to the list only after a successful append. On failure it is
                // therefore freed on its own, and then the line data with the points appended so
                // far. *out is still null, so the caller's Annot_Obj_Destroy does not free the
                // data again.
                if (p == nullptr || Kel_Ll_Append_Tail(ld->points, p) != 1) {
                    Kel_Free_Memory(p);
                    annot_type_data_free(type, ld);
                    return -1;
                }
                *p = *sp;
            }
        }
        *out = ld;
    }
    return 1;
}

/* ------------------------------------------------------------------------
** Records
*/

AnnotT_Obj *annot_obj_create(int type, int id) {
    if (type < AnnotC_Shape || type > AnnotC_Text) return nullptr;
    // The type ids follow the kinds in the same order, so text (2) gives 53 + 2 = 55. The range
    // check above keeps other ids from being looked up.
    int type_id = AnnotC_Shape_Type_Id + type;
    AttrT_Def *defs = obj_attr_def_array_get(type_id);
    int count = obj_attr_def_count_get(type_id);
    if (defs == nullptr || count < 0) return nullptr;

    auto *a = static_cast<AnnotT_Obj *>(Kel_Alloc_Memory(sizeof(AnnotT_Obj)));
    if (a == nullptr) return nullptr;
    a->type = type;
    a->selection_state = AnnotC_Unselected;
    a->id = id;
    if (annot_type_data_make(type, nullptr, &a->type_data) != 1 ||
        obj_object_create(a, defs, count, &a->objptr) != 1) {
        Annot_Obj_Destroy(a);
        return nullptr;
    }
    return a;
}

AnnotT_Obj *Annot_Obj_Copy(const AnnotT_Obj *src) {
    if (src == nullptr) return nullptr;
    auto *a = static_cast<AnnotT_Obj *>(Kel_Alloc_Memory(sizeof(AnnotT_Obj)));
    if (a == nullptr) return nullptr;
    *a = *src;
    // The assignment above also copied the source's two owned pointers. They are cleared before
    // any step that can fail, or Annot_Obj_Destroy would free the source's attributes and kind
    // data along with the copy.
    a->objptr = nullptr;
    a->type_data = nullptr;
    // The copied attribute object gets the new record as its owner, not the source. A source
    // without an attribute object gives a copy without one.
    if (annot_type_data_make(src->type, src->type_data, &a->type_data) != 1 ||
        (src->objptr && obj_object_copy(src->objptr, &a->objptr, a) != 1)) {
        Annot_Obj_Destroy(a);
        return nullptr;
    }
    return a;
}

void Annot_Obj_Destroy(AnnotT_Obj *a) {
    if (a == nullptr) return;
    // Called first, while the record and what it owns are still whole. The type is read below
    // before the record itself goes, because it selects how the kind data is freed.
    yarnet::record_freed(a);
    obj_object_destroy(a->objptr);
    annot_type_data_free(a->type, a->type_data);
    Kel_Free_Memory(a);
}

/* ------------------------------------------------------------------------
** Geometry in model units
*/

int Annot_Obj_Bounds_Loc_Get(const AnnotT_Obj *a, double *x_min, double *x_max, double *y_min,
                             double *y_max) {
    if (a == nullptr) return -1;
    if (a->type == AnnotC_Line) {
        const KelT_Ll_Desc *pts = Annot_Line_Points_Get(a);
        if (pts == nullptr || pts->count == 0) return -1;
        auto *p0 = static_cast<const AnnotT_Point *>(pts->items[0]);
        // The extent starts from the first point, not from 0, so a line lying wholly away from the
        // origin gets its true limits. Points (2, 5) and (-1, 7) give x from -1 to 2 and y from 5
        // to 7.
        double x1 = p0->x, x2 = p0->x, y1 = p0->y, y2 = p0->y;
        for (int i = 1; i < pts->count; i++) {
            auto *p = static_cast<const AnnotT_Point *>(pts->items[i]);
            if (p->x < x1) x1 = p->x;
            if (p->x > x2) x2 = p->x;
            if (p->y < y1) y1 = p->y;
            if (p->y > y2) y2 = p->y;
        }
        *x_min = x1, *x_max = x2, *y_min = y1, *y_max = y2;
        return 1;
    }
    if (a->type != AnnotC_Shape && a->type != AnnotC_Text) return -1;
    // The position is the centre, so half the size goes to each side: x 10 with width 4 spans 8 to
    // 12.
    double x = 0, y = 0, w = 0, h = 0;
    obj_attr_get(nullptr, a->objptr, "x position", &x);
    obj_attr_get(nullptr, a->objptr, "y position", &y);
    obj_attr_get(nullptr, a->objptr, "width", &w);
    obj_attr_get(nullptr, a->objptr, "height", &h);
    *x_min = x - w / 2, *x_max = x + w / 2;
    *y_min = y - h / 2, *y_max = y + h / 2;
    return 1;
}

/* ------------------------------------------------------------------------
** Line points
*/

KelT_Ll_Desc *Annot_Line_Points_Get(const AnnotT_Obj *a) {
    // The kind is tested before the cast because a text's data has another layout. The list
    // returned is the annotation's own, not a copy, so changes to it change the line.
    if (a == nullptr || a->type != AnnotC_Line || a->type_data == nullptr) return nullptr;
    return static_cast<AnnotT_Line_Data *>(a->type_data)->points;
}

int Annot_Line_Point_Append(AnnotT_Obj *a, double x, double y) {
    KelT_Ll_Desc *pts = Annot_Line_Points_Get(a);
    if (pts == nullptr) return -1;
    auto *p = static_cast<AnnotT_Point *>(Kel_Alloc_Memory(sizeof(AnnotT_Point)));
    if (p == nullptr) return -1;
    p->x = x;
    p->y = y;
    // The list takes the point over only when the append succeeds; otherwise it is freed here and
    // the line stays as it was.
    if (Kel_Ll_Append_Tail(pts, p) != 1) {
        Kel_Free_Memory(p);
        return -1;
    }
    return 1;
}

void Annot_Line_Points_Clear(AnnotT_Obj *a) {
    KelT_Ll_Desc *pts = Annot_Line_Points_Get(a);
    if (pts == nullptr) return;
    // Unlike annot_points_free, this keeps the list itself, so Annot_Line_Point_Append can fill it
    // again. The points go first, since clearing the list drops the only pointers to them.
    for (int i = 0; i < pts->count; i++) Kel_Free_Memory(pts->items[i]);
    Kel_Ll_Clear(pts);
}
