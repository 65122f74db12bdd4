// Tests of the attribute dialogs, the source viewer, the middle-button tool
// action and the "Model Interface" dialog.
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "cavo.h"
#include "esys_fixture.h"

namespace {
using namespace esys_fixture;

// Drives the dialogs and the source viewer through simulated clicks and direct calls on the
// fixture's installed environment. SetUp names a log file in the temporary folder through
// ESYS_VIEWER_LOG, and the tests read the viewer's arguments back from it. A test first writes a
// simulator description and names it in the model, then acts, then looks at the open dialogs, the
// error prints and the log. Process environment variables outlive a test, so SetUp sets the log
// path and drops the viewer status each time.
struct Dialogs : Esd {
    std::string log_path;
    void SetUp() override {
        Esd::SetUp();
        log_path = dir + "/viewer.log";
        setenv("ESYS_VIEWER_LOG", log_path.c_str(), 1);
        unsetenv("ESYS_VIEWER_STATUS");
    }
    /* A simulator description "sim" of the lines, named by the model. */
    void simulator(const std::string &lines) {
        // The unnamed stream closes at the end of this statement, so the description is on disk,
        // replacing an earlier one, before the model names it.
        std::ofstream(dir + "/sim.esys.m") << lines;
        ASSERT_EQ(obj_attr_set_str(m()->attr_obj, "simulator", 0, "sim"), 1);
    }
    std::vector<std::string> viewer_args() {
        std::vector<std::string> out;
        // A log that was never written fails to open and gives an empty vector; the silent cases
        // below rely on this.
        std::ifstream in(log_path);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    std::string last_error() {
        // Error texts are numbered from 0, so the newest of n is n - 1; with no error the index
        // would be -1, hence the empty text.
        int n = KelX_Error_Count();
        return n ? KelX_Error_Text(n - 1) : "";
    }
};

TEST_F(Dialogs, TextViewerGetsTheDescriptionAsOneArgumentAndItsOutputOpens) {
    // The text holds blanks, quotes and operators a shell would act on. Only a viewer started
    // without such splitting logs it whole as args[0], with the output file's path as args[1].
    const char *desc = "src; rm -rf / $(id) `x` | y > z";
    ASSERT_EQ(obj_attr_set_str(m()->attr_obj, "source description", 0, desc), 1);
    // Two source_type lines and an unknown key: the text pad that opens shows that the later type
    // holds and that the unknown line does no harm.
    simulator(std::string("source_viewer_prog ") + ESYS_TEST_VIEWER +
              "\nsource_type custom\nsource_type text\nother key\n");
    drv::double_click(200, 200);
    std::vector<std::string> args = viewer_args();
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0], desc);
    std::string first = args[1];
    EXPECT_NE(first.find("/esdv." + std::to_string(Kel_Process_Id()) + "."), std::string::npos);
    HuxT_Dbox *pad = drv::dialog("unnamed Source Description");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(KelX_Error_Count(), 0) << last_error();
    /* the next run: the next serial, in the same private folder */
    drv::double_click(200, 200);
    // Index 1 must now be the second run's path, so the log has to hold the latest run alone; with
    // appended lines it would still give the first path and n2 would equal n1.
    std::string second = viewer_args()[1];
    // The serial is what follows the last dot: a path ending in "esdv.4711.3" gives 3, and the
    // next run must give 4.
    int n1 = atoi(first.substr(first.rfind('.') + 1).c_str());
    int n2 = atoi(second.substr(second.rfind('.') + 1).c_str());
    EXPECT_EQ(n2, n1 + 1);
    EXPECT_EQ(first.substr(0, first.rfind('/')), second.substr(0, second.rfind('/')));
    struct stat st;
    ASSERT_EQ(stat(first.substr(0, first.rfind('/')).c_str(), &st), 0);
    // The mask keeps the group and other bits: mode 0700 gives 0, while 0755 would give 055 and
    // fail.
    EXPECT_EQ(st.st_mode & 077, 0u); /* no one else may place a file there */
}

TEST_F(Dialogs, ViewerFailuresEachGiveTheirErrorPrint) {
    struct Case {
        std::string sim, status, error;
    } cases[] = {
        {std::string("source_viewer_prog ") + ESYS_TEST_VIEWER + "\nsource_type text\n", "3",
         "Unable to launch external system source viewer | (" + std::string(ESYS_TEST_VIEWER) +
             ")."},
        {std::string("source_viewer_prog ") + ESYS_TEST_VIEWER + "\n", "0",
         "Viewer type () is an unknown type of | external system source viewer."},
        {"source_viewer_prog /no/such/viewer\nsource_type custom\n", "0",
         "Unable to launch external system source | viewer (/no/such/viewer)"},
    };
    // The cases are a viewer run with status 3, a description without a source_type, whose type
    // prints as "()", and a program path that cannot be started. Clearing the errors in each round
    // makes the count of 1 belong to that case alone.
    for (const Case &c : cases) {
        simulator(c.sim);
        setenv("ESYS_VIEWER_STATUS", c.status.c_str(), 1);
        KelX_Errors_Clear();
        esys_source_view();
        ASSERT_EQ(KelX_Error_Count(), 1);
        EXPECT_EQ(last_error(), c.error);
        EXPECT_EQ(drv::dialogs().size(), 0u);
    }
}

TEST_F(Dialogs, NoSimulatorOrNoViewerDoesNothingSilently) {
    for (const char *sim : {"NONE", "missing"}) {
        ASSERT_EQ(obj_attr_set_str(m()->attr_obj, "simulator", 0, sim), 1);
        drv::double_click(200, 200);
    }
    // This description exists but names no viewer program, unlike the two names before it, for
    // which no description was written.
    simulator("source_type text\n");
    drv::double_click(200, 200);
    EXPECT_EQ(KelX_Error_Count(), 0) << last_error();
    EXPECT_TRUE(viewer_args().empty());
}

TEST_F(Dialogs, AttributeDialogsOfPortAndChipEditTheSelectedGroup) {
    EsdT_Port *a = place(1, 0), *b = place(1, 1);
    ASSERT_TRUE(a && b);
    a->selected = b->selected = 1;
    // The pointer is set directly because esys_edit_obj is called without a click, which would
    // also run the bound selection procedure. The point is on port_0: 132 is the middle of the
    // first cell (120 + 12) and 102 lies above the chip's top at 120.
    Hux_Point = HuxT_Point{132, 102};
    esys_edit_obj();
    HuxT_Dbox *d = drv::dialog("(port_0) Attributes");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Obj_Dbox_Attr_Object_Get(d), a->attr_obj);
    // With the group box ticked, the edit made through port_0's dialog must also reach the other
    // selected port, b.
    drv::set_check(d, "c_group", true);
    // Stays -1 when none of the eight rows is named "color", so the assertion stops the test
    // before a cell is edited.
    int row = -1;
    for (int r = 0; r < 8; r++)
        if (drv::cell_text(d, "t_attrs", r, 0) == "color") row = r;
    ASSERT_GE(row, 0);
    drv::edit_cell(d, "t_attrs", row, 1, "12");
    EXPECT_EQ(a->color, 12);
    EXPECT_EQ(b->color, 12);
    Hux_Point = HuxT_Point{200, 200};
    esys_edit_obj();
    EXPECT_NE(drv::dialog("(unnamed) Attributes"), nullptr);
    // Earlier dialogs are still open, so the click on empty canvas is judged by an unchanged
    // count, not by zero.
    size_t open = drv::dialogs().size();
    Hux_Point = HuxT_Point{600, 600};
    esys_edit_obj();
    EXPECT_EQ(drv::dialogs().size(), open);
}

TEST_F(Dialogs, MiddleClickPerformsTheChipsToolAction) {
    HuxX_Ruv_Action_Register("esbase", "<DEFAULT>", "describe");
    drv::middle_click(600, 600); /* off the chip: nothing */
    drv::middle_click(200, 200);
    std::vector<std::string> log = drv::log();
    int performed = 0;
    // The whole log is searched, so a count of 1 also proves that the click off the chip performed
    // nothing.
    for (const std::string &l : log)
        if (l.rfind("action: describe at 200,200", 0) == 0) {
            performed++;
            EXPECT_NE(l.find("name: esbase"), std::string::npos) << l;
        }
    EXPECT_EQ(performed, 1);
}

TEST_F(Dialogs, ModelInterfaceIsOneDialogWhoseOkStoresTheComments) {
    esys_dbox_attrib_hints();
    esys_dbox_attrib_hints();
    ASSERT_EQ(drv::dialogs().size(), 1u);
    HuxT_Dbox *d = drv::dialog("Model Interface");
    ASSERT_NE(d, nullptr);
    KelT_Textlist *lines = Kel_Textlist_Create();
    Kel_Textlist_Append(lines, "first");
    Kel_Textlist_Append(lines, "second");
    Hux_Ctl_Data_Set(drv::control(d, "comments"), lines);
    drv::press_button(d, "cancel");
    EXPECT_EQ(Kel_Textlist_Count(m()->comments), 0);
    EXPECT_EQ(m()->saved, 1);
    // Cancel closed the first dialog, so this call has to build a new one.
    esys_dbox_attrib_hints();
    d = drv::dialog("Model Interface");
    ASSERT_NE(d, nullptr);
    Hux_Ctl_Data_Set(drv::control(d, "comments"), lines);
    drv::press_button(d, "ok");
    // The list goes before the model's comments are read, so the checks below pass only if the
    // model keeps lines of its own.
    Kel_Textlist_Destroy(lines);
    EXPECT_EQ(drv::dialog("Model Interface"), nullptr);
    ASSERT_EQ(Kel_Textlist_Count(m()->comments), 2);
    EXPECT_STREQ(Kel_Textlist_Line_Get(m()->comments, 1), "second");
    EXPECT_EQ(m()->saved, 0);
    // A pointer left on the closed dialog would mislead the next call, which reuses an open one.
    EXPECT_EQ(env->intf_dbox, nullptr);
}

} // namespace
