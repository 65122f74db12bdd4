/*
** The right button's menus of panel windows: the first click only
** activating, the entries of the panel and graph menus with their check
** and grey states, the flag edits of the check entries, the entries that
** record a change and those that do not, the draw styles and the removal
** of a statistic, and the menu state freed once on every path.
*/
#include "an_panel_fixture.h"

namespace {

using namespace antest;

// Adds to the shared fixture the steps the tests repeat: a panel is shown, right-clicked, and the
// entries of the menu are compared as text. A check entry starts with "[x] " or "[ ] ", a greyed
// one with "(grey) ", and a submenu ends in " >".
class AnMenu : public Quiet_Panel_Fixture {
protected:
    /* The panel opened and laid out in a window of 400 by 300, active. */
    HuxT_Dbox *shown(AnT_Panel *p) {
        HuxT_Dbox *w = open(p, 400, 300);
        // Drawing lays the graphs out; middle() reads the position and size that this step fills
        // in.
        draw(p);
        // Without this the first right click would merely activate the window and open no menu.
        Hux_Dbox_Activate(w);
        return w;
    }
    static HuxT_Point middle(const AnT_Zone *z) {
        return {static_cast<short>(z->left + z->width / 2), static_cast<short>(z->top + z->height / 2)};
    }
    /* A right click on the graph (or, with none, at the window's corner);
    ** the entries of the menu it opened (empty when none). */
    std::vector<std::string> right_click(AnT_Panel *p, const AnT_Zone *z = nullptr,
                                         const std::vector<std::string> &sub = {}) {
        // The corner lies outside the graphs, so a click there brings the panel menu, with no
        // graph attached to its state.
        const HuxT_Point at = z ? middle(z) : HuxT_Point{2, 2};
        EXPECT_TRUE(drv::press_dialog_at(p->window, at.x, at.y, 2));
        // The menu stays open after this; the caller ends it with choose_menu_path or close_menu.
        return drv::menu_entries_at(sub);
    }
    // Compares whole strings, marks included. A check for absence also passes on a misspelt entry,
    // so the spelling must follow the menu's.
    static bool has(const std::vector<std::string> &v, const std::string &e) {
        return std::find(v.begin(), v.end(), e) != v.end();
    }
    // A panel that is not in the list has a negative position; position 0 already counts as
    // changed.
    bool changed(AnT_Panel *p) const { return Kel_Ll_Position_Of(model->changed_panels, p) >= 0; }
};

TEST_F(AnMenu, TheFirstRightClickOnAnInactiveWindowOnlyActivatesIt) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2, 3}))});
    HuxT_Dbox *w = open(p, 400, 300);
    draw(p);
    // Takes the focus away, so that the next click meets an inactive window.
    drv::focus(nullptr);
    EXPECT_TRUE(right_click(p).empty());
    EXPECT_EQ(Hux_Dbox_Focus_Get(), w);
    EXPECT_EQ(AnI_Panel_Menu_State, nullptr);
    // The same click again, now on an active window, opens the menu.
    EXPECT_EQ(right_click(p).front(), "Edit Panel Properties");
    // Stops the test when there is no state, since the next line reads through the pointer.
    ASSERT_NE(AnI_Panel_Menu_State, nullptr);
    EXPECT_EQ(AnI_Panel_Menu_State->zone, nullptr);
    EXPECT_TRUE(drv::close_menu());
    EXPECT_EQ(AnI_Panel_Menu_State, nullptr) << "dismissing frees the state once";
}

TEST_F(AnMenu, ThePanelMenuOffersTheTimeAxisByAxisModeAndStartDate) {
    const std::vector<std::string> head = {
        "Edit Panel Properties", "Show Statistic Data", "Add Graph", "---", "Use Same Vertical Scale",
        "Full Horizontal Scale", "---", "Export All Graph Data to Spreadsheet", "Make Panel Template",
        "Load Data Into Template", "Hide This Panel"};
    struct Case {
        const char *what;
        int mode, unit;
        const char *date, *time;
        std::vector<std::string> time_axis; /* empty: no submenu */
    };
    const Case cases[] = {
        {"numbers: no time axis", 3, 0, "Jan 01 2000", "00:00:00", {}},
        {"seconds, no start date", 0, 0, nullptr, nullptr, {"[x] Seconds", "[ ] Auto-Scale", "(grey) Date/Time"}},
        {"unspecified start date", 1, 0, "unspecified", "unspecified",
         {"[ ] Seconds", "[x] Auto-Scale", "(grey) Date/Time"}},
        {"a start date that does not parse", 0, 0, "Smarch 40 2000", "00:00:00",
         {"[x] Seconds", "[ ] Auto-Scale", "(grey) Date/Time"}},
        {"calendar with a start date", 2, 0, "Dec 9 1970", "16:00:00",
         {"[ ] Seconds", "[ ] Auto-Scale", "[x] Date/Time"}},
        {"months", 0, 1, "Dec 9 1970", "16:00:00", {"[x] Months", "[ ] Auto-Scale", "[ ] Date/Time"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AnT_Panel *p = panel_of({stat_of(at_index({1, 2, 3}))});
        shown(p);
        // The fields are set after the panel is shown, so the entries must come from what the
        // panel holds when the menu opens.
        p->axis_mode = c.mode;
        p->time_unit = c.unit;
        // In the second case both texts are null, which has to grey Date/Time just as
        // "unspecified" does.
        Kel_Str_Dyn_Replace(&p->start_date, c.date);
        Kel_Str_Dyn_Replace(&p->start_time, c.time);
        std::vector<std::string> want = head;
        // The separator belongs to the submenu: without a time axis the menu ends at "Hide This
        // Panel".
        if (!c.time_axis.empty()) {
            want.push_back("---");
            want.push_back("Time Axis >");
        }
        EXPECT_EQ(right_click(p), want);
        // For plain numbers the path leads to no submenu, and an empty list is expected.
        EXPECT_EQ(drv::menu_entries_at({"Time Axis"}), c.time_axis);
        drv::close_menu();
    }
}

TEST_F(AnMenu, TheTimeAxisEntriesSetTheModeAndAskALayout) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2, 3}))});
    shown(p);
    Kel_Str_Dyn_Replace(&p->start_date, "Dec 9 1970");
    Kel_Str_Dyn_Replace(&p->start_time, "16:00:00");
    right_click(p);
    EXPECT_TRUE(drv::choose_menu_path({"Time Axis", "Date/Time"}));
    EXPECT_EQ(p->axis_mode, 2);
    right_click(p);
    EXPECT_TRUE(drv::choose_menu_path({"Time Axis", "Seconds"}));
    EXPECT_EQ(p->axis_mode, 0);
    EXPECT_EQ(p->time_unit, 0);
    Kel_Str_Dyn_Replace(&p->start_date, "unspecified");
    right_click(p);
    EXPECT_FALSE(drv::choose_menu_path({"Time Axis", "Date/Time"})) << "a greyed entry";
    // A refused choice does not end the menu as a chosen entry does, so it is closed here before
    // the state is checked.
    drv::close_menu();
    EXPECT_EQ(p->axis_mode, 0);
    // Setting the axis mode does not put the panel on the list of changed panels.
    EXPECT_FALSE(changed(p));
    EXPECT_EQ(AnI_Panel_Menu_State, nullptr);
}

TEST_F(AnMenu, TheGraphMenuOffersWhatTheGraphHolds) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2, 3}), "f: one")});
    AnT_Zone *z = an_panel_zone(p, 0);
    shown(p);
    std::vector<std::string> one = right_click(p, z);
    EXPECT_EQ(one.front(), "Edit Graph Properties");
    EXPECT_FALSE(has(one, "Range Settings >"));
    // The only graph may not be removed; the entry appears below, once there is a second one.
    EXPECT_FALSE(has(one, "Remove This Graph"));
    EXPECT_FALSE(has(one, "Use Compliance Colors"));
    EXPECT_TRUE(has(one, "Draw Style >"));
    EXPECT_TRUE(has(one, "Remove Trace >"));
    // Reads a submenu of the menu still open from the right click above.
    EXPECT_EQ(drv::menu_entries_at({"Draw Thickness"}),
              (std::vector<std::string>{"[ ] Dashed", "[ ] Thin", "[x] Medium", "[ ] Thick"}));
    EXPECT_EQ(drv::menu_entries_at({"X Grid"}), (std::vector<std::string>{"[x] Disabled", "[ ] Solid", "[ ] Dashed"}));
    EXPECT_EQ(drv::menu_entries_at({"Y Grid"}), (std::vector<std::string>{"[ ] Disabled", "[x] Solid", "[ ] Dashed"}));
    EXPECT_EQ(drv::menu_entries_at({"Draw Style"}),
              (std::vector<std::string>{"[ ] Linear", "[ ] Discrete", "[x] Sample-Hold", "[ ] Bar",
                                        "[ ] Bar Chart", "[ ] Square-Wave"}));
    drv::close_menu();

    /* A summary statistic drawn as a bar chart with a threshold, in the
    ** first of two graphs. */
    AnT_Vector *v = an_zone_vector(z, 0);
    zone_add(p, {stat_of(at_index({4, 5}))});
    an_panel_init_display(p);
    // The summary type goes with the range settings, the bar chart and its threshold with the
    // compliance colours. The end of the test takes the threshold away to show that the entry
    // depends on it.
    v->data.vector_type = VeC_Type_Summary;
    v->draw_style = AnC_Style_Bar_Chart;
    v->data.thresh_kind = VeC_Thresh_Greater;
    // Two graphs share the window now, so the layout must be redone before middle() is used again.
    draw(p);
    std::vector<std::string> full = right_click(p, z);
    EXPECT_TRUE(has(full, "Range Settings >"));
    EXPECT_TRUE(has(full, "Remove This Graph"));
    EXPECT_TRUE(has(full, "[ ] Use Compliance Colors"));
    EXPECT_EQ(drv::menu_entries_at({"Range Settings"}),
              (std::vector<std::string>{"Display Mode >", "[ ] Show Standard Deviation", "[x] Show Min/Max"}));
    EXPECT_EQ(drv::menu_entries_at({"Range Settings", "Display Mode"}),
              (std::vector<std::string>{"[ ] I Bar", "[ ] Cutout Bar", "[x] Ledge", "[ ] Filled", "[ ] Off"}));
    drv::close_menu();
    v->data.thresh_kind = VeC_Thresh_None;
    EXPECT_FALSE(has(right_click(p, z), "[ ] Use Compliance Colors")) << "no threshold";
    drv::close_menu();
}

TEST_F(AnMenu, CheckEntriesEditTheGraphFlagsWithoutRecordingAChange) {
    struct Case {
        std::vector<std::string> path;
        // Whole flag words are compared, so a bit the entry has to leave alone is checked as well.
        unsigned before, after;
        int range_display = 0;
    };
    // Thickness replaces the low four bits: 0x12F becomes 0x128. The X grid uses 0x10 for shown
    // and 0x800 for dashed; Disabled clears just 0x10, so 0x934 becomes 0x924. The Y grid uses
    // 0x20 and 0x1000 in the same roles. The display mode is one choice within 0x3C0: Filled turns
    // 0x164 into 0x224, and Off turns 0x3E4 into 0x24.
    const Case cases[] = {
        {{"Draw Thickness", "Dashed"}, 0x124, 0x121},
        {{"Draw Thickness", "Thick"}, 0x12F, 0x128},
        {{"X Grid", "Dashed"}, 0x124, 0x934},
        {{"X Grid", "Solid"}, 0x934, 0x134},
        {{"X Grid", "Disabled"}, 0x934, 0x924},
        {{"Y Grid", "Dashed"}, 0x104, 0x1124},
        {{"Y Grid", "Solid"}, 0x1124, 0x124},
        {{"Y Grid", "Disabled"}, 0x124, 0x104},
        {{"Range Settings", "Display Mode", "I Bar"}, 0x124, 0x64},
        {{"Range Settings", "Display Mode", "Filled"}, 0x164, 0x224},
        {{"Range Settings", "Display Mode", "Off"}, 0x3E4, 0x24},
        {{"Range Settings", "Show Standard Deviation"}, 0x124, 0x124, 1},
    };
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2, 3}))});
    AnT_Zone *z = an_panel_zone(p, 0);
    // Range Settings is offered for a summary statistic; without this type its cases would find no
    // entry.
    an_zone_vector(z, 0)->data.vector_type = VeC_Type_Summary;
    shown(p);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.back());
        // Both fields are reset for each case, so the cases do not depend on their order.
        z->flags = c.before;
        z->range_display = 0;
        right_click(p, z);
        EXPECT_TRUE(drv::choose_menu_path(c.path));
        EXPECT_EQ(z->flags, c.after);
        EXPECT_EQ(z->range_display, c.range_display);
        EXPECT_EQ(AnI_Panel_Menu_State, nullptr);
    }
    EXPECT_FALSE(changed(p));
    EXPECT_TRUE(model->saved);
}

TEST_F(AnMenu, ScaleEntriesRecordAChange) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2, 3, 4}))});
    AnT_Zone *z1 = zone_add(p, {stat_of(at_index({-5, 50}))});
    an_panel_init_display(p);
    shown(p);
    AnT_Zone *z0 = an_panel_zone(p, 0);
    // Both graphs are narrowed to 1 .. 2, so that a widened range can be told from an untouched
    // one.
    for (AnT_Zone *z : {z0, z1}) z->bounds_box.x0 = 1, z->bounds_box.x1 = 2;
    p->x_zoom = 1;
    right_click(p, z0);
    // Chosen from one graph's menu, the entry still acts on the whole panel: z1 has values up to
    // abscissa 1, yet it gets the range up to 3 that the four values of z0 need.
    EXPECT_TRUE(drv::choose_menu_path({"Full Horizontal Scale"}));
    EXPECT_EQ(p->x_zoom, 0);
    for (AnT_Zone *z : {z0, z1}) {
        EXPECT_EQ(z->bounds_box.x0, p->x_min);
        EXPECT_EQ(z->bounds_box.x1, p->x_max);
    }
    EXPECT_EQ(p->x_max, 3);
    EXPECT_TRUE(changed(p));

    right_click(p);
    EXPECT_TRUE(drv::choose_menu_path({"Use Same Vertical Scale"}));
    // One range has to cover the values of both graphs, -5 to 50; the comparisons also accept a
    // range that reaches further.
    for (AnT_Zone *z : {z0, z1}) {
        EXPECT_LE(z->bounds_box.y0, -5);
        EXPECT_GE(z->bounds_box.y1, 50);
    }
}

TEST_F(AnMenu, DrawStylesAndRemoveTraceActOnTheGraphsStatistics) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}), "f: one"), stat_of(at_index({3, 4}), "f: two"),
                             stat_of(at_index({5, 6}), "f: three")});
    AnT_Zone *z = an_panel_zone(p, 0);
    // The Remove Trace submenu lists these labels and not the full names, which serve below to
    // tell which statistics are left.
    for (int i = 0; i < 3; i++)
        Kel_Str_Dyn_Replace(&an_zone_vector(z, i)->vert_label, std::string("title ").append(1, char('a' + i)).c_str());
    shown(p);
    right_click(p, z);
    EXPECT_TRUE(drv::choose_menu_path({"Draw Style", "Square-Wave"}));
    for (int i = 0; i < 3; i++) EXPECT_EQ(an_zone_vector(z, i)->draw_style, AnC_Style_Square_Wave);
    EXPECT_EQ(AnI_Panel_Menu_State, nullptr);
    // A draw style is not recorded as a change, while the removal of a trace below is.
    EXPECT_FALSE(changed(p));

    std::vector<std::string> traces = right_click(p, z, {"Remove Trace"});
    // Stops on a wrong list, because traces[1] is read next.
    ASSERT_EQ(traces, (std::vector<std::string>{"title a", "title b", "title c"}));
    EXPECT_TRUE(drv::choose_menu_path({"Remove Trace", traces[1]}));
    // Removing the middle one shows that the chosen entry picks the statistic and that the others
    // keep their order.
    ASSERT_EQ(an_list_count(z->vectors), 2);
    EXPECT_STREQ(an_zone_vector(z, 0)->full_name, "f: one");
    EXPECT_STREQ(an_zone_vector(z, 1)->full_name, "f: three");
    EXPECT_TRUE(changed(p));
    EXPECT_EQ(AnI_Panel_Menu_State, nullptr);
}

TEST_F(AnMenu, RemoveThisGraphAndAddGraphChangeTheGraphs) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}))});
    AnT_Zone *second = zone_add(p, {stat_of(at_index({3, 4}))});
    an_panel_init_display(p);
    shown(p);
    right_click(p, second);
    EXPECT_TRUE(drv::choose_menu_path({"Remove This Graph"}));
    EXPECT_EQ(an_list_count(p->zones), 1);
    EXPECT_TRUE(changed(p));
    // The delete function refuses by itself with -1 and does not rely on the menu leaving the
    // entry out.
    EXPECT_EQ(an_zoneops_zone_delete(an_panel_zone(p, 0), 1), -1) << "the only graph stays";

    // The remaining graph must be laid out again before the next click is placed.
    draw(p);
    right_click(p); /* above the first graph: the new one goes first */
    EXPECT_TRUE(drv::choose_menu_path({"Add Graph"}));
    ASSERT_EQ(an_list_count(p->zones), 2);
    // The new graph holds no statistic; the old one has moved to place 1, and its index has to
    // follow.
    EXPECT_EQ(an_list_count(an_panel_zone(p, 0)->vectors), 0);
    EXPECT_EQ(an_panel_zone(p, 1)->index, 1);
}

TEST_F(AnMenu, AnEmptyGraphOfThePreviewOpensNoMenu) {
    AnT_Panel *p = panel_of();
    shown(p);
    AnT_Zone *z = an_panel_zone(p, 0);
    // Hidden labels stand for the preview here; together with a graph without statistics they
    // suppress the menu.
    p->hide_labels = 1;
    EXPECT_TRUE(right_click(p, z).empty());
    EXPECT_EQ(AnI_Panel_Menu_State, nullptr);
    p->hide_labels = 0;
    std::vector<std::string> m = right_click(p, z);
    // With labels the same empty graph has a menu, but without the entries that need a statistic.
    EXPECT_FALSE(has(m, "Draw Style >"));
    EXPECT_FALSE(has(m, "Remove Trace >"));
    drv::close_menu();
}

} // namespace
