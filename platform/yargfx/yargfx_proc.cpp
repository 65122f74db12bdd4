/*
** Model graphics stand-in, process section: exclusive-or drawing of
** process models (states with their names and the initial-state mark,
** transitions along their paths with their labels) and the projection of a
** transition's end onto a state's outline.
*/
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "yargfx.h"

// Draws states and transitions so that a second, identical call erases them, and finds where a
// transition meets a state. The model draw goes through the transitions, then the states, then the
// initial mark, and hands each on to smaller draw functions. The half sizes place names and the
// mark and set the projection radius, so pr_model_read_post_ops should have set the icons before.
// Position, icon, text and selection must stay unchanged between drawing and erasing.
static int half_width(const PrT_State *s) { return s->icon ? s->icon->width / 2 : 20; }
static int half_height(const PrT_State *s) { return s->icon ? s->icon->height / 2 : 20; }

// buf must hold at least 512 bytes. It is emptied first, so a missing transition or one without
// attributes gives an empty label.
extern "C" void pr_trans_label_compose(PrT_Transition *transition, char *buf) {
    buf[0] = '\0';
    if (!transition || !transition->attr_obj) return;
    char cond[OBJC_TEXT_SIZE] = "", exec[OBJC_TEXT_SIZE] = "";
    obj_attr_get(nullptr, transition->attr_obj, "condition", cond);
    obj_attr_get(nullptr, transition->attr_obj, "executive", exec);
    // With "done" and "reset()" the label is "done / reset()"; without an executive the condition
    // stands alone. The precisions bound the text to 250 + 3 + 250 = 503 characters, which fits
    // with the terminator.
    if (exec[0]) snprintf(buf, 512, "%.250s / %.250s", cond, exec);
    else snprintf(buf, 512, "%.510s", cond);
}

extern "C" void pr_state_name_draw(PrT_State *state, const HuxT_Point *org, double) {
    if (!state || !state->attr_obj) return;
    char name[OBJC_TEXT_SIZE] = "";
    obj_attr_get(nullptr, state->attr_obj, "name", name);
    // The text sits 12 pixels below the lower edge: a state at y 100 without an icon gets 100 + 20
    // + 12 = 132.
    HuxT_Point p = {state->x, static_cast<short>(state->y + half_height(state) + 12)};
    Huxrel_Text_Draw_Fontptr(name, &p, 1, 0, nullptr, Hux_Color_Tool_Bg_Get(),
                             Hux_Color_Tool_Fg_Get(), 6, org);
}

extern "C" void pr_state_draw_core(PrT_State *state, const HuxT_Point *org, double scale,
                                   int flag) {
    if (!state) return;
    HuxT_Point p = {state->x, state->y};
    // A selected state without a selected icon falls back to its normal one.
    HuxT_Icon *icon = state->select_info == -2 && state->icon_selected ? state->icon_selected
                                                                       : state->icon;
    if (icon) {
        Huxrel_Draw_Icon(icon, &p, 6, org);
    } else {
        Hux_Pixop_Set(6);
        // The radius equals the 20 that half_width and half_height assume without an icon, so
        // name, mark and projected ends fit the circle.
        Huxrel_Draw_Circle(&p, 20, Hux_Color_Tool_Fg_Get(), org);
    }
    if (flag) pr_state_name_draw(state, org, scale);
}

extern "C" void pr_state_draw(PrT_State *state, const HuxT_Point *org, double scale) {
    pr_state_draw_core(state, org, scale, 1);
}

extern "C" void pr_state_init_ind_draw(PrT_State *state, const HuxT_Point *org, double) {
    if (!state) return;
    // The centre lies 4 pixels beyond the upper left corner of the state's box: (76, 76) for a
    // state at (100, 100) without an icon.
    HuxT_Point p = {static_cast<short>(state->x - half_width(state) - 4),
                    static_cast<short>(state->y - half_height(state) - 4)};
    Hux_Pixop_Set(6);
    Huxrel_Fill_Circle(&p, 4, Hux_Color_Tool_Fg_Get(), org);
}

extern "C" void pr_transition_path_draw(PrT_Model *, PrT_Transition *t, const HuxT_Point *org,
                                        double) {
    if (!t || Hux_Path_Point_Count(&t->path) == 0) return;
    // Brought up to date from select_info right before drawing, so the path shows the selection of
    // this moment.
    t->path.selected = t->select_info == -2 ? 1 : 0;
    Huxrel_Draw_Longpath(&t->path, 6, org);
}

extern "C" void pr_transition_label_draw(PrT_Transition *t, const HuxT_Point *org, double) {
    if (!t) return;
    char label[512];
    pr_trans_label_compose(t, label);
    // A transition with neither condition nor executive has nothing to show and draws no text.
    if (!label[0]) return;
    HuxT_Point p = {t->label_x, t->label_y};
    Huxrel_Text_Draw_Fontptr(label, &p, 1, 0, nullptr, Hux_Color_Tool_Bg_Get(), t->path.color, 6,
                             org);
}

extern "C" void pr_transition_draw_core(PrT_Model *model, PrT_Transition *t,
                                        const HuxT_Point *org, double scale, int) {
    pr_transition_path_draw(model, t, org, scale);
    pr_transition_label_draw(t, org, scale);
}

extern "C" void pr_transition_draw(PrT_Model *model, PrT_Transition *t, const HuxT_Point *org,
                                   double scale) {
    pr_transition_draw_core(model, t, org, scale, 0);
}

extern "C" void pr_model_draw(PrT_Model *model, const HuxT_Point *org, double scale) {
    if (!model) return;
    for (int i = 0; model->transitions && i < model->transitions->count; i++)
        pr_transition_draw(model, static_cast<PrT_Transition *>(model->transitions->items[i]), org,
                           scale);
    PrT_State *init = nullptr;
    for (int i = 0; model->states && i < model->states->count; i++) {
        auto *s = static_cast<PrT_State *>(model->states->items[i]);
        pr_state_draw(s, org, scale);
        // Only remembered here; the mark is drawn after all states. If no state has the initial
        // id, there is no mark.
        if (s->id == model->init_state_id) init = s;
    }
    if (init) pr_state_init_ind_draw(init, org, scale);
}

extern "C" void pr_model_read_post_ops(PrT_Model *model, const char *) {
    for (int i = 0; model && model->states && i < model->states->count; i++) {
        auto *s = static_cast<PrT_State *>(model->states->items[i]);
        // Stays 0 for a state without attributes, so its icons are set as for status 0.
        int status = 0;
        if (s->attr_obj) obj_attr_get(nullptr, s->attr_obj, "status", &status);
        pr_state_icons_set(s, status);
    }
}

// Treats the outline as a circle of radius half_width, also for states with an icon. An unknown
// state id gives -1 with new_pt left as a copy of cur.
extern "C" int pr_state_project(void *model, const HuxT_Point *prev, const HuxT_Point *cur,
                                HuxT_Point *new_pt, int state_id) {
    if (!prev || !cur || !new_pt) return -1;
    *new_pt = *cur;
    PrT_State *s = nullptr;
    if (pr_state_id_to_ptr(static_cast<PrT_Model *>(model), state_id, &s) != 1) return -1;
    double dx = prev->x - s->x, dy = prev->y - s->y;
    double len = sqrt(dx * dx + dy * dy);
    // prev on the centre gives no direction and would divide by zero below, so cur is kept.
    if (len == 0) return 1;
    double r = half_width(s);
    // Keeps a prev inside the circle from being pushed outward; the result is then prev itself.
    // Otherwise, with centre (100, 100) and prev (160, 180), the length is 100 and r is 20, which
    // gives (112, 116).
    if (r > len) r = len;
    new_pt->x = static_cast<short>(s->x + dx * r / len);
    new_pt->y = static_cast<short>(s->y + dy * r / len);
    return 1;
}
