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
** which the probe editor registers (Stat_Cmode_Dbox_Open_Set) when its
** library is loaded; a request made before has the editor manager load
** it.  quevo links nothing of jostu.  The dialog answers the query state's completion at most once, with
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

#if defined(__GNUC__)
#define STAT_DBOX_EXPORT __attribute__((visibility("default")))
#else
#define STAT_DBOX_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Registration and promotion dialogs
*/
/* OK and cancel callbacks of the registration and promotion dialogs: the
** caller state and the tidied working list (the dialog's; destroyed when
** the callback returns). */
typedef void (*StatT_Dbox_Ok_Proc)(void *state, KelT_Ll_Desc *list);

/* Opens the registration dialog on a copy of stat_lptr (StatT_Desc records,
** null for none) with the given title; the dialog, or null when it could
** not be created (no callback is ever called then). */
STAT_DBOX_EXPORT HuxT_Dbox *Stat_Dbox_Base_Desc_Open(KelT_Ll_Desc *stat_lptr,
                                                     StatT_Dbox_Ok_Proc ok_hndl,
                                                     StatT_Dbox_Ok_Proc cancel_hndl, void *state,
                                                     const char *title);

/* Opens the promotion dialog on a copy of stat_intf_lptr (StatT_Intf_Desc
** records) with a copy of avail_lptr (the StatT_Desc records the model's
** modules offer); the caller may destroy both lists when this returns.  The
** dialog, or null. */
STAT_DBOX_EXPORT HuxT_Dbox *Stat_Dbox_Intf_Desc_Open(KelT_Ll_Desc *stat_intf_lptr,
                                                     StatT_Dbox_Ok_Proc ok_hndl,
                                                     StatT_Dbox_Ok_Proc cancel_hndl,
                                                     KelT_Ll_Desc *avail_lptr, void *state);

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
STAT_DBOX_EXPORT HuxT_Dbox *Stat_Dbox_Sel_Desc_Open(KelT_Ll_Desc *stat_lptr,
                                                    StatT_Dbox_Sel_Proc ok_hndl,
                                                    StatT_Dbox_Sel_Proc cancel_hndl,
                                                    StatT_Desc *current, int index, void *state,
                                                    int position);

/* The selection dialog of an attribute query (an editor's "statistic"
** query procedure): opened on list beside the asking dialog (the query
** state's dbox), preselecting current at index, with the query state as
** the callbacks' state, and tied to the queried object's attribute dialog
** so that it closes with it.  When it cannot be opened the error print
** names context ("Edit / Nd") and the query is answered cancelled.  The
** dialog, or null. */
STAT_DBOX_EXPORT HuxT_Dbox *
Stat_Dbox_Sel_Query_Open(ObjT_Attr_Query_State *qstate, KelT_Ll_Desc *list,
                         StatT_Dbox_Sel_Proc ok_hndl, StatT_Dbox_Sel_Proc cancel_hndl,
                         StatT_Desc *current, int index, const char *context);
/* The text the query's attribute definition holds (its current
** statistic), or null when it holds none. */
STAT_DBOX_EXPORT const char *Stat_Query_Current_Text(const ObjT_Attr_Query_State *qstate);

/* ------------------------------------------------------------------------
** The capture mode dialog.  The probe editor registers its dialog when its
** library is loaded (a null open forgets it).  open(statistic name,
** capture mode text, packed screen point, query state) answers the query
** state's completion at most once.
*/
typedef void (*StatT_Cmode_Open_Proc)(const char *stat_name, const char *cmode, int point,
                                      ObjT_Attr_Query_State *qstate);
STAT_DBOX_EXPORT void Stat_Cmode_Dbox_Open_Set(StatT_Cmode_Open_Proc open);

/* ------------------------------------------------------------------------
** Verification dumps: lines of one description appended under a prefix
*/
STAT_DBOX_EXPORT void Stat_Verify_Desc_Dump(const char *pref, StatT_Desc *state_ptr,
                                            KelT_Textlist *tl_ptr);
STAT_DBOX_EXPORT void Stat_Verify_Intf_Desc_Dump(const char *pref, StatT_Intf_Desc *stat_idesc_ptr,
                                                 KelT_Textlist *tlptr);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* STAT_DBOX_H */
