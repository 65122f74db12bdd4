// Drawing into dialogs: what a draw procedure draws lands in the dialog's
// display list, the device procedures draw there too in device
// coordinates, and a capture writes the list as a picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "hux_driver.h"
#include "nme_testkit.h"

namespace drv = hux::driver;

namespace {

std::function<void(HuxT_Dbox *)> g_draw; // what the test dialog's draw procedure does

int test_draw(HuxT_Dbox *d, HuxT_Dbox_Event_Record *ev) {
    EXPECT_EQ(ev->event, 4);
    if (g_draw) g_draw(d);
    return 0;
}

class DboxDraw : public ::testing::Test {
protected:
    void SetUp() override {
        drv::reset();
        HuxT_Bbox box{100, 50, 400, 250};
        d = Hux_Dbox_Create("panel", &box, 0x13CA, nullptr);
        Hux_Dbox_Action_Set(d, 4, test_draw);
    }
    void TearDown() override {
        g_draw = nullptr;
        drv::reset();
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const drv::Figure &f : drv::dialog_figures(d)) out.push_back(drv::figure_text(f));
        return out;
    }
    HuxT_Dbox *d = nullptr;
};

TEST_F(DboxDraw, EachRefreshDrawsTheListAnew) {
    HuxT_Bbox area{};
    Hux_Dbox_Action_Set(d, 4, [](HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev) {
        HuxT_Rect r{1, 2, 30, 40};
        Hux_Dbox_Draw_Filled_Rect(dbox, &r, 5, 5);
        *static_cast<HuxT_Bbox *>(Hux_Dbox_State_Get(dbox)) = ev->area;
        return 0;
    });
    Hux_Dbox_State_Set(d, &area);
    Hux_Dbox_Refresh_Force(d);
    Hux_Dbox_Refresh_Force(d);
    EXPECT_EQ(texts(), std::vector<std::string>{"fill_box 1,2 31,42 color 5"}); // not twice
    EXPECT_EQ(area.x1, 100); // the draw event carries the window's rectangle
    EXPECT_EQ(area.y2, 250);
}

TEST_F(DboxDraw, FiguresOfTheDrawingCalls) {
    g_draw = [](HuxT_Dbox *w) {
        HuxT_Rect r{10, 20, 50, 30};
        Hux_Dbox_Draw_Filled_Rect(w, &r, 42, 0); // fill and a frame of another colour
        Hux_Dbox_Draw_Raised_Rect(w, &r, 0, 7);
        HuxT_Point a{1, 2}, b{11, 2};
        Hux_Dbox_Draw_Line(w, &a, &b, 3);
        Hux_Dbox_Draw_Dashed_Line(w, &a, &b, 4, 0xAAAAAAAAu);
        Hux_Dbox_Draw_Dashed_Line(w, &a, &b, 4, 0xFFFFFFFFu); // solid
        Hux_Dbox_Draw_Circle(w, &a, 3, 6);
    };
    Hux_Dbox_Refresh_Force(d);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "fill_box 10,20 60,50 color 42",
                           "box 10,20 60,50 color 0",
                           "fill_box 10,20 60,50 color 7",
                           "path 10,49 10,20 59,20 color 1 width 1 style 0",
                           "path 59,20 59,49 10,49 color 0 width 1 style 0",
                           "path 1,2 11,2 color 3 width 1 style 0",
                           "path 1,2 11,2 color 4 width 1 style 0 pattern 0xaaaaaaaa",
                           "path 1,2 11,2 color 4 width 1 style 0",
                           "circle 1,2 r 3 color 6",
                       }));
    std::string svg = drv::dialog_svg(d);
    EXPECT_NE(svg.find("width=\"300\" height=\"200\""), std::string::npos); // the dialog's size
    EXPECT_NE(svg.find("stroke-dasharray=\"0 1 1 1"), std::string::npos);  // gap first
}

TEST_F(DboxDraw, TextsByAlignmentAndAngle) {
    struct Case {
        int alignment;
        HuxT_Rect rect;
        const char *figure;
    } cases[] = {
        {0, {10, 20, 100, 0}, "text 10,20 \"ab\" color 0"},
        {1, {10, 20, 100, 0}, "text 60,20 \"ab\" color 0"},  // centred in the width
        {2, {10, 20, 100, 0}, "text 110,20 \"ab\" color 0"}, // ends at the right edge
        {1, {10, 20, 100, 40}, "text 60,40 \"ab\" color 0"}, // centred on the middle
    };
    for (const Case &c : cases) {
        g_draw = [&c](HuxT_Dbox *w) { Hux_Dbox_Draw_String(w, "ab", &c.rect, 9, c.alignment, 0, 1); };
        Hux_Dbox_Refresh_Force(d);
        EXPECT_EQ(texts(), std::vector<std::string>{c.figure}) << c.alignment;
    }
    g_draw = [](HuxT_Dbox *w) {
        HuxT_Rect r{50, 60, 0, 0};
        Hux_Dbox_Draw_Rotated_String(w, "Dec 31 1998", &r, 9, 0, 2, 1, -90);
    };
    Hux_Dbox_Refresh_Force(d);
    EXPECT_EQ(texts(), std::vector<std::string>{"text 50,60 \"Dec 31 1998\" color 2 angle -90"});
    EXPECT_NE(drv::dialog_svg(d).find("rotate(90 50 60)"), std::string::npos); // reads downward
}

TEST_F(DboxDraw, GroovesDrawOnlyInsideADrawProcedure) {
    Hux_Dbox_Draw_Horiz_Groove(30); // no dialog is being drawn: nothing, anywhere
    g_draw = [](HuxT_Dbox *) { Hux_Dbox_Draw_Horiz_Groove(30); };
    Hux_Dbox_Refresh_Force(d);
    EXPECT_EQ(texts(), (std::vector<std::string>{"path 0,30 300,30 color 0 width 1 style 0",
                                                 "path 0,31 300,31 color 1 width 1 style 0"}));
}

TEST_F(DboxDraw, DevicePointsBecomeWindowPointsByTheOffset) {
    struct Case {
        int style, dy; // device offset of the window
    } cases[] = {{0x13CA, 0}, {0x11CA, 0}, {0x11CB, -20}, {0x1C9, -20}};
    for (const Case &c : cases) {
        HuxT_Bbox box{0, 0, 200, 100};
        HuxT_Dbox *w = Hux_Dbox_Create("w", &box, c.style, nullptr);
        int dx = 9, dy = 9;
        Hux_Dbox_Device_Offset_Get(w, &dx, &dy);
        EXPECT_EQ(dx, 0);
        EXPECT_EQ(dy, c.dy);
        Hux_Dbox_Action_Set(w, 4, [](HuxT_Dbox *win, HuxT_Dbox_Event_Record *) {
            QelT_Device_Procs *dev = QelS_Device_Procs;
            dev->window_select(Hux_Dbox_Native_Handle_Get(win));
            dev->color_set(12);
            dev->line_pattern_set(0xFCFCFCFCu);
            dev->line_draw({10, 40}, {20, 40});
            dev->line_pattern_set(0xFFFFFFFFu);
            QelT_Point tri[3] = {{0, 30}, {4, 22}, {8, 30}};
            dev->polygon_fill(tri, 3);
            dev->rectangle_draw({5, 25}, {7, 7});
            dev->circle_fill({30, 30}, 3);
            return 0;
        });
        Hux_Dbox_Refresh_Force(w);
        std::vector<std::string> got;
        for (const drv::Figure &f : drv::dialog_figures(w)) got.push_back(drv::figure_text(f));
        auto y = [&](int v) { return std::to_string(v + c.dy); };
        EXPECT_EQ(got, (std::vector<std::string>{
                           "path 10," + y(40) + " 20," + y(40) +
                               " color 12 width 1 style 0 pattern 0xfcfcfcfc",
                           "fill_polygon 0," + y(30) + " 4," + y(22) + " 8," + y(30) + " color 12",
                           "box 5," + y(25) + " 12," + y(32) + " color 12",
                           "fill_circle 30," + y(30) + " r 3 color 12",
                       }))
            << c.style;
        Hux_Dbox_Destroy(w);
    }
}

TEST_F(DboxDraw, TheDeviceClipCutsEveryFigure) {
    g_draw = [](HuxT_Dbox *w) {
        QelT_Device_Procs *dev = QelS_Device_Procs;
        dev->window_select(Hux_Dbox_Native_Handle_Get(w));
        QelT_Point o{1, 1}, s{1, 1};
        dev->clip_get(&o, &s);
        EXPECT_EQ(s.x, 0); // no clip at the start of a drawing
        dev->clip_set({10, 10}, {50, 50});
        dev->clip_get(&o, &s);
        EXPECT_EQ(o.x, 10);
        EXPECT_EQ(s.y, 50);
        HuxT_Rect in{20, 20, 2, 2}, out{100, 100, 2, 2};
        Hux_Dbox_Draw_Filled_Rect(w, &in, 1, 1);  // kept, with the clip
        Hux_Dbox_Draw_Filled_Rect(w, &out, 1, 1); // wholly outside: no mark
        dev->line_draw({0, 30}, {200, 30});       // crosses: kept, cut in the picture
        dev->clip_set(o, {0, 0});                 // size 0: no clip
        Hux_Dbox_Draw_Filled_Rect(w, &out, 2, 2);
    };
    Hux_Dbox_Refresh_Force(d);
    std::vector<drv::Figure> f = drv::dialog_figures(d);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_TRUE(f[0].clipped);
    EXPECT_EQ(f[0].clip.x1, 10);
    EXPECT_EQ(f[0].clip.x2, 60);
    EXPECT_TRUE(f[1].clipped);
    EXPECT_FALSE(f[2].clipped);
    EXPECT_EQ(f[2].color, 2);
}

TEST_F(DboxDraw, TextExtentInTheLastFontAndDeadWindowsDrawNothing) {
    g_draw = [](HuxT_Dbox *w) {
        HuxT_Rect r{0, 0, 0, 0};
        Hux_Dbox_Draw_String(w, "x", &r, 5, 0, 0, 1); // font 5: 7 x 14
        QelS_Device_Procs->window_select(Hux_Dbox_Native_Handle_Get(w));
        QelT_Box e{};
        QelS_Device_Procs->text_extent({10, 40}, "abc", &e);
        EXPECT_EQ(e.x1, 10);
        EXPECT_EQ(e.x2, 31);
        EXPECT_EQ(e.y1, 33);
        EXPECT_EQ(e.y2, 47);
    };
    Hux_Dbox_Refresh_Force(d);
    QelS_Device_Procs->window_select(Hux_Dbox_Native_Handle_Get(d));
    Hux_Dbox_Destroy(d);
    QelS_Device_Procs->line_draw({0, 0}, {5, 5}); // the selected window is gone: nothing
    HuxT_Rect r{0, 0, 5, 5};
    Hux_Dbox_Draw_Filled_Rect(d, &r, 1, 1);
    EXPECT_EQ(Hux_Dbox_Native_Handle_Get(d), nullptr);
    EXPECT_TRUE(drv::dialog_figures(d).empty());
    d = nullptr;
}

TEST_F(DboxDraw, CaptureWritesThePictureAndRecordsTheKind) {
    tk::Temp_Dir dir("hux_capture");
    g_draw = [](HuxT_Dbox *w) {
        HuxT_Rect r{0, 0, 300, 200};
        Hux_Dbox_Draw_Filled_Rect(w, &r, 42, 42);
    };
    std::string path = dir.file("panel.svg");
    EXPECT_EQ(Hux_Dbox_Bitmap_Capture(d, path.c_str(), 3), 1);
    std::string text = tk::file_text(path);
    EXPECT_EQ(text, drv::dialog_svg(d));
    EXPECT_NE(text.find(Qel_Color_Rgb_Text(42)), std::string::npos);
    struct stat st;
    EXPECT_NE(stat((path + ".tmp").c_str(), &st), 0); // nothing left beside it

    std::string bad = dir.file("no/such/folder.svg");
    EXPECT_EQ(Hux_Dbox_Bitmap_Capture(d, bad.c_str(), 1), -1);
    EXPECT_NE(stat(bad.c_str(), &st), 0);
    auto caps = drv::captures();
    ASSERT_EQ(caps.size(), 2u);
    EXPECT_EQ(caps[0].kind, 3);
    EXPECT_TRUE(caps[0].written);
    EXPECT_FALSE(caps[1].written);
    EXPECT_EQ(Hux_Dbox_Bitmap_Capture(nullptr, path.c_str(), 1), -1);
    auto log = drv::log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "capture: " + path + " (kind 3)");
}

TEST(HuxMetrics, FixedCellsAndTheOtherDrawingCount) {
    drv::reset();
    struct Case {
        int font, width, height, descent;
    } cases[] = {{5, 7, 14, 3}, {8, 8, 16, 4}, {9, 8, 16, 4}};
    for (const Case &c : cases) {
        HuxT_Area a;
        int descent = 0;
        Hux_Char_Area(c.font, &a, &descent);
        EXPECT_EQ(a.width, c.width);
        EXPECT_EQ(a.height, c.height);
        EXPECT_EQ(descent, c.descent);
        Hux_Text_Area("0123456789apmhdAPM", c.font, &a);
        EXPECT_EQ(a.width, 18 * c.width);
    }
    EXPECT_EQ(Hux_Tool_Border_Height_Top_Get(), 20);
    HuxT_Bbox b{1, 2, 3, 4};
    hux_menu_area_other_drawing_took_place(&b);
    EXPECT_EQ(drv::counters().other_drawings, 1);
    EXPECT_EQ(drv::counters().other_drawing_box.y2, 4);
}

} // namespace
