// The drawing of a panel: the layout of its graphs, the axis marks and
// their limits, the statistics in each draw style (points, lines,
// infinities, gaps, clipping, symbols, incremental drawing), bars with
// compliance colours and their marks, and the time and calendar labels.
#include <cmath>

#include "an_panel_fixture.h"

namespace {

using namespace antest;

// For tests that draw whole panels or call single steps of the layout and the axes; it adds
// nothing to the fixture.
class PanelDraw : public Panel_Fixture {};

/* ------------------------------------------------------------------------
** Layout and axes
*/
TEST_F(PanelDraw, LayoutByWeightsDropsLabelsThenGivesTheNotice) {
    // A graph needs at least 12 pixels, so three need 36. Where the room is enough it is shared
    // equally and the remainder dropped: 65 / 3 gives 21 and 130 / 3 gives 43. Where it is not,
    // the heights stay at the minimum of 12 and the call returns 0.
    struct Case {
        int height;
        int fits, with_labels;
        std::vector<int> heights;
    } cases[] = {
        {100, 1, 0, {21, 21, 21}}, /* 30 with labels: 12 each do not fit; 65 without */
        {60, 0, 0, {12, 12, 12}},  /* even without labels: 25 for three */
        {200, 1, 1, {43, 43, 43}}, /* 130 with labels */
    };
    for (const Case &c : cases) {
        AnT_Panel *p = panel_of();
        zone_add(p);
        zone_add(p);
        open(p, 400, c.height);
        // The layout takes the window's size from this state, which is filled in by hand because
        // nothing is drawn here.
        auto *st = static_cast<AnT_Panel_Draw_State *>(Hux_Dbox_State_Get(p->window));
        st->width = 400;
        st->height = c.height;
        // Asks for a new share-out by weights; the call clears the request once it has served it,
        // as checked below.
        p->layout_request = 1;
        // Goes in as the wish for labels and comes back as 0 when they had to be dropped.
        int with_labels = 1;
        EXPECT_EQ(an_panel_draw_compute_plot_area(p, &with_labels), c.fits) << c.height;
        EXPECT_EQ(with_labels, c.with_labels) << c.height;
        std::vector<int> got;
        for (int g = 0; g < 3; g++) got.push_back(an_panel_zone(p, g)->height);
        EXPECT_EQ(got, c.heights) << c.height;
        EXPECT_EQ(p->layout_request, 0);
    }
}

TEST_F(PanelDraw, TheNoticeNamesEachStatisticAndItsHorizontalLabel) {
    AnT_Vector *a = stat_of(at_index({1, 2}), "run: q.delay");
    Kel_Str_Dyn_Replace(&a->horiz_label, "time (sec)");
    AnT_Panel *p = panel_of({a});
    zone_add(p);
    zone_add(p);
    // Three graphs in a height of 60 are the case that does not fit in the layout test, so the
    // drawing gives the notice in place of the plots.
    open(p, 400, 60);
    p->layout_request = 1;
    auto f = draw(p);
    // The two graphs without statistics add no line to the notice.
    EXPECT_EQ(strings(f), std::vector<std::string>{"run: q.delay vs. time (sec)"});
    EXPECT_EQ(texts(f, "fill_box").front(), "fill_box 0,0 400,60 color 42");
    // The text is the last figure, drawn over the filled background, and starts near the upper
    // left corner.
    EXPECT_EQ(f.back().points[0].x, 3);
    EXPECT_EQ(f.back().points[0].y, 10);
}

TEST_F(PanelDraw, ShortfallIsTakenFromTheLowestGraphsFirst) {
    AnT_Panel *p = panel_of();
    zone_add(p);
    // The window is as high as 48 pixels of graphs and 66 pixels for everything else, 114
    // together.
    open(p, 400, 48 + 8 + 54 + 4);
    auto *st = static_cast<AnT_Panel_Draw_State *>(Hux_Dbox_State_Get(p->window));
    st->width = 400;
    st->height = 48 + 8 + 54 + 4; /* 48 pixels for the graphs, with labels */
    // Without a request the graphs keep the heights they have and are just trimmed to the room.
    p->layout_request = 0;
    // The graphs want 40 + 13 = 53 pixels, 5 more than the 48 there are. The lower one gives 1 and
    // reaches the minimum of 12; the upper one gives the other 4 and ends at 36.
    an_panel_zone(p, 0)->height = 40;
    an_panel_zone(p, 1)->height = 13;
    int with_labels = 1;
    EXPECT_EQ(an_panel_draw_compute_plot_area(p, &with_labels), 1);
    EXPECT_EQ(an_panel_zone(p, 0)->height, 36);
    EXPECT_EQ(an_panel_zone(p, 1)->height, 12);
    /* Two graphs without statistics: 4 pixels above each, no label lines. */
    EXPECT_EQ(an_panel_zone(p, 0)->top, 8);
    EXPECT_EQ(an_panel_zone(p, 1)->top, 8 + 36 + 4);
}

TEST_F(PanelDraw, HorizontalTargetByTheGraphWidthAndVerticalByItsHeight) {
    // The label cell is measured with font 9, as the width of 6 checked below shows.
    drv::set_font_cell(9, 6, 12);
    // The height divided by 24 limits the vertical intervals: 100 gives 4, and as steps of 20
    // would need 5, the step is 50; 120 gives 5 and steps of 20; 23 gives 0, raised to 1, and a
    // step of 100. Across, 2000 pixels allow 12 intervals, of which steps of 10 use 10.
    struct Case {
        int width;
        double step; /* 0 .. 100 in at most 5, 1 and 12 intervals */
        int height;
        double y_step; /* 4 intervals at most give 50, 5 give 20 */
    } cases[] = {{500, 20, 100, 50}, {60, 100, 120, 20}, {2000, 10, 23, 100}};
    for (const Case &c : cases) {
        // The measured cell is kept between calls; zero makes an_compute_axes_marks measure it
        // again with the font set above.
        AnL_Panel_Draw_Label_Char_Area = {0, 0};
        AnT_Panel *p = panel_of();
        AnT_Zone *z = an_panel_zone(p, 0);
        z->bounds_box = {0, 0, 100, 100};
        z->width = c.width;
        z->height = c.height; /* height / 24 intervals, at least 1 */
        // Mode 3 stands for plain numbers, so the step is not chosen by units of time.
        p->axis_mode = 3;
        an_compute_axes_marks(p);
        EXPECT_EQ(AnL_Panel_Draw_Label_Char_Area.width, 6);
        EXPECT_DOUBLE_EQ(z->x_tick, c.step) << c.width;
        EXPECT_DOUBLE_EQ(z->y_tick, c.y_step) << c.height;
        EXPECT_DOUBLE_EQ(z->visible_box.x1, 100);
    }
}

TEST_F(PanelDraw, DeclaredBoundsLimitTheVisibleRange) {
    AnT_Vector *v = stat_of({{0, 1, 2}, {0.02, 0.5, 0.97}});
    v->data.lower_bound = 0;
    v->data.upper_bound = 1;
    AnT_Panel *p = panel_of({v});
    AnT_Zone *z = an_panel_zone(p, 0);
    /* The marks the layer might give: -0.5 .. 1.5 with step 0.5. */
    z->visible_box.y0 = -0.5;
    z->visible_box.y1 = 1.5;
    z->y_tick = 0.5;
    // Both ends move in to the declared 0 and 1. The range had 2 / 0.5 = 4 intervals and keeps
    // that number, so the step becomes 1 / 4.
    an_clipbox_limits_conform(z);
    EXPECT_DOUBLE_EQ(z->visible_box.y0, 0);
    EXPECT_DOUBLE_EQ(z->visible_box.y1, 1);
    EXPECT_DOUBLE_EQ(z->y_tick, 0.25); /* still 4 intervals */
    /* A value beyond its declared bound keeps the range open on that side. */
    v->data.max_val = 1.2;
    // The order is x0, y0, x1, y1. The lower end still closes at 0, while the value 1.2 above the
    // bound of 1 leaves the top at 1.5, so that it stays visible.
    z->visible_box = {0, -0.5, 1, 1.5};
    z->y_tick = 0.5;
    an_clipbox_limits_conform(z);
    EXPECT_DOUBLE_EQ(z->visible_box.y0, 0);
    EXPECT_DOUBLE_EQ(z->visible_box.y1, 1.5);
    /* No declared bound: nothing clipped; a zero step becomes 2 intervals. */
    v->data.lower_bound = v->data.upper_bound = VeC_Unset;
    z->visible_box = {0, -1, 1, 3};
    // A zero step gives no number of intervals to keep, so the range of 4 is halved into steps of
    // 2.
    z->y_tick = 0;
    an_clipbox_limits_conform(z);
    EXPECT_DOUBLE_EQ(z->visible_box.y0, -1);
    EXPECT_DOUBLE_EQ(z->y_tick, 2);
}

TEST_F(PanelDraw, DisplayedIndexRangeFollowsTheVisibleBox) {
    Pts pts;
    // Entry i lies at abscissa 2 * i, from 0 to 198.
    for (int i = 0; i < 100; i++) pts.x.push_back(i * 2.0), pts.y.push_back(i);
    AnT_Vector *v = stat_of(pts);
    AnT_Panel *p = panel_of({v});
    AnT_Zone *z = an_panel_zone(p, 0);
    z->visible_box.x0 = 10.5;
    z->visible_box.x1 = 20.5;
    // The range takes in the neighbours just outside the box, the entry at 10 for the side at 10.5
    // and the one at 22 for 20.5, so that segments crossing a side belong to it.
    an_set_hilo_entries(z);
    EXPECT_EQ(v->first_index, 5);  /* the last entry at or before 10.5 */
    EXPECT_EQ(v->last_index, 11);  /* the first at or after 20.5 */
}

TEST_F(PanelDraw, TwoEmptyGraphsGetTickLabelsUnderTheLowerOnly) {
    AnT_Panel *p = panel_of();
    zone_add(p);
    p->axis_mode = 3;
    open(p, 500, 400);
    auto f = draw(p);
    AnT_Zone *lower = an_panel_zone(p, 1), *upper = an_panel_zone(p, 0);
    // Labels are told apart by their place: below the lower graph, or in the strip between the two
    // graphs.
    int below_lower = 0, below_upper_only = 0;
    for (const drv::Figure &x : f)
        if (x.kind == "text" && x.angle == 0) {
            int y = x.points[0].y;
            if (y > lower->top + lower->height) below_lower++;
            else if (y > upper->top + upper->height && y < lower->top) below_upper_only++;
        }
    // Several labels under the lower graph show that the axis was drawn, without which the zero in
    // the next check would mean nothing.
    EXPECT_GT(below_lower, 2);
    EXPECT_EQ(below_upper_only, 0);
}

TEST_F(PanelDraw, TheTopMarkOfTheVerticalAxisHasItsLabel) {
    /* The top of the visible range maps a pixel above the inner box: its
    ** label and its dictionary entry are drawn all the same. */
    AnT_Vector *v = stat_of(at_index({0, 0.5, 1}));
    AnT_Panel *p = panel_of({v});
    p->axis_mode = 3;
    open(p, 500, 400);
    // Both ends of the axis are looked for among the texts, so a missing label at the bottom would
    // be noticed as well as one at the top.
    std::vector<std::string> labels = strings(draw(p));
    EXPECT_NE(std::find(labels.begin(), labels.end(), "1.0"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "0.0"), labels.end());
}

/* The drawing sets the zoom flag from the range it shows: any side of the
** data left out counts, the bottom alone as much as the others. */
TEST_F(PanelDraw, TheDrawnRangeSetsTheZoomFlag) {
    struct Case {
        const char *what;
        AnT_Box bounds; /* the range asked for; the data spans 0..100 both ways */
        int zoomed;
    };
    const Case cases[] = {
        {"the whole data", {0, 0, 100, 100}, 0},
        {"the bottom left out", {0, 40, 100, 100}, 1},
        {"the top left out", {0, 0, 100, 60}, 1},
        {"the left left out", {40, 0, 100, 100}, 1},
        {"the right left out", {0, 0, 60, 100}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AnT_Panel *p = panel_of({stat_of({{0, 50, 100}, {0, 100, 50}})});
        p->axis_mode = 3;
        AnT_Zone *z = an_panel_zone(p, 0);
        open(p, 500, 400);
        z->bounds_box = c.bounds;
        // Starts as the opposite of the expected value, so the test fails if the drawing leaves
        // the flag alone.
        z->zoomed = 1 - c.zoomed;
        draw(p);
        // The data box keeps the full span of the values even when a narrower range is asked for;
        // the flag depends on the difference between that span and the visible box.
        EXPECT_EQ(z->data_box.y0, 0);
        EXPECT_EQ(z->data_box.y1, 100);
        EXPECT_EQ(z->zoomed, c.zoomed) << z->visible_box.x0 << " " << z->visible_box.y0 << " "
                                       << z->visible_box.x1 << " " << z->visible_box.y1;
    }
}

/* Every text a panel draws lies within its window, read by the font's
** cells: tick labels with the marks of data left out beside them, the
** horizontal axis title and the dates of a calendar axis. */
TEST_F(PanelDraw, NoTextRunsPastTheWindowsEdge) {
    struct Case {
        const char *what;
        Pts pts;
        int axis_mode;
        AnT_Box bounds; /* x1 < x0: the data's own */
        int width, height;
    };
    const Case cases[] = {
        {"plain numbers", {{0, 50, 100}, {0, 100, 50}}, 3, {1, 0, 0, 0}, 500, 400},
        {"zoomed in vertically", {{0, 50, 100}, {0, 100, 50}}, 3, {0, 20, 100, 60}, 500, 400},
        {"zoomed in horizontally", {{0, 50, 100}, {0, 100, 50}}, 3, {20, 0, 60, 100}, 500, 400},
        {"zoomed both ways, small", {{0, 50, 100}, {-5, 100, 50}}, 3, {20, 20, 60, 60}, 300, 200},
        {"negative values", {{0, 50, 100}, {-1000, -10, -500}}, 3, {1, 0, 0, 0}, 500, 400},
        {"large abscissae", {{1e6, 1.5e6, 2e6}, {1.25, 2.5, 3.75}}, 3, {1, 0, 0, 0}, 400, 300},
        {"large, zoomed", {{1e6, 1.5e6, 2e6}, {0.001, 0.5, 0.75}}, 3, {1.1e6, 0.1, 1.9e6, 0.7}, 400, 300},
        {"elapsed time", {{0, 3600, 7200}, {1, 2, 3}}, 1, {1, 0, 0, 0}, 500, 400},
        {"calendar", {{0, 3600, 7200}, {1, 2, 3}}, 2, {1, 0, 0, 0}, 500, 400},
    };
    // Sets the cell that the tick labels are measured with to 8 by 16, which leaves them less room
    // at the edges than the 6 by 12 used in other tests.
    drv::set_font_cell(9, 8, 16);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AnT_Vector *v = stat_of(c.pts, "run: top.q.delay (sec)");
        Kel_Str_Dyn_Replace(&v->horiz_label, "time (sec)");
        AnT_Panel *p = panel_of({v});
        p->axis_mode = c.axis_mode;
        // The calendar mode needs a start date and time to turn seconds into dates.
        if (c.axis_mode == 2) {
            Kel_Str_Dyn_Replace(&p->start_date, "Nov 5 1998");
            Kel_Str_Dyn_Replace(&p->start_time, "13:00:00");
        }
        AnT_Zone *z = an_panel_zone(p, 0);
        // The box {1, 0, 0, 0} has x1 below x0 and so leaves the bounds that the panel already
        // has.
        if (c.bounds.x1 >= c.bounds.x0) z->bounds_box = c.bounds;
        open(p, c.width, c.height);
        int texts = 0;
        for (const drv::Figure &f : draw(p)) {
            if (f.kind != "text") continue;
            texts++;
            HuxT_Area cell;
            // A recorded text has a reference point but no box, so its extent is worked out from
            // the cell of its own font.
            Hux_Char_Area(f.font, &cell, nullptr);
            // The length counts one cell per character: 5 characters of 8 pixels make 40.
            const int len = static_cast<int>(f.text.size()) * cell.width, x = f.points[0].x, y = f.points[0].y;
            int x0, x1, y0, y1;
            if (f.angle == 0) {
                // Style 1 is centred on the point, style 2 ends at it, and any other starts at it.
                // A text of 40 pixels at x = 50 runs from 30 to 70, from 10 to 50 or from 50 to
                // 90.
                x0 = f.style == 1 ? x - len / 2 : f.style == 2 ? x - len : x;
                // The point lies at half the height of the line, so a cell of 16 reaches 8 pixels
                // up and 8 down.
                x1 = x0 + len, y0 = y - cell.height / 2, y1 = y + cell.height / 2;
            } else { /* a quarter turn: the text runs down (or up) from its point */
                // Turned text swaps the two directions: the height of the cell spreads across, and
                // the length runs along y.
                x0 = x - cell.height / 2, x1 = x + cell.height / 2;
                y0 = f.angle < 0 ? y : y - len, y1 = f.angle < 0 ? y + len : y;
            }
            EXPECT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= c.width && y1 <= c.height)
                << "\"" << f.text << "\" from " << x0 << "," << y0 << " to " << x1 << "," << y1;
        }
        // Keeps a case from passing because the panel drew next to no text.
        EXPECT_GT(texts, 4);
    }
}

TEST_F(PanelDraw, ATemplateGraphShowsTemplateAndNoStatistics) {
    AnT_Vector *v = stat_of(at_index({1, 5, 2}));
    v->is_template = 1;
    AnT_Panel *p = panel_of({v});
    // With a linear style and a drawing requested, a trace would be due if the statistic were no
    // template.
    v->draw_style = AnC_Style_Linear;
    an_panel_zone(p, 0)->auto_draw = 1;
    an_panel_zone(p, 0)->draw_request = 1;
    open(p, 500, 400);
    auto f = draw(p);
    int templates = 0;
    for (const drv::Figure &x : f)
        if (x.kind == "text" && x.text == "TEMPLATE") {
            templates++;
            EXPECT_EQ(x.font, 5);
            EXPECT_EQ(x.color, 63);
            EXPECT_EQ(x.style, 1); /* centred */
        }
    EXPECT_EQ(templates, 1);
    // The statistic's colour is the sign of a trace, so no figure of the panel may carry it.
    for (const drv::Figure &x : f) EXPECT_NE(x.color, v->color) << "no statistic: " << drv::figure_text(x);
    // The request counts as served although no statistic was drawn.
    EXPECT_EQ(an_panel_zone(p, 0)->draw_request, 0);
}

TEST_F(PanelDraw, LabelSwatchesOnlyForSeveralStatistics) {
    AnT_Vector *a = stat_of(at_index({1, 2}), "f: a"), *b = stat_of(at_index({2, 1}), "f: b");
    Kel_Str_Dyn_Replace(&a->object_name, "alpha");
    Kel_Str_Dyn_Replace(&b->object_name, "beta");
    AnT_Panel *one = panel_of({a});
    open(one, 500, 400);
    auto f = draw(one);
    // Kept to show at the end that the panel with one statistic did draw filled boxes and merely
    // has no swatch.
    size_t boxes = texts(f, "fill_box").size();
    AnT_Panel *two = panel_of({b, stat_of(at_index({3, 4}), "f: c")});
    Kel_Str_Dyn_Replace(&an_zone_vector(an_panel_zone(two, 0), 1)->object_name, "gamma");
    open(two, 500, 400);
    auto g = draw(two);
    /* Each line of statistic k starts with swatch k, in its colour, 10 wide. */
    std::vector<std::string> swatches;
    // The width of 10 pixels is what tells a swatch from the other filled boxes.
    for (const drv::Figure &x : g)
        if (x.kind == "fill_box" && x.points[1].x - x.points[0].x == 10) swatches.push_back(drv::figure_text(x));
    // Two statistics give two swatches; the check also guards the index on the next line.
    ASSERT_EQ(swatches.size(), 2u);
    EXPECT_NE(swatches[0].find("color " + std::to_string(an_zone_vector(an_panel_zone(two, 0), 0)->color)),
              std::string::npos);
    int ten_wide = 0;
    for (const drv::Figure &x : f)
        if (x.kind == "fill_box" && x.points[1].x - x.points[0].x == 10) ten_wide++;
    EXPECT_EQ(ten_wide, 0);
    EXPECT_GT(boxes, 0u);
}

/* ------------------------------------------------------------------------
** Statistics by draw style
*/
class Styles : public Panel_Fixture {
protected:
    // These three belong to the latest make(), and run() draws with them, so a test has to call
    // make() before run().
    AnT_Panel *p = nullptr;
    AnT_Zone *z = nullptr;
    AnT_Vector *v = nullptr;
    // Builds a new panel on each call, so a threshold or style set on the previous statistic is
    // gone. The visible range 0 .. x1 by 0 .. y1 covers 200 by 100 pixels. With the defaults a
    // value y at abscissa x lies at 12 + 20 * x, 113 - 10 * y; the value 1 at abscissa 0 thus lies
    // at 12,103.
    void make(const Pts &pts, unsigned flags = 0, double x1 = 10, double y1 = 10) {
        v = stat_of(pts);
        p = panel_of({v});
        z = an_panel_zone(p, 0);
        open(p, 300, 200);
        plot_set(z, x1, y1, flags);
        // Set after the panel is built, so that the 4 in the expected figures holds whatever
        // colour the statistic had before.
        v->color = 4;
    }
    // Calls the drawing function of one style directly, past the choice by draw_style, and returns
    // the recorded figures as text. sym is the number of the symbol, which matters in monochrome.
    std::vector<std::string> run(void (*drawer)(HuxT_Dbox *, AnT_Vector *, AnT_Zone *, int),
                                 int sym = 0) {
        return texts(draw_only(p, [&] { drawer(p->window, v, z, sym); }));
    }
};

TEST_F(Styles, LinearGapsAndInfinities) {
    // The value 1 before a gap becomes a box of 2 by 2 pixels around 12,103; 3 and 4 lie at 52,83
    // and 72,73. An infinity is drawn at the abscissa of its finite neighbour, as a line between
    // that value and the edge of the plot: 13 at the top for plus, 113 at the bottom for minus.
    struct Case {
        std::vector<double> y;
        std::vector<std::string> figures;
    } cases[] = {
        /* a point, then the segment from 3 to 4 */
        {{1, UNDEF, 3, 4}, {"fill_box 11,102 13,104 color 4", "path 52,83 72,73 color 4 width 1 style 0"}},
        /* two vertical lines to the top edge; nothing at x1 */
        {{1, PINF, 2}, {"path 12,103 12,13 color 4 width 1 style 0", "path 52,13 52,93 color 4 width 1 style 0"}},
        /* two plus infinities in a row draw nothing between them */
        {{PINF, PINF, 3}, {"path 52,13 52,83 color 4 width 1 style 0"}},
        /* an infinity between gaps, pen up: nothing */
        {{UNDEF, PINF, UNDEF}, {}},
        {{MINF, 2}, {"path 32,113 32,93 color 4 width 1 style 0"}},
    };
    for (const Case &c : cases) {
        make(at_index(c.y));
        EXPECT_EQ(run(an_panel_draw_linear_trace), c.figures);
    }
}

TEST_F(Styles, LineOptionsFromTheFlags) {
    // The low bits are the entries of the Draw Thickness menu: 0x1 dashed, 0x4 medium, 0x8 thick.
    // Where 0x1 and 0x4 stand together, the linear and discrete styles use the thin form, while
    // sample-hold keeps the double line and dashes both. The second line lies one pixel lower, the
    // third one pixel higher.
    struct Case {
        unsigned flags;
        void (*drawer)(HuxT_Dbox *, AnT_Vector *, AnT_Zone *, int);
        std::vector<std::string> figures;
    } cases[] = {
        {0x5, an_panel_draw_linear_trace, /* dashed wins: 1-pixel point, a single dashed line */
         {"fill_box 12,103 13,104 color 4", "path 52,83 72,73 color 4 width 1 style 0 pattern 0xaaaaaaaa"}},
        {0x4, an_panel_draw_linear_trace, /* medium: 3 x 3, a double line shifted down */
         {"fill_box 11,102 14,105 color 4", "path 52,83 72,73 color 4 width 1 style 0",
          "path 52,84 72,74 color 4 width 1 style 0"}},
        {0x8, an_panel_draw_linear_trace, /* thick: 4 x 4, a triple line */
         {"fill_box 10,101 14,105 color 4", "path 52,83 72,73 color 4 width 1 style 0",
          "path 52,84 72,74 color 4 width 1 style 0", "path 52,82 72,72 color 4 width 1 style 0"}},
        {0x5, an_panel_draw_samphold_trace, /* sample-hold: double and dashed, no points */
         {"path 12,103 32,103 color 4 width 1 style 0 pattern 0xaaaaaaaa",
          "path 12,104 32,104 color 4 width 1 style 0 pattern 0xaaaaaaaa",
          "path 52,83 72,83 color 4 width 1 style 0 pattern 0xaaaaaaaa",
          "path 52,84 72,84 color 4 width 1 style 0 pattern 0xaaaaaaaa"}},
        {0x5, an_panel_draw_discrete_trace, /* discrete: points only */
         {"fill_box 12,103 13,104 color 4", "fill_box 52,83 53,84 color 4",
          "fill_box 72,73 73,74 color 4"}},
    };
    for (const Case &c : cases) {
        // The gap leaves 1 on its own and 3 and 4 as a pair, so the linear cases show both a point
        // and a segment. In sample-hold the 4 draws nothing, because no abscissa follows it.
        make(at_index({1, UNDEF, 3, 4}), c.flags);
        EXPECT_EQ(run(c.drawer), c.figures) << std::hex << c.flags;
    }
}

TEST_F(Styles, SquareWaveHasRisersAndSampleHoldSteps) {
    // The values lie at the heights 103, 83, 93 and 63. A riser joins two neighbours at the later
    // abscissa. The 3 has no step here because a gap follows it, and the 5 gets its riser but no
    // step because it is the last.
    make(at_index({1, 3, UNDEF, 2, 5}));
    EXPECT_EQ(run(an_panel_draw_squarewave_trace),
              (std::vector<std::string>{"path 12,103 32,103 color 4 width 1 style 0",
                                        "path 32,103 32,83 color 4 width 1 style 0",
                                        "path 72,93 92,93 color 4 width 1 style 0",
                                        "path 92,93 92,63 color 4 width 1 style 0"}));
    make(at_index({1, 3, UNDEF, 2, 5}));
    /* A lone value before a gap draws its step to the next abscissa. */
    EXPECT_EQ(run(an_panel_draw_samphold_trace),
              (std::vector<std::string>{"path 12,103 32,103 color 4 width 1 style 0",
                                        "path 32,83 52,83 color 4 width 1 style 0",
                                        "path 72,93 92,93 color 4 width 1 style 0"}));
}

TEST_F(Styles, ADiscreteStatisticOfGapsDrawsNoPointAndNoThresholdLine) {
    make(at_index({UNDEF, UNDEF, NC}));
    v->data.thresh_kind = VeC_Thresh_Greater;
    v->data.thresh_value = 5;
    // With no value that can be drawn there is no stretch for the threshold line to span, so it is
    // left out as well.
    EXPECT_TRUE(run(an_panel_draw_discrete_trace).empty());
    make(at_index({1, 2}));
    // Set a second time because make() has built a new statistic.
    v->data.thresh_kind = VeC_Thresh_Greater;
    v->data.thresh_value = 5;
    auto f = run(an_panel_draw_discrete_trace);
    ASSERT_EQ(f.size(), 2u + 2u); /* two points, one double threshold line */
    // The threshold 5 lies at 113 - 50 = 63. The line runs from the first abscissa of the
    // statistic to its last, 12 to 32, and not across the whole plot.
    EXPECT_EQ(f[2], "path 12,63 32,63 color 4 width 1 style 0 pattern 0xfcfcfcfc");
}

TEST_F(Styles, BeyondTheDevicesRangeSegmentsAreClippedAndPointsDropped) {
    // The value 1e6 would lie ten million pixels above the plot, far beyond the short coordinates
    // of the figures.
    make(at_index({0, 1e6, 2}));
    // Both segments are cut at y = 10. On the way up x has hardly left 12 there. On the way down
    // to 52,93 the cut lies at about 51.9998, which is truncated to 51.
    auto f = run(an_panel_draw_linear_trace);
    /* Up to the top of the box and back down from it. */
    EXPECT_EQ(f, (std::vector<std::string>{"path 12,113 12,10 color 4 width 1 style 0",
                                           "path 51,10 52,93 color 4 width 1 style 0"}));
    make(at_index({1e6, UNDEF, -1e300, UNDEF, 1e300}));
    EXPECT_EQ(run(an_panel_draw_linear_trace), std::vector<std::string>{}); /* lone points far out: none */
    EXPECT_TRUE(run(an_panel_draw_discrete_trace).empty());
    make({{1, 2, 1e10, 2e10}, {1, 2, 3, 4}});
    // x_scale is in units per pixel, so abscissa 1 lies about 1e300 pixels out, and 1e10 / 1e-300
    // overflows to infinity. It is changed after make(), which sets the normal scale.
    z->x_scale = 1e-300; /* every pixel beyond the range, the last ones infinite */
    EXPECT_EQ(run(an_panel_draw_linear_trace), std::vector<std::string>{});
    /* A value that is no number has no pixel: no segment reaches it, and
    ** none becomes an integer on the way. */
    make(at_index({1, std::nan(""), 3, 4}));
    // Before a gap the 1 would leave a point, as in LinearGapsAndInfinities; before a NaN it
    // leaves nothing, and the segment from 3 to 4 remains.
    EXPECT_EQ(run(an_panel_draw_linear_trace),
              std::vector<std::string>{"path 52,83 72,73 color 4 width 1 style 0"});
    // The discrete style still draws the points of 1, 3 and 4 and skips the NaN.
    EXPECT_EQ(run(an_panel_draw_discrete_trace).size(), 3u);
}

TEST_F(Styles, BoxClippingOfAFarSegment) {
    // The ends come back as shorts, so the segment has to be cut while it is still in floating
    // point.
    short a, b, c, d;
    // The result is 1 when a part of the segment lies in the box and -1 when it misses. The third
    // segment runs along x = -1e6; its ends are pulled to one pixel outside the box, -1 and 101,
    // values that fit a short and still lie outside.
    struct Case {
        double seg[4];
        int result;
        short out[4];
    } cases[] = {
        {{0, 50, 1e6, 50}, 1, {0, 50, 100, 50}},      /* one end out: cut at the side */
        {{-1e6, 50, 1e6, 50}, 1, {0, 50, 100, 50}},   /* through */
        {{-1e6, -1e6, -1e6, 1e6}, -1, {-1, -1, -1, 101}}, /* missing: one pixel beyond */
    };
    for (const Case &k : cases) {
        // The first four arguments are the sides of the box, the next four the two ends of the
        // segment, and the last four receive the cut ends.
        EXPECT_EQ(an_map_box_segment(0, 0, 100, 100, k.seg[0], k.seg[1], k.seg[2], k.seg[3], &a,
                                     &b, &c, &d),
                  k.result);
        EXPECT_EQ((std::vector<short>{a, b, c, d}),
                  (std::vector<short>{k.out[0], k.out[1], k.out[2], k.out[3]}));
    }
}

TEST_F(Styles, MonochromeSymbolsAndTheirPreference) {
    AnT_Vector *a = stat_of(at_index({1, 2})), *b = stat_of(at_index({3, 4}));
    // Built here and not with make(), because the test needs a second statistic on the graph.
    p = panel_of({a, b});
    z = an_panel_zone(p, 0);
    open(p, 300, 200);
    plot_set(z, 10, 10, 0x2);
    // From here on the drawing uses colour 1 and tells statistics apart by symbols.
    HuxS_Imp_Mono = 1;
    v = b;
    /* Symbol 1 of the second statistic: a diamond in colour 1 at each point
    ** (shifted by one pixel), and one along the line. */
    auto f = draw_only(p, [&] { an_panel_draw_discrete_trace(p->window, b, z, 1); });
    // Guards the loop, which would pass on an empty list, and the use of f[0] after it.
    ASSERT_FALSE(f.empty());
    for (const drv::Figure &x : f) {
        EXPECT_EQ(x.kind, "polygon");
        EXPECT_EQ(x.color, 1);
    }
    // The value 3 at abscissa 0 lies at 12,83, and the diamond reaches 4 pixels from there in each
    // direction.
    EXPECT_EQ(drv::figure_text(f[0]), "polygon 8,83 12,79 16,83 12,87 color 1");
    /* Symbol 14: nothing at all, not even the point. */
    f = draw_only(p, [&] { an_panel_draw_discrete_trace(p->window, b, z, 14); });
    EXPECT_TRUE(f.empty());
    /* Without the preference: plain squares. */
    ZorE_An_Mono_Sym = 0;
    // The same symbol number now has no effect, and the points are squares of 2 by 2 pixels.
    f = draw_only(p, [&] { an_panel_draw_discrete_trace(p->window, b, z, 1); });
    EXPECT_EQ(texts(f), (std::vector<std::string>{"fill_box 12,83 14,85 color 1",
                                                  "fill_box 32,73 34,75 color 1"}));
}

TEST_F(Styles, MonochromeBarsBecomeSquareWaveOnlyWhenSeveral) {
    HuxS_Imp_Mono = 1;
    std::vector<AnT_Vector *> three = {stat_of(at_index({1, 2, 3})), stat_of(at_index({2, 3, 4})),
                                       stat_of(at_index({3, 4, 5}))};
    for (AnT_Vector *s : three) s->draw_style = AnC_Style_Bar;
    p = panel_of(three);
    // Set once more after the panel is built, so that the drawing starts from bars whatever
    // panel_of does with the style.
    for (AnT_Vector *s : three) s->draw_style = AnC_Style_Bar;
    z = an_panel_zone(p, 0);
    open(p, 300, 200);
    plot_set(z);
    // The whole graph is drawn and not a single trace, since the change from bars to a square wave
    // depends on how many statistics the graph holds.
    auto f = draw_only(p, [&] { an_panel_zone_traces_draw(p->window, z); });
    EXPECT_TRUE(texts(f, "fill_box").empty());
    EXPECT_FALSE(texts(f, "path").empty());
    AnT_Vector *one = stat_of(at_index({1, 2, 3}));
    AnT_Panel *q = panel_of({one});
    one->draw_style = AnC_Style_Bar;
    AnT_Zone *qz = an_panel_zone(q, 0);
    open(q, 300, 200);
    plot_set(qz);
    f = draw_only(q, [&] { an_panel_zone_traces_draw(q->window, qz); });
    // Three values make two bars: a bar runs to the next abscissa, and the last value has none
    // after it.
    EXPECT_EQ(texts(f, "fill_box").size(), 2u);
}

TEST_F(Styles, IncrementalDrawingDrawsTheNewestPart) {
    make(at_index({1, 2}));
    // With this flag a drawing adds the newest part of a trace. Of two values that part is the
    // whole line.
    AnI_Panel_Draw_Incremental = 1;
    EXPECT_EQ(run(an_panel_draw_linear_trace),
              std::vector<std::string>{"path 12,103 32,93 color 4 width 1 style 0"});
    make(at_index({1, 2, 3, 4}));
    AnI_Panel_Draw_Incremental = 1;
    auto f = draw_only(p, [&] { an_panel_zone_traces_draw(p->window, z); });
    v->draw_style = AnC_Style_Linear;
    // The drawing of the graph has cleared the flag, so it is set again before the linear style is
    // drawn.
    AnI_Panel_Draw_Incremental = 1;
    f = draw_only(p, [&] { an_panel_zone_traces_draw(p->window, z); });
    // Of the three segments just the last one, from 3 to 4, is drawn; the others are taken to be
    // on the screen already.
    EXPECT_EQ(texts(f), std::vector<std::string>{"path 52,83 72,73 color 4 width 1 style 0"});
    EXPECT_EQ(AnI_Panel_Draw_Incremental, 0); /* cleared once the graph is drawn */
}

TEST_F(Styles, LinePatternsOfDictionaryEntries) {
    OvdT_Entry e{1, 0, 0, nullptr};
    struct Case {
        int kind;
        unsigned mask;
    } cases[] = {{0, 0xFFFFFFFF}, {1, 0x66666666}, {2, 0xFFA0FFA0},
                 {3, 0xFFFFFFFF}, {4, 0xE4E4E4E4}, {9, 0xFFFFFFFF}};
    // Kind 9 is none of the known kinds and falls back to the solid mask, as the null entry below
    // does.
    for (const Case &c : cases) {
        e.line_kind = c.kind;
        EXPECT_EQ(an_panel_draw_line_mask_get(&e), c.mask) << c.kind;
    }
    EXPECT_EQ(an_panel_draw_line_mask_get(nullptr), 0xFFFFFFFFu);
    /* An enumerated statistic whose value has no entry: solid. */
    make(at_index({1, 2}));
    // An enumerated statistic takes its line pattern from the dictionary entry of its value. The
    // dictionary made here is empty, so neither 1 nor 2 has an entry.
    v->data.vector_type = VeC_Type_Enumerated;
    Ve_Clone(&v->data, &v->enum_display);
    v->dict = Ovd_Model_Create();
    EXPECT_EQ(run(an_panel_draw_linear_trace),
              std::vector<std::string>{"path 12,103 32,93 color 4 width 1 style 0"});
}

/* ------------------------------------------------------------------------
** Bars and marks
*/
TEST_F(Styles, ComplianceColoursByTheThreshold) {
    // Colour 12 marks a value that keeps the threshold, 60 one that keeps it narrowly, and 48 one
    // that violates it. With greater than 95, 96 gives 12, 95.2 gives 60, and 95 itself already
    // gives 48. The 0 at the end of a list has no bar and just ends the one before it.
    struct Case {
        int kind;
        double t;
        std::vector<double> y;
        std::vector<int> colors;
    } cases[] = {
        {VeC_Thresh_Greater, 95, {96, 95.2, 95, 94, 0}, {12, 60, 48, 48}},
        {VeC_Thresh_Less, 50, {30, 50, 60, 49.9, 0}, {12, 48, 48, 12}},
        {VeC_Thresh_Greater, 100, {100.5, 100, 0}, {12, 48}}, /* margin 0: never close */
    };
    for (const Case &c : cases) {
        // A range up to 200 keeps the values near 100 inside the plot.
        make(at_index(c.y), AnC_Flag_Compliance_Colors, 10, 200);
        v->draw_style = AnC_Style_Bar_Chart;
        v->data.thresh_kind = c.kind;
        v->data.thresh_value = c.t;
        std::vector<int> got;
        for (const drv::Figure &x : draw_only(p, [&] { an_panel_draw_bar_trace(p->window, v, z, 0); }))
            if (x.kind == "fill_box") got.push_back(x.color);
        EXPECT_EQ(got, c.colors) << c.t;
    }
    /* Without the flag bars keep the statistic's colour. */
    make(at_index({96, 95.2, 95, 0}), 0, 10, 200);
    // The threshold is the same as in the first case, so the missing flag is what keeps the bars
    // in colour 4.
    v->data.thresh_kind = VeC_Thresh_Greater;
    v->data.thresh_value = 95;
    std::vector<int> got;
    for (const drv::Figure &x : draw_only(p, [&] { an_panel_draw_bar_trace(p->window, v, z, 0); }))
        if (x.kind == "fill_box") got.push_back(x.color);
    EXPECT_EQ(got, (std::vector<int>{4, 4, 4}));
}

TEST_F(Styles, BarChartSlotsAndBarsToTheVisibleTop) {
    // A slot is 200 / x1 pixels wide: 4, 5 and 20. The bar chart leaves 2 pixels free on either
    // side, so 20 - 4 gives a bar of 16 and 5 - 4 a bar of 1; the slot of 4 would leave 0, and the
    // bar is kept at 1. The first bar starts at 12 + 2 = 14, and the final 0 has none.
    struct Case {
        double x1; /* visible width: 200 pixels for it */
        std::vector<std::string> bars;
    } cases[] = {
        {50, {"fill_box 14,103 15,116 color 4", "fill_box 18,93 19,116 color 4"}}, /* 4 apart: 1 wide */
        {40, {"fill_box 14,103 15,116 color 4", "fill_box 19,93 20,116 color 4"}}, /* 5 apart: 1 wide, 2-pixel gaps */
        {10, {"fill_box 14,103 30,116 color 4", "fill_box 34,93 50,116 color 4"}}, /* 20 apart: 16 wide */
    };
    for (const Case &c : cases) {
        make(at_index({1, 2, 0}), 0, c.x1, 10);
        v->draw_style = AnC_Style_Bar_Chart;
        EXPECT_EQ(texts(draw_only(p, [&] { an_panel_draw_bar_trace(p->window, v, z, 0); }), "fill_box"),
                  c.bars)
            << c.x1;
    }
    /* Plus infinity reaches the visible top; the other specials give no bar. */
    make(at_index({PINF, MINF, UNDEF, NC, 1, 0}), 0, 10, 10);
    v->draw_style = AnC_Style_Bar;
    // Plain bars fill the whole distance between two abscissae, 12 to 32, without the gaps of the
    // bar chart. The 1 at abscissa 4 starts at 12 + 80 = 92. The bottom at 116 is 3 pixels below
    // the zero line at 113.
    auto bars = texts(draw_only(p, [&] { an_panel_draw_bar_trace(p->window, v, z, 0); }), "fill_box");
    /* Down to the bottom of the plot area. */
    EXPECT_EQ(bars, (std::vector<std::string>{"fill_box 12,13 32,116 color 4",
                                              "fill_box 92,103 112,116 color 4"}));
}

TEST_F(Styles, RangeMarksOfSummaryStatistics) {
    make(at_index({5, 6}), AnC_Flag_I_Bar);
    v->data.vector_type = VeC_Type_Summary;
    // Allocates the arrays that the next lines write to, so a failure has to stop the test here.
    ASSERT_EQ(Ve_Alloc_Summary(&v->data), 1);
    v->data.sum_min[0] = 4, v->data.sum_max[0] = 7, v->data.sum_stddev[0] = 1;
    v->data.sum_min[1] = 5, v->data.sum_max[1] = 8, v->data.sum_stddev[1] = 1;
    // A colour of its own lets the range marks be told from the points in colour 4.
    v->range_color = 3;
    auto f = run(an_panel_draw_discrete_trace);
    /* The I bar of entry 0 from max 7 to min 4, with serifs. */
    EXPECT_NE(std::find(f.begin(), f.end(), "path 12,43 12,73 color 3 width 1 style 0"), f.end());
    // The serif reaches 2 pixels to either side of the bar at x = 12.
    EXPECT_NE(std::find(f.begin(), f.end(), "path 10,43 14,43 color 3 width 1 style 0"), f.end());
    /* Not a summary vector: no range marks whatever the mode. */
    make(at_index({5, 6}), AnC_Flag_I_Bar);
    v->range_color = 3;
    for (const std::string &s : run(an_panel_draw_discrete_trace))
        EXPECT_EQ(s.find("color 3"), std::string::npos) << s;
    /* Filled: boxes from the middle before to the middle after, in 63. */
    make(at_index({5, 6}), AnC_Flag_Filled, 100, 10); /* one unit: 2 pixels */
    v->data.vector_type = VeC_Type_Summary;
    Ve_Alloc_Summary(&v->data);
    v->data.sum_min[0] = 4, v->data.sum_max[0] = 7;
    v->data.sum_min[1] = 5, v->data.sum_max[1] = 8;
    // The filled box and its outline come first in the list, so a trace drawn later is not covered
    // by them.
    f = run(an_panel_draw_linear_trace);
    ASSERT_GE(f.size(), 3u);
    // One unit is 2 pixels here, so the middle between entries 0 and 1 is 12 + 1 = 13. The heights
    // 43 and 73 are the 7 and the 4 again.
    EXPECT_EQ(f[0], "fill_box 10,43 13,73 color 63"); /* from one unit left of the box */
    EXPECT_EQ(f[1], "box 10,43 13,73 color 0");
}

TEST_F(Styles, ConfidenceMarks) {
    make(at_index({1}));
    // The numbers are the value 5, the abscissa 2, the width of the interval and the colour. A
    // negative width gives a circle around the point in place of the interval.
    auto f = texts(draw_only(p, [&] { an_panel_draw_conf_intvl(p->window, z, 5, 2, -1, 4); }));
    EXPECT_EQ(f, (std::vector<std::string>{"circle 52,63 r 3 color 4", "fill_box 51,62 53,64 color 4"}));
    // The width 4 is spread evenly about the value 5, from 3 to 7, which gives the heights 83 and
    // 43. Two short strokes at each end spread outwards by 2 pixels.
    f = texts(draw_only(p, [&] { an_panel_draw_conf_intvl(p->window, z, 5, 2, 4, 4); }));
    EXPECT_EQ(f, (std::vector<std::string>{
                     "path 52,83 52,43 color 4 width 1 style 0", "path 50,85 52,83 color 4 width 1 style 0",
                     "path 54,85 52,83 color 4 width 1 style 0", "path 54,41 52,43 color 4 width 1 style 0",
                     "path 50,41 52,43 color 4 width 1 style 0", "fill_box 51,62 53,64 color 4"}));
}

TEST_F(Styles, ThresholdClassification) {
    VeT_Vector vec;
    Ve_Init(&vec);
    // Result 0 comes with 12 for both parts and result 2 with 48 for both, the colours that bars
    // use for keeping and violating the threshold. A level segment on the threshold itself gives
    // 1, with 48 for the part before.
    struct Case {
        int kind;
        double t, y;
        int result, before, after;
    } cases[] = {
        {VeC_Thresh_None, 5, 1, 0, 12, 12},
        {VeC_Thresh_Greater, 5, 5, 1, 48, 12}, /* on the line: violating */
        {VeC_Thresh_Greater, 5, 4, 2, 48, 48},
        {VeC_Thresh_Greater, 5, 6, 0, 12, 12},
        {VeC_Thresh_Less, 5, 6, 2, 48, 48},
        {VeC_Thresh_Le, 5, 4, 0, 12, 12},
    };
    for (const Case &c : cases) {
        vec.thresh_kind = c.kind;
        vec.thresh_value = c.t;
        // Both colours start at 12, so a 48 can come from nothing but the call.
        int before = 12, after = 12;
        double cx = 0, cy = 0;
        // Both ends get the same y, so the segment is level from abscissa 0 to 1 and does not
        // cross the threshold.
        EXPECT_EQ(an_panel_threshold_violation_calc(&vec, 0, c.y, 1, c.y, &cx, &cy, &before, &after),
                  c.result);
        EXPECT_EQ(before, c.before);
        EXPECT_EQ(after, c.after);
    }
}

/* ------------------------------------------------------------------------
** Time and calendar labels
*/
TEST(TimeLabels, TwelveHourForms) {
    // Hour 0 is written as 12 AM, hour 12 as 12 PM, and 23 becomes 11 PM. Seconds are left out
    // when they are 00 and kept otherwise. A leading blank is accepted, and a text that is no time
    // comes back as it is.
    struct Case {
        const char *in, *out;
    } cases[] = {{"13:00:05", "1:00:05 PM"}, {"0:00:05", "12:00:05 AM"}, {"12:00:05", "12:00:05 PM"},
                 {"12:30:15", "12:30:15 PM"}, {"0:30:00", "12:30 AM"},   {"23:05:00", "11:05 PM"},
                 {" 9:15:00", "9:15 AM"},    {"12:00:00", "12:00 PM"},  {"nonsense", "nonsense"}};
    for (const Case &c : cases) {
        char out[AnC_Text_Size];
        an_panel_draw_time_str_format(c.in, out);
        EXPECT_STREQ(out, c.out) << c.in;
    }
}

TEST(TimeLabels, MonthsCountFromTheStartDate) {
    // The value counts whole months, so 2.9 acts as 2, and from November that is January. "5 Nov
    // 1998" with the day first is not read as a start date: 14 is counted from January, 14 mod 12
    // = 2, which is March. 1e18 leaves 4 when divided by 12 and gives May.
    struct Case {
        double v;
        const char *start, *month;
    } cases[] = {{0, "Nov 5 1998", "Nov"}, {1, "Nov 5 1998", "Dec"}, {2, "Nov 5 1998", "Jan"},
                 {2.9, "Nov 5 1998", "Jan"}, {-1, "Nov 5 1998", "Oct"}, {0, "unspecified", "Jan"},
                 {14, "5 Nov 1998", "Mar"}, {1e18, "Jan 1 2000", "May"}, {INFINITY, "Jan 1 2000", "Jan"}};
    for (const Case &c : cases) {
        char out[AnC_Text_Size];
        an_panel_month_get(c.v, c.start, out);
        EXPECT_STREQ(out, c.month) << c.v << " " << c.start;
    }
}

TEST(TimeLabels, CalendarTimeAfterTheStart) {
    char t[AnC_Text_Size], d[AnC_Text_Size];
    // One hour after 23:00 on the last day of a year carries into the day, the month and the year
    // at once; the 0.7 seconds are dropped. The hour is padded with a blank, a form that
    // an_panel_draw_time_str_format also reads.
    an_panel_draw_next_time_calc("23:00:00", "Dec 31 1998", 3600.7, t, d);
    EXPECT_STREQ(t, " 0:00:00");
    EXPECT_STREQ(d, "Jan 1 1999");
    // The buffers still hold the texts of the first call, so the empty results show that both are
    // overwritten.
    an_panel_draw_next_time_calc("23:00:00", "Dec 31 1998", 1e300, t, d); /* beyond any calendar */
    EXPECT_STREQ(t, "");
    EXPECT_STREQ(d, "");
}

// For labels that depend on a panel's axis mode and start date, and for the axis of bar charts.
class TimeAxis : public Panel_Fixture {};

TEST_F(TimeAxis, LabelsByAxisMode) {
    AnT_Panel *p = panel_of();
    AnT_Zone *z = an_panel_zone(p, 0);
    Kel_Str_Dyn_Replace(&p->start_date, "Dec 31 1998");
    Kel_Str_Dyn_Replace(&p->start_time, "23:00:00");
    // Seconds and plain numbers are divided by this factor: 1500 is written as 1.5, and 0.0004
    // becomes too small to show. The elapsed and calendar modes take the value undivided, so 3600
    // is one hour there.
    z->x_factor = 1000;
    z->data_box = {0, 0, 600, 1};
    z->visible_box = {0, 0, 600, 1};
    struct Case {
        int mode, unit;
        double v;
        const char *label, *date;
    } cases[] = {
        {0, 0, 1500, "1.5", ""},
        {3, 2, 0.0004, "0", ""},
        {1, 0, 90, "1.5m", ""},                 /* the elapsed-time format in minutes */
        {2, 0, 0, "11:00 PM@Dec 31 1998", "Dec 31 1998"},
        {2, 0, 3600, "12:00 AM@Jan 1 1999", "Jan 1 1999"},
        {2, 2, 3600, "12:00 AM", "Jan 1 1999"}, /* a new date without "@" for another unit */
        {2, 1, 2, "Feb", ""},
        {0, 0, 1e100, "+inf", ""},              /* a special value as the layer writes it */
    };
    for (const Case &c : cases) {
        p->axis_mode = c.mode;
        p->time_unit = c.unit;
        // Used by mode 1, where 90 seconds become 1.5 minutes.
        p->elapsed_format = KELC_TIME_FMT_MINUTES;
        // The date starts empty and no previous date is passed, so a calendar label in these cases
        // counts as carrying a new date.
        char text[AnC_Text_Size], date[AnC_Text_Size] = "";
        an_panel_draw_time_label_get(z, nullptr, c.v, text, date);
        EXPECT_STREQ(text, c.label) << c.mode << " " << c.v;
        EXPECT_STREQ(date, c.date) << c.mode << " " << c.v;
    }
    /* The same date as before: no "@". */
    p->axis_mode = 2;
    p->time_unit = 0;
    char text[AnC_Text_Size], date[AnC_Text_Size] = "Dec 31 1998";
    // One buffer serves as the previous date and as the result. Half an hour after 23:00 it is
    // still Dec 31, so the label is the time alone.
    an_panel_draw_time_label_get(z, date, 1800, text, date);
    EXPECT_STREQ(text, "11:30 PM");
}

TEST_F(TimeAxis, BarLabelsCarryTheDateAtEachChange) {
    AnT_Vector *v = stat_of(at_index({1, 2, 3, 4}));
    // Half-hour steps from 23:00 put midnight on the third value, where the date changes.
    v->data.abscissae[1] = 1800, v->data.abscissae[2] = 3600, v->data.abscissae[3] = 5400;
    AnT_Panel *p = panel_of({v});
    v->draw_style = AnC_Style_Bar_Chart;
    AnT_Zone *z = an_panel_zone(p, 0);
    Kel_Str_Dyn_Replace(&p->start_date, "Dec 31 1998");
    Kel_Str_Dyn_Replace(&p->start_time, "23:00:00");
    p->axis_mode = 2;
    p->time_unit = 0;
    z->bounds_box = {0, 0, 5400, 4};
    int widest = 0, even = 0;
    // The list belongs to the caller, who destroys it. The last two arguments receive the width of
    // the labels and whether the bars are evenly spaced.
    KelT_Textlist *l = an_panel_draw_bar_time_labels_get(&v->data, z, nullptr, nullptr, &widest, &even);
    // Four values make three bars and so three labels; the value at 5400 just ends the last bar.
    // The second label has no date because it is the same as in the first.
    EXPECT_EQ(tk::lines(l), (std::vector<std::string>{"11:00 PM@Dec 31 1998", "11:30 PM",
                                                      "12:00 AM@Jan 1 1999"}));
    EXPECT_EQ(even, 1);
    EXPECT_EQ(widest, 4 * 16 / 2);
    Kel_Textlist_Destroy(l);
    // The answer depends on the graph's place in the panel: z itself is the same in both checks,
    // and a graph added below it turns the 1 into 0.
    EXPECT_EQ(an_panel_draw_bar_time_labels_check(z), 1);
    zone_add(p);
    EXPECT_EQ(an_panel_draw_bar_time_labels_check(z), 0); /* not the last graph */
}

TEST_F(TimeAxis, BarChartAxisEnds) {
    AnT_Vector *v = stat_of({{0, 10, 20, 30, 40}, {1, 2, 3, 4, 5}});
    AnT_Panel *p = panel_of({v});
    AnT_Zone *z = an_panel_zone(p, 0);
    // The ends move inwards to abscissae of the data: in 5 .. 25 the first is 10 and the last 20.
    // The range 50 .. 60 holds no data, so the low end stays as it was passed in and the high end
    // is the end of the range itself.
    struct Case {
        double b0, b1, low_in, low, high;
    } cases[] = {{5, 25, -99, 10, 20}, {0, 40, -99, 0, 40}, {50, 60, -99, -99, 60}, {-5, 35, -99, 0, 30}};
    for (const Case &c : cases) {
        z->bounds_box.x0 = c.b0;
        z->bounds_box.x1 = c.b1;
        // -99 is no abscissa of the data, so an end that the function leaves alone can be
        // recognised.
        double low = c.low_in, high = -99;
        an_panel_draw_bar_chart_extrema_get(z, &low, &high);
        EXPECT_EQ(low, c.low) << c.b0;
        EXPECT_EQ(high, c.high) << c.b1;
    }
}

TEST_F(TimeAxis, EvenBarsAreLabelledEveryKthBar) {
    /* 12-pixel bars, labels 60 pixels wide (30 half), characters 12 high:
    ** (18 + 30) / 12 = 4, so every 5th bar is labelled. */
    drv::set_font_cell(9, 6, 12);
    // Has the cell measured again, so that the numbers above rest on the 6 by 12 just set.
    AnL_Panel_Draw_Label_Char_Area = {0, 0};
    Pts pts;
    // Sixteen values, evenly 100 apart, make 15 bars.
    for (int i = 0; i < 16; i++) pts.x.push_back(1234500 + 100.0 * i), pts.y.push_back(1);
    AnT_Vector *v = stat_of(pts);
    AnT_Panel *p = panel_of({v});
    v->draw_style = AnC_Style_Bar_Chart;
    AnT_Zone *z = an_panel_zone(p, 0);
    open(p, 400, 300);
    p->axis_mode = 0;
    // The geometry is set by hand, because the labels are drawn alone, without the layout of a
    // whole panel.
    z->left = 10, z->top = 10, z->width = 206, z->height = 106;
    z->x_factor = 1;
    z->bounds_box = {1234500, 0, 1236000, 1};
    z->visible_box = {1234500, 0, 1236000, 1};
    // A bar is 100 units and 12 pixels wide, and the scale is in units per pixel.
    z->x_scale = 100.0 / 12;
    auto f = draw_only(p, [&] { an_panel_draw_bar_time_labels_draw(z); });
    std::vector<int> labelled, short_ticks;
    for (const drv::Figure &x : f)
        if (x.kind == "path") {
            // A labelled bar has a tick of 10 pixels; a path of any other length is counted as a
            // short tick.
            int len = x.points[0].y - x.points[1].y;
            (len == 10 ? labelled : short_ticks).push_back(x.points[0].x);
        }
    // The next one would be bar 15, but the bars end at 14.
    ASSERT_EQ(labelled.size(), 3u); /* bars 0, 5 and 10 */
    EXPECT_EQ(labelled[1] - labelled[0], 5 * 12);
    // The bars without a label still get a tick, and the three labelled ones have one text apiece.
    EXPECT_EQ(short_ticks.size(), 15u - 3u);
    EXPECT_EQ(strings(f).size(), 3u);
}

} // namespace
