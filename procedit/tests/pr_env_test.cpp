// Tests of the process editor's environment, lifecycle and annotation
// services.
#include <string.h>
#include <unistd.h>

#include "pr_fixture.h"
#include "zor.h"

namespace {
using namespace pr_fixture;

using Env = Process;

// Checks the services that a process editor window offers around its model: defaults, annotation
// names, coordinates, storing to disk, quitting, help and closing. They work on the window that
// pr_install_env made current, which m() and the PrI_ globals refer to. A new model starts out
// saved, so tests that need a pending change call pr_model_unsave first. Tests that alter a
// preference or install another window put the old one back at their end.
TEST_F(Env, InitialisedModelIsUnnamedSavedAndItsPadsStepFromFifty) {
    EXPECT_EQ(PrI_Model_Ptr, env->model);
    EXPECT_EQ(PrI_Select_State_Ptr, &env->select_state);
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 1);
    EXPECT_EQ(m()->lock, 0);
    EXPECT_EQ(m()->ext_file_set_open, 0);
    EXPECT_NE(m()->attr_assigns, nullptr);
    const int w = HuxE_Epad_Width, h = HuxE_Epad_Height;
    // The order decides the position, as each pad lies 30 further right and down than the one
    // before. sv_area starts at 50, tv_area at 80, hb_area at 110 and tb_area, the sixth, at 200.
    PrT_Tl_Area *order[] = {&m()->sv_area, &m()->tv_area, &m()->hb_area,
                            &m()->fb_area, &m()->db_area, &m()->tb_area};
    for (int i = 0; i < 6; i++) {
        int d = 30 * i;
        EXPECT_EQ(order[i]->bounds[0], 50 + d) << i;
        EXPECT_EQ(order[i]->bounds[1], 50 + d) << i;
        EXPECT_EQ(order[i]->bounds[2], 50 + w + d) << i;
        EXPECT_EQ(order[i]->bounds[3], 50 + h + d) << i;
        EXPECT_EQ(order[i]->visible, 0);
        EXPECT_EQ(order[i]->pad_index, -1);
    }
}

/* An annotation of the name added to the model as the library adds one. */
void add_note(const char *name) {
    // ASSERT leaves this helper only; the calling test goes on.
    AnnotT_Obj *a = annot_obj_create(0, 0);
    ASSERT_NE(a, nullptr);
    obj_attr_set_str(a->objptr, "name", 0, name);
    pr_new_annot_obj(a);
}

// A name counts if printing its number through the template gives the same name again. "note012"
// reads as 12 but prints as "note12", and "notex" has no number. With no match the result is -1,
// one below the first possible index.
TEST_F(Env, HighestNameIndexCountsOnlyNamesTheTemplateWritesBack) {
    for (const char *n : {"note3", "note12", "notex", "note012"}) add_note(n);
    EXPECT_EQ(pr_new_name_obj(nullptr, "note%d", 0), 12);
    EXPECT_EQ(pr_new_name_obj(nullptr, "box%d", 0), -1);
    EXPECT_EQ(pr_annot_name_exists("notex"), 1);
    EXPECT_EQ(pr_annot_name_exists("note4"), 0);
    EXPECT_EQ(m()->saved, 0); /* a new annotation is a change */
}

TEST_F(Env, ModelToCanvasTruncatesTowardZero) {
    double c[2] = {-0.5, 12.9};
    // Filled with other values first, so that a call which wrote nothing would be noticed. -0.5
    // becomes 0, where rounding down would give -1.
    HuxT_Point p = {99, 99};
    pr_coord_trans_loc_to_hux(0, c, &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 12);
    double back[2] = {0, 0};
    HuxT_Point q = {-7, 31};
    pr_coord_trans_hux_to_loc(0, &q, back);
    EXPECT_EQ(back[0], -7.0);
    EXPECT_EQ(back[1], 31.0);
}

// Storing a saved model succeeds without creating a file, so the return value alone does not prove
// a write. Once unsaved, an unnamed model takes a name built from the process id, which keeps
// editors running side by side from sharing a file.
TEST_F(Env, DiskStoreOfSavedModelWritesNothingAndUnnamedTakesThePid) {
    EXPECT_EQ(pr_model_disk_store(env, nullptr), 1);
    EXPECT_FALSE(Kel_Tfile_Exists(9, "unnamed") == 1);
    pr_model_unsave();
    ASSERT_EQ(pr_model_disk_store(env, nullptr), 1);
    std::string stored = "save_unamed_" + std::to_string(Kel_Process_Id());
    EXPECT_EQ(std::string(m()->name), stored);
    EXPECT_EQ(Kel_Tfile_Exists(9, stored.c_str()), 1);
    EXPECT_EQ(m()->saved, 1);
    /* An override writes that name and leaves name and flags alone. */
    pr_model_unsave();
    ASSERT_EQ(pr_model_disk_store(env, "elsewhere"), 1);
    EXPECT_EQ(Kel_Tfile_Exists(9, "elsewhere"), 1);
    EXPECT_EQ(std::string(m()->name), stored);
    EXPECT_EQ(m()->saved, 0);
    /* An override longer than the name field is cut to the field. */
    std::string long_name(200, 'p');
    // Of the 200 characters 127 remain, which leaves room for the terminator.
    ASSERT_EQ(pr_model_disk_store(env, long_name.c_str()), 1);
    EXPECT_EQ(Kel_Tfile_Exists(9, long_name.substr(0, 127).c_str()), 1);
    EXPECT_EQ(std::string(m()->name), stored);
}

// The toolkit answers -1 when it needs no confirmation, so the expectation follows its answer. An
// unsaved model gives 0 whatever the toolkit says.
TEST_F(Env, QuitCheckNeedsASavedModelAndNoToolkitConfirmation) {
    EXPECT_EQ(pr_quit_check(), Hux_Tool_Needs_Quit_Confirm() == -1 ? 1 : 0);
    pr_model_unsave();
    EXPECT_EQ(pr_quit_check(), 0);
}

TEST_F(Env, KernelProcedureHelpFollowsThePreferences) {
    // Kept for the end of the test. The checks between are EXPECTs, which do not return early, so
    // the restoring lines are reached even after a failure.
    const char *type = ZorE_Kp_Help_Type, *url = ZorE_Kp_Help_URL;
    struct Case {
        const char *type, *url;
        bool dialog;
        std::string message, browser;
    } cases[] = {
        {"built-in", "", true, "", ""},
        {"web", "",
         false,
         "Unable to launch web browser for kernel procedure help. | Please fill in the "
         "'kernel_procedure_help_URL' preference | with the appropriate web page.",
         ""},
        {"web", "http://help/kp", false, "", "browser: http://help/kp"},
    };
    for (const Case &c : cases) {
        drv::reset();
        ZorE_Kp_Help_Type = c.type;
        ZorE_Kp_Help_URL = c.url;
        pr_edit_kp_help();
        EXPECT_EQ(drv::dialog("Help") != nullptr, c.dialog) << c.type << c.url;
        EXPECT_EQ(last_message(), c.message) << c.type << c.url;
        bool launched = false;
        // An empty browser text means that no launch is expected, and such a case leaves launched
        // false.
        for (const std::string &l : drv::log()) launched |= !c.browser.empty() && l == c.browser;
        EXPECT_EQ(launched, !c.browser.empty()) << c.url;
    }
    ZorE_Kp_Help_Type = type;
    ZorE_Kp_Help_URL = url;
}

TEST_F(Env, ClosingAnotherWindowLeavesNoGlobalOnIt) {
    PrT_Env_State *second = pr_alloc_env();
    ASSERT_NE(second, nullptr);
    pr_install_env(second);
    pr_init_env();
    // Only the installed window is touched: the second model becomes unsaved while the fixture's
    // stays saved.
    pr_model_unsave();
    EXPECT_EQ(second->model->saved, 0);
    EXPECT_EQ(env->model->saved, 1);
    pr_close(second);
    EXPECT_EQ(PrI_Model_Ptr, nullptr);
    EXPECT_EQ(PrI_Env_State_Ptr, nullptr);
    // Closing the installed window has left the globals null, so the fixture's window is made
    // current again before teardown.
    pr_install_env(env);
}

} // namespace
