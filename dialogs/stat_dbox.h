/*
** The statistic dialogs (library quevo): the registration dialog of
** statistic descriptions, the promotion dialog of a node model's statistics
** and the selection dialog of one statistic, with the dialog builder and
** placement helpers they share and the verification dumps of statistic
** descriptions.
**
** Every dialog edits working copies: the caller's lists are never changed,
** and a list handed to an OK or cancel callback belongs to the dialog and is
** destroyed as soon as the callback returns (copy what you keep).  All of
** it runs on the GUI thread.
**
** Capture modes are edited by the probe editor's capture mode dialog,
** pb_cmode_dbox_open (statistic name, capture mode text, packed point,
** query state), which the dialogs call directly (quevo links jostu).
** The dialog answers the query state's completion at most once, with
** (state, new capture mode, 0) or (state, null, 1); the completion frees the
** state.  The state's dbox word names the requesting dialog, so the
** capture-mode dialog can depend on it.  An answer that comes after its
** statistic dialog closed, or after its row was deleted, is dropped.
*/
#ifndef STAT_DBOX_H
#define STAT_DBOX_H

#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "yarutl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Static dialog descriptions: each dialog kind is built once from one of
** these into a hidden template that every open copies.
*/
typedef void (*StatT_Dbox_Layout_Proc)(void);

typedef struct StatT_Dbox_Button_Desc {
    const char *name;
    HuxT_Bbox *rect; /* filled by the layout procedure */
    const char *label;
    HuxT_Ctl_Proc proc;
    const char *help;
    const char *tooltip;
} StatT_Dbox_Button_Desc;

typedef struct StatT_Dbox_Label_Desc {
    const char *name;
    HuxT_Bbox *rect;
    int style;
    const char *text;
} StatT_Dbox_Label_Desc;

typedef struct StatT_Dbox_Checkbox_Desc {
    const char *name;
    HuxT_Bbox *rect;
    int style;
    const char *label;
    HuxT_Ctl_Proc proc; /* called when the box is toggled */
} StatT_Dbox_Checkbox_Desc;

typedef struct StatT_Dbox_Table_Desc {
    const char *name;
    HuxT_Bbox *rect;
    int style;
    int rows;
    int cols;
    const int *widths; /* one per column */
    HuxT_Table_Cell_Proc action;
    HuxT_Table_Display_Proc display;
    HuxT_Table_Convert_Proc convert;
    HuxT_Table_Store_Proc store;
    HuxT_Table_Cell_Proc tab;
    const char *help;
    const char *tooltip;
} StatT_Dbox_Table_Desc;

typedef struct StatT_Dbox_Field_Desc {
    const char *name;
    HuxT_Bbox *rect;
    const char *text; /* initial text */
} StatT_Dbox_Field_Desc;

typedef struct StatT_Dbox_Epad_Desc {
    const char *name;
    HuxT_Bbox *rect;
    int size1;
    int size2;
} StatT_Dbox_Epad_Desc;

typedef struct StatT_Dbox_Desc {
    const char *title;
    const StatT_Dbox_Button_Desc *buttons;
    const StatT_Dbox_Label_Desc *labels;
    const StatT_Dbox_Checkbox_Desc *checkboxes;
    const StatT_Dbox_Table_Desc *tables;
    const StatT_Dbox_Field_Desc *fields;
    const StatT_Dbox_Epad_Desc *epads;
    int button_count;
    int label_count;
    int checkbox_count;
    int table_count;
    int field_count;
    int epad_count;
    HuxT_Dbox_Proc draw;           /* event 4 */
    StatT_Dbox_Layout_Proc layout; /* fills every rectangle above */
} StatT_Dbox_Desc;

/* Builds a dialog from a description (see the file comment): the layout
** procedure always runs; null, after an error print, when the toolkit
** cannot create the dialog. */
HuxT_Dbox *stat_dbox_dbox_create(const StatT_Dbox_Desc *desc);
/* The data of the named check box of the dialog. */
void *stat_dbox_ckbox_get(HuxT_Dbox *dbox, const char *name);

/* The table row height: one character of the toolkit's font 4, plus 11. */
int stat_dbox_row_height(void);

/* Placement helpers: each writes one rectangle (left, top, right, bottom). */
void stat_dbox_first_table(HuxT_Bbox *rect, int width, int rows);
void stat_dbox_below_table(HuxT_Bbox *rect, const HuxT_Bbox *above, int width, int rows);
void stat_dbox_first_label(HuxT_Bbox *rect, int top, int width);
void stat_dbox_below_label(HuxT_Bbox *rect, const HuxT_Bbox *above);
void stat_dbox_right_label(HuxT_Bbox *rect, const HuxT_Bbox *left, int width);
void stat_dbox_right_field(HuxT_Bbox *rect, const HuxT_Bbox *left, int width);
void stat_dbox_first_button_width(HuxT_Bbox *rect, int top, int width);
void stat_dbox_right_button(HuxT_Bbox *rect, const HuxT_Bbox *left);
void stat_dbox_last_button(HuxT_Bbox *rect, int top, int right);
void stat_dbox_left_button(HuxT_Bbox *rect, const HuxT_Bbox *right);

/* ------------------------------------------------------------------------
** Registration dialog
*/

/* OK and cancel callbacks of the registration and promotion dialogs: the
** caller state and the tidied working list (the dialog's; destroyed when
** the callback returns). */
typedef void (*StatT_Dbox_Ok_Proc)(void *state, KelT_Ll_Desc *list);

/* Opens the registration dialog on a copy of stat_lptr (StatT_Desc records,
** null for none) with the given title; the dialog, or null when it could
** not be created (no callback is ever called then). */
HuxT_Dbox *Stat_Dbox_Base_Desc_Open(KelT_Ll_Desc *stat_lptr, StatT_Dbox_Ok_Proc ok_hndl,
                                    StatT_Dbox_Ok_Proc cancel_hndl, void *state, const char *title);

int stat_dbox_base_ok(HuxT_Control *ctl);
int stat_dbox_base_cancel(HuxT_Control *ctl);
int stat_dbox_base_delete(HuxT_Control *ctl);
int stat_dbox_base_stat_reg_action_proc(HuxT_Control *tbl, int row, int col);
const char *stat_dbox_base_stat_reg_display_proc(HuxT_Control *tbl, int row, int col);
int stat_dbox_base_stat_reg_convert_proc(HuxT_Control *tbl, int row, int col, const char *text,
                                         HuxT_Value *value);
int stat_dbox_base_stat_reg_store_proc(HuxT_Control *tbl, int row, int col, HuxT_Value *value);
int stat_dbox_base_stat_reg_tab_proc(HuxT_Control *tbl, int row, int col);
int stat_dbox_base_desc_save(HuxT_Dbox *pad, HuxT_Dbox *owner);
int stat_dbox_base_desc_close(HuxT_Dbox *pad, HuxT_Dbox *owner);
void stat_dbox_base_calc_hndl(void);
int stat_dbox_base_draw_hndl(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);

/* ------------------------------------------------------------------------
** Promotion dialog
*/

/* Opens the promotion dialog on a copy of stat_intf_lptr (StatT_Intf_Desc
** records) with a copy of avail_lptr (the StatT_Desc records the model's
** modules offer); the caller may destroy both lists when this returns.  The
** dialog, or null. */
HuxT_Dbox *Stat_Dbox_Intf_Desc_Open(KelT_Ll_Desc *stat_intf_lptr, StatT_Dbox_Ok_Proc ok_hndl,
                                    StatT_Dbox_Ok_Proc cancel_hndl, KelT_Ll_Desc *avail_lptr,
                                    void *state);

int stat_dbox_intf_ok(HuxT_Control *ctl);
int stat_dbox_intf_cancel(HuxT_Control *ctl);
int stat_dbox_intf_delete(HuxT_Control *ctl);
int stat_dbox_intf_stat_pro_action_proc(HuxT_Control *tbl, int row, int col);
const char *stat_dbox_intf_stat_pro_display_proc(HuxT_Control *tbl, int row, int col);
int stat_dbox_intf_stat_pro_convert_proc(HuxT_Control *tbl, int row, int col, const char *text,
                                         HuxT_Value *value);
int stat_dbox_intf_stat_pro_store_proc(HuxT_Control *tbl, int row, int col, HuxT_Value *value);
int stat_dbox_intf_stat_pro_tab_proc(HuxT_Control *tbl, int row, int col);
int stat_dbox_intf_desc_save(HuxT_Dbox *pad, HuxT_Dbox *owner);
int stat_dbox_intf_desc_close(HuxT_Dbox *pad, HuxT_Dbox *owner);
void stat_dbox_intf_calc_hndl(void);
int stat_dbox_intf_draw_hndl(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);

/* ------------------------------------------------------------------------
** Selection dialog
*/

/* OK and cancel callbacks of the selection dialog: the chosen description
** (an element of the dialog's working list, destroyed when the callback
** returns; null when none is chosen) and the index read from the index
** field (0 when it holds no integer). */
typedef void (*StatT_Dbox_Sel_Proc)(void *state, StatT_Desc *desc, int index);

/* Opens the selection dialog on a copy of stat_lptr.  current: the
** statistic to preselect (null: the first of the list); index: the
** instance index to show, negative for none; position: a packed screen
** point, 0 to leave the dialog where the toolkit puts it.  The dialog, or
** null when the list is null or empty or the dialog could not be created
** (no callback is ever called then). */
HuxT_Dbox *Stat_Dbox_Sel_Desc_Open(KelT_Ll_Desc *stat_lptr, StatT_Dbox_Sel_Proc ok_hndl,
                                   StatT_Dbox_Sel_Proc cancel_hndl, StatT_Desc *current, int index,
                                   void *state, int position);

/* The selection dialog of an attribute query (an editor's "statistic"
** query procedure): opened on list beside the asking dialog (the query
** state's dbox), preselecting current at index, with the query state as
** the callbacks' state, and tied to the queried object's attribute dialog
** so that it closes with it.  When it cannot be opened the error print
** names context ("Edit / Nd") and the query is answered cancelled.  The
** dialog, or null. */
HuxT_Dbox *Stat_Dbox_Sel_Query_Open(ObjT_Attr_Query_State *qstate, KelT_Ll_Desc *list,
                                    StatT_Dbox_Sel_Proc ok_hndl, StatT_Dbox_Sel_Proc cancel_hndl,
                                    StatT_Desc *current, int index, const char *context);
/* The text the query's attribute definition holds (its current
** statistic), or null when it holds none. */
const char *Stat_Query_Current_Text(const ObjT_Attr_Query_State *qstate);

int stat_dbox_sel_ok(HuxT_Control *ctl);
int stat_dbox_sel_cancel(HuxT_Control *ctl);
int stat_dbox_sel_stat_pb_action_proc(HuxT_Control *tbl, int row, int col);
const char *stat_dbox_sel_stat_pb_display_proc(HuxT_Control *tbl, int row, int col);
int stat_dbox_sel_stat_pb_convert_proc(HuxT_Control *tbl, int row, int col, const char *text,
                                       HuxT_Value *value);
int stat_dbox_sel_stat_pb_store_proc(HuxT_Control *tbl, int row, int col, HuxT_Value *value);
int stat_dbox_sel_stat_pb_tab_proc(HuxT_Control *tbl, int row, int col);
void stat_dbox_sel_calc_hndl(void);
int stat_dbox_sel_draw_hndl(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);

/* ------------------------------------------------------------------------
** Verification dumps: lines of one description appended under a prefix
*/
void Stat_Verify_Desc_Dump(const char *pref, StatT_Desc *state_ptr, KelT_Textlist *tl_ptr);
void Stat_Verify_Intf_Desc_Dump(const char *pref, StatT_Intf_Desc *stat_idesc_ptr,
                                KelT_Textlist *tlptr);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* STAT_DBOX_H */
