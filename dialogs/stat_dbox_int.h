/*
** Internals shared by the sources of the statistic dialogs: the template
** of each dialog kind, the description pad slots, the capture-mode
** request, the draw style names, the table growth rule and small text
** helpers.  Not part of the public header.
*/
#ifndef STAT_DBOX_INT_H
#define STAT_DBOX_INT_H

#include <string>
#include <vector>

#include "stat_dbox.h"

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
