/*
** The editor skeleton's diagram helpers: the copy of a connection's path
** and object, and the annotation bridge that the node and process editors'
** annotation callbacks share on a flat canvas (see edskel.h).
*/
#include <stdio.h>
#include <string.h>

#include "edskel.h"

// Both outputs are cleared before the copying starts, so a caller that gets -1 finds a null
// *dest_obj. A result of 1 means that the path and the object were both copied.
int eds_path_object_copy(const HuxT_Path *src_path, HuxT_Path *dest_path,
                         const ObjT_Object *src_obj, ObjT_Object **dest_obj, void *owner) {
    *dest_obj = nullptr;
    dest_path->points = nullptr;
    if (Hux_Defpath_Copy(src_path, dest_path) != 1) return -1;
    // A source path without points gets an empty list here, so after success dest_path->points can
    // be used without a null test.
    if (!dest_path->points) dest_path->points = Kel_Ll_Create();
    // The object is copied last. When that or the list creation fails, the points already copied
    // are freed again, and no half-made pair is left behind.
    if (!dest_path->points || obj_object_copy(src_obj, dest_obj, owner) == -1) {
        Hux_Path_Points_Dealloc(dest_path);
        *dest_obj = nullptr;
        return -1;
    }
    return 1;
}

// The text is emptied first, so an annotation without an object reads as "". Callers here pass a
// buffer of OBJC_TEXT_SIZE characters.
void eds_annot_name(const AnnotT_Obj *annotation, char *text) {
    text[0] = '\0';
    if (annotation && annotation->objptr) obj_attr_get(nullptr, annotation->objptr, "name", text);
}

// On success the list holds the annotation. A null argument returns -1 with the annotation
// untouched, while a failed append destroys it, so the caller must not use it after that.
int eds_annot_add(KelT_Ll_Desc *annotations, AnnotT_Obj *annotation) {
    if (!annotations || !annotation) return -1;
    if (Kel_Ll_Append_Tail(annotations, annotation) == 1) return 1;
    /* The model cannot keep it: it is not lost silently. */
    Kel_Error_Print(2, KelS_Program_Name, "Insufficient memory to add annotation.", nullptr,
                    nullptr);
    Annot_Obj_Destroy(annotation);
    return -1;
}

// Returns -1 when no name fits the template, so highest + 1 gives 0 as the first free index.
int eds_annot_highest_index(const KelT_Ll_Desc *annotations, const char *name_template) {
    int highest = -1;
    if (!name_template) return highest;
    for (int i = 0; annotations && i < annotations->count; i++) {
        char name[OBJC_TEXT_SIZE], back[OBJC_TEXT_SIZE];
        eds_annot_name(static_cast<AnnotT_Obj *>(annotations->items[i]), name);
        int n = 0;
        /* The template holds one %d and no other conversion. */
        if (sscanf(name, name_template, &n) != 1) continue;
        // Writing the number back and comparing rejects names that merely scan. With "note_%d",
        // "note_7x" and "note_07" both scan as 7 but are written back as "note_7", so neither
        // counts.
        snprintf(back, sizeof back, name_template, n);
        if (strcmp(name, back) == 0 && n > highest) highest = n;
    }
    return highest;
}

int eds_annot_name_exists(const KelT_Ll_Desc *annotations, const char *name) {
    for (int i = 0; name && annotations && i < annotations->count; i++) {
        char text[OBJC_TEXT_SIZE];
        eds_annot_name(static_cast<AnnotT_Obj *>(annotations->items[i]), text);
        if (strcmp(text, name) == 0) return 1;
    }
    return 0;
}

// The fraction is dropped, so 12.9 becomes 12 and -12.9 becomes -12. Going there and back with
// eds_coord_hux_to_loc therefore does not restore a fractional coordinate.
void eds_coord_loc_to_hux(const double *coord, HuxT_Point *point) {
    if (!coord || !point) return;
    point->x = static_cast<short>(static_cast<int>(coord[0])); /* truncation toward zero */
    point->y = static_cast<short>(static_cast<int>(coord[1]));
}

void eds_coord_hux_to_loc(const HuxT_Point *point, double *coord) {
    if (!coord || !point) return;
    coord[0] = point->x;
    coord[1] = point->y;
}

void eds_work_area(const HuxT_Point *org, HuxT_Bbox *box) {
    if (!box || !org) return;
    HuxT_Rect rect = {org->x, org->y, static_cast<short>(Hux_Tool_Width() + 10000),
                      static_cast<short>(Hux_Tool_Height() + 10000)};
    rect_to_bbox(&rect, box);
}

// The first hit in list order wins where annotations overlap.
AnnotT_Obj *eds_annot_find(const KelT_Ll_Desc *annotations, HuxT_Point *point) {
    for (int i = 0; annotations && i < annotations->count; i++) {
        auto *a = static_cast<AnnotT_Obj *>(annotations->items[i]);
        if (Annot_Obj_Find(a, point)) return a;
    }
    return nullptr;
}

AnnotT_Obj *eds_annot_mark_find(const KelT_Ll_Desc *annotations, HuxT_Point *point, int *handle) {
    for (int i = 0; annotations && i < annotations->count; i++) {
        auto *a = static_cast<AnnotT_Obj *>(annotations->items[i]);
        if (Annot_Obj_Mark_Find(a, point, handle)) return a;
    }
    return nullptr;
}

void eds_annot_locplist_add(HuxT_Locplist *list, AnnotT_Obj *annotation, int colour, int mask) {
    if (!list || !annotation) return;
    HuxT_Bbox box;
    switch (annotation->type) {
    case 0: /* shape */
        Annot_Bbox_Coord_Loc_To_Hux(annotation, &box);
        Hux_Locplist_Bbox_Add_Mask(list, &box, Hux_Color_Fg_Recommend(colour), mask);
        break;
    case 1: { /* line, in its own colour */
        // The path starts zeroed, is filled by the build call and has its points freed here once
        // the list call is done.
        HuxT_Path path = {};
        Annot_Line_Path_Build(annotation, &path);
        Hux_Locplist_Path_Add_Sup_Mask(list, &path, 1, 1, 1, Hux_Color_Fg_Recommend(path.color),
                                       mask);
        Hux_Path_Points_Dealloc(&path);
        break;
    }
    case 2: /* text */
        Annot_Bbox_Coord_Loc_To_Hux(annotation, &box);
        Hux_Locplist_Bbox_Add_Mask(list, &box, colour, mask);
        break;
    default: break;
    }
}
