/*
** Graphs added to a panel and panels merged into one: the room made by
** shrinking, the too-small refusal, renumbering with the retitled Graph
** Operations dialogs, incompatible graphs and statistics dropped, the
** remaining source graphs placed after the last one filled.  Grouping of
** points: the methods on each axis, the points that never join, the
** displayed range, re-ordering, and the refusals of the command.
*/
#include "an_panel_fixture.h"

namespace {

using namespace antest;

// Tests of this fixture build a panel with known graph heights, call one operation on it, and read
// the result back as plain vectors, so that a whole layout or numbering is compared in a single
// expectation. Whether an operation recorded its panel as changed is asked of the model's
// changed_panels list, which outlives the call. AnGroup, further down, builds on this class and
// adds one laid out graph with one statistic.
class AnPanelOps : public Quiet_Panel_Fixture {
protected:
    /* A panel of graphs of those heights, each holding one statistic. */
    AnT_Panel *panel_of_heights(std::vector<int> heights) {
        // The panel comes with its first graph, so heights[0] is set on that one and zone_add is
        // called for the second height onwards. The list of heights must therefore hold at least
        // one value.
        AnT_Panel *p = panel_of({stat_of(at_index({1, 2}))});
        an_panel_zone(p, 0)->height = heights[0];
        for (size_t i = 1; i < heights.size(); i++) zone_add(p, {stat_of(at_index({3, 4}))})->height = heights[i];
        return p;
    }
    static std::vector<int> heights(const AnT_Panel *p) {
        std::vector<int> out;
        for (int i = 0; i < an_list_count(p->zones); i++) out.push_back(an_panel_zone(p, i)->height);
        return out;
    }
    // These are the numbers stored in the graphs, not their positions in the list, so a gap in the
    // numbering shows: after a dropped graph the result can be 0, 1, 3.
    static std::vector<int> indices(const AnT_Panel *p) {
        std::vector<int> out;
        for (int i = 0; i < an_list_count(p->zones); i++) out.push_back(an_panel_zone(p, i)->index);
        return out;
    }
    // A position of 0 counts as found, so the comparison must be with 0 and not a test for a
    // nonzero value.
    bool changed(AnT_Panel *p) const { return Kel_Ll_Position_Of(model->changed_panels, p) >= 0; }
};

// The room for new graphs comes out of the old total height. A refusal has to leave both the
// heights and the list of changed panels as they were, while an insertion records the panel and
// puts out no message.
TEST_F(AnPanelOps, NewGraphsTakeTheRoomTheOthersGiveUp) {
    struct Case {
        const char *what;
        std::vector<int> before;
        // These go straight into the call. A height of -1 asks for the default, the old total
        // divided by the new number of graphs (100 / 4 = 25 in the row of carried fractions);
        // despite set to 1 inserts even where the room is too small.
        int position, count, height, despite;
        int result;
        std::vector<int> after;
    };
    // The sums take 12 off the old total for each old graph and the height plus 4 for each new
    // one; what is left is shared by old height, and each old graph gets its 12 back. For the
    // height raised to 12: 300 - 12 - 16 = 272, and 272 + 12 = 284. With 31: 31 - 12 - 19 = 0, so
    // the old graph keeps 12 and the insertion still goes through.
    const Case cases[] = {
        /* 200 / 3 = 66; free 200 - 24 - 70 = 106: 53 + 12 each. */
        {"one of the default height below two", {100, 100}, 2, 1, -1, 0, 1, {65, 65, 66}},
        {"one of the default height on top", {100, 100}, 0, 1, -1, 0, 1, {66, 65, 65}},
        /* Free 300 - 12 - 2 x 24 = 240 shared by one. */
        {"two of a given height", {300}, 1, 2, 20, 0, 1, {252, 20, 20}},
        {"a height below the minimum is raised", {300}, 1, 1, 5, 0, 1, {284, 12}},
        /* Free 100 - 36 - 29 = 35: 27.75 each for the first two, whose
        ** fractions carried make the second 28; 15.5 for the third. */
        {"carried fractions", {45, 45, 10}, 3, 1, -1, 0, 1, {27, 28, 15, 25}},
        /* New height 15; free 30 - 12 - 19 = -1. */
        {"too small", {30}, 1, 1, -1, 0, -1, {30}},
        {"too small, inserted all the same", {30}, 1, 1, -1, 1, 1, {11, 15}},
        {"just room", {31}, 1, 1, 15, 0, 1, {12, 15}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One model serves all the rows, so the messages and the record of changes are put back
        // before the next panel is built; otherwise the outcome of one row could be taken for that
        // of the next.
        drv::forget_seen();
        an_model_saved(model);
        AnT_Panel *p = panel_of_heights(c.before);
        // No list is handed over here, so the operation makes count new graphs itself.
        EXPECT_EQ(an_panelops_add_zones(p, c.position, c.count, nullptr, c.height, c.despite), c.result);
        EXPECT_EQ(heights(p), c.after);
        EXPECT_EQ(changed(p), c.result == 1);
        EXPECT_EQ(messages(), c.result == 1 ? std::vector<std::string>{}
                                            : std::vector<std::string>{"Panel dialog box is too small to contain new graphs."});
    }
}

// A height of -1 marks a graph that has not been laid out. Such heights give no room to share, so
// the old graphs and the new one all come out at 12.
TEST_F(AnPanelOps, GraphsNeverLaidOutGetTheGapEach) {
    AnT_Panel *p = panel_of_heights({-1, -1});
    // The last argument is 1 because a total of -2 cannot pass the check of the room.
    ASSERT_EQ(an_panelops_add_zones(p, 2, 1, nullptr, -1, 1), 1);
    EXPECT_EQ(heights(p), (std::vector<int>{12, 12, 12}));
}

// The two empty requests are answered differently: a count of 0 without a list is refused with -1,
// while an empty list succeeds with 1 although nothing is inserted. Neither may touch the heights
// or record a change.
TEST_F(AnPanelOps, NothingToAddOrNoListRefusesOrChangesNothing) {
    AnT_Panel *p = panel_of_heights({100});
    EXPECT_EQ(an_panelops_add_zones(p, 0, 0, nullptr, -1, 1), -1);
    // The empty list still belongs to the test after the call and is destroyed here.
    KelT_Ll_Desc *none = Kel_Ll_Create();
    EXPECT_EQ(an_panelops_add_zones(p, 0, 0, none, -1, 1), 1);
    Kel_Ll_Destroy(none);
    EXPECT_EQ(heights(p), std::vector<int>{100});
    EXPECT_FALSE(changed(p));
}

// Inserting at position 0 moves both old graphs one place on. The dialog titles count from 1, so
// the graph now at index 1 must read "Graph #2" and the one at index 2 "Graph #3".
TEST_F(AnPanelOps, TheGraphsAfterTheInsertAreRenumberedAndTheirDialogsRetitled) {
    AnT_Panel *p = panel_of_heights({100, 100});
    AnT_Zone *first = an_panel_zone(p, 0), *second = an_panel_zone(p, 1);
    HuxT_Bbox at{0, 0, 100, 100};
    first->graph_dbox = Hux_Dbox_Create("Graph #1", &at, 0, nullptr);
    second->graph_dbox = Hux_Dbox_Create("Graph #2", &at, 0, nullptr);
    // The horizontal extent 5 to 50 differs from what a graph has at creation, so finding it in
    // the added graph's boxes below proves that it was taken over from the panel.
    first->bounds_box = {5, 0, 50, 1};
    ASSERT_EQ(an_panelops_add_zones(p, 0, 1, nullptr, -1, 0), 1);
    EXPECT_EQ(indices(p), (std::vector<int>{0, 1, 2}));
    EXPECT_STREQ(Hux_Dbox_Title_Get(first->graph_dbox), "Graph #2");
    EXPECT_STREQ(Hux_Dbox_Title_Get(second->graph_dbox), "Graph #3");
    AnT_Zone *added = an_panel_zone(p, 0);
    EXPECT_EQ(added->panel, p);
    EXPECT_EQ(added->data_box.x0, 5);
    EXPECT_EQ(added->bounds_box.x1, 50);
    // The test made these dialogs, so it destroys them, and it clears the pointers so that the
    // later release of the panel does not meet dialogs that are gone.
    Hux_Dbox_Destroy(first->graph_dbox);
    Hux_Dbox_Destroy(second->graph_dbox);
    first->graph_dbox = second->graph_dbox = nullptr;
}

/* A deleted graph's height goes to the graph taking its place (the one
** before it when it was the last); the later graphs are renumbered and
** retitled, its own dialog closes; the only graph stays. */
TEST_F(AnPanelOps, ADeletedGraphLeavesItsRoomAndItsNumberToTheOthers) {
    AnT_Panel *p = panel_of_heights({100, 50, 30});
    HuxT_Bbox at{0, 0, 100, 100};
    an_panel_zone(p, 1)->graph_dbox = Hux_Dbox_Create("Graph #2", &at, 0, nullptr);
    AnT_Zone *third = an_panel_zone(p, 2);
    third->graph_dbox = Hux_Dbox_Create("Graph #3", &at, 0, nullptr);
    // The second argument decides whether the deletion is recorded: with 1 the panel is found
    // among the changed ones below, with 0, in the next deletion, it is not.
    an_zoneops_zone_delete(an_panel_zone(p, 1), 1);
    EXPECT_EQ(indices(p), (std::vector<int>{0, 1}));
    EXPECT_EQ(heights(p), (std::vector<int>{100, 30 + 50 + 12}));
    // The graph itself moves up and is not replaced by a copy, so the pointer taken before the
    // deletion still stands for it.
    EXPECT_EQ(an_panel_zone(p, 1), third);
    EXPECT_STREQ(Hux_Dbox_Title_Get(third->graph_dbox), "Graph #2");
    EXPECT_EQ(hux::driver::dialog("Graph #3"), nullptr);
    EXPECT_TRUE(changed(p));
    // The first deletion has put the panel on this list. It is emptied so that the check after the
    // next deletion sees what that deletion alone does.
    Kel_Ll_Clear(model->changed_panels);
    // The dialog goes first and its pointer is cleared, so the deletion that follows finds none on
    // this graph.
    Hux_Dbox_Destroy(third->graph_dbox);
    third->graph_dbox = nullptr;
    // This graph is the last, so its height goes to the one before it: 100 + 92 + 12 = 204.
    an_zoneops_zone_delete(third, 0);
    EXPECT_EQ(heights(p), (std::vector<int>{100 + 92 + 12}));
    EXPECT_FALSE(changed(p));
    // With one graph left the request does nothing: the graph stays, and so does the statistic in
    // it.
    an_zoneops_zone_delete(an_panel_zone(p, 0), 1);
    EXPECT_EQ(an_list_count(p->zones), 1);
    EXPECT_EQ(an_list_count(an_panel_zone(p, 0)->vectors), 1);
}

TEST_F(AnPanelOps, GraphsGivenStandInTheirOrderAndTheIncompatibleAreDropped) {
    AnT_Panel *p = panel_of_heights({200});
    AnT_Panel *from = an_panel_create();
    AnT_Vector *months = stat_of(at_index({1}), "months");
    // The time unit is what sets this statistic apart from those of the other graphs, and it makes
    // its graph incompatible with the panel.
    months->data.time_units = 1;
    Kel_Ll_Append_Tail(an_panel_zone(from, 0)->vectors, stat_of(at_index({1}), "a"));
    zone_add(from, {months});
    zone_add(from, {stat_of(at_index({1}), "c")});
    // The count of 0 plays no part when a list is given; the list says what to insert. It is empty
    // afterwards, since the graphs that fit have moved into p and the incompatible one is dropped.
    ASSERT_EQ(an_panelops_add_zones(p, 1, 0, from->zones, -1, 1), 1);
    EXPECT_EQ(an_list_count(from->zones), 0);
    ASSERT_EQ(an_list_count(p->zones), 3);
    EXPECT_STREQ(an_zone_vector(an_panel_zone(p, 1), 0)->full_name, "a");
    EXPECT_STREQ(an_zone_vector(an_panel_zone(p, 2), 0)->full_name, "c");
    /* The dropped graph's index is skipped. */
    EXPECT_EQ(indices(p), (std::vector<int>{0, 1, 3}));
    // Only the graphs were taken out of the source panel; the panel itself is still the test's to
    // destroy.
    an_panel_destroy(from);
}

/* ------------------------------------------------------------------------
** Merging
*/
TEST_F(AnPanelOps, AMergeAtTheLastGraphFillsItAndInsertsTheRest) {
    AnT_Panel *target = panel_of_heights({100, 100});
    AnT_Panel *source = an_panel_create();
    // Four values lie at x from 0 to 3, beyond the two of the target, so the merge has to widen
    // the bounds of the graph it fills.
    Kel_Ll_Append_Tail(an_panel_zone(source, 0)->vectors, stat_of(at_index({5, 6, 7, 8}), "s1"));
    zone_add(source, {stat_of(at_index({1}), "s2")});
    zone_add(source, {stat_of(at_index({1}), "s3")});
    AnT_Zone *last = an_panel_zone(target, 1);
    // A fixed vertical range is set so that the check below can see the merge clear it.
    last->y_range_set = 1;
    // With a graph of the target panel given, the index of 0 has no effect: s2 and s3 land behind
    // that graph and not at the top.
    an_panel_merge(source, target, last, 0);
    ASSERT_EQ(an_list_count(target->zones), 4);
    ASSERT_EQ(an_list_count(last->vectors), 2);
    AnT_Vector *moved = an_zone_vector(last, 1);
    EXPECT_STREQ(moved->full_name, "s1");
    // The moved statistic came without a colour set by the test, so the merge has to give it one.
    EXPECT_NE(moved->color, 0);
    EXPECT_EQ(last->y_range_set, 0);
    /* The panel's bounds reach the new data: 0 to 3. */
    EXPECT_EQ(last->bounds_box.x0, target->x_min);
    EXPECT_EQ(last->bounds_box.x1, 3);
    EXPECT_STREQ(an_zone_vector(an_panel_zone(target, 2), 0)->full_name, "s2");
    EXPECT_STREQ(an_zone_vector(an_panel_zone(target, 3), 0)->full_name, "s3");
}

TEST_F(AnPanelOps, AMergeDropsWhatTheTargetGraphRefuses) {
    AnT_Panel *target = panel_of_heights({100});
    AnT_Zone *into = an_panel_zone(target, 0);
    into->kind = AnC_Zone_Pdf;
    AnT_Panel *source = an_panel_create();
    AnT_Vector *enumerated = stat_of(at_index({0}), "e");
    enumerated->data.vector_type = VeC_Type_Enumerated;
    AnT_Vector *months = stat_of(at_index({1}), "m");
    months->data.time_units = 1;
    // The statistic that is kept comes last, so the merge has to carry on past two dropped ones to
    // reach it.
    for (AnT_Vector *v : {enumerated, months, stat_of(at_index({2}), "kept")})
        Kel_Ll_Append_Tail(an_panel_zone(source, 0)->vectors, v);
    drv::forget_seen();
    an_panel_merge(source, target, into, 0);
    ASSERT_EQ(an_list_count(into->vectors), 2);
    EXPECT_STREQ(an_zone_vector(into, 1)->full_name, "kept");
    // Statistics that do not fit are left out without telling the user.
    EXPECT_TRUE(messages().empty());
}

TEST_F(AnPanelOps, AMergeWithoutATargetGraphInsertsAtTheIndex) {
    struct Case {
        const char *what;
        // True passes a graph that belongs to another panel. It cannot be filled, and the new
        // graph then goes to the end whatever the index says.
        bool foreign_target;
        int index;
        std::vector<std::string> firsts;
    };
    const Case cases[] = {
        {"no target graph, at the top", false, 0, {"new", "t1", "t2"}},
        {"no target graph, between", false, 1, {"t1", "new", "t2"}},
        {"a graph of another panel: at the end", true, 0, {"t1", "t2", "new"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AnT_Panel *target = panel_of({stat_of(at_index({1}), "t1")});
        // Both graphs get a real height so that the insertion has room to take: a third graph of
        // the default height needs 200 / 3 = 66.
        an_panel_zone(target, 0)->height = 100;
        zone_add(target, {stat_of(at_index({1}), "t2")})->height = 100;
        // This panel exists only to lend its graph as the foreign target. The smart pointer
        // releases it at the end of the row, after the merge has run.
        Panel_Ptr other(an_panel_create());
        AnT_Panel *source = an_panel_create();
        Kel_Ll_Append_Tail(an_panel_zone(source, 0)->vectors, stat_of(at_index({1}), "new"));
        an_panel_merge(source, target, c.foreign_target ? an_panel_zone(other.get(), 0) : nullptr, c.index);
        std::vector<std::string> firsts;
        for (int g = 0; g < an_list_count(target->zones); g++)
            firsts.push_back(an_zone_vector(an_panel_zone(target, g), 0)->full_name);
        EXPECT_EQ(firsts, c.firsts);
    }
}

/* ------------------------------------------------------------------------
** Grouping of points
*/
class AnGroup : public AnPanelOps {
protected:
    // Both pointers are set by make and stand for the graph and statistic of the latest call; a
    // test that runs make in a loop must not keep older ones.
    AnT_Zone *zone = nullptr;
    AnT_Vector *stat = nullptr;
    /* (1, 5), (2, 7), (3, 9) and others in a graph laid out so that a
    ** value (x, y) lies at pixel (10 + 20x, 116 - 10y) of the window. */
    void make(const Pts &pts) {
        stat = stat_of(pts);
        // The displayed range is opened to all entries, since grouping skips points outside
        // first_index to last_index. A test that wants a narrower range sets it after make.
        stat->first_index = 0;
        stat->last_index = stat->data.length - 1;
        AnT_Panel *p = panel_of({stat});
        zone = an_panel_zone(p, 0);
        plot_set(zone);
    }
    /* The pixels covering x from x0 to x1 and y from y0 to y1. */
    static HuxT_Rect area(double x0, double x1, double y0, double y1) {
        // Pixels count downwards, so the top edge comes from the larger value y1. For area(0.5,
        // 3.5, 4, 10): left 10 + 10 = 20, top 116 - 100 = 16, width 60 and height 60; the point
        // (1, 5) at pixel (30, 66) lies inside.
        return {static_cast<short>(10 + 20 * x0), static_cast<short>(116 - 10 * y1),
                static_cast<short>(20 * (x1 - x0)), static_cast<short>(10 * (y1 - y0))};
    }
};

TEST_F(AnGroup, EachMethodOnEachAxis) {
    struct Case {
        const char *what;
        // The method is 0 for minimum, 1 for maximum and 2 for mean. The axis is a sum of 1 for
        // horizontal and 2 for vertical, so 3 moves the points both ways.
        int method, axis;
        Pts after;
    };
    const Case cases[] = {
        {"mean, both", 2, 3, {{2, 2, 2}, {7, 7, 7}}},
        {"minimum, vertical only", 0, 2, {{1, 2, 3}, {5, 5, 5}}},
        {"maximum, horizontal only", 1, 1, {{3, 3, 3}, {5, 7, 9}}},
        {"maximum, vertical only", 1, 2, {{1, 2, 3}, {9, 9, 9}}},
        {"maximum, both", 1, 3, {{3, 3, 3}, {9, 9, 9}}},
        {"minimum, both", 0, 3, {{1, 1, 1}, {5, 5, 5}}},
        {"an unknown method", 3, 3, {{1, 2, 3}, {5, 7, 9}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Grouping overwrites the points in place, so each row starts from a new statistic.
        make({{1, 2, 3}, {5, 7, 9}});
        HuxT_Rect r = area(0.5, 3.5, 4, 10);
        an_vector_group_points(zone, stat, &r, c.method, c.axis);
        EXPECT_EQ(points(&stat->data), c.after);
    }
}

TEST_F(AnGroup, PointsThatNeverJoin) {
    struct Case {
        const char *what;
        Pts before;
        // These replace the displayed range that make has opened, both ends included.
        int first, last;
        HuxT_Rect rect;
        Pts after;
    };
    // All rows take the mean on both axes. With the range 0 to 1 the first two points join at ((1
    // + 2) / 2, (5 + 7) / 2) = (1.5, 6) and the third stays. An undefined value does not count in
    // the mean either: (5 + 9) / 2 = 7.
    const Case cases[] = {
        {"undefined values stay", {{1, 2, 3}, {5, UNDEF, 9}}, 0, 2, area(0.5, 3.5, 4, 10),
         {{2, 2, 2}, {7, UNDEF, 7}}},
        {"outside the displayed range", {{1, 2, 3}, {5, 7, 9}}, 0, 1, area(0.5, 3.5, 4, 10),
         {{1.5, 1.5, 3}, {6, 6, 9}}},
        {"outside the area", {{1, 2, 3}, {5, 7, 9}}, 0, 2, area(1.5, 3.5, 6, 10),
         {{1, 2.5, 2.5}, {5, 8, 8}}},
        {"an empty group changes nothing", {{1, 2, 3}, {5, 7, 9}}, 0, 2, area(5, 6, 0, 1),
         {{1, 2, 3}, {5, 7, 9}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        make(c.before);
        stat->first_index = c.first;
        stat->last_index = c.last;
        // The call takes a pointer to a rectangle that is not const, so it gets a copy of the
        // row's.
        HuxT_Rect r = c.rect;
        an_vector_group_points(zone, stat, &r, 2, 3);
        EXPECT_EQ(points(&stat->data), c.after);
    }
}

TEST_F(AnGroup, UniformAbscissaeBecomeExplicitAndTheEntriesAreOrderedAgain) {
    make({{0, 1, 2, 3}, {1, 2, 3, 4}});
    // The entries made with explicit abscissae are dropped and allocated anew without them. From
    // here on the abscissae follow from start and step, 0 + 1 x i, and give the same four points
    // as before.
    Ve_Free(&stat->data);
    Ve_Alloc_Entries(&stat->data, 4);
    stat->data.start = 0;
    stat->data.step = 1;
    for (int i = 0; i < 4; i++) stat->data.ordinates[i] = i + 1;
    // Marked as computed so that the reset is visible: intervals worked out from the old points do
    // not hold for the moved ones.
    stat->ci_computed = 1;
    /* The points at 1 and 2 go to 3: after the one at 3. */
    HuxT_Rect r = area(0.5, 3.5, 1.5, 4.5);
    // Maximum on the horizontal axis only. The points at 1, 2 and 3 lie in the area and all get 3,
    // while the ordinates stay. Uneven steps such as 0, 3, 3, 3 cannot be told by start and step,
    // hence the explicit array checked next.
    an_vector_group_points(zone, stat, &r, 1, 1);
    ASSERT_NE(stat->data.abscissae, nullptr);
    EXPECT_EQ(stat->ci_computed, 0);
    EXPECT_EQ(points(&stat->data), (Pts{{0, 3, 3, 3}, {1, 2, 3, 4}}));
    EXPECT_EQ(zone->panel->x_max, 3);
}

TEST_F(AnGroup, TheCommandRefusesGraphsOfIntervalsAndOfEnumeratedStatistics) {
    struct Case {
        const char *what;
        bool ci, enumerated;
        // By the mapping of make, (150, 146) is pixel (50, 46) of the window, the point (2, 7).
        // The position (105, 103) is pixel (5, 3): within the window but left of the plot, which
        // begins at pixel 10.
        int x, y; /* in the tool area; the window lies at (100, 100) */
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"intervals", true, false, 150, 146, {"Cannot group points in | graphs displaying confidence | intervals."}},
        {"enumerated", false, true, 150, 146, {"Cannot group points in graphs displaying | enumerated vectors."}},
        {"outside every panel", false, false, 50, 50, {"no panel selected."}},
        {"beside the graph", false, false, 105, 103, {"no graph selected."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        make({{1, 2, 3}, {5, 7, 9}});
        zone->show_ci = c.ci;
        if (c.enumerated) stat->data.vector_type = VeC_Type_Enumerated;
        AnT_Panel *p = zone->panel;
        p->stored_rect = {100, 100, 400, 300};
        an_model_show_panel(p);
        // Called after the panel is shown, so that only messages of the command itself are
        // compared.
        drv::forget_seen();
        // The command asks for the method, then the axis, then a position. Which graph is meant is
        // known only after the click, so the refusals can come no earlier than that.
        an_panel_group();
        ASSERT_TRUE(drv::choose_menu("align to mean"));
        ASSERT_TRUE(drv::choose_menu("both"));
        ASSERT_EQ(drv::input_kind(), "locate");
        drv::click(c.x, c.y);
        EXPECT_EQ(messages(), c.messages);
        // A refusal must also end the input it was waiting for and leave no state on the stack, or
        // the next command would start inside this one.
        EXPECT_EQ(drv::input_kind(), "");
        EXPECT_EQ(Hux_State_Depth(), 0);
        EXPECT_EQ(points(&stat->data), (Pts{{1, 2, 3}, {5, 7, 9}}));
    }
}

TEST_F(AnGroup, TheCommandGroupsEveryStatisticOfTheGraphInTheArea) {
    make({{1, 2, 3}, {5, 7, 9}});
    // Its smallest ordinate is 6 and that of the first statistic is 5. The results 5, 5, 5 and 6,
    // 6 show that a group is formed within one statistic and not across the graph.
    AnT_Vector *other = stat_of({{1, 3}, {6, 8}});
    other->first_index = 0;
    other->last_index = 1;
    Kel_Ll_Append_Tail(zone->vectors, other);
    AnT_Panel *p = zone->panel;
    p->stored_rect = {100, 100, 400, 300};
    an_model_show_panel(p);
    // Marks the model as saved after the panel is shown, so that the last check speaks of the
    // grouping alone.
    an_model_saved(model);
    an_panel_group();
    ASSERT_TRUE(drv::choose_menu("align to minimum"));
    ASSERT_TRUE(drv::choose_menu("vertical only"));
    /* The press that answers the locate starts the area there; the
    ** release ends it: the whole plot area, as the window lays it out. */
    const int x0 = 100 + zone->left + 1, y0 = 100 + zone->top + 1;
    drv::drag_area(x0, y0, x0 + zone->width - 2, y0 + zone->height - 2);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(points(&stat->data), (Pts{{1, 2, 3}, {5, 5, 5}}));
    EXPECT_EQ(points(&other->data), (Pts{{1, 3}, {6, 6}}));
    EXPECT_EQ(Hux_State_Depth(), 0);
    /* Grouping records no change. */
    EXPECT_EQ(model->saved, 1);
}

} // namespace
