/*
** The topology import dialog: the binding of the platform's import library
** (loaded at every opening from the program directory), the dialog that
** gathers the submap, the LAN aggregation, the layer-2 repair limits and
** the alias scripts and question and answer databases of the run,
** prefilled from the scenario's import settings, the connection notice
** and the connection help.  Its OK hands over to the core
** (nt_import_topo.cpp).
*/
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "jor.h"
#include "nt_import_int.h"
#include "varlu.h"

namespace {

// Title under which nt_import_init reports load failures.
const char *const kPackage = "Topology Import";
// Indexed by the platform: type 1 takes the second name, every other value the first.
// nt_import_init strips the extension and builds the file name from what is left.
const char *const kLibraries[2] = {"varlu.dll", "pelso.dll"};
// The position is the aggregation value: it is compared with the scenario's setting when the popup
// is made, and tree_left and llm_popup_action work with the bare numbers 0 to 2. Reordering the
// texts would change what those numbers select.
const char *const kLlmItems[3] = {"None", "Segment Level", "Subnet Level"};
// Hiding is done by position only, so the moved controls still exist, keep their values and can
// still be found by name.
const int kAdvancedShiftX = 5000; /* the advanced controls to the right while hidden */
const int kAdvancedShiftY = 165;  /* the buttons up, and the dialog shorter */
const char *const kFaqUrl = "https://support.example.com/faq/query?topic=importing";

// The memory category is registered at the first call and kept in a static, so reopening the
// dialog reuses it; a failed registration is tried again at the next call.
KelT_Catmem_Desc *interface_category() {
    static KelT_Catmem_Desc *cat = nullptr;
    if (!cat) cat = Kel_Catmem_Register("import interface", sizeof(VlimportT_Interface_Funcs));
    return cat;
}

// The library's procedures are stored as plain void pointers, and the caller names the signature
// as T. Nothing checks that T belongs to the slot, so the proc type and the field must be changed
// together.
template <typename T> T entry(const VlimportT_Interface_Funcs *f, void *slot) {
    (void)f;
    return reinterpret_cast<T>(slot);
}

// A check box carries its value in the data pointer itself, not behind it, so the pointer is
// converted to a number and not followed. A control that could not be made counts as unchecked.
int check_value(HuxT_Control *c) {
    return c ? static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c))) : 0;
}

// Accepts null because a control that failed to be created is kept as null in the dialog's state;
// any nonzero value is brought to 1.
void enable(HuxT_Control *c, int on) {
    if (c) Hux_Ctl_Enable_Set(c, on ? 1 : 0);
}

/* The window's dialog bounds made to hold its controls, its corner kept. */
void bounds_fit(HuxT_Dbox *d, int margin) {
    HuxT_Bbox r{};
    Hux_Dbox_Bounds_Get(d, &r);
    // The far corner is the near corner plus the content size and the margin: with a corner at 50,
    // content 400 wide and a margin of 20, x2 becomes 470.
    int w = 0, h = 0;
    Hux_Dbox_Content_Area_Get(d, &w, &h);
    r.x2 = r.x1 + w + margin;
    r.y2 = r.y1 + h + margin;
    Hux_Dbox_Bounds_Set(d, &r);
}

// Takes over the control: one that the dialog refuses is destroyed here and null is returned, so a
// caller holds either a control that the dialog has or nothing.
HuxT_Control *add(HuxT_Dbox *d, HuxT_Control *c) {
    if (c && Hux_Dbox_Ctl_Add(d, c) != 1) {
        Hux_Ctl_Destroy(c);
        return nullptr;
    }
    return c;
}

// The initial value is brought to 0 or 1. With a null proc the box only holds its value, as the
// icons box does, and that value has to be read from the control later.
HuxT_Control *check_create(HuxT_Dbox *d, const char *name, HuxT_Bbox r, const char *label,
                           int value, HuxT_Ctl_Proc proc) {
    HuxT_Control *c = add(d, Hux_Ctl_Checkbox_Create(name, &r, 0, label, value ? 1 : 0));
    if (c && proc) Hux_Ctl_Action_Set(c, 0, proc);
    return c;
}

// The action is given at creation, unlike the check box, whose action is set afterwards.
HuxT_Control *button_create(HuxT_Dbox *d, const char *name, HuxT_Bbox r, const char *label,
                            HuxT_Ctl_Proc proc) {
    return add(d, Hux_Ctl_Button_Create(name, &r, 0, label, proc));
}

/* ------------------------------------------------------------------------
** The tree of submaps
*/
void node_state_destroy(void *state) {
    // Given to each tree node as its destroy procedure, and also called directly by
    // tree_node_create while no node owns the state yet. The identifier goes first, since it is
    // reached through the state.
    auto *ns = static_cast<NtT_Import_Node_State *>(state);
    if (!ns) return;
    Kel_Free_Memory(ns->identifier);
    Kel_Free_Memory(ns);
}

NtT_Import_Node_State *node_state_create() {
    return static_cast<NtT_Import_Node_State *>(Kel_Alloc_Memory(sizeof(NtT_Import_Node_State)));
}

void tree_left(HuxT_Control *parent_ctl_ptr, HuxT_Tree_Node *node_ptr);

// Makes one node without its children. The node state holds its own copy of the element's
// identifier, which must outlive the element: the callers destroy the library's tree as soon as
// the dialog's tree is built. Returns null when the state, the identifier copy or the node cannot
// be made, with nothing left allocated.
HuxT_Tree_Node *tree_node_create(VlimportT_Tree_Element *element) {
    const char *icon_name = element->icon_name && *element->icon_name ? element->icon_name : "";
    // The icon is chosen in three steps: the one the element names, then the registered "subnet"
    // icon, then a "subnet" icon registered here at 16 by 16. An element with no icon name or an
    // empty one starts at the second step.
    HuxT_Icon *icon = *icon_name ? Hux_Find_Icon(icon_name, 0) : nullptr;
    if (!icon) icon = Hux_Find_Icon("subnet", 0);
    if (!icon) icon = Hux_Icon_Register("subnet", 16, 16);
    NtT_Import_Node_State *ns = node_state_create();
    if (!ns) return nullptr;
    // Must be cleared before the replace below, which is handed the address of this pointer, and
    // before node_state_destroy, which frees whatever it holds.
    ns->identifier = nullptr;
    if (Kel_Str_Dyn_Replace(&ns->identifier, element->identifier ? element->identifier : "") != 1) {
        node_state_destroy(ns);
        return nullptr;
    }
    HuxT_Tree_Node *node =
        Hux_Tree_Node_Create(element->name ? element->name : "", tree_left, nullptr, nullptr,
                             nullptr, nullptr, node_state_destroy, icon, icon, ns, 4);
    // The node takes over the state only when it was made; otherwise the state is still owned
    // here.
    if (!node) node_state_destroy(ns);
    return node;
}

int order_case_insens(HuxT_Tree_Node *a, HuxT_Tree_Node *b) {
    return Hux_Tree_Node_Text_Order_Case_Insens(a, b);
}

/* The depth of the library's tree is the server's: walked with a list of
** pending elements, not by recursion. */
HuxT_Tree_Node *tree_from_vlimport(VlimportT_Tree_Element *root_ptr) {
    if (!root_ptr) return nullptr;
    HuxT_Tree_Node *root = tree_node_create(root_ptr);
    if (!root) return nullptr;
    struct Pending {
        VlimportT_Tree_Element *element;
        HuxT_Tree_Node *node;
    };
    std::vector<Pending> pending{{root_ptr, root}};
    // Elements are taken from the end of the list, so the last child is expanded first. The
    // visiting order does not show in the result, because each child is inserted in the text order
    // of its siblings, ignoring case.
    while (!pending.empty()) {
        Pending p = pending.back();
        pending.pop_back();
        for (int i = 0; p.element->children && i < p.element->children->count; i++) {
            auto *child = static_cast<VlimportT_Tree_Element *>(Kel_Ll_Position_N(p.element->children, i));
            if (!child) continue;
            HuxT_Tree_Node *n = tree_node_create(child);
            // A child whose node cannot be made is left out together with everything below it,
            // since it is not put on the pending list; the rest of the tree is still built.
            if (!n) continue;
            Hux_Tree_Node_Child_Ordered_Add(p.node, n, order_case_insens);
            pending.push_back({child, n});
        }
    }
    return root;
}

/* The library's tree of the server, or the element "NONE" when it gives
** none (*failed then 1); null when not even that can be made. */
VlimportT_Tree_Element *submap_tree_get(VlimportT_Interface_Funcs *f, const char *server,
                                        int *failed) {
    // The caller owns the returned elements and has to give them back through the library's
    // tree_element_destroy, whether they came from the server or are the stand-alone "NONE"
    // element, which the library also allocates.
    auto tree = entry<VlimportT_Submap_Name_Tree_Proc>(f, f->submap_name_tree);
    VlimportT_Tree_Element *root = tree(server ? server : "");
    *failed = root == nullptr;
    if (!root) {
        root = entry<VlimportT_Tree_Element_Create_Proc>(f, f->tree_element_create)();
        if (root) {
            Kel_Str_Dyn_Replace(&root->name, "NONE");
            Kel_Str_Dyn_Replace(&root->icon_name, "subnet");
        }
    }
    return root;
}

/* ------------------------------------------------------------------------
** Enabling rules
*/
int llm_popup_action(HuxT_Control *ctl);
int l2_fix_op(HuxT_Control *ctl);

// Also called by l2_fix_op with the check box itself, to bring the field back in line when the
// repair option is switched on.
int l2_nodes_op(HuxT_Control *ctl) {
    NtT_Import_Local_State *st = nt_import_local_state(Hux_Ctl_Owner(ctl));
    if (st) enable(st->hub_field, check_value(ctl));
    return 1;
}

int l2_segs_op(HuxT_Control *ctl) {
    NtT_Import_Local_State *st = nt_import_local_state(Hux_Ctl_Owner(ctl));
    if (st) enable(st->switch_field, check_value(ctl));
    return 1;
}

// The repair box governs two check boxes, and each of those governs a number field. Switching it
// on therefore reapplies the inner rules instead of enabling all four: with the hub box checked
// and the switch box not, only the hub field opens. Switching it off closes the fields whatever
// the inner boxes say, and their values stay.
int l2_fix_op(HuxT_Control *ctl) {
    NtT_Import_Local_State *st = nt_import_local_state(Hux_Ctl_Owner(ctl));
    if (!st) return 1;
    const int on = check_value(ctl);
    enable(st->hub_check, on);
    enable(st->switch_check, on);
    if (on) {
        if (st->hub_check) l2_nodes_op(st->hub_check);
        if (st->switch_check) l2_segs_op(st->switch_check);
    } else {
        enable(st->hub_field, 0);
        enable(st->switch_field, 0);
    }
    return 1;
}

// Aggregation 2, "Subnet Level", closes all five repair controls. With 0 or 1 the repair box is
// opened and l2_fix_op works out the rest from its value, so earlier choices come back as they
// were.
int llm_popup_action(HuxT_Control *ctl) {
    NtT_Import_Local_State *st = nt_import_local_state(Hux_Ctl_Owner(ctl));
    if (!st) return 1;
    if (Hux_Ctl_Popup_Current_Get(ctl) == 2) {
        for (HuxT_Control *c :
             {st->repair_check, st->hub_check, st->switch_check, st->hub_field, st->switch_field})
            enable(c, 0);
    } else {
        enable(st->repair_check, 1);
        if (st->repair_check) l2_fix_op(st->repair_check);
    }
    return 1;
}

// Sets the aggregation popup from the depth of the node. A child of the root has one ancestor and
// gives 3 - 1 = 2, "Subnet Level"; the next level gives 1, "Segment Level"; the third gives 0,
// "None". The root itself and nodes deeper than the third level leave the popup as it is.
void tree_left(HuxT_Control *parent_ctl_ptr, HuxT_Tree_Node *node_ptr) {
    int ancestors = 0;
    for (HuxT_Tree_Node *n = Hux_Tree_Node_Parent_Get(node_ptr); n; n = Hux_Tree_Node_Parent_Get(n))
        ancestors++;
    HuxT_Dbox *d = parent_ctl_ptr ? Hux_Ctl_Owner(parent_ctl_ptr) : nullptr;
    HuxT_Control *llm = d ? Hux_Dbox_Ctl_Get(d, "p_llm") : nullptr;
    if (!llm || ancestors < 1 || ancestors > 3) return;
    Hux_Ctl_Data_Set(llm, reinterpret_cast<void *>(static_cast<intptr_t>(3 - ancestors)));
    // Called directly so that the repair controls follow the value just set by the program.
    llm_popup_action(llm);
}

/* A use-all check box: its value is the flag, and a set flag disables the
** button that chooses by name. */
int use_all_toggle(HuxT_Control *ctl, bool aliases) {
    NtT_Import_Local_State *st = nt_import_local_state(Hux_Ctl_Owner(ctl));
    if (!st) return 1;
    // A reference into the dialog's state, so the assignment below stores the flag there and the
    // enabling then uses the stored value.
    int &flag = aliases ? st->use_all_aliases : st->use_all_dbs;
    flag = check_value(ctl);
    enable(aliases ? st->aliases_button : st->dbs_button, !flag);
    return 1;
}

int all_alias_op(HuxT_Control *ctl) { return use_all_toggle(ctl, true); }
int all_qadbs_op(HuxT_Control *ctl) { return use_all_toggle(ctl, false); }

/* ------------------------------------------------------------------------
** The advanced section
*/
void ctls_offset(HuxT_Control *ctl_ptr, int x_offset, int y_offset) {
    // The move is relative, so every shift has to be undone by exactly one shift the other way;
    // moving twice in the same direction would misplace the control.
    if (!ctl_ptr) return;
    HuxT_Bbox r{};
    Hux_Ctl_Bounds_Get(ctl_ptr, &r);
    r.x1 += x_offset, r.x2 += x_offset;
    r.y1 += y_offset, r.y2 += y_offset;
    Hux_Ctl_Bounds_Set(ctl_ptr, &r);
}

// Works by relative moves and so must only be called when the state really changes. Hiding moves
// the ten advanced controls 5000 to the right, OK and Cancel 165 up and the lower edge 165 up;
// showing does the reverse. OK, made at y 520, thus stands at 355 while the section is hidden.
void advanced_show(HuxT_Dbox *dbox_ptr, int show) {
    NtT_Import_Local_State *st = nt_import_local_state(dbox_ptr);
    if (!st) return;
    const int sign = show ? 1 : -1;
    for (HuxT_Control *c : {st->repair_check, st->hub_check, st->hub_field, st->switch_check,
                            st->switch_field, st->icons_check, st->all_aliases_check,
                            st->all_dbs_check, st->aliases_button, st->dbs_button})
        ctls_offset(c, -sign * kAdvancedShiftX, 0);
    // Only OK and Cancel move up and down; the alias and database buttons share their row in the
    // full layout but belong to the hidden controls.
    ctls_offset(st->ok_button, 0, sign * kAdvancedShiftY);
    ctls_offset(st->cancel_button, 0, sign * kAdvancedShiftY);
    HuxT_Bbox r{};
    Hux_Dbox_Bounds_Get(dbox_ptr, &r);
    r.y2 += sign * kAdvancedShiftY;
    Hux_Dbox_Bounds_Set(dbox_ptr, &r);
    st->advanced_shown = show ? 1 : 0;
}

int advanced_op(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_Import_Local_State *st = nt_import_local_state(d);
    const int on = check_value(ctl);
    // Both sides are reduced to true or false before comparing, and nothing happens when the
    // section is already in the wanted state, because a repeated advanced_show would shift
    // everything a second time.
    if (st && (st->advanced_shown != 0) != (on != 0)) advanced_show(d, on);
    return 1;
}

/* ------------------------------------------------------------------------
** Choosing alias scripts and databases
*/
struct Chooser_State {
    // A working copy of the dialog's list, owned here; the dialog's own list is replaced only by
    // chooser_ok, so cancelling leaves it unchanged.
    KelT_Textlist *chosen;
    // Owned by the pick list once it is open, which is why chooser_destroy leaves it alone.
    KelT_Textlist *offered;
    // Starts empty and is owned here.
    KelT_Textlist *third;
    // The import dialog whose state receives the result.
    HuxT_Dbox *dialog;
    // True for alias scripts, false for question and answer databases; picks the list and the sort
    // order.
    bool aliases;
};

void chooser_ok(void *client) {
    auto *cs = static_cast<Chooser_State *>(client);
    NtT_Import_Local_State *st = nt_import_local_state(cs->dialog);
    if (!st) return;
    // The order depends on the kind of list and is set before the copy, so the dialog's list is
    // stored sorted.
    Kel_Textlist_Sort(cs->chosen, cs->aliases ? nt_import_alias_sets_order : nt_import_qadb_sets_order);
    KelT_Textlist *copy = Kel_Textlist_Copy(cs->chosen);
    // The old list is destroyed only after the copy succeeded; on failure the dialog keeps its
    // earlier choice.
    if (!copy) return;
    KelT_Textlist *&list = cs->aliases ? st->alias_list : st->db_list;
    Kel_Textlist_Destroy(list);
    list = copy;
}

// Nothing to undo, since the choices were made on a copy; the memory is freed by chooser_destroy.
void chooser_cancel(void *client) { (void)client; }

void chooser_destroy(void *client) {
    auto *cs = static_cast<Chooser_State *>(client);
    Kel_Textlist_Destroy(cs->chosen);
    Kel_Textlist_Destroy(cs->third);
    delete cs;
}

// Opens the pick list on copies of the dialog's data and returns 1 in every case, so a failure to
// allocate simply opens nothing.
int chooser_open(HuxT_Control *ctl, bool aliases) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_Import_Local_State *st = nt_import_local_state(d);
    if (!st) return 1;
    auto *cs = new (std::nothrow) Chooser_State{};
    if (!cs) return 1;
    cs->aliases = aliases;
    cs->dialog = d;
    cs->chosen = Kel_Textlist_Copy(aliases ? st->alias_list : st->db_list);
    cs->offered = Kel_Tfile_Name_List(aliases ? 16 : JORC_QA_FILE_KIND);
    cs->third = Kel_Textlist_Create();
    if (!cs->chosen || !cs->offered || !cs->third) {
        // The pick list has not taken the offered list yet, so here it must be freed separately
        // from what chooser_destroy frees.
        Kel_Textlist_Destroy(cs->offered);
        chooser_destroy(cs);
        return 1;
    }
    if (aliases) {
        PjT_Project *p = nt_import_current_project();
        const char *name = p ? pj_project_name_get(p) : nullptr;
        // An alias script named after the current project is offered first even when no such file
        // was listed, but not when it is already chosen or offered, which would show it twice.
        if (name && Kel_Textlist_Line_Find(cs->chosen, name) < 0 &&
            Kel_Textlist_Line_Find(cs->offered, name) < 0)
            Kel_Textlist_Insert_Head(cs->offered, name);
    }
    HuxT_Point at{50, 50};
    /* The pick list owns the offered list from here on. */
    Hux_Pvase_Open_Client(at, cs->chosen, cs->offered, cs->third, cs, chooser_destroy, chooser_ok,
                          chooser_cancel, 0);
    return 1;
}

int alias_op(HuxT_Control *ctl) { return chooser_open(ctl, true); }
int qadb_op(HuxT_Control *ctl) { return chooser_open(ctl, false); }

/* ------------------------------------------------------------------------
** Buttons, Connect and the help
*/
int ok_op(HuxT_Control *ctl) {
    // Without a state the platform falls back to 0, the same value that the first library answers
    // to.
    NtT_Import_Local_State *st = nt_import_local_state(Hux_Ctl_Owner(ctl));
    return nt_import_core(ctl, nullptr, st ? st->platform : 0);
}

int cancel_op(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    Hux_Restore_Button();
    return 1;
}

// The preference is cleared by the box in the help dialog, so connection failures then no longer
// open the help.
bool help_wanted() { return Kel_Pref_Bool("ZorE_Import_Help_Flag") != 0; }

// Action of the Connect button: fetches the tree of the server typed in and swaps it into the open
// dialog. A server that gives no tree leaves the single entry "NONE" in its place, and the help
// opens if it is still wanted.
int submap_list_rehash(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_Import_Local_State *st = nt_import_local_state(d);
    if (!st || !st->interface) return 1;
    HuxT_Control *edit = Hux_Dbox_Ctl_Get(d, "e_server_edit");
    const char *text = edit ? static_cast<const char *>(Hux_Ctl_Data_Get(edit)) : "";
    // Copied, so that the name no longer depends on the edit control while the notice is up and
    // the library is working.
    const std::string server = text ? text : "";
    HuxT_Dbox *notice = nt_import_dbox_connection(server.c_str(), st->platform);
    int failed = 0;
    VlimportT_Tree_Element *elements = submap_tree_get(st->interface, server.c_str(), &failed);
    // The dialog's nodes are built first and the library's elements released right after; the
    // order matters because the nodes are read from the elements.
    HuxT_Tree_Node *root = tree_from_vlimport(elements);
    if (elements)
        entry<VlimportT_Tree_Element_Destroy_Proc>(st->interface, st->interface->tree_element_destroy)(elements);
    Hux_Dbox_Destroy(notice);
    Hux_Dbox_Activate(d);
    HuxT_Control *tree = Hux_Dbox_Ctl_Get(d, "tree");
    if (root && tree) {
        Hux_Tree_Node_Open_Status_Set(root, 0);
        // The new root is set before the old one is destroyed, so the control does not point at
        // freed nodes in between. If no new root could be built, the old tree stays.
        HuxT_Tree_Node *old = Hux_Ctl_Tree_Root_Get(tree);
        Hux_Ctl_Tree_Root_Set(tree, root);
        Hux_Tree_Node_Destroy(old);
        Hux_Ctl_Refresh(tree);
    } else if (root) {
        // There is no control to own the new nodes, so they are freed here.
        Hux_Tree_Node_Destroy(root);
    }
    if (failed && help_wanted()) nt_import_help_open();
    return 1;
}

int help_close(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

int help_dialog_show(HuxT_Control *ctl) {
    // The box says "Don't show", while the preference says that help is wanted, hence the
    // inversion: checked stores 0. The sync follows the change at once, not when the help closes.
    Kel_Pref_Bool_Set("ZorE_Import_Help_Flag", check_value(ctl) ? 0 : 1);
    Hux_Admin_Envdb_Sync();
    return 1;
}

int help_faq_view(HuxT_Control *ctl) {
    (void)ctl;
    Hux_Browser_Launch(kFaqUrl);
    return 0;
}

int help_doc_view(HuxT_Control *ctl) {
    (void)ctl;
    if (Hux_Help_Card_Show("import_topology") != 1)
        Kel_Error_Print(2, KelS_Program_Name, "Unable to show help card for topology import.",
                        "Please make sure on-line documentation is", "installed correctly.");
    return 0;
}

int local_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev) {
    (void)ev;
    auto *st = static_cast<NtT_Import_Local_State *>(Hux_Dbox_State_Get(dbox));
    if (!st) return 1;
    // Detached before anything is freed, so that a callback arriving later gets null from
    // nt_import_local_state and does nothing.
    Hux_Dbox_State_Set(dbox, nullptr);
    Kel_Textlist_Destroy(st->alias_list);
    Kel_Textlist_Destroy(st->db_list);
    /* Null when the core holds it for the conversion, which comes after
    ** the dialog went. */
    nt_import_interface_release(st->interface);
    delete st;
    return 1;
}

// Edit fields hold text, so the number is written out in decimal first; 32 characters are ample
// for an int.
HuxT_Control *edit_field_create(HuxT_Dbox *d, const char *name, HuxT_Bbox r, int value) {
    char text[32];
    snprintf(text, sizeof text, "%d", value);
    return add(d, Hux_Ctl_Edit_Field_Create(name, &r, 0, text));
}

} // namespace

/* ========================================================================
** The help texts
*/
const char *const NtI_Import_Info_Text[] = {
    "The import process cannot connect to the Trellan",
    "server you have specified or the local NetView server.",
    "",
    "If you have not used the import feature before, click the",
    "Documentation button below to open the online documentation to",
    "the sections on configuring QXV or NetView.  Review these sections",
    "and make sure you have configured both applications appropriately.",
    ".END"};
// Appended to the text above in the help window; its empty first line separates the two parts. The
// ".END" entry stops the copying loop and must stay last in both arrays.
const char *const NtI_Import_Info_Faq_Text[] = {
    "",
    "If you have already configured QXV or NetView according to the",
    "instructions in the documentation and are still unable to connect",
    "to QXV or NetView, click the View FAQ button below.  This opens",
    "your web browser.  Enter your username and password (found on the",
    "product CD) to access the FAQ page.  Search the FAQ for the keyword",
    "'importing' to find important troubleshooting information.",
    ".END"};

/* ========================================================================
** Binding the library
*/
VlimportT_Interface_Funcs *nt_import_init(NtT_Import_Type type) {
    // Returns a table with all five procedures filled in, or null after reporting the reason. A
    // partly filled table is not handed out, so users of the result call the slots without testing
    // them. The caller owns the table and gives it back with nt_import_interface_release.
    KEL_FN("nt_import_init");
    /* The platform's library name is kept; its file is the shared object
    ** of that base name on this system. */
    char name[64];
    // Type 1 gives "pelso.dll", cut at the last dot to "pelso" and loaded as libpelso.so from the
    // program directory; other types give libvarlu.so in the same way.
    snprintf(name, sizeof name, "%s", kLibraries[type == 1 ? 1 : 0]);
    char *dot = strrchr(name, '.');
    if (dot) *dot = '\0';
    const std::string path = std::string(Kel_Sys_Bin_Dir_Get()) + "/lib" + name + ".so";
    void *library = Kel_Dl_Shobj_Load(path.c_str());
    if (!library) {
        Kel_Error_Print(2, kPackage, "Unable to dynamically load import library", nullptr, nullptr);
        return nullptr;
    }
    auto *f = static_cast<VlimportT_Interface_Funcs *>(
        Kel_Catmem_Alloc(interface_category(), sizeof(VlimportT_Interface_Funcs)));
    if (!f) {
        Kel_Dl_Shobj_Unload(library);
        return nullptr;
    }
    // Stored before the symbols are looked up, so that the release on the failure path below also
    // unloads the library.
    f->library = library;
    struct Slot {
        void **slot;
        const char *symbol, *missing;
    } slots[] = {
        {&f->convert, "Vlimport_Convert", "Unable to load import convert procedure"},
        {&f->submap_name_tree, "Vlimport_Submap_Name_Tree",
         "Unable to load import submap name tree procedure"},
        {&f->convert_state_reset, "Vlimport_Convert_State_Reset",
         "Unable to load import convert state reset procedure"},
        {&f->tree_element_create, "Vlimport_Tree_Element_Create",
         "Unable to load import tree create procedure"},
        {&f->tree_element_destroy, "Vlimport_Tree_Element_Destroy",
         "Unable to load import tree destroy procedure"},
    };
    bool all = true;
    // The loop goes on after a missing symbol, so that each one is reported before the binding is
    // given up as a whole.
    for (const Slot &s : slots) {
        *s.slot = Kel_Dl_Sym_Get(library, s.symbol);
        if (!*s.slot) {
            Kel_Error_Print(4, kPackage, s.missing, nullptr, nullptr);
            all = false;
        }
    }
    if (!all) {
        Kel_Error_Print(2, kPackage, "Unable to load all import functions", nullptr, nullptr);
        nt_import_interface_release(f);
        return nullptr;
    }
    return f;
}

void nt_import_interface_release(VlimportT_Interface_Funcs *funcs) {
    if (!funcs) return;
    // Unloading makes the procedure pointers in the table invalid, so nothing obtained from it may
    // be called after this.
    if (funcs->library) Kel_Dl_Shobj_Unload(funcs->library);
    Kel_Unimem_Free(funcs);
}

NtT_Import_Local_State *nt_import_local_state(HuxT_Dbox *dbox) {
    // Returns null for a missing dialog and for one without a state, and the callers treat that as
    // nothing to do.
    return dbox ? static_cast<NtT_Import_Local_State *>(Hux_Dbox_State_Get(dbox)) : nullptr;
}

/* ========================================================================
** The connection notice and its help
*/
HuxT_Dbox *nt_import_dbox_connection(const char *server, NtT_Import_Type type) {
    // The small starting size does not matter, because bounds_fit enlarges the window to hold the
    // label.
    HuxT_Bbox r{50, 50, 30, 30};
    HuxT_Dbox *d = Hux_Dbox_Create(type == 1 ? "Connecting to Pelso Server"
                                             : "Connecting to Varlume Server",
                                   &r, 21, nullptr);
    if (!d) {
        Kel_Error_Print(1, KelS_Program_Name, "Allocation failed.",
                        "Connection Dialog box could not be created", "");
        return nullptr;
    }
    char text[512];
    snprintf(text, sizeof text,
             type == 1 ? "Connecting to Pelso NetView server %s..."
                       : "Connecting to Kesto Varlume server %s...",
             server ? server : "");
    HuxT_Bbox l{20, 20, 350, 35};
    add(d, Hux_Ctl_Label_Create("connection_label", &l, 0, text));
    bounds_fit(d, 20);
    Hux_Dbox_Show(d);
    // Drawing is forced now because the caller goes straight on to work that may take long and
    // does not return to the event loop meanwhile. The caller owns the window and destroys it when
    // the work is done.
    Hux_Force_Gfx();
    return d;
}

void nt_import_help_open(void) {
    HuxT_Bbox r{5, 5, 540, 375};
    HuxT_Dbox *d = Hux_Dbox_Create("Connecting to Trellan", &r, 5, nullptr);
    if (!d) return;
    int w = 0, h = 0;
    Hux_Dbox_Content_Area_Get(d, &w, &h);
    // The bottom row is laid out from right to left, each box measured from the one before. In a
    // content area 540 by 375, Close takes x 450 to 530, View FAQ 360 to 440, Documentation 230 to
    // 350, and the check box gets the remaining 10 to 220, all between y 341 and 365.
    HuxT_Bbox close{w - 90, h - 34, w - 10, h - 10};
    HuxT_Control *c = button_create(d, "Close", close, "Close", help_close);
    if (c) {
        Hux_Ctl_Strings_Set(c, "Close ", nullptr, nullptr, nullptr);
        Hux_Dbox_Ctl_Default_Set(d, c);
    }
    HuxT_Bbox faq{close.x1 - 10 - 80, close.y1, close.x1 - 10, close.y2};
    c = button_create(d, "View FAQ", faq, "View FAQ", help_faq_view);
    if (c) Hux_Ctl_Strings_Set(c, "Bring up QXV and NetView FAQ list", nullptr, nullptr, nullptr);
    HuxT_Bbox doc{faq.x1 - 10 - 120, close.y1, faq.x1 - 10, close.y2};
    c = button_create(d, "View Documentation", doc, "Documentation", help_doc_view);
    if (c)
        Hux_Ctl_Strings_Set(c, "Bring up topology import documentation", nullptr, nullptr, nullptr);
    HuxT_Bbox show{10, close.y1, doc.x1 - 10, close.y2};
    // Starts unchecked, since the failure paths open this window only while the preference still
    // asks for it.
    c = check_create(d, "ShowDialog", show, "Don't show this dialog again", 0, help_dialog_show);
    if (c)
        Hux_Ctl_Strings_Set(c, "Determines whether dialog is shown for connection failures",
                            nullptr, nullptr, nullptr);
    KelT_Textlist *lines = Kel_Textlist_Create();
    // Both texts are copied up to their ".END" entry into one list; without a list the loop does
    // not run.
    for (const char *const *t : {NtI_Import_Info_Text, NtI_Import_Info_Faq_Text})
        for (int i = 0; lines && strcmp(t[i], ".END") != 0; i++) Kel_Textlist_Append(lines, t[i]);
    // Ends at h - 44, ten above the button row that starts at h - 34.
    HuxT_Bbox info{10, 10, w - 10, h - 44};
    add(d, Hux_Ctl_Edit_Area_Create("Import Info", &info, 3, 0, lines));
    Kel_Textlist_Destroy(lines);
    Hux_Dbox_Show(d);
}

/* ========================================================================
** Opening the dialog
*/
int nt_import_dbox_open(HuxT_Dbox **dbox_pptr, NtT_Import_Type type) {
    // Returns 1 when the dialog is open with the server's tree, and 0 when there is no scenario,
    // the self-description database cannot be read or the dialog cannot be allocated. The value -1
    // has two meanings: the library could not be bound, or the dialog is open but the server gave
    // no tree. *dbox_pptr tells them apart, as it is set only when the dialog is open.
    KEL_FN("nt_import_dbox_open");
    if (dbox_pptr) *dbox_pptr = nullptr;
    PjT_Scenario *sc = nt_import_current_scenario();
    NtT_Import_State *is = sc ? pj_scenario_import_state_get(sc) : nullptr;
    if (!is) {
        Kel_Error_Print(2, KelS_Program_Name, "There is no current scenario.", nullptr, nullptr);
        return 0;
    }
    std::string server;
    // Type 1 works with the server on this host; the other platform starts from the name saved in
    // the scenario, or from an empty name.
    if (type == 1) {
        const char *host = Kel_Host_Name();
        server = host ? host : "";
    } else if (const char *saved = Nt_Import_State_Server_Get(is)) {
        server = saved;
    }
    if (!Selfdesc_Database_Is_Up_To_Date()) {
        // Only -1 stops the import; any other result marks the database as up to date, so the next
        // opening skips the update.
        if (nt_import_selfdesc_update() == -1) {
            Hux_Msg(3, "The self-description database cannot be read.",
                    "The path may be set incorrectly.", "Import cannot continue.");
            return 0;
        }
        Selfdesc_Database_Up_To_Date_Set(1);
    }
    // Put up before the library is loaded and kept until the tree has arrived. Each exit from here
    // on has to destroy it.
    HuxT_Dbox *notice = nt_import_dbox_connection(server.c_str(), type);
    auto *st = new (std::nothrow) NtT_Import_Local_State{};
    // A failed allocation of the state and a failed binding end in the same branch; deleting a
    // null state is harmless.
    VlimportT_Interface_Funcs *f = st ? nt_import_init(type) : nullptr;
    if (!f) {
        Kel_Error_Print(2, "Import Topology", "Unable to load required topology import libraries",
                        "Unable to bring up import dialog box", "");
        delete st;
        Hux_Dbox_Destroy(notice);
        return -1;
    }
    st->interface = f;
    st->platform = type;
    // Clears the library's conversion state from an earlier run before anything else is asked of
    // it.
    entry<VlimportT_Convert_State_Reset_Proc>(f, f->convert_state_reset)();
    PjT_Project *project = nt_import_current_project();
    const char *pj_name = project ? pj_project_name_get(project) : nullptr;
    st->alias_list = Kel_Textlist_Create();
    st->db_list = Kel_Textlist_Create();
    // The run starts with the alias script named after the project, listed whether or not its file
    // exists, and with the database of that name only if it does exist.
    if (pj_name && *pj_name) {
        Kel_Textlist_Append(st->alias_list, pj_name);
        if (Kel_Tfile_Exists(JORC_QA_FILE_KIND, pj_name))
            Kel_Textlist_Append(st->db_list, pj_name);
    }
    st->use_all_aliases = Kel_Pref_Bool("NtE_Apply_All_Aliases") ? 1 : 0;
    st->use_all_dbs = Kel_Pref_Bool("NtE_Apply_All_QADBs") ? 1 : 0;

    HuxT_Bbox bounds{50, 50, 30, 30};
    HuxT_Dbox *d = Hux_Dbox_Create(type == 1 ? "Import Pelso Netview" : "Import Kesto Varlume QXV",
                                   &bounds, 25, st);
    if (!d || !st->alias_list || !st->db_list) {
        Kel_Error_Print(1, KelS_Program_Name, "Allocation failed.",
                        "Import Dialog box could not be created", "");
        // The destroy action is not set yet, so destroying the dialog does not free the state; the
        // lists, the interface and the state are therefore released one by one here.
        Hux_Dbox_Destroy(d);
        Kel_Textlist_Destroy(st->alias_list);
        Kel_Textlist_Destroy(st->db_list);
        nt_import_interface_release(f);
        delete st;
        Hux_Dbox_Destroy(notice);
        return 0;
    }
    // From here on the dialog owns the state: its destruction runs local_state_destroy, which
    // frees the lists, the interface and the state.
    Hux_Dbox_Action_Set(d, 6, local_state_destroy);
    Hux_Dbox_Help_Card_Set(d, "import_topology");

    const int repair = Nt_Import_State_Repair_Flag_Get(is);
    const int hub = Nt_Import_State_Max_Per_Hub_Flag_Get(is);
    const int sw = Nt_Import_State_Max_Per_Switch_Flag_Get(is);
    // All controls are created at their places in the full layout; advanced_show moves them to the
    // short layout at the end.
    st->ok_button = button_create(d, "OK", {320, 520, 400, 545}, "OK", ok_op);
    if (st->ok_button) Hux_Dbox_Ctl_Default_Set(d, st->ok_button);
    st->cancel_button = button_create(d, "Cancel", {230, 520, 310, 545}, "Cancel", cancel_op);
    st->aliases_button = button_create(d, "Aliases", {20, 520, 100, 545}, "Aliases", alias_op);
    enable(st->aliases_button, !st->use_all_aliases);
    st->all_aliases_check = check_create(d, "c_all_aliases", {20, 460, 400, 485},
                                         "Use all known alias files", st->use_all_aliases,
                                         all_alias_op);
    st->dbs_button = button_create(d, "QADBs", {110, 520, 190, 545}, "QADBs", qadb_op);
    enable(st->dbs_button, !st->use_all_dbs);
    st->all_dbs_check = check_create(d, "c_all_qadbs", {20, 490, 400, 515},
                                     "Use all Question/Answer databases", st->use_all_dbs,
                                     all_qadbs_op);
    const char *server_label = type == 1 ? "NetView Server" : "QXV Server";
    HuxT_Bbox r{20, 10, 110, 35};
    add(d, Hux_Ctl_Label_Create(server_label, &r, 0, server_label));
    r = {115, 10, 290, 35};
    HuxT_Control *server_edit = add(d, Hux_Ctl_Edit_Field_Create("e_server_edit", &r, 0, server.c_str()));
    HuxT_Control *connect = button_create(d, "Connect", {320, 10, 400, 35}, "Connect", submap_list_rehash);
    // The server is fixed to this host for type 1, so it can be neither edited nor connected
    // again.
    if (type == 1) enable(server_edit, 0), enable(connect, 0);
    r = {20, 300, 130, 325};
    add(d, Hux_Ctl_Label_Create("l_llm", &r, 0, "LAN Aggregations:"));
    KelT_Textlist *items = Kel_Textlist_Create();
    for (const char *t : kLlmItems) Kel_Textlist_Append(items, t);
    int agg = Nt_Import_State_Aggregation_Get(is);
    // A saved value outside the three items, such as 3 or -1, falls back to "None", so the popup
    // starts on an existing entry.
    if (agg < 0 || agg > 2) agg = 0;
    r = {135, 300, 290, 325};
    HuxT_Control *llm = add(d, Hux_Ctl_Popup_Menu_Create("p_llm", &r, 0, items, agg, 3));
    Kel_Textlist_Destroy(items);
    if (llm) Hux_Ctl_Action_Set(llm, 0, llm_popup_action);
    st->icons_check = check_create(d, "c_varlu_icons", {20, 425, 270, 450},
                                   type == 1 ? "Use NetView Icons" : "Use QXV Icons",
                                   Nt_Import_State_Icons_Flag_Get(is), nullptr);
    st->repair_check = check_create(d, "c_l2_fix", {20, 335, 400, 360},
                                    "Repair unstructured subnets", repair, l2_fix_op);
    st->hub_check = check_create(d, "c_l2_nodes", {45, 365, 260, 390}, "Maximum ports per hub",
                                 hub, l2_nodes_op);
    // The enabling set here matches what l2_fix_op would do: the check boxes depend on the repair
    // flag, the number fields on their own flag and the repair flag together. With hub 1 and
    // repair 0 the hub box is checked, but it and its field are closed.
    enable(st->hub_check, repair);
    st->hub_field = edit_field_create(d, "e_l2_nodes", {270, 365, 350, 390},
                                      Nt_Import_State_Max_Per_Hub_Get(is));
    enable(st->hub_field, hub && repair);
    st->switch_check = check_create(d, "c_l2_segs", {45, 395, 260, 420},
                                    "Maximum ports per switch", sw, l2_segs_op);
    enable(st->switch_check, repair);
    st->switch_field = edit_field_create(d, "e_l2_segs", {270, 395, 350, 420},
                                         Nt_Import_State_Max_Per_Switch_Get(is));
    enable(st->switch_field, sw && repair);
    r = {20, 40, 150, 65};
    add(d, Hux_Ctl_Label_Create("Select Subnet:", &r, 0, "Select Subnet:"));
    check_create(d, "c_advanced", {320, 300, 400, 325}, "Advanced", 0, advanced_op);

    int failed = 0;
    VlimportT_Tree_Element *elements = submap_tree_get(f, server.c_str(), &failed);
    HuxT_Tree_Node *root = tree_from_vlimport(elements);
    Hux_Dbox_Destroy(notice);
    r = {20, 70, 400, 295};
    HuxT_Control *tree = root ? add(d, Hux_Ctl_Tree_Create("tree", &r, root, 104)) : nullptr;
    if (tree) nt_import_submap_select(tree, Nt_Import_State_Subnet_Get(is));
    // The identifier has been copied into the nodes, so the library's tree can go; it must be
    // released through the same library that made it.
    if (elements) entry<VlimportT_Tree_Element_Destroy_Proc>(f, f->tree_element_destroy)(elements);

    // Measured while every control is still at its full-layout place, so the height includes the
    // advanced section.
    bounds_fit(d, 20);
    // Declares the layout just built as the shown one; the call below then takes 165 off the
    // height and moves the advanced controls away, which agrees with the "Advanced" box being
    // created unchecked.
    st->advanced_shown = 1;
    advanced_show(d, 0);
    Hux_Dbox_Show(d);
    // Opened after the import dialog is shown; the dialog stays usable with the entry "NONE", and
    // where Connect is enabled another server can be tried.
    if (failed && help_wanted()) nt_import_help_open();
    if (dbox_pptr) *dbox_pptr = d;
    return failed ? -1 : 1;
}
