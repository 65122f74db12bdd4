/*
** The edge device browser: weights and shares carried up the tree, edge
** subnets cleared by a click, the weight menu and dialog, the import of
** other projects' lists, the filter, refresh, and what OK and Cancel leave
** of the list (with and without a cancel procedure).
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hux_driver.h"
#include "nme_testkit.h"
#include "nme_testkit_dirs.h"
#include "nme_testkit_net.h"
#include "nt_import_int.h"

namespace drv = hux::driver;

namespace {

// The driver finds the dialog by this text, so it must equal the title the browser gives its
// frame.
constexpr const char *kTitle = "Selecting Edge Devices";

/* The network editor's go-to, which the browser finds by name: this
** program stands in for the editor and counts the calls. */
int g_located = 0;
// C linkage keeps the symbol's name unmangled, and the default visibility keeps it open to a
// lookup by name.
extern "C" __attribute__((visibility("default"))) void nt_locate_state_node_select(
    NtT_Locate_State *state, int row) {
    // Only a call with a state and row 0 counts, so a go-to with other arguments shows up as a
    // missing count.
    if (state && row == 0) g_located++;
}

/* What the cancel procedure was handed. */
Nt_Edge_Device_Array *g_before = nullptr;
int g_cancels = 0;
// The list handed over belongs to the test from here on, and TearDown deletes it. A second cancel
// would overwrite the pointer, so a test that cancels again frees the first list before.
void on_cancel(Nt_Edge_Device_Array *before) {
    g_before = before;
    g_cancels++;
}

/* A list's devices as "name weight" ("name weight ?" when unmatched). */
std::vector<std::string> devices(const Nt_Edge_Device_Array *a) {
    // A null list gives an empty vector. The order is that of the list, not of the tree, so these
    // comparisons also pin where a newly marked device lands.
    std::vector<std::string> out;
    for (int i = 0; a && i < a->get_num_elements(); i++) {
        const Nt_Edge_Device_Info *d = (*a)[i];
        out.push_back(std::string(d->get_hname()) + " " + std::to_string(d->get_weight()) +
                      (d->is_match() ? "" : " ?"));
    }
    return out;
}

// Sets up a small network and one device list for the tests, which drive the browser through its
// dialog and then look at both the tree and the list. Devices are named by dotted path below the
// top subnet ("east.a"), tree rows by their labels joined with slashes ("top/east/a"). The fixture
// owns the model, the list and whatever on_cancel received.
class EdgeBrowser : public tk::Model_Dirs_Test {
protected:
    EdgeBrowser() : Model_Dirs_Test("edge_browser") {}
    NtT_Model model{};
    NtT_Site *r1 = nullptr;
    // TearDown deletes this, so a test in which the list has already been destroyed must set it
    // back to null.
    Nt_Edge_Device_Array *list = nullptr;
    void SetUp() override {
        Model_Dirs_Test::SetUp();
        // The driver's state and the counters are global and outlive a test, so they are cleared
        // before a dialog can open.
        drv::reset();
        g_before = nullptr;
        g_cancels = 0;
        g_located = 0;
        tk::net_table_install();
        ASSERT_EQ(nt_model_init(&model), 1);
        ASSERT_EQ(nt_model_top_subnet_add(&model), 1);
        /* top: east (a, b), west (c), r1 */
        NtT_Site *east = tk::add_site(&model, NtC_Site_Fixed_Subnet, "east", 0);
        NtT_Site *west = tk::add_site(&model, NtC_Site_Fixed_Subnet, "west", 0);
        ASSERT_NE(tk::add_site(&model, NtC_Site_Fixed_Node, "b", east->id), nullptr);
        ASSERT_NE(tk::add_site(&model, NtC_Site_Fixed_Node, "a", east->id), nullptr);
        ASSERT_NE(tk::add_site(&model, NtC_Site_Fixed_Node, "c", west->id), nullptr);
        r1 = tk::add_site(&model, NtC_Site_Fixed_Node, "r1", 0);
        ASSERT_NE(r1, nullptr);
    }
    void TearDown() override {
        // The driver is reset first, while the list and the model that an open browser works on
        // still exist. The lists go next and the model last.
        drv::reset();
        Nt_Edge_Devices_Delete(list);
        Nt_Edge_Devices_Delete(g_before);
        nt_model_free(&model);
        Model_Dirs_Test::TearDown();
    }
    /* An edge device file of the records ("name", weight). */
    bool put(const std::string &name, const std::vector<std::pair<std::string, int>> &records) {
        // The number of records comes before them, and a record is a name line followed by a
        // weight line: {"east.a", 2} becomes "s east.a" and "i 2". The 79 here matches the one
        // given to path() below.
        std::string body = "s typed file\ni 1\ni 79\ni " + std::to_string(records.size()) + "\n";
        for (auto &[n, w] : records) body += "s " + n + "\ni " + std::to_string(w) + "\n";
        return tk::file_put(Model_Dirs_Test::path(79, name), body);
    }
    // The list "P" is read only when there is none yet, so put("P", ...) has to come before the
    // first call. A later call passes the same list again. The result is null when no browser came
    // up.
    HuxT_Dbox *open(NtT_Edge_Devices_Cancel_Proc cancel = on_cancel) {
        if (!list) list = Nt_Edge_Devices_Open("P", &model);
        Nt_Edge_Devices_Browser(list, &model, cancel);
        return drv::dialog(kTitle);
    }
    HuxT_Dbox *d() { return drv::dialog(kTitle); }
    std::string tree() { return drv::tree_text(d(), "v_network"); }
    // The path must spell the labels as they stand at that moment. Marking a node or changing a
    // weight rewrites the labels of its parents and the shares of other devices, so the same node
    // needs a new path after such a step. A right click brings up the weight menu, from which
    // choose_menu then picks.
    bool click(const std::string &path, bool right = false) {
        return drv::click_tree_node(d(), "v_network", path, right);
    }
    // What hangs on a tree row: for a device its own weight, for a subnet the sum of the matched
    // devices below it. Null when no row has that path.
    Nt_Edge_Device_Site_State *state(const std::string &path) {
        HuxT_Tree_Node *n = drv::tree_node(d(), "v_network", path);
        return n ? static_cast<Nt_Edge_Device_Site_State *>(Hux_Tree_Node_State_Get(n)) : nullptr;
    }
    std::string last_message() {
        auto m = drv::messages();
        return m.empty() || m.back().empty() ? "" : m.back()[0];
    }
};

TEST_F(EdgeBrowser, WeightsAndSharesAreCarriedUpTheTree) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("top/east/a"));
    // Marking a has already put the arrow on top and east, as both now hold an edge device; b is
    // still plain. A node marked for the first time weighs 1, so the two then share 50% each.
    ASSERT_TRUE(click("top <---/east <---/b"));
    /* b weighs 3: twice one more. */
    const std::string b = "top <---/east <---/b [1] (50%) <---";
    ASSERT_TRUE(click(b, true));
    ASSERT_TRUE(drv::choose_menu("Increase Weight by 1"));
    // Shares are cut, not rounded: 2 of 3 shows as 66%. One more makes it 3 of 4, 75%, and a drops
    // to 25% although its own weight has not changed.
    ASSERT_TRUE(click("top <---/east <---/b [2] (66%) <---", true));
    ASSERT_TRUE(drv::choose_menu("Increase Weight by 1"));
    EXPECT_NE(drv::tree_node(d(), "v_network", "top <---/east <---/a [1] (25%) <---"), nullptr);
    ASSERT_NE(drv::tree_node(d(), "v_network", "top <---/east <---/b [3] (75%) <---"), nullptr);
    EXPECT_EQ(state("top <---/east <---")->get_weight(), 4);
    EXPECT_EQ(state("top <---")->get_weight(), 4);
    EXPECT_EQ(state("top <---/west")->get_weight(), 0);
    EXPECT_EQ(devices(list), (std::vector<std::string>{"east.a 1", "east.b 3"}));
    EXPECT_EQ(list->get_matched_weight_sum(), 4);
    /* Taking a away gives b the whole. */
    ASSERT_TRUE(click("top <---/east <---/a [1] (25%) <---"));
    EXPECT_NE(drv::tree_node(d(), "v_network", "top <---/east <---/b [3] (100%) <---"), nullptr);
    EXPECT_EQ(state("top <---")->get_weight(), 3);
    EXPECT_EQ(devices(list), (std::vector<std::string>{"east.b 3"}));
}

TEST_F(EdgeBrowser, TwinNodesAreMatchedOneDeviceEachInTreeOrder) {
    NtT_Site *east = nt_objbase_site_by_name(&model, 0, "east");
    ASSERT_NE(east, nullptr);
    NtT_Site *twin = tk::add_site(&model, NtC_Site_Fixed_Node, "a", east->id);
    ASSERT_NE(twin, nullptr);
    // No node is called east.z, so its 4 stays out of the sum, and the 2 of east.a is the whole
    // 100%.
    ASSERT_TRUE(put("P", {{"east.a", 2}, {"east.z", 4}}));
    ASSERT_NE(open(), nullptr);
    /* One device: the first "a" only. */
    EXPECT_NE(drv::tree_node(d(), "v_network", "top <---/east <---/a [2] (100%) <---"), nullptr)
        << tree();
    EXPECT_NE(drv::tree_node(d(), "v_network", "top <---/east <---/a"), nullptr) << tree();
    EXPECT_EQ(devices(list), (std::vector<std::string>{"east.a 2", "east.z 4 ?"}));
    /* The twin marked too: a second device of the name, which a refresh
    ** matches to the twin again rather than to the first "a" twice. */
    ASSERT_TRUE(click("top <---/east <---/a"));
    // The three are east.a 2, east.z 4 and the twin's east.a 1. Matched weight is 2 + 1 = 3, hence
    // 66% and 33% after the refresh.
    ASSERT_EQ(list->get_num_elements(), 3) << tree();
    ASSERT_TRUE(drv::press_button(d(), "b_refresh"));
    EXPECT_NE(drv::tree_node(d(), "v_network", "top <---/east <---/a [2] (66%) <---"), nullptr)
        << tree();
    EXPECT_NE(drv::tree_node(d(), "v_network", "top <---/east <---/a [1] (33%) <---"), nullptr)
        << tree();
    EXPECT_EQ(state("top <---")->get_weight(), 3);
    EXPECT_EQ(list->get_matched_weight_sum(), 3);
}

TEST_F(EdgeBrowser, ClickingAnEdgeSubnetClearsEveryDeviceBelowIt) {
    ASSERT_TRUE(put("P", {{"east.a", 2}, {"east.b", 3}, {"r1", 5}, {"west.c", 1}}));
    ASSERT_NE(open(), nullptr);
    // 2 + 3 + 5 + 1 = 11. Clearing west takes 1 away, clearing east another 2 + 3, which leaves
    // the 5 of r1.
    EXPECT_EQ(state("top <---")->get_weight(), 11);
    ASSERT_TRUE(click("top <---/west <---"));
    EXPECT_EQ(state("top <---")->get_weight(), 10);
    ASSERT_TRUE(click("top <---/west")); /* a subnet not edge: nothing */
    EXPECT_EQ(list->get_num_elements(), 3);
    ASSERT_TRUE(click("top <---/east <---"));
    EXPECT_EQ(devices(list), (std::vector<std::string>{"r1 5"}));
    EXPECT_EQ(state("top <---")->get_weight(), 5);
    EXPECT_EQ(state("top <---/east")->get_weight(), 0);
    EXPECT_FALSE(state("top <---/east/a")->is_edge());
    EXPECT_NE(drv::tree_node(d(), "v_network", "top <---/r1 [5] (100%) <---"), nullptr);
    /* A node marked again gets its last weight. */
    ASSERT_TRUE(click("top <---/east/a"));
    // The weight 2 comes back from before the clearing, but the device goes to the end of the
    // list, behind r1. The shares are now 5 of 7, 71%, and 2 of 7.
    EXPECT_EQ(devices(list), (std::vector<std::string>{"r1 5", "east.a 2"}));
    ASSERT_TRUE(click("top <---/r1 [5] (71%) <---"));
    ASSERT_TRUE(click("top <---/east <---/a [2] (100%) <---"));
    EXPECT_EQ(list->get_num_elements(), 0);
    EXPECT_EQ(state("top")->get_weight(), 0);
    EXPECT_FALSE(state("top")->is_edge());
}

/* Cancel after changes gives back the list as it opened: to the cancel
** procedure, which adopts it (the changed list goes), or in place when
** there is none.  OK keeps the changes, modified, without backup. */
TEST_F(EdgeBrowser, CancelGivesBackTheListAsItOpenedAndOkKeepsTheChanges) {
    ASSERT_TRUE(put("P", {{"east.a", 2}, {"r1", 5}}));
    const std::vector<std::string> opened = {"east.a 2", "r1 5"};
    for (const bool with_proc : {true, false}) {
        SCOPED_TRACE(with_proc ? "with a cancel procedure" : "without one");
        // Each pass needs a list of its own, since the one before was destroyed or deleted. As it
        // is set here, open() does not read the file again.
        list = Nt_Edge_Devices_Open("P", &model);
        ASSERT_NE(open(with_proc ? on_cancel : nullptr), nullptr);
        // Three kinds of change are made, so that Cancel has to undo them all: r1 is removed,
        // west.c added with weight 1, and east.a raised from 2 to 3. Just before Cancel the list
        // holds east.a 3 and west.c 1.
        ASSERT_TRUE(click("top <---/r1 [5] (71%) <---"));
        ASSERT_TRUE(click("top <---/west/c"));
        ASSERT_TRUE(click("top <---/east <---/a [2] (66%) <---", true));
        ASSERT_TRUE(drv::choose_menu("Increase Weight by 1"));
        ASSERT_TRUE(drv::press_button(d(), "b_cancel"));
        EXPECT_EQ(d(), nullptr);
        if (with_proc) {
            EXPECT_EQ(g_cancels, 1);
            ASSERT_NE(g_before, nullptr);
            EXPECT_EQ(devices(g_before), opened);
            EXPECT_EQ(g_before->is_saved(), 1);
            list = nullptr; /* the browser destroyed the changed list */
        } else {
            EXPECT_EQ(devices(list), opened);
            EXPECT_EQ(list->is_saved(), 1);
            EXPECT_EQ(list->backup(), nullptr);
            // The sum is put back along with the devices: 2 + 5, not the 3 + 1 of the changed
            // list.
            EXPECT_EQ(list->get_matched_weight_sum(), 7);
            Nt_Edge_Devices_Delete(list);
            list = nullptr;
        }
    }
    // Still one: the second pass had no procedure to call.
    EXPECT_EQ(g_cancels, 1);

    /* No change: Cancel leaves the list alone and hands nothing over. */
    Nt_Edge_Devices_Delete(g_before);
    // Set to null so that TearDown does not delete the same list twice.
    g_before = nullptr;
    // The list is null at this point, so open() reads "P" again; the changes above never reached
    // the file.
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(drv::press_button(d(), "b_cancel"));
    EXPECT_EQ(g_cancels, 1);
    EXPECT_EQ(devices(list), opened);

    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("top <---/west/c"));
    ASSERT_TRUE(drv::press_button(d(), "b_ok"));
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(devices(list), (std::vector<std::string>{"east.a 2", "r1 5", "west.c 1"}));
    EXPECT_EQ(list->is_saved(), 0);
    EXPECT_EQ(list->backup(), nullptr);
    EXPECT_EQ(g_cancels, 1);
}

TEST_F(EdgeBrowser, TheFramesCloseIgnoresTheChanges) {
    // Without a cancel procedure the list is restored in place, so the pointer can still be looked
    // at after the frame has closed.
    ASSERT_NE(open(nullptr), nullptr);
    ASSERT_TRUE(click("top/r1"));
    ASSERT_TRUE(drv::close_dialog(d()));
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(list->get_num_elements(), 0);
    EXPECT_EQ(list->is_saved(), 1);
}

TEST_F(EdgeBrowser, ImportingKeepsTheFirstWeightAndLeavesMissingNodesUnmatched) {
    // The files overlap in east.a. F1 is taken first, so its 2 stands and the 7 of F2 is dropped,
    // while lab.zz is kept though it has no node.
    ASSERT_TRUE(put("F1", {{"east.a", 2}, {"r1", 5}}));
    ASSERT_TRUE(put("F2", {{"east.a", 7}, {"lab.zz", 3}, {"west.c", 1}}));
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("top/east/b")); /* marked before: gone after */
    ASSERT_TRUE(drv::press_button(d(), "b_import"));
    HuxT_Dbox *chooser = drv::dialog("Select Edge Device Files");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(Hux_Dbox_Parent(chooser), d());
    // Row -1 is the heading of the column.
    EXPECT_EQ(drv::cell_text(chooser, "t_strings", -1, 0), "Files");
    ASSERT_EQ(drv::cell_text(chooser, "t_strings", 0, 0), "F1");
    ASSERT_EQ(drv::cell_text(chooser, "t_strings", 1, 0), "F2");
    ASSERT_TRUE(drv::click_cell(chooser, "t_strings", 0, 0));
    ASSERT_TRUE(drv::click_cell(chooser, "t_strings", 1, 0));
    ASSERT_TRUE(drv::press_button(chooser, "b_yes"));
    EXPECT_EQ(devices(list),
              (std::vector<std::string>{"east.a 2", "r1 5", "lab.zz 3 ?", "west.c 1"}));
    EXPECT_EQ(list->get_num_matched(), 3);
    // 2 + 5 + 1 = 8, without the 3 of the unmatched lab.zz. That makes the share of a 2 of 8, 25%.
    EXPECT_EQ(list->get_matched_weight_sum(), 8);
    EXPECT_EQ(state("top <---")->get_weight(), 8);
    EXPECT_FALSE(state("top <---/east <---/b")->is_edge());
    EXPECT_NE(drv::tree_node(d(), "v_network", "top <---/east <---/a [2] (25%) <---"), nullptr);
    /* Cancel gives back the list from before the import. */
    ASSERT_TRUE(drv::press_button(d(), "b_cancel"));
    ASSERT_NE(g_before, nullptr);
    // Even east.b, marked before the import, is gone: the copy dates from the opening of the
    // browser, when the list was empty.
    EXPECT_EQ(devices(g_before), std::vector<std::string>{});
    // With a cancel procedure the changed list is destroyed by the browser, so TearDown must not
    // see it.
    list = nullptr;
}

TEST_F(EdgeBrowser, ADeviceWhoseNodeIsMissingStaysInTheListUnmatched) {
    ASSERT_TRUE(put("P", {{"lab.zz", 3}, {"east", 2}, {"r1", 1}}));
    ASSERT_NE(open(), nullptr);
    /* "east" names a subnet, no node: unmatched too. */
    EXPECT_EQ(devices(list), (std::vector<std::string>{"lab.zz 3 ?", "east 2 ?", "r1 1"}));
    EXPECT_EQ(list->get_num_matched(), 1);
    // Only r1 counts; the 3 and the 2 of the unmatched devices are not carried up.
    EXPECT_EQ(state("top <---")->get_weight(), 1);
    ASSERT_TRUE(drv::press_button(d(), "b_ok"));
    // OK does not drop what it could not match.
    EXPECT_EQ(list->get_num_elements(), 3);
}

TEST_F(EdgeBrowser, TheMenuOffersNoDecreaseAtWeightOne) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("top/r1", true)); /* not edge: no menu */
    EXPECT_TRUE(drv::menu_entries().empty());
    ASSERT_TRUE(click("top/r1"));
    ASSERT_TRUE(click("top <---/r1 [1] (100%) <---", true));
    // One less than 1 would be 0, a weight the Set Weight dialog refuses too.
    EXPECT_EQ(drv::menu_entries(), (std::vector<std::string>{"Increase Weight by 1", "Set Weight..."}));
    ASSERT_TRUE(drv::choose_menu("Increase Weight by 1"));
    ASSERT_TRUE(click("top <---/r1 [2] (100%) <---", true));
    EXPECT_EQ(drv::menu_entries(), (std::vector<std::string>{"Increase Weight by 1",
                                                             "Decrease Weight by 1",
                                                             "Set Weight..."}));
    ASSERT_TRUE(drv::choose_menu("Decrease Weight by 1"));
    EXPECT_EQ(devices(list), (std::vector<std::string>{"r1 1"}));
    EXPECT_EQ(list->get_matched_weight_sum(), 1);
}

TEST_F(EdgeBrowser, SetWeightRefusesWhatIsNotAboveZero) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("top/r1"));
    ASSERT_TRUE(click("top <---/r1 [1] (100%) <---", true));
    ASSERT_TRUE(drv::choose_menu("Set Weight..."));
    HuxT_Dbox *w = drv::dialog("Set Weight of Edge Device");
    ASSERT_NE(w, nullptr);
    // The field starts out with the device's present weight.
    EXPECT_STREQ(static_cast<const char *>(Hux_Ctl_Data_Get(drv::control(w, "fw_weight"))), "1");
    struct Case {
        const char *text, *message;
    };
    // The twenty nines do not fit in 64 bits and get the same answer as text that is no number.
    // 2147483648 is read properly but is one more than the largest int, so it gets the message
    // about the upper limit.
    for (const Case &k : {Case{"0", "Weight must be greater than 0"},
                          Case{"-2", "Weight must be greater than 0"},
                          Case{"", "Weight must be greater than 0"},
                          Case{"3x", "Weight must be greater than 0"},
                          Case{"99999999999999999999", "Weight must be greater than 0"},
                          Case{"2147483648", "Weight must be at most 2147483647"}}) {
        SCOPED_TRACE(k.text);
        ASSERT_TRUE(drv::set_field(w, "fw_weight", k.text));
        ASSERT_TRUE(drv::press_button(w, "bw_ok"));
        EXPECT_EQ(last_message(), k.message);
        // A refused entry leaves the dialog open, the same one, so the next case can go on typing
        // in it.
        EXPECT_EQ(drv::dialog("Set Weight of Edge Device"), w);
    }
    EXPECT_EQ(devices(list), (std::vector<std::string>{"r1 1"}));
    ASSERT_TRUE(drv::set_field(w, "fw_weight", "12"));
    ASSERT_TRUE(drv::press_button(w, "bw_ok"));
    EXPECT_EQ(drv::dialog("Set Weight of Edge Device"), nullptr);
    EXPECT_EQ(devices(list), (std::vector<std::string>{"r1 12"}));
    EXPECT_EQ(state("top <---")->get_weight(), 12);
    /* The dialog goes with the browser. */
    ASSERT_TRUE(click("top <---/r1 [12] (100%) <---", true));
    ASSERT_TRUE(drv::choose_menu("Set Weight..."));
    ASSERT_NE(drv::dialog("Set Weight of Edge Device"), nullptr);
    ASSERT_TRUE(drv::press_button(d(), "b_ok"));
    EXPECT_EQ(drv::dialog("Set Weight of Edge Device"), nullptr);
}

TEST_F(EdgeBrowser, WeightsSumBeyondAnIntAndTheLargestCannotGrow) {
    ASSERT_TRUE(put("P", {{"east.a", 2147483647}, {"east.b", 2147483647}, {"r1", 2}}));
    ASSERT_NE(open(), nullptr);
    // 2147483647 + 2147483647 + 2 is exactly 2 to the 32nd; a 32-bit sum would wrap to 0. The
    // share of a is a hair under one half and is cut to 49%.
    EXPECT_EQ(state("top <---")->get_weight(), 4294967296LL);
    EXPECT_NE(drv::tree_node(d(), "v_network", "top <---/east <---/a [2147483647] (49%) <---"),
              nullptr);
    ASSERT_TRUE(click("top <---/east <---/a [2147483647] (49%) <---", true));
    // The entry can still be chosen at the largest int, but the weight stays where it is instead
    // of overflowing to a negative number.
    ASSERT_TRUE(drv::choose_menu("Increase Weight by 1"));
    EXPECT_EQ(devices(list), (std::vector<std::string>{"east.a 2147483647", "east.b 2147483647",
                                                       "r1 2"}));
    EXPECT_EQ(state("top <---")->get_weight(), 4294967296LL);
}

TEST_F(EdgeBrowser, ANetworkWithoutItsTopSubnetOpensNothing) {
    NtT_Model empty{};
    // Set up without nt_model_top_subnet_add, so the tree has no root to start from. The null
    // model on the second call must open nothing either.
    ASSERT_EQ(nt_model_init(&empty), 1);
    list = Nt_Edge_Devices_Open("P", &empty);
    Nt_Edge_Devices_Browser(list, &empty, on_cancel);
    Nt_Edge_Devices_Browser(list, nullptr, on_cancel);
    EXPECT_EQ(d(), nullptr);
    nt_model_free(&empty);
}

TEST_F(EdgeBrowser, OnlyShowEdgeDevicesKeepsTheMarkedRows) {
    ASSERT_TRUE(put("P", {{"east.a", 1}}));
    ASSERT_NE(open(), nullptr);
    // The three are east, west and r1. With the filter on only the path to the marked device is
    // left: east below top, and a alone below east.
    EXPECT_EQ(Hux_Tree_Node_Child_Count(drv::tree_node(d(), "v_network", "top <---")), 3);
    ASSERT_TRUE(drv::set_check(d(), "c_just_devices", true));
    EXPECT_EQ(tree(), drv::tree_text(d(), "v_network"));
    HuxT_Tree_Node *top = drv::tree_node(d(), "v_network", "top <---");
    ASSERT_EQ(Hux_Tree_Node_Child_Count(top), 1);
    EXPECT_STREQ(Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(top, 0)), "east <---");
    EXPECT_EQ(Hux_Tree_Node_Child_Count(Hux_Tree_Node_Child_Get(top, 0)), 1);
    ASSERT_TRUE(drv::set_check(d(), "c_just_devices", false));
    EXPECT_EQ(Hux_Tree_Node_Child_Count(drv::tree_node(d(), "v_network", "top <---")), 3);
}

TEST_F(EdgeBrowser, RefreshShowsTheNetworkAsItIsNowWithItsMarks) {
    ASSERT_TRUE(put("P", {{"r1", 2}, {"r2", 3}}));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(devices(list), (std::vector<std::string>{"r1 2", "r2 3 ?"}));
    // The node appears while the browser is open, and the list takes no notice until the refresh
    // matches r2 to it. Then 3 of 5 gives 60%.
    ASSERT_NE(tk::add_site(&model, NtC_Site_Fixed_Node, "r2", 0), nullptr);
    ASSERT_TRUE(drv::press_button(d(), "b_refresh"));
    EXPECT_EQ(devices(list), (std::vector<std::string>{"r1 2", "r2 3"}));
    EXPECT_NE(drv::tree_node(d(), "v_network", "top <---/r2 [3] (60%) <---"), nullptr);
    // Unmarking through the new row shows that the refresh tied it to the device already in the
    // list.
    ASSERT_TRUE(click("top <---/r2 [3] (60%) <---"));
    EXPECT_EQ(devices(list), (std::vector<std::string>{"r1 2"}));
}

TEST_F(EdgeBrowser, ADoubleClickMarksTheNodeAndShowsItUnlessItIsGone) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(drv::double_click_tree_node(d(), "v_network", "top/r1"));
    // The double click as a whole toggles the mark once and calls the go-to once.
    EXPECT_EQ(g_located, 1);
    EXPECT_EQ(devices(list), (std::vector<std::string>{"r1 1"}));
    /* The site deleted since the tree was built: marked off, not shown. */
    ASSERT_EQ(nt_objbase_site_remove(&model, r1), 1);
    // The row in the tree outlives the site, so from here on the browser must look the node up
    // again before showing it. The count staying at 1 proves that it does not go there.
    nt_site_free(r1);
    ASSERT_TRUE(drv::double_click_tree_node(d(), "v_network", "top <---/r1 [1] (100%) <---"));
    EXPECT_EQ(g_located, 1);
    EXPECT_EQ(list->get_num_elements(), 0);
}

TEST_F(EdgeBrowser, AFilterLeavingFewRowsKeepsTheTopRowInRange) {
    // Forty more nodes make the tree taller than its window, without which there would be nothing
    // to scroll; the check on rows against visible guards that.
    for (int i = 0; i < 40; i++)
        ASSERT_NE(tk::add_site(&model, NtC_Site_Fixed_Node, ("n" + std::to_string(i)).c_str(), 0),
                  nullptr);
    ASSERT_TRUE(put("P", {{"r1", 1}}));
    ASSERT_NE(open(), nullptr);
    HuxT_Control *t = drv::control(d(), "v_network");
    const int rows = Hux_Ctl_Tree_Row_Count_Get(t);
    const int visible = Hux_Ctl_Tree_Visible_Rows_Get(t);
    ASSERT_GT(rows, visible);
    // Row rows - 2 no longer exists once the filter leaves two rows, so the top row has to come
    // back to 0.
    Hux_Ctl_Tree_Top_Row_Set(t, rows - 2);
    ASSERT_TRUE(drv::set_check(d(), "c_just_devices", true));
    EXPECT_EQ(Hux_Ctl_Tree_Row_Count_Get(t), 2); /* top and r1 */
    EXPECT_EQ(Hux_Ctl_Tree_Top_Row_Get(t), 0);
    Hux_Ctl_Tree_Top_Row_Set(t, 1);
    ASSERT_TRUE(drv::set_check(d(), "c_just_devices", false));
    EXPECT_EQ(Hux_Ctl_Tree_Top_Row_Get(t), 1); /* a full page below it */
}

TEST_F(EdgeBrowser, OpenAndSelectSiteFollowsTheNames) {
    ASSERT_NE(open(), nullptr);
    auto *s = static_cast<Nt_Edge_Device_Dbox_State *>(Hux_Dbox_State_Get(d()));
    // The name starts below the top subnet, and its parts are followed down the tree. When a later
    // part is missing the last node found is returned; when the first one is missing, null.
    HuxT_Tree_Node *a = s->open_and_select_site("east.a");
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(Hux_Tree_Node_Text_Get(a), "a");
    EXPECT_EQ(Hux_Ctl_Tree_Selected_Node_Get(s->get_tree_ptr()), a);
    HuxT_Tree_Node *east = s->open_and_select_site("east.zz"); /* the deepest reached */
    ASSERT_NE(east, nullptr);
    EXPECT_STREQ(Hux_Tree_Node_Text_Get(east), "east");
    EXPECT_EQ(s->open_and_select_site("nowhere"), nullptr);
}

TEST_F(EdgeBrowser, OneBrowserAListAndTheListGoingClosesIt) {
    ASSERT_NE(open(), nullptr);
    HuxT_Dbox *first = d();
    ASSERT_TRUE(click("top/r1"));
    // Asking again for a list that is already shown gives back the same dialog, not a second one.
    EXPECT_EQ(open(), first);
    EXPECT_EQ(drv::dialogs().size(), 1u);
    // The menu is left up on purpose: deleting the list must take down both the browser and its
    // menu.
    ASSERT_TRUE(click("top <---/r1 [1] (100%) <---", true));
    Nt_Edge_Devices_Delete(list); /* the project closing */
    list = nullptr;
    EXPECT_EQ(d(), nullptr);
    EXPECT_TRUE(drv::menu_entries().empty());
}

TEST_F(EdgeBrowser, ResizingKeepsAMinimumAndPlacesTheControls) {
    ASSERT_NE(open(), nullptr);
    // Far below the minimum, so the frame stops at 280 by 136. At that size the OK button starts
    // 90 from the right edge and 34 from the bottom, and the tree ends 10 from the right and 78
    // from the bottom.
    ASSERT_TRUE(drv::resize_dialog(d(), 100, 50));
    HuxT_Bbox r;
    Hux_Dbox_Bounds_Get(d(), &r);
    EXPECT_EQ(r.x2 - r.x1, 280);
    EXPECT_EQ(r.y2 - r.y1, 136);
    Hux_Ctl_Bounds_Get(drv::control(d(), "b_ok"), &r);
    EXPECT_EQ(r.x1, 190);
    EXPECT_EQ(r.y1, 102);
    Hux_Ctl_Bounds_Get(drv::control(d(), "v_network"), &r);
    EXPECT_EQ(r.x2, 270);
    EXPECT_EQ(r.y2, 58);
}

} // namespace
