/*
** Benchmarks of a project window at scale: a project of n scenarios whose
** current scenario's network holds 10,000 nodes, opened; a switch back to
** a scenario already shown; a save in place of the one changed scenario,
** at 10 and at 1,000 scenarios (the time must not follow the others); a
** growth study's run copies added to an execution sequence (linear in
** the runs); Save As of a project of 1,000 scenarios of four model files
** each against a plain loop copying the same files; the Delete Projects
** menu over 1,000 projects; Manage Scenarios over 1,000 scenarios: its
** opening, every cell's display, an OK reversing the order against a
** plain loop of the same moves, and OKs renaming every scenario (names
** new, or exchanged in pairs) against a plain loop moving the same files;
** the result file sets of a project of 1,000 scenarios registered against
** a plain loop testing the files; the names of 100,000 selected nodes; the
** empty-space menu over 100,000 probes; a rename followed by 100,000
** probes against a plain loop reading their object names; Import of every
** scenario of a project of n scenarios into one of n, against a plain
** loop copying the same files; the Import table's rows shown over n files
** of a kind; the whole project's model-access code at 250 and 1,000
** scenarios; 100 alias sets of 10,000 aliases merged into the project
** against reading the same files.
** Run in a Release build:
**
**   build/bin/nme_bench_project
*/
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "attr_objtab.h"
#include "hux_driver.h"
#include "nme_testkit.h"
#include "nme_testkit_net.h"
#include "an_int.h"
#include "dro.h"
#include "pj_int.h"
#include "zor.h"

namespace {

constexpr int kNodes = 10000;

/* A project window over model and administration directories of its own:
** the project "campus" of n scenarios, the first two with networks of
** kNodes nodes each. */
struct Window {
    tk::Temp_Dir temp{"bench_project"};
    std::string models = temp.file("models"), admin = temp.file("admin");
    const char *saved_admin = KelE_Env_Admin_Dir;
    PjT_Tool_Env_State *env = nullptr;

    explicit Window(int scenarios) {
        mkdir(models.c_str(), 0755);
        mkdir(admin.c_str(), 0755);
        const char *dirs[] = {models.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        KelE_Env_Admin_Dir = admin.c_str();
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        hux::driver::reset();
        KelX_Error_Echo_Set(0);
        KelX_Tfile_Locks_Clear();
        Kel_Pref_Reset_Defaults();
        Kel_Pref_Bool_Set("ZorE_Use_Scenario_Prompt", 0);
        Kel_Pref_Bool_Set("ZorE_Use_Startup_Wizard", 0);
        KelX_Tfile_Session_New();

        PjT_Project *p = pj_project_create("campus");
        for (int i = 0; i < scenarios; i++)
            pj_project_scenario_append(p, pj_scenario_create(("s" + std::to_string(i)).c_str()));
        pj_project_current_scenario_set(p, pj_project_scenario_get_at(p, 0));
        pj_project_save(p, 0);
        pj_project_destroy(p);
        network_write("campus-s0");
        network_write("campus-s1");
        analysis_write("campus-s0");
        analysis_write("campus-s1");

        Hux_Window_Select(Hux_Window_Open("campus"));
        Hux_Mb_Bar_Header_Add(Hux_Mb_Active_Bar_Get(), "Scenarios");
        env = pj_tool_alloc_env();
        pj_tool_install_env(env);
        pj_tool_init_env(env);
    }
    ~Window() {
        pj_tool_close_env(env);
        hux::driver::reset();
        KelX_Tfile_Locks_Clear();
        KelE_Env_Admin_Dir = saved_admin;
        Kel_Tfile_Dirs_Set(0, nullptr);
        Kel_Pref_Reset_Defaults();
    }
    static void network_write(const char *name) {
        NtT_Model m{};
        nt_model_init(&m);
        nt_model_top_subnet_add(&m);
        std::snprintf(m.name, sizeof m.name, "%s", name);
        for (int i = 0; i < kNodes; i++)
            tk::add_site(&m, NtC_Site_Fixed_Node, ("n" + std::to_string(i)).c_str(), 0,
                         (i % 100) * 10.0, (i / 100) * 10.0);
        nt_model_write_file(&m);
        nt_model_free(&m);
    }
    /* A configuration of one panel of one statistic. */
    static void analysis_write(const char *name) {
        AnT_Model config{};
        AnT_Model *m = &config;
        an_model_init(m);
        AnT_Panel *p = an_panel_create();
        AnT_Vector *v = an_vector_create();
        Ve_Alloc_Entries(&v->data, 2);
        v->data.ordinates[0] = 1;
        v->data.ordinates[1] = 2;
        Kel_Ll_Append_Tail(an_panel_zone(p, 0)->vectors, v);
        Kel_Ll_Append_Tail(m->panels, p);
        an_model_disk_store(m, name);
        an_model_release(m);
    }
    PjT_Scenario *scenario(int i) { return pj_project_scenario_get_at(env->project, i); }
};

/* Opening the project: its file and the current scenario's four files. */
void BM_ProjectWindowOpen(benchmark::State &state) {
    Window w(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (pj_tool_open("campus") != 1) state.SkipWithError("not opened");
}
BENCHMARK(BM_ProjectWindowOpen)->Arg(1000)->Unit(benchmark::kMillisecond);

/* The current scenario's network file read alone, for comparison. */
void BM_ProjectWindowNetworkRead(benchmark::State &state) {
    Window w(1);
    for (auto _ : state) {
        NtT_Model m{};
        if (nt_model_read_file(&m, "campus-s0", 0) != 1) state.SkipWithError("not read");
        nt_model_free(&m);
    }
}
BENCHMARK(BM_ProjectWindowNetworkRead)->Unit(benchmark::kMillisecond);

/* Two scenarios shown once each, then switched between: every switch
** reads nothing. */
void BM_ProjectWindowSwitchBack(benchmark::State &state) {
    Window w(static_cast<int>(state.range(0)));
    pj_tool_open("campus");
    pj_tool_scenario_existing_start(w.scenario(1));
    /* The configuration files go: a switch that read one again would be
    ** left with an empty "unnamed" configuration. */
    char path[KELC_TFILE_PATH_SIZE];
    for (const char *name : {"campus-s0", "campus-s1"})
        if (Kel_Tfile_Path(32, name, path, sizeof path) == 1) std::remove(path);
    for (auto _ : state) {
        pj_tool_scenario_existing_start(w.scenario(0));
        pj_tool_scenario_existing_start(w.scenario(1));
    }
    for (int i = 0; i < 2; i++) {
        AnT_Model *m = pj_tool_scenario_state(w.scenario(i))->analysis_env;
        if (!m || an_list_count(m->panels) != 1) state.SkipWithError("a switch read a model");
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_ProjectWindowSwitchBack)->Arg(1000)->Unit(benchmark::kMicrosecond);

/* The current scenario's network changed and the project saved in place. */
void BM_ProjectWindowSaveInPlace(benchmark::State &state) {
    Window w(static_cast<int>(state.range(0)));
    pj_tool_open("campus");
    for (auto _ : state) {
        pj_tool_unsave();
        if (pj_tool_save(w.env, nullptr) != 1) state.SkipWithError("not saved");
        state.PauseTiming();
        hux::driver::forget_seen();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProjectWindowSaveInPlace)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

/* A growth study of n runs added to a new execution sequence. */
void BM_ProjectRunCopiesAdd(benchmark::State &state) {
    Window w(1);
    pj_tool_open("campus");
    PjT_Scenario *sc = w.scenario(0);
    sc->study.run_count = static_cast<int>(state.range(0));
    sc->study.growth_type = 1;
    sc->study.rate_or_table.rate = 1;
    pj_tool_scenario_save(sc, -1, nullptr);
    for (auto _ : state) {
        ExT_Model *seq = ex_model_create("campus-s0");
        KelT_Textlist *err = nullptr;
        if (pj_tool_simulation_sequence_scenario_add(seq, sc, &err) != 1 ||
            Kel_Ll_Count(seq->simsets) != state.range(0))
            state.SkipWithError("not added");
        state.PauseTiming();
        ex_model_destroy(seq);
        Kel_Textlist_Destroy(err);
        hux::driver::forget_seen();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProjectRunCopiesAdd)->Arg(100)->Arg(1000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

/* A project of n scenarios whose four model files each lie in the model
** directory (small files of their kind's suffix; only the current
** scenario's are ever read). */
struct Saved_Project : Window {
    explicit Saved_Project(int scenarios) : Window(scenarios) {
        for (int i = 2; i < scenarios; i++) /* the first two's are the window's */
            for (int kind : kKinds) {
                const std::string name = "campus-s" + std::to_string(i);
                tk::file_put(models + "/" + name + Kel_Tfile_Suffix(kind), std::string(600, 'x'));
            }
    }
    static constexpr int kKinds[] = {4, 27, 28, 32};
};

/* Save As under a new name each time: every file copied once.  The files
** of the name before are removed outside the timing. */
void BM_ProjectSaveAs(benchmark::State &state) {
    Saved_Project w(static_cast<int>(state.range(0)));
    pj_tool_open("campus");
    int n = 0;
    std::string before = "campus";
    for (auto _ : state) {
        const std::string to = "copy" + std::to_string(n++);
        if (pj_command_project_save_as_do(to.c_str()) != 1) state.SkipWithError("not saved");
        state.PauseTiming();
        if (before != "campus") pj_files_project_remove(before.c_str(), -1);
        before = to;
        hux::driver::forget_seen();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 4 * state.range(0));
}
BENCHMARK(BM_ProjectSaveAs)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

/* The same files copied under new names by a plain loop of the OS layer's
** copy, for comparison. */
void BM_ProjectSaveAsPlainCopy(benchmark::State &state) {
    Saved_Project w(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        const std::string to = "plain" + std::to_string(n++);
        for (int i = 2; i < state.range(0); i++)
            for (int kind : Saved_Project::kKinds) {
                const std::string s = "-s" + std::to_string(i);
                if (Kel_Tfile_Copy(kind, ("campus" + s).c_str(), (to + s).c_str()) != 1)
                    state.SkipWithError("not copied");
            }
        Kel_Tfile_Copy(5, "campus", to.c_str());
        state.PauseTiming();
        pj_files_project_remove(to.c_str(), -1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 4 * state.range(0));
}
BENCHMARK(BM_ProjectSaveAsPlainCopy)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

/* The same files copied by the file system alone (no atomic write, no
** sync): the floor under both. */
void BM_ProjectSaveAsRawCopy(benchmark::State &state) {
    Saved_Project w(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        const std::string to = "raw" + std::to_string(n++);
        for (int i = 2; i < state.range(0); i++)
            for (int kind : Saved_Project::kKinds) {
                const std::string s = "-s" + std::to_string(i) + Kel_Tfile_Suffix(kind);
                std::error_code ec;
                std::filesystem::copy_file(w.models + "/campus" + s, w.models + "/" + to + s, ec);
                if (ec) state.SkipWithError("not copied");
            }
        state.PauseTiming();
        pj_files_project_remove(to.c_str(), -1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 4 * state.range(0));
}
BENCHMARK(BM_ProjectSaveAsRawCopy)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

/* The Delete Projects menu over n projects: one listing of the model
** directory, the menu opened and closed. */
void BM_ProjectsDeleteMenu(benchmark::State &state) {
    Window w(1);
    for (int i = 0; i < state.range(0); i++)
        tk::file_put(w.models + "/p" + std::to_string(i) + Kel_Tfile_Suffix(5), "{}");
    for (auto _ : state) {
        pj_command_projects_delete();
        if (hux::driver::menu_entries().size() != static_cast<size_t>(state.range(0) + 1))
            state.SkipWithError("not every project listed");
        hux::driver::close_menu();
    }
    ZorX_Reset();
}
BENCHMARK(BM_ProjectsDeleteMenu)->Arg(1000)->Unit(benchmark::kMillisecond);

/* ------------------------------------------------------------------------
** Manage Scenarios
*/

/* The dialog opened over n scenarios (each row read once) and cancelled. */
void BM_ManageOpen(benchmark::State &state) {
    Window w(static_cast<int>(state.range(0)));
    pj_tool_open("campus");
    for (auto _ : state) {
        pj_command_scenarios_manage();
        HuxT_Dbox *d = hux::driver::dialog("Manage Scenarios");
        if (!d) state.SkipWithError("not opened");
        Hux_Dbox_Destroy(d);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ManageOpen)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

/* Every cell of the table displayed once: the time per cell must not grow
** with the rows. */
void BM_ManageCellsDisplay(benchmark::State &state) {
    Window w(static_cast<int>(state.range(0)));
    pj_tool_open("campus");
    pj_command_scenarios_manage();
    HuxT_Dbox *d = hux::driver::dialog("Manage Scenarios");
    HuxT_Control *tbl = Hux_Dbox_Ctl_Get(d, "ScenarioTable");
    const int rows = Hux_Ctl_Table_Rows_Get(tbl);
    size_t chars = 0;
    for (auto _ : state)
        for (int r = -1; r < rows; r++)
            for (int c = 0; c < 6; c++)
                chars += std::strlen(pj_command_scenarios_manage_table_display(tbl, r, c));
    benchmark::DoNotOptimize(chars);
    Hux_Dbox_Destroy(d);
    state.SetItemsProcessed(state.iterations() * (rows + 1) * 6);
}
BENCHMARK(BM_ManageCellsDisplay)->Arg(10)->Arg(1000);

/* The rows of the project's scenarios in reverse order. */
PjT_Command_Manage_State *reversed_rows(PjT_Project *p) {
    PjT_Command_Manage_State *s = pj_command_manage_state_create(p);
    const int n = Kel_Ll_Count(s->rows);
    for (int i = 0; i < n / 2; i++) {
        void *a = s->rows->items[i];
        s->rows->items[i] = s->rows->items[n - 1 - i];
        s->rows->items[n - 1 - i] = a;
    }
    return s;
}

/* OK reversing the order of n scenarios (the rows read outside the
** timing). */
void BM_ManageReverseOrder(benchmark::State &state) {
    Window w(static_cast<int>(state.range(0)));
    pj_tool_open("campus");
    for (auto _ : state) {
        state.PauseTiming();
        PjT_Command_Manage_State *s = reversed_rows(w.env->project);
        PjT_Scenario *last = pj_project_scenario_get_at(w.env->project, static_cast<int>(state.range(0)) - 1);
        state.ResumeTiming();
        pj_command_manage_apply(s, -1, nullptr);
        if (pj_project_scenario_get_at(w.env->project, 0) != last) state.SkipWithError("not reversed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ManageReverseOrder)->Arg(1000)->Unit(benchmark::kMillisecond);

/* OK over rows that change nothing: what every OK costs beyond its moves. */
void BM_ManageOkUnchanged(benchmark::State &state) {
    Window w(static_cast<int>(state.range(0)));
    pj_tool_open("campus");
    for (auto _ : state) {
        state.PauseTiming();
        PjT_Command_Manage_State *s = pj_command_manage_state_create(w.env->project);
        state.ResumeTiming();
        pj_command_manage_apply(s, -1, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ManageOkUnchanged)->Arg(1000)->Unit(benchmark::kMillisecond);

/* The same moves by a plain loop: a list of n records moved as the rows
** are, and the project's own reorders. */
void BM_ManageReverseOrderPlain(benchmark::State &state) {
    Window w(static_cast<int>(state.range(0)));
    pj_tool_open("campus");
    const int n = static_cast<int>(state.range(0));
    std::vector<int> records(static_cast<size_t>(n));
    KelT_Ll_Desc *list = Kel_Ll_Create();
    for (int i = 0; i < n; i++) Kel_Ll_Append_Tail(list, &records[static_cast<size_t>(i)]);
    for (auto _ : state) {
        PjT_Project *p = w.env->project;
        for (int to = 0; to < n - 1; to++) {
            Kel_Ll_Insert_Position(list, Kel_Ll_Delete_Position(list, n - 1), to);
            pj_tool_scenario_reorder(pj_project_scenario_get_at(p, n - 1), to);
        }
    }
    Kel_Ll_Destroy(list);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ManageReverseOrderPlain)->Arg(1000)->Unit(benchmark::kMillisecond);

/* OK renaming each of n scenarios of four files, to names no scenario
** has (each file moved once) or exchanged in pairs (once more through a
** temporary name for one of each pair). */
void manage_rename(benchmark::State &state, bool exchange) {
    Saved_Project w(static_cast<int>(state.range(0)));
    pj_tool_open("campus");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PjT_Command_Manage_State *s = pj_command_manage_state_create(w.env->project);
        for (int i = 0; i < Kel_Ll_Count(s->rows); i++) {
            auto *r = pj_command_manage_row_get(s, i);
            const int other = exchange ? i ^ 1 : i;
            const PjT_Command_Manage_Row *o = pj_command_manage_row_get(s, other);
            std::snprintf(r->name, sizeof r->name, "%s%d", exchange ? "s" : (round % 2 ? "s" : "r"),
                          o ? other : i);
        }
        round++;
        hux::driver::forget_seen();
        state.ResumeTiming();
        pj_command_manage_apply(s, -1, nullptr);
        state.PauseTiming();
        if (hux::driver::dialog("Notice")) state.SkipWithError("a rename failed");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_ManageRenameAll(benchmark::State &state) { manage_rename(state, false); }
void BM_ManageRenameExchanged(benchmark::State &state) { manage_rename(state, true); }
BENCHMARK(BM_ManageRenameAll)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ManageRenameExchanged)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

/* The same files moved once each by a plain loop of the OS layer. */
void BM_ManageRenamePlainMove(benchmark::State &state) {
    Saved_Project w(static_cast<int>(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        const char *from = round % 2 ? "r" : "s", *to = round % 2 ? "s" : "r";
        for (int i = 2; i < state.range(0); i++)
            for (int kind : Saved_Project::kKinds)
                if (Kel_Tfile_Move(kind, ("campus-" + std::string(from) + std::to_string(i)).c_str(),
                                   ("campus-" + std::string(to) + std::to_string(i)).c_str()) != 1)
                    state.SkipWithError("not moved");
        round++;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ManageRenamePlainMove)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

/* A project of n scenarios, every other one with a results file (the
** current scenario's a real one), opened. */
struct Results_Project : Window {
    explicit Results_Project(int scenarios) : Window(scenarios) {
        for (int i = 0; i < scenarios; i += 2) {
            const std::string name = "campus-s" + std::to_string(i);
            if (i == 0) {
                OvT_Writer *wr = Ov_Writer_Create(nullptr, nullptr);
                Ov_Writer_Element_Add(wr, 0, OvC_Elem_Statistic, "Load", nullptr);
                Ov_Writer_Write(wr, name.c_str());
                Ov_Writer_Destroy(wr);
            } else {
                tk::file_put(models + "/" + name + Kel_Tfile_Suffix(29), "results");
            }
        }
        pj_tool_open("campus");
        pj_tool_scenario_analysis_model_get(scenario(0));
    }
};

/* The result file sets registered: every scenario's file tested once. */
void BM_ProjectResultsRegister(benchmark::State &state) {
    Results_Project w(static_cast<int>(state.range(0)));
    for (auto _ : state) pj_tool_scenario_results_register(w.scenario(0));
    AnT_Model *m = pj_tool_scenario_state(w.scenario(0))->analysis_env;
    if (an_list_count(m->file_sets) != 3) state.SkipWithError("not registered");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProjectResultsRegister)->Arg(250)->Arg(1000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

/* The same files tested by a plain loop, for comparison. */
void BM_ProjectResultsExistLoop(benchmark::State &state) {
    Results_Project w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < state.range(0); i++)
            found += Kel_Tfile_Exists(29, ("campus-s" + std::to_string(i)).c_str());
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ProjectResultsExistLoop)->Arg(1000)->Unit(benchmark::kMillisecond);

/* The hierarchical names of n selected nodes of the current network. */
void BM_ProjectTargetPaths(benchmark::State &state) {
    Window w(1);
    pj_tool_open("campus");
    NtT_Model *net = pj_tool_global_network_model_get();
    for (int i = kNodes; i < state.range(0); i++)
        tk::add_site(net, NtC_Site_Fixed_Node, ("m" + std::to_string(i)).c_str());
    for (int i = 0; i < Kel_Ll_Count(net->site_list); i++)
        static_cast<NtT_Site *>(Kel_Ll_Position_N(net->site_list, i))->selected = i > 0;
    KelT_Textlist *paths = Kel_Textlist_Create();
    for (auto _ : state) pj_tool_target_paths_get(paths);
    if (Kel_Textlist_Count(paths) != state.range(0)) state.SkipWithError("not every node named");
    Kel_Textlist_Destroy(paths);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProjectTargetPaths)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

/* A probe model of n node statistic probes on the nodes of the network,
** and the current subnet's animation probe last. */
struct Probed_Window : Window {
    PbT_Model *probes = nullptr;
    explicit Probed_Window(int n) : Window(1) {
        pj_tool_open("campus");
        probes = pj_tool_scenario_probe_model_get(scenario(0));
        for (int i = 0; i < n; i++) {
            PbT_Probe *p = pb_probe_create(PbC_Probe_Node);
            obj_attr_set_str(p->object, "subnet", 0, "top");
            obj_attr_set_str(p->object, "node", 0, ("n" + std::to_string(i % kNodes)).c_str());
            pb_objbase_probe_add(probes->probes, p, 1);
        }
        NtT_Model *net = pj_tool_global_network_model_get();
        NtT_Site *top = nt_current_subnet(net);
        char name[1024] = "";
        nt_tree_full_name_get(net, top->attr_obj, top->parent_id, name);
        pb_objbase_probe_add(probes->probes,
                             pb_objbase_probe_auto_anim_create(probes, name, nullptr, nullptr, 0, 0,
                                                               100, 100),
                             1);
    }
};

/* The empty-space menu opened and closed: one search for the animation. */
void BM_ProjectDeadSpaceMenu(benchmark::State &state) {
    Probed_Window w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pj_tool_right_click_dead_space_menu_open(0);
        state.PauseTiming();
        if (hux::driver::menu_entries_at({}).back() != "[x] Record Animation")
            state.SkipWithError("the animation was not found");
        hux::driver::close_menu();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProjectDeadSpaceMenu)->Arg(100000)->Unit(benchmark::kMillisecond);

/* A node renamed and back: the probes that name it follow, against a plain
** loop reading every probe's object names. */
void BM_ProjectRenameProbes(benchmark::State &state) {
    Probed_Window w(static_cast<int>(state.range(0)));
    NtT_Model *net = pj_tool_global_network_model_get();
    NtT_Site *n1 = nt_objbase_site_by_name(net, 0, "n1");
    for (auto _ : state) {
        obj_attr_set_str(n1->attr_obj, "name", 0, "renamed");
        pj_tool_probe_site_ref_update(w.scenario(0), n1, "n1");
        obj_attr_set_str(n1->attr_obj, "name", 0, "n1");
        pj_tool_probe_site_ref_update(w.scenario(0), n1, "renamed");
    }
    state.SetItemsProcessed(2 * state.iterations() * state.range(0));
}
BENCHMARK(BM_ProjectRenameProbes)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ProjectProbeNamesLoop(benchmark::State &state) {
    Probed_Window w(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (int pass = 0; pass < 2; pass++) {
            int same = 0;
            for (int i = 0; i < Kel_Ll_Count(w.probes->probes); i++) {
                auto *p = static_cast<PbT_Probe *>(Kel_Ll_Position_N(w.probes->probes, i));
                char subnet[OBJC_TEXT_SIZE], node[OBJC_TEXT_SIZE];
                if (obj_attr_get(nullptr, p->object, "subnet", subnet) == 1 &&
                    obj_attr_get(nullptr, p->object, "node", node) == 1)
                    same += std::strcmp(node, "n1") == 0 && std::strcmp(subnet, "top") == 0;
            }
            benchmark::DoNotOptimize(same);
        }
    state.SetItemsProcessed(2 * state.iterations() * state.range(0));
}
BENCHMARK(BM_ProjectProbeNamesLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

/* A project "branch" of n scenarios beside the window's "campus" of n,
** each of branch's scenarios with four model files. */
struct Two_Projects : Window {
    explicit Two_Projects(int scenarios) : Window(scenarios) {
        PjT_Project *p = pj_project_create("branch");
        for (int i = 0; i < scenarios; i++) {
            const std::string sc = "s" + std::to_string(i);
            pj_project_scenario_append(p, pj_scenario_create(sc.c_str()));
            for (int kind : kKinds)
                tk::file_put(models + "/branch-" + sc + Kel_Tfile_Suffix(kind), std::string(600, 'x'));
        }
        pj_project_save(p, 0);
        pj_project_destroy(p);
        pj_tool_open("campus");
    }
    static constexpr int kKinds[] = {4, 27, 28, 32};
};

/* Import of "<all scenarios>" of branch: n new scenarios, each file
** copied once.  One import a run (the copies stay). */
void BM_ImportAllScenarios(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Two_Projects w(n);
    KelT_Textlist *names = Kel_Textlist_Create();
    pj_files_scenario_list_get("branch", names);
    for (auto _ : state)
        if (pj_command_import_scenarios(w.env->project, "branch", names) != n)
            state.SkipWithError("not every scenario imported");
    Kel_Textlist_Destroy(names);
    state.SetItemsProcessed(state.iterations() * 4 * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_ImportAllScenarios)->Arg(250)->Arg(1000)->Iterations(1)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

/* The same files copied by a plain loop of the OS layer's copy. */
void BM_ImportPlainCopy(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Two_Projects w(n);
    for (auto _ : state)
        for (int i = 0; i < n; i++)
            for (int kind : Two_Projects::kKinds) {
                const std::string s = "s" + std::to_string(i);
                if (Kel_Tfile_Copy(kind, ("branch-" + s).c_str(), ("campus-branch_" + s).c_str()) != 1)
                    state.SkipWithError("not copied");
            }
    state.SetItemsProcessed(state.iterations() * 4 * n);
}
BENCHMARK(BM_ImportPlainCopy)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

/* Every row of the Import table over n network files shown once. */
void BM_ImportTableRows(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Window w(1);
    pj_tool_open("campus");
    for (int i = 0; i < n; i++)
        tk::file_put(w.models + "/net" + std::to_string(i) + Kel_Tfile_Suffix(4), "{}");
    pj_command_scenario_import();
    HuxT_Dbox *d = hux::driver::dialog("Import");
    HuxT_Control *table = d ? hux::driver::control(d, "ImportTable") : nullptr;
    if (!table || Hux_Ctl_Table_Rows_Get(table) < n) state.SkipWithError("not every file listed");
    for (auto _ : state)
        for (int r = 0; table && r < Hux_Ctl_Table_Rows_Get(table); r++)
            benchmark::DoNotOptimize(pj_command_import_table_display(table, r, 0));
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_ImportTableRows)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

/* ------------------------------------------------------------------------
** Model-access code of the whole project, and alias sets merged
*/

/* The whole project's code for n scenarios: each scenario's network,
** probe model and sequence, and the project's, each file generated and
** moved once. */
void BM_ProjectFullCodeGen(benchmark::State &state) {
    Window w(static_cast<int>(state.range(0)));
    pj_tool_open("campus");
    for (auto _ : state) {
        pj_command_full_bim_code_gen();
        state.PauseTiming();
        hux::driver::forget_seen();
        state.ResumeTiming();
    }
    if (!Kel_Tfile_Exists(34, ("campus-s" + std::to_string(state.range(0) - 1) + "-seq").c_str()))
        state.SkipWithError("the last scenario's sequence code is missing");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProjectFullCodeGen)->Arg(250)->Arg(1000)->Iterations(1)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

/* 100 alias sets of 10,000 aliases each, the i-th aliasing every node of
** campus-s0 once: their files, written once. */
constexpr int kAliasSets = 100;
void alias_sets_write() {
    for (int s = 0; s < kAliasSets; s++) {
        std::string text = "#alias_script\t1\n#subnet\tnode\taliases\n";
        for (int i = 0; i < kNodes; i++)
            text += "top\tn" + std::to_string(i) + "\ta" + std::to_string(s) + "_" +
                    std::to_string(i) + "\n";
        Kel_Tfile_Write(16, ("set" + std::to_string(s)).c_str(), text.data(), text.size(),
                        nullptr);
    }
}

/* The 100 sets chosen and merged into the project's script and network
** (their times read once each, the merge through an index by node name). */
void BM_ProjectAliasSetsImport(benchmark::State &state) {
    Window w(2);
    pj_tool_open("campus");
    alias_sets_write();
    for (auto _ : state) {
        auto *st = static_cast<PjT_Command_Alias_Import_State *>(
            Kel_Alloc_Memory(sizeof(PjT_Command_Alias_Import_State)));
        st->chosen = Kel_Textlist_Create();
        st->extra = Kel_Textlist_Create();
        for (int s = 0; s < kAliasSets; s++)
            Kel_Textlist_Append(st->chosen, ("set" + std::to_string(s)).c_str());
        pj_command_import_alias_sets_ok_cb(st);
        state.PauseTiming();
        pj_command_import_alias_sets_destroy_cb(st);
        state.ResumeTiming();
    }
    NtT_Model *m = pj_tool_global_network_model_get();
    if (!m || m->saved != 0) state.SkipWithError("the network was not changed");
}
BENCHMARK(BM_ProjectAliasSetsImport)->Unit(benchmark::kMillisecond)->UseRealTime();

/* The same 100 files only read, for comparison. */
void BM_ProjectAliasSetsRead(benchmark::State &state) {
    Window w(1);
    alias_sets_write();
    for (auto _ : state)
        for (int s = 0; s < kAliasSets; s++)
            Dro_Script_Detach(Dro_Script_Attach(("set" + std::to_string(s)).c_str(), 0, 0), 0, 0);
}
BENCHMARK(BM_ProjectAliasSetsRead)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
