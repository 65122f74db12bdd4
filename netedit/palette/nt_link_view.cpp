/*
** The link model description view: the model view (nt_model_view.cpp) on
** a link model, base (kind 50) or derived (kind 51), and the link family's
** record of what its model dialogs differ in, which the derived link model
** editor (nt_link_edit.cpp) shares.  Its self-description button opens the
** self-description dialog view-only on a copy of the view's, as often as
** pressed; each closes with the view.
*/
#include "nt_model_dbox.h"
#include "selfdesc_dbox.h"

using namespace nt_model_dbox;

namespace {

// Returns the address of the text, not the text itself, so shared code can replace the string in
// place. The order is a contract: indexes 0 to 3 follow the rows of link_types, then come doc_file
// and tooltip. Index 2, for example, gives the address of bus_icon, which belongs to the "bus"
// row. There is no bounds check, so i must stay within 0 to 5, matching the 6 given as data_fields
// in the record below.
char **link_data_field(void *data, int i) {
    auto *d = static_cast<NtT_Link_Model_Data *>(data);
    char **f[] = {&d->simplex_icon, &d->duplex_icon, &d->bus_icon,
                  &d->tap_icon,     &d->doc_file,    &d->tooltip};
    return f[i];
}

// The record's slots take void pointers because the node family's data has another type. Small
// adapters like this one restore the link type, so the slot's signature matches exactly without
// casting a function pointer.
void link_data_destroy(void *data) {
    nt_link_model_data_destroy(static_cast<NtT_Link_Model_Data *>(data));
}

// icons must have at least four rows, filled in the order of link_types: icons[1] receives the
// duplex name.
int link_icon_names(const char *name, char icons[][OBJC_TEXT_SIZE]) {
    return nt_link_model_data_icon_names_get(name, icons[0], icons[1], icons[2], icons[3], nullptr,
                                             nullptr);
}

void *link_selfdesc_create() { return Selfdesc_Base_Create(); }
// The caller owns the result and frees it with link_selfdesc_destroy. Null means that either the
// creation or the transfer failed.
void *link_selfdesc_copy(const void *s) {
    SelfdescT_Base *copy = Selfdesc_Base_Create();
    if (copy && Selfdesc_Base_Transfer(copy, static_cast<const SelfdescT_Base *>(s)) != 1) {
        // A copy whose transfer failed is freed here, since the caller gets only null and could
        // not release it.
        Selfdesc_Base_Destroy(copy);
        return nullptr;
    }
    return copy;
}
void link_selfdesc_destroy(void *s) { Selfdesc_Base_Destroy(static_cast<SelfdescT_Base *>(s)); }

/* A base link model from the link model depot. */
int link_base_take(const char *name, KelT_Textlist **comments, KelT_Textlist **keywords,
                   void **data, void **selfdesc) {
    void *found = nullptr;
    // Both the return code and the pointer must be good. On -1 the four outputs are left
    // unwritten, so the caller must not read them.
    if (yardep_obtain(YarI_Link_Model_Depot, name, &found) != 1 || !found) return -1;
    // The model was obtained from the depot and is not freed here. Comments, keywords and
    // self-description go out as copies that outlive this call.
    auto *model = static_cast<NtT_Link_Model *>(found);
    *comments = Kel_Textlist_Copy(model->comments);
    *keywords = Kel_Textlist_Copy(model->keywords);
    NtT_Link_Model_Data *d = nullptr;
    nt_link_model_data_get(name, &d);
    *data = d;
    *selfdesc = link_selfdesc_copy(model->selfdesc);
    return 1;
}

int link_data_cache_replace(const char *name, const void *data) {
    return nt_link_model_data_cache_elem_replace(name,
                                                 static_cast<const NtT_Link_Model_Data *>(data));
}

// Parallel to link_defaults and to the first four fields of link_data_field: row 1 is "duplex",
// "dup_pt_lk" and duplex_icon. A new type has to be added to all three, to link_icon_names and to
// the type count in the record.
const char *const link_types[] = {"simplex", "duplex", "bus", "bus tap"};
const char *const link_defaults[] = {"simp_pt_lk", "dup_pt_lk", "bus_lk", "bus_tap"};
const char *const link_edit_titles[] = {"Link Type", "Supported", "Palette Icon"};
const char *const link_view_titles[] = {"Link Type", "Palette Icon"};

} // namespace

extern "C" {
// Declared ahead because the record below stores their addresses. nt_link_edit_selfdesc is defined
// in nt_link_edit.cpp, and the C linkage here must agree with the definitions.
int nt_link_view_parent_op(HuxT_Control *ctl);
int nt_link_view_selfdesc(HuxT_Control *ctl);
int nt_link_edit_selfdesc(HuxT_Control *ctl);
int nt_link_view_doc(HuxT_Control *ctl);
}

// The initializers are positional and must follow the member order of NtT_Model_Kind. Many
// neighbours are plain strings, so two swapped texts would still compile. The extern declaration
// in the header gives this const object external linkage, which lets the link editor use it.
const NtT_Model_Kind nt_model_dbox::NtI_Link_Model_Kind = {
    NTC_LINK_MODEL_FILE_KIND,
    NTC_DERIV_LINK_MODEL_FILE_KIND,
    &NtI_Link_Dbox_Location,
    4,
    link_types,
    link_defaults,
    link_edit_titles,
    "At least one type must be supported.",
    6,
    link_data_field,
    link_data_destroy,
    link_icon_names,
    nt_link_model_data_file_read,
    nt_link_model_data_file_write,
    Selfdesc_File_Base_Read,
    nt_link_model_selfdesc_get,
    Selfdesc_File_Base_Write,
    link_selfdesc_create,
    link_selfdesc_copy,
    link_selfdesc_destroy,
    nullptr, /* its dialogs are dependants of the view or editor */
    link_base_take,
    nt_link_model_dmod_cache_clear,
    link_data_cache_replace,
    nt_link_model_keywords_cache_elem_replace,
    "A base link model %s already exists",
    "Unable to read derived link model (%s).",
    "Unable to read parent link model (%s).",
    "Unable to create derived link model.",
    "Unable to create link model edit dialog.",
    "Nt",
    "derived_link_models",
    "Link Types:",
    "Link Documentation",
    "Set the online documentation for this link",
    "link model view state",
    "link model edit state",
    "Link Model Description: %s",
    "nt_link_model_desc",
    "View the online documentation for this link",
    "Supported Link Types:",
    link_view_titles,
    "Unable to create link model view dialog.",
    "Unable to create link model view dialog box.",
    "Could not load link model (%s).",
    "Could not read info from link model (%s).",
    "Could not load parent base link model (%s).",
    "Could not load parent derived link model (%s).",
    nt_link_view_parent_op,
    nt_link_view_selfdesc,
    nt_link_edit_selfdesc,
    nt_link_view_doc,
    nt_link_edit_changed_set,
    nt_link_view,
    nt_link_edit,
    nt_link_model_attrs_get,
    "Link Attributes",
    EDSC_INTF_VALUE_WITH_STATUS | EDSC_INTF_PACKET_FORMATS_KEEP,
};

/* ========================================================================
** The dialog's procedures
*/
/* View-only with the priority shown, on the dialog's own copy: several may
** be open, each a dependant of the view. */
extern "C" int nt_link_view_selfdesc(HuxT_Control *ctl) {
    HuxT_Dbox *view = Hux_Ctl_Owner(ctl);
    NtT_Model_View_State *st = view_state(view);
    if (!st) return -1;
    // With no update procedure or client state, nothing is handed back to the view. The parent
    // name is null too, because Inherit is not among the options, unlike in nt_link_edit_selfdesc.
    HuxT_Dbox *d = Selfdesc_Dbox_Selfdesc_Editdbox_Open(
        st->model_name, nullptr, nullptr, nullptr, nullptr,
        static_cast<SelfdescT_Base *>(st->selfdesc), nullptr,
        SELFDESCC_VIEW_ONLY | SELFDESCC_PRIORITY);
    if (!d) return -1;
    Hux_Dbox_Depend_Register(d, view);
    return 1;
}

extern "C" int nt_link_view_doc(HuxT_Control *ctl) { return view_doc(ctl); }

// The shared procedure needs the family's record as well as the control, which a control procedure
// cannot receive, so this wrapper supplies it.
extern "C" int nt_link_view_parent_op(HuxT_Control *ctl) {
    return view_parent_op(NtI_Link_Model_Kind, ctl);
}

extern "C" int nt_link_view_op(HuxT_Control *ctl) { return view_icon_op(NtI_Link_Model_Kind, ctl); }

// Also the record's view entry, through which code that knows only the family can open a link view
// by model name.
extern "C" int nt_link_view(const char *model_name) {
    KEL_FN("nt_link_view");
    return view_open(NtI_Link_Model_Kind, model_name);
}
