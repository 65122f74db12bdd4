/*
** This is the implementation of the traffic growth study's runs: the
** conversion of the study's interval into the result files' terms, the
** traffic level of each run, the copy of a study with its scenario, the
** run record of a scenario's runs and the completion procedure that
** collates the runs' result files into the scenario's summary results and
** generates its web report.
*/
#include "pj_int.h"

#include <cstdio>
#include <string>

#include "plon.h"

namespace {

int completions = 0, completions_ok = 0;

} // namespace

extern "C" int pj_iter_completed_count(int ok_only) {
    return ok_only ? completions_ok : completions;
}

/* ========================================================================
** The study
*/

extern "C" void pj_iter_delta_to_ov_delta(int unit, double length, int *period_unit_ptr,
                                          double *period_length_ptr) {
    static const double kSeconds[] = {1, 60, 3600, 86400, 604800};
    if (unit < 0 || unit > 6 || !period_unit_ptr || !period_length_ptr) return;
    if (unit <= 4) {
        *period_unit_ptr = 0;
        *period_length_ptr = length * kSeconds[unit];
    } else {
        *period_unit_ptr = 1;
        *period_length_ptr = unit == 5 ? length : length * 12;
    }
}

extern "C" double pj_iter_level_next(const PjT_Traf_Trend *study, int i, double level) {
    if (!study) return level;
    const bool table = study->rate_or_table.table && i >= 0 && i < study->run_count;
    switch (study->growth_type) {
    case 0: return i > 0 ? level + study->rate_or_table.rate : level;
    case 1: return i > 0 ? level * (1 + study->rate_or_table.rate / 100) : level;
    case 2: return table ? level + study->rate_or_table.table[i] : level;
    case 3: return table ? level * (1 + study->rate_or_table.table[i] / 100) : level;
    default: return level;
    }
}

extern "C" void pj_iter_duplicate(const PjT_Traf_Trend *from_study, PjT_Traf_Trend *to_study) {
    KEL_FN("pj_iter_duplicate");
    if (pj_traf_trend_copy(from_study, to_study) != 1)
        Kel_Error_Print(2, PjC_Package, "Insufficient memory to create object.",
                        "The traffic growth study was not copied.", nullptr);
}

/* ========================================================================
** Runs
*/

extern "C" PjT_Iter_Runstate *pj_iter_runstate_create(PjT_Scenario *scenario) {
    KEL_FN("pj_iter_runstate_create");
    if (!scenario) return nullptr;
    auto *rs = static_cast<PjT_Iter_Runstate *>(Kel_Alloc_Memory(sizeof(PjT_Iter_Runstate)));
    if (!rs) return nullptr;
    const PjT_Traf_Trend &study = scenario->study;
    rs->run_count = study.run_count;
    rs->storage_method = study.storage_method;
    std::snprintf(rs->project_name, sizeof rs->project_name, "%s",
                  pj_project_name_get(pj_scenario_project_get(scenario)));
    std::snprintf(rs->scenario_name, sizeof rs->scenario_name, "%s", scenario->name);
    pj_iter_delta_to_ov_delta(study.time_unit, study.interval, &rs->interval_kind,
                              &rs->result_interval);
    /* The scenario's simulation set says whether a web report follows the
    ** runs; without one there is none.  A scenario no window has opened has
    ** no set to ask (and none is made for it here). */
    int web = 0;
    ExT_Simset *set =
        pj_tool_scenario_state(scenario) ? pj_tool_scenario_simulation_set_get(scenario) : nullptr;
    if (set)
        if (obj_attr_get(nullptr, set->object, "Generate web report", &web) == 1)
            rs->web_report = web;
    return rs;
}

extern "C" void pj_iter_simrun_completed(void *sim_dbox_ptr, PjT_Iter_Runstate *run_state,
                                         int *sim_compl_status) {
    KEL_FN("pj_iter_simrun_completed");
    if (!run_state) return;
    completions++;
    if (sim_compl_status && *sim_compl_status) completions_ok++;
    const PjT_Iter_Runstate &rs = *run_state;
    if (rs.run_count >= 2) {
        char base[PJC_NAME_SIZE] = "";
        pj_files_project_scenario_name_compose(rs.project_name, rs.scenario_name, base);
        KelT_Textlist *files = Kel_Textlist_Create();
        for (int i = 0; files && i < rs.run_count; i++) {
            char suffix[OvC_Text_Max + 1], name[PJC_NAME_SIZE];
            Ov_File_Collate_Suffix_Build(rs.interval_kind, rs.result_interval, i, suffix);
            if (pj_files_project_scenario_period_name_compose(rs.project_name, rs.scenario_name,
                                                              suffix, name) == 1 &&
                Kel_Tfile_Exists(PJC_RESULTS_FILE_KIND, name))
                Kel_Textlist_Append(files, name);
        }
        if (Kel_Textlist_Count(files) == 0) {
            Hux_Msg(2, "Unable to locate expected results from simulation runs.",
                    "Summary results not generated.", nullptr);
        } else {
            ex_exec_message_append(sim_dbox_ptr, "Generating summary results.", 0);
            int collated =
                Ov_File_Collate_Files(base, files, rs.result_interval, rs.interval_kind);
            /* The runs' files go only once the summary holds them. */
            if (collated != 1)
                ex_exec_message_append(sim_dbox_ptr, "Summary results not generated.", 0);
            else if (rs.storage_method == 1)
                for (int i = 0; i < Kel_Textlist_Count(files); i++)
                    Kel_Tfile_Remove(PJC_RESULTS_FILE_KIND,
                                     static_cast<const char *>(Kel_Ll_Position_N(files, i)));
        }
        Kel_Textlist_Destroy(files);
    }
    if (rs.web_report && sim_compl_status && *sim_compl_status) {
        ex_exec_message_append(sim_dbox_ptr, "Generating web report from results.", 0);
        plon_report_generate(rs.project_name, rs.scenario_name, 0, 0, 0, 0, 1, 0);
    }
    Kel_Free_Memory(run_state);
}
