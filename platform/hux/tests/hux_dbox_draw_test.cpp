// Drawing into dialogs: what a draw procedure draws lands in the dialog's
// display list, the device procedures draw there too in device
// coordinates, and a capture writes the list as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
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
    // The dialog's size, with its title bar above the drawing.
    EXPECT_NE(svg.find("width=\"300\" height=\"220\" viewBox=\"0 -20 300 220\""), std::string::npos) << svg;
    EXPECT_NE(svg.find(">panel</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("stroke-dasharray=\"0 1 1 1"), std::string::npos);  // gap first
    // Without its title bar the picture is the drawing's size.
    Hux_Dbox_Titlebar_Set(d, 0);
    svg = drv::dialog_svg(d);
    EXPECT_NE(svg.find("width=\"300\" height=\"200\" viewBox=\"0 0 300 200\""), std::string::npos) << svg;
    EXPECT_EQ(svg.find(">panel</text>"), std::string::npos) << svg;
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

// A dialog's picture shows its controls over what its draw procedure drew.
class DialogPicture : public DboxDraw {
protected:
    static const char *cell(HuxT_Control *, int row, int col) {
        static std::string text;
        text = row < 0 ? (col ? "Value" : "Name")
                       : "r" + std::to_string(row) + "c" + std::to_string(col);
        return text.c_str();
    }
    HuxT_Control *add(HuxT_Control *c) {
        EXPECT_EQ(Hux_Dbox_Ctl_Add(d, c), 1);
        return c;
    }
    static bool has(const std::string &svg, const std::string &part) {
        return svg.find(part) != std::string::npos;
    }
    // A line from a to b, alone or within a path.
    static bool line_drawn(const std::string &svg, const std::string &a, const std::string &b) {
        return has(svg, "points=\"" + a + " " + b + "\"") || has(svg, "M" + a + " L" + b);
    }
    // The frame of a control at x1,y1 - x2,y2, in the ink given.
    static std::string frame(int x1, int y1, int x2, int y2, int ink = 0) {
        return "<rect x=\"" + std::to_string(x1) + "\" y=\"" + std::to_string(y1) + "\" width=\"" +
               std::to_string(x2 - x1) + "\" height=\"" + std::to_string(y2 - y1) +
               "\" fill=\"none\" stroke=\"" + Qel_Color_Rgb_Text(ink) + "\"/>";
    }
    // The x and y of the one text element showing s ("" when none).
    static std::string text_at(const std::string &svg, const std::string &s) {
        size_t end = svg.find(">" + s + "</text>");
        if (end == std::string::npos) return "";
        size_t start = svg.rfind("<text x=\"", end);
        std::string el = svg.substr(start, end - start);
        size_t y = el.find("y=\"");
        return el.substr(9, el.find('"', 9) - 9) + "," +
               el.substr(y + 3, el.find('"', y + 3) - y - 3);
    }
};

TEST_F(DialogPicture, ShowsEachControlWithItsLabelOrContents) {
    g_draw = [](HuxT_Dbox *w) {
        HuxT_Rect r{0, 0, 300, 200};
        Hux_Dbox_Draw_Filled_Rect(w, &r, 42, 42);
    };
    HuxT_Bbox ok{10, 10, 90, 30}, field{10, 40, 150, 60}, check{10, 70, 150, 90},
        table{160, 10, 290, 70}, hidden{10, 100, 90, 120};
    add(Hux_Ctl_Button_Create("OK", &ok, 0, "Apply", nullptr));
    add(Hux_Ctl_Edit_Field_Create("name", &field, 0, "campus"));
    add(Hux_Ctl_Checkbox_Create("verbose", &check, 0, "Verbose", 1));
    const int widths[] = {50, 0};
    HuxT_Control *t = add(Hux_Ctl_Table_Create("attrs", &table, 0, 0, 4, 2, widths, nullptr, cell,
                                               nullptr, nullptr, nullptr));
    Hux_Ctl_Table_Top_Row_Set(t, 1);
    Hux_Ctl_Visible_Set(add(Hux_Ctl_Button_Create("secret", &hidden, 0, "Secret", nullptr)), 0);
    EXPECT_EQ(Hux_Ctl_Is_Visible(Hux_Dbox_Ctl_Get(d, "secret")), 0);
    EXPECT_EQ(Hux_Ctl_Is_Visible(t), 1);
    Hux_Dbox_Refresh_Force(d);
    const std::string svg = drv::dialog_svg(d);

    // Frames in the dialog's own coordinates, over the drawn background.
    EXPECT_LT(svg.find(Qel_Color_Rgb_Text(42)), svg.find(frame(10, 10, 90, 30))) << svg;
    for (const std::string &f : {frame(10, 10, 90, 30), frame(10, 40, 150, 60),
                                 frame(10, 74, 22, 86), frame(160, 10, 290, 70)})
        EXPECT_TRUE(has(svg, f)) << f << "\n" << svg;
    // Labels and contents: centred on a button, from the left of a field,
    // beside the check box.
    struct Case {
        const char *text, *at;
    } cases[] = {
        {"Apply", "50,20"}, {"campus", "14,50"}, {"Verbose", "28,80"},
        {"Name", "163,20"}, {"Value", "213,20"}, // the header, then the rows from the top row
        {"r1c0", "163,40"}, {"r1c1", "213,40"},  {"r2c0", "163,60"},
        {"r0c0", ""},   // above the top row
        {"r3c0", ""},   // below what the table's height holds
        {"Secret", ""}, // hidden
    };
    for (const Case &c : cases) EXPECT_EQ(text_at(svg, c.text), c.at) << c.text << "\n" << svg;
    EXPECT_FALSE(has(svg, frame(10, 100, 90, 120)));
    // The grid: the line under each row shown and the line between the
    // columns (lines of one stroke drawn one after the other are written
    // as one path).
    EXPECT_TRUE(line_drawn(svg, "160,50", "290,50")) << svg;
    EXPECT_TRUE(line_drawn(svg, "160,70", "290,70"));
    EXPECT_TRUE(line_drawn(svg, "210,10", "210,70"));
    // The check mark.
    EXPECT_TRUE(has(svg, "points=\"12,80 15,84 20,76\"")) << svg;
    // The same dialog pictures the same way every time.
    EXPECT_EQ(drv::dialog_svg(d), svg);
}

TEST_F(DialogPicture, CheckStateDisabledControlsAndChoices) {
    Hux_Dbox_Action_Set(d, 4, nullptr); // controls only: no draw procedure
    HuxT_Bbox on{10, 10, 150, 30}, off{10, 40, 150, 60}, pop{10, 70, 150, 90};
    add(Hux_Ctl_Checkbox_Create("on", &on, 0, "On", 1));
    HuxT_Control *c = add(Hux_Ctl_Checkbox_Create("off", &off, 0, "Off", 0));
    Hux_Ctl_Disable(c);
    KelT_Textlist *items = Kel_Textlist_Create();
    Kel_Textlist_Append(items, "Bus  ");
    Kel_Textlist_Append(items, "Ring");
    add(Hux_Ctl_Popup_Menu_Create("topology", &pop, 0, items, 0, 5));
    Kel_Textlist_Destroy(items);
    std::string svg = drv::dialog_svg(d);
    EXPECT_TRUE(has(svg, "points=\"12,20 15,24 20,16\"")) << svg; // ticked
    EXPECT_FALSE(has(svg, "points=\"12,50 15,54 20,46\""));       // not ticked
    EXPECT_TRUE(has(svg, frame(10, 44, 22, 56, 8))) << svg;       // greyed when disabled
    EXPECT_TRUE(
        has(svg, "fill=\"" + std::string(Qel_Color_Rgb_Text(8)) + "\" text-anchor=\"start\""));
    EXPECT_TRUE(has(svg, frame(10, 14, 22, 26, 0)));
    EXPECT_EQ(text_at(svg, "Bus"), "14,80"); // the current choice, without its blanks
    EXPECT_EQ(text_at(svg, "Ring"), "");
    EXPECT_TRUE(drv::choose_popup(d, "topology", "Ring"));
    svg = drv::dialog_svg(d);
    EXPECT_EQ(text_at(svg, "Ring"), "14,80");
    EXPECT_EQ(text_at(svg, "Bus"), "");
    // A table made empty shows the rows added to it later.
    HuxT_Bbox grown_box{160, 100, 290, 160};
    const int widths[] = {0};
    HuxT_Control *grown = add(Hux_Ctl_Table_Create("grown", &grown_box, 0, 0, 0, 1, widths, nullptr,
                                                   cell, nullptr, nullptr, nullptr));
    EXPECT_EQ(text_at(drv::dialog_svg(d), "r0c0"), "");
    Hux_Ctl_Table_Rows_Set(grown, 2, 0);
    svg = drv::dialog_svg(d);
    EXPECT_EQ(text_at(svg, "r0c0"), "163,130") << svg;
    EXPECT_EQ(text_at(svg, "r1c0"), "163,150");
}

TEST_F(DialogPicture, TreeShowsTheOpenNodesIndentedByDepth) {
    auto node = [](const char *text, int options) {
        return Hux_Tree_Node_Create(text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, options);
    };
    HuxT_Tree_Node *root = node("campus", 0), *open = node("router", 4), *shut = node("hosts", 4);
    Hux_Tree_Node_Child_Add(root, open);
    Hux_Tree_Node_Child_Add(root, shut);
    Hux_Tree_Node_Child_Add(root, node("links", 0));
    Hux_Tree_Node_Child_Add(open, node("if0", 0));
    Hux_Tree_Node_Child_Add(shut, node("pc1", 0));
    Hux_Tree_Node_Open_Status_Set(shut, 1);
    HuxT_Bbox r{20, 20, 200, 86}; // room for four lines of 16 below a margin of 2
    add(Hux_Ctl_Tree_Create("browser", &r, root, 0));
    const std::string svg = drv::dialog_svg(d);
    EXPECT_TRUE(has(svg, frame(20, 20, 200, 86)));
    struct Case {
        const char *text, *at;
    } cases[] = {
        {"campus", "24,30"}, {"router", "36,46"},
        {"if0", "48,62"},   // one line each, deeper to the right
        {"hosts", "36,78"}, // the fourth line just fits
        {"pc1", ""},        // under a closed node
        {"links", ""},      // the fifth line does not fit the tree's height
    };
    for (const Case &c : cases) EXPECT_EQ(text_at(svg, c.text), c.at) << c.text << "\n" << svg;
}

// Lines of one stroke and clip drawn one after the other are written as one
// path: joined where each starts at the end of the one before (a polyline),
// else as subpaths; a dashed line starts its subpath afresh, so its pattern
// starts again as the device drew it.  Another stroke or clip starts another.
TEST_F(DialogPicture, LinesOfOneStrokeAreWrittenAsOnePath) {
    g_draw = [](HuxT_Dbox *w) {
        auto line = [w](int x1, int y1, int x2, int y2, int colour, unsigned pattern = 0xFFFFFFFFu) {
            HuxT_Point a{static_cast<short>(x1), static_cast<short>(y1)}, b{static_cast<short>(x2), static_cast<short>(y2)};
            Hux_Dbox_Draw_Dashed_Line(w, &a, &b, colour, pattern);
        };
        line(1, 1, 5, 1, 3), line(5, 1, 5, 9, 3), line(5, 9, 9, 9, 3); // joined
        line(20, 1, 30, 1, 4), line(20, 5, 30, 5, 4);                   // apart
        line(40, 1, 50, 1, 4, 0xAAAAAAAAu), line(50, 1, 60, 1, 4, 0xAAAAAAAAu);
        line(70, 1, 80, 1, 5);                                          // alone
        QelS_Device_Procs->window_select(Hux_Dbox_Native_Handle_Get(w));
        QelS_Device_Procs->clip_set({0, 0}, {100, 100});
        line(70, 5, 80, 5, 5);                                          // under a clip
        QelS_Device_Procs->clip_set({0, 0}, {0, 0});
    };
    Hux_Dbox_Refresh_Force(d);
    const std::string svg = drv::dialog_svg(d);
    EXPECT_TRUE(has(svg, "<polyline points=\"1,1 5,1 5,9 9,9\" fill=\"none\" stroke=\"" +
                             std::string(Qel_Color_Rgb_Text(3)) + "\""))
        << svg;
    EXPECT_TRUE(has(svg, "<path d=\"M20,1 L30,1 M20,5 L30,5\" fill=\"none\"")) << svg;
    EXPECT_TRUE(has(svg, "<path d=\"M40,1 L50,1 M50,1 L60,1\" fill=\"none\"")) << svg;
    EXPECT_TRUE(has(svg, "<polyline points=\"70,1 80,1\"")) << svg;
    EXPECT_TRUE(has(svg, "<g clip-path=\"url(#clip0)\"><polyline points=\"70,5 80,5\"")) << svg;
}

// A window of the tool area (style bit 0x100) stands in its window's
// picture where it is, drawn anew, its title bar at its top and its drawing
// below the bar, cut to it; a hidden one and a dialog of another style do not.
TEST_F(DialogPicture, TheWindowsPictureShowsItsToolAreaWindows) {
    g_draw = [](HuxT_Dbox *w) {
        HuxT_Rect r{0, 0, 400, 10}; // wider than the dialog: cut to it
        Hux_Dbox_Draw_Filled_Rect(w, &r, 42, 42);
    };
    HuxT_Bbox box{10, 10, 60, 40};
    HuxT_Dbox *form = Hux_Dbox_Create("form", &box, 0x11, nullptr);
    Hux_Dbox_Show(form);
    EXPECT_EQ(drv::svg(0).find(">panel</text>"), std::string::npos) << "not shown yet";
    Hux_Dbox_Show(d);
    const std::string svg = drv::svg(0);
    EXPECT_TRUE(has(svg, ">panel</text>")) << svg;
    EXPECT_FALSE(has(svg, ">form</text>")) << svg;
    // The bar from the dialog's top, its drawing 20 pixels below, cut to it.
    EXPECT_TRUE(has(svg, "<rect x=\"100\" y=\"50\" width=\"300\" height=\"20\" fill=\"" +
                             std::string(Qel_Color_Rgb_Text(9)) + "\"/>"))
        << svg;
    EXPECT_TRUE(has(svg, "<rect x=\"100\" y=\"70\" width=\"400\" height=\"10\" fill=\"" +
                             std::string(Qel_Color_Rgb_Text(42)) + "\"/>"))
        << svg;
    EXPECT_TRUE(has(svg, "<rect x=\"100\" y=\"70\" width=\"301\" height=\"201\"/></clipPath>"))
        << svg;
    Hux_Dbox_Hide(d);
    EXPECT_FALSE(has(drv::svg(0), ">panel</text>"));
}

// A tree's row shows its icon before its text: the open icon while the
// node is open, the closed one while it is closed.  A state icon (a name
// with a status colour among its "_" fields) is a swatch of that colour,
// ticked when the name says "check"; an icon with a glyph is that glyph;
// any other icon keeps its place without a picture.
TEST_F(DialogPicture, TreeRowsShowTheirIconsAndStatusColours) {
    auto icon = [](const char *name) { return Hux_Icon_Register(name, 16, 16); };
    auto node = [](const char *text, HuxT_Icon *open, HuxT_Icon *closed, int options = 0) {
        return Hux_Tree_Node_Create(text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    open, closed, nullptr, options);
    };
    HuxT_Tree_Node *root = node("top", icon("subnet_yellow"), icon("subnet_yellow"), 4);
    HuxT_Tree_Node *shut = node("east", icon("subnet_open"), icon("subnet_green"), 4);
    Hux_Tree_Node_Child_Add(root, node("gw", icon("node_red"), icon("node_red")));
    Hux_Tree_Node_Child_Add(root, node("p0", icon("port_green_check"), nullptr));
    Hux_Tree_Node_Child_Add(root, node("fw", icon("router"), nullptr));
    Hux_Tree_Node_Child_Add(root, node("x", icon("red_x"), nullptr));
    Hux_Tree_Node_Child_Add(root, node("bored", icon("node_redder"), nullptr));
    Hux_Tree_Node_Child_Add(root, node("plain", nullptr, nullptr));
    Hux_Tree_Node_Child_Add(root, shut);
    Hux_Tree_Node_Child_Add(shut, node("server", icon("node_green"), nullptr));
    Hux_Tree_Node_Open_Status_Set(shut, 1);
    HuxT_Bbox r{20, 20, 300, 190};
    add(Hux_Ctl_Tree_Create("browser", &r, root, 0));
    const std::string svg = drv::dialog_svg(d);
    // The picture an icon gets, at the start of its row.
    auto shown = [&](const std::string &name) {
        size_t at = svg.find("<title>" + name + "</title>");
        if (at == std::string::npos) return std::string();
        size_t start = svg.rfind("<g class=\"icon\"", at);
        size_t end = svg.find("</g>", at);
        return svg.substr(start, end - start);
    };
    struct Case {
        const char *text, *at; // the row's text and where it stands
        const char *icon;      // its icon's name
        const char *has;       // in the icon's picture ("" when it has none)
    } cases[] = {
        {"top", "44,30", "subnet_yellow", "fill=\"#e6b800\""},
        {"gw", "56,46", "node_red", "fill=\"#d62728\""},
        {"p0", "56,62", "port_green_check", "M-4,0L-1,3L4,-3"}, // the tick
        {"fw", "56,78", "router", "<circle r=\"13\""},         // the glyph
        {"x", "56,94", "red_x", ""},          // a colour only as a later field
        {"bored", "56,110", "node_redder", ""}, // the whole field, not its start
        {"plain", "36,126", "", ""},          // no icon: no room taken
        {"east", "56,142", "subnet_green", "fill=\"#2ca02c\""}, // closed: its closed icon
        {"server", "", "node_green", ""},     // under a closed node
    };
    for (const Case &c : cases) {
        EXPECT_EQ(text_at(svg, c.text), c.at) << c.text << "\n" << svg;
        if (!*c.icon) continue;
        const std::string picture = shown(c.icon);
        if (*c.has)
            EXPECT_NE(picture.find(c.has), std::string::npos) << c.icon << "\n" << svg;
        else
            EXPECT_EQ(picture, "") << c.icon;
    }
    // The swatch stands in its row, left of the text.
    EXPECT_NE(shown("node_red").find("translate(44 46)"), std::string::npos) << shown("node_red");
    EXPECT_EQ(shown("subnet_open"), ""); // the open icon of a closed node
}

// A button's label wider than the button is drawn in a narrower font (the
// dialogs' own has cells of 8 pixels), so that the whole label shows.
TEST_F(DialogPicture, AButtonsLabelFitsItsButton) {
    struct Case {
        const char *label;
        int width;
        int cell; // the width of the cells its text is drawn in
    } cases[] = {
        {"Group Assign", 100, 8},  // 12 cells of 8: just inside the frame
        {"Group Assigns", 100, 7}, // one more: narrower cells
        {"Reapply Filter", 100, 6},
        {"OK", 20, 8},
    };
    int top = 10;
    for (const Case &c : cases) {
        HuxT_Bbox b{10, static_cast<short>(top), static_cast<short>(10 + c.width),
                    static_cast<short>(top + 20)};
        add(Hux_Ctl_Button_Create(c.label, &b, 0, c.label, nullptr));
        top += 30;
    }
    const std::string svg = drv::dialog_svg(d);
    for (const Case &c : cases) {
        size_t end = svg.find(">" + std::string(c.label) + "</text>");
        ASSERT_NE(end, std::string::npos) << c.label;
        const std::string el = svg.substr(svg.rfind("<text", end), end - svg.rfind("<text", end));
        const size_t size = el.find("font-size=\"");
        ASSERT_NE(size, std::string::npos) << el;
        // a monospace face whose advance is six tenths of its size
        EXPECT_NEAR(std::strtod(el.c_str() + size + 11, nullptr) * 0.6, c.cell, 0.01)
            << c.label << ": " << el;
    }
}
