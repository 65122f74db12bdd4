/*
** The "Traffic Import" dialog: a browser of the traffic servers and the
** archive directory (each folder read from its server once, when first
** opened), the tree "Selected Archives" that mirrors every archive chosen,
** the probe information and request interval of the archive last
** clicked, the merging mode, the overwrite choice and the threshold.
** Import and Save hand it to the import core (nt_import_traffic.cpp).
*/
#include <string.h>

#include <string>

#include "kel.h"
#include "nt_fsb.h"

namespace {

// Shown to the user by nt_fsb_update when either selection field fails to parse.
const char *const kDateFormat = "Jan 14 19:40:30 1992";
/* The merge mode pop-up's items; mode 0 is item 0, 1 item 2, 2 item 1. */
const char *const kMergeItems[] = {"Maximum", "Addition", "Minimum"};
// The fields blanked when a folder is left-clicked. The last two are the edit fields of the
// selection, the rest are labels; field_set tells the two kinds apart.
const char *const kProbeFields[] = {"host_val",  "media_val",          "dev_val",
                                    "start_val", "end_val",            "interval_val",
                                    "selection_from_val", "selection_to_val"};

HuxT_Control *ctl(HuxT_Dbox *dbox, const char *name) { return Hux_Dbox_Ctl_Get(dbox, name); }

// Looks the icon up by name first and registers it, at 16 by 16, only when the lookup finds
// nothing, so nodes that share an icon name do not register it again. A null or empty name gives
// no icon.
HuxT_Icon *icon(const char *name) {
    if (!name || !*name) return nullptr;
    HuxT_Icon *i = Hux_Find_Icon(name, 0);
    return i ? i : Hux_Icon_Register(name, 16, 16);
}

// Builds the state that hangs on a tree node. The icon names go into the state's own strings,
// while elem is only pointed to: a node and its counterpart in the other tree may share one
// element, so destroying the state must not delete it. Null means nothing was kept and the caller
// still has elem.
NtT_FSB_Element_State *element_state_create(Vex_Server_Elem *elem, bool folder,
                                            const char *selected_icon,
                                            const char *unselected_icon) {
    auto *es = new (std::nothrow) NtT_FSB_Element_State;
    if (!es) return nullptr;
    es->server_elem = elem;
    es->folder = folder;
    if (Kel_Str_Dyn_Replace(&es->selected_icon, selected_icon) != 1 ||
        Kel_Str_Dyn_Replace(&es->unselected_icon, unselected_icon) != 1) {
        Kel_Free_Memory(es->selected_icon);
        delete es;
        return nullptr;
    }
    return es;
}

// Given to the tree nodes as their state destructor, and called directly when a node could not be
// created. Clearing the counterpart's link matters because the two trees are torn down one after
// the other, and the nodes of the second would otherwise point at freed nodes of the first.
void element_state_destroy(void *state) {
    auto *es = static_cast<NtT_FSB_Element_State *>(state);
    if (!es) return;
    /* The node of the other tree no longer has a counterpart. */
    if (es->coupled_node)
        if (NtT_FSB_Element_State *other = nt_fsb_element_state_get(es->coupled_node))
            other->coupled_node = nullptr;
    Kel_Free_Memory(es->selected_icon);
    Kel_Free_Memory(es->unselected_icon);
    delete es;
}

bool ends_with(const char *text, const char *tail) {
    size_t n = strlen(text), m = strlen(tail);
    return n >= m && strcmp(text + n - m, tail) == 0;
}

// An edit field keeps its text as the control's data, any other control used here shows it as its
// label, hence the two ways to write it. A name the dialog does not have is ignored.
void field_set(HuxT_Dbox *dbox, const char *name, const char *text) {
    HuxT_Control *c = ctl(dbox, name);
    if (!c) return;
    if (Hux_Ctl_Type_Get(c) == HUXC_CTL_EDIT_FIELD) Hux_Ctl_Data_Set(c, const_cast<char *>(text));
    else Hux_Ctl_Label_Set(c, text);
    Hux_Ctl_Refresh(c);
}

const char *field_text(HuxT_Dbox *dbox, const char *name) {
    const char *t = static_cast<const char *>(Hux_Ctl_Data_Get(ctl(dbox, name)));
    return t ? t : "";
}

/* The date text followed by " GMT", or "" outside the calendar. */
std::string gmt_text(long seconds) {
    // Example: a date whose text is X gives "X GMT". A conversion failure gives an empty string,
    // so the field is blank and does not show a lone "GMT".
    char out[KELC_DATE_TEXT_SIZE];
    if (Kel_Date_To_Str(seconds, out) != 1) return "";
    return std::string(out) + " GMT";
}

HuxT_Tree_Node *selection_root(HuxT_Dbox *dbox) {
    return Hux_Ctl_Tree_Root_Get(ctl(dbox, "selection_tree"));
}

void node_insert_ordered(HuxT_Tree_Node *parent, HuxT_Tree_Node *child) {
    Hux_Tree_Node_Child_Ordered_Add(parent, child, Hux_Tree_Node_Text_Order_Case_Insens);
}

/* The folder part of an archive path: up to the last "/", "" without. */
std::string folder_of(const char *path) {
    // Example: "a/b/x.tr1" gives "a/b". The result is compared with a folder element's path to
    // decide whether a selected archive lies in that folder.
    const char *slash = strrchr(path, '/');
    return slash ? std::string(path, static_cast<size_t>(slash - path)) : std::string();
}

/* A folder or server node: folder flag 1, one icon for both states, the
** children read on first opening; servers take no clicks. */
HuxT_Tree_Node *folder_node_create(Vex_Server_Elem *elem, const char *text, const char *icon_name,
                                   bool clickable) {
    NtT_FSB_Element_State *es = element_state_create(elem, true, icon_name, icon_name);
    if (!es) return nullptr;
    // A node that is not clickable gets no click procedures, so element_click is never reached
    // from it; it can still be opened, because the procedure that computes its children is set
    // either way.
    HuxT_Tree_Node *node = Hux_Tree_Node_Create(
        text, clickable ? nt_fsb_element_left : nullptr, clickable ? nt_fsb_element_right : nullptr,
        nullptr, nt_fsb_element_compute_children, nullptr, element_state_destroy, icon(icon_name),
        icon(icon_name), es, 4);
    // No node took the state over, so its destructor has to be run by hand here.
    if (!node) element_state_destroy(es);
    return node;
}

/* A server's node, on a new element of its top folder (the server's). */
HuxT_Tree_Node *server_node_create(Vex_Server *server) {
    Vex_Server_Elem *elem = new (std::nothrow) Vex_Server_Elem(server, "");
    if (!elem) return nullptr;
    // The suffix is for display only. Code that needs the server's name must ask the server, not
    // read the node's text, as the reload of the previous selection does.
    std::string text = server->get_name();
    if (server->get_type() == VEXC_NETSCOUT_SERVER) text += " (NetScout Server)";
    return folder_node_create(elem, text.c_str(), "src_unsel", false);
}

/* Hands every node of the subtree its tree control. */
void tree_ctl_assign(HuxT_Tree_Node *node, void *tree) {
    // Mapped over the server tree once its control exists, because the nodes are made before the
    // control that holds them. The root has no state and is skipped. Nodes added later get their
    // tree control from whoever creates them.
    if (NtT_FSB_Element_State *es = nt_fsb_element_state_get(node))
        es->tree_ctl = static_cast<HuxT_Control *>(tree);
}

void menu_close() { Hux_Dealloc_State(); }

/* Opens the one-entry menu of a right click at the pointer, 4 pixels down
** and right, with the interaction state its procedure reads. */
void right_menu_open(const char *entry, HuxT_Menu_Proc proc, NtT_FSB_Element_State *es,
                     bool *selected_ptr, HuxT_Dbox *dbox) {
    // The interaction state carries three things to the menu's procedure: the element state as
    // client, the address of its selected flag in word 1 and the dialog in word 2. The pointers
    // are borrowed, so they hold only while the node and the dialog exist.
    HuxT_State *s = Hux_Alloc_State();
    if (!s) return;
    s->client = es;
    s->word[1] = selected_ptr;
    s->word[2] = dbox;
    HuxT_Point at = Hux_Point;
    at.x = static_cast<short>(at.x + 4);
    at.y = static_cast<short>(at.y + 4);
    Hux_Menu_Init();
    Hux_Menu_Add_Entry(entry);
    // A negative result means no menu was opened, so the interaction state allocated above is
    // released here.
    if (Hux_Menu_Open(Hux_Point_Pack(at.x, at.y), 0, 1, 0, "", proc, menu_close, nullptr) < 0)
        Hux_Dealloc_State();
}

/* Stores the request interval in the node's archive and in its
** counterpart's, when that is another descriptor of the same archive (a
** selection reloaded and coupled with its folder's node), so that what
** the user sets is what the import reads. */
void request_interval_set(NtT_FSB_Element_State *es, double start, double end) {
    // A node created by a click shares its element with its counterpart, so one call reaches both.
    // A node reloaded from the previous run has its own descriptor, and without the second call
    // the two trees could hold different intervals for one archive.
    Vex_Archive_Desc *desc = es->server_elem ? es->server_elem->get_archive_desc() : nullptr;
    if (desc) desc->set_request_interval(start, end);
    NtT_FSB_Element_State *other = nt_fsb_element_state_get(es->coupled_node);
    Vex_Archive_Desc *twin = other && other->server_elem ? other->server_elem->get_archive_desc() : nullptr;
    if (twin && twin != desc) twin->set_request_interval(start, end);
}

/* The archive's header (read from its file when not yet), shown in the
** probe fields, and its request interval (the whole archive when never
** set) in the selection fields. */
void archive_show(NtT_FSB_Element_State *es, HuxT_Dbox *dbox) {
    // Called for a click of either button on an archive. It refreshes the dialog state and the
    // fields together, since nt_fsb_update later reads the fields back and stores them in the
    // archive.
    NtT_FSB_State *st = nt_fsb_state_get(dbox);
    Vex_Archive_Desc *desc = es->server_elem ? es->server_elem->get_archive_desc() : nullptr;
    if (!st || !desc) return;
    // A start time of 0 stands for a header not read yet, so a file's header is not read again
    // once its start is known. Archives of another kind are shown with what their descriptor
    // already holds.
    if (desc->get_kind() == TRAFC_ARCHIVE_KIND_FILE && desc->get_start_time().tv_sec == 0) desc->load_header();
    st->archive_start = desc->get_start_time().tv_sec;
    st->archive_end = desc->get_end_time().tv_sec;
    st->interval_duration = desc->get_interval_duration();
    field_set(dbox, "host_val", desc->get_host());
    field_set(dbox, "media_val", desc->get_media_type());
    field_set(dbox, "dev_val", desc->get_device());
    field_set(dbox, "start_val", gmt_text(st->archive_start).c_str());
    field_set(dbox, "end_val", gmt_text(st->archive_end).c_str());
    // Example: a duration of 300 shows "300 sec."; zero or a negative duration leaves "N/A".
    char interval[32] = "N/A";
    if (st->interval_duration > 0) snprintf(interval, sizeof interval, "%d sec.", st->interval_duration);
    field_set(dbox, "interval_val", interval);

    double start = 0, end = 0;
    desc->get_request_interval(start, end);
    // A start of -1 marks an interval that was never set. Example: for an archive from 1000 to
    // 4600 the first click stores 1000 to 4600 as its request; a later click finds 1000, not -1,
    // and shows whatever the user has set since then.
    if (start == -1.0) {
        st->selection_start = st->archive_start;
        st->selection_end = st->archive_end;
        request_interval_set(es, static_cast<double>(st->archive_start),
                             static_cast<double>(st->archive_end));
    } else {
        st->selection_start = static_cast<long>(start);
        st->selection_end = static_cast<long>(end);
    }
    nt_import_traf_selection_update(dbox, st->selection_start, st->selection_end);
}

/* A click of either button on a folder or archive node. */
void element_click(HuxT_Control *tree, HuxT_Tree_Node *node, bool left) {
    // Order matters here: the fields still belong to the archive clicked before, so they are
    // stored first, and only then does the new node become current and the click procedure
    // overwrite them.
    HuxT_Dbox *dbox = Hux_Ctl_Owner(tree);
    NtT_FSB_State *st = nt_fsb_state_get(dbox);
    NtT_FSB_Element_State *es = nt_fsb_element_state_get(node);
    if (!st || !es) return;
    // A date that does not parse stops the click. The earlier archive stays current, its text
    // stays in the field to be corrected, and neither tree changes.
    if (nt_fsb_update(dbox) != 1) return;
    st->current_node = node;
    if (left) {
        const bool before = es->selected;
        es->selected = !before; /* toggled first: the procedure may refuse */
        if (st->left_proc) st->left_proc(es, &es->selected, dbox);
        // Example: a folder starts unselected, is toggled to true, and nt_import_traf_left puts it
        // back to false. Nothing changed, so no selection is applied, and with no current node the
        // blanked fields are not read back as dates.
        if (es->selected == before) st->current_node = nullptr;
        else nt_fsb_element_selection_set(dbox, node, es->selected);
    } else {
        if (st->right_proc) st->right_proc(es, &es->selected, dbox);
        /* The menu's procedure may have taken the dialog down. */
        if (nt_fsb_state_get(dbox) != st) return;
        // A right click does not toggle anything itself; the flag is applied again so that the
        // edit button, the date fields and the icons match the node now current.
        nt_fsb_element_selection_set(dbox, node, es->selected);
    }
    Hux_Ctl_Refresh(tree);
}

// The dialog state owns the server list, so both go together. The edge devices and the model are
// not freed here.
void fsb_state_destroy_proc(NtT_FSB_State *st) {
    Vex_Server::destroy_server_list(st->server_lptr);
    delete st;
}

// Also runs for a dialog that was only partly built, so it takes the state straight from the
// dialog: nt_fsb_state_get would return null if some controls were not yet there.
int fsb_dbox_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    NtT_FSB_State *st = static_cast<NtT_FSB_State *>(Hux_Dbox_State_Get(dbox));
    // Cleared before anything is torn down, so that nt_fsb_state_get gives null to whatever runs
    // while the trees are being removed.
    Hux_Dbox_State_Set(dbox, nullptr);
    if (st) {
        /* The trees' nodes go before the server elements they name. */
        for (const char *name : {"server_tree", "selection_tree"})
            if (HuxT_Control *t = ctl(dbox, name)) Hux_Dbox_Ctl_Remove(dbox, t);
        fsb_state_destroy_proc(st);
    }
    return 1;
}

// Draws the separator between the traffic selection and the merge settings, as two lines one pixel
// apart. It spans x 270 to 520, the width of the right-hand column, and sits between the edit
// button, which ends at 385, and the merge label, which starts at 415.
int fsb_draw(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    HuxT_Point a{270, 395}, b{520, 395};
    Hux_Dbox_Draw_Line(dbox, &a, &b, 0);
    a.y = b.y = 396;
    Hux_Dbox_Draw_Line(dbox, &a, &b, 1);
    return 1;
}

// Takes charge of the control in either case: the dialog holds it on success, and it is destroyed
// when the dialog refuses it. A control that could not be created also counts as a failure, so
// callers can pass the result of a create call directly.
bool add(HuxT_Dbox *dbox, HuxT_Control *c) {
    if (c != nullptr && Hux_Dbox_Ctl_Add(dbox, c) == 1) return true;
    Hux_Ctl_Destroy(c);
    return false;
}

HuxT_Bbox box(int x1, int y1, int x2, int y2) {
    HuxT_Bbox b;
    b.x1 = static_cast<short>(x1);
    b.y1 = static_cast<short>(y1);
    b.x2 = static_cast<short>(x2);
    b.y2 = static_cast<short>(y2);
    return b;
}

/* The root "Servers Root" with a node per server, each server given the
** import's progress and message procedures; null when memory runs out. */
HuxT_Tree_Node *tree_populate(KelT_Ll_Desc *servers) {
    // The servers are only borrowed from the list, which must outlive the tree. No archive is read
    // here; a server is first asked when its node is opened, and the procedures set below are in
    // place by then.
    HuxT_Tree_Node *root = Hux_Tree_Node_Create("Servers Root", nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr, nullptr, 4);
    if (!root) return nullptr;
    for (int i = 0; i < Kel_Ll_Count(servers); ++i) {
        auto *server = static_cast<Vex_Server *>(Kel_Ll_Position_N(servers, i));
        server->set_progress_proc(nt_import_traf_progress);
        server->set_message_proc(nt_import_traf_message);
        HuxT_Tree_Node *node = server_node_create(server);
        if (!node) {
            // Destroying the root takes along the server nodes already added to it, so the caller
            // has nothing to clean up.
            Hux_Tree_Node_Destroy(root);
            return nullptr;
        }
        Hux_Tree_Node_Child_Add(root, node);
    }
    return root;
}

} // namespace

/* ========================================================================
** States and nodes
*/

NtT_FSB_State *nt_fsb_state_get(HuxT_Dbox *dbox_ptr) {
    // The presence of these two controls is the test that the dialog is this one and is far enough
    // built. The controls are needed for the answer, so renaming either breaks every procedure
    // that starts from the dialog state. It gives null before o_rate_field is added and after the
    // server tree is removed.
    if (!dbox_ptr || !ctl(dbox_ptr, "server_tree") || !ctl(dbox_ptr, "o_rate_field")) return nullptr;
    return static_cast<NtT_FSB_State *>(Hux_Dbox_State_Get(dbox_ptr));
}

NtT_FSB_Element_State *nt_fsb_element_state_get(HuxT_Tree_Node *node) {
    return node ? static_cast<NtT_FSB_Element_State *>(Hux_Tree_Node_State_Get(node)) : nullptr;
}

// Has to follow every change of the selected flag, since the tree does not watch it. The same icon
// is set for both of the node's icon slots.
void nt_fsb_element_icon_set(HuxT_Tree_Node *node) {
    NtT_FSB_Element_State *es = nt_fsb_element_state_get(node);
    if (!es) return;
    HuxT_Icon *i = icon(es->selected ? es->selected_icon : es->unselected_icon);
    Hux_Tree_Node_Icons_Set(node, i, i);
}

// Serves both trees: for entries of a folder and for mirrors under "Selected Archives". It gives
// null for an element without an archive descriptor, and the element stays the caller's on
// failure.
HuxT_Tree_Node *nt_fsb_archive_node_create(Vex_Server_Elem *elem_ptr, const char *text) {
    KEL_FN("nt_fsb_archive_node_create");
    Vex_Archive_Desc *desc = elem_ptr ? elem_ptr->get_archive_desc() : nullptr;
    if (!desc) return nullptr;
    NtT_FSB_Element_State *es =
        element_state_create(elem_ptr, false, desc->get_icon_name(true), desc->get_icon_name(false));
    if (!es) return nullptr;
    // Aliases are recognised by their selected icon, "va_sel". The flag opens the "Edit Alias"
    // menu and keeps the edit button disabled, so changing that icon name would change behaviour
    // as well as looks.
    es->virtual_archive = strcmp(desc->get_icon_name(true), "va_sel") == 0;
    HuxT_Icon *i = icon(es->unselected_icon);
    HuxT_Tree_Node *node = Hux_Tree_Node_Create(text, nt_fsb_element_left, nt_fsb_element_right,
                                                nullptr, nullptr, nullptr, element_state_destroy,
                                                i, i, es, 0);
    if (!node) element_state_destroy(es);
    return node;
}

// Links both ways or not at all. Each state also records the tree its node lives in, which is what
// lets a click in one tree refresh the other.
void nt_fsb_nodes_couple(HuxT_Tree_Node *server_node, HuxT_Control *server_tree,
                         HuxT_Tree_Node *selection_node, HuxT_Control *selection_tree) {
    NtT_FSB_Element_State *a = nt_fsb_element_state_get(server_node);
    NtT_FSB_Element_State *b = nt_fsb_element_state_get(selection_node);
    if (!a || !b) return;
    a->coupled_node = selection_node;
    a->tree_ctl = server_tree;
    b->coupled_node = server_node;
    b->tree_ctl = selection_tree;
}

/* ========================================================================
** Folders
*/

void nt_fsb_element_compute_children(HuxT_Control *tree_ptr, HuxT_Tree_Node *node) {
    KEL_FN("nt_fsb_element_compute_children");
    NtT_FSB_Element_State *es = nt_fsb_element_state_get(node);
    // An element that already has its archive list has its nodes too. When the read fails no list
    // is stored, so opening the folder again asks the server again.
    if (!es || !es->server_elem || es->server_elem->get_archive_list()) return; /* read once */
    HuxT_Control *tree = tree_ptr ? tree_ptr : es->tree_ctl;
    Vex_Server *server = es->server_elem->get_server();
    char err[VEXC_TEXT_SIZE] = "";
    KelT_Ll_Desc *list = server->get_archive_list(es->server_elem->get_path(), err);
    if (!list) return; /* the server said why through its message procedure */
    es->server_elem->set_archive_list(list);
    list = es->server_elem->get_archive_list();
    for (int i = 0; i < Kel_Ll_Count(list); ++i) {
        auto *child = static_cast<Vex_Server_Elem *>(Kel_Ll_Position_N(list, i));
        HuxT_Tree_Node *n = child->is_folder()
                                ? folder_node_create(child, child->get_name(), "dir_unsel", true)
                                : nt_fsb_archive_node_create(child, child->get_name());
        // An entry whose node cannot be made is left out and the others still appear.
        if (!n) continue;
        nt_fsb_element_state_get(n)->tree_ctl = tree;
        node_insert_ordered(node, n);
    }

    /* Couple the selected archives that lie in this folder. */
    HuxT_Dbox *dbox = tree ? Hux_Ctl_Owner(tree) : nullptr;
    // Selections reloaded from the previous run start without a counterpart, because their folders
    // have not been read. Each folder picks up its own here, on first opening.
    HuxT_Control *sel_tree = dbox ? ctl(dbox, "selection_tree") : nullptr;
    HuxT_Tree_Node *sel_root = sel_tree ? Hux_Ctl_Tree_Root_Get(sel_tree) : nullptr;
    const std::string folder_path = es->server_elem->get_path();
    for (int i = 0; sel_root && i < Hux_Tree_Node_Child_Count(sel_root); ++i) {
        HuxT_Tree_Node *s = Hux_Tree_Node_Child_Get(sel_root, i);
        NtT_FSB_Element_State *ss = nt_fsb_element_state_get(s);
        Vex_Archive_Desc *desc = ss && ss->server_elem ? ss->server_elem->get_archive_desc() : nullptr;
        // Three conditions must hold besides the path: a descriptor, no counterpart yet, and the
        // same server object. Without the server test, equal paths on two servers would be coupled
        // to each other.
        if (!desc || ss->coupled_node || desc->get_server() != server) continue;
        if (folder_of(desc->get_path()) != folder_path) continue;
        HuxT_Tree_Node *match = nullptr;
        // Looks for a free archive node of the same name and stops at the first. Nodes already
        // coupled are passed over, so two selections cannot claim one node.
        for (int k = 0; k < Hux_Tree_Node_Child_Count(node) && !match; ++k) {
            HuxT_Tree_Node *c = Hux_Tree_Node_Child_Get(node, k);
            NtT_FSB_Element_State *cs = nt_fsb_element_state_get(c);
            if (cs && !cs->folder && !cs->coupled_node &&
                strcmp(cs->server_elem->get_name(), ss->server_elem->get_name()) == 0)
                match = c;
        }
        // The folder's listing does not name this selected archive, so it gets a node of its own
        // here, on the selection's descriptor. The user can then see it in its folder and deselect
        // it there.
        if (!match) {
            Vex_Server_Elem *elem = new (std::nothrow) Vex_Server_Elem(desc);
            if (!elem || !(match = nt_fsb_archive_node_create(elem, elem->get_name()))) continue;
            node_insert_ordered(node, match);
        }
        nt_fsb_nodes_couple(match, tree, s, sel_tree);
        /* The folder's descriptor takes the remembered interval. */
        double start = 0, end = 0;
        desc->get_request_interval(start, end);
        // Found in the listing, the folder's node has its own descriptor, which knows nothing of
        // the earlier run. Without this copy a click on it would show the whole archive and store
        // that over the remembered interval. A node just created above shares the descriptor and
        // needs no copy.
        if (Vex_Archive_Desc *own = nt_fsb_element_state_get(match)->server_elem->get_archive_desc())
            if (own != desc) own->set_request_interval(start, end);
        // The selection's flag wins, including false when the user deselected it before opening
        // the folder.
        nt_fsb_element_state_get(match)->selected = ss->selected;
        nt_fsb_element_icon_set(match);
    }
}

/* ========================================================================
** Clicks and the selection
*/

void nt_fsb_element_left(HuxT_Control *tree_ptr, HuxT_Tree_Node *node) {
    KEL_FN("nt_fsb_element_left");
    element_click(tree_ptr, node, true);
}

void nt_fsb_element_right(HuxT_Control *tree_ptr, HuxT_Tree_Node *node) {
    KEL_FN("nt_fsb_element_right");
    element_click(tree_ptr, node, false);
}

// The one place where a click's outcome is applied: the node's flag and icon, the controls that
// depend on it, and the node's counterpart in the other tree. It works from either tree. On a
// folder it stops after the icon, as folders are not mirrored.
void nt_fsb_element_selection_set(HuxT_Dbox *dbox_ptr, HuxT_Tree_Node *node, bool selected) {
    KEL_FN("nt_fsb_element_selection_set");
    NtT_FSB_State *st = nt_fsb_state_get(dbox_ptr);
    NtT_FSB_Element_State *es = nt_fsb_element_state_get(node);
    if (!st || !es) return;
    es->selected = selected;
    st->modified = 1;
    const char *text = Hux_Tree_Node_Text_Get(node);
    // The graph editor is offered only for a selected archive that is neither an alias nor named
    // with ".tr1" at the end. Example: selecting "site.tr1" enables the two date fields but leaves
    // the button disabled.
    Hux_Ctl_Enable_Set(ctl(dbox_ptr, "edit_selection"),
                       selected && !ends_with(text ? text : "", ".tr1") && !es->virtual_archive);
    Hux_Ctl_Enable_Set(ctl(dbox_ptr, "selection_from_val"), selected);
    Hux_Ctl_Enable_Set(ctl(dbox_ptr, "selection_to_val"), selected);
    nt_fsb_element_icon_set(node);
    if (es->folder) return;

    HuxT_Tree_Node *other = es->coupled_node;
    // Without a counterpart, only a newly selected archive in the server tree needs one. A node
    // directly under the selection root was reloaded and waits for its folder to be opened; a
    // deselected one has nothing to mirror.
    if (!other) {
        HuxT_Tree_Node *sel_root = selection_root(dbox_ptr);
        if (Hux_Tree_Node_Parent_Get(node) == sel_root || !selected) return;
        // The mirror uses the same element as the clicked node, so both see one descriptor and one
        // request interval. Its text is the long name, because archives of different folders and
        // servers stand side by side under one root.
        other = nt_fsb_archive_node_create(es->server_elem, es->server_elem->get_long_name(false));
        if (!other) return;
        node_insert_ordered(sel_root, other);
        HuxT_Control *server_tree = es->tree_ctl ? es->tree_ctl : ctl(dbox_ptr, "server_tree");
        nt_fsb_nodes_couple(node, server_tree, other, ctl(dbox_ptr, "selection_tree"));
    }
    // Deselecting leaves the mirror in the selection tree with its unselected icon, from where a
    // click can select it again. The clicked tree is refreshed by element_click, the other one
    // here.
    NtT_FSB_Element_State *os = nt_fsb_element_state_get(other);
    os->selected = selected;
    nt_fsb_element_icon_set(other);
    if (os->tree_ctl) Hux_Ctl_Refresh(os->tree_ctl);
}

// Stores the two typed dates in the archive last clicked. It must run before the current node
// changes and before the interval is used, which is why clicks and the edit button begin with it.
// It returns 1 when stored or when there is nothing to store, -1 when a date is bad.
int nt_fsb_update(HuxT_Dbox *dbox_ptr) {
    KEL_FN("nt_fsb_update");
    NtT_FSB_State *st = nt_fsb_state_get(dbox_ptr);
    NtT_FSB_Element_State *es = st ? nt_fsb_element_state_get(st->current_node) : nullptr;
    // No dialog state, no current node or a current folder all count as success: there is no
    // archive to which the fields belong.
    if (!es || es->folder) return 1;
    long long from = 0, to = 0;
    // Both dates are parsed before anything is stored, so a bad end date does not leave a new
    // start behind.
    if (Kel_Date_From_Single_String(field_text(dbox_ptr, "selection_from_val"), &from) != 1 ||
        Kel_Date_From_Single_String(field_text(dbox_ptr, "selection_to_val"), &to) != 1) {
        Hux_Msg(2, "Date must be of the format:", kDateFormat, nullptr);
        return -1;
    }
    st->selection_start = static_cast<long>(from);
    st->selection_end = static_cast<long>(to);
    request_interval_set(es, static_cast<double>(from), static_cast<double>(to));
    return 1;
}

// Writes the interval without a day name into the edit fields, unlike the probe labels.
// nt_fsb_update parses this text back, so the format must stay one that
// Kel_Date_From_Single_String accepts.
void nt_import_traf_selection_update(HuxT_Dbox *dbox_ptr, long start_time, long end_time) {
    char from[KELC_DATE_TEXT_SIZE], to[KELC_DATE_TEXT_SIZE];
    Kel_Date_To_Str_No_Day(start_time, from);
    Kel_Date_To_Str_No_Day(end_time, to);
    field_set(dbox_ptr, "selection_from_val", from);
    field_set(dbox_ptr, "selection_to_val", to);
}

/* ========================================================================
** The traffic import's click procedures
*/

void nt_import_traf_left(NtT_FSB_Element_State *elem_ptr, bool *selected_ptr, HuxT_Dbox *dbox_ptr) {
    KEL_FN("nt_import_traf_left");
    if (!elem_ptr) return;
    // Writing false back through the pointer is how the procedure refuses the toggle that
    // element_click has already made.
    if (elem_ptr->folder) {
        *selected_ptr = false; /* folders are never selected */
        for (const char *name : kProbeFields) field_set(dbox_ptr, name, "");
        return;
    }
    archive_show(elem_ptr, dbox_ptr);
}

// Shows the archive like a left click but leaves the selected flag to the menu's procedure. A
// folder offers a new alias, an alias offers its editing, and an ordinary archive opens no menu.
void nt_import_traf_right(NtT_FSB_Element_State *elem_ptr, bool *selected_ptr, HuxT_Dbox *dbox_ptr) {
    KEL_FN("nt_import_traf_right");
    if (!elem_ptr) return;
    if (elem_ptr->folder) {
        right_menu_open("Add Archive Alias", nt_import_traf_folder_popup, elem_ptr, selected_ptr,
                        dbox_ptr);
        return;
    }
    archive_show(elem_ptr, dbox_ptr);
    if (elem_ptr->virtual_archive)
        right_menu_open("Edit Alias", nt_import_traf_virtual_popup, elem_ptr, selected_ptr, dbox_ptr);
}

// The interaction state holds what right_menu_open put in it, so a menu procedure must have taken
// out the element state, the flag's address and the dialog before calling this.
void nt_fsb_menu_done(HuxT_Dbox *menu) {
    Hux_Dealloc_State();
    Hux_Dbox_Destroy(menu);
}

/* ========================================================================
** The previous run's selection
*/

void nt_fsb_previous_state_reload(HuxT_Dbox *dbox_ptr) {
    // Rebuilds the "Selected Archives" tree and the merge mode from the import state kept in the
    // scenario. Without a scenario or a saved state the dialog stays as created. Entries are
    // handled one by one, and one that cannot be restored is skipped.
    KEL_FN("nt_fsb_previous_state_reload");
    NtT_FSB_State *st = nt_fsb_state_get(dbox_ptr);
    PjT_Scenario *sc = nt_import_current_scenario();
    NtT_Import_State *is = sc ? pj_scenario_import_state_get(sc) : nullptr;
    if (!st || !is) return;
    HuxT_Tree_Node *servers = Hux_Ctl_Tree_Root_Get(ctl(dbox_ptr, "server_tree"));
    HuxT_Tree_Node *sel_root = selection_root(dbox_ptr);
    KelT_Ll_Desc *archives = Nt_Import_State_Archives_Get(is);
    for (int i = 0; i < Kel_Ll_Count(archives); ++i) {
        auto *as = static_cast<NtT_Import_Archive_State *>(Kel_Ll_Position_N(archives, i));
        // A saved path is "server:archive", split at the last colon. Example: "alpha:net/x.tr1"
        // gives server "alpha" and archive "net/x.tr1", while "alpha:2:x" gives "alpha:2" and "x".
        // An entry without a colon is skipped.
        const char *colon = as && as->path ? strrchr(as->path, ':') : nullptr;
        if (!colon) continue;
        const std::string server_name(as->path, static_cast<size_t>(colon - as->path));
        Vex_Server *server = nullptr;
        for (int k = 0; k < Hux_Tree_Node_Child_Count(servers) && !server; ++k) {
            NtT_FSB_Element_State *es = nt_fsb_element_state_get(Hux_Tree_Node_Child_Get(servers, k));
            // Compares with the server's own name, since the node's text may carry the NetScout
            // suffix.
            if (es && server_name == es->server_elem->get_server()->get_name())
                server = es->server_elem->get_server();
        }
        if (!server) continue; /* no longer configured */
        Vex_Archive_Desc *desc = Vex_Archive_Desc::create(server, colon + 1);
        if (!desc) continue;
        /* Its probe, for the import log, as a click would have read it. */
        if (desc->get_kind() == TRAFC_ARCHIVE_KIND_FILE) desc->load_header();
        Vex_Server_Elem *elem = new (std::nothrow) Vex_Server_Elem(desc);
        if (!elem) continue;
        const std::string text = server_name + ":" + desc->get_display_name(true);
        HuxT_Tree_Node *node = nt_fsb_archive_node_create(elem, text.c_str());
        if (!node) continue;
        NtT_FSB_Element_State *es = nt_fsb_element_state_get(node);
        // Set directly and not through nt_fsb_element_selection_set, which would mark the dialog
        // modified and enable controls for an archive nobody has clicked.
        es->selected = true;
        es->tree_ctl = ctl(dbox_ptr, "selection_tree");
        nt_fsb_element_icon_set(node);
        // Set before any click on the node, so that archive_show finds the remembered interval and
        // does not fall back to the whole archive.
        desc->set_request_interval(as->start, as->end);
        node_insert_ordered(sel_root, node);
    }
    const int mode = Nt_Import_State_Merge_Mode_Get(is);
    // The saved mode and the pop-up's order differ: mode 1 selects item 2, "Minimum", mode 2
    // selects item 1, "Addition", and any other value falls back to item 0, "Maximum". Reordering
    // kMergeItems means changing this line too.
    const int item = mode == 1 ? 2 : mode == 2 ? 1 : 0;
    HuxT_Control *popup = ctl(dbox_ptr, "merge_mode_popup");
    Hux_Ctl_Data_Set(popup, reinterpret_cast<void *>(static_cast<intptr_t>(item)));
    Hux_Ctl_Refresh(popup);
    Hux_Ctl_Refresh(ctl(dbox_ptr, "selection_tree"));
}

/* ========================================================================
** Building the dialog and its buttons
*/

HuxT_Dbox *nt_fsb_create(const char *title, KelT_Ll_Desc *server_lptr, NtT_FSB_Click_Proc left_proc,
                         NtT_FSB_Click_Proc right_proc, Nt_Edge_Device_Array *edge_devices_ptr,
                         NtT_Model *nt_model_ptr, NtT_Edge_Devices_Cancel_Proc cancel_proc) {
    // Takes over the server list from the moment of the call: every failure exit frees it,
    // directly, through fsb_state_destroy_proc or by destroying the dialog, so the caller must not
    // free it again.
    KEL_FN("nt_fsb_create");
    auto *st = new (std::nothrow) NtT_FSB_State;
    if (!st) {
        Vex_Server::destroy_server_list(server_lptr);
        return nullptr;
    }
    st->server_lptr = server_lptr;
    st->left_proc = left_proc;
    st->right_proc = right_proc;
    st->edge_devices_ptr = edge_devices_ptr;
    st->nt_model_ptr = nt_model_ptr;
    st->cancel_proc = cancel_proc;
    HuxT_Bbox r = box(20, 20, 620, 620);
    HuxT_Dbox *d = Hux_Dbox_Create(title, &r, 25, st);
    if (!d) {
        fsb_state_destroy_proc(st);
        return nullptr;
    }
    st->dbox = d;
    // Registered before the first exit that destroys the dialog, since this procedure is what
    // frees the dialog state and the server list.
    Hux_Dbox_Action_Set(d, 6, fsb_dbox_destroy);
    Hux_Dbox_Help_Card_Set(d, "import_traffic");
    HuxT_Tree_Node *root = tree_populate(server_lptr);
    if (!root) {
        Hux_Dbox_Destroy(d);
        return nullptr;
    }

    bool ok = true;
    r = box(10, 10, 260, 390);
    HuxT_Control *server_tree = Hux_Ctl_Tree_Create("server_tree", &r, root, 104);
    // With no tree control to hold them, the root and its server nodes would be left over, so they
    // are destroyed here.
    if (!server_tree) Hux_Tree_Node_Destroy(root);
    // The call stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, it would be skipped and ok would still end up false. One failure keeps ok false to
    // the end, where it is checked once.
    ok = add(d, server_tree) && ok;
    if (server_tree) Hux_Tree_Node_Map(root, tree_ctl_assign, server_tree);
    HuxT_Tree_Node *sel_root = Hux_Tree_Node_Create("Selected Archives", nullptr, nullptr, nullptr,
                                                    nullptr, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, 4);
    r = box(10, 420, 260, 550);
    HuxT_Control *sel_tree = sel_root ? Hux_Ctl_Tree_Create("selection_tree", &r, sel_root, 488) : nullptr;
    if (!sel_tree && sel_root) Hux_Tree_Node_Destroy(sel_root);
    ok = add(d, sel_tree) && ok;

    struct Label {
        const char *name, *text;
        int x1, y1, x2, y2;
    };
    const Label labels[] = {
        {"select_tree_label", "Selected archives:", 10, 400, 260, 415},
        {"probe", "Probe Information", 270, 10, 520, 35},
        {"host", "Host", 250, 45, 320, 70},
        {"media", "Media", 250, 80, 320, 105},
        {"dev", "Device", 250, 115, 320, 140},
        {"start", "Start", 250, 150, 320, 175},
        {"end", "End", 250, 185, 320, 210},
        {"interval", "Interval", 250, 220, 320, 245},
        {"host_val", "", 330, 45, 520, 70},
        {"media_val", "", 330, 80, 520, 105},
        {"dev_val", "", 330, 115, 520, 140},
        {"start_val", "", 330, 150, 520, 175},
        {"end_val", "", 330, 185, 520, 210},
        {"interval_val", "", 330, 220, 520, 245},
        {"selection", "Traffic Selection", 270, 255, 520, 280},
        {"selection_from", "From", 280, 290, 320, 315},
        {"selection_to", "To", 280, 325, 320, 350},
        {"selection_from_gmt", "GMT", 485, 290, 520, 315},
        {"selection_to_gmt", "GMT", 485, 325, 520, 350},
    };
    // The empty labels ending in "_val" are the probe fields that archive_show fills; their names
    // must match those used there and in kProbeFields.
    for (const Label &l : labels) {
        r = box(l.x1, l.y1, l.x2, l.y2);
        ok = add(d, Hux_Ctl_Label_Create(l.name, &r, 0, l.text)) && ok;
    }
    r = box(330, 290, 485, 315);
    HuxT_Control *from = Hux_Ctl_Edit_Field_Create("selection_from_val", &r, 0, "");
    ok = add(d, from) && ok;
    r = box(330, 325, 485, 350);
    HuxT_Control *to = Hux_Ctl_Edit_Field_Create("selection_to_val", &r, 0, "");
    ok = add(d, to) && ok;
    r = box(410, 360, 520, 385);
    HuxT_Control *edit = Hux_Ctl_Button_Create("edit_selection", &r, 0, "Edit Selection",
                                               nt_fsb_selection_set);
    ok = add(d, edit) && ok;
    r = box(270, 415, 410, 440);
    ok = add(d, Hux_Ctl_Label_Create("merge_mode_label", &r, 0, "Archive Merging Mode:")) && ok;
    KelT_Textlist *items = Kel_Textlist_Create();
    for (const char *t : kMergeItems) Kel_Textlist_Append(items, t);
    r = box(420, 415, 520, 440);
    ok = add(d, Hux_Ctl_Popup_Menu_Create("merge_mode_popup", &r, 0, items, 0, 3)) && ok;
    Kel_Textlist_Destroy(items);
    r = box(270, 450, 520, 475);
    HuxT_Control *overwrite =
        Hux_Ctl_Checkbox_Create("overwrite_wyt", &r, 0, "Overwrite Existing Data", 1);
    ok = add(d, overwrite) && ok;
    r = box(270, 485, 380, 510);
    ok = add(d, Hux_Ctl_Label_Create("o_rate_label", &r, 0, "Import Threshold:")) && ok;
    r = box(390, 485, 450, 510);
    ok = add(d, Hux_Ctl_Edit_Field_Create("o_rate_field", &r, 0, "0.0")) && ok;
    r = box(460, 485, 520, 510);
    ok = add(d, Hux_Ctl_Label_Create("o_rate_unit", &r, 0, "Octet/sec")) && ok;
    struct Button {
        const char *name, *label, *tooltip;
        int x1;
        HuxT_Ctl_Proc proc;
    };
    const Button buttons[] = {
        {"ok", "Import", "import traffic from selected archives", 445, nt_fsb_import},
        {"save", "Save", "save settings and close dialog", 360, nt_fsb_save},
        {"cancel", "Cancel", "Close dialog without saving changes", 275, nt_fsb_cancel},
    };
    for (const Button &b : buttons) {
        // Each button is 75 wide. Cancel covers 275 to 350, Save 360 to 435 and Import 445 to 520,
        // leaving gaps of 10 and ending flush with the right-hand column.
        r = box(b.x1, 525, b.x1 + 75, 550);
        HuxT_Control *c = Hux_Ctl_Button_Create(b.name, &r, 0, b.label, b.proc);
        if (c) Hux_Ctl_Strings_Set(c, nullptr, b.tooltip, nullptr, nullptr);
        ok = add(d, c) && ok;
    }
    // Checked before the lines below use the controls directly, so from, to, edit and overwrite
    // are known to exist there.
    if (!ok) {
        Hux_Dbox_Destroy(d);
        return nullptr;
    }
    Hux_Dbox_Ctl_Default_Set(d, ctl(d, "ok"));
    // Nothing has been clicked yet, so there is no archive to which an interval could belong.
    // nt_fsb_element_selection_set enables these three when an archive is selected.
    Hux_Ctl_Disable(from);
    Hux_Ctl_Disable(to);
    Hux_Ctl_Disable(edit);
    PjT_Scenario *sc = nt_import_current_scenario();
    // The overwrite choice is open only when nt_import_scenario_wyt_get gives a result for the
    // current scenario; otherwise the box keeps its initial state and cannot be changed.
    if (!nt_import_scenario_wyt_get(sc)) Hux_Ctl_Disable(overwrite);
    Hux_Dbox_Action_Set(d, 4, fsb_draw);
    return d;
}

int nt_fsb_import(HuxT_Control *ctl_ptr) { return nt_fsb_finish(ctl_ptr, true); }
int nt_fsb_save(HuxT_Control *ctl_ptr) { return nt_fsb_finish(ctl_ptr, false); }

// Import and Save share one path into the import core and differ only in the last argument, 2 to
// import and 3 to save.
int nt_fsb_finish(HuxT_Control *ctl_ptr, bool do_import) {
    KEL_FN("nt_fsb_finish");
    return nt_import_traffic_core(ctl_ptr, nullptr, do_import ? 2 : 3);
}

int nt_fsb_cancel(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_fsb_cancel");
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl_ptr));
    return 1;
}

// The typed dates are stored first, so the graph starts from what the fields show. A bad date
// leaves the graph closed, with the message already given by nt_fsb_update.
int nt_fsb_selection_set(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_fsb_selection_set");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl_ptr);
    if (nt_fsb_update(dbox) != 1) return -1;
    HuxT_Dbox *graph = nt_graph_create(dbox);
    if (!graph) return -1;
    Hux_Dbox_Show(graph);
    return 1;
}

/* ========================================================================
** The exported entry
*/

extern "C" HuxT_Dbox *nt_import_qlt(Nt_Edge_Device_Array *edge_devices_ptr, NtT_Model *nt_model_ptr,
                                    NtT_Edge_Devices_Cancel_Proc cancel_proc) {
    KEL_FN("nt_import_qlt");
    Hux_Restore_Button();
    KelT_Ll_Desc *servers = Vex_Server::enumerate(Kel_Pref_Text("NtE_Traffic_Archive_Path"),
                                                  Kel_Pref_Textlist("NtE_Vex_Servers"),
                                                  Kel_Pref_Textlist("NtE_Netscout_Servers"));
    if (!servers) return nullptr;
    HuxT_Dbox *d = nt_fsb_create("Traffic Import", servers, nt_import_traf_left, nt_import_traf_right,
                                 edge_devices_ptr, nt_model_ptr, cancel_proc);
    // The server list is already freed at this point, since nt_fsb_create disposes of it when it
    // fails.
    if (!d) return nullptr;
    Hux_Dbox_Show(d);
    // Needs the finished dialog: the reload finds the servers by walking the server tree and puts
    // its nodes under the selection tree's root.
    nt_fsb_previous_state_reload(d);
    return d;
}
