/*
** The scenario commands that act on the current scenario as a whole:
** Clear Scenario, the results of the scenario or of the selected objects,
** the automatic animation of the current subnet, and the animation viewer.
** The viewer is a program of its own, started without waiting; its end
** changes nothing here, so any number may run one after the other.
*/
#include "pj_int.h"

#include <string>

#include "yarutl_ah.h"

namespace {

void selected_results(int compare) {
    KelT_Textlist *paths = Kel_Textlist_Create();
    if (!paths) return;
    pj_tool_target_paths_get(paths);
    pj_tool_results_view(Kel_Textlist_Count(paths) > 0 ? paths : nullptr, compare);
    Kel_Textlist_Destroy(paths);
}

} // namespace

extern "C" {

void pj_command_scenario_clear_confirm(void) {
    KEL_FN("pj_command_scenario_clear_confirm");
    /* The scenario current when the user answers, not when asked. */
    pj_tool_scenario_clear(pj_tool_global_scenario_get());
}

void pj_command_scenario_clear(void) {
    KEL_FN("pj_command_scenario_clear");
    Hux_Confirm_Basic_Open("Do you want to empty out the scenario?",
                           pj_command_scenario_clear_confirm, nullptr);
}

void pj_command_scenario_results_view(void) { pj_tool_results_view(nullptr, 0); }
void pj_command_scenario_results_compare(void) { pj_tool_results_view(nullptr, 1); }
void pj_command_scenario_topn_view(void) { pj_tool_topn_results_chooser_open(); }
void pj_command_selected_results_view(void) { selected_results(0); }
void pj_command_selected_results_compare(void) { selected_results(1); }
void pj_command_scenario_auto_anim_toggle(void) { pj_tool_subnet_anim_set(); }

void pj_command_scenario_animation_view_handle(void *, int) {}

void pj_command_scenario_animation_view(void) {
    KEL_FN("pj_command_scenario_animation_view");
    char ps[PJC_NAME_SIZE] = "";
    if (pj_tool_scenario_ps_name(pj_tool_global_scenario_get(), ps) != 1) return;
    if (!Kel_Tfile_Exists(AHC_FILE_KIND, ps)) {
        Hux_Msg(1, "No animation history exists for scenario.", "", "");
        return;
    }
    const char *args[5];
    int argc = 0;
    if (KelI_Env_Envdb_Source == 4) {
        args[argc++] = "-env_db";
        args[argc++] = KelI_Env_File_Path ? KelI_Env_File_Path : "";
    }
    args[argc++] = "-m";
    args[argc++] = ps;
    args[argc++] = "-auto_play";
    const std::string program = std::string(Kel_Sys_Bin_Dir_Get()) + "/qz_vuanim";
    if (Kel_Process_Launch(program.c_str(), argc, args, pj_command_scenario_animation_view_handle,
                           nullptr, 1) == -1)
        Hux_Msg(1, "Cannot start animation process.", "", "");
    else
        Hux_Msg(1, "Animation viewer loading.", "", "");
}

} /* extern "C" */
