/*
** The node editor's "Node Interfaces" dialog: how a node of the current
** model appears in a network model (its interface attributes with their
** status, its palette keywords, the node types it supports with their
** icons, its comments).  The dialog works on copies, through the interface
** tables every model dialog shares (edskel_intf.h), and writes them back
** into the model on OK.
**
** The dialog answers later, maybe while another node window is current:
** its state keeps the model and the environment it was opened in, and OK
** writes into and marks that model and clears that environment's
** intf_dbox (marking the current tool's model instead would leave the
** edited model marked saved, and a quit would lose the edits).
*/
#include <stdio.h>
#include <string.h>

#include "edskel_intf.h"
#include "nd_int.h"

// Opens a dialog on a private copy of the interface data of a model and moves that copy into the
// model when the user accepts it. nd_dbox_attrib_hints fills this state and hands its tables to
// the shared eds_intf_ procedures, which reach the copies through pointers into the state. Cancel
// and OK both end in Hux_Dbox_Destroy, and the procedure registered on the dialog then detaches
// the state, tells the environment that the dialog is gone and frees the copies. The state must
// stay in place while the dialog is open, and nothing may read it once Hux_Dbox_Destroy has been
// called.
struct NdT_Intf_Edit_State {
    NdT_Model *model;
    NdT_Env_State *env;       /* the window the dialog was opened in */
    NdT_Model_Data model_data; /* copy of the model's node type icons and documentation */
    char *model_name;
    // Written through nd_pr_attr_edit_changed_set, which the shared tables receive as changed_set,
    // and cleared by a successful save.
    int changed;
    KelT_Ll_Desc *attr_defs; /* the attributes that can be interface attributes */
    KelT_Ll_Desc *promoted;  /* the module attributes among them (owned definitions) */
    // An owned copy. The tables hold the address of this field, not the list itself, so a list
    // replaced here is seen on both sides.
    KelT_Ll_Desc *intf_descs;
    ObjT_AD_Dbox_Registry attr_dbox_registry;
    EdsT_Intf_Tables tables; /* rows, assignments and keywords are the dialog's copies */
};

namespace {

// The category is registered on the first call only, and later calls reuse the static pointer.
KelT_Catmem_Desc *state_cat() {
    static KelT_Catmem_Desc *c = Kel_Catmem_Register("node model edit state", sizeof(NdT_Intf_Edit_State));
    return c;
}

// The pointer starts as null because Kel_Str_Dyn_Replace replaces what it finds there. The result
// belongs to the caller, and data_free and state_free release such texts with Kel_Free_Memory.
char *text_dup(const char *t) {
    char *c = nullptr;
    Kel_Str_Dyn_Replace(&c, t);
    return c;
}

// Gives the fields numbers so that loops can copy and free them. Indexes 0 to 2 are the icons in
// the order of the dialog's type rows (fixed, mobile, satellite), 3 is the documentation file and
// 4 the tooltip. The index is not checked, and a new field also needs the loops that stop at 5 to
// be raised.
char **data_fields(NdT_Model_Data *d, int i) {
    char **fields[] = {&d->fixed_icon, &d->mobile_icon, &d->sat_icon, &d->doc_file, &d->tooltip};
    return fields[i];
}

// Each field is nulled after it is freed, so a second call on the same record finds nothing left
// to free.
void data_free(NdT_Model_Data *d) {
    for (int i = 0; i < 5; i++) {
        Kel_Free_Memory(*data_fields(d, i));
        *data_fields(d, i) = nullptr;
    }
}

// Null once nd_pr_attr_edit_state_destroy has detached the state, so the callers test the result
// before using it.
NdT_Intf_Edit_State *state_of(HuxT_Dbox *dbox) {
    return static_cast<NdT_Intf_Edit_State *>(Hux_Dbox_State_Get(dbox));
}

/* The rows of the "attrs" table: the definitions less the hidden ones,
** sorted. */
KelT_Ll_Desc *rows_build(NdT_Intf_Edit_State *st) {
    return eds_intf_rows_build(st->attr_defs, st->intf_descs);
}

/* A copy of the assignments, less those that match no row. */
KelT_Ll_Desc *assignments_strip(const KelT_Ll_Desc *assigns, const KelT_Ll_Desc *rows) {
    // The stripping works on the copy, so the list passed in, which is the model's own, keeps its
    // entries until OK.
    KelT_Ll_Desc *kept = obj_attr_assignlist_copy(assigns);
    obj_attr_assignlist_invalid_strip(kept, rows);
    return kept;
}

// Turns a position and a size into corners: box(10, 30, 380, 80) gives 10, 30, 390, 110. The
// layout below can then be read as x, y, width and height.
HuxT_Bbox box(int x, int y, int w, int h) {
    return HuxT_Bbox{(short)x, (short)y, (short)(x + w), (short)(y + h)};
}

// Accepts a null control, so the result of a create call can be passed straight in. It returns the
// control only when the dialog took it, and callers that go on to use the control must test for
// null.
HuxT_Control *add(HuxT_Dbox *d, HuxT_Control *c, const char *help = nullptr,
                  const char *tooltip = nullptr) {
    if (!c) return nullptr;
    if (help || tooltip) Hux_Ctl_Strings_Set(c, help, tooltip, nullptr, nullptr);
    if (Hux_Dbox_Ctl_Add(d, c) != 1) return nullptr;
    return c;
}

HuxT_Control *table(HuxT_Dbox *d, const char *name) { return Hux_Dbox_Ctl_Get(d, name); }

} // namespace

/* ========================================================================
** The interface attributes a node model can offer
*/
extern "C" KelT_Ll_Desc *nd_intf_attr_defs(NdT_Model *model, KelT_Ll_Desc **promoted_out) {
    *promoted_out = nullptr;
    // Two lists are built. defs holds everything on offer, while promoted remembers which of those
    // definitions came from the modules and so have to be released by nd_intf_attr_defs_free.
    KelT_Ll_Desc *defs = Kel_Ll_Create();
    KelT_Ll_Desc *promoted = Kel_Ll_Create();
    if (!defs || !promoted) {
        Kel_Ll_Destroy(defs);
        Kel_Ll_Destroy(promoted);
        return nullptr;
    }
    nt_attr_inst_attrs_get(7, defs); /* a node of a network model */
    // The pruning runs before the module attributes are appended, so it applies to the node's own
    // attributes and cannot drop a promoted one.
    obj_attrdlist_nonprom_prune(defs);
    nd_mdlp_attrs_obtain(model, promoted);
    // The same definition pointers now stand in both lists, so their contents must be freed
    // through one list only.
    for (int i = 0; i < promoted->count; i++) Kel_Ll_Append_Tail(defs, promoted->items[i]);
    // Ordering comes last so that the module attributes are sorted in among the node's own instead
    // of standing at the end.
    obj_attr_def_order(defs);
    *promoted_out = promoted;
    return defs;
}

// Takes the pair made by nd_intf_attr_defs. Only the promoted definitions have their contents
// freed; the others in defs are left alone. promoted may be null, in which case the loop does not
// run.
extern "C" void nd_intf_attr_defs_free(KelT_Ll_Desc *defs, KelT_Ll_Desc *promoted) {
    for (int i = 0; promoted && i < promoted->count; i++)
        obj_attr_def_free_contents(static_cast<AttrT_Def *>(promoted->items[i]));
    Kel_Ll_Destroy(promoted);
    Kel_Ll_Destroy(defs);
}

/* ========================================================================
** The dialog's procedures
*/
extern "C" void nd_pr_attr_edit_changed_set(HuxT_Dbox *edit_dbox_ptr, int changed) {
    NdT_Intf_Edit_State *st = state_of(edit_dbox_ptr);
    if (!st) return;
    // The refresh follows the assignment so that whatever the dialog redraws sees the new value.
    st->changed = changed;
    Hux_Dbox_Refresh_Force(edit_dbox_ptr);
}

namespace {
void state_free(NdT_Intf_Edit_State *st) {
    // The tables go first because they point into this state: the lists, texts and registry they
    // use must still exist while they are released.
    eds_intf_tables_release(&st->tables); /* its property dialog first */
    Kel_Free_Memory(st->model_name);
    obj_attrdlist_destroy(st->tables.rows);
    // Frees the definitions after the rows that were built from them.
    nd_intf_attr_defs_free(st->attr_defs, st->promoted);
    obj_attr_idlist_destroy(st->intf_descs);
    obj_attr_assignlist_destroy(st->tables.assignments);
    Kel_Textlist_Destroy(st->tables.keywords);
    data_free(&st->model_data);
    Kel_Unimem_Free(st);
}
} // namespace

extern "C" int nd_pr_attr_edit_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    NdT_Intf_Edit_State *st = state_of(dbox);
    if (!st) return 1;
    // Detaching before anything is freed makes a repeated or nested call find null and return at
    // once, so the state is freed one time.
    Hux_Dbox_State_Set(dbox, nullptr);
    // Passes the address of the field in the environment the dialog was opened in, not in the
    // current one, which may be another by now.
    eds_intf_dbox_closed(dbox, st->env ? &st->env->intf_dbox : nullptr, &NdI_Pr_Attr_Dbox_Location);
    state_free(st);
    return 1;
}

// Cancel needs no undo: destroying the dialog runs the procedure that frees the copies, and the
// lists and texts edited in them never reached the model.
extern "C" int nd_pr_attr_edit_close_op(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

// Puts the copies into the model and destroys the dialog. It returns -1, with the dialog still
// open, when there is no state or the copies cannot be made.
extern "C" int nd_pr_attr_edit_save(HuxT_Dbox *edit_dbox_ptr) {
    NdT_Intf_Edit_State *st = state_of(edit_dbox_ptr);
    if (!st) return -1;
    NdT_Model *m = st->model;
    EdsT_Intf_Copies c; /* everything copied first: a failure changes nothing */
    if (eds_intf_copies_make(&st->tables, &c) != 1) return -1;
    // From here on no step can fail. Each old list is destroyed just before its field takes the
    // new one, so the model owns exactly one list per field.
    Kel_Textlist_Destroy(m->comments);
    m->comments = c.comments;
    obj_attr_idlist_destroy(m->intf_descs);
    m->intf_descs = c.intf_descs;
    obj_attr_assignlist_destroy(static_cast<KelT_Ll_Desc *>(m->assignments));
    m->assignments = c.assignments;
    data_free(&m->node_type_icons);
    // The icon and documentation texts are moved, not copied: the model takes over the pointers.
    m->node_type_icons = st->model_data;
    // Emptying the state's record gives up its claim on the moved texts. Without it, state_free
    // would free strings the model now uses.
    st->model_data = NdT_Model_Data{};
    Kel_Textlist_Destroy(m->keywords);
    m->keywords = c.keywords;
    st->changed = 0;
    Hux_Dbox_Destroy(edit_dbox_ptr);
    // The state is already gone here, so the marks are set through m, which was read from it at
    // the start.
    m->saved = 0;
    m->backed_up = 0;
    return 1;
}

/* Rename/Merge Attributes: the names in use are those of a network node's
** attributes, of the model's attributes and of the interface's own. */
extern "C" int nd_pr_attr_edit_ids(HuxT_Control *ctl) {
    NdT_Intf_Edit_State *st = state_of(Hux_Ctl_Owner(ctl));
    if (!st) return -1;
    // The 7 is the same object class that nd_intf_attr_defs asks for, so names are checked against
    // the attributes the dialog offers.
    static const EdsT_Intf_Names_Source node = {nt_attr_inst_attrs_names_get, 7};
    return eds_intf_ids_open(&st->tables, &node, 1, nullptr, st->model->model_attrs);
}

extern "C" int nd_pr_attr_edit_save_op(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    // An edit still open in an attribute cell has to be closed first, or its text would miss the
    // copy. If the table refuses to close it, nothing is saved and the dialog stays open.
    if (Hux_Ctl_Table_Cell_Edit_Close(table(d, "attrs")) != 1) return 0;
    nd_pr_attr_edit_save(d);
    return 1;
}

/* ========================================================================
** Opening
*/
extern "C" void nd_dbox_attrib_hints(void) {
    KEL_FN("nd_dbox_attrib_hints");
    NdT_Env_State *env = NdI_Env_State_Ptr;
    // Both pointers are read once and kept in the state, because the globals can name another
    // window by the time the user answers.
    NdT_Model *model = NdI_Model_Ptr;
    if (!env || !model) return;
    // One dialog per environment. The field is set once the dialog exists and cleared when it
    // closes, so a second request ends here with a message.
    if (env->intf_dbox) {
        Hux_Restore_Button();
        Hux_Msg(1, "The node interface dialog box is already open", nullptr, nullptr);
        return;
    }
    auto *st = static_cast<NdT_Intf_Edit_State *>(Kel_Catmem_Alloc(state_cat(), 0));
    if (!st) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.",
                        "Unable to create node model edit dialog.", nullptr);
        return;
    }
    st->model = model;
    st->env = env;
    st->model_name = text_dup(model->name);
    Obj_AD_Dbox_Registry_Init(&st->attr_dbox_registry);

    /* A model without any node type icon gets the three defaults. */
    NdT_Model_Data &icons = model->node_type_icons;
    auto empty = [](const char *t) { return !t || !*t; };
    // All three must be empty. A model with only a mobile icon keeps its other two empty, since an
    // empty slot is a valid choice that must not be filled in.
    if (empty(icons.fixed_icon) && empty(icons.mobile_icon) && empty(icons.sat_icon)) {
        Kel_Str_Dyn_Replace(&icons.fixed_icon, "fixed_comm");
        Kel_Str_Dyn_Replace(&icons.mobile_icon, "mobile_comm");
        Kel_Str_Dyn_Replace(&icons.sat_icon, "sat_comm");
    }
    // The definitions must come before the rows, which are built from them and from the copied
    // interface descriptions.
    st->attr_defs = nd_intf_attr_defs(model, &st->promoted);
    st->intf_descs = obj_attr_idlist_copy(model->intf_descs);
    // Empty texts are stored as null, so the copy has a single form for a field that is not set.
    for (int i = 0; i < 5; i++)
        *data_fields(&st->model_data, i) = empty(*data_fields(&icons, i)) ? nullptr
                                                                          : text_dup(*data_fields(&icons, i));

    EdsT_Intf_Tables &t = st->tables;
    t.variant = EDSC_INTF_MODEL;
    t.changed_set = nd_pr_attr_edit_changed_set;
    t.keywords = model->keywords ? Kel_Textlist_Copy(model->keywords) : Kel_Textlist_Create();
    t.rows = rows_build(st);
    // Assignments are matched against the rows, so they wait for them. Without rows the list stays
    // null and the test after the dialog's creation reports the failure.
    t.assignments =
        t.rows ? assignments_strip(static_cast<const KelT_Ll_Desc *>(model->assignments), t.rows)
               : nullptr;
    t.attr_defs = st->attr_defs;
    t.intf_descs = &st->intf_descs;
    t.registry = &st->attr_dbox_registry;
    t.doc_file = &st->model_data.doc_file;
    t.tooltip = &st->model_data.tooltip;
    t.doc_title = "Node Attributes";
    t.type_count = 3;
    const char *labels[] = {"fixed", "mobile", "satellite"};
    const char *defaults[] = {"fixed_comm", "mobile_comm", "sat_comm"};
    // The slots point into the state's copy, so choosing an icon in the dialog does not touch the
    // model. The row number doubles as the data_fields index, so labels, defaults and fields must
    // keep the same order.
    for (int i = 0; i < 3; i++) {
        t.type_labels[i] = labels[i];
        t.default_icons[i] = defaults[i];
        t.type_slots[i] = data_fields(&st->model_data, i);
    }
    t.types_refusal = "At least one node type must be supported.";

    HuxT_Bbox r = box(0, 0, 560, 620);
    HuxT_Dbox *d = Hux_Dbox_Create("Node Interfaces", &r, 2065, st);
    // One test covers the dialog and the three lists. With a dialog, its destroy procedure frees
    // the state; without one, state_free does it directly. Doing both would free the state twice.
    if (!d || !t.keywords || !t.rows || !t.assignments) {
        if (d) {
            Hux_Dbox_Action_Set(d, 6, nd_pr_attr_edit_state_destroy);
            Hux_Dbox_Destroy(d);
        } else {
            state_free(st);
        }
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.",
                        "Unable to create node model edit dialog.", nullptr);
        return;
    }
    t.dbox = d;
    // Set only after the failure test, so a failed opening does not block the next one.
    env->intf_dbox = d;
    Hux_Dbox_Action_Set(d, 6, nd_pr_attr_edit_state_destroy);

    HuxT_Bbox b;
    b = box(10, 10, 100, 20);
    add(d, Hux_Ctl_Label_Create("Comments:", &b, 0, "Comments:"));
    b = box(10, 30, 380, 80);
    HuxT_Control *area = add(d, Hux_Ctl_Edit_Area_Create("comments", &b, 22, 2147483647,
                                                         model->comments));
    (void)area;
    b = box(400, 30, 150, 24);
    add(d, Hux_Ctl_Button_Create("Node Documentation", &b, 0, "Node Documentation", eds_intf_doc_op),
        "Node Documentation", "Set the online documentation for this node");
    b = box(10, 120, 200, 20);
    add(d, Hux_Ctl_Label_Create("parent", &b, 0, "No Parent"));
    b = box(10, 150, 100, 20);
    add(d, Hux_Ctl_Label_Create("Keywords:", &b, 0, "Keywords:"));
    // The keyword table has one column; the attribute and node type tables have three each and
    // share the second set of widths.
    int kw_widths[] = {200}, widths[] = {200, 100, 160};
    b = box(10, 170, 220, 100);
    HuxT_Control *kw = Hux_Ctl_Table_Create("keywords", &b, 9, 0, Kel_Textlist_Count(t.keywords),
                                            1, kw_widths, eds_intf_keyword_edit,
                                            eds_intf_keyword_display, eds_intf_keyword_convert,
                                            eds_intf_keyword_store, nullptr);
    // The shared cell procedures work on the EdsT_Intf_Tables record, so each table carries a
    // pointer to it. That record lives in the state and lasts as long as the dialog.
    if (kw) Hux_Ctl_Data_Set(kw, &t);
    add(d, kw, nullptr, "Edit Keyword");
    b = box(240, 170, 70, 24);
    add(d, Hux_Ctl_Button_Create("Add", &b, 0, "Add", eds_intf_keyword_add_op), nullptr,
        "Add a Keyword");
    b = box(240, 200, 70, 24);
    HuxT_Control *del = add(d, Hux_Ctl_Button_Create("Delete", &b, 0, "Delete",
                                                     eds_intf_keyword_delete_op),
                            nullptr, "Delete Keyword");
    // Starts disabled, as do Edit Properties and View below.
    if (del) Hux_Ctl_Enable_Set(del, 0);
    b = box(10, 280, 100, 20);
    add(d, Hux_Ctl_Label_Create("Attributes:", &b, 0, "Attributes:"));
    b = box(10, 300, 470, 140);
    HuxT_Control *at = Hux_Ctl_Table_Create("attrs", &b, 0, 0, t.rows->count, 3, widths,
                                            eds_intf_attr_edit, eds_intf_attr_display,
                                            eds_intf_attr_convert, eds_intf_attr_store, nullptr);
    if (at) Hux_Ctl_Data_Set(at, &t);
    add(d, at, "Edit Attribute Interface Descriptions", "Edit Table Entry");
    b = box(10, 445, 130, 24);
    HuxT_Control *props = add(d, Hux_Ctl_Button_Create("edit_props", &b, 0, "Edit Properties",
                                                       eds_intf_props_op),
                              "Edit Selected Attribute's Properties", "Invoke Operation");
    if (props) Hux_Ctl_Enable_Set(props, 0);
    b = box(10, 480, 100, 20);
    add(d, Hux_Ctl_Label_Create("Node Types:", &b, 0, "Node Types:"));
    b = box(10, 500, 470, 60);
    // Three rows for the three node types filled in above, by three columns.
    HuxT_Control *types = Hux_Ctl_Table_Create("obj_types", &b, 4, 0, 3, 3, widths,
                                               eds_intf_objtype_edit, eds_intf_objtype_display,
                                               eds_intf_objtype_convert, eds_intf_objtype_store,
                                               nullptr);
    if (types) Hux_Ctl_Data_Set(types, &t);
    add(d, types, "Modify Supported Node Types for this model", "Edit Cell Value");
    b = box(10, 570, 180, 24);
    add(d, Hux_Ctl_Button_Create("Rename/Merge Attributes", &b, 0, "Rename/Merge Attributes",
                                 nd_pr_attr_edit_ids),
        "Rename/Merge Attributes", "Invoke Operation");
    b = box(300, 590, 70, 24);
    HuxT_Control *view = add(d, Hux_Ctl_Button_Create("View", &b, 0, "View", nullptr), nullptr,
                             "View Model");
    if (view) Hux_Ctl_Enable_Set(view, 0);
    b = box(380, 590, 70, 24);
    add(d, Hux_Ctl_Button_Create("Cancel", &b, 0, "Cancel", nd_pr_attr_edit_close_op), nullptr,
        "Cancel Changes");
    b = box(460, 590, 70, 24);
    HuxT_Control *ok = add(d, Hux_Ctl_Button_Create("OK", &b, 0, "OK", nd_pr_attr_edit_save_op),
                           nullptr, "Accept Changes");
    // OK becomes the default control only if it was created and added.
    if (ok) Hux_Dbox_Ctl_Default_Set(d, ok);
    Hux_Dbox_Show(d);
    NdI_Pr_Attr_Dbox_Location.x = (short)(NdI_Pr_Attr_Dbox_Location.x + 20);
    NdI_Pr_Attr_Dbox_Location.y = (short)(NdI_Pr_Attr_Dbox_Location.y + 20);
    Hux_Restore_Button();
}
