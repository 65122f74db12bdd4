/*
** The scenario commands of the project menu: Clear Scenario empties the
** scenario current when the user answers and nothing when the user
** refuses; the selected-results commands open what View and Compare open,
** or the chooser limited to the selected objects; the automatic animation
** toggles the subnet's probe; the animation viewer starts a program of its
** own on the history, without waiting, with the arguments given.
*/
#include <filesystem>
#include <fstream>

#include "pj_window_fixture.h"

namespace {

// Checks the commands that work on the current scenario: emptying it, opening result choosers,
// toggling its animation probe and starting the viewer. The first fixture opens P with scenarios a
// and b and restores the process-wide settings the tests change. A second fixture builds on it,
// adding a link and a results file so that the choosers have something to show. The viewer tests
// start real processes, which leave their traces in the administration folder; these are read only
// after the processes have been waited for.
class PjCommandResults : public pjt::Window {
protected:
    void SetUp() override {
        Window::SetUp();
        project_open({"a", "b"});
        // Comes after the project is opened, so that messages or questions from opening it are not
        // counted as a command's.
        hux::driver::reset();
        KelI_Env_Envdb_Source = 0;
        KelI_Env_File_Path = "";
    }
    void TearDown() override {
        KelI_Env_Envdb_Source = 0;
        KelI_Env_File_Path = "";
        // Waits for viewers still running before the base fixture is taken down, so that no child
        // process outlives the test that started it.
        Kel_Process_Wait_All();
        KelX_Sys_Dir_Set(nullptr);
        Window::TearDown();
    }
    /* An animation history of one node and one frame. */
    void history(const char *name) {
        int kinds[] = {AHC_OBJECT_NODE};
        char n0[] = "na";
        char *names[] = {n0};
        double times[] = {1}, values[] = {2};
        // The structure only points at the arrays above, so it has to be written before this
        // method returns.
        AhT_History h{1, 1, 1, kinds, names, times, values};
        ASSERT_EQ(Ah_History_Write(name, &h), 1);
    }
    /* The viewer of the build, whose log is in the administration folder. */
    void real_viewer() { KelX_Sys_Dir_Set(NME_BINARY_DIR); }
    std::vector<std::string> viewer_log() {
        std::vector<std::string> lines;
        std::ifstream in(admin + "/qz_vuanim.log");
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

TEST_F(PjCommandResults, ClearAnsweredNoChangesNothing) {
    NtT_Model *net = pj_tool_global_network_model_get();
    ASSERT_EQ(site_names(net), (std::vector<std::string>{"na"}));
    const int saved = pj_tool_saved_is();
    // Asserted and not just noted: if the scenario were already unsaved, the comparison at the end
    // could not show that a refused clear left it alone.
    ASSERT_EQ(saved, 1);
    hux::driver::answer_confirm(false);
    pj_command_scenario_clear();
    hux::driver::settle();
    EXPECT_EQ(questions_asked(), (std::vector<std::string>{"Do you want to empty out the scenario?"}));
    EXPECT_EQ(site_names(pj_tool_global_network_model_get()), (std::vector<std::string>{"na"}));
    EXPECT_EQ(pj_tool_saved_is(), saved);
}

TEST_F(PjCommandResults, ClearEmptiesTheScenarioCurrentWhenAnswered) {
    pj_command_scenario_clear(); /* asked while "a" is current */
    // The switch comes between the question and its answer. The clear must look up the current
    // scenario when the answer arrives; one that remembered it from the asking would empty a and
    // leave b.
    ASSERT_EQ(pj_tool_scenario_existing_start(scenario("b")), 1);
    hux::driver::answer_confirm(true);
    hux::driver::settle();
    PjT_Tool_Scenario_State *b = state("b");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(site_names(b->network_env->model).empty());
    // The emptied models must carry the scenario's file name, since that is the name they are
    // saved under.
    EXPECT_STREQ(b->network_env->model->name, "P-b");
    EXPECT_STREQ(b->probe_env->model->name, "P-b");
    EXPECT_STREQ(b->simulation_env->model->name, "P-b");
    EXPECT_STREQ(b->analysis_env->name, "P-b");
    EXPECT_EQ(pj_tool_saved_is(), 0);
    /* "a" keeps its node. */
    EXPECT_EQ(site_names(pj_tool_scenario_network_model_get(scenario("a"))),
              (std::vector<std::string>{"na"}));
}

// Scenario a gets a second node nb, a link l1 between na and nb, and results for na and l1. With
// results for more than one object, a chooser limited to the link can be told from the full one.
class PjSelectedResults : public PjCommandResults {
protected:
    NtT_Link *link = nullptr;
    void SetUp() override {
        PjCommandResults::SetUp();
        NtT_Model *m = pj_tool_global_network_model_get();
        NtT_Site *nb = tk::add_site(m, NtC_Site_Fixed_Node, "nb");
        // Looked up in the parent of nb, so the link joins two sites of the same subnet.
        NtT_Site *na = nt_objbase_site_by_name(m, nb->parent_id, "na");
        ASSERT_NE(na, nullptr);
        link = tk::add_link(m, NtC_Link_Duplex, "l1", na, nb);
        ASSERT_NE(link, nullptr);
        /* Results of the node and of the link, up to date. */
        PbT_Model *pb = pj_tool_scenario_probe_model_get(scenario("a"));
        // Puts a bare block in the list, so that the scenario's probe list is not empty.
        ASSERT_EQ(Kel_Ll_Append_Tail(pb->probes, Kel_Alloc_Memory(64)), 1);
        OvT_Writer *w = Ov_Writer_Create(nullptr, nullptr);
        for (const char *object : {"na", "l1"}) {
            // The number returned for the object is the parent of its statistic; the object itself
            // hangs from 0, the root.
            int n = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, object, nullptr);
            Ov_Writer_Element_Add(w, n, OvC_Elem_Statistic, "Load", nullptr);
        }
        ASSERT_EQ(Ov_Writer_Write(w, "P-a"), 1);
        Ov_Writer_Destroy(w);
        hux::driver::reset();
    }
    // Null when no dialog has this title. The cast relies on the titles passed being those of the
    // chooser dialogs, whose state is of this type.
    AnT_Chooser_Dbox_State *chooser(const char *title) {
        HuxT_Dbox *d = hux::driver::dialog(title);
        return d ? static_cast<AnT_Chooser_Dbox_State *>(Hux_Dbox_State_Get(d)) : nullptr;
    }
    /* What a command opened: the chooser's title, options and tree. */
    std::string opened(void (*command)(void)) {
        // Clears what an earlier call opened, or its dialog could be found in place of this
        // command's.
        hux::driver::reset();
        command();
        for (const char *title : {"View Results", "Compare Results"})
            if (AnT_Chooser_Dbox_State *s = chooser(title))
                return std::string(title) + " " + std::to_string(s->chooser_options) + "\n" +
                       hux::driver::tree_text(s->dialog, "TraceTree");
        return "nothing";
    }
};

TEST_F(PjSelectedResults, WithNothingSelectedTheWholeScenario) {
    EXPECT_EQ(opened(pj_command_selected_results_view), opened(pj_command_scenario_results_view));
    EXPECT_EQ(opened(pj_command_selected_results_compare),
              opened(pj_command_scenario_results_compare));
    // Guards the comparisons above: two commands that both opened no chooser would give equal
    // texts as well.
    EXPECT_NE(opened(pj_command_selected_results_view), "nothing");
    EXPECT_NE(opened(pj_command_selected_results_view), opened(pj_command_scenario_results_compare));
}

TEST_F(PjSelectedResults, OneLinkSelectedLimitsTheChooserToIt) {
    link->selected = 1;
    // Taken with the link already selected: the scenario's own command must ignore the selection
    // and list everything.
    const std::string all = opened(pj_command_scenario_results_view);
    const std::string limited = opened(pj_command_selected_results_view);
    EXPECT_NE(limited, all);
    // A search held to position 0 tests the beginning of the text. The blanks around the names
    // below keep a name from being found inside a longer word.
    EXPECT_EQ(limited.rfind("View Results 129\n", 0), 0u) << limited;
    EXPECT_NE(limited.find("\n  l1 "), std::string::npos) << limited;
    EXPECT_EQ(limited.find(" na "), std::string::npos) << limited;
    EXPECT_NE(all.find("\n    na "), std::string::npos) << all;
    EXPECT_EQ(opened(pj_command_selected_results_compare).rfind("Compare Results", 0), 0u);
    EXPECT_EQ(link->selected, 1); /* the selection stays */
}

TEST_F(PjCommandResults, TheAutomaticAnimationToggles) {
    PbT_Model *pb = pj_tool_scenario_probe_model_get(scenario("a"));
    // Looks in the probe list afresh at each call, so the sequence 0, 1, 0 below shows the probe
    // really added and then really removed.
    auto anim_probes = [&] {
        return pb_objbase_probe_find(pb->probes, nullptr, nullptr, PbC_Probe_Anim, "top") ? 1 : 0;
    };
    ASSERT_EQ(anim_probes(), 0);
    pj_command_scenario_auto_anim_toggle();
    EXPECT_EQ(anim_probes(), 1);
    pj_command_scenario_auto_anim_toggle();
    EXPECT_EQ(anim_probes(), 0);
}

TEST_F(PjCommandResults, NoHistoryNoViewer) {
    // Makes the viewer available, so that the missing history is the only thing that can keep it
    // from starting.
    real_viewer();
    pj_command_scenario_animation_view();
    EXPECT_EQ(messages(), (std::vector<std::string>{"No animation history exists for scenario."}));
    EXPECT_EQ(Kel_Process_Pending_Count(), 0);
    history("P-b"); /* another scenario's history is not this one's */
    hux::driver::reset();
    pj_command_scenario_animation_view();
    EXPECT_EQ(messages(), (std::vector<std::string>{"No animation history exists for scenario."}));
}

TEST_F(PjCommandResults, TwoViewersRunAsTwoProcesses) {
    real_viewer();
    history("P-a");
    pj_command_scenario_animation_view();
    pj_command_scenario_animation_view();
    EXPECT_EQ(messages(), (std::vector<std::string>{"Animation viewer loading.",
                                                     "Animation viewer loading."}));
    // Returns the number of processes that ended. The log is read only afterwards, when both have
    // written their lines.
    EXPECT_EQ(Kel_Process_Wait_All(), 2);
    std::vector<std::string> lines = viewer_log();
    ASSERT_EQ(lines.size(), 2u);
    // The text before the first tab must differ between the lines, which tells one process from
    // the other.
    EXPECT_NE(lines[0].substr(0, lines[0].find('\t')), lines[1].substr(0, lines[1].find('\t')));
    for (const std::string &l : lines)
        EXPECT_NE(l.find("\t-m\tP-a\t-auto_play\tread 1 objects, 1 frames, 1 seconds, playing"),
                  std::string::npos)
            << l;
}

TEST_F(PjCommandResults, TheViewersArguments) {
    history("P-a");
    /* The program notes its arguments and waits until the test lets it go:
    ** the command has returned by then. */
    const std::string gate = admin + "/gate";
    // Writes one argument to a line, quoted so that "/etc/the env" stays a single argument despite
    // its blank, into a file named after the process. Then it waits for the gate file to appear.
    script("qz_vuanim", "printf '%s\\n' \"$@\" > \"$KEL_ADMIN_DIR/args.$$\"\n"
                        "while [ ! -e '" + gate + "' ]; do sleep 0.01; done");
    // The file path is set in every row, yet it is passed on in the row with source 4 alone: the
    // source decides, not the presence of a path.
    struct Case {
        int source;
        std::vector<std::string> args;
    } const cases[] = {
        {0, {"-m", "P-a", "-auto_play"}},
        {3, {"-m", "P-a", "-auto_play"}},
        {4, {"-env_db", "/etc/the env", "-m", "P-a", "-auto_play"}},
        {5, {"-m", "P-a", "-auto_play"}},
    };
    for (const Case &c : cases) {
        // A gate left from the row before would let the program end at once, and the check that it
        // is still running would no longer hold.
        std::filesystem::remove(gate);
        // The arguments are gathered from every matching file further down, so those of earlier
        // rows have to go first.
        for (auto &e : std::filesystem::directory_iterator(admin))
            if (e.path().filename().string().rfind("args.", 0) == 0) std::filesystem::remove(e.path());
        KelI_Env_Envdb_Source = c.source;
        KelI_Env_File_Path = "/etc/the env";
        hux::driver::reset();
        pj_command_scenario_animation_view();
        EXPECT_EQ(messages(), (std::vector<std::string>{"Animation viewer loading."}));
        EXPECT_EQ(Kel_Process_Pending_Count(), 1); /* still running: not waited for */
        // Writing one character creates the gate and closes it again, which ends the program's
        // loop.
        std::ofstream(gate).put('\n');
        EXPECT_EQ(Kel_Process_Wait_All(), 1); /* its completion changes nothing */
        std::vector<std::string> got;
        for (auto &e : std::filesystem::directory_iterator(admin))
            if (e.path().filename().string().rfind("args.", 0) == 0) {
                std::ifstream in(e.path());
                for (std::string l; std::getline(in, l);) got.push_back(l);
            }
        EXPECT_EQ(got, c.args) << "source " << c.source;
    }
}

TEST_F(PjCommandResults, AViewerThatCannotStart) {
    // With a history present the command gets past that check, and the start itself is what fails.
    history("P-a");
    script("other_program", "exit 0"); /* a system folder without the viewer */
    pj_command_scenario_animation_view();
    EXPECT_EQ(messages(), (std::vector<std::string>{"Cannot start animation process."}));
    // A failed start must leave no process behind to be waited for.
    EXPECT_EQ(Kel_Process_Pending_Count(), 0);
}

} // namespace
