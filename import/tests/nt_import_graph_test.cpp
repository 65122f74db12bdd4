/*
** The "Traffic Graph" and the "Archive Alias" dialogs of the "Traffic
** Import" dialog: the rate scale (strictly above the largest rate, in
** thousands), an archive without intervals, buckets chosen by dragging in
** either direction and by Select All, OK's request interval (up to bucket
** n from the right edge), and archive aliases added, cancelled, edited
** and reloaded, with their formats and sample file names.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "nt_import_graph.h"
#include "nt_traffic_fixture.h"

namespace {

using traffic::Archive;
namespace drv = hux::driver;

class Graph : public traffic::Fixture {
protected:
    /* srvA/week1 holds "day.arc" of five one-minute intervals whose rates
    ** are 1000 to 5000 bits per second (the fixture's), unless a test puts
    ** others. */
    void SetUp() override {
        Fixture::SetUp();
        KelX_Clock_Set(1700000000, 0);
        Archive a;
        a.rows = {"a\tb\t0\t96000\t12"};
        put_archive(server_root + "/srvA/week1", "day.arc", a);
    }
    void TearDown() override {
        KelX_Clock_Set(0, 0);
        Fixture::TearDown();
    }
    /* The "Traffic Import" dialog with srvA/week1/<name> clicked. */
    HuxT_Dbox *clicked(const std::string &name = "day.arc") {
        HuxT_Dbox *d = open();
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        expand(d, "srvA");
        expand(d, "srvA/week1");
        EXPECT_TRUE(click(d, "srvA/week1/" + name));
        return d;
    }
    HuxT_Dbox *graph(HuxT_Dbox *d) {
        EXPECT_TRUE(drv::press_button(d, "edit_selection"));
        return drv::dialog("Traffic Graph");
    }
    static NtT_Graph_State *state(HuxT_Dbox *g) { return static_cast<NtT_Graph_State *>(Hux_Dbox_State_Get(g)); }
    static std::vector<std::string> texts(HuxT_Dbox *g) {
        std::vector<std::string> out;
        for (const drv::Figure &f : drv::dialog_figures(g))
            if (f.kind == "text") out.push_back(f.text);
        return out;
    }
    static bool has_text(HuxT_Dbox *g, const std::string &t) {
        std::vector<std::string> all = texts(g);
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    static int count(HuxT_Dbox *g, const std::string &kind, int color) {
        int n = 0;
        for (const drv::Figure &f : drv::dialog_figures(g)) n += f.kind == kind && f.color == color;
        return n;
    }
};

TEST_F(Graph, TheScaleLiesStrictlyAboveTheLargestRate) {
    struct Case {
        std::vector<double> rates;
        double max;
    } cases[] = {
        {{1000}, 2000}, {{999}, 1000}, {{0.5, 0.25}, 0.6}, {{5000, 4000}, 6000},
        {{0, 0}, 0},    {{-3, -1}, 0}, {{}, 0},              {{12345}, 20000},
    };
    for (Case &c : cases) {
        double m = -1;
        nt_graph_compute_max_rates(c.rates.data(), (int)c.rates.size(), &m);
        EXPECT_DOUBLE_EQ(m, c.max) << (c.rates.empty() ? 0 : c.rates[0]);
    }
    /* A largest rate of 1000: M 2000, labels in thousands. */
    Archive a;
    a.intervals = 2;
    put_archive(server_root + "/srvA/week1", "one.arc", a); /* rates 1000, 2000 */
    Archive b;
    b.intervals = 1;
    put_archive(server_root + "/srvA/week1", "k.arc", b); /* rate 1000 */
    HuxT_Dbox *d = clicked("k.arc");
    HuxT_Dbox *g = graph(d);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(has_text(g, "bits/sec (x1e+3)"));
    for (const char *t : {"0", "0.40", "0.80", "1.20", "1.60", "2.00", "time (sec)"})
        EXPECT_TRUE(has_text(g, t)) << t;
    EXPECT_FALSE(has_text(g, "Traffic not available"));
    /* One bar of 1000 / 2000 of the plot's 295 pixels, less 5. */
    int bars = 0;
    for (const drv::Figure &f : drv::dialog_figures(g))
        if (f.kind == "fill_box" && f.color == 48) {
            bars++;
            EXPECT_EQ(f.points[1].y - f.points[0].y, 147 - 5);
        }
    EXPECT_EQ(bars, 1);
}

TEST_F(Graph, AnArchiveWithoutIntervalsShowsNoAxisAndThirtyTwoBuckets) {
    Archive a;
    a.interval = 0;
    a.intervals = 0;
    a.rows.clear();
    put_archive(server_root + "/srvA/week1", "flat.arc", a);
    HuxT_Dbox *d = clicked("flat.arc");
    HuxT_Dbox *g = graph(d);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(has_text(g, "Traffic not available"));
    EXPECT_FALSE(has_text(g, "bits/sec"));
    EXPECT_EQ(count(g, "fill_box", 48), 0);
    NtT_Graph_State *gs = state(g);
    EXPECT_EQ(nt_graph_bucket_count(gs), 32);
    EXPECT_EQ(nt_graph_bucket_seconds(gs), 1); /* no span: buckets of a second */
    ASSERT_TRUE(drv::press_button(g, "select_all"));
    EXPECT_EQ(gs->first_bucket, 0);
    EXPECT_EQ(gs->last_bucket, 31);
}

TEST_F(Graph, BucketsFollowThePointerAndOkSetsTheRequestInterval) {
    HuxT_Dbox *d = clicked();
    HuxT_Dbox *g = graph(d);
    ASSERT_NE(g, nullptr);
    NtT_Graph_State *gs = state(g);
    EXPECT_EQ(gs->first_bucket, 0); /* the whole archive, as the dialog showed it */
    EXPECT_EQ(gs->last_bucket, 4);
    /* Five buckets of 88 pixels over the plot 80 to 520. */
    struct Case {
        int x1, x2, first, last;
    } cases[] = {{100, 300, 0, 2}, {300, 100, 2, 0}, {300, 600, 2, 5}, {450, 10, 4, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x1);
        ASSERT_TRUE(drv::drag_dialog(g, c.x1, 100, c.x2, 120));
        EXPECT_EQ(gs->first_bucket, c.first);
        EXPECT_EQ(gs->last_bucket, c.last);
        EXPECT_EQ(gs->dragging, 0);
        EXPECT_EQ(gs->selection, 1);
    }
    /* Right to left is left to right once ordered: 4 back to 0 is all. */
    ASSERT_TRUE(drv::press_button(g, "ok"));
    EXPECT_EQ(drv::dialog("Traffic Graph"), nullptr);
    EXPECT_EQ(text(d, "selection_from_val"), "Nov 14 22:13:20 2023");
    EXPECT_EQ(text(d, "selection_to_val"), "Nov 14 22:18:20 2023");
    /* A drag to the right edge ends one bucket past the archive. */
    g = graph(d);
    ASSERT_TRUE(drv::drag_dialog(g, 300, 100, 700, 100));
    EXPECT_EQ(state(g)->last_bucket, 5);
    ASSERT_TRUE(drv::press_button(g, "ok"));
    EXPECT_EQ(text(d, "selection_from_val"), "Nov 14 22:15:20 2023");
    EXPECT_EQ(text(d, "selection_to_val"), "Nov 14 22:19:20 2023");
    HuxT_Tree_Node *node = Hux_Ctl_Tree_Selected_Node_Get(Hux_Dbox_Ctl_Get(d, "server_tree"));
    ASSERT_NE(node, nullptr);
    double from, to;
    nt_fsb_element_state_get(node)->server_elem->get_archive_desc()->get_request_interval(from, to);
    EXPECT_EQ(from, 1700000120);
    EXPECT_EQ(to, 1700000360);
    /* A press outside the plot takes the selection away; OK then changes nothing. */
    g = graph(d);
    ASSERT_TRUE(drv::press_dialog_at(g, 10, 10));
    EXPECT_EQ(state(g)->selection, 0);
    ASSERT_TRUE(drv::press_button(g, "ok"));
    EXPECT_EQ(text(d, "selection_to_val"), "Nov 14 22:19:20 2023");
    /* Cancel leaves everything. */
    g = graph(d);
    ASSERT_TRUE(drv::press_button(g, "select_all"));
    ASSERT_TRUE(drv::press_button(g, "cancel"));
    EXPECT_EQ(text(d, "selection_to_val"), "Nov 14 22:19:20 2023");
}

TEST_F(Graph, ManyBucketsAreFoundInFloatingPointAndShortArchivesCountOne) {
    Archive many;
    many.interval = 1;
    many.intervals = 1000;
    put_archive(server_root + "/srvA/week1", "many.arc", many);
    HuxT_Dbox *d = clicked("many.arc");
    HuxT_Dbox *g = graph(d);
    ASSERT_NE(g, nullptr);
    NtT_Graph_State *gs = state(g);
    EXPECT_EQ(nt_graph_bucket_count(gs), 1000);
    ASSERT_TRUE(drv::drag_dialog(g, 300, 100, 519, 100));
    EXPECT_EQ(gs->first_bucket, 500);
    EXPECT_EQ(gs->last_bucket, 997);
    /* Bars narrower than a pixel: one a pixel column at most. */
    EXPECT_LE(count(g, "fill_box", 48), 436);
    EXPECT_GT(count(g, "fill_box", 48), 100);
    /* An archive shorter than its interval is one bucket. */
    NtT_Graph_State shorter{};
    shorter.archive_start = 100;
    shorter.archive_end = 130;
    shorter.interval_duration = 60;
    EXPECT_EQ(nt_graph_bucket_count(&shorter), 1);
    EXPECT_EQ(nt_graph_bucket_seconds(&shorter), 30);
    NtT_Graph_State brief{};
    brief.archive_end = 20; /* no intervals, 20 seconds */
    EXPECT_EQ(nt_graph_bucket_count(&brief), 32);
    EXPECT_EQ(nt_graph_bucket_seconds(&brief), 1);
}

TEST_F(Graph, AnArchiveThatCannotBeReadOpensNoGraph) {
    HuxT_Dbox *d = clicked();
    ASSERT_TRUE(tk::file_put(server_root + "/srvA/week1/day.arc", "broken"));
    HuxT_Tree_Node *node = Hux_Ctl_Tree_Selected_Node_Get(Hux_Dbox_Ctl_Get(d, "server_tree"));
    Vex_Archive_Desc *desc = nt_fsb_element_state_get(node)->server_elem->get_archive_desc();
    /* A descriptor of the same file that has not read it yet. */
    nt_fsb_element_state_get(node)->server_elem = new Vex_Server_Elem(Vex_Archive_Desc::create(desc->get_server(), desc->get_path()));
    EXPECT_EQ(nt_graph_create(d), nullptr);
    EXPECT_EQ(messages().back(), "Unable to read traffic file from traffic server: | check error log for details");
}

class Alias : public Graph {
protected:
    /* Opens the folder's menu and chooses "Add Archive Alias". */
    HuxT_Dbox *add_alias(HuxT_Dbox *d) {
        EXPECT_TRUE(click(d, "srvA/week1", true));
        EXPECT_TRUE(drv::choose_menu(0));
        return drv::dialog("Archive Alias");
    }
};

TEST_F(Alias, ANewAliasIsPlacedByOkAndLeavesNothingWhenCancelled) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    expand(d, "srvA");
    HuxT_Dbox *a = add_alias(d);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(text(a, "pattern_field"), "D<yyyy>_<mm>_<dd>");
    EXPECT_EQ(text(a, "days_field"), "0");
    EXPECT_EQ(text(a, "filename_label"), "D2023_11_14");
    ASSERT_TRUE(drv::press_button(a, "cancel"));
    EXPECT_EQ(drv::dialog("Archive Alias"), nullptr);
    EXPECT_EQ(tree(d, "server_tree").find("days ago"), std::string::npos);

    a = add_alias(d);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(drv::choose_popup(a, "filetype_popup", 1));
    EXPECT_EQ(text(a, "pattern_field"), "<yyyy><mm><dd>.tr1");
    ASSERT_TRUE(drv::set_field(a, "days_field", "3"));
    EXPECT_EQ(text(a, "filename_label"), "20231111.tr1");
    ASSERT_TRUE(drv::press_button(a, "ok"));
    /* Read first (the folder was never expanded), then placed, selected
    ** and mirrored. */
    std::string server = tree(d, "server_tree");
    EXPECT_NE(server.find("day.arc"), std::string::npos) << server;
    EXPECT_NE(server.find("<yyyy><mm><dd>.tr1 (3 days ago)"), std::string::npos) << server;
    EXPECT_NE(tree(d, "selection_tree").find("srvA:week1/<yyyy><mm><dd>.tr1 (3 days ago)"), std::string::npos)
        << tree(d, "selection_tree");
    HuxT_Tree_Node *node = Hux_Ctl_Tree_Selected_Node_Get(Hux_Dbox_Ctl_Get(d, "server_tree"));
    NtT_FSB_Element_State *es = nt_fsb_element_state_get(node);
    ASSERT_NE(es, nullptr);
    EXPECT_TRUE(es->selected);
    EXPECT_TRUE(es->virtual_archive);
    auto *va = dynamic_cast<Vex_Virtual_Archive *>(es->server_elem->get_archive_desc());
    ASSERT_NE(va, nullptr);
    EXPECT_EQ(va->get_days_ago(), 3);
    EXPECT_EQ(va->get_file_type(), 1);
    EXPECT_STREQ(va->get_filename_pattern(), "<yyyy><mm><dd>.tr1");
    EXPECT_FALSE(enabled(d, "edit_selection")); /* an alias's dates only */
    EXPECT_TRUE(enabled(d, "selection_from_val"));
}

TEST_F(Alias, EditingKeepsOtherPatternsAndInsertsFields) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    expand(d, "srvA");
    expand(d, "srvA/week1");
    HuxT_Dbox *a = add_alias(d);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(drv::set_field(a, "pattern_field", "trace_"));
    ASSERT_TRUE(drv::choose_popup(a, "filetype_popup", 4)); /* "Other" */
    EXPECT_EQ(text(a, "pattern_field"), "trace_");
    for (const char *b : {"<yyyy>", "<mm>", "<dd>"}) ASSERT_TRUE(drv::press_button(a, b));
    EXPECT_EQ(text(a, "pattern_field"), "trace_<yyyy><mm><dd>");
    EXPECT_EQ(text(a, "filename_label"), "trace_"); /* recomputed when a field is left */
    ASSERT_TRUE(drv::set_field(a, "days_field", "1"));
    EXPECT_EQ(text(a, "filename_label"), "trace_20231113");
    ASSERT_TRUE(drv::press_button(a, "ok"));
    std::string path = "srvA/week1/trace_<yyyy><mm><dd> (1 days ago)";
    ASSERT_NE(drv::tree_node(d, "server_tree", "Servers Root/" + path), nullptr) << tree(d, "server_tree");

    /* Edit Alias: the dialog shows what OK kept; Cancel keeps it. */
    ASSERT_TRUE(click(d, path, true));
    ASSERT_TRUE(drv::choose_menu(0));
    a = drv::dialog("Archive Alias");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(text(a, "days_field"), "1");
    EXPECT_STREQ(Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(a, "filetype_popup")), "Other");
    ASSERT_TRUE(drv::set_field(a, "days_field", "9"));
    ASSERT_TRUE(drv::press_button(a, "cancel"));
    HuxT_Tree_Node *node = drv::tree_node(d, "server_tree", "Servers Root/" + path);
    ASSERT_NE(node, nullptr);
    auto *va = dynamic_cast<Vex_Virtual_Archive *>(nt_fsb_element_state_get(node)->server_elem->get_archive_desc());
    EXPECT_EQ(va->get_days_ago(), 1);

    /* Saved and reloaded, the alias comes back from its path. */
    ASSERT_TRUE(drv::press_button(d, "save"));
    d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_NE(tree(d, "selection_tree").find("srvA:week1/trace_<yyyy><mm><dd> (1 days ago)"), std::string::npos)
        << tree(d, "selection_tree");
}

} // namespace
