/*
** Tests of the antenna pattern editor: the default pattern with its graph,
** surface and two menus, stepping through the planes and choosing one,
** the surface's points and quadrilaterals, normalising, the rotation
** prompt and the view's zoom and turns, the resolution change by tables
** of sources, the bounds, reading, writing and the file's faults, one
** graph window through stepping, reads, resets and the quit, and every
** command after memory ran out for the default pattern.
*/
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "pm_fixture.h"

namespace {

namespace drv = hux::driver;

/* An antenna pattern editor started on the fixture's environment. */
struct Ant : pm_fixture::Pm {
    // The base sets up the environment that the antenna editor starts in, so it goes first. A
    // failed assertion here keeps the test body from running on an editor without planes.
    void SetUp() override {
        Pm::SetUp();
        ASSERT_EQ(pm_ant_3d_init_env(), 1);
        drv::settle();
    }
    // Looks the array up afresh on each call, so a test that changes the resolution, resets or
    // reads a file in between gets the present planes. A reference kept across such a step could
    // point at freed ones.
    PmT_Function &plane(int i) { return m()->phi_plane_array[i]; }
    int n() { return m()->num_phi_planes; }
    /* Every sample of every plane set to value(i, j). */
    template <typename F> void fill(F value) {
        // Writes straight into the samples, past the editor's commands. The sync afterwards brings
        // the graph's trace in line with the shown plane; a test that needs the 3D view redrawn or
        // the model marked unsaved does that itself.
        for (int i = 0; i < n(); i++)
            for (int j = 0; j < plane(i).num_samples; j++) plane(i).values[j] = value(i, j);
        pm_vector_sync(m(), m()->Function_Ptr);
    }
    // Counts by title over all open dialogs, so a window left behind by a step, a read or a reset
    // raises the count above 1. A dialog without a title counts as an empty text.
    static int ant_windows() {
        int count = 0;
        for (HuxT_Dbox *d : drv::dialogs())
            count += std::string(Hux_Dbox_Title_Get(d) ? Hux_Dbox_Title_Get(d) : "") ==
                     "Antenna Pattern Table";
        return count;
    }
    // The label names the shown plane's angle, which lets tests see which plane the graph shows.
    // It is empty when there is no trace.
    std::string label() { return m()->trace ? m()->trace->vert_label : ""; }
    // The answer is handed to the driver before the command runs, because the command opens the
    // prompt that takes it.
    void prompt(void (*command)(void), const std::string &text) {
        drv::answer_prompt(text);
        command();
        drv::settle();
    }
    // Reads in binary, so that comparisons are byte for byte. A file that cannot be opened gives
    // an empty string.
    std::string file_text(const char *name) {
        std::ifstream in(tmp->file(std::string(name) + ".pa.m"), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    /* A pattern of n planes whose sample j of plane i is i * 1000 + j. */
    void numbered(int planes) {
        // Since the callers use at most 36 planes, j stays at 71 or below and never runs into the
        // thousands. Each value then tells its origin: 7003 is sample 3 of plane 7.
        if (planes != n()) prompt(pm_change_res, std::to_string(planes));
        ASSERT_EQ(n(), planes);
        fill([](int i, int j) { return i * 1000.0 + j; });
    }
};

// The last entry carries the rotation angle, so this list matches only while the angle is the
// initial 30.
const std::vector<std::string> kViewEntries = {"zoom in",  "zoom out", "rotate x",
                                               "rotate y", "rotate z", "rot.angle : (30)"};
const std::vector<std::string> kSliceEntries = {"increase plane", "decrease plane", "set plane"};

} // namespace

/* ------------------------------------------------------------------------
** The default pattern
*/
TEST_F(Ant, StartsWithThirtySixPlanesPlaneEighteenShownAndBothMenusUp) {
    EXPECT_EQ(m()->ed_mode, PMC_KIND_ANTENNA);
    // Asserted, not just expected, since the loop below indexes 36 planes.
    ASSERT_EQ(n(), 36);
    for (int i = 0; i < 36; i++) {
        EXPECT_EQ(plane(i).num_samples, 72);
        EXPECT_EQ(plane(i).x_min, 0.0);
        EXPECT_EQ(plane(i).x_spacing, 5.0);
        EXPECT_EQ(plane(i).y_min, -20.0);
        EXPECT_EQ(plane(i).y_max, 30.0);
    }
    // The middle plane, 36 / 2. Planes are 180 / 36 = 5 degrees apart, so the label below says 18
    // * 5 = 90.
    EXPECT_EQ(m()->current_plane, 18);
    EXPECT_EQ(m()->Function_Ptr, &plane(18));
    EXPECT_EQ(label(), "gain (theta) (db) | phi = 90 (deg)");
    EXPECT_EQ(m()->Abc_Lb, 0.0);
    EXPECT_EQ(m()->Abc_Ub, 360.0);
    EXPECT_EQ(m()->Ord_Lb, -20.0);
    EXPECT_EQ(m()->Ord_Ub, 30.0);
    EXPECT_EQ(m()->rot3d_angle, 30);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(Hux_Tool_Active_Tfile_Type_Get(), 17);
    EXPECT_EQ(ant_windows(), 1);
    // The fixture starts with another kind of editor; starting this one has to take that graph
    // down.
    EXPECT_EQ(graph_windows(), 0) << "the modulation curve's graph went with its kind";
    EXPECT_STREQ(m()->panel->title, "Antenna Pattern Table");
    /* The view under the graph and the menus right of it. */
    const HuxT_Bbox box = m()->model_3d.display_box;
    const AnT_Rect panel = m()->panel->stored_rect;
    EXPECT_EQ(box.x1, panel.left);
    EXPECT_EQ(box.y1, panel.bottom + 10);
    // The view is a square whose side is the smaller of half the panel's width and the height left
    // under it less a margin of 10. A panel 800 wide with the view's top at 500 in a tool 700 high
    // gives min(400, 190) = 190.
    const int side = std::min((panel.right - panel.left) / 2, Hux_Tool_Height() - box.y1 - 10);
    EXPECT_EQ(box.x2 - box.x1, side);
    EXPECT_EQ(drv::menu_entries_in("3d view ops."), kViewEntries);
    EXPECT_EQ(drv::menu_entries_in("phi plane ops."), kSliceEntries);
    HuxT_Dbox *view = pm_ant_3d_menu_of(m(), PMC_ANT_MENU_VIEW);
    HuxT_Dbox *slice = pm_ant_3d_menu_of(m(), PMC_ANT_MENU_SLICE);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(slice, nullptr);
    HuxT_Bbox at;
    Hux_Dbox_Bounds_Get(view, &at);
    EXPECT_EQ(std::vector<int>({at.x1, at.y1}), std::vector<int>({box.x2 + 20, box.y1}));
    Hux_Dbox_Bounds_Get(slice, &at);
    EXPECT_EQ(std::vector<int>({at.x1, at.y1}), std::vector<int>({box.x2 + 225, box.y1}));
    /* The surface: 36 x 72 points, 35 x 72 quadrilaterals, colour 63. */
    EXPECT_EQ(m()->model_3d.point_count, 36 * 72);
    // Quadrilaterals lie between neighbouring planes, which makes 35 strips. Each strip has 72 and
    // not 71, because the samples of a plane go full circle and the last joins the first.
    EXPECT_EQ(m()->model_3d.polygon_count, 35 * 72);
    EXPECT_EQ(m()->model_3d.color, 63);
    // The number of polygons painted is left open; the test only asks that some carry the
    // surface's colour.
    size_t painted = 0;
    for (const drv::Figure &f : drv::display_list()) painted += f.kind == "fill_polygon" && f.color == 63;
    EXPECT_GT(painted, 0u) << "the surface is in the window's picture";
}

TEST_F(Ant, SetPlaneListsEveryPlaneByItsAngleAndShowsTheOneChosen) {
    ASSERT_TRUE(drv::choose_menu_in("phi plane ops.", "set plane"));
    const std::vector<std::string> entries = drv::menu_entries_in("phi plane");
    ASSERT_EQ(entries.size(), 36u);
    // Entry i stands for i * 180 / 36 degrees, so entry 9 reads 45 and the last one 175, a step
    // short of 180.
    EXPECT_EQ(entries[0], "0 deg.");
    EXPECT_EQ(entries[9], "45 deg.");
    EXPECT_EQ(entries[35], "175 deg.");
    ASSERT_TRUE(drv::choose_menu_in("phi plane", "45 deg."));
    EXPECT_EQ(m()->current_plane, 9);
    EXPECT_EQ(label(), "gain (theta) (db) | phi = 45 (deg)");
    EXPECT_EQ(pm_ant_3d_menu_of(m(), PMC_ANT_MENU_PLANE), nullptr) << "the choice closes it";
    EXPECT_TRUE(drv::menu_entries_in("phi plane").empty());
    EXPECT_EQ(ant_windows(), 1);
    /* Closed by the user, its state goes with it. */
    ASSERT_TRUE(drv::choose_menu_in("phi plane ops.", "set plane"));
    // Closing the menu by hand must clear its record just as a choice does, and must leave the
    // menu that opened it in place.
    ASSERT_TRUE(drv::close_menu());
    EXPECT_EQ(pm_ant_3d_menu_of(m(), PMC_ANT_MENU_PLANE), nullptr);
    EXPECT_EQ(drv::menu_entries_in("phi plane ops."), kSliceEntries);
}

/* ------------------------------------------------------------------------
** Stepping
*/
TEST_F(Ant, SteppingWrapsAroundBothEnds) {
    // Starts at plane 0, so that the first step down crosses the lower end to 35 and the next step
    // up crosses the upper end back to 0.
    pm_ant_3d_slice_set(m(), 0);
    ASSERT_TRUE(drv::choose_menu_in("phi plane ops.", "decrease plane"));
    EXPECT_EQ(m()->current_plane, 35);
    EXPECT_EQ(label(), "gain (theta) (db) | phi = 175 (deg)");
    ASSERT_TRUE(drv::choose_menu_in("phi plane ops.", "increase plane"));
    EXPECT_EQ(m()->current_plane, 0);
    EXPECT_EQ(m()->Function_Ptr, &plane(0));
    // Read just before the direct call, so the difference belongs to this one step.
    const int suppressed = drv::counters().move_suppresses;
    pm_inc_plane(m());
    EXPECT_EQ(m()->current_plane, 1);
    EXPECT_EQ(drv::counters().move_suppresses, suppressed + 1);
    // After a step no last entry is held: a sample set earlier belonged to the plane shown before.
    EXPECT_EQ(m()->last_entry, -1);
}

TEST_F(Ant, AHundredStepsAReadAResetAndTheQuitKeepOneGraphWindow) {
    // Every third step goes down, the others up: 34 down and 66 up make a net 32, from plane 18
    // past the end to plane 14. The run therefore crosses the wrap as well.
    for (int i = 0; i < 100; i++) {
        (i % 3 ? pm_inc_plane : pm_dec_plane)(m());
        ASSERT_EQ(ant_windows(), 1) << i;
    }
    // The panel list is checked besides the windows, since a panel could stay in the list after
    // its window has closed.
    EXPECT_EQ(an_list_count(m()->analysis.panels), 1);
    drv::answer_file("pat");
    pm_cover_save_as();
    drv::settle();
    ASSERT_EQ(pm_model_open("pat"), 1);
    EXPECT_EQ(ant_windows(), 1);
    // Marks the model as changed, so that the reset is tried on unsaved work; the answer to its
    // question is queued before the command.
    pm_model_unsave();
    drv::answer_confirm(true);
    pm_reset_graph();
    drv::settle();
    EXPECT_EQ(ant_windows(), 1);
    EXPECT_EQ(an_list_count(m()->analysis.panels), 1);
    // Saved first, so that the quit has no changes to ask about. The assertion below makes sure of
    // that before the quit runs.
    pm_cover_save();
    drv::settle();
    ASSERT_EQ(m()->saved, 1);
    pm_ant_3d_quit();
    drv::settle();
    EXPECT_EQ(ant_windows(), 0) << "the quit closes the graph's window";
    // The quit must release the planes, the 3D view and both menus, not only the graph's window.
    EXPECT_EQ(m()->phi_plane_array, nullptr);
    EXPECT_EQ(m()->model_3d.open, 0);
    EXPECT_EQ(pm_ant_3d_menu_of(m(), PMC_ANT_MENU_VIEW), nullptr);
    EXPECT_TRUE(drv::menu_entries_in("phi plane ops.").empty());
}

/* ------------------------------------------------------------------------
** The surface
*/
TEST_F(Ant, TwoPlanesMakeEightPointsAndFourQuadrilateralsJoiningNoLastToFirst) {
    // Two planes have 2 * 2 = 4 samples each, 90 degrees apart, which is small enough to write out
    // every corner.
    prompt(pm_change_res, "2");
    ASSERT_EQ(n(), 2);
    const TrelT_Model &v = m()->model_3d;
    EXPECT_EQ(v.rows, 2);
    EXPECT_EQ(v.cols, 4);
    EXPECT_EQ(v.point_count, 8);
    ASSERT_EQ(v.polygon_count, 4);
    const std::vector<int> quads(v.polygons, v.polygons + 16);
    // Quadrilateral j takes points j and j + 1 of plane 0, then the same two of plane 1 in
    // reverse, whose indices are 4 higher. At j = 3 the next point wraps to 0 and gives 3, 0, 4,
    // 7. No entry leads from the last plane back to the first.
    EXPECT_EQ(quads, (std::vector<int>{0, 1, 5, 4, 1, 2, 6, 5, 2, 3, 7, 6, 3, 0, 4, 7}));
    /* One plane: points, no quadrilateral. */
    prompt(pm_change_res, "1");
    // One plane has two samples, so there are two points and no neighbour to span a surface to.
    EXPECT_EQ(m()->model_3d.point_count, 2);
    EXPECT_EQ(m()->model_3d.polygon_count, 0);
}

TEST_F(Ant, ThePointsFollowTheFormulaAndSamplesAtOrBelowTheFloorAreTheOrigin) {
    prompt(pm_change_res, "2");
    // Plane 0 holds -10 to -7 and plane 1 holds 0 to 3, all above the floor of -20, so each point
    // gets a different radius.
    fill([](int i, int j) { return -20.0 + 10 * (i + 1) + j; });
    plane(1).values[3] = -25; /* below the smallest y_min */
    double lo = 0, hi = 0;
    ASSERT_EQ(pm_transform_pattern(m(), &lo, &hi), 1);
    // The range comes from the planes' bounds: the sample of -25 set above does not lower it.
    EXPECT_EQ(lo, -20.0);
    EXPECT_EQ(hi, 30.0);
    // The comparisons below allow only a few units in the last place, so this factor has to be the
    // one that the formula uses. Pi / 180 written out, 0.01745329252, already differs in the tenth
    // decimal.
    const double k = 0.0174532922;
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 4; j++) {
            // The radius is the height above the floor. Plane 1, sample 1 holds 1, so r = 21 with
            // both angles at 90 degrees, and the point lies at about (0, -21, 0).
            const double r = plane(i).values[j] - lo, phi = i * 90.0 * k, theta = j * 90.0 * k;
            const double *p = m()->points_3d[i * 4 + j];
            // Only plane 1, sample 3 comes here: -25 less -20 is -5. A negative radius would put
            // the point on the opposite side of the origin.
            if (r < 0) {
                EXPECT_EQ(std::vector<double>(p, p + 3), std::vector<double>(3, 0.0)) << i << j;
                continue;
            }
            EXPECT_DOUBLE_EQ(p[0], r * std::sin(phi) * std::cos(theta)) << i << j;
            EXPECT_DOUBLE_EQ(p[1], -r * std::sin(phi) * std::sin(theta)) << i << j;
            EXPECT_DOUBLE_EQ(p[2], r * std::cos(phi)) << i << j;
        }
    /* theta from the index, not from the plane's abscissa. */
    plane(1).x_min = 45;
    // 24 numbers are the 8 points with 3 coordinates each. The copy is compared bit for bit, so
    // even a slight influence of x_min on the angles would show.
    double *before = new double[24];
    std::memcpy(before, m()->points_3d, sizeof(double) * 24);
    ASSERT_EQ(pm_transform_pattern(m(), &lo, &hi), 1);
    EXPECT_EQ(std::memcmp(before, m()->points_3d, sizeof(double) * 24), 0);
    delete[] before;
}

TEST_F(Ant, SamplesAllAtTheFloorCollapseTheSurfaceToTheOriginInAVolumeOfFifty) {
    fill([](int, int) { return -20.0; });
    // Filling the samples does not redraw the view, so it is drawn here before its points are
    // read.
    pm_ant_draw_3d_view(m());
    const TrelT_Model &v = m()->model_3d;
    for (int k = 0; k < v.point_count * 3; k++) ASSERT_EQ(v.points[k], 0.0) << k;
    // The half width is the range of the bounds, 30 - (-20) = 50, although every radius is 0. The
    // volume thus keeps a size even when the surface has none.
    EXPECT_EQ(std::vector<double>(v.volume, v.volume + 6),
              (std::vector<double>{50, -50, 50, -50, 50, -50}));
    /* The volume is taken from the planes' bounds, not from the samples. */
    plane(3).y_max = 40;
    // One plane with a higher bound is enough: 40 - (-20) = 60, while the samples all stay at the
    // floor.
    pm_ant_draw_3d_view(m());
    EXPECT_EQ(v.volume[0], 60.0);
}

/* ------------------------------------------------------------------------
** Normalising
*/
TEST_F(Ant, NormalisingEqualSamplesMakesThemZeroAndASecondTimeChangesNothing) {
    // 7.25 and its sum over 2592 samples, 18792, are exact in binary, so the mean is exact too and
    // the result can be compared with 0.0 without a tolerance.
    fill([](int, int) { return 7.25; });
    pm_normalize();
    for (int i = 0; i < n(); i++)
        for (int j = 0; j < 72; j++) ASSERT_EQ(plane(i).values[j], 0.0) << i << " " << j;
    EXPECT_EQ(trace_ordinates(), samples()) << "the graph shows the shown plane";
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(plane(0).y_min, -20.0) << "the bounds stay";
    // The mean is now 0, so taking it off again must leave every sample as it is.
    pm_normalize();
    for (int i = 0; i < n(); i++)
        for (int j = 0; j < 72; j++) ASSERT_EQ(plane(i).values[j], 0.0);
    /* Unequal samples: the mean is taken off every one. */
    fill([](int i, int j) { return i + j / 72.0; });
    pm_normalize();
    double sum = 0;
    for (int i = 0; i < n(); i++)
        for (int j = 0; j < 72; j++) sum += plane(i).values[j];
    // These samples are not exact in binary, so the sum is zero only up to rounding.
    EXPECT_NEAR(sum, 0.0, 1e-9);
    // The mean is 17.5 over the plane numbers plus 35.5 / 72 = 71 / 144 over the samples. Sample 0
    // of plane 0 was 0, so it becomes minus that mean, about -17.993.
    EXPECT_NEAR(plane(0).values[0], -(17.5 + 71.0 / 144.0), 1e-12);
}

/* ------------------------------------------------------------------------
** The view menu
*/
TEST_F(Ant, TheRotationPromptShowsItsAngleAtOnce) {
    drv::answer_prompt("45");
    ASSERT_TRUE(drv::choose_menu_in("3d view ops.", "rot.angle : (30)"));
    EXPECT_EQ(m()->rot3d_angle, 45);
    // The entry's text is rebuilt with the new angle while the menu stays open.
    EXPECT_EQ(drv::menu_entries_in("3d view ops.")[5], "rot.angle : (45)");
    EXPECT_EQ(Hux_State_Ptr(), nullptr) << "the prompt's state is given back";
    /* What the conversion gives for texts that are no whole number. */
    struct Case {
        const char *text;
        int angle;
    };
    // A text without leading digits gives 0, digits before other characters count, leading blanks
    // and a sign are taken, and a fraction is cut off: 7.9 becomes 7.
    for (const Case &c : {Case{"abc", 0}, Case{"12abc", 12}, Case{" -90", -90}, Case{"7.9", 7}}) {
        drv::answer_prompt(c.text);
        // The entry is looked up by its present text in each round, because the round before has
        // changed the angle in it.
        ASSERT_TRUE(drv::choose_menu_in("3d view ops.", drv::menu_entries_in("3d view ops.")[5]));
        EXPECT_EQ(m()->rot3d_angle, c.angle) << c.text;
    }
    /* A cancelled prompt changes nothing and gives its state back too. */
    drv::cancel_prompt();
    // The angle in this text is 7, left by the last case of the loop. It must still be 7 after the
    // cancel.
    ASSERT_TRUE(drv::choose_menu_in("3d view ops.", "rot.angle : (7)"));
    EXPECT_EQ(m()->rot3d_angle, 7);
    EXPECT_EQ(Hux_State_Ptr(), nullptr);
}

TEST_F(Ant, ZoomInThenOutAndFourQuarterTurnsGiveTheViewBack) {
    double start[4][4];
    std::memcpy(start, m()->model_3d.transform, sizeof start);
    ASSERT_TRUE(drv::choose_menu_in("3d view ops.", "zoom in"));
    EXPECT_EQ(m()->model_3d.transform[0][0], 2.0);
    ASSERT_TRUE(drv::choose_menu_in("3d view ops.", "zoom out"));
    // Doubling and halving are exact in binary, so the view has to come back bit for bit.
    EXPECT_EQ(std::memcmp(start, m()->model_3d.transform, sizeof start), 0);
    ASSERT_TRUE(drv::choose_menu_in("3d view ops.", "rotate y"));
    EXPECT_NEAR(m()->model_3d.transform[0][0], std::cos(M_PI / 6), 1e-15) << "by 30 degrees";
    // Taken again after the turn about y: the four quarter turns must lead back to the turned
    // view, not to the first one. Sines and cosines round, hence the tolerance below.
    std::memcpy(start, m()->model_3d.transform, sizeof start);
    m()->rot3d_angle = 90;
    for (int i = 0; i < 4; i++) ASSERT_TRUE(drv::choose_menu_in("3d view ops.", "rotate x"));
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) EXPECT_NEAR(m()->model_3d.transform[r][c], start[r][c], 1e-12);
    m()->rot3d_angle = 30;
    ASSERT_TRUE(drv::choose_menu_in("3d view ops.", "rotate z"));
    // The order of the turns shows in this element. A turn about z applied after y gives -sin 30 =
    // -0.5; the other way round it would be -cos 30 * sin 30, about -0.433.
    EXPECT_NEAR(m()->model_3d.transform[0][1], -0.5, 1e-15) << "z after y, by 30 each";
    /* The turned view is kept by a redraw. */
    pm_redraw_service();
    EXPECT_NEAR(m()->model_3d.transform[0][1], -0.5, 1e-15);
}

/* ------------------------------------------------------------------------
** The resolution change
*/
TEST_F(Ant, TheResolutionTakesTheSourcePlaneAndSampleAtOrBelowEachAngle) {
    // The plane counts before and after the change, the plane shown before it, and the plane that
    // must be shown afterwards.
    struct Case {
        int from, to, current, new_current;
    };
    // The shown plane is scaled and rounded down: 18 * 7 / 36 = 3.5 gives 3, and 3 * 36 / 7 = 15.4
    // gives 15. The cases cover shrinking, growing, an unchanged count and the step down to a
    // single plane.
    const Case cases[] = {
        {36, 7, 18, 3}, {36, 5, 18, 2}, {7, 36, 3, 15}, {4, 36, 2, 18}, {14, 14, 11, 11}, {36, 1, 35, 0},
    };
    for (const Case &c : cases) {
        // The case before has left another plane count and mixed samples, so each case starts from
        // freshly numbered planes.
        numbered(c.from);
        pm_ant_3d_slice_set(m(), c.current);
        prompt(pm_change_res, std::to_string(c.to));
        ASSERT_EQ(n(), c.to) << c.from << " -> " << c.to;
        EXPECT_EQ(m()->current_plane, c.new_current) << c.from << " -> " << c.to;
        EXPECT_EQ(m()->Function_Ptr, &plane(c.new_current));
        for (int i = 0; i < c.to; i++) {
            ASSERT_EQ(plane(i).num_samples, 2 * c.to);
            EXPECT_EQ(plane(i).x_min, 0.0);
            EXPECT_EQ(plane(i).x_spacing, 180.0 / c.to);
            // Integer division picks the source at or below each angle. From 36 to 7, plane 1 at
            // 25.7 degrees takes source plane 5 at 25. Growing repeats sources: from 7 to 36,
            // planes 0 to 5 all take plane 0 and plane 6 is the first to take plane 1.
            for (int j = 0; j < 2 * c.to; j++)
                ASSERT_EQ(plane(i).values[j], (i * c.from / c.to) * 1000.0 + j * c.from / c.to)
                    << c.from << " -> " << c.to << " plane " << i << " sample " << j;
        }
        // The view keeps its own row and point counts, which must change together with the planes.
        EXPECT_EQ(m()->model_3d.rows, c.to) << "the view's record follows";
        EXPECT_EQ(m()->model_3d.point_count, c.to * 2 * c.to);
        EXPECT_EQ(m()->saved, 0);
        EXPECT_EQ(m()->last_entry, -1);
        EXPECT_EQ(ant_windows(), 1);
    }
    /* 36 -> 5: planes 0, 7, 14, 21 and 28, samples 36 degrees apart. */
    numbered(36);
    pm_ant_3d_slice_set(m(), 18);
    prompt(pm_change_res, "5");
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(plane(i).values[0], i * 7 * 1000.0);
        EXPECT_EQ(plane(i).values[1], i * 7 * 1000.0 + 7) << "sample 7 of 72 is 35 degrees";
        EXPECT_EQ(plane(i).x_spacing, 36.0);
    }
    // Plane 18 of 36 becomes 18 * 5 / 36 = 2, and planes are now 36 degrees apart, so the label
    // says 72.
    EXPECT_EQ(label(), "gain (theta) (db) | phi = 72 (deg)");
    /* 14 -> 14 leaves every plane, sample and the current plane. */
    numbered(14);
    pm_ant_3d_slice_set(m(), 11);
    std::vector<std::vector<double>> before;
    // The samples are copied, not pointed to, so that they can be compared after the change; 28 is
    // two samples for each of the 14 planes.
    for (int i = 0; i < 14; i++) before.emplace_back(plane(i).values, plane(i).values + 28);
    prompt(pm_change_res, "14");
    EXPECT_EQ(m()->current_plane, 11);
    for (int i = 0; i < 14; i++)
        EXPECT_EQ(std::vector<double>(plane(i).values, plane(i).values + 28), before[i]) << i;
}

TEST_F(Ant, AResolutionThatFailsLeavesTheModelAndItsViewAsTheyWere) {
    numbered(36);
    // A bound unlike the default 30, so that a model quietly rebuilt from defaults would be
    // noticed.
    plane(18).y_max = 44;
    const PmT_Function *old_planes = m()->phi_plane_array;
    // Makes the first, second and third allocation of the change fail in turn, so the failure
    // comes at different stages of building the new planes.
    for (int fail = 1; fail <= 3; fail++) {
        KelX_Alloc_Fail_After(fail);
        prompt(pm_change_res, "5");
        KelX_Alloc_Fail_After(0);
        ASSERT_EQ(n(), 36) << fail;
        // The array itself must be the same one, not an equal copy: the new planes may replace the
        // old ones only once all of them exist.
        EXPECT_EQ(m()->phi_plane_array, old_planes) << fail;
        EXPECT_EQ(m()->current_plane, 18);
        EXPECT_EQ(m()->Function_Ptr, &plane(18));
        EXPECT_EQ(plane(18).y_max, 44);
        // The last sample of the last plane, 35 * 1000 + 71, stands for the contents being
        // untouched to the end.
        EXPECT_EQ(plane(35).values[71], 35071.0);
        EXPECT_EQ(last_message(), "Resolution change failed. | Not enough memory available.") << fail;
        /* The view still draws the old planes. */
        pm_redraw_service();
        EXPECT_EQ(m()->model_3d.point_count, 36 * 72) << fail;
    }
    /* Refused without a change: none and above the most planes a file holds. */
    prompt(pm_change_res, "0");
    EXPECT_EQ(last_message(), "sample count must be positive.");
    prompt(pm_change_res, "1801");
    EXPECT_EQ(last_message(), "Resolution change failed. | At most 1800 phi planes.");
    EXPECT_EQ(n(), 36);
}

/* The plane counts on both sides of each end: from one plane to the most
** a pattern file holds. */
TEST_F(Ant, TheResolutionTakesOneToTheMostPlanesAFileHolds) {
    // The cases build on each other: each starts with the plane count left by the one before. The
    // refused 1801 therefore expects 1800 planes, and the final 2 shows that the editor can come
    // down again from the maximum.
    const struct {
        const char *text;
        int planes;          /* after the change */
        const char *message; /* null: none */
    } cases[] = {
        {"0", 36, "sample count must be positive."},
        {"1", 1, nullptr},
        {"1800", PMC_PAT_PLANES_MAX, nullptr},
        {"1801", 1800, "Resolution change failed. | At most 1800 phi planes."},
        {"2", 2, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Clears the messages seen so far, so that an empty last message means that this case
        // showed none.
        drv::forget_seen();
        prompt(pm_change_res, c.text);
        ASSERT_EQ(n(), c.planes);
        EXPECT_EQ(last_message(), c.message ? c.message : "");
        EXPECT_EQ(plane(n() - 1).num_samples, 2 * n());
        EXPECT_EQ(plane(n() - 1).x_spacing, 180.0 / n());
        // At the maximum this is 1800 * 3600 = 6480000 points.
        EXPECT_EQ(m()->model_3d.point_count, n() * 2 * n());
        if (!c.message) {
            EXPECT_EQ(m()->saved, 0) << "a change";
        }
        // Set back by hand, so that a 0 seen in the next case comes from that case's own change.
        m()->saved = 1;
    }
}

/* ------------------------------------------------------------------------
** Bounds
*/
TEST_F(Ant, AbscissaBoundsAreFixedAndOrdinateBoundsAreTaken) {
    // Values inside the range, below it and above it are all refused, at both ends, because a
    // pattern always covers 0 to 360 degrees.
    for (const char *text : {"1", "-0.5", "359.99", "720"}) {
        prompt(pm_set_abs_lower_bound, text);
        EXPECT_EQ(last_message(), "illegal bound assignment") << text;
        prompt(pm_set_abs_upper_bound, text);
        EXPECT_EQ(last_message(), "illegal bound assignment") << text;
    }
    EXPECT_EQ(m()->Abc_Lb, 0.0);
    EXPECT_EQ(m()->Abc_Ub, 360.0);
    prompt(pm_set_ord_upper_bound, "10");
    EXPECT_EQ(m()->Ord_Ub, 10.0);
    // The bound goes into the shown plane as well as into the model's range; the neighbouring
    // plane checks that it goes no further.
    EXPECT_EQ(plane(18).y_max, 10.0);
    EXPECT_EQ(plane(17).y_max, 30.0) << "only the shown plane";
    for (int i = 0; i < n(); i++) {
        EXPECT_EQ(plane(i).num_samples, 72) << i;
        EXPECT_EQ(plane(i).x_min, 0.0);
        // 72 samples of 5 degrees still end at 360: a change of the ordinate range must not touch
        // the sampling.
        EXPECT_EQ(plane(i).x_min + plane(i).num_samples * plane(i).x_spacing, 360.0);
    }
    EXPECT_EQ(m()->saved, 0);
}

/* ------------------------------------------------------------------------
** Files
*/
TEST_F(Ant, AWrittenPatternReadsBackBitForBit) {
    prompt(pm_change_res, "3");
    // Tenths and thirds have no finite binary form, so a writer that put out too few digits would
    // give back different bits.
    fill([](int i, int j) { return 0.1 * (i + 1) + j / 3.0 - 1e-300; });
    plane(1).y_min = -1.0 / 7.0;
    drv::answer_file("pat");
    pm_cover_save_as();
    drv::settle();
    EXPECT_EQ(m()->saved, 1);
    // Searching backwards from position 0 can only match at the start, so this checks how the file
    // begins. The 17 is the file's kind and the 3 its number of planes.
    EXPECT_EQ(file_text("pat").rfind("s typed file\ni 1\ni 17\ni 3\ns parameter function\n", 0), 0u)
        << file_text("pat").substr(0, 80);
    std::vector<std::vector<double>> wrote;
    for (int i = 0; i < 3; i++) wrote.emplace_back(plane(i).values, plane(i).values + 6);
    // Moves the model away from what was written, so that the three planes and their values can
    // only come from the file.
    prompt(pm_change_res, "36");
    ASSERT_EQ(pm_model_open("pat"), 1);
    ASSERT_EQ(n(), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(std::memcmp(plane(i).values, wrote[i].data(), sizeof(double) * 6), 0) << i;
    EXPECT_EQ(plane(1).y_min, -1.0 / 7.0);
    // 3 / 2 rounded down, which is not the plane that was shown when the file was written.
    EXPECT_EQ(m()->current_plane, 1) << "plane N / 2";
    EXPECT_STREQ(m()->name, "pat");
    EXPECT_NE(m()->locked, 0);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->model_3d.rows, 3);
}

TEST_F(Ant, AWriteThatFailsKeepsTheOldFileAndLeavesTheModelUnsaved) {
    drv::answer_file("pat");
    pm_cover_save_as();
    drv::settle();
    const std::string old = file_text("pat");
    fill([](int, int) { return 3.0; });
    pm_model_unsave();
    // The write is broken off at three depths, the first before anything has gone out, and in each
    // case the old file must survive whole.
    for (long after : {0L, 20L, 5000L}) {
        KelX_Tfile_Write_Fail_After(after);
        EXPECT_EQ(pm_ant_3d_model_write(m()), -1) << after;
        // Armed again, because the call above has used up the failure and the save needs one of
        // its own.
        KelX_Tfile_Write_Fail_After(after);
        pm_cover_save();
        drv::settle();
        EXPECT_EQ(m()->saved, 0) << after;
        EXPECT_EQ(file_text("pat"), old) << after;
    }
    // The model still holds unsaved changes, so the quit check must not answer that the editor may
    // close.
    EXPECT_EQ(pm_ant_3d_quit_check(), 0);
    // No failure is armed now: the same save goes through, which shows that the failed ones left
    // nothing behind that blocks it.
    pm_cover_save();
    drv::settle();
    EXPECT_EQ(m()->saved, 1);
    EXPECT_NE(file_text("pat"), old);
}

/* A gain that is no number (made behind the editor's back) is said by the
** write, naming its plane, before the file is opened; the old file stays. */
TEST_F(Ant, APlaneThatIsNoNumberIsNeverWritten) {
    drv::answer_file("pat");
    pm_cover_save_as();
    drv::settle();
    const std::string old = file_text("pat");
    // Plane 7 is not the one shown, so the write has to look through all planes to find it.
    plane(7).values[3] = std::numeric_limits<double>::quiet_NaN();
    pm_model_unsave();
    KelX_Errors_Clear();
    EXPECT_EQ(pm_ant_3d_model_write(m()), -1);
    ASSERT_GE(KelX_Error_Count(), 1);
    EXPECT_EQ(std::string(KelX_Error_Text(KelX_Error_Count() - 1)),
              "Antenna pattern not written: | pat | plane 7: a sample is no finite number");
    pm_cover_save();
    drv::settle();
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(file_text("pat"), old);
    /* Smoothing a plane near the largest double keeps it a number. */
    fill([](int, int j) { return j % 2 ? std::numeric_limits<double>::max() : -1e308; });
    // Neighbours on both sides of an even sample are about 1.8e308 each. Adding them before
    // dividing would overflow to infinity, and the model could then no longer be written.
    pm_lpf();
    for (int j = 0; j < plane(18).num_samples; j++)
        ASSERT_TRUE(std::isfinite(plane(18).values[j])) << j;
    plane(7).values[3] = 0;
    pm_cover_save();
    drv::settle();
    EXPECT_EQ(m()->saved, 1);
    EXPECT_NE(file_text("pat"), old);
}

TEST_F(Ant, AMissingFileKeepsItsNameWithTheDefaultPattern) {
    // Leaves the default count first, so that 36 planes afterwards prove that the default pattern
    // was put back.
    prompt(pm_change_res, "4");
    EXPECT_EQ(pm_model_open("nowhere"), -1);
    const auto shown = drv::messages().back();
    EXPECT_EQ(shown, (std::vector<std::string>{"Unable to open antenna pattern file", "nowhere"}));
    // The name asked for is kept, unlike after a file that exists but does not read, where the
    // model becomes unnamed.
    EXPECT_STREQ(m()->name, "nowhere");
    EXPECT_EQ(n(), 36);
    EXPECT_EQ(m()->current_plane, 18);
    EXPECT_EQ(ant_windows(), 1);
    EXPECT_EQ(m()->model_3d.rows, 36);
}

TEST_F(Ant, AFileThatDoesNotReadLeavesTheDefaultPatternUnnamed) {
    const char *bad[] = {
        "",                                                   /* no frame */
        "s typed file\ni 1\ni 21\ni 1\n",                     /* another kind's frame */
        "s typed file\ni 1\ni 17\ni 0\n",                     /* no plane */
        "s typed file\ni 1\ni 17\ni 2\n",                     /* fewer planes than counted */
    };
    for (const char *text : bad) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the editor opens the file.
        std::ofstream(tmp->file("broken.pa.m"), std::ios::binary) << text;
        prompt(pm_change_res, "4");
        EXPECT_EQ(pm_model_open("broken"), -1) << text;
        EXPECT_EQ(drv::messages().back(),
                  (std::vector<std::string>{"Unable to read antenna pattern file", "broken"}))
            << text;
        EXPECT_STREQ(m()->name, "unnamed") << text;
        EXPECT_EQ(n(), 36);
        // No lock may stay held on a file that the model no longer names.
        EXPECT_EQ(m()->locked, 0);
    }
    /* A save now asks for a name: the broken file stays. */
    drv::cancel_file();
    pm_cover_save();
    drv::settle();
    // The loop leaves its last text, bad[3], in the file. The cancelled file question must not
    // have written over it.
    EXPECT_EQ(file_text("broken"), bad[3]);
}

TEST_F(Ant, AFileLockedForAnotherEditorIsReadReadOnlyWithARing) {
    drv::answer_file("shared");
    pm_cover_save_as();
    drv::settle();
    // A second editor in the same process. The first one still holds the lock from its save, so
    // the second read cannot get it.
    PmT_Env_State *other = pm_alloc_env();
    ASSERT_NE(other, nullptr);
    pm_install_env(other);
    ASSERT_EQ(pm_ant_3d_init_env(), 1);
    // Taken after the second editor has started, so that only the ring of the read is counted.
    const int rings = KelX_Ring_Count();
    EXPECT_EQ(pm_model_open("shared"), 1);
    EXPECT_EQ(other->model->locked, 0);
    EXPECT_EQ(KelX_Ring_Count(), rings + 1);
    EXPECT_EQ(drv::messages().back(), (std::vector<std::string>{"Antenna pattern (shared) is read-only."}));
    EXPECT_EQ(other->model->num_phi_planes, 36);
    pm_close(other);
    // The fixture's environment has to be installed again before the menus are looked at, because
    // the second editor was the current one until it closed.
    pm_install_env(env);
    EXPECT_EQ(drv::menu_entries_in("3d view ops."), kViewEntries) << "this window's menus stay";
}

/* ------------------------------------------------------------------------
** Without planes
*/
TEST_F(Ant, AfterMemoryRanOutForTheDefaultPatternNoCommandReachesPlanes) {
    /* The reset's allocations fail in turn: those of the default planes
    ** leave none. */
    int without = 0;
    for (int fail = 1; fail <= 12; fail++) {
        KelX_Alloc_Fail_After(fail);
        pm_ant_3d_clear(m());
        KelX_Alloc_Fail_After(0);
        // Failures that hit after the planes were built leave a pattern, and those rounds are
        // passed over. The count without planes is checked after the loop, so the test cannot pass
        // by skipping them all.
        if (m()->phi_plane_array) continue; /* the failure hit something else */
        without++;
        EXPECT_EQ(m()->Function_Ptr, nullptr);
        EXPECT_EQ(ant_windows(), 0);
        // From here each command runs with no planes and a null Function_Ptr, and none may reach
        // through either. The check of phi_plane_array at the end shows that none has made planes
        // by the way.
        pm_redraw_service();
        pm_inc_plane(m());
        pm_dec_plane(m());
        pm_ant_3d_slice_set(m(), 3);
        pm_normalize();
        pm_lpf();
        prompt(pm_change_res, "5");
        EXPECT_EQ(pm_ant_3d_model_write(m()), -1);
        pm_bim_code_gen();
        // The two menus outlive the planes, so their entries can still be chosen and must do
        // nothing; setting a plane opens no list.
        ASSERT_TRUE(drv::choose_menu_in("3d view ops.", "zoom in"));
        ASSERT_TRUE(drv::choose_menu_in("phi plane ops.", "set plane"));
        EXPECT_TRUE(drv::menu_entries_in("phi plane").empty());
        EXPECT_EQ(m()->phi_plane_array, nullptr);
        /* A reset with memory gives the default pattern back. */
        drv::answer_confirm(true);
        // Brings the planes and the window back, so that the next round again starts from a full
        // model.
        pm_reset_graph();
        drv::settle();
        EXPECT_EQ(n(), 36);
        EXPECT_EQ(ant_windows(), 1);
    }
    EXPECT_GE(without, 3) << "the array and its first planes";
    /* Without memory for its planes the editor does not start; whatever
    ** allocation fails, a start that answers -1 holds no planes. */
    int refused = 0;
    // The start is repeated on the same environment with a later allocation failing each time.
    // Rounds that do not answer -1 are not checked further.
    for (int fail = 1; fail <= 12; fail++) {
        KelX_Alloc_Fail_After(fail);
        const int rc = pm_ant_3d_init_env();
        KelX_Alloc_Fail_After(0);
        if (rc == -1) {
            refused++;
            // A refused start must also let go of planes that it had already made, as well as the
            // window.
            EXPECT_EQ(m()->phi_plane_array, nullptr) << fail;
            EXPECT_EQ(ant_windows(), 0) << fail;
        }
    }
    // At least three of the rounds have to be refused, or the checks inside the loop would have
    // proved nothing.
    EXPECT_GE(refused, 3);
}
