/*
** A project window as the host makes one: its toolkit window with the
** project kind's menu bar headers, an allocated, installed and initialised
** project tool environment over the real network, probe and simulation
** sequence editors, and helpers that write a project's files.
*/
#ifndef PJ_WINDOW_FIXTURE_H
#define PJ_WINDOW_FIXTURE_H

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "nme_testkit_net.h"
#include "an_int.h"
#include "pj_fixture.h"

namespace pjt {

class Window : public Dirs {
protected:
    PjT_Tool_Env_State *env = nullptr;
    int window = -1;

    void SetUp() override {
        Dirs::SetUp();
        Kel_Pref_Reset_Defaults();
        KelX_Tfile_Session_New();
        window = Hux_Window_Open("project 1");
        ASSERT_GT(window, 0);
        ASSERT_EQ(Hux_Window_Select(window), 1);
        HuxT_Mb *bar = Hux_Mb_Active_Bar_Get();
        for (const char *h : {"File", "Edit", "Scenarios", "Help"}) Hux_Mb_Bar_Header_Add(bar, h);
        window_env_open();
    }
    /* The project tool environment of the window, made and installed. */
    void window_env_open() {
        env = pj_tool_alloc_env();
        ASSERT_NE(env, nullptr);
        pj_tool_install_env(env);
        ASSERT_EQ(pj_tool_init_env(env), 1);
    }
    /* The window closed with its project and opened again empty. */
    void window_env_reopen() {
        if (env) pj_tool_close_env(env);
        env = nullptr;
        window_env_open();
    }
    void TearDown() override {
        if (env) pj_tool_close_env(env);
        env = nullptr;
        Kel_Pref_Reset_Defaults();
        Dirs::TearDown();
        if (!sys.empty()) {
            Kel_Process_Wait_All();
            KelX_Sys_Dir_Set(nullptr);
        }
    }
    /* A program the runs start: a script in the bin folder of a system
    ** directory of the test's own. */
    std::string sys;
    void script(const char *name, const std::string &body) {
        if (sys.empty()) {
            sys = temp_.file("sys");
            std::filesystem::create_directories(sys + "/bin");
            KelX_Sys_Dir_Set(sys.c_str());
        }
        std::string path = sys + "/bin/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
    }
    PjT_Project *project() { return env->project; }
    PjT_Scenario *scenario(const char *name) { return pj_project_scenario_find(project(), name); }
    PjT_Tool_Scenario_State *state(const char *name) { return pj_tool_scenario_state(scenario(name)); }
    /* A project file of the scenarios, in order, the first current. */
    void project_file(const char *name, std::vector<const char *> scenarios) {
        PjT_Project *p = pj_project_create(name);
        for (const char *s : scenarios) pj_project_scenario_append(p, pj_scenario_create(s));
        if (!scenarios.empty()) pj_project_current_scenario_set(p, pj_project_scenario_get_at(p, 0));
        ASSERT_EQ(pj_project_save(p, 0), 1);
        pj_project_destroy(p);
    }
    /* The project "P" of the scenarios, each with a network of one node,
    ** opened without the new scenario prompt and the startup wizard. */
    void project_open(std::vector<const char *> scenarios) {
        Kel_Pref_Bool_Set("ZorE_Use_Scenario_Prompt", 0);
        Kel_Pref_Bool_Set("ZorE_Use_Startup_Wizard", 0);
        project_file("P", scenarios);
        for (const char *s : scenarios) network_file(std::string("P-") + s, "na");
        ASSERT_EQ(pj_tool_open("P"), 1);
    }
    /* The project "P" of the one scenario "a" opened: its network and the
    ** network's node "na". */
    void network_open(NtT_Model *&net, NtT_Site *&na) {
        project_open({"a"});
        net = pj_tool_global_network_model_get();
        ASSERT_NE(net, nullptr);
        na = nt_objbase_site_by_name(net, 0, "na");
        ASSERT_NE(na, nullptr);
    }
    /* A network model file of one node. */
    void network_file(const std::string &name, const char *node = "n1") {
        NtT_Model m{};
        ASSERT_EQ(nt_model_init(&m), 1);
        ASSERT_EQ(nt_model_top_subnet_add(&m), 1);
        std::snprintf(m.name, sizeof m.name, "%s", name.c_str());
        ASSERT_NE(tk::add_site(&m, NtC_Site_Fixed_Node, node), nullptr);
        ASSERT_EQ(nt_model_write_file(&m), 1);
        nt_model_free(&m);
    }
    /* An analysis configuration file (kind 32) of one panel per title,
    ** each of one graph holding one statistic of two values. */
    void analysis_file(const std::string &name, std::vector<const char *> titles) {
        AnT_Model config{};
        AnT_Model *m = &config;
        an_model_init(m);
        for (const char *t : titles) {
            AnT_Panel *p = an_panel_create();
            AnT_Vector *v = an_vector_create();
            ASSERT_EQ(Ve_Alloc_Entries(&v->data, 2), 1);
            v->data.ordinates[0] = 1;
            v->data.ordinates[1] = 2;
            Kel_Str_Dyn_Replace(&v->full_name, t);
            Kel_Str_Dyn_Replace(&p->title, t);
            p->show_title = 1;
            p->stored_rect = {10, 10, 300, 200};
            Kel_Ll_Append_Tail(an_panel_zone(p, 0)->vectors, v);
            Kel_Ll_Append_Tail(m->panels, p);
        }
        EXPECT_EQ(an_model_disk_store(m, name.c_str()), 1);
        an_model_release(m);
    }
    /* The names of the sites of a network model. */
    std::vector<std::string> site_names(NtT_Model *m) {
        std::vector<std::string> names;
        for (int i = 1; m && i < Kel_Ll_Count(m->site_list); i++) {
            auto *s = static_cast<NtT_Site *>(Kel_Ll_Position_N(m->site_list, i));
            char name[OBJC_TEXT_SIZE] = "";
            if (obj_attr_get(nullptr, s->attr_obj, "name", name) == 1) names.emplace_back(name);
        }
        return names;
    }
    std::vector<std::string> log() const { return log_lines(); }
};

} // namespace pjt

#endif /* PJ_WINDOW_FIXTURE_H */
