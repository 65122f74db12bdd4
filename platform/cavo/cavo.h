/*
** The object editing dialogs: an object's attribute dialog (plain or
** frozen), the group of objects an edit in it may also go to, the
** text-list dialog of one text-list attribute, the description texts of
** objects for tooltips and external tools, and the printed object reports.
**
** This is our own headless stand-in, built on the GUI toolkit stand-in:
** its dialogs are toolkit dialogs that the driver (hux_driver.h) edits as
** the user would.  Every value typed into a dialog is stored through the
** object library (obj_attr_value_set with the options 7: limits and test,
** pre- and post-insert handlers, modified locally), so the attribute's
** special handlers run.  A refused value is reported with obj_attr_error
** and nothing is stored.  Every name has C linkage.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef CAVO_H
#define CAVO_H

#include "hux.h"
#include "kel.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Attribute dialogs
**
** Controls:
**   table "t_attrs"   one row per attribute: column 0 the name, column 1
**                     the value as the attribute presents it.  Typing into
**                     a value cell stores the text; a refusal keeps the
**                     cell's edit open (the toolkit's "refused").  A click
**                     on an action's value cell runs the action.  The
**                     object's own attributes come first (its user
**                     attributes in place of "Extended Attrs."), then its
**                     external-tool actions (obj_ruv_actions_add).
**   check box "c_group" "Apply Changes to Selected Objects": enabled once a
**                     group-data procedure is registered; when on, a
**                     stored value is also stored in the attribute of the
**                     same name of every other object of the group.
**   button "b_close"  "Close".
** Frozen dialogs keep every attribute read-only except those of the
** editable list (obj_attr_name_is_frozen; a compound row's attribute is
** editable when the compound is).
**
** A dialog lives until it is closed, or until its object is destroyed
** (then it closes by itself).  Opening a dialog on an object that already
** has one open in the same registry closes the old one first.
*/

/* Option bits (others are kept and readable, with no effect here). */
#define OBJC_DBOX_ATTR_ADVANCED 0x100 /* compound attributes row by row */

/* The group-data procedure: appends the ObjT_Object of every object of
** the group to list. */
typedef void (*ObjT_Dbox_Group_Data_Proc)(void *data, KelT_Ll_Desc *list);

/* Opens the attribute dialog of obj titled title with its top-left corner
** at point (null: 0, 0).  The dialog, or null (obj null, or no memory). */
HuxT_Dbox *Obj_Dbox_Attr_Open(ObjT_Object *obj, HuxT_Point *point, const char *title,
                              ObjT_AD_Dbox_Registry *registry, int options);
/* The same with every attribute frozen except those of editable (copied). */
HuxT_Dbox *Obj_Dbox_Attr_Open_Frozen(ObjT_Object *obj, HuxT_Point *point, const char *title,
                                     ObjT_AD_Dbox_Registry *registry, int options,
                                     const KelT_Textlist *editable);
/* Registers the group of the dialog (replacing one registered before). */
void Obj_Dbox_Attr_Group_Data_Register(HuxT_Dbox *dbox, ObjT_Dbox_Group_Data_Proc proc, void *data);

/* The close procedure of a dialog: proc(data) runs once when the dialog
** goes, however it is closed (registering again replaces it). */
typedef void (*ObjT_Dbox_Close_Proc)(void *data);
void Obj_Dbox_Attr_Close_Proc_Register(HuxT_Dbox *dbox, ObjT_Dbox_Close_Proc proc, void *data);
/* Shows the attribute's present value in the dialog again. */
void Obj_Dbox_Attr_Sync(HuxT_Dbox *dbox, const char *name);
/* The object the dialog edits: this stand-in stores every value at once,
** so it is the object the dialog was opened on (null for no attribute
** dialog). */
ObjT_Object *Obj_Dbox_Attr_Copy_Object_Get(HuxT_Dbox *dbox);

/* What a dialog was opened with: its object (null when dbox is no
** attribute dialog), its options (-1 then), 1 when frozen (else 0). */
/* ours */
ObjT_Object *Obj_Dbox_Attr_Object_Get(HuxT_Dbox *dbox);
/* ours */
int Obj_Dbox_Attr_Options_Get(HuxT_Dbox *dbox);
/* ours */
int Obj_Dbox_Attr_Frozen_Get(HuxT_Dbox *dbox);
/* The open attribute dialogs of a registry, in opening order. */
/* ours */
int Obj_AD_Dbox_Registry_Count(const ObjT_AD_Dbox_Registry *registry);
/* ours */
HuxT_Dbox *Obj_AD_Dbox_Registry_Nth(const ObjT_AD_Dbox_Registry *registry, int n);
/* Closes every attribute dialog of the registry (a window that closes). */
/* ours */
void Obj_AD_Dbox_Registry_Close(ObjT_AD_Dbox_Registry *registry);

/* ------------------------------------------------------------------------
** Text-list dialog "Text": the edit area "lines" holds the attribute's
** lines; "b_ok" stores them into the attribute and closes the dialog (a
** refusal keeps it open), "b_cancel" closes it.  flags and options are
** kept, with no effect here.
*/
typedef int (*ObjT_Dbox_Textlist_Destroy_Hook)(HuxT_Dbox *dbox, void *state);
/* Opens the dialog on attr of obj with its top-left corner at point; the
** dialog, or null when attr is no text-list attribute. */
HuxT_Dbox *Obj_Dbox_Textlist_Open(int flags, ObjT_Object *obj, ObjT_Attr *attr, HuxT_Point *point,
                                  int options);
/* The open text-list dialog on attr of obj, or null; point is recorded
** only. */
HuxT_Dbox *Obj_Dbox_Textlist_Dbox_Get(ObjT_Object *obj, ObjT_Attr *attr, HuxT_Point *point);
/* hook(dbox, state) runs once when the dialog is destroyed, however it
** closes; not when its object was destroyed first (the dialog then closes
** without it).  Setting it again replaces it. */
void Obj_Dbox_Textlist_Destroy_Hook_Set(HuxT_Dbox *dbox, ObjT_Dbox_Textlist_Destroy_Hook hook,
                                        void *state);

/* ------------------------------------------------------------------------
** Model attribute dialogs over a list of attribute definitions (dialogs
** titled "Model Attributes" and as given), each with "b_ok" and
** "b_cancel".  While open a dialog is held in dboxes (the caller's list of
** open model attribute dialogs; it leaves the list however it closes).
** OK and Cancel close the dialog, then call their procedure with the
** caller's state and a new list of the definitions, which the procedure
** takes over.  state must stay valid while the dialog is open.
*/
typedef void (*ObjT_Mdl_Attrs_Proc)(void *state, KelT_Ll_Desc *attrs);
/* Registers the names a new model attribute may not take for the dialogs
** opened with the same dboxes list (the names are taken over).  A dialog
** also offers "f_name" with "b_add": a text attribute of that name is
** added unless the name is registered or the list holds it (refused with
** a message); OK hands the definitions with the added ones, Cancel
** without them. */
void mdl_attr_dbox_setup_invalid_list(KelT_Ll_Desc *dboxes, KelT_Textlist *names);
HuxT_Dbox *mdl_attrs_edit_dbox_open(KelT_Ll_Desc *attrs, KelT_Ll_Desc *dboxes,
                                    ObjT_Mdl_Attrs_Proc ok, ObjT_Mdl_Attrs_Proc cancel,
                                    void *state);
HuxT_Dbox *Obj_Attrs_Edit_Simattrs_Dbox_Open(const char *title, KelT_Ll_Desc *attrs,
                                             KelT_Ll_Desc *dboxes, ObjT_Mdl_Attrs_Proc ok,
                                             ObjT_Mdl_Attrs_Proc cancel, void *state);

/* ------------------------------------------------------------------------
** The dialogs of model interfaces: an attribute's properties, the renames
** and merges of a model's attributes, the documentation of a model, and
** the value input of an interface table's cell.
**
** Property dialog, "Attribute Properties: <promoted name>": edit field
** "f_default" (the default value the interface offers: the description's,
** else the definition's), buttons "b_ok" and "b_cancel".  OK reads the
** text for every attribute the description stands for (the property list;
** a text one of them refuses shows "Value (<text>) is not valid for
** attribute (<name>)." and keeps the dialog open), stores it as the
** description's default value (an empty text: back to the definitions'
** own), closes the dialog and calls update(client, description).  Cancel,
** and any other way the dialog goes (its registry closed), calls
** cancel(client, description) once.  A registry holds one property dialog
** per definition: opening another on the same one closes the first.
*/
typedef void (*ObjT_AD_Dbox_Done_Proc)(void *client, ObjT_Attr_Intf_Desc *desc);
/* The dialog, or null (def, props or desc null, or no memory: nothing is
** called back).  a5 and a6 are kept, with no effect here. */
HuxT_Dbox *Obj_AD_Dbox_Mod_Open(ObjT_AD_Dbox_Registry *registry, AttrT_Def *def,
                                KelT_Ll_Desc *props, ObjT_Attr_Intf_Desc *desc, int a5, int a6,
                                int x, int y, ObjT_AD_Dbox_Done_Proc update,
                                ObjT_AD_Dbox_Done_Proc cancel, void *client);

/* The read-only property dialog of a definition, "Attribute Properties:
** <name>", with no object: the field "f_default" (disabled) shows the
** definition's default value and "b_ok" closes the dialog and calls
** ok(client, def) when given.  One per definition in a registry, as
** above.  The dialog, or null (def null, or no memory). */
typedef void (*ObjT_AD_Dbox_Ronly_Proc)(void *client, const AttrT_Def *def);
HuxT_Dbox *Obj_AD_Dbox_Ronly_Open_Noobj(ObjT_AD_Dbox_Registry *registry, AttrT_Def *def, int x,
                                        int y, ObjT_AD_Dbox_Ronly_Proc ok, void *client);

/* Rename/merge dialog, titled as given: table "t_names" with one row per
** attribute definition (column 0 its name, column 1 the name it takes in
** the interface, typed in), buttons "b_ok" and "b_cancel".  Giving two
** attributes one interface name merges them; a name is refused (the edit
** stays open) when it is empty, when it merges attributes of different
** types ("Attributes (<a>) and (<b>) are not of one type."), or when it is
** among the names in use (names: those of other attributes of the model
** and of the objects it goes into) and is no attribute's own name ("The
** name (<name>) is already in use.").  OK rebuilds the descriptions (one
** per interface name that differs from its attribute's own or merges
** several, keeping the status and default value of a description of that
** name), closes the dialog and calls update(client, descs); Cancel closes
** it and calls cancel(client, descs).  defs, descs and names stay the
** caller's and must live while the dialog is open (a caller that goes
** closes it first); names is copied.  The dialog, or null. */
typedef void (*ObjT_Intf_Desc_Dbox_Proc)(void *client, KelT_Ll_Desc *descs);
HuxT_Dbox *obj_attr_intf_desc_dbox_open(KelT_Ll_Desc *defs, KelT_Ll_Desc *descs,
                                        const KelT_Textlist *names, ObjT_Intf_Desc_Dbox_Proc update,
                                        ObjT_Intf_Desc_Dbox_Proc cancel, void *client,
                                        const char *title, int options);

/* Documentation dialog, titled as given: edit fields "f_doc_file" and
** "f_tooltip" holding the texts given, buttons "b_ok" and "b_cancel".  OK
** closes the dialog and calls update(client, doc file, tooltip) with the
** fields' texts (valid during the call); Cancel closes it and calls
** cancel(client) when given.  The dialog, or null. */
typedef void (*ObjT_Intf_Doc_Update_Proc)(void *client, const char *doc_file, const char *tooltip);
typedef void (*ObjT_Intf_Doc_Cancel_Proc)(void *client);
HuxT_Dbox *obj_attr_intf_doc_dbox_open(const char *doc_file, const char *tooltip,
                                       ObjT_Intf_Doc_Update_Proc update,
                                       ObjT_Intf_Doc_Cancel_Proc cancel, void *client,
                                       const char *title, int options);

/* Registers the procedure (and its client) that the value inputs of table
** cells present values with; two nulls: their own texts.  This stand-in
** presents every value by its own text and only keeps the registration
** (obj_value_tblcell_text_proc_get, ours). */
typedef const char *(*ObjT_Tblcell_Text_Proc)(void *client, const ObjT_Attr_Value *value);
void obj_value_tblcell_text_proc_reg(ObjT_Tblcell_Text_Proc proc, void *client);
/* ours */
ObjT_Tblcell_Text_Proc obj_value_tblcell_text_proc_get(void **client);
/* The value input of a table cell of an interface: for a compound
** definition the menu "Edit..." (the caller then opens the compound
** value table); for a definition with a symbol list, the names are
** offered as the cell's menu; otherwise the cell's text edit opens as it
** does for the click.  The value and the other arguments are kept.  1. */
int obj_value_tblcell_input_open(int a1, int a2, const AttrT_Def *def, const ObjT_Attr_Value *value,
                                 HuxT_Control *tbl, int row, int col, int options);
/* Whether text reads as a value of def (obj_value_set_from_text_symbol):
** nonzero, else 0 after a message (level 1) "Value (<text>) is not valid
** for attribute (<name>)." with the refusal's reason. */
int obj_adef_value_tblcell_input_test(const char *text, const AttrT_Def *def, HuxT_Control *tbl,
                                      int row, int col, int options);

/* The compound value table of a table cell, "<name> Table": the value of
** the compound attribute def (a compound read from a file is bound to def
** first, obj_value_compound_bind) on a working copy, one row per row of
** the compound and one column per attribute of a row; edit field
** "f_count" with button "b_count" ("Set Rows") sets the number of rows
** (at most 10000; another text is refused as a count).
** A typed cell stores its text as the row's attribute reads it (a text it
** refuses shows "Value (<text>) is not valid for attribute (<name>)." and
** keeps the edit open).  A compound inside a row offers the menu "Edit..."
** in its cell, which opens the same table on the row's value (on the
** working copy, nested as deep as the value is); that table's OK writes
** the row's value and hands its cell "(...)", its Cancel drops it, and it
** closes with the table it was opened from and before that table makes
** its rows again.
** With mode OBJC_COMPOUND_VIEW the table is read-only with "b_close"
** only; otherwise "b_ok" writes the working copy into value and hands
** the cell of tbl that was selected at opening to tbl's store procedure
** (Hux_Ctl_Table_Cell_Update, a text value "(...)"), and "b_cancel"
** drops it.  The table closes with the dialog of tbl, and when another
** table opens on tbl; value and def must live while it is open.  The
** dialog, or null after a message (level 2) "The value of attribute
** (<name>) cannot be shown." with the reason (def no compound, or rows
** read that do not fit it). */
/* ours: names of the two modes */
enum { OBJC_COMPOUND_VIEW = 4, OBJC_COMPOUND_EDIT = 8 };
HuxT_Dbox *obj_value_tblcell_open_compound(int a1, int a2, const AttrT_Def *def,
                                           ObjT_Attr_Value *value, HuxT_Control *tbl, int mode);
/* Closes the compound value tables opened on tbl (null: all of them),
** before the values or definitions they show go. */
/* ours */
void obj_value_tblcell_compound_close(HuxT_Control *tbl);

/* ------------------------------------------------------------------------
** Verification dumps: labelled lines under a prefix (the toolkit's
** verification appends).  An object: "<prefix>:<attribute>: <value>" for
** each attribute that holds a value; a definition: its "name" and
** "type"; an interface description: "attr_name", "status", "default" and
** "names" (joined by ", "); an assignment: its attribute "name", its
** "status" (the operation's name) and "value" (as text for its type).
*/
void Obj_Verify_Object_Dump(const char *pref, ObjT_Object *obj, KelT_Textlist *tl_ptr);
void Obj_Verify_Attr_Def_Dump(const char *pref, AttrT_Def *def, KelT_Textlist *tl_ptr);
void Obj_Verify_Attr_Intf_Desc_Dump(const char *pref, ObjT_Attr_Intf_Desc *desc,
                                    KelT_Textlist *tl_ptr);
void Obj_Verify_Attr_Assign_Dump(const char *pref, ObjT_Attr_Assign *assign, KelT_Textlist *tl_ptr);

/* ------------------------------------------------------------------------
** Descriptions.  A value shows as its attribute presents it; a promoted
** value as "promoted".
*/
/* Appends "<name>: <value>" for each name of names the object has (names
** it lacks are left out). */
void Obj_Object_Tooltip_Description_Create(ObjT_Object *obj, const KelT_Textlist *names,
                                           KelT_Textlist *lines);
/* Appends "name: <full name>", "type: <type>", then "<name>: <value>" for
** each attribute of the object that holds a value. */
void Obj_Object_Description_Create(ObjT_Object *obj, const char *full_name, const char *type,
                                   KelT_Textlist *lines);

/* ------------------------------------------------------------------------
** Object reports: a printed report of objects and their attributes.  One
** report is open at a time.  This stand-in shows a closed report as a
** text pad titled "<title><model name>", one line per printed line:
**   "<header 1>" and "<header 2>" (when not empty), then for each object
**   "<heading>: <name>" and "  <attribute>: <value>" for each of its
**   attributes that holds a value (built-in ones first, then its dynamic
**   ones, each as a dialog shows it; promoted values left out), and the
**   blank lines asked for.  The closed report also stays readable as the
**   latest report.
*/
/* Opens the report named name (its hard-copy name, "firep", ...); 1, or -1
** when a report is open already or the name is missing. */
int obj_rep_open(const char *name, const char *title, const char *model_name,
                 const char *header_1, const char *header_2);
/* Prints "<label>Comments:" and the comment lines, indented by 4, then,
** when given, "Keywords: " with the keywords joined by ", " and for each
** type name "<label>type <type>: <icon>" ("not supported" for an empty
** icon name).  Nothing when no report is open. */
void obj_rep_model_header_print(const KelT_Textlist *comments, const KelT_Textlist *keywords,
                                const KelT_Textlist *type_names, const KelT_Textlist *icon_names,
                                const char *label);
/* "<title>:" then "  <name>" for each definition, followed by
** " (<status>) = <value>" when an assignment of the list (ObjT_Attr_Assign
** *, may be null) sets or hides it with a value, else by " = <text>" when
** an interface description of the name offers a value; flags are kept,
** with no effect here. */
void obj_rep_adef_list_print(KelT_Ll_Desc *defs, KelT_Ll_Desc *intf_descs, void *assignments,
                             int flags, const char *title);
/* Prints the object under the heading and name.  With verbose (nonzero)
** the actions and the holders of compound, row and user attributes are
** listed too.  Nothing when no report is open. */
void obj_rep_object_print(ObjT_Object *obj, const char *heading, const char *name, int verbose);
void obj_rep_blank_lines_print(int count);
/* Prints "<title>:" and the lines, indented by 4, when the list holds a
** line: nonzero when it printed, else 0 (nothing printed).  flags are
** kept, with no effect here. */
int obj_rep_textlist_print(const KelT_Textlist *lines, int flags, const char *title);
/* Prints a text list as one attribute: "<label>:" then each line indented
** by 4 ("<label>: (none)" for an empty or null list).  attr_name and the
** two numbers are kept, with no effect here.  Nothing when no report is
** open. */
void obj_rep_textlist_as_attr_print(const KelT_Textlist *list, const char *label, int a,
                                    const char *attr_name, int b);
/* Closes the open report: the pad that shows it, or null when none was
** open. */
HuxT_Dbox *obj_rep_close(void);
/* The latest closed report: its name, its number of lines and line n (null
** outside them); "" and 0 before the first. */
/* ours */
const char *obj_rep_last_name(void);
/* ours */
int obj_rep_last_line_count(void);
/* ours */
const char *obj_rep_last_line(int n);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* CAVO_H */
