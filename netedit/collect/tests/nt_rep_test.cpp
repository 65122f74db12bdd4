/*
** The printable network report and the network summary: what each lists,
** in which order, under which names, and what the summary command reports.
*/
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "cavo.h"
#include "nme_testkit_netenv.h"
#include "zor.h"

namespace {

namespace drv = hux::driver;
using Lines = std::vector<std::string>;

/* A network of two levels: n1 and n2 in the top with a duplex link n1-n2
** ("a" end n1), a simplex link n2 -> n1, a bus with a tap of n2; the subnet
** s1 with n3 and the simplex link n3 -> n4 to n4, also in s1. */
struct Report : tk::Ops {
    // Builds a small two-level network and checks the printed report and the summary file made
    // from it. The report tests read the last report back line by line and compare its headings;
    // the Summary fixture derived below sends its files to a directory of its own and compares
    // their text. The pointers are set anew for each test by SetUp, and the counts expected
    // throughout (four nodes, one subnet, five links) rest on this network, so an object added
    // here changes them.
    NtT_Site *n1, *n2, *s1, *n3, *n4;
    NtT_Link *dup, *sim, *bus, *tap, *inner;
    void SetUp() override {
        tk::Ops::SetUp();
        n1 = site(NtC_Site_Fixed_Node, "n1", 0, 1, 1);
        n2 = site(NtC_Site_Fixed_Node, "n2", 0, 5, 5);
        s1 = site(NtC_Site_Fixed_Subnet, "s1", 0, 20, 20, 10, 10);
        n3 = site(NtC_Site_Fixed_Node, "n3", s1->id, 20, 20);
        n4 = site(NtC_Site_Mobile_Node, "n4", s1->id, 21, 21);
        dup = plink(NtC_Link_Duplex, "dup", n1, n2, {{1, 1}, {5, 5}});
        sim = plink(NtC_Link_Simplex, "sim", n2, n1, {{5, 5}, {1, 1}});
        bus = plink(NtC_Link_Bus, "bus", nullptr, nullptr, {{0, 10}, {10, 10}});
        // The bus has to be made before the tap, which is given it as the link to join n2 to.
        tap = plink(NtC_Link_Tap, "tap", n2, nullptr, {{5, 5}, {5, 10}}, 0, bus);
        inner = plink(NtC_Link_Simplex, "inner", n3, n4, {{20, 20}, {21, 21}}, s1->id);
        ASSERT_TRUE(n1 && n2 && s1 && n3 && n4 && dup && sim && bus && tap && inner);
    }
    /* The report's headings and blank lines, attributes left out. */
    static Lines outline() {
        Lines out;
        for (int i = 0; i < obj_rep_last_line_count(); i++) {
            std::string l = obj_rep_last_line(i);
            // Looks for two spaces at position 0 only, which marks an attribute line. Blank lines
            // do not match and are kept, as they separate the groups.
            if (l.rfind("  ", 0) != 0) out.push_back(l);
        }
        return out;
    }
};

TEST_F(Report, WholeNetworkInSubnetOrderEachObjectOnce) {
    nt_print_rep();
    EXPECT_EQ(std::string(obj_rep_last_name()), "ntrep");
    // A link is printed under the site it starts from, so dup appears under n1 and not again under
    // n2. The bus has no end sites and gets a group of its own. Objects inside s1 carry its name
    // in front, and the subnet's contents follow after those of the top.
    EXPECT_EQ(outline(), (Lines{"External File Set: (none)", "Keywords: (none)",
                                "Fixed Node: n1", "Duplex Link: dup", "",
                                "Fixed Node: n2", "Simplex Link: sim", "Bus Tap: tap", "",
                                "Bus: bus", "",
                                "Fixed Subnet: s1",
                                "Fixed Node: s1.n3", "Simplex Link: s1.inner", "",
                                "Mobile Node: s1.n4", ""}));
    EXPECT_EQ(drv::counters().restore_buttons, 1);
}

// A selected link is printed under its start site if that is selected too, as dup is under n1;
// otherwise it stands in a group of its own, as sim does. An unselected subnet gets no heading,
// yet n3 inside it is found and still named s1.n3.
TEST_F(Report, SelectedOnlyReportsTheSelectionAndSearchesUnselectedSubnets) {
    struct Case {
        const char *what;
        std::vector<int *> selected;
        Lines body; /* after the files and keywords */
    } cases[] = {
        {"one node with its selected link", {&n1->selected, &dup->selected},
         {"Fixed Node: n1", "Duplex Link: dup", ""}},
        {"a node in an unselected subnet", {&n3->selected}, {"Fixed Node: s1.n3", ""}},
        {"a link whose start is not selected", {&sim->selected}, {"Simplex Link: sim", ""}},
        {"links only", {&bus->selected, &inner->selected}, {"Bus: bus", "", "Simplex Link: s1.inner", ""}},
    };
    for (const Case &c : cases) {
        // The cases share one model, so the flags of the previous case are cleared before the
        // pointers of this one are set.
        for (int i = 0; i < m()->site_list->count; i++)
            static_cast<NtT_Site *>(m()->site_list->items[i])->selected = 0;
        for (int i = 0; i < m()->link_list->count; i++)
            static_cast<NtT_Link *>(m()->link_list->items[i])->selected = 0;
        for (int *s : c.selected) *s = 1;
        nt_print_rep();
        Lines got = outline();
        // The comparison skips the files and keywords lines, so at least two lines must be there
        // before the iterator is moved past them.
        ASSERT_GE(got.size(), 2u) << c.what;
        EXPECT_EQ(Lines(got.begin() + 2, got.end()), c.body) << c.what;
    }
}

TEST_F(Report, NoReportWhenOneIsOpenAlready) {
    // Holds a report open so that nt_print_rep cannot open its own. The buttons must be restored
    // on that path as well, and the last report's name stays "other".
    ASSERT_EQ(obj_rep_open("other", "Other: ", "x", "", ""), 1);
    nt_print_rep();
    EXPECT_EQ(drv::counters().restore_buttons, 1);
    obj_rep_close();
    EXPECT_EQ(std::string(obj_rep_last_name()), "other");
}

/* ------------------------------------------------------------------------
** The network summary
*/
struct Summary : Report {
    std::string tmp;
    const char *saved_admin = nullptr;
    void SetUp() override {
        Report::SetUp();
        tmp = dir + "/tmp";
        ASSERT_EQ(::mkdir(tmp.c_str(), 0700), 0);
        saved_admin = KelE_Env_Admin_Dir;
        // The global points into the text of tmp, so tmp must not change while it is set. TearDown
        // puts the saved pointer back before the fixture and its string go away.
        KelE_Env_Admin_Dir = tmp.c_str();
        snprintf(m()->name, sizeof m()->name, "%s", "campus");
    }
    void TearDown() override {
        KelE_Env_Admin_Dir = saved_admin;
        ZorX_Pref_Set("ZorE_Spreadsheet_Prog", "");
        Report::TearDown();
    }
    // A file that cannot be opened gives an empty string, which the wait for the started program
    // relies on.
    static std::string slurp(const std::string &p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    /* Generates into a fresh file, returning its text. */
    std::string generate(Lines ns, Lines ls, Lines nd, Lines ld, const char *alias = "") {
        // The first two lists name the attributes to summarise for nodes and links, the other two
        // those for the detail columns. The caller keeps ownership and destroys them after the
        // call.
        auto list = [](const Lines &l) {
            KelT_Textlist *t = Kel_Textlist_Create();
            for (const std::string &s : l) Kel_Textlist_Append(t, s.c_str());
            return t;
        };
        KelT_Textlist *a = list(ns), *b = list(ls), *c = list(nd), *d = list(ld);
        std::string p = tmp + "/gen.txt";
        KelT_File *f = Kel_File_Open(p.c_str(), 2);
        EXPECT_EQ(nt_csv_rep_generate(m(), f, a, b, c, d, alias, ""), 1);
        // The file is closed before it is read back, so that buffered text has reached it.
        EXPECT_EQ(Kel_File_Close(f), 1);
        for (KelT_Textlist *t : {a, b, c, d}) Kel_Textlist_Destroy(t);
        return slurp(p);
    }
};

TEST_F(Summary, WithoutSummaryListsTheFileHoldsTotalsAndDetails) {
    // Total 4 counts the nodes and leaves out the subnet s1. An attribute without a value is
    // written as NONE, and details are grouped by subnet.
    EXPECT_EQ(generate({}, {}, {"model"}, {}),
              "campus Network Summary\n=============================\n"
              "\nDevices\n-----\nTotal\t4\n"
              "\nLinks\n-----\nTotal\t5\n"
              "\n"
              "\n\nDevice Details\n=============\nName\tmodel"
              "\nSubnet: top\nn1\tNONE\nn2\tNONE\n"
              "\nSubnet: s1\nn3\tNONE\nn4\tNONE"
              "\n"
              "\n\nLink Details\n=============\nName"
              "\nSubnet: top\ndup\nsim\nbus\ntap\n"
              "\nSubnet: s1\ninner");
    auto bars = drv::progress_bars();
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.back().title, "Generating Network Summary Report");
    // Six sites are n1 to n4, s1 and the top; with the five links that makes 11 steps, one advance
    // for each.
    EXPECT_EQ(bars.back().total, 6 + 5); /* every site, subnets and the top included */
    EXPECT_EQ(bars.back().advances.size(), 11u);
}

TEST_F(Summary, SummaryRowsCountEachCombinationInValueOrder) {
    obj_attr_set_str(n1->attr_obj, "model", 0, "router");
    obj_attr_set_str(n3->attr_obj, "model", 0, "router");
    obj_attr_set_int(n3->attr_obj, "priority", 0, 2);
    obj_attr_set_str(n4->attr_obj, "model", 0, "host");
    std::string text = generate({"model", "priority"}, {}, {}, {}, "");
    // Skips the 8 characters of "Total\t4\n" to start at the summary rows.
    size_t from = text.find("Total\t4\n") + 8;
    EXPECT_EQ(text.substr(from, text.find("\nLinks") - from),
              "model\tpriority\tCount\n"
              "NONE\t0\t1\n"
              "host\t0\t1\n"
              "router\t0\t1\n"
              "router\t2\t1\n");
}

TEST_F(Summary, TooltipHeadingTakesTheAlias) {
    std::string text = generate({}, {}, {"tooltip", "model"}, {}, "Description");
    // The alias replaces the heading of the tooltip column alone; model keeps its own name.
    EXPECT_NE(text.find("Name\tDescription\tmodel\n"), std::string::npos);
}

TEST_F(Summary, CommandNamesFilesOnAndSaysWhenNoProgramIsSet) {
    ZorX_Pref_Set("ZorE_Spreadsheet_Prog", "");
    std::string first, second;
    // Both calls run in one process, so the second must move on to the next number. A test placed
    // before this one that writes a summary would shift both names.
    for (std::string *name : {&first, &second}) {
        nt_summary_report_create();
        auto msgs = drv::messages();
        ASSERT_GE(msgs.size(), 2u);
        EXPECT_EQ(msgs[msgs.size() - 2][0], "Writing network summary to");
        EXPECT_EQ(msgs.back()[0], "No value for spreadsheet_prog environment attribute specified.");
        EXPECT_EQ(msgs.back()[1], "Spreadsheet data written to temporary file:");
        *name = msgs.back()[2];
    }
    /* The first summaries of the process (the counter is the library's,
    ** and no test before this one writes a summary). */
    EXPECT_EQ(first, tmp + "/net_report-0.txt");
    EXPECT_EQ(second, tmp + "/net_report-1.txt");
    EXPECT_EQ(slurp(first).substr(0, 22), "campus Network Summary");
    /* A file already there is passed over, not written into. */
    std::string taken = tmp + "/net_report-2.txt";
    // Number 2 is the next in line, so occupying it forces the command on to 3, and the old
    // content must survive.
    std::ofstream(taken) << "someone else's";
    nt_summary_report_create();
    EXPECT_EQ(drv::messages().back()[2], tmp + "/net_report-3.txt");
    EXPECT_EQ(slurp(taken), "someone else's");
}

TEST_F(Summary, ProgramIsStartedOnTheFileWithoutAShell) {
    std::string script = tmp + "/sheet.sh";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is made executable and run. It copies the file named by its first argument, which leaves
    // a trace that the program received the path.
    std::ofstream(script) << "#!/bin/sh\ncp \"$1\" \"$1.seen\"\n";
    ::chmod(script.c_str(), 0755);
    ZorX_Pref_Set("ZorE_Spreadsheet_Prog", script.c_str());
    nt_summary_report_create();
    // With a program set the message is shorter, and the path is its second line, not its third.
    std::string path = drv::messages().back()[1];
    // The program runs on its own after the command returns, so the copy is polled for up to 200
    // times 10 ms, about 2 seconds.
    for (int i = 0; i < 200 && slurp(path + ".seen").empty(); i++) usleep(10000);
    EXPECT_EQ(slurp(path + ".seen"), slurp(path));
}

TEST_F(Summary, UnwritableTemporaryDirectoryIsReported) {
    // The directory does not exist, so the file cannot be created; the failure must reach the user
    // as a message.
    KelE_Env_Admin_Dir = "/nonexistent/dir";
    nt_summary_report_create();
    EXPECT_EQ(drv::messages().back()[0], "Unable to write network summary to");
}

} // namespace
