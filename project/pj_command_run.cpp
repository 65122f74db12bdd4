/*
** This is the implementation of the project menu's argument-less commands
** that run the current scenario, choose its results, generate and show its
** web report, show its simulation log, hand one of its models to a
** separate "advanced" editor window, and cover the host's New, Open and
** Save for the project window.  Most only route to the operation that does
** the work; the web report's preconditions and the opening of an advanced
** editor are decided here.
*/
#include "pj_int.h"

#include "an_int.h"
#include "edskel.h"
#include "plon.h"
#include "zor.h"

/* ========================================================================
** Run, results and web reports
*/
extern "C" void pj_command_scenario_execute(void) {
    KEL_FN("pj_command_scenario_execute");
    pj_tool_scenario_execute(pj_tool_global_scenario_get(), 0);
}

extern "C" void pj_command_choose_results(void) {
    KEL_FN("pj_command_choose_results");
    pj_tool_results_choose();
}

extern "C" void pj_command_generate_reports(void) {
    KEL_FN("pj_command_generate_reports");
    PjT_Project *project = pj_tool_global_project_get();
    PjT_Scenario *scenario = pj_tool_global_scenario_get();
    if (!project || !scenario) return; /* no project window: nothing to report on */
    switch (pj_tool_scenario_results_status_get(scenario)) {
    case 0: Hux_Msg(2, "No statistics chosen for collection.", "", ""); return;
    case 1: Hux_Msg(2, "No results have been collected yet.", "", ""); return;
    case 2: Hux_Msg(1, "Current results are out of date", "", ""); break;
    default: break;
    }
    /* The report library tells its own failures. */
    plon_ui_report_generate(pj_project_name_get(project), pj_scenario_name_get(scenario));
}

extern "C" void pj_command_view_reports(void) {
    KEL_FN("pj_command_view_reports");
    PjT_Project *project = pj_tool_global_project_get();
    PjT_Scenario *scenario = pj_tool_global_scenario_get();
    if (!project || !scenario) return;
    plon_ui_report_view(pj_project_name_get(project), pj_scenario_name_get(scenario));
}

extern "C" void pj_command_define_report(void) {
    KEL_FN("pj_command_define_report");
    Pj_Report_Creation_Dbox_Create();
}

/* ========================================================================
** Advanced editors: one of the scenario's models in a separate window
*/
namespace {

/* The saved flag of the scenario's model of each kind, or null. */
int *probe_saved(PjT_Scenario *sc) {
    PbT_Model *m = pj_tool_scenario_probe_model_get(sc);
    return m ? &m->saved : nullptr;
}
int *analysis_saved(PjT_Scenario *sc) {
    AnT_Model *m = pj_tool_scenario_analysis_model_get(sc);
    return m ? &m->saved : nullptr;
}
int *simulation_saved(PjT_Scenario *sc) {
    ExT_Model *m = pj_tool_scenario_simulation_model_get(sc);
    return m ? &m->saved : nullptr;
}

struct Advanced_Kind {
    const char *tool_type; /* the separate window's editor kind */
    int file_kind;         /* its model file's typed-file kind */
    int (*lockout)(PjT_Scenario *, KelT_Textlist **);
    int *(*saved)(PjT_Scenario *);
    bool simulation; /* refused while a run goes; takes the "scenario" set first */
};
const Advanced_Kind kProbeEditor{"probe", 27, pj_tool_scenario_probe_model_lockout, probe_saved,
                                 false};
const Advanced_Kind kAnalysisEditor{"analysis", 32, pj_tool_scenario_analysis_model_lockout,
                                    analysis_saved, false};
const Advanced_Kind kSimulationEditor{"simulation", EXC_SEQ_FILE_KIND,
                                      pj_tool_scenario_simulation_model_lockout, simulation_saved,
                                      true};

void advanced_open(const Advanced_Kind &k) {
    /* Without a project window that shows a file, an empty editor of the
    ** kind. */
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    if (Hux_Tool_List_Size() == 0 || !Hux_Tool_Filename_Get()[0] || !sc) {
        Hux_Env_Open_From_Name(k.tool_type, nullptr, "");
        return;
    }
    if (k.simulation && pj_tool_scenario_simulation_running(sc) == 1) {
        Hux_Msg(1, "Cannot configure simulation because simulation is currently running.", "",
                "");
        return;
    }
    char ps[PJC_NAME_SIZE];
    if (pj_tool_scenario_ps_name(sc, ps) != 1) return;
    if (ZorT_Env *open = Hux_Env_Type_And_Mdl_Find(k.tool_type, ps)) {
        Zor_Install_Environment(open);
        return;
    }
    /* Made now when missing, so that the sequence the lock-out writes
    ** holds it. */
    if (k.simulation) pj_tool_scenario_simulation_set_get(sc);
    /* A model never written has no file for the separate window to read:
    ** marked changed, the lock-out's preservation writes it. */
    if (!Kel_Tfile_Exists(k.file_kind, ps))
        if (int *saved = k.saved(sc)) *saved = 0;
    KelT_Textlist *err_msgs = nullptr;
    if (k.lockout(sc, &err_msgs) == -1) {
        if (err_msgs) {
            pj_command_errors_notify(err_msgs);
            Kel_Textlist_Destroy(err_msgs);
        }
        Hux_Msg(1, "Cannot open advanced editor.", "", "");
        return;
    }
    /* A window that does not open leaves the model released: the
    ** project's getter reads it back on its next call. */
    Hux_Env_Open_From_Name(k.tool_type, nullptr, ps);
}

} // namespace

extern "C" void pj_command_choose_results_advanced(void) {
    KEL_FN("pj_command_choose_results_advanced");
    advanced_open(kProbeEditor);
}

extern "C" void pj_command_view_results_advanced(void) {
    KEL_FN("pj_command_view_results_advanced");
    advanced_open(kAnalysisEditor);
}

extern "C" void pj_command_sim_advanced(void) {
    KEL_FN("pj_command_sim_advanced");
    advanced_open(kSimulationEditor);
}

/* ========================================================================
** Covers of the host's generic commands
*/
extern "C" void pj_command_cover_simlog(void) {
    KEL_FN("pj_command_cover_simlog");
    pj_tool_project_current_simset_log_display(nullptr);
}

/* The menu's Save saves at once; the shortcut's Save and Load are offered
** to the focused dialog first. */
EDS_COVER(pj_command_cover_save, nullptr, pj_command_project_save)
EDS_COVER(pj_command_shortcut_cover_save, hux_dbox_save, pj_command_project_save)
EDS_COVER(pj_command_cover_load, hux_dbox_load, pj_command_project_open)
EDS_COVER(pj_command_cover_new, nullptr, Hux_Toolop_New_Mdl)
EDS_COVER(pj_command_cover_open, nullptr, Hux_Toolop_Open_Mdl)
