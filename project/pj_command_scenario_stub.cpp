/*
** Stand-in for the new and duplicate scenario request until its prompt is
** built: the request takes the name it would propose (the project's next
** free scenario name built on the current scenario's, or on "scenario")
** without asking, and adds the new or duplicated scenario as the request
** would once the name is accepted.  A new project keeps its temporary name
** and project file, never saved.  This file is replaced whole by the
** request's sources.
*/
#include "pj_int.h"

#include <cstring>

namespace {
int requests = 0;
}

extern "C" void pj_command_scenario_new_or_dup(PjT_Scenario *original_sc_ptr, int ask_project_name,
                                               int ask_scenario_name) {
    KEL_FN("pj_command_scenario_new_or_dup");
    (void)ask_scenario_name;
    PjT_Project *p = pj_tool_global_project_get();
    if (!p || Kel_Pref_Bool("NtE_Readonly")) return;
    requests++;
    PjT_Scenario *current = pj_project_current_scenario_get(p);
    const char *base =
        !current || std::strcmp(current->name, "unnamed") == 0 ? "scenario" : current->name;
    char name[PJC_NAME_SIZE];
    if (pj_project_scenario_name_next(p, base, name) != 1) return;
    PjT_Scenario *sc = pj_scenario_create(name);
    if (!sc) return;
    if (ask_project_name) {
        pj_project_never_saved_set(p, 1);
        pj_project_write_file(p);
    }
    if (pj_project_scenario_append(p, sc) != 1) {
        pj_scenario_destroy(sc);
        return;
    }
    if (original_sc_ptr) {
        pj_tool_scenario_duplicate(original_sc_ptr, sc, 0);
        pj_tool_scenario_existing_start(sc);
    } else {
        pj_tool_scenario_new_start(sc);
    }
}

extern "C" int pj_command_scenario_request_count(void) { return requests; }
