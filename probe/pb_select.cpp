/*
** Selection and clicks: the dispatch of a press by region, the press in
** the probe area (the editor skeleton's rules of a press, of the deferred
** end of its first click and of an area), the double click, the picks in
** the network and node views and the attribute update through which they
** write what a probe measures into the selected probes.
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "cavo.h"
#include "nt.h"
#include "pb_int.h"

namespace {

// The list holds untyped pointers, so the cast is right only for lists of probes. The index is not
// checked here: callers keep it within 0 to count - 1.
PbT_Probe *nth(KelT_Ll_Desc *list, int i) { return static_cast<PbT_Probe *>(list->items[i]); }

// Sets the flag between two draws, the first in the old state and the second in the new. A call
// that would change nothing returns before either draw, so callers may ask for a state the probe
// already has. Only the value 1 counts as selected in the comparison.
void selection_set(PbT_Probe *probe, int selected) {
    if (!probe || (probe->selected == 1) == (selected == 1)) return;
    pb_probe_draw(probe);
    probe->selected = selected;
    pb_probe_draw(probe);
}

/* 1 when the press on a scroll bar of the pair was taken by the bar. */
bool sbar_pressed(HuxT_Sbar *vertical, HuxT_Sbar *horizontal) {
    // The bars are tested against the raw event position, not against a point shifted by a scroll
    // origin, because they do not scroll with the contents.
    HuxT_Point at = {static_cast<short>(QelS_Event.x), static_cast<short>(QelS_Event.y)};
    for (HuxT_Sbar *bar : {vertical, horizontal}) {
        // A null bar is given part 6, the value the next test takes as no hit, so a view without
        // that bar is passed over.
        int part = bar ? Hux_Dbox_Sbar_Hit_Test(bar, &at) : 6;
        if (part != 6) {
            Hux_Dbox_Sbar_Track(bar, part);
            return true;
        }
    }
    return false;
}

// The grabber hands its state back as void *. These three adapters cast it to the PbT_Select_State
// given at installation and drop the int results of the procedures they call.
void grabber_noop(void *state) { pb_select_noop(static_cast<PbT_Select_State *>(state)); }
void grabber_drag(void *state) { pb_initiate_move_proc(static_cast<PbT_Select_State *>(state)); }
void grabber_up(void *state) { pb_select_mouse_up_proc(static_cast<PbT_Select_State *>(state)); }

/* The full name of the model's subnet, into text (1024 characters). */
void subnet_full_name(PbT_Model *m, NtT_Site *subnet, char *text) {
    // Emptied first, so that a null subnet gives "" rather than an unset buffer.
    text[0] = 0;
    if (subnet) nt_tree_full_name_get(&m->own_network, subnet->attr_obj, subnet->parent_id, text);
}

// The buffer must hold OBJC_TEXT_SIZE characters. It is emptied first, so a null object gives an
// empty name.
void name_of(ObjT_Object *obj, char *text) {
    text[0] = 0;
    if (obj) obj_attr_get(nullptr, obj, "name", text);
}

// Builds one step of a dotted object path: "top.a" and "n1" give "top.a.n1". The buffer takes two
// texts of 1023 characters, the dot and the terminator (2048 of its 2050 bytes), and snprintf cuts
// anything longer.
std::string joined(const char *a, const char *b) {
    char out[2 * 1024 + 2];
    snprintf(out, sizeof out, "%s.%s", a, b);
    return out;
}

} // namespace

/* ========================================================================
** Dispatch
*/
extern "C" void pb_select(void) {
    KEL_FN("pb_select");
    if (!PbI_Model_Ptr) return;
    HuxT_Bbox node_box, net_box, probe_box;
    pb_node_box_calc(&node_box);
    pb_net_box_calc(&net_box);
    pb_probe_box_calc(&probe_box);
    // The node box is tested first, and only while a node model is present. Otherwise a press
    // there goes on to the network and probe tests. A point in none of the boxes is ignored.
    if (NdI_Model_Ptr && in_bbox(&Hux_Point, &node_box)) pb_node_select(&node_box);
    else if (in_bbox(&Hux_Point, &net_box)) pb_network_select(&net_box);
    else if (in_bbox(&Hux_Point, &probe_box)) pb_probe_select(&probe_box);
}

/* ========================================================================
** The probe area
*/
extern "C" void pb_probe_select(HuxT_Bbox *) {
    KEL_FN("pb_probe_select");
    PbT_Model *m = PbI_Model_Ptr;
    PbT_Select_State *st = PbI_Select_State_Ptr;
    if (!m || !st) return;
    // The bars get the press before the selection state is reset, so scrolling leaves the state of
    // the last press as it was.
    if (sbar_pressed(m->probe_vsbar, m->probe_hsbar)) return;
    // Adds the scroll offset to turn the pressed point into probe coordinates: x 100 with an
    // origin of 40 looks for a probe at 140.
    HuxT_Point at = {static_cast<short>(Hux_Point.x + m->probe_origin[0]),
                     static_cast<short>(Hux_Point.y + m->probe_origin[1])};
    *st = PbT_Select_State{};
    // The modifiers are kept from the press, because the first click may be completed later, when
    // QelS_Event describes another event.
    st->modifiers = QelS_Event.state;
    PbT_Probe *p = pb_probe_find(&at);
    int allow_move = 0;
    // In help mode a press on a probe ends here: the selection stays as it is and no handler or
    // grabber is set.
    if (p && Hux_Help_Mode_Get()) {
        Obj_Object_Help(p->object);
        return;
    }
    if (p) {
        st->probe = p;
        pb_select_obj_down_click_select_process(p->selected == 1, &allow_move,
                                                &st->selection_changed);
    } else {
        // A press on empty ground leaves st->probe null and its effect pending. Either the click
        // is completed later through the handler set next, or pb_obj_select_area finds a real area
        // and clears the flag.
        st->first_click_pending = 1;
        Hux_Evnet_Dbl_Canceled_Handler_Set(pb_select_double_click_canceled);
        // The allocated state is given back by Hux_Dealloc_State at the start of
        // pb_obj_select_area. If the allocation fails no area is started, but the pending click
        // still stands.
        if (Hux_Alloc_State())
            Hux_Define_Area(pb_obj_select_area, "Define Area", Hux_Point,
                            HuxS_Imp_Mono ? 1 : Hux_Color_Tool_Fg_Get());
    }
    // Still 0 after a press on empty ground, so a drag can move something only when it began on a
    // probe and the press rules allowed it.
    if (allow_move) {
        HuxT_Bbox grab;
        Hux_Grabber_Box_Compute(&Hux_Point, &grab);
        Hux_Grabber_Box_Install(&grab, grabber_noop, grabber_drag, st, grabber_up, st);
    }
}

// Leaves the decision to the skeleton's press rules, which also fill in allow_movement,
// selection_changed and the pending flag. Only the pressed probe changes at once. Whether the
// others are deselected is settled in pb_select_complete_first_click, reached through the handler
// set here or through the start of a drag.
extern "C" void pb_select_obj_down_click_select_process(int currently_selected, int *allow_movement,
                                                        int *selection_changed) {
    PbT_Select_State *st = PbI_Select_State_Ptr;
    Hux_Evnet_Dbl_Canceled_Handler_Set(pb_select_double_click_canceled);
    if (!st) return;
    int action = eds_press_object(st->modifiers, currently_selected, allow_movement,
                                  selection_changed, &st->first_click_pending);
    if (action == EdsC_Press_Select) pb_select_proc(st);
    else if (action == EdsC_Press_Deselect) pb_deselect_proc(st);
}

extern "C" void pb_select_double_click_canceled(void) {
    if (PbI_Select_State_Ptr) pb_select_complete_first_click(PbI_Select_State_Ptr);
}

// Ends a first click at most once. The flag is cleared before anything else, so when a drag has
// already completed the click, a later call from the double click handler does nothing. The
// skeleton is told 1 for a press on a probe and -1 for one on empty ground.
extern "C" void pb_select_complete_first_click(PbT_Select_State *state) {
    if (!state || state->first_click_pending != 1) return;
    state->first_click_pending = 0;
    if (eds_press_deselects_others(state->modifiers, state->probe ? 1 : -1,
                                   state->selection_changed))
        pb_obj_deselect_all_except(state);
}

// The pending click is completed before the move, so pb_obj_move starts from the final selection
// and not from one that still holds probes about to be deselected.
extern "C" int pb_initiate_move_proc(PbT_Select_State *state) {
    Hux_Grabber_Deinstall();
    pb_select_complete_first_click(state);
    pb_obj_move(state);
    return 1;
}

extern "C" int pb_select_mouse_up_proc(PbT_Select_State *) { return 1; }
extern "C" int pb_select_noop(PbT_Select_State *) { return 0; }

extern "C" void pb_select_proc(PbT_Select_State *state) {
    if (state) selection_set(state->probe, 1);
}

extern "C" int pb_deselect_proc(PbT_Select_State *state) {
    if (state) selection_set(state->probe, 0);
    return 1;
}

extern "C" void pb_select_state_toggle_selection(PbT_Select_State *state) {
    if (state && state->probe) selection_set(state->probe, state->probe->selected == 1 ? 0 : 1);
}

// Spares only the probe of the given state. A null state, or one whose press hit no probe,
// deselects the whole model. Probes already unselected are not redrawn, since selection_set
// returns early for them.
extern "C" void pb_obj_deselect_all_except(PbT_Select_State *state) {
    PbT_Model *m = PbI_Model_Ptr;
    for (int i = 0; m && m->probes && i < m->probes->count; i++)
        if (!state || nth(m->probes, i) != state->probe) selection_set(nth(m->probes, i), 0);
}

extern "C" void pb_obj_deselect_all(void) { pb_obj_deselect_all_except(nullptr); }

extern "C" void pb_dbl_left(void) {
    KEL_FN("pb_dbl_left");
    PbT_Select_State *st = PbI_Select_State_Ptr;
    // When the first press of the double click changed the probe's selection, toggling it again
    // restores what it was before.
    if (st && st->selection_changed == 1) pb_select_state_toggle_selection(st);
}

extern "C" void pb_obj_select_area(void) {
    KEL_FN("pb_obj_select_area");
    // Comes before every return, because it pairs with the Hux_Alloc_State made when the area was
    // started.
    Hux_Dealloc_State();
    PbT_Model *m = PbI_Model_Ptr;
    if (!m) return;
    // Works on a copy, so the shift into probe coordinates does not alter the global rectangle.
    HuxT_Rect r = Hux_Rect;
    r.x = static_cast<short>(r.x + m->probe_origin[0]);
    r.y = static_cast<short>(r.y + m->probe_origin[1]);
    HuxT_Bbox area;
    rect_to_bbox(&r, &area);
    if (eds_area_is_click(&area)) return; /* the first click's end deals with it */
    /* The area was the gesture: the end of its press deselects nothing. */
    if (PbI_Select_State_Ptr) PbI_Select_State_Ptr->first_click_pending = 0;
    // Uses the modifiers held when the area ends, not those saved at the press.
    EdsT_Area_Mode mode = eds_area_mode(QelS_Event.state);
    // Probes are first sorted into two lists and changed only afterwards, so each one is judged by
    // the selection as it stood before the area. If either list cannot be created, the selection
    // stays unchanged.
    KelT_Ll_Desc *on = Kel_Ll_Create(), *off = Kel_Ll_Create();
    for (int i = 0; on && off && i < m->probes->count; i++) {
        PbT_Probe *p = nth(m->probes, i);
        HuxT_Bbox b;
        pb_probe_icon_box(p, 32, &b);
        eds_area_sort(p, Hux_Box_Included(&b, &area) == 1, p->selected == 1, mode, on, off);
    }
    for (int i = 0; on && off && i < on->count; i++) selection_set(nth(on, i), 1);
    for (int i = 0; on && off && i < off->count; i++) selection_set(nth(off, i), 0);
    Kel_Ll_Destroy(on);
    Kel_Ll_Destroy(off);
}

/* ========================================================================
** The network and node views
*/
extern "C" void pb_network_select(HuxT_Bbox *box) {
    KEL_FN("pb_network_select");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m || !box) return;
    int help = Hux_Help_Mode_Get();
    if (sbar_pressed(m->net_vsbar, m->net_hsbar)) return;
    // Takes off the box corner and adds the scroll origin. With x1 = 100 and an origin of 20, a
    // press at x 150 gives 150 - (100 - 20) = 70. The y axis starts 2 further in, so the same
    // numbers give 68.
    HuxT_Point at = {static_cast<short>(Hux_Point.x - (box->x1 - m->net_origin[0])),
                     static_cast<short>(Hux_Point.y - (box->y1 + 2 - m->net_origin[1]))};
    // Sites are looked for before links, so where both lie under the point the site is taken.
    if (NtT_Site *site = nt_site_find(&m->own_network, &at)) {
        if (help) Obj_Object_Help(site->attr_obj);
        else if (pb_site_is_subnet(site)) pb_evproc_net_click(site, 0);
        else pb_evproc_node_click(site, 0);
        return;
    }
    int segment = -1;
    if (NtT_Link *link = nt_link_find(&m->own_network, &at, &segment)) {
        // Brings the link's attributes up to date before help or the click reads link->attr_obj.
        nt_attr_link_update(&m->own_network, link, 0);
        if (help) Obj_Object_Help(link->attr_obj);
        else pb_evproc_link_click(link);
    }
}

extern "C" void pb_node_select(HuxT_Bbox *box) {
    KEL_FN("pb_node_select");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m || !box) return;
    if (sbar_pressed(m->node_vsbar, m->node_hsbar)) return;
    // Same conversion as in the network view, but with an inset of 1 on both axes: a press at x
    // 150 with x1 = 100 and origin 0 gives 49.
    HuxT_Point at = {static_cast<short>(Hux_Point.x - (box->x1 + 1 - m->node_origin[0])),
                     static_cast<short>(Hux_Point.y - (box->y1 + 1 - m->node_origin[1]))};
    NdT_Module *mod = nd_module_find(&m->own_node, &at);
    if (!mod) return;
    if (Hux_Help_Mode_Get()) Obj_Object_Help(mod->attr_obj);
    else pb_evproc_module_click(mod, 0);
}

// Writes one attribute into every selected probe. An open attribute dialog is synchronised so that
// it shows the new value. The model is marked unsaved only when a selected probe was found, so
// picking in the views with no selection leaves it as it was.
extern "C" void pb_attr_update(const char *name, const char *value) {
    PbT_Model *m = PbI_Model_Ptr;
    for (int i = 0; m && name && value && i < m->probes->count; i++) {
        PbT_Probe *p = nth(m->probes, i);
        if (p->selected != 1) continue;
        int status = 0;
        obj_attr_set(&status, p->object, name, p->type == PbC_Probe_Anim ? 4 : 0, value);
        if (p->dialog) Obj_Dbox_Attr_Sync(p->dialog, name);
        pb_model_unsave();
    }
}

extern "C" void pb_evproc_net_click(NtT_Site *subnet, int coupled) {
    KEL_FN("pb_evproc_net_click");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m || !subnet) return;
    // The later picks of nodes, modules and links build their paths from this field, so it must
    // name the subnet before they run.
    m->subnet = subnet;
    char full[1024];
    subnet_full_name(m, subnet, full);
    // An ordinary pick also writes the full path to "object". A coupled pick touches only the
    // attributes with the "coupled" prefix, here and in the node and module clicks.
    if (!coupled) {
        pb_attr_update("subnet", full);
        pb_attr_update("object", full);
    } else {
        pb_attr_update("coupled subnet", full);
    }
    // Must come before the origin is computed, which reads the map view of the current subnet.
    m->own_network.current_subnet = subnet->id;
    pb_net_origin_from_view(m, &m->own_network);
    pb_network_draw();
    // The node on show belonged to the subnet being left, so its view is emptied and m->node
    // cleared. Until another node is picked, a module click would find no node name.
    if (NdI_Model_Ptr) {
        nd_model_free(&m->own_node);
        nd_model_init(&m->own_node);
        pb_node_draw();
        m->node = nullptr;
    }
}

extern "C" void pb_evproc_node_click(NtT_Site *node, int coupled) {
    KEL_FN("pb_evproc_node_click");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m || !node) return;
    m->node = node;
    char full[1024], name[OBJC_TEXT_SIZE];
    subnet_full_name(m, m->subnet, full);
    pb_attr_update(coupled ? "coupled subnet" : "subnet", full);
    name_of(node->attr_obj, name);
    // With the node view in use, a picked node also loads the model named by its "model"
    // attribute, so that its modules can be picked next.
    if (NdI_Model_Ptr) {
        char model[OBJC_TEXT_SIZE] = "";
        obj_attr_get(nullptr, node->attr_obj, "model", model);
        pb_node_model_set(model);
    }
    if (!coupled) {
        pb_attr_update("node", name);
        // For subnet "top.a" and node "n1" this stores "top.a.n1".
        pb_attr_update("object", joined(full, name).c_str());
    } else {
        pb_attr_update("coupled node", name);
    }
}

extern "C" void pb_evproc_module_click(NdT_Module *module, int coupled) {
    KEL_FN("pb_evproc_module_click");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m || !module) return;
    char full[1024], node[OBJC_TEXT_SIZE], mod[OBJC_TEXT_SIZE];
    subnet_full_name(m, m->subnet, full);
    // The node comes from the last node click. With none remembered, the name is an empty text.
    name_of(m->node ? m->node->attr_obj : nullptr, node);
    name_of(module->attr_obj, mod);
    pb_attr_update(coupled ? "coupled subnet" : "subnet", full);
    pb_attr_update(coupled ? "coupled node" : "node", node);
    if (!coupled) {
        pb_attr_update("module", mod);
        // Joined in two steps: "top.a" and "n1" give "top.a.n1", then module "src" gives
        // "top.a.n1.src".
        pb_attr_update("object", joined(joined(full, node).c_str(), mod).c_str());
    } else {
        pb_attr_update("coupled module", mod);
    }
}

extern "C" void pb_evproc_link_click(NtT_Link *link) {
    KEL_FN("pb_evproc_link_click");
    PbT_Model *m = PbI_Model_Ptr;
    // Tap links are left out: clicking one changes no attribute.
    if (!m || !link || link->type == NtC_Link_Tap) return;
    char full[1024], name[OBJC_TEXT_SIZE];
    subnet_full_name(m, m->subnet, full);
    name_of(link->attr_obj, name);
    pb_attr_update("subnet", full);
    pb_attr_update("link", name);
    pb_attr_update("object", joined(full, name).c_str());
}
