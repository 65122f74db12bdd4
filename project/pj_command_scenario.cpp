/*
** This is the implementation of the request that adds a scenario to the
** open project by name: New Scenario, Duplicate Scenario, the naming of a
** new project with its first scenario, and the command packet's new
** scenario.  It proposes the project's next free scenario name, asks for
** the names in one prompt when told to, checks them, asks before a
** scenario of the same name is overwritten, and makes the new scenario
** the one the window shows.
*/
#include "pj_int.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

/* One request, from its start to the scenario made, the overwrite
** refused or the prompt abandoned. */
typedef struct PjT_Command_New_Scenario_State {
    PjT_Scenario *new_scenario;      /* named and appended on success */
    PjT_Scenario *existing_scenario; /* the one of that name, while the question is up */
    PjT_Scenario *source_scenario;   /* the one duplicated, or null */
    int copy_results;                /* 0: a duplicate gets the models, not the results */
    HuxT_Dbox *prompt;               /* null without a prompt, or once it is not the request's */
    PjT_Tool_Env_State *window;      /* the project window asked for (ours) */
} PjT_Command_New_Scenario_State;

namespace {

/* The requests whose prompt is up, so that their window's close takes
** them down with it. */
std::vector<PjT_Command_New_Scenario_State *> &prompted() {
    static std::vector<PjT_Command_New_Scenario_State *> list;
    return list;
}

/* The request no longer has a prompt of its own (it went, or the
** overwrite confirmation holds the request now). */
void prompt_disown(PjT_Command_New_Scenario_State *st) {
    if (!st->prompt) return;
    Hux_Dbox_State_Set(st->prompt, nullptr);
    st->prompt = nullptr;
    auto &list = prompted();
    list.erase(std::remove(list.begin(), list.end(), st), list.end());
}

void state_free(PjT_Command_New_Scenario_State *st) {
    if (!st) return;
    prompt_disown(st);
    pj_scenario_destroy(st->new_scenario); /* null once the project owns it */
    Kel_Free_Memory(st);
}

/* A prompt that goes while it still holds its request (its window
** closed, the toolkit reset) ends the request. */
int prompt_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    if (auto *st = static_cast<PjT_Command_New_Scenario_State *>(Hux_Dbox_State_Get(dbox)))
        state_free(st);
    return 1;
}

void message(int level, const std::string &line1, const char *line2 = "") {
    Hux_Msg(level, line1.c_str(), line2, "");
}

/* Adds the scenario and makes it the window's: a copy of the source's
** models, or a new scenario (which may start the startup wizard). */
void scenario_create(PjT_Command_New_Scenario_State *st) {
    PjT_Project *p = pj_tool_global_project_get();
    if (!p || pj_project_scenario_append(p, st->new_scenario) != 1) return;
    PjT_Scenario *sc = st->new_scenario;
    st->new_scenario = nullptr;
    if (st->source_scenario) {
        pj_tool_scenario_duplicate(st->source_scenario, sc, st->copy_results);
        pj_tool_scenario_existing_start(sc);
    } else {
        pj_tool_scenario_new_start(sc);
    }
}

/* The scenario the window showed before, shown again. */
void current_again() {
    if (PjT_Scenario *sc = pj_tool_global_scenario_get()) pj_tool_scenario_existing_start(sc);
}

} // namespace

extern "C" void pj_command_scenario_new(void) {
    if (pj_tool_global_project_get()) pj_command_scenario_new_or_dup(nullptr, 0, 1);
}

extern "C" void pj_command_scenario_duplicate(void) {
    if (pj_tool_global_project_get())
        pj_command_scenario_new_or_dup(pj_tool_global_scenario_get(), 0, 1);
}

extern "C" void pj_command_scenario_new_or_dup(PjT_Scenario *original_sc_ptr, int ask_project_name,
                                               int ask_scenario_name) {
    KEL_FN("pj_command_scenario_new_or_dup");
    PjT_Project *p = pj_tool_global_project_get();
    if (!p || Kel_Pref_Bool("NtE_Readonly")) return;
    auto *st = static_cast<PjT_Command_New_Scenario_State *>(
        Kel_Alloc_Memory(sizeof(PjT_Command_New_Scenario_State)));
    if (!st) return;
    st->new_scenario = pj_scenario_create(nullptr);
    st->source_scenario = original_sc_ptr;
    if (!st->new_scenario) {
        state_free(st);
        return;
    }
    HuxT_Point corner{0, 0};
    Hux_Sector_Corner(&corner);
    PjT_Scenario *current = pj_project_current_scenario_get(p);
    const char *base =
        !current || std::strcmp(current->name, "unnamed") == 0 ? "scenario" : current->name;
    char proposed[PJC_NAME_SIZE] = "";
    if (pj_project_scenario_name_next(p, base, proposed) != 1)
        std::snprintf(proposed, sizeof proposed, "%s", base);
    KelT_Textlist *values = Kel_Textlist_Create();
    if (!values) {
        state_free(st);
        return;
    }
    if (ask_scenario_name) {
        KelT_Textlist *labels = Kel_Textlist_Create();
        if (ask_project_name) {
            Kel_Textlist_Append(labels, "Project Name:");
            Kel_Textlist_Append(values, pj_project_name_get(p));
        }
        Kel_Textlist_Append(labels, "Scenario Name:");
        Kel_Textlist_Append(values, proposed);
        st->prompt = labels ? Hux_Prompt_Dbox_Multi_Open("Enter Name", labels, &corner, values,
                                                         pj_command_scenario_new_select,
                                                         pj_command_scenario_new_abort, 1, st, 5)
                            : nullptr;
        Kel_Textlist_Destroy(labels);
        if (st->prompt) {
            st->window = PjI_Tool_Env_State_Ptr;
            Hux_Dbox_State_Set(st->prompt, st);
            Hux_Dbox_Action_Set(st->prompt, 6, prompt_destroy);
            prompted().push_back(st);
        } else {
            state_free(st);
        }
    } else {
        Kel_Textlist_Append(values, proposed);
        /* No prompt keeps a refused request: it ends without a scenario. */
        if (pj_command_scenario_new_select(values, st) == 0) state_free(st);
    }
    Kel_Textlist_Destroy(values);
}

extern "C" int pj_command_scenario_new_select(KelT_Textlist *values, void *state) {
    KEL_FN("pj_command_scenario_new_select");
    auto *st = static_cast<PjT_Command_New_Scenario_State *>(state);
    PjT_Project *p = pj_tool_global_project_get();
    const int count = Kel_Textlist_Count(values);
    if (!st || !p || count < 1) return 0;
    const std::string scenario = Kel_Textlist_Line_Get(values, count == 1 ? 0 : 1);
    if (!pj_command_scenario_name_valid(scenario.c_str())) {
        message(1, "Invalid scenario name: (" + scenario + ").");
        return 0;
    }
    if (st->source_scenario && strcasecmp(scenario.c_str(), st->source_scenario->name) == 0) {
        message(1, "Cannot duplicate scenario to the same name.");
        return 0;
    }
    if (count > 1) {
        const std::string project = Kel_Textlist_Line_Get(values, 0);
        if (!pj_command_project_name_valid(project.c_str())) {
            message(1, "Invalid project name: (" + project + ").");
            return 0;
        }
        /* The name given before, kept when a scenario name was refused
        ** after it, is the project's own, no other's. */
        if (project != pj_project_name_get(p) &&
            Kel_Tfile_Exists(PJC_PROJECT_FILE_KIND, project.c_str())) {
            /* Two lines: the toolkit shows as many as it is told. */
            message(2, "Existing project name: (" + project + ").",
                    "Use temporary name until your first save.");
            return 0;
        }
        pj_project_name_set(p, project.c_str());
        pj_project_write_file(p);
        pj_project_never_saved_set(p, 1);
    }
    pj_scenario_name_set(st->new_scenario, scenario.c_str());
    if (PjT_Scenario *existing = pj_project_scenario_find(p, scenario.c_str())) {
        st->existing_scenario = existing;
        Kel_Ring(1);
        HuxT_Point corner{0, 0};
        Hux_Sector_Corner(&corner);
        std::string question = "Scenario (" + scenario + ") already exists in project.  Overwrite?";
        prompt_disown(st); /* the prompt goes; the question holds the request */
        Hux_Confirm_Dbox_Open(&corner, question.c_str(), pj_command_scenario_new_overwrite,
                              pj_command_scenario_new_overwrite_abort, st);
        return 2;
    }
    if (pj_files_scenario_exists(p, scenario.c_str())) {
        message(2, "Conflicting scenario name: (" + scenario + ").",
                "Possible interference from another process editing this project.");
        return 0;
    }
    if (HuxT_Dbox *prompt = st->prompt) {
        prompt_disown(st);
        Hux_Dbox_Destroy(prompt);
    }
    scenario_create(st);
    state_free(st);
    return 1;
}

extern "C" int pj_command_scenario_new_abort(KelT_Textlist *values, void *state) {
    KEL_FN("pj_command_scenario_new_abort");
    auto *st = static_cast<PjT_Command_New_Scenario_State *>(state);
    if (Kel_Textlist_Count(values) > 1) {
        /* The new project was being named: its window goes. */
        state_free(st);
        pj_tool_project_close();
        return 1;
    }
    current_again();
    state_free(st);
    return 2;
}

extern "C" void pj_command_scenario_new_overwrite(void *state) {
    KEL_FN("pj_command_scenario_new_overwrite");
    auto *st = static_cast<PjT_Command_New_Scenario_State *>(state);
    PjT_Project *p = pj_tool_global_project_get();
    if (!st) return;
    if (p && st->existing_scenario) {
        const std::string name = st->existing_scenario->name;
        pj_tool_scenario_delete(st->existing_scenario);
        st->existing_scenario = nullptr;
        pj_tool_scenario_files_overwrite(p, name.c_str());
        scenario_create(st);
    }
    state_free(st);
}

extern "C" void pj_command_scenario_requests_close(PjT_Tool_Env_State *window) {
    std::vector<PjT_Command_New_Scenario_State *> of_window;
    for (PjT_Command_New_Scenario_State *st : prompted())
        if (st->window == window) of_window.push_back(st);
    for (PjT_Command_New_Scenario_State *st : of_window) Hux_Dbox_Destroy(st->prompt);
}

extern "C" void pj_command_scenario_new_overwrite_abort(void *state) {
    KEL_FN("pj_command_scenario_new_overwrite_abort");
    current_again();
    state_free(static_cast<PjT_Command_New_Scenario_State *>(state));
}
