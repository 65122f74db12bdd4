/*
** Annotation clipboards: lists of annotation copies with the time of their
** last reset.  One clipboard is shared by all editors.
*/
#include "annot_int.h"

// Keeps annotations in lists that own them, so destroying or resetting a clipboard also destroys
// what it holds. The shared clipboard is made on first request and remembered in this pointer,
// while private ones belong to whoever created them. Copying duplicates each annotation and passes
// it through the same add step as any other.
AnnotT_Clipboard *AnnotI_Global_Clipboard = nullptr;

static void annot_clipboard_objs_destroy(AnnotT_Clipboard *acbptr) {
    KelT_Ll_Desc *list = acbptr->annot_list;
    for (int i = 0; i < list->count; i++)
        Annot_Obj_Destroy(static_cast<AnnotT_Obj *>(list->items[i]));
    // The list itself survives, empty, because a reset goes on using it.
    Kel_Ll_Clear(list);
}

AnnotT_Clipboard *Annot_Clipboard_Create(void) {
    KEL_FN("Annot_Clipboard_Create");
    auto *acbptr = static_cast<AnnotT_Clipboard *>(Kel_Alloc_Memory(sizeof(AnnotT_Clipboard)));
    if (acbptr == nullptr) return nullptr;
    acbptr->annot_list = Kel_Ll_Create();
    if (acbptr->annot_list == nullptr) {
        Kel_Free_Memory(acbptr);
        return nullptr;
    }
    acbptr->time = Kel_Current_Time();
    return acbptr;
}

void Annot_Clipboard_Destroy(AnnotT_Clipboard *acbptr) {
    KEL_FN("Annot_Clipboard_Destroy");
    if (acbptr == nullptr) return;
    annot_clipboard_objs_destroy(acbptr);
    Kel_Ll_Destroy(acbptr->annot_list);
    // Forgetting the shared clipboard here lets the next request make a new one instead of
    // returning freed memory.
    if (acbptr == AnnotI_Global_Clipboard) AnnotI_Global_Clipboard = nullptr;
    Kel_Free_Memory(acbptr);
}

void Annot_Clipboard_Reset(AnnotT_Clipboard *acbptr) {
    KEL_FN("Annot_Clipboard_Reset");
    if (acbptr == nullptr) return;
    annot_clipboard_objs_destroy(acbptr);
    acbptr->time = Kel_Current_Time();
}

int Annot_Clipboard_Obj_Add(AnnotT_Clipboard *acbptr, AnnotT_Obj *aobjptr) {
    KEL_FN("Annot_Clipboard_Obj_Add");
    if (acbptr == nullptr || aobjptr == nullptr) return -1;
    // Appending comes first because it can fail: the annotation then goes back to its caller with
    // its parent and position unchanged.
    if (Kel_Ll_Append_Tail(acbptr->annot_list, aobjptr) != 1) return -1;
    if (aobjptr->type == AnnotC_Shape || aobjptr->type == AnnotC_Text) {
        /* Re-based to parent 0, keeping the place it has on the canvas. */
        HuxT_Bbox box;
        Annot_Bbox_Coord_Loc_To_Hux(aobjptr, &box);
        // Must come between the two conversions: the box is computed under the old parent, then
        // written back in the coordinates of parent 0.
        aobjptr->id = 0;
        HuxT_Rect rect;
        bbox_to_rect(&box, &rect);
        Annot_Rect_Coord_Hux_To_Loc(&rect, aobjptr);
    }
    return 1;
}

AnnotT_Clipboard *Annot_Clipboard_Get_Global(void) {
    KEL_FN("Annot_Clipboard_Get_Global");
    if (AnnotI_Global_Clipboard == nullptr) AnnotI_Global_Clipboard = Annot_Clipboard_Create();
    return AnnotI_Global_Clipboard;
}

KelT_Ll_Desc *Annot_Clipboard_Annotlist(AnnotT_Clipboard *acbptr) {
    KEL_FN("Annot_Clipboard_Annotlist");
    return acbptr ? acbptr->annot_list : nullptr;
}

AnnotT_Clipboard *Annot_Clipboard_Copy(AnnotT_Clipboard *orig_cb_ptr) {
    KEL_FN("Annot_Clipboard_Copy");
    if (orig_cb_ptr == nullptr) return nullptr;
    AnnotT_Clipboard *copy = Annot_Clipboard_Create();
    if (copy == nullptr) return nullptr;
    KelT_Ll_Desc *list = orig_cb_ptr->annot_list;
    for (int i = 0; i < list->count; i++) {
        AnnotT_Obj *dup = Annot_Obj_Copy(static_cast<AnnotT_Obj *>(list->items[i]));
        if (dup == nullptr || Annot_Clipboard_Obj_Add(copy, dup) != 1) {
            /* A copy that lacks annotations would look whole: give none. */
            Annot_Obj_Destroy(dup);
            // Frees the copies added so far. The failed one is not among them, since a failed add
            // never leaves it in the list, so it is destroyed separately.
            Annot_Clipboard_Destroy(copy);
            return nullptr;
        }
    }
    return copy;
}
