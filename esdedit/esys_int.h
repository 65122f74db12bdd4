/*
** The external system editor's internals: the library globals, the
** functions its sources share and the editor's description for the
** skeleton.  Nothing here is exported.
*/
#ifndef ESYS_INT_H
#define ESYS_INT_H

#include "edskel.h"
#include "esys.h"
#include "yargfx.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Library globals (the window installed last)
*/
extern EsdT_Env_State *EsdI_Env_State_Ptr;
extern EsdT_Select_State *EsdI_Select_State_Ptr;
extern EsdT_Clipboard EsdI_Clipboard; /* one per library: every window's */
extern char EsdI_Clipboard_Suffix[256];
extern HuxT_Rect EsdI_Port_Rect; /* 0, 0, g, g: the outline located for a new port */
extern HuxT_Point EsdI_Org;
extern HuxT_Point EsdI_Hndl_Org;
extern int EsdI_Current_Color; /* 63 */

/* The editor as the skeleton sees it. */
extern const EdsT_Editor EsdI_Editor;

/* ------------------------------------------------------------------------
** Environment and model (esys_env.cpp)
*/
/* Creates the model's attribute object from row 59 and copies its colour;
** on failure shows "Insufficient memory to create object" / "Operation
** canceled" and leaves the model without one. */
void esys_model_attr_create(EsdT_Model *model);
/* The chip at 5 grid units each way, its size, and EsdI_Port_Rect. */
void esys_chip_place_default(EsdT_Model *model);
/* The grid unit of EsdI_Display_Options into the current tool environment
** and EsdI_Port_Rect. */
void esys_grid_publish(void);
/* A port's "name" into text. */
void esys_port_name_get(EsdT_Port *port, char *text);

/* ------------------------------------------------------------------------
** Model files (esys_file.cpp)
*/
void esys_model_read_confirm(const char *name);
int esys_model_write_confirm(const char *name);
void esys_model_clear_confirm(void);
void esys_quit_core(void);

/* ------------------------------------------------------------------------
** Chip and ports (esys_port.cpp)
*/
void esys_port_create_locate(int direction);
int esys_port_locate(void);
/* The next default name "port_<k>" into name (OBJC_TEXT_SIZE). */
void esys_port_new_name(EsdT_Port *port, char *name);
int esys_object_name_exists(const char *name);
int esys_port_name_exists(const char *name);
int esys_port_pos_occupied(HuxT_Point *point);
int esys_port_rect_occupied(EsdT_Port *port);
int esys_port_unsel_rect_occupied(EsdT_Port *port);
EsdT_Port *esys_port_find(EsdT_Model *model, HuxT_Point *point);
int esys_model_find(HuxT_Point *point);
/* The box a port takes: the expanded vector box or the port's own. */
void esys_port_box(EsdT_Port *port, HuxT_Bbox *box);
/* Neighbour search along the port's side: flags 1 above, 2 below; 4 the
** end of the side when there is no neighbour; 8 the end of the side only. */
EsdT_Port *esys_nearest_neighbor_get(EsdT_Port *port, int flags);
int esys_nearest_neighbor_offset_get(EsdT_Port *port, int flags);
/* The vector extent rule: 1 when an expanded vector port of dimension d at
** the port's offset fits below e (esys_nearest_neighbor_offset_get). */
int esys_vector_fits(EsdT_Port *port, int dimension, int flags);
int esys_esd_width_valid(EsdT_Model *model, int width);
int esys_esd_height_valid(EsdT_Model *model, int height);
void esys_mouse_proc(void);
/* A left press on a chip edge component: starts the resize. */
void esys_chip_grow_start(int component);
void esys_finish_chip_grow(void);
int esys_display_options_set(HuxT_Control *ctl);
int esys_display_options_cancel(HuxT_Control *ctl);
/* Snaps the port's offset from its rectangle's centre (after a drag). */
void esys_port_snap(EsdT_Model *model, EsdT_Port *port);

/* ------------------------------------------------------------------------
** Selection, moving and clipboard (esys_select.cpp)
*/
void esys_port_set_selection(EsdT_Port *port, int value);
void esys_esd_set_selection(EsdT_Model *model, int value);
void esys_selected_to_list(void *model, KelT_Ll_Desc *list);
/* A detached copy of the port (its own attribute object), or null. */
EsdT_Port *esys_port_copy(EsdT_Port *port);
void esys_clipboard_empty(EsdT_Clipboard *clipboard);
void esys_selected_to_clipboard(EsdT_Clipboard *clipboard, int copy, int cut, int message);
void esys_selected_copy(void);
void esys_selected_cut(void);
void esys_selected_paste(void);
void esys_selected_move(void);
int esys_clipboard_redraw_place(int dx, int dy);
int esys_clipboard_place(int dx, int dy);
void esys_clipboard_draw(EsdT_Clipboard *clipboard, const char *suffix, int message);
void esys_select_area(void);
/* Undoes the selection change of the last press (the double click). */
void esys_select_state_toggle_selection(EsdT_Select_State *state);

/* ------------------------------------------------------------------------
** Dialogs, source viewer and tool actions (esys_dbox.cpp)
*/
/* Shows the source description of the model through its simulator
** description's viewer. */
void esys_source_view(void);
/* A new temporary name for a viewer's output into name: "<private
** directory>/esdv.<pid>.<serial>"; 1, or -1 when no private directory
** could be made. */
int esys_temp_viewer_name_create(char *name, size_t size);
int esys_attr_edit_save_op(HuxT_Control *ctl);
int esys_attr_edit_close_op(HuxT_Control *ctl);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ESYS_INT_H */
