/*
** A tiny project editor for the tests of the host's project kind: the
** entry points in the project editor's own shapes (its init takes the
** environment, a model opens through pj_tool_open, a new one starts with
** pj_tool_new, the quit check is pj_tool_saved_is, save, backup and unlock
** take the environment), a Scenarios menu it fills, and session log lines.
** Every call shows a message, so the tests read what the host did.
*/
#include "hux.h"
#include "kel.h"

#include <cstdio>
#include <cstring>
#include <string>

extern "C" {

typedef struct PjT_Tool_Env_State {
    void *project;
    char name[128];
    int saved;
} PjT_Tool_Env_State;

static PjT_Tool_Env_State *installed = nullptr;

static void say(const std::string &text) { Hux_Msg(1, text.c_str(), nullptr, nullptr); }

PjT_Tool_Env_State *pj_tool_alloc_env(void) {
    auto *env = static_cast<PjT_Tool_Env_State *>(Kel_Alloc_Memory(sizeof(PjT_Tool_Env_State)));
    if (env) env->saved = 1;
    return env;
}

void pj_tool_install_env(PjT_Tool_Env_State *env) { installed = env; }

int pj_tool_init_env(PjT_Tool_Env_State *env) {
    say(env == installed ? "init with the installed environment" : "init with another");
    return env == installed ? 1 : -1;
}

static void scenario_chosen(HuxT_Mb_Item *item) {
    say(std::string("chose scenario ") + Hux_Mb_Menu_Item_Name_Get(item));
}

static void scenarios_fill(HuxT_Mb_Header *header) {
    while (Hux_Mb_Menu_Header_Item_Count(header) > 0)
        Hux_Mb_Menu_Item_Destroy(Hux_Mb_Menu_Header_Position_N(header, 0));
    for (const char *name : {"a", "b", "a"}) {
        HuxT_Mb_Item *item = Hux_Mb_Menu_Item_Create();
        Hux_Mb_Menu_Item_Name_Set(item, name);
        Hux_Mb_Menu_Item_Active_Procedure_Set(item, scenario_chosen);
        Hux_Mb_Menu_Item_Insert(header, item, -1);
    }
}

static void menus_hook(void) {
    HuxT_Mb *bar = Hux_Mb_Active_Bar_Get();
    for (int n = 0; n < Hux_Mb_Bar_Header_Count(bar); n++) {
        HuxT_Mb_Header *h = Hux_Mb_Bar_Header_Position_N(bar, n);
        if (std::strcmp(Hux_Mb_Menu_Header_Title_Get(h), "Scenarios") == 0)
            Hux_Mb_Menu_Header_Procedure_Set(h, scenarios_fill);
    }
}

int pj_tool_open(const char *name) {
    std::snprintf(installed->name, sizeof installed->name, "%s", name);
    Hux_Set_Tool_Filename((std::string(name) + "-a").c_str());
    menus_hook();
    Kel_Session_Log_Write((std::string("STARTED OPENING PROJECT: ") + name + "\n\tFOR A TEST").c_str(),
                          0);
    say(std::string("open ") + name);
    return 1;
}

int pj_tool_new(void) {
    std::snprintf(installed->name, sizeof installed->name, "project1");
    Hux_Set_Tool_Filename("project1-scenario1");
    menus_hook();
    say("new project");
    return 1;
}

void pj_tool_close_env(PjT_Tool_Env_State *env) {
    if (installed == env) installed = nullptr;
    Kel_Free_Memory(env);
}

int pj_tool_saved_is(void) { return installed && installed->saved ? 1 : 0; }

int pj_tool_save(PjT_Tool_Env_State *env, const char *name) {
    say(std::string("save ") + env->name + (name ? std::string(" as ") + name : ""));
    env->saved = 1;
    return name && std::strcmp(name, "fail") == 0 ? -1 : 1;
}

void pj_tool_backup(PjT_Tool_Env_State *env) { say(std::string("backup ") + env->name); }
void pj_tool_unlock(PjT_Tool_Env_State *env) { say(std::string("unlock ") + env->name); }

void pj_tool_unsave(void) {
    if (installed) installed->saved = 0;
}

} /* extern "C" */
