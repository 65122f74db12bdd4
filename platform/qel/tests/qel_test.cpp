// Tests of the graphics device layer stand-in: packed points, box
// intersection, colour names and fixed font cells.
#include <gtest/gtest.h>

#include <cstring>

#include "qel.h"

TEST(QelPoint, PackKeepsXInTheLowHalfAndSigns) {
    // The negative cases show that the halves stay apart: -5 in the low half must come back
    // sign-extended and must not disturb the 7 above it. The last case takes both ends of the
    // 16-bit range.
    struct Case {
        int x, y;
    } cases[] = {{0, 0}, {12, 34}, {-5, 7}, {3, -9}, {32767, -32768}};
    for (auto c : cases) {
        int w = Qel_Point_Pack(c.x, c.y);
        EXPECT_EQ(Qel_Point_X(w), c.x);
        EXPECT_EQ(Qel_Point_Y(w), c.y);
    }
    // x = 1 fills the low 16 bits and y = 2 the high 16, which gives 0x00020001.
    EXPECT_EQ(Qel_Point_Pack(1, 2), 0x00020001);
    QelT_Point p{5, 6};
    int word;
    std::memcpy(&word, &p, sizeof word); // the record is the same word
    EXPECT_EQ(word, Qel_Point_Pack(5, 6));
}

TEST(QelBox, IntersectionTable) {
    struct Case {
        QelT_Box a, b;
        int hit;
        QelT_Box out;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, 1, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {10, 10, 20, 20}, 1, {10, 10, 10, 10}}, // edges count
        {{0, 0, 10, 10}, {11, 0, 20, 10}, 0, {}},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, 1, {2, 2, 3, 3}},
    };
    for (auto &c : cases) {
        // The -1 values are a marker no case produces, so a miss that wrote to out would show.
        QelT_Box out{-1, -1, -1, -1};
        EXPECT_EQ(Qel_Box_Intersect(&c.a, &c.b, &out), c.hit);
        if (c.hit) {
            EXPECT_EQ(out.x1, c.out.x1);
            EXPECT_EQ(out.y2, c.out.y2);
        } else {
            EXPECT_EQ(out.x1, -1); // left alone
        }
    }
}

TEST(QelColor, NamesAndValuesAgree) {
    EXPECT_STREQ(QelS_Color_Names[0], "black");
    EXPECT_EQ(Qel_Color_By_Name("red"), 2);
    EXPECT_EQ(Qel_Color_By_Name("no such"), -1);
    EXPECT_STREQ(Qel_Color_Name(2), "red");
    EXPECT_STREQ(Qel_Color_Name(99), "");
    EXPECT_STREQ(Qel_Color_Rgb_Text(2), "#ff0000");
    EXPECT_EQ(QELC_COLOR_COUNT, 64); // the panels draw with 0 to 63
    EXPECT_EQ(Qel_Color_Value("RGB333"), 32);
    EXPECT_STREQ(Qel_Color_Rgb_Text(32), "#333333");
    EXPECT_EQ(Qel_Color_Value("pale green"), 42);
    EXPECT_EQ(Qel_Color_Value("no such"), -1);
    EXPECT_STREQ(Qel_Color_Name(63), "paper white");
    EXPECT_STREQ(Qel_Color_Name(64), "");
    EXPECT_STREQ(Qel_Color_Rgb_Text(64), "#000000");
    // A name held by two entries would fail here, since the lookup can give only one value for
    // both.
    for (int i = 0; i < QELC_COLOR_COUNT; i++)
        EXPECT_EQ(Qel_Color_By_Name(QelS_Color_Names[i]), i) << i;
}

TEST(QelFont, RegisteredOnceWithFixedCells) {
    QelT_Font *a = Qel_Font_Register("helvetica", 0, 10, 0);
    QelT_Font *b = Qel_Font_Register("helvetica", 0, 10, 0);
    QelT_Font *c = Qel_Font_Register("helvetica", 0, 20, 0);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Size 10 gives 10 * 6 / 10 = 6 wide and 10 + 10 / 5 = 12 high.
    EXPECT_EQ(a->cell_width, 6);
    EXPECT_EQ(a->cell_height, 12);
    EXPECT_EQ(c->cell_width, 12);
    EXPECT_EQ(c->cell_height, 24);
    // A null name and size 0 are both accepted. The size counts as 1, where 1 * 6 / 10 is 0 in
    // integers, so the lower limit of one pixel decides the width.
    EXPECT_EQ(Qel_Font_Register(nullptr, 0, 0, 0)->cell_width, 1);
}

TEST(QelDevice, PixopAndResetThroughTheTable) {
    QelS_Device_Procs->pixop_set(QELC_PIXOP_XOR);
    EXPECT_EQ(QelS_Pixop, 6);
    QelS_Device_Procs->flush();
    // The count belongs to the whole process, so the exact 1 holds only while nothing before this
    // test flushes without a reset after it.
    EXPECT_EQ(QelX_Flush_Count(), 1);
    QelS_Event.state = QELC_STATE_TOGGLE;
    QelX_Reset();
    EXPECT_EQ(QelS_Pixop, 3);
    EXPECT_EQ(QelS_Event.state, 0);
    EXPECT_EQ(QelX_Flush_Count(), 0);
}

TEST(QelDevice, TheDefaultTableOnlyCountsItsDrawingCalls) {
    // Restores the default table and zeroes the counts, which the exact numbers below depend on.
    QelX_Reset();
    QelT_Device_Procs *dev = QelS_Device_Procs;
    ASSERT_EQ(dev, QelX_Device_Default_Procs());
    dev->window_select(nullptr);
    dev->color_set(3);
    dev->line_pattern_set(0xAAAAAAAAu);
    dev->attribute_set(1);
    for (int i = 0; i < 5; i++) dev->line_draw({0, 0}, {1, 1});
    QelT_Point pts[3] = {{0, 0}, {1, 0}, {0, 1}};
    dev->polygon_draw(pts, 3);
    dev->polygon_fill(pts, 3);
    dev->rectangle_fill({0, 0}, {2, 2});
    dev->circle_draw({0, 0}, 3);
    QelT_Point o, s;
    dev->clip_get(&o, &s);
    EXPECT_EQ(s.x, 0); // the counting device has no clip
    QelT_Box e;
    dev->text_extent({10, 20}, "ab", &e);
    // The text starts at x = 10 and its two characters take 12 pixels, so the right edge is 22.
    EXPECT_EQ(e.x2, 22);
    QelT_Device_Counts c = QelX_Device_Counts();
    EXPECT_EQ(c.selects, 1);
    EXPECT_EQ(c.colors, 1);
    EXPECT_EQ(c.patterns, 1);
    EXPECT_EQ(c.attributes, 1);
    EXPECT_EQ(c.lines, 5);
    // The outline and the filled polygon share one counter.
    EXPECT_EQ(c.polygons, 2);
    EXPECT_EQ(c.rectangles, 1);
    EXPECT_EQ(c.circles, 1);
    // Reading the clip counts too: clip_get is the only clip call made here.
    EXPECT_EQ(c.clips, 1);
    EXPECT_EQ(c.extents, 1);
    QelX_Device_Counts_Clear();
    EXPECT_EQ(QelX_Device_Counts().lines, 0);
}
