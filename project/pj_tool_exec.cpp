/*
** Running scenarios: one execution sequence per project, built from copies
** of the scenarios' simulation sets and handed to the simulation-set
** library, which runs the programs and calls the completion; the sequence
** file of the whole project; the current subnet's animation.
*/
#include "pj_int.h"

#include <cstdio>
#include <string>
#include <vector>

#include "pb.h"

namespace {

const char *const kSecondRun[2] = {"Cannot run more than one simulation", "within the same project."};

/* The completion of one scenario's runs, in the library's own type. */
void scenario_run_complete(void *sim_dbox_ptr, void *state_ptr, int *sim_compl_status) {
    pj_iter_simrun_completed(sim_dbox_ptr, static_cast<PjT_Iter_Runstate *>(state_ptr),
                             sim_compl_status);
}

/* Run states freed without completing them: the sequence went before its
** runs ended, or never started. */
void run_state_free(void *state_ptr) { Kel_Free_Memory(state_ptr); }

void run_states_free(void *state_ptr) {
    auto *list = static_cast<KelT_Ll_Desc *>(state_ptr);
    for (int i = 0; list && i < Kel_Ll_Count(list); i++) Kel_Free_Memory(Kel_Ll_Position_N(list, i));
    Kel_Ll_Destroy(list);
}

/* Whether a new run may be built: false while the project's sequence runs
** (said by say); a finished one is destroyed. */
bool previous_run_done(PjT_Tool_Env_State *env, void (*say)()) {
    if (!env->execution_sequence) return true;
    if (ex_model_running(env->execution_sequence) == 1) {
        say();
        return false;
    }
    ex_model_destroy(env->execution_sequence);
    env->execution_sequence = nullptr;
    return true;
}

/* A scenario that could not be added: its error lines, then the message. */
void add_failed(KelT_Textlist *errs) {
    if (errs) {
        pj_command_errors_notify(errs);
        Kel_Textlist_Destroy(errs);
    }
    Hux_Msg(1, "Cannot run simulation.", nullptr, nullptr);
}

/* Registers the completion and starts the sequence: 1, or -1 (the
** sequence destroyed, the state freed). */
int sequence_start(PjT_Tool_Env_State *env, ExT_Model *seq, ExT_Exec_Completion_Proc done,
                   void *state, void (*state_free)(void *), int in_background) {
    if (ex_exec_completion_callback_register(seq, done, state) != 1) {
        state_free(state);
        ex_model_destroy(seq);
        return -1;
    }
    ex_exec_state_free_register(seq, state_free);
    if (ex_execute_continue(seq, in_background ? 6 : 5) != 1) {
        ex_model_destroy(seq); /* frees the state */
        return -1;
    }
    env->execution_sequence = seq;
    return 1;
}

} // namespace

extern "C" int pj_tool_scenario_simulation_running(PjT_Scenario *) {
    PjT_Tool_Env_State *env = pj_tool_global_state_get();
    return env && env->execution_sequence && ex_model_running(env->execution_sequence) == 1 ? 1 : 0;
}

extern "C" void pj_tool_scenario_execute(PjT_Scenario *sc_ptr, int in_background) {
    KEL_FN("pj_tool_scenario_execute");
    PjT_Tool_Env_State *env = pj_tool_global_state_get();
    if (!env || !sc_ptr) return;
    if (!previous_run_done(env, [] { Hux_Msg(2, kSecondRun[0], kSecondRun[1], nullptr); }))
        return;
    char ps_name[PJC_NAME_SIZE];
    pj_tool_scenario_ps_name(sc_ptr, ps_name);
    ExT_Model *seq = ex_model_create(ps_name);
    KelT_Textlist *errs = nullptr;
    if (!seq || pj_tool_simulation_sequence_scenario_add(seq, sc_ptr, &errs) != 1) {
        /* The runs already added go with their sequence. */
        ex_model_destroy(seq);
        add_failed(errs);
        return;
    }
    PjT_Iter_Runstate *state = pj_iter_runstate_create(sc_ptr);
    if (!state || sequence_start(env, seq, scenario_run_complete, state, run_state_free,
                                 in_background) != 1) {
        if (!state) ex_model_destroy(seq);
        Hux_Msg(1, "Cannot run simulation.", nullptr, nullptr);
    }
}

extern "C" void pj_tool_scenario_list_execution_complete(void *sim_dbox_ptr, void *state_ptr,
                                                         int *sim_compl_status) {
    auto *list = static_cast<KelT_Ll_Desc *>(state_ptr);
    for (int i = 0; list && i < Kel_Ll_Count(list); i++)
        pj_iter_simrun_completed(sim_dbox_ptr,
                                 static_cast<PjT_Iter_Runstate *>(Kel_Ll_Position_N(list, i)),
                                 sim_compl_status);
    Kel_Ll_Destroy(list); /* the elements went with their completions */
}

extern "C" void pj_tool_scenario_list_execute(KelT_Ll_Desc *scenario_list, int in_background) {
    KEL_FN("pj_tool_scenario_list_execute");
    PjT_Tool_Env_State *env = pj_tool_global_state_get();
    if (!env || !scenario_list || Kel_Ll_Count(scenario_list) == 0) return;
    if (!previous_run_done(env, [] { Kel_Error_Print(2, nullptr, kSecondRun[0], kSecondRun[1], nullptr); }))
        return;
    PjT_Project *project = pj_tool_global_project_get();
    ExT_Model *seq = ex_model_create(project ? pj_project_name_get(project) : nullptr);
    KelT_Ll_Desc *states = Kel_Ll_Create();
    if (!seq || !states) {
        ex_model_destroy(seq);
        Kel_Ll_Destroy(states);
        Hux_Msg(1, "Cannot run simulation.", nullptr, nullptr);
        return;
    }
    for (int i = 0; i < Kel_Ll_Count(scenario_list); i++) {
        auto *sc = static_cast<PjT_Scenario *>(Kel_Ll_Position_N(scenario_list, i));
        KelT_Textlist *errs = nullptr;
        PjT_Iter_Runstate *state = nullptr;
        if (pj_tool_simulation_sequence_scenario_add(seq, sc, &errs) != 1 ||
            !(state = pj_iter_runstate_create(sc)) || Kel_Ll_Append_Tail(states, state) != 1) {
            /* Nothing runs: the sequence and the run states made go. */
            Kel_Free_Memory(state);
            run_states_free(states);
            ex_model_destroy(seq);
            add_failed(errs);
            return;
        }
    }
    if (sequence_start(env, seq, pj_tool_scenario_list_execution_complete, states, run_states_free,
                       in_background) != 1)
        Hux_Msg(1, "Cannot run simulation.", nullptr, nullptr);
}

extern "C" void pj_tool_project_simulation_sequence_build(PjT_Project *pj_ptr, const char *filename) {
    KEL_FN("pj_tool_project_simulation_sequence_build");
    if (!pj_ptr || !filename) return;
    ExT_Model *seq = ex_model_create(filename);
    if (!seq) return;
    for (int i = 0; i < pj_project_scenario_count_get(pj_ptr); i++) {
        PjT_Scenario *sc = pj_project_scenario_get_at(pj_ptr, i);
        ExT_Simset *set = pj_tool_scenario_simulation_set_get(sc);
        ExT_Simset *copy = set ? ex_simset_copy(set) : nullptr;
        if (!copy) continue;
        obj_attr_set_str(copy->object, "name", 0, sc->name);
        ex_sequence_place_simset(seq, copy);
        if (ex_objbase_simset_add(seq, copy) != 1) ex_simset_destroy(copy);
    }
    seq->lock = 0;
    ex_model_write_file(seq);
    Kel_Tfile_Unlock_Forced(EXC_SEQ_FILE_KIND, filename);
    ex_model_destroy(seq);
}

extern "C" void pj_tool_subnet_anim_set(void) {
    KEL_FN("pj_tool_subnet_anim_set");
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    NtT_Model *net = pj_tool_global_network_model_get();
    NtT_Site *subnet = net ? nt_current_subnet(net) : nullptr;
    PbT_Model *probes = sc ? pj_tool_scenario_probe_model_get(sc) : nullptr;
    if (!subnet || !probes) return;
    char name[1024] = "";
    nt_tree_full_name_get(net, subnet->attr_obj, subnet->parent_id, name);
    char line[1100];
    if (PbT_Probe *found = pb_objbase_probe_find(probes->probes, nullptr, nullptr, PbC_Probe_Anim, name)) {
        /* The deletion mark is the probe's selected flag: the probes the
        ** user has selected keep theirs and stay. */
        std::vector<PbT_Probe *> selected;
        for (int i = 0; i < Kel_Ll_Count(probes->probes); i++) {
            auto *p = static_cast<PbT_Probe *>(Kel_Ll_Position_N(probes->probes, i));
            if (p->selected && p != found) {
                selected.push_back(p);
                p->selected = 0;
            }
        }
        found->selected = 1;
        pb_objbase_free(probes->probes, 1);
        for (PbT_Probe *p : selected) p->selected = 1;
        std::snprintf(line, sizeof line, "Animation for subnet (%s) disabled.", name);
        Hux_Msg(1, line, nullptr, nullptr);
    } else {
        HuxT_Bbox box{};
        Hux_Window_Bbox(&box);
        PbT_Probe *probe = pb_objbase_probe_auto_anim_create(
            probes, name, nullptr, nullptr, box.x1 - HuxI_Work_Box.x1, box.y1 - HuxI_Work_Box.y1,
            box.x2 - box.x1 + 1, box.y2 - box.y1 + 1);
        if (!probe) return;
        int batch = 0;
        pb_probe_position_set(probe, probes->probes, &batch);
        if (pb_objbase_probe_add(probes->probes, probe, 1) != 1) {
            pb_probe_free(probe);
            return;
        }
        std::snprintf(line, sizeof line, "Animation for subnet (%s) enabled.", name);
        Hux_Msg(1, line, nullptr, nullptr);
        pj_tool_scenario_simulation_animtion_enable(sc);
    }
    probes->saved = 0;
    probes->backed_up = 0;
}
