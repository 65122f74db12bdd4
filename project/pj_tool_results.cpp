/*
** This is the implementation of the registration of a scenario's result
** files with its analysis configuration: the sets "this", "Scenario" and
** "SelectedScenario" that the result chooser offers.  The results files
** of this system carry no growth study record yet, so no scenario's file
** reads as collated and no "Period" sets are registered.
*/
#include "pj_int.h"

#include "an_int.h"

extern "C" void pj_tool_scenario_results_register(PjT_Scenario *sc_ptr) {
    KEL_FN("pj_tool_scenario_results_register");
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    if (!st || !st->analysis_env) return;
    AnT_Model *model = st->analysis_env;
    char ps[PJC_NAME_SIZE];
    pj_tool_scenario_ps_name(sc_ptr, ps);
    an_model_ov_file_name_set(model, ps);
    PjT_Project *p = pj_scenario_project_get(sc_ptr);
    KelT_Textlist *files = pj_project_scenario_file_names_get(p);
    KelT_Textlist *names = pj_project_scenario_names_get(p);
    if (!files || !names) {
        Kel_Textlist_Destroy(files);
        Kel_Textlist_Destroy(names);
        return;
    }
    int index = pj_project_scenario_index_get(p, sc_ptr);
    for (int i = 0; i < Kel_Textlist_Count(files);) {
        if (Kel_Tfile_Exists(29, Kel_Textlist_Line_Get(files, i))) {
            i++;
            continue;
        }
        Kel_Textlist_Delete_Position(files, i);
        Kel_Textlist_Delete_Position(names, i);
        if (i < index) index--;
        else if (i == index) index = -2; /* its own entry is gone */
    }
    if (index < 0 || index >= Kel_Textlist_Count(files)) index = Kel_Textlist_Count(files);
    an_model_file_sets_clear(model);
    KelT_Textlist *this_file = Kel_Textlist_Create(), *this_name = Kel_Textlist_Create();
    if (this_file && this_name) {
        Kel_Textlist_Append(this_file, ps);
        Kel_Textlist_Append(this_name, pj_scenario_name_get(sc_ptr));
        an_model_file_set_register(model, "this", "This Scenario", this_file, this_name, -1);
    }
    Kel_Textlist_Destroy(this_file);
    Kel_Textlist_Destroy(this_name);
    if (Kel_Textlist_Count(files) > 1) {
        an_model_file_set_register(model, "Scenario", "All Scenarios", files, names, -1);
        an_model_file_set_register(model, "SelectedScenario", "Select Scenarios", files, names,
                                   index);
    }
    Kel_Textlist_Destroy(files);
    Kel_Textlist_Destroy(names);
}
