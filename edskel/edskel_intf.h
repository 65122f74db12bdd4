/*
** The interface tables of the model dialogs, written once for every dialog
** that shows them: the derived node and link model editors of the network
** editor, the node editor's "Node Interfaces" dialog and the process
** editor's interfaces dialog.
**
** Three tables, each a toolkit table whose data is the dialog's
** EdsT_Intf_Tables record (Hux_Ctl_Data_Set on the table control):
**   - "attrs": the attributes a model offers (copies of the attribute
**     definitions seen through the interface descriptions), each with its
**     assignment: a status (one of the object library's assignment
**     operations, chosen from a menu; "promoted" is offered only for an
**     attribute its model promotes, flag AttrC_Flag_B_8) and an initial
**     value (typed or chosen once the attribute has an assignment;
**     without one, the definition's default, or nothing for a promoted
**     attribute; a compound attribute's value is edited in the object
**     editing dialogs' compound value table, chosen as "Edit...");
**   - "keywords": the model's palette keywords, under the keyword rules
**     (no empty keyword, no space, not the reserved "custom_model_list");
**   - "obj_types": the object types (node or link types) the model
**     supports, each with its icon; the last supported type cannot be
**     switched off, and a type switched off and on again gets back the
**     icon it had (a type never supported its default icon).
** The dialog's buttons "Add" and "Delete" (keywords), "edit_props" (the
** property dialog of the selected attribute), "Rename/Merge Attributes"
** and the documentation button call the operations below, which open the
** object editing dialogs on the record's lists and refill the rows when
** those answer.  Every change marks the dialog changed through the
** record's changed_set.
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
/* Bits of attr_rules, the rules of the "attrs" table one model family adds:
**   EDSC_INTF_VALUE_WITH_STATUS: the initial value is typed only for an
**     attribute whose assignment has a status other than promoted (a text
**     list value without its list gets an empty one first);
**   EDSC_INTF_PACKET_FORMATS_KEEP: a status other than promoted, set or
**     hidden chosen for "packet formats" gives way to the status its
**     assignment has. */
enum { EDSC_INTF_VALUE_WITH_STATUS = 1, EDSC_INTF_PACKET_FORMATS_KEEP = 2 };
enum { EDSC_INTF_TYPES_MAX = 4 };

struct EdsT_Intf_Tables {
    HuxT_Dbox *dbox; /* the dialog holding the tables and buttons */
    int variant;     /* EDSC_INTF_DERIVED or EDSC_INTF_MODEL */
    int attr_rules;  /* EDSC_INTF_VALUE_WITH_STATUS | EDSC_INTF_PACKET_FORMATS_KEEP */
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

    /* "attrs": the rows (AttrT_Def *, copies owned by the list, made from
    ** attr_defs through *intf_descs) and the assignments they show
    ** (ObjT_Attr_Assign *, the dialog's list).  A derived model editor
    ** keeps its record's assignments (model_assignments) in step with
    ** every store; an interfaces dialog on an open model has none. */
    KelT_Ll_Desc *rows;
    KelT_Ll_Desc *assignments;
    KelT_Ll_Desc *model_assignments;
    KelT_Ll_Desc *attr_defs;   /* the definitions the rows are made of */
    KelT_Ll_Desc **intf_descs; /* the list the dialog edits (null: none yet) */
    ObjT_AD_Dbox_Registry *registry; /* the property dialogs opened here */
    ObjT_Attr_Props_Ref *props_ref;  /* the open property dialog's, owned */
    /* The description the open property dialog was given new (appended
    ** to *intf_descs for it), which its Cancel takes out again; null when
    ** it edits one the list held before. */
    ObjT_Attr_Intf_Desc *props_new_desc;

    /* The documentation fields of the dialog's copy of the model data
    ** (null or empty: none) and the documentation dialog's title. */
    char **doc_file;
    char **tooltip;
    const char *doc_title;

    /* The assignments by name, for the cells of "attrs" (a cell is shown
    ** and converted in constant time): made on first use and again when
    ** the list changed; freed by eds_intf_tables_release. */
    void *assign_index;
};

/* Tells the tables that their assignments list changed in a way the
** tables did not make (an owner's strip or replacement of entries). */
void eds_intf_assignments_changed(EdsT_Intf_Tables *t);

/* The record of a table control (its data), or null. */
EdsT_Intf_Tables *eds_intf_tables(HuxT_Control *tbl);
/* Closes the property dialogs opened from the tables, frees the saved
** icons and the property reference (the lists stay the dialog's). */
void eds_intf_tables_release(EdsT_Intf_Tables *t);

/* The rows of an "attrs" table: a new list of copies of the definitions
** seen through the interface descriptions (obj_attrdlist_idlist_apply),
** sorted by name, freed with obj_attrdlist_destroy; null when memory runs
** out. */
KelT_Ll_Desc *eds_intf_rows_build(const KelT_Ll_Desc *defs, const KelT_Ll_Desc *intf_descs);
/* Makes the rows again from attr_defs and *intf_descs and sets the
** "attrs" table's row count: 1, or -1 when memory runs out (the rows are
** then empty). */
int eds_intf_rows_refill(EdsT_Intf_Tables *t);
/* What every interfaces dialog does as it goes: its window's slot
** (*intf_dbox, the environment's open dialog) is cleared when it still
** names the dialog, and the dialog's top-left corner is kept in location,
** where the next one opens. */
void eds_intf_dbox_closed(HuxT_Dbox *dbox, HuxT_Dbox **intf_dbox, HuxT_Point *location);

/* The check before a dialog writes: the assignments checked against the
** rows attr_defs and *intf_descs make now, without copying them
** (obj_attrdlist_idlist_validate).  1; or -1 after the message (level 2)
** "Value set for attribute (<name>)" / second_line (the dialog's words),
** or after an error print when memory runs out. */
int eds_intf_assignments_check(EdsT_Intf_Tables *t, const char *second_line);

/* What an interfaces dialog on an open model writes back into it on OK,
** each a new copy that the caller takes over. */
typedef struct EdsT_Intf_Copies {
    KelT_Textlist *comments;   /* the lines of the dialog's "comments" area */
    KelT_Ll_Desc *intf_descs;  /* of *intf_descs (an empty list for none) */
    KelT_Ll_Desc *assignments; /* of the dialog's assignments */
    KelT_Textlist *keywords;   /* of keywords; null when the dialog has none */
} EdsT_Intf_Copies;
/* The step before such a dialog writes: the assignments are checked
** (eds_intf_assignments_check, "is invalid.  Model is not saved.") and
** every copy is made before anything of the model changes.  1 with the
** copies in out; -1 after the check's message, or after the error print
** "Allocation failed." / "Model is not saved." (no copy left). */
int eds_intf_copies_make(EdsT_Intf_Tables *t, EdsT_Intf_Copies *out);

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

/* "edit_props": the property dialog (the object editing dialogs') of the
** attribute selected in "attrs", on its interface description (made and
** appended to *intf_descs when it has none: Cancel, or any other way the
** dialog goes without OK, takes it out again); its OK refills the rows
** and marks the dialog changed.  Without a selected attribute: the error
** print "Couldn't find definition for selected attribute." /
** "Aborting operation." and -1. */
int eds_intf_props_op(HuxT_Control *button);
/* Where a dialog's names in use come from: a procedure of the model
** utilities that appends the attribute names of the objects of a kind
** (nt_attr_inst_attrs_names_get, nd_attr_inst_attrs_names_get), with the
** kind it is asked for. */
typedef struct EdsT_Intf_Names_Source {
    int (*names_get)(int kind, KelT_Textlist *names);
    int kind;
} EdsT_Intf_Names_Source;
/* "Rename/Merge Attributes": the rename/merge dialog on attr_defs and
** *intf_descs, with the names in use: those the count sources give, the
** names the assignments of hidden_from hide (status hidden; may be null),
** then the names of more_defs (the model's attributes, may be null) and
** of attr_defs, each once.  Its OK refills the rows, adds the assignments
** the new descriptions call for where missing and strips those that match
** no row (an assignment left under an old name would make the dialog's
** check refuse it), and marks the dialog changed.  1, or -1 when nothing
** opened. */
int eds_intf_ids_open(EdsT_Intf_Tables *t, const EdsT_Intf_Names_Source *sources, int count,
                      const KelT_Ll_Desc *hidden_from, const KelT_Ll_Desc *more_defs);
/* The documentation dialog on copies of *doc_file and *tooltip (empty
** where missing); its OK stores each text that is not empty and frees
** the field of one that is, and marks the dialog changed. */
int eds_intf_doc_op(HuxT_Control *button);

/* "obj_types" */
int eds_intf_objtype_edit(HuxT_Control *tbl, int row, int col);
const char *eds_intf_objtype_display(HuxT_Control *tbl, int row, int col);
int eds_intf_objtype_convert(HuxT_Control *tbl, int row, int col, const char *text,
                             HuxT_Value *value);
int eds_intf_objtype_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value);

#endif /* EDSKEL_INTF_H */
