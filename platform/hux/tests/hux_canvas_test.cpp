// The canvas side of the toolkit: display lists with exclusive-or drawing,
// the SVG picture, hit tests, paths with validators, areas, grabbers and
// dragged outlines, the interaction state stack, messages, questions and
// the progress bar.
#include <climits>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hux_driver.h"

namespace drv = hux::driver;

namespace {

class Canvas : public ::testing::Test {
protected:
    void SetUp() override { drv::reset(); }
    void TearDown() override { drv::reset(); }
};

/* ------------------------------------------------------------------------
** Drawing
*/
TEST_F(Canvas, XorBoxTwiceLeavesNothingOnceLeavesTheBox) {
    HuxT_Bbox b{10, 20, 50, 60};
    HuxT_Point org{0, 0};
    Hux_Pixop_Set(6);
    Huxrel_Draw_Box(&b, 2, &org);
    ASSERT_EQ(drv::display_list().size(), 1u);
    EXPECT_EQ(drv::figure_text(drv::display_list()[0]), "box 10,20 50,60 color 2");
    EXPECT_NE(drv::svg().find("<rect x=\"10\" y=\"20\" width=\"40\" height=\"40\" "
                              "fill=\"none\" stroke=\"#ff0000\"/>"),
              std::string::npos);
    Huxrel_Draw_Box(&b, 2, &org);
    EXPECT_TRUE(drv::display_list().empty());
    /* The white page is all that is left. */
    std::string page = drv::svg();
    EXPECT_EQ(page.find("<rect x="), std::string::npos) << page;
    EXPECT_NE(page.find("<rect class=\"page\""), std::string::npos) << page;
}

TEST_F(Canvas, CopyModePaintsOverAndXorTakesOffOnlyTheSameFigure) {
    HuxT_Bbox b{0, 0, 5, 5};
    Hux_Pixop_Set(3);
    Huxrel_Fill_Box(&b, 1, nullptr);
    Huxrel_Fill_Box(&b, 1, nullptr);
    EXPECT_EQ(drv::display_list().size(), 1u);
    Hux_Pixop_Set(6);
    Huxrel_Fill_Box(&b, 4, nullptr); // another colour: a new figure
    EXPECT_EQ(drv::display_list().size(), 2u);
    HuxT_Point org{100, 200}; // origin is added
    Huxrel_Fill_Box(&b, 1, &org);
    EXPECT_EQ(drv::figure_text(drv::display_list().back()), "fill_box 100,200 105,205 color 1");
}

TEST_F(Canvas, XorTakesOffTheLatestTwinAndKeepsDrawingOrderThroughCompaction) {
    // Enough figures that taking half of them off compacts the list.
    const int n = 1000;
    Hux_Pixop_Set(6);
    auto box = [](int i) {
        HuxT_Bbox b{(short)(i % 100), (short)(i / 100), (short)(i % 100 + 3), (short)(i / 100 + 3)};
        Huxrel_Draw_Box(&b, 1, nullptr);
    };
    for (int i = 0; i < n; i++) box(i);
    for (int i = 0; i < n; i += 2) box(i); // the second draw takes each even one off
    std::vector<drv::Figure> shown = drv::display_list();
    ASSERT_EQ((int)shown.size(), n / 2);
    for (int k = 0; k < n / 2; k++) {
        const int i = 2 * k + 1;
        EXPECT_EQ(shown[k].points[0].x, i % 100);
        EXPECT_EQ(shown[k].points[0].y, i / 100);
    }
    box(0); // drawn again: on top, after every other figure
    EXPECT_EQ(drv::display_list().back().points[0].x, 0);
    // Two identical figures in copy mode then exclusive or: one stays.
    HuxT_Bbox b{500, 500, 510, 510};
    Hux_Pixop_Set(3);
    Huxrel_Draw_Box(&b, 2, nullptr);
    Hux_Pixop_Set(6);
    Huxrel_Draw_Box(&b, 2, nullptr);
    Huxrel_Draw_Box(&b, 2, nullptr);
    EXPECT_EQ((int)drv::display_list().size(), n / 2 + 2);
}

TEST_F(Canvas, LongMixOfDrawsTakeOffsAndCoveringFillsMatchesAPlainList) {
    // A plain list of box corners and colours, searched from the top, is
    // what the indexed list must show after every step: exclusive-or
    // draws of boxes from a small pool (so most are taken off again),
    // copy-mode draws that paint over their twin, and copy-mode fills
    // that cover what lies inside them.  Enough steps to grow the index
    // several times and compact the list many times.
    struct Box {
        int x1, y1, x2, y2;
        int color;
        bool fill;
    };
    std::vector<Box> plain;
    auto take_latest = [&plain](const Box &b) {
        for (size_t i = plain.size(); i-- > 0;) {
            const Box &p = plain[i];
            if (p.x1 == b.x1 && p.y1 == b.y1 && p.x2 == b.x2 && p.y2 == b.y2 &&
                p.color == b.color && p.fill == b.fill) {
                plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    };
    auto inside = [](const Box &p, const HuxT_Bbox &c) {
        return p.x1 >= c.x1 && p.x1 <= c.x2 && p.x2 >= c.x1 && p.x2 <= c.x2 && p.y1 >= c.y1 &&
               p.y1 <= c.y2 && p.y2 >= c.y1 && p.y2 <= c.y2;
    };
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int step = 0; step < 30000; step++) {
        unsigned what = next(100);
        Box b{};
        b.x1 = static_cast<int>(next(60) * 7);
        b.y1 = static_cast<int>(next(40) * 7);
        b.x2 = b.x1 + 3;
        b.y2 = b.y1 + 3;
        b.color = static_cast<int>(next(3));
        HuxT_Bbox bb{b.x1, b.y1, b.x2, b.y2};
        if (what < 90) { // exclusive or
            Hux_Pixop_Set(QELC_PIXOP_XOR);
            Huxrel_Draw_Box(&bb, b.color, nullptr);
            if (!take_latest(b)) plain.push_back(b);
        } else if (what < 99) { // copy mode paints over its twin
            Hux_Pixop_Set(3);
            Huxrel_Draw_Box(&bb, b.color, nullptr);
            take_latest(b);
            plain.push_back(b);
        } else { // a copy-mode fill covers what lies inside it
            Hux_Pixop_Set(3);
            HuxT_Rect r{static_cast<short>(b.x1), static_cast<short>(b.y1), 40, 30};
            HuxT_Bbox c;
            rect_to_bbox(&r, &c);
            Hux_Fill_Rect(&r, b.color);
            plain.erase(std::remove_if(plain.begin(), plain.end(),
                                       [&](const Box &p) { return inside(p, c); }),
                        plain.end());
            plain.push_back(Box{c.x1, c.y1, c.x2, c.y2, b.color, true});
        }
        if (step % 997 != 0 && step != 29999) continue;
        std::vector<drv::Figure> shown = drv::display_list();
        ASSERT_EQ(shown.size(), plain.size()) << "step " << step;
        for (size_t i = 0; i < shown.size(); i++) {
            const Box &p = plain[i];
            ASSERT_EQ(shown[i].kind, p.fill ? "fill_box" : "box") << "step " << step;
            ASSERT_EQ(shown[i].points[0].x, p.x1) << "step " << step << " figure " << i;
            ASSERT_EQ(shown[i].points[0].y, p.y1) << "step " << step << " figure " << i;
            ASSERT_EQ(shown[i].points[1].x, p.x2) << "step " << step << " figure " << i;
            ASSERT_EQ(shown[i].color, p.color) << "step " << step << " figure " << i;
        }
    }
}

TEST_F(Canvas, FiguresOfEveryKindAndResetRedraws) {
    static int redraws = 0;
    redraws = 0;
    Hux_Window_Proc_Set(0, HUXC_WIN_REDRAW, [] {
        redraws++;
        HuxT_Point c{7, 8};
        Huxrel_Fill_Circle(&c, 3, 0, nullptr);
    });
    HuxT_Rect r{0, 0, 20, 10};
    Huxrel_Draw_Ellipse(&r, 0, nullptr);
    HuxT_Path p{};
    Hux_Path_Point_Append(&p, 0, 0);
    Hux_Path_Point_Append(&p, 10, 0);
    p.head_arrow = 1;
    Huxrel_Draw_Longpath(&p, 6, nullptr);
    HuxT_Point a{1, 2};
    Huxrel_Text_Draw_Fontptr("a<b", &a, 0, 0, Qel_Font_Register("f", 0, 10, 0), 1, 0, 6, nullptr);
    Huxrel_Draw_Icon(Hux_Find_Icon("subnet", 1), &a, 6, nullptr);
    auto list = drv::display_list();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(drv::figure_text(list[1]), "path 0,0 10,0 color 0 width 1 style 0 head 1");
    std::string svg = drv::svg();
    EXPECT_NE(svg.find("<ellipse cx=\"10\" cy=\"5\" rx=\"10\" ry=\"5\""), std::string::npos);
    EXPECT_NE(svg.find(">a&lt;b</text>"), std::string::npos);
    EXPECT_NE(svg.find("<title>subnet</title>"), std::string::npos);
    Hux_Path_Points_Dealloc(&p);
    Hux_Reset();
    EXPECT_EQ(redraws, 1);
    ASSERT_EQ(drv::display_list().size(), 1u);
    EXPECT_EQ(drv::display_list()[0].kind, "fill_circle");
}

TEST_F(Canvas, WindowsKeepTheirOwnListsAndToolHeader) {
    int w = Hux_Window_Open("node editor");
    HuxT_Bbox b{0, 0, 1, 1};
    Huxrel_Draw_Box(&b, 0, nullptr); // into window 0
    Hux_Window_Select(w);
    EXPECT_TRUE(drv::display_list().empty());
    EXPECT_EQ(drv::display_list(0).size(), 1u);
    Hux_Set_Tool_Filename("net1");
    Hux_Tool_Header_Right_Set("Subnet: top");
    EXPECT_EQ(Hux_Tool_Saved_Get(), 1);
    EXPECT_EQ(Hux_Tool_Needs_Quit_Confirm(), -1);
    Hux_Tool_Saved_Reset();
    EXPECT_EQ(Hux_Tool_Saved_Get(), 0);
    EXPECT_EQ(Hux_Tool_Needs_Quit_Confirm(), 1);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "net1");
    Hux_Window_Select(0);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "");
    EXPECT_EQ(Hux_Tool_Saved_Get(), 1);
    EXPECT_EQ(Hux_Window_Find("node editor"), w);
}

TEST_F(Canvas, FontCellsAreFixed) {
    struct Case {
        int font, w, h;
    } cases[] = {{0, 6, 12}, {4, 7, 14}, {8, 8, 16}, {12, 10, 20}};
    for (auto c : cases) {
        HuxT_Area a;
        int descent;
        Hux_Char_Area(c.font, &a, &descent);
        EXPECT_EQ(a.width, c.w) << c.font;
        EXPECT_EQ(a.height, c.h) << c.font;
        EXPECT_EQ(descent, c.h / 4);
    }
    HuxT_Area t;
    Hux_Text_Area_Fontptr("abcd", Qel_Font_Register("x", 0, 10, 0), &t);
    EXPECT_EQ(t.width, 24);
    EXPECT_EQ(t.height, 12);
    HuxT_Bbox box;
    Hux_String_Box_Calc("Requirements: ", 8, &box);
    EXPECT_EQ(box.x2, 14 * 8);
    EXPECT_EQ(box.y2, 16);
}

TEST_F(Canvas, IconRegistry) {
    for (const char *n : {"small_node", "small_subnet", "red_x", "subnet"})
        EXPECT_NE(Hux_Find_Icon(n, 1), nullptr) << n;
    EXPECT_EQ(Hux_Find_Icon("small_node", 0)->width, 16);
    EXPECT_STREQ(Hux_Find_Icon("red_x", 0)->name, "red_x");
    EXPECT_EQ(Hux_Find_Icon("unknown", 0), nullptr);
    HuxT_Icon *i = Hux_Icon_Register("router", 40, 30);
    EXPECT_EQ(Hux_Find_Icon("router", 0), i);
    EXPECT_EQ(i->height, 30);
}

/* Icons registered after a look-up are found by the next one, a name
** is found whole only (no prefix, no longer text), and a name cut to the
** record's 63 characters is found by its cut form, the first record of
** it again. */
TEST_F(Canvas, IconsRegisteredLaterAreFound) {
    ASSERT_EQ(Hux_Find_Icon("late_icon", 0), nullptr);
    HuxT_Icon *late = Hux_Icon_Register("late_icon", 20, 20);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(Hux_Find_Icon("late_icon", 0), late);
    EXPECT_EQ(Hux_Icon_Register("late_icon", 24, 24), late) << "a name is registered once";
    EXPECT_EQ(late->width, 24);
    EXPECT_EQ(Hux_Find_Icon("late_ico", 0), nullptr);
    EXPECT_EQ(Hux_Find_Icon("late_icons", 0), nullptr);
    EXPECT_EQ(Hux_Find_Icon("", 0), nullptr);
    EXPECT_EQ(Hux_Find_Icon(nullptr, 0), nullptr);
    std::string cut(63, 'w');
    std::string whole = cut + "ide";
    HuxT_Icon *first = Hux_Icon_Register(whole.c_str(), 16, 16);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->name), cut);
    EXPECT_EQ(Hux_Find_Icon(cut.c_str(), 0), first);
    EXPECT_EQ(Hux_Find_Icon(whole.c_str(), 0), nullptr);
    HuxT_Icon *second = Hux_Icon_Register(whole.c_str(), 8, 8);
    EXPECT_NE(second, first);
    EXPECT_EQ(Hux_Find_Icon(cut.c_str(), 0), first);
}

TEST_F(Canvas, IconsTextsAndMarksAreExclusiveOrFigures) {
    HuxT_Icon *f = Hux_Find_Icon("filter", 1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->width, 32);
    EXPECT_EQ(f->hit_width, 32);
    HuxT_Icon *r = Hux_Icon_Register("fi_wide", 40, 20);
    EXPECT_EQ(r->hit_width, 40);
    EXPECT_EQ(r->hit_height, 20);
    int base = 0, line = 0;
    Hux_String_Spacing(1, &base, &line);
    EXPECT_EQ(line, 12);
    EXPECT_EQ(base, 3);
    HuxT_Point c{50, 60}, org{10, 0};
    Huxrel_Icon_Draw(r, &c, 6, &org);
    Huxrel_Icon_Mark_Draw(r, &c, 6, 0, 0, &org);
    Huxrel_Text_Draw("gain", &c, 1, 2, 2, 1, 0, 6, &org);
    auto list = drv::display_list();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(drv::figure_text(list[0]), "icon 60,60 \"fi_wide\" color 0");
    EXPECT_EQ(drv::figure_text(list[1]), "mark 38,48 82,72 color 0"); /* 2 pixels outside */
    EXPECT_EQ(list[2].style, 2); /* right alignment ends the text at the anchor */
    EXPECT_NE(drv::svg().find("text-anchor=\"end\">gain</text>"), std::string::npos);
    Huxrel_Icon_Mark_Draw(r, &c, 6, 0, 0, &org); /* a change of look: the mark goes */
    list = drv::display_list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, "icon");
    EXPECT_EQ(list[1].kind, "text");
}

/* ------------------------------------------------------------------------
** Geometry and hit tests
*/
TEST(HuxGeometry, RectAndBoxConvert) {
    HuxT_Rect r{10, 20, 30, 40};
    HuxT_Bbox b;
    rect_to_bbox(&r, &b);
    EXPECT_EQ(b.x2, 40);
    EXPECT_EQ(b.y2, 60);
    HuxT_Rect back;
    bbox_to_rect(&b, &back);
    EXPECT_EQ(back.width, 30);
    EXPECT_EQ(back.height, 40);
    HuxT_Bbox inner{12, 22, 40, 60}, outer{10, 20, 40, 60};
    EXPECT_EQ(Hux_Box_Included(&inner, &outer), 1);
    EXPECT_EQ(Hux_Box_Included(&outer, &inner), 0);
    EXPECT_EQ(Hux_Box_Included(&outer, &outer), 1);
}

TEST(HuxGeometry, HitTestTable) {
    HuxT_Bbox box{0, 0, 100, 50};
    enum { BOX, FRAME, ELL, ELL_FRAME, IN };
    struct Case {
        int test;
        short x, y;
        int hit;
    } cases[] = {
        {IN, 0, 0, 1},         {IN, 100, 50, 1},       {IN, 101, 50, 0},
        {BOX, 50, 25, 1},      {BOX, -1, 25, 0},       {FRAME, 50, 25, 0},
        {FRAME, 2, 25, 1},     {FRAME, -3, 25, 1},     {FRAME, -4, 25, 0},
        {FRAME, 50, 53, 1},    {ELL, 50, 25, 1},       {ELL, 2, 2, 0},
        {ELL, 100, 25, 1},     {ELL_FRAME, 50, 25, 0}, {ELL_FRAME, 98, 25, 1},
        {ELL_FRAME, 50, 3, 1}, {ELL_FRAME, 50, 4, 0},  {ELL_FRAME, 103, 25, 1},
    };
    for (auto c : cases) {
        HuxT_Point p{c.x, c.y};
        int got = c.test == BOX         ? Hux_Box_Hit_Test(&box, &p)
                  : c.test == FRAME     ? Hux_Box_Frame_Hit_Test(&box, &p)
                  : c.test == ELL       ? Hux_Ellipse_Hit_Test(&box, &p)
                  : c.test == ELL_FRAME ? Hux_Ellipse_Frame_Hit_Test(&box, &p)
                                        : in_bbox(&p, &box);
        EXPECT_EQ(got, c.hit) << "test " << c.test << " at " << c.x << "," << c.y;
    }
}

TEST(HuxGeometry, IconProjectionMeetsTheOutlineOnTheWayIn) {
    HuxT_Icon *icon = Hux_Icon_Register("proj_box", 20, 10); /* half sizes 10 and 5 */
    HuxT_Point centre{100, 100};
    struct Case {
        short px, py, cx, cy; /* previous and current point */
        short nx, ny;         /* the new point */
    } cases[] = {
        {200, 100, 100, 100, 110, 100}, /* from the right into the centre */
        {100, 0, 100, 100, 100, 95},    /* from above */
        {0, 0, 100, 100, 95, 95},       /* diagonally: in once past the top edge */
        {0, 0, 20, 20, 20, 20},         /* the segment misses: cur stays */
        {105, 102, 200, 200, 105, 102}, /* prev already inside: prev */
    };
    for (auto c : cases) {
        HuxT_Point prev{c.px, c.py}, cur{c.cx, c.cy}, got{-1, -1};
        Hux_Icon_Project(&prev, &cur, &centre, icon, &got);
        EXPECT_EQ(got.x, c.nx) << c.px << "," << c.py;
        EXPECT_EQ(got.y, c.ny) << c.px << "," << c.py;
    }
}

/* A projection procedure knowing one object, id 7: the box of proj_box at
** (100, 100). */
int project_seven(void *client, const HuxT_Point *prev, const HuxT_Point *cur, HuxT_Point *new_pt,
                  int id) {
    ++*static_cast<int *>(client);
    if (id != 7) {
        *new_pt = *cur;
        return -1;
    }
    HuxT_Point centre{100, 100};
    Hux_Icon_Project(prev, cur, &centre, Hux_Find_Icon("proj_box", 0), new_pt);
    return 1;
}

TEST(HuxGeometry, PathProjectionMovesBothEndsThroughTheProcedure) {
    Hux_Icon_Register("proj_box", 20, 10);
    HuxT_Path p{};
    for (auto pt : {std::pair{100, 100}, {300, 100}, {300, 300}, {100, 100}})
        Hux_Path_Point_Append(&p, pt.first, pt.second);
    int calls = 0;
    Hux_Defpath_Project(&p, project_seven, &calls, 1, 1, 7, 3, 0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Hux_Path_Point_N(&p, 0)->x, 110); /* onto the box, toward point 1 */
    EXPECT_EQ(Hux_Path_Point_N(&p, 0)->y, 100);
    EXPECT_EQ(Hux_Path_Point_N(&p, 3)->x, 100); /* id 3 unknown: the end stays */
    EXPECT_EQ(Hux_Path_Point_N(&p, 3)->y, 100);
    Hux_Path_Points_Dealloc(&p);
    Hux_Path_Point_Append(&p, 100, 100); /* one point: nothing to project */
    Hux_Defpath_Project(&p, project_seven, &calls, 1, 1, 7, 7, 0);
    EXPECT_EQ(calls, 2);
    Hux_Path_Points_Dealloc(&p);
}

TEST(HuxGeometry, PathHitGivesTheSegment) {
    HuxT_Path p{};
    for (auto pt : {std::pair{0, 0}, {100, 0}, {100, 100}})
        Hux_Path_Point_Append(&p, pt.first, pt.second);
    struct Case {
        short x, y;
        int hit, seg;
    } cases[] = {
        {50, 0, 1, 0},   {50, 3, 1, 0},  {50, 4, 0, -1},
        {103, 50, 1, 1}, {100, 0, 1, 0}, {150, 150, 0, -1},
    };
    for (auto c : cases) {
        HuxT_Point pt{c.x, c.y};
        int seg = 99;
        EXPECT_EQ(Hux_Path_Hit(&p, &pt, &seg), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(seg, c.seg) << c.x << "," << c.y;
    }
    HuxT_Bbox b;
    Hux_Defpath_Bbox(&p, &b);
    EXPECT_EQ(b.x2, 100);
    EXPECT_EQ(b.y2, 100);
    HuxT_Point mid;
    Huxrel_Longpath_Center_Get(&p, &mid); // halfway along 200 pixels
    EXPECT_EQ(mid.x, 100);
    EXPECT_EQ(mid.y, 0);
    Hux_Shift_Longpath(&p, 5, -5);
    EXPECT_EQ(Hux_Path_Point_N(&p, 2)->y, 95);
    Hux_Path_Points_Dealloc(&p);
    EXPECT_EQ(p.points, nullptr);
    int seg;
    HuxT_Point z{0, 0};
    EXPECT_EQ(Hux_Path_Hit(&p, &z, &seg), 0);
}

/* ------------------------------------------------------------------------
** Paths with validators
*/
struct Path_Script {
    std::vector<int> src_codes, dest_codes; // answers, in order
    std::vector<std::string> calls;
    HuxT_Path *done_path = nullptr;
    int aborts = 0;
} script;

int src_valid(HuxT_Point *p) {
    script.calls.push_back("src " + std::to_string(p->x));
    int c = script.src_codes.front();
    script.src_codes.erase(script.src_codes.begin());
    return c;
}
int dest_valid(HuxT_Point *p) {
    script.calls.push_back("dest " + std::to_string(p->x));
    int c = script.dest_codes.front();
    script.dest_codes.erase(script.dest_codes.begin());
    return c;
}
void path_done(HuxT_Path *p) { script.done_path = p; }
void path_abort_proc() { script.aborts++; }

class PathTest : public Canvas {
protected:
    void SetUp() override {
        Canvas::SetUp();
        script = Path_Script{};
    }
    void TearDown() override {
        Hux_Path_Points_Dealloc(&path);
        Canvas::TearDown();
    }
    void start() {
        HuxT_Point here{0, 0};
        Hux_Defpath(path_done, 4, 1.0, &path, 0, 1, src_valid, dest_valid, 0, 1, 0, 0, 0, 0, 1,
                    &here, path_abort_proc);
    }
    HuxT_Path path{};
};

TEST_F(PathTest, SourceSeesTheFirstClickDestinationTheRest) {
    script.src_codes = {-1, 1};
    script.dest_codes = {0, -1, 1};
    start();
    EXPECT_EQ(drv::input_kind(), "path");
    drv::path_click(5, 0);  // refused start
    drv::path_click(10, 0); // start
    drv::path_click(20, 0); // intermediate
    drv::path_click(25, 0); // refused
    drv::path_click(30, 0); // end
    std::vector<std::string> want = {"src 5", "src 10", "dest 20", "dest 25", "dest 30"};
    EXPECT_EQ(script.calls, want);
    ASSERT_EQ(script.done_path, &path);
    ASSERT_EQ(Hux_Path_Point_Count(&path), 3);
    EXPECT_EQ(Hux_Path_Point_N(&path, 1)->x, 20);
    EXPECT_EQ(path.color, 4);
    EXPECT_EQ(drv::input_kind(), "");
    EXPECT_EQ(script.aborts, 0);
    // The rubber band stays drawn in exclusive-or until the client takes it off.
    ASSERT_EQ(drv::display_list().size(), 1u);
    Huxrel_Draw_Longpath(&path, 6, nullptr);
    EXPECT_TRUE(drv::display_list().empty());
}

TEST_F(PathTest, AbortCallsTheAbortProcedureAndClearsTheBand) {
    script.src_codes = {1};
    script.dest_codes = {0};
    start();
    drv::path_click(10, 0);
    drv::path_click(20, 0);
    EXPECT_EQ(drv::path_points().size(), 2u);
    drv::path_abort();
    EXPECT_EQ(script.aborts, 1);
    EXPECT_EQ(script.done_path, nullptr);
    EXPECT_TRUE(drv::display_list().empty());
    EXPECT_EQ(drv::input_kind(), "");
}

TEST_F(PathTest, SourceCodeTwoEndsWithoutAPath) {
    script.src_codes = {2};
    start();
    drv::path_click(10, 0);
    EXPECT_EQ(script.aborts, 1);
    EXPECT_EQ(script.done_path, nullptr);
    EXPECT_EQ(drv::input_kind(), "");
}

TEST_F(PathTest, EndingEventCodeReachesTheValidator) {
    // A bus-like validator ends on codes 4 to 6 of the current event.
    static std::vector<int> seen;
    seen.clear();
    HuxT_Point here{0, 0};
    Hux_Defpath(
        path_done, 1, 5.0, &path, 0, 1, nullptr,
        [](HuxT_Point *) {
            seen.push_back(QelS_Event.code);
            return QelS_Event.code >= 4 && QelS_Event.code <= 6 ? 1 : 0;
        },
        0, 1, 0, 0, 0, 0, 1, &here, nullptr);
    drv::path_click(1, 1);
    drv::path_click(2, 2);
    drv::right_click(3, 3);
    EXPECT_EQ(seen, (std::vector<int>{1, 6}));
    EXPECT_EQ(script.done_path, &path);
    EXPECT_EQ(Hux_Path_Point_Count(&path), 3);
    EXPECT_EQ(path.width, 5.0);
}

TEST_F(PathTest, NullValidatorsEndByCompletion) {
    HuxT_Point here{0, 0};
    Hux_Defpath(path_done, 11, Hux_Display_Words_To_Width(0, 0), &path, 0, 0, nullptr, nullptr, 0,
                1, 2, 0, 1, 0, 1, &here, path_abort_proc);
    drv::path_click(1, 1);
    drv::path_click(5, 5);
    drv::path_complete(5, 5); // on the last point: no extra point
    ASSERT_EQ(script.done_path, &path);
    EXPECT_EQ(Hux_Path_Point_Count(&path), 2);
    EXPECT_EQ(path.line_style, 2);
    EXPECT_EQ(path.head_arrow, 1);
    EXPECT_EQ(path.width, 1.0);
}

/* ------------------------------------------------------------------------
** Presses, areas, grabbers and outlines
*/
struct Press_Log {
    std::vector<std::string> events;
    int dx = 0, dy = 0;
} plog;

void area_done() {
    plog.events.push_back("area " + std::to_string(Hux_Rect.x) + "," + std::to_string(Hux_Rect.y) +
                          " " + std::to_string(Hux_Rect.width) + "x" +
                          std::to_string(Hux_Rect.height) + " state " +
                          std::to_string(QelS_Event.state));
    Hux_Dealloc_State();
}
void dbl_canceled() { plog.events.push_back("single"); }
void moved(int dx, int dy) {
    plog.dx = dx;
    plog.dy = dy;
    plog.events.push_back("moved");
}
void on_press() {
    plog.events.push_back("press " + std::to_string(Hux_Point.x));
    Hux_Evnet_Dbl_Canceled_Handler_Set(dbl_canceled);
    if (Hux_Point.x < 100) { // empty canvas: rubber band
        Hux_Alloc_State();
        Hux_Define_Area(area_done, "define area", Hux_Point, 0);
    } else { // an object: arm a move
        HuxT_Bbox g;
        Hux_Grabber_Box_Compute(&Hux_Point, &g);
        Hux_Grabber_Box_Install(
            &g, nullptr,
            [](void *data) {
                plog.events.push_back(std::string("drag ") + (const char *)data);
                HuxT_Locplist *l = Hux_Locplist_Create();
                HuxT_Bbox b{100, 100, 120, 120};
                Hux_Locplist_Bbox_Add(l, &b, 0);
                HuxT_Bbox bounds;
                Hux_Locplist_Bounds_Get(l, &bounds);
                EXPECT_EQ(bounds.x2, 120);
                Hux_Locate_Plist_Core(l, moved, "Select Location", 0, 12, 5);
            },
            (void *)"sel", [](void *) { plog.events.push_back("up"); }, nullptr);
    }
}
void on_double() { plog.events.push_back("double"); }

class PressTest : public Canvas {
protected:
    void SetUp() override {
        Canvas::SetUp();
        plog = Press_Log{};
        Hux_Window_Proc_Set(0, HUXC_WIN_LEFT_PRESS, on_press);
        Hux_Window_Proc_Set(0, HUXC_WIN_DOUBLE_CLICK, on_double);
    }
};

TEST_F(PressTest, AreaDragLeavesANormalisedRectWithModifiers) {
    drv::drag_area(50, 60, 10, 20, QELC_STATE_EXTEND);
    EXPECT_EQ(plog.events, (std::vector<std::string>{"press 50", "area 10,20 40x40 state 131072"}));
    EXPECT_EQ(Hux_State_Depth(), 0);
    drv::no_double_click();
    drv::no_double_click(); // once only
    EXPECT_EQ(plog.events.back(), "single");
    EXPECT_EQ(plog.events.size(), 3u);
}

TEST_F(PressTest, DoubleClickDropsTheCancellation) {
    drv::click(150, 0);
    drv::double_click(150, 0);
    drv::no_double_click();
    EXPECT_EQ(plog.events, (std::vector<std::string>{"press 150", "up", "double"}));
}

TEST_F(PressTest, GrabberDragStartsAnOutlineDragByTheOffset) {
    drv::press(150, 150);
    EXPECT_TRUE(drv::drag(30, -10));
    EXPECT_EQ(plog.events, (std::vector<std::string>{"press 150", "drag sel", "moved"}));
    EXPECT_EQ(plog.dx, 30);
    EXPECT_EQ(plog.dy, -10);
    drv::release(180, 140); // the grabber is gone: no "up"
    EXPECT_EQ(plog.events.size(), 3u);
    EXPECT_FALSE(drv::drag(1, 1));
}

void located() {
    plog.events.push_back("at " + std::to_string(Hux_Rect.x) + "," + std::to_string(Hux_Rect.y));
}

TEST_F(PressTest, LocateRectCentresOnTheClickAndClientsMayTakeTheLeftButton) {
    HuxT_Rect size{0, 0, 32, 32};
    Hux_Locate_Rect(located, "Select Location", &size, 0, 1, 3);
    drv::click(100, 100);
    EXPECT_EQ(plog.events, (std::vector<std::string>{"at 84,84"}));
    // A client's own left procedure runs instead and may pass the press on.
    int scratch;
    Hux_Locate_Cursor(located, "select position", 0, 0, &scratch, 0, 2);
    HuxT_Sensarea *a = Hux_Sensarea_Active_Get();
    ASSERT_NE(a, nullptr);
    a->left_proc = [](void *data) {
        plog.events.push_back("client");
        hux_locpt_left(data);
    };
    drv::press(5, 5);
    EXPECT_EQ(plog.events.back(), "at 84,84"); // Hux_Rect is not touched by a point
    EXPECT_EQ(plog.events[1], "client");
    EXPECT_EQ(Hux_Sensarea_Active_Get(), nullptr);
}

/* A placed rectangle snaps its point to the window's grid when asked:
** each coordinate down to the grid line at or below it; without snapping,
** or on the grid of 1 a window starts with, the point is the click. */
TEST_F(PressTest, LocateRectSnapsToTheWindowsGridWhenAsked) {
    const struct Case {
        int grid, snap, x, y;
        const char *at; /* Hux_Rect's corner: the point less half of 32 */
    } cases[] = {
        {1, 1, 103, 107, "at 87,91"},   {10, 0, 103, 107, "at 87,91"},
        {10, 1, 103, 107, "at 84,84"},  {10, 1, 110, 119, "at 94,94"},
        {10, 1, 109, 100, "at 84,84"},  {10, 1, -3, -10, "at -26,-26"},
        {0, 1, 103, 107, "at 87,91"}, /* below 1: taken as 1 */
    };
    for (const Case &c : cases) {
        Hux_Window_Grid_Set(c.grid);
        plog.events.clear();
        HuxT_Rect size{0, 0, 32, 32};
        Hux_Locate_Rect(located, "Select Location", &size, 0, c.snap, 3);
        drv::click(c.x, c.y);
        EXPECT_EQ(plog.events, std::vector<std::string>{c.at}) << c.grid << " " << c.snap << " " << c.x;
    }
    /* The point itself at the lowest coordinate stays on the canvas. */
    Hux_Window_Grid_Set(10);
    HuxT_Point low{SHRT_MIN, SHRT_MIN};
    Hux_Point_Truncate(&low);
    EXPECT_EQ(low.x, -32760);
    /* A reset gives the window its grid of 1 again. */
    drv::reset();
    EXPECT_EQ(Hux_Window_Grid_Get(), 1);
}

TEST_F(Canvas, StateStackCarriesClientWords) {
    EXPECT_EQ(Hux_State_Ptr(), nullptr);
    HuxT_State *a = Hux_Alloc_State();
    int x = 1;
    a->client = &x;
    HuxT_State *b = Hux_Alloc_State();
    EXPECT_EQ(Hux_State_Ptr(), b);
    EXPECT_EQ(b->client, nullptr);
    Hux_Dealloc_State();
    EXPECT_EQ(Hux_State_Ptr()->client, &x);
    Hux_Dealloc_State();
    Hux_Dealloc_State(); // empty: nothing happens
    EXPECT_EQ(Hux_State_Depth(), 0);
}

/* ------------------------------------------------------------------------
** Messages, questions, progress
*/
TEST_F(Canvas, MessageShowsTheFirstNLines) {
    std::vector<std::string> seen;
    drv::set_event_hook([&](const std::string &l) { seen.push_back(l); });
    Hux_Msg(2, "a", "b", "c");
    Hux_Msg(1, "only", nullptr, nullptr);
    Hux_Msg(3, "x", nullptr, "z");
    Hux_Msg(7, "p", "q", "r");
    drv::set_event_hook(nullptr);
    auto m = drv::messages();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0], (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m[1], (std::vector<std::string>{"only"}));
    EXPECT_EQ(m[2], (std::vector<std::string>{"x", "", "z"}));
    EXPECT_EQ(m[3].size(), 3u);
    EXPECT_EQ(seen[0], "message: a | b");
    Kel_Error_Print(2, "Test", "Unexpected model type.", nullptr, nullptr);
    EXPECT_EQ(drv::log().back().rfind("error: ", 0), 0u);
    EXPECT_FALSE(drv::errors().empty());
}

/* Error prints and the bell reach the log in their places among the other
** events, an error print with its program and severity. */
TEST_F(Canvas, ErrorPrintsAndTheBellAreLoggedAsTheyHappen) {
    std::vector<std::string> seen;
    drv::set_event_hook([&](const std::string &l) { seen.push_back(l); });
    Kel_Error_Print(3, "nt", "nt_model_read:", "truncated", "model not read");
    Kel_Ring(1);
    Hux_Msg(1, "Operation canceled.", nullptr, nullptr);
    Kel_Error_Print(1, nullptr, "a note", nullptr, nullptr);
    Kel_Error_Print(2, "", nullptr, "second text only", nullptr);
    Kel_Ring(0);
    drv::set_event_hook(nullptr);
    const std::vector<std::string> want = {
        "error: nt (severity 3): nt_model_read: | truncated | model not read",
        "bell: 1",
        "message: Operation canceled.",
        "error: ? (severity 1): a note",
        "error: ? (severity 2): second text only",
        "bell: 0",
    };
    EXPECT_EQ(seen, want);
    EXPECT_EQ(drv::log(), want);
    auto prints = drv::error_prints();
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_EQ(prints[0].severity, 3);
    EXPECT_EQ(prints[0].program, "nt");
    EXPECT_EQ(prints[0].text, "nt_model_read: | truncated | model not read");
    EXPECT_EQ(prints[1].severity, 1);
    EXPECT_EQ(prints[1].program, "");
    EXPECT_EQ(drv::errors()[2], "second text only");
}

/* A long run keeps only the latest records of each kind, counts the ones
** it let go, and the newest stay readable; forgetting what was seen keeps
** the dialogs and the answers still queued. */
TEST_F(Canvas, RecordsOfALongRunStayBounded) {
    const int n = static_cast<int>(drv::kKept) + 2500;
    KelX_Error_Echo_Set(0);
    for (int i = 0; i < n; i++) {
        std::string text = "refused " + std::to_string(i);
        Kel_Error_Print(2, "yarutl", "cannot read", text.c_str(), nullptr);
        Hux_Msg(1, text.c_str(), nullptr, nullptr);
    }
    KelX_Error_Echo_Set(1);
    EXPECT_EQ(drv::messages().size(), drv::kKept);
    EXPECT_EQ(drv::message_text(drv::messages().back()), "refused " + std::to_string(n - 1));
    EXPECT_EQ(drv::message_text(drv::messages().front()),
              "refused " + std::to_string(n - static_cast<int>(drv::kKept)));
    EXPECT_EQ(drv::log().size(), drv::kKept);
    EXPECT_EQ(drv::log().back(), "message: refused " + std::to_string(n - 1));
    EXPECT_EQ(drv::errors().size(), static_cast<size_t>(KELC_ERRORS_KEPT));
    EXPECT_EQ(drv::errors().back(), "cannot read | refused " + std::to_string(n - 1));
    drv::Dropped d = drv::dropped();
    EXPECT_EQ(d.messages, n - static_cast<long long>(drv::kKept));
    EXPECT_EQ(d.log_lines, 2LL * n - static_cast<long long>(drv::kKept));
    EXPECT_EQ(d.errors, n - KELC_ERRORS_KEPT);

    HuxT_Bbox rect{0, 0, 100, 100};
    ASSERT_NE(Hux_Dbox_Create("Still Open", &rect, 0, nullptr), nullptr);
    drv::answer_confirm(true);
    drv::forget_seen();
    EXPECT_TRUE(drv::messages().empty());
    EXPECT_TRUE(drv::log().empty());
    EXPECT_TRUE(drv::errors().empty());
    EXPECT_EQ(drv::dropped().log_lines, 0);
    EXPECT_NE(drv::dialog("Still Open"), nullptr);
    EXPECT_EQ(drv::queued_answers(), 1);
}

/* Forgetting what was seen keeps a progress bar that is still open, so its
** advances and its end still reach it. */
TEST_F(Canvas, ForgettingWhatWasSeenKeepsTheOpenProgressBar) {
    Hux_Progress_Bar_Start("Done", 1);
    Hux_Progress_Bar_Start("Running", 4);
    drv::forget_seen();
    Hux_Progress_Bar_Advance(2);
    Hux_Progress_Bar_End();
    auto bars = drv::progress_bars();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].title, "Running");
    EXPECT_EQ(bars[0].advances, (std::vector<int>{2}));
    EXPECT_TRUE(bars[0].ended);
}

struct Answers {
    std::vector<std::string> got;
} ans;
void yes() { ans.got.push_back("yes"); }
void no() { ans.got.push_back("no"); }
void typed() { ans.got.push_back(std::string("typed ") + Hux_String); }
void abort_prompt() { ans.got.push_back("prompt aborted"); }
void chose(const char *name) { ans.got.push_back(std::string("file ") + name); }

TEST_F(Canvas, QueuedAnswersAreGivenAfterTheAskerReturns) {
    ans = Answers{};
    drv::answer_prompt("node_7");
    drv::answer_confirm(true);
    // The asking code runs to its end before any answer arrives.
    Hux_Confirm_Basic_Open("lose model changes?", yes, no);
    Hux_Prompt_Open("name : ", 0, "old", typed, abort_prompt, nullptr, 1);
    ans.got.push_back("asked");
    drv::settle();
    EXPECT_EQ(ans.got, (std::vector<std::string>{"asked", "yes", "typed node_7"}));
    // Nothing queued: the default is cancel, recorded as unanswered.
    Hux_Confirm_Basic_Open("again?", yes, no);
    Hux_Prompt_Open("division >", Hux_Point_Pack(1, 2), "1", typed, abort_prompt, nullptr, 1);
    drv::settle();
    // A prompt that proposes nothing.
    drv::answer_prompt("3");
    Hux_Prompt_Open("resolution >", 0, nullptr, typed, abort_prompt, nullptr, 1);
    drv::settle();
    EXPECT_EQ(ans.got.back(), "typed 3");
    ans.got.pop_back();
    EXPECT_EQ(ans.got.back(), "prompt aborted");
    EXPECT_EQ(ans.got[ans.got.size() - 2], "no");
    auto q = drv::questions();
    ASSERT_EQ(q.size(), 5u);
    EXPECT_TRUE(q[0].answered);
    EXPECT_FALSE(q[2].answered);
    EXPECT_EQ(q[3].kind, "prompt");
    EXPECT_EQ(q[1].proposed, "old");
    EXPECT_EQ(q[3].proposed, "1");
    EXPECT_EQ(q[4].proposed, "");
    auto log = drv::log();
    EXPECT_EQ(log[0], "confirm: lose model changes? -> yes");
    EXPECT_EQ(log[1], "prompt: name :  [old] -> node_7");
    EXPECT_EQ(log[2], "confirm: again? -> unanswered");
    EXPECT_EQ(log[3], "prompt: division > [1] -> unanswered");
    EXPECT_EQ(log[4], "prompt: resolution > [] -> 3");
    EXPECT_TRUE(drv::dialogs().empty()); // the prompt dialogs are gone
}

TEST_F(Canvas, TypedFilePromptsAndUnsavedConfirmation) {
    ans = Answers{};
    drv::answer_file("net1");
    Hux_Tfile_Read_Protect(4, chose, 0);
    drv::answer_file("net2");
    drv::answer_confirm(false);
    Hux_Tfile_Read_Protect(4, chose, 1); // unsaved: confirmation refused
    drv::answer_file("saved_as");
    Hux_Tfile_Write_Protect(4, "net1", chose, 0, 0);
    drv::cancel_file();
    Hux_Tfile_Write_Protect(4, "net1", chose, 0, 0);
    drv::settle();
    EXPECT_EQ(ans.got, (std::vector<std::string>{"file net1", "file saved_as"}));
    EXPECT_EQ(drv::queued_answers(), 0);
    auto log = drv::log();
    EXPECT_NE(std::find(log.begin(), log.end(), "file: write model (kind 4) as net1 -> cancel"),
              log.end());
    EXPECT_EQ(log.back(), "confirm: Discard changes to the current model? -> no");
}

TEST_F(Canvas, ProgressBarRecordsTitleTotalAndAdvances) {
    Hux_Progress_Bar_Start("Determining Attribute Values", 3);
    Hux_Progress_Bar_Advance(1);
    Hux_Progress_Bar_Advance(2);
    Hux_Progress_Bar_End();
    Hux_Progress_Bar_Advance(5); // no bar: ignored
    auto p = drv::progress_bars();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].title, "Determining Attribute Values");
    EXPECT_EQ(p[0].total, 3);
    EXPECT_EQ(p[0].advances, (std::vector<int>{1, 2}));
    EXPECT_TRUE(p[0].ended);
}

TEST_F(Canvas, TooltipAndSensitiveAreaCounts) {
    KelT_Textlist *tl = Kel_Textlist_Create();
    Kel_Textlist_Append(tl, "name: n1");
    EXPECT_EQ(Hux_Tooltip_Visible(), 0);
    Hux_Tooltip_Textlist_Open(tl);
    Kel_Textlist_Destroy(tl);
    EXPECT_EQ(Hux_Tooltip_Visible(), 1);
    EXPECT_EQ(drv::tooltip_lines(), (std::vector<std::string>{"name: n1"}));
    HuxT_Bbox b{0, 0, 1, 1};
    HuxT_Bbox_List l{};
    Hux_Bbox_List_Add(&l, &b);
    Hux_Bbox_List_Add(&l, &b);
    Hux_Sensarea_Overlap_Hide_Bboxes(&l);
    Hux_Sensarea_Overlap_Show(&b);
    Hux_Bbox_List_Clear(&l);
    EXPECT_EQ(drv::counters().sensarea_hides, 2);
    EXPECT_EQ(drv::counters().sensarea_shows, 1);
    EXPECT_EQ(l.count, 0);
}

} // namespace

namespace {

/* ------------------------------------------------------------------------
** What the SVG picture adds: the page, glyphs, arrowheads, loops, readable
** colours, lines under icons and a frame fitted to the figures
*/

int count_of(const std::string &text, const std::string &part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}

/* A path of points drawn with the arrows given. */
void path_draw(std::initializer_list<std::pair<int, int>> points, int head, int tail,
               int color = 0) {
    HuxT_Path p{};
    for (auto [x, y] : points) Hux_Path_Point_Append(&p, x, y);
    p.head_arrow = head;
    p.tail_arrow = tail;
    p.color = color;
    Huxrel_Draw_Longpath(&p, 6, nullptr);
    Hux_Path_Points_Dealloc(&p);
}

TEST_F(Canvas, KnownIconsAreGlyphsUnknownOnesTheirBoxAndName) {
    HuxT_Point at{100, 100};
    Huxrel_Draw_Icon(Hux_Find_Icon("host", 0), &at, 6, nullptr);
    HuxT_Point state{200, 100};
    Huxrel_Draw_Icon(Hux_Find_Icon("forced_state.s", 0), &state, 6, nullptr);
    HuxT_Point odd{300, 100};
    Huxrel_Draw_Icon(Hux_Icon_Register("no_glyph_icon", 20, 10), &odd, 6, nullptr);
    std::string svg = drv::svg();
    /* A glyph: centred on the icon's point, scaled to its size, its name
    ** in the title; a variant of a state takes the state's glyph. */
    EXPECT_NE(svg.find("<g class=\"icon\" transform=\"translate(100 100) scale(1 1)\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<title>host</title><rect"), std::string::npos) << svg;
    EXPECT_NE(svg.find("translate(200 100) scale(1.25 1.25)"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<title>forced_state.s</title><circle r=\"15\" fill=\"#b0b0b0\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<rect class=\"icon\" x=\"290\" y=\"95\" width=\"20\" height=\"10\" "
                       "fill=\"none\" stroke=\"#808080\"><title>no_glyph_icon</title></rect>"),
              std::string::npos)
        << svg;
    /* Distinct icons, distinct glyphs. */
    std::vector<std::string> bodies;
    for (const char *name : {"router", "host", "switch", "fixed_comm", "mobile_comm", "sat_comm",
                             "subnet", "subnet (mobile)", "subnet (satellite)", "processor",
                             "queue", "ideal_gen", "pt_tx", "pt_rx", "antenna", "unforced_state",
                             "forced_state", "filter", "std_probe_node", "std_probe_link"}) {
        drv::reset();
        HuxT_Icon icon{};
        std::snprintf(icon.name, sizeof icon.name, "%s", name);
        icon.width = icon.height = 32;
        Huxrel_Draw_Icon(&icon, &at, 6, nullptr);
        std::string one = drv::svg();
        size_t from = one.find("</title>"), to = one.find("</g>");
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << name << one;
        std::string body = one.substr(from, to - from);
        EXPECT_EQ(std::find(bodies.begin(), bodies.end(), body), bodies.end()) << name;
        bodies.push_back(body);
    }
}

/* Head arrows sit at a path's first point, tail arrows at its last, each
** pointing along its segment; a tip inside an icon moves to the icon's
** edge; a path without arrows gets none. */
TEST_F(Canvas, ArrowheadsWhereThePathRecordsThem) {
    struct Case {
        const char *what;
        std::initializer_list<std::pair<int, int>> points;
        int head, tail;
        std::vector<std::string> arrows; /* the points attribute of each */
    } const cases[] = {
        {"none", {{0, 0}, {100, 0}}, 0, 0, {}},
        {"tail", {{0, 0}, {100, 0}}, 0, 1, {"100,0 90,4.5 90,-4.5"}},
        {"head", {{0, 0}, {100, 0}}, 1, 0, {"0,0 10,-4.5 10,4.5"}},
        {"both, over a repeated last point", {{0, 0}, {0, 50}, {0, 50}}, 1, 1,
         {"0,0 4.5,10 -4.5,10", "0,50 -4.5,40 4.5,40"}},
    };
    for (const Case &c : cases) {
        drv::reset();
        path_draw(c.points, c.head, c.tail);
        std::string svg = drv::svg();
        EXPECT_EQ(count_of(svg, "class=\"arrow\""), static_cast<int>(c.arrows.size())) << c.what;
        for (const std::string &a : c.arrows)
            EXPECT_NE(svg.find("<polygon class=\"arrow\" points=\"" + a + "\" fill=\"#000000\"/>"),
                      std::string::npos)
                << c.what << "\n"
                << svg;
    }
    /* A link drawn from centre to centre: the tip stops at the 32 x 32 box. */
    drv::reset();
    HuxT_Point centre{200, 0};
    Huxrel_Draw_Icon(Hux_Find_Icon("host", 0), &centre, 6, nullptr);
    path_draw({{0, 0}, {200, 0}}, 0, 1);
    EXPECT_NE(drv::svg().find("points=\"184,0 174,4.5 174,-4.5\""), std::string::npos)
        << drv::svg();
}

/* A path that comes back to its start (a self-transition) is a loop
** through its farthest point, with its arrow back at the start. */
TEST_F(Canvas, ASelfTransitionIsALoop) {
    path_draw({{100, 100}, {140, 60}, {100, 100}}, 0, 1);
    std::string svg = drv::svg();
    EXPECT_EQ(svg.find("<polyline"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<path d=\"M100,100 C"), std::string::npos) << svg;
    EXPECT_NE(svg.find(" 140,60 C"), std::string::npos) << svg;
    EXPECT_EQ(count_of(svg, "class=\"arrow\" points=\"100,100 "), 1) << svg;
    /* Two points out and back are no loop: nothing to go round. */
    drv::reset();
    path_draw({{100, 100}, {100, 100}}, 0, 0);
    EXPECT_NE(drv::svg().find("<polyline points=\"100,100 100,100\""), std::string::npos);
}

/* On the white page a light colour of a line or a text is drawn darker,
** white and dark colours stay; filled figures and dialog pictures keep
** their colours. */
TEST_F(Canvas, LightColoursReadOnThePage) {
    HuxT_Point at{10, 20};
    Huxrel_Text_Draw_Fontptr("yellow", &at, 0, 0, nullptr, 1, 5, 6, nullptr);
    HuxT_Bbox b{0, 0, 5, 5};
    Huxrel_Fill_Box(&b, 5, nullptr);
    path_draw({{0, 0}, {9, 9}}, 0, 0, 1);
    path_draw({{0, 0}, {8, 8}}, 0, 0, 2);
    std::string svg = drv::svg();
    EXPECT_NE(svg.find("fill=\"#999900\" text-anchor=\"start\">yellow</text>"), std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"5\" height=\"5\" fill=\"#ffff00\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("points=\"0,0 9,9\" fill=\"none\" stroke=\"#ffffff\""), std::string::npos);
    EXPECT_NE(svg.find("points=\"0,0 8,8\" fill=\"none\" stroke=\"#ff0000\""), std::string::npos);
}

/* On a canvas the lines go under the icons; every picture has its page. */
TEST_F(Canvas, LinesGoUnderIconsOnAWhitePage) {
    HuxT_Point at{50, 50};
    Huxrel_Draw_Icon(Hux_Find_Icon("host", 0), &at, 6, nullptr);
    path_draw({{0, 50}, {50, 50}}, 0, 0);
    std::string svg = drv::svg();
    EXPECT_LT(svg.find("<polyline"), svg.find("<g class=\"icon\"")) << svg;
    EXPECT_NE(svg.find("<rect class=\"page\" x=\"0\" y=\"0\" width=\"800\" height=\"600\" "
                       "fill=\"#ffffff\"/>"),
              std::string::npos)
        << svg;
}

/* Framed to the figures: the view box holds every figure (an icon's box,
** a text's run of characters) with a margin of 16; with nothing drawn the
** visible part of the canvas. */
TEST_F(Canvas, AFittedPictureHoldsEveryFigure) {
    HuxT_Point at{300, 200};
    Huxrel_Draw_Icon(Hux_Find_Icon("host", 0), &at, 6, nullptr); /* 284..316, 184..216 */
    HuxT_Point label{300, 240};
    Huxrel_Text_Draw("node_10", &label, 1, 0, 2, 1, 0, 6, nullptr); /* centred, 49 wide */
    path_draw({{250, 150}, {300, 200}}, 0, 0);
    std::string fitted = drv::svg(-1, true);
    EXPECT_NE(fitted.find("width=\"107\" height=\"126\" viewBox=\"234 134 107 126\""),
              std::string::npos)
        << fitted;
    drv::reset();
    EXPECT_NE(drv::svg(-1, true).find("viewBox=\"0 0 800 600\""), std::string::npos);
}

} // namespace
