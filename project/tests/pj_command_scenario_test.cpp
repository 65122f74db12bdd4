/*
** The request that adds a scenario by name: the name it proposes, the
** prompt "Enter Name" with its refusals (the prompt stays for the next
** answer), duplicating, the overwrite question and what each answer
** leaves, an abandoned prompt, the naming of a new project, and a
** read-only network.
*/
#include "pj_command_fixture.h"

#include <algorithm>

namespace {

namespace drv = hux::driver;

class PjRequest : public pjt::Commands_Ab {
protected:
    std::vector<std::string> scenario_names() {
        std::vector<std::string> out;
        for (int i = 0; i < pj_project_scenario_count_get(project()); i++)
            out.emplace_back(pj_project_scenario_get_at(project(), i)->name);
        return out;
    }
    std::string current() { return pj_tool_global_scenario_get()->name; }
};

TEST_F(PjRequest, TheProposalIsTheNextFreeNameOfTheCurrentScenario) {
    struct Case {
        const char *current; /* renamed to first, "" for none */
        const char *proposed;
    };
    for (const Case &c : {Case{"a", "a1"}, Case{"unnamed", "scenario1"}, Case{"", "scenario1"}}) {
        SCOPED_TRACE(c.current);
        if (*c.current) pj_tool_scenario_rename(pj_tool_global_scenario_get(), "P", c.current);
        else project()->current = -1;
        drv::forget_seen();
        drv::cancel_prompt();
        pj_command_scenario_new();
        drv::settle();
        ASSERT_EQ(drv::questions().size(), 1u);
        EXPECT_EQ(drv::questions()[0].text, "Enter Name");
        EXPECT_EQ(drv::questions()[0].proposed, c.proposed);
        if (!*c.current) pj_project_current_scenario_set(project(), scenario("b"));
    }
    EXPECT_EQ(pj_project_scenario_count_get(project()), 2); /* every prompt abandoned */
}

TEST_F(PjRequest, ARefusedNameKeepsThePromptForTheNextAnswer) {
    network_file("P-z");
    struct Case {
        const char *answer;
        std::string message;
    };
    const Case refused[] = {
        {"a-b", "Invalid scenario name: (a-b)."},
        {"", "Invalid scenario name: ()."},
        {"z", "Conflicting scenario name: (z). | Possible interference from another process "
              "editing this project."},
    };
    for (const Case &c : refused) drv::answer_prompt(c.answer);
    drv::answer_prompt("c");
    pj_command_scenario_new();
    drv::settle();
    std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 3u);
    for (size_t i = 0; i < 3; i++) EXPECT_EQ(shown[i], refused[i].message);
    EXPECT_EQ(drv::questions().size(), 4u);
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(current(), "c");
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "P-c");
    EXPECT_EQ(drv::dialog("Enter Name"), nullptr);
}

TEST_F(PjRequest, DuplicatingCopiesTheModelsAndRefusesTheSourcesName) {
    drv::answer_prompt("A");
    drv::answer_prompt("copy");
    pj_command_scenario_duplicate();
    drv::settle();
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"Cannot duplicate scenario to the same name."}));
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"a", "b", "copy"}));
    EXPECT_EQ(current(), "copy");
    EXPECT_EQ(site_names(pj_tool_global_network_model_get()), (std::vector<std::string>{"na"}));
    EXPECT_TRUE(exists(4, "P-copy"));
}

TEST_F(PjRequest, ADuplicateNamedInBytesThatAreNotUtf8IsRefusedAndWritesNothing) {
    /* The project file would keep the name repaired: the files written
    ** under the raw bytes would belong to no scenario it lists. */
    drv::answer_prompt("c\xe9");
    drv::answer_prompt("c\xc3\xa9");
    pj_command_scenario_duplicate();
    drv::settle();
    EXPECT_EQ(messages(), (std::vector<std::string>{"Invalid scenario name: (c\xe9)."}));
    EXPECT_EQ(drv::questions().size(), 2u) << "the prompt stayed for the next answer";
    EXPECT_FALSE(exists(4, "P-c\xe9"));
    EXPECT_TRUE(exists(4, "P-c\xc3\xa9"));
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"a", "b", "c\xc3\xa9"}));
    /* Saved and opened again, the project knows every file it wrote. */
    ASSERT_EQ(pj_tool_save(env, nullptr), 1);
    ASSERT_EQ(pj_tool_open("P"), 1);
    EXPECT_EQ(drv::dialog("Scenario Recovery"), nullptr);
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"a", "b", "c\xc3\xa9"}));
}

TEST_F(PjRequest, OverwritingAsksFirstAndEachAnswerLeavesWhatItSays) {
    struct Case {
        bool yes;
        std::vector<std::string> names;
    };
    for (const Case &c : {Case{false, {"a", "b"}}, Case{true, {"a", "b"}}}) {
        SCOPED_TRACE(c.yes);
        drv::forget_seen();
        pjt::log_lines().clear();
        drv::answer_prompt("b");
        drv::answer_confirm(c.yes);
        PjT_Scenario *old_b = scenario("b");
        pj_command_scenario_new();
        drv::settle();
        auto log = drv::log();
        EXPECT_NE(std::find(log.begin(), log.end(), "bell: 1"), log.end());
        EXPECT_EQ(drv::questions().back().text,
                  "Scenario (b) already exists in project.  Overwrite?");
        EXPECT_EQ(scenario_names(), c.names);
        EXPECT_EQ(drv::dialog("Enter Name"), nullptr);
        if (!c.yes) {
            EXPECT_EQ(scenario("b"), old_b);
            EXPECT_EQ(current(), "a");
            EXPECT_TRUE(exists(4, "P-b"));
            continue;
        }
        /* A new b, with empty models: the old one's files went, journalled. */
        EXPECT_NE(scenario("b"), old_b);
        EXPECT_EQ(current(), "b");
        EXPECT_TRUE(site_names(pj_tool_global_network_model_get()).empty());
        EXPECT_FALSE(exists(4, "P-b"));
        EXPECT_EQ(this->log(),
                  (std::vector<std::string>{"STARTED OVERWRITING SCENARIO: b\n\tIN PROJECT: P",
                                            "FINISHED OVERWRITING SCENARIO: b"}));
        /* Closing without saving puts the old files back. */
        pj_project_file_changes_revert(project());
        EXPECT_TRUE(exists(4, "P-b"));
    }
}

TEST_F(PjRequest, AnAbandonedPromptAddsNothing) {
    drv::cancel_prompt();
    pj_command_scenario_new();
    drv::settle();
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(current(), "a");
    EXPECT_EQ(drv::dialog("Enter Name"), nullptr);
}

TEST_F(PjRequest, AReadOnlyNetworkStartsNoRequest) {
    Kel_Pref_Bool_Set("NtE_Readonly", 1);
    pj_command_scenario_new();
    pj_command_scenario_duplicate();
    pj_command_scenario_new_or_dup(nullptr, 0, 0);
    EXPECT_TRUE(drv::questions().empty());
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"a", "b"}));
}

class PjNewProject : public pjt::Commands {
protected:
    void SetUp() override {
        Commands::SetUp();
        Kel_Pref_Bool_Set("ZorE_Use_Scenario_Prompt", 1);
        Kel_Pref_Bool_Set("ZorE_Use_Startup_Wizard", 0);
    }
};

TEST_F(PjNewProject, ThePromptNamesTheProjectAndItsFirstScenario) {
    project_file("Q", {"x"});
    drv::answer_prompt(std::vector<std::string>{"Q", "base"});
    drv::answer_prompt(std::vector<std::string>{"lab", "a-b"});
    drv::answer_prompt(std::vector<std::string>{"lab", "base"});
    ASSERT_EQ(pj_tool_new(), 1);
    drv::settle();
    ASSERT_EQ(drv::questions().size(), 3u);
    EXPECT_EQ(drv::questions()[0].proposed, "project1 | scenario1");
    HuxT_Dbox *none = drv::dialog("Enter Name");
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "Existing project name: (Q). | Use temporary name until your first save.",
                  "Invalid scenario name: (a-b)."}));
    EXPECT_STREQ(pj_project_name_get(project()), "lab");
    EXPECT_EQ(pj_project_never_saved_get(project()), 1);
    EXPECT_TRUE(exists(5, "lab"));
    ASSERT_EQ(pj_project_scenario_count_get(project()), 1);
    EXPECT_STREQ(pj_project_scenario_get_at(project(), 0)->name, "base");
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "lab-base");
}

TEST_F(PjNewProject, AProjectNameKeptAfterARefusedScenarioIsNotAnotherProjects) {
    network_file("lab-z"); /* files of a scenario the new project would not know */
    drv::answer_prompt(std::vector<std::string>{"lab", "z"});
    drv::answer_prompt(std::vector<std::string>{"lab", "y"});
    ASSERT_EQ(pj_tool_new(), 1);
    drv::settle();
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_STREQ(pj_project_name_get(project()), "lab");
    EXPECT_STREQ(pj_project_scenario_get_at(project(), 0)->name, "y");
}

TEST_F(PjNewProject, CancellingThePromptClosesTheWindow) {
    drv::cancel_prompt();
    ASSERT_EQ(pj_tool_new(), 1);
    drv::settle();
    EXPECT_EQ(ZorX_Env_Count(), 0);
}

} // namespace
