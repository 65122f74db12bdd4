/*
** Tests of the parameter model editors' environment and common commands,
** on a modulation curve editor and on an environment without a kind: the
** initial curve and its graph, a second initialisation and the close, the
** file commands (Save, Save As, Load, Open), memory backups, disk stores,
** the reset, normalise and smooth, and the model-access source.
*/
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "pm_fixture.h"

namespace {

using pm_fixture::Pm;
namespace drv = hux::driver;

std::string path_of(int kind, const char *name) {
    char path[PATH_MAX];
    return Kel_Tfile_Path_Get(kind, name, path, sizeof path) == 1 ? path : "";
}

int restores() { return drv::counters().restore_buttons; }

} // namespace

/* ------------------------------------------------------------------------
** Initialisation and close
*/
TEST_F(Pm, ModulationStartsWithTheInitialCurveShownSaved) {
    EXPECT_EQ(m()->ed_mode, PMC_KIND_MODULATION);
    EXPECT_EQ(m()->Function_Ptr, &m()->Function);
    EXPECT_EQ(f().num_samples, 500);
    EXPECT_EQ(f().x_min, -10.0);
    EXPECT_EQ(f().x_spacing, 0.1);
    EXPECT_EQ(f().y_min, 0.0);
    EXPECT_EQ(f().y_max, 1.0);
    EXPECT_EQ(samples(), std::vector<double>(500, 0.0));
    EXPECT_EQ(trace_ordinates(), samples());
    EXPECT_EQ(m()->Abc_Lb, -10.0);
    EXPECT_EQ(m()->Abc_Ub, 40.0);
    EXPECT_EQ(m()->Ord_Lb, 0.0);
    EXPECT_EQ(m()->Ord_Ub, 1.0);
    const AnT_Box &b = m()->zone->bounds_box;
    EXPECT_EQ(std::vector<double>({b.x0, b.y0, b.x1, b.y1}),
              std::vector<double>({-10.0, 0.0, 40.0, 1.0}));
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 1);
    EXPECT_EQ(m()->last_entry, -1);
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(Hux_Tool_Active_Tfile_Type_Get(), 21);
    /* The graph: one panel of the model's own configuration. */
    EXPECT_EQ(Amptr, &m()->analysis);
    ASSERT_EQ(an_list_count(m()->analysis.panels), 1);
    EXPECT_EQ(m()->analysis.panels->items[0], m()->panel);
    EXPECT_STREQ(m()->panel->title, "Modulation Table");
    ASSERT_NE(window(), nullptr);
    EXPECT_STREQ(Hux_Dbox_Title_Get(window()), "Modulation Table");
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(window()), "edit_modulation_table");
    EXPECT_STREQ(m()->trace->horiz_label, "Eb/No");
    EXPECT_STREQ(m()->trace->vert_label, "BER");
    EXPECT_EQ(m()->trace->draw_style, AnC_Style_Own);
    EXPECT_EQ(drv::mouse_strings(window()),
              (std::vector<std::string>{"set value", "", "unbind"}));
    EXPECT_EQ(an_zone_vector(m()->zone, 0), m()->trace);
    /* Every sample on a pixel of the graph is drawn as a marker. */
    EXPECT_GE(markers_expected(), 499u);
    EXPECT_EQ(markers().size(), markers_expected());
}

TEST_F(Pm, ASecondInitialisationClosesTheFirstGraphAndItsFile) {
    /* A named, locked model: the new start gives its file up. */
    drv::answer_file("curve");
    pm_write_model();
    drv::settle();
    ASSERT_NE(m()->locked, 0);
    ASSERT_EQ(Kel_Tfile_Locked(21, "curve"), 1);
    ASSERT_EQ(pm_mod_init_env(), 1);
    EXPECT_EQ(Kel_Tfile_Locked(21, "curve"), 0);
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(graph_windows(), 1) << "the first graph is still open";
    EXPECT_EQ(an_list_count(m()->analysis.panels), 1);
    EXPECT_EQ(m()->analysis.panels->items[0], m()->panel);
    /* Without a kind: no graph, nothing drawn, saved. */
    ASSERT_EQ(pm_init_env(), 1);
    EXPECT_EQ(m()->ed_mode, PMC_KIND_NONE);
    EXPECT_EQ(m()->panel, nullptr);
    EXPECT_EQ(m()->Function_Ptr, nullptr);
    EXPECT_EQ(an_list_count(m()->analysis.panels), 0);
    EXPECT_EQ(m()->saved, 1);
}

TEST_F(Pm, CloseFreesTheWindowAndForgetsTheGlobals) {
    PmT_Env_State *other = pm_alloc_env();
    ASSERT_NE(other, nullptr);
    /* The first window's graph closes while the other one is installed: its
    ** own configuration loses the panel, the installed one is untouched. */
    pm_install_env(other);
    ASSERT_EQ(pm_mod_init_env(), 1);
    HuxT_Dbox *mine = window();
    pm_close(env);
    env = nullptr;
    auto open = drv::dialogs();
    EXPECT_EQ(std::count(open.begin(), open.end(), mine), 0);
    EXPECT_EQ(Pmptr, other->model);
    EXPECT_EQ(Amptr, &other->model->analysis);
    EXPECT_EQ(an_list_count(other->model->analysis.panels), 1);
    pm_close(other);
    EXPECT_EQ(Pmptr, nullptr);
    EXPECT_EQ(PmI_Env_State_Ptr, nullptr);
    EXPECT_EQ(Amptr, nullptr);
}

TEST_F(Pm, AGraphWindowClosedByTheToolkitIsForgotten) {
    Hux_Dbox_Destroy(window());
    EXPECT_EQ(m()->panel, nullptr);
    EXPECT_EQ(m()->trace, nullptr);
    EXPECT_EQ(an_list_count(m()->analysis.panels), 0);
    /* Commands on the model without its graph change nothing. */
    drv::answer_prompt("0.5");
    pm_set_ord_upper_bound();
    drv::settle();
    EXPECT_EQ(m()->Ord_Ub, 1.0);
    EXPECT_EQ(pm_pdf_mod_smooth(m()), 1);
}

TEST_F(Pm, AllocationFailuresLeaveNothingAllocated) {
    for (int n = 1; n <= 12; n++) {
        KelX_Alloc_Fail_After(n);
        PmT_Env_State *e = pm_alloc_env();
        KelX_Alloc_Fail_After(0);
        if (e) pm_close(e); /* the sanitizer holds the release either way */
    }
}

/* ------------------------------------------------------------------------
** Saving, backups and disk stores
*/
TEST_F(Pm, SaveOfAnUnnamedModelAsksANameAndOfANamedOneWritesAtOnce) {
    pm_cover_save();
    drv::settle();
    auto q = drv::questions();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].kind, "tfile_write");
    EXPECT_FALSE(exists(21, "unnamed"));
    drv::answer_file("ber");
    pm_cover_save_as();
    drv::settle();
    ASSERT_STREQ(m()->name, "ber");
    ASSERT_TRUE(exists(21, "ber"));
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "ber");
    ASSERT_EQ(unlink(path_of(21, "ber").c_str()), 0);
    pm_model_unsave();
    pm_cover_save();
    drv::settle();
    EXPECT_EQ(drv::questions().size(), 2u) << "a named model asks nothing";
    EXPECT_TRUE(exists(21, "ber"));
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 1);
}

TEST_F(Pm, AFailedWriteLeavesTheModelUnsavedAndTheQuitAsks) {
    drv::answer_file("ber");
    pm_cover_save_as();
    drv::settle();
    pm_model_unsave();
    KelX_Tfile_Write_Fail_After(0);
    pm_cover_save();
    drv::settle();
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    EXPECT_EQ(pm_mod_quit_check(), 0);
    pm_mod_quit();
    drv::settle();
    ASSERT_FALSE(drv::questions().empty());
    EXPECT_EQ(drv::questions()[1].text, "Save changes to \"ber\"?");
}

/* A sample that is no number (made behind the editor's back) is refused
** by the writer, which says why: the file stays as it was, the model
** unsaved, and the disk store fails with its warning. */
TEST_F(Pm, ASampleThatIsNoNumberIsNeverWritten) {
    drv::answer_file("ber");
    pm_cover_save_as();
    drv::settle();
    const std::string before = tk::file_text(path_of(21, "ber"));
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        f().values[3] = bad;
        pm_model_unsave();
        KelX_Errors_Clear();
        pm_cover_save();
        drv::settle();
        EXPECT_EQ(m()->saved, 0) << bad;
        ASSERT_GE(KelX_Error_Count(), 1);
        EXPECT_EQ(std::string(KelX_Error_Text(KelX_Error_Count() - 1)),
                  "Parameter function not written: | ber | a sample is no finite number");
        EXPECT_EQ(tk::file_text(path_of(21, "ber")), before);
        drv::forget_seen();
        EXPECT_EQ(pm_model_disk_store(env, nullptr), -1);
        EXPECT_EQ(last_message(), "Warning:  | Unable to save model (ber)");
        EXPECT_EQ(tk::file_text(path_of(21, "ber")), before);
    }
    /* The largest double is a number: written and read back. */
    f().values[3] = std::numeric_limits<double>::max();
    pm_model_unsave();
    pm_cover_save();
    drv::settle();
    EXPECT_EQ(m()->saved, 1);
    ASSERT_EQ(pm_model_open("ber"), 1);
    EXPECT_EQ(f().values[3], std::numeric_limits<double>::max());
}

/* A file whose sample lies far outside its ordinate range reads as it
** always did; smoothing keeps every sample a number, so the save writes a
** file the editor reads again. */
TEST_F(Pm, ACurveFarOutsideItsRangeSmoothsFiniteAndItsSaveReadsBack) {
    PmT_Function c{};
    ASSERT_EQ(pm_function_init(&c, -10, 0, 0.5, 0.1, 3), 1);
    c.values[1] = 1e308;
    c.values[2] = 0.25;
    int lock = 0;
    ASSERT_EQ(pm_function_write(21, "m", &c, 1, &lock), 1);
    pm_function_contents_free(&c);
    ASSERT_EQ(pm_model_open("m"), 1);
    EXPECT_EQ(f().values[1], 1e308);
    EXPECT_EQ(m()->Ord_Ub, 0.5);
    pm_lpf();
    EXPECT_EQ(samples(), (std::vector<double>{2.5e307, 5e307, 2.5e307})); /* the small ones lost */
    for (double v : samples()) EXPECT_TRUE(std::isfinite(v)) << v;
    EXPECT_EQ(trace_ordinates(), samples());
    pm_cover_save();
    drv::settle();
    EXPECT_EQ(m()->saved, 1);
    const std::vector<double> written = samples();
    ASSERT_EQ(pm_model_open("m"), 1);
    EXPECT_EQ(samples(), written);
}

TEST_F(Pm, TwoBackupsWithoutAChangeWriteOne) {
    const std::string backup = tmp->file("unnamed.md.m.bkup");
    pm_model_backup(env);
    EXPECT_FALSE(access(backup.c_str(), R_OK) == 0) << "a saved model has nothing to back up";
    pm_model_unsave();
    pm_model_backup(env);
    ASSERT_TRUE(access(backup.c_str(), R_OK) == 0);
    ASSERT_EQ(unlink(backup.c_str()), 0);
    pm_model_backup(env);
    EXPECT_FALSE(access(backup.c_str(), R_OK) == 0) << "backed up twice";
    EXPECT_EQ(m()->backed_up, 1);
}

TEST_F(Pm, DiskStoreWritesChangedModelsAndPutsTheNameBack) {
    drv::answer_file("ber");
    pm_cover_save_as();
    drv::settle();
    /* Saved, no override: nothing written. */
    ASSERT_EQ(unlink(path_of(21, "ber").c_str()), 0);
    EXPECT_EQ(pm_model_disk_store(env, nullptr), 1);
    EXPECT_FALSE(exists(21, "ber"));
    /* Changed: written, saved. */
    pm_model_unsave();
    EXPECT_EQ(pm_model_disk_store(env, nullptr), 1);
    EXPECT_TRUE(exists(21, "ber"));
    EXPECT_EQ(m()->saved, 1);
    /* An override name: written under it, the model keeps its own name and
    ** saved flag. */
    pm_model_unsave();
    EXPECT_EQ(pm_model_disk_store(env, "copy"), 1);
    EXPECT_TRUE(exists(21, "copy"));
    EXPECT_STREQ(m()->name, "ber");
    EXPECT_EQ(m()->saved, 0);
    /* A failed write under an override name: -1, the warning, the name back. */
    KelX_Tfile_Write_Fail_After(0);
    EXPECT_EQ(pm_model_disk_store(env, "other"), -1);
    EXPECT_STREQ(m()->name, "ber");
    EXPECT_FALSE(exists(21, "other"));
    EXPECT_EQ(last_message(), "Warning:  | Unable to save model (other)");
}

TEST_F(Pm, DiskStoreOfAnUnnamedModelNamesItByTheProcess) {
    pm_model_unsave();
    ASSERT_EQ(pm_model_disk_store(env, nullptr), 1);
    const std::string stored = "save_unamed_" + std::to_string(getpid());
    EXPECT_EQ(std::string(m()->name), stored);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), stored.c_str());
    EXPECT_TRUE(exists(21, stored.c_str()));
    EXPECT_EQ(m()->saved, 1);
}

/* ------------------------------------------------------------------------
** Reading
*/
TEST_F(Pm, OpenReadsTheCurveIntoANewGraphLockedAndSaved) {
    click_sample(40, 0.25);
    drv::answer_file("ber");
    pm_cover_save_as();
    drv::settle();
    ASSERT_TRUE(exists(21, "ber"));
    const std::vector<double> written = samples();
    /* Started over, then opened by name. */
    ASSERT_EQ(pm_mod_init_env(), 1);
    ASSERT_EQ(samples(), std::vector<double>(500, 0.0));
    ASSERT_EQ(pm_model_open("ber"), 1);
    EXPECT_STREQ(m()->name, "ber");
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "ber");
    EXPECT_EQ(samples(), written);
    EXPECT_EQ(trace_ordinates(), written);
    EXPECT_NE(m()->locked, 0);
    EXPECT_EQ(Kel_Tfile_Locked(21, "ber"), 1);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 1);
    EXPECT_EQ(m()->last_entry, -1);
    EXPECT_EQ(graph_windows(), 1) << "the old graph stays";
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(an_list_count(m()->analysis.panels), 1);
    EXPECT_EQ(m()->Abc_Lb, -10.0);
    EXPECT_EQ(m()->Abc_Ub, 40.0);
}

TEST_F(Pm, AMissingFileResetsToTheInitialCurveUnnamed) {
    drv::answer_file("ber");
    pm_cover_save_as();
    drv::settle();
    ASSERT_NE(m()->locked, 0);
    drv::answer_prompt("100");
    pm_change_res();
    drv::settle();
    ASSERT_EQ(f().num_samples, 100);
    const size_t shown = drv::messages().size();
    const int refreshes = drv::counters().refreshes;
    EXPECT_EQ(pm_model_open("absent"), -1);
    ASSERT_EQ(drv::messages().size(), shown + 1);
    EXPECT_EQ(drv::message_text(drv::messages().back()),
              "Unable to read modulation model file (absent) | Resetting editor to initial state.");
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(Kel_Tfile_Locked(21, "ber"), 0) << "the old file's lock is given up";
    EXPECT_EQ(f().num_samples, 500);
    EXPECT_EQ(f().x_min, -10.0);
    EXPECT_EQ(f().x_spacing, 0.1);
    EXPECT_EQ(samples(), std::vector<double>(500, 0.0));
    EXPECT_EQ(trace_ordinates(), samples());
    EXPECT_EQ(drv::counters().refreshes, refreshes) << "a failed read draws nothing";
}

TEST_F(Pm, AReadOnlyFileIsReadWithARingAndItsMessage) {
    drv::answer_file("shared");
    pm_cover_save_as();
    drv::settle();
    /* Another window holds the file: this one reads it read-only. */
    PmT_Env_State *other = pm_alloc_env();
    ASSERT_NE(other, nullptr);
    pm_install_env(other);
    ASSERT_EQ(pm_mod_init_env(), 1);
    const int rings = KelX_Ring_Count();
    EXPECT_EQ(pm_model_open("shared"), 1);
    EXPECT_EQ(other->model->locked, 0);
    EXPECT_STREQ(other->model->name, "shared");
    EXPECT_EQ(KelX_Ring_Count(), rings + 1);
    EXPECT_EQ(drv::messages().back()[0], "Modulation table (shared) is read-only.");
    pm_close(other);
    pm_install_env(env);
}

/* ------------------------------------------------------------------------
** Reset, normalise, smooth
*/
TEST_F(Pm, ResetRestoresTheInitialCurveUnboundChangedWithItsName) {
    drv::answer_file("ber");
    pm_cover_save_as();
    drv::settle();
    const int lock = m()->locked;
    click_sample(20, 0.5);
    drv::answer_prompt("100");
    pm_change_res();
    drv::settle();
    ASSERT_EQ(f().num_samples, 100);
    click_sample(30, 0.4);
    ASSERT_NE(m()->last_entry, -1);
    ASSERT_EQ(m()->saved, 0);
    /* Changed: asked first; no keeps the curve. */
    drv::answer_confirm(false);
    pm_reset_graph();
    drv::settle();
    EXPECT_EQ(drv::questions().back().text, "lose changes?");
    EXPECT_EQ(f().num_samples, 100);
    drv::answer_confirm(true);
    pm_reset_graph();
    drv::settle();
    EXPECT_EQ(f().num_samples, 500);
    EXPECT_EQ(f().x_min, -10.0);
    EXPECT_EQ(samples(), std::vector<double>(500, 0.0));
    EXPECT_EQ(trace_ordinates(), samples());
    EXPECT_EQ(m()->Abc_Ub, 40.0);
    EXPECT_EQ(m()->Ord_Ub, 1.0);
    EXPECT_EQ(m()->last_entry, -1);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    EXPECT_STREQ(m()->name, "ber");
    EXPECT_EQ(m()->locked, lock);
    /* A saved model is reset without a question. */
    const size_t asked = drv::questions().size();
    m()->saved = 1;
    pm_reset_graph();
    drv::settle();
    EXPECT_EQ(drv::questions().size(), asked);
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(Pm, NormaliseChangesNothingAndSmoothMarksTheModelChanged) {
    click_sample(100, 0.8);
    m()->saved = 1;
    m()->backed_up = 1;
    const std::vector<double> before = samples();
    pm_normalize();
    EXPECT_EQ(samples(), before);
    EXPECT_EQ(m()->saved, 1);
    ASSERT_NE(m()->last_entry, -1);
    pm_lpf();
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->last_entry, -1);
    EXPECT_NEAR(f().values[100], before[100] / 2, 1e-12);
    EXPECT_NEAR(f().values[99], before[100] / 4, 1e-12);
    EXPECT_EQ(trace_ordinates(), samples());
    /* Without memory the samples stay, with the bell and the message. */
    const std::vector<double> smoothed = samples();
    const int rings = KelX_Ring_Count();
    KelX_Alloc_Fail_After(1);
    pm_lpf();
    KelX_Alloc_Fail_After(0);
    EXPECT_EQ(samples(), smoothed);
    EXPECT_EQ(KelX_Ring_Count(), rings + 1);
    EXPECT_EQ(last_message(), "Smoothing operation failed. | Not enough memory available.");
}

/* ------------------------------------------------------------------------
** Model-access source
*/
TEST_F(Pm, CodeGenerationWritesTheSourceAsATypedFile) {
    drv::answer_file("m");
    pm_cover_save_as();
    drv::settle();
    pm_bim_code_gen();
    auto all = drv::messages();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2],
              (std::vector<std::string>{"producing BIM source code in file:", "    'm.zor.c'"}));
    EXPECT_EQ(all.back(), (std::vector<std::string>{"producing BIM source code in file:",
                                                    "    'm.zor.c'", "done"}));
    EXPECT_TRUE(exists(34, "m"));
    EXPECT_NE(tk::file_text(path_of(34, "m")).find("500 objects"), std::string::npos);
}

/* ------------------------------------------------------------------------
** The environment without a kind
*/
TEST_F(Pm, CommandsWithoutAKindReleaseTheButtonAndChangeNothing) {
    ASSERT_EQ(pm_init_env(), 1);
    const std::string shown = Hux_Tool_Filename_Get();
    EXPECT_EQ(shown, "unnamed");
    struct Command {
        const char *name;
        void (*run)(void);
    } commands[] = {
        {"load", pm_read_model}, {"save as", pm_write_model}, {"save", pm_cover_save},
        {"comments", pm_comments}, {"reset", pm_reset_graph}, {"code", pm_bim_code_gen},
        {"link attributes", pm_lnk_attrs_open}, {"resolution", pm_change_res},
        {"bound", pm_set_abs_lower_bound},
    };
    for (const Command &c : commands) {
        const int before = restores();
        c.run();
        drv::settle();
        EXPECT_EQ(restores(), before + 1) << c.name;
    }
    EXPECT_TRUE(drv::questions().empty());
    EXPECT_EQ(pm_model_open("anything"), 1);
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(m()->saved, 1);
    pm_lpf();
    pm_normalize();
    pm_impulse();
    pm_model_backup(env);
    EXPECT_EQ(m()->saved, 1);
}

TEST_F(Pm, CoversOfferTheCommandToTheFocusedDialogFirst) {
    /* Cut, copy and paste are the dialogs' only; print goes to the page. */
    pm_cover_cut();
    pm_cover_copy();
    pm_cover_paste();
    const int prints = drv::counters().page_prints;
    pm_cover_print();
    EXPECT_EQ(drv::counters().page_prints, prints + 1);
    /* Load asks the modulation file kind's name. */
    pm_cover_load();
    drv::settle();
    ASSERT_EQ(drv::questions().size(), 1u);
    EXPECT_EQ(drv::questions()[0].text, "read model (kind 21)");
}
