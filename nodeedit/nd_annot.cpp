/*
** The annotation services of the node editor: the eleven callbacks the
** annotation library reaches the current node model through, and the hit
** tests and outlines of the model's annotation objects.  A node model is
** one flat diagram: canvas and model share their numbers (scale 1 on both
** axes) and every annotation has parent 0.
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "nd_int.h"

static std::string annot_name(const AnnotT_Obj *a) {
    char text[OBJC_TEXT_SIZE] = "";
    if (a && a->objptr) obj_attr_get(nullptr, a->objptr, "name", text);
    return text;
}

static KelT_Ll_Desc *annotations() { return NdI_Model_Ptr ? NdI_Model_Ptr->annotations : nullptr; }

extern "C" void nd_new_annot_obj(AnnotT_Obj *aobjptr) {
    KelT_Ll_Desc *list = annotations();
    if (!list || !aobjptr) return;
    if (Kel_Ll_Append_Tail(list, aobjptr) != 1) {
        /* The model cannot keep it: it is not lost silently. */
        Kel_Error_Print(2, KelS_Program_Name, "Insufficient memory to add annotation.", nullptr,
                        nullptr);
        Annot_Obj_Destroy(aobjptr);
        return;
    }
    NdI_Model_Ptr->saved = 0;
    NdI_Model_Ptr->backed_up = 0;
}

/* The highest n for which an annotation name reads as the template with n
** (one conversion, printed back exactly), or -1. */
extern "C" int nd_new_name_obj(AnnotT_Obj *, const char *name_template, int) {
    KelT_Ll_Desc *list = annotations();
    int highest = -1;
    if (!name_template) return highest;
    for (int i = 0; list && i < list->count; i++) {
        std::string name = annot_name(static_cast<AnnotT_Obj *>(list->items[i]));
        int n = 0;
        char back[OBJC_TEXT_SIZE];
        if (sscanf(name.c_str(), name_template, &n) != 1) continue;
        snprintf(back, sizeof back, name_template, n);
        if (name == back && n > highest) highest = n;
    }
    return highest;
}

extern "C" int nd_annot_name_exists(const char *name) {
    KelT_Ll_Desc *list = annotations();
    for (int i = 0; name && list && i < list->count; i++)
        if (annot_name(static_cast<AnnotT_Obj *>(list->items[i])) == name) return 1;
    return 0;
}

extern "C" void nd_coord_trans_loc_to_hux(int, double *coord, HuxT_Point *vpptr) {
    if (!coord || !vpptr) return;
    vpptr->x = static_cast<short>(static_cast<int>(coord[0])); /* truncation toward zero */
    vpptr->y = static_cast<short>(static_cast<int>(coord[1]));
}

extern "C" void nd_coord_trans_hux_to_loc(int, HuxT_Point *vpptr, double *coord) {
    if (!coord || !vpptr) return;
    coord[0] = vpptr->x;
    coord[1] = vpptr->y;
}

extern "C" void nd_dimen_trans(int, double *ratio) {
    if (ratio) *ratio = 1.0;
}

extern "C" int nd_id_get(void) { return 0; }

extern "C" void nd_dimensions_get(HuxT_Bbox *bbox_ptr) {
    if (!bbox_ptr) return;
    HuxT_Rect rect = {NdI_Org.x, NdI_Org.y, static_cast<short>(Hux_Tool_Width() + 10000),
                      static_cast<short>(Hux_Tool_Height() + 10000)};
    rect_to_bbox(&rect, bbox_ptr);
}

extern "C" void nd_org_get(HuxT_Point *org_ptr) {
    if (org_ptr) *org_ptr = NdI_Org;
}

extern "C" HuxT_Dbox **nd_palette_ptr_get(void) {
    return NdI_Env_State_Ptr ? &NdI_Env_State_Ptr->annot_palette : nullptr;
}

/* ========================================================================
** Hit tests and outlines of the model's annotations
*/
extern "C" AnnotT_Obj *nd_annot_obj_find(NdT_Model *model, HuxT_Point *vpptr) {
    for (int i = 0; model && model->annotations && i < model->annotations->count; i++) {
        auto *a = static_cast<AnnotT_Obj *>(model->annotations->items[i]);
        if (Annot_Obj_Find(a, vpptr)) return a;
    }
    return nullptr;
}

extern "C" AnnotT_Obj *nd_annot_obj_mark_find(NdT_Model *model, HuxT_Point *vpptr, int *handle) {
    for (int i = 0; model && model->annotations && i < model->annotations->count; i++) {
        auto *a = static_cast<AnnotT_Obj *>(model->annotations->items[i]);
        if (Annot_Obj_Mark_Find(a, vpptr, handle)) return a;
    }
    return nullptr;
}

extern "C" void nd_annot_locplist_obj_add_mask(HuxT_Locplist *location_list, AnnotT_Obj *annotation,
                                               int colour, int mask) {
    if (!location_list || !annotation) return;
    HuxT_Bbox box;
    switch (annotation->type) {
    case 0: /* shape */
        Annot_Bbox_Coord_Loc_To_Hux(annotation, &box);
        Hux_Locplist_Bbox_Add_Mask(location_list, &box, colour, mask);
        break;
    case 1: { /* line, in its own colour */
        HuxT_Path path = {};
        Annot_Line_Path_Build(annotation, &path);
        Hux_Locplist_Path_Add_Sup_Mask(location_list, &path, 1, 1, 1,
                                       Hux_Color_Fg_Recommend(path.color), mask);
        Hux_Path_Points_Dealloc(&path);
        break;
    }
    case 2: /* text */
        Annot_Bbox_Coord_Loc_To_Hux(annotation, &box);
        Hux_Locplist_Bbox_Add_Mask(location_list, &box, Hux_Color_Fg_Recommend(colour), mask);
        break;
    default: break;
    }
}
