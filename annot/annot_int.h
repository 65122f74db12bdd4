/*
** Inside the annotation library: its globals and the procedures its source
** files share.  Nothing here is exported; the public header is annot.h.
*/
#ifndef ANNOT_INT_H
#define ANNOT_INT_H

#include "annot.h"

/* Kind of the shape attribute values. */
enum { AnnotC_Rect_Shape = 0, AnnotC_Ellipse_Shape = 1 };

/* Raster operations of the drawing calls. */
enum { AnnotC_Pixop_Copy = 3, AnnotC_Pixop_Xor = 6 };

/* Buffer size of names and of measured or drawn text lines. */
#define ANNOTC_TEXT_SIZE 512

extern "C" {

/* ------------------------------------------------------------------------
** Globals (process-wide; one creation or resize runs at a time)
*/
extern AnnotT_Obj_Handlers AnnotI_Obj_Handlers;
extern int AnnotI_Hide_Flag;
extern int AnnotI_Obj_Type;
extern int AnnotI_Obj_Subtype;
extern HuxT_Path AnnotI_Line_Path;
extern HuxT_Control *annotl_current_icon_ctl_ptr;
extern AnnotT_Clipboard *AnnotI_Global_Clipboard;

/* ------------------------------------------------------------------------
** annot.cpp
*/
int Annot_Hide_Flag_Get(void);
/* The stored state whatever the hide flag. */
int Annot_Obj_Selected_State_Get(AnnotT_Obj *aobjptr);
int annot_object_name_exists(const char *name);
void annot_workarea_dimensions_get(HuxT_Bbox *wksp_bbox_ptr);
/* 1 when vpptr lies in the 6 x 6 pixel square centred on the handle. */
int annot_mark_find(const HuxT_Point *handle, const HuxT_Point *vpptr);

/* ------------------------------------------------------------------------
** annot_coord.cpp
*/
void annot_double_rect_to_bbox(const AnnotT_Loc_Rect *rect, AnnotT_Loc_Box *box);
void annot_double_bbox_to_rect(const AnnotT_Loc_Box *box, AnnotT_Loc_Rect *rect);
void annot_coord_rect_to_bbox(int id, const AnnotT_Loc_Rect *rect_loc_ptr, HuxT_Bbox *bbox_hux_ptr);
void annot_coord_length_loc_to_hux(int id, int dimension, double loc_length, short *hux_length);
void annot_coord_length_hux_to_loc(int id, int dimension, short hux_length, double *loc_length);

/* ------------------------------------------------------------------------
** annot_line.cpp
*/
void annot_path_coord_list_generate(AnnotT_Obj *aobjptr, HuxT_Path *path_ptr);

/* ------------------------------------------------------------------------
** annot_gfx.cpp
*/
void annot_rect_draw(AnnotT_Obj *aobjptr, HuxT_Bbox *bbox_ptr);
void annot_ellipse_draw(AnnotT_Obj *aobjptr, HuxT_Bbox *bbox_ptr);
void annot_line_draw(AnnotT_Obj *aobjptr);
void annot_text_draw(AnnotT_Obj *aobjptr, HuxT_Bbox *bbox_ptr);
void annot_obj_mark_draw(HuxT_Bbox *bboxptr, int pixop, int color, int offset, HuxT_Point *org);

/* ------------------------------------------------------------------------
** annot_shape.cpp: interaction
*/
void annot_obj_create_area(void);
void annot_obj_create_shape_core(void);
void annot_obj_create_path(void);
void annot_obj_create_path_core(HuxT_Path *path);
void annot_line_create_restart(AnnotT_Obj *aobjptr);
void annot_obj_create_text_core(void);
int annot_obj_create_text_continuation(HuxT_Dbox *dbox_ptr, void *state_ptr);
void annot_shape_resize(void);
void annot_text_resize(void);
void annot_action_cancel(void);
void annot_locarea_left(void *data);
void annot_defpath_left(void *data);
void annot_locarea_right(void *data);
void annot_obj_create_path_abort(void);
void annot_defpath_cancel(void);
/* Draws the annotation between hiding and showing the sensitive areas that
** overlap its present box. */
void annot_obj_draw_bracketed(AnnotT_Obj *aobjptr);
/* The editor's palette slot, or null. */
HuxT_Dbox **annot_palette_slot(void);

/* ------------------------------------------------------------------------
** annot_text.cpp
*/
void annot_text_fontptr_get(int font, QelT_Font **fontptr);
void annot_text_char_area_get(int font, HuxT_Area *area_ptr);
int annot_text_char_num_get(int line_width, int font_width);
void annot_expand_tabs(char *inline_text, char *outline);
void annot_compress_tabs(char *inline_text, char *outline);
void annot_text_textlist_wordwrap(KelT_Textlist *tlist, int char_per_line,
                                  KelT_Textlist *wrap_tlist);

/* ------------------------------------------------------------------------
** annotsp_hndl.cpp
*/
void annot_path_insert(HuxT_Path *pathptr);
void annot_line_redefine_abort(void);

/* ------------------------------------------------------------------------
** annot_pal.cpp
*/
int annot_palette_destroy_state(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *evptr);
int annot_palette_close(HuxT_Control *ctl_ptr);
int annot_palette_rect(HuxT_Control *ctl_ptr);
int annot_palette_ellipse(HuxT_Control *ctl_ptr);
int annot_palette_line(HuxT_Control *ctl_ptr);
int annot_palette_text(HuxT_Control *ctl_ptr);
int annot_palette_hide_toggle(HuxT_Control *ctl_ptr);

/* ------------------------------------------------------------------------
** The object editing dialogs' text-list dialog.  That library is optional
** at run time: while it is not loaded the dialog does not open (the weak
** references read as null).
*/
typedef int (*AnnotT_Textlist_Destroy_Hook)(HuxT_Dbox *dbox_ptr, void *state_ptr);
HuxT_Dbox *Obj_Dbox_Textlist_Open(int flags, ObjT_Object *objptr, ObjT_Attr *attr_ptr,
                                  HuxT_Point *point, int options) __attribute__((weak));
void Obj_Dbox_Textlist_Destroy_Hook_Set(HuxT_Dbox *dbox_ptr, AnnotT_Textlist_Destroy_Hook hook,
                                        void *state_ptr) __attribute__((weak));

} /* extern "C" */

/* ------------------------------------------------------------------------
** Text layout helpers (annot_text.cpp)
*/

/* Owns a text list for the length of a scope. */
struct AnnotT_Tlist_Guard {
    KelT_Textlist *list;
    explicit AnnotT_Tlist_Guard(KelT_Textlist *l) : list(l) {}
    ~AnnotT_Tlist_Guard() { Kel_Textlist_Destroy(list); }
    AnnotT_Tlist_Guard(const AnnotT_Tlist_Guard &) = delete;
    AnnotT_Tlist_Guard &operator=(const AnnotT_Tlist_Guard &) = delete;
};

/* A new text list of the annotation's "text" lines (empty when it has
** none), or null when memory runs out. */
KelT_Textlist *annot_text_tlist_get(ObjT_Object *objptr);
/* A new text list of the lines wrapped to char_per_line characters, or
** null when memory runs out. */
KelT_Textlist *annot_text_wrapped_get(KelT_Textlist *tlist, int char_per_line);

/* The annotation an attribute object belongs to. */
AnnotT_Obj *annot_of(ObjT_Object *objptr);
/* Integer and double attributes by name (0 when missing). */
int annot_attr_int(ObjT_Object *objptr, const char *name);
double annot_attr_dbl(ObjT_Object *objptr, const char *name);
/* Stores without tests or handlers. */
void annot_attr_dbl_set(ObjT_Object *objptr, const char *name, double value);

#endif /* ANNOT_INT_H */
