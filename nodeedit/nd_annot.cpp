/*
** The annotation services of the node editor: the eleven callbacks the
** annotation library reaches the current node model through, and the hit
** tests and outlines of the model's annotation objects.  A node model is
** one flat diagram: canvas and model share their numbers (scale 1 on both
** axes) and every annotation has parent 0.
*/
#include "nd_int.h"

static KelT_Ll_Desc *annotations() { return NdI_Model_Ptr ? NdI_Model_Ptr->annotations : nullptr; }

extern "C" void nd_new_annot_obj(AnnotT_Obj *aobjptr) {
    if (!annotations() || !aobjptr) return;
    if (eds_annot_add(annotations(), aobjptr) != 1) return;
    NdI_Model_Ptr->saved = 0;
    NdI_Model_Ptr->backed_up = 0;
}

extern "C" int nd_new_name_obj(AnnotT_Obj *, const char *name_template, int) {
    return eds_annot_highest_index(annotations(), name_template);
}

extern "C" int nd_annot_name_exists(const char *name) {
    return eds_annot_name_exists(annotations(), name);
}

extern "C" void nd_coord_trans_loc_to_hux(int, double *coord, HuxT_Point *vpptr) {
    eds_coord_loc_to_hux(coord, vpptr);
}

extern "C" void nd_coord_trans_hux_to_loc(int, HuxT_Point *vpptr, double *coord) {
    eds_coord_hux_to_loc(vpptr, coord);
}

extern "C" void nd_dimen_trans(int, double *ratio) {
    if (ratio) *ratio = 1.0;
}

extern "C" int nd_id_get(void) { return 0; }

extern "C" void nd_dimensions_get(HuxT_Bbox *bbox_ptr) {
    eds_work_area(&NdI_Org, bbox_ptr);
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
    return eds_annot_find(model ? model->annotations : nullptr, vpptr);
}

extern "C" AnnotT_Obj *nd_annot_obj_mark_find(NdT_Model *model, HuxT_Point *vpptr, int *handle) {
    return eds_annot_mark_find(model ? model->annotations : nullptr, vpptr, handle);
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
