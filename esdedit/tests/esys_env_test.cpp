// Tests of the external system editor's environment, file commands, report
// and prints.
#include <string.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "cavo.h"
#include "esys_fixture.h"

namespace {
using namespace esys_fixture;

using Env = Esd;

// Checks an environment's life from allocation to close, and the model's path through save, read,
// clear and disk store, then the report and the prints. The tests reach the model through m(),
// which reads the global EsdI_Model_Ptr, so an environment must be installed whenever it is used.
// Commands that ask the user need their answer queued before the call and drv::settle() after it.
// Files are written to the fixture's temporary folder and compared as text.
std::string file_text(const std::string &path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(Env, NewEnvironmentHasTheDefaultChipUnnamedAndSaved) {
    EXPECT_EQ(m()->chip_x, 120);
    EXPECT_EQ(m()->chip_y, 120);
    EXPECT_EQ(int_attr(m()->attr_obj, "width"), 8);
    EXPECT_EQ(int_attr(m()->attr_obj, "height"), 9);
    // Pixel sizes are cells times the grid unit: 8 * 24 = 192 wide and 9 * 24 = 216 high.
    EXPECT_EQ(m()->chip_width, 8 * 24);
    EXPECT_EQ(m()->chip_height, 9 * 24);
    EXPECT_EQ(EsdI_Display_Options.grid_unit, 24);
    EXPECT_EQ(EsdI_Port_Rect.width, 24);
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 1);
    EXPECT_EQ(m()->color, 63);
    EXPECT_EQ(HuxS_Sel_Color, 63);
    EXPECT_EQ(Hux_Tool_Active_Tfile_Type_Get(), 57);
    EXPECT_EQ(attr(m()->attr_obj, "simulator"), "NONE");
}

TEST_F(Env, ClosingTheInstalledEnvironmentLeavesNoGlobalOnIt) {
    EsdT_Env_State *second = esys_alloc_env();
    ASSERT_NE(second, nullptr);
    // From here the globals point at the second environment, so the init and unsave calls below,
    // which take no argument, must change that one and leave env's saved flag at 1.
    esys_install_env(second);
    esys_init_env();
    esys_model_unsave();
    EXPECT_EQ(second->model->saved, 0);
    EXPECT_EQ(env->model->saved, 1);
    esys_close(second);
    EXPECT_EQ(EsdI_Model_Ptr, nullptr);
    EXPECT_EQ(EsdI_Env_State_Ptr, nullptr);
    // Closing cleared both globals; env must be installed again before m() is used, since m()
    // would otherwise return null.
    esys_install_env(env);
    EXPECT_EQ(EsdI_Model_Ptr, env->model);
}

/* A model with ports, written and read back into a fresh window, keeps
** its ports, names, comments, chip and options; the grid follows the
** file's options. */
TEST_F(Env, WrittenModelReadsBackWhole) {
    ASSERT_NE(place(1, 2), nullptr);
    ASSERT_NE(place(3, 4), nullptr);
    // Set on the second port only, so finding 3 there after the read shows that attributes return
    // to the right port.
    ASSERT_EQ(set_int(port(1)->attr_obj, "dimension", 3), 1);
    Kel_Textlist_Append(m()->comments, "a comment");
    // Values that differ from the default grid of 24, so the checks after the read cannot pass on
    // leftover defaults.
    m()->display_options = EsdT_Display_Options{20, 10, 30, 0, 30};
    // The model is still unnamed, so Save asks for a file name; the answer has to be waiting
    // before the dialog appears.
    drv::answer_file("chip");
    esys_model_save();
    drv::settle();
    EXPECT_STREQ(m()->name, "chip");
    EXPECT_EQ(m()->saved, 1);
    std::string text = file_text(dir + "/chip.esd.m");
    EXPECT_NE(text.find("\"nme-esd-model\""), std::string::npos) << text;

    // The confirm variants act at once, so no answer is queued. Clearing first ensures that the
    // two ports counted below come from the file.
    esys_model_clear_confirm();
    esys_model_read_confirm("chip");
    ASSERT_EQ(count(), 2) << (KelX_Error_Count() ? KelX_Error_Text(KelX_Error_Count() - 1) : "");
    EXPECT_EQ(name(port(0)), "port_0");
    EXPECT_EQ(port(0)->side, 1);
    EXPECT_EQ(port(0)->offset, 2);
    EXPECT_EQ(port(1)->side, 3);
    EXPECT_EQ(port(1)->offset, 4);
    EXPECT_EQ(int_attr(port(1)->attr_obj, "dimension"), 3);
    EXPECT_EQ(Kel_Textlist_Count(m()->comments), 1);
    EXPECT_EQ(EsdI_Display_Options.grid_unit, 30);
    EXPECT_EQ(EsdI_Port_Rect.width, 30);
    // The chip is measured again with the file's grid: 8 * 30 = 240 instead of 192. A port's own
    // rectangle follows the footprint of 20, not the grid.
    EXPECT_EQ(m()->chip_width, 8 * 30);
    EXPECT_EQ(port(0)->rect.width, 20); /* the footprint */
    EXPECT_EQ(m()->saved, 1);
}

/* A file that cannot be read leaves an empty window named "unnamed": Save
** then asks for a name and never writes over the unreadable file. */
TEST_F(Env, FailedReadLeavesAnUnnamedEmptyModel) {
    {
        // The inner block closes the stream, so the text is complete on disk before the read.
        std::ofstream bad(dir + "/broken.esd.m");
        // Well-formed JSON with the right format name, but "ports" is a number, so the read gets
        // past the format and fails on the content.
        bad << "{\"format\": \"nme-esd-model\", \"version\": 1, \"ports\": 3}";
    }
    // A port in the window beforehand lets the count of 0 show that a failed read also drops the
    // old contents.
    ASSERT_NE(place(1, 0), nullptr);
    esys_model_read_confirm("broken");
    EXPECT_EQ(count(), 0);
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(m()->locked, 0);
    EXPECT_EQ(m()->saved, 1);
    ASSERT_NE(m()->attr_obj, nullptr);
    EXPECT_EQ(m()->chip_x, 120);
    esys_model_save(); /* asks: no answer queued, cancelled */
    drv::settle();
    ASSERT_FALSE(drv::questions().empty());
    // The original text must still be there: a save that reused the name "broken" would have
    // replaced it.
    EXPECT_NE(file_text(dir + "/broken.esd.m").find("\"ports\": 3"), std::string::npos);
}

TEST_F(Env, ClearKeepsNameAndLockAndMarksChanged) {
    ASSERT_NE(place(1, 0), nullptr);
    // Name, lock and saved flag get values a new model does not have, so a clear that reset them
    // would be noticed.
    snprintf(m()->name, sizeof m()->name, "%s", "kept");
    m()->locked = 7;
    m()->saved = 0;
    drv::answer_confirm(true);
    esys_model_clear();
    drv::settle();
    EXPECT_EQ(count(), 0);
    EXPECT_STREQ(m()->name, "kept");
    EXPECT_EQ(m()->locked, 7);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    EXPECT_EQ(m()->chip_x, 120);
    // Takes the made-up lock number off again before TearDown closes the environment.
    m()->locked = 0;
}

TEST_F(Env, DiskStoreNamesAnUnnamedModelAndReportsAFailure) {
    ASSERT_NE(place(1, 0), nullptr);
    EXPECT_EQ(esys_model_disk_store(env), 1);
    char expect[64];
    snprintf(expect, sizeof expect, "save_unamed_%d", Kel_Process_Id());
    EXPECT_STREQ(m()->name, expect);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(esys_model_disk_store(env), 1); /* saved: nothing written */

    // A saved model returns 1 without writing, so it must be marked changed before a failing write
    // can be tried.
    esys_model_unsave();
    // The name leads into a folder that does not exist, so the file cannot be created. The result
    // is -1 and saved stays 0, which keeps the changes marked as unstored.
    snprintf(m()->name, sizeof m()->name, "%s", "no/such/dir");
    EXPECT_EQ(esys_model_disk_store(env), -1);
    EXPECT_EQ(last_message(), "Warning:  | Unabel to save model (no/such/dir)");
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(Env, ReportListsOnlySelectedPortsEachFollowedByABlankLine) {
    ASSERT_NE(place(1, 0), nullptr);
    ASSERT_NE(place(1, 1), nullptr);
    ASSERT_NE(place(1, 2), nullptr);
    port(0)->selected = 1;
    port(2)->selected = 1;
    Kel_Textlist_Append(m()->comments, "the chip");
    ASSERT_EQ(esys_print_rep(), 1);
    HuxT_Dbox *pad = drv::dialog("External System Model Report: unnamed");
    ASSERT_NE(pad, nullptr);
    // The lines are copied out before the pad is destroyed.
    std::vector<std::string> lines = drv::pad_lines(pad);
    Hux_Dbox_Destroy(pad);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "External System Comments:");
    EXPECT_EQ(lines[1], "    the chip");
    std::vector<std::string> ports;
    for (size_t i = 0; i < lines.size(); i++) {
        // Lines other than port headings are skipped. The heading prefix is 22 characters long, so
        // substr(22) of "External System Port: port_0" leaves "port_0".
        if (lines[i].rfind("External System Port: ", 0) != 0) continue;
        ports.push_back(lines[i].substr(22));
        size_t k = i + 1; /* its attribute lines, then one blank line */
        while (k < lines.size() && lines[k].rfind("  ", 0) == 0) k++;
        // k stops at the first line not indented by two blanks. With a heading at 3 and attributes
        // at 4 to 6, k is 7, which must exist and be empty; the bound is asserted first because
        // lines[k] is read next.
        ASSERT_LT(k, lines.size());
        EXPECT_EQ(lines[k], "");
    }
    // port_1 was not selected, so its absence here matters as much as the order of the other two.
    EXPECT_EQ(ports, (std::vector<std::string>{"port_0", "port_2"}));
    /* A report already open: the command fails and prints nothing. */
    ASSERT_EQ(obj_rep_open("other", "Other: ", "x", "", ""), 1);
    EXPECT_EQ(esys_print_rep(), -1);
    obj_rep_close();
}

TEST_F(Env, GraphicPrintAndModelAccessSource) {
    ASSERT_NE(place(1, 0), nullptr);
    esys_print_gr();
    int hc = Hux_Window_Find("hardcopy");
    // The print goes to a window of its own, found by name; its drawing must hold the port's label
    // as text.
    ASSERT_GT(hc, 0);
    EXPECT_NE(drv::svg(hc).find(">port_0<"), std::string::npos) << drv::svg(hc);
    char cwd[1024];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The source file is named relative to the working folder, so the test moves into the
    // temporary folder and returns at the end.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    snprintf(m()->name, sizeof m()->name, "%s", "gen");
    esys_bim_code_gen();
    EXPECT_EQ(last_message(), "producing BIM source code in file: |     'gen.bim.c' | done");
    EXPECT_NE(tk::file_text(dir + "/gen.bim.c").find("2 objects"), std::string::npos);
    snprintf(m()->name, sizeof m()->name, "%s", "no/dir");
    esys_bim_code_gen();
    EXPECT_EQ(last_message(), "unable to produce source in file: |     'no/dir.bim.c'");
    ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(Env, QuitOfASavedModelClosesWithoutAsking) {
    // A result of 1 lets the window close at once; after a change the same call gives 0.
    EXPECT_EQ(esys_quit_check(), 1);
    esys_model_unsave();
    EXPECT_EQ(esys_quit_check(), 0);
}

} // namespace

namespace {
using namespace esys_fixture;

/* Every broken seed of the reader's fuzz corpus is refused with one error
** print naming the file, and leaves the window's model empty and unnamed;
** the valid seeds read. */
TEST_F(Esd, ReaderRefusesBrokenFilesWithTheirReason) {
    struct Case {
        const char *seed, *reason;
    } cases[] = {{"broken_format", "not an external system definition file"},
                 {"broken_duplicate_id", "is used twice"},
                 {"broken_same_cell", "lies on the place of another port"},
                 {"broken_beyond_side", "lies beyond the end of its side"},
                 {"broken_footprint", "port footprint is out of range"},
                 {"broken_off_grid", "the chip does not lie on the grid"},
                 {"broken_two_objects", "has two objects"},
                 {"broken_truncated", ""}};
    std::string corpus = std::string(NME_SOURCE_DIR) + "/fuzz/corpus/esd/";
    for (const Case &c : cases) {
        std::string text = tk::file_text(corpus + c.seed + ".json");
        ASSERT_FALSE(text.empty()) << c.seed;
        // Copied under the seed's name with the editor's suffix, because the read looks a model up
        // by name in the typed file folders.
        std::ofstream(dir + "/" + c.seed + ".esd.m") << text;
        // Cleared for each seed so that text 0 below is this file's first error and not one from
        // the round before.
        KelX_Errors_Clear();
        esys_model_read_confirm(c.seed);
        EXPECT_EQ(count(), 0) << c.seed;
        EXPECT_STREQ(m()->name, "unnamed");
        // Asserted rather than expected, as text 0 is read straight after and needs at least one
        // error.
        ASSERT_GE(KelX_Error_Count(), 1) << c.seed;
        std::string error = KelX_Error_Text(0);
        EXPECT_NE(error.find(c.seed), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    for (const char *seed : {"valid_host", "valid_empty"}) {
        std::ofstream(dir + "/" + seed + ".esd.m") << tk::file_text(corpus + seed + ".json");
        KelX_Errors_Clear();
        esys_model_read_confirm(seed);
        EXPECT_EQ(KelX_Error_Count(), 0) << seed << " " << KelX_Error_Text(0);
        EXPECT_STREQ(m()->name, seed);
    }
    // These two checks see the last seed read, valid_empty, so the order of the names in the loop
    // matters.
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(EsdI_Display_Options.grid_unit, 20);
}

} // namespace
