/*
** The self-description dialog (library rasko): edits a working copy of a
** model's self-description (requirements, assignments, priority) in two
** tables and hands the edited copy to the caller's accept procedure, with
** the one-of and range dialogs that edit a requirement's value.
**
** The dialog never changes the caller's self-description.  Several dialogs
** may be open at once; each owns its state and working copy, released when
** it closes.  A value dialog left open after its self-description dialog
** closed, or after its requirement went, writes nothing.
*/
#ifndef SELFDESC_DBOX_H
#define SELFDESC_DBOX_H

#include "hux.h"
#include "kel.h"
#include "yarutl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Option bits of the open. */
#define SELFDESCC_VIEW_ONLY 1 /* a Close button only; no cell can be edited */
#define SELFDESCC_INHERIT 2   /* offer the Inherit check box */
#define SELFDESCC_INHERITED 4 /* the Inherit box starts checked */
#define SELFDESCC_PRIORITY 8  /* show the priority field */

/* Called with the working copy when OK is pressed: 1 lets the dialog close,
** any other answer keeps it open.  The working copy stays the dialog's (it
** is released when the dialog closes): copy what you keep. */
typedef int (*SelfdescT_Accept_Proc)(SelfdescT_Base *selfdesc, HuxT_Dbox *dbox, void *accept_state,
                                     int inherited);
/* Called once, right after the dialog is created and before its own
** controls are added (the caller adds its controls in the pane). */
typedef void (*SelfdescT_Create_Proc)(HuxT_Dbox *dbox, void *accept_state);

/* Opens the dialog titled name_str + " Self-description" on a copy of
** selfdesc.  pane_bbox: null, or a rectangle whose right and bottom reserve
** room above the tables for the caller's controls.  inherit_source: the
** address of the caller's name of the derived link model that Inherit
** reads (read when the box is checked), or null.  options: SELFDESCC_ bits.
** The dialog, or null when the toolkit cannot create it. */
HuxT_Dbox *Selfdesc_Dbox_Selfdesc_Editdbox_Open(const char *name_str, void *accept_state_ptr,
                                                SelfdescT_Accept_Proc accept_proc,
                                                const HuxT_Bbox *pane_bbox,
                                                SelfdescT_Create_Proc create_proc,
                                                SelfdescT_Base *selfdesc,
                                                const char *const *inherit_source, int options);

/* Cell procedures of the two tables. */
int selfdesc_requirements_edit(HuxT_Control *tbl, int row, int col);
const char *selfdesc_requirements_display(HuxT_Control *tbl, int row, int col);
int selfdesc_requirements_convert(HuxT_Control *tbl, int row, int col, const char *text,
                                  HuxT_Value *value);
int selfdesc_requirements_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value);
int selfdesc_assignments_edit(HuxT_Control *tbl, int row, int col);
const char *selfdesc_assignments_display(HuxT_Control *tbl, int row, int col);
int selfdesc_assignments_convert(HuxT_Control *tbl, int row, int col, const char *text,
                                 HuxT_Value *value);
int selfdesc_assignments_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value);

/* Buttons and the Inherit box. */
int selfdesc_dbox_selfdesc_editdbox_ok(HuxT_Control *ctl);
int selfdesc_dbox_selfdesc_editdbox_cancel(HuxT_Control *ctl);
int selfdesc_dbox_selfdesc_editdbox_close(HuxT_Control *ctl);
int selfdesc_dbox_selfdesc_editdbox_delete(HuxT_Control *ctl);
int selfdesc_dbox_inherit_action(HuxT_Control *ctl);

/* The value dialogs of a requirement's Value cell: value_str_ptr is the
** address of the requirement's value text, which OK replaces. */
void selfdesc_dbox_oneof(HuxT_Control *table_ctl_ptr, int row, int col, char **value_str_ptr);
void selfdesc_dbox_range(HuxT_Control *table_ctl_ptr, int row, int col, char **range_str_ptr);
int selfdesc_dbox_oneof_ok(HuxT_Control *ctl);
int selfdesc_dbox_oneof_cancel(HuxT_Control *ctl);
int selfdesc_dbox_oneof_close(HuxT_Control *ctl);
int selfdesc_dbox_range_ok(HuxT_Control *ctl);
int selfdesc_dbox_range_cancel(HuxT_Control *ctl);
int selfdesc_dbox_range_close(HuxT_Control *ctl);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* SELFDESC_DBOX_H */
