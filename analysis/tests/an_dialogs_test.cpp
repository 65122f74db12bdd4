/*
** The Panel Operations and Graph Operations dialogs: one dialog per panel
** or graph, what they show on opening, Apply with its tolerances, bounds by
** axis mode and their error prints, the draw styles for all, the title bar,
** the coordinates' limits, the colour palettes, graph heights shared among
** the graphs, the copies of the statistics kept matched to them, titles
** renumbered, confidence intervals, the legend of an enumerated graph, and
** every dialog ending with the panel window.
*/
#include <cstdlib>
#include <fstream>

#include "an_panel_fixture.h"

namespace {

using namespace antest;

// Fixture shared by all the dialog tests: each test builds a panel, opens its window with shown,
// starts a dialog with panel_ops or graph_ops, then drives the controls by their names and
// compares the panel, the graph or the recorded messages.
class AnDialogs : public Quiet_Panel_Fixture {
protected:
    HuxT_Dbox *shown(AnT_Panel *p, int width = 400, int height = 300) {
        HuxT_Dbox *w = open(p, width, height);
        draw(p);
        Hux_Dbox_Activate(w);
        return w;
    }
    static std::string field(HuxT_Dbox *d, const char *name) { return an_ctl_text(d, name); }
    static bool enabled(HuxT_Dbox *d, const char *name) { return Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, name)); }
    // Indices start at the dropped count rather than at zero, so only the messages still held are
    // read.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (int i = KelX_Error_Dropped(); i < KelX_Error_Count(); i++) out.push_back(KelX_Error_Text(i));
        return out;
    }
    // A position below zero means the panel is not in the list of changed panels, so zero, the
    // first place, has to count as found.
    bool changed(AnT_Panel *p) const { return Kel_Ll_Position_Of(model->changed_panels, p) >= 0; }
    // The comparison is by text, since one side is a std::string, and each match adds one. Tests
    // expect 1 to show that a second start made no duplicate, and 0 to show that a dialog is gone.
    static int count_titled(const std::string &title) {
        int n = 0;
        for (HuxT_Dbox *d : drv::dialogs()) n += title == Hux_Dbox_Title_Get(d);
        return n;
    }
    static int window_height(HuxT_Dbox *w) {
        HuxT_Bbox b{};
        Hux_Dbox_Bounds_Get(w, &b);
        return b.y2 - b.y1;
    }
    /* The Panel Operations dialog of the panel, opened. */
    HuxT_Dbox *panel_ops(AnT_Panel *p) {
        // The check is an EXPECT because an ASSERT returns without a value and cannot stand in a
        // function that returns a pointer. After a failure the null pointer therefore still
        // reaches the caller.
        an_panelops_dbox_start(p);
        EXPECT_NE(p->panelops_dbox, nullptr);
        return p->panelops_dbox;
    }
    HuxT_Dbox *graph_ops(AnT_Zone *z) {
        an_zoneops_dbox_start(z);
        EXPECT_NE(z->graph_dbox, nullptr);
        return z->graph_dbox;
    }
};

/* ---- Panel Operations ---- */

TEST_F(AnDialogs, APanelHasOnePanelOperationsDialogFilledFromIt) {
    // The three values sit at abscissas 0, 1 and 2, which is why the bounds fields below read 0
    // and 2.
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2, 3}))});
    an_zone_vector(an_panel_zone(p, 0), 0)->draw_style = AnC_Style_Bar;
    Kel_Str_Dyn_Replace(&p->title, "Load");
    Kel_Str_Dyn_Replace(&an_zone_vector(an_panel_zone(p, 0), 0)->horiz_label, "time (sec)");
    shown(p);
    HuxT_Dbox *d = panel_ops(p);
    // A second start on the same panel has to give back the dialog already open, so the pointer,
    // the count of titles and the focus are all checked.
    an_panelops_dbox_start(p);
    EXPECT_EQ(p->panelops_dbox, d);
    EXPECT_EQ(count_titled("Panel Operations"), 1);
    EXPECT_EQ(Hux_Dbox_Focus_Get(), d) << "raised";
    EXPECT_EQ(field(d, "f_panel_title"), "Load");
    EXPECT_EQ(field(d, "f_abscissa_label"), "time (sec)");
    EXPECT_EQ(field(d, "f_abc_min"), "0");
    EXPECT_EQ(field(d, "f_abc_max"), "2");
    EXPECT_EQ(Hux_Ctl_Popup_Current_Get(Hux_Dbox_Ctl_Get(d, "p_trace_draw_style")), AnC_Style_Bar);
    // The popup shows the style of the first statistic but stays disabled, because the check box
    // for setting all styles has not been turned on.
    EXPECT_FALSE(enabled(d, "p_trace_draw_style"));
    EXPECT_TRUE(drv::press_button(d, "b_cancel"));
    EXPECT_EQ(p->panelops_dbox, nullptr);
    EXPECT_EQ(count_titled("Panel Operations"), 0);
    EXPECT_EQ(drv::mouse_strings(p->window), (std::vector<std::string>{"follow statistic/zoom panel", "", "edit panel"}));
}

TEST_F(AnDialogs, SetAllDrawStylesDecidesWhetherApplyTouchesTheStyles) {
    AnT_Panel *p = panel_of();
    // The panel starts with an empty graph and gets the two statistics in a second one. The dialog
    // fills its label from the first graph, so it must cope with finding no statistic there.
    zone_add(p, {stat_of(at_index({1, 2})), stat_of(at_index({3, 4}))});
    an_panel_init_display(p);
    shown(p);
    HuxT_Dbox *d = panel_ops(p);
    EXPECT_EQ(field(d, "f_abscissa_label"), "") << "the first graph holds no statistic";
    EXPECT_FALSE(enabled(d, "p_trace_draw_style"));
    AnT_Zone *z = an_panel_zone(p, 1);
    EXPECT_FALSE(drv::choose_popup(d, "p_trace_draw_style", "bar chart")) << "disabled";
    // Setting the value directly gets past the disabled popup, so it now holds a new style while
    // the check box is off. This shows that Apply goes by the check box and not by what the popup
    // holds.
    an_ctl_value_set(d, "p_trace_draw_style", AnC_Style_Bar_Chart);
    EXPECT_TRUE(drv::press_button(d, "b_reset_panel"));
    for (int i = 0; i < 2; i++) EXPECT_NE(an_zone_vector(z, i)->draw_style, AnC_Style_Bar_Chart) << "off: left alone";
    EXPECT_TRUE(drv::set_check(d, "c_set_draw_styles", true));
    EXPECT_TRUE(enabled(d, "p_trace_draw_style"));
    EXPECT_TRUE(drv::choose_popup(d, "p_trace_draw_style", "bar chart"));
    EXPECT_TRUE(drv::press_button(d, "b_reset_panel"));
    for (int i = 0; i < 2; i++) EXPECT_EQ(an_zone_vector(z, i)->draw_style, AnC_Style_Bar_Chart);
    // Apply changes the styles without entering the panel in the list of changed panels; closing
    // with OK is what enters it.
    EXPECT_FALSE(changed(p)) << "Apply records nothing";
    EXPECT_TRUE(drv::press_button(d, "b_ok"));
    EXPECT_TRUE(changed(p));
    EXPECT_EQ(p->panelops_dbox, nullptr);
}

TEST_F(AnDialogs, HorizontalBoundsChangeBeyondATenthOfAPerCentOfTheDataRange) {
    /* Data 0 to 1000: the tolerance is 1. */
    struct Case {
        const char *min, *max;
        // Whether Apply is expected to replace the bounds; if not, they must still be 1 and 999
        // afterwards.
        bool moved;
        // The expected x_zoom after Apply: 1 when the new bounds are narrower than the data, 0
        // when they cover all of it.
        int zoom;
    };
    // Each text is compared with the current bounds 1 and 999. For 0.01 and 999.99 both
    // differences are 0.99, under the tolerance of 1, so nothing moves. For 1 and 1000 the upper
    // one differs by exactly 1, which is enough. One bound out of tolerance moves both: with 0 and
    // 998.9 the upper differs by only 0.1, yet 998.9 is stored too.
    const Case cases[] = {
        {"0.01", "999.99", false, 0}, {"1.99", "998.01", false, 0}, {"1", "1000", true, 1},
        {"0", "998.9", true, 1},      {"0", "1000", true, 0},       {"100", "200", true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.min) + " " + c.max);
        AnT_Panel *p = panel_of({stat_of({{0, 1000}, {1, 2}})});
        zone_add(p, {stat_of({{0, 1000}, {5, 6}})});
        an_panel_init_display(p);
        shown(p);
        AnT_Zone *z0 = an_panel_zone(p, 0), *z1 = an_panel_zone(p, 1);
        // Both graphs get the same bounds just inside the data, set before the dialog opens.
        // Resetting x_zoom to 0 as well lets the unmoved cases show that Apply left it alone.
        z0->bounds_box.x0 = z1->bounds_box.x0 = 1;
        z0->bounds_box.x1 = z1->bounds_box.x1 = 999;
        p->x_zoom = 0;
        HuxT_Dbox *d = panel_ops(p);
        /* Against 1 .. 999 */
        EXPECT_TRUE(drv::set_field(d, "f_abc_min", c.min));
        EXPECT_TRUE(drv::set_field(d, "f_abc_max", c.max));
        EXPECT_TRUE(drv::press_button(d, "b_reset_panel"));
        if (c.moved) {
            // The second graph is the one examined, since the bounds typed in the panel's dialog
            // have to reach every graph and not just the first.
            EXPECT_EQ(z1->bounds_box.x0, std::atof(c.min));
            EXPECT_EQ(z1->bounds_box.x1, std::atof(c.max));
            EXPECT_EQ(p->x_zoom, c.zoom);
        } else {
            EXPECT_EQ(z1->bounds_box.x0, 1);
            EXPECT_EQ(z1->bounds_box.x1, 999);
            EXPECT_EQ(p->x_zoom, 0);
        }
        drv::press_button(d, "b_cancel");
    }
}

TEST_F(AnDialogs, FullScaleThenApplyGivesEveryGraphTheFullRange) {
    AnT_Panel *p = panel_of({stat_of({{0, 50}, {1, 2}})});
    // The two graphs cover 0 to 50 and 10 to 80, so the full range is their union, 0 to 80, and
    // neither graph has it by itself.
    zone_add(p, {stat_of({{10, 80}, {5, 6}})});
    an_panel_init_display(p);
    shown(p);
    for (int g = 0; g < 2; g++) an_panel_zone(p, g)->bounds_box.x0 = 20, an_panel_zone(p, g)->bounds_box.x1 = 30;
    p->x_zoom = 1;
    HuxT_Dbox *d = panel_ops(p);
    EXPECT_EQ(field(d, "f_abc_min"), "20");
    // This button only refills the two fields. The graphs keep 20 to 30 until Apply, so the user
    // can still cancel.
    EXPECT_TRUE(drv::press_button(d, "b_restore_abs"));
    EXPECT_EQ(field(d, "f_abc_min"), "0");
    EXPECT_EQ(field(d, "f_abc_max"), "80");
    EXPECT_EQ(an_panel_zone(p, 1)->bounds_box.x0, 20) << "nothing before Apply";
    EXPECT_TRUE(drv::press_button(d, "b_reset_panel"));
    for (int g = 0; g < 2; g++) {
        EXPECT_EQ(an_panel_zone(p, g)->bounds_box.x0, 0);
        EXPECT_EQ(an_panel_zone(p, g)->bounds_box.x1, 80);
    }
    EXPECT_EQ(p->x_zoom, 0);
}

TEST_F(AnDialogs, CalendarAndElapsedBoundsAreReadOrReportedOnce) {
    AnT_Panel *p = panel_of({stat_of({{0, 7200}, {1, 2}})});
    shown(p);
    // The start date and time and the axis mode have to be set before the dialog opens, because
    // its fields are written at that moment. Abscissas are seconds from the start: 0 shows as
    // 15:00:00 and 7200, two hours later, as 17:00:00.
    Kel_Str_Dyn_Replace(&p->start_date, "Dec 9 1970");
    Kel_Str_Dyn_Replace(&p->start_time, "15:00:00");
    p->axis_mode = 2;
    AnT_Zone *z = an_panel_zone(p, 0);
    HuxT_Dbox *d = panel_ops(p);
    EXPECT_EQ(field(d, "f_abc_min"), "15:00:00 Dec 9 1970");
    EXPECT_EQ(field(d, "f_abc_max"), "17:00:00 Dec 9 1970");
    // One hour after the start, so the text is read back as 3600 seconds.
    drv::set_field(d, "f_abc_min", "16:00:00 Dec 9 1970");
    drv::press_button(d, "b_reset_panel");
    EXPECT_EQ(z->bounds_box.x0, 3600);
    EXPECT_EQ(z->bounds_box.x1, 7200);
    EXPECT_TRUE(errors().empty());
    // A time without its date is refused in this mode. Just one of the two fields is wrong, so
    // exactly one message is expected, and the bounds applied before stay.
    drv::set_field(d, "f_abc_min", "16:00:00");
    drv::press_button(d, "b_reset_panel");
    EXPECT_EQ(errors(), (std::vector<std::string>{"Horizontal bounds have incorrect date-time format. | Use the "
                                                  "following format: '16:00:00 Dec 9 1970' | Bounds will remain "
                                                  "the same."}));
    EXPECT_EQ(z->bounds_box.x0, 3600);
    // The messages accumulate, so they are cleared before each count that has to cover only the
    // next Apply.
    KelX_Errors_Clear();
    // Now both fields are wrong, one by its month and the other by its hour, and each gives its
    // own message.
    drv::set_field(d, "f_abc_min", "16:00:00 Smarch 9 1970");
    drv::set_field(d, "f_abc_max", "25:00:00 Dec 9 1970");
    drv::press_button(d, "b_reset_panel");
    EXPECT_EQ(errors().size(), 2u) << "each conversion that fails prints";
    drv::press_button(d, "b_cancel");

    // The dialog was closed before the mode changes and is started again afterwards, so that its
    // fields are written as elapsed time.
    p->axis_mode = 1;
    KelX_Errors_Clear();
    d = panel_ops(p);
    // The field is parsed and compared as a number, so the test does not depend on how the elapsed
    // time is spelled.
    EXPECT_EQ(Kel_Na_Time_Str_Parse(field(d, "f_abc_min").c_str()), 3600) << field(d, "f_abc_min");
    // Elapsed bounds accept units: 30m is 1800 seconds and 1.5h is 5400.
    drv::set_field(d, "f_abc_min", "30m");
    drv::set_field(d, "f_abc_max", "1.5h");
    drv::press_button(d, "b_reset_panel");
    EXPECT_EQ(z->bounds_box.x0, 1800);
    EXPECT_EQ(z->bounds_box.x1, 5400);
    drv::set_field(d, "f_abc_max", "soon");
    drv::press_button(d, "b_reset_panel");
    EXPECT_EQ(errors(), (std::vector<std::string>{"Horizontal bounds have incorrect format. | Bounds will remain the same. | "}));
    EXPECT_EQ(z->bounds_box.x1, 5400);
}

TEST_F(AnDialogs, TitleTitleBarAndBackgroundReachThePanelAtApply) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}))});
    HuxT_Dbox *w = shown(p);
    HuxT_Dbox *d = panel_ops(p);
    drv::set_field(d, "f_panel_title", "Queues");
    drv::set_check(d, "c_show_title", false);
    EXPECT_TRUE(drv::press_button(d, "b_background_color"));
    EXPECT_TRUE(drv::choose_color(17));
    EXPECT_FALSE(drv::choose_color(18)) << "the palette closed";
    // The chosen colour waits in the dialog, and the panel takes it only at Apply, together with
    // the title and the title bar setting.
    EXPECT_NE(p->panel_color, 17);
    drv::press_button(d, "b_reset_panel");
    EXPECT_STREQ(p->title, "Queues");
    EXPECT_EQ(p->panel_color, 17);
    EXPECT_EQ(p->show_title, 0);
    EXPECT_EQ(Hux_Dbox_Titlebar_Get(w), 0);
}

TEST_F(AnDialogs, PanelCoordinatesStayWithinTheLimit) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}))});
    HuxT_Dbox *w = shown(p);
    HuxT_Dbox *d = panel_ops(p);
    HuxT_Bbox start{};
    Hux_Dbox_Bounds_Get(w, &start);
    struct Case {
        const char *x, *width, *y, *height;
        // The text expected in the message when the origin plus the size goes over the limit.
        const char *message; /* null: accepted */
    };
    // The largest sum accepted is 11200 in both directions: 11000 + 200 and 10900 + 300 pass,
    // while one more in the width or the height is refused. The refused cases have to come first,
    // because they compare the window with its position at the start of the test, and an accepted
    // case moves it.
    const Case cases[] = {
        {"11000", "201", "0", "300", "Panel width plus panel x origin values are greater than allowed"},
        {"0", "400", "10900", "301", "Panel height plus panel y origin values are greater than allowed"},
        {"11000", "200", "0", "300", nullptr},
        {"0", "400", "10900", "300", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.x) + "+" + c.width + ", " + c.y + "+" + c.height);
        HuxT_Bbox before{};
        Hux_Dbox_Bounds_Get(w, &before);
        EXPECT_TRUE(drv::press_button(d, "b_panel_coords"));
        HuxT_Dbox *pc = drv::dialog("Set Panel Coordinates");
        ASSERT_NE(pc, nullptr);
        // The field is filled from the window as it is now, so after an accepted case it shows the
        // new width and not the first one.
        EXPECT_EQ(field(pc, "f_pc_width"), std::to_string(before.x2 - before.x1));
        drv::set_field(pc, "f_pc_xorigin", c.x);
        drv::set_field(pc, "f_pc_width", c.width);
        drv::set_field(pc, "f_pc_yorigin", c.y);
        drv::set_field(pc, "f_pc_height", c.height);
        drv::press_button(pc, "b_pc_ok");
        HuxT_Bbox b{};
        Hux_Dbox_Bounds_Get(w, &b);
        if (!c.message) {
            EXPECT_EQ(drv::dialog("Set Panel Coordinates"), nullptr);
            EXPECT_EQ(b.x1, std::atoi(c.x));
            EXPECT_EQ(b.x2, std::atoi(c.x) + std::atoi(c.width));
            EXPECT_EQ(b.y1, std::atoi(c.y));
            EXPECT_EQ(b.y2, std::atoi(c.y) + std::atoi(c.height));
            EXPECT_TRUE(changed(p));
        } else {
            EXPECT_EQ(messages().back(), c.message);
            EXPECT_EQ(drv::dialog("Set Panel Coordinates"), pc) << "left open for correction";
            EXPECT_EQ(b.x1, start.x1);
            EXPECT_EQ(b.y1, start.y1);
            EXPECT_EQ(b.y2, start.y2);
            // The refused dialog is still open and has to be closed here, so that the next case
            // starts with a fresh one filled from the window.
            drv::press_button(pc, "b_pc_cancel");
        }
    }
}

/* ---- Graph Operations ---- */

TEST_F(AnDialogs, HeightsAreSharedAmongTheGraphs) {
    struct Case {
        const char *what;
        // Heights forced on the graphs before the change, in the order of the graphs.
        std::vector<int> before;
        const char *text;
        bool accepted;
        std::vector<int> after;
        // Expected change of the window's height, negative when it shrinks.
        int window_growth;
    };
    // The other graphs share what the first leaves of the old total, but none goes below 12. With
    // 100, 100, 100 and the first at 150, the remaining 150 gives 75 each and the window keeps its
    // size. With 20, 20, 20 and the first at 100 nothing remains of the 60, so the others drop to
    // 12 and the window grows by 124 - 60 = 64. A single graph passes its whole change on to the
    // window.
    const Case cases[] = {
        {"three of 20, the first to 100", {20, 20, 20}, "100", true, {100, 12, 12}, 64},
        {"three of 100, the first to 150", {100, 100, 100}, "150", true, {150, 75, 75}, 0},
        {"one of 100 to 80", {100}, "80", true, {80}, -20},
        {"one of 100 to 150", {100}, "150", true, {150}, 50},
        {"the least height", {100}, "12", true, {12}, -88},
        {"below the least", {100}, "11", false, {100}, 0},
        {"no integer", {100}, "12.5", false, {100}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AnT_Panel *p = panel_of({stat_of(at_index({1, 2}))});
        for (size_t i = 1; i < c.before.size(); i++) zone_add(p, {stat_of(at_index({3, 4}))});
        an_panel_init_display(p);
        HuxT_Dbox *w = shown(p);
        // The heights are written after the panel has been drawn, so the layout cannot replace
        // them before the change is tried.
        for (size_t i = 0; i < c.before.size(); i++) an_panel_zone(p, int(i))->height = c.before[i];
        const int height = window_height(w);
        HuxT_Dbox *d = graph_ops(an_panel_zone(p, 0));
        const size_t shown_before = messages().size();
        drv::set_field(d, "f_zone_h", c.text);
        // Accepted heights go straight to the sharing step, so the heights read next are its own
        // result. Refused texts go through Apply, which reads the field itself: std::atoi would
        // turn 12.5 into 12, a height that is accepted.
        if (c.accepted) EXPECT_EQ(an_zoneops_newheight_attempt_set(d, std::atoi(c.text)), 1);
        else an_zoneops_apply(d);
        std::vector<int> after;
        for (size_t i = 0; i < c.before.size(); i++) after.push_back(an_panel_zone(p, int(i))->height);
        if (!c.accepted) {
            ASSERT_EQ(messages().size(), shown_before + 1);
            EXPECT_EQ(messages().back(), "Invalid value for graph height | ");
            after = c.before; /* the heights as set before any layout */
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(window_height(w) - height, c.window_growth);
        drv::press_button(d, "b_cancel");
    }
}

TEST_F(AnDialogs, GraphDialogsAreTitledAndRenumberedWithTheirGraphs) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}))});
    zone_add(p, {stat_of(at_index({3, 4}))});
    AnT_Zone *third = zone_add(p, {stat_of(at_index({5, 6}))});
    an_panel_init_display(p);
    // The serial counts from zero while titles count from one, so serial 0 reads as Panel #1.
    // Graph indices are shown the same way.
    p->serial = 0;
    shown(p);
    HuxT_Dbox *d0 = graph_ops(an_panel_zone(p, 0));
    EXPECT_STREQ(Hux_Dbox_Title_Get(d0), "Graph #1 of Panel #1");
    an_zoneops_dbox_start(an_panel_zone(p, 0));
    EXPECT_EQ(count_titled("Graph #1 of Panel #1"), 1);
    HuxT_Dbox *d1 = graph_ops(an_panel_zone(p, 1));
    HuxT_Dbox *d2 = graph_ops(third);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d2), "Graph #3 of Panel #1");
    // Removing the middle graph closes its own dialog and moves the third graph from index 2 to 1.
    // The dialog open on that graph stays and has to take the new number in its title.
    EXPECT_EQ(an_zoneops_zone_delete(an_panel_zone(p, 1), 1), 1);
    EXPECT_FALSE(Hux_Dbox_Is_Shown(d1)) << "the deleted graph's dialog went";
    EXPECT_EQ(third->index, 1);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d2), "Graph #2");
    EXPECT_TRUE(changed(p));

    // With a title that is shown, the panel is named by it instead of by its number. The dialog is
    // closed and started again because the title is composed on opening.
    p->show_title = 1;
    Kel_Str_Dyn_Replace(&p->title, "Queues");
    drv::press_button(d0, "b_cancel");
    EXPECT_STREQ(Hux_Dbox_Title_Get(graph_ops(an_panel_zone(p, 0))), "Graph #1 of Panel: Queues");
}

TEST_F(AnDialogs, ApplyCarriesTheCopiesIntoTheirOwnStatistics) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}), "f: one"), stat_of(at_index({3, 4}), "f: two"),
                             stat_of(at_index({5, 6}), "f: three")});
    AnT_Zone *z = an_panel_zone(p, 0);
    const char *names[] = {"one", "two", "three"};
    // The names differ, so after a deletion they tell which statistic is left at which index.
    for (int i = 0; i < 3; i++) Kel_Str_Dyn_Replace(&an_zone_vector(z, i)->stat_name, names[i]);
    shown(p);
    HuxT_Dbox *d = graph_ops(z);
    // The popup picks the statistic being edited by its index, so 1 is the one named two.
    EXPECT_TRUE(drv::choose_popup(d, "p_trace_active", 1));
    EXPECT_EQ(field(d, "f_stat_label"), "two");
    EXPECT_TRUE(enabled(d, "c_stat_label"));
    drv::set_field(d, "f_trace_label", "Custom");
    EXPECT_FALSE(enabled(d, "c_stat_label")) << "a custom title replaces the composed label";
    drv::set_field(d, "f_trace_label", "");
    EXPECT_TRUE(enabled(d, "c_stat_label"));
    drv::set_field(d, "f_trace_label", "Second");
    drv::choose_popup(d, "p_trace_draw_style", "bar");
    drv::press_button(d, "b_trace_color");
    drv::choose_color(9);
    // Moving to another statistic leaves the edits of the previous one pending, so two statistics
    // have unapplied changes when the first is deleted.
    drv::choose_popup(d, "p_trace_active", 2);
    drv::set_field(d, "f_trace_label", "Third");

    /* The first statistic goes while the dialog is open: its copies follow. */
    EXPECT_EQ(an_zoneops_trace_delete(z, 0, 1), 1);
    // Two statistics remain, so index 5 is out of range and the call returns -1 without deleting.
    EXPECT_EQ(an_zoneops_trace_delete(z, 5, 1), -1);
    drv::press_button(d, "b_reset_panel");
    ASSERT_EQ(an_list_count(z->vectors), 2);
    // The pending edits do not outlive the deletion: the label Second and colour 9 were meant for
    // this statistic, yet Apply leaves both unset. The helper text turns a null label into (null),
    // so it can be compared.
    EXPECT_EQ(text(an_zone_vector(z, 0)->vert_label), "(null)") << "no edit of another statistic lands on it";
    EXPECT_STREQ(an_zone_vector(z, 0)->stat_name, "two");
    EXPECT_NE(an_zone_vector(z, 0)->color, 9);
    EXPECT_EQ(text(an_zone_vector(z, 1)->vert_label), "(null)");

    // The statistic named two is now at index 0. The same edits are made again and OK must store
    // them there and leave the other statistic alone.
    drv::choose_popup(d, "p_trace_active", 0);
    drv::set_field(d, "f_trace_label", "Second");
    drv::choose_popup(d, "p_trace_draw_style", "bar");
    drv::press_button(d, "b_trace_color");
    drv::choose_color(9);
    drv::press_button(d, "b_ok");
    EXPECT_STREQ(an_zone_vector(z, 0)->vert_label, "Second");
    EXPECT_EQ(an_zone_vector(z, 0)->draw_style, AnC_Style_Bar);
    EXPECT_EQ(an_zone_vector(z, 0)->color, 9);
    EXPECT_EQ(text(an_zone_vector(z, 1)->vert_label), "(null)");
    EXPECT_EQ(z->graph_dbox, nullptr);
    EXPECT_TRUE(changed(p));
}

TEST_F(AnDialogs, ARefusedHeightKeepsTheEditsInTheDialog) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}))});
    AnT_Zone *z = an_panel_zone(p, 0);
    shown(p);
    HuxT_Dbox *d = graph_ops(z);
    drv::set_field(d, "f_trace_label", "Kept");
    // The least height accepted is 12, so 11 makes Apply refuse everything, the valid label
    // included.
    drv::set_field(d, "f_zone_h", "11");
    drv::press_button(d, "b_reset_panel");
    EXPECT_EQ(messages().back(), "Invalid value for graph height | ");
    EXPECT_EQ(text(an_zone_vector(z, 0)->vert_label), "(null)") << "nothing applied";
    EXPECT_EQ(field(d, "f_trace_label"), "Kept") << "nothing lost";
    // Only the height is corrected; the label typed earlier is applied without being entered
    // again.
    drv::set_field(d, "f_zone_h", "50");
    drv::press_button(d, "b_reset_panel");
    EXPECT_STREQ(an_zone_vector(z, 0)->vert_label, "Kept");
}

TEST_F(AnDialogs, OkWithABadHeightClosesAndRecordsAllTheSame) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}))});
    AnT_Zone *z = an_panel_zone(p, 0);
    shown(p);
    HuxT_Dbox *d = graph_ops(z);
    drv::set_field(d, "f_zone_h", "tall");
    // A valid edit beside the bad height. It must not be applied, although OK closes the dialog
    // and records the panel as changed.
    drv::set_field(d, "f_ord_max", "77");
    drv::press_button(d, "b_ok");
    EXPECT_EQ(messages().back(), "Invalid value for graph height | ");
    EXPECT_EQ(z->graph_dbox, nullptr);
    EXPECT_NE(z->bounds_box.y1, 77) << "nothing applied";
    EXPECT_TRUE(changed(p));
}

TEST_F(AnDialogs, VerticalRangeSetsItsFlagUnlessItIsTheFittedOne) {
    AnT_Panel *p = panel_of({stat_of(at_index({0, 100}))});
    AnT_Zone *z = an_panel_zone(p, 0);
    shown(p);
    an_zone_ordinate_autosize(z, 0);
    // A copy, because the graph's own box is overwritten by the calls below and the fitted range
    // is needed again.
    const AnT_Box fitted = z->bounds_box;
    // A thousandth of the data range, here 0.001 * (100 - 0) = 0.1. Moving each bound by half of
    // that stays within the tolerance, so the call returns 0 and stores nothing.
    const double t = 0.001 * (z->data_box.y1 - z->data_box.y0);
    EXPECT_EQ(an_zoneops_ordinate_min_max_set(z, fitted.y0 + t / 2, fitted.y1 - t / 2), 0);
    EXPECT_EQ(z->y_range_set, 0);
    EXPECT_EQ(an_zoneops_ordinate_min_max_set(z, 10, 20), 1);
    EXPECT_EQ(z->bounds_box.y0, 10);
    EXPECT_EQ(z->y_range_set, 1);
    // The return value and the flag answer different questions. Going back to the fitted range
    // changes the bounds, so the call returns 1, but the range is no longer a chosen one and
    // y_range_set is cleared.
    EXPECT_EQ(an_zoneops_ordinate_min_max_set(z, fitted.y0, fitted.y1), 1);
    EXPECT_EQ(z->y_range_set, 0);

    HuxT_Dbox *d = graph_ops(z);
    // The bound is altered behind the open dialog. The button then fills the field with the fitted
    // value and leaves the graph at 30.
    z->bounds_box.y0 = 30;
    drv::press_button(d, "b_restore_ord");
    EXPECT_EQ(field(d, "f_ord_min"), std::to_string(int(fitted.y0)));
    EXPECT_EQ(z->bounds_box.y0, 30) << "nothing before Apply";
}

TEST_F(AnDialogs, ConfidenceIntervalsAreShownAtTheChosenLevel) {
    // Three samples at abscissa 0 and three at 10. Samples with the same abscissa form one group
    // with one mean and one interval, hence the length of 2 further down.
    AnT_Panel *p = panel_of({stat_of({{0, 0, 0, 10, 10, 10}, {1, 2, 4, 3, 5, 6}})});
    AnT_Zone *z = an_panel_zone(p, 0);
    AnT_Vector *v = an_zone_vector(z, 0);
    v->draw_style = AnC_Style_Linear;
    shown(p);
    HuxT_Dbox *d = graph_ops(z);
    EXPECT_FALSE(enabled(d, "p_confidence_interval"));
    drv::set_check(d, "c_show_m_and_ci", true);
    EXPECT_TRUE(enabled(d, "p_confidence_interval"));
    drv::choose_popup(d, "p_confidence_interval", "95%");
    drv::press_button(d, "b_reset_panel");
    EXPECT_EQ(z->show_ci, 1);
    EXPECT_EQ(z->ci_level, 2);
    EXPECT_EQ(v->ci_computed, 1);
    EXPECT_EQ(v->ci_level_computed, 2);
    ASSERT_EQ(v->ci_data.length, 2);
    // Kept for the comparison with 99%: the samples are the same, so a higher level has to give a
    // wider interval.
    const double w95 = v->ci_widths[0];
    EXPECT_FALSE(model->saved);
    drv::choose_popup(d, "p_confidence_interval", "99%");
    drv::press_button(d, "b_reset_panel");
    EXPECT_EQ(v->ci_level_computed, 4);
    EXPECT_GT(v->ci_widths[0], w95);
    drv::set_check(d, "c_show_m_and_ci", false);
    drv::press_button(d, "b_reset_panel");
    EXPECT_EQ(z->show_ci, 0);
}

TEST_F(AnDialogs, TheLegendListsTheDictionaryOfAnEnumeratedGraph) {
    {
        // The inner block closes the stream, so the whole file is on disk before the dictionary is
        // read under the name states, without its suffix.
        std::ofstream f(model_file("states.dict"));
        f << "enumeration dictionary 1\n";
        for (int k = 0; k < 10; k++) f << "entry " << k << " " << k << " " << k % 5 << " s" << k << "\n";
    }
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}))});
    AnT_Zone *z = an_panel_zone(p, 0);
    shown(p);
    HuxT_Dbox *d = graph_ops(z);
    EXPECT_FALSE(enabled(d, "b_dict_legend"));
    drv::press_button(d, "b_cancel");
    // The legend button is enabled or disabled when the dialog opens, so the dictionary and the
    // enumerated type are set between two openings.
    AnT_Vector *v = an_zone_vector(z, 0);
    v->dict = Ovd_Model_Create();
    ASSERT_EQ(Ovd_Model_Read_File(v->dict, "states", 0), 1);
    v->data.vector_type = VeC_Type_Enumerated;
    d = graph_ops(z);
    ASSERT_TRUE(enabled(d, "b_dict_legend"));
    EXPECT_TRUE(drv::press_button(d, "b_dict_legend"));
    HuxT_Dbox *legend = drv::dialog("states Legend");
    ASSERT_NE(legend, nullptr);
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(legend, &b);
    EXPECT_EQ(b.x2 - b.x1, 340);
    EXPECT_EQ(b.y2 - b.y1, 348);
    EXPECT_EQ(drv::describe(legend).find("label l_dict_line_9: s9") != std::string::npos, true) << drv::describe(legend);
    // The legend has to be drawn before its figures can be collected.
    Hux_Dbox_Refresh_Force(legend);
    std::vector<std::string> lines;
    // Keeps the paths with a point at x = 120, found by searching their text; the legend is
    // expected to have one such line for each of the ten entries.
    for (const std::string &f : texts(drv::dialog_figures(legend), "path"))
        if (f.find(" 120,") != std::string::npos || f.find("(120,") != std::string::npos) lines.push_back(f);
    EXPECT_EQ(lines.size(), 10u) << ::testing::PrintToString(texts(drv::dialog_figures(legend)));
    drv::press_button(d, "b_cancel");
    EXPECT_EQ(drv::dialog("states Legend"), nullptr) << "it goes with its dialog";
}

TEST_F(AnDialogs, ClosingThePanelWindowEndsItsDialogsFirst) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}))});
    zone_add(p, {stat_of(at_index({3, 4}))});
    an_panel_init_display(p);
    shown(p);
    graph_ops(an_panel_zone(p, 0));
    graph_ops(an_panel_zone(p, 1));
    panel_ops(p);
    // The palette belongs to the dialog, which belongs to the panel window, so closing the window
    // has to reach two levels down.
    EXPECT_TRUE(drv::press_button(p->panelops_dbox, "b_background_color"));
    // The panel leaves the model's list before it is destroyed, so the list never holds a pointer
    // to a panel that is gone.
    Kel_Ll_Delete_Element(model->panels, p);
    an_panel_destroy(p); /* the window, its dialogs, then the graphs */
    EXPECT_EQ(count_titled("Panel Operations"), 0);
    EXPECT_FALSE(drv::choose_color(3)) << "the palette went with its dialog";
}

} // namespace
