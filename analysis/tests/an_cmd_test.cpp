/*
** Panel commands and the pointer in a panel window: showing and hiding
** with the scroll position, renumbering, the panel under a point and
** firing, the redraw requests, clearing, the pick of one statistic (its
** menu and its one answer), the compatibility of a statistic with a
** graph, zooming by an area and by keys, the hit tests, the threshold
** under the pointer and the tooltip texts.
*/
#include "an_panel_fixture.h"

namespace {

using namespace antest;

class AnCmd : public Panel_Fixture {
protected:
    void SetUp() override {
        Panel_Fixture::SetUp();
        Hux_Set_Scroll_Bars(0, 0);
    }
    /* A panel of the configuration at its stored rectangle, shown. */
    AnT_Panel *shown(const HuxT_Bbox &at, std::vector<AnT_Vector *> stats = {}) {
        AnT_Panel *p = panel_of(std::move(stats));
        p->stored_rect = {at.x1, at.y1, at.x2, at.y2};
        an_model_show_panel(p);
        EXPECT_NE(p->window, nullptr);
        return p;
    }
    static AnT_Vector *named(const char *label, const char *parameter = nullptr) {
        AnT_Vector *v = stat_of(at_index({1, 2, 3, 4}));
        Kel_Str_Dyn_Replace(&v->vert_label, label);
        if (parameter) Kel_Str_Dyn_Replace(&v->parameter, parameter);
        return v;
    }
    static HuxT_Bbox bounds(AnT_Panel *p) {
        HuxT_Bbox b;
        Hux_Dbox_Bounds_Get(p->window, &b);
        return b;
    }
};

/* ------------------------------------------------------------------------
** Showing, hiding, renumbering
*/
TEST_F(AnCmd, HidingStoresTheRectangleLessTheScrollAndKeepsThePanel) {
    AnT_Panel *p = shown({100, 50, 500, 350});
    EXPECT_EQ(p->free_with_window, 1);
    EXPECT_EQ(p->just_opened, 1);
    Hux_Set_Scroll_Bars(0.5, 0);
    an_model_hide_panel(p);
    EXPECT_EQ(p->window, nullptr);
    EXPECT_EQ(an_list_count(model->panels), 1); /* the window's close freed nothing */
    EXPECT_EQ(p->stored_rect.left, 100 - 5000);
    EXPECT_EQ(p->stored_rect.right, 500 - 5000);
    EXPECT_EQ(p->stored_rect.top, 50);
    EXPECT_EQ(p->stored_rect.bottom, 350);
    /* Shown again at the same scroll position: the same place. */
    an_model_show_panel(p);
    EXPECT_EQ(bounds(p).x1, 100);
    EXPECT_EQ(Hux_Dbox_Style_Get(p->window), 0x11CB);
    /* Closed by its owner's window: the panel leaves the configuration. */
    ASSERT_TRUE(drv::close_dialog(p->window));
    EXPECT_EQ(an_list_count(model->panels), 0);
}

TEST_F(AnCmd, ShowPanelsRenumbersAndLeavesTheHiddenClosed) {
    AnT_Panel *a = panel_of(), *b = panel_of(), *c = panel_of();
    for (AnT_Panel *p : {a, b, c}) p->stored_rect = {0, 0, 200, 200};
    a->serial = 7, b->serial = 7, c->serial = 7;
    b->hidden = 1;
    c->show_title = 0;
    an_model_show_panels();
    EXPECT_EQ(a->serial, 0);
    EXPECT_EQ(b->serial, 1);
    EXPECT_EQ(c->serial, 2);
    EXPECT_NE(a->window, nullptr);
    EXPECT_EQ(b->window, nullptr);
    EXPECT_EQ(Hux_Dbox_Style_Get(c->window), 0x11CA); /* 0x40, the hidden title, is in it */
    /* Show all does not look at the hidden flag, and records each. */
    an_model_saved(model);
    an_command_show_all_panels();
    EXPECT_NE(b->window, nullptr);
    EXPECT_EQ(an_list_count(model->changed_panels), 1);
    an_command_hide_all_panels();
    for (AnT_Panel *p : {a, b, c}) EXPECT_EQ(p->window, nullptr);
    EXPECT_EQ(an_list_count(model->changed_panels), 3);
    EXPECT_EQ(an_list_count(model->panels), 3);
}

TEST_F(AnCmd, RemoveAllFreesThePanelsAndRecordsOneChange) {
    shown({0, 0, 200, 200});
    shown({10, 10, 200, 200});
    an_model_saved(model);
    an_command_remove_all_panels();
    EXPECT_EQ(an_list_count(model->panels), 0);
    EXPECT_TRUE(drv::dialogs().empty());
    ASSERT_EQ(an_list_count(model->changed_panels), 1);
    EXPECT_EQ(model->changed_panels->items[0], nullptr);
    an_model_saved(model);
    an_command_remove_all_panels(); /* none: nothing recorded */
    EXPECT_EQ(model->saved, 1);
}

TEST_F(AnCmd, ClearOfAnUnsavedConfigurationWaitsForTheAnswer) {
    shown({0, 0, 200, 200});
    AnT_Panel *kept = panel_of(); /* closed: stays */
    std::snprintf(model->name, sizeof model->name, "cfg");
    model->lock_state = 3;
    an_model_unsave();
    drv::answer_confirm(false);
    an_clear_model();
    drv::settle();
    ASSERT_EQ(drv::questions().size(), 1u);
    EXPECT_EQ(drv::questions()[0].text, "lose current panels ?");
    EXPECT_EQ(an_list_count(model->panels), 2);
    drv::answer_confirm(true);
    an_clear_model();
    drv::settle();
    EXPECT_EQ(an_list_count(model->panels), 1);
    EXPECT_EQ(model->panels->items[0], kept);
    EXPECT_STREQ(model->name, "cfg");
    EXPECT_EQ(model->lock_state, 3);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "cfg");
    EXPECT_EQ(model->saved, 0);
}

/* ------------------------------------------------------------------------
** The panel under a point, firing, redraw requests
*/
TEST_F(AnCmd, TheLaterOfOverlappingPanelsIsFoundAndFiringBringsTheOtherForward) {
    AnT_Panel *a = shown({0, 0, 300, 300}), *b = shown({100, 100, 400, 400});
    EXPECT_EQ(an_panel_find({150, 150}), b);
    EXPECT_EQ(an_panel_find({50, 50}), a);
    EXPECT_EQ(an_panel_find({400, 400}), b); /* edges included */
    EXPECT_EQ(an_panel_find({401, 150}), nullptr);
    Hux_Point = {50, 50};
    an_draw_model_unfired();
    an_panel_fire();
    EXPECT_EQ(model->panels->items[1], a);
    EXPECT_EQ(an_panel_zone(a, 0)->draw_request, 1);
    EXPECT_EQ(an_panel_zone(b, 0)->draw_request, 0);
    EXPECT_EQ(an_panel_find({150, 150}), a);
    Hux_Point = {500, 500};
    an_panel_fire();
    EXPECT_EQ(messages(), std::vector<std::string>{"no panel selected... | operation aborted"});
}

TEST_F(AnCmd, RedrawRequestsAreSetOnlyForAHardCopy) {
    AnT_Panel *p = panel_of();
    zone_add(p);
    an_draw_model();
    for (int g = 0; g < 2; g++) EXPECT_EQ(an_panel_zone(p, g)->draw_request, 1);
    an_redraw_no_title();
    for (int g = 0; g < 2; g++) EXPECT_EQ(an_panel_zone(p, g)->draw_request, 0);
    std::snprintf(model->name, sizeof model->name, "cfg");
    static AnT_Panel *g_p;
    static int seen;
    g_p = p, seen = -1;
    Hux_Hc_Divert_Gfx("x", "y", [] {
        an_redraw_no_title();
        seen = an_panel_zone(g_p, 1)->draw_request;
    }, 0);
    EXPECT_EQ(seen, 1);
    an_redraw();
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "cfg");
}

/* ------------------------------------------------------------------------
** Whether a statistic may join a graph
*/
TEST_F(AnCmd, CompatibilityOfAStatisticWithAGraph) {
    AnT_Vector *seconds = stat_of(at_index({1})), *months = stat_of(at_index({1}));
    months->data.time_units = 1;
    AnT_Vector *enumerated = stat_of(at_index({0}));
    enumerated->data.vector_type = VeC_Type_Enumerated;
    AnT_Panel *p = panel_of();
    AnT_Zone *empty = an_panel_zone(p, 0);
    zone_add(p, {months});
    char why[AnC_Text_Size] = "";
    /* The reference of an empty graph is the panel's first statistic. */
    EXPECT_EQ(an_zone_trace_compatible(empty, seconds, why), 0);
    EXPECT_STREQ(why, "Time units or Enumeration dictionaries are incompatible between graphs.");
    EXPECT_EQ(an_zone_trace_compatible(empty, nullptr, why), 1);
    struct Case {
        int kind;
        int result;
    };
    for (Case c : {Case{0, 1}, {1, 1}, {2, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {10, 0}, {11, 1}}) {
        Panel_Ptr alone(an_panel_create());
        AnT_Zone *z = an_panel_zone(alone.get(), 0);
        z->kind = c.kind;
        why[0] = 0;
        EXPECT_EQ(an_zone_trace_compatible(z, enumerated, why), c.result) << c.kind;
        EXPECT_STREQ(why, c.result ? "" : "Enumerated vectors may not be used in this operation.");
        EXPECT_EQ(an_zone_trace_compatible(z, seconds, nullptr), 1);
    }
    an_dealloc_vector(seconds);
    an_dealloc_vector(enumerated);
}

/* ------------------------------------------------------------------------
** The pick of one statistic
*/
struct Pick_Record {
    std::vector<std::string> calls;
};
Pick_Record g_pick;

void pick_select(AnT_Zone *zone, int index, void *data, int area) {
    g_pick.calls.push_back("select " + std::to_string(zone ? zone->index : -1) + " " +
                           std::to_string(index) + " " + static_cast<const char *>(data) + " " +
                           std::to_string(area));
}
void pick_cancel(void *data, int area) {
    g_pick.calls.push_back(std::string("cancel ") + static_cast<const char *>(data) + " " +
                           std::to_string(area));
}

class AnPick : public AnCmd {
protected:
    AnT_Panel *target = nullptr;
    void SetUp() override {
        AnCmd::SetUp();
        g_pick = {};
        target = shown({100, 100, 500, 400}, {named("delay", "p=1"), named("load"), named("drops")});
        plot_set(an_panel_zone(target, 0));
        AnT_Zone *second = zone_add(target, {named("queue")});
        plot_set(second);
        second->top = 150; /* the plot at (10, 150) to (216, 256) */
        /* The panel the caller is building: one empty graph of kind 0. */
        model->panel_under_construction = an_panel_create();
    }
    void pick_at(int x, int y) {
        ASSERT_EQ(an_panel_trace_pick(const_cast<char *>("data"), -1, pick_select, pick_cancel, "pick"), 1);
        EXPECT_EQ(drv::input_kind(), "locate");
        drv::click(x, y);
    }
};

TEST_F(AnPick, AGraphOfThreeStatisticsOffersWhichTrace) {
    pick_at(150, 150); /* window point (50, 50): the first graph */
    EXPECT_EQ(drv::menu_entries(), (std::vector<std::string>{"delay, p=1", "load", "drops"}));
    EXPECT_TRUE(g_pick.calls.empty());
    ASSERT_TRUE(drv::choose_menu("drops"));
    EXPECT_EQ(g_pick.calls, std::vector<std::string>{"select 0 2 data -1"});
    EXPECT_TRUE(drv::menu_entries().empty());
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(AnPick, AGraphOfOneStatisticIsPickedAtOnce) {
    pick_at(150, 300); /* window point (50, 200): the second graph */
    EXPECT_TRUE(drv::menu_entries().empty());
    EXPECT_EQ(g_pick.calls, std::vector<std::string>{"select 1 0 data -1"});
    EXPECT_EQ(Hux_State_Depth(), 0);
}

/* Every way the pick ends other than a choice calls the cancel procedure,
** once. */
TEST_F(AnPick, EveryOtherEndCancelsOnce) {
    struct Case {
        const char *what;
        int x, y;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"outside every panel", 50, 50, {"no panel selected."}},
        {"between the graphs", 150, 235, {"no graph selected."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g_pick = {};
        drv::forget_seen();
        pick_at(c.x, c.y);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(g_pick.calls, std::vector<std::string>{"cancel data -1"});
        EXPECT_EQ(Hux_State_Depth(), 0);
    }
    /* No panel under construction. */
    g_pick = {};
    drv::forget_seen();
    an_panel_destroy(model->panel_under_construction);
    model->panel_under_construction = nullptr;
    pick_at(150, 150);
    EXPECT_EQ(messages(), std::vector<std::string>{"incorrect zone or panel selected."});
    EXPECT_EQ(g_pick.calls, std::vector<std::string>{"cancel data -1"});
    /* A reference graph that refuses the picked statistic. */
    g_pick = {};
    drv::forget_seen();
    model->panel_under_construction = an_panel_create();
    AnT_Zone *ref = an_panel_zone(model->panel_under_construction, 0);
    ref->kind = AnC_Zone_Pdf;
    Kel_Ll_Append_Tail(ref->vectors, stat_of(at_index({1})));
    an_zone_vector(an_panel_zone(target, 0), 0)->data.vector_type = VeC_Type_Enumerated;
    pick_at(150, 150);
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "Cannot select statistic(s) from this graph for the specified plot. | "
                              "Enumerated vectors may not be used in this operation. | Operation canceled."});
    EXPECT_EQ(g_pick.calls, std::vector<std::string>{"cancel data -1"});
}

TEST_F(AnPick, TheMenuClosesWithThePanelOrTheCallersDialogAndCancelsOnce) {
    pick_at(150, 150);
    ASSERT_EQ(drv::menu_entries().size(), 3u);
    ASSERT_TRUE(drv::close_dialog(target->window));
    EXPECT_TRUE(drv::menu_entries().empty());
    EXPECT_EQ(g_pick.calls, std::vector<std::string>{"cancel data -1"});
    EXPECT_EQ(Hux_State_Depth(), 0);

    /* The caller's dialog, by its area index. */
    g_pick = {};
    target = shown({100, 100, 500, 400}, {named("a"), named("b")});
    plot_set(an_panel_zone(target, 0));
    HuxT_Bbox r = {600, 0, 700, 100};
    HuxT_Dbox *caller = Hux_Dbox_Create("caller", &r, 0, nullptr);
    const int index = Hux_Dbox_Ptr_To_Area_Index(caller);
    ASSERT_EQ(an_panel_trace_pick(const_cast<char *>("data"), index, pick_select, pick_cancel, "pick"), 1);
    drv::click(150, 150);
    ASSERT_EQ(drv::menu_entries().size(), 2u);
    Hux_Dbox_Destroy(caller);
    EXPECT_TRUE(drv::menu_entries().empty());
    EXPECT_EQ(g_pick.calls, std::vector<std::string>{"cancel data " + std::to_string(index)});
    /* Dismissed: once too. */
    g_pick = {};
    pick_at(150, 150);
    ASSERT_TRUE(drv::close_menu());
    EXPECT_EQ(g_pick.calls, std::vector<std::string>{"cancel data -1"});
    ASSERT_TRUE(drv::close_dialog(target->window));
    EXPECT_EQ(g_pick.calls.size(), 1u);
}

/* ------------------------------------------------------------------------
** Zooming
*/
class AnZoom : public AnCmd {
protected:
    AnT_Panel *p = nullptr;
    void SetUp() override {
        AnCmd::SetUp();
        p = shown({0, 0, 400, 400}, {stat_of(at_index({1, 2, 3, 4}))});
        for (int g = 0; g < 3; g++) {
            AnT_Zone *z = g ? zone_add(p, {stat_of(at_index({5, 6, 7, 8}))}) : an_panel_zone(p, 0);
            plot_set(z); /* visible 0..10 both ways, 0.05 and 0.1 a pixel */
            z->top = static_cast<short>(10 + 120 * g);
            z->data_box = {0, 1, 3, 8};
            z->bounds_box = {0, 0, 10, 10};
        }
    }
    AnT_Zone *zone(int g) { return an_panel_zone(p, g); }
    /* A press in the window, then an area of the tool. */
    void zoom_area(int x, int y, int w, int h) {
        ASSERT_TRUE(drv::press_dialog_at(p->window, x, y));
        ASSERT_EQ(drv::input_kind(), "area");
        drv::drag_area(x, y, x + w, y + h);
    }
};

TEST_F(AnZoom, AnAreaOfFourByFourDoesNothingFourByFiveZooms) {
    zoom_area(52, 30, 4, 4);
    EXPECT_EQ(zone(0)->bounds_box.x1, 10);
    EXPECT_EQ(p->x_zoom, 0);
    EXPECT_EQ(Hux_State_Depth(), 0);
    zoom_area(52, 30, 4, 5);
    EXPECT_EQ(p->x_zoom, 1);
    EXPECT_LT(zone(0)->bounds_box.x1, 10);
}

/* The box from the plot area and the visible box, kept within the
** bounds; the other graphs take its horizontal range. */
TEST_F(AnZoom, AllGraphsShareTheNewHorizontalRangeAndTheirFlags) {
    an_model_saved(model);
    zoom_area(52, 23, 40, 50); /* pixels 52..92 across, 23..73 down in the first graph */
    const AnT_Box &b = zone(0)->bounds_box;
    EXPECT_DOUBLE_EQ(b.x0, (52 - 10) * 0.05);
    EXPECT_DOUBLE_EQ(b.x1, (92 - 10) * 0.05);
    EXPECT_DOUBLE_EQ(b.y1, (116 - 23) * 0.1);
    EXPECT_DOUBLE_EQ(b.y0, (116 - 73) * 0.1);
    for (int g = 1; g < 3; g++) {
        EXPECT_EQ(zone(g)->bounds_box.x0, b.x0);
        EXPECT_EQ(zone(g)->bounds_box.x1, b.x1);
        EXPECT_EQ(zone(g)->bounds_box.y1, 10); /* its own vertical range */
        EXPECT_EQ(zone(g)->zoomed, 1);     /* narrowed horizontally */
    }
    EXPECT_EQ(p->x_zoom, 1);
    EXPECT_EQ(model->saved, 0);
    EXPECT_EQ(an_list_count(model->changed_panels), 1);
}

TEST_F(AnZoom, ABoxWithinAThousandthOfTheDataLeavesTheFlagClear) {
    struct Case {
        AnT_Box box;
        int zoomed;
    };
    /* Data box 0..3 by 1..8: a thousandth is 0.003 and 0.007. */
    const Case cases[] = {
        {{0.0029, 1.0069, 2.9971, 7.9931}, 0},
        {{0.0031, 1, 3, 8}, 1},
        {{0, 1.0071, 3, 8}, 1},
        {{0, 1, 2.9969, 8}, 1},
        {{0, 1, 3, 7.9929}, 1},
        {{-1, 0, 4, 9}, 0},
    };
    /* The rule of the zoom itself: the window's drawing, which rounds the
    ** range to axis marks, is kept out. */
    Hux_Dbox_Action_Set(p->window, 4, [](HuxT_Dbox *, HuxT_Dbox_Event_Record *) { return 0; });
    for (const Case &c : cases) {
        an_zone_zoom_set(zone(0), c.box);
        EXPECT_EQ(zone(0)->zoomed, c.zoomed) << c.box.x0 << " " << c.box.y0 << " " << c.box.x1 << " " << c.box.y1;
    }
}

/* A box narrower than the spacing of the entries is widened to it, from
** entries that exist, within the data. */
TEST_F(AnZoom, TheMinimumWidthIsTheSpacingOfTheEntries) {
    struct Case {
        std::vector<double> x; /* the first statistic's abscissae */
        double data_x1;
        double x0, x1;
        double want_x0, want_x1;
    };
    const Case cases[] = {
        {{0, 1, 2, 3}, 3, 1.2, 1.3, 1.2, 2.2},
        {{0, 1, 2, 3}, 3.5, 3.2, 3.3, 2.5, 3.5},     /* none at or past 3.2 */
        {{0, 1, 2, 3}, 3, 2.8, 2.9, 2, 3},           /* the last entry: the one before it */
        {{0, 1, 3, 4}, 4, 0.5, 0.6, 0.5, 1.5},       /* from 1 to 3, or from 0 to 1: 1 */
        {{0, 1, 3, 7}, 7, 1, 1.5, 1, 2},             /* on the entry at 1: its gaps 1 and 2 */
        {{0, 4, 6, 7}, 7, 4, 4.5, 4, 6},             /* on the entry at 4: its gaps 4 and 2 */
        {{0, 1, 2, 3}, 3, 1.2, 2.5, 1.2, 2.5},       /* wide enough */
        {{5}, 5, 5, 5, 5, 5},                        /* one entry: no widening */
    };
    for (const Case &c : cases) {
        std::vector<double> y(c.x.size(), 1);
        AnT_Vector *v = an_zone_vector(zone(0), 0);
        fill(&v->data, Pts{c.x, y});
        zone(0)->data_box.x1 = c.data_x1;
        zone(0)->bounds_box = {0, 0, 10, 10};
        an_zone_zoom_set(zone(0), {c.x0, 0, c.x1, 1});
        EXPECT_DOUBLE_EQ(zone(0)->bounds_box.x0, c.want_x0) << c.x0;
        EXPECT_DOUBLE_EQ(zone(0)->bounds_box.x1, c.want_x1) << c.x0;
    }
    /* A graph without statistics is left alone. */
    AnT_Zone *none = zone_add(p);
    none->bounds_box = {0, 0, 10, 10};
    an_zone_zoom_set(none, {1, 1, 2, 2});
    EXPECT_EQ(none->bounds_box.x1, 10);
}

/* Keys 0 and 1 scroll by twice the first graph's tick step while its
** visible range is inside the panel's bounds; 34 and 33 zoom out and in. */
TEST_F(AnZoom, KeysScrollAndZoomHorizontally) {
    p->x_min = 0, p->x_max = 20;
    AnT_Zone *z = zone(0);
    struct Case {
        int key;
        AnT_Box visible; /* the first graph's, as last drawn */
        AnT_Box bounds;
        double want_x0, want_x1;
        int zoom_handled;
    };
    const Case cases[] = {
        {0, {0, 0, 10, 10}, {0, 0, 10, 10}, 0, 10, 0},    /* at the lower bound: nothing */
        {0, {4, 0, 14, 10}, {4, 0, 14, 10}, 0, 10, 0},    /* back by 2 x 2 */
        {1, {4, 0, 14, 10}, {4, 0, 14, 10}, 8, 18, 0},
        {1, {10, 0, 20, 10}, {10, 0, 20, 10}, 10, 20, 0}, /* at the upper bound */
        {34, {4, 0, 12, 10}, {4, 0, 12, 10}, 3, 13, 1},   /* out by a quarter, half each side */
        {34, {0, 0, 20, 10}, {0, 0, 20, 10}, 0, 20, 1},   /* the whole range already */
        {33, {4, 0, 12, 10}, {4, 0, 12, 10}, 5, 11, 1},
        {7, {4, 0, 12, 10}, {4, 0, 12, 10}, 4, 12, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " from " + std::to_string(c.bounds.x0));
        for (int g = 0; g < 3; g++) zone(g)->bounds_box = c.bounds;
        z->visible_box = c.visible;
        z->x_tick = 2;
        /* The window keeps the layout: the refresh is the key's own. */
        Hux_Dbox_Action_Set(p->window, 4, [](HuxT_Dbox *, HuxT_Dbox_Event_Record *) { return 0; });
        ASSERT_TRUE(drv::key_dialog(p->window, c.key));
        for (int g = 0; g < 3; g++) {
            EXPECT_DOUBLE_EQ(zone(g)->bounds_box.x0, c.want_x0) << g;
            EXPECT_DOUBLE_EQ(zone(g)->bounds_box.x1, c.want_x1) << g;
        }
        EXPECT_EQ(Hux_Dbox_Zoom_Handled_Get(), c.zoom_handled);
    }
    /* Scrolling records nothing; zooming records the change. */
    an_model_saved(model);
    p->x_zoom = 0;
    z->visible_box = {4, 0, 14, 10};
    drv::key_dialog(p->window, 0);
    EXPECT_EQ(model->saved, 1);
    EXPECT_EQ(p->x_zoom, 0);
    drv::key_dialog(p->window, 33);
    EXPECT_EQ(model->saved, 0);
    EXPECT_EQ(p->x_zoom, 1);
}

/* ------------------------------------------------------------------------
** Hit tests
*/
TEST_F(AnCmd, HitTestsOfTheGraphs) {
    AnT_Panel *p = panel_of({stat_of(at_index({1}))});
    AnT_Zone *a = an_panel_zone(p, 0), *b = zone_add(p);
    a->left = b->left = 10;
    a->width = b->width = 100;
    a->top = 10, a->height = 50;   /* 10 to 60 */
    b->top = 80, b->height = 50;   /* 80 to 130 */
    struct Case {
        short x, y;
        AnT_Zone *zone;
        int index;
    };
    const Case cases[] = {
        {10, 10, a, 0}, {110, 60, a, 1}, {9, 30, nullptr, 1}, {111, 30, nullptr, 1},
        {50, 61, nullptr, 1}, {50, 70, nullptr, 1}, {50, 80, b, 1}, {50, 130, b, 2}, {50, 131, nullptr, 2},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(an_panel_zone_pt_find(p, {c.x, c.y}), c.zone) << c.x << "," << c.y;
        EXPECT_EQ(an_panel_new_zone_index_pt_find(p, {c.x, c.y}), c.index) << c.x << "," << c.y;
    }
    EXPECT_EQ(an_panel_new_zone_index_pt_find(p, {50, 5}), 0);
    /* The rectangle's tallest meeting: the first of equals. */
    EXPECT_EQ(an_panel_zone_rect_find(p, {20, 50, 10, 40}), a); /* 10 of each: the first */
    EXPECT_EQ(an_panel_zone_rect_find(p, {20, 40, 10, 50}), a); /* 20 of a, 10 of b */
    EXPECT_EQ(an_panel_zone_rect_find(p, {20, 55, 10, 40}), b); /* 5 of a, 15 of b */
    EXPECT_EQ(an_panel_zone_rect_find(p, {200, 55, 10, 40}), nullptr);
    EXPECT_EQ(an_panel_zone_is_enum(nullptr), 0);
    EXPECT_EQ(an_panel_zone_is_enum(b), 0);
    EXPECT_EQ(an_panel_zone_dict_get(b), nullptr);
    EXPECT_EQ(an_panel_zone_is_enum(a), 0);
    an_zone_vector(a, 0)->data.vector_type = VeC_Type_Enumerated;
    EXPECT_EQ(an_panel_zone_is_enum(a), 1);
    EXPECT_EQ(an_panel_zone_dict_get(a), nullptr); /* none loaded */
}

/* ------------------------------------------------------------------------
** Thresholds and tooltips
*/
class AnTooltip : public AnCmd {
protected:
    AnT_Panel *p = nullptr;
    AnT_Zone *z = nullptr;
    void SetUp() override {
        AnCmd::SetUp();
        p = panel_of();
        open(p, 300, 200); /* at (0, 0): tool and window points agree */
        z = an_panel_zone(p, 0);
        plot_set(z); /* value (x, y) at pixel (12 + 20 x, 113 - 10 y) */
        p->axis_mode = 3;
    }
    AnT_Vector *threshold(double value) {
        AnT_Vector *v = stat_of(at_index({}));
        v->data.thresh_kind = VeC_Thresh_Greater;
        v->data.thresh_value = value;
        Kel_Ll_Append_Tail(z->vectors, v);
        return v;
    }
    std::vector<std::string> hover(int x, int y) {
        EXPECT_TRUE(drv::hover_dialog(p->window, x, y));
        return drv::tooltip_lines();
    }
};

TEST_F(AnTooltip, TheNearestThresholdWithinThreePixelsOfTheRow) {
    struct Case {
        std::vector<double> thresholds; /* rows 113 - 10 t */
        short pointer_y;
        double result;
    };
    const Case cases[] = {
        {{5, 5.1}, 61, 5.1},      /* 2 and 1 pixels: the second */
        {{5, 5.2}, 62, 5},        /* the same distance: the first */
        {{5.1, 5}, 62, 5.1},      /* on the row: at once */
        {{5}, 66, 5},             /* 3 pixels: still near */
        {{5}, 67, 2e100},         /* 4: not */
        {{1e100}, 0, 2e100},      /* a row past 16 bits is no candidate */
        {{-4000, 5}, 63, 5},
    };
    for (const Case &c : cases) {
        for (int i = 0; i < an_list_count(z->vectors); i++) an_dealloc_vector(an_zone_vector(z, i));
        Kel_Ll_Clear(z->vectors);
        for (double t : c.thresholds) threshold(t);
        EXPECT_EQ(an_mouse_threshold_find(z, {50, c.pointer_y}), c.result) << c.pointer_y;
    }
    EXPECT_EQ(an_mouse_threshold_find(nullptr, {0, 0}), 2e100);
}

TEST_F(AnTooltip, TheValueLineTheThresholdAndTheNearestPoint) {
    /* At pixel (52, 63): X 2, Y 5. */
    EXPECT_EQ(hover(52, 63), (std::vector<std::string>{"Y: 5.000000", "X: 2"}));
    threshold(5.1);
    Kel_Ll_Append_Tail(z->vectors, stat_of(Pts{{1, 3}, {4, 9}}));
    EXPECT_EQ(hover(52, 63),
              (std::vector<std::string>{"Y: 5.000000", "X: 2", "Threshold:", "Y: 5.100000", "Nearest Point:",
                                        "Y: 4.000000", "X: 1"}));
    /* Between the graphs (outside the plot area): nothing. */
    EXPECT_TRUE(hover(250, 150).empty());
    EXPECT_EQ(drv::log().back().rfind("tooltip: Y: 5.000000 | X: 2", 0), 0u);
}

TEST_F(AnTooltip, SpecialValuesAndBars) {
    /* An infinite value in a line style shows only while no ordinary point
    ** was taken; statistics are visited from the last. */
    AnT_Vector *infinite = stat_of(Pts{{2}, {1e100}});
    Kel_Ll_Append_Tail(z->vectors, infinite);
    EXPECT_EQ(hover(52, 63), (std::vector<std::string>{"Y: 5.000000", "X: 2", "Nearest Point:", "Y: infinity",
                                                       "X: 2"}));
    Kel_Ll_Append_Tail(z->vectors, stat_of(Pts{{1}, {4}}));
    EXPECT_EQ(hover(52, 63).back(), "X: 1");
    /* A bar that holds the pointer wins over a point found before it. */
    AnT_Vector *bar = stat_of(Pts{{0, 3, 6}, {8, 2, EOD}});
    bar->draw_style = AnC_Style_Bar;
    Kel_Ll_Append_Tail(z->vectors, bar); /* last: visited first */
    EXPECT_EQ(hover(52, 63), (std::vector<std::string>{"Y: 5.000000", "X: 2", "Nearest Point:", "Y: 4.000000",
                                                       "X: 1"}));
    Kel_Ll_Insert_Position(z->vectors, Kel_Ll_Position_N(z->vectors, 2), 0);
    Kel_Ll_Delete_Position(z->vectors, 3); /* the bar first: visited last */
    EXPECT_EQ(hover(52, 63), (std::vector<std::string>{"Y: 5.000000", "X: 2", "Bar:", "Y: 8.000000", "X: 0"}));
    /* A special time gives no "X:" line. */
    char text[AnC_Text_Size];
    an_dbox_tooltip_ord_abs_format(z, -2e100, 4e100, text);
    EXPECT_STREQ(text, "Y: -infinity");
    an_dbox_tooltip_ord_abs_format(z, 3 * 1e100, 1e100, text);
    EXPECT_STREQ(text, "Y: undefined");
}

TEST_F(AnTooltip, StatisticsOfMoreThanTenThousandValuesAreLeftOut) {
    for (int n : {10000, 10001}) {
        std::vector<double> y(size_t(n), 4);
        for (int i = 0; i < an_list_count(z->vectors); i++) an_dealloc_vector(an_zone_vector(z, i));
        Kel_Ll_Clear(z->vectors);
        Kel_Ll_Append_Tail(z->vectors, stat_of(at_index(y)));
        EXPECT_EQ(hover(52, 63).size(), n > 10000 ? 2u : 5u) << n;
    }
}

} // namespace
