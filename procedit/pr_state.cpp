/*
** States and transitions: placing a state, choosing the initial state,
** drawing a transition's path (new or redefined), default names, the
** occupied-position rule, moving the selection and the attribute dialog of
** the object under the pointer.
*/
#include <stdio.h>
#include <string.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "edskel_grid.h"
#include "pr_int.h"
#include "zor.h"

/* ========================================================================
** Names.  The names of the current model's states and of its transitions
** are indexed, so that default naming does not rescan the model per new
** object.  An index follows its model's list while that list, its count
** and the object library's store count stay as they were when it was
** built or last told of the editor's own naming (name_index_note); any
** other change rebuilds it on the next question.
*/
namespace {

struct Name_Index {
    EdsT_List_Stamp stamp;
    // A multiset, because two objects of a model may bear the same name.
    std::unordered_multiset<std::string> names;
};

Name_Index state_names, transition_names;

ObjT_Object *object_at(const KelT_Ll_Desc *list, int i, bool states) {
    return states ? static_cast<PrT_State *>(list->items[i])->attr_obj
                  : static_cast<PrT_Transition *>(list->items[i])->attr_obj;
}

// Null when there is no current model; the index and the grid are then built empty.
const KelT_Ll_Desc *current_list(bool states) {
    PrT_Model *m = PrI_Model_Ptr;
    return m ? (states ? m->states : m->transitions) : nullptr;
}

Name_Index &name_index(bool states) {
    Name_Index &ix = states ? state_names : transition_names;
    const KelT_Ll_Desc *list = current_list(states);
    if (ix.stamp.follows(list)) return ix;
    ix.names.clear();
    for (int i = 0; list && i < list->count; i++) {
        char name[OBJC_TEXT_SIZE];
        pr_object_name_get(object_at(list, i, states), name);
        ix.names.insert(name);
    }
    ix.stamp.take(list);
    return ix;
}

/* After the editor named an object it has just added to the list. */
void name_index_note(bool states, const char *name) {
    Name_Index &ix = states ? state_names : transition_names;
    // The new name is added in place only if the stamp accepts the append; if not, nothing is
    // added here and the next question rebuilds the index from the list.
    if (ix.stamp.appended(current_list(states))) ix.names.insert(name);
}

// Appends _0 until the name is free: with st_5 and st_5_0 taken, st_5 becomes st_5_0_0. name must
// point to 512 bytes and keeps its text if that was free already.
void unique_name(bool states, char *name) {
    Name_Index &ix = name_index(states);
    std::string n = name;
    while (ix.names.count(n)) n += "_0";
    snprintf(name, 512, "%s", n.c_str());
}

/* The current model's states in a grid of the boxes around their centres
** that a point closer than the state radius lies in, followed as the name
** index follows its list; the editor drops it when it moved states. */
struct Pos_Grid {
    EdsT_List_Stamp stamp;
    EdsT_Box_Grid grid{64};
};

Pos_Grid state_grid;

// The box covers more than the circle it stands for: with a radius of 10, a point 9 to the right
// and 9 below lies in the box but is about 12.7 away. Whoever asks the grid must still measure the
// distance.
HuxT_Bbox state_reach(const PrT_State *s) {
    int r = static_cast<int>(PRC_STATE_RADIUS);
    return HuxT_Bbox{s->x - r, s->y - r, s->x + r, s->y + r};
}

// Rebuilt under the same rule as name_index. The stamp says nothing of coordinates, though, so a
// moved state goes unnoticed until pr_state_grid_drop is called.
Pos_Grid &pos_grid() {
    Pos_Grid &g = state_grid;
    const KelT_Ll_Desc *list = current_list(true);
    if (g.stamp.follows(list)) return g;
    g.grid.clear();
    for (int i = 0; list && i < list->count; i++) {
        auto *st = static_cast<const PrT_State *>(list->items[i]);
        g.grid.insert(st, state_reach(st), i);
    }
    g.stamp.take(list);
    return g;
}

/* After the editor placed a state it has just appended and named. */
void pos_grid_note(const PrT_State *s) {
    const KelT_Ll_Desc *list = current_list(true);
    if (state_grid.stamp.appended(list)) state_grid.grid.insert(s, state_reach(s), list->count - 1);
}

} // namespace

extern "C" void pr_state_grid_drop(void) { state_grid.stamp.drop(); }

extern "C" int pr_state_name_exists(const char *name) {
    return name && name_index(true).names.count(name) ? 1 : 0;
}

extern "C" int pr_transition_name_exists(const char *name) {
    return name && name_index(false).names.count(name) ? 1 : 0;
}

// pr_state_locate calls this before it allocates the state, so the counter itself is used:
// next_state_id 7 gives st_7, or st_7_0 if that name is taken.
extern "C" void pr_state_new_name(char *name) {
    snprintf(name, 512, "st_%d", PrI_Model_Ptr ? PrI_Model_Ptr->next_state_id : 0);
    unique_name(true, name);
}

extern "C" void pr_transition_new_name(char *name) {
    // Asked for after pr_transition_alloc, unlike a state's name, hence the minus one: with the
    // counter at 8 the name is tr_7.
    snprintf(name, 512, "tr_%d", PrI_Model_Ptr ? PrI_Model_Ptr->next_transition_id - 1 : 0);
    unique_name(false, name);
}

/* Sets the name of an object just appended to the model, without the
** insert handlers (the object is drawn after the name is set). */
static void name_set(bool states, ObjT_Object *obj, const char *name) {
    // The store comes first, because it moves the object library's store count that the stamp is
    // compared with; name_index_note then brings the stamp up to date.
    obj_attr_set_str(obj, "name", 0, name);
    name_index_note(states, name);
}

extern "C" PrT_State *pr_state_by_name(const char *name) {
    PrT_Model *m = PrI_Model_Ptr;
    // The index holds no objects, so the list is walked. With duplicate names the first in the
    // list is returned; a null name, no model or no match gives null.
    for (int i = 0; name && m && m->states && i < m->states->count; i++) {
        auto *s = static_cast<PrT_State *>(m->states->items[i]);
        char text[OBJC_TEXT_SIZE];
        pr_object_name_get(s->attr_obj, text);
        if (strcmp(text, name) == 0) return s;
    }
    return nullptr;
}

/* ========================================================================
** States
*/
extern "C" int pr_state_pos_occupied(HuxT_Point *point) {
    PrT_Model *m = PrI_Model_Ptr;
    if (!point || !m || !m->states) return 0;
    static std::vector<const void *> near; /* kept from one question to the next */
    // The point is asked for as a box of no size; the grid returns candidates, and the exact
    // distance decides among them.
    pos_grid().grid.meeting(HuxT_Bbox{point->x, point->y, point->x, point->y}, near);
    for (const void *p : near) {
        auto *s = static_cast<const PrT_State *>(p);
        // Strictly less: a point exactly one radius from a centre is free.
        if (Kel_Na_Pt_Distance(s->x, s->y, point->x, point->y) < PRC_STATE_RADIUS) return 1;
    }
    return 0;
}

static void state_locate_proc(void) { pr_state_locate(); }

static void state_locate_start(HuxT_Proc done, const char *prompt) {
    // The interaction state allocated here is released by the done callback: pr_state_locate and
    // pr_init_state_locate both do so.
    Hux_Alloc_State();
    Hux_Locate_Rect(done, prompt, &PrI_State_Rect, Hux_Color_Tool_Fg_Get(), ZorE_No_Snap ? 0 : 1,
                    3);
}

extern "C" void pr_state_create(void) {
    KEL_FN("pr_state_create");
    state_locate_start(state_locate_proc, "Select Location");
    Hux_Depress_Button();
}

extern "C" int pr_state_locate(void) {
    KEL_FN("pr_state_locate");
    PrT_Model *m = PrI_Model_Ptr;
    HuxT_Point p = Hux_Point;
    if (pr_state_pos_occupied(&p)) {
        Hux_Msg(2, "The selected position is occupied", "Please select a new location.", nullptr);
        Hux_Dealloc_State();
        state_locate_start(state_locate_proc, "select location");
        return -1;
    }
    Hux_Dealloc_State();
    if (!m) return -1;
    // Checked before anything is made, so a refusal has nothing to undo.
    if (yar_object_id_check(m->next_state_id, "pr_state_locate:") != 1) {
        Hux_Restore_Button(); /* said why: no memory is missing */
        return -1;
    }
    char name[512];
    pr_state_new_name(name);
    PrT_State *s = pr_state_alloc(m);
    if (!s) {
        Hux_Msg(2, "Insufficient memory to create state", "Operation canceled", nullptr);
        Hux_Restore_Button();
        return -1;
    }
    s->x = p.x;
    s->y = p.y;
    AttrT_Def *defs = nullptr;
    int count = 0;
    if (pr_object_defs(1, &defs, &count) != 1 ||
        obj_object_create(s, defs, count, &s->attr_obj) != 1) {
        Hux_Msg(2, "Insufficient memory to create object", "Operation canceled", nullptr);
        pr_state_dealloc(s);
        Hux_Restore_Button();
        return -1;
    }
    if (pr_state_icons_set(s, 0) != 1) {
        Hux_Icon_Error_Print("unforced_state", 0, 0);
        pr_state_free(s);
        Hux_Restore_Button();
        return -1;
    }
    bool first = m->states->count == 0;
    // The append is the last step whose failure is handled, so the error returns of this function
    // leave the model's list as it was.
    if (Kel_Ll_Append_Tail(m->states, s) != 1) {
        Hux_Msg(2, "Insufficient memory to create state", "Operation canceled", nullptr);
        pr_state_free(s);
        Hux_Restore_Button();
        return -1;
    }
    // The order matters: naming stores an attribute, which would age a grid stamp brought up to
    // date before it. Both notes also rely on the state being the last in the list already.
    name_set(true, s->attr_obj, name);
    pos_grid_note(s);
    pr_state_draw(s, &PrI_Org, 1.0);
    if (first) {
        m->init_state_id = s->id;
        pr_state_init_ind_draw(s, &PrI_Org, 1.0);
    }
    pr_model_changed(m);
    // In create mode 1 the next location is asked for at once and the button stays down; otherwise
    // it is restored.
    if (Hux_Create_Mode() == 1) state_locate_start(state_locate_proc, "select location");
    else Hux_Restore_Button();
    return 1;
}

// On failure *result is set to null, also when the initial id matches no state. A caller may pass
// null for result and use only the return value.
extern "C" int pr_state_find_init(PrT_Model *model, PrT_State **result) {
    PrT_State *s = nullptr;
    if (model) pr_state_id_to_ptr(model, model->init_state_id, &s);
    if (result) *result = s;
    return s ? 1 : -1;
}

extern "C" void pr_init_state_set(void) {
    KEL_FN("pr_init_state_set");
    state_locate_start(pr_init_state_locate, "Select State");
    Hux_Depress_Button();
}

extern "C" void pr_init_state_locate(void) {
    KEL_FN("pr_init_state_locate");
    Hux_Dealloc_State();
    PrT_Model *m = PrI_Model_Ptr;
    HuxT_Point p = Hux_Point;
    PrT_State *s = m ? pr_state_find(m, &p) : nullptr;
    if (!s) {
        Hux_Msg(2, "No State Selected", "Operation canceled", nullptr);
    } else {
        PrT_State *old = nullptr;
        // The old state is found through init_state_id, so this has to run before the new id is
        // stored.
        if (pr_state_find_init(m, &old) == 1) pr_state_init_ind_draw(old, &PrI_Org, 1.0);
        m->init_state_id = s->id;
        pr_state_init_ind_draw(s, &PrI_Org, 1.0);
        pr_model_changed(m); /* the initial state is written with the model */
    }
    Hux_Restore_Button();
}

/* ========================================================================
** Transitions
*/
extern "C" int pr_transition_create(void) {
    KEL_FN("pr_transition_create");
    PrT_Model *m = PrI_Model_Ptr;
    // The transition exists before its path does, but is in no list of the model: it travels in
    // the interaction state until pr_transition_create_path appends it or pr_transition_abort_path
    // gives it up.
    PrT_Transition *t = pr_transition_alloc(m); /* no id left: said why */
    if (!t) return -1;
    AttrT_Def *defs = nullptr;
    int count = 0;
    if (pr_object_defs(0, &defs, &count) != 1 ||
        obj_object_create(t, defs, count, &t->attr_obj) != 1) {
        Hux_Msg(2, "Insufficient memory to create object", "Operation canceled", nullptr);
        pr_transition_dealloc(t);
        return -1;
    }
    pr_transition_path_start(t, 0);
    Hux_Depress_Button();
    return 1;
}

// mode 0 is for a new transition, mode 1 for a new path of an existing one, which is drawn in its
// present colour, line style and drawing style.
extern "C" void pr_transition_path_start(PrT_Transition *t, int mode) {
    HuxT_State *st = Hux_Alloc_State();
    if (!st) return;
    st->word[1] = t;
    st->word[2] = reinterpret_cast<void *>(static_cast<intptr_t>(mode));
    // The end tests get nothing but a point, so they reach the transition through this global.
    PrI_Current_Trans_Ptr = t;
    HuxT_Point point = {0, 0};
    PrI_Trans_Path = HuxT_Path{};
    if (mode == 0)
        Hux_Defpath(pr_transition_create_path, PrI_Current_Color, 1.0, &PrI_Trans_Path, 0, 1,
                    pr_trans_src_test, pr_trans_dest_test, 0, 1, 1, 0, 0, 1, 0, &point,
                    pr_transition_abort_path);
    else
        Hux_Defpath(pr_transition_create_path, t->path.color, 1.0, &PrI_Trans_Path, 0, 1,
                    pr_trans_src_test, pr_trans_dest_test, t->path.color, 1, t->path.line_style,
                    t->path.drawing_style, 0, 1, 0, &point, pr_transition_abort_path);
}

/* The transition and mode of the path input; the interaction state is
** released. */
static PrT_Transition *path_state_take(int *mode) {
    // Both words are copied out before the state is released. Without a state the result is null
    // with mode 0, and both callers then stop.
    HuxT_State *st = Hux_State_Ptr();
    auto *t = st ? static_cast<PrT_Transition *>(st->word[1]) : nullptr;
    *mode = st ? static_cast<int>(reinterpret_cast<intptr_t>(st->word[2])) : 0;
    Hux_Dealloc_State();
    return t;
}

// More than a test: accepting a point also writes the state's id into the transition.
// pr_transition_create_path relies on both ids for its self-transition check and for the
// projection.
static int state_test(HuxT_Point *point, bool src) {
    PrT_State *s = PrI_Model_Ptr ? pr_state_find(PrI_Model_Ptr, point) : nullptr;
    if (!s || !PrI_Current_Trans_Ptr) return 0;
    if (src) PrI_Current_Trans_Ptr->src_state_id = s->id;
    else PrI_Current_Trans_Ptr->dest_state_id = s->id;
    return 1;
}

extern "C" int pr_trans_src_test(HuxT_Point *point) { return state_test(point, true); }
extern "C" int pr_trans_dest_test(HuxT_Point *point) { return state_test(point, false); }

extern "C" void pr_transition_create_path(HuxT_Path *path) {
    KEL_FN("pr_transition_create_path");
    int mode = 0;
    PrT_Transition *t = path_state_take(&mode);
    PrT_Model *m = PrI_Model_Ptr;
    PrI_Current_Trans_Ptr = nullptr;
    if (!t || !m || !path) return;
    /* The toolkit leaves its rubber band drawn: it comes off here. */
    Hux_Draw_Longpath(path, 6);
    // Counted with both ends: a loop of 2 points is refused, one of 3 has its one point in
    // between.
    if (t->dest_state_id == t->src_state_id && Hux_Path_Point_Count(path) < 3) {
        Hux_Msg(2, "Self-Transitions must have at least",
                "one intermediate point. Operation canceled.", nullptr);
        Hux_Path_Points_Dealloc(path);
        if (mode == 1) {
            pr_transition_draw(m, t, &PrI_Org, 1.0); /* the old path stays */
        } else {
            pr_transition_dealloc(t); /* never added: nothing of it stays */
        }
        Hux_Restore_Button();
        return;
    }
    // Must precede the struct copy, which overwrites the transition's pointer to its old points.
    Hux_Path_Points_Dealloc(&t->path); /* the old path, or a new one's empty list */
    t->path = *path;
    path->points = nullptr; /* the transition owns them now */
    if (!t->path.points) t->path.points = Kel_Ll_Create();
    HuxT_Bbox window;
    Hux_Window_Bbox(&window);
    // Hidden while the drawing goes on; the ways out below, the failed append among them, show the
    // areas again.
    Hux_Sensarea_Overlap_Hide(&window);
    Hux_Defpath_Project(&t->path, pr_state_project, m, 1, 1, t->src_state_id, t->dest_state_id, 1);
    if (mode == 0 && Kel_Ll_Append_Tail(m->transitions, t) != 1) {
        Hux_Sensarea_Overlap_Show(&window);
        Hux_Msg(2, "Insufficient memory to create object", "Operation canceled", nullptr);
        pr_transition_dealloc(t);
        Hux_Restore_Button();
        return;
    }
    // The label goes to the middle of the first segment, for a redefined path too: points (10,20)
    // and (50,40) put it at (30,30). With fewer than two points it stays where it was.
    HuxT_Point *a = Hux_Path_Point_N(&t->path, 0), *b = Hux_Path_Point_N(&t->path, 1);
    if (a && b) {
        t->label_x = static_cast<short>((a->x + b->x) / 2);
        t->label_y = static_cast<short>((a->y + b->y) / 2);
    }
    if (mode == 0) {
        obj_attr_set_int(t->attr_obj, "color", 0, t->path.color);
        char name[512];
        pr_transition_new_name(name);
        name_set(false, t->attr_obj, name);
    }
    pr_transition_draw(m, t, &PrI_Org, 1.0);
    Hux_Sensarea_Overlap_Show(&window);
    pr_model_changed(m);
    // Drawing goes on with a fresh transition only after a new one; a redefinition ends here in
    // either create mode.
    if (mode == 0 && Hux_Create_Mode() == 1) pr_transition_create();
    else Hux_Restore_Button();
}

extern "C" void pr_transition_abort_path(void) {
    KEL_FN("pr_transition_abort_path");
    int mode = 0;
    PrT_Transition *t = path_state_take(&mode);
    PrI_Current_Trans_Ptr = nullptr;
    if (!t) return;
    // The stored path was not touched by the input, as only pr_transition_create_path replaces it,
    // so it is simply drawn again.
    if (mode == 1) {
        HuxT_Bbox window;
        Hux_Window_Bbox(&window);
        Hux_Sensarea_Overlap_Hide(&window);
        pr_transition_draw(PrI_Model_Ptr, t, &PrI_Org, 1.0);
        Hux_Sensarea_Overlap_Show(&window);
    } else {
        pr_transition_dealloc(t); /* a new transition abandoned: never added */
    }
    Hux_Restore_Button();
}

/* ========================================================================
** Moving the selection
*/
extern "C" void pr_selected_move(PrT_Select_State *select_state) {
    KEL_FN("pr_selected_move");
    PrT_Model *m = PrI_Model_Ptr;
    if (!m) return;
    auto *clip = static_cast<PrT_Clipboard *>(Kel_Alloc_Memory(sizeof(PrT_Clipboard)));
    AnnotT_Clipboard *aclip = Annot_Clipboard_Create();
    if (!clip || !aclip) {
        Kel_Free_Memory(clip);
        if (aclip) Annot_Clipboard_Destroy(aclip);
        return;
    }
    pr_clipboard_init(clip);
    pr_selected_to_clipboard(clip, aclip, 0, 0, 1, 0);
    // Selected transitions alone are not enough, since they move only through their states.
    if (clip->states->count == 0 && Annot_Clipboard_Annotlist(aclip)->count == 0) {
        Hux_Msg(2, "No states or annotation objects were selected.", "Operation canceled.",
                nullptr);
        pr_clipboard_release_temp(clip, aclip);
        return;
    }
    std::unordered_set<int> moved; /* ids of the gathered states */
    for (int i = 0; i < clip->states->count; i++)
        moved.insert(static_cast<PrT_State *>(clip->states->items[i])->id);
    std::unordered_set<PrT_Transition *> held;
    for (int i = 0; i < clip->transitions->count; i++)
        held.insert(static_cast<PrT_Transition *>(clip->transitions->items[i]));
    // Unselected transitions with an end on a moved state must come along. With states 3 and 4
    // moving, a transition from 4 to 9 is added and one from 8 to 9 is not. held keeps one already
    // gathered from being added twice.
    for (int i = 0; i < m->transitions->count; i++) {
        auto *t = static_cast<PrT_Transition *>(m->transitions->items[i]);
        if (t->select_info == -2 || held.count(t)) continue;
        if (moved.count(t->src_state_id) || moved.count(t->dest_state_id)) {
            Kel_Ll_Append_Tail(clip->transitions, t);
            held.insert(t);
        }
    }
    pr_clipboard_locate(clip, aclip, pr_clipboard_redraw_place, select_state, 0);
}

/* ========================================================================
** Attribute dialog of the object under the pointer
*/
static void group_register(HuxT_Dbox *dbox) {
    if (dbox) Obj_Dbox_Attr_Group_Data_Register(dbox, pr_selected_to_list, PrI_Model_Ptr);
}

extern "C" void pr_edit_obj(void) {
    KEL_FN("pr_edit_obj");
    PrT_Model *m = PrI_Model_Ptr;
    PrT_Env_State *env = PrI_Env_State_Ptr;
    if (!m || !env) return;
    HuxT_Point p = Hux_Point;
    // Room for two names and the arrow of a transition title; the longer fixed text of the other
    // titles goes with one name only.
    char title[2 * OBJC_TEXT_SIZE + 16], name[OBJC_TEXT_SIZE];
    if (PrT_State *s = pr_state_find(m, &p)) {
        // The dialog opens 16 below the icon's lower edge: s->y 100 and a height of 40 give 136.
        HuxT_Point at = {static_cast<short>(s->x - s->icon->width / 2),
                         static_cast<short>(s->y + s->icon->height / 2 + 16)};
        pr_state_update(s);
        pr_object_name_get(s->attr_obj, name);
        snprintf(title, sizeof title, "(%s) Attributes", name);
        group_register(Obj_Dbox_Attr_Open(s->attr_obj, &at, title, &env->attr_dbox_registry, 267));
        return;
    }
    if (PrT_Transition *t = pr_transition_find(m, &p)) {
        HuxT_Point at = {p.x, static_cast<short>(p.y + 8)};
        pr_trans_update(t);
        PrT_State *src = nullptr, *dest = nullptr;
        pr_state_id_to_ptr(m, t->src_state_id, &src);
        pr_state_id_to_ptr(m, t->dest_state_id, &dest);
        // These start empty, so an end whose state is not found leaves its side of the arrow
        // blank.
        char a[OBJC_TEXT_SIZE] = "", b[OBJC_TEXT_SIZE] = "";
        if (src) pr_object_name_get(src->attr_obj, a);
        if (dest) pr_object_name_get(dest->attr_obj, b);
        snprintf(title, sizeof title, "%s -> %s", a, b);
        group_register(Obj_Dbox_Attr_Open(t->attr_obj, &at, title, &env->attr_dbox_registry, 267));
        return;
    }
    if (AnnotT_Obj *a = pr_annot_obj_find(m, &p)) {
        HuxT_Point at = {p.x, static_cast<short>(p.y + 8)};
        // Type 1, a line, keeps the place just below the pointer; the others take theirs from the
        // corner of their box.
        if (a->type != 1) {
            HuxT_Bbox box;
            Annot_Bbox_Coord_Loc_To_Hux(a, &box);
            at = {static_cast<short>(box.x1 - 8), static_cast<short>(box.y1 + 8)};
        }
        eds_annot_name(a, name);
        snprintf(title, sizeof title, "(%s) Attributes", name);
        obj_attrlist_pubrefs_update(a->objptr);
        group_register(Obj_Dbox_Attr_Open(a->objptr, &at, title, &env->attr_dbox_registry, 0));
    }
}
