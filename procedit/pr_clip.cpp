/*
** The clipboard of states and transitions: copy, cut and paste of the
** selection (with the shared annotation clipboard), the locate of a
** clipboard's outlines, id renewal and the naming suffix of a paste, and
** the placement of a move, which runs on a temporary clipboard listing the
** model's own objects.
**
** Whole-model work stays linear: ends are matched through sets of ids and
** occupied positions through a grid of cells as wide as the occupied
** distance, so a paste or a move of thousands of states does not compare
** every pair.
*/
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pr_int.h"
#include "zor.h"

namespace {

/* States by 30 x 30 cell: a point is occupied when a state within the
** 3 x 3 cells around it lies closer than 30. */
class Occupancy {
public:
    // Files the state under the cell of its present position. The grid does not follow later
    // moves, so it has to be built after the last change of coordinates and used before the next
    // one.
    void add(const PrT_State *s) { cells_[key(cell(s->x), cell(s->y))].push_back(s); }
    /* The first state closer than 30 to (x, y) that skip does not refuse. */
    template <class Skip> bool occupied(int x, int y, Skip skip) const {
        // Two points closer than 30 differ by less than 30 on each axis, so their cells are at
        // most one apart and nine lookups suffice. The distance test is strict: a state exactly 30
        // away does not occupy the point.
        int cx = cell(x), cy = cell(y);
        for (int i = cx - 1; i <= cx + 1; i++)
            for (int j = cy - 1; j <= cy + 1; j++) {
                auto it = cells_.find(key(i, j));
                if (it == cells_.end()) continue;
                for (const PrT_State *s : it->second)
                    if (!skip(s) && Kel_Na_Pt_Distance(s->x, s->y, x, y) < PRC_STATE_RADIUS)
                        return true;
            }
        return false;
    }

private:
    static int cell(int v) { return static_cast<int>(floor(v / PRC_STATE_RADIUS)); }
    static long long key(int x, int y) {
        // The x cell fills the upper 32 bits and the y cell the lower 32. The unsigned cast keeps
        // the sign bits of a negative y out of the x half: cell (1, -1) gives 0x1FFFFFFFF.
        return (static_cast<long long>(x) << 32) ^ static_cast<unsigned int>(y);
    }
    // The pointers are borrowed from the model, so a grid must not outlive a change of the model's
    // state list. Both users build one as a local, for a single round of checks.
    std::unordered_map<long long, std::vector<const PrT_State *>> cells_;
};

PrT_State *state_at(KelT_Ll_Desc *l, int i) { return static_cast<PrT_State *>(l->items[i]); }
PrT_Transition *trans_at(KelT_Ll_Desc *l, int i) {
    return static_cast<PrT_Transition *>(l->items[i]);
}
AnnotT_Obj *annot_at(KelT_Ll_Desc *l, int i) { return static_cast<AnnotT_Obj *>(l->items[i]); }

// Creates whichever list is not there yet and leaves an existing one with its contents, so it can
// be called again at no cost.
void ensure_lists(PrT_Clipboard *clip) {
    if (!clip->states) clip->states = Kel_Ll_Create();
    if (!clip->transitions) clip->transitions = Kel_Ll_Create();
}

// Both lists of the clipboard must exist by now; the reset or ensure_lists call made earlier by
// the callers sees to that.
int held_count(PrT_Clipboard *clip, AnnotT_Clipboard *aclip) {
    return clip->states->count + clip->transitions->count +
           Annot_Clipboard_Annotlist(aclip)->count;
}

// The format must contain exactly one %d, since n is the one argument passed on.
void count_message(const char *format, int n) {
    char line[128];
    snprintf(line, sizeof line, format, n);
    Hux_Msg(1, line, nullptr, nullptr);
}

/* Takes the transition off the canvas, closes its dialogs and frees it. */
void transition_drop(PrT_Model *m, PrT_Transition *t) {
    // Dialogs are closed while the attribute object still exists, because the free below ends it.
    obj_hux_sensareas_close(t->attr_obj);
    // Drawing acts as a toggle: the call that puts a transition on the canvas also takes it off
    // again. It must therefore run before the free and with the geometry the transition was last
    // drawn with.
    pr_transition_draw(m, t, &PrI_Org, 1.0);
    pr_transition_free(t);
}

} // namespace

/* ========================================================================
** Records
*/
extern "C" void pr_clipboard_init(PrT_Clipboard *clip) {
    if (!clip) return;
    ensure_lists(clip);
    // Empties the list without freeing what it refers to. Contents the clipboard owns must be
    // freed first, as pr_clipboard_reset does.
    if (clip->states) Kel_Ll_Clear(clip->states);
    if (clip->transitions) Kel_Ll_Clear(clip->transitions);
    clip->time = Kel_Current_Time();
}

// Frees the held states and transitions themselves, so it suits a clipboard that owns its entries.
// On one that lists the model's own objects it would free them under the model;
// pr_clipboard_release_temp is the counterpart for that case.
extern "C" void pr_clipboard_reset(PrT_Clipboard *clip) {
    if (!clip) return;
    // The list test in the loop condition lets a clipboard through whose lists were not created
    // yet; pr_clipboard_init then creates them.
    for (int i = 0; clip->states && i < clip->states->count; i++)
        pr_state_free(state_at(clip->states, i));
    for (int i = 0; clip->transitions && i < clip->transitions->count; i++)
        pr_transition_free(trans_at(clip->transitions, i));
    pr_clipboard_init(clip);
}

// The caller gets the clipboard's own list, not a copy, and must not destroy it.
extern "C" KelT_Ll_Desc *pr_clipboard_statelist(PrT_Clipboard *clip) {
    return clip ? clip->states : nullptr;
}
extern "C" KelT_Ll_Desc *pr_clipboard_translist(PrT_Clipboard *clip) {
    return clip ? clip->transitions : nullptr;
}

// Ends the lists and the clipboard record but none of the listed objects. The record is freed as
// well, so it must be an allocated one and not the lasting PrI_Clipboard. Either argument may be
// null, which lets a placement pass on whatever it took from the state.
extern "C" void pr_clipboard_release_temp(PrT_Clipboard *clip, AnnotT_Clipboard *aclip) {
    if (clip) {
        Kel_Ll_Destroy(clip->states);
        Kel_Ll_Destroy(clip->transitions);
        Kel_Free_Memory(clip);
    }
    if (aclip) {
        Kel_Ll_Clear(Annot_Clipboard_Annotlist(aclip)); /* the model's own objects stay */
        Annot_Clipboard_Destroy(aclip);
    }
}

// The copy keeps the id, position and selection of the original and gets its own attribute object.
// Whoever adds it to a model has to give it a new id.
extern "C" PrT_State *pr_state_copy(PrT_State *state) {
    if (!state) return nullptr;
    auto *copy = static_cast<PrT_State *>(Kel_Alloc_Memory(sizeof(PrT_State)));
    if (!copy) return nullptr;
    *copy = *state;
    // Until the object copy succeeds, the field would still point to the original's attributes
    // after the structure assignment; clearing it makes sure the copy does not share them.
    copy->attr_obj = nullptr;
    if (obj_object_copy(state->attr_obj, &copy->attr_obj, copy) == -1) {
        Kel_Free_Memory(copy);
        return nullptr;
    }
    return copy;
}

extern "C" PrT_Transition *pr_transition_copy(PrT_Transition *transition) {
    if (!transition) return nullptr;
    auto *copy = static_cast<PrT_Transition *>(Kel_Alloc_Memory(sizeof(PrT_Transition)));
    if (!copy) return nullptr;
    *copy = *transition;
    // The path and the attribute object are replaced in one call, as the structure assignment has
    // merely taken over the original's. Success is 1 here, unlike obj_object_copy above, where -1
    // marks the failure.
    if (eds_path_object_copy(&transition->path, &copy->path, transition->attr_obj,
                             &copy->attr_obj, copy) != 1) {
        Kel_Free_Memory(copy);
        return nullptr;
    }
    return copy;
}

// Collects attribute objects, not the states or transitions around them, in the order states,
// transitions, annotations. A selection value of -2 marks a selected object. What the list already
// holds is kept.
extern "C" void pr_selected_to_list(void *model, KelT_Ll_Desc *list) {
    auto *m = static_cast<PrT_Model *>(model);
    if (!m || !list) return;
    for (int i = 0; i < m->states->count; i++)
        if (state_at(m->states, i)->select_info == -2)
            Kel_Ll_Append_Tail(list, state_at(m->states, i)->attr_obj);
    for (int i = 0; i < m->transitions->count; i++)
        if (trans_at(m->transitions, i)->select_info == -2)
            Kel_Ll_Append_Tail(list, trans_at(m->transitions, i)->attr_obj);
    for (int i = 0; i < m->annotations->count; i++)
        if (Annot_Get_Selection(annot_at(m->annotations, i)) == -2)
            Kel_Ll_Append_Tail(list, annot_at(m->annotations, i)->objptr);
}

/* ========================================================================
** Copy and cut
*/
extern "C" int pr_selected_to_clipboard(PrT_Clipboard *clip, AnnotT_Clipboard *aclip, int copy,
                                        int cut, int or_option, int message) {
    // Three modes follow from the flags. A cut moves the originals into the clipboard, a copy
    // without a cut puts duplicates there, and with neither the clipboard lists objects that the
    // model still owns, so it must later go through pr_clipboard_release_temp. The result is 1, or
    // -1 when nothing was done.
    PrT_Model *m = PrI_Model_Ptr;
    if (!m || !clip || !aclip) return -1;
    // This list serves just to see whether anything is selected. The test comes before the reset,
    // so that a copy with an empty selection leaves the earlier clipboard contents alone.
    KelT_Ll_Desc *selection = Kel_Ll_Create();
    pr_selected_to_list(m, selection);
    bool none = !selection || selection->count == 0;
    Kel_Ll_Destroy(selection);
    if (none) {
        Hux_Msg(2, "No objects are selected.", "Operation canceled.", nullptr);
        return -1;
    }
    pr_clipboard_reset(clip);
    Annot_Clipboard_Reset(aclip);
    // Stays -1 when the model's initial state is not among the held ones; a paste then has to
    // choose an initial state itself.
    clip->init_state_id = -1;
    bool init_left = false;
    std::unordered_set<int> held; /* ids of the states now in the clipboard */
    /* States.  A cut keeps the rest of the list in order, in one pass. */
    int kept = 0;
    // The list is compacted in place. The write index kept cannot pass the read index i, so no
    // unread entry is overwritten. Cutting entries 1 and 3 of five moves 0, 2 and 4 to the places
    // 0 to 2 and leaves a count of 3.
    for (int i = 0; i < m->states->count; i++) {
        PrT_State *s = state_at(m->states, i);
        if (s->select_info != -2) {
            m->states->items[kept++] = s;
            continue;
        }
        bool initial = s->id == m->init_state_id;
        if (cut) {
            obj_hux_sensareas_close(s->attr_obj);
            pr_state_draw(s, &PrI_Org, 1.0);
            if (initial) {
                // The initial state's indicator is drawn apart from the state, so it has to be
                // taken off apart from it too.
                pr_state_init_ind_draw(s, &PrI_Org, 1.0);
                init_left = true;
            }
        }
        if (initial) clip->init_state_id = s->id;
        PrT_State *entry = copy && !cut ? pr_state_copy(s) : s;
        if (!cut) m->states->items[kept++] = s;
        // Its id then stays out of held as well, so the transitions below treat this state as not
        // in the clipboard.
        if (!entry) continue; /* a failed copy is left out */
        Kel_Ll_Append_Tail(clip->states, entry);
        // A copy still carries the original's id, which is why the ends of the model's transitions
        // can be looked up in this set.
        held.insert(entry->id);
        // pr_selected_paste later compares these two times to decide whether the states and
        // transitions held here are still the current contents.
        eds_clip_stamp(&clip->time, aclip->time);
    }
    m->states->count = kept;
    /* Transitions. */
    kept = 0;
    for (int i = 0; i < m->transitions->count; i++) {
        PrT_Transition *t = trans_at(m->transitions, i);
        if (t->select_info != -2) {
            m->transitions->items[kept++] = t;
            continue;
        }
        bool src_in = held.count(t->src_state_id) > 0, dest_in = held.count(t->dest_state_id) > 0;
        // A selected transition normally needs both ends in the clipboard. With states 4 and 7 and
        // just 4 held, the transition from 4 to 7 is left out unless or_option is set.
        bool take = (src_in && dest_in) || (or_option && (src_in || dest_in));
        if (cut) {
            obj_hux_sensareas_close(t->attr_obj);
            pr_transition_draw(m, t, &PrI_Org, 1.0);
        } else {
            m->transitions->items[kept++] = t;
        }
        if (take) {
            PrT_Transition *entry = copy && !cut ? pr_transition_copy(t) : t;
            if (entry) {
                Kel_Ll_Append_Tail(clip->transitions, entry);
                eds_clip_stamp(&clip->time, aclip->time);
            }
        } else if (cut) {
            // The transition has left the model's list and no clipboard took it, so nothing else
            // would free it. It is already off the canvas with its dialogs closed, hence the plain
            // free instead of transition_drop.
            pr_transition_free(t);
        }
    }
    m->transitions->count = kept;
    /* Annotations. */
    kept = 0;
    for (int i = 0; i < m->annotations->count; i++) {
        AnnotT_Obj *a = annot_at(m->annotations, i);
        if (Annot_Get_Selection(a) != -2) {
            m->annotations->items[kept++] = a;
            continue;
        }
        // The original goes into the clipboard on a cut and when neither flag is set; a duplicate
        // replaces it on a copy.
        AnnotT_Obj *entry = a;
        if (cut) {
            obj_hux_sensareas_close(a->objptr);
            Annot_Obj_Draw(a);
        } else {
            m->annotations->items[kept++] = a;
            if (copy) entry = Annot_Obj_Copy(a);
        }
        if (entry) Annot_Clipboard_Obj_Add(aclip, entry);
    }
    m->annotations->count = kept;
    if (cut) {
        pr_model_changed(m);
        /* Every transition touching a state that left goes too. */
        std::unordered_set<int> left_ids;
        // The pass above looked at selected transitions. An unselected one may still lead to a
        // state that was cut, so the survivors are checked against the ids that remain in the
        // model.
        for (int i = 0; i < m->states->count; i++) left_ids.insert(state_at(m->states, i)->id);
        kept = 0;
        for (int i = 0; i < m->transitions->count; i++) {
            PrT_Transition *t = trans_at(m->transitions, i);
            if (left_ids.count(t->src_state_id) && left_ids.count(t->dest_state_id))
                m->transitions->items[kept++] = t;
            else transition_drop(m, t);
        }
        m->transitions->count = kept;
    }
    if (init_left) {
        // The cut took the initial state away, so the first remaining state takes over the role
        // and gets the indicator, which it did not show before.
        if (m->states->count > 0) {
            PrT_State *first = state_at(m->states, 0);
            m->init_state_id = first->id;
            pr_state_init_ind_draw(first, &PrI_Org, 1.0);
        } else {
            m->init_state_id = m->next_state_id; /* the next state placed is initial */
        }
    }
    if (message) count_message("%d object(s) copied into clipboard.", held_count(clip, aclip));
    return 1;
}

extern "C" void pr_selected_copy(void) {
    KEL_FN("pr_selected_copy");
    // The flags ask for duplicates, no cut, both ends present for a transition, and a message with
    // the count.
    pr_selected_to_clipboard(&PrI_Clipboard, Annot_Clipboard_Get_Global(), 1, 0, 0, 1);
    Hux_Restore_Button();
}

extern "C" void pr_selected_cut(void) {
    KEL_FN("pr_selected_cut");
    // With the cut flag set the copy flag makes no difference: the originals themselves change
    // hands.
    pr_selected_to_clipboard(&PrI_Clipboard, Annot_Clipboard_Get_Global(), 0, 1, 0, 1);
    Hux_Restore_Button();
}

/* ========================================================================
** Locate of a clipboard's outlines
*/
extern "C" void pr_clipboard_locate(PrT_Clipboard *clip, AnnotT_Clipboard *aclip,
                                    HuxT_Displace_Proc place, PrT_Select_State *st,
                                    int options) {
    HuxT_State *state = Hux_Alloc_State();
    HuxT_Locplist *list = Hux_Locplist_Create();
    if (!state || !list) {
        if (state) Hux_Dealloc_State();
        if (list) Hux_Locplist_Destroy(list);
        return;
    }
    // Words 1 and 2 carry the clipboards to the place procedure. It must fetch them with
    // clipboards_take, which also gives the state back.
    state->word[1] = clip;
    state->word[2] = aclip;
    std::unordered_set<int> ids;
    for (int i = 0; i < clip->states->count; i++) {
        PrT_State *s = state_at(clip->states, i);
        // The transitions below need these ids to tell which of their ends lie on a state that
        // takes part.
        ids.insert(s->id);
        int status = 0;
        obj_attr_get(nullptr, s->attr_obj, "status", &status);
        HuxT_Point pos = {s->x, s->y};
        // The object given in st gets mask 2. Kind 0 is a state, 1 a transition and 2 an
        // annotation; a paste passes no st, so there the masks are all 0.
        int mask = st && st->kind == 0 && st->state == s ? 2 : 0;
        Hux_Locplist_Icon_Add_Mask(list, s->icon, &pos,
                                   Hux_Color_Fg_Recommend(status == 1 ? 12 : 48), mask);
    }
    for (int i = 0; i < clip->transitions->count; i++) {
        PrT_Transition *t = trans_at(clip->transitions, i);
        int mask = st && st->kind == 1 && st->transition == t ? 2 : 0;
        // The two end flags say whether the source and the destination are in the clipboard: a
        // transition from 4 to 7 with just state 4 held gets 1 and 0.
        Hux_Locplist_Path_Add_Sup_Mask(list, &t->path, t->select_info == -2 ? 1 : 0,
                                       ids.count(t->src_state_id) ? 1 : 0,
                                       ids.count(t->dest_state_id) ? 1 : 0,
                                       Hux_Color_Fg_Recommend(t->path.color), mask);
    }
    KelT_Ll_Desc *annots = Annot_Clipboard_Annotlist(aclip);
    for (int i = 0; i < annots->count; i++) {
        AnnotT_Obj *a = annot_at(annots, i);
        int mask = st && st->kind == 2 && st->annot == a ? 2 : 0;
        pr_annot_locplist_obj_add_mask(list, a, Hux_Color_Tool_Fg_Get(), mask);
    }
    int flags = 6;
    // Annotations alone do not get the extra 1, nor does anything while ZorE_No_Snap is set.
    // Pasting states with snapping on gives 6 + 1 + 8 = 15; annotations alone give 14.
    if (clip->states->count + clip->transitions->count > 0 && !ZorE_No_Snap) flags += 1;
    if (options & 1) flags += 8;
    Hux_Locate_Plist_Core(list, place, "select location", 0, Hux_Color_Fg_Recommend(11), flags);
}

/* ========================================================================
** Paste
*/
static void clipboards_take(PrT_Clipboard **clip, AnnotT_Clipboard **aclip) {
    // Both words are read before the state is released. A place procedure calls this once, at its
    // start; without a state both results are null.
    HuxT_State *st = Hux_State_Ptr();
    *clip = st ? static_cast<PrT_Clipboard *>(st->word[1]) : nullptr;
    *aclip = st ? static_cast<AnnotT_Clipboard *>(st->word[2]) : nullptr;
    Hux_Dealloc_State();
}

static std::string suffixed(ObjT_Object *obj, const char *suffix) {
    char name[OBJC_TEXT_SIZE];
    pr_object_name_get(obj, name);
    return std::string(name) + suffix;
}

/* Puts copies of the clipboards' contents into the current model. */
extern "C" void pr_clipboard_draw(PrT_Clipboard *clip, AnnotT_Clipboard *aclip,
                                  const char *suffix, int message) {
    // All checks come before the first change, so a refused paste leaves the model as it was. The
    // clipboard's coordinates must already be the target ones, since nothing is shifted here.
    PrT_Model *m = PrI_Model_Ptr;
    if (!m || !clip || !aclip) return;
    KelT_Ll_Desc *annots = Annot_Clipboard_Annotlist(aclip);
    Occupancy occ;
    for (int i = 0; i < m->states->count; i++) occ.add(state_at(m->states, i));
    for (int i = 0; i < clip->states->count; i++) {
        PrT_State *s = state_at(clip->states, i);
        // No state is skipped, because a paste adds new states and each one in the model keeps its
        // place.
        if (occ.occupied(s->x, s->y, [](const PrT_State *) { return false; })) {
            Hux_Msg(2, "One or more selected locations already occupied.", "Operation canceled.",
                    nullptr);
            return;
        }
        std::string name = suffixed(s->attr_obj, suffix);
        // The test uses the name the copy will get, suffix included, not the name held in the
        // clipboard.
        if (pr_state_name_exists(name.c_str())) {
            char line[OBJC_TEXT_SIZE + 64];
            snprintf(line, sizeof line, "State name (%s) already exists.", name.c_str());
            Hux_Msg(2, line, "Operation canceled.", nullptr);
            return;
        }
    }
    for (int i = 0; i < annots->count; i++) {
        char name[OBJC_TEXT_SIZE];
        eds_annot_name(annot_at(annots, i), name);
        std::string n = std::string(name) + suffix;
        if (pr_annot_name_exists(n.c_str())) {
            char line[OBJC_TEXT_SIZE + 64];
            snprintf(line, sizeof line, "Object name (%s) already exists.", n.c_str());
            Hux_Msg(2, line, "Operation canceled.", nullptr);
            return;
        }
    }
    // Both id counters are checked for the whole paste beforehand, so it does not stop halfway for
    // want of an id.
    if (yar_object_ids_check(m->next_state_id, clip->states->count, "pr_clipboard_draw:") != 1 ||
        yar_object_ids_check(m->next_transition_id, clip->transitions->count,
                             "pr_clipboard_draw:") != 1)
        return;
    // Kind -1 with null pointers matches no object, so everything is deselected and the pasted
    // copies end up as the new selection.
    PrT_Select_State none = {-1, nullptr, nullptr, nullptr, 0, 0, 0};
    pr_deselect_all_excpet(m, &none);
    // Has to be read before the loop appends to the list. A model that already has states keeps
    // its own initial state.
    bool was_empty = m->states->count == 0;
    bool init_set = false;
    std::unordered_map<int, int> new_id; /* clipboard state id -> its copy's id */
    for (int i = 0; i < clip->states->count; i++) {
        PrT_State *s = state_at(clip->states, i);
        PrT_State *c = pr_state_copy(s);
        if (!c) continue;
        // The clipboard entry keeps its old id for now, as the transitions still refer to it. With
        // the next id at 12, clipboard states 3 and 5 become 12 and 13, and a transition from 3 to
        // 5 is pasted as one from 12 to 13.
        c->id = m->next_state_id++;
        new_id[s->id] = c->id;
        c->select_info = -2;
        if (Kel_Ll_Append_Tail(m->states, c) != 1) {
            pr_state_free(c);
            continue;
        }
        std::string name = suffixed(s->attr_obj, suffix);
        obj_attr_set_str(c->attr_obj, "name", 0, name.c_str());
        pr_state_draw(c, &PrI_Org, 1.0);
        if (was_empty && clip->init_state_id == s->id) {
            m->init_state_id = c->id;
            pr_state_init_ind_draw(c, &PrI_Org, 1.0);
            init_set = true;
        }
    }
    // Reached when the clipboard did not contain the initial state or its copy failed. The first
    // state takes the role, or, with no state at all, the id the next one will get.
    if (was_empty && !init_set) {
        if (m->states->count > 0) {
            m->init_state_id = state_at(m->states, 0)->id;
            pr_state_init_ind_draw(state_at(m->states, 0), &PrI_Org, 1.0);
        } else {
            m->init_state_id = m->next_state_id;
        }
    }
    for (int i = 0; i < clip->transitions->count; i++) {
        PrT_Transition *t = trans_at(clip->transitions, i);
        auto src = new_id.find(t->src_state_id), dest = new_id.find(t->dest_state_id);
        if (src == new_id.end() || dest == new_id.end()) continue; /* an end was not pasted */
        PrT_Transition *c = pr_transition_copy(t);
        if (!c) continue;
        c->id = m->next_transition_id++;
        c->select_info = -2;
        c->src_state_id = src->second;
        c->dest_state_id = dest->second;
        if (Kel_Ll_Append_Tail(m->transitions, c) != 1) {
            pr_transition_free(c);
            continue;
        }
        pr_transition_draw(m, c, &PrI_Org, 1.0);
    }
    for (int i = 0; i < annots->count; i++) {
        AnnotT_Obj *a = annot_at(annots, i);
        AnnotT_Obj *c = Annot_Obj_Copy(a);
        if (!c) continue;
        // The entry is deselected just for the time of the paste; the last loop over the
        // annotations marks it selected again.
        Annot_Set_Selection(a, -1, 0);
        char name[OBJC_TEXT_SIZE];
        eds_annot_name(a, name);
        std::string n = std::string(name) + suffix;
        obj_attr_set_str(c->objptr, "name", 0, n.c_str());
        if (eds_annot_add(m->annotations, c) != 1) continue;
        Annot_Set_Selection(c, -2, 0);
        Annot_Obj_Draw(c);
    }
    pr_model_changed(m);
    /* The clipboard now stands for what was pasted: a second paste joins
    ** its transitions to the second set of states. */
    for (int i = 0; i < clip->states->count; i++) {
        PrT_State *s = state_at(clip->states, i);
        // A state whose copy failed is not in the map and keeps its old id.
        auto it = new_id.find(s->id);
        if (it != new_id.end()) {
            if (clip->init_state_id == s->id) clip->init_state_id = it->second;
            s->id = it->second;
        }
        s->select_info = -2;
    }
    for (int i = 0; i < clip->transitions->count; i++) {
        PrT_Transition *t = trans_at(clip->transitions, i);
        auto src = new_id.find(t->src_state_id), dest = new_id.find(t->dest_state_id);
        if (src != new_id.end()) t->src_state_id = src->second;
        if (dest != new_id.end()) t->dest_state_id = dest->second;
        // pr_clipboard_locate reads this value as the path's selected flag, so the next paste
        // outlines the transition as a selected one.
        t->select_info = -2;
    }
    for (int i = 0; i < annots->count; i++) Annot_Set_Selection(annot_at(annots, i), -2, 0);
    if (message) count_message("%d object(s) copied from clipboard.", held_count(clip, aclip));
}

extern "C" void pr_clipboard_display(void) {
    KEL_FN("pr_clipboard_display");
    snprintf(PrI_Clipboard_Suffix, sizeof PrI_Clipboard_Suffix, "%.511s", Hux_String);
    PrT_Clipboard *clip = nullptr;
    AnnotT_Clipboard *aclip = nullptr;
    // This is the second state, the one pr_clipboard_place filled before the prompt. The entries
    // were shifted back then, so the paste can go ahead directly.
    clipboards_take(&clip, &aclip);
    pr_clipboard_draw(clip, aclip, PrI_Clipboard_Suffix, 1);
}

// Gives up the state that was waiting for the prompt. The clipboards it points to are the lasting
// ones and keep their contents.
static void suffix_cancel(void) { Hux_Dealloc_State(); }

extern "C" void pr_clipboard_place(int dx, int dy) {
    KEL_FN("pr_clipboard_place");
    PrT_Clipboard *clip = nullptr;
    AnnotT_Clipboard *aclip = nullptr;
    clipboards_take(&clip, &aclip);
    PrT_Model *m = PrI_Model_Ptr;
    if (!clip || !aclip || !m) return;
    // The clipboard's own entries are moved, not just the copies, so the next paste starts from
    // where this one was placed.
    for (int i = 0; i < clip->states->count; i++) {
        PrT_State *s = state_at(clip->states, i);
        s->x = static_cast<short>(s->x + dx);
        s->y = static_cast<short>(s->y + dy);
    }
    KelT_Ll_Desc *annots = Annot_Clipboard_Annotlist(aclip);
    for (int i = 0; i < annots->count; i++) eds_annot_shift(annot_at(annots, i), dx, dy);
    for (int i = 0; i < clip->transitions->count; i++) {
        PrT_Transition *t = trans_at(clip->transitions, i);
        Hux_Shift_Longpath(&t->path, dx, dy);
        t->label_x = static_cast<short>(t->label_x + dx);
        t->label_y = static_cast<short>(t->label_y + dy);
    }
    // The plain names are tried first. After a copy within one model the originals still bear
    // them, which leads to the suffix prompt; after a cut they are normally free again.
    bool clash = false;
    for (int i = 0; i < clip->states->count && !clash; i++) {
        char name[OBJC_TEXT_SIZE];
        pr_object_name_get(state_at(clip->states, i)->attr_obj, name);
        clash = pr_state_name_exists(name);
    }
    for (int i = 0; i < annots->count && !clash; i++) {
        char name[OBJC_TEXT_SIZE];
        eds_annot_name(annot_at(annots, i), name);
        clash = pr_annot_name_exists(name);
    }
    if (clash) {
        // clipboards_take has released the state of the locate, so a fresh one must carry the
        // clipboards across the prompt. Either pr_clipboard_display or suffix_cancel gives it
        // back.
        HuxT_State *st = Hux_Alloc_State();
        if (!st) return;
        st->word[1] = clip;
        st->word[2] = aclip;
        eds_suffix_prompt(nullptr, nullptr, pr_clipboard_display, suffix_cancel);
        return;
    }
    pr_clipboard_draw(clip, aclip, "", 1);
}

extern "C" void pr_selected_paste(void) {
    KEL_FN("pr_selected_paste");
    AnnotT_Clipboard *aclip = Annot_Clipboard_Get_Global();
    PrT_Clipboard *clip = &PrI_Clipboard;
    // The counts are read below, so the lists must exist even when nothing was copied yet.
    ensure_lists(clip);
    // When the shared annotation clipboard was filled after this one, the states and transitions
    // held here are out of date and are freed, so that just the annotations are pasted.
    if (!eds_clip_is_last(clip->time, aclip ? aclip->time : 0)) pr_clipboard_reset(clip);
    if (clip->states->count == 0 && (!aclip || Annot_Clipboard_Annotlist(aclip)->count == 0)) {
        Hux_Msg(1, "No objects in clipboard.", nullptr, nullptr);
        Hux_Restore_Button();
        return;
    }
    pr_clipboard_locate(clip, aclip, pr_clipboard_place, nullptr, 1);
    Hux_Restore_Button();
}

/* ========================================================================
** Move placement
*/
extern "C" int pr_state_unsel_pos_occupied(HuxT_Point *point) {
    // Answers for a single point with a plain scan. Selected states do not count, and a null point
    // or no model gives 0.
    PrT_Model *m = PrI_Model_Ptr;
    for (int i = 0; point && m && i < m->states->count; i++) {
        PrT_State *s = state_at(m->states, i);
        if (s->select_info != -2 &&
            Kel_Na_Pt_Distance(s->x, s->y, point->x, point->y) < PRC_STATE_RADIUS)
            return 1;
    }
    return 0;
}

extern "C" void pr_clipboard_redraw_place(int dx, int dy) {
    KEL_FN("pr_clipboard_redraw_place");
    PrT_Clipboard *clip = nullptr;
    AnnotT_Clipboard *aclip = nullptr;
    clipboards_take(&clip, &aclip);
    PrT_Model *m = PrI_Model_Ptr;
    if (!clip || !aclip || !m) {
        pr_clipboard_release_temp(clip, aclip);
        return;
    }
    // Selected states are left out, since they give up their places in the move. Otherwise
    // shifting a state by 10 would already clash with its own old position.
    Occupancy occ;
    for (int i = 0; i < m->states->count; i++)
        if (state_at(m->states, i)->select_info != -2) occ.add(state_at(m->states, i));
    // The target positions of all states are tested before anything is drawn or moved, so a clash
    // needs no undoing.
    for (int i = 0; i < clip->states->count; i++) {
        PrT_State *s = state_at(clip->states, i);
        if (occ.occupied(s->x + dx, s->y + dy, [](const PrT_State *) { return false; })) {
            Hux_Msg(2, "One or more selected locations already occupied.", "Operation canceled.",
                    nullptr);
            pr_clipboard_release_temp(clip, aclip); /* nothing has moved */
            Hux_Restore_Button();
            return;
        }
    }
    for (int i = 0; i < clip->transitions->count; i++) {
        PrT_Transition *t = trans_at(clip->transitions, i);
        if (t->select_info == -2) pr_transition_draw(m, t, &PrI_Org, 1.0);
    }
    /* Unselected transitions attached to a moved state, by state id. */
    std::unordered_multimap<int, PrT_Transition *> attached;
    for (int i = 0; i < clip->transitions->count; i++) {
        PrT_Transition *t = trans_at(clip->transitions, i);
        if (t->select_info == -2) continue;
        attached.emplace(t->src_state_id, t);
        // A transition from a state to itself is entered once, because one visit below shifts both
        // of its ends; a second entry would shift them twice. One between two different moved
        // states is entered under both, and each visit shifts one end.
        if (t->dest_state_id != t->src_state_id) attached.emplace(t->dest_state_id, t);
    }
    for (int i = 0; i < clip->states->count; i++) {
        PrT_State *s = state_at(clip->states, i);
        bool initial = s->id == m->init_state_id;
        // The state is taken off at its old position and drawn again at the new one. The indicator
        // follows the same pattern.
        pr_state_draw(s, &PrI_Org, 1.0);
        if (initial) pr_state_init_ind_draw(s, &PrI_Org, 1.0);
        s->x = static_cast<short>(s->x + dx);
        s->y = static_cast<short>(s->y + dy);
        pr_state_grid_drop();
        pr_state_draw(s, &PrI_Org, 1.0);
        if (initial) pr_state_init_ind_draw(s, &PrI_Org, 1.0);
        auto range = attached.equal_range(s->id);
        for (auto it = range.first; it != range.second; ++it) {
            PrT_Transition *t = it->second;
            pr_transition_draw(m, t, &PrI_Org, 1.0);
            // The first pair of offsets belongs to the source end and the second to the
            // destination end, so an end on a state that stays where it is does not move.
            if (t->src_state_id == s->id) Hux_Shift_Longpath_Extrems(&t->path, dx, dy, 0, 0);
            if (t->dest_state_id == s->id) Hux_Shift_Longpath_Extrems(&t->path, 0, 0, dx, dy);
            pr_transition_draw(m, t, &PrI_Org, 1.0);
        }
    }
    KelT_Ll_Desc *annots = Annot_Clipboard_Annotlist(aclip);
    for (int i = 0; i < annots->count; i++) {
        AnnotT_Obj *a = annot_at(annots, i);
        Annot_Obj_Draw(a);
        eds_annot_shift(a, dx, dy);
        Annot_Obj_Draw(a);
    }
    for (int i = 0; i < clip->transitions->count; i++) {
        PrT_Transition *t = trans_at(clip->transitions, i);
        if (t->select_info == -2) {
            Hux_Shift_Longpath(&t->path, dx, dy);
            t->label_x = static_cast<short>(t->label_x + dx);
            t->label_y = static_cast<short>(t->label_y + dy);
        }
        pr_transition_draw(m, t, &PrI_Org, 1.0); /* off before its ends move */
        // The projection waits for this last pass because both end states must already stand at
        // their final positions.
        Hux_Defpath_Project(&t->path, pr_state_project, m, 1, 1, t->src_state_id,
                            t->dest_state_id, 1);
        pr_transition_draw(m, t, &PrI_Org, 1.0);
    }
    pr_clipboard_release_temp(clip, aclip);
    Hux_Restore_Button();
    pr_model_changed(m);
}

/* ========================================================================
** Covers
*/
EDS_EDIT_COVERS(pr, pr_selected_cut, pr_selected_copy, pr_selected_paste)
EDS_PRINT_COVER(pr)
