// Three-dimensional model views: rotations by whole degrees (exact at
// multiples of 90), zooms, the view volume projected into the display box,
// the painter's order, quadrilaterals outside the box left out, what a
// refresh takes off, the device path, and the records' limits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "hux_driver.h"
#include "qel.h"

namespace drv = hux::driver;

namespace {

// Works on a model that looks straight down the z axis, with ten units to each side of the origin
// shown in a box of 200 pixels, so one unit is ten pixels.
class Trel : public ::testing::Test {
protected:
    TrelT_Model model{};
    void SetUp() override {
        drv::reset();
        Trel_Init();
        // Room for 2 x 2 points, enough for one quadrilateral. Tests that need more open the model
        // again and repeat the settings.
        ASSERT_EQ(Trel_Open_Model(&model, 2, 2), 1);
        // Adding points, rotating, zooming and refreshing name no model: they act on the one made
        // current here.
        Trel_Set_Model(&model);
        const HuxT_Bbox box{100, 100, 300, 300};
        Trel_Set_Display_Area(&model, &box);
        Trel_Set_View_Volume(10, -10, 10, -10, 10, -10);
        Trel_Set_Model_Color(&model, 63);
    }
    void TearDown() override {
        Trel_Free_Model(&model);
        drv::reset();
    }
    /* The model point p as the view has it. */
    std::vector<double> viewed(const std::vector<double> &p) {
        std::vector<double> out(3);
        // Applies the top three rows of the matrix to the point as a column, with the shift in the
        // fourth column. There is no division, so depth does not change x or y.
        for (int r = 0; r < 3; r++)
            out[r] = model.transform[r][0] * p[0] + model.transform[r][1] * p[1] +
                     model.transform[r][2] * p[2] + model.transform[r][3];
        return out;
    }
    std::vector<drv::Figure> of_kind(const std::string &kind) {
        std::vector<drv::Figure> out;
        for (const drv::Figure &f : drv::display_list())
            if (f.kind == kind) out.push_back(f);
        return out;
    }
    void square(double z) { /* the four points of a square at depth z, and it */
        const double p[4][3] = {{-5, -5, z}, {5, -5, z}, {5, 5, z}, {-5, 5, z}};
        // The indexes continue from the points already held, so several squares can be added one
        // after the other.
        const int first = model.point_count;
        // A failure here returns from square() only, not from the test that called it.
        for (const auto &q : p) ASSERT_GE(Trel_Add_Point(q), 0);
        ASSERT_EQ(Trel_Add_Polygon(first, first + 1, first + 2, first + 3), 1);
    }
};

TEST_F(Trel, RotationsTurnThePointsOfTheTable) {
    struct Case {
        void (*turn)(int);
        int degrees;
        std::vector<double> from, to;
    };
    // A positive quarter turn takes y to z about X, z to x about Y and x to y about Z. Angles
    // beyond a full turn or below zero wrap: 450 and -270 both act as 90.
    const Case cases[] = {
        {Trel_Rotate_X, 90, {0, 1, 0}, {0, 0, 1}},    {Trel_Rotate_X, 180, {0, 1, 0}, {0, -1, 0}},
        {Trel_Rotate_X, 270, {0, 1, 0}, {0, 0, -1}},  {Trel_Rotate_X, -90, {0, 0, 1}, {0, 1, 0}},
        {Trel_Rotate_X, 360, {1, 2, 3}, {1, 2, 3}},   {Trel_Rotate_X, 450, {0, 1, 0}, {0, 0, 1}},
        {Trel_Rotate_Y, 90, {0, 0, 1}, {1, 0, 0}},    {Trel_Rotate_Y, 180, {1, 0, 0}, {-1, 0, 0}},
        {Trel_Rotate_Y, 270, {0, 0, 1}, {-1, 0, 0}},  {Trel_Rotate_Z, 90, {1, 0, 0}, {0, 1, 0}},
        {Trel_Rotate_Z, -270, {1, 0, 0}, {0, 1, 0}},  {Trel_Rotate_Z, 180, {1, 2, 0}, {-1, -2, 0}},
        {Trel_Rotate_Z, 0, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        Trel_Open_Model(&model, 2, 2); /* the identity view again */
        Trel_Set_Model(&model);
        c.turn(c.degrees);
        // The doubles are compared for equality, so the quarter turns need sines and cosines of
        // exactly 0, 1 or -1. A negative zero still compares equal to zero.
        EXPECT_EQ(viewed(c.from), c.to) << c.degrees << " degrees, exactly";
    }
    /* Any other angle: the rotation of the angle. */
    Trel_Open_Model(&model, 2, 2);
    Trel_Set_Model(&model);
    Trel_Rotate_Z(30);
    const std::vector<double> p = viewed({1, 0, 0});
    EXPECT_NEAR(p[0], std::sqrt(3.0) / 2, 1e-15);
    EXPECT_NEAR(p[1], 0.5, 1e-15);
    // Rotations build on the view so far, so the opposite angle brings it back, here only to
    // within rounding.
    Trel_Rotate_Z(-30);
    EXPECT_NEAR(viewed({1, 0, 0})[0], 1.0, 1e-15);
}

TEST_F(Trel, FourQuarterTurnsAndAZoomInAndOutGiveTheViewBack) {
    Trel_Rotate_Y(30);
    double before[4][4];
    std::memcpy(before, model.transform, sizeof before);
    for (int i = 0; i < 4; i++) Trel_Rotate_X(90);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) EXPECT_NEAR(model.transform[r][c], before[r][c], 1e-12);
    // Taken again because the four turns may have changed the last bits, and the zoom check
    // compares bytes.
    std::memcpy(before, model.transform, sizeof before);
    // A factor of 2 changes only the exponent of a double, which is why zooming in and out can
    // restore the matrix exactly.
    Trel_Zoom_In(2.0);
    EXPECT_EQ(model.transform[0][0], before[0][0] * 2);
    Trel_Zoom_Out(2.0);
    EXPECT_EQ(std::memcmp(before, model.transform, sizeof before), 0) << "exactly";
    // Zero, a negative number, NaN and infinity would each flatten, mirror or ruin the matrix, so
    // both zooms must leave it alone.
    for (double bad : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        Trel_Zoom_In(bad);
        Trel_Zoom_Out(bad);
    }
    EXPECT_EQ(std::memcmp(before, model.transform, sizeof before), 0) << "bad factors do nothing";
}

TEST_F(Trel, ARefreshPaintsTheQuadrilateralsFarthestFirstInsideTheBox) {
    // Two squares need eight points; 3 x 4 has room for twelve.
    Trel_Open_Model(&model, 3, 4);
    Trel_Set_Model(&model);
    const HuxT_Bbox box{100, 100, 300, 300};
    Trel_Set_Display_Area(&model, &box);
    Trel_Set_View_Volume(10, -10, 10, -10, 10, -10);
    Trel_Set_Model_Color(&model, 63);
    square(5);  /* near */
    square(-5); /* far: drawn first */
    Trel_Refresh();
    const auto fills = of_kind("fill_polygon");
    ASSERT_EQ(fills.size(), 1u) << "two equal squares: one figure";
    EXPECT_EQ(fills[0].color, 63);
    /* The volume's x from -10 to 10 onto 100 to 300: -5 at 150, 5 at 250;
    ** y upwards: 5 at 150. */
    EXPECT_EQ(drv::figure_text(fills[0]).find("150,250 250,250 250,150 150,150") !=
                  std::string::npos,
              true)
        << drv::figure_text(fills[0]);
    EXPECT_EQ(of_kind("polygon").size(), 1u) << "outlined in colour 0";
    EXPECT_EQ(of_kind("polygon")[0].color, 0);
    /* Zoomed in four times the square reaches beyond the box: left out,
    ** and what was drawn before is taken off. */
    Trel_Zoom_In(4.0);
    // The corners at 5 are now at 20, beyond the volume's 10. No refresh is called in between: the
    // zoom itself redraws.
    EXPECT_TRUE(of_kind("fill_polygon").empty());
    Trel_Zoom_Out(4.0);
    EXPECT_EQ(of_kind("fill_polygon").size(), 1u);
}

TEST_F(Trel, TheDepthOrderHoldsThroughTheDevice) {
    // The twenty points are all used in the second half: twelve for the three quadrilaterals and
    // eight for the two small ones.
    Trel_Open_Model(&model, 5, 4);
    Trel_Set_Model(&model);
    const HuxT_Bbox box{0, 0, 200, 200};
    Trel_Set_Display_Area(&model, &box);
    Trel_Set_View_Volume(10, -10, 10, -10, 10, -10);
    /* Three quadrilaterals given near to far, of different sizes. */
    const double pts[3][4][3] = {{{-1, -1, 8}, {1, -1, 8}, {1, 1, 8}, {-1, 1, 8}},
                                 {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}},
                                 {{-3, -3, -8}, {3, -3, -8}, {3, 3, -8}, {-3, 3, -8}}};
    for (int q = 0; q < 3; q++) {
        for (const auto &p : pts[q]) Trel_Add_Point(p);
        Trel_Add_Polygon(4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 3);
    }
    Trel_Refresh();
    std::vector<int> widths;
    // The first edge of each quadrilateral is its lower side, so this is its width in pixels: 6, 4
    // and 2 units give 60, 40 and 20.
    for (const drv::Figure &f : of_kind("fill_polygon")) widths.push_back(f.points[1].x - f.points[0].x);
    EXPECT_EQ(widths, (std::vector<int>{60, 40, 20})) << "farthest (widest) first";
    /* A quadrilateral whose corners fall on one pixel covers nothing: left
    ** out; one whose corners span two pixels is drawn. */
    const int before = static_cast<int>(of_kind("fill_polygon").size());
    // Starts the point numbers at 0 again; without it the indexes 4 * q would name the earlier
    // points.
    Trel_Reset_Model();
    for (int q = 0; q < 3; q++) {
        for (const auto &p : pts[q]) Trel_Add_Point(p);
        Trel_Add_Polygon(4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 3);
    }
    // At ten pixels a unit, 0.01 and 0.02 lie at 100.1 and 100.2, the same pixel, while 0.11 lies
    // at 101.1, the next one.
    const double dot[4][3] = {{0.01, 0.01, 0}, {0.02, 0.01, 0}, {0.02, 0.02, 0}, {0.01, 0.02, 0}};
    const double two[4][3] = {{0.01, 0.01, 0}, {0.11, 0.01, 0}, {0.11, 0.02, 0}, {0.01, 0.02, 0}};
    for (const auto *quad : {dot, two}) {
        const int first = model.point_count;
        for (int k = 0; k < 4; k++) Trel_Add_Point(quad[k]);
        Trel_Add_Polygon(first, first + 1, first + 2, first + 3);
    }
    Trel_Refresh();
    EXPECT_EQ(static_cast<int>(of_kind("fill_polygon").size()), before + 1);
    /* Through the counting device: the same polygons, filled and outlined. */
    QelT_Device_Procs *screen = QelS_Device_Procs;
    QelS_Device_Procs = QelX_Device_Default_Procs();
    QelX_Device_Counts_Clear();
    Trel_Refresh();
    // Four quadrilaterals are drawn, each once filled and once outlined, which makes eight.
    EXPECT_EQ(QelX_Device_Counts().polygons, 8);
    // The device table is global and outlives the test, so the screen's procedures are put back.
    QelS_Device_Procs = screen;
}

TEST_F(Trel, TheAxesAndTheirLabelsAreDrawnWithTheFlag) {
    // Points in pairs, start and end of each axis, all from the origin.
    const double axes[6][3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}};
    std::memcpy(model.axes, axes, sizeof axes);
    // Each label takes five bytes, the letter and zeros after it, so the three letters stand at 0,
    // 5 and 10.
    std::memcpy(model.axis_labels, "x\0\0\0\0y\0\0\0\0z\0\0\0\0", sizeof model.axis_labels);
    Trel_Refresh();
    EXPECT_TRUE(of_kind("path").empty()) << "flag 0: no axes";
    model.flag = 1;
    Trel_Refresh();
    ASSERT_EQ(of_kind("path").size(), 3u) << "the z axis seen end on is a point, drawn all the same";
    std::vector<std::string> labels;
    for (const drv::Figure &f : of_kind("text")) labels.push_back(f.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"x", "y", "z"}));
    Trel_Refresh();
    EXPECT_EQ(of_kind("text").size(), 3u) << "a second refresh replaces the first";
}

TEST_F(Trel, TheRecordsRefuseWhatTheyCannotHold) {
    const double p[3] = {0, 0, 0};
    for (int i = 0; i < 4; i++) EXPECT_EQ(Trel_Add_Point(p), i);
    EXPECT_EQ(Trel_Add_Point(p), -1) << "2 x 2 points";
    EXPECT_EQ(Trel_Add_Polygon(0, 1, 2, 3), 1);
    // The four points have indexes 0 to 3, so 4 is one past the last.
    EXPECT_EQ(Trel_Add_Polygon(0, 1, 2, 4), -1);
    EXPECT_EQ(Trel_Add_Polygon(-1, 1, 2, 3), -1);
    EXPECT_EQ(model.polygon_count, 1);
    Trel_Reset_Model();
    EXPECT_EQ(model.point_count, 0);
    // Index 0 was valid before the reset; indexes are checked against the points held now, not
    // against the room there is.
    EXPECT_EQ(Trel_Add_Polygon(0, 0, 0, 0), -1) << "no point after the reset";
    TrelT_Model other{};
    EXPECT_EQ(Trel_Open_Model(&other, 0, 5), -1);
    EXPECT_EQ(other.open, 0);
    Trel_Free_Model(&other); /* not open: nothing */
    Trel_Free_Model(&model);
    // Freeing the current model also clears the current pointer, so the calls below find no model
    // and do not reach freed records.
    EXPECT_EQ(Trel_Current_Model(), nullptr);
    EXPECT_EQ(Trel_Add_Point(p), -1) << "no model";
    Trel_Refresh();                   /* nothing to draw */
    Trel_Free_Model(&model);          /* twice: nothing */
    EXPECT_TRUE(drv::display_list().empty());
}

TEST(TrelMenu, AGenericMenuEntryIsRefreshedAndMoveSuppressionsCounted) {
    drv::reset();
    KelT_Textlist *lines = Kel_Textlist_Create();
    Kel_Textlist_Append(lines, "a");
    Kel_Textlist_Append(lines, "b");
    HuxT_Dbox *menu = Hux_Menu_Dbox_Create_Generic(0, lines, 1, 2, "m", nullptr, nullptr, nullptr,
                                                   nullptr, 13);
    Hux_Dbox_Show(menu);
    // Entries count from 0, so this replaces "b"; index 5 is beyond the two entries and changes
    // nothing.
    Hux_Menu_Dbox_Entry_Refresh(menu, 1, "c");
    Hux_Menu_Dbox_Entry_Refresh(menu, 5, "d"); /* no such entry */
    EXPECT_EQ(drv::menu_entries_in("m"), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(drv::menu_entries_in("n").empty());
    Hux_Sensarea_Init_Move_Suppress();
    // The count is 1 because the reset at the start of the test cleared the driver's counters.
    EXPECT_EQ(drv::counters().move_suppresses, 1);
    Kel_Textlist_Destroy(lines);
    drv::reset();
}

} // namespace
