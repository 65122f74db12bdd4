/*
** This is the implementation of scenario switching in a project window:
** the making of a scenario's state on first use, the lazy opening of its
** models with its environments installed for the caller, making a
** scenario current with its own canvas view, starting a new or an
** existing scenario, the host's Scenarios menu, and opening and closing
** project windows through the host.
*/
#include "pj_int.h"

#include <cstring>

#include "an_int.h"
#include "zor.h"

// Gives the scenario a state on first use, installs its environments and opens the model files
// that open_flags asks for. Returns -1 with no scenario, no project or no state. 1 says that the
// state exists, not that each file opened. With leave_installed set, the scenario's environments
// stay installed while PjI_Tool_Scenario_State_Ptr still names the former one, so the caller must
// then move that pointer, as pj_tool_scenario_set does.
extern "C" int pj_tool_scenario_open(PjT_Scenario *sc_ptr, unsigned open_flags,
                                     int leave_installed) {
    KEL_FN("pj_tool_scenario_open");
    /* A scenario of no project has no files to open. */
    if (!sc_ptr || !pj_scenario_project_get(sc_ptr)) return -1;
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    if (st && st != PjI_Tool_Scenario_State_Ptr) pj_tool_scenario_state_install(st);
    // View -1 marks a scenario not shown yet. The install must come before the init, because the
    // probe, simulation and network init calls take no argument and work on the installed
    // environments.
    if (!st) {
        st = pj_tool_scenario_state_create(-1);
        if (!st) return -1;
        pj_scenario_model_state_set(sc_ptr, st);
        pj_tool_scenario_state_install(st);
        pj_tool_scenario_state_init(st);
    }
    if (open_flags) pj_tool_scenario_model_files_open(sc_ptr, open_flags);
    /* The window's current scenario stays installed for the caller. */
    if (!leave_installed && st != PjI_Tool_Scenario_State_Ptr && PjI_Tool_Scenario_State_Ptr)
        pj_tool_scenario_state_install(PjI_Tool_Scenario_State_Ptr);
    return 1;
}

// Makes a scenario of the window's own project current; one of another project gets -1 and changes
// nothing. The environment's scenario_state and the global pointer move together:
// pj_tool_install_env later copies the first into the second.
extern "C" int pj_tool_scenario_set(PjT_Scenario *sc_ptr, int is_new) {
    KEL_FN("pj_tool_scenario_set");
    PjT_Tool_Env_State *env = PjI_Tool_Env_State_Ptr;
    if (!env || !sc_ptr || pj_scenario_project_get(sc_ptr) != env->project) return -1;
    // The 1 keeps the new environments installed; with 0 the former scenario's would come back
    // just before the pointers move.
    if (pj_tool_scenario_open(sc_ptr, PJC_OPEN_ALL, 1) != 1) return -1;
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    if (!st) return -1;
    pj_project_current_scenario_set(env->project, sc_ptr);
    env->scenario_state = st;
    PjI_Tool_Scenario_State_Ptr = st;
    // Only a state made by pj_tool_scenario_open starts at -1. The window's first state was made
    // with the view active at that time, so it takes the else branch.
    if (st->view < 0) {
        st->view = Hux_Sensarea_View_New();
        Hux_Sensarea_View_Active_Set(st->view, 2, 0);
        char ps[PJC_NAME_SIZE];
        pj_tool_scenario_ps_name(sc_ptr, ps);
        nt_subnet_install(-1);
        Hux_Set_Tool_Filename(ps);
        // Only a new scenario with the wizard switched on goes to the wizard, and drawing is left
        // off for it. The other branch ends with drawing on.
        if (is_new && ZorE_Use_Startup_Wizard) {
            nt_env_draw_state_set(st->network_env, 0);
            Hux_Reset();
            Nt_Swiz_Start();
        } else {
            nt_env_draw_state_set(st->network_env, 0);
            nt_env_draw_state_set(st->network_env, 1);
            an_model_show_panels();
        }
    } else {
        Hux_Sensarea_View_Active_Set(st->view, 2, 1);
        nt_env_draw_state_set(st->network_env, 1);
    }
    return 1;
}

extern "C" int pj_tool_scenario_new_start(PjT_Scenario *sc_ptr) {
    KEL_FN("pj_tool_scenario_new_start");
    if (pj_tool_scenario_set(sc_ptr, 1) != 1) return -1;
    /* The untouched placeholder of a new project goes once a real scenario
    ** is made. */
    PjT_Project *p = pj_tool_global_project_get();
    // One placeholder at most is deleted, and the loop ends there since the removal changes the
    // count and the positions. With "unnamed" and "s1", starting "s1" deletes index 0. The new
    // scenario is exempt even when it is itself called "unnamed". The switch above came first, so
    // the window no longer holds the placeholder's state when that is freed.
    for (int i = 0; i < pj_project_scenario_count_get(p); i++) {
        PjT_Scenario *sc = pj_project_scenario_get_at(p, i);
        if (sc != sc_ptr && std::strcmp(sc->name, "unnamed") == 0 &&
            pj_tool_scenario_saved_is(sc)) {
            pj_tool_scenario_delete(sc);
            break;
        }
    }
    return 1;
}

extern "C" int pj_tool_scenario_existing_start(PjT_Scenario *sc_ptr) {
    return pj_tool_scenario_set(sc_ptr, 0);
}

/* ========================================================================
** The Scenarios menu
*/

extern "C" void pj_tool_scenarios_menu_fill(HuxT_Mb_Header *menu_header) {
    KEL_FN("pj_tool_scenarios_menu_fill");
    if (!menu_header) return;
    // Goes from the last item to the first so that a removal doesn't shift the positions still to
    // visit. Scenario items are known by their procedure, so the host's own items stay.
    for (int n = Hux_Mb_Menu_Header_Item_Count(menu_header) - 1; n >= 0; n--) {
        HuxT_Mb_Item *item = Hux_Mb_Menu_Header_Position_N(menu_header, n);
        if (Hux_Mb_Menu_Item_Active_Procedure_Get(item) == pj_tool_scenarios_menu_choose) {
            Hux_Mb_Menu_Item_Remove(item);
            Hux_Mb_Menu_Item_Destroy(item);
        }
    }
    // A separator is added only after a last item that isn't one, so refilling doesn't pile them
    // up: Open, separator, A, B shrinks to Open, separator, and the new scenario items follow
    // directly.
    int count = Hux_Mb_Menu_Header_Item_Count(menu_header);
    if (count > 0 &&
        !Hux_Mb_Menu_Item_Is_Separator(Hux_Mb_Menu_Header_Position_N(menu_header, count - 1)))
        Hux_Mb_Separator_Insert(menu_header, -1);
    PjT_Project *p = pj_tool_global_project_get();
    for (int i = 0; i < pj_project_scenario_count_get(p); i++) {
        HuxT_Mb_Item *item = Hux_Mb_Menu_Item_Create();
        if (!item) return;
        Hux_Mb_Menu_Item_Name_Set(item, pj_project_scenario_get_at(p, i)->name);
        Hux_Mb_Menu_Item_Active_Procedure_Set(item, pj_tool_scenarios_menu_choose);
        Hux_Mb_Menu_Item_Insert(menu_header, item, -1);
    }
}

// Turns the picked item back into a project index by counting the scenario items before it, so
// equal names do no harm. In New, separator, A, B, C, picking C gives before = 2, the third
// scenario. This relies on the menu being filled in project order.
extern "C" void pj_tool_scenarios_menu_choose(HuxT_Mb_Item *menu_item) {
    KEL_FN("pj_tool_scenarios_menu_choose");
    HuxT_Mb_Header *header = Hux_Mb_Header_Get(menu_item);
    int before = 0;
    bool found = false;
    for (int n = 0; header && n < Hux_Mb_Menu_Header_Item_Count(header); n++) {
        HuxT_Mb_Item *item = Hux_Mb_Menu_Header_Position_N(header, n);
        if (item == menu_item) {
            found = true;
            break;
        }
        if (Hux_Mb_Menu_Item_Active_Procedure_Get(item) == pj_tool_scenarios_menu_choose) before++;
    }
    if (!found) return;
    PjT_Project *p = pj_tool_global_project_get();
    // A menu filled before scenarios were removed can give an index past the end; such a pick is
    // ignored.
    if (p && before < pj_project_scenario_count_get(p))
        pj_tool_scenario_existing_start(pj_project_scenario_get_at(p, before));
}

/* ========================================================================
** Project windows
*/

extern "C" void pj_tool_project_open(const char *project_name) {
    KEL_FN("pj_tool_project_open");
    ZorT_Env *opened = nullptr;
    if (Hux_Env_Open_From_Name("project", &opened, project_name) != 1)
        Hux_Tfile_Status_Report("Project", project_name);
}

extern "C" void pj_tool_project_close(void) {
    KEL_FN("pj_tool_project_close");
    Zor_Close_Environment();
    zor_quit_continue();
}
