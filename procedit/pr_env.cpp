/*
** The process editor's environment: the library globals, allocating,
** installing, initialising and closing an environment, marking the model
** changed, the redraw entry, the block pads' rectangles, selection marks
** and the kernel procedure help.
*/
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "pr_int.h"
#include "zor.h"

// Keeps the program-wide pointers to the current process environment, its model and its selection,
// and carries an environment from allocation to closing. The generic work goes to the eds_
// skeleton, which reaches back into this editor through two tables, PrI_Editor for the model and
// kEnvOps for the environment. Drawing, selection and pr_init_env work on the globals, so an
// environment has to be current before they are of use. Emptying a model and closing an
// environment both first shut the pads and dialogs that could still write into the model.
PrT_Env_State *PrI_Env_State_Ptr = nullptr;
PrT_Model *PrI_Model_Ptr = nullptr;
PrT_Select_State *PrI_Select_State_Ptr = nullptr;
PrT_Clipboard PrI_Clipboard = {-1, nullptr, nullptr, 0.0};
char PrI_Clipboard_Suffix[512] = "";
HuxT_Point PrI_Org = {0, 0};
HuxT_Point PrI_Hndl_Org = {0, 0};
int PrI_Current_Color = 0;
HuxT_Rect PrI_State_Rect = {0, 0, 60, 60};
HuxT_Path PrI_Trans_Path = {};
PrT_Transition *PrI_Current_Trans_Ptr = nullptr;
HuxT_Point PrI_Pr_Attr_Dbox_Location = {0, 0};

/* ========================================================================
** The editor as the skeleton sees it
*/
static EdsT_Model_Fields model_fields(void *model) {
    // Hands out pointers into the model itself, so the skeleton can read and set the flags without
    // knowing PrT_Model. They hold only as long as the model does.
    auto *m = static_cast<PrT_Model *>(model);
    return EdsT_Model_Fields{m->name,      sizeof m->name, &m->saved, &m->backed_up,
                             &m->lock,     &m->new_file,   nullptr};
}

static void *current_model() { return PrI_Model_Ptr; }

static int write_file(void *model) { return pr_model_write_file(static_cast<PrT_Model *>(model)); }

// The extern matters: a const at namespace scope is otherwise private to its file in C++, and
// pr_file.cpp uses this table too.
extern "C" const EdsT_Editor PrI_Editor = {
    PRC_MODEL_FILE_KIND, "Process",  &YarI_Process_Model_Depot,  model_fields,
    current_model,       write_file, "Unable to save model (%s)", Kel_String_Equal,
    nullptr};

/* ========================================================================
** Model contents
*/
extern "C" void pr_model_changed(PrT_Model *model) {
    if (!model) return;
    model->saved = 0;
    model->backed_up = 0;
}

extern "C" void pr_model_empty(PrT_Model *model) {
    if (!model) return;
    pr_tl_area_close_all(model); /* the blocks go with the model */
    /* So do the dialogs that would write into it: after an Open or Clear
    ** they must not store the last model's interfaces into the new one. */
    pr_model_dboxes_close(model);
    // The list holds bare pointers, so the objects are destroyed before the list is cleared and
    // their addresses are lost. The list itself stays for reuse.
    for (int i = 0; model->annotations && i < model->annotations->count; i++)
        Annot_Obj_Destroy(static_cast<AnnotT_Obj *>(model->annotations->items[i]));
    if (model->annotations) Kel_Ll_Clear(model->annotations);
    // The current transition would be left dangling once its model is freed. Emptying a model
    // other than the current one leaves the pointer alone.
    if (PrI_Current_Trans_Ptr && model == PrI_Model_Ptr) PrI_Current_Trans_Ptr = nullptr;
    pr_model_free(model);
}

// The model must not be null. The new list is built from a temporary set of definitions before the
// old one is destroyed; if that set can't be created, the model keeps the assignments it had.
extern "C" void pr_model_assigns_build(PrT_Model *model) {
    KelT_Ll_Desc *defs = Kel_Ll_Create();
    if (!defs) return;
    nd_attr_inst_attrs_get(0x200003, defs); /* a processor module instance */
    obj_attrdlist_nonprom_prune(defs);
    KelT_Ll_Desc *list = obj_attrdlist_assignlist_create_core(defs, 1);
    Kel_Ll_Destroy(defs);
    obj_attr_assignlist_destroy(static_cast<KelT_Ll_Desc *>(model->attr_assigns));
    model->attr_assigns = list;
}

extern "C" void pr_model_edarea_init(PrT_Model *model) {
    if (!model) return;
    int r[4] = {50, 50, 50 + HuxE_Epad_Width, 50 + HuxE_Epad_Height};
    PrT_Tl_Area *order[] = {&model->sv_area, &model->tv_area, &model->hb_area,
                            &model->fb_area, &model->db_area, &model->tb_area};
    for (PrT_Tl_Area *a : order) {
        memcpy(a->bounds, r, sizeof r);
        // All four values move together, so each pad keeps its size and lands 30 further along
        // both axes: sv_area starts at 50,50, tv_area at 80,80, and tb_area, the sixth, at
        // 200,200.
        for (int &v : r) v += 30;
    }
}

/* ========================================================================
** Environment and lifecycle
*/
extern "C" PrT_Env_State *pr_alloc_env(void) {
    KEL_FN("pr_alloc_env");
    auto *env = static_cast<PrT_Env_State *>(
        eds_env_alloc(PrI_Editor, sizeof(PrT_Env_State), sizeof(PrT_Model)));
    if (env) env->model->init_state_id = -1;
    return env;
}

// The three globals change together so that they always describe one environment. The selection
// state lies inside the environment, so its pointer ends with it.
static void env_publish(void *e) {
    auto *env = static_cast<PrT_Env_State *>(e);
    PrI_Env_State_Ptr = env;
    PrI_Model_Ptr = env->model;
    PrI_Select_State_Ptr = &env->select_state;
}

static const AnnotT_Obj_Handlers kAnnotHandlers = {
    pr_new_annot_obj,          pr_new_name_obj, pr_annot_name_exists, pr_coord_trans_loc_to_hux,
    pr_coord_trans_hux_to_loc, pr_dimen_trans,  pr_dimen_trans,       pr_id_get,
    pr_dimensions_get,         pr_org_get,      pr_palette_ptr_get};

/* What an empty process model holds beyond its name and flags. */
static void env_fill(void *e) {
    auto *env = static_cast<PrT_Env_State *>(e);
    PrT_Model *m = env->model;
    pr_model_edarea_init(m);
    m->ext_file_set_open = 0;
    pr_model_assigns_build(m);
    PrI_Current_Color = Hux_Color_Fg_Recommend(0);
    // An environment that already has a dialog list keeps it, emptied, so filling it a second time
    // doesn't leak the first list.
    if (env->mdl_attr_dboxes) Kel_Ll_Clear(env->mdl_attr_dboxes);
    else env->mdl_attr_dboxes = Kel_Ll_Create();
    env->intf_dbox = nullptr;
}

// Entries are matched by position and take void pointers, so the compiler can't catch a mix-up:
// those with parameter e get the environment, those with m the model.
static const EdsT_Env_Ops kEnvOps = {
    &PrI_Editor,
    env_publish,
    &kAnnotHandlers,
    [](void *e) { return static_cast<PrT_Env_State *>(e)->annot_palette; },
    [](void *e) { return &static_cast<PrT_Env_State *>(e)->attr_dbox_registry; },
    [](void *m) { pr_model_empty(static_cast<PrT_Model *>(m)); },
    [](void *m) { return pr_model_init(static_cast<PrT_Model *>(m)); },
    env_fill,
    [] { return PrI_Current_Color; }};

extern "C" void pr_install_env(PrT_Env_State *env) {
    KEL_FN("pr_install_env");
    eds_env_install(kEnvOps, env);
}

extern "C" int pr_init_env(void) {
    KEL_FN("pr_init_env");
    return eds_env_init(kEnvOps, PrI_Env_State_Ptr);
}

/* Dialogs that write into a model when they end (statistic declarations,
** state variables, process interfaces): closed with the model's window.
** Each is kept with its area index, which tells it from a later dialog at
** the same address once it is gone. */
namespace {
struct Tied_Dbox {
    PrT_Model *model;
    HuxT_Dbox *dbox;
    int index;
};
std::vector<Tied_Dbox> &tied_dboxes() {
    // Allocated once and never deleted, so no destructor runs at program exit and late calls still
    // find a valid list.
    static auto *all = new std::vector<Tied_Dbox>;
    return *all;
}
// If a dialog tied with index 7 is gone and its address now belongs to one with index 12, the
// comparison fails and the newcomer is left alone.
bool tie_alive(const Tied_Dbox &t) { return Hux_Dbox_Ptr_To_Area_Index(t.dbox) == t.index; }
} // namespace

extern "C" void pr_model_dbox_tie(PrT_Model *model, HuxT_Dbox *dbox) {
    auto &all = tied_dboxes();
    // Entries of vanished dialogs are dropped at each new tie, which keeps the list from growing.
    // A null model or dialog does just this pruning.
    all.erase(std::remove_if(all.begin(), all.end(), [](const Tied_Dbox &t) { return !tie_alive(t); }),
              all.end());
    if (model && dbox) all.push_back({model, dbox, Hux_Dbox_Ptr_To_Area_Index(dbox)});
}

extern "C" void pr_model_dboxes_close(PrT_Model *model) {
    // The model's entries are moved out before anything is destroyed, so a destroy that ends up
    // changing the shared list can't upset the iteration. Each is tested again just before its
    // turn, as an earlier destroy may have taken it along.
    std::vector<Tied_Dbox> mine;
    auto &all = tied_dboxes();
    for (auto it = all.begin(); it != all.end();) {
        if (it->model == model) {
            mine.push_back(*it);
            it = all.erase(it);
        } else {
            ++it;
        }
    }
    for (const Tied_Dbox &t : mine)
        if (tie_alive(t)) Hux_Dbox_Destroy(t.dbox);
}

extern "C" void pr_close(PrT_Env_State *env) {
    KEL_FN("pr_close");
    if (!env) return;
    if (env->annot_palette) {
        Hux_Dbox_Destroy(env->annot_palette);
        env->annot_palette = nullptr;
    }
    /* Its pads and attribute dialogs go first: they write into the model. */
    pr_tl_area_close_all(env->model);
    pr_model_dboxes_close(env->model);
    // Progress relies on each destroy taking its dialog off this list, which is why the count and
    // last item are read afresh every round.
    while (env->mdl_attr_dboxes && env->mdl_attr_dboxes->count > 0)
        Hux_Dbox_Destroy(static_cast<HuxT_Dbox *>(
            env->mdl_attr_dboxes->items[env->mdl_attr_dboxes->count - 1]));
    Obj_AD_Dbox_Registry_Close(&env->attr_dbox_registry);
    // Must come before the globals are given up, since pr_model_empty compares against
    // PrI_Model_Ptr to decide whether to reset the current transition.
    pr_model_empty(env->model);
    Kel_Ll_Destroy(env->mdl_attr_dboxes);
    eds_env_forget(env, env->model, PrI_Env_State_Ptr, PrI_Model_Ptr, PrI_Select_State_Ptr);
    eds_env_free(env);
}

extern "C" void pr_model_unsave(void) {
    KEL_FN("pr_model_unsave");
    eds_model_unsave(PrI_Editor);
}

extern "C" int pr_curmod_draw(void) {
    if (PrI_Model_Ptr) pr_model_draw(PrI_Model_Ptr, &PrI_Org, 1.0);
    return 0;
}

extern "C" int pr_redraw(void) {
    KEL_FN("pr_redraw");
    if (!PrI_Model_Ptr) return 1;
    Hux_Set_Tool_Filename(PrI_Model_Ptr->name);
    pr_curmod_draw();
    return 1;
}

extern "C" void pr_edit_kp_help(void) {
    KEL_FN("pr_edit_kp_help");
    // Only the exact text "built-in" selects the internal help; an unset type or any other value
    // falls through to the URL.
    if (ZorE_Kp_Help_Type && strcmp(ZorE_Kp_Help_Type, "built-in") == 0) {
        hux_dbox_help();
    } else if (!ZorE_Kp_Help_URL || !ZorE_Kp_Help_URL[0]) {
        Hux_Msg(3, "Unable to launch web browser for kernel procedure help.",
                "Please fill in the 'kernel_procedure_help_URL' preference",
                "with the appropriate web page.");
    } else {
        Hux_Browser_Launch(ZorE_Kp_Help_URL);
    }
}

/* ========================================================================
** Selection marks and names
*/
extern "C" void pr_state_set_selection(PrT_State *state, int mark) {
    if (!state) return;
    // Drawn once with the old mark and once with the new, so the field has to change between the
    // two calls.
    pr_state_draw(state, &PrI_Org, 1.0);
    state->select_info = mark;
    pr_state_draw(state, &PrI_Org, 1.0);
}

extern "C" void pr_transition_set_selection(PrT_Transition *transition, int mark) {
    if (!transition) return;
    // Drawing goes through the current model, so the transition should belong to it.
    pr_transition_draw(PrI_Model_Ptr, transition, &PrI_Org, 1.0);
    transition->select_info = mark;
    pr_transition_draw(PrI_Model_Ptr, transition, &PrI_Org, 1.0);
}

extern "C" void pr_object_name_get(ObjT_Object *obj, char *text) {
    // Cleared first, so a null object yields an empty name. No size is passed on: the caller's
    // buffer must hold the longest name.
    text[0] = '\0';
    if (obj) obj_attr_get(nullptr, obj, "name", text);
}
