/*
** The interface tables of the model dialogs, written once for every dialog
** that shows them: the derived node and link model editors of the network
** editor, the node editor's "Node Interfaces" dialog and the process
** editor's interfaces dialog.
**
** Three tables, each a toolkit table whose data is the dialog's
** EdsT_Intf_Tables record (Hux_Ctl_Data_Set on the table control):
**   - "attrs": the attributes a model offers (attribute definitions), each
**     with its status (promoted when the model's assignment list names it,
**     else set) and its initial value (the definition's default);
**   - "keywords": the model's palette keywords, under the keyword rules
**     (no empty keyword, no space, not the reserved "custom_model_list");
**   - "obj_types": the object types (node or link types) the model
**     supports, each with its icon; the last supported type cannot be
**     switched off, and a type switched off and on again gets back the
**     icon it had (a type never supported its default icon).
** The dialog's buttons "Add" and "Delete" (keywords) call the operations
** below.  Every change marks the dialog changed through the record's
** changed_set.
**
** Two variants differ in the keyword table: EDSC_INTF_DERIVED (a derived
** model editor) edits any row and removes a row emptied by its edit;
** EDSC_INTF_MODEL (an interfaces dialog on an open model) edits only rows
** that hold a keyword, refuses emptying an existing keyword ("Use Delete
** button to delete a keyword.") and keeps "Add" disabled while an added
** keyword is being typed.
*/
#ifndef EDSKEL_INTF_H
#define EDSKEL_INTF_H

#include "hux.h"
#include "kel.h"
#include "obj.h"

enum { EDSC_INTF_DERIVED = 0, EDSC_INTF_MODEL = 1 };
enum { EDSC_INTF_TYPES_MAX = 4 };

/* The assignment statuses the "attrs" table offers, by index. */
extern const char *const EdsI_Intf_Status_Names[2]; /* "promoted", "set" */

struct EdsT_Intf_Tables {
    HuxT_Dbox *dbox; /* the dialog holding the tables and buttons */
    int variant;     /* EDSC_INTF_DERIVED or EDSC_INTF_MODEL */
    /* Marks the dialog changed (1) or unchanged (0). */
    void (*changed_set)(HuxT_Dbox *dbox, int changed);

    /* "keywords": the dialog's own copy of the keywords. */
    KelT_Textlist *keywords;

    /* "obj_types": one row per type, its label, the address of the icon
    ** name field of the dialog's copy of the model data (null or empty:
    ** not supported), the icon saved while the type is switched off, and
    ** the type's default icon. */
    int type_count;
    const char *type_labels[EDSC_INTF_TYPES_MAX];
    char **type_slots[EDSC_INTF_TYPES_MAX];
    char *saved_icons[EDSC_INTF_TYPES_MAX]; /* owned */
    const char *default_icons[EDSC_INTF_TYPES_MAX];
    const char *types_refusal; /* "At least one node type must be supported." */
    /* The three column titles (null: "Node Type", "Supported", "Default Icon"). */
    const char *const *type_titles;

    /* "attrs": the rows (AttrT_Def *, the dialog's) and the names of the
    ** promoted attributes (the dialog's copy of the assignment list). */
    KelT_Ll_Desc *rows;
    KelT_Textlist *assignments;
};

/* The record of a table control (its data), or null. */
EdsT_Intf_Tables *eds_intf_tables(HuxT_Control *tbl);
/* Frees the saved icons (the lists stay the dialog's). */
void eds_intf_tables_release(EdsT_Intf_Tables *t);

/* The rows of an "attrs" table: a new list of the definitions (their
** addresses) less those the interface descriptions hide, sorted by name;
** null when memory runs out. */
KelT_Ll_Desc *eds_intf_rows_build(const KelT_Ll_Desc *defs, const KelT_Ll_Desc *intf_descs);
/* What every interfaces dialog does as it goes: its window's slot
** (*intf_dbox, the environment's open dialog) is cleared when it still
** names the dialog, and the dialog's top-left corner is kept in location,
** where the next one opens. */
void eds_intf_dbox_closed(HuxT_Dbox *dbox, HuxT_Dbox **intf_dbox, HuxT_Point *location);

/* "attrs" */
int eds_intf_attr_edit(HuxT_Control *tbl, int row, int col);
const char *eds_intf_attr_display(HuxT_Control *tbl, int row, int col);
int eds_intf_attr_convert(HuxT_Control *tbl, int row, int col, const char *text,
                          HuxT_Value *value);
int eds_intf_attr_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value);

/* "keywords" */
int eds_intf_keyword_edit(HuxT_Control *tbl, int row, int col);
const char *eds_intf_keyword_display(HuxT_Control *tbl, int row, int col);
int eds_intf_keyword_convert(HuxT_Control *tbl, int row, int col, const char *text,
                             HuxT_Value *value);
int eds_intf_keyword_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value);
/* The procedures of the "Add" and "Delete" buttons of the keyword table
** (the table "keywords" of the button's dialog): 1. */
int eds_intf_keyword_add_op(HuxT_Control *button);
int eds_intf_keyword_delete_op(HuxT_Control *button);

/* "obj_types" */
int eds_intf_objtype_edit(HuxT_Control *tbl, int row, int col);
const char *eds_intf_objtype_display(HuxT_Control *tbl, int row, int col);
int eds_intf_objtype_convert(HuxT_Control *tbl, int row, int col, const char *text,
                             HuxT_Value *value);
int eds_intf_objtype_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value);

#endif /* EDSKEL_INTF_H */
