/*
** The name rule of projects and scenarios, the Scenario Recovery dialog
** (its text, Recover Files of one, of several and with a failure, Ignore
** Files) and the dialog of error lines.
*/
#include "pj_fixture.h"

namespace {

TEST(PjNames, NoHyphenAndAValidModelName) {
    // One table serves both functions, since projects and scenarios follow the same rule. A lone
    // \xe9 starts a three-byte sequence in UTF-8 with nothing after it, so it is refused; the last
    // name is well-formed UTF-8 and passes.
    struct Case {
        const char *name;
        int valid;
    } cases[] = {{"ab", 1},    {"a-b", 0}, {"-", 0},  {"a b", 1}, {"", 0},
                 {"a/b", 0},   {"..", 0},  {"x_RECOVERED", 1},
                 /* the project file keeps names as UTF-8 */
                 {"\xff", 0}, {"caf\xe9", 0}, {"\xc3\xa9t\xc3\xa9", 1}};
    for (const Case &c : cases) {
        EXPECT_EQ(pj_command_project_name_valid(c.name), c.valid) << c.name;
        EXPECT_EQ(pj_command_scenario_name_valid(c.name), c.valid) << c.name;
    }
    // Tests both sides of the limit: a name of exactly the maximum length passes and one character
    // more fails.
    std::string longest(KELC_TFILE_NAME_MAX, 'n');
    EXPECT_EQ(pj_command_scenario_name_valid(longest.c_str()), 1);
    EXPECT_EQ(pj_command_scenario_name_valid((longest + "n").c_str()), 0);
    EXPECT_EQ(pj_command_project_name_valid(nullptr), 0);
}

// Runs without a project window. The environment is a plain member that holds only a project and
// is installed by hand through the global pointer.
class Recovery : public pjt::Dirs {
protected:
    PjT_Tool_Env_State env{};
    void SetUp() override {
        Dirs::SetUp();
        env.project = pj_project_create("P");
        ASSERT_NE(env.project, nullptr);
        PjI_Tool_Env_State_Ptr = &env;
    }
    void TearDown() override {
        // The global pointer is cleared before the project is destroyed, so nothing can reach a
        // freed project through it.
        PjI_Tool_Env_State_Ptr = nullptr;
        pj_project_destroy(env.project);
        Dirs::TearDown();
    }
    // Hands over a list of names and returns the dialog that came up, or null when there was
    // nothing to offer.
    HuxT_Dbox *offer(std::vector<std::string> names) {
        KelT_Textlist *list = Kel_Textlist_Create();
        for (auto &n : names) Kel_Textlist_Append(list, n.c_str());
        pj_command_orphans_query(list);
        Kel_Textlist_Destroy(list); /* the dialog keeps its own copy */
        return hux::driver::dialog("Scenario Recovery");
    }
};

TEST_F(Recovery, TheDialogListsTheNamesThenItsText) {
    EXPECT_EQ(offer({}), nullptr); /* nothing to offer */
    HuxT_Dbox *d = offer({"x", "y"});
    ASSERT_NE(d, nullptr);
    HuxT_Control *area = hux::driver::control(d, "Orphans Information");
    ASSERT_NE(area, nullptr);
    std::vector<std::string> shown = tk::lines(static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(area)));
    // Two names, one blank line and eighteen lines of text make 21, so the last line has index 20.
    // With another number of names, the indexes below would shift.
    ASSERT_EQ(shown.size(), 2u + 1u + 18u);
    EXPECT_EQ(shown[0], "    \"x\"");
    EXPECT_EQ(shown[1], "    \"y\"");
    EXPECT_EQ(shown[2], "");
    EXPECT_EQ(shown[3], "Some files have been discovered which seem to belong to the");
    EXPECT_EQ(shown[13], "The names of these new scenarios will end with \"_RECOVERED\".");
    EXPECT_EQ(shown[20], "proceed with care, not saving or running simulations.");
    for (int empty : {6, 10, 16}) EXPECT_EQ(shown[(size_t)empty], "");
    HuxT_Bbox box;
    Hux_Dbox_Bounds_Get(d, &box);
    EXPECT_EQ(box.x1, 5);
    EXPECT_EQ(box.y2, 450);
    EXPECT_NE(hux::driver::describe(d).find("Recover Files"), std::string::npos);
}

TEST_F(Recovery, RecoveringOneNameAddsItsScenario) {
    put(4, "P-x", "net x");
    offer({"x"});
    ASSERT_TRUE(hux::driver::press_button("Scenario Recovery", "Recover"));
    EXPECT_EQ(hux::driver::dialog("Scenario Recovery"), nullptr);
    ASSERT_EQ(pj_project_scenario_count_get(env.project), 1);
    // The suffix keeps the recovered scenario apart from the name its files were found under.
    EXPECT_STREQ(pj_project_scenario_get_at(env.project, 0)->name, "x_RECOVERED");
    EXPECT_TRUE(exists(4, "P-x_RECOVERED"));
    // For a single scenario the message gives its name; a count appears only for several.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Added scenario (x_RECOVERED) to project."}));
    EXPECT_EQ(pjt::log_lines(),
              (std::vector<std::string>{"STARTED RECOVERING SCENARIO: x\n\tINTO PROJECT: P",
                                        "FINISHED RECOVERING SCENARIO: x\n\tAS SCENARIO: x_RECOVERED"}));
}

TEST_F(Recovery, AFailureIsToldAndLeavesOutTheSummary) {
    put(4, "P-a", "a");
    put(27, "P-c", "c");
    // No file exists for "gone", so it fails between two names that succeed. The failure must not
    // stop c from being recovered.
    offer({"a", "gone", "c"});
    ASSERT_TRUE(hux::driver::press_button("Scenario Recovery", "Recover"));
    EXPECT_EQ(pj_project_scenario_count_get(env.project), 2);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Unable to add scenario for (gone) to project."}));
    EXPECT_EQ(pjt::log_lines()[3], "FINISHED RECOVERING SCENARIO: gone\n\tUNSUCCESSFUL");

    put(4, "P-d", "d");
    put(4, "P-e", "e");
    // Clears the messages of the first round, so the comparison below sees only those of d and e.
    hux::driver::forget_seen();
    offer({"d", "e"});
    ASSERT_TRUE(hux::driver::press_button("Scenario Recovery", "Recover"));
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "Added 2 scenarios to project. | Use Manage Scenarios to delete, rename, or "
                  "reorder them."}));
}

TEST_F(Recovery, IgnoringLeavesTheFilesAlone) {
    put(4, "P-x", "net x");
    offer({"x"});
    ASSERT_TRUE(hux::driver::press_button("Scenario Recovery", "Ignore"));
    EXPECT_EQ(hux::driver::dialog("Scenario Recovery"), nullptr);
    EXPECT_EQ(pj_project_scenario_count_get(env.project), 0);
    EXPECT_TRUE(exists(4, "P-x"));
    // The log stays empty as well: ignoring is not recorded as a recovery.
    EXPECT_TRUE(pjt::log_lines().empty());
}

TEST_F(Recovery, ErrorLinesShowInOneDialogEvenOne) {
    // One line and five lines take the same path, a single dialog holding them all.
    for (int count : {1, 5}) {
        KelT_Textlist *lines = Kel_Textlist_Create();
        for (int i = 0; i < count; i++) Kel_Textlist_Append(lines, ("line " + std::to_string(i)).c_str());
        pj_command_errors_notify(lines);
        Kel_Textlist_Destroy(lines);
        std::vector<HuxT_Dbox *> open = hux::driver::dialogs();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0], hux::driver::dialog("Notice"));
        EXPECT_EQ(notice_lines().size(), static_cast<size_t>(count));
        EXPECT_EQ(notice_lines().back(), "line " + std::to_string(count - 1));
        EXPECT_NE(hux::driver::describe(open[0]).find("Close"), std::string::npos);
        // The dialog must be gone before the next round, which expects exactly one to be open.
        ASSERT_TRUE(hux::driver::press_button(open[0], "b_0"));
        EXPECT_TRUE(hux::driver::dialogs().empty());
    }
    // Called with null for both arguments, so the handler's answer must not depend on them.
    EXPECT_EQ(pj_command_errors_notify_close_handler(nullptr, nullptr), 2);
}

} // namespace
