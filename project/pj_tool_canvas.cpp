/*
** This is the implementation of the project window's canvas: the host's
** events passed to the scenario's analysis panels or to the network
** editor, and the right-click menus of a node or subnet, a link, an
** annotation and the empty canvas, which offer the network editor's
** editing entries with the results, statistics, simulation log, alias and
** description entries of a project.  A menu's record travels with the
** menu and its interaction state to the selection procedure (and from Set
** Name to the name prompt's procedures), which frees it; a menu closed
** without a choice frees it as it goes.
*/
#include "pj_int.h"

#include <stdio.h>

#include <string>

#include "an_int.h"

namespace {

// The position comes back as a value, so a selection procedure can pass its address on to an
// editor or description window without pointing into the record.
HuxT_Point point_of(const PjT_Right_Click_State *rc) {
    return HuxT_Point{rc->x, rc->y};
}

// Counterpart of record_new(). It does not touch the interaction states, so a state that carries
// the record has to be popped first or its client pointer would dangle.
void record_free(PjT_Right_Click_State *rc) { Kel_Unimem_Free(rc); }

/* Pops the interaction state when it is the one that carries the record. */
void record_state_pop(PjT_Right_Click_State *rc) {
    // Only the current state is examined. If another interaction has become current, its client
    // differs from the record and it stays in place. The test compares pointers, so it runs before
    // the record is freed.
    HuxT_State *st = Hux_State_Ptr();
    if (st && st->client == rc) Hux_Dealloc_State();
}

/* The chosen menu's record, now the selection procedure's. */
PjT_Right_Click_State *record_take(HuxT_Menu_Event *ev) {
    // Ownership moves from the menu to the caller in three steps: read the menu's pointer, clear
    // it, pop the matching state. A null result means there was no event, no menu or no record,
    // and the caller has nothing to free.
    if (!ev || !ev->menu) return nullptr;
    auto *rc = static_cast<PjT_Right_Click_State *>(Hux_Dbox_State_Get(ev->menu));
    if (!rc) return nullptr;
    // Clearing the pointer tells menu_destroyed() that the record has a new owner. If it stayed
    // set, the closing menu would free the record a second time.
    Hux_Dbox_State_Set(ev->menu, nullptr);
    record_state_pop(rc);
    return rc;
}

/* A menu closed without a choice still holds its record: it goes here. */
int menu_destroyed(HuxT_Dbox *menu, HuxT_Dbox_Event_Record *) {
    auto *rc = static_cast<PjT_Right_Click_State *>(Hux_Dbox_State_Get(menu));
    // No record here means that a selection procedure took it, or that the traffic menu gave it up
    // before running; nothing is left to release.
    if (!rc) return 1;
    Hux_Dbox_State_Set(menu, nullptr);
    record_state_pop(rc);
    record_free(rc);
    return 1;
}

/* The name prompt's record, popped off the interaction states. */
PjT_Right_Click_State *prompt_record_take() {
    // The prompt's procedures receive no arguments, so the current interaction state is their only
    // way to the record. Whatever client that state carries is taken to be the record, without the
    // comparison record_state_pop() makes; this relies on the state pushed by name_prompt_open()
    // being current when the prompt ends.
    HuxT_State *st = Hux_State_Ptr();
    auto *rc = st ? static_cast<PjT_Right_Click_State *>(st->client) : nullptr;
    if (rc) Hux_Dealloc_State();
    return rc;
}

// The target pointers (node, link, annot) are left for the opener to fill in. Null means memory
// ran out and no menu should be opened.
PjT_Right_Click_State *record_new(int click_point) {
    auto *rc = static_cast<PjT_Right_Click_State *>(
        Kel_Catmem_Alloc(HuxI_Memory_Desc, sizeof(PjT_Right_Click_State)));
    // The allocator returns raw memory, so assigning a value-initialized record gives the fields
    // that an opener does not set a defined value. The selection procedures test their target
    // pointer and depend on this.
    if (!rc) return nullptr;
    *rc = PjT_Right_Click_State{};
    rc->x = static_cast<short>(Hux_Point_X(click_point));
    rc->y = static_cast<short>(Hux_Point_Y(click_point));
    return rc;
}

// The chosen entry's text, copied so that it no longer depends on the menu. A null event or an
// entry without text gives an empty string, which matches none of the entries compared later.
std::string entry_text(HuxT_Menu_Event *ev) {
    const char *t = Hux_Dbox_Menu_Item_Text_Get(ev, ev ? ev->index : -1);
    return t ? t : "";
}

// The full name of an object below the given parent, looked up in the current network model. The
// buffer starts as an empty string, so a call that writes nothing yields an empty name.
std::string hier_name(ObjT_Object *obj, int parent_id) {
    char text[1024] = "";
    nt_tree_full_name_get(pj_tool_global_network_model_get(), obj, parent_id, text);
    return text;
}

/* The names of a text menu, an empty name a separator; null when memory
** runs out. */
KelT_Textlist *names_list(std::initializer_list<const char *> names) {
    KelT_Textlist *list = Kel_Textlist_Create();
    // When the list could not be created the loop does nothing and null is returned. A failed
    // append destroys the partial list, so the caller gets the complete menu or none.
    for (const char *n : names)
        if (list && Kel_Textlist_Append(list, n) != 1) {
            Kel_Textlist_Destroy(list);
            return nullptr;
        }
    return list;
}

/* Opens the names for the record; the record is freed when no menu opens. */
void names_menu_open(PjT_Right_Click_State *rc, KelT_Textlist *names, HuxT_Menu_Proc proc) {
    // After a successful open the menu owns the record, so only the failing outcomes free it here.
    // The text list is this function's to destroy in either case.
    if (!names || !pj_tool_right_click_menu_open(rc, names, nullptr, proc)) record_free(rc);
    Kel_Textlist_Destroy(names);
}

/* Opens the name prompt of the object; the record belongs to the prompt
** from now.  false when it could not be opened (the record stays the
** caller's). */
bool name_prompt_open(PjT_Right_Click_State *rc, ObjT_Object *obj, HuxT_Proc done) {
    // record_take() has already popped the menu's state, so a new one is pushed to carry the same
    // record to the prompt's procedures. It is set before the prompt opens, since those procedures
    // look for it there.
    HuxT_State *st = Hux_Alloc_State();
    if (!st) return false;
    st->client = rc;
    char name[OBJC_TEXT_SIZE] = "";
    // A failed read may leave anything in the buffer, so it is reset and the prompt starts with an
    // empty name.
    if (obj_attr_get(nullptr, obj, "name", name) != 1) name[0] = '\0';
    Hux_Prompt_Open("name : ", reinterpret_cast<intptr_t>(rc), name, done,
                    pj_tool_right_click_name_abort, Kel_Vnop, 1);
    return true;
}

/* "Choose Individual Statistics" of a node or a link: the object's open
** browser comes forward, else a new one opens and is registered. */
void statistics_chooser(NtT_Site *node, NtT_Link *link, const PjT_Right_Click_State *rc) {
    // Callers pass exactly one of node and link; the other is null. The record is read only for
    // the click position and remains the caller's to free.
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    PbT_Model *probes = sc ? pj_tool_scenario_probe_model_get(sc) : nullptr;
    if (!probes) {
        Hux_Msg(1, "Cannot Choose Results because Advanced editor is open.", "", "");
        return;
    }
    const std::string name = node ? hier_name(node->attr_obj, node->parent_id)
                                  : hier_name(link->attr_obj, link->parent_id);
    /* The browser names an object of the top subnet from "top": it is
    ** looked for under that name. */
    const std::string titled = name.find('.') == std::string::npos ? "top." + name : name;
    if (HuxT_Dbox *open = pj_tool_collect_chooser_find(sc, titled.c_str())) {
        Hux_Dbox_Activate(open);
        return;
    }
    const int at = Hux_Point_Pack(rc->x, rc->y);
    HuxT_Dbox *browser =
        node ? nt_local_node_collect_browser_create(node, probes, name.c_str(), at)
             : nt_local_link_collect_browser_create(link, probes, name.c_str(), at);
    if (!browser) return;
    // Registering the browser with the scenario is what lets the next request for the same object
    // find it and bring it forward instead of opening another.
    pj_tool_collect_chooser_add(sc, browser);
    Hux_Dbox_Show(browser);
}

// Wraps a single object's name in the list that the results window expects, and frees the list
// after the call. If the append fails, no window opens.
void results_of(const std::string &name, int compare) {
    KelT_Textlist *paths = Kel_Textlist_Create();
    if (!paths) return;
    if (Kel_Textlist_Append(paths, name.c_str()) == 1) pj_tool_results_view(paths, compare);
    Kel_Textlist_Destroy(paths);
}

// A range test on the site type: it holds only as long as the node kinds are numbered without
// other kinds between the fixed and the satellite node.
bool is_node_kind(int type) { return type >= NtC_Site_Fixed_Node && type <= NtC_Site_Sat_Node; }

/* The empty-space menu's items; an item that cannot be made is left out. */
void item_add(KelT_Ll_Desc *items, const char *text, int state = 0) {
    // A null text makes a separator. An item that was made but could not be appended belongs to no
    // list and is destroyed here.
    HuxT_Menu_Item *item =
        text ? Hux_Dbox_Menu_Item_Create(text, nullptr, pj_tool_right_click_dead_space_select, state)
             : Hux_Dbox_Menu_Separator_Create();
    if (item && Kel_Ll_Append_Tail(items, item) != 1) Hux_Dbox_Menu_Item_Destroy(item);
}

/* 3 when the probe model holds the current subnet's automatic animation
** probe, else 5. */
int record_animation_state(PbT_Model *probes) {
    // Without a network model or a current subnet there is nothing to look up, and the result is
    // 5, the same as when no probe is found.
    NtT_Model *net = pj_tool_global_network_model_get();
    NtT_Site *subnet = net ? nt_current_subnet(net) : nullptr;
    if (!subnet) return 5;
    const std::string name = hier_name(subnet->attr_obj, subnet->parent_id);
    return pb_objbase_probe_find(probes->probes, nullptr, nullptr, PbC_Probe_Anim, name.c_str())
               ? 3
               : 5;
}

} // namespace

/* ========================================================================
** Canvas events
*/
extern "C" int pj_tool_redraw(void) {
    KEL_FN("pj_tool_redraw");
    // The panels are drawn after the network so that they end up over it. The return value reports
    // the network's drawing only.
    const int drawn = nt_redraw();
    an_redraw_no_title();
    return drawn;
}

extern "C" void pj_tool_left_click(void) {
    KEL_FN("pj_tool_left_click");
    // Panels take precedence over the network beneath them. an_panel_fire() is given no panel, so
    // the find has to come first; a click that hits no panel goes to the network editor.
    if (an_panel_find(Hux_Point)) an_panel_fire();
    else nt_obj_select();
}

extern "C" void pj_tool_dbl_left_click(void) {
    KEL_FN("pj_tool_dbl_left_click");
    if (an_panel_find(Hux_Point)) an_panel_fire();
    else nt_dbl_left();
}

extern "C" void pj_tool_middle_click(void) {
    KEL_FN("pj_tool_middle_click");
    // The scenario state may be absent, in which case the editor is called with a null environment
    // instead of the pointer being followed.
    nt_middle_click(PjI_Tool_Scenario_State_Ptr ? PjI_Tool_Scenario_State_Ptr->network_env
                                                : nullptr);
}

extern "C" int pj_tool_tooltip_show(void) {
    KEL_FN("pj_tool_tooltip_show");
    return nt_tooltip_show();
}

extern "C" void pj_tool_right_click(void) {
    KEL_FN("pj_tool_right_click");
    NtT_Model *m = pj_tool_global_network_model_get();
    if (!m) return;
    // A local copy, because the find functions take the address of the point.
    HuxT_Point pt = Hux_Point;
    const int at = Hux_Point_Pack(pt.x, pt.y);
    int segment = -1;
    // The order of the tests decides what a click on overlapping objects means: a node or subnet
    // wins over a link, a link over an annotation, and the empty-canvas menu opens only when none
    // is hit. Options 0 keeps the Set Name entry in the menus.
    if (NtT_Site *site = nt_site_find(m, &pt)) pj_tool_right_click_node_menu_open(site, at, 0);
    else if (NtT_Link *link = nt_link_find(m, &pt, &segment))
        pj_tool_right_click_link_menu_open(link, at, 0);
    else if (AnnotT_Obj *annot = nt_annot_obj_find(m, &pt))
        pj_tool_right_click_annot_menu_open(annot, at);
    else pj_tool_right_click_dead_space_menu_open(at);
}

/* ========================================================================
** Menu openers
*/
extern "C" HuxT_Dbox *pj_tool_right_click_menu_open(PjT_Right_Click_State *state,
                                                    KelT_Textlist *item_name_list,
                                                    KelT_Ll_Desc *item_list,
                                                    HuxT_Menu_Proc select_proc) {
    // Takes either a list of names or a list of ready items; a non-null item list is the one used.
    // On success the menu owns the record and an interaction state carries it as well. On null the
    // state is gone again and the record is still the caller's to free.
    KEL_FN("pj_tool_right_click_menu_open");
    HuxT_Area area = {0, 0};
    int descent = 0;
    Hux_Char_Area(8, &area, &descent);
    // The menu opens a character's width left of the click and half a text line above it. With a
    // click at (200, 100), width 8, height 12 and descent 4, the anchor is (192, 92).
    const int anchor = Hux_Point_Pack(state->x - area.width, state->y - (area.height + descent) / 2);
    HuxT_State *st = Hux_Alloc_State();
    if (!st) {
        Kel_Ll_Destroy(item_list); /* the toolkit's to free: never opened */
        return nullptr;
    }
    st->client = state;
    // The same bits as the unsigned literal passed to the item-list call; the value is beyond the
    // largest 32-bit int, hence the explicit cast.
    const int options = static_cast<int>(0x80000005u);
    HuxT_Dbox *menu =
        item_list ? Hux_Dbox_Mmenu_Open_Core(
                        HuxT_Point{static_cast<short>(Hux_Point_X(anchor)),
                                   static_cast<short>(Hux_Point_Y(anchor))},
                        item_list, 0x80000005u, -1, 8, 0, select_proc)
                  : Hux_Dbox_Mmenu_Open(anchor, item_name_list, options, -1, 8, 0, select_proc);
    if (!menu) {
        record_state_pop(state);
        return nullptr;
    }
    // The record is attached only once the menu exists, together with the handler that frees it.
    // From here, either a selection procedure takes the record or menu_destroyed() releases it.
    Hux_Dbox_State_Set(menu, state);
    Hux_Dbox_Action_Set(menu, 6, menu_destroyed);
    return menu;
}

extern "C" void pj_tool_right_click_node_menu_open(NtT_Site *node_ptr, int click_point,
                                                   int options) {
    KEL_FN("pj_tool_right_click_node_menu_open");
    if (!node_ptr) return;
    PjT_Right_Click_State *rc = record_new(click_point);
    if (!rc) return;
    rc->node = node_ptr;
    // Bit 0 of options suppresses the rename entry. The entry's text comes from the network
    // editor, while the selection procedure compares it with "Set Name", so the two have to agree
    // for the entry to act.
    const char *rename = (options & 1) ? nullptr : nt_menu_set_name_str();
    KelT_Textlist *names;
    // A subnet gets the editing entries only; results, statistics, log and aliases are offered for
    // nodes. For a subnet with options 1 the menu is just "Edit Attributes" and "Advanced Edit
    // Attributes".
    if (NT_SITE_IS_SUBNET(node_ptr->type)) {
        names = rename ? names_list({"Edit Attributes", rename, "Advanced Edit Attributes"})
                       : names_list({"Edit Attributes", "Advanced Edit Attributes"});
    } else {
        names = names_list({"Edit Attributes"});
        if (names && rename) Kel_Textlist_Append(names, rename);
        // A failed append here merely leaves an entry out. That is harmless to the choice, because
        // the selection procedure goes by the entry's text and not by its position.
        for (const char *n : {"View Node Description", "", "Choose Individual Statistics", "",
                              "View Results", "Compare Results", "", "View Simulation Log", "",
                              "Edit Aliases", "Select Similar Nodes"})
            if (names) Kel_Textlist_Append(names, n);
    }
    names_menu_open(rc, names, pj_tool_right_click_node_select);
}

extern "C" void pj_tool_right_click_link_menu_open(NtT_Link *link_ptr, int click_point,
                                                   int options) {
    KEL_FN("pj_tool_right_click_link_menu_open");
    if (!link_ptr) return;
    PjT_Right_Click_State *rc = record_new(click_point);
    if (!rc) return;
    rc->link = link_ptr;
    KelT_Textlist *names = names_list({"Edit Attributes"});
    // As in the node menu, bit 0 of options drops the rename entry. The texts added here must
    // match the comparisons in pj_tool_right_click_link_select(), or the entry does nothing when
    // chosen.
    if (names && !(options & 1)) Kel_Textlist_Append(names, nt_menu_set_name_str());
    for (const char *n : {"View Link Description", "", "Choose Individual Statistics", "",
                          "View Results", "Compare Results", "", "View Simulation Log", "",
                          "Select Similar Links"})
        if (names) Kel_Textlist_Append(names, n);
    names_menu_open(rc, names, pj_tool_right_click_link_select);
}

extern "C" void pj_tool_right_click_annot_menu_open(AnnotT_Obj *annot_ptr, int click_point) {
    KEL_FN("pj_tool_right_click_annot_menu_open");
    if (!annot_ptr) return;
    PjT_Right_Click_State *rc = record_new(click_point);
    if (!rc) return;
    rc->annot = annot_ptr;
    // The single entry has index 0, which is what the selection procedure tests; a new entry
    // placed before it would change that meaning.
    names_menu_open(rc, names_list({"Edit Attributes"}), pj_tool_right_click_annot_select);
}

extern "C" void pj_tool_right_click_dead_space_menu_open(int click_point) {
    KEL_FN("pj_tool_right_click_dead_space_menu_open");
    PjT_Right_Click_State *rc = record_new(click_point);
    // The list is created only if there is a record, so the one test below covers both failures
    // and frees the record when it was the list that failed.
    KelT_Ll_Desc *items = rc ? Kel_Ll_Create() : nullptr;
    if (!items) {
        if (rc) record_free(rc);
        return;
    }
    for (const char *t : {"Go To Parent Subnetwork", "Zoom To Selection", "Zoom In", "Zoom Out",
                          "Zoom To Window"})
        item_add(items, t);
    item_add(items, nullptr);
    item_add(items, "Choose Reports");
    item_add(items, "Choose Individual Statistics");
    item_add(items, nullptr);
    for (const char *t : {"View Results", "Compare Results", "Find Top Results"}) item_add(items, t);
    item_add(items, nullptr);
    item_add(items, "View Simulation Log");
    item_add(items, nullptr);
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    // The animation entry appears only when the scenario has a probe model to look in; its state
    // depends on whether the current subnet already has the probe.
    if (PbT_Model *probes = sc ? pj_tool_scenario_probe_model_get(sc) : nullptr)
        item_add(items, "Record Animation", record_animation_state(probes));
    // On failure only the record is released here; the items were handed over with the call.
    if (!pj_tool_right_click_menu_open(rc, nullptr, items, pj_tool_right_click_dead_space_select))
        record_free(rc);
}

extern "C" void pj_tool_right_click_traffic_menu_open(KelT_Textlist *item_list, int click_point,
                                                      HuxT_Menu_Proc select_proc) {
    KEL_FN("pj_tool_right_click_traffic_menu_open");
    PjT_Right_Click_State *rc = record_new(click_point);
    if (!rc) return;
    /* The caller's procedure reads only the chosen entry: the record and
    ** its interaction state go at once.  The menu is modal: the user's
    ** choice has been handled when this returns. */
    HuxT_Dbox *menu = pj_tool_right_click_menu_open(rc, item_list, nullptr, select_proc);
    // The menu's pointer is cleared before the record is freed, so menu_destroyed() finds nothing
    // when the modal run ends. If the menu did not open, the opener has already popped the state
    // and only the record remains. The text list stays the caller's.
    if (menu) {
        Hux_Dbox_State_Set(menu, nullptr);
        record_state_pop(rc);
    }
    record_free(rc);
    if (menu) Hux_Dbox_Menu_Modal_Run(menu);
}

/* ========================================================================
** Selections
*/
extern "C" void pj_tool_right_click_node_select(HuxT_Menu_Event *ev) {
    KEL_FN("pj_tool_right_click_node_select");
    // The text is read while the event's menu is still at hand, and the record is taken next. From
    // that point this procedure must free the record on each path, unless the name prompt takes it
    // over.
    const std::string item = entry_text(ev);
    PjT_Right_Click_State *rc = record_take(ev);
    if (!rc) return;
    NtT_Site *node = rc->node;
    HuxT_Point at = point_of(rc);
    // Becomes true only when the name prompt has opened and now owns the record; its done or abort
    // procedure then frees it. If the prompt could not be opened it stays false and the record is
    // freed below.
    bool kept = false;
    if (!node) {
    } else if (item == "Edit Attributes") {
        nt_right_click_edit_node_obj(node, 0, &at);
    } else if (item == "Set Name") {
        kept = name_prompt_open(rc, node->attr_obj, pj_tool_right_click_name_node);
    } else if (item == "Choose Individual Statistics") {
        statistics_chooser(node, nullptr, rc);
    } else if (item == "View Results" || item == "Compare Results") {
        results_of(hier_name(node->attr_obj, node->parent_id), item == "Compare Results");
    } else if (item == "View Simulation Log") {
        pj_tool_project_current_simset_log_display(
            hier_name(node->attr_obj, node->parent_id).c_str());
    } else if (item == "Advanced Edit Attributes") {
        nt_right_click_edit_node_obj(node, 1, &at);
    } else if (item == "View Node Description") {
        pj_tool_node_desc_view(node, &at);
    } else if (item == "Edit Aliases") {
        // Sites outside the node range, such as a subnet, are passed over silently.
        if (is_node_kind(node->type)) nt_node_alias_dbox_create(node, &at);
    } else if (item == "Select Similar Nodes") {
        nt_similar_site_select(pj_tool_global_network_model_get(), node);
    }
    if (!kept) record_free(rc);
}

extern "C" void pj_tool_right_click_link_select(HuxT_Menu_Event *ev) {
    KEL_FN("pj_tool_right_click_link_select");
    const std::string item = entry_text(ev);
    PjT_Right_Click_State *rc = record_take(ev);
    if (!rc) return;
    NtT_Link *link = rc->link;
    HuxT_Point at = point_of(rc);
    // Same ownership rule as for nodes: the record outlives this procedure only if the name prompt
    // accepted it.
    bool kept = false;
    if (!link) {
    } else if (item == "Edit Attributes") {
        nt_right_click_edit_link_obj(link, 0, 0, &at);
    } else if (item == "Set Name") {
        kept = name_prompt_open(rc, link->attr_obj, pj_tool_right_click_name_link);
    } else if (item == "Choose Individual Statistics") {
        statistics_chooser(nullptr, link, rc);
    } else if (item == "View Results" || item == "Compare Results") {
        results_of(hier_name(link->attr_obj, link->parent_id), item == "Compare Results");
    } else if (item == "View Simulation Log") {
        pj_tool_project_current_simset_log_display(
            hier_name(link->attr_obj, link->parent_id).c_str());
    } else if (item == "View Link Description") {
        pj_tool_link_desc_view(link, &at);
    } else if (item == "Select Similar Links") {
        nt_similar_link_select(pj_tool_global_network_model_get(), link);
    }
    if (!kept) record_free(rc);
}

extern "C" void pj_tool_right_click_annot_select(HuxT_Menu_Event *ev) {
    KEL_FN("pj_tool_right_click_annot_select");
    PjT_Right_Click_State *rc = record_take(ev);
    if (!rc) return;
    HuxT_Point at = point_of(rc);
    // The entry is recognized by its index rather than its text. The point was copied beforehand,
    // and the record is freed whether or not the editor was called.
    if (ev->index == 0 && rc->annot) nt_right_click_edit_annot_obj(rc->annot, &at);
    record_free(rc);
}

extern "C" void pj_tool_right_click_dead_space_select(HuxT_Menu_Event *ev) {
    KEL_FN("pj_tool_right_click_dead_space_select");
    const std::string item = entry_text(ev);
    PjT_Right_Click_State *rc = record_take(ev);
    if (!rc) return;
    // These entries use neither the click position nor a target, so the record can go before the
    // action runs. Where a node or link menu passes an object's name, the results and log calls
    // here pass null.
    record_free(rc);
    if (item == "Go To Parent Subnetwork") nt_subnet_previous();
    else if (item == "Zoom In") nt_zoom_direct();
    else if (item == "Zoom Out") nt_unzoom();
    else if (item == "Zoom To Window") nt_zoom_full();
    else if (item == "Zoom To Selection") nt_zoom_selected();
    else if (item == "Choose Reports") Pj_Results_Report_Choose();
    else if (item == "Choose Individual Statistics") pj_tool_results_choose();
    else if (item == "View Results") pj_tool_results_view(nullptr, 0);
    else if (item == "Find Top Results") pj_tool_topn_results_chooser_open();
    else if (item == "Compare Results") pj_tool_results_view(nullptr, 1);
    else if (item == "View Simulation Log") pj_tool_project_current_simset_log_display(nullptr);
    else if (item == "Record Animation") pj_tool_subnet_anim_set();
}

/* ========================================================================
** The name prompt
*/
extern "C" void pj_tool_right_click_name_node(void) {
    KEL_FN("pj_tool_right_click_name_node");
    // The record is taken off the interaction states before the name is applied, so the state is
    // already gone while the network editor works. It is freed last because it supplies the node.
    PjT_Right_Click_State *rc = prompt_record_take();
    if (!rc) return;
    nt_right_click_node_name_set(rc->node, Hux_String);
    record_free(rc);
}

extern "C" void pj_tool_right_click_name_link(void) {
    KEL_FN("pj_tool_right_click_name_link");
    PjT_Right_Click_State *rc = prompt_record_take();
    if (!rc) return;
    // The entered text is read from the toolkit's global string, so it has to be used here, before
    // another prompt can replace it.
    nt_right_click_link_name_set(rc->link, Hux_String);
    record_free(rc);
}

extern "C" void pj_tool_right_click_name_abort(void) {
    KEL_FN("pj_tool_right_click_name_abort");
    // Cancelling changes no name; it only pops the state and frees the record that the prompt was
    // holding.
    if (PjT_Right_Click_State *rc = prompt_record_take()) record_free(rc);
}

/* ========================================================================
** The simulation log
*/
extern "C" void pj_tool_project_current_simset_log_display(const char *filter_object_name) {
    // The filter is an object's full name, or null from the empty-canvas menu; it is passed on
    // unchanged. Without a current scenario, or when its name cannot be obtained, nothing is
    // shown.
    KEL_FN("pj_tool_project_current_simset_log_display");
    char ps[PJC_NAME_SIZE] = "";
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    if (!sc || pj_tool_scenario_ps_name(sc, ps) != 1) return;
    if (ex_simlog_exists(ps)) {
        ex_simlog_display(ps, filter_object_name);
        return;
    }
    // The fixed text around the name takes 27 characters, so the 64 extra bytes leave room for the
    // longest name that fits in ps, and snprintf() keeps to the buffer in any case.
    char line[PJC_NAME_SIZE + 64];
    snprintf(line, sizeof line, "\"%s\" log file does not exist.", ps);
    Hux_Msg(1, line, "", "");
}
