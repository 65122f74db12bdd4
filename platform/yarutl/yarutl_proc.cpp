/*
** Model utilities, process section: the process model record with its
** states, transitions and code blocks, the state icons, and the process
** model depot.
*/
#include <stdio.h>
#include <string.h>

#include "yarutl_ids.h"
#include "yarutl_proc.h"
#include "yarutl_stat.h"

static const char *const kProgram = "yarutl";

namespace {

/* ------------------------------------------------------------------------
** Built-in definition sets, used while the object table has no
** definitions for the state and transition rows (the names the file and
** the editor read; no special handlers).
*/
struct Builtin_Sets {
    // The static definitions are the source tables; builtin() makes state_defs and trans_defs from
    // them, and those are what objects use. built turns true only when both arrays have been made.
    AttrT_Static_Def state[PRC_STATE_ATTR_COUNT];
    AttrT_Static_Def trans[PRC_TRANS_ATTR_COUNT];
    AttrT_Def state_defs[PRC_STATE_ATTR_COUNT];
    AttrT_Def trans_defs[PRC_TRANS_ATTR_COUNT];
    bool built = false;

    Builtin_Sets() {
        // Fields the lines below do not set must read as zero or null.
        memset(state, 0, sizeof state);
        memset(trans, 0, sizeof trans);
        memset(state_defs, 0, sizeof state_defs);
        memset(trans_defs, 0, sizeof trans_defs);
        obj_attr_static_def_init(&state[0], "name", AttrC_String);
        obj_attr_static_def_init(&state[1], "Enter Execs", AttrC_Text_List);
        obj_attr_static_def_init(&state[2], "Exit Execs", AttrC_Text_List);
        obj_attr_static_def_init(&state[3], "status", AttrC_Toggle);
        state[3].symbol_list = "forced,unforced";
        state[3].default_value = 0;
        obj_attr_static_def_init(&state[4], "doc file", AttrC_String);
        state[4].default_text = "pr_state";
        obj_attr_static_def_init(&trans[0], "name", AttrC_String);
        obj_attr_static_def_init(&trans[1], "condition", AttrC_String);
        obj_attr_static_def_init(&trans[2], "executive", AttrC_String);
        obj_attr_static_def_init(&trans[3], "color", AttrC_Color);
        // The same colour number that pr_transition_alloc gives a new path, so a new attribute and
        // a new path start out equal.
        trans[3].default_value = 63;
        obj_attr_static_def_init(&trans[4], "drawing style", AttrC_Toggle);
        trans[4].symbol_list = "spline,line";
        trans[4].default_value = 1;
        obj_attr_static_def_init(&trans[5], "Redefine Path", AttrC_Action);
        obj_attr_static_def_init(&trans[6], "doc file", AttrC_String);
        trans[6].default_text = "pr_transition";
    }
};

// The tables are filled on the first call. A failed build prints an error and leaves built false,
// so the next call tries again and pr_object_defs returns -1 meanwhile.
Builtin_Sets &builtin() {
    static Builtin_Sets *sets = new Builtin_Sets; /* lives for the process */
    if (!sets->built) {
        if (obj_attr_def_array_build(sets->state, sets->state_defs, PRC_STATE_ATTR_COUNT,
                                     nullptr) < 0 ||
            obj_attr_def_array_build(sets->trans, sets->trans_defs, PRC_TRANS_ATTR_COUNT,
                                     nullptr) < 0)
            Kel_Error_Print(2, kProgram, "Insufficient memory to create object.",
                            "process model definitions", nullptr);
        else sets->built = true;
    }
    return *sets;
}

// Zeroes the whole area, its name included, so it must pass through area_init before it is used
// again.
void area_free(PrT_Tl_Area *a) {
    Kel_Textlist_Destroy(a->text);
    memset(a, 0, sizeof *a);
}

bool area_init(PrT_Tl_Area *a, const char *name) {
    a->text = Kel_Textlist_Create();
    snprintf(a->name, sizeof a->name, "%s", name);
    a->visible = 0;
    // Zero could be a real area index, so "none" needs its own value.
    a->pad_index = -1;
    return a->text != nullptr;
}

} // namespace

/* The definitions a state (is_state) or transition object is made from. */
extern "C" int pr_object_defs(int is_state, AttrT_Def **defs, int *count) {
    int type_id = is_state ? PRC_STATE_TYPE_ID : PRC_TRANS_TYPE_ID;
    int n = obj_attr_def_count_get(type_id);
    // The object table wins whenever it has any definitions for the row; the built-in set is only
    // the fallback.
    if (n > 0) {
        *defs = obj_attr_def_array_get(type_id);
        *count = n;
        return *defs ? 1 : -1;
    }
    // The caller gets a pointer into the shared set, not a copy, so it must not free it. With
    // is_state 0 the count is 7, with any other value 5.
    Builtin_Sets &b = builtin();
    if (!b.built) return -1;
    *defs = is_state ? b.state_defs : b.trans_defs;
    *count = is_state ? PRC_STATE_ATTR_COUNT : PRC_TRANS_ATTR_COUNT;
    return 1;
}

/* ========================================================================
** Models
*/
extern "C" int pr_model_init(PrT_Model *model) {
    if (!model) return -1;
    // Follows the pointers already in the record, so the record must be either zeroed or a valid
    // model, not raw memory. It also leaves everything but name, lock and init_state_id at zero,
    // which is why the id counters and optional lists are not set below.
    pr_model_free(model);
    model->states = Kel_Ll_Create();
    model->transitions = Kel_Ll_Create();
    model->annotations = Kel_Ll_Create();
    model->process_refs = Kel_Textlist_Create();
    model->comments = Kel_Textlist_Create();
    model->ext_file_set = Kel_Textlist_Create();
    model->pkf_decls = Kel_Textlist_Create();
    model->init_state_id = -1;
    // The chain stops at the first area that fails; the areas after it stay zeroed from the call
    // above.
    bool areas = area_init(&model->hb_area, "header block") &&
                 area_init(&model->sv_area, "state variables") &&
                 area_init(&model->tv_area, "temporary variables") &&
                 area_init(&model->fb_area, "function block") &&
                 area_init(&model->db_area, "diagnostic block") &&
                 area_init(&model->tb_area, "termination block");
    // All creations are checked together, because pr_model_free can release a partly built model.
    if (!areas || !model->states || !model->transitions || !model->annotations ||
        !model->process_refs || !model->comments || !model->ext_file_set || !model->pkf_decls) {
        pr_model_free(model);
        return -1;
    }
    return 1;
}

extern "C" void pr_model_free(PrT_Model *model) {
    if (!model) return;
    // Saved here because the record is zeroed at the end; the buffer has the same size as the name
    // field.
    char name[128];
    memcpy(name, model->name, sizeof name);
    int lock = model->lock;
    // The lists may be null in a new or partly built record, hence the test in the loop condition.
    // The states must go before the list that points to them.
    for (int i = 0; model->states && i < model->states->count; i++)
        pr_state_free(static_cast<PrT_State *>(model->states->items[i]));
    for (int i = 0; model->transitions && i < model->transitions->count; i++)
        pr_transition_free(static_cast<PrT_Transition *>(model->transitions->items[i]));
    Kel_Ll_Destroy(model->states);
    Kel_Ll_Destroy(model->transitions);
    /* Annotations belong to the annotation section; the editor empties
    ** the list before freeing. */
    Kel_Ll_Destroy(model->annotations);
    PrT_Tl_Area *areas[] = {&model->hb_area, &model->sv_area, &model->tv_area,
                            &model->fb_area, &model->db_area, &model->tb_area};
    for (PrT_Tl_Area *a : areas) area_free(a);
    Kel_Textlist_Destroy(model->process_refs);
    Kel_Textlist_Destroy(model->comments);
    Kel_Textlist_Destroy(model->ext_file_set);
    Kel_Textlist_Destroy(model->pkf_decls);
    obj_attr_assignlist_destroy(static_cast<KelT_Ll_Desc *>(model->attr_assigns));
    Stat_Desc_List_Destroy(model->global_stat_descs);
    Stat_Desc_List_Destroy(model->local_stat_descs);
    /* The model owns its attribute definitions. */
    obj_attrdlist_destroy(model->model_attrs);
    obj_attrdlist_destroy(model->sim_attrs);
    obj_attr_idlist_destroy(model->attr_intf_descs);
    // Drops every freed pointer, so a later pr_model_free or pr_model_init finds null lists
    // instead of freed ones. The id counters return to 0 as well.
    memset(model, 0, sizeof *model);
    memcpy(model->name, name, sizeof name);
    model->lock = lock;
    // State ids start at 0, so a zeroed word would name the first state.
    model->init_state_id = -1;
}

extern "C" PrT_Model *pr_model_create(void) {
    // pr_model_init looks at the record's pointers before setting them, so this relies on the
    // memory coming back zeroed.
    auto *m = static_cast<PrT_Model *>(Kel_Alloc_Memory(sizeof(PrT_Model)));
    if (!m) return nullptr;
    // Set before the initialisation, which keeps the name.
    snprintf(m->name, sizeof m->name, "%s", "unnamed");
    if (pr_model_init(m) != 1) {
        // A failed initialisation has already released the contents, so only the record is left to
        // free.
        Kel_Free_Memory(m);
        return nullptr;
    }
    return m;
}

extern "C" void pr_model_destroy(PrT_Model *model) {
    if (!model) return;
    // Releases the contents but not the record, which is freed next.
    pr_model_free(model);
    Kel_Free_Memory(model);
}

/* ========================================================================
** States and transitions
*/
extern "C" PrT_State *pr_state_alloc(PrT_Model *model) {
    // The id is checked before anything is allocated and the counter moves only after the
    // allocation, so a failed call uses up no id. The first three states of an empty model get 0,
    // 1 and 2.
    if (!model || yar_object_id_check(model->next_state_id, "pr_state_alloc:") != 1) return nullptr;
    auto *s = static_cast<PrT_State *>(Kel_Alloc_Memory(sizeof(PrT_State)));
    if (!s) return nullptr;
    s->id = model->next_state_id++;
    s->select_info = -1;
    return s;
}

// Does not touch the model's states list. A state that was already listed must be taken out by the
// caller, or pr_model_free would free it a second time.
extern "C" void pr_state_dealloc(PrT_State *state) {
    if (!state) return;
    obj_object_destroy(state->attr_obj);
    Kel_Free_Memory(state);
}

extern "C" void pr_state_free(PrT_State *state) { pr_state_dealloc(state); }

extern "C" PrT_Transition *pr_transition_alloc(PrT_Model *model) {
    if (!model || yar_object_id_check(model->next_transition_id, "pr_transition_alloc:") != 1)
        return nullptr;
    auto *t = static_cast<PrT_Transition *>(Kel_Alloc_Memory(sizeof(PrT_Transition)));
    if (!t) return nullptr;
    // Made before the id is taken, so on failure there is only the record to give back and the
    // counter has not moved.
    t->path.points = Kel_Ll_Create();
    if (!t->path.points) {
        Kel_Free_Memory(t);
        return nullptr;
    }
    t->id = model->next_transition_id++;
    t->select_info = -1;
    // Not connected yet; 0 would mean the state with id 0.
    t->src_state_id = t->dest_state_id = -1;
    t->path.color = 63;
    t->path.line_style = 1; /* a spline */
    t->path.tail_arrow = 1;
    return t;
}

extern "C" void pr_transition_dealloc(PrT_Transition *transition) {
    if (!transition) return;
    // The path is part of the transition record, so its points must be released while the record
    // still exists. As with states, the model's transitions list is not changed.
    Hux_Path_Points_Dealloc(&transition->path);
    obj_object_destroy(transition->attr_obj);
    Kel_Free_Memory(transition);
}

extern "C" void pr_transition_free(PrT_Transition *transition) {
    pr_transition_dealloc(transition);
}

// Searches the list from the front and stops at the first match. A null model or list counts as
// not found, and result may be null when only the existence of the id matters. On a miss *result
// is overwritten with null.
extern "C" int pr_state_id_to_ptr(PrT_Model *model, int id, PrT_State **result) {
    PrT_State *found = nullptr;
    for (int i = 0; model && model->states && i < model->states->count && !found; i++) {
        auto *s = static_cast<PrT_State *>(model->states->items[i]);
        if (s->id == id) found = s;
    }
    if (result) *result = found;
    return found ? 1 : -1;
}

extern "C" void pr_state_update(PrT_State *) {}
extern "C" void pr_trans_update(PrT_Transition *) {}

extern "C" void pr_state_icon_names(int forced, const char *names[4]) {
    static const char *const kForced[4] = {"forced_state", "forced_state.s", "forced_state_gs",
                                           "forced_state_gs.s"};
    static const char *const kUnforced[4] = {"unforced_state", "unforced_state.s",
                                             "unforced_state_gs", "unforced_state_gs.s"};
    // Only the value 1 means forced; 0, 2 or -1 all give the unforced names. The strings are
    // static, so the caller must not free them.
    for (int i = 0; i < 4; i++) names[i] = forced == 1 ? kForced[i] : kUnforced[i];
}

extern "C" int pr_state_icons_set(PrT_State *state, int forced) {
    if (!state) return -1;
    const char *names[4];
    pr_state_icon_names(forced, names);
    // The indexes follow the order of pr_state_icon_names: 0 plain, 1 selected, 2 gs, 3 gs
    // selected. The two functions must change together.
    HuxT_Icon *icons[4];
    for (int i = 0; i < 4; i++) icons[i] = Hux_Find_Icon(names[i], 1);
    // All four or none. If just "forced_state_gs.s" is missing, the three icons that were found
    // are dropped too, and with icon null the state can no longer be hit. pr_state_dealloc does
    // not free icons, so the state only refers to them.
    bool all = icons[0] && icons[1] && icons[2] && icons[3];
    state->icon = all ? icons[0] : nullptr;
    state->icon_selected = all ? icons[1] : nullptr;
    state->icon_gs = all ? icons[2] : nullptr;
    state->icon_gs_selected = all ? icons[3] : nullptr;
    return all ? 1 : -1;
}

/* ========================================================================
** Depot
*/
static void *process_depot_read(const char *name) {
    // Loads one model for the depot without locking its file. A failed read leaves an empty but
    // still allocated model, so it has to be destroyed before null is returned.
    PrT_Model *m = pr_model_create();
    if (!m) return nullptr;
    if (pr_model_read_file(m, name, 0, 0) != 1) {
        pr_model_destroy(m);
        return nullptr;
    }
    return m;
}

// Gives pr_model_destroy the void pointer signature that the depot calls.
static void process_depot_free(void *model) { pr_model_destroy(static_cast<PrT_Model *>(model)); }

// Created during static initialisation, before main runs.
YarT_Depot *YarI_Process_Model_Depot =
    yardep_create("process model", process_depot_read, process_depot_free);
