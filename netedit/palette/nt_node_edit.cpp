/*
** The derived node model editor: a modeless dialog that derives a new node
** model from a parent ("Derive New Model") or edits a derived node model
** file of kind 49 ("Edit Derived Model: <name>"), over the interface tables
** every model dialog shares (edskel_intf.h).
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

#include "edskel_intf.h"
#include "nt_model_dbox.h"

HuxT_Point NtI_Dmod_Dbox_Location = {0, 0};

struct NtT_Model_Edit_State {
    ObjT_Deriv_Mod *deriv_mod; /* owned; its model_data and selfdesc too */
    char *model_name;          /* "" for a new model until its first save */
    char *save_name;
    HuxT_Dbox *dbox;
    int changed;
    int lock_flag; /* the lock word of the model's file */
    NdT_Selfdesc *selfdesc; /* working copy */
    int selfdesc_db_current;
    KelT_Ll_Desc *attr_defs; /* the parent's attributes */
    ObjT_AD_Dbox_Registry attr_dbox_registry;
    EdsT_Intf_Tables tables; /* assignments: one per row, by the row's name */
};

namespace {

using namespace nt_model_dbox;

KelT_Catmem_Desc *state_cat() {
    static KelT_Catmem_Desc *c = Kel_Catmem_Register("node model edit state", sizeof(NtT_Model_Edit_State));
    return c;
}

char **data_field(NdT_Model_Data *d, int i) {
    char **f[] = {&d->fixed_icon, &d->mobile_icon, &d->sat_icon, &d->doc_file, &d->tooltip};
    return f[i];
}

void state_free(NtT_Model_Edit_State *st) {
    eds_intf_tables_release(&st->tables); /* its property dialog first */
    node_record_free(st->deriv_mod);
    Kel_Free_Memory(st->model_name);
    Kel_Free_Memory(st->save_name);
    Nd_Selfdesc_Destroy(st->selfdesc);
    obj_attr_assignlist_destroy(st->tables.assignments);
    obj_attrdlist_destroy(st->tables.rows);
    obj_attrdlist_destroy(st->attr_defs);
    Kel_Unimem_Free(st);
}

NtT_Model_Edit_State *state_of(HuxT_Dbox *d) {
    return static_cast<NtT_Model_Edit_State *>(Hux_Dbox_State_Get(d));
}

/* The model's own self-description into the record (flag and record):
** 1, or -1 after its error print. */
int selfdesc_read(ObjT_Deriv_Mod *record, const char *name) {
    ObjT_Deriv_Mod *tmp = obj_deriv_mod_create();
    if (!tmp) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.",
                        "Unable to create derived node model.", nullptr);
        return -1;
    }
    if (obj_deriv_mod_read(NDC_DERIV_MODEL_FILE_KIND, name, nullptr, nullptr,
                           Nd_File_Selfdesc_Read, nullptr, nullptr, Nd_Model_Selfdesc_Get, tmp,
                           nullptr, nullptr, 66) == -1) {
        error2("Unable to read derived model (%s).", name, nullptr);
        obj_deriv_mod_destroy(tmp);
        return -1;
    }
    Nd_Selfdesc_Destroy(static_cast<NdT_Selfdesc *>(record->selfdesc));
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
    KelT_Ll_Desc *parent = Kel_Ll_Create();
    if (!st->attr_defs) st->attr_defs = Kel_Ll_Create();
    if (!r->assignments) r->assignments = Kel_Ll_Create();
    int rc = parent && st->attr_defs && r->assignments &&
                     obj_deriv_mod_read(NDC_DERIV_MODEL_FILE_KIND, r->parent_name, nullptr, nullptr,
                                        nullptr, nullptr, nd_model_attrs_get, nullptr, nullptr,
                                        st->attr_defs, parent, 14) == 1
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

void destroy_confirmed(void *dbox) { Hux_Dbox_Destroy(static_cast<HuxT_Dbox *>(dbox)); }

void view_confirmed(void *dbox) {
    auto *d = static_cast<HuxT_Dbox *>(dbox);
    NtT_Model_Edit_State *st = state_of(d);
    char *name = text_dup(st ? st->model_name : "");
    Hux_Dbox_Destroy(d);
    nt_node_view(name);
    Kel_Free_Memory(name);
}

/* Asks before discarding changes; then proc(dialog). */
void discard_ask(HuxT_Dbox *d, HuxT_Client_Proc proc) {
    NtT_Model_Edit_State *st = state_of(d);
    if (st && st->changed)
        Hux_Confirm_Dbox_Create(Hux_Point_Pack(200, 200), "Closing will discard changes.  Close?", d,
                                proc, nullptr);
    else
        proc(d);
}

} // namespace

/* ========================================================================
** The dialog's procedures
*/
extern "C" void nt_node_edit_changed_set(HuxT_Dbox *edit_dbox_ptr, int changed) {
    NtT_Model_Edit_State *st = state_of(edit_dbox_ptr);
    if (!st) return;
    st->changed = changed;
    HuxT_Control *def = Hux_Dbox_Ctl_Get(edit_dbox_ptr, changed ? "Save..." : "Close");
    if (def) Hux_Dbox_Ctl_Default_Set(edit_dbox_ptr, def);
    Hux_Dbox_Refresh_Force(edit_dbox_ptr);
}

extern "C" void nt_node_edit_selfdesc_update(NdT_Selfdesc *new_record, void *client_state,
                                             int inherited, void *update_data) {
    auto *record = static_cast<ObjT_Deriv_Mod *>(client_state);
    auto *st = static_cast<NtT_Model_Edit_State *>(update_data);
    if (record) record->selfdesc_inherited = inherited;
    st->selfdesc = new_record; /* the palette's slot holds it already */
    st->selfdesc_db_current = 0;
    nt_node_edit_changed_set(st->dbox, 1);
}

extern "C" int nt_node_edit_selfdesc(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_Model_Edit_State *st = state_of(d);
    if (!st) return -1;
    st->dbox = d;
    return node_selfdesc_open(&st->selfdesc, st->deriv_mod, nt_node_edit_selfdesc_update,
                              st->model_name, st->deriv_mod->selfdesc_inherited == 1 ? 6 : 2, st);
}

extern "C" int nt_node_edit_close_op(HuxT_Control *ctl) {
    discard_ask(Hux_Ctl_Owner(ctl), destroy_confirmed);
    return 1;
}

extern "C" int nt_node_edit_view_op(HuxT_Control *ctl) {
    discard_ask(Hux_Ctl_Owner(ctl), view_confirmed);
    return 1;
}

extern "C" int nt_node_edit_save_model(NtT_Model_Edit_State *st) {
    ObjT_Deriv_Mod *r = st->deriv_mod;
    nd_model_dmod_cache_clear();
    HuxT_Control *area = Hux_Dbox_Ctl_Get(st->dbox, "comments");
    KelT_Textlist *comments =
        Kel_Textlist_Copy(area ? static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(area)) : nullptr);
    NdT_Selfdesc *selfdesc = Nd_Selfdesc_Copy(st->selfdesc);
    if (!comments || !selfdesc) {
        Kel_Textlist_Destroy(comments);
        Nd_Selfdesc_Destroy(selfdesc);
        error2("Unable to write derived model file (%s).", st->save_name, "Try a different name.");
        return -1;
    }
    Kel_Textlist_Destroy(r->comments);
    r->comments = comments;
    obj_attr_assignlist_prune(r->assignments, st->tables.rows);
    Nd_Selfdesc_Destroy(static_cast<NdT_Selfdesc *>(r->selfdesc));
    r->selfdesc = selfdesc;
    obj_attr_assignlist_comp_intended_value_modify(st->tables.assignments, r->assignments,
                                                   st->tables.rows);
    if (obj_deriv_mod_tfile_write(NDC_DERIV_MODEL_FILE_KIND, st->save_name, 1,
                                  reinterpret_cast<intptr_t>(&st->lock_flag),
                                  nd_file_model_data_write, r, Nd_File_Selfdesc_Write, 0) == -1) {
        error2("Unable to write derived model file (%s).", st->save_name, "Try a different name.");
        return -1;
    }
    /* What the file now holds goes into the caches, before the palettes
    ** are rebuilt from them. */
    nd_model_mdl_data_cache_elem_replace(st->save_name,
                                         static_cast<NdT_Model_Data *>(r->model_data));
    nd_model_keywords_cache_elem_replace(st->save_name, r->keywords);
    /* The lock goes with the model to its new name. */
    if (strcmp(st->model_name, st->save_name) != 0) {
        if (st->lock_flag && *st->model_name)
            Kel_Tfile_Unlock(NDC_DERIV_MODEL_FILE_KIND, st->model_name, &st->lock_flag);
        if (!st->lock_flag) Kel_Tfile_Lock(NDC_DERIV_MODEL_FILE_KIND, st->save_name, &st->lock_flag);
    }
    Kel_Str_Dyn_Replace(&st->model_name, st->save_name);
    st->changed = 0;
    r->new_file = 0;
    if (!st->selfdesc_db_current) Selfdesc_Database_Up_To_Date_Set(0);
    Hux_Dbox_Destroy(st->dbox);
    nt_browser_rebuild_set();
    return 1;
}

extern "C" int nt_node_edit_save(const char *model_name, void *edit_dbox_ptr) {
    auto *d = static_cast<HuxT_Dbox *>(edit_dbox_ptr);
    NtT_Model_Edit_State *st = Hux_Dbox_Is_Shown(d) ? state_of(d) : nullptr;
    if (!st || !model_name) return -1;
    st->dbox = d;
    Kel_Str_Dyn_Replace(&st->save_name, model_name);
    if (Kel_Tfile_Exists(NDC_MODEL_FILE_KIND, model_name) == 1) {
        error2("A base node model %s already exists", model_name,
               "Please specify a different model name.");
        return -1;
    }
    if (Kel_Tfile_Exists(NDC_DERIV_MODEL_FILE_KIND, model_name) != 1) st->selfdesc_db_current = 0;
    return nt_node_edit_save_model(st);
}

extern "C" void nt_node_edit_save_cancel(void *) {}

extern "C" int nt_node_edit_save_op(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_Model_Edit_State *st = state_of(d);
    if (!st) return -1;
    /* The assignments are checked against the rows afresh before the
    ** name is asked. */
    if (eds_intf_assignments_check(&st->tables, "is invalid.  Model is not saved") != 1) return -1;
    int packed = Hux_Dbox_Next_Point(d);
    HuxT_Point point{(short)(packed & 0xffff), (short)((packed >> 16) & 0xffff)};
    Hux_Tfile_Write_Protect_Dbox(NDC_DERIV_MODEL_FILE_KIND, st->model_name, nt_node_edit_save,
                                 nt_node_edit_save_cancel, st->deriv_mod->new_file, d, &point, 0);
    return 1;
}

extern "C" int nt_node_edit_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    NtT_Model_Edit_State *st = state_of(dbox);
    if (!st) return 1;
    /* The self-description palette edits the state's record: it goes first. */
    if (st->selfdesc && st->selfdesc->dbox)
        Hux_Dbox_Destroy(static_cast<HuxT_Dbox *>(st->selfdesc->dbox));
    Hux_Dbox_State_Set(dbox, nullptr);
    if (st->lock_flag) {
        if (!*st->model_name)
            Kel_Error_Print(4, KelS_Program_Name, "Edit lock set but file name is null.", nullptr,
                            nullptr);
        else
            Kel_Tfile_Unlock(NDC_DERIV_MODEL_FILE_KIND, st->model_name, &st->lock_flag);
    }
    cascade_store(NtI_Dmod_Dbox_Location, dbox);
    state_free(st);
    return 1;
}

/* Rename/Merge Attributes: the names in use are those of a network
** model's objects and a node model's, the parent's hidden attributes'
** and the interface's own. */
extern "C" int nt_node_edit_ids(HuxT_Control *ctl) {
    NtT_Model_Edit_State *st = state_of(Hux_Ctl_Owner(ctl));
    if (!st) return -1;
    KelT_Textlist *names = Kel_Textlist_Create();
    if (names) nt_attr_inst_attrs_names_get(7, names);
    const KelT_Ll_Desc *assigns = st->deriv_mod->assignments;
    for (int i = 0; names && assigns && i < assigns->count; i++) {
        auto *a = static_cast<const ObjT_Attr_Assign *>(assigns->items[i]);
        if (a->status == ObjC_Assign_Hidden) Kel_Textlist_Append_Unique(names, a->name);
    }
    return eds_intf_ids_open(&st->tables, names, nullptr, "Rename/Merge Attributes");
}

/* ========================================================================
** Opening
*/
extern "C" void nt_node_edit(const char *model_name, ObjT_Deriv_Mod *deriv_mod_ptr) {
    KEL_FN("nt_node_edit");
    bool derive = !model_name || !*model_name;
    auto *st = static_cast<NtT_Model_Edit_State *>(Kel_Catmem_Alloc(state_cat(), 0));
    if (!st) {
        if (derive) node_record_free(deriv_mod_ptr);
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.",
                        "Unable to create node model edit dialog.", nullptr);
        return;
    }
    st->model_name = text_dup(derive ? "" : model_name);
    st->selfdesc_db_current = 1;
    NdT_Model_Data parent{};
    char icons[3][OBJC_TEXT_SIZE] = {};
    int types = 0;
    ObjT_Deriv_Mod *r = nullptr;
    char title[KELC_TFILE_NAME_MAX + 64];
    if (derive) {
        if (!deriv_mod_ptr) {
            Kel_Error_Print(4, "Nd", "Tried to create derived model edit dialog",
                            "without specifying a model to edit.", "Operation aborted.");
            state_free(st);
            return;
        }
        r = st->deriv_mod = deriv_mod_ptr;
        types = nd_model_data_nd_types_supported(static_cast<NdT_Model_Data *>(r->model_data));
        if (parent_attrs_read(st, r, true) != 1) {
            error2("Could not load parent model (%s).", r->parent_name, "Operation aborted.");
            state_free(st);
            return;
        }
        if (selfdesc_read(r, r->parent_name) != 1) {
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
        if (obj_deriv_mod_tfile_read(NDC_DERIV_MODEL_FILE_KIND, model_name, 1,
                                     reinterpret_cast<intptr_t>(&st->lock_flag),
                                     nd_file_model_data_read, r, (void *)Nd_File_Selfdesc_Read,
                                     OBJC_DMOD_PART_PARENT) == -1) {
            error2("Unable to read derived node model (%s).", model_name, "Operation aborted.");
            state_free(st);
            return;
        }
        /* The record's own self-description comes from the chain below. */
        Nd_Selfdesc_Destroy(static_cast<NdT_Selfdesc *>(r->selfdesc));
        r->selfdesc = nullptr;
        if (nd_model_data_icon_names_get(r->parent_name, icons[0], icons[1], icons[2], nullptr,
                                         nullptr) != 1) {
            error2("Unable to read parent node model (%s).", model_name, "Operation aborted.");
            state_free(st);
            return;
        }
        if (parent_attrs_read(st, r, false) != 1) {
            error2("Unable to read parent node model (%s).", model_name, "Operation aborted.");
            state_free(st);
            return;
        }
        parent.fixed_icon = icons[0];
        parent.mobile_icon = icons[1];
        parent.sat_icon = icons[2];
        types = nd_model_data_nd_types_supported(&parent);
        if (!st->lock_flag) {
            Kel_Ring(1);
            char line[KELC_TFILE_NAME_MAX + 64];
            snprintf(line, sizeof line, "Derived model (%s) is read-only.", model_name);
            Hux_Msg(1, line, nullptr, nullptr);
        }
        if (selfdesc_read(r, model_name) != 1) {
            state_free(st);
            return;
        }
        snprintf(title, sizeof title, "Edit Derived Model: %s", model_name);
    }
    st->selfdesc = r->selfdesc ? Nd_Selfdesc_Copy(static_cast<NdT_Selfdesc *>(r->selfdesc))
                               : Nd_Selfdesc_Create();
    if (!r->model_data)
        r->model_data = Kel_Alloc_Memory(sizeof(NdT_Model_Data));
    auto *data = static_cast<NdT_Model_Data *>(r->model_data);
    if (!r->keywords) r->keywords = Kel_Textlist_Create();
    if (!st->selfdesc || !data || !r->keywords) {
        state_free(st);
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.",
                        "Unable to create node model edit dialog.", nullptr);
        return;
    }
    for (int i = 0; i < 5; i++)
        if (*data_field(data, i) && !**data_field(data, i)) {
            Kel_Free_Memory(*data_field(data, i));
            *data_field(data, i) = nullptr;
        }

    EdsT_Intf_Tables &t = st->tables;
    t.variant = EDSC_INTF_DERIVED;
    t.changed_set = nt_node_edit_changed_set;
    t.keywords = r->keywords;
    /* The rows and their assignments: the record's under the names the
    ** interface descriptions give. */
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
    t.doc_file = &data->doc_file;
    t.tooltip = &data->tooltip;
    t.doc_title = "Node Attributes";
    t.types_refusal = "At least one node type must be supported.";
    static const char *const labels[] = {"fixed", "mobile", "satellite"};
    static const char *const defaults[] = {"fixed_comm", "mobile_comm", "sat_comm"};
    for (int i = 0; i < 3; i++) {
        if (!(types & (1 << i))) continue;
        int row = t.type_count++;
        t.type_labels[row] = labels[i];
        t.default_icons[row] = defaults[i];
        t.type_slots[row] = data_field(data, i);
        if (!derive && !*data_field(data, i) && *icons[i]) t.saved_icons[row] = text_dup(icons[i]);
    }

    HuxT_Bbox rect = box(NtI_Dmod_Dbox_Location.x, NtI_Dmod_Dbox_Location.y, 560, 640);
    HuxT_Dbox *d = t.rows && t.assignments && r->assignments ? Hux_Dbox_Create(title, &rect, 17, st)
                                                              : nullptr;
    if (!d) {
        state_free(st);
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.",
                        "Unable to create node model edit dialog.", nullptr);
        return;
    }
    st->dbox = t.dbox = d;
    Hux_Dbox_Action_Set(d, 6, nt_node_edit_state_destroy);
    Hux_Dbox_Help_Card_Set(d, "derived_node_models");

    HuxT_Bbox b = box(10, 10, 100, 20);
    add(d, Hux_Ctl_Label_Create("Comments:", &b, 0, "Comments:"));
    b = box(10, 30, 380, 80);
    add(d, Hux_Ctl_Edit_Area_Create("comments", &b, 22, 2147483647, r->comments));
    HuxT_Control *doc = button(d, "Node Documentation", "Node Documentation", 400, 30, eds_intf_doc_op);
    if (doc)
        Hux_Ctl_Strings_Set(doc, "Node Documentation", "Set the online documentation for this node",
                            nullptr, nullptr);
    char parent_line[KELC_TFILE_NAME_MAX + 32];
    snprintf(parent_line, sizeof parent_line, "Parent Model: %s", r->parent_name ? r->parent_name : "");
    b = box(10, 120, 300, 20);
    add(d, Hux_Ctl_Label_Create("parent", &b, 0, parent_line));
    HuxT_Control *vp = button(d, "View Parent", "View Parent", 400, 120, nullptr);
    if (vp) Hux_Ctl_Data_Set(vp, r->parent_name);
    b = box(10, 150, 100, 20);
    add(d, Hux_Ctl_Label_Create("Keywords:", &b, 0, "Keywords:"));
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
    b = box(10, 280, 100, 20);
    add(d, Hux_Ctl_Label_Create("Attributes:", &b, 0, "Attributes:"));
    b = box(10, 300, 470, 140);
    HuxT_Control *at = Hux_Ctl_Table_Create("attrs", &b, 0, 0, t.rows ? t.rows->count : 0, 3,
                                            widths, eds_intf_attr_edit, eds_intf_attr_display,
                                            eds_intf_attr_convert, eds_intf_attr_store, nullptr);
    if (at) Hux_Ctl_Data_Set(at, &t);
    add(d, at);
    HuxT_Control *props = button(d, "edit_props", "Edit Properties", 10, 445, eds_intf_props_op);
    if (props) Hux_Ctl_Enable_Set(props, 0);
    b = box(10, 480, 100, 20);
    add(d, Hux_Ctl_Label_Create("Node Types:", &b, 0, "Node Types:"));
    b = box(10, 500, 470, 60);
    HuxT_Control *ty = Hux_Ctl_Table_Create("obj_types", &b, 4, 0, 3, 3, widths,
                                            eds_intf_objtype_edit, eds_intf_objtype_display,
                                            eds_intf_objtype_convert, eds_intf_objtype_store,
                                            nullptr);
    if (ty) Hux_Ctl_Data_Set(ty, &t);
    add(d, ty);
    button(d, "Self-description", "Self-description", 10, 570, nt_node_edit_selfdesc);
    button(d, "Rename/Merge Attributes", "Rename/Merge Attributes", 150, 570, nt_node_edit_ids);
    HuxT_Control *view = button(d, "View", "View", 10, 605, nt_node_edit_view_op);
    if (view && derive) Hux_Ctl_Enable_Set(view, 0);
    HuxT_Control *close = button(d, "Close", "Close", 150, 605, nt_node_edit_close_op);
    button(d, "Save...", "Save...", 290, 605, nt_node_edit_save_op);
    if (close) Hux_Dbox_Ctl_Default_Set(d, close);
    Hux_Dbox_Show(d);
    cascade_next(NtI_Dmod_Dbox_Location);
}
