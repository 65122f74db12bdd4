/*
** Internals of the self-description dialog: the procedures of its tables,
** buttons and Inherit box and of the value dialogs' buttons (hidden: not
** exported from the library).
*/
#ifndef SELFDESC_DBOX_INT_H
#define SELFDESC_DBOX_INT_H

#include "selfdesc_dbox.h"

extern "C" {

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

int selfdesc_dbox_oneof_ok(HuxT_Control *ctl);
int selfdesc_dbox_oneof_cancel(HuxT_Control *ctl);
int selfdesc_dbox_oneof_close(HuxT_Control *ctl);
int selfdesc_dbox_range_ok(HuxT_Control *ctl);
int selfdesc_dbox_range_cancel(HuxT_Control *ctl);
int selfdesc_dbox_range_close(HuxT_Control *ctl);

} /* extern "C" */

#endif /* SELFDESC_DBOX_INT_H */
