/*
** The node selection dialog of the transceiver assignment: for a link end
** that is a subnet, the user picks the node of the subnet whose
** transceivers the link takes.
*/
#include <assert.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "nt_int.h"
#include "nt_links_util.h"

namespace {

using ntlinks::site_of;

} // namespace

/* ------------------------------------------------------------------------
** The node selection dialog
*/
namespace {

/* The nodes below a subnet as pop-up items ("NONE" when it has none). */
KelT_Textlist *node_items(NtT_Site *subnet, const char *subnet_name) {
    KelT_Textlist *items = Kel_Textlist_Create();
    if (!items) return nullptr;
    nt_tree_child_names_get(NtI_Model_Ptr, subnet, items, 1, subnet_name);
    nt_object_name_list_sort(items);
    // The placeholder goes in after the sort and keeps the list from being empty. chosen_node
    // knows it by its text and answers -1, so the two spellings must match.
    if (items->count == 0) Kel_Textlist_Append(items, "NONE");
    return items;
}

// Rows are 34 units apart and 24 high: row 0 spans 10 to 34, row 1 spans 44 to 68. Returns the
// row's lower edge, from which the caller places the buttons. The popup string is the key by which
// chosen_node finds the control again.
int row_add(HuxT_Dbox *d, int row, const char *label, const char *popup, KelT_Textlist *items) {
    int top = 10 + 34 * row;
    HuxT_Bbox lrect = {10, top, 90, top + 24}, prect = {100, top, 260, top + 24};
    const char *l = label ? label : "";
    HuxT_Control *lc = Hux_Ctl_Label_Create(l, &lrect, 0, l);
    if (lc && Hux_Dbox_Ctl_Add(d, lc) != 1) lc = nullptr;
    HuxT_Control *pc = Hux_Ctl_Popup_Menu_Create(popup, &prect, 0, items, 0, 10);
    if (pc) Hux_Dbox_Ctl_Add(d, pc);
    return top + 24;
}

/* The state of the dialog of a button: set at opening, cleared only by the
** dialog's destroy action, so a button always finds it. */
NtT_Trx_Node_Dbox_State *dbox_state(HuxT_Control *ctl) {
    auto *st = static_cast<NtT_Trx_Node_Dbox_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
    assert(st);
    return st;
}

/* The link of the dialog, when it is still in the installed model. */
NtT_Link *dbox_link(const NtT_Trx_Node_Dbox_State *st) {
    // The stored link pointer may be stale, so it is only compared here, never followed. The model
    // is checked first because an id means something only within its own model.
    if (!st || st->model != NtI_Model_Ptr || !NtI_Model_Ptr) return nullptr;
    NtT_Link *link = nt_link_id_to_ptr(NtI_Model_Ptr, st->link_id);
    // An id that now leads to another link object counts as gone too.
    return link == st->link ? link : nullptr;
}

/* The node an end's pop-up names: its id (-1 for none) and the chosen
** item, the end's prefix. */
int chosen_node(HuxT_Dbox *d, const char *popup, const KelT_Textlist *items, int subnet_id,
                std::string *item_out) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(d, popup);
    // The control's data carries the item index in the pointer value itself. Without a control,
    // index 0 picks the first item. The index refers to the sorted list given to the pop-up, so
    // that list must keep its order while the dialog is up.
    int index = c ? static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c))) : 0;
    const char *item = Kel_Textlist_Line_Get(items, index);
    *item_out = item ? item : "";
    // item_out is already filled at this point, so the setter receives the text "NONE" together
    // with the id -1.
    if (!item || Kel_String_Equal(item, "NONE")) return -1;
    char below[OBJC_TEXT_SIZE];
    Kel_Str_Tail_Field(item, ".", below, sizeof below);
    NtT_Site *site = nullptr;
    // The search is made under subnet_id with the item's tail field, while item_out keeps the
    // whole item. A failed search tells the user and also gives -1.
    if (nt_site_find_by_name(NtI_Model_Ptr, subnet_id, below, &site) == -1 || !site) {
        std::string line = std::string("Verify that subnet and node names (like ") + item + ")";
        Hux_Msg(3, "Unable to determine node to which link is connected.", line.c_str(),
                "are valid in your model.");
        return -1;
    }
    return site->id;
}

/* Ends the dialog: the link's hook goes, the tool restarts when asked. */
void dbox_end(HuxT_Control *ctl, NtT_Trx_Node_Dbox_State *st) {
    NtT_Link *link = dbox_link(st);
    if (link) {
        link->close_proc = nullptr;
        link->close_dbox = nullptr;
    }
    // Read before the destroy below, whose action frees st.
    bool restart = (st->options & 1) != 0;
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    if (restart) nt_link_create_restart();
    Hux_Dbox_Destroy(d);
}

} // namespace

// Takes over setter_options: it is freed here when the opening fails, otherwise by the destroy
// action. The setter may use it but must not free it. The dialog's outcome arrives later through
// the button procedures, not on return.
extern "C" void nt_link_trx_node_dbox_open(NtT_Link *link_ptr, int a_is_subnet, int site_a,
                                           const char *label_a, const char *subnet_a_name,
                                           int b_is_subnet, int site_b, const char *label_b,
                                           const char *subnet_b_name, NtT_End_Setter setter,
                                           int *setter_options, int options) {
    KEL_FN("nt_link_trx_node_dbox_open");
    auto *st =
        static_cast<NtT_Trx_Node_Dbox_State *>(Kel_Alloc_Memory(sizeof(NtT_Trx_Node_Dbox_State)));
    assert(link_ptr && setter); /* nt_link_trx_nodes_choose passes both */
    if (!st) {
        Kel_Free_Memory(st);
        Kel_Free_Memory(setter_options);
        return;
    }
    st->link = link_ptr;
    st->site_a_id = site_a;
    st->site_b_id = site_b;
    st->setter = setter;
    st->setter_options = setter_options;
    st->options = options;
    st->link_id = link_ptr->id;
    st->model = NtI_Model_Ptr;
    if (a_is_subnet) st->names_a = node_items(site_of(site_a), subnet_a_name);
    if (b_is_subnet) st->names_b = node_items(site_of(site_b), subnet_b_name);
    // The dialog appears near the subnet being asked about; when both ends are subnets, end b
    // decides.
    NtT_Site *ref = site_of(b_is_subnet ? site_b : site_a);
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    HuxT_Point pos = {0, 0};
    if (ref && sub && sub->subnet_data) {
        double x = 0, y = 0;
        obj_attr_get(nullptr, ref->attr_obj, "x position", &x);
        obj_attr_get(nullptr, ref->attr_obj, "y position", &y);
        nt_unit_to_virtual(sub->subnet_data, x, y, &pos);
    }
    // Offset by 10 from the site's position; without a site or subnet data, pos stays at 0, 0 and
    // the corner is 10, 10.
    HuxT_Bbox rect = {pos.x + 10, pos.y + 10, pos.x + 10, pos.y + 10};
    const char *title = a_is_subnet && b_is_subnet ? "Select Nodes" : "Select Node";
    HuxT_Dbox *d = Hux_Dbox_Create(title, &rect, 0x815, st);
    if (!d) {
        // No dialog exists yet to run the destroy action, so everything the state owns is released
        // by hand.
        Kel_Textlist_Destroy(st->names_a);
        Kel_Textlist_Destroy(st->names_b);
        Kel_Free_Memory(st->setter_options);
        Kel_Free_Memory(st);
        return;
    }
    // From here on the dialog's destruction releases the state, the name lists and the setter
    // options.
    Hux_Dbox_Action_Set(d, 6, nt_link_trx_node_dbox_state_destroy);
    int row = 0, bottom = 10;
    // Rows are handed out only to subnet ends, so a lone end b takes row 0.
    if (a_is_subnet) bottom = row_add(d, row++, label_a, "site_a_popup", st->names_a);
    if (b_is_subnet) bottom = row_add(d, row++, label_b, "site_b_popup", st->names_b);
    // With one row bottom is 34 and the buttons span 44 to 68; with two it is 68 and they span 78
    // to 102.
    HuxT_Bbox ok_rect = {180, bottom + 10, 260, bottom + 34};
    HuxT_Bbox cancel_rect = {90, bottom + 10, 170, bottom + 34};
    HuxT_Control *ok =
        Hux_Ctl_Button_Create("OK", &ok_rect, 0, "OK", nt_link_trx_node_dbox_ok_proc);
    if (ok && Hux_Dbox_Ctl_Add(d, ok) == 1) Hux_Dbox_Ctl_Default_Set(d, ok);
    HuxT_Control *cancel = Hux_Ctl_Button_Create("Cancel", &cancel_rect, 0, "Cancel",
                                                 nt_link_trx_node_dbox_cancel_proc);
    if (cancel) Hux_Dbox_Ctl_Add(d, cancel);
    // Both fields are set together: nt_link_trx_link_delete finds the dialog to close through
    // close_dbox.
    link_ptr->close_proc = nt_link_trx_link_delete;
    link_ptr->close_dbox = d;
    Hux_Dbox_Show(d);
}

// If the link has gone, the setter is skipped, but the dialog still closes and the restart option
// still applies.
extern "C" int nt_link_trx_node_dbox_ok_proc(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_link_trx_node_dbox_ok_proc");
    NtT_Trx_Node_Dbox_State *st = dbox_state(ctl_ptr);
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl_ptr);
    NtT_Link *link = dbox_link(st);
    if (link) {
        // An end that is no subnet has no name list: it keeps the site id given at opening and
        // passes a null prefix.
        int a = st->site_a_id, b = st->site_b_id;
        std::string item_a, item_b;
        if (st->names_a) a = chosen_node(d, "site_a_popup", st->names_a, st->site_a_id, &item_a);
        if (st->names_b) b = chosen_node(d, "site_b_popup", st->names_b, st->site_b_id, &item_b);
        st->setter(link, a, b, st->names_a ? item_a.c_str() : nullptr,
                   st->names_b ? item_b.c_str() : nullptr, st->setter_options);
    }
    dbox_end(ctl_ptr, st);
    return 0;
}

// Ends the dialog without calling the setter, so the link gets no node from it; a requested
// restart still happens.
extern "C" int nt_link_trx_node_dbox_cancel_proc(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_link_trx_node_dbox_cancel_proc");
    dbox_end(ctl_ptr, dbox_state(ctl_ptr));
    return 0;
}

extern "C" int nt_link_trx_node_dbox_state_destroy(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *) {
    KEL_FN("nt_link_trx_node_dbox_state_destroy");
    auto *st =
        dbox_ptr ? static_cast<NtT_Trx_Node_Dbox_State *>(Hux_Dbox_State_Get(dbox_ptr)) : nullptr;
    if (!st) return 1;
    /* A link still pointing its hook at this dialog lets go of it. */
    NtT_Link *link = dbox_link(st);
    if (link && link->close_dbox == dbox_ptr) {
        link->close_proc = nullptr;
        link->close_dbox = nullptr;
    }
    Kel_Free_Memory(st->setter_options);
    Kel_Textlist_Destroy(st->names_a);
    Kel_Textlist_Destroy(st->names_b);
    Kel_Free_Memory(st);
    // A further call for the same dialog then finds no state and returns early instead of freeing
    // twice.
    Hux_Dbox_State_Set(dbox_ptr, nullptr);
    return 1;
}

extern "C" void nt_link_trx_link_delete(NtT_Link *link) {
    KEL_FN("nt_link_trx_link_delete");
    if (!link) return;
    auto *d = static_cast<HuxT_Dbox *>(link->close_dbox);
    // The hook is cleared before the destroy, so the destroy action finds close_dbox no longer
    // naming its dialog and leaves the link alone.
    link->close_proc = nullptr;
    link->close_dbox = nullptr;
    if (d) Hux_Dbox_Destroy(d);
}
