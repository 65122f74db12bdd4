/*
** Conversions between an annotation's attributes (model units of its
** parent) and the canvas, through the current editor's callbacks.
*/
#include "annot_int.h"

#include <algorithm>
#include <cmath>

/* ------------------------------------------------------------------------
** Model rectangles and boxes
*/

void annot_double_rect_to_bbox(const AnnotT_Loc_Rect *rect, AnnotT_Loc_Box *box) {
    box->x1 = rect->x;
    box->x2 = rect->x + rect->width;
    box->y1 = rect->y;
    box->y2 = rect->y + rect->height;
}

void annot_double_bbox_to_rect(const AnnotT_Loc_Box *box, AnnotT_Loc_Rect *rect) {
    rect->x = box->x1;
    rect->y = box->y1;
    rect->width = std::fabs(box->x2 - box->x1);
    rect->height = std::fabs(box->y2 - box->y1);
}

/* ------------------------------------------------------------------------
** Boxes and rectangles
*/

void annot_coord_rect_to_bbox(int id, const AnnotT_Loc_Rect *rect_loc_ptr,
                              HuxT_Bbox *bbox_hux_ptr) {
    AnnotT_Loc_Box box;
    annot_double_rect_to_bbox(rect_loc_ptr, &box);
    double c1[2] = {box.x1, box.y1};
    double c2[2] = {box.x2, box.y2};
    HuxT_Point p = {0, 0}, q = {0, 0};
    AnnotI_Obj_Handlers.coord_trans_loc_to_hux_proc(id, c1, &p);
    AnnotI_Obj_Handlers.coord_trans_loc_to_hux_proc(id, c2, &q);
    bbox_hux_ptr->x1 = p.x;
    bbox_hux_ptr->x2 = q.x;
    bbox_hux_ptr->y1 = std::min(p.y, q.y);
    bbox_hux_ptr->y2 = std::max(p.y, q.y);
}

void Annot_Bbox_Coord_Loc_To_Hux(AnnotT_Obj *aobjptr, HuxT_Bbox *bbox_hux_int_ptr) {
    KEL_FN("Annot_Bbox_Coord_Loc_To_Hux");
    if (aobjptr->type == AnnotC_Line) {
        HuxT_Path path;
        Annot_Line_Path_Build(aobjptr, &path);
        Hux_Defpath_Bbox(&path, bbox_hux_int_ptr);
        Hux_Path_Points_Dealloc(&path);
        return;
    }
    if (aobjptr->type != AnnotC_Shape && aobjptr->type != AnnotC_Text) {
        *bbox_hux_int_ptr = HuxT_Bbox{0, 0, 0, 0};
        return;
    }
    ObjT_Object *obj = aobjptr->objptr;
    double width = annot_attr_dbl(obj, "width");
    double height = annot_attr_dbl(obj, "height");
    double x = annot_attr_dbl(obj, "x position");
    double y = annot_attr_dbl(obj, "y position");
    AnnotT_Loc_Rect rect = {x - width / 2, y - height / 2, width, height};
    annot_coord_rect_to_bbox(aobjptr->id, &rect, bbox_hux_int_ptr);
}

void Annot_Rect_Coord_Hux_To_Loc(HuxT_Rect *rect_hux_int_ptr, AnnotT_Obj *aobjptr) {
    KEL_FN("Annot_Rect_Coord_Hux_To_Loc");
    HuxT_Bbox box;
    rect_to_bbox(rect_hux_int_ptr, &box);
    HuxT_Point c1 = {static_cast<short>(box.x1), static_cast<short>(box.y1)};
    HuxT_Point c2 = {static_cast<short>(box.x2), static_cast<short>(box.y2)};
    double a[2] = {0, 0}, b[2] = {0, 0};
    AnnotI_Obj_Handlers.coord_trans_hux_to_loc_proc(aobjptr->id, &c1, a);
    AnnotI_Obj_Handlers.coord_trans_hux_to_loc_proc(aobjptr->id, &c2, b);
    AnnotT_Loc_Box loc_box = {a[0], b[0], std::min(a[1], b[1]), std::max(a[1], b[1])};
    AnnotT_Loc_Rect rect;
    annot_double_bbox_to_rect(&loc_box, &rect);
    ObjT_Object *obj = aobjptr->objptr;
    annot_attr_dbl_set(obj, "width", rect.width);
    annot_attr_dbl_set(obj, "height", rect.height);
    annot_attr_dbl_set(obj, "x position", rect.x + rect.width / 2);
    annot_attr_dbl_set(obj, "y position", rect.y + rect.height / 2);
}

/* ------------------------------------------------------------------------
** Lengths
*/

/* Model units per pixel along dimension 0 (x) or any other (y). */
static double annot_coord_scale(int id, int dimension) {
    double scale = 0;
    if (dimension == 0) AnnotI_Obj_Handlers.width_trans_proc(id, &scale);
    else AnnotI_Obj_Handlers.height_trans_proc(id, &scale);
    return scale;
}

void annot_coord_length_loc_to_hux(int id, int dimension, double loc_length, short *hux_length) {
    double scale = std::fabs(annot_coord_scale(id, dimension));
    /* A degenerate scale would divide by zero; such a view shows no length. */
    *hux_length = scale == 0 ? 0 : static_cast<short>(std::trunc(loc_length / scale));
}

void annot_coord_length_hux_to_loc(int id, int dimension, short hux_length, double *loc_length) {
    *loc_length = hux_length * annot_coord_scale(id, dimension);
}
