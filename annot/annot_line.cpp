/*
** The drawable path of a line annotation, and storing a drawn path as the
** line's points.
*/
#include "annot_int.h"

#include <cstring>

void annot_path_coord_list_generate(AnnotT_Obj *aobjptr, HuxT_Path *path_ptr) {
    const KelT_Ll_Desc *points = Annot_Line_Points_Get(aobjptr);
    for (int i = 0; points && i < points->count; i++) {
        auto *p = static_cast<const AnnotT_Point *>(points->items[i]);
        double coord[2] = {p->x, p->y};
        HuxT_Point vp = {0, 0};
        AnnotI_Obj_Handlers.coord_trans_loc_to_hux_proc(aobjptr->id, coord, &vp);
        Hux_Path_Point_Append(path_ptr, vp.x, vp.y);
    }
}

void Annot_Line_Path_Build(AnnotT_Obj *aobjptr, HuxT_Path *path_ptr) {
    KEL_FN("Annot_Line_Path_Build");
    std::memset(path_ptr, 0, sizeof(*path_ptr));
    annot_path_coord_list_generate(aobjptr, path_ptr);
    ObjT_Object *obj = aobjptr->objptr;
    path_ptr->color = annot_attr_int(obj, "color");
    path_ptr->drawing_style = annot_attr_int(obj, "drawing style");
    path_ptr->line_style = annot_attr_int(obj, "line style");
    path_ptr->head_arrow = annot_attr_int(obj, "head arrow");
    path_ptr->tail_arrow = annot_attr_int(obj, "tail arrow");
    if (aobjptr->type == AnnotC_Line && aobjptr->type_data) {
        auto *ld = static_cast<const AnnotT_Line_Data *>(aobjptr->type_data);
        path_ptr->display[0] = ld->display_word1;
        path_ptr->display[1] = ld->display_word2;
        /* The path input reads the two words as its line width; drawing
        ** the line must match the band the input left behind. */
        path_ptr->width = Hux_Display_Words_To_Width(ld->display_word1, ld->display_word2);
    }
    path_ptr->reserved[0] = 0;
    path_ptr->reserved[1] = 0;
}

void Annot_Obj_Line_Insert(HuxT_Path *path_ptr, AnnotT_Obj *aobjptr) {
    KEL_FN("Annot_Obj_Line_Insert");
    if (Annot_Line_Points_Get(aobjptr) == nullptr) return;
    Annot_Line_Points_Clear(aobjptr);
    int count = Hux_Path_Point_Count(path_ptr);
    for (int i = 0; i < count; i++) {
        double coord[2] = {0, 0};
        AnnotI_Obj_Handlers.coord_trans_hux_to_loc_proc(aobjptr->id, Hux_Path_Point_N(path_ptr, i),
                                                        coord);
        if (Annot_Line_Point_Append(aobjptr, coord[0], coord[1]) != 1) {
            Kel_Error_Print(2, KelS_Program_Name, "Annot_Obj_Line_Insert:",
                            "out of memory; the line keeps part of its path.", nullptr);
            return;
        }
    }
}
