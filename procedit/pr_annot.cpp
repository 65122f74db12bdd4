/*
** The annotation services of the process editor: the eleven callbacks the
** annotation library reaches the current process model through, and the
** hit tests and outlines of the model's annotation objects.  A process
** model is one flat diagram drawn 1:1, every annotation of parent 0; the
** work is the editor skeleton's annotation bridge.
*/
#include "pr_int.h"

static KelT_Ll_Desc *annotations() { return PrI_Model_Ptr ? PrI_Model_Ptr->annotations : nullptr; }

extern "C" void pr_new_annot_obj(AnnotT_Obj *aobjptr) {
    if (!annotations() || !aobjptr) return;
    if (eds_annot_add(annotations(), aobjptr) == 1) pr_model_changed(PrI_Model_Ptr);
}

extern "C" int pr_new_name_obj(AnnotT_Obj *, const char *name_template, int) {
    return eds_annot_highest_index(annotations(), name_template);
}

extern "C" int pr_annot_name_exists(const char *name) {
    return eds_annot_name_exists(annotations(), name);
}

extern "C" void pr_coord_trans_loc_to_hux(int, double *coord, HuxT_Point *vpptr) {
    eds_coord_loc_to_hux(coord, vpptr);
}

extern "C" void pr_coord_trans_hux_to_loc(int, HuxT_Point *vpptr, double *coord) {
    eds_coord_hux_to_loc(vpptr, coord);
}

extern "C" void pr_dimen_trans(int, double *ratio) {
    if (ratio) *ratio = 1.0;
}

extern "C" int pr_id_get(void) { return 0; }

extern "C" void pr_dimensions_get(HuxT_Bbox *box) { eds_work_area(&PrI_Org, box); }

extern "C" void pr_org_get(HuxT_Point *org) {
    if (org) *org = PrI_Org;
}

extern "C" HuxT_Dbox **pr_palette_ptr_get(void) {
    return PrI_Env_State_Ptr ? &PrI_Env_State_Ptr->annot_palette : nullptr;
}

extern "C" AnnotT_Obj *pr_annot_obj_find(PrT_Model *model, HuxT_Point *point) {
    return eds_annot_find(model ? model->annotations : nullptr, point);
}

extern "C" AnnotT_Obj *pr_annot_obj_mark_find(PrT_Model *model, HuxT_Point *point, int *handle) {
    return eds_annot_mark_find(model ? model->annotations : nullptr, point, handle);
}

extern "C" void pr_annot_locplist_obj_add_mask(HuxT_Locplist *list, AnnotT_Obj *annotation,
                                               int colour, int mask) {
    eds_annot_locplist_add(list, annotation, colour, mask);
}
