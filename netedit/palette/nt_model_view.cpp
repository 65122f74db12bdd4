/*
** The model description view of both model families: a read-only dialog
** on one node or link model, base or derived, showing its comments,
** parent, keywords, attributes with their initial values, supported object
** types with their icons and self-description.  Every view works on its
** own copies; nothing it shows is written back.  From a view the user
** opens the parent's view, the derived model editor on the model ("Edit",
** a derived model only) or on a new model derived from it ("Derive New").
** What a family differs in comes from its NtT_Model_Kind (nt_node_view.cpp,
** nt_link_view.cpp).
**
** Views and derived model editors of one family cascade from one location
** global: each opens 20 lower and further right than the last, and a view
** that closes leaves its place to the next.
*/
#include <string.h>

#include "cavo.h"
#include "nt_model_dbox.h"

namespace nt_model_dbox {

namespace {

void state_free(NtT_Model_View_State *st) {
    if (!st) return;
    const NtT_Model_Kind &k = *st->kind;
    k.data_destroy(st->model_data);
    k.selfdesc_destroy(st->selfdesc);
    record_free(k, st->deriv_mod);
    Kel_Free_Memory(st->model_name);
    Kel_Free_Memory(st->parent_name);
    Kel_Textlist_Destroy(st->type_names);
    Kel_Textlist_Destroy(st->type_icons);
    Kel_Textlist_Destroy(st->comments);
    Kel_Textlist_Destroy(st->keywords);
    obj_attrdlist_destroy(st->attr_defs);
    obj_attr_assignlist_destroy(st->attr_assignments);
    Kel_Unimem_Free(st);
}

void alloc_failed(const char *second) {
    Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", second, nullptr);
}

AttrT_Def *attr_def(NtT_Model_View_State *st, int row) {
    if (!st || !st->attr_defs || row < 0 || row >= st->attr_defs->count) return nullptr;
    return static_cast<AttrT_Def *>(st->attr_defs->items[row]);
}

bool promoted(const AttrT_Def *def) { return obj_attr_def_flags_get(def) & AttrC_Flag_B_8; }

void props_enable(HuxT_Dbox *d, int on) {
    if (HuxT_Control *c = Hux_Dbox_Ctl_Get(d, "view_props")) Hux_Ctl_Enable_Set(c, on);
}

/* Fills the state's copies from the record (a derived model) or from the
** family's base model: 1, or -1 after its error print. */
int copies_take(NtT_Model_View_State *st, const char *name) {
    const NtT_Model_Kind &k = *st->kind;
    ObjT_Deriv_Mod *r = st->deriv_mod;
    if (r->parent_name && *r->parent_name) {
        st->comments = Kel_Textlist_Copy(r->comments);
        st->keywords = Kel_Textlist_Copy(r->keywords);
        st->parent_name = r->parent_name;
        r->parent_name = nullptr;
        st->model_data = r->model_data;
        r->model_data = nullptr;
        st->selfdesc = k.selfdesc_copy(r->selfdesc);
    } else {
        if (k.base_take(name, &st->comments, &st->keywords, &st->model_data, &st->selfdesc) !=
            1) {
            error2(k.view_base_unreadable, name, "Operation aborted.");
            return -1;
        }
        st->parent_name = text_dup("(none)");
    }
    if (!st->comments) st->comments = Kel_Textlist_Create();
    if (!st->keywords) st->keywords = Kel_Textlist_Create();
    if (!st->selfdesc) st->selfdesc = k.selfdesc_create();
    return 1;
}

/* The view state read for the model, or null after the error print. */
NtT_Model_View_State *state_read(const NtT_Model_Kind &k, const char *name) {
    auto *st = static_cast<NtT_Model_View_State *>(Kel_Catmem_Alloc(state_category(k, 1), sizeof(NtT_Model_View_State)));
    if (!st) {
        alloc_failed(k.view_failed);
        return nullptr;
    }
    st->kind = &k;
    Obj_AD_Dbox_Registry_Init(&st->attr_dbox_registry);
    st->deriv_mod = obj_deriv_mod_create();
    if (!st->deriv_mod) {
        alloc_failed(k.record_failed);
        state_free(st);
        return nullptr;
    }
    st->type_names = Kel_Textlist_Create();
    st->type_icons = Kel_Textlist_Create();
    st->attr_defs = Kel_Ll_Create();
    st->attr_assignments = Kel_Ll_Create();
    if (!st->type_names || !st->type_icons || !st->attr_defs || !st->attr_assignments) {
        alloc_failed(k.view_lists_failed);
        state_free(st);
        return nullptr;
    }
    if (obj_deriv_mod_read(k.deriv_kind, name, k.data_read, nullptr, k.selfdesc_read, nullptr,
                           k.attrs_get, k.selfdesc_get, st->deriv_mod, st->attr_defs,
                           st->attr_assignments, 0) == -1) {
        error2(k.view_unreadable, name, "Operation aborted.");
        state_free(st);
        return nullptr;
    }
    /* The second read's self-description is the one the model shows: its
    ** own, or the one it inherits through its parents. */
    k.selfdesc_destroy(st->deriv_mod->selfdesc);
    st->deriv_mod->selfdesc = nullptr;
    ObjT_Deriv_Mod *second = obj_deriv_mod_create();
    if (!second) {
        alloc_failed(k.record_failed);
        state_free(st);
        return nullptr;
    }
    if (obj_deriv_mod_read(k.deriv_kind, name, nullptr, nullptr, k.selfdesc_read, nullptr,
                           nullptr, k.selfdesc_get, second, nullptr, nullptr, 66) == -1) {
        error2("Unable to read derived model (%s).", name, nullptr);
        record_free(k, second);
        state_free(st);
        return nullptr;
    }
    /* What the model hides is not shown: neither its rows nor their
    ** assignments. */
    obj_attrdlist_hidden_prune(st->attr_defs, st->attr_assignments);
    obj_attr_assignlist_invalid_strip(st->attr_assignments, st->attr_defs);
    st->deriv_mod->selfdesc = second->selfdesc;
    st->deriv_mod->selfdesc_inherited = second->selfdesc_inherited;
    second->selfdesc = nullptr;
    record_free(k, second);
    if (copies_take(st, name) != 1) {
        state_free(st);
        return nullptr;
    }
    if (st->model_data)
        for (int i = 0; i < k.type_count; i++) {
            const char *icon = *k.data_field(st->model_data, i);
            if (icon && *icon) {
                Kel_Textlist_Append(st->type_names, k.type_names[i]);
                Kel_Textlist_Append(st->type_icons, icon);
            }
        }
    st->model_name = text_dup(name);
    return st;
}

/* A view's cells never open for typing. */
int read_only_cell(HuxT_Control *tbl, int, int) {
    Hux_Ctl_Table_Cell_Read_Only(tbl);
    return -1;
}

/* The viewed model's name (a new text), the view destroyed; null without
** a name. */
char *name_take_and_close(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_Model_View_State *st = view_state(d);
    if (!st || !st->model_name || !*st->model_name) return nullptr;
    char *name = text_dup(st->model_name);
    Hux_Dbox_Destroy(d);
    return name;
}

void view_build(HuxT_Dbox *d, NtT_Model_View_State *st) {
    const NtT_Model_Kind &k = *st->kind;
    label(d, "Comments:", "Comments:", 10, 10, 100);
    HuxT_Bbox b = box(10, 30, 380, 80);
    add(d, Hux_Ctl_Edit_Area_Create("comments", &b, 23, 2147483647, st->comments));
    HuxT_Control *doc = button(d, k.doc_button, k.doc_button, 400, 30, k.view_doc);
    if (doc) Hux_Ctl_Strings_Set(doc, k.doc_button, k.view_doc_help, nullptr, nullptr);
    label(d, "Keywords:", "Keywords:", 10, 120, 100);
    st->tables.dbox = d;
    st->tables.keywords = st->keywords;
    int kw_widths[] = {145}, attr_widths[] = {250, 190}, type_widths[] = {80, 180};
    b = box(10, 140, 165, 100);
    HuxT_Control *kw = Hux_Ctl_Table_Create("keywords", &b, 1, 0, Kel_Textlist_Count(st->keywords),
                                            1, kw_widths, read_only_cell, eds_intf_keyword_display,
                                            nullptr, nullptr, nullptr);
    if (kw) Hux_Ctl_Data_Set(kw, &st->tables);
    add(d, kw);
    label(d, "Attributes:", "Attributes:", 10, 250, 100);
    b = box(10, 270, 460, 140);
    add(d, Hux_Ctl_Table_Create("model_attrs", &b, 0, 0, st->attr_defs->count, 2, attr_widths,
                                view_attr_edit, view_attr_display, nullptr, nullptr, nullptr));
    HuxT_Control *props = button(d, "view_props", "View Properties", 10, 415, view_props);
    if (props) Hux_Ctl_Enable_Set(props, 0);
    label(d, k.view_types_label, k.view_types_label, 10, 450, 200);
    b = box(10, 470, 280, 80);
    add(d, Hux_Ctl_Table_Create("obj_types", &b, 4, 0, Kel_Textlist_Count(st->type_names), 2,
                                type_widths, read_only_cell, view_objtype_display, nullptr,
                                nullptr, nullptr));
    bool base = strcmp(st->parent_name, "(none)") == 0;
    char parent_line[KELC_TFILE_NAME_MAX + 32];
    snprintf(parent_line, sizeof parent_line, "Parent Model: %s", st->parent_name);
    label(d, "parent", parent_line, 10, 560, 300);
    HuxT_Control *vp = button(d, "View Parent", "View Parent", 330, 560, k.view_parent_op);
    if (vp) {
        if (base) Hux_Ctl_Enable_Set(vp, 0);
        else Hux_Ctl_Data_Set(vp, st->parent_name);
    }
    button(d, "Derive New", "Derive New", 10, 595, view_derive_op);
    button(d, "Self-description", "Self-description", 150, 595, k.view_selfdesc);
    HuxT_Control *edit = button(d, "Edit", "Edit", 290, 595, view_edit_op);
    if (edit && base) Hux_Ctl_Enable_Set(edit, 0);
    HuxT_Control *close = button(d, "Close", "Close", 430, 595, view_close);
    if (close) Hux_Dbox_Ctl_Default_Set(d, close);
}

} // namespace

NtT_Model_View_State *view_state(HuxT_Dbox *d) {
    return d ? static_cast<NtT_Model_View_State *>(Hux_Dbox_State_Get(d)) : nullptr;
}

/* ========================================================================
** The dialog's procedures
*/
const char *view_attr_display(HuxT_Control *ctl, int row, int column) {
    static char text[OBJC_TEXT_SIZE];
    if (row < 0) return column == 0 ? "Attribute Name" : column == 1 ? "Initial Value" : "";
    NtT_Model_View_State *st = view_state(Hux_Ctl_Owner(ctl));
    AttrT_Def *def = attr_def(st, row);
    text[0] = '\0';
    if (!def) return text;
    if (column == 0)
        snprintf(text, sizeof text, "%s", def->name);
    else if (column == 1) {
        /* The value the model assigns; else the promotion mark; else the
        ** default the model's definition holds (a link model file's own,
        ** not only a built-in one). */
        const ObjT_Attr_Assign *a = obj_attr_assignlist_find(st->attr_assignments, def->name);
        if (a && a->status != ObjC_Assign_Promoted)
            obj_value_present(def, &a->value, text);
        else if (promoted(def))
            snprintf(text, sizeof text, "%s", "(promoted)");
        else
            obj_value_present(def, obj_attr_def_default_value(def), text);
    }
    return text;
}

int view_attr_edit(HuxT_Control *ctl, int row, int column) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    Hux_Ctl_Table_Cell_Read_Only(ctl);
    if (!attr_def(view_state(d), row)) {
        Hux_Ctl_Table_Selection_Set(ctl, -1, -1);
        props_enable(d, 0);
        return -1;
    }
    if (column == 0) Hux_Ctl_Table_Selection_Set(ctl, row, 0);
    if (column != 0 && column != 1) return -1;
    props_enable(d, 1);
    AttrT_Def *def = attr_def(view_state(d), row);
    if (column == 1 && def->props && def->props->type == AttrC_Compound) {
        /* The compound's rows, read-only: the assigned value, else the
        ** default of an attribute that is not promoted. */
        ObjT_Attr_Assign *a = obj_attr_assignlist_find(view_state(d)->attr_assignments, def->name);
        ObjT_Attr_Value *shown = a && a->status != ObjC_Assign_Promoted ? &a->value
                                 : promoted(def)                         ? nullptr
                                                                         : obj_attr_def_default_value(def);
        if (shown) obj_value_tblcell_open_compound(0, 0, def, shown, ctl, OBJC_COMPOUND_VIEW);
    }
    return 1;
}

const char *view_objtype_display(HuxT_Control *ctl, int row, int column) {
    NtT_Model_View_State *st = view_state(Hux_Ctl_Owner(ctl));
    if (!st) return "";
    if (row < 0) return column == 0 || column == 1 ? st->kind->view_type_titles[column] : "";
    if (row >= Kel_Textlist_Count(st->type_names)) return "";
    if (column == 0) return Kel_Textlist_Line_Get(st->type_names, row);
    if (column == 1) return Kel_Textlist_Line_Get(st->type_icons, row);
    return "";
}

/* The documentation dialog on the model's documentation file and tool
** tip (empty texts for what the model lacks), titled as the family's
** attribute dialogs; a view takes nothing back from it, and it closes
** with the view. */
int view_doc(HuxT_Control *ctl) {
    HuxT_Dbox *view = Hux_Ctl_Owner(ctl);
    NtT_Model_View_State *st = view_state(view);
    if (!st) return -1;
    const NtT_Model_Kind &k = *st->kind;
    const char *doc = nullptr, *tip = nullptr;
    if (st->model_data) {
        doc = *k.data_field(st->model_data, k.type_count);
        tip = *k.data_field(st->model_data, k.type_count + 1);
    }
    HuxT_Dbox *d = obj_attr_intf_doc_dbox_open(doc ? doc : "", tip ? tip : "", nullptr, nullptr,
                                               view, k.doc_title, 4);
    if (!d) return -1;
    Hux_Dbox_Depend_Register(d, view);
    return 1;
}

/* The OK of a properties dialog of a view: it shows only. */
static void view_props_ok(void *, const AttrT_Def *) {}

/* The read-only properties dialog of the selected attribute, at 100, 100;
** without a selected definition the view reports it. */
int view_props(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    int row = -1, col = -1;
    if (HuxT_Control *tbl = Hux_Dbox_Ctl_Get(d, "model_attrs"))
        Hux_Ctl_Table_Selection_Get(tbl, &row, &col);
    NtT_Model_View_State *st = view_state(d);
    AttrT_Def *def = attr_def(st, row);
    if (!def) {
        Kel_Error_Print(4, KelS_Program_Name, "Couldn't find definition for selected attribute.",
                        "Aborting operation.", nullptr);
        return -1;
    }
    Obj_AD_Dbox_Ronly_Open_Noobj(&st->attr_dbox_registry, def, 100, 100, view_props_ok, nullptr);
    return 1;
}

int view_close(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

int view_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    NtT_Model_View_State *st = view_state(dbox);
    if (!st) return 1;
    /* A dialog on the state's self-description copy goes first. */
    if (st->kind->selfdesc_close) st->kind->selfdesc_close(st->selfdesc);
    Obj_AD_Dbox_Registry_Close(&st->attr_dbox_registry); /* they show the state's definitions */
    Hux_Dbox_State_Set(dbox, nullptr);
    cascade_store(*st->kind->location, dbox);
    state_free(st);
    return 1;
}

int view_edit_op(HuxT_Control *ctl) {
    NtT_Model_View_State *st = view_state(Hux_Ctl_Owner(ctl));
    if (!st) return -1;
    const NtT_Model_Kind &k = *st->kind;
    char *name = name_take_and_close(ctl);
    if (!name) return -1;
    k.edit(name, nullptr);
    Kel_Free_Memory(name);
    return 1;
}

int view_derive_op(HuxT_Control *ctl) {
    NtT_Model_View_State *st = view_state(Hux_Ctl_Owner(ctl));
    const NtT_Model_Kind *kind = st ? st->kind : nullptr; /* static: outlives the view */
    char *name = st ? name_take_and_close(ctl) : nullptr;
    if (!name) {
        Kel_Error_Print(4, KelS_Program_Name, "Unable to determine name of referenced model.",
                        "Aborting operation.", nullptr);
        return -1;
    }
    const NtT_Model_Kind &k = *kind;
    ObjT_Deriv_Mod *r = obj_deriv_mod_create();
    if (!r) {
        Kel_Error_Print(2, KelS_Program_Name, "Unable to allocate derived model structure.",
                        "Operation aborted.", nullptr);
        Kel_Free_Memory(name);
        return -1;
    }
    if (Kel_Tfile_Exists(k.deriv_kind, name) != 1) {
        if (k.base_take(name, &r->comments, &r->keywords, &r->model_data, &r->selfdesc) != 1) {
            error2(k.derive_base_unreadable, name, "Operation aborted.");
            record_free(k, r);
            Kel_Free_Memory(name);
            return -1;
        }
        r->selfdesc_inherited = 1;
    } else {
        if (obj_deriv_mod_tfile_read(k.deriv_kind, name, 0, 0, k.data_read, r, nullptr,
                                     OBJC_DMOD_PART_PARENT) == -1) {
            error2(k.derive_deriv_unreadable, name, "Operation aborted.");
            record_free(k, r);
            Kel_Free_Memory(name);
            return -1;
        }
        if (r->intf_descs) obj_attr_idlist_destroy(r->intf_descs);
        r->intf_descs = nullptr;
        obj_attr_assignlist_destroy(r->assignments);
        r->assignments = nullptr;
    }
    /* A palette keyword that hides the parent never reaches its children. */
    if (r->keywords)
        for (int at; (at = Kel_Textlist_Line_Find(r->keywords, "hidden")) >= 0;)
            Kel_Textlist_Delete_Position(r->keywords, at);
    Kel_Str_Dyn_Replace(&r->parent_name, name);
    Kel_Free_Memory(name);
    k.edit(nullptr, r);
    return 1;
}

int view_parent_op(const NtT_Model_Kind &k, HuxT_Control *ctl) {
    auto *name = static_cast<const char *>(ctl ? Hux_Ctl_Data_Get(ctl) : nullptr);
    if (!name) return -1;
    k.view(name);
    return 1;
}

int view_icon_op(const NtT_Model_Kind &k, HuxT_Control *ctl) {
    const char *name = ctl ? Hux_Ctl_Name(ctl) : nullptr;
    if (!name || !*name) return -1;
    k.view(name);
    return 1;
}

/* ========================================================================
** Opening
*/
int view_open(const NtT_Model_Kind &k, const char *model_name) {
    HuxT_Point at = *k.location;
    NtT_Model_View_State *st = state_read(k, model_name ? model_name : "");
    if (!st) return -1;
    char title[KELC_TFILE_NAME_MAX + 64];
    snprintf(title, sizeof title, k.view_title, st->model_name);
    HuxT_Bbox rect = box(at.x, at.y, 580, 630);
    HuxT_Dbox *d = Hux_Dbox_Create(title, &rect, 17, st);
    if (!d) {
        alloc_failed(k.view_failed);
        state_free(st);
        return -1;
    }
    Hux_Dbox_Action_Set(d, 6, view_state_destroy);
    Hux_Dbox_Help_Card_Set(d, k.view_help_card);
    view_build(d, st);
    Hux_Dbox_Show(d);
    cascade_next(*k.location);
    return 1;
}

} // namespace nt_model_dbox
