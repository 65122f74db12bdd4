/*
** Node locate: what Find All lists, selects and reports, how the table
** grows, and where the go-to operations leave the view and the selection.
*/
#include <gtest/gtest.h>

#include "nme_testkit_netenv.h"

namespace {

using tk::drv::cell_text;
namespace drv = hux::driver;

// Drives the Find Node dialog through the toolkit's test driver, on a model and views that the
// base canvas supplies. Most tests build sites, then call find(), which opens a dialog, types the
// text and presses Find All; the table, the last message and the selected flags are then checked.
// The button named "apply" is the go-to, and it needs a picked row first. The last two tests skip
// the dialog and call the go-to functions directly, reading the resulting scroll position back
// through origin().
struct Locate : tk::Canvas {
    HuxT_Dbox *open() {
        nt_locate_init();
        return drv::dialog("Find Node");
    }
    /* Types the text and presses Find All. */
    HuxT_Dbox *find(const char *text) {
        // Opens a further dialog on each call, so a test that searches repeatedly works on the
        // newest one.
        HuxT_Dbox *d = open();
        EXPECT_TRUE(drv::set_field(d, "name", text));
        EXPECT_TRUE(drv::press_button(d, "find"));
        return d;
    }
    // Unfilled rows come back as empty strings, so expected lists must be padded to the table's
    // size: three matches in four rows end with "".
    static std::vector<std::string> column(HuxT_Dbox *d, int col) {
        std::vector<std::string> out;
        HuxT_Control *t = drv::control(d, "t_node_sel");
        for (int r = 0; r < Hux_Ctl_Table_Rows_Get(t); r++) out.push_back(cell_text(d, "t_node_sel", r, col));
        return out;
    }
    /* The view origin of the current subnet, as the scroll position shows it. */
    std::pair<double, double> origin() {
        NtT_Site *sub = nt_current_subnet(m());
        NtT_Map_View *v = view(sub);
        NtT_Subnet_Data *d = sub->subnet_data;
        // Dividing by the signed resolution turns scroll into degrees along the axis direction.
        // From corner (-150, 75) at resolution 20 with directions 1 and -1, sbar_x 0.46 adds 230
        // and gives x 80, while sbar_y 0.22 subtracts 110 and gives y -35.
        return {v->minx_x + v->sbar_x * 10000 / (d->x_dir * v->resolution),
                v->minx_y + v->sbar_y * 10000 / (d->y_dir * v->resolution)};
    }
    // Builds by hand the state a search would leave, with one row for the object. The caller must
    // release it with nt_locate_state_destroy.
    NtT_Locate_State *state_of_one(void *object) {
        auto *s = static_cast<NtT_Locate_State *>(Kel_Alloc_Memory(sizeof(NtT_Locate_State)));
        s->rows = Kel_Ll_Create();
        s->flag = 1;
        auto *r = static_cast<NtT_Locate_Table_Row *>(Kel_Alloc_Memory(sizeof(NtT_Locate_Table_Row)));
        r->object = object;
        Kel_Ll_Append_Tail(s->rows, r);
        return s;
    }
    static void aliases(NtT_Site *s, std::initializer_list<const char *> list) {
        KelT_Textlist *t = Kel_Textlist_Create();
        for (const char *a : list) Kel_Textlist_Append(t, a);
        Nt_Node_Aliases_Set(s, t);
    }
};

TEST_F(Locate, OpensWithFindDisabledAndFourEmptyRows) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(d), "find_node");
    // The go-to button starts disabled because no row is picked; row -1 below addresses the column
    // headings.
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(d, "apply")));
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(drv::control(d, "t_node_sel")), 4);
    EXPECT_EQ(cell_text(d, "t_node_sel", -1, 0), "Node Name");
    EXPECT_EQ(cell_text(d, "t_node_sel", -1, 1), "Subnet Name");
    EXPECT_EQ(Hux_Ctl_Label_Get(drv::control(d, "find")), std::string("Find All"));
    nt_locate_init(); /* each call opens a further dialog */
    EXPECT_NE(drv::dialog("Find Node"), d);
}

// The text matches anywhere in a name or alias and minds case: "router" finds gw through
// "my_router_x" but misses ROUTER_C. A match by alias is still listed and sorted under the node's
// own name, so gw comes first.
TEST_F(Locate, FindsByNameWithCaseAndByAliasSortedWithTheirSubnets) {
    site(NtC_Site_Fixed_Node, "router_b");
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "campus", 0, 0, 0, 100, 50);
    site(NtC_Site_Fixed_Node, "router_a", sub->id);
    site(NtC_Site_Fixed_Node, "ROUTER_C");
    NtT_Site *gw = site(NtC_Site_Fixed_Node, "gw");
    aliases(gw, {"edge", "my_router_x"});
    HuxT_Dbox *d = find("router");
    EXPECT_EQ(last_message(), "(3) sites found.");
    EXPECT_EQ(column(d, 0), (std::vector<std::string>{"gw", "router_a", "router_b", ""}));
    EXPECT_EQ(column(d, 1), (std::vector<std::string>{"top", "campus", "top", ""}));
    EXPECT_EQ(nt_objbase_selected_count(m()), 3);
    EXPECT_FALSE(drv::press_button(d, "apply")); /* no row picked yet */
}

// The table has as many rows as matches but no fewer than four: 3 matches keep 4 rows, 6 give 6.
// Nodes pile up over the cases, so the count is put into the names to keep earlier nodes out of
// later searches.
TEST_F(Locate, TableRowsAndCountFollowTheMatches) {
    struct Case {
        int nodes;
        int rows;
        const char *message;
    } cases[] = {{0, 4, "(0) sites found."}, {2, 4, "(2) sites found."},
                 {3, 4, "(3) sites found."}, {6, 6, "(6) sites found."}};
    for (const Case &c : cases) {
        for (int i = 0; i < c.nodes; i++) site(NtC_Site_Fixed_Node, ("n" + std::to_string(c.nodes) + "_" + std::to_string(i)).c_str());
        HuxT_Dbox *d = find(("n" + std::to_string(c.nodes) + "_").c_str());
        EXPECT_EQ(last_message(), c.message);
        EXPECT_EQ(Hux_Ctl_Table_Rows_Get(drv::control(d, "t_node_sel")), c.rows) << c.nodes;
        Hux_Dbox_Destroy(d);
    }
}

TEST_F(Locate, EmptyTextListsEverySiteButTheTopAndSelectsThem) {
    site(NtC_Site_Fixed_Node, "b");
    site(NtC_Site_Fixed_Subnet, "a_sub", 0, 0, 0, 20, 20);
    HuxT_Dbox *d = find("");
    EXPECT_EQ(last_message(), "(2) sites found.");
    EXPECT_EQ(column(d, 0)[0], "a_sub");
    EXPECT_EQ(column(d, 0)[1], "b");
    // The top is a site as well; were it not left out, the count would be 3.
    EXPECT_EQ(top()->selected, 0);
}

TEST_F(Locate, FindGoesToThePickedRowsSubnetAndSelectsOnlyIt) {
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "campus", 0, 10, 10, 100, 50);
    NtT_Site *inner = site(NtC_Site_Fixed_Node, "r_in", sub->id, 20, 5);
    site(NtC_Site_Fixed_Node, "r_out");
    HuxT_Dbox *d = find("r_");
    // Row 0 is r_in, since it sorts before r_out. Find All has selected both, so the single
    // selection checked below shows that the go-to clears the other.
    ASSERT_TRUE(drv::click_cell(d, "t_node_sel", 0, 1));
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(drv::control(d, "apply")));
    EXPECT_TRUE(drv::press_button(d, "apply"));
    EXPECT_EQ(m()->current_subnet, sub->id);
    EXPECT_EQ(inner->selected, 1);
    EXPECT_EQ(nt_objbase_selected_count(m()), 1);
    EXPECT_EQ(drv::dialog("Find Node"), d); /* Find keeps the dialog open */
    EXPECT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(drv::dialog("Find Node"), nullptr);
}

TEST_F(Locate, ViewCentresOnTheNodeNoFurtherThanTheSubnetsOrigin) {
    /* 800 x 600 pixels at 20 pixels a degree show 40 by 30 degrees; the
    ** subnet's corner is (-150, 75) with y growing downwards (-1). */
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "wide", 0, 0, 0, 300, 150);
    // The expected origins below are worked out for this resolution and would all be wrong at
    // another.
    ASSERT_EQ(view(sub)->resolution, 20);
    struct Case {
        double x, y;
        std::pair<double, double> origin;
    } cases[] = {
        {100, -50, {100 - 20, -50 + 15}}, /* centred */
        {-145, 70, {-150, 75}},           /* near the corner: clamped on both axes */
        {-145, -50, {-150, -50 + 15}},    /* clamped on one */
    };
    // Half the view is 20 by 15 degrees. For (-145, 70) the origin would be (-165, 85), outside
    // the corner on both axes, so it becomes (-150, 75); for (-145, -50) x alone is outside and y
    // stays at -35.
    for (const Case &c : cases) {
        NtT_Site *n = site(NtC_Site_Fixed_Node, "n", sub->id, c.x, c.y);
        nt_locate_node_select(n);
        EXPECT_EQ(m()->current_subnet, sub->id);
        EXPECT_EQ(origin(), c.origin) << c.x << ", " << c.y;
        EXPECT_EQ(n->selected, 1);
    }
    nt_locate_node_select(top()); /* no parent: nothing */
    EXPECT_EQ(top()->selected, 0);
}

TEST_F(Locate, LinkWithAnEmptyPathIsCentredOnTheSubnetsZeroClamped) {
    NtT_Link *l = link(NtC_Link_Bus, "bus_0", {{10, 10}, {20, 10}});
    // The link is made with a valid path and emptied afterwards, which leaves the go-to no point
    // to centre on.
    tk::path_set(l, std::vector<tk::Point>{});
    NtT_Site *other = site(NtC_Site_Fixed_Node, "x");
    // Selected beforehand so that the go-to has something to clear.
    other->selected = 1;
    NtT_Locate_State *s = state_of_one(l);
    nt_locate_state_link_select(s, 0);
    /* (0, 0) less half the view is (-200, 150): clamped to (-180, 90). */
    EXPECT_EQ(origin(), (std::pair<double, double>{-180, 90}));
    EXPECT_EQ(l->selected, 1);
    EXPECT_EQ(other->selected, 0);
    nt_locate_state_link_select(s, 1); /* no such row: nothing */
    EXPECT_EQ(l->selected, 1);
    nt_locate_state_destroy(s);
    nt_locate_state_destroy(nullptr);
}

} // namespace
