/*
** Selection and pointer handling: presses on states, transitions, labels
** and annotations, the deferred end of a first click, double clicks that
** open a state's executives, area selection and the moving of a
** transition's label.  The rules of a press and of an area are the editor
** skeleton's.
*/
#include <stdio.h>
#include <string.h>

#include <initializer_list>

#include "pr_int.h"
#include "qel.h"

/* ========================================================================
** Marks of the pressed object
*/
static void mark_pressed(PrT_Select_State *st, int mark) {
    // kind picks the one pointer to use: 0 the state, 1 the transition, 2 the annotation. After a
    // press on empty ground kind is -1, which falls to default, so nothing is marked. The marks
    // are -2 for selected and -1 for not selected.
    switch (st->kind) {
    case 0: pr_state_set_selection(st->state, mark); break;
    case 1: pr_transition_set_selection(st->transition, mark); break;
    case 2:
        if (st->annot) Annot_Set_Selection(st->annot, mark, 1);
        break;
    default: break;
    }
}

static int pressed_mark(PrT_Select_State *st) {
    switch (st->kind) {
    case 0: return st->state ? st->state->select_info : -1;
    case 1: return st->transition ? st->transition->select_info : -1;
    case 2: return st->annot ? Annot_Get_Selection(st->annot) : -1;
    default: return -1;
    }
}

extern "C" void pr_select_proc(PrT_Select_State *st) { mark_pressed(st, -2); }

extern "C" int pr_deselect_proc(PrT_Select_State *st) {
    mark_pressed(st, -1);
    return 1;
}

extern "C" void pr_select_state_toggle_selection(PrT_Select_State *st) {
    mark_pressed(st, pressed_mark(st) == -2 ? -1 : -2);
}

// Only objects marked -2 are passed to the setters, so unselected ones are not touched. With kind
// -1 no object is spared and the whole selection goes, which is how a click on empty ground can
// clear it.
extern "C" void pr_deselect_all_excpet(PrT_Model *model, PrT_Select_State *st) {
    if (!model) return;
    for (int i = 0; i < model->states->count; i++) {
        auto *s = static_cast<PrT_State *>(model->states->items[i]);
        // kind is tested along with the pointer because a press sets only the pointer of its own
        // kind; st->state may still hold the state of an earlier press.
        if (s->select_info == -2 && !(st->kind == 0 && st->state == s))
            pr_state_set_selection(s, -1);
    }
    for (int i = 0; i < model->transitions->count; i++) {
        auto *t = static_cast<PrT_Transition *>(model->transitions->items[i]);
        if (t->select_info == -2 && !(st->kind == 1 && st->transition == t))
            pr_transition_set_selection(t, -1);
    }
    for (int i = 0; i < model->annotations->count; i++) {
        auto *a = static_cast<AnnotT_Obj *>(model->annotations->items[i]);
        if (Annot_Get_Selection(a) == -2 && !(st->kind == 2 && st->annot == a))
            Annot_Set_Selection(a, -1, 1);
    }
}

/* ========================================================================
** Presses
*/
extern "C" void pr_select_complete_first_click(PrT_Select_State *st) {
    // A press leaves the deselection of the other objects pending in dbl_armed. Both the cancelled
    // double click and the start of a drag come here, and the flag, cleared first, lets just one
    // of them do the work.
    if (!st || !st->dbl_armed) return;
    st->dbl_armed = 0;
    // The modifiers are those saved at the press, since the keys may have been let go by the time
    // this runs.
    if (eds_press_deselects_others(st->modifiers, st->kind, st->changed))
        pr_deselect_all_excpet(PrI_Model_Ptr, st);
}

extern "C" void pr_select_double_click_canceled(void) {
    pr_select_complete_first_click(PrI_Select_State_Ptr);
}

static void grabber_noop(void *) {}

static void grabber_move(void *data) {
    auto *st = static_cast<PrT_Select_State *>(data);
    Hux_Grabber_Deinstall();
    if (st->kind == 1 && st->transition) {
        PrT_State *src = nullptr, *dest = nullptr;
        pr_state_id_to_ptr(PrI_Model_Ptr, st->transition->src_state_id, &src);
        pr_state_id_to_ptr(PrI_Model_Ptr, st->transition->dest_state_id, &dest);
        // A transition moves only along with a state at one of its ends. An end id that finds no
        // state counts as unselected: marks -2 and -1 let the move go on, while -1 and -1, or a
        // missing end and -1, stop it.
        if ((!src || src->select_info == -1) && (!dest || dest->select_info == -1)) {
            Hux_Msg(2, "No attached states selected.", "Operation canceled.", nullptr);
            return;
        }
    }
    // The pending deselection has to come before the move, because pr_selected_move gathers
    // whatever is selected at that moment; objects about to be deselected would otherwise move
    // too.
    pr_select_complete_first_click(st);
    pr_selected_move(st);
}

static void grabber_release(void *) {}

/* The press rules on the pressed object; 1 when it may be dragged. */
static int press_object(PrT_Select_State *st, bool selected) {
    Hux_Evnet_Dbl_Canceled_Handler_Set(pr_select_double_click_canceled);
    int allow = 1;
    // The skeleton is told the mark as it was before the press. What it leaves in changed and
    // dbl_armed is read later by pr_dbl_left and pr_select_complete_first_click.
    int action = eds_press_object(st->modifiers, selected ? 1 : 0, &allow, &st->changed,
                                  &st->dbl_armed);
    if (action == EdsC_Press_Select) pr_select_proc(st);
    else if (action == EdsC_Press_Deselect) pr_deselect_proc(st);
    return allow;
}

// The tests run in the order state, transition label, transition, annotation, so where objects
// overlap the earlier kind takes the press. Area input starts only when none of them is met.
extern "C" void pr_select_obj(void) {
    KEL_FN("pr_select_obj");
    PrT_Select_State *st = PrI_Select_State_Ptr;
    PrT_Model *m = PrI_Model_Ptr;
    if (!st || !m) return;
    int help = Hux_Help_Mode_Get();
    HuxT_Point p = Hux_Point;
    st->modifiers = QelS_Event.state;
    st->dbl_armed = 0;
    st->changed = 0;
    // Reset before the lookups, so that a press ending early, in help or in a label move, does not
    // leave the object of the press before as the pressed one.
    st->kind = -1;
    int allow = 0;
    if (PrT_State *s = pr_state_find(m, &p)) {
        if (help) return Obj_Object_Help(s->attr_obj);
        st->kind = 0;
        st->state = s;
        allow = press_object(st, s->select_info == -2);
    } else if (pr_trans_label_move()) {
        // The label took the press: its own location input was started or the help message was
        // shown, so no grabber is installed.
        return;
    } else if (PrT_Transition *t = pr_transition_find(m, &p)) {
        if (help) return Obj_Object_Help(t->attr_obj);
        st->kind = 1;
        st->transition = t;
        allow = press_object(st, t->select_info == -2);
    } else {
        int handle = -1;
        AnnotT_Obj *a = pr_annot_obj_find(m, &p);
        if (!a) a = pr_annot_obj_mark_find(m, &p, &handle);
        if (a) {
            if (help) return Obj_Object_Help(a->objptr);
            int h = -1;
            // A mark starts a resize only on an annotation that is already selected; on an
            // unselected one this is an ordinary press. kind is still -1 here, so a resized
            // annotation does not become the pressed object.
            if (Annot_Obj_Mark_Find(a, &p, &h) && Annot_Get_Selection(a) == -2) {
                Annot_Obj_Resize(a, &h);
                return;
            }
            st->kind = 2;
            st->annot = a;
            allow = press_object(st, Annot_Get_Selection(a) == -2);
        } else {
            if (help) return;
            // Armed by hand, as press_object is not run here: when the double click is cancelled,
            // the deferred rule is applied with kind -1 and changed 0. allow stays 0, so no
            // grabber competes with the area input.
            st->dbl_armed = 1;
            Hux_Evnet_Dbl_Canceled_Handler_Set(pr_select_double_click_canceled);
            Hux_Alloc_State();
            Hux_Define_Area(pr_select_area, "define select area", p,
                            HuxS_Imp_Mono ? 1 : Hux_Color_Tool_Fg_Get());
        }
    }
    if (allow) {
        HuxT_Bbox box;
        Hux_Grabber_Box_Compute(&p, &box);
        Hux_Grabber_Box_Install(&box, grabber_noop, grabber_move, st, grabber_release, st);
    }
}

extern "C" void pr_dbl_left(void) {
    KEL_FN("pr_dbl_left");
    PrT_Select_State *st = PrI_Select_State_Ptr;
    PrT_Model *m = PrI_Model_Ptr;
    if (!st || !m) return;
    if (st->changed) pr_select_state_toggle_selection(st); /* undoes the press's change */
    HuxT_Point p = Hux_Point;
    if (PrT_State *s = pr_state_find(m, &p)) {
        if (st->kind != 0 || st->state != s) return;
        // The state's centre line divides the two: with s->y at 100, a press at y 99 opens Enter
        // Execs and one at y 100 opens Exit Execs.
        const char *which = p.y < s->y ? "Enter Execs" : "Exit Execs";
        ObjT_Attr *attr = nullptr;
        if (obj_attr_obtain_by_name(s->attr_obj, which, &attr) != 1 || !attr) return;
        HuxT_Point at = {static_cast<short>(s->x + 36), p.y};
        HuxT_Dbox *pad = Obj_Dbox_Textlist_Open(0, s->attr_obj, attr, &at, 2);
        if (pad) obj_hux_sensarea_deregister(s->attr_obj, pad);
        return;
    }
    if (AnnotT_Obj *a = pr_annot_obj_find(m, &p)) {
        if (a->type != 2) return;
        // Marked again because the toggle above may have just taken the selection off.
        Annot_Set_Selection(a, -2, 1);
        Annot_Text_Edit(a);
    }
}

/* ========================================================================
** Area selection
*/
static void state_box(const PrT_State *s, HuxT_Bbox *box) {
    int w = s->icon ? s->icon->width : 60, h = s->icon ? s->icon->height : 60;
    box->x1 = static_cast<short>(s->x - w / 2);
    // Taken from x1 rather than from the centre, so an odd width is kept whole: centre 100 and
    // width 61 give x1 70 and x2 131.
    box->x2 = static_cast<short>(box->x1 + w);
    box->y1 = static_cast<short>(s->y - h / 2);
    box->y2 = static_cast<short>(box->y1 + h);
}

extern "C" void pr_select_area(void) {
    KEL_FN("pr_select_area");
    PrT_Model *m = PrI_Model_Ptr;
    HuxT_Bbox area;
    rect_to_bbox(&Hux_Rect, &area);
    // Too small only if both sides are 8 or less, so a thin area of 9 by 2 still counts. A smaller
    // one is dropped with the selection untouched.
    if (!m || (Hux_Rect.width <= 8 && Hux_Rect.height <= 8)) {
        Hux_Dealloc_State();
        return;
    }
    EdsT_Area_Mode mode = eds_area_mode(QelS_Event.state);
    // Objects are first sorted into six lists and only then marked. If one of the lists cannot be
    // made, no mark changes.
    KelT_Ll_Desc *on = Kel_Ll_Create(), *off = Kel_Ll_Create();
    KelT_Ll_Desc *ton = Kel_Ll_Create(), *toff = Kel_Ll_Create();
    KelT_Ll_Desc *aon = Kel_Ll_Create(), *aoff = Kel_Ll_Create();
    if (on && off && ton && toff && aon && aoff) {
        for (int i = 0; i < m->states->count; i++) {
            auto *s = static_cast<PrT_State *>(m->states->items[i]);
            HuxT_Bbox box;
            state_box(s, &box);
            eds_area_sort(s, Hux_Box_Included(&box, &area) == 1, s->select_info == -2, mode, on,
                          off);
        }
        for (int i = 0; i < m->transitions->count; i++) {
            auto *t = static_cast<PrT_Transition *>(m->transitions->items[i]);
            HuxT_Bbox box;
            Hux_Defpath_Bbox(&t->path, &box);
            eds_area_sort(t, Hux_Box_Included(&box, &area) == 1, t->select_info == -2, mode, ton,
                          toff);
        }
        for (int i = 0; i < m->annotations->count; i++) {
            auto *a = static_cast<AnnotT_Obj *>(m->annotations->items[i]);
            HuxT_Bbox box;
            if (a->type == 1) {
                HuxT_Path path = {};
                Annot_Line_Path_Build(a, &path);
                Hux_Defpath_Bbox(&path, &box);
                Hux_Path_Points_Dealloc(&path);
            } else {
                Annot_Bbox_Coord_Loc_To_Hux(a, &box);
            }
            eds_area_sort(a, Hux_Box_Included(&box, &area) == 1, Annot_Get_Selection(a) == -2,
                          mode, aon, aoff);
        }
        for (int i = 0; i < on->count; i++)
            pr_state_set_selection(static_cast<PrT_State *>(on->items[i]), -2);
        for (int i = 0; i < off->count; i++)
            pr_state_set_selection(static_cast<PrT_State *>(off->items[i]), -1);
        for (int i = 0; i < ton->count; i++)
            pr_transition_set_selection(static_cast<PrT_Transition *>(ton->items[i]), -2);
        for (int i = 0; i < toff->count; i++)
            pr_transition_set_selection(static_cast<PrT_Transition *>(toff->items[i]), -1);
        for (int i = 0; i < aon->count; i++)
            Annot_Set_Selection(static_cast<AnnotT_Obj *>(aon->items[i]), -2, 1);
        for (int i = 0; i < aoff->count; i++)
            Annot_Set_Selection(static_cast<AnnotT_Obj *>(aoff->items[i]), -1, 1);
    }
    for (KelT_Ll_Desc *l : {on, off, ton, toff, aon, aoff}) Kel_Ll_Destroy(l);
    Hux_Dealloc_State();
}

/* ========================================================================
** Transition labels
*/
/* The label's box: the composed text's box centred on the label position;
** false for an empty label. */
static bool label_box(PrT_Transition *t, HuxT_Bbox *out) {
    char label[512];
    pr_trans_label_compose(t, label);
    if (!label[0]) return false;
    HuxT_Bbox box;
    Hux_String_Box_Calc(label, 2, &box);
    int w = box.x2 - box.x1, h = box.y2 - box.y1;
    out->x1 = static_cast<short>(t->label_x - w / 2);
    out->y1 = static_cast<short>(t->label_y - h / 2);
    out->x2 = static_cast<short>(out->x1 + w);
    out->y2 = static_cast<short>(out->y1 + h);
    return true;
}

extern "C" int pr_trans_label_hit_test(PrT_Transition *t, HuxT_Point *point) {
    HuxT_Bbox box;
    // label_box leaves box unset for an empty label, so in_bbox runs only after it said true; an
    // empty label is never hit.
    return t && point && label_box(t, &box) ? in_bbox(point, &box) : 0;
}

// Returns 1 when the press is used up, by a move or by the help message, and 0 when pr_select_obj
// should go on looking.
extern "C" int pr_trans_label_move(void) {
    PrT_Model *m = PrI_Model_Ptr;
    HuxT_Point p = Hux_Point;
    for (int i = 0; m && i < m->transitions->count; i++) {
        auto *t = static_cast<PrT_Transition *>(m->transitions->items[i]);
        if (!pr_trans_label_hit_test(t, &p)) continue;
        if (Hux_Help_Mode_Get()) {
            Hux_Msg(1, "No help is available for this object.", nullptr, nullptr);
            return 1;
        }
        pr_transition_label_draw(t, &PrI_Org, 1.0);
        HuxT_Bbox box;
        label_box(t, &box);
        HuxT_Rect rect;
        bbox_to_rect(&box, &rect);
        HuxT_State *st = Hux_Alloc_State();
        if (st) st->word[1] = t;
        Hux_Locate_Rect(pr_trans_label_locate, "Select Location", &rect, t->path.color, 0, 7);
        return 1;
    }
    return 0;
}

extern "C" void pr_trans_label_locate(void) {
    KEL_FN("pr_trans_label_locate");
    HuxT_State *st = Hux_State_Ptr();
    auto *t = st ? static_cast<PrT_Transition *>(st->word[1]) : nullptr;
    Hux_Dealloc_State();
    if (!t) return;
    // The label position is the centre of its box, as in label_box: x 80 and width 41 store 80 +
    // 20 = 100, and label_box goes from 100 back to 80.
    t->label_x = static_cast<short>(Hux_Rect.x + Hux_Rect.width / 2);
    t->label_y = static_cast<short>(Hux_Rect.y + Hux_Rect.height / 2);
    pr_transition_label_draw(t, &PrI_Org, 1.0);
    pr_model_changed(PrI_Model_Ptr);
}
