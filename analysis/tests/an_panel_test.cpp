// The panel window: its cascade and stored rectangle, its callbacks, the
// graph heights scaled to it, closing (an owned panel goes with it), the
// picture of a panel, the panels of one results element, and the titles
// and labels of panels and statistics.
#include <sys/stat.h>

#include "an_panel_fixture.h"

namespace {

using namespace antest;

// Adds nothing to the shared fixture. TEST_F takes its suite name from the class, so these window
// tests need a class of their own to be grouped and filtered apart from the other suites built on
// the same fixture.
class PanelWindow : public Panel_Fixture {};

// The heights are truncated and the fractions carried to the next graph, which gets a pixel more
// only once the carry exceeds one. With 10, 10, 10 in 20, each graph is due 6.67: the first gets 6
// and carries 0.67, the second reaches 1.33 and gets 7, the third reaches exactly 1 and stays at
// 6. The sum may therefore be less than the total, as in 100, 100 in 301, where both get 150 and a
// pixel is left.
TEST_F(PanelWindow, ScaleHeightCarriesFractionsAndAnExactOneAddsNothing) {
    struct Case {
        std::vector<int> heights;
        int total;
        std::vector<int> want;
    } cases[] = {
        {{10, 10, 10}, 20, {6, 7, 6}},
        {{10, 10, 10, 10}, 26, {6, 6, 7, 6}}, // the sum falls a pixel short
        {{100, 100}, 301, {150, 150}},
        {{30, 10}, 80, {60, 20}},
        {{-1, -1}, 133, {100, 33}}, // never laid out: by the weights 1 and 0.33
    };
    for (const Case &c : cases) {
        // Graphs are added until the count fits the case, so the loop holds however many the new
        // panel already has.
        AnT_Panel *p = panel_of();
        while (an_list_count(p->zones) < static_cast<int>(c.heights.size())) zone_add(p);
        for (size_t g = 0; g < c.heights.size(); g++) an_panel_zone(p, int(g))->height = c.heights[g];
        // A height of -1 marks a graph never laid out, so only the weights can decide: 133 / (1 +
        // 0.33) is 100, which gives 100 and 33. The first graph keeps the weight it was created
        // with.
        if (c.heights[0] == -1) an_panel_zone(p, 1)->height_weight = 0.33;
        an_panel_scale_height(p, c.total);
        std::vector<int> got;
        for (int g = 0; g < an_list_count(p->zones); g++) got.push_back(an_panel_zone(p, g)->height);
        EXPECT_EQ(got, c.want) << c.total;
    }
}

// The window comes out 422 by 389 pixels, and the free room is the tool's size less that: 378 by
// 211 in a tool of 800 by 600. The offset of 20 pixels a serial wraps at the free room in each
// direction separately, so serial 20 gives 400 - 378 = 22 across and 400 - 211 = 189 down.
// Changing the default size of a window moves these expected corners too.
TEST_F(PanelWindow, CascadeFromTheVisibleCornerByTheSerial) {
    Hux_Tool_Size_Set(800, 600);
    struct Case {
        int serial, tool_w, tool_h, left, top;
    } cases[] = {
        {0, 800, 600, 0, 0},       // serial 0: at the corner
        {3, 800, 600, 60, 60},     // 20 pixels a serial
        {20, 800, 600, 22, 189},   // 400 modulo the free room 378 and 211
        {3, 422, 600, 0, 60},      // no free width: at the corner's x
        {3, 800, 300, 60, 0},      // no free height: at the corner's y
    };
    for (const Case &c : cases) {
        Hux_Tool_Size_Set(c.tool_w, c.tool_h);
        AnT_Panel *p = panel_of();
        p->serial = c.serial;
        p->show_title = 0;
        // The third argument asks for the cascade and the fourth makes the window own its panel,
        // which the last check of the loop reads back as free_with_window.
        an_panel_dbox_install(p, 0x11CA, 1, 1);
        ASSERT_NE(p->window, nullptr);
        HuxT_Bbox b;
        Hux_Dbox_Bounds_Get(p->window, &b);
        EXPECT_EQ(b.x1, c.left) << c.serial << " " << c.tool_w;
        EXPECT_EQ(b.y1, c.top) << c.serial << " " << c.tool_h;
        /* 8-pixel characters, 4 vertical label characters, no labels, one graph. */
        EXPECT_EQ(b.x2 - b.x1, (12 * 8) / 12 + 414);
        // This adds up to 389, the height from which the free room of 211 in the cases above
        // follows.
        EXPECT_EQ(b.y2 - b.y1, 20 + (2 * 16 + 22) + 4 + 311);
        EXPECT_EQ(p->stored_rect.left, c.left);
        EXPECT_EQ(p->free_with_window, 1);
    }
}

// A panel stores where it lies in the scrolled sector, not where it is on the screen. Left and
// right are stored less the horizontal scroll of 100, top and bottom less the vertical scroll of
// 200, so that a panel reopened under another scroll position would not drift.
TEST_F(PanelWindow, StoredRectangleLeavesOutTheScrollPosition) {
    Hux_Tool_Size_Set(5000, 5000);
    Hux_Set_Scroll_Bars(0.01, 0.02); /* 100 and 200 pixels */
    AnT_Panel *p = panel_of();
    p->serial = 0;
    an_panel_dbox_install(p, 0x11CB, 1, 0);
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(p->window, &b);
    HuxT_Point corner;
    Hux_Sector_Corner(&corner);
    EXPECT_EQ(b.x1, corner.x);
    EXPECT_EQ(p->stored_rect.left, b.x1 - 100);
    EXPECT_EQ(p->stored_rect.bottom, b.y2 - 200);
    /* Reopened at the stored rectangle: the offsets are added back. */
    HuxT_Dbox *w = p->window;
    // The panel must stop naming its window before the next install, because an install on a panel
    // that still has a window makes nothing. The old window is kept in a local so that it can
    // still be destroyed.
    p->window = nullptr;
    Hux_Dbox_Destroy(w);
    // With the cascade argument 0 the place comes from stored_rect alone. Getting the first
    // window's edges back shows that storing and reopening are exact inverses.
    an_panel_dbox_install(p, 0x11CB, 0, 0);
    HuxT_Bbox again;
    Hux_Dbox_Bounds_Get(p->window, &again);
    EXPECT_EQ(again.x1, b.x1);
    EXPECT_EQ(again.y2, b.y2);
}

TEST_F(PanelWindow, InstallSetsStateCallbacksAndTitleOnce) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}), "run: top.q")});
    Kel_Str_Dyn_Replace(&p->title, "My panel");
    HuxT_Dbox *w = open(p, 400, 300);
    EXPECT_STREQ(Hux_Dbox_Title_Get(w), "My panel");
    EXPECT_EQ(Hux_Dbox_Style_Get(w), 0x13CA);
    // The window's state is the way back from a callback to its panel and model: the callbacks are
    // handed the window, so both pointers have to be set at the install.
    auto *st = static_cast<AnT_Panel_Draw_State *>(Hux_Dbox_State_Get(w));
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->panel, p);
    EXPECT_EQ(st->model, model);
    EXPECT_EQ(Hux_Dbox_Action_Get(w, 4), an_panel_draw);
    EXPECT_EQ(Hux_Dbox_Action_Get(w, 6), an_panel_dbox_destroy);
    EXPECT_EQ(Hux_Dbox_Action_Get(w, 9), an_dbox_move);
    EXPECT_EQ(Hux_Dbox_Action_Get(w, 7), an_dbox_resize);
    EXPECT_EQ(Hux_Dbox_Action_Get(w, 10), an_dbox_close);
    EXPECT_EQ(Hux_Dbox_Action_Get(w, 1), an_panel_draw_handle_mouse);
    EXPECT_EQ(Hux_Dbox_Action_Get(w, 3), an_panel_handle_key);
    EXPECT_EQ(Hux_Dbox_Action_Get(w, 0), an_mouse_move);
    EXPECT_EQ(Hux_Dbox_Action_Get(w, 12), an_dbox_tooltip_calc);
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(w), "view_results");
    /* A second install makes nothing and keeps the free-with-window flag. */
    an_panel_dbox_install(p, 0x13CA, 0, 1);
    // The last argument of the second install asks for ownership, yet the flag stays 0: an install
    // that finds a window returns before it changes the panel.
    EXPECT_EQ(p->window, w);
    EXPECT_EQ(p->free_with_window, 0);
    EXPECT_EQ(drv::dialogs().size(), 1u);
    /* Hidden title: none, and the option 0x40. */
    AnT_Panel *q = panel_of();
    q->show_title = 0;
    // Without the cascade the window is placed by the stored rectangle, so one has to be given
    // before the install.
    q->stored_rect = {0, 0, 100, 100};
    an_panel_dbox_install(q, 0x108, 0, 0);
    EXPECT_STREQ(Hux_Dbox_Title_Get(q->window), "");
    // The style passed in is kept and the option is added to it: 0x108 | 0x40 = 0x148.
    EXPECT_EQ(Hux_Dbox_Style_Get(q->window), 0x148);
}

// Both panels are closed through the same callback, and free_with_window alone decides their fate.
// The owned one leaves the model's list and enters changed_panels; the other only loses its window
// pointer.
TEST_F(PanelWindow, ClosingAnOwnedWindowRemovesAndRecordsThePanel) {
    AnT_Panel *owned = panel_of(), *kept = panel_of();
    owned->stored_rect = kept->stored_rect = {0, 0, 300, 200};
    an_panel_dbox_install(owned, 0x11CA, 0, 1);
    an_panel_dbox_install(kept, 0x13CA, 0, 0);
    ASSERT_EQ(an_list_count(model->panels), 2);
    an_dbox_close(owned->window, nullptr);
    EXPECT_EQ(an_list_count(model->panels), 1);
    EXPECT_EQ(Kel_Ll_Position_N(model->panels, 0), kept);
    // After the close the test uses owned only as a key to look up in the list and reads nothing
    // through it. Keep it that way, since the panel went with its window.
    EXPECT_EQ(Kel_Ll_Position_Of(model->changed_panels, owned), 0); /* recorded as removed */
    EXPECT_EQ(model->saved, 0);
    /* A builder's panel survives its window. */
    an_dbox_close(kept->window, nullptr);
    EXPECT_EQ(kept->window, nullptr);
    EXPECT_EQ(an_list_count(model->panels), 1);
    EXPECT_TRUE(drv::dialogs().empty());
}

TEST_F(PanelWindow, ADetachedWindowLeavesItsPanelAlone) {
    AnT_Panel *p = panel_of();
    HuxT_Dbox *w = open(p, 300, 200);
    // Ownership is switched on deliberately: it would normally take the panel along with the
    // window. The destroy callback must notice that the panel no longer names this window and then
    // neither remove the panel nor record a change.
    p->free_with_window = 1;
    p->window = nullptr; /* hidden: the window no longer named */
    Hux_Dbox_Destroy(w);
    EXPECT_EQ(an_list_count(model->panels), 1);
    EXPECT_EQ(an_list_count(model->changed_panels), 0);
}

TEST_F(PanelWindow, MoveAndResizeAreRecordedAsChanges) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2, 3}))});
    HuxT_Dbox *w = open(p, 400, 300);
    // Set to 1 so that the 0 found after the move can only come from the move.
    model->saved = 1;
    an_dbox_move(w, nullptr);
    EXPECT_EQ(Kel_Ll_Position_Of(model->changed_panels, p), 0);
    EXPECT_EQ(model->saved, 0);
    // Read after the move, so that the difference counts the refreshes of the resize alone.
    int before = drv::counters().refreshes;
    HuxT_Bbox bigger{0, 0, 500, 600};
    Hux_Dbox_Bounds_Set(w, &bigger);
    an_dbox_resize(w, nullptr);
    EXPECT_EQ(drv::counters().refreshes, before + 1); /* redrawn */
    auto *st = static_cast<AnT_Panel_Draw_State *>(Hux_Dbox_State_Get(w));
    EXPECT_EQ(st->height, 600);
    // The move and the resize both record the same panel, and the list still holds it a single
    // time.
    EXPECT_EQ(an_list_count(model->changed_panels), 1); /* once */
}

TEST_F(PanelWindow, CaptureLeavesThePanelAndItsWindowUntouched) {
    tk::Temp_Dir out("an_capture");
    AnT_Panel *p = panel_of({stat_of(at_index({1, 3, 2}), "run: top.delay")});
    HuxT_Dbox *w = open(p, 420, 320);
    Hux_Dbox_Title_Set(w, "kept title");
    // A shallow copy: the pointers in it are those of the panel. Comparing zones later therefore
    // tells whether the capture left the very same list in place, not whether its contents are
    // equal.
    AnT_Panel before = *p;
    struct Case {
        int options, kind;
    } cases[] = {{0, 1}, {2, 3}, {4, 5}, {6, 3}};
    // The options choose the kind of capture by bits: 2 gives kind 3 and 4 gives kind 5, and with
    // both set, as in 6, the bit 2 wins and gives kind 3.
    for (const Case &c : cases) {
        std::string path = out.file("p" + std::to_string(c.options) + ".svg");
        An_Panel_Capture_Bitmap(p, path.c_str(), c.options);
        EXPECT_EQ(drv::captures().back().kind, c.kind);
        std::string svg = tk::file_text(path);
        EXPECT_NE(svg.find("width=\"420\" height=\"320\""), std::string::npos);
        EXPECT_NE(svg.find("<polyline"), std::string::npos) << "the statistic is drawn";
    }
    EXPECT_EQ(p->window, w);
    EXPECT_STREQ(Hux_Dbox_Title_Get(w), "kept title");
    EXPECT_EQ(p->show_title, before.show_title);
    EXPECT_EQ(p->free_with_window, before.free_with_window);
    EXPECT_EQ(p->zones, before.zones);
    // The graphs point back to their panel. A capture that draws through a temporary panel has to
    // leave these pointers on the original, or later drawing and editing would follow a panel that
    // is gone.
    EXPECT_EQ(an_panel_zone(p, 0)->panel, p);
    EXPECT_EQ(an_list_count(model->panels), 1);
    EXPECT_EQ(drv::dialogs().size(), 1u); /* the temporary window is gone */
    auto *st = static_cast<AnT_Panel_Draw_State *>(Hux_Dbox_State_Get(w));
    EXPECT_EQ(st->panel, p);
}

// The capture has to work from the panel alone: it has no window to take a size from, only the
// stored rectangle, and no current model. The count of panels is read through the fixture's own
// model pointer, which clearing Amptr does not touch.
TEST_F(PanelWindow, CaptureWithoutACurrentModel) {
    tk::Temp_Dir out("an_capture");
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}))});
    p->stored_rect = {0, 0, 300, 250};
    Amptr = nullptr;
    std::string path = out.file("alone.svg");
    An_Panel_Capture_Bitmap(p, path.c_str(), 0);
    struct stat s;
    EXPECT_EQ(stat(path.c_str(), &s), 0);
    EXPECT_EQ(an_list_count(model->panels), 1);
    EXPECT_EQ(p->window, nullptr);
    EXPECT_TRUE(drv::dialogs().empty());
}

/* ------------------------------------------------------------------------
** Panels of one results element
*/
class ElementPanel : public Panel_Fixture {
protected:
    // Held by the fixture because the element that element() returns comes from this open file and
    // is used after the function has ended.
    OvT_File *file = nullptr;
    void TearDown() override {
        Ov_File_Close(file);
        Panel_Fixture::TearDown();
    }
    // Writes a one-statistic results file, reopens it and returns the statistic by its dotted
    // path, so the tests see data that has been through the file. The writer is finished before
    // the file is opened. Each call overwrites both "res" and the file member, so a caller that
    // calls again must close the previous file first. The checks are EXPECT, since ASSERT cannot
    // be used in a function that returns a value.
    OvT_Element *element(const char *date, const char *time, const VeT_Vector &vec) {
        OvT_Writer *w = Ov_Writer_Create(date, time);
        int obj = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "node", nullptr);
        int st = Ov_Writer_Element_Add(w, obj, OvC_Elem_Statistic, "delay", nullptr);
        EXPECT_EQ(Ov_Writer_Vector_Set(w, st, &vec), 1);
        EXPECT_EQ(Ov_Writer_Write(w, "res"), 1);
        Ov_Writer_Destroy(w);
        file = Ov_File_Open("res");
        return Ov_File_Element_Find(file, "node.delay");
    }
};

// Only a date that can be read gives mode 2; a missing, unspecified or misspelt one gives mode 1.
// The time is treated differently in each: in mode 1 it is kept as written, while in mode 2 a
// missing or unreadable time becomes midnight, so that the axis has a definite start.
TEST_F(ElementPanel, AxisModeByTheFilesStartDateAndTime) {
    struct Case {
        const char *date, *time;
        int mode;
        const char *start_time;
    } cases[] = {
        {nullptr, nullptr, 1, "unspecified"},
        {"unspecified", "01:00:00", 1, "01:00:00"},
        {"Nov 5 1998", "13:00:05", 2, "13:00:05"},
        {"Nov 5 1998", "half past one", 2, "00:00:00"},
        {"Nov 5 1998", nullptr, 2, "00:00:00"},
        {"Novemb 5 1998", "13:00:05", 1, "13:00:05"},
    };
    for (const Case &c : cases) {
        VeT_Vector v;
        Ve_Init(&v);
        fill(&v, at_index({1, 2, 3}));
        v.time_units = 1;
        OvT_Element *e = element(c.date, c.time, v);
        Ve_Free(&v);
        ASSERT_NE(e, nullptr);
        AnT_Panel *p = an_panel_create_from_ov_file_element("res", e, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->axis_mode, c.mode) << text(c.date) << " / " << text(c.time);
        EXPECT_STREQ(p->start_time, c.start_time) << text(c.time);
        EXPECT_EQ(p->time_unit, 1);
        EXPECT_EQ(an_list_count(an_panel_zone(p, 0)->vectors), 1);
        EXPECT_EQ(p->window, nullptr);
        an_panel_destroy(p);
        Ov_File_Close(file);
        // TearDown closes the member once more, so it has to be cleared here or the last file
        // would be closed twice.
        file = nullptr;
    }
}

TEST_F(ElementPanel, AComplianceCarrierAddsAComplianceGraph) {
    VeT_Vector v;
    Ve_Init(&v);
    fill(&v, at_index({96, 95.2, 94, 97}));
    v.thresh_kind = VeC_Thresh_Greater;
    v.thresh_value = 95;
    v.compliance_pct = 90;
    // Allocates the totals and violations arrays, so it has to come before the loop that fills
    // them. The four buckets then have 0, 1, 2 and 3 violations in 10.
    ASSERT_EQ(Ve_Alloc_Bucket_Summary(&v), 1);
    for (int i = 0; i < 4; i++) v.thresh_totals[i] = 10, v.thresh_violations[i] = i;
    OvT_Element *e = element("Nov 5 1998", "13:00:00", v);
    Ve_Free(&v);
    AnT_Panel *p = An_Panel_Create_From_Ov_File_Element_Core("res", e, 500, 400, 1 | 2);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(an_list_count(p->zones), 2);
    AnT_Zone *c = an_panel_zone(p, 1);
    EXPECT_EQ(c->kind, AnC_Zone_Compliance);
    EXPECT_DOUBLE_EQ(c->height_weight, 0.33);
    EXPECT_TRUE(c->flags & AnC_Flag_Compliance_Colors);
    EXPECT_EQ(c->index, 1);
    EXPECT_EQ(c->panel, p);
    EXPECT_EQ(an_zone_vector(c, 0)->draw_style, AnC_Style_Bar_Chart);
    EXPECT_STREQ(an_zone_vector(an_panel_zone(p, 0), 0)->vert_label, ""); /* option 1 */
    // The stored edges are inclusive: a width of 500 from 0 ends at 499, and a height of 400 at
    // 399.
    EXPECT_EQ(p->stored_rect.right, 499);
    EXPECT_EQ(p->stored_rect.bottom, 399);
    ASSERT_NE(p->window, nullptr);
    EXPECT_EQ(Hux_Dbox_Style_Get(p->window), 0x13CA & ~2); /* option 2 */
    EXPECT_EQ(p->free_with_window, 0);
    // The window goes first and the panel after it. This order works because free_with_window is
    // 0; with an owned panel the destroy below would free it a second time.
    Hux_Dbox_Destroy(p->window); /* the builder's panel survives its window */
    EXPECT_EQ(p->window, nullptr);
    an_panel_destroy(p);
}

TEST_F(ElementPanel, AnElementWithoutValidDataGivesAnEmptyGraph) {
    VeT_Vector v;
    Ve_Init(&v);
    // Two undefined values and an infinity leave nothing to plot. The panel, its graph and its
    // window are made all the same, and only the statistic is left out.
    fill(&v, at_index({UNDEF, UNDEF, PINF}));
    OvT_Element *e = element(nullptr, nullptr, v);
    Ve_Free(&v);
    Hux_Tool_Size_Set(800, 600);
    AnT_Panel *p = An_Panel_Create_From_Ov_File_Element("res", e);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(an_list_count(p->zones), 1);
    EXPECT_EQ(an_list_count(an_panel_zone(p, 0)->vectors), 0);
    EXPECT_NE(p->window, nullptr); /* in cascade, not shown */
    EXPECT_FALSE(Hux_Dbox_Is_Shown(p->window));
    an_panel_destroy(p);
}

/* ------------------------------------------------------------------------
** Titles and labels
*/
class Titles : public Panel_Fixture {
protected:
    AnT_Vector *named(const char *file, const char *report, const char *object, const char *stat) {
        AnT_Vector *v = stat_of(at_index({1, 2}));
        Kel_Str_Dyn_Replace(&v->file_name, file);
        Kel_Str_Dyn_Replace(&v->report_name, report);
        Kel_Str_Dyn_Replace(&v->object_name, object);
        Kel_Str_Dyn_Replace(&v->stat_name, stat);
        return v;
    }
    // Besides composing the title, the call settles the show flags of the panel's statistics the
    // first time, so tests that read the flags call this first.
    static std::string title_of(AnT_Panel *p) {
        char t[AnC_Text_Size];
        An_Panel_Title_Determine(p, t);
        return t;
    }
    // The order is file, report, object, statistic, annotation, parameter; the expected lists in
    // the tests follow it.
    static std::vector<int> flags(AnT_Vector *v) {
        return {v->show_file, v->show_report, v->show_object, v->show_stat, v->show_annotation,
                v->show_parameter};
    }
};

TEST_F(Titles, SharedPartsMakeTheTitleAndTheFlagsAreSettledOnce) {
    AnT_Vector *a = named("run", "busy", "alpha", "delay"), *b = named("run", "busy", "beta", "delay");
    AnT_Panel *p = panel_of({a, b});
    EXPECT_EQ(title_of(p), "run: [busy] delay");
    EXPECT_EQ(flags(a), (std::vector<int>{0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(flags(b), (std::vector<int>{0, 0, 1, 1, 0, 0}));
    /* Once set, they stay: a user's choice is kept at the next title. */
    b->show_file = 1;
    // The file name is shared and already in the title, so settling the flags afresh would put
    // this one back to 0.
    title_of(p);
    EXPECT_EQ(b->show_file, 1);
    /* The labels: each object, and the statistic once for the graph. */
    AnT_Zone *z = an_panel_zone(p, 0);
    char shared[AnC_Text_Size];
    EXPECT_EQ(an_zone_stat_label_shared(z, shared), 1);
    EXPECT_STREQ(shared, "delay");
    EXPECT_EQ(an_zone_num_labels(z, 100), 1 + 1 + 2); /* shared, a's object, b's file and object */
}

// A part enters the title when all statistics share it. An empty part, the report "none" and the
// object "(global)" are left out, and a shared object stands without the statistic's name, as "q"
// does. With a user's title nothing is composed, so the four name parts are all turned on in the
// labels instead.
TEST_F(Titles, TitleCases) {
    struct Case {
        std::vector<std::vector<const char *>> stats; /* file, report, object, statistic */
        const char *user_title;
        std::string title;
        std::vector<int> first_flags;
    } cases[] = {
        {{}, nullptr, "", {}},
        {{{"f", "r", "o", "s"}, {"f", "r", "o", "t"}}, "Mine", "Mine", {1, 1, 1, 1, 0, 0}},
        {{{"f", "none", "(global)", "s"}, {"f", "none", "(global)", "t"}}, nullptr, "f: ", {0, 0, 0, 1, 0, 0}},
        {{{"", "none", "(global)", "s"}, {"", "none", "(global)", "t"}}, nullptr, "", {0, 0, 0, 1, 0, 0}},
        {{{"", "none", "q", "s"}}, nullptr, "q", {0, 0, 0, 1, 0, 0}},
        {{{"", "r1", "q", "s"}, {"", "r2", "q", "s"}}, nullptr, "q", {0, 1, 0, 1, 0, 0}},
    };
    for (const Case &c : cases) {
        std::vector<AnT_Vector *> vs;
        for (auto &s : c.stats) vs.push_back(named(s[0], s[1], s[2], s[3]));
        AnT_Panel *p = panel_of(vs);
        if (c.user_title) Kel_Str_Dyn_Replace(&p->title, c.user_title);
        EXPECT_EQ(title_of(p), c.title) << c.title;
        // The first case has no statistics, so there is no first one whose flags could be read.
        if (!vs.empty()) {
            EXPECT_EQ(flags(vs[0]), c.first_flags) << c.title;
        }
    }
}

/* A window whose statistics share no name is named by its serial, when it
** is opened and at each drawing; a composed or a user's title names it
** otherwise, and a hidden title stays empty. */
TEST_F(Titles, AWindowWhoseStatisticsShareNoNameIsNamedByItsSerial) {
    struct Case {
        const char *what;
        std::vector<std::vector<const char *>> stats; /* file, report, object, statistic */
        const char *user_title;
        int show_title;
        std::string window_title;
    } cases[] = {
        {"a scalar statistic has no name parts", {{"", "", "", ""}}, nullptr, 1, "Panel #3"},
        {"two results files, two objects, two statistics",
         {{"run", "busy", "alpha", "delay"}, {"other", "idle", "beta", "load"}}, nullptr, 1, "Panel #3"},
        {"a shared name", {{"run", "busy", "alpha", "delay"}, {"run", "busy", "beta", "delay"}}, nullptr, 1,
         "run: [busy] delay"},
        {"one shared part is enough", {{"run", "", "alpha", "delay"}, {"other", "", "beta", "delay"}}, nullptr,
         1, "delay"},
        {"the user's title", {{"", "", "", ""}}, "Mine", 1, "Mine"},
        {"hidden", {{"", "", "", ""}}, nullptr, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<AnT_Vector *> vs;
        for (auto &s : c.stats) vs.push_back(named(s[0], s[1], s[2], s[3]));
        AnT_Panel *p = panel_of(vs);
        // Serials count from 0 and the names shown from 1, hence "Panel #3" for serial 2.
        p->serial = 2;
        p->show_title = c.show_title;
        if (c.user_title) Kel_Str_Dyn_Replace(&p->title, c.user_title);
        HuxT_Dbox *w = open(p, 400, 300);
        EXPECT_EQ(std::string(Hux_Dbox_Title_Get(w)), c.window_title);
        // A wrong title is planted so that the check after the drawing proves the drawing sets it
        // again, rather than finding what the install left. It covers the hidden case too, where
        // the title has to become empty again.
        Hux_Dbox_Title_Set(w, "stale");
        draw(p);
        EXPECT_EQ(std::string(Hux_Dbox_Title_Get(w)), c.window_title);
        /* The composed title itself stays what the names give. */
        if (!c.user_title && c.window_title == "Panel #3") {
            // The serial name belongs to the window only. Were it returned as the composed title,
            // callers could no longer tell that the statistics share nothing.
            EXPECT_EQ(title_of(p), "");
        }
    }
}

// Empty parts are skipped, and so is the report "none" unless show_report is set; a real report
// name appears even with that flag at 0. "(T)" marks a template and "(!S)" a statistic that is not
// selected. A vertical label replaces the whole text, these marks included, as the last case
// shows.
TEST_F(Titles, OneLineLabels) {
    struct Case {
        const char *file, *report, *object, *stat;
        int show_report, is_template, selected;
        const char *vertical;
        const char *label;
    } cases[] = {
        {"f", "r", "o", "s", 0, 0, 1, nullptr, "File: f, Report: r, Object: o, s"},
        {"", "none", "o", "s", 0, 0, 1, nullptr, "Object: o, s"},
        {"", "none", "o", "s", 1, 0, 1, nullptr, "Report: none, Object: o, s"},
        {"", "", "", "s", 0, 1, 0, nullptr, "s (T) (!S)"},
        {"f", "r", "o", "s", 0, 1, 0, "Custom", "Custom"},
    };
    for (const Case &c : cases) {
        AnT_Vector *v = named(c.file, c.report, c.object, c.stat);
        v->show_report = c.show_report;
        v->is_template = c.is_template;
        v->selected = c.selected;
        if (c.vertical) Kel_Str_Dyn_Replace(&v->vert_label, c.vertical);
        AnT_Panel *p = panel_of({v});
        char label[AnC_Text_Size];
        an_panel_draw_ordinate_label_determine(an_panel_zone(p, 0), v, label);
        EXPECT_STREQ(label, c.label);
    }
}

TEST_F(Titles, LabelLinesOfAGraph) {
    AnT_Vector *a = named("f", "r", "o", "s");
    Kel_Str_Dyn_Replace(&a->annotation, "fifo");
    AnT_Panel *p = panel_of({a});
    // Called for its effect on the show flags alone; the text is not wanted, so no buffer is
    // passed.
    An_Panel_Title_Determine(p, nullptr); /* one statistic: everything in the title */
    AnT_Zone *z = an_panel_zone(p, 0);
    KelT_Textlist *l = an_vector_label_lines(z, a, an_zone_stat_label_shared(z, nullptr));
    EXPECT_EQ(tk::lines(l), (std::vector<std::string>{"Annotation: fifo"}));
    Kel_Textlist_Destroy(l);
    a->show_object = a->show_stat = 1;
    char shared[AnC_Text_Size];
    EXPECT_EQ(an_zone_stat_label_shared(z, shared), 1); /* once, never twice */
    // The last argument says that the statistic's name is already on the shared line. It is then
    // left out here although show_stat is set. The caller destroys the list it gets.
    l = an_vector_label_lines(z, a, 1);
    EXPECT_EQ(tk::lines(l), (std::vector<std::string>{"Object: o", "Annotation: fifo"}));
    Kel_Textlist_Destroy(l);
    // The shared statistic line, the object and the annotation.
    EXPECT_EQ(an_zone_num_labels(z, 0), 3);
    Kel_Str_Dyn_Replace(&a->vert_label, "Mine");
    l = an_vector_label_lines(z, a, 1);
    EXPECT_EQ(tk::lines(l), (std::vector<std::string>{"Mine"}));
    Kel_Textlist_Destroy(l);
    EXPECT_EQ(an_zone_num_labels(z, 0), 2); /* the shared line and the vertical label */
    AnT_Zone *empty = zone_add(p);
    EXPECT_EQ(an_zone_num_labels(empty, 0), 0);
    // The buffer still holds the name from the earlier call, so the empty string checked next
    // shows that it is cleared even when nothing is shared.
    EXPECT_EQ(an_zone_stat_label_shared(empty, shared), 0);
    EXPECT_STREQ(shared, "");
}

} // namespace
