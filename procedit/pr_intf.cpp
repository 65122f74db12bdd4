/*
** The "Process Interfaces" dialog: how the attributes of a module running
** the current process model look to the model's users (their status in
** the shared "attrs" interface table, edskel_intf.h) and the model's
** comments.  The dialog works on copies and writes them back on OK, after
** checking the assignments against the attributes the interface shows.
**
** The dialog answers later, maybe while another process window is
** current: its state keeps the model and the environment it was opened
** in; OK writes into and marks that model, and every way of closing it
** clears that environment's intf_dbox.
*/
#include <stdio.h>
#include <string.h>

#include "edskel_intf.h"
#include "pr_int.h"

struct PrT_Attr_Edit_State {
    PrT_Model *model;
    PrT_Env_State *env; /* the window the dialog was opened in */
    char *name;
    int changed;
    KelT_Ll_Desc *attr_defs; /* the module attributes an interface can show */
    KelT_Ll_Desc *intf_descs;
    ObjT_AD_Dbox_Registry registry;
    EdsT_Intf_Tables tables; /* rows: the applied definitions; assignments: the copy */
};

namespace {

KelT_Catmem_Desc *state_cat() {
    static KelT_Catmem_Desc *c =
        Kel_Catmem_Register("process model edit state", sizeof(PrT_Attr_Edit_State));
    return c;
}

PrT_Attr_Edit_State *state_of(HuxT_Dbox *dbox) {
    return static_cast<PrT_Attr_Edit_State *>(Hux_Dbox_State_Get(dbox));
}

/* The definitions seen through the interface descriptions, sorted. */
KelT_Ll_Desc *applied(PrT_Attr_Edit_State *st) {
    return eds_intf_rows_build(st->attr_defs, st->intf_descs);
}

void state_free(PrT_Attr_Edit_State *st) {
    eds_intf_tables_release(&st->tables); /* its property dialog first */
    Kel_Free_Memory(st->name);
    Kel_Ll_Destroy(st->attr_defs);
    obj_attrdlist_destroy(st->tables.rows);
    obj_attr_idlist_destroy(st->intf_descs);
    obj_attr_assignlist_destroy(st->tables.assignments);
    Kel_Unimem_Free(st);
}

HuxT_Control *add(HuxT_Dbox *d, HuxT_Control *c, const char *help, const char *tooltip) {
    if (!c) return nullptr;
    Hux_Ctl_Strings_Set(c, help, tooltip, nullptr, nullptr);
    return Hux_Dbox_Ctl_Add(d, c) == 1 ? c : nullptr;
}

/* The table cannot be tabbed through: its filter does nothing. */
int attrs_filter(HuxT_Control *, int, int) { return 0; }

HuxT_Bbox box(int x1, int y1, int x2, int y2) {
    return HuxT_Bbox{(short)x1, (short)y1, (short)x2, (short)y2};
}

} // namespace

/* ========================================================================
** The dialog's procedures
*/
extern "C" void pr_attr_edit_changed_set(HuxT_Dbox *dbox, int changed) {
    PrT_Attr_Edit_State *st = state_of(dbox);
    if (!st) return;
    st->changed = changed;
    Hux_Dbox_Refresh_Force(dbox);
}

extern "C" int pr_attr_edit_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    PrT_Attr_Edit_State *st = state_of(dbox);
    if (!st) return 1;
    Hux_Dbox_State_Set(dbox, nullptr);
    eds_intf_dbox_closed(dbox, st->env ? &st->env->intf_dbox : nullptr, &PrI_Pr_Attr_Dbox_Location);
    state_free(st);
    return 1;
}

extern "C" int pr_attr_edit_close_op(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl)); /* its destroy action clears intf_dbox */
    return 1;
}

/* Rename/Merge Attributes: the names in use are those of a module
** instance's attributes, of the model's attributes and of the interface's
** own. */
extern "C" int pr_attr_edit_ids(HuxT_Control *ctl) {
    PrT_Attr_Edit_State *st = state_of(Hux_Ctl_Owner(ctl));
    if (!st) return -1;
    static const EdsT_Intf_Names_Source module = {nd_attr_inst_attrs_names_get, 0x200003};
    return eds_intf_ids_open(&st->tables, &module, 1, nullptr, st->model->model_attrs);
}

extern "C" int pr_attr_edit_save(HuxT_Dbox *dbox) {
    PrT_Attr_Edit_State *st = state_of(dbox);
    if (!st) return -1;
    PrT_Model *m = st->model;
    EdsT_Intf_Copies c; /* everything copied first: a failure changes nothing */
    if (eds_intf_copies_make(&st->tables, &c) != 1) return -1;
    Kel_Textlist_Transfer(m->comments, c.comments);
    Kel_Textlist_Destroy(c.comments);
    obj_attr_idlist_destroy(m->attr_intf_descs);
    m->attr_intf_descs = c.intf_descs;
    obj_attr_assignlist_destroy(static_cast<KelT_Ll_Desc *>(m->attr_assigns));
    m->attr_assigns = c.assignments;
    pr_attr_edit_changed_set(dbox, 0);
    Hux_Dbox_Destroy(dbox);
    return 1;
}

extern "C" int pr_attr_edit_save_op(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    PrT_Attr_Edit_State *st = state_of(d);
    if (!st || Hux_Ctl_Table_Cell_Edit_Close(Hux_Dbox_Ctl_Get(d, "attrs")) != 1) return 0;
    PrT_Model *m = st->model; /* the state goes with a successful save */
    pr_attr_edit_save(d);
    pr_model_changed(m);
    return 1;
}

/* ========================================================================
** Opening
*/
extern "C" void pr_dbox_attrib_hints(void) {
    KEL_FN("pr_dbox_attrib_hints");
    PrT_Env_State *env = PrI_Env_State_Ptr;
    PrT_Model *m = PrI_Model_Ptr;
    if (!env || !m || env->intf_dbox) {
        Hux_Restore_Button();
        return;
    }
    auto *st = static_cast<PrT_Attr_Edit_State *>(Kel_Catmem_Alloc(state_cat(), 0));
    if (!st) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.",
                        "Unable to create process model edit dialog.", nullptr);
        return;
    }
    Kel_Str_Dyn_Replace(&st->name, m->name);
    st->attr_defs = Kel_Ll_Create();
    if (st->attr_defs) {
        nd_attr_inst_attrs_get(0x200003, st->attr_defs);
        obj_attrdlist_nonprom_prune(st->attr_defs);
        obj_attr_def_order(st->attr_defs);
    }
    Obj_AD_Dbox_Registry_Init(&st->registry);
    st->intf_descs = obj_attr_idlist_copy(m->attr_intf_descs);
    st->model = m;
    st->env = env;
    EdsT_Intf_Tables &t = st->tables;
    t.variant = EDSC_INTF_MODEL;
    t.changed_set = pr_attr_edit_changed_set;
    t.rows = st->attr_defs && st->intf_descs ? applied(st) : nullptr;
    t.assignments = obj_attr_assignlist_copy(static_cast<const KelT_Ll_Desc *>(m->attr_assigns));
    t.attr_defs = st->attr_defs;
    t.intf_descs = &st->intf_descs;
    t.registry = &st->registry;
    HuxT_Bbox r = box(PrI_Pr_Attr_Dbox_Location.x, PrI_Pr_Attr_Dbox_Location.y, 10, 10);
    HuxT_Dbox *d = st->name && t.rows && t.assignments
                       ? Hux_Dbox_Create("Process Interfaces", &r, 17, st)
                       : nullptr;
    if (!d) {
        state_free(st);
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.",
                        "Unable to create process model edit dialog.", nullptr);
        return;
    }
    t.dbox = d;
    env->intf_dbox = d;
    Hux_Dbox_Action_Set(d, 6, pr_attr_edit_state_destroy);
    pr_model_dbox_tie(m, d);

    HuxT_Bbox b = box(10, 10, 75, 34);
    add(d, Hux_Ctl_Label_Create("Comments:", &b, 2, "Comments:"), nullptr, nullptr);
    b = box(85, 11, 650, 100);
    add(d, Hux_Ctl_Edit_Area_Create("comments", &b, 22, 2147483647, m->comments), nullptr, nullptr);
    b = box(10, 120, 140, 149);
    add(d, Hux_Ctl_Label_Create("Attributes:", &b, 2, "Attributes:"), nullptr, nullptr);
    static const int widths[3] = {230, 80, 190};
    b = box(150, 120, 650, 255);
    HuxT_Control *attrs = Hux_Ctl_Table_Create("attrs", &b, 0, 0, t.rows->count, 3, widths,
                                               eds_intf_attr_edit, eds_intf_attr_display,
                                               eds_intf_attr_convert, eds_intf_attr_store,
                                               attrs_filter);
    if (attrs) Hux_Ctl_Data_Set(attrs, &t);
    add(d, attrs, "Edit Attribute Interface Descriptions", "Edit Table Cell");
    b = box(10, 175, 140, 199);
    HuxT_Control *props = add(d, Hux_Ctl_Button_Create("edit_props", &b, 0, "Edit Properties",
                                                       eds_intf_props_op),
                              "Edit Selected Attribute's Properties", "Invoke Operation");
    if (props) Hux_Ctl_Enable_Set(props, 0);
    b = box(270, 270, 470, 294);
    add(d, Hux_Ctl_Button_Create("Rename/Merge Attributes", &b, 0, "Rename/Merge Attributes",
                                 pr_attr_edit_ids),
        "Rename/Merge Attributes", "Invoke Operation");
    b = box(480, 270, 560, 294);
    add(d, Hux_Ctl_Button_Create("Cancel", &b, 0, "Cancel", pr_attr_edit_close_op), "",
        "Cancel Changes");
    b = box(570, 270, 650, 294);
    HuxT_Control *ok =
        add(d, Hux_Ctl_Button_Create("OK", &b, 0, "OK", pr_attr_edit_save_op), "", "Accept Changes");
    if (ok) Hux_Dbox_Ctl_Default_Set(d, ok);
    Hux_Dbox_Show(d);
    PrI_Pr_Attr_Dbox_Location.x = (short)(PrI_Pr_Attr_Dbox_Location.x + 20);
    PrI_Pr_Attr_Dbox_Location.y = (short)(PrI_Pr_Attr_Dbox_Location.y + 20);
    Hux_Restore_Button();
}
