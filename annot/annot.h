/*
** The annotation library (ostiv): rectangles, ellipses, lines and texts
** drawn on the canvas of whichever model editor is current.
**
** The library knows no editor's model.  Each editor, whenever it becomes
** the current editor, registers a record of eleven callbacks; every
** operation below acts for the editor registered last.  Annotation records
** themselves are made, copied and freed by the model utilities (yarutl.h).
**
** Only what is declared here is exported from the library.
*/
#ifndef ANNOT_H
#define ANNOT_H

#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "qel.h"
#include "yarutl.h"

#if defined(__GNUC__)
#define ANNOT_EXPORT __attribute__((visibility("default")))
#else
#define ANNOT_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Records
*/

/* A rectangle in model units: (x, y) is the corner with the smaller
** coordinates. */
typedef struct AnnotT_Loc_Rect {
    double x;
    double y;
    double width;
    double height;
} AnnotT_Loc_Rect;

/* A box in model units, in the order x1, x2, y1, y2. */
typedef struct AnnotT_Loc_Box {
    double x1;
    double x2;
    double y1;
    double y2;
} AnnotT_Loc_Box;

/* The editor callbacks, in registration order.  Model coordinates travel
** as a pointer to two doubles (x, y).
**  new_obj_proc        takes the new annotation into the editor's model
**                      (the editor owns it from then on)
**  new_name_obj_proc   highest n for which an annotation is named exactly
**                      by the template with n, or -1 (count is always 0)
**  name_exists_proc    non-zero when an annotation has that name
**  coord_trans_loc_to_hux_proc, coord_trans_hux_to_loc_proc
**                      model <-> canvas point of parent id; keeps the order
**                      of x, may reverse y
**  width_trans_proc, height_trans_proc
**                      model units per canvas pixel (sign is the editor's)
**  current_id_get_proc the id of the parent shown on the canvas
**  dimensions_get_proc the work area as a canvas box
**  org_get_proc        the canvas origin drawing is relative to
**  palette_ptr_get_proc the address of the editor's palette slot, or null
**                      for an editor that offers no creation nor palette */
typedef struct AnnotT_Obj_Handlers {
    void (*new_obj_proc)(AnnotT_Obj *aobjptr);
    int (*new_name_obj_proc)(AnnotT_Obj *aobjptr, const char *name_template, int count);
    int (*name_exists_proc)(const char *name);
    void (*coord_trans_loc_to_hux_proc)(int parent_id, double *coord, HuxT_Point *vpptr);
    void (*coord_trans_hux_to_loc_proc)(int parent_id, HuxT_Point *vpptr, double *coord);
    void (*width_trans_proc)(int parent_id, double *ratio);
    void (*height_trans_proc)(int parent_id, double *ratio);
    int (*current_id_get_proc)(void);
    void (*dimensions_get_proc)(HuxT_Bbox *bbox_ptr);
    void (*org_get_proc)(HuxT_Point *org_ptr);
    HuxT_Dbox **(*palette_ptr_get_proc)(void);
} AnnotT_Obj_Handlers;

/* A list of annotations the clipboard owns, with the time of its creation
** or last reset (Kel_Current_Time).  Callers read time directly. */
typedef struct AnnotT_Clipboard {
    KelT_Ll_Desc *annot_list;
    double time;
} AnnotT_Clipboard;

/* ------------------------------------------------------------------------
** Registration and hide flag
*/
/* Copies the eleven pointers; the caller's record may be a local. */
ANNOT_EXPORT void Annot_Obj_Handlers_Reg(AnnotT_Obj_Handlers *obj_handlers_ptr);
/* While non-zero, annotations of every editor are neither drawn nor hit,
** their boxes read empty and their selection reads -1 and cannot change. */
ANNOT_EXPORT void Annot_Hide_Flag_Set(int hide_flag);

/* ------------------------------------------------------------------------
** Hit testing, boxes, selection
*/
/* 1 when the canvas point hits the annotation (of the parent shown), else 0. */
ANNOT_EXPORT int Annot_Obj_Find(AnnotT_Obj *aobjptr, HuxT_Point *vpptr);
/* 1 and the handle (0 x1y1, 1 x2y1, 2 x1y2, 3 x2y2; lowest wins) when the
** point lies within 3 pixels of a corner of the canvas box, else 0. */
ANNOT_EXPORT int Annot_Obj_Mark_Find(AnnotT_Obj *aobjptr, HuxT_Point *vpptr, int *sel_hn_pptr);
/* The canvas box; zeros while hidden or for an unknown kind. */
ANNOT_EXPORT void Annot_Obj_Bbox_Get(AnnotT_Obj *aobjptr, HuxT_Bbox *bbox_ptr);
/* Non-zero when the annotation's box lies within the box; 0 while hidden. */
ANNOT_EXPORT int Annot_Obj_Included(AnnotT_Obj *aobjptr, HuxT_Bbox *bbox_ptr);
/* -2 selected, -1 not (always -1 while hidden). */
ANNOT_EXPORT int Annot_Get_Selection(AnnotT_Obj *aobjptr);
/* Stores the state (-2 / -1) when it differs; with refresh the annotation
** is erased before and drawn after.  Nothing while hidden. */
ANNOT_EXPORT void Annot_Set_Selection(AnnotT_Obj *aobjptr, int selection_state, int refresh);

/* ------------------------------------------------------------------------
** Names
*/
/* Writes a default name ("shape_%d", "line_%d", "text_%d") that no
** annotation of the current editor has into new_name (512 bytes).  Must
** not be called while an editor that reports every name as existing is
** registered. */
ANNOT_EXPORT void annot_obj_new_name(AnnotT_Obj *aobjptr, char *new_name);

/* ------------------------------------------------------------------------
** Work area
*/
/* 1 when the canvas box lies within the work area, else -1. */
ANNOT_EXPORT int Annot_Obj_Place_Test(HuxT_Bbox annot_bbox);
/* The box moved (same size) so that it starts inside the work area, as a
** rectangle; the box itself is unchanged. */
ANNOT_EXPORT void Annot_Obj_Bounds_Set(HuxT_Bbox *bboxptr, HuxT_Rect *rectptr);
/* Clips the box to the work area in place. */
ANNOT_EXPORT void Annot_Obj_Dimension_Set(HuxT_Bbox *bboxptr);

/* ------------------------------------------------------------------------
** Coordinate conversions and the line path
*/
/* The canvas box of a shape or text (from its attributes) or a line (its
** path); y1 <= y2 also when the editor reverses y. */
ANNOT_EXPORT void Annot_Bbox_Coord_Loc_To_Hux(AnnotT_Obj *aobjptr, HuxT_Bbox *bbox_hux_int_ptr);
/* Stores the canvas rectangle as "width", "height", "x position" and
** "y position" (the centre) in the annotation's parent coordinates. */
ANNOT_EXPORT void Annot_Rect_Coord_Hux_To_Loc(HuxT_Rect *rect_hux_int_ptr, AnnotT_Obj *aobjptr);
/* Fills path_ptr with the line's canvas points and looks; the caller frees
** the points (Hux_Path_Points_Dealloc). */
ANNOT_EXPORT void Annot_Line_Path_Build(AnnotT_Obj *aobjptr, HuxT_Path *path_ptr);
/* Replaces the line's points by the path's, converted to model units. */
ANNOT_EXPORT void Annot_Obj_Line_Insert(HuxT_Path *path_ptr, AnnotT_Obj *aobjptr);

/* ------------------------------------------------------------------------
** Interactive creation and resizing (through the toolkit's canvas input)
*/
ANNOT_EXPORT void Annot_Obj_Create_Rect(void);
ANNOT_EXPORT void Annot_Obj_Create_Shape(void);
ANNOT_EXPORT void Annot_Obj_Create_Ellipse(void);
ANNOT_EXPORT void Annot_Obj_Create_Line(void);
ANNOT_EXPORT void Annot_Obj_Create_Text(void);
/* Kind 0 shape (subtype 0 rectangle, 1 ellipse), 1 line, 2 text. */
ANNOT_EXPORT void Annot_Obj_Create(int annot_obj_type, int annot_obj_subtype);
/* Starts resizing a shape or text by the handle Annot_Obj_Mark_Find gave. */
ANNOT_EXPORT void Annot_Obj_Resize(AnnotT_Obj *aobjptr, int *sel_hn_pptr);
/* Pops up every icon of the dialog but the exception (may be null). */
ANNOT_EXPORT void Annot_Palette_Reset_Icons(HuxT_Dbox *dbox_ptr, HuxT_Control *exception_ctl_ptr);

/* ------------------------------------------------------------------------
** Drawing (exclusive or: drawing twice restores the canvas)
*/
ANNOT_EXPORT void Annot_Obj_Draw(AnnotT_Obj *aobjptr);

/* ------------------------------------------------------------------------
** Text annotations.  Text lists are the OS layer's (KelT_Textlist).
*/
/* 1 when every line is at most width pixels wide in the font, else -1. */
ANNOT_EXPORT int Annot_Obj_Text_Width_Test(int font, KelT_Textlist *text_list, short width);
/* Fits "width" to the longest line; returns the model width. */
ANNOT_EXPORT double Annot_Text_Width_Adjust(ObjT_Object *objptr, KelT_Textlist *t_list, int font);
/* -1 when lines x font_height exceeds annot_rect pixels, else 1. */
ANNOT_EXPORT int Annot_Obj_Text_Height_Test(KelT_Textlist *t_list, int font_height, int annot_rect);
/* Fits "height" (always positive) to the lines; returns it in pixels. */
ANNOT_EXPORT int Annot_Text_Height_Adjust(ObjT_Object *objptr, KelT_Textlist *tlist,
                                          int font_height);
/* Opens the text-list dialog on "text" near the box's top-left corner; the
** dialog, or null when it did not open. */
ANNOT_EXPORT HuxT_Dbox *Annot_Text_Edit(AnnotT_Obj *aobjptr);

/* ------------------------------------------------------------------------
** Clipboard (one shared by all editors; private ones for moves)
*/
/* A new empty clipboard stamped now, or null when memory runs out. */
ANNOT_EXPORT AnnotT_Clipboard *Annot_Clipboard_Create(void);
/* Frees every annotation, the list and the record.  Null does nothing. */
ANNOT_EXPORT void Annot_Clipboard_Destroy(AnnotT_Clipboard *acbptr);
/* Frees every annotation; the list is empty and the time stamp fresh. */
ANNOT_EXPORT void Annot_Clipboard_Reset(AnnotT_Clipboard *acbptr);
/* Appends (taking ownership); a shape or text is re-based to parent 0
** keeping its canvas box.  1, or -1 when memory runs out (the annotation
** then stays the caller's). */
ANNOT_EXPORT int Annot_Clipboard_Obj_Add(AnnotT_Clipboard *acbptr, AnnotT_Obj *aobjptr);
/* The shared clipboard, made on the first call (null if that fails). */
ANNOT_EXPORT AnnotT_Clipboard *Annot_Clipboard_Get_Global(void);
ANNOT_EXPORT KelT_Ll_Desc *Annot_Clipboard_Annotlist(AnnotT_Clipboard *acbptr);
/* A new clipboard of independent copies, in order, or null. */
ANNOT_EXPORT AnnotT_Clipboard *Annot_Clipboard_Copy(AnnotT_Clipboard *orig_cb_ptr);

/* ------------------------------------------------------------------------
** Palette (one per editor, kept in the editor's palette slot)
*/
ANNOT_EXPORT void Annot_Palette_Open(void);
/* Brings the "Hide annotations" check box of the dialog (may be null) up
** to date with the shared hide flag. */
ANNOT_EXPORT void Annot_Palette_Activate(HuxT_Dbox *palette_dbox_ptr);

/* ------------------------------------------------------------------------
** Attribute handlers named by the annotation attribute definitions
*/
ANNOT_EXPORT int annotsp_hndl_name_test(ObjT_Object *objptr, ObjT_Attr *attr_ptr,
                                        const ObjT_Attr_Value *value);
ANNOT_EXPORT int annotsp_hndl_position_test(ObjT_Object *objptr, ObjT_Attr *attr_ptr,
                                            const ObjT_Attr_Value *value);
ANNOT_EXPORT int annotsp_hndl_dimension_test(ObjT_Object *objptr, ObjT_Attr *attr_ptr,
                                             const ObjT_Attr_Value *value);
ANNOT_EXPORT int annotsp_hndl_text_dimension_test(ObjT_Object *objptr, ObjT_Attr *attr_ptr,
                                                  const ObjT_Attr_Value *value);
ANNOT_EXPORT void annotsp_hndl_shape_erase_preins(ObjT_Object *objptr, ObjT_Attr *attr_ptr,
                                                  const ObjT_Attr_Value *value);
ANNOT_EXPORT void annotsp_hndl_shape_draw_postins(ObjT_Object *objptr, ObjT_Attr *attr_ptr,
                                                  const ObjT_Attr_Value *value);
ANNOT_EXPORT void annotsp_hndl_text_height_postins(ObjT_Object *objptr, ObjT_Attr *attr_ptr,
                                                   const ObjT_Attr_Value *value);
ANNOT_EXPORT void annotsp_hndl_line_redef(ObjT_Object *objptr, ObjT_Attr *attr_ptr,
                                          const ObjT_Attr_Value *value);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ANNOT_H */
