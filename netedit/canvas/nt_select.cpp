/*
** The network editor's canvas selection and hit testing: selecting and
** deselecting sites, links and annotations one at a time or in batches
** (exclusive-or redraw under a hide / show of the overlapping sensitive
** areas), the bounding box of the selection, which object lies under a
** canvas point, the object type texts and the list of selected objects.
*/
#include <string.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "nt_int.h"

/* ========================================================================
** Boxes and redraw
*/
static bool batch_on() { return NtI_Env_State_Ptr && NtI_Env_State_Ptr->sel_batch; }

/* The box of a site drawn with icon at its position in snd. */
static HuxT_Bbox site_box(NtT_Subnet_Data *snd, NtT_Site *site, const HuxT_Icon *icon) {
    // Halves are whole numbers, so an odd icon loses one pixel: a width of 33 at x = 100 gives w =
    // 16 and a box from 84 to 116. Without an icon the box shrinks to the position itself.
    HuxT_Point p;
    nt_site_pos_get(snd, site, &p);
    int w = icon ? icon->width / 2 : 0, h = icon ? icon->height / 2 : 0;
    return HuxT_Bbox{p.x - w, p.y - h, p.x + w, p.y + h};
}

/* The box of a link's path as drawn in snd. */
static HuxT_Bbox link_box(NtT_Model *, NtT_Subnet_Data *snd, NtT_Link *link) {
    HuxT_Bbox box;
    nt_link_path_bbox(snd, link, &box);
    return box;
}

/* Runs change between the two exclusive-or drawings of draw, hiding the
** sensitive areas over box around it unless a batch already did. */
template <class Draw, class Change>
static void redraw_around(const HuxT_Bbox &box, Draw draw, Change change) {
    // Read once, so that the hide and the show below stay paired. During a batch
    // nt_select_change_opt has already hidden the areas over all its boxes and shows them again
    // itself.
    bool own = !batch_on();
    if (own) Hux_Sensarea_Overlap_Hide(&box);
    // Drawing the same picture twice in exclusive-or mode cancels it. This first drawing takes the
    // old look off the canvas, so it must come before change; the second puts the new look on.
    draw();
    change();
    draw();
    if (own) Hux_Sensarea_Overlap_Show(&box);
}

// The cast and the index are unchecked: the list must really hold pointers to T, and i must be
// below its count.
template <class T> static T *item(KelT_Ll_Desc *list, int i) {
    return static_cast<T *>(list->items[i]);
}

/* ========================================================================
** Single objects
*/
/* Sets one site's status, redrawn when it shows in the current subnet. */
static void site_status_set(NtT_Model *m, NtT_Site *sub, NtT_Site *site, int status) {
    // Only a selected site is noted, under kind 0; links use kind 1. The same numbers pick the
    // kind in nt_selection_visit, which nt_obj_deselect_all_except uses to gather what is
    // selected.
    if (status) nt_selection_note(0, site);
    nt_selection_touch();
    // A site of another subnet is not on the canvas, so its status is just stored. Drawing it here
    // would leave marks of an object that does not belong in the view. An unchanged status needs
    // no redraw either.
    if (site->parent_id != sub->id || site->selected == status) {
        site->selected = status;
        return;
    }
    NtT_Subnet_Data *snd = sub->subnet_data;
    redraw_around(
        site_box(snd, site, static_cast<HuxT_Icon *>(site->icon_name)),
        [&] { nt_site_draw(m, snd, site, &NtI_Org, 0); }, [&] { site->selected = status; });
}

/* The contents of every subnet of a model by the subnet's id, each in
** list order: one pass over the lists, so that a walk of the subnet tree
** visits each object once however deep the subnets nest. */
struct Subnet_Contents {
    // Sites and links are filed under their parent_id, annotations under their own id field, which
    // holds the id of the subnet they lie in. The vectors only borrow the pointers, so the objects
    // must outlive this index, and later additions to the model's lists do not show up in it.
    std::unordered_map<int, std::vector<NtT_Site *>> sites;
    std::unordered_map<int, std::vector<NtT_Link *>> links;
    std::unordered_map<int, std::vector<AnnotT_Obj *>> annots;

    explicit Subnet_Contents(NtT_Model *m) {
        // Starts at 1 because the first entry is the top subnet, which is thus never filed as the
        // content of another one.
        for (int i = 1; i < m->site_list->count; i++) {
            NtT_Site *s = item<NtT_Site>(m->site_list, i);
            sites[s->parent_id].push_back(s);
        }
        for (int i = 0; i < m->link_list->count; i++) {
            NtT_Link *l = item<NtT_Link>(m->link_list, i);
            links[l->parent_id].push_back(l);
        }
        for (int i = 0; i < m->annot_list->count; i++) {
            AnnotT_Obj *a = item<AnnotT_Obj>(m->annot_list, i);
            annots[a->id].push_back(a);
        }
    }
    template <class T> static const std::vector<T *> &
    of(const std::unordered_map<int, std::vector<T *>> &map, int id) {
        // One shared empty vector per type lets a subnet without contents be returned by reference
        // as well, and the lookup adds no entry to the map.
        static const std::vector<T *> none;
        auto it = map.find(id);
        return it == map.end() ? none : it->second;
    }
};

/* Sets site to status and, when it is a subnet and bit 1 of options asks
** for it, its contents: the direct ones only, unless bit 2 asks for every
** depth.  A subnet's sites come first (each with its own contents), then
** its links, then its annotations.  The walk keeps its own stack, so the
** depth of the nesting costs no call depth.  Subnets in done (when given)
** are not entered again, and every subnet entered is added to it. */
static void site_tree_select_set(NtT_Model *m, NtT_Site *sub, const Subnet_Contents &c,
                                 NtT_Site *site, int status, int options,
                                 std::unordered_set<int> *done) {
    // One subnet whose contents are being set. The frame remembers where to go on once a nested
    // subnet, pushed above it, is finished.
    struct Frame {
        NtT_Site *subnet;
        int options; /* those its sites are set with */
        size_t next; /* its next site to set */
    };
    std::vector<Frame> stack;
    // Sets the one site at once and, for a subnet to be entered, only pushes a frame; the loop
    // below does the contents.
    auto set = [&](NtT_Site *s, int opts) {
        site_status_set(m, sub, s, status);
        if (!NT_SITE_IS_SUBNET(s->type) || !(opts & 1)) return;
        // The id goes into done before the contents are walked. A subnet met again still gets its
        // own status above, but its contents are not repeated.
        if (done && !done->insert(s->id).second) return;
        // With options 1 the sites inside get 1 & ~1 = 0, so a nested subnet is set but not
        // entered. With options 3 they get 3 again, and the walk goes down to the bottom.
        stack.push_back({s, opts & 2 ? opts : opts & ~1, 0});
    };
    set(site, options);
    while (!stack.empty()) {
        Frame &f = stack.back();
        // This reference points into the index, not into the stack, so it stays valid when the
        // stack grows.
        const auto &sites = Subnet_Contents::of(c.sites, f.subnet->id);
        if (f.next < sites.size()) {
            // The position moves on before set is called, because a push there can move the frames
            // and leave f dangling.
            NtT_Site *s = sites[f.next++];
            set(s, f.options); /* may grow the stack: f is not used after */
            continue;
        }
        // Copied first, since pop_back destroys the frame f refers to. By now all sites of this
        // subnet, with the nested subnets entered from it, are done, so its links and annotations
        // come last.
        int id = f.subnet->id;
        stack.pop_back();
        for (NtT_Link *l : Subnet_Contents::of(c.links, id)) nt_link_select_set(l, status);
        for (AnnotT_Obj *a : Subnet_Contents::of(c.annots, id))
            nt_annot_select_set(a, status ? -2 : -1);
    }
}

extern "C" void nt_site_select_set_core(NtT_Site *site, int status, int options) {
    KEL_FN("nt_site_select_set_core");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = nt_current_subnet(m);
    if (!site || !sub) return;
    // A plain site, or a subnet whose contents are not asked for, is set directly. That spares a
    // pass over all three object lists of the model.
    if (!NT_SITE_IS_SUBNET(site->type) || !(options & 1)) {
        site_status_set(m, sub, site, status);
        return;
    }
    Subnet_Contents contents(m);
    site_tree_select_set(m, sub, contents, site, status, options, nullptr);
}

/* Selects, at every depth, the contents of every selected subnet of the
** current model; each subnet is entered once. */
extern "C" void nt_selected_subnets_fill(NtT_Model *model) {
    KEL_FN("nt_selected_subnets_fill");
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    if (!model || !model->site_list || !sub) return;
    Subnet_Contents contents(model);
    // Shared by all the walks below. Say subnet A holds B and both are selected: if A comes first,
    // its walk enters B and the loop then skips B. If B comes first, the walk of A sets B again
    // but does not enter it.
    std::unordered_set<int> done;
    for (int i = 1; i < model->site_list->count; i++) {
        auto *s = item<NtT_Site>(model->site_list, i);
        // Options 3 ask for the contents at every depth. A walk may select subnets further on in
        // this list; those are already in done when the loop gets to them.
        if (s->selected && NT_SITE_IS_SUBNET(s->type) && !done.count(s->id))
            site_tree_select_set(model, sub, contents, s, 1, 3, &done);
    }
}

// Options 0 leave the contents of a subnet as they are; only the subnet's own icon changes.
extern "C" void nt_site_select_set(NtT_Site *site, int status) {
    KEL_FN("nt_site_select_set");
    nt_site_select_set_core(site, status, 0);
}

extern "C" void nt_link_select_set(NtT_Link *link, int status) {
    KEL_FN("nt_link_select_set");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = nt_current_subnet(m);
    if (!link || !sub) return;
    if (status) nt_selection_note(1, link);
    nt_selection_touch();
    // As with sites, a link outside the current subnet, or one that already has the status, takes
    // the value without any drawing.
    if (link->parent_id != sub->id || link->selected == status) {
        link->selected = status;
        return;
    }
    NtT_Subnet_Data *snd = sub->subnet_data;
    redraw_around(
        link_box(m, snd, link), [&] { nt_link_draw(m, snd, link, &NtI_Org, 0); },
        [&] { link->selected = status; });
}

// Annotations use their own codes: -2 is selected and -1 is not. Callers holding a 0 or 1 status
// must translate it first, as state_object_set does. An unchanged state is still drawn twice,
// which leaves the canvas as it was.
extern "C" void nt_annot_select_set(AnnotT_Obj *annot, int state) {
    KEL_FN("nt_annot_select_set");
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    if (!annot) return;
    nt_selection_touch();
    // Unlike the site and link setters, this one stores the state even when there is no current
    // subnet; there is then nothing to redraw.
    if (!sub || annot->id != sub->id) {
        annot->selection_state = state;
        return;
    }
    HuxT_Bbox box;
    // The annotation keeps local coordinates, while the sensitive areas are hidden by a canvas
    // box.
    Annot_Bbox_Coord_Loc_To_Hux(annot, &box);
    redraw_around(
        box, [&] { Annot_Obj_Draw(annot); }, [&] { annot->selection_state = state; });
}

/* ========================================================================
** Batches
*/
extern "C" int nt_select_change_opt(NtT_Model *model, KelT_Ll_Desc *sites_off,
                                    KelT_Ll_Desc *links_off, KelT_Ll_Desc *annots_off,
                                    KelT_Ll_Desc *sites_on, KelT_Ll_Desc *links_on,
                                    KelT_Ll_Desc *annots_on) {
    KEL_FN("nt_select_change_opt");
    // Stands in for each list given as null: its count is 0, so the loops below need no null
    // checks.
    KelT_Ll_Desc empty = {};
    // Indexed by on * 3 + kind, where kind is 0 for sites, 1 for links and 2 for annotations. The
    // links to select are thus lists[1 * 3 + 1], or lists[4].
    KelT_Ll_Desc *lists[6] = {sites_off, links_off, annots_off, sites_on, links_on, annots_on};
    for (KelT_Ll_Desc *&l : lists)
        if (!l) l = &empty;
    NtT_Site *sub = nt_current_subnet(model);
    int here = sub ? sub->id : -1;
    NtT_Subnet_Data *snd = sub ? sub->subnet_data : nullptr;

    /* The boxes of the objects of the current subnet that will change. */
    HuxT_Bbox_List boxes = {0, 0, nullptr};
    for (int on = 0; on < 2; on++) {
        KelT_Ll_Desc *l = lists[on * 3];
        for (int i = 0; i < l->count; i++) {
            NtT_Site *s = item<NtT_Site>(l, i);
            HuxT_Icon *icon = nt_site_icon_find(snd, s);
            // 1 - on is the status the site must have now for a change to happen: 1 in the
            // deselect list, 0 in the select list. Sites already right, or not in view, add no
            // box.
            if (s->selected == 1 - on && s->parent_id == here && icon) {
                HuxT_Bbox b = site_box(snd, s, icon);
                Hux_Bbox_List_Add(&boxes, &b);
            }
        }
    }
    for (int on = 0; on < 2; on++) {
        KelT_Ll_Desc *l = lists[on * 3 + 1];
        for (int i = 0; i < l->count; i++) {
            NtT_Link *k = item<NtT_Link>(l, i);
            if (k->selected == 1 - on && k->parent_id == here) {
                HuxT_Bbox b = link_box(model, snd, k);
                Hux_Bbox_List_Add(&boxes, &b);
            }
        }
    }
    for (int on = 0; on < 2; on++) {
        KelT_Ll_Desc *l = lists[on * 3 + 2];
        for (int i = 0; i < l->count; i++) {
            AnnotT_Obj *a = item<AnnotT_Obj>(l, i);
            // The same test in annotation codes: -2 now for those to deselect, -1 now for those to
            // select.
            if (a->selection_state == (on ? -1 : -2) && a->id == here) {
                HuxT_Bbox b;
                Annot_Obj_Bbox_Get(a, &b);
                Hux_Bbox_List_Add(&boxes, &b);
            }
        }
    }
    // Everything that will be redrawn is covered by this one hide. It has to come before the first
    // change, and the flag set next keeps each setter from hiding and showing its own box.
    Hux_Sensarea_Overlap_Hide_Bboxes(&boxes);
    if (NtI_Env_State_Ptr) NtI_Env_State_Ptr->sel_batch = 1;

    // Deselecting runs before selecting, so an object in both lists ends up selected. An object
    // listed twice is changed once, as the second time its status already matches.
    for (int on = 0; on < 2; on++) {
        KelT_Ll_Desc *l = lists[on * 3];
        for (int i = 0; i < l->count; i++)
            if (item<NtT_Site>(l, i)->selected != on) nt_site_select_set(item<NtT_Site>(l, i), on);
    }
    for (int on = 0; on < 2; on++) {
        KelT_Ll_Desc *l = lists[on * 3 + 1];
        for (int i = 0; i < l->count; i++)
            if (item<NtT_Link>(l, i)->selected != on) nt_link_select_set(item<NtT_Link>(l, i), on);
    }
    for (int on = 0; on < 2; on++) {
        KelT_Ll_Desc *l = lists[on * 3 + 2];
        // Only annotations in the exact opposite state are changed; one with any other state value
        // is left alone.
        int from = on ? -1 : -2;
        for (int i = 0; i < l->count; i++)
            if (item<AnnotT_Obj>(l, i)->selection_state == from)
                nt_annot_select_set(item<AnnotT_Obj>(l, i), on ? -2 : -1);
    }

    // Shows the areas over the very boxes that were hidden, so the list may only be cleared
    // afterwards. The flag drops last, and from then on single changes hide their own areas again.
    Hux_Sensarea_Overlap_Show_Bboxes(&boxes);
    Hux_Bbox_List_Clear(&boxes);
    if (NtI_Env_State_Ptr) NtI_Env_State_Ptr->sel_batch = 0;
    return 0;
}

/* Appends r to the list l; 1 (stop) when out of memory. */
static int append_to(void *r, void *l) {
    // Kel_Ll_Append_Tail gives 1 on success, so the comparison turns success into 0, which means
    // go on.
    return Kel_Ll_Append_Tail(static_cast<KelT_Ll_Desc *>(l), r) != 1;
}

// Gathers first and changes afterwards: when memory runs out, no object has been touched yet. The
// objects to keep may be null, and they are not selected here, only left as they are.
extern "C" void nt_obj_deselect_all_except(NtT_Model *model, NtT_Site *site, NtT_Link *link,
                                           AnnotT_Obj *annot) {
    KEL_FN("nt_obj_deselect_all_except");
    if (!model || !model->site_list) return;
    /* The selected sites and links only: the cost follows the selection. */
    KelT_Ll_Desc *sites = Kel_Ll_Create(), *links = Kel_Ll_Create();
    // A copy of the pointers, because the annotation to keep is taken out of it below and the
    // model's own list must stay whole. It also holds unselected annotations, which
    // nt_select_change_opt passes over.
    KelT_Ll_Desc *annots = Kel_Ll_Clone_Addresses(model->annot_list);
    // A visit stopped by append_to gives a nonzero result. The partial list is then not used,
    // since it would clear only part of the selection.
    if (sites && links && annots && nt_selection_visit(model, 0, append_to, sites) == 0 &&
        nt_selection_visit(model, 1, append_to, links) == 0) {
        if (site) Kel_Ll_Delete_Element(sites, site);
        if (link) Kel_Ll_Delete_Element(links, link);
        if (annot) Kel_Ll_Delete_Element(annots, annot);
        nt_select_change_opt(model, sites, links, annots, nullptr, nullptr, nullptr);
    } else {
        Kel_Error_Print(2, KelS_Program_Name, "nt_obj_deselect_all_except:",
                        "Insufficient memory; the selection is left as it was.", nullptr);
    }
    Kel_Ll_Destroy(sites);
    Kel_Ll_Destroy(links);
    Kel_Ll_Destroy(annots);
}

extern "C" void nt_obj_deselect_all(NtT_Model *model) {
    KEL_FN("nt_obj_deselect_all");
    nt_obj_deselect_all_except(model, nullptr, nullptr, nullptr);
}

extern "C" void nt_selection_mode_deselect_asneeded(void) {
    KEL_FN("nt_selection_mode_deselect_asneeded");
    // While the extend state is on, the old selection stays, so that the next object is added to
    // it.
    if (!(QelS_Event.state & QELC_STATE_EXTEND)) nt_obj_deselect_all(NtI_Model_Ptr);
}

/* ========================================================================
** The pressed object
*/
/* Sets the state's object to the status (-1 inverts it). */
static void state_object_set(NtT_Select_State *state, int status) {
    if (!state) return;
    // The type tells which pointer counts: 0 the site, 1 the link, 2 the annotation. Any other
    // type, or a null pointer for the type, changes nothing.
    switch (state->type) {
    case 0:
        if (state->site)
            nt_site_select_set(state->site, status >= 0 ? status : state->site->selected ? 0 : 1);
        break;
    case 1:
        if (state->link)
            nt_link_select_set(state->link, status >= 0 ? status : state->link->selected ? 0 : 1);
        break;
    case 2:
        if (state->annot) {
            // Translates to annotation codes: 1 becomes -2 and 0 becomes -1. With -1 (invert) the
            // present state decides, so -2 turns into -1 and anything else into -2.
            int to = status == 1                               ? -2
                     : status == 0                             ? -1
                     : Annot_Get_Selection(state->annot) == -2 ? -1
                                                               : -2;
            nt_annot_select_set(state->annot, to);
        }
        break;
    default: break;
    }
}

extern "C" void nt_select_state_toggle_selection(NtT_Select_State *state) {
    KEL_FN("nt_select_state_toggle_selection");
    state_object_set(state, -1);
}

extern "C" void nt_select_proc(NtT_Select_State *state) {
    KEL_FN("nt_select_proc");
    state_object_set(state, 1);
}

extern "C" int nt_deselect_proc(NtT_Select_State *state) {
    KEL_FN("nt_deselect_proc");
    state_object_set(state, 0);
    // The result is 1 even when the state held no object.
    return 1;
}

/* ========================================================================
** Bounding box of the selection
*/
extern "C" int nt_select_bounding_box_determine(NtT_Model *model, double *min_x, double *min_y,
                                                double *max_x, double *max_y,
                                                NtT_Site **single_site) {
    KEL_FN("nt_select_bounding_box_determine");
    // Cleared before any return. The four box values, in contrast, are written only when the count
    // is not 0, so callers must check the result before they read them.
    if (single_site) *single_site = nullptr;
    NtT_Site *sub = nt_current_subnet(model);
    if (!sub) return 0;
    int count = 0;
    NtT_Site *only = nullptr;
    double lo[2] = {0, 0}, hi[2] = {0, 0};
    // Without this flag the zeros in lo and hi would count as a point and pull the origin into the
    // box. Points (5, 7) and (9, 2) give lo = (5, 2) and hi = (9, 7).
    bool first = true;
    auto widen = [&](double x, double y) {
        if (first || x < lo[0]) lo[0] = x;
        if (first || y < lo[1]) lo[1] = y;
        if (first || x > hi[0]) hi[0] = x;
        if (first || y > hi[1]) hi[1] = y;
        first = false;
    };
    for (int i = 1; i < model->site_list->count; i++) {
        NtT_Site *s = item<NtT_Site>(model->site_list, i);
        if (s->parent_id != sub->id || s->selected != 1) continue;
        double x = 0, y = 0;
        // Sites count with their position attributes alone; the size of the icon does not widen
        // the box.
        obj_attr_get(nullptr, s->attr_obj, "x position", &x);
        obj_attr_get(nullptr, s->attr_obj, "y position", &y);
        widen(x, y);
        // Holds the site only while it is the sole object. A second site finds count at 1 and
        // resets it to null, and any selected link or annotation resets it too.
        only = count == 0 ? s : nullptr;
        count++;
    }
    for (int i = 0; i < model->link_list->count; i++) {
        NtT_Link *l = item<NtT_Link>(model->link_list, i);
        if (l->parent_id != sub->id || l->selected != 1) continue;
        // A link without a path is counted but does not widen the box. If nothing widens it, the
        // box returned is all zeros with a count above 0.
        for (int k = 0; l->path && k < l->path->count; k++) {
            auto *c = item<NtT_Coord>(l->path, k);
            widen(c->x, c->y);
        }
        only = nullptr;
        count++;
    }
    for (int i = 0; i < model->annot_list->count; i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(model->annot_list, i);
        if (a->id != sub->id || Annot_Get_Selection(a) != -2) continue;
        double x1, x2, y1, y2;
        // The bounds come back as both x values and then both y values, so they are paired up
        // again as two corners.
        if (Annot_Obj_Bounds_Loc_Get(a, &x1, &x2, &y1, &y2) == 1) {
            widen(x1, y1);
            widen(x2, y2);
        }
        only = nullptr;
        count++;
    }
    if (count == 0) return 0;
    *min_x = lo[0];
    *min_y = lo[1];
    *max_x = hi[0];
    *max_y = hi[1];
    if (single_site) *single_site = only;
    return count;
}

/* ========================================================================
** Hit testing
*/
extern "C" NtT_Site *nt_site_find(NtT_Model *model, HuxT_Point *point) {
    KEL_FN("nt_site_find");
    NtT_Site *sub = nt_current_subnet(model);
    if (!sub || !point) return nullptr;
    int answered = 0;
    NtT_Site *hit = nt_site_grid_find(model, sub, point, &answered);
    // The flag separates "no site at this point" from "the grid gave no answer". Only in the
    // second case is a null hit not final, and the list is searched instead.
    if (answered) return hit;
    /* From the second site: the top subnet is never hit. */
    for (int i = 1; i < model->site_list->count; i++) {
        NtT_Site *s = item<NtT_Site>(model->site_list, i);
        if (s->parent_id != sub->id) continue;
        HuxT_Icon *icon = nt_site_icon_find(sub->subnet_data, s);
        if (!icon) continue;
        HuxT_Bbox box = site_box(sub->subnet_data, s, icon);
        // Where icons overlap, this search returns the site that comes first in the list.
        if (in_bbox(point, &box)) return s;
    }
    return nullptr;
}

extern "C" NtT_Link *nt_link_find_core(NtT_Model *model, HuxT_Point *point, int *segment,
                                       int options) {
    KEL_FN("nt_link_find_core");
    // Set before any return, so a miss always leaves -1 here.
    if (segment) *segment = -1;
    NtT_Site *sub = nt_current_subnet(model);
    if (!sub || !point) return nullptr;
    // Carries the arguments in and the result out through the data pointer. The test then needs no
    // captures and can be passed on as a plain function.
    struct Hit {
        NtT_Model *model;
        NtT_Site *sub;
        HuxT_Point *point;
        int options;
        int seg;
        NtT_Link *link;
    } hit{model, sub, point, options, -1, nullptr};
    auto test = [](NtT_Link *l, void *data) {
        auto *h = static_cast<Hit *>(data);
        HuxT_Path path;
        // Bit 1 of options chooses the path without clipping. The grid visit below gets the same
        // bit inverted, so both must be changed together.
        if (h->options & 1) nt_link_path_build_noclip(h->model, h->sub->subnet_data, &path, l);
        else nt_link_path_build(h->model, h->sub->subnet_data, &path, l, 1, 0);
        int seg = -1;
        int on = Hux_Path_Hit(&path, h->point, &seg);
        // The points are freed on a hit and on a miss alike; the segment number is already copied
        // out.
        Hux_Path_Points_Dealloc(&path);
        if (on) {
            h->seg = seg;
            h->link = l;
        }
        return on;
    };
    // The point as a box of no size, for the visit that takes an area.
    HuxT_Bbox at = {point->x, point->y, point->x, point->y};
    // A negative result means the visit could not be used, and the links are tried one by one.
    // With 0 or more the outcome in hit stands, even if it is a miss.
    if (nt_link_grid_visit(model, sub, &at, !(options & 1), test, &hit) < 0) {
        for (int i = 0; i < model->link_list->count; i++) {
            NtT_Link *l = item<NtT_Link>(model->link_list, i);
            // The subnet is compared first, so no path is built for links elsewhere. The first hit
            // in list order ends the search.
            if (l->parent_id == sub->id && test(l, &hit)) break;
        }
    }
    if (hit.link && segment) *segment = hit.seg;
    return hit.link;
}

extern "C" NtT_Link *nt_link_find(NtT_Model *model, HuxT_Point *point, int *segment) {
    KEL_FN("nt_link_find");
    return nt_link_find_core(model, point, segment, 0);
}

extern "C" NtT_Link *nt_link_mark_find(NtT_Model *model, HuxT_Point *point) {
    KEL_FN("nt_link_mark_find");
    NtT_Site *sub = nt_current_subnet(model);
    if (!sub || !point) return nullptr;
    for (int i = 0; i < model->link_list->count; i++) {
        NtT_Link *l = item<NtT_Link>(model->link_list, i);
        // Only links with cons_errors set can be hit, and they are hit at the mark in the middle
        // of the path, not along the line.
        if (l->parent_id != sub->id || !l->cons_errors) continue;
        HuxT_Path path;
        nt_link_path_build(model, sub->subnet_data, &path, l, 1, 0);
        HuxT_Point mid;
        // Must run before the points are freed; mid is a copy and stays usable.
        Huxrel_Longpath_Center_Get(&path, &mid);
        Hux_Path_Points_Dealloc(&path);
        // Looked up on first use and kept for later calls. If the icon is not found, the half
        // sizes are 0 and only the exact centre point counts as a hit.
        if (!NtI_Red_X_Icon_Ptr) NtI_Red_X_Icon_Ptr = Hux_Find_Icon("red_x", 1);
        int w = NtI_Red_X_Icon_Ptr ? NtI_Red_X_Icon_Ptr->width / 2 : 0;
        int h = NtI_Red_X_Icon_Ptr ? NtI_Red_X_Icon_Ptr->height / 2 : 0;
        HuxT_Bbox box = {mid.x - w, mid.y - h, mid.x + w, mid.y + h};
        if (in_bbox(point, &box)) return l;
    }
    return nullptr;
}

/* ========================================================================
** Object type texts and the selected list
*/
extern "C" void nt_site_object_type_get(NtT_Site *site, char *text) {
    KEL_FN("nt_site_object_type_get");
    // The order is that of the type numbers, 0 to 5. The longest text has 16 characters, so the
    // caller's buffer needs at least 17 bytes.
    static const char *const names[] = {"fixed",        "mobile",        "satellite",
                                        "fixed_subnet", "mobile_subnet", "satellite_subnet"};
    // A null site becomes -1 and, like any type out of range, gives an empty text.
    int t = site ? site->type : -1;
    strcpy(text, t >= 0 && t < 6 ? names[t] : "");
}

extern "C" void nt_link_object_type_get(NtT_Link *link, char *text) {
    KEL_FN("nt_link_object_type_get");
    // Indexed by link type 0 to 3; here the longest text needs 13 bytes with its end mark.
    static const char *const names[] = {"simplex_link", "duplex_link", "bus_link", "bus_tap"};
    int t = link ? link->type : -1;
    strcpy(text, t >= 0 && t < 4 ? names[t] : "");
}

extern "C" void nt_selected_list_gen(NtT_Model *model, KelT_Ll_Desc *list) {
    KEL_FN("nt_selected_list_gen");
    nt_progress_register(NtI_Model_Ptr, "Preparing For Apply");
    // Runs before the list is built, with the progress display around it, so it takes place even
    // when list is null.
    nt_attr_all_selected_objs_update(model);
    nt_progress_destroy(NtI_Model_Ptr);
    if (!model || !model->site_list || !list) return;
    // Starts at 0, unlike the other site loops, so a selected top subnet is listed too. The
    // caller's list receives attribute objects rather than the sites, added after whatever it
    // already holds: sites, then links, then annotations.
    for (int i = 0; i < model->site_list->count; i++)
        if (item<NtT_Site>(model->site_list, i)->selected == 1)
            Kel_Ll_Append_Tail(list, item<NtT_Site>(model->site_list, i)->attr_obj);
    for (int i = 0; i < model->link_list->count; i++)
        if (item<NtT_Link>(model->link_list, i)->selected == 1)
            Kel_Ll_Append_Tail(list, item<NtT_Link>(model->link_list, i)->attr_obj);
    for (int i = 0; i < model->annot_list->count; i++)
        if (Annot_Get_Selection(item<AnnotT_Obj>(model->annot_list, i)) == -2)
            Kel_Ll_Append_Tail(list, item<AnnotT_Obj>(model->annot_list, i)->objptr);
}
