/*
** Model utilities, annotation section: the annotation record that every
** model editor keeps in its model, and the operations that make, copy and
** free it.  The annotation library (ostiv) draws and edits these records;
** only this section allocates and frees them.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_ANNOT_H
#define YARUTL_ANNOT_H

#include "kel.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Annotation kinds (the record's type word). */
enum { AnnotC_Shape = 0, AnnotC_Line = 1, AnnotC_Text = 2 };

/* Selection states; callers also test and store these two values. */
enum { AnnotC_Selected = -2, AnnotC_Unselected = -1 };

/* Object type ids of the three kinds' attribute definitions. */
enum { AnnotC_Shape_Type_Id = 53, AnnotC_Line_Type_Id = 54, AnnotC_Text_Type_Id = 55 };

/* One point of a line, in the parent's model coordinates. */
typedef struct AnnotT_Point {
    double x;
    double y;
} AnnotT_Point;

/* The line kind's own data.  The two display words go unchanged to the
** toolkit's path input and path records.  points holds AnnotT_Point
** records owned by the annotation. */
typedef struct AnnotT_Line_Data {
    int display_word1;
    int display_word2;
    KelT_Ll_Desc *points;
} AnnotT_Line_Data;

/* The text kind's own data: width_set is 0 until "width" has been fitted
** to the longest line once, 1 afterwards. */
typedef struct AnnotT_Text_Data {
    int width_set;
} AnnotT_Text_Data;

/* An annotation.  objptr holds every attribute and points back to the
** annotation (its owner).  type_data is AnnotT_Line_Data for a line,
** AnnotT_Text_Data for a text, null for a shape.  id is the parent in
** whose model coordinates the positions are held; unit is the hosting
** editor's coordinate unit (not read by the annotation library). */
typedef struct AnnotT_Obj {
    int type;
    int selection_state;
    ObjT_Object *objptr;
    void *type_data;
    void *reserved; /* kept for the hosting editor; never touched here */
    int id;
    int unit;
} AnnotT_Obj;

/* A new unselected annotation of the kind (AnnotC_*) and parent id, its
** attributes at their defaults, or null when the kind is unknown, the
** kind's definitions cannot be had or memory runs out. */
AnnotT_Obj *annot_obj_create(int type, int id);

/* An independent deep copy (attributes, points, text data, state), or null
** when memory runs out.  A null argument gives null. */
AnnotT_Obj *Annot_Obj_Copy(const AnnotT_Obj *aobjptr);

/* Frees the annotation with its attribute object and kind data.  Null does
** nothing. */
void Annot_Obj_Destroy(AnnotT_Obj *aobjptr);

/* The annotation's extent in model units: a shape or text from its centre
** and size, a line from its points.  1, or -1 (outputs untouched) for a
** line without points or an unknown kind. */
int Annot_Obj_Bounds_Loc_Get(const AnnotT_Obj *aobjptr, double *x_min, double *x_max, double *y_min,
                             double *y_max);

/* Line points: the list (null for another kind), append one point (1, or
** -1 when memory runs out or not a line), and empty the list. */
/* ours */
KelT_Ll_Desc *Annot_Line_Points_Get(const AnnotT_Obj *aobjptr);
/* ours */
int Annot_Line_Point_Append(AnnotT_Obj *aobjptr, double x, double y);
/* ours */
void Annot_Line_Points_Clear(AnnotT_Obj *aobjptr);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_ANNOT_H */
