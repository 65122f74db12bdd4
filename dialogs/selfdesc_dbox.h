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
**
** Only what is declared here with SELFDESC_DBOX_EXPORT is exported from the
** library; the procedures of the dialogs' controls are in
** selfdesc_dbox_int.h.
*/
#ifndef SELFDESC_DBOX_H
#define SELFDESC_DBOX_H

#include "hux.h"
#include "kel.h"
#include "yarutl.h"

#if defined(__GNUC__)
#define SELFDESC_DBOX_EXPORT __attribute__((visibility("default")))
#else
#define SELFDESC_DBOX_EXPORT
#endif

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
SELFDESC_DBOX_EXPORT HuxT_Dbox *
Selfdesc_Dbox_Selfdesc_Editdbox_Open(const char *name_str, void *accept_state_ptr,
                                     SelfdescT_Accept_Proc accept_proc, const HuxT_Bbox *pane_bbox,
                                     SelfdescT_Create_Proc create_proc, SelfdescT_Base *selfdesc,
                                     const char *const *inherit_source, int options);

/* The value dialogs of a requirement's Value cell: value_str_ptr is the
** address of the requirement's value text, which OK replaces. */
SELFDESC_DBOX_EXPORT void selfdesc_dbox_oneof(HuxT_Control *table_ctl_ptr, int row, int col,
                                              char **value_str_ptr);
SELFDESC_DBOX_EXPORT void selfdesc_dbox_range(HuxT_Control *table_ctl_ptr, int row, int col,
                                              char **range_str_ptr);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* SELFDESC_DBOX_H */
