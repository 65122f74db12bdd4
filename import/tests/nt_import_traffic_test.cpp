/*
** The traffic import core: its modes and their checks, what Import and
** Save keep in the scenario's import settings, how new traffic meets the
** scenario's (merged in place, or replacing it, or leaving it alone when
** there is none), the import log's lines, the summary, the automatic
** import and the order of alias sets.
*/
#include <gtest/gtest.h>
#include <utime.h>

#include <string>
#include <vector>

#include "nt_traffic_fixture.h"

namespace {

using traffic::Archive;
using traffic::g_manager_sets;
namespace drv = hux::driver;

/* The traffic of a manager, "source>destination bits" by location names. */
std::vector<std::string> pairs(WytT_Manager *m) {
    // A null manager gives an empty list, so a test can print or compare without checking first.
    // One entry is made per source and destination pair, in the manager's own index order, which
    // is why tests with several pairs look entries up through holds() instead of comparing whole
    // lists.
    std::vector<std::string> out;
    for (int i = 0; m && i < m->get_num_sources(); ++i) {
        const int s = m->get_source_id(i);
        for (int j = 0; j < m->get_num_destinations(s); ++j) {
            const int t = m->get_destination_id(s, j);
            // The list that get_data returns belongs to the caller, hence the delete once its
            // records are summed. A pair may hold several records; only their total reaches the
            // text, cut to whole bits.
            WytT_Data_List *data = m->get_data(s, t);
            double bits = 0;
            for (int k = 0; k < data->size(); ++k) bits += (*data)[k]->get_bits();
            delete data;
            out.push_back(std::string(m->get_location_name(s)) + ">" + m->get_location_name(t) + " " +
                          std::to_string(static_cast<long>(bits)));
        }
    }
    return out;
}

// Exact match on the whole entry, bits included: "a>c 800" is not found in a list that holds "a>c
// 8000". The overwrite test relies on that to tell old traffic from new.
bool holds(const std::vector<std::string> &v, const std::string &s) {
    for (const std::string &x : v)
        if (x == s) return true;
    return false;
}

// Gives each test the same three archives on two servers, a stopped clock, and helpers that call
// the dialog's handlers directly so that their return codes can be checked.
class TrafficCore : public traffic::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The clock stands still at 05:46:40 on Nov 17 2023, so an import starts and ends at the
        // same second. The exact log texts below, such as "took 0 seconds", depend on it.
        KelX_Clock_Set(1700200000, 0);
        Archive day1;
        day1.rows = {"a\tb\t0\t96000\t12", "10.1.1.5\tb\t1\t48000\t6"};
        Archive day2;
        day2.host = "";
        day2.rows = {"a\tc\t2\t8000\t2"};
        Archive top;
        top.rows = {"b\ta\t0\t16000\t4"};
        // srvA keeps its archives one folder down and srvB at its top, so both nested and direct
        // paths are exercised in the tree.
        put_archive(server_root + "/srvA/week1", "day1.arc", day1);
        put_archive(server_root + "/srvA/week1", "day2.arc", day2);
        put_archive(server_root + "/srvB", "top.arc", top);
    }
    void TearDown() override {
        // The clock is global to the process, so it is released here or later tests would run with
        // the stopped time.
        KelX_Clock_Release();
        Fixture::TearDown();
    }
    /* The dialog with the archives given (paths under "Servers Root/")
    ** clicked once each. */
    HuxT_Dbox *open_with(const std::vector<std::string> &archives) {
        // A null return means the dialog did not open; callers assert on it before going on.
        HuxT_Dbox *d = open();
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        for (const std::string &a : archives) {
            std::string folder;
            // Every folder on the way is opened before the archive is clicked:
            // "srvA/week1/day1.arc" expands "srvA", then "srvA/week1". The click toggles, so
            // naming an archive twice would leave it deselected.
            for (size_t slash = a.find('/'); slash != std::string::npos; slash = a.find('/', slash + 1))
                expand(d, a.substr(0, slash));
            EXPECT_TRUE(click(d, a)) << a;
        }
        return d;
    }
    static int import(HuxT_Dbox *d) { return nt_fsb_import(Hux_Dbox_Ctl_Get(d, "ok")); }
    static int save(HuxT_Dbox *d) { return nt_fsb_save(Hux_Dbox_Ctl_Get(d, "save")); }
    static void overwrite(HuxT_Dbox *d, bool on) {
        // The control's data is the flag itself carried in a pointer-sized integer, not the
        // address of a bool.
        Hux_Ctl_Data_Set(Hux_Dbox_Ctl_Get(d, "overwrite_wyt"), reinterpret_cast<void *>(static_cast<intptr_t>(on)));
    }
    /* A manager of one pair "a" to "c" of 800 bits. */
    static WytT_Manager *manager_a_c() {
        // The caller owns the result: a test either hands it to the scenario through wrap.manager
        // or deletes it itself. The single record spans 60 seconds and counts 1 packet, figures
        // the summary test relies on.
        auto *m = new WytT_Manager(0);
        const int a = m->add_mapping("a"), c = m->add_mapping("c");
        WytT_Data_List l;
        l.append(1700000000, 1700000060, 800, 1);
        m->insert_data(a, c, &l);
        return m;
    }
};

// Each row pairs a mode with a control and scenario it does not go with, or gives a mode that is
// refused outright. Mode 2 with a scenario is tried both with and without a control, and refused
// both times.
TEST_F(TrafficCore, WrongModesAndArgumentsAreRefused) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    HuxT_Control *ok = Hux_Dbox_Ctl_Get(d, "ok");
    struct Case {
        bool ctl, scenario;
        int mode;
    } cases[] = {{false, true, 2}, {true, false, 0}, {true, true, 1}, {false, false, 3},
                 {true, false, 4}, {false, true, -1}, {true, true, 2}};
    for (const Case &c : cases) {
        // Cleared for each case, so that the message looked for below cannot be one left by an
        // earlier case.
        KelX_Errors_Clear();
        EXPECT_EQ(nt_import_traffic_core(c.ctl ? ok : nullptr, c.scenario ? traffic::g_scenario : nullptr, c.mode), -1)
            << c.mode;
        EXPECT_TRUE(printed("Internal error:")) << c.mode;
    }
    EXPECT_EQ(drv::dialog("Traffic Import"), d); /* nothing was done */
}

// The whole text must be a number: blanks around it are allowed, but "2 x" is refused for what
// follows the 2. "nan" needs its own check, since a comparison such as nan < 0 is false and would
// let it through.
TEST_F(TrafficCore, TheThresholdMustBeANumberOfZeroOrMore) {
    struct Case {
        const char *text;
        bool accepted;
    } cases[] = {{"0", true}, {"0.0", true}, {" 12.5 ", true}, {"1e3", true}, {"-0.5", false},
                 {"abc", false}, {"", false}, {"2 x", false}, {"nan", false}, {"inf", false}};
    for (const Case &c : cases) {
        // An accepted case leaves its archive in the import settings. Without clearing them, the
        // next dialog would open with that archive already selected, the click would deselect it,
        // and the counts of remembered archives would be wrong.
        drv::reset();
        Nt_Import_Archive_State_List_Dealloc(Nt_Import_State_Archives_Get(import_state()));
        HuxT_Dbox *d = open_with({"srvA/week1/day1.arc"});
        ASSERT_NE(d, nullptr);
        type(d, "o_rate_field", c.text);
        // Save returns 1 for a refused threshold too, so the return code does not tell the cases
        // apart; the dialog, the messages and the remembered archives do.
        EXPECT_EQ(save(d), 1) << c.text;
        if (c.accepted) {
            EXPECT_EQ(drv::dialog("Traffic Import"), nullptr) << c.text;
            EXPECT_EQ(remembered().size(), 1u) << c.text;
        } else {
            ASSERT_EQ(messages().size(), 1u) << c.text;
            EXPECT_EQ(messages()[0], "Invalid octet rate threshold") << c.text;
            EXPECT_EQ(drv::dialog("Traffic Import"), d) << c.text;
            EXPECT_TRUE(Hux_Dbox_Is_Shown(d)) << c.text;
            EXPECT_TRUE(remembered().empty()) << c.text;
        }
    }
}

// As with the threshold, bad input is not an error of the handler: Import returns 1, says what is
// wrong and leaves the dialog up for a correction.
TEST_F(TrafficCore, ABadDateKeepsTheDialogOpen) {
    HuxT_Dbox *d = open_with({"srvA/week1/day1.arc"});
    ASSERT_NE(d, nullptr);
    type(d, "selection_to_val", "yesterday");
    EXPECT_EQ(import(d), 1);
    EXPECT_EQ(drv::dialog("Traffic Import"), d);
    EXPECT_EQ(messages().back(), "Date must be of the format: | Jan 14 19:40:30 1992");
    EXPECT_EQ(log_text(), "");
}

TEST_F(TrafficCore, SaveRecordsTheSelectionAndTheMergeModeOnly) {
    HuxT_Dbox *d = open_with({"srvA/week1/day1.arc", "srvB/top.arc", "srvA/week1/day2.arc"});
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(click(d, "srvA/week1/day2.arc")); /* deselected: listed, not kept */
    ASSERT_TRUE(drv::choose_popup(d, "merge_mode_popup", "Minimum"));
    EXPECT_EQ(save(d), 1);
    EXPECT_EQ(drv::dialog("Traffic Import"), nullptr);
    // The remembered order is the reverse of the clicks here: srvA's archive was chosen first but
    // is listed last. Each entry holds the server, the path below it and the archive's start and
    // end, 300 seconds apart.
    EXPECT_EQ(remembered(), (std::vector<std::string>{"srvB:top.arc 1700000000 1700000300",
                                                      "srvA:week1/day1.arc 1700000000 1700000300"}));
    // The popup's "Minimum" is stored as 1, and the change of selection and mode marks the
    // settings as modified.
    EXPECT_EQ(Nt_Import_State_Merge_Mode_Get(import_state()), 1);
    EXPECT_EQ(Nt_Import_State_Dirty_Get(import_state()), 1);
    // Save stops at the settings: no archive is read into the scenario, which still has no
    // manager.
    EXPECT_EQ(wrap.manager, nullptr);
    EXPECT_EQ(log_text(), "");

    /* Reopened and saved without a change: not modified again. */
    Nt_Import_State_Dirty_Set(import_state(), 0);
    // The modified flag was just cleared, so it could only be set again by this second save. The
    // remembered archives come back selected, which is why both survive without a click.
    d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(d, "merge_mode_popup")), "Minimum");
    EXPECT_EQ(save(d), 1);
    EXPECT_EQ(Nt_Import_State_Dirty_Get(import_state()), 0);
    EXPECT_EQ(remembered().size(), 2u);
}

// Overwrite is switched on to show that it takes effect only when there is new traffic. With no
// archive chosen the scenario keeps the very same manager, not an equal copy.
TEST_F(TrafficCore, NothingSelectedLeavesTheTrafficAndLogsAnEmptySummary) {
    wrap.manager = manager_a_c();
    WytT_Manager *before = wrap.manager;
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    overwrite(d, true);
    EXPECT_EQ(import(d), 1);
    EXPECT_EQ(wrap.manager, before);
    EXPECT_EQ(g_manager_sets, 0);
    EXPECT_EQ(pairs(wrap.manager), std::vector<std::string>{"a>c 800"});
    // The whole log is compared, so any change of wording, order or blank lines shows here. The
    // averages are 0.000 because the summary's span starts at 1 second, which leaves no division
    // by zero when nothing was imported.
    EXPECT_EQ(log_text(), "\n"
                          "Traffic import started 05:46:40 Fri Nov 17 2023.\n"
                          "Archive merging mode: maximum of traffic\n"
                          "Overwriting existing traffic in scenario\n"
                          "Ignoring traffic less than 0.000000 octets per second\n"
                          "\n"
                          "Traffic import ended 05:46:40 Fri Nov 17 2023.\n"
                          "This traffic import took 0 seconds.\n"
                          "Successfully imported a total traffic volume\n"
                          "of 0.0 Mb and 0 packets, with an average\n"
                          "of 0.000 Mb per second and 0.000 packets per second.\n");
}

// Merging adds to the manager the scenario already has: the pointer is unchanged, the set counter
// stays at 0, and the old "a>c 800" stands beside the pairs from both servers.
TEST_F(TrafficCore, WithoutOverwriteTheTrafficIsMergedInPlace) {
    wrap.manager = manager_a_c();
    WytT_Manager *before = wrap.manager;
    HuxT_Dbox *d = open_with({"srvA/week1/day1.arc", "srvB/top.arc"});
    ASSERT_NE(d, nullptr);
    overwrite(d, false);
    EXPECT_EQ(import(d), 1);
    EXPECT_EQ(wrap.manager, before);
    EXPECT_EQ(g_manager_sets, 0);
    std::vector<std::string> p = pairs(wrap.manager);
    EXPECT_TRUE(holds(p, "a>c 800")) << ::testing::PrintToString(p);
    EXPECT_TRUE(holds(p, "a>b 96000")) << ::testing::PrintToString(p);
    EXPECT_TRUE(holds(p, "b>a 16000")) << ::testing::PrintToString(p);
    EXPECT_NE(log_text().find("Not overwriting existing traffic in scenario\n"), std::string::npos);
}

TEST_F(TrafficCore, WithOverwriteTheFirstServersTrafficReplacesTheScenarios) {
    wrap.manager = manager_a_c();
    HuxT_Dbox *d = open_with({"srvA/week1/day1.arc", "srvA/week1/day2.arc", "srvB/top.arc"});
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(enabled(d, "overwrite_wyt"));
    EXPECT_EQ(import(d), 1);
    // Two servers but one replacement: srvA's traffic takes the place of the old manager, and
    // srvB's is then merged into it. A second replacement would have lost srvA's pairs.
    EXPECT_EQ(g_manager_sets, 1);
    std::vector<std::string> p = pairs(wrap.manager);
    EXPECT_FALSE(holds(p, "a>c 800")) << ::testing::PrintToString(p);
    // This pair exists before and after, so the amount tells them apart: 800 bits were the
    // scenario's, 8000 come from day2.
    EXPECT_TRUE(holds(p, "a>c 8000")) << ::testing::PrintToString(p);
    EXPECT_TRUE(holds(p, "a>b 96000")) << ::testing::PrintToString(p);
    EXPECT_TRUE(holds(p, "b>a 16000")) << ::testing::PrintToString(p);
    /* One group per server, the archives of srvA together. */
    const std::string log = log_text();
    const size_t a = log.find("\nServer: srvA\n"), b = log.find("\nServer: srvB\n");
    ASSERT_NE(a, std::string::npos) << log;
    ASSERT_NE(b, std::string::npos) << log;
    EXPECT_LT(a, b);
    // Cut from srvA's heading up to srvB's, so the checks below cannot be met by lines of the
    // other group. This needs the order asserted just above.
    const std::string group_a = log.substr(a, b - a);
    EXPECT_NE(group_a.find("  " + server_root + "/srvA/week1/day1.arc\n    Host: probe7\n    Media: Ethernet\n"
                           "    Device: eth0\n    Traffic start time: 22:13:20 Tue Nov 14 2023 GMT\n"
                           "    Traffic end time: 22:18:20 Tue Nov 14 2023 GMT\n    Interval: 60 sec.\n"),
              std::string::npos)
        << group_a;
    EXPECT_NE(group_a.find("day2.arc\n    Host: (not specified)\n"), std::string::npos) << group_a;
    EXPECT_NE(group_a.find("    The following traffic sources from this archive were unrecognized\n"
                           "    and therefore ignored:\n"),
              std::string::npos)
        << group_a;
    EXPECT_NE(group_a.find("        10.1.1.5\n"), std::string::npos) << group_a;
    EXPECT_NE(group_a.find("Importing this archive group took 0 seconds.\n"), std::string::npos) << group_a;
    EXPECT_NE(log.find("of 0.1 Mb and 18 packets"), std::string::npos) << log;
}

TEST_F(TrafficCore, AScenarioWithoutTrafficTakesTheNewManager) {
    HuxT_Dbox *d = open_with({"srvB/top.arc"});
    ASSERT_NE(d, nullptr);
    // With no traffic there is nothing to choose between, so the overwrite box is disabled; the
    // log below still reports the import as overwriting.
    EXPECT_FALSE(enabled(d, "overwrite_wyt"));
    EXPECT_EQ(import(d), 1);
    EXPECT_EQ(g_manager_sets, 1);
    EXPECT_EQ(pairs(wrap.manager), std::vector<std::string>{"b>a 16000"});
    EXPECT_NE(log_text().find("\nOverwriting existing traffic in scenario\n"), std::string::npos);
}

TEST_F(TrafficCore, AnArchiveDirectoryIsLoggedAsAPath) {
    Archive local;
    local.host = "";
    local.rows = {"a\tb\t0\t8000\t1"};
    put_archive(archive_dir, "local.arc", local);
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    /* The directory's name holds "/": its node is found by position. */
    HuxT_Control *tree = Hux_Dbox_Ctl_Get(d, "server_tree");
    HuxT_Tree_Node *dir = Hux_Tree_Node_Child_Get(Hux_Ctl_Tree_Root_Get(tree), 0);
    ASSERT_EQ(std::string(Hux_Tree_Node_Text_Get(dir)), archive_dir);
    Hux_Tree_Node_Expand(tree, dir);
    ASSERT_EQ(Hux_Tree_Node_Child_Count(dir), 1);
    // The left click handler is called with the node itself, because click() and expand() take
    // paths split at "/" and cannot name this directory.
    nt_fsb_element_left(tree, Hux_Tree_Node_Child_Get(dir, 0));
    EXPECT_EQ(import(d), 1);
    // The group is headed "Path:" where a server's would be "Server:". In the settings the full
    // directory path stands in the server's place, before the colon.
    EXPECT_NE(log_text().find("\nPath: " + archive_dir + "\n"), std::string::npos) << log_text();
    EXPECT_EQ(remembered(), std::vector<std::string>{archive_dir + ":local.arc 1700000000 1700000300"});
}

TEST_F(TrafficCore, TheAutomaticImportReusesTheLastChoices) {
    HuxT_Dbox *d = open_with({"srvB/top.arc"});
    ASSERT_NE(d, nullptr);
    // Save closes the dialog and leaves the archive in the settings, which is all the automatic
    // import has to go by.
    ASSERT_EQ(save(d), 1);
    EXPECT_EQ(nt_import_traffic_automatic(traffic::g_scenario), 1);
    EXPECT_EQ(drv::dialog("Traffic Import"), nullptr);
    EXPECT_EQ(pairs(wrap.manager), std::vector<std::string>{"b>a 16000"});
    EXPECT_EQ(remembered(), std::vector<std::string>{"srvB:top.arc 1700000000 1700000300"});
    /* The project's edge devices were opened for it. */
    EXPECT_NE(pj_project_edge_devices_get(traffic::g_project), nullptr);
    // The test deletes the devices the import opened, then clears the project's pointer so that
    // nothing later reaches the deleted array.
    Nt_Edge_Devices_Delete(static_cast<Nt_Edge_Device_Array *>(pj_project_edge_devices_get(traffic::g_project)));
    pj_project_edge_devices_set(traffic::g_project, nullptr);
}

TEST_F(TrafficCore, TheAutomaticImportAssignsTheUnknownSourcesAndImportsAgain) {
    HuxT_Dbox *d = open_with({"srvA/week1/day1.arc"});
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(save(d), 1);
    // Set on the project beforehand, so the import works with this array and its one device, c,
    // which is then the only candidate for the unknown source.
    auto *edges = new Nt_Edge_Device_Array;
    ASSERT_NE(edges->add_device("c", 1, 1), nullptr);
    pj_project_edge_devices_set(traffic::g_project, edges);
    /* 10.1.1.5 names no node and its group has no hint: the first pass
    ** gives it to the edge device c without asking, the second imports it
    ** as c's traffic, and neither dialog stays. */
    EXPECT_EQ(nt_import_traffic_automatic(traffic::g_scenario), 1);
    EXPECT_EQ(drv::dialog("Traffic Import"), nullptr);
    EXPECT_EQ(drv::dialog("Unrecognized Traffic Assistant"), nullptr);
    EXPECT_EQ(drv::dialog("Assign Without Suggestions"), nullptr);
    const std::vector<std::string> got = pairs(wrap.manager);
    EXPECT_TRUE(holds(got, "a>b 96000")) << ::testing::PrintToString(got);
    EXPECT_TRUE(holds(got, "c>b 48000")) << ::testing::PrintToString(got);
    const std::string log = log_text();
    // Each pass writes its own start line, so the second one marks where the log divides. The
    // first part must name the unknown source and its assignment, the second must report none.
    const size_t second = log.find("Traffic import started", log.find("Traffic import started") + 1);
    ASSERT_NE(second, std::string::npos) << log;
    const std::string first = log.substr(0, second), again = log.substr(second);
    EXPECT_NE(first.find("        10.1.1.5\n"), std::string::npos) << first;
    EXPECT_NE(first.find("  The following sources were assigned to edge device c:\n    10.1.1.0/24.10.1.1.5\n"),
              std::string::npos)
        << first;
    EXPECT_EQ(again.find("unrecognized"), std::string::npos) << again;
    EXPECT_EQ(log.find("Traffic import started", second + 1), std::string::npos) << log; /* two passes only */
    // Detached from the project before being deleted, so the project never points at freed
    // devices.
    pj_project_edge_devices_set(traffic::g_project, nullptr);
    Nt_Edge_Devices_Delete(edges);
}

TEST_F(TrafficCore, AnAutomaticImportWithoutItsDialogFails) {
    // Opened before the failure is armed; otherwise opening the devices inside the import could
    // use up the failing allocation, and the dialog's own failure would not be tested.
    Nt_Edge_Device_Array *devices = Nt_Edge_Devices_Open("P", &model);
    pj_project_edge_devices_set(traffic::g_project, devices);
    KelX_Alloc_Fail_After(1); /* the server list */
    const int rc = nt_import_traffic_automatic(traffic::g_scenario);
    // Switched off straight after the call, before the checks, so no later allocation is made to
    // fail.
    KelX_Alloc_Fail_After(0);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(drv::dialog("Traffic Import"), nullptr);
    EXPECT_EQ(wrap.manager, nullptr);
    EXPECT_EQ(log_text(), "");
    pj_project_edge_devices_set(traffic::g_project, nullptr);
    Nt_Edge_Devices_Delete(devices);
}

TEST_F(TrafficCore, TheSummarySpanIsTheLongestGroupsSpan) {
    NtT_import_traffic_summary_data s;
    nt_import_summary_data_init(&s);
    // An empty summary already has a span of 1 second, so its averages can be taken without any
    // traffic.
    EXPECT_EQ(s.span, 1.0);
    WytT_Manager *m = manager_a_c(); /* 800 bits, 1 packet over 60 s */
    // Recording the same manager twice shows what adds up and what does not: bits go to 800 + 800
    // and packets to 1 + 1, while the span stays at the longest seen, 60 and not 120.
    nt_import_summary_data_record(&s, m);
    nt_import_summary_data_record(&s, m);
    delete m;
    EXPECT_EQ(s.bits, 1600);
    EXPECT_EQ(s.packets, 2);
    EXPECT_EQ(s.span, 60);
    std::vector<hux::driver::Progress> bars = drv::progress_bars();
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.back().title, "Collecting traffic summary");
    EXPECT_EQ(bars.back().total, 1);
    EXPECT_TRUE(bars.back().ended);
}

// The result is 1 when the first set is the newer and -1 otherwise. Sets of the same age give -1
// whichever comes first, so 0 is never returned and callers cannot use it to detect a match.
TEST_F(TrafficCore, AliasSetsAreOrderedNewestFirstAndNeverEqual) {
    struct Case {
        const char *a, *b;
        long ta, tb;
        int order;
    } cases[] = {{"new", "old", 2000, 1000, 1}, {"old", "new", 1000, 2000, -1}, {"x", "y", 1500, 1500, -1},
                 {"y", "x", 1500, 1500, -1}};
    for (const Case &c : cases) {
        for (auto [name, t] : {std::pair{c.a, c.ta}, std::pair{c.b, c.tb}}) {
            const std::string p = path(16, name);
            // The file is written first and its times set after, since writing would move the
            // modification time to the present and undo the ages under test.
            ASSERT_TRUE(tk::file_put(p, "s typed file\n"));
            struct utimbuf times = {t, t};
            ASSERT_EQ(utime(p.c_str(), &times), 0);
        }
        EXPECT_EQ(nt_import_qlt_alias_sets_order(c.a, c.b), c.order) << c.a << " " << c.b;
    }
}

TEST_F(TrafficCore, TheProgressProcedureDrivesTheBar) {
    char title[] = "Processing Archives", other[] = "Merging";
    // A positive number starts a bar with that total. Afterwards the same argument carries
    // commands: -1 advances by one, -3 changes the title and -2 ends the bar.
    nt_import_traf_progress(title, 3);
    nt_import_traf_progress(nullptr, -1);
    nt_import_traf_progress(other, -3);
    nt_import_traf_progress(nullptr, -3); /* no title: kept */
    nt_import_traf_progress(nullptr, -7); /* nothing */
    nt_import_traf_progress(nullptr, -2);
    std::vector<hux::driver::Progress> bars = drv::progress_bars();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].title, "Merging");
    EXPECT_EQ(bars[0].total, 3);
    // One advance only: neither the title changes nor the unknown -7 moved the bar.
    EXPECT_EQ(bars[0].advances, std::vector<int>{1});
    EXPECT_TRUE(bars[0].ended);
}

} // namespace
