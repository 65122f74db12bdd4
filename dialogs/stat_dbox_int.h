/*
** Internals shared by the sources of the statistic dialogs: the template
** of each dialog kind, the description pad slots, the capture-mode
** request, the draw style names, the table growth rule and small text
** helpers, the dialog builders and the procedures of the controls.  Not
** part of the public header.
*/
#ifndef STAT_DBOX_INT_H
#define STAT_DBOX_INT_H

#include <string>
#include <vector>

#include "stat_dbox.h"

/* ------------------------------------------------------------------------
** The dialog builders, placement helpers and the procedures of each
** dialog's controls (hidden: not exported from the library).
*/
extern "C" {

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

} /* extern "C" */

/* A null text reads as empty. */
inline const char *stat_nz(const char *s) { return s ? s : ""; }
bool stat_text_equal(const char *a, const char *b);
/* A formatted text (printf rules). */
std::string stat_format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

/* The dialog state of a control's dialog (Hux_Ctl_Owner, Hux_Dbox_State_Get). */
template <typename T> T *stat_dbox_state_of(HuxT_Control *ctl) {
    return static_cast<T *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

/* ------------------------------------------------------------------------
** Templates: *slot holds the built template of one dialog kind (null until
** built, and again if the toolkit destroys it).  Returns a fresh copy of
** the template, building it first when needed, or null.  The copy's
** destroy procedure is destroy_proc (it releases the copy's state).
*/
HuxT_Dbox *stat_dbox_template_build(HuxT_Dbox **slot, const StatT_Dbox_Desc *desc);
HuxT_Dbox *stat_dbox_template_copy(HuxT_Dbox **slot, const StatT_Dbox_Desc *desc,
                                   HuxT_Dbox_Proc destroy_proc);

/* The draw style names in menu order, and their count. */
const char *const *stat_dbox_draw_style_names(int *count);

/* Table growth rule: with size >= threshold entries the table gets
** size + 1 rows (one empty row after the last entry). */
void stat_dbox_table_grow(HuxT_Control *tbl, int size, int threshold, int redraw);

/* ------------------------------------------------------------------------
** Description pads: one slot per row of the working list, null when that
** row has no pad open.
*/
struct Stat_Pad_Slots {
    std::vector<HuxT_Dbox *> pads;
    bool quiet = false; /* set while the dialog destroys its own pads */
};

/* Opens the pad of a row to the right of the dialog, unless one is open
** ("Description operation already up."). */
void stat_dbox_pad_open(Stat_Pad_Slots &slots, HuxT_Dbox *dbox, int row, const std::string &title,
                        KelT_Textlist *lines, HuxT_Pad_Proc save, HuxT_Pad_Proc close);
/* The row whose slot holds the pad, or -1 after the message "Internal
** error:" naming proc_name. */
int stat_dbox_pad_row(Stat_Pad_Slots &slots, HuxT_Dbox *pad, const char *proc_name);
/* Destroys the pad of a row (if open) and removes its slot. */
void stat_dbox_pad_remove(Stat_Pad_Slots &slots, int row);
/* Destroys every open pad and empties the slots. */
void stat_dbox_pads_destroy(Stat_Pad_Slots &slots);

/* ------------------------------------------------------------------------
** The state both table dialogs (registration and promotion) begin with.
** The dialog's state pointer is always this record (the promotion
** dialog's state derives from it); entries are the working list's records.
*/
typedef void (*Stat_Entry_Destroy_Proc)(void *entry);

struct Stat_Dbox_Table_State {
    StatT_Dbox_Ok_Proc ok_hndl;
    StatT_Dbox_Ok_Proc cancel_hndl;
    void *caller_state;
    KelT_Ll_Desc *list; /* the working copy */
    Stat_Pad_Slots pads;
    HuxT_Dbox *dbox;
    HuxT_Control *table;
};

Stat_Dbox_Table_State *stat_dbox_table_state(HuxT_Dbox *dbox);
/* Cuts loose the dialog's capture-mode requests and destroys its pads
** (the destroy procedures call it before releasing their lists). */
void stat_dbox_table_release(Stat_Dbox_Table_State *st);
/* Calls the callback with the working list and destroys the dialog, whose
** destroy procedure then releases the list. */
void stat_dbox_table_finish(Stat_Dbox_Table_State *st, StatT_Dbox_Ok_Proc proc);
/* Removes the entry at row with its pad and open requests and applies the
** growth rule; 0 when the row holds no entry. */
int stat_dbox_table_row_delete(Stat_Dbox_Table_State *st, int row, Stat_Entry_Destroy_Proc destroy);
/* The save procedure's look-up: the row of the pad (-1 after the message
** naming proc_name, or quietly while the dialog destroys its pads). */
int stat_dbox_pad_save_row(HuxT_Dbox *pad, HuxT_Dbox *owner, const char *proc_name,
                           Stat_Dbox_Table_State **st);
/* The close procedure: clears the pad's slot. */
int stat_dbox_pad_close(HuxT_Dbox *pad, HuxT_Dbox *owner, const char *proc_name);
/* The completion of a capture-mode request: writes the text into column
** col of the entry's row when the answer is OK and the entry is still in
** the list, then frees the request. */
void stat_dbox_cmode_answer(ObjT_Attr_Query_State *request, const char *text, int status, int col);

/* ------------------------------------------------------------------------
** Capture-mode requests.  A request is a zero-filled query state: dbox the
** requesting dialog, control the table, client_data the row (intptr_t),
** client_data2 the entry of the working list being edited.
*/

/* Asks the capture-mode dialog for a new capture mode of the entry at row;
** completion gets the answer and must end with stat_dbox_cmode_free.  A
** request that cannot be allocated does nothing. */
void stat_dbox_cmode_request(HuxT_Dbox *dbox, HuxT_Control *tbl, int row, void *entry,
                             const char *stat_name, const char *cmode,
                             ObjT_Attr_Query_Done_Proc completion);
/* Cuts open requests loose from their table (the dialog closes) or from an
** entry (its row is deleted): a later answer then finds no table. */
void stat_dbox_cmode_orphan_table(HuxT_Control *tbl);
void stat_dbox_cmode_orphan_entry(void *entry);
/* Whether the request is still open (not yet freed): a completion checks
** it before reading the request, so a second answer is ignored. */
bool stat_dbox_cmode_live(ObjT_Attr_Query_State *request);
void stat_dbox_cmode_free(ObjT_Attr_Query_State *request);

#endif /* STAT_DBOX_INT_H */
