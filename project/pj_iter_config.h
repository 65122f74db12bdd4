/*
** The "Specify Traffic Growth" dialog's procedures, internal to pralo:
** what the dialog's builder declarations name, and the loading and
** storing of the study that its buttons run.  The dialog is opened by the
** exported pj_iter_long_term_study_configure (pj.h).
*/
#ifndef PJ_ITER_CONFIG_H
#define PJ_ITER_CONFIG_H

#include "pj_iter_dbox.h"

/* The ids of the elements its procedures reach. */
enum {
    PjC_Iter_Num_Sims_UI_Elem_Id = 2,
    PjC_Iter_Num_Time_Units_Edit_Field_UI_Elem_Id = 4,
    PjC_Iter_Time_Unit_Menu_UI_Elem_Id = 5,
    PjC_Iter_Growth_Type_Menu_UI_Elem_Id = 22,
    PjC_Iter_Growth_Rate_Edit_Field_UI_Elem_Id = 24,
    PjC_Iter_Growth_Table_UI_Elem_Id = 27
};

extern "C" {
/* The controls from the dialog's study record, and back into it (the
** project then unsaved).  Storing a simple growth type frees a table the
** record held; storing a table type takes the rates shown, a row never
** shown counting 0. */
void pj_iter_dbox_ctls_set(HuxT_Dbox *dialog);
void pj_iter_dbox_ctls_get(HuxT_Dbox *dialog);

/* Validators: 1 accepts; a refusal shows its message and puts the study's
** value back in the field. */
int pj_iter_num_runs_edit_validate(HuxT_Control *ctl);
int pj_iter_simple_grwoth_edit_validate(HuxT_Control *ctl);
/* Enable tests: the number of simulations is not the integer 1; the
** growth type menu is at a simple type. */
int pj_iter_edit_field_not_equal_1(PjT_Iter_Ui_Elem *source);
int pj_iter_menu_lt_2(PjT_Iter_Ui_Elem *source);
/* Value dependencies: a label, or a pop-up's items, made singular when
** the source field holds a number equal to 1, plural for another number;
** the growth table refreshed, or (at a simple type only) rebuilt from the
** simple rate. */
void pj_iter_by_edit_field_label_sing_or_plural_make(PjT_Iter_Ui_Elem *dependent,
                                                     PjT_Iter_Ui_Elem *source);
void pj_iter_by_edit_field_popup_menu_items_sing_or_plural_make(PjT_Iter_Ui_Elem *dependent,
                                                                PjT_Iter_Ui_Elem *source);
void pj_iter_growth_table_update(PjT_Iter_Ui_Elem *dependent, PjT_Iter_Ui_Elem *source);
void pj_iter_growth_table_reset(PjT_Iter_Ui_Elem *dependent, PjT_Iter_Ui_Elem *source);

/* The growth table: only the rate column of rows below the number of
** simulations is edited, and only at a table type. */
int pj_iter_long_term_study_growth_table_left(HuxT_Control *tbl, int row, int col);
const char *pj_iter_long_term_study_growth_table_display(HuxT_Control *tbl, int row, int col);
int pj_iter_long_term_study_growth_table_convert(HuxT_Control *tbl, int row, int col,
                                                 const char *text, HuxT_Value *value);
int pj_iter_long_term_study_growth_table_store(HuxT_Control *tbl, int row, int col,
                                               HuxT_Value *value);
int pj_iter_long_term_study_growth_table_tab(HuxT_Control *tbl, int row, int col);

/* Buttons (answer 0) and the dialog's destroy handler, which frees the
** state and clears the environment's slot. */
int pj_iter_ok(HuxT_Control *ctl);
int pj_iter_long_term_study_cancel_handle(HuxT_Control *ctl);
int pj_iter_runnow(HuxT_Control *ctl);
int pj_iter_long_term_study_sched_task_handle(HuxT_Control *ctl);
int pj_iter_open_config_sim(HuxT_Control *ctl);
int pj_iter_long_term_study_config_destroy_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *ev);
}

#endif /* PJ_ITER_CONFIG_H */
