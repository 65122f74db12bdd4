/*
** Canvas clicks of the network editor: the press with its single-click
** completion and double-click cancellation, the rubber-band area, the
** grabber that turns a drag into a move of the selection, the double
** click and the middle click's external-tool action.
*/
#include <string.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "cavo.h"
#include "edskel.h"
#include "nt_int.h"
#include "zor.h"

namespace {

// The list stores untyped pointers and the cast is unchecked, so the caller must name the type the
// list really holds.
template <class T> T *item(KelT_Ll_Desc *list, int i) { return static_cast<T *>(list->items[i]); }

/* The annotation whose body, or else one of whose resize handles, is under
** the point. */
AnnotT_Obj *annot_under(NtT_Model *m, HuxT_Point *pt, int *handle) {
    // Bodies are tried across the whole list before any handle, so a body under the pointer wins
    // over another annotation's handle. In that case handle keeps the caller's value.
    AnnotT_Obj *a = nt_annot_obj_find(m, pt);
    return a ? a : nt_annot_obj_mark_find(m, pt, handle);
}

/* The selection step writes its outputs here while a press runs. */
void select_step(NtT_Select_State *st, int cur_selected, int *allow) {
    // The selection_changed field outlives the press: the end of the single click and the double
    // click both read it later.
    nt_select_obj_down_click_select_process(cur_selected, allow, &st->selection_changed);
}

/* Grabber procedures as the toolkit calls them. */
void grabber_motion(void *data) { nt_select_noop(static_cast<NtT_Select_State *>(data)); }
// The untyped argument is the selection state that nt_obj_select hands over with these procedures.
void grabber_drag(void *data) { nt_initiate_move_proc(static_cast<NtT_Select_State *>(data)); }
void grabber_release(void *data) { nt_select_mouse_up_proc(static_cast<NtT_Select_State *>(data)); }

/* True when a pressed link may be dragged: a point-to-point link needs a
** selected end, a tap its node or its bus; a bus link needs nothing. */
bool link_drag_allowed(NtT_Model *m, NtT_Link *l) {
    // Uses the end's direct pointer when it is set and looks the site up by id otherwise. An end
    // that cannot be found counts as not selected.
    auto selected = [m](int id, NtT_Site *ref) {
        NtT_Site *s = ref ? ref : nt_site_id_to_ptr(m, id);
        return s && s->selected;
    };
    // Comes before the switch because the cases read the end data without testing it.
    if (!l->end_data) return l->type == NtC_Link_Bus;
    switch (l->type) {
    case NtC_Link_Simplex: {
        auto *e = nt_link_simplex_end(l);
        return selected(e->src_site_id, e->src_site) || selected(e->dest_site_id, e->dest_site);
    }
    case NtC_Link_Duplex: {
        auto *e = nt_link_duplex_end(l);
        return selected(e->a_site_id, e->a_site) || selected(e->b_site_id, e->b_site);
    }
    case NtC_Link_Tap: {
        auto *e = nt_link_tap_end(l);
        // The bus is resolved like a site end, by pointer first and then by id, and a tap whose
        // bus cannot be found depends on its site alone.
        NtT_Link *bus = e->bus ? e->bus : nt_link_id_to_ptr(m, e->bus_id);
        return selected(e->site_id, e->site) || (bus && bus->selected);
    }
    default: return true;
    }
}

/* Whether the box of the site's icon lies wholly within area; a site
** without icon never does. */
bool site_included(NtT_Subnet_Data *snd, NtT_Site *s, const HuxT_Bbox *area) {
    HuxT_Icon *icon = nt_site_icon_find(snd, s);
    if (!icon) return false;
    HuxT_Point p;
    nt_site_pos_get(snd, s, &p);
    // The position is the icon's centre. An icon of 32 by 20 at (100, 50) gives the box 84, 40,
    // 116, 60; an odd size loses one pixel, as the halves are rounded down.
    HuxT_Bbox box = {p.x - icon->width / 2, p.y - icon->height / 2, p.x + icon->width / 2,
                     p.y + icon->height / 2};
    return Hux_Box_Included(&box, area) != 0;
}

/* Whether the box of the link's path as drawn lies wholly within area. */
bool link_included(NtT_Subnet_Data *snd, NtT_Link *l, const HuxT_Bbox *area) {
    HuxT_Bbox box;
    nt_link_path_bbox(snd, l, &box);
    return Hux_Box_Included(&box, area) != 0;
}

/* The sites and links an area selects or deselects, through the hit index
** and the selection set, so that the cost follows the objects near the
** area and those selected, not the model; false when the index cannot
** answer for the area (the caller then asks every object). */
bool area_by_index(NtT_Model *m, NtT_Site *sub, const HuxT_Bbox *area, const EdsT_Area_Mode &mode,
                   KelT_Ll_Desc *lists[6]) {
    // The visitors are plain functions without captures, so all they need travels through this
    // struct as the untyped argument.
    struct Found {
        NtT_Model *m;
        NtT_Subnet_Data *snd;
        const HuxT_Bbox *area;
        std::vector<std::pair<unsigned long long, NtT_Site *>> sites;
        std::vector<NtT_Link *> links;
    } f{m, sub->subnet_data, area, {}, {}};
    // Both visits fill local vectors and leave the caller's lists alone. If either one fails, the
    // lists are still empty and the caller can fill them from a full scan without entering an
    // object twice. The visitors return 0 so that the visit goes on.
    if (nt_site_grid_visit(
            m, sub, area,
            [](NtT_Site *s, void *d) {
                auto *f = static_cast<Found *>(d);
                // The index is asked for sites by area, but the selection rule is that the whole
                // icon box lies inside, so each site it offers is tested again.
                if (site_included(f->snd, s, f->area))
                    f->sites.emplace_back(nt_site_grid_order(0, s), s);
                return 0;
            },
            &f) < 0 ||
        nt_link_grid_visit(
            m, sub, area, 1,
            [](NtT_Link *l, void *d) {
                auto *f = static_cast<Found *>(d);
                if (link_included(f->snd, l, f->area)) f->links.push_back(l);
                return 0;
            },
            &f) < 0)
        return false;
    // Sorts by the number from nt_site_grid_order, so the order in the result lists does not
    // depend on the order in which the index delivers the sites.
    std::sort(f.sites.begin(), f.sites.end());
    struct Off {
        NtT_Subnet_Data *snd;
        int here;
        std::unordered_set<const void *> inside;
        KelT_Ll_Desc *off;
    } off{f.snd, sub->id, {}, nullptr};
    for (auto &[order, s] : f.sites) {
        // Remembers each object inside the area, so that the pass over the selection below does
        // not put it on the off list as well.
        off.inside.insert(s);
        eds_area_sort(s, true, s->selected, mode, lists[3], lists[0]);
    }
    for (NtT_Link *l : f.links) {
        off.inside.insert(l);
        eds_area_sort(l, true, l->selected, mode, lists[4], lists[1]);
    }
    // Without replace, objects outside the area keep their state, and the selection need not be
    // walked.
    if (!mode.replace) return true;
    /* The selected ones outside go (a site of the subnet without icon is
    ** left alone). */
    off.off = lists[0];
    // Kind 0 walks the selected sites and kind 1, further down, the selected links. The walk is
    // not limited to the current subnet, so selected objects of other subnets are dropped too, as
    // in the full scan of nt_obj_select_area.
    nt_selection_visit(
        m, 0,
        [](void *r, void *d) {
            auto *o = static_cast<Off *>(d);
            auto *s = static_cast<NtT_Site *>(r);
            if (o->inside.count(s) || (s->parent_id == o->here && !nt_site_icon_find(o->snd, s)))
                return 0;
            Kel_Ll_Append_Tail(o->off, s);
            return 0;
        },
        &off);
    off.off = lists[1];
    nt_selection_visit(
        m, 1,
        [](void *r, void *d) {
            auto *o = static_cast<Off *>(d);
            if (!o->inside.count(r)) Kel_Ll_Append_Tail(o->off, r);
            return 0;
        },
        &off);
    return true;
}

} // namespace

/* ========================================================================
** Press
*/
extern "C" void nt_select_obj_down_click_select_process(int cur_selected, int *allow_movement,
                                                        int *selection_changed) {
    KEL_FN("nt_select_obj_down_click_select_process");
    NtT_Select_State *st = NtI_Select_State_Ptr;
    // Set on every press, so that a click with no second click after it ends in
    // nt_select_complete_first_click.
    Hux_Evnet_Dbl_Canceled_Handler_Set(nt_select_double_click_canceled);
    // eds_press_object makes the decision from the modifier state and the present selection and
    // fills the outputs; this function carries out the result. A result other than select or
    // deselect changes nothing here.
    switch (eds_press_object(st->event_state, cur_selected, allow_movement, selection_changed,
                             &st->first_click)) {
    case EdsC_Press_Select: nt_select_proc(st); break;
    case EdsC_Press_Deselect: nt_deselect_proc(st); break;
    default: break;
    }
}

namespace {

// Order 0 looks for a site and any other value for a link. The same numbers, 0 and 1, serve as the
// kind of the hit, which press_help, press_record and the double click rely on. Without a hit,
// found is left untouched.
bool press_hit(int order, HuxT_Point *pt, EdsT_Press_Hit *found) {
    NtT_Model *m = NtI_Model_Ptr;
    if (order == 0) {
        NtT_Site *s = nt_site_find(m, pt);
        if (s) *found = EdsT_Press_Hit{0, s, s->selected ? 1 : 0};
        return s != nullptr;
    }
    int seg = -1;
    NtT_Link *l = nt_link_find(m, pt, &seg);
    if (l) *found = EdsT_Press_Hit{1, l, l->selected ? 1 : 0};
    return l != nullptr;
}

AnnotT_Obj *press_annotation(HuxT_Point *pt) {
    // The handle number is needed for the call but not passed on; the press only wants to know
    // which annotation was hit.
    int handle = -1;
    return annot_under(NtI_Model_Ptr, pt, &handle);
}

void press_help(const EdsT_Press_Hit &hit) {
    NtT_Model *m = NtI_Model_Ptr;
    switch (hit.kind) {
    case 0: {
        auto *s = static_cast<NtT_Site *>(hit.object);
        // The attribute object is brought up to date from the site first, because the help is
        // shown from that object.
        nt_attr_site_update(m, s);
        Obj_Object_Help(s->attr_obj);
        break;
    }
    case 1: {
        auto *l = static_cast<NtT_Link *>(hit.object);
        nt_attr_link_update(m, l, 0);
        Obj_Object_Help(l->attr_obj);
        break;
    }
    default: Obj_Object_Help(static_cast<AnnotT_Obj *>(hit.object)->objptr); break;
    }
}

// Keeps what was pressed for the steps that come later: the end of the single click spares this
// object, the drag checks it and the double click compares against it.
void press_record(const EdsT_Press_Hit &hit) {
    NtT_Select_State *st = NtI_Select_State_Ptr;
    st->type = hit.kind;
    if (hit.kind == 0) st->site = static_cast<NtT_Site *>(hit.object);
    else if (hit.kind == 1) st->link = static_cast<NtT_Link *>(hit.object);
    else st->annot = static_cast<AnnotT_Obj *>(hit.object);
}

void press_step(int cur_selected, int *allow) { select_step(NtI_Select_State_Ptr, cur_selected, allow); }

} // namespace

extern "C" void nt_obj_select(void) {
    KEL_FN("nt_obj_select");
    NtT_Select_State *st = NtI_Select_State_Ptr;
    if (!NtI_Model_Ptr || !st) return;
    // The modifier state is saved because the single click is completed later, when QelS_Event may
    // already describe another event.
    st->event_state = QelS_Event.state;
    st->first_click = 0;
    st->selection_changed = 0;
    st->site = nullptr;
    st->link = nullptr;
    st->annot = nullptr;
    // The value -1 with all three pointers cleared stands for a press on empty canvas, for which
    // nt_select_complete_first_click takes its default branch and deselects everything.
    st->type = -1;
    EdsT_Press_Ops ops = {press_hit,
                          press_annotation,
                          2,
                          press_help,
                          press_record,
                          press_step,
                          &st->first_click,
                          nt_select_double_click_canceled,
                          nt_obj_select_area,
                          "define area",
                          grabber_motion,
                          grabber_drag,
                          grabber_release,
                          st,
                          !Kel_Pref_Bool("NtE_Readonly")};
    eds_press(ops, Hux_Point);
}

extern "C" void nt_select_complete_first_click(NtT_Select_State *state) {
    KEL_FN("nt_select_complete_first_click");
    // The pending click is completed once. The flag is cleared before any work, so whichever comes
    // second, the drag or the double-click cancellation, finds nothing left to do.
    if (!state || state->first_click != 1) return;
    state->first_click = 0;
    if (!eds_press_deselects_others(state->event_state, state->type, state->selection_changed))
        return;
    NtT_Model *m = NtI_Model_Ptr;
    // Deselecting was put off until now so that a drag or double click could still follow the
    // press. The pressed object stays selected and the others go.
    switch (state->type) {
    case 0: nt_obj_deselect_all_except(m, state->site, nullptr, nullptr); break;
    case 1: nt_obj_deselect_all_except(m, nullptr, state->link, nullptr); break;
    case 2: nt_obj_deselect_all_except(m, nullptr, nullptr, state->annot); break;
    default: nt_obj_deselect_all(m); break;
    }
}

extern "C" void nt_select_double_click_canceled(void) {
    KEL_FN("nt_select_double_click_canceled");
    nt_select_complete_first_click(NtI_Select_State_Ptr);
}

/* ========================================================================
** Rubber-band area
*/
extern "C" void nt_obj_select_area(void) {
    KEL_FN("nt_obj_select_area");
    Hux_Dealloc_State();
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = nt_current_subnet(m);
    if (!m || !sub) return;
    // The mode comes from the event that ends the rubber band, not from the state saved at the
    // press.
    const EdsT_Area_Mode mode = eds_area_mode(QelS_Event.state);
    const bool replace = mode.replace;
    HuxT_Bbox area;
    rect_to_bbox(&Hux_Rect, &area);
    if (eds_area_is_click(&area)) return; /* the pending single-click end deals with it */

    // Changes are first collected in six lists and then applied by one call, so nothing is
    // selected or deselected while the model's lists and the selection are being walked.
    KelT_Ll_Desc *sites_off = Kel_Ll_Create(), *links_off = Kel_Ll_Create(),
                 *annots_off = Kel_Ll_Create(), *sites_on = Kel_Ll_Create(),
                 *links_on = Kel_Ll_Create(), *annots_on = Kel_Ll_Create();
    KelT_Ll_Desc *lists[] = {sites_off, links_off, annots_off, sites_on, links_on, annots_on};
    bool ok = true;
    // One failed list is enough to give up, and the selection then stays exactly as it was.
    for (KelT_Ll_Desc *l : lists) ok = ok && l;
    if (ok) {
        NtT_Subnet_Data *snd = sub->subnet_data;
        // The scan below is the fallback. It must sort objects by the same rules as area_by_index,
        // so a change to one belongs in the other too.
        if (!area_by_index(m, sub, &area, mode, lists)) {
            for (int i = 0; i < m->site_list->count; i++) {
                NtT_Site *s = item<NtT_Site>(m->site_list, i);
                if (s->parent_id != sub->id) {
                    // An object of another subnet cannot lie in the area, so it is touched only
                    // when the new selection replaces the old one.
                    if (s->selected && replace) Kel_Ll_Append_Tail(sites_off, s);
                    continue;
                }
                if (!nt_site_icon_find(snd, s)) continue; /* a site without icon is left alone */
                eds_area_sort(s, site_included(snd, s, &area), s->selected, mode, sites_on,
                              sites_off);
            }
            for (int i = 0; i < m->link_list->count; i++) {
                NtT_Link *l = item<NtT_Link>(m->link_list, i);
                if (l->parent_id != sub->id) {
                    if (l->selected && replace) Kel_Ll_Append_Tail(links_off, l);
                    continue;
                }
                eds_area_sort(l, link_included(snd, l, &area), l->selected, mode, links_on,
                              links_off);
            }
        }
        // The hit index covers sites and links; annotations are tested one by one in either case.
        for (int i = 0; i < m->annot_list->count; i++) {
            AnnotT_Obj *a = item<AnnotT_Obj>(m->annot_list, i);
            bool selected = Annot_Get_Selection(a) == AnnotC_Selected;
            if (a->id != sub->id) {
                if (selected && replace) Kel_Ll_Append_Tail(annots_off, a);
                continue;
            }
            eds_area_sort(a, Annot_Obj_Included(a, &area), selected, mode, annots_on, annots_off);
        }
        nt_select_change_opt(m, sites_off, links_off, annots_off, sites_on, links_on, annots_on);
    } else {
        Kel_Error_Print(2, KelS_Program_Name, "nt_obj_select_area:", "Insufficient memory.",
                        nullptr);
    }
    for (KelT_Ll_Desc *l : lists) Kel_Ll_Destroy(l);
}

/* ========================================================================
** Grabber: a drag that leaves the box moves the selection
*/
extern "C" int nt_select_noop(NtT_Select_State *) {
    KEL_FN("nt_select_noop");
    return 0;
}

extern "C" int nt_select_mouse_up_proc(NtT_Select_State *) {
    KEL_FN("nt_select_mouse_up_proc");
    // The grabber wrapper drops this result, and the one of nt_select_noop, so neither value
    // affects a canvas press.
    return 1;
}

extern "C" void nt_initiate_move_proc(NtT_Select_State *state) {
    KEL_FN("nt_initiate_move_proc");
    // The grabber is removed first, on every path, so one drag starts at most one move.
    Hux_Grabber_Deinstall();
    if (!state) return;
    if (state->type == 1 && state->link && !link_drag_allowed(NtI_Model_Ptr, state->link)) {
        Hux_Msg(2, "No attached sites selected.", "Operation canceled.", nullptr);
        // A refused drag still ends as a single click would, so the selection is not left half
        // done.
        nt_select_complete_first_click(state);
        return;
    }
    // Must come before the move. It settles which objects stay selected, so that objects about to
    // be deselected are not moved along, and it clears the pending click.
    nt_select_complete_first_click(state);
    nt_obj_move(state);
}

/* ========================================================================
** Double click
*/
static void node_model_open(NtT_Site *s) {
    char model[OBJC_TEXT_SIZE] = "";
    // A node whose model attribute cannot be read opens nothing.
    if (obj_attr_get(nullptr, s->attr_obj, "model", model) != 1) return;
    char base[OBJC_TEXT_SIZE];
    /* A derived node model opens the model it derives from; any other
    ** name is the node model itself. */
    if (obj_dmod_base_name_get(model, 49, base) == 1) snprintf(model, sizeof model, "%s", base);
    eds_env_show("node", model);
}

extern "C" void nt_dbl_left(void) {
    KEL_FN("nt_dbl_left");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Select_State *st = NtI_Select_State_Ptr;
    if (!m || !st) return;
    // The first press of the double click may have changed the selection; toggling it here takes
    // that change back before the object is opened.
    if (st->selection_changed == 1) nt_select_state_toggle_selection(st);
    HuxT_Point pt = Hux_Point;
    if (NtT_Site *s = nt_site_find(m, &pt)) {
        // Both clicks must hit the same object. If the pointer moved to another one in between,
        // nothing opens. The link and annotation branches keep the same rule.
        if (st->type != 0 || st->site != s) return;
        // A subnet opens its own view inside the editor; any other site opens its node model.
        if (NT_SITE_IS_SUBNET(s->type)) {
            ntsp_hndl_subnet_view(s->attr_obj, nullptr, nullptr);
        } else {
            node_model_open(s);
        }
    } else if (NtT_Link *l = nt_link_mark_find(m, &pt)) {
        if (st->type != 1 || st->link != l) return;
        nt_link_consistency_message_display(l);
    } else if (AnnotT_Obj *a = nt_annot_obj_find(m, &pt)) {
        if (st->type != 2 || st->annot != a) return;
        // Text is the one annotation type with a double-click action. It is selected before its
        // editing starts.
        if (a->type == AnnotC_Text) {
            Annot_Set_Selection(a, AnnotC_Selected, 1);
            Annot_Text_Edit(a);
        }
    }
}

/* ========================================================================
** Middle click: the external-tool action of the object under the pointer
*/
extern "C" void nt_middle_ruv_action(void) {
    KEL_FN("nt_middle_ruv_action");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m) return;
    HuxT_Point pt = Hux_Point;
    char type[32] = "";
    ObjT_Object *obj = nullptr;
    int parent_id = -1, seg = -1;
    HuxT_Point at = pt; /* where the action shows */
    if (NtT_Site *s = nt_site_find(m, &pt)) {
        nt_site_object_type_get(s, type);
        obj = s->attr_obj;
        parent_id = s->parent_id;
        NtT_Site *sub = nt_current_subnet(m);
        HuxT_Point p;
        nt_site_pos_get(sub->subnet_data, s, &p);
        HuxT_Icon *icon = nt_site_icon_find(sub->subnet_data, s);
        int w = icon ? icon->width : 0, h = icon ? icon->height : 0;
        // Places the action at the icon's right edge, 16 pixels below its top. For an icon of 32
        // by 20 at (100, 50) that is x = 100 + 16 = 116 and y = 50 - 10 + 16 = 56. Without an icon
        // both halves are 0.
        at.x = static_cast<short>(p.x + w / 2);
        at.y = static_cast<short>(p.y - h / 2 + 16);
        // The update must precede the description built below, which is read from the attribute
        // object.
        nt_attr_site_update(m, s);
    } else if (NtT_Link *l = nt_link_find(m, &pt, &seg)) {
        nt_link_object_type_get(l, type);
        obj = l->attr_obj;
        parent_id = l->parent_id;
        // A link has no icon to align with, so the action appears 8 pixels below the pointer:
        // (200, 120) gives (200, 128).
        at.y = static_cast<short>(pt.y + 8);
        nt_attr_link_update(m, l, 0);
    } else {
        return;
    }
    // An action bound to the middle button for this object type comes first, then the type's
    // default action. With neither, the click does nothing.
    const char *action = Hux_Env_Ruv_Object_Action_By_Shortcut_Get(type, "sw_middle");
    if (!action) action = Hux_Env_Ruv_Object_Action_By_Shortcut_Get(type, "<DEFAULT>");
    if (!action) return;
    char full[1024];
    nt_tree_full_name_get(m, obj, parent_id, full);
    // Limits the name passed on to 511 characters, although the buffer is larger.
    full[511] = '\0';
    KelT_Textlist *desc = Kel_Textlist_Create();
    if (!desc) return;
    Obj_Object_Description_Create(obj, full, type, desc);
    Hux_Ruv_Action_Perform(Hux_Point_Pack(at.x, at.y), action, desc);
}

extern "C" void nt_middle_click(void *) {
    KEL_FN("nt_middle_click");
    nt_middle_ruv_action();
}
