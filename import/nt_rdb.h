/*
** The question and answer database editor of the network import, inside
** the library: the browser of a project's database (a tree of the
** elements of the scenario's last import, coloured by what still needs an
** answer, with its filters), the inspector of one element with its value
** menus and suggestions, and the group assignment with its model chooser.
** Nothing here is exported; nt_import.h holds the command that opens the
** browser.
**
** Everything the editor changes lives in the browser's own copy of the
** database until the browser's OK writes it whole.
*/
#ifndef NT_RDB_H
#define NT_RDB_H

#include "hux.h"
#include "jor.h"
#include "kel.h"
#include "nt_import_int.h"
#include "yarutl.h"

/* ========================================================================
** Shared by the editor's dialogs
*/

/* A zero-filled record of the memory category of that name (registered on
** first use), or null after the error print "Allocation failed.". */
void *nt_rdb_alloc(const char *category, size_t size);
/* The value cell procedures the inspector and the group dialog share: a
** click on a value offers the characteristic's value menu when it has one
** (1), else leaves a text edit (0); the entry "Edit..." of that menu turns
** the cell into a text edit and gives no value; any other text of columns
** 0 and 1 is the value. */
int nt_rdb_value_menu_edit(HuxT_Control *table, const char *charact, Jor_Dict *dict);
int nt_rdb_value_convert(HuxT_Control *table, int row, int col, const char *text, HuxT_Value *value);

/* ========================================================================
** The browser
*/


/* Colours of a tree node, and their names in icons. */
typedef enum { NtC_RDb_Green = 0, NtC_RDb_Red = 1, NtC_RDb_Yellow = 2 } NtT_RDb_Node_Color;
extern const char *const NtI_RDb_Node_Color_Strings[3];

/* The state of one browser dialog, in the memory category "Response Db
** edit state". */
typedef struct NtT_RDb_Edit_State {
    HuxT_Dbox *inspector;          /* the open inspector, or null */
    HuxT_Dbox *browser;            /* the browser dialog */
    Jor_Response_Subtree *subtree; /* shown; the browser owns the whole tree behind it */
    int intend_filter;             /* -1 any, 1 yes, 0 no */
    int required_filter;
    int advanced_shown;            /* the advanced option controls are in view */
    KelT_Ll_Desc *selection;       /* HuxT_Tree_Node * selected for the group assignment */
    Jor_Dict *dictionary;          /* the browser's own, null until filled */
    Jor_Response_Tree_Node *root;  /* the top element of the subtree */
    NtT_Import_Type import_type;
    PjT_Scenario *scenario;        /* the scenario whose browser-open flag the browser holds */
} NtT_RDb_Edit_State;

/* One tree node's state, in the memory category "Response Db node state". */
typedef struct NtT_RDb_Node_State {
    Jor_Response_Tree_Node *element;
    int selected; /* selected for the group assignment */
    NtT_RDb_Node_Color color;
} NtT_RDb_Node_State;

/* Opens the browser of the current scenario: its dialog, or null when none
** opened (the scenario's browser is open already, or the database is
** missing or does not read: then after the message). */
HuxT_Dbox *nt_response_db_edit_core(NtT_Import_Type import_type);
/* Makes the browser dialog on the subtree, which it takes over with its
** whole tree (not shown; the filter not applied).  Null when the dialog
** cannot be made (the subtree then still the caller's). */
HuxT_Dbox *nt_rdb_browser_create(Jor_Response_Subtree *subtree);
/* The state of a browser dialog, or null. */
NtT_RDb_Edit_State *nt_rdb_browser_state(HuxT_Dbox *browser);

/* 1 when the flag passes the filter: any flag for -1, yes (0) for 1, not
** yes for any other value; else 0. */
int nt_rdb_filter_compare(JorT_Bool flag, int filter);
/* 1 when both filters are -1, or when a pair of the element passes both
** comparisons; else 0. */
int nt_rdb_filter_apply(Jor_Response_Tree_Node *element, int intend_filter, int required_filter);
/* 1 when the element has a question the user has not answered. */
int nt_rdb_needs_attention(Jor_Response_Tree_Node *element);

/* The tree of the element under the state's filters: a node when it or an
** element below it passes (coloured: red when it needs attention, yellow
** when a node below is not green), else null; *flag becomes 1 when the
** node is red or yellow. */
HuxT_Tree_Node *nt_rdb_tree_create(Jor_Response_Tree_Node *element, NtT_RDb_Edit_State *state,
                                   int *flag);
/* Recolours the node and everything below it after values changed. */
void nt_rdb_recursive_color_filter_apply(HuxT_Tree_Node *node, int *flag);
/* Recolours the node and its ancestors, the tree's root left as it is. */
void nt_rdb_color_filter_apply(HuxT_Control *tree, HuxT_Tree_Node *node);
/* Sets the node's colour and its icons "<type>_<colour>", "_check" added
** while it is selected. */
void nt_rdb_node_icon_set(HuxT_Tree_Node *node, NtT_RDb_Node_Color color);
/* Reapplies the browser's filter: a new tree, the selected element's path
** selected again as far as it is shown, the group selection emptied. */
void nt_rdb_browser_filter_apply(HuxT_Dbox *browser);
/* Shows (1) or hides (0) the advanced options, moving the buttons. */
void nt_rdb_browser_advanced_show(HuxT_Dbox *browser, int show);
/* Adds every value of the subtree that is not empty and not a number. */
void nt_rdb_dict_update(Jor_Dict *dict, Jor_Response_Tree_Node *element);
/* Writes the browser's whole tree as the current project's database: 1,
** or -1 when it cannot be opened or written (the old file then whole). */
int nt_rdb_tree_write(NtT_RDb_Edit_State *state);
/* The browser's tree control. */
HuxT_Control *nt_rdb_browser_tree(HuxT_Dbox *browser);

/* ========================================================================
** The inspector
*/

/* A characteristic's built-in hints, filled when the library starts. */
typedef struct NtT_RDb_Hints {
    const char *charact;
    int count;
    const char *const *hints;
} NtT_RDb_Hints;
extern NtT_RDb_Hints NtI_RDb_Builtin_Hints[3];

/* The state of the inspector, in the memory category "Response Db
** inspector state". */
typedef struct NtT_RDb_Inspector_State {
    NtT_RDb_Edit_State *browser;
    HuxT_Tree_Node *tree_node;               /* the browser node of the element shown */
    Jor_Response_Tree_Value_Entry *entry;    /* the element's own entry */
    Jor_Response_Tree_Value_Entry *working;  /* the copy the table shows, owned */
    Jor_Response_Tree_Pair *model_pair;      /* taken out of the copy, owned, or null */
    Jor_Response_Tree_Pair *if_group_pair;   /* taken out of the copy, owned, or null */
    Jor_Dict *dictionary;                    /* the browser's */
    int existing;                            /* the pair being edited is in the copy */
    Jor_Response_Tree_Pair *editing;         /* the pair of the cell edit, or null */
    Jor_Response_Tree_Node *element;         /* the element shown, or null */
} NtT_RDb_Inspector_State;

/* Creates the inspector of the browser (not shown). */
HuxT_Dbox *nt_response_db_inspector(NtT_RDb_Edit_State *browser);
/* Loads the element of the browser node; unapplied edits go. */
void nt_response_db_inspector_update(HuxT_Dbox *inspector, HuxT_Tree_Node *node);
/* After the browser made its tree anew: the inspector's node becomes the
** one now showing its element, or null when the filter hides it. */
void nt_rdb_inspector_tree_changed(HuxT_Dbox *inspector, HuxT_Control *tree);
/* The value menu of a characteristic (the caller destroys it), or null
** when the dictionary knows no value of it. */
KelT_Textlist *nt_rdb_tl_get(const char *charact, Jor_Dict *dict);
/* The table's row count for total pairs and visible rows. */
int nt_rdb_inspector_table_rows(int total, int visible);
/* The lines the Suggestions window shows for the inspector's element. */
KelT_Textlist *nt_rdb_inspector_sug_lines(NtT_RDb_Inspector_State *state);

/* ========================================================================
** The group assignment and the model chooser
*/

typedef void (*NtT_RDb_Model_Done_Proc)(void *arg);

/* Builds and shows the group dialog on the browser's selection. */
HuxT_Dbox *nt_rdb_group_assign_dbox_create(HuxT_Dbox *browser);
/* Appends to names, once each, the characteristics of the selected
** elements' pairs that pass both filters. */
void nt_rdb_characts_get(KelT_Ll_Desc *selection, KelT_Textlist *names, int intend_filter,
                         int required_filter);
/* Gives the value to every passing pair of the characteristic in the
** selected elements (intend yes when set_intend), an interface type to the
** element's whole interface group. */
void nt_rdb_charact_set(KelT_Ll_Desc *selection, const char *charact, const char *value,
                        int set_intend, int intend_filter, int required_filter);
/* Opens Set Model on the pair; done(arg) runs after its OK. */
HuxT_Dbox *nt_rdb_model_choose_dbox_create(Jor_Response_Tree_Pair *pair, NtT_RDb_Model_Done_Proc done,
                                           void *arg);
/* The model names of a custom model list ("NONE" alone when none). */
KelT_Textlist *nt_rdb_model_list_create(int link, const char *list_name);

/* ========================================================================
** Merging, importing and exporting databases
*/

/* The state of one import chooser, in the memory category "Response Db
** import state": the names chosen (edited by the chooser), the names of
** every database (the chooser's from its opening on), and an empty list. */
typedef struct NtT_RDb_Import_State {
    KelT_Textlist *chosen;
    KelT_Textlist *available;
    KelT_Textlist *extra;
} NtT_RDb_Import_State;

/* The chooser's procedures: OK merges the chosen databases, oldest file
** first, into the current project's; cancel does nothing; destroy frees
** the chosen and the empty lists and the state. */
void nt_response_import_ok_cb(void *client_state_ptr);
void nt_response_import_cancel_cb(void *client_state_ptr);
void nt_response_import_destroy_cb(void *client_state_ptr);
/* The order of the chosen names: 1 when name1's file is older than
** name2's (it goes first), else -1, equal times included. */
int nt_response_import_order(const char *name1, const char *name2);

/* The export prompt's OK: a name that is no model name is refused with
** "Invalid model name."; an existing database of that name rings once and
** asks "Question/Answer Database (%s) already exists.  Overwrite?" before
** the copy; any other name is copied at once.  Answers 2 (the prompt
** closes). */
int nt_response_db_export_ok(const char *name, void *state_ptr);
/* Copies the current project's database file under the name. */
void nt_response_db_export_ok_overwrite(const char *name);
void nt_response_db_export_ok_overwrite_abort(void *state_ptr);
/* The confirmation's answers, on the kept copy of the name, freed either
** way. */
void nt_response_db_export_overwrite_yes(void *client);
void nt_response_db_export_overwrite_no(void *client);

#endif /* NT_RDB_H */
