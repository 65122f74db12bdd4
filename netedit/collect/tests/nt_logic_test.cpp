/*
** Logical object selection: the dialog's check boxes, criteria table and
** layout, and what applying the criteria selects, reports and leaves.
*/
#include <gtest/gtest.h>

#include <stdint.h>

#include "nme_testkit_netenv.h"

namespace {

namespace drv = hux::driver;

// Drives the Logical Object Selection dialog and checks what applying it does to the model. open()
// brings the dialog up and reads it from the package's state, which also holds the criteria and
// outlives a destroyed dialog. Tests tick kinds, scope and mode, fill criteria rows through cell
// menus, press a button, then compare the selected flags and the last message. Derived fixtures
// add a tree of nested subnets, or nodes carrying a compound attribute whose value is edited in a
// second dialog.
struct Logic : tk::Canvas {
    HuxT_Dbox *open() {
        // The dialog is returned even if the opening was refused because it is already up, since
        // it is read from the state and not from the call. Without a state the result is null.
        nt_logic();
        NtT_Logic_State *s = nt_logic_state();
        return s ? s->dbox : nullptr;
    }
    static bool ticked(HuxT_Dbox *d, const char *n) { return nt_logic_ckbox_get(d, n) == 1; }
    static bool enabled(HuxT_Dbox *d, const char *n) {
        return Hux_Ctl_Is_Enabled(drv::control(d, n)) == 1;
    }
    static int rows(HuxT_Dbox *d) { return Hux_Ctl_Table_Rows_Get(drv::control(d, "t_attr_sel")); }
    /* Chooses the text from the cell's menu. */
    static int choose(HuxT_Dbox *d, int row, int col, const char *text) {
        // The click has to come first, as it opens the menu that the text is then picked from. The
        // result is 1 when the choice was taken, 0 when a free text edit opened in its place and
        // -1 when the cell has no menu.
        EXPECT_TRUE(drv::click_cell(d, "t_attr_sel", row, col));
        return drv::choose_cell_menu(d, "t_attr_sel", text);
    }
    /* A criterion row: prop, attribute, comparison, value. */
    static void criterion(HuxT_Dbox *d, int row, const char *prop, const char *name,
                          const char *comp, const char *value) {
        // The columns are filled from left to right because the later ones depend on the
        // attribute: without a name the comparison cell has no menu, and changing the name empties
        // the value.
        ASSERT_EQ(choose(d, row, 0, prop), 1);
        ASSERT_EQ(choose(d, row, 1, name), 1);
        ASSERT_EQ(choose(d, row, 2, comp), 1);
        ASSERT_EQ(choose(d, row, 3, value), 1);
    }
    // Lists sites before links, each in the model's list order and not sorted by name, so expected
    // lists follow the order in which the objects were made.
    std::vector<std::string> selected_names() {
        std::vector<std::string> out;
        for (int i = 0; i < m()->site_list->count; i++) {
            auto *s = static_cast<NtT_Site *>(m()->site_list->items[i]);
            if (s->selected) out.push_back(tk::name_of(s->attr_obj));
        }
        for (int i = 0; i < m()->link_list->count; i++) {
            auto *l = static_cast<NtT_Link *>(m()->link_list->items[i]);
            if (l->selected) out.push_back(tk::name_of(l->attr_obj));
        }
        return out;
    }
};

TEST_F(Logic, FreshDialogShowsItsDefaults) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(Hux_Dbox_Is_Shown(d));
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "Logical Object Selection");
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(d), "logical_object_selection");
    for (const char *n : {"c_node", "c_node_fix", "c_node_mob", "c_node_sat", "c_current", "c_replace"})
        EXPECT_TRUE(ticked(d, n)) << n;
    for (const char *n : {"c_link", "c_subnet", "c_child", "c_other", "c_add", "c_sub"})
        EXPECT_FALSE(ticked(d, n)) << n;
    // The kinds of a group that is not ticked are disabled as well as unticked; c_node is ticked,
    // so its kinds are enabled.
    for (const char *n : {"c_sim", "c_dup", "c_bus", "c_tap", "c_subnet_fix", "c_subnet_mob",
                          "c_subnet_sat"}) {
        EXPECT_FALSE(ticked(d, n)) << n;
        EXPECT_FALSE(enabled(d, n)) << n;
    }
    EXPECT_TRUE(enabled(d, "c_node_fix"));
    EXPECT_EQ(rows(d), 4);
    EXPECT_EQ(drv::cell_text(d, "t_attr_sel", -1, 2), " =? ");
    EXPECT_EQ(drv::cell_text(d, "t_attr_sel", 0, 0), "");
    EXPECT_EQ(nt_logic_state()->dirty, 1);
    EXPECT_EQ(nt_logic_state()->up, 1);
}

// Two different refusals are told apart here: opening again gives the user a message, while a
// second init is reported as an error print of severity 4. Neither replaces the dialog.
TEST_F(Logic, OpeningWhileUpIsRefusedAndASecondInitIsAFunctionalError) {
    HuxT_Dbox *d = open();
    open();
    EXPECT_EQ(last_message(), "Logical Object Selection package is already up. | Operation cancelled.");
    nt_logic_init();
    ASSERT_FALSE(drv::error_prints().empty());
    EXPECT_EQ(drv::error_prints().back().severity, 4);
    EXPECT_EQ(drv::error_prints().back().program, "Logical Object Selection");
    // The first 16 characters are exactly "Functional Error"; the rest of the text is left open.
    EXPECT_EQ(drv::error_prints().back().text.substr(0, 16), "Functional Error");
    EXPECT_EQ(nt_logic_state()->dbox, d);
    /* Cancel hides it; the next opening shows the same dialog again. */
    EXPECT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_FALSE(Hux_Dbox_Is_Shown(d));
    EXPECT_EQ(open(), d);
    EXPECT_TRUE(Hux_Dbox_Is_Shown(d));
}

TEST_F(Logic, ADialogDestroyedFromOutsideIsMadeAgainAndCriteriaStay) {
    // A site must exist before the menu is used, or the attribute menu would offer NONE and not
    // "name".
    site(NtC_Site_Fixed_Node, "r1");
    HuxT_Dbox *d = open();
    ASSERT_EQ(choose(d, 0, 1, "name"), 1);
    // Destroying the dialog must clear the state's pointer and its up flag; otherwise the next
    // opening would be refused or would show a dialog that no longer exists. The criteria belong
    // to the state and are drawn into the new table.
    Hux_Dbox_Destroy(d);
    EXPECT_EQ(nt_logic_state()->dbox, nullptr);
    EXPECT_EQ(nt_logic_state()->up, 0);
    HuxT_Dbox *again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(ticked(again, "c_node"));
    EXPECT_EQ(drv::cell_text(again, "t_attr_sel", 0, 1), "name");
}

TEST_F(Logic, GroupBoxesEnableTheirKindsAndTheLastKindUntickedUnticksTheGroup) {
    HuxT_Dbox *d = open();
    // A fresh dialog starts with this flag at 1, so it is cleared to let the check below see that
    // ticking a box sets it.
    nt_logic_state()->dirty = 0;
    ASSERT_TRUE(drv::set_check(d, "c_link", true));
    for (const char *n : {"c_sim", "c_dup", "c_bus", "c_tap"}) {
        EXPECT_TRUE(enabled(d, n));
        EXPECT_FALSE(ticked(d, n)); /* enabled, not ticked */
    }
    EXPECT_EQ(nt_logic_state()->dirty, 1);
    // With two of the three node kinds gone, c_node_sat still holds the group ticked. Unticking
    // that one too clears c_node, which in turn disables its kinds.
    for (const char *n : {"c_node_fix", "c_node_mob"}) ASSERT_TRUE(drv::set_check(d, n, false));
    EXPECT_TRUE(ticked(d, "c_node"));
    ASSERT_TRUE(drv::set_check(d, "c_node_sat", false));
    EXPECT_FALSE(ticked(d, "c_node"));
    EXPECT_FALSE(enabled(d, "c_node_fix"));
    // The three modes exclude one another, so ticking c_add must clear c_replace, the default.
    ASSERT_TRUE(drv::set_check(d, "c_add", true));
    EXPECT_TRUE(ticked(d, "c_add"));
    EXPECT_FALSE(ticked(d, "c_replace"));
    EXPECT_FALSE(ticked(d, "c_sub"));
}

TEST_F(Logic, CriteriaRowsGrowTheTableAndNameChangesEmptyTheValue) {
    site(NtC_Site_Fixed_Node, "r1");
    HuxT_Dbox *d = open();
    // Choosing in row 3 of an empty table makes the criteria before it too, so the count is 4. The
    // table shows one spare row past the criteria and no fewer than four in all, hence 5.
    ASSERT_EQ(choose(d, 3, 0, "Require"), 1); /* rows 0 to 3 made */
    EXPECT_EQ(nt_logic_state()->criteria->count, 4);
    EXPECT_EQ(rows(d), 5);
    EXPECT_EQ(drv::cell_text(d, "t_attr_sel", 3, 0), "Require");
    ASSERT_EQ(choose(d, 3, 1, "name"), 1);
    ASSERT_EQ(choose(d, 3, 2, " != "), 1);
    ASSERT_EQ(choose(d, 3, 3, "r1"), 1);
    EXPECT_EQ(drv::cell_text(d, "t_attr_sel", 3, 3), "r1");
    // The old value belonged to the old attribute, so it is dropped; the property and the
    // comparison still make sense and stay.
    ASSERT_EQ(choose(d, 3, 1, "model"), 1);
    EXPECT_EQ(drv::cell_text(d, "t_attr_sel", 3, 3), "");
    EXPECT_EQ(drv::cell_text(d, "t_attr_sel", 3, 0), "Require");
    EXPECT_EQ(drv::cell_text(d, "t_attr_sel", 3, 2), " != ");
    /* Deleting rows leaves at least the 4 shown. */
    for (int i = 0; i < 3; i++) {
        // Row 0 is deleted three times as the rows below move up. One criterion is left, and 1
        // plus a spare row is under the minimum, so 4 rows are shown.
        Hux_Ctl_Table_Selection_Set(drv::control(d, "t_attr_sel"), 0, 0);
        ASSERT_TRUE(drv::press_button(d, "delete"));
    }
    EXPECT_EQ(nt_logic_state()->criteria->count, 1);
    EXPECT_EQ(rows(d), 4);
    Hux_Ctl_Table_Selection_Set(drv::control(d, "t_attr_sel"), 2, 0);
    ASSERT_TRUE(drv::press_button(d, "delete")); /* no criterion there: nothing */
    EXPECT_EQ(nt_logic_state()->criteria->count, 1);
}

TEST_F(Logic, MenusOfferNoneWithoutCandidatesAndEditOnceAtTheEnd) {
    HuxT_Dbox *d = open();
    // With no sites to offer names, the list holds the single entry NONE.
    EXPECT_EQ(tk::lines(nt_logic_name_tl()), (std::vector<std::string>{"NONE"}));
    EXPECT_EQ(choose(d, 0, 2, " = "), -1); /* no attribute name: no menu */
    site(NtC_Site_Fixed_Node, "r1");
    site(NtC_Site_Fixed_Node, "r2");
    // The two sites came after the dialog was opened, so the candidates are gathered anew before
    // the menu is used.
    ASSERT_TRUE(drv::press_button(d, "update"));
    ASSERT_EQ(choose(d, 0, 1, "name"), 1);
    // Asked for twice because the list must not gain a second "Edit..." entry when it is built
    // again.
    for (int i = 0; i < 2; i++)
        EXPECT_EQ(tk::lines(nt_logic_val_tl(0)), (std::vector<std::string>{"r1", "r2", "Edit..."}));
    EXPECT_EQ(choose(d, 0, 3, "Edit..."), 0); /* a free text edit instead */
    EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Open(drv::control(d, "t_attr_sel")), 1);
    // The edit is open but nothing has been entered, so the cell keeps its empty text and
    // "Edit..." itself must not land in it.
    EXPECT_EQ(drv::cell_text(d, "t_attr_sel", 0, 3), "");
}

TEST_F(Logic, LayoutPlacesTheControlsFromTheWidthAndFont) {
    // The bounds are calculated without a dialog, and this has to run before they are looked up by
    // name.
    nt_logic_bounds_calc();
    HuxT_Area area{};
    int descent = 0;
    Hux_Char_Area(4, &area, &descent);
    // The table's height follows the font, and what lies below it moves down by the same amount.
    // With a font height of 14, T is 5 * 25 = 125, so the table ends at 337 and the ok button
    // spans 417 to 441. Controls above the table have fixed places.
    const int T = 5 * (area.height + 11);
    struct Case {
        const char *name;
        HuxT_Bbox box;
    } cases[] = {
        {"l_types", {10, 10, 250, 28}},
        {"l_scope", {365, 10, 505, 28}},
        {"l_include", {365, 28, 505, 46}},
        {"c_current", {373, 54, 498, 72}},
        {"c_other", {373, 106, 498, 124}},
        {"c_tap", {244, 140, 349, 158}},
        {"l_attrs", {10, 178, 490, 196}},
        {"t_attr_sel", {10, 206, 490, (212 + T)}},
        {"ok", {410, (292 + T), 490, (316 + T)}},
        {"apply", {230, (292 + T), 310, (316 + T)}},
    };
    for (const Case &c : cases) {
        const HuxT_Bbox *b = nt_logic_control_bounds(c.name);
        ASSERT_NE(b, nullptr) << c.name;
        // Compared as vectors so that a mismatch prints all four coordinates.
        EXPECT_EQ(std::vector<int>({b->x1, b->y1, b->x2, b->y2}),
                  std::vector<int>({c.box.x1, c.box.y1, c.box.x2, c.box.y2}))
            << c.name;
    }
}

/* ------------------------------------------------------------------------
** Applying the criteria
*/
struct Apply : Logic {
    // The top holds r_top and sub, sub holds r_sub and inner, and inner holds r_inner. With one
    // node at each depth, a result names the levels that the scope reached.
    NtT_Site *sub = nullptr, *inner = nullptr;
    void SetUp() override {
        Logic::SetUp();
        site(NtC_Site_Fixed_Node, "r_top");
        sub = site(NtC_Site_Fixed_Subnet, "sub", 0, 0, 0, 100, 50);
        site(NtC_Site_Fixed_Node, "r_sub", sub->id);
        inner = site(NtC_Site_Fixed_Subnet, "inner", sub->id, 0, 0, 20, 10);
        site(NtC_Site_Mobile_Node, "r_inner", inner->id);
    }
    std::vector<std::string> run(int current_id, std::vector<const char *> scope,
                                 const char *mode = "c_replace") {
        // The scope is taken relative to the current subnet, so this is set before applying.
        nt_subnet_install(current_id);
        HuxT_Dbox *d = open();
        // Ticks survive from one run to the next and c_current is ticked by default, so the three
        // scopes are cleared before those of the case are set.
        for (const char *n : {"c_current", "c_child", "c_other"}) drv::set_check(d, n, false);
        for (const char *n : scope) drv::set_check(d, n, true);
        drv::set_check(d, mode, true);
        drv::press_button(d, "apply");
        return selected_names();
    }
};

// Child reaches all depths below the current subnet but not its own objects; other covers what is
// neither in it nor below it. From sub these give r_inner and r_top. The subnets themselves are
// missing from the results because their kinds are not ticked by default.
TEST_F(Apply, ScopeDecidesWhichObjectsAreFound) {
    struct Case {
        const char *current;
        std::vector<const char *> scope;
        std::vector<std::string> found;
    } cases[] = {
        {"sub", {"c_current"}, {"r_sub"}},
        {"sub", {"c_child"}, {"r_inner"}}, /* a grandchild, not the subnet's own */
        {"sub", {"c_other"}, {"r_top"}},
        {"sub", {"c_current", "c_child"}, {"r_sub", "r_inner"}},
        {"sub", {"c_child", "c_other"}, {"r_top", "r_inner"}},
        {"top", {"c_child"}, {"r_sub", "r_inner"}},
    };
    for (const Case &c : cases) {
        int id = std::string(c.current) == "sub" ? sub->id : 0;
        EXPECT_EQ(run(id, c.scope), c.found) << c.current << " " << c.scope.size();
    }
}

TEST_F(Apply, TopCurrentAndOnlyOtherFindsNothing) {
    // Everything lies in or below the top, so nothing is left for other. The search still runs and
    // reports its count of 0.
    EXPECT_TRUE(run(0, {"c_other"}).empty());
    EXPECT_EQ(last_message(), "Search Complete: | 0 Objects selected");
}

TEST_F(Apply, ReselectGoesToTheFirstMatchSelectKeepsDeselectReports) {
    NtT_Link *l = link(NtC_Link_Bus, "bus_far", {{1, 1}, {2, 2}}, inner->id);
    // Selected beforehand although links are not among the ticked kinds: replacing must clear the
    // whole selection, not just objects that could match.
    l->selected = 1;
    EXPECT_EQ(run(sub->id, {"c_current", "c_child"}),
              (std::vector<std::string>{"r_sub", "r_inner"})); /* the bus outside the kinds: deselected */
    // The first match, r_sub, lies in sub, so going to it leaves the current subnet as it was.
    EXPECT_EQ(m()->current_subnet, sub->id);
    EXPECT_EQ(last_message(), "Search Complete: | 2 Objects selected");
    // Id 1 is the first site the fixture made. It lies outside the scopes used below, so it shows
    // that adding and subtracting leave other selected objects alone.
    nt_site_id_to_ptr(m(), 1)->selected = 1; /* r_top */
    EXPECT_EQ(run(sub->id, {"c_current"}, "c_add"),
              (std::vector<std::string>{"r_top", "r_sub", "r_inner"}));
    // The count reported in this mode is of the objects taken away, r_sub and r_inner, not of the
    // one that remains.
    EXPECT_EQ(run(sub->id, {"c_current", "c_child"}, "c_sub"),
              (std::vector<std::string>{"r_top"}));
    EXPECT_EQ(last_message(), "Search Complete: | 2 Objects deselected");
}

TEST_F(Apply, CriteriaNarrowTheMatchesAndARefusedOneChangesNothing) {
    nt_subnet_install(sub->id);
    HuxT_Dbox *d = open();
    drv::set_check(d, "c_child", true);
    // Both r_sub and r_inner are in scope at this point; the name criterion leaves the second.
    criterion(d, 0, "Require", "name", " = ", "r_inner");
    drv::press_button(d, "apply");
    EXPECT_EQ(selected_names(), (std::vector<std::string>{"r_inner"}));
    /* A criterion on an attribute no candidate has is refused. */
    ASSERT_TRUE(drv::set_check(d, "c_child", false));
    NtT_Logic_Criterion *c = static_cast<NtT_Logic_Criterion *>(nt_logic_state()->criteria->items[0]);
    // The name is written straight into the criterion because the menu offers only names taken
    // from the candidates.
    Kel_Str_Dyn_Replace(&c->attr_name, "no such attribute");
    // With c_child unticked, a search that went ahead could not leave r_inner selected in replace
    // mode, so its staying shows that the refusal came before any change. The ok button takes the
    // dialog down even so.
    drv::press_button(d, "ok");
    EXPECT_EQ(last_message(), "Inappropriate Criterion found. | Operation cancelled. | ");
    EXPECT_EQ(selected_names(), (std::vector<std::string>{"r_inner"}));
    EXPECT_EQ(nt_logic_state()->up, 0);
}

/* Criteria on a compound attribute: its value is rows, edited in the
** compound value table the value cell opens; such a row is met by equal
** rows (" = ") or by others (" != "), and refused for any other comparison
** or without rows given. */
namespace {
// These are chained by pointers, queues to its parts and the list part to its row, so they are
// kept at file scope, where they outlast the sites that use the built definition.
AttrT_Static_Def g_queue_row[1], g_queue_comp[2], g_queues[1];
AttrT_Def g_queues_d[1];
} // namespace

struct Compound_Criteria : Logic {
    void SetUp() override {
        Logic::SetUp();
        obj_attr_static_def_init(&g_queue_row[0], "size", AttrC_Integer);
        // The compound has two parts: a count, 1 by default, and a list whose rows each hold one
        // size.
        obj_attr_static_def_init(&g_queue_comp[0], "count", AttrC_Integer);
        g_queue_comp[0].default_value = 1;
        g_queue_comp[0].post_insert_hndl = obj_hndl_count_post_insert;
        obj_attr_static_def_init(&g_queue_comp[1], "list", AttrC_Row_List);
        g_queue_comp[1].comp_defs = g_queue_row;
        g_queue_comp[1].comp_count = 1;
        obj_attr_static_def_init(&g_queues[0], "queues", AttrC_Compound);
        g_queues[0].comp_defs = g_queue_comp;
        g_queues[0].comp_count = 2;
        ASSERT_EQ(obj_attr_def_array_build(g_queues, g_queues_d, 1, nullptr), 1);
    }
    void TearDown() override {
        Logic::TearDown(); /* the sites go first, then their definition */
        obj_attr_def_array_release(g_queues_d, 1);
    }
    /* A node with a "queues" of those sizes. */
    void node(const char *name, std::vector<int> sizes) {
        NtT_Site *s = site(NtC_Site_Fixed_Node, name);
        KelT_Ll_Desc *defs = Kel_Ll_Create();
        // The list carries the definition into the update and is destroyed right after; the
        // definition itself stays in g_queues_d.
        Kel_Ll_Append_Tail(defs, &g_queues_d[0]);
        ASSERT_EQ(obj_object_update(s->attr_obj, defs, nullptr, 0, 0), 1);
        Kel_Ll_Destroy(defs);
        ObjT_Attr *q = nullptr;
        ASSERT_EQ(obj_attr_obtain_by_name(s->attr_obj, "queues", &q), 1);
        // The count is set and the compound updated before any size is written, because the rows
        // must exist first. Sizes {5, 7} give a count of 2, then 5 in row 0 and 7 in row 1.
        ASSERT_EQ(obj_attr_set_int(obj_comp_attr_obj_ptr_get(q), "count", 0, (int)sizes.size()), 1);
        ASSERT_EQ(obj_comp_attr_update(q), 1);
        for (size_t i = 0; i < sizes.size(); i++)
            ASSERT_EQ(obj_attr_set_int(obj_comp_attr_row_get(q, (int)i), "size", 0, sizes[i]), 1);
    }
    /* The value rows typed into the compound value table of row 0. */
    void rows_give(HuxT_Dbox *d, std::vector<const char *> sizes) {
        // For a compound attribute "Edit..." counts as a choice and returns 1, unlike the 0 of a
        // plain one. The cell shows "(...)" at once, before any row has been entered.
        ASSERT_EQ(choose(d, 0, 3, "Edit..."), 1);
        EXPECT_EQ(drv::cell_text(d, "t_attr_sel", 0, 3), "(...)");
        HuxT_Dbox *ct = drv::dialog("queues Table");
        ASSERT_NE(ct, nullptr);
        ASSERT_TRUE(drv::set_field(ct, "f_count", std::to_string(sizes.size())));
        // The typed count takes effect with this button; the cells edited next need the rows it
        // makes.
        ASSERT_TRUE(drv::press_button(ct, "b_count"));
        for (size_t i = 0; i < sizes.size(); i++)
            ASSERT_EQ(drv::edit_cell(ct, "t_rows", (int)i, 0, sizes[i]), 1);
        ASSERT_TRUE(drv::press_button(ct, "b_ok"));
        EXPECT_EQ(drv::dialog("queues Table"), nullptr);
    }
};

TEST_F(Compound_Criteria, EqualRowsOrOtherRowsAreFound) {
    node("r1", {5, 7});
    node("r2", {5, 8});
    node("r3", {5});
    HuxT_Dbox *d = open();
    ASSERT_EQ(choose(d, 0, 0, "Require"), 1);
    ASSERT_EQ(choose(d, 0, 1, "queues"), 1);
    /* Without rows given, the criterion is refused. */
    drv::press_button(d, "apply");
    EXPECT_EQ(last_message(), "Inappropriate Criterion found. | Operation cancelled. | ");
    EXPECT_TRUE(selected_names().empty());
    // The rows {5, 7} equal those of r1 alone. r2 differs in its second row and r3 has one row
    // fewer, and both kinds of difference count as other rows.
    rows_give(d, {"5", "7"});
    const struct {
        const char *comp;
        std::vector<std::string> found; /* empty with refused */
        bool refused;
    } cases[] = {{" = ", {"r1"}, false},
                 {" != ", {"r2", "r3"}, false},
                 {" > ", {}, true},
                 {" <= ", {}, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.comp);
        // A refused criterion leaves the selection as it stands, so matches of the previous case
        // would otherwise show up in the refused ones.
        nt_obj_deselect_all(m());
        ASSERT_EQ(choose(d, 0, 2, c.comp), 1);
        drv::press_button(d, "apply");
        if (c.refused) {
            EXPECT_EQ(last_message(), "Inappropriate Criterion found. | Operation cancelled. | ");
        } else {
            EXPECT_EQ(last_message(), "Search Complete: | " + std::to_string(c.found.size()) +
                                          " Objects selected");
        }
        EXPECT_EQ(selected_names(), c.found);
    }
    /* The rows given again: another value, the same dialog. */
    ASSERT_EQ(choose(d, 0, 2, " = "), 1);
    // Now {5} matches r3 alone: r1 and r2 begin with the same row but have a second one, so a
    // shared beginning is not enough.
    rows_give(d, {"5"});
    drv::press_button(d, "apply");
    EXPECT_EQ(selected_names(), (std::vector<std::string>{"r3"}));
}

TEST_F(Compound_Criteria, TheTableGoesBeforeItsRowOrValueDoes) {
    node("r1", {1});
    HuxT_Dbox *d = open();
    ASSERT_EQ(choose(d, 0, 1, "queues"), 1);
    /* Another attribute: the table goes, and so do the rows given. */
    ASSERT_EQ(choose(d, 0, 3, "Edit..."), 1);
    ASSERT_NE(drv::dialog("queues Table"), nullptr);
    // The open table edits the value held by this criterion. It has to close before the change of
    // attribute drops that value, or it would go on pointing at freed rows.
    ASSERT_EQ(choose(d, 0, 1, "name"), 1);
    EXPECT_EQ(drv::dialog("queues Table"), nullptr);
    EXPECT_EQ(static_cast<NtT_Logic_Criterion *>(nt_logic_state()->criteria->items[0])->value.object,
              nullptr);
    /* Delete Row, Cancel and the state's release close it too (the
    ** sanitizer run holds that nothing writes into a freed row). */
    ASSERT_EQ(choose(d, 0, 1, "queues"), 1);
    ASSERT_EQ(choose(d, 0, 3, "Edit..."), 1);
    Hux_Ctl_Table_Selection_Set(drv::control(d, "t_attr_sel"), 0, 0);
    ASSERT_TRUE(drv::press_button(d, "delete"));
    EXPECT_EQ(drv::dialog("queues Table"), nullptr);
    // The deleted row took its criterion along, so the attribute is chosen again to make a new
    // one.
    ASSERT_EQ(choose(d, 0, 1, "queues"), 1);
    ASSERT_EQ(choose(d, 0, 3, "Edit..."), 1);
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(drv::dialog("queues Table"), nullptr);
    d = open();
    // Cancelling kept the criterion, so the value cell can be opened without choosing the
    // attribute again.
    ASSERT_EQ(choose(d, 0, 3, "Edit..."), 1);
    ASSERT_NE(drv::dialog("queues Table"), nullptr);
    nt_logic_dealloc();
    // The released state is also taken out of the environment, so that nothing run later, teardown
    // included, finds it there.
    NtI_Env_State_Ptr->logic = nullptr;
    EXPECT_EQ(drv::dialog("queues Table"), nullptr);
}

TEST_F(Apply, NothingAdmittedChangesNothingSilently) {
    nt_subnet_install(sub->id);
    HuxT_Dbox *d = open();
    // With no kind ticked there is nothing to search for, so no message appears at all, unlike a
    // search that finds 0 objects.
    drv::set_check(d, "c_node", false);
    size_t before = drv::messages().size();
    drv::press_button(d, "apply");
    EXPECT_EQ(drv::messages().size(), before);
}

TEST_F(Logic, OnlyTheTopSubnetStartsABarOfOneAndListsNothing) {
    HuxT_Dbox *d = open();
    ASSERT_TRUE(drv::press_button(d, "update"));
    auto bars = drv::progress_bars();
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.back().title, "Building Selection List");
    // The total of 1 is the top itself, which is counted as a step but is not put on the list.
    EXPECT_EQ(bars.back().total, 1);
    EXPECT_TRUE(bars.back().ended);
    EXPECT_EQ(Obj_Sel_Data_Obj_Count(nt_logic_state()->sel_data), 0);
}

TEST_F(Logic, CandidatesAreRebuiltOnlyWhenStale) {
    site(NtC_Site_Fixed_Node, "a");
    HuxT_Dbox *d = open();
    drv::click_cell(d, "t_attr_sel", 0, 1);
    // The first click had to build the candidates. The same time after the second click means that
    // they were kept, and a later one after a new site means that they were built again.
    double built = nt_logic_state()->build_time;
    drv::click_cell(d, "t_attr_sel", 0, 1);
    EXPECT_EQ(nt_logic_state()->build_time, built); /* nothing changed: kept */
    site(NtC_Site_Fixed_Node, "b"); /* the model's dirty time moves on */
    drv::click_cell(d, "t_attr_sel", 0, 1);
    EXPECT_GT(nt_logic_state()->build_time, built);
    EXPECT_EQ(Obj_Sel_Data_Obj_Count(nt_logic_state()->sel_data), 2);
}

} // namespace
