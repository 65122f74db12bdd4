/*
** The derived model editor of both model families: a modeless dialog that
** derives a new model from a parent ("Derive New Model") or edits a
** derived model file ("Edit Derived Model: <name>"), over the interface
** tables every model dialog shares (edskel_intf.h).  What a family differs
** in comes from its NtT_Model_Kind (nt_node_edit.cpp, nt_link_edit.cpp).
**
** Save writes the derived model through the object library, then puts what
** it wrote into the model utilities' caches and rebuilds the keyword
** palettes: the caches are changed only after a successful write, so that
** a refused write leaves them holding what the file still holds.  An
** editor that could not take the file's lock still opens and can save
** under another name; a save onto a file another editor locks is refused
** by the typed-file layer.
*/
#include <stdio.h>
#include <string.h>

#include "nt_model_dbox.h"

namespace nt_model_dbox {

void record_free(const NtT_Model_Kind &k, ObjT_Deriv_Mod *r) {
    if (!r) return;
    k.data_destroy(r->model_data);
    k.selfdesc_destroy(r->selfdesc);
    r->model_data = r->selfdesc = nullptr;
    obj_deriv_mod_destroy(r);
}

KelT_Catmem_Desc *state_category(const NtT_Model_Kind &k, int view) {
    /* One category per family and dialog, registered on first use. */
    static KelT_Catmem_Desc *cats[2][2] = {};
    KelT_Catmem_Desc *&c = cats[k.base_kind == NDC_MODEL_FILE_KIND ? 0 : 1][view ? 1 : 0];
    if (!c)
        c = view ? Kel_Catmem_Register(k.view_category, sizeof(NtT_Model_View_State))
                 : Kel_Catmem_Register(k.edit_category, sizeof(NtT_Model_Edit_State));
    return c;
}

namespace {

void state_free(NtT_Model_Edit_State *st) {
    const NtT_Model_Kind &k = *st->kind;
    /* An editor that fails after its read took the lock gives it back. */
    if (st->lock_flag && st->model_name && *st->model_name)
        Kel_Tfile_Unlock(k.deriv_kind, st->model_name, &st->lock_flag);
    eds_intf_tables_release(&st->tables); /* its property dialog first */
    record_free(k, st->deriv_mod);
    Kel_Free_Memory(st->model_name);
    Kel_Free_Memory(st->save_name);
    k.selfdesc_destroy(st->selfdesc);
    obj_attr_assignlist_destroy(st->tables.assignments);
    obj_attr_assignlist_destroy(st->orig_assignments);
    obj_attrdlist_destroy(st->tables.rows);
    obj_attrdlist_destroy(st->attr_defs);
    Kel_Unimem_Free(st);
}

/* The model's own self-description into the record (flag and record):
** 1, or -1 after its error print. */
int selfdesc_read(const NtT_Model_Kind &k, ObjT_Deriv_Mod *record, const char *name) {
    ObjT_Deriv_Mod *tmp = obj_deriv_mod_create();
    if (!tmp) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", k.record_failed, nullptr);
        return -1;
    }
    if (obj_deriv_mod_read(k.deriv_kind, name, nullptr, nullptr, k.selfdesc_read, nullptr,
                           nullptr, k.selfdesc_get, tmp, nullptr, nullptr, 66) == -1) {
        error2("Unable to read derived model (%s).", name, nullptr);
        obj_deriv_mod_destroy(tmp);
        return -1;
    }
    k.selfdesc_destroy(record->selfdesc);
    record->selfdesc = tmp->selfdesc;
    record->selfdesc_inherited = tmp->selfdesc_inherited;
    tmp->selfdesc = nullptr;
    obj_deriv_mod_destroy(tmp);
    return 1;
}

/* The parent's attributes into attr_defs (less those it hides) and its
** assignments into the record's where the record has none of its own; a
** new model's start as values the parent gives, not set on it.  1, or -1
** when the parent cannot be read. */
int parent_attrs_read(NtT_Model_Edit_State *st, ObjT_Deriv_Mod *r, bool derive) {
    const NtT_Model_Kind &k = *st->kind;
    KelT_Ll_Desc *parent = Kel_Ll_Create();
    if (!st->attr_defs) st->attr_defs = Kel_Ll_Create();
    if (!r->assignments) r->assignments = Kel_Ll_Create();
    int rc = parent && st->attr_defs && r->assignments &&
                     obj_deriv_mod_read(k.deriv_kind, r->parent_name, nullptr, nullptr, nullptr,
                                        nullptr, k.attrs_get, nullptr, nullptr, st->attr_defs,
                                        parent, 14) == 1
                 ? 1
                 : -1;
    if (rc == 1) {
        if (derive) obj_attr_assignlist_val_status_clear(parent, ObjC_Value_Set);
        obj_attrdlist_hidden_prune(st->attr_defs, parent);
        if (obj_assignlist_unique_add(r->assignments, parent) < 0) rc = -1;
    }
    obj_attr_assignlist_destroy(parent);
    return rc;
}

/* Rename/Merge Attributes: the names in use are those of every network
** object's attributes and of every node model object's, the hidden
** attributes' of the assignments read at opening (a save prunes the
** record's own to the rows) and the interface's own. */
int ids_op(HuxT_Control *ctl) {
    NtT_Model_Edit_State *st = edit_state(Hux_Ctl_Owner(ctl));
    if (!st) return -1;
    static const EdsT_Intf_Names_Source objects[] = {{nt_attr_inst_attrs_names_get, 255},
                                                     {nd_attr_inst_attrs_names_get, 0xFFFFFF}};
    return eds_intf_ids_open(&st->tables, objects, 2, st->orig_assignments, nullptr);
}

void destroy_confirmed(void *dbox) { Hux_Dbox_Destroy(static_cast<HuxT_Dbox *>(dbox)); }

void view_confirmed(void *dbox) {
    auto *d = static_cast<HuxT_Dbox *>(dbox);
    NtT_Model_Edit_State *st = edit_state(d);
    if (!st) return;
    const NtT_Model_Kind &k = *st->kind;
    char *name = text_dup(st->model_name);
    Hux_Dbox_Destroy(d);
    k.view(name);
    Kel_Free_Memory(name);
}

/* Asks before discarding changes; then proc(dialog). */
void discard_ask(HuxT_Dbox *d, HuxT_Client_Proc proc) {
    NtT_Model_Edit_State *st = edit_state(d);
    if (st && st->changed)
        Hux_Confirm_Dbox_Create(Hux_Point_Pack(200, 200), "Closing will discard changes.  Close?", d,
                                proc, nullptr);
    else
        proc(d);
}

void alloc_failed(const NtT_Model_Kind &k) {
    Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", k.edit_failed, nullptr);
}

/* The dialog's controls, in their order. */
void edit_build(HuxT_Dbox *d, NtT_Model_Edit_State *st) {
    const NtT_Model_Kind &k = *st->kind;
    ObjT_Deriv_Mod *r = st->deriv_mod;
    EdsT_Intf_Tables &t = st->tables;
    bool derive = !*st->model_name;
    label(d, "Comments:", "Comments:", 10, 10, 100);
    HuxT_Bbox b = box(10, 30, 380, 80);
    add(d, Hux_Ctl_Edit_Area_Create("comments", &b, 22, 2147483647, r->comments));
    HuxT_Control *doc = button(d, k.doc_button, k.doc_button, 400, 30, eds_intf_doc_op);
    if (doc) Hux_Ctl_Strings_Set(doc, k.doc_button, k.edit_doc_help, nullptr, nullptr);
    char parent_line[KELC_TFILE_NAME_MAX + 32];
    snprintf(parent_line, sizeof parent_line, "Parent Model: %s", r->parent_name ? r->parent_name : "");
    label(d, "parent", parent_line, 10, 120, 300);
    HuxT_Control *vp = button(d, "View Parent", "View Parent", 400, 120, k.view_parent_op);
    if (vp) Hux_Ctl_Data_Set(vp, r->parent_name);
    label(d, "Keywords:", "Keywords:", 10, 150, 100);
    int kw_widths[] = {200}, widths[] = {200, 100, 160};
    b = box(10, 170, 220, 100);
    HuxT_Control *kw = Hux_Ctl_Table_Create(
        "keywords", &b, 1, 0, Kel_Textlist_Count(t.keywords), 1, kw_widths, eds_intf_keyword_edit,
        eds_intf_keyword_display, eds_intf_keyword_convert, eds_intf_keyword_store, nullptr);
    if (kw) Hux_Ctl_Data_Set(kw, &t);
    add(d, kw);
    button(d, "Add", "Add", 240, 170, eds_intf_keyword_add_op);
    HuxT_Control *del = button(d, "Delete", "Delete", 240, 200, eds_intf_keyword_delete_op);
    if (del) Hux_Ctl_Enable_Set(del, 0);
    label(d, "Attributes:", "Attributes:", 10, 280, 100);
    b = box(10, 300, 470, 140);
    HuxT_Control *at = Hux_Ctl_Table_Create("attrs", &b, 0, 0, t.rows ? t.rows->count : 0, 3,
                                            widths, eds_intf_attr_edit, eds_intf_attr_display,
                                            eds_intf_attr_convert, eds_intf_attr_store, nullptr);
    if (at) Hux_Ctl_Data_Set(at, &t);
    add(d, at);
    HuxT_Control *props = button(d, "edit_props", "Edit Properties", 10, 445, eds_intf_props_op);
    if (props) Hux_Ctl_Enable_Set(props, 0);
    label(d, k.edit_types_label, k.edit_types_label, 10, 480, 100);
    b = box(10, 500, 470, 80);
    HuxT_Control *ty = Hux_Ctl_Table_Create("obj_types", &b, 4, 0, k.type_count, 3, widths,
                                            eds_intf_objtype_edit, eds_intf_objtype_display,
                                            eds_intf_objtype_convert, eds_intf_objtype_store,
                                            nullptr);
    if (ty) Hux_Ctl_Data_Set(ty, &t);
    add(d, ty);
    button(d, "Self-description", "Self-description", 10, 590, k.edit_selfdesc);
    button(d, "Rename/Merge Attributes", "Rename/Merge Attributes", 150, 590, ids_op);
    HuxT_Control *view = button(d, "View", "View", 10, 625, edit_view_op);
    if (view && derive) Hux_Ctl_Enable_Set(view, 0);
    HuxT_Control *close = button(d, "Close", "Close", 150, 625, edit_close_op);
    button(d, "Save...", "Save...", 290, 625, edit_save_op);
    if (close) Hux_Dbox_Ctl_Default_Set(d, close);
}

} // namespace

NtT_Model_Edit_State *edit_state(HuxT_Dbox *d) {
    return d ? static_cast<NtT_Model_Edit_State *>(Hux_Dbox_State_Get(d)) : nullptr;
}

/* ========================================================================
** The dialog's procedures
*/
void edit_changed_set(HuxT_Dbox *edit_dbox_ptr, int changed) {
    NtT_Model_Edit_State *st = edit_state(edit_dbox_ptr);
    if (!st) return;
    st->changed = changed;
    HuxT_Control *def = Hux_Dbox_Ctl_Get(edit_dbox_ptr, changed ? "Save..." : "Close");
    if (def) Hux_Dbox_Ctl_Default_Set(edit_dbox_ptr, def);
    Hux_Dbox_Refresh_Force(edit_dbox_ptr);
}

int edit_close_op(HuxT_Control *ctl) {
    discard_ask(Hux_Ctl_Owner(ctl), destroy_confirmed);
    return 1;
}

int edit_view_op(HuxT_Control *ctl) {
    discard_ask(Hux_Ctl_Owner(ctl), view_confirmed);
    return 1;
}

int edit_save_model(NtT_Model_Edit_State *st) {
    const NtT_Model_Kind &k = *st->kind;
    ObjT_Deriv_Mod *r = st->deriv_mod;
    k.dmod_cache_clear();
    HuxT_Control *area = Hux_Dbox_Ctl_Get(st->dbox, "comments");
    KelT_Textlist *comments =
        Kel_Textlist_Copy(area ? static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(area)) : nullptr);
    void *selfdesc = k.selfdesc_copy(st->selfdesc);
    if (!comments || !selfdesc) {
        Kel_Textlist_Destroy(comments);
        k.selfdesc_destroy(selfdesc);
        error2("Unable to write derived model file (%s).", st->save_name, "Try a different name.");
        return -1;
    }
    Kel_Textlist_Destroy(r->comments);
    r->comments = comments;
    obj_attr_assignlist_prune(r->assignments, st->tables.rows);
    k.selfdesc_destroy(r->selfdesc);
    r->selfdesc = selfdesc;
    obj_attr_assignlist_comp_intended_value_modify(st->tables.assignments, r->assignments,
                                                   st->tables.rows);
    if (obj_deriv_mod_tfile_write(k.deriv_kind, st->save_name, 1,
                                  reinterpret_cast<intptr_t>(&st->lock_flag), k.data_write, r,
                                  k.selfdesc_write, 0) == -1) {
        error2("Unable to write derived model file (%s).", st->save_name, "Try a different name.");
        return -1;
    }
    /* What the file now holds goes into the caches, before the palettes
    ** are rebuilt from them. */
    k.data_cache_replace(st->save_name, r->model_data);
    k.keywords_cache_replace(st->save_name, r->keywords);
    /* The lock goes with the model to its new name. */
    if (strcmp(st->model_name, st->save_name) != 0) {
        if (st->lock_flag && *st->model_name)
            Kel_Tfile_Unlock(k.deriv_kind, st->model_name, &st->lock_flag);
        if (!st->lock_flag) Kel_Tfile_Lock(k.deriv_kind, st->save_name, &st->lock_flag);
    }
    Kel_Str_Dyn_Replace(&st->model_name, st->save_name);
    st->changed = 0;
    r->new_file = 0;
    if (!st->selfdesc_db_current) Selfdesc_Database_Up_To_Date_Set(0);
    Hux_Dbox_Destroy(st->dbox);
    nt_browser_rebuild_set();
    return 1;
}

int edit_save(const char *model_name, void *edit_dbox_ptr) {
    auto *d = static_cast<HuxT_Dbox *>(edit_dbox_ptr);
    NtT_Model_Edit_State *st = Hux_Dbox_Is_Shown(d) ? edit_state(d) : nullptr;
    if (!st || !model_name) return -1;
    const NtT_Model_Kind &k = *st->kind;
    st->dbox = d;
    Kel_Str_Dyn_Replace(&st->save_name, model_name);
    if (Kel_Tfile_Exists(k.base_kind, model_name) == 1) {
        error2(k.base_exists, model_name, "Please specify a different model name.");
        return -1;
    }
    if (Kel_Tfile_Exists(k.deriv_kind, model_name) != 1) st->selfdesc_db_current = 0;
    return edit_save_model(st);
}

int edit_save_op(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_Model_Edit_State *st = edit_state(d);
    if (!st) return -1;
    const NtT_Model_Kind &k = *st->kind;
    /* The assignments are checked against the rows afresh before the
    ** name is asked. */
    if (eds_intf_assignments_check(&st->tables, "is invalid.  Model is not saved") != 1) return -1;
    int packed = Hux_Dbox_Next_Point(d);
    HuxT_Point point{(short)(packed & 0xffff), (short)((packed >> 16) & 0xffff)};
    Hux_Tfile_Write_Protect_Dbox(k.deriv_kind, st->model_name, edit_save, edit_save_cancel,
                                 st->deriv_mod->new_file, d, &point, 0);
    return 1;
}

void edit_save_cancel(void *) {}

int edit_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    NtT_Model_Edit_State *st = edit_state(dbox);
    if (!st) return 1;
    const NtT_Model_Kind &k = *st->kind;
    /* A dialog on the state's self-description record goes first. */
    if (k.selfdesc_close) k.selfdesc_close(st->selfdesc);
    Hux_Dbox_State_Set(dbox, nullptr);
    if (st->lock_flag) {
        if (!*st->model_name)
            Kel_Error_Print(4, KelS_Program_Name, "Edit lock set but file name is null.", nullptr,
                            nullptr);
        else
            Kel_Tfile_Unlock(k.deriv_kind, st->model_name, &st->lock_flag);
    }
    cascade_store(*k.location, dbox);
    state_free(st);
    return 1;
}

/* ========================================================================
** Opening
*/
void edit_open(const NtT_Model_Kind &k, const char *model_name, ObjT_Deriv_Mod *deriv_mod_ptr) {
    bool derive = !model_name || !*model_name;
    auto *st = static_cast<NtT_Model_Edit_State *>(Kel_Catmem_Alloc(state_category(k, 0), sizeof(NtT_Model_Edit_State)));
    if (!st) {
        if (derive) record_free(k, deriv_mod_ptr);
        alloc_failed(k);
        return;
    }
    st->kind = &k;
    st->model_name = text_dup(derive ? "" : model_name);
    st->selfdesc_db_current = 1;
    char icons[EDSC_INTF_TYPES_MAX][OBJC_TEXT_SIZE] = {};
    ObjT_Deriv_Mod *r = nullptr;
    char title[KELC_TFILE_NAME_MAX + 64];
    if (derive) {
        if (!deriv_mod_ptr) {
            Kel_Error_Print(4, k.edit_package, "Tried to create derived model edit dialog",
                            "without specifying a model to edit.", "Operation aborted.");
            state_free(st);
            return;
        }
        r = st->deriv_mod = deriv_mod_ptr;
        if (parent_attrs_read(st, r, true) != 1) {
            error2("Could not load parent model (%s).", r->parent_name, "Operation aborted.");
            state_free(st);
            return;
        }
        if (selfdesc_read(k, r, r->parent_name) != 1) {
            state_free(st);
            return;
        }
        r->selfdesc_inherited = 1;
        r->new_file = 1;
        snprintf(title, sizeof title, "%s", "Derive New Model");
    } else {
        r = st->deriv_mod = obj_deriv_mod_create();
        if (!r) {
            state_free(st);
            Kel_Error_Print(2, KelS_Program_Name, "Could not allocate new derived model.",
                            "Operation aborted.", nullptr);
            return;
        }
        if (obj_deriv_mod_tfile_read(k.deriv_kind, model_name, 1,
                                     reinterpret_cast<intptr_t>(&st->lock_flag), k.data_read, r,
                                     (void *)k.selfdesc_read, OBJC_DMOD_PART_PARENT) == -1) {
            error2(k.deriv_unreadable, model_name, "Operation aborted.");
            state_free(st);
            return;
        }
        /* The record's own self-description comes from the chain below. */
        k.selfdesc_destroy(r->selfdesc);
        r->selfdesc = nullptr;
        if (k.icon_names_get(r->parent_name, icons) != 1 || parent_attrs_read(st, r, false) != 1) {
            error2(k.parent_unreadable, model_name, "Operation aborted.");
            state_free(st);
            return;
        }
        if (!st->lock_flag) {
            Kel_Ring(1);
            char line[KELC_TFILE_NAME_MAX + 64];
            snprintf(line, sizeof line, "Derived model (%s) is read-only.", model_name);
            Hux_Msg(1, line, nullptr, nullptr);
        }
        if (selfdesc_read(k, r, model_name) != 1) {
            state_free(st);
            return;
        }
        snprintf(title, sizeof title, "Edit Derived Model: %s", model_name);
    }
    st->selfdesc = k.selfdesc_copy(r->selfdesc);
    if (!r->model_data) r->model_data = Kel_Alloc_Memory(sizeof(char *) * k.data_fields);
    void *data = r->model_data;
    if (!r->keywords) r->keywords = Kel_Textlist_Create();
    if (!st->selfdesc || !data || !r->keywords) {
        state_free(st);
        alloc_failed(k);
        return;
    }
    for (int i = 0; i < k.data_fields; i++)
        if (*k.data_field(data, i) && !**k.data_field(data, i)) {
            Kel_Free_Memory(*k.data_field(data, i));
            *k.data_field(data, i) = nullptr;
        }

    /* The rows of the types table: those the parent supports (a derived
    ** model's own data in Derive New, which copied the parent's). */
    EdsT_Intf_Tables &t = st->tables;
    t.variant = EDSC_INTF_DERIVED;
    t.attr_rules = k.attr_rules;
    t.changed_set = k.changed_set;
    t.keywords = r->keywords;
    /* The rows and their assignments: the record's under the names the
    ** interface descriptions give. */
    st->orig_assignments = obj_attr_assignlist_copy(r->assignments);
    t.rows = eds_intf_rows_build(st->attr_defs, r->intf_descs);
    t.assignments = obj_idlist_assignlist_create(r->intf_descs, t.rows, r->assignments);
    if (t.assignments && obj_assignlist_unique_add(t.assignments, r->assignments) < 0) {
        obj_attr_assignlist_destroy(t.assignments);
        t.assignments = nullptr;
    }
    obj_attr_assignlist_invalid_strip(t.assignments, t.rows);
    t.model_assignments = r->assignments;
    t.attr_defs = st->attr_defs;
    t.intf_descs = &r->intf_descs;
    Obj_AD_Dbox_Registry_Init(&st->attr_dbox_registry);
    t.registry = &st->attr_dbox_registry;
    t.doc_file = k.data_field(data, k.type_count);
    t.tooltip = k.data_field(data, k.type_count + 1);
    t.doc_title = k.doc_title;
    t.types_refusal = k.types_refusal;
    t.type_titles = k.type_titles;
    for (int i = 0; i < k.type_count; i++) {
        const char *own = *k.data_field(data, i);
        if (!(derive ? own && *own : *icons[i])) continue;
        int row = t.type_count++;
        t.type_labels[row] = k.type_names[i];
        t.default_icons[row] = k.default_icons[i];
        t.type_slots[row] = k.data_field(data, i);
        if (!derive && !own) t.saved_icons[row] = text_dup(icons[i]);
    }

    HuxT_Bbox rect = box(k.location->x, k.location->y, 560, 660);
    HuxT_Dbox *d = t.rows && t.assignments && st->orig_assignments
                       ? Hux_Dbox_Create(title, &rect, 17, st)
                       : nullptr;
    if (!d) {
        state_free(st);
        alloc_failed(k);
        return;
    }
    st->dbox = t.dbox = d;
    Hux_Dbox_Action_Set(d, 6, edit_state_destroy);
    Hux_Dbox_Help_Card_Set(d, k.edit_help_card);
    edit_build(d, st);
    Hux_Dbox_Show(d);
    cascade_next(*k.location);
}

} // namespace nt_model_dbox
