/*
** The node model description view: the model view (nt_model_view.cpp) on
** a node model, base (kind 6) or derived (kind 49), and the node family's
** record of what its model dialogs differ in, which the derived node model
** editor (nt_node_edit.cpp) shares.  Its self-description button opens the
** node editor's palette, view-only, once per view.
*/
#include "nt_model_dbox.h"

using namespace nt_model_dbox;

namespace {

// Gives the address of the string slot, not the string, so one routine can both read and replace a
// field by number. The index is not checked: it must be 0 to 4, and the 5 that stands before this
// function in the record below has to match this array. Slots 0 to 2 are the icons in the order of
// node_types, so index 2 is both "satellite" and sat_icon.
char **node_data_field(void *data, int i) {
    auto *d = static_cast<NdT_Model_Data *>(data);
    char **f[] = {&d->fixed_icon, &d->mobile_icon, &d->sat_icon, &d->doc_file, &d->tooltip};
    return f[i];
}

void node_data_destroy(void *data) { nd_model_data_destroy(static_cast<NdT_Model_Data *>(data)); }

// Fills rows 0 to 2 of icons, so the caller must pass at least three rows of OBJC_TEXT_SIZE
// characters.
int node_icon_names(const char *name, char icons[][OBJC_TEXT_SIZE]) {
    return nd_model_data_icon_names_get(name, icons[0], icons[1], icons[2], nullptr, nullptr);
}

void *node_selfdesc_create() { return Nd_Selfdesc_Create(); }
// A null source gives a new record, so an editor starting from a model without a self-description
// still has one to work on.
void *node_selfdesc_copy(const void *s) {
    return s ? Nd_Selfdesc_Copy(static_cast<const NdT_Selfdesc *>(s)) : Nd_Selfdesc_Create();
}
void node_selfdesc_destroy(void *s) { Nd_Selfdesc_Destroy(static_cast<NdT_Selfdesc *>(s)); }
/* The palette shows the record: it goes before the record does. */
void node_selfdesc_close(void *s) {
    // Without a record, or with one whose palette is not open, there is nothing to close.
    auto *sd = static_cast<NdT_Selfdesc *>(s);
    if (sd && sd->dbox) Hux_Dbox_Destroy(static_cast<HuxT_Dbox *>(sd->dbox));
}

/* A base node model from the node model depot. */
int node_base_take(const char *name, KelT_Textlist **comments, KelT_Textlist **keywords,
                   void **data, void **selfdesc) {
    // A return of 1 with no model found counts as a failure too. The four outputs are not written
    // in that case, so the caller may read them only after a return of 1.
    void *found = nullptr;
    if (yardep_obtain(YarI_Node_Model_Depot, name, &found) != 1 || !found) return -1;
    // The comments, keywords and self-description go out as copies, so the caller can change or
    // free its own without touching the depot's model.
    auto *model = static_cast<NdT_Model *>(found);
    *comments = Kel_Textlist_Copy(model->comments);
    *keywords = Kel_Textlist_Copy(model->keywords);
    // The data comes by name from a second call; d starts as null, so null is handed on if that
    // call stores nothing.
    NdT_Model_Data *d = nullptr;
    nd_model_mdl_data_get(name, &d);
    *data = d;
    *selfdesc = model->selfdesc ? Nd_Selfdesc_Copy(static_cast<NdT_Selfdesc *>(model->selfdesc))
                                : nullptr;
    return 1;
}

int node_data_cache_replace(const char *name, const void *data) {
    return nd_model_mdl_data_cache_elem_replace(name, static_cast<const NdT_Model_Data *>(data));
}

// This table and node_defaults run in parallel: entry 1 pairs "mobile" with "mobile_comm". The 3
// in the record below is the length of both, so a new type needs an entry in each, a new count and
// an icon slot in node_data_field.
const char *const node_types[] = {"fixed", "mobile", "satellite"};
const char *const node_defaults[] = {"fixed_comm", "mobile_comm", "sat_comm"};
const char *const node_view_titles[] = {"Node Type", "Default Icon"};

} // namespace

extern "C" {
// The record below stores the addresses of these procedures, so they must be declared before it,
// with the same C linkage as their definitions.
int nt_node_view_parent_op(HuxT_Control *ctl);
int nt_node_view_selfdesc(HuxT_Control *ctl);
int nt_node_edit_selfdesc(HuxT_Control *ctl);
int nt_node_view_doc(HuxT_Control *ctl);
}

// The values are matched to the members of NtT_Model_Kind by position alone. A member added or
// moved in that type needs the same change here, and two neighbours of one type, such as two
// messages, can be swapped without a compile error.
const NtT_Model_Kind nt_model_dbox::NtI_Node_Model_Kind = {
    NDC_MODEL_FILE_KIND,
    NDC_DERIV_MODEL_FILE_KIND,
    &NtI_Dmod_Dbox_Location,
    3,
    node_types,
    node_defaults,
    nullptr, /* the interface tables' own titles */
    "At least one node type must be supported.",
    5,
    node_data_field,
    node_data_destroy,
    node_icon_names,
    nd_file_model_data_read,
    nd_file_model_data_write,
    Nd_File_Selfdesc_Read,
    Nd_Model_Selfdesc_Get,
    Nd_File_Selfdesc_Write,
    node_selfdesc_create,
    node_selfdesc_copy,
    node_selfdesc_destroy,
    node_selfdesc_close,
    node_base_take,
    nd_model_dmod_cache_clear,
    node_data_cache_replace,
    nd_model_keywords_cache_elem_replace,
    "A base node model %s already exists",
    "Unable to read derived node model (%s).",
    "Unable to read parent node model (%s).",
    "Unable to create derived node model.",
    "Unable to create node model edit dialog.",
    "Nd",
    "derived_node_models",
    "Node Types:",
    "Node Documentation",
    "Set the online documentation for this node",
    "node model view state",
    "node model edit state",
    "Node Model Description: %s",
    "nt_node_model_desc",
    "View the online documentation for this node",
    "Supported Node Types:",
    node_view_titles,
    "Unable to create node model view dialog.",
    "Unable to create node model view dialog.",
    "Could not load node model (%s).",
    "Could not load base node model (%s).",
    "Could not load parent base node model (%s).",
    "Could not load parent derived node model (%s).",
    nt_node_view_parent_op,
    nt_node_view_selfdesc,
    nt_node_edit_selfdesc,
    nt_node_view_doc,
    nt_node_edit_changed_set,
    nt_node_view,
    nt_node_edit,
    nd_model_attrs_get,
    "Node Attributes",
    0, /* the table's rules alone */
};

/* ========================================================================
** The dialog's procedures
*/
/* A view-only palette has no OK: nothing to take back. */
extern "C" void nt_node_view_selfdesc_update(NdT_Selfdesc *, void *, int, void *) {}

// The palette gets the address of the view's own slot, so the record it works on stays reachable
// from the view state. Unlike the editor, the view passes no model record and no update data,
// since its update procedure ignores both.
extern "C" int nt_node_view_selfdesc(HuxT_Control *ctl) {
    NtT_Model_View_State *st = view_state(Hux_Ctl_Owner(ctl));
    if (!st) return -1;
    return node_selfdesc_open(reinterpret_cast<NdT_Selfdesc **>(&st->selfdesc), nullptr,
                              nt_node_view_selfdesc_update, st->model_name, 1, nullptr);
}

extern "C" int nt_node_view_doc(HuxT_Control *ctl) { return view_doc(ctl); }

// A control procedure receives only its control, so this function adds the node family's record
// that the shared routine needs.
extern "C" int nt_node_view_parent_op(HuxT_Control *ctl) {
    return view_parent_op(NtI_Node_Model_Kind, ctl);
}

extern "C" int nt_node_view_op(HuxT_Control *ctl) { return view_icon_op(NtI_Node_Model_Kind, ctl); }

extern "C" int nt_node_view(const char *model_name) {
    KEL_FN("nt_node_view");
    return view_open(NtI_Node_Model_Kind, model_name);
}
