/*
** Ranking results: the top results browser's tree of tags, link and node
** statistics and groups, its find button, and the top objects dialog it
** opens: the sort by column titles, the shared subnet, the selection of the
** top entries, the graph panel, the text report and the custom button.
*/
#include <cmath>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "an_panel_fixture.h"

namespace {

using namespace antest;

constexpr int G = OvC_Elem_Group, O = OvC_Elem_Object, T = OvC_Elem_Report;

// An element of the report type that carries data. Placed under a statistic, its name gives the
// tree a branch of its own, except for the name "none".
Elem tag_elem(const std::string &name, int parent, Pts pts) { return {T, name, parent, "", std::move(pts), true}; }

// The custom procedure receives a name and no other argument, so it has to leave what it gets in a
// global. SetUp clears it for each test.
std::vector<std::string> g_custom; /* the names the custom button handed over */
void custom_proc(const char *name) { g_custom.emplace_back(name); }

/* A subnet "net" of three nodes; node "c" holds no valid delay. */
std::vector<Elem> campus() {
    // The second argument of each element is the position of its parent in this list, so an
    // element put in the middle shifts the parents of those after it. The averages weigh by time:
    // 1 and 3 held for one unit each give 2.
    return {
        level(O, "net", -1),                                        // 0
        level(O, "a", 0),                                           // 1
        level(G, "IP", 1),                                          // 2
        stat_elem("delay", 2, {{0, 1, 2}, {1, 3, 3}}),              // 3: average 2
        level(O, "b", 0),                                           // 4
        level(G, "IP", 4),                                          // 5
        stat_elem("delay", 5, {{0, 1, 2}, {5, 7, 7}}),              // 6: average 6
        level(O, "c", 0),                                           // 7
        level(G, "IP", 7),                                          // 8
        stat_elem("delay", 8, at_index({UNDEF, UNDEF})),            // 9
        level(G, "point-to-point", 1),                              // 10
        stat_elem("utilization <out>", 10, at_index({0.5, 0.5}), " <out>"), // 11
        stat_elem("load", 1, at_index({4, 4})),                     // 12
        level(G, "Global", -1),                                     // 13
        stat_elem("events", 13, at_index({3, 3})),                  // 14: global, left out
        stat_elem("empty", 4, at_index({UNDEF, UNDEF})),            // 15
    };
}

// A file that cannot be opened gives an empty string and no failure here; the comparison with the
// expected text shows it.
std::string slurp(const std::string &path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class AnTop : public Quiet_Panel_Fixture {
protected:
    /* The reports go to the kit's administration directory, admin. */
    void SetUp() override {
        Quiet_Panel_Fixture::SetUp();
        g_custom.clear();
    }
    void TearDown() override {
        hux::driver::reset(); /* the dialogs, and the file with them */
        Quiet_Panel_Fixture::TearDown();
    }
    // A null label also leaves out the procedure, which gives a browser whose dialogs have no
    // custom button.
    HuxT_Dbox *browser(const char *custom = "Find Object") {
        HuxT_Point at{40, 50};
        return an_collected_stat_minmax_browser_create("run", at, custom, custom ? custom_proc : nullptr);
    }
    static HuxT_Control *find_button(HuxT_Dbox *b) { return Hux_Dbox_Ctl_Get(b, "Find Min/Max"); }
    /* The browser's dialog opened on one statistic of the tree. */
    HuxT_Dbox *top_of(HuxT_Dbox *b, const std::string &path) {
        // Selecting the node comes first, since the button works on the selected node and is
        // disabled until a statistic is chosen.
        EXPECT_TRUE(drv::click_tree_node(b, "collected stats tv ctl", path)) << path;
        EXPECT_TRUE(drv::press_button(b, "Find Min/Max"));
        std::vector<HuxT_Dbox *> all = drv::dialogs();
        // A newly opened dialog is last in the list. If the browser is still last, the button
        // opened nothing and the result is null; that is how the tests see a find without a
        // result.
        return all.empty() || all.back() == b ? nullptr : all.back();
    }
    static AnT_Topn_State *state(HuxT_Dbox *d) { return static_cast<AnT_Topn_State *>(Hux_Dbox_State_Get(d)); }
    static std::vector<std::string> column(HuxT_Dbox *d, int col) {
        std::vector<std::string> out;
        // Reads the texts as displayed, for as many rows as the table reports, so a column shows
        // both the order and the number of entries.
        for (int r = 0; r < Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, "topn_table")); r++)
            out.push_back(drv::cell_text(d, "topn_table", r, col));
        return out;
    }
};

/* ------------------------------------------------------------------------
** The browser
*/
TEST_F(AnTop, TheTreeHasOneBranchPerTagThenTheUntaggedStatistics) {
    struct Case {
        const char *what;
        std::vector<Elem> file;
        std::string tree;
    };
    // One leaf stands for the statistic of all objects: delay appears once for a, b and c. The
    // leaf utilization has lost the annotation " <out>". In the tagged file q appears under A,
    // under b and, because of "none", among the untagged as well.
    const Case cases[] = {
        {"no tags",
         campus(),
         "top []\n"
         "  Link Statistics [] -\n"
         "    point-to-point []\n"
         "      utilization []\n"
         "  Node Statistics [] -\n"
         "    IP []\n"
         "      delay []\n"
         "    empty []\n"
         "    load []\n"},
        {"tags b, A and none, in case-blind order; none is untagged",
         {level(O, "n", -1), level(OvC_Elem_Statistic, "q", 0), tag_elem("b", 1, at_index({1, 1})),
          tag_elem("none", 1, at_index({2, 2})), tag_elem("A", 1, at_index({3, 3})), stat_elem("r", 0, at_index({1, 1}))},
         "top []\n"
         "  A [] -\n"
         "    Link Statistics [] -\n"
         "    Node Statistics [] -\n"
         "      q []\n"
         "  b [] -\n"
         "    Link Statistics [] -\n"
         "    Node Statistics [] -\n"
         "      q []\n"
         "  Link Statistics [] -\n"
         "  Node Statistics [] -\n"
         "    q []\n"
         "    r []\n"},
        {"an empty file", {}, "top []\n  Link Statistics [] -\n  Node Statistics [] -\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        write_ov("run", c.file);
        HuxT_Dbox *b = browser();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Hux_Dbox_Title_Get(b), std::string("Select Statistic for Top Results"));
        EXPECT_EQ(drv::tree_text(b, "collected stats tv ctl"), c.tree);
        EXPECT_EQ(Hux_Dbox_Help_Card_Get(b), std::string("statistic_view_maxmin"));
        // Nothing is selected in a new browser, so there is nothing to find yet.
        EXPECT_EQ(Hux_Ctl_Is_Enabled(find_button(b)), 0);
        // The browser goes before the next case writes the file "run" again.
        Hux_Dbox_Destroy(b);
    }
}

TEST_F(AnTop, AFileThatDoesNotOpenGivesNoBrowser) {
    // No results file was written in this test's model directory, so there is none named "run" to
    // open.
    EXPECT_EQ(browser(), nullptr);
    EXPECT_EQ(messages(), std::vector<std::string>{"Unable to open the results file (run)"});
    EXPECT_TRUE(drv::dialogs().empty());
}

TEST_F(AnTop, OnlyAStatisticEnablesFind) {
    write_ov("run", campus());
    HuxT_Dbox *b = browser();
    struct Step {
        const char *node;
        int enabled;
    };
    // Statistics and other nodes alternate, so the button is seen going on and off again each time
    // and not only at its first change.
    const Step steps[] = {{"top/Node Statistics/IP/delay", 1}, {"top/Node Statistics/IP", 0},
                          {"top/Link Statistics/point-to-point/utilization", 1}, {"top/Link Statistics", 0},
                          {"top/Node Statistics/load", 1}, {"top", 0}};
    for (const Step &s : steps) {
        EXPECT_TRUE(drv::click_tree_node(b, "collected stats tv ctl", s.node));
        EXPECT_EQ(Hux_Ctl_Is_Enabled(find_button(b)), s.enabled) << s.node;
    }
    /* A find on a node that is no statistic opens nothing. */
    Hux_Ctl_Enable_Set(find_button(b), 1);
    EXPECT_TRUE(drv::press_button(b, "Find Min/Max"));
    // The one dialog is the browser itself.
    EXPECT_EQ(drv::dialogs().size(), 1u);
}

TEST_F(AnTop, FindComputesOnceAndRanksOnlyTheObjectsWithData) {
    write_ov("run", campus());
    HuxT_Dbox *b = browser();
    HuxT_Dbox *d = top_of(b, "top/Node Statistics/IP/delay");
    ASSERT_NE(d, nullptr);
    // The title joins the group and the statistic with a dot. A statistic outside a group has only
    // its own name, as with s in the report tests.
    EXPECT_EQ(Hux_Dbox_Title_Get(d), std::string("Top Objects: IP.delay"));
    EXPECT_EQ(column(d, 0), (std::vector<std::string>{"b", "a"})); /* c has no data */
    /* The statistic keeps its values: a second find takes them as they are. */
    HuxT_Tree_Node *n = drv::tree_node(b, "collected stats tv ctl", "top/Node Statistics/IP/delay");
    auto *stat = static_cast<AnT_Collected_Stat_Statistic *>(Hux_Tree_Node_State_Get(n));
    ASSERT_EQ(stat->values_computed, 1);
    // The stored average of a is changed from 2 to 100. If the second find computed the values
    // anew, a would be back at 2 and behind b; instead it comes first.
    static_cast<AnT_Collected_Stat_Info *>(stat->infos->items[0])->average = 100;
    HuxT_Dbox *again = top_of(b, "top/Node Statistics/IP/delay");
    ASSERT_NE(again, nullptr);
    // Each find opens a dialog of its own and leaves the earlier one open.
    EXPECT_NE(again, d);
    EXPECT_EQ(column(again, 0), (std::vector<std::string>{"a", "b"}));
    // Two of the three objects: c has undefined values only and is left out of the entries, not
    // just hidden in the table.
    EXPECT_EQ(state(again)->entries->count, 2);
    EXPECT_EQ(static_cast<AnT_Collected_Stat_Info *>(state(again)->entries->items[0])->average, 100);
}

TEST_F(AnTop, AStatisticWithoutDataSaysSo) {
    write_ov("run", campus());
    HuxT_Dbox *b = browser();
    // The statistic has an element under b, so its node is in the tree and can be chosen. Only the
    // find reveals that its values are all undefined.
    EXPECT_EQ(top_of(b, "top/Node Statistics/empty"), nullptr);
    EXPECT_EQ(messages(), std::vector<std::string>{"No data was collected by any object for the | statistic (empty)"});
}

/* The dialogs opened from a browser outlive it; the file goes with the
** last of them (LeakSanitizer sees one left open). */
TEST_F(AnTop, ADialogOutlivesItsBrowser) {
    write_ov("run", campus());
    HuxT_Dbox *b = browser();
    HuxT_Dbox *d = top_of(b, "top/Node Statistics/IP/delay");
    ASSERT_NE(d, nullptr);
    // The reference is taken from an entry before the browser goes, so that its count can be read
    // afterwards.
    AnT_Chooser_File_Ref *ref = static_cast<AnT_Collected_Stat_Info *>(state(d)->entries->items[0])->file_ref;
    Hux_Dbox_Destroy(b);
    EXPECT_EQ(ref->count, 2); /* the dialog's two entries */
    // Asking for five graphs where two entries exist gives two.
    drv::set_field(d, "graph_n_edit", "5");
    EXPECT_TRUE(drv::press_button(d, "Graph"));
    ASSERT_EQ(an_list_count(model->panels), 1);
    AnT_Panel *p = static_cast<AnT_Panel *>(model->panels->items[0]);
    EXPECT_EQ(an_list_count(p->zones), 2);
    // The points can still be read although the browser is gone, since the entries keep the file
    // open. The first graph is b, the object with the higher average.
    EXPECT_EQ(points(&an_zone_vector(an_panel_zone(p, 0), 0)->data), (Pts{{0, 1, 2}, {5, 7, 7}}));
    EXPECT_TRUE(drv::close_dialog(d));
    EXPECT_TRUE(drv::dialogs().size() == 1u); /* the panel's window */
}

/* ------------------------------------------------------------------------
** The top objects dialog
*/
TEST_F(AnTop, TheTableOpensByDecreasingAverageAndTitlesSortIt) {
    write_ov("run", campus());
    HuxT_Dbox *d = top_of(browser(), "top/Node Statistics/IP/delay");
    ASSERT_NE(d, nullptr);
    auto titles = [&] {
        // Row -1 is the row of titles. Each title fills 14 characters and the arrow takes the last
        // two, so the width stays the same whichever column is sorted.
        std::vector<std::string> out;
        for (int c = 0; c < 5; c++) out.push_back(drv::cell_text(d, "topn_table", -1, c));
        return out;
    };
    EXPECT_EQ(titles(), (std::vector<std::string>{"Object Name   ", "    Minimum   ", "    Average /\\",
                                                  "    Maximum   ", "    Std Dev   "}));
    EXPECT_EQ(column(d, 0), (std::vector<std::string>{"b", "a"}));
    // A click on the current sort column turns its direction: the table opened with b before a,
    // and now a comes first.
    EXPECT_TRUE(drv::click_header(d, "topn_table", 2));
    EXPECT_EQ(titles()[2], "    Average \\/");
    EXPECT_EQ(column(d, 0), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(drv::click_header(d, "topn_table", 2));
    EXPECT_EQ(titles()[2], "    Average /\\");
    EXPECT_EQ(column(d, 0), (std::vector<std::string>{"b", "a"}));
    /* The names are never the sort column; another column starts by
    ** increasing order, its first click turning 1 into -1. */
    const int refreshes = drv::control_refreshes(Hux_Dbox_Ctl_Get(d, "topn_table"));
    EXPECT_TRUE(drv::click_header(d, "topn_table", 0));
    EXPECT_EQ(state(d)->sort_column, 2);
    EXPECT_EQ(drv::control_refreshes(Hux_Dbox_Ctl_Get(d, "topn_table")), refreshes + 1);
    EXPECT_TRUE(drv::click_header(d, "topn_table", 1));
    EXPECT_EQ(titles()[1], "    Minimum \\/");
    // The column left behind loses its arrow, so only one title has one at a time.
    EXPECT_EQ(titles()[2], "    Average   ");
    EXPECT_EQ(column(d, 0), (std::vector<std::string>{"a", "b"}));
    /* Values, right-aligned in 14 characters; rows past the entries show
    ** nothing. */
    EXPECT_EQ(column(d, 2), (std::vector<std::string>{"          2.00", "          6.00"}));
    // Row 5 lies past the two entries. Its cell gives an empty text and not an error.
    EXPECT_EQ(drv::cell_text(d, "topn_table", 5, 2), "");
    EXPECT_EQ(column(d, 1), (std::vector<std::string>{"          1.00", "          5.00"}));
    // The deviation treats the entries as equal samples and does not weigh them by time: for 1, 3
    // and 3 the squares about the mean 2.33 sum to 2.67, halved 1.33, and the root is 1.15.
    EXPECT_EQ(column(d, 4), (std::vector<std::string>{"          1.15", "          1.15"}));
}

// A positive result puts the first entry before the second. Direction 1 is decreasing, so 2
// against 1 gives 1; direction -1 gives -1. A special value gets -1 against 1 in both directions,
// and two special values are equal.
TEST(AnTopSort, SpecialValuesComeLastWhateverTheDirection) {
    AnT_Topn_State st{};
    st.sort_column = 2;
    AnT_Collected_Stat_Info a{}, b{}, c{};
    // The comparison is given two entries and nothing else, so it finds the column and the
    // direction through the state each entry points to.
    for (AnT_Collected_Stat_Info *e : {&a, &b, &c}) e->client_state = &st;
    struct Case {
        double x, y;
        int direction, order;
    };
    const Case cases[] = {
        {2, 1, 1, 1},          {2, 1, -1, -1},         {1, 1, 1, 0},
        {VeC_Undefined, 1, 1, -1}, {VeC_Undefined, 1, -1, -1}, {1, VeC_End_Of_Data, -1, 1},
        {VeC_Not_Computed, 3e100, 1, 0}, {VeC_Undefined, VeC_End_Of_Data, -1, 0},
        {VeC_Plus_Inf, 1, 1, 1}, /* an infinity is an ordinary value to sort by */
    };
    for (const Case &k : cases) {
        // Only the direction of column 2 matters, as sort_column stays 2 throughout.
        st.sort_directions[2] = k.direction;
        a.average = k.x;
        b.average = k.y;
        EXPECT_EQ(an_topn_sort_func(&a, &b), k.order) << k.x << " " << k.y << " " << k.direction;
    }
}

/* Sorts the entries by each column in turn (the direction turned each
** time) and expects the order the list sort with the comparison gives,
** ties in their order before. */
void expect_sorts_as_comparison(std::vector<AnT_Collected_Stat_Info> &infos, std::initializer_list<int> columns) {
    AnT_Topn_State st{};
    KelT_Ll_Desc *entries = Kel_Ll_Create();
    for (AnT_Collected_Stat_Info &e : infos) {
        e.client_state = &st;
        // The list holds pointers into infos, so the vector must not grow while the list is in
        // use.
        Kel_Ll_Append_Tail(entries, &e);
    }
    st.entries = entries;
    // Each sort turns the direction of its column first, so starting from 1 the first sort of a
    // column is by increasing order and the second by decreasing.
    for (int &d : st.sort_directions) d = 1;
    for (int column : columns) {
        // Copies the order before this sort. Both sorts must start from the same order, or entries
        // with equal values could not be compared.
        std::vector<void *> expected(entries->items, entries->items + entries->count);
        KelT_Ll_Desc copy{};
        // The descriptor borrows the vector's storage, so sorting it rearranges expected in place.
        // It lives on the stack and is not passed to the list's destroy function.
        copy.items = expected.data();
        copy.count = int(expected.size());
        // This call must come before the sort of the copy: it sets the column and the turned
        // direction in st, which the comparison then reads for the copy too.
        an_topn_data_sort(&st, column); /* the direction turned, then the sort */
        Kel_Ll_Sort(&copy, an_topn_sort_func);
        // Compares pointers and not values, so two entries with equal values in swapped places
        // count as a difference.
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), entries->items))
            << column << " " << st.sort_directions[column];
    }
    Kel_Ll_Destroy(entries);
}

/* The sort of the table orders as the list sort with the comparison does,
** ties in their order before, in either direction of every column. */
TEST(AnTopSort, TheTableSortsAsTheComparisonOrders) {
    // The minimum repeats every 7 entries and gives many ties, while the maximum runs from 200
    // down to 1 without any. Average and deviation have special values mixed in among few distinct
    // numbers.
    std::vector<AnT_Collected_Stat_Info> infos(200);
    const double specials[] = {VeC_Undefined, VeC_Not_Computed, VeC_End_Of_Data};
    for (size_t i = 0; i < infos.size(); i++) {
        AnT_Collected_Stat_Info &e = infos[i];
        e.minimum = double(i % 7);
        e.average = i % 11 == 0 ? specials[i % 3] : double((i * 37) % 13);
        e.maximum = double(200 - i);
        e.std_dev = i % 5 == 0 ? specials[(i / 5) % 3] : double(i % 3);
    }
    // Columns 2 and 4, the ones with special values, are sorted in both directions; the last two
    // sorts turn column 4 round directly on its own result.
    expect_sorts_as_comparison(infos, {1, 2, 3, 4, 2, 4, 4});
}

/* The same over values that differ in their last bits only, of either
** sign, zeros of both signs, infinities and long runs of ties, and over
** more entries than fit a small sort. */
TEST(AnTopSort, TheTableSortsAwkwardValuesAsTheComparisonOrders) {
    const double specials[] = {VeC_Undefined, VeC_Not_Computed, 3e100, VeC_End_Of_Data};
    struct Case {
        const char *what;
        int count;
        // A plain function pointer is enough because none of the lambdas captures anything.
        double (*value)(int i);
    };
    const Case cases[] = {
        {"neighbours in the last bits", 3000,
         [](int i) { return std::nextafter(1.0, 2.0 * ((i * 7919) % 3)) * (1 + ((i * 104729) % 9) * 1e-15); }},
        {"either sign and both zeros", 3000,
         [](int i) { return i % 4 == 0 ? (i % 8 == 0 ? 0.0 : -0.0) : double((i * 37) % 101) - 50.5; }},
        {"infinities, their stand-ins, tiny and huge", 3000,
         [](int i) {
             // Real infinities stand beside the toolkit's own values for them, with numbers close
             // to zero and close to the limits. As 13 and 10 share no factor, the index goes
             // through all ten values, 300 times each.
             const double v[] = {HUGE_VAL, -HUGE_VAL, VeC_Plus_Inf, VeC_Minus_Inf, 1e-310,
                                 -1e-310,  1e300,     -1e300,       5e99,          1.5e100};
             return v[(i * 13) % 10];
         }},
        {"specials among ties", 5000,
         [](int i) { return i % 3 == 0 ? double(i % 2) : double(i % 17); }},
        {"two entries", 2, [](int i) { return double(i); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<AnT_Collected_Stat_Info> infos(size_t(c.count));
        for (int i = 0; i < c.count; i++) {
            AnT_Collected_Stat_Info &e = infos[size_t(i)];
            e.minimum = c.value(i);
            // The average takes the values in reverse, with a special one at every entry where i %
            // 23 is 5, that is 5, 28, 51 and so on.
            e.average = i % 23 == 5 ? specials[i % 4] : c.value(c.count - 1 - i);
            // The negated values turn the order round, and turn one zero into the other.
            e.maximum = -c.value(i);
            // The factor 31 shares no divisor with the counts used, so this goes through all
            // positions once and only shuffles the values.
            e.std_dev = c.value((i * 31) % c.count);
        }
        // Every column twice: first increasing, then decreasing after the other columns have
        // rearranged the entries.
        expect_sorts_as_comparison(infos, {1, 2, 3, 4, 1, 2, 3, 4});
    }
}

TEST_F(AnTop, TheSharedSubnetShortensTheNamesAndOnlyThen) {
    struct Case {
        const char *what;
        std::vector<Elem> file;
        std::vector<std::string> names;
        std::string label;
    };
    // The names are in the order of the table, by decreasing average. In the fourth case z lies
    // directly in net, so the shared part shrinks from net.sub to net, and x, shown alone in the
    // second case, becomes sub.x.
    const Case cases[] = {
        {"one subnet", campus(), {"b", "a"}, "All objects in `net'"},
        {"a deeper subnet",
         {level(O, "net", -1), level(O, "sub", 0), level(O, "x", 1), stat_elem("d", 2, at_index({1, 1})),
          level(O, "y", 1), stat_elem("d", 4, at_index({2, 2}))},
         {"y", "x"},
         "All objects in `net.sub'"},
        {"two top-level subnets",
         {level(O, "n1", -1), level(O, "x", 0), stat_elem("d", 1, at_index({1, 1})), level(O, "n2", -1),
          level(O, "y", 3), stat_elem("d", 4, at_index({2, 2}))},
         {"n2.y", "n1.x"},
         ""},
        {"a later object outside the container of the ones before",
         {level(O, "net", -1), level(O, "sub", 0), level(O, "x", 1), stat_elem("d", 2, at_index({1, 1})),
          level(O, "y", 1), stat_elem("d", 4, at_index({2, 2})), level(O, "z", 0), stat_elem("d", 6, at_index({3, 3}))},
         {"z", "sub.y", "sub.x"},
         "All objects in `net'"},
        {"objects at the top",
         {level(O, "x", -1), stat_elem("d", 0, at_index({1, 1})), level(O, "y", -1), stat_elem("d", 2, at_index({2, 2}))},
         {"y", "x"},
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        write_ov("run", c.file);
        HuxT_Dbox *b = browser();
        // Only the campus file starts with b and has its statistic in the group IP; the other
        // files have d directly under the node statistics.
        HuxT_Dbox *d = top_of(b, std::string("top/Node Statistics/") + (c.names[0] == "b" ? "IP/delay" : "d"));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(column(d, 0), c.names);
        // Without a shared subnet the control need not exist, and that counts as an empty label.
        HuxT_Control *label = Hux_Dbox_Ctl_Get(d, "shared_subnet");
        EXPECT_EQ(label ? std::string(Hux_Ctl_Label_Get(label)) : "", c.label);
        // Closes the browser and the dialog of this case before the next one writes the file "run"
        // again.
        drv::reset();
    }
}

TEST_F(AnTop, TheCustomButtonHandsOverTheFullNameOfTheSelectedObject) {
    write_ov("run", campus());
    HuxT_Dbox *d = top_of(browser(), "top/Link Statistics/point-to-point/utilization");
    ASSERT_NE(d, nullptr);
    // The annotation shows up after the object's name in the table, as the column would otherwise
    // not tell which side of the link is meant.
    EXPECT_EQ(column(d, 0), std::vector<std::string>{"a <out>"});
    HuxT_Control *custom = Hux_Dbox_Ctl_Get(d, "custom_button");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(std::string(Hux_Ctl_Label_Get(custom)), "Find Object");
    // The button needs a selected row, and the dialog opens without one.
    EXPECT_EQ(Hux_Ctl_Is_Enabled(custom), 0);
    EXPECT_FALSE(drv::click_cell(d, "topn_table", 1, 0)); /* no such row */
    EXPECT_EQ(Hux_Ctl_Is_Enabled(custom), 0);
    // A click in any column selects the row: here it is the average, not the name.
    EXPECT_TRUE(drv::click_cell(d, "topn_table", 0, 2));
    EXPECT_EQ(Hux_Ctl_Is_Enabled(custom), 1);
    EXPECT_TRUE(drv::press_button(d, "custom_button"));
    EXPECT_EQ(g_custom, std::vector<std::string>{"net.a"}); /* no annotation, no subnet removed */
    /* The table cannot be edited. */
    EXPECT_EQ(drv::edit_cell(d, "topn_table", 0, 1, "5"), -1);
    EXPECT_EQ(column(d, 1), std::vector<std::string>{"         0.500"}); /* three digits at least */

    // Closes the first dialog, so the one looked at next comes from a browser without a custom
    // button. The name collected before stays in g_custom.
    drv::reset();
    d = top_of(browser(nullptr), "top/Node Statistics/IP/delay");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Hux_Dbox_Ctl_Get(d, "custom_button"), nullptr);
    EXPECT_EQ(Hux_Dbox_Ctl_Get(d, "shared_subnet") != nullptr, true);
    HuxT_Bbox r;
    Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(d, "shared_subnet"), &r);
    EXPECT_EQ(r.x2, 610); /* to the table's right without a custom button */
    EXPECT_TRUE(drv::click_cell(d, "topn_table", 0, 0));
    // The one name is still that of the first dialog: selecting a row hands nothing over.
    EXPECT_TRUE(g_custom.size() == 1u);
}

TEST_F(AnTop, TheControlsLieInThreeRowsBelowTheTable) {
    write_ov("run", campus());
    HuxT_Dbox *d = top_of(browser(), "top/Node Statistics/IP/delay");
    ASSERT_NE(d, nullptr);
    struct Case {
        const char *name;
        HuxT_Bbox box;
    };
    // Each box is left, top, right, bottom. The rows start at 280, 314 and 348, each 24 high with
    // 10 between them, and the table ends 10 above the first. Rightmost controls end at 610, the
    // table's right edge.
    const Case cases[] = {{"topn_table", {20, 10, 610, 270}},     {"Graph", {530, 280, 610, 304}},
                          {"FilterChoice", {360, 280, 520, 304}}, {"OverlaidChoice", {230, 280, 350, 304}},
                          {"ReportCol", {20, 314, 140, 338}},     {"ReportDir", {150, 314, 210, 338}},
                          {"report_cutoff", {230, 314, 290, 338}}, {"Text Report", {490, 314, 610, 338}},
                          {"custom_button", {490, 348, 610, 372}}, {"shared_subnet", {20, 348, 480, 372}}};
    for (const Case &c : cases) {
        HuxT_Bbox r{};
        Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(d, c.name), &r);
        EXPECT_EQ(std::vector<int>({r.x1, r.y1, r.x2, r.y2}), std::vector<int>({c.box.x1, c.box.y1, c.box.x2, c.box.y2}))
            << c.name;
    }
    /* The texts' widths set the first row's left part. */
    HuxT_Area w{};
    // The width of a text depends on the font, so it is measured here and not written as a number.
    // The label starts at 20, and the field follows 10 after its end.
    Hux_Text_Area("Report on top", 8, &w);
    HuxT_Bbox r{};
    Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(d, "graph_n"), &r);
    EXPECT_EQ(r.x2, 20 + w.width);
    Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(d, "graph_n_edit"), &r);
    EXPECT_EQ(r.x1, 30 + w.width);
    std::vector<drv::Control_Info> controls = drv::controls(d);
    for (const drv::Control_Info &c : controls) {
        if (c.name == "FilterChoice") {
            EXPECT_EQ(c.entries.size(), 6u);
        }
        if (c.name == "OverlaidChoice") {
            EXPECT_EQ(c.entries, (std::vector<std::string>{"Graphs Overlaid", "Graphs Stacked"}));
        }
    }
    // The choices a new dialog starts with: stacked graphs, and a selection by the average.
    EXPECT_EQ(std::string(Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(d, "OverlaidChoice"))), "Graphs Stacked");
    EXPECT_EQ(std::string(Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(d, "ReportCol"))), "Average");
}

/* ------------------------------------------------------------------------
** Selecting the top entries
*/
class AnTopSelect : public AnTop {
protected:
    /* A dialog over twelve entries of averages 11 down to 0 (minimum the
    ** negative average) and one without values. */
    HuxT_Dbox *twelve() {
        std::vector<Elem> file{level(O, "net", -1)};
        for (int i = 0; i < 12; i++) {
            file.push_back(level(O, "o" + std::to_string(i), 0));
            const double v = i;
            // The parent is the object just added, at the last position. The value -v is held from
            // 0 to 0, for no time at all, so the average over time is v while the minimum is -v.
            file.push_back(stat_elem("s", int(file.size()) - 1, {{0, 0, 2}, {-v, v, v}}));
        }
        file.push_back(level(O, "none", 0));
        // This object has undefined values only, so it is no entry of the dialog: twelve are left
        // to select from.
        file.push_back(stat_elem("s", int(file.size()) - 1, at_index({UNDEF, UNDEF})));
        write_ov("run", file);
        return top_of(browser(), "top/Node Statistics/s");
    }
    std::vector<std::string> select(HuxT_Dbox *d, const char *count, int col, int dir, const char *cutoff,
                                    std::string *d1 = nullptr, std::string *d2 = nullptr) {
        // The filter reads the count, column, direction and cut-off from the dialog's controls, so
        // all four are set before it is called.
        drv::set_field(d, "graph_n_edit", count);
        drv::choose_popup(d, "ReportCol", col);
        drv::choose_popup(d, "ReportDir", dir);
        drv::set_field(d, "report_cutoff", cutoff);
        KelT_Ll_Desc *out = Kel_Ll_Create();
        char a[1024] = "", b[1024] = "";
        // Null for a description that is not wanted. One size serves both buffers, so they must be
        // equally long.
        an_topn_entries_filter(state(d), out, d1 ? a : nullptr, d2 ? b : nullptr, sizeof a);
        if (d1) *d1 = a;
        if (d2) *d2 = b;
        std::vector<std::string> names;
        for (int i = 0; i < out->count; i++) {
            char n[256];
            // The subnet "net" is taken off, so the names come out as o11 and not net.o11.
            an_top_stat_table_obj_name_get(static_cast<AnT_Collected_Stat_Info *>(out->items[i]), "net", 0, n, sizeof n);
            names.emplace_back(n);
        }
        Kel_Ll_Destroy(out);
        return names;
    }
};

TEST_F(AnTopSelect, TheCountTheColumnTheDirectionAndTheCutOffChoose) {
    HuxT_Dbox *d = twelve();
    ASSERT_NE(d, nullptr);
    struct Case {
        const char *count;
        int col, dir;
        const char *cutoff;
        std::vector<std::string> names;
    };
    // Columns: 0 minimum, 1 average, 2 maximum, 3 standard deviation. Direction 0 keeps values
    // greater than the cut-off, 1 smaller ones; a value equal to it is kept by neither. A count of
    // zero or below selects nothing.
    const Case cases[] = {
        {"3", 1, 0, "0.0", {"o11", "o10", "o9"}},
        {"25", 1, 0, "0.0", {"o11", "o10", "o9", "o8", "o7", "o6", "o5", "o4", "o3", "o2", "o1"}}, /* 0 is not > 0 */
        {"3", 1, 0, "-1", {"o11", "o10", "o9"}},
        {"0", 1, 0, "-1", {}},
        {"-2", 1, 0, "-1", {}},
        {"3", 1, 1, "2", {"o1", "o0"}},     /* smaller than 2, in the order shown */
        {"3", 0, 1, "-9.5", {"o11", "o10"}}, /* the minimum, -v */
        {"2", 3, 0, "-1", {"o11", "o10"}},
        {"2", 3, 1, "0.5", {"o0"}}, /* only o0 deviates by less */
    };
    for (const Case &c : cases)
        EXPECT_EQ(select(d, c.count, c.col, c.dir, c.cutoff), c.names)
            << c.count << " " << c.col << " " << c.dir << " " << c.cutoff;
    /* The displayed order rules: by increasing minimum, the three largest
    ** averages come first. */
    EXPECT_TRUE(drv::click_header(d, "topn_table", 1));
    // The minimum is the negative average, so increasing minimum is the same order as decreasing
    // average and the result does not change.
    EXPECT_EQ(select(d, "3", 1, 0, "0.0"), (std::vector<std::string>{"o11", "o10", "o9"}));
    EXPECT_TRUE(drv::click_header(d, "topn_table", 1)); /* decreasing minimum */
    // Now o0 is first in the table, but its average 0 is not greater than 0.0. It is passed over
    // without using up one of the three places, so o1 to o3 are taken.
    EXPECT_EQ(select(d, "3", 1, 0, "0.0"), (std::vector<std::string>{"o1", "o2", "o3"}));
}

TEST_F(AnTopSelect, TheDescriptionsTellTheCountTheColumnAndTheCutOff) {
    HuxT_Dbox *d = twelve();
    ASSERT_NE(d, nullptr);
    struct Case {
        const char *count;
        int col, dir;
        const char *cutoff;
        const char *d1, *d2;
    };
    // A count of 25 is reduced to the 12 entries, although only 11 of them pass the cut-off.
    // Counts of 1 and 0 both give "The object". The second text begins with the statistic's name,
    // s, and repeats the cut-off as typed, so 1e3 stays 1e3.
    const Case cases[] = {
        {"25", 1, 0, "0.0", "The top 12 objects whose average ", "s is greater than 0.0"},
        {"2", 0, 1, "1e3", "The top 2 objects whose minimum ", "s is smaller than 1e3"},
        {"1", 1, 0, "0.0", "The object whose average ", "s is greater than 0.0"},
        {"0", 2, 0, "5", "The object whose maximum ", "s is greater than 5"},
        {"3", 3, 0, "1", "The top 3 objects whose standard deviation of ", "s is greater than 1"},
        /* A field takes 32 characters: the rest was never typed. */
        {"2", 1, 0, "0.000000000000000000000000000000123", "The top 2 objects whose average ",
         "s is greater than 0.000000000000000000000000000000"},
    };
    for (const Case &c : cases) {
        std::string d1, d2;
        // The names are not needed here; select is called for the two descriptions only.
        select(d, c.count, c.col, c.dir, c.cutoff, &d1, &d2);
        EXPECT_EQ(d1, c.d1) << c.count;
        EXPECT_EQ(d2, c.d2) << c.count;
    }
}

/* ------------------------------------------------------------------------
** Graph and text report
*/
TEST_F(AnTopSelect, GraphsAreStackedOrOverlaidAndNothingSelectedIsSaid) {
    HuxT_Dbox *d = twelve();
    ASSERT_NE(d, nullptr);
    struct Case {
        const char *count;
        const char *layout;
        std::vector<int> kinds;    /* of the panel's graphs */
        std::vector<int> colors;   /* of their first statistics */
    };
    // Several stacked graphs each have kind 1, while a single graph has kind 0, whether it holds
    // one statistic or two overlaid ones.
    const Case cases[] = {
        {"3", "Graphs Stacked", {1, 1, 1}, {0, an_vector_color_determine(1), an_vector_color_determine(2)}},
        {"1", "Graphs Stacked", {0}, {0}},
        {"2", "Graphs Overlaid", {0}, {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        drv::set_field(d, "graph_n_edit", c.count);
        drv::choose_popup(d, "OverlaidChoice", c.layout);
        ASSERT_TRUE(drv::press_button(d, "Graph"));
        ASSERT_EQ(an_list_count(model->panels), 1);
        AnT_Panel *p = static_cast<AnT_Panel *>(model->panels->items[0]);
        std::vector<int> kinds, colors;
        for (int i = 0; i < an_list_count(p->zones); i++) {
            kinds.push_back(an_panel_zone(p, i)->kind);
            // The index stored in a graph must agree with its position in the panel.
            EXPECT_EQ(an_panel_zone(p, i)->index, i);
            // The first graph's colour is not read: a 0 is put in its place to match the table.
            // From the second graph on, each must have the colour determined for its position.
            if (i > 0) colors.push_back(an_zone_vector(an_panel_zone(p, i), 0)->color);
            else colors.push_back(0);
        }
        EXPECT_EQ(kinds, c.kinds);
        if (c.kinds.size() > 1) {
            EXPECT_EQ(colors, c.colors);
        }
        /* Highest averages first. */
        EXPECT_EQ(points(&an_zone_vector(an_panel_zone(p, 0), 0)->data), (Pts{{0, 0, 2}, {-11, 11, 11}}));
        // Removes the panels and empties the list, since each case expects to find exactly one
        // panel, at position 0.
        an_command_remove_all_panels();
        Kel_Ll_Clear(model->panels);
    }
    // Forgets what was shown up to here, so the comparison below is about the message of this one
    // press.
    drv::forget_seen();
    drv::set_field(d, "graph_n_edit", "0");
    EXPECT_TRUE(drv::press_button(d, "Graph"));
    EXPECT_EQ(messages(), std::vector<std::string>{"None of the statistics met the specified | "
                                                   "criteria, so no graph panel was created."});
    EXPECT_EQ(an_list_count(model->panels), 0);
}

TEST_F(AnTopSelect, AHistogramAsksForItsIntervalFirst) {
    HuxT_Dbox *d = twelve();
    ASSERT_NE(d, nullptr);
    drv::set_field(d, "graph_n_edit", "2");
    drv::choose_popup(d, "FilterChoice", "Histogram (Sample Distribution)");
    ASSERT_TRUE(drv::press_button(d, "Graph"));
    // The histogram needs an interval before it can be computed, so the button opens this dialog
    // first and no panel exists until it is confirmed.
    HuxT_Dbox *params = drv::dialog("Enter Parameters");
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(an_list_count(model->panels), 0);
    /* Closing the dialog takes its parameter dialog along. */
    drv::close_dialog(d);
    EXPECT_EQ(drv::dialog("Enter Parameters"), nullptr);
    // A new browser and a new dialog, because the first one was closed. The choices have to be
    // made again.
    d = twelve();
    drv::set_field(d, "graph_n_edit", "2");
    drv::choose_popup(d, "FilterChoice", "Histogram (Sample Distribution)");
    drv::press_button(d, "Graph");
    // Confirmed with the values the dialog opens with; the panel is made only now.
    ASSERT_TRUE(drv::press_button("Enter Parameters", "Ok"));
    ASSERT_EQ(an_list_count(model->panels), 1);
    EXPECT_EQ(an_panel_zone(static_cast<AnT_Panel *>(model->panels->items[0]), 0)->kind, 1);
}

TEST_F(AnTopSelect, TheTextReportListsTheSelectionInAPad) {
    HuxT_Dbox *d = twelve();
    ASSERT_NE(d, nullptr);
    drv::set_field(d, "graph_n_edit", "2");
    ASSERT_TRUE(drv::press_button(d, "Text Report"));
    const std::string path = admin + "/report_0";
    // Columns are separated by tabs, and numbers are right-aligned in 14 characters. Names are
    // padded to the 11 characters of "Object Name", since o11 is shorter. The deviation 12.70
    // comes from the samples -11, 11 and 11.
    const std::string expected = "Top Objects Report: s\n"
                                 "\n"
                                 "Rank  Object Name\t       Minimum\t       Average\t       Maximum\t       Std Dev\n"
                                 "----  -----------\t--------------\t--------------\t--------------\t--------------\n"
                                 "  1   o11        \t        -11.00\t         11.00\t         11.00\t         12.70\n"
                                 "  2   o10        \t        -10.00\t         10.00\t         10.00\t         11.55\n";
    EXPECT_EQ(slurp(path), expected);
    HuxT_Dbox *pad = drv::dialogs().back();
    EXPECT_EQ(Hux_Dbox_Title_Get(pad), std::string("Top Objects Report: s"));
    EXPECT_EQ(drv::pad_lines(pad).size(), 6u);
    // The two descriptions of the selection go to the printer as header lines; they are not part
    // of the report's text. The cut-off is the 0.0 the dialog opens with.
    EXPECT_EQ(drv::pad_print_args(pad),
              (std::vector<std::string>{"-doc_header_1", "The top 2 objects whose average ", "-doc_header_2",
                                        "s is greater than 0.0", "-title", "Top Results Report"}));
    HuxT_Bbox r{};
    Hux_Dbox_Bounds_Get(pad, &r);
    EXPECT_EQ(r.x2 - r.x1, static_cast<int>(1.5 * HuxE_Epad_Width));
    EXPECT_EQ(r.y2 - r.y1, HuxE_Epad_Height);

    /* Nothing selected: said, and the headings are the report. */
    drv::forget_seen();
    drv::set_field(d, "graph_n_edit", "0");
    ASSERT_TRUE(drv::press_button(d, "Text Report"));
    EXPECT_EQ(messages(), std::vector<std::string>{"None of the statistics met the specified | "
                                                   "criteria, so the report is empty."});
    // The expected text is cut before the first entry, which leaves the title, the empty line and
    // the two heading lines. The report is written to the same file again and replaces the longer
    // one.
    EXPECT_EQ(slurp(path), expected.substr(0, expected.find("  1 ")));
    // Called directly, the function returns 0 when the selection is empty.
    EXPECT_EQ(an_topn_dbox_report_generate_core(state(d)), 0);
}

/* Positions take three characters, or as many as the whole part of the
** count's logarithm; names the longest name's width. */
TEST(AnTopReport, ThePositionColumnWidensPastThreeDigitsOnly) {
    tk::Temp_Dir dir{"an_top_report"};
    // The environment variable will point into this string, so the string must stay unchanged
    // until the old value is put back.
    const std::string admin = dir.path();
    // This test has no fixture to restore the directory, so it saves the value itself and sets it
    // back at the end.
    const char *saved = KelE_Env_Admin_Dir;
    KelE_Env_Admin_Dir = admin.c_str();
    hux::driver::reset();
    struct Case {
        int count;
        const char *first, *last;
    };
    // The width is the larger of 3 and the whole part of log10 of the count. For 1500 that is 3,
    // so 1500 itself takes four characters and pushes its line right; for 10000 it is 4, and the 1
    // gets three blanks.
    const Case cases[] = {{1, "  1   ", "  1   "}, {999, "  1   ", "999   "}, {1500, "  1   ", "1500   "},
                          {10000, "   1   ", "10000   "}};
    for (const Case &c : cases) {
        KelT_Ll_Desc *entries = Kel_Ll_Create();
        for (int i = 0; i < c.count; i++) {
            AnT_Collected_Stat_Info *e = an_top_stat_info_create(nullptr, nullptr);
            // The values run from the count down to 1, so the entries are already in decreasing
            // order and the last is still above the cut-off of 0.0.
            e->minimum = e->maximum = e->average = c.count - i;
            e->std_dev = 0;
            Kel_Ll_Append_Tail(entries, e);
        }
        // The list and its entries are handed to the dialog; the test does not destroy them
        // itself.
        HuxT_Dbox *d = an_topn_display(entries, nullptr, nullptr);
        ASSERT_NE(d, nullptr);
        hux::driver::set_field(d, "graph_n_edit", std::to_string(c.count));
        ASSERT_TRUE(hux::driver::press_button(d, "Text Report"));
        std::ifstream in(admin + "/report_0");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        ASSERT_EQ(lines.size(), size_t(4 + c.count));
        EXPECT_EQ(lines[0], "Top Objects Report: "); /* entries without elements have no name */
        EXPECT_EQ(lines[4].substr(0, std::strlen(c.first)), c.first) << c.count;
        EXPECT_EQ(lines.back().substr(0, std::strlen(c.last)), c.last) << c.count;
        // Closes this count's dialog and pad before the next count writes report_0 again.
        hux::driver::reset();
    }
    KelE_Env_Admin_Dir = saved;
}

} // namespace
