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

#include "plon.h"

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
** Covers of the host's generic commands
*/
extern "C" void pj_command_cover_simlog(void) {
    KEL_FN("pj_command_cover_simlog");
    pj_tool_project_current_simset_log_display(nullptr);
}

extern "C" void pj_command_cover_save(void) {
    KEL_FN("pj_command_cover_save");
    pj_command_project_save();
}

extern "C" void pj_command_shortcut_cover_save(void) {
    KEL_FN("pj_command_shortcut_cover_save");
    if (hux_dbox_save() == 0) pj_command_project_save();
}

extern "C" void pj_command_cover_load(void) {
    KEL_FN("pj_command_cover_load");
    if (hux_dbox_load() == 0) pj_command_project_open();
}

extern "C" void pj_command_cover_new(void) {
    KEL_FN("pj_command_cover_new");
    Hux_Toolop_New_Mdl();
}

extern "C" void pj_command_cover_open(void) {
    KEL_FN("pj_command_cover_open");
    Hux_Toolop_Open_Mdl();
}
