// Filter models on the canvas: icons, hit tests of elements and
// connections, connection ends projected onto icons, exclusive-or drawing
// (a second drawing erases), the erasure of a destroyed connection, and
// the printed model report.
#include <gtest/gtest.h>

#include <algorithm>

#include "fi_test_util.h"

namespace {

using namespace fitest;
namespace drv = hux::driver;

// Each test gets a reset driver and an empty model of its own. Elements and connections are put in
// directly, without the editor, and the results are read back as text from the driver's display
// list and from the last report. The model is freed before the second reset, so whatever its
// release does to the driver is wiped as well.
struct DrawTest : ::testing::Test {
    void SetUp() override {
        drv::reset();
        m = fi_model_create();
    }
    void TearDown() override {
        fi_model_free(m);
        drv::reset();
    }
    /* A new element of the model at (x, y). */
    FiT_Elem *place(const char *name, const char *filter, int x, int y) {
        // The element has its icon from add_elem already; only the position is set here, as the
        // centre the icon is drawn around.
        FiT_Elem *e = add_elem(m, name, filter);
        e->x = static_cast<int16_t>(x);
        e->y = static_cast<int16_t>(y);
        return e;
    }
    /* A connection from src into input index of dest along the points. */
    FiT_Conn *wire(FiT_Elem *src, FiT_Elem *dest, int index,
                   std::initializer_list<std::pair<int, int>> points) {
        // The points are stored as given. Nothing is projected onto the icons at this stage; that
        // happens when the connection is drawn.
        FiT_Conn *c = add_conn(m, src, dest, index);
        for (auto [x, y] : points) Hux_Path_Point_Append(&c->path, x, y);
        return c;
    }
    static std::vector<std::string> figures() {
        std::vector<std::string> out;
        // Figures are compared as exact strings, so coordinates, color, width, style and the
        // selected mark of a path are all tested at once.
        for (const auto &f : drv::display_list()) out.push_back(drv::figure_text(f));
        return out;
    }
    static std::vector<std::string> report() {
        std::vector<std::string> out;
        for (int i = 0; i < obj_rep_last_line_count(); i++) out.push_back(obj_rep_last_line(i));
        return out;
    }
    FiT_Model *m = nullptr;
};

TEST_F(DrawTest, ElementsTakeTheirNamedIconOrTheFilterIcon) {
    Hux_Icon_Register("fi_round", 24, 24);
    FiT_Elem *named = place("a", "gain", 0, 0);
    // The attribute has to be stored first, since fi_elem_icon_set picks the icon from it.
    obj_attr_set(nullptr, named->attr_obj, "icon name", 0, "fi_round");
    fi_elem_icon_set(named);
    ASSERT_NE(named->icon, nullptr);
    EXPECT_STREQ(named->icon->name, "fi_round");
    // An unknown name falls back to the "filter" icon; the element neither keeps fi_round nor ends
    // up with null.
    obj_attr_set(nullptr, named->attr_obj, "icon name", 0, "no_such_icon");
    fi_elem_icon_set(named);
    ASSERT_NE(named->icon, nullptr);
    EXPECT_STREQ(named->icon->name, "filter");
    EXPECT_STREQ(place("b", "adder", 0, 0)->icon->name, "filter"); /* a new element's */
}

TEST_F(DrawTest, ElementHitTestsFollowTheMaskTheListAndTheHitSize) {
    // The hit size is set apart from the 40 by 40 drawing size, so a test that used the drawn size
    // would fail the cases below.
    HuxT_Icon *odd = Hux_Icon_Register("fi_odd", 40, 40);
    odd->hit_width = 11; /* halves truncated: 5 and 3 */
    odd->hit_height = 7;
    FiT_Elem *first = place("first", "gain", 100, 100);
    FiT_Elem *second = place("second", "gain", 104, 100); /* overlaps the first */
    FiT_Elem *bare = place("bare", "gain", 300, 300);
    first->icon = second->icon = odd;
    // The mask has one bit per selection state: 1 takes unselected elements, 2 selected ones, 255
    // both and 0 none.
    second->selected = 1;
    bare->icon = nullptr; /* never hit */
    // With halves of 5 and 3 and the edges included, first covers x 95 to 105 and second x 99 to
    // 109, both y 97 to 103. At x 102 both are hit and the earlier in the list wins; (105,103) is
    // first's last corner; at x 106 mask 1 finds nothing because only the selected second is left.
    struct Case {
        short x, y;
        int mask;
        FiT_Elem *want;
    } cases[] = {
        {102, 100, 255, first},  {102, 100, 1, first},     {102, 100, 2, second},
        {109, 100, 255, second}, {109, 100, 1, nullptr},   {105, 103, 1, first},
        {106, 100, 1, nullptr},  {100, 104, 255, nullptr}, {300, 300, 255, nullptr},
        {102, 100, 0, nullptr},
    };
    for (auto c : cases) {
        HuxT_Point p{c.x, c.y};
        EXPECT_EQ(fi_model_elem_in_pos(m, &p, c.mask), c.want)
            << c.x << "," << c.y << " mask " << c.mask;
    }
}

TEST_F(DrawTest, ConnectionHitTestTakesTheFirstPathInListOrder) {
    FiT_Elem *a = place("a", "gain", 0, 0), *b = place("b", "adder", 200, 0);
    FiT_Conn *upper = wire(a, b, 0, {{0, 0}, {100, 0}, {200, 0}});
    FiT_Conn *lower = wire(a, b, 1, {{0, 2}, {200, 2}});
    // The point (50,1) lies one pixel from both paths, so list order decides. The point (150,5) is
    // 5 pixels from upper and 3 from lower, so the reach must include 3 but not 5.
    HuxT_Point on_both{50, 1}, on_lower{150, 5}, off{50, 20};
    EXPECT_EQ(fi_model_conn_in_pos(m, &on_both), upper);
    EXPECT_EQ(fi_model_conn_in_pos(m, &on_lower), lower);
    EXPECT_EQ(fi_model_conn_in_pos(m, &off), nullptr);
}

TEST_F(DrawTest, ProjectionMovesAConnectionsEndsOntoTheIcons) {
    FiT_Elem *a = place("a", "gain", 100, 100), *b = place("b", "gain", 300, 100);
    // The segment runs from prev to the end point cur at the element's centre. It leaves the icon
    // at 100 + 32 / 2 = 116.
    HuxT_Point prev{300, 100}, cur{100, 100}, got{0, 0};
    EXPECT_EQ(fi_model_to_elem_prj(m, &prev, &cur, &got, a->id), 1);
    EXPECT_EQ(got.x, 116); /* the 32-pixel "filter" icon's right edge */
    EXPECT_EQ(got.y, 100);
    EXPECT_EQ(fi_model_to_elem_prj(m, &prev, &cur, &got, 99), -1); /* no such element */
    // On failure the end point itself is handed back: got goes from 116 to cur's 100.
    EXPECT_EQ(got.x, 100);
    // The stored path runs from centre to centre. Drawing moves only its two ends, to 100 + 16 =
    // 116 and 300 - 16 = 284, and leaves the middle point at 200.
    FiT_Conn *c = wire(a, b, 0, {{100, 100}, {200, 100}, {300, 100}});
    fi_conn_draw(c, m, &FiI_Pt_Origin);
    EXPECT_EQ(figures(),
              (std::vector<std::string>{"path 116,100 200,100 284,100 color 63 width 1 style 0"}));
}

TEST_F(DrawTest, DrawingTwiceErasesAndAChangeOfLookIsDrawChangeDraw) {
    FiT_Elem *a = place("a", "gain", 100, 100), *b = place("b", "adder", 300, 100);
    FiT_Conn *c = wire(a, b, 0, {{116, 100}, {284, 100}});
    // The origin is added to every coordinate: the element at (100,100) appears at (110,120). Its
    // first label is at y 120 + 16 + 12 = 148 and the second at 160.
    HuxT_Point org{10, 20};
    fi_model_draw(m, &org);
    /* Labels below the 32-pixel icon at line spacings of 12. */
    std::vector<std::string> once = figures();
    for (const char *fig :
         {"text 110,148 \"gain\" color 0", "text 110,160 \"a\" color 0",
          "icon 110,120 \"filter\" color 0", "text 310,148 \"adder\" color 0",
          "icon 310,120 \"filter\" color 0", "path 126,120 294,120 color 63 width 1 style 0"})
        EXPECT_NE(std::find(once.begin(), once.end(), fig), once.end()) << fig;
    // Two labels and an icon for each of the two elements, and one path.
    EXPECT_EQ(once.size(), 7u);
    // The same origin is needed for the erasure, because only identical figures cancel out.
    fi_model_draw(m, &org);
    EXPECT_TRUE(figures().empty());

    fi_model_draw(m, &FiI_Pt_Origin);
    // The old look has to be drawn again before the flags change. With the flags set first, this
    // drawing would add the marked look and leave the old path on the canvas.
    fi_elem_draw(a, &FiI_Pt_Origin);
    fi_conn_draw(c, m, &FiI_Pt_Origin);
    a->selected = 1;
    c->selected = 1;
    fi_elem_draw(a, &FiI_Pt_Origin);
    fi_conn_draw(c, m, &FiI_Pt_Origin);
    std::vector<std::string> now = figures();
    EXPECT_EQ(now.size(), 8u); /* the mark added */
    // The mark reaches 18 pixels from the centre (100,100), two beyond the icon's half width of
    // 16.
    EXPECT_NE(std::find(now.begin(), now.end(), "mark 82,82 118,118 color 0"), now.end());
    EXPECT_NE(
        std::find(now.begin(), now.end(), "path 116,100 284,100 color 63 width 1 style 0 selected"),
        now.end());
    EXPECT_EQ(drv::counters().sensarea_hides, 4); /* the single draws hide, the model's not */
    EXPECT_EQ(drv::counters().sensarea_shows, 4);
}

TEST_F(DrawTest, AnElementWithoutAnIconIsReportedNotDrawn) {
    FiT_Elem *a = place("lost", "gain", 100, 100);
    // The name is needed besides the null icon because the error reports the icon by its attribute
    // and the element by its name.
    obj_attr_set(nullptr, a->attr_obj, "icon name", 0, "gone");
    a->icon = nullptr;
    fi_elem_draw(a, &FiI_Pt_Origin);
    EXPECT_TRUE(figures().empty());
    // Asserted, not just expected, since back() on an empty list is undefined.
    ASSERT_FALSE(drv::errors().empty());
    EXPECT_EQ(drv::errors().back(), "Icon not found: | gone | Filter lost");
}

TEST_F(DrawTest, DestroyedConnectionIsErasedFromTheCanvas) {
    FiT_Elem *s1 = place("s1", "gain", 0, 0), *s2 = place("s2", "gain", 0, 200);
    FiT_Elem *d = place("d", "adder", 200, 100);
    FiT_Conn *keep = wire(s1, d, 0, {{16, 0}, {184, 100}});
    wire(s2, d, 1, {{16, 200}, {184, 100}});
    fi_model_draw(m, &FiI_Pt_Origin);
    size_t drawn = figures().size();
    // A gain has one input where the adder had two. Updating the inputs therefore destroys the
    // connection into input 1 and keeps the one into input 0.
    obj_attr_set(nullptr, d->attr_obj, "filter model", 0, "gain");
    fi_elem_inputs_update(d, m, 1);
    ASSERT_EQ(m->conn_ll->count, 1);
    std::vector<std::string> now = figures();
    // Exactly one figure goes, the lost connection's path; the other path and the elements'
    // figures are not touched.
    EXPECT_EQ(now.size(), drawn - 1);
    EXPECT_NE(std::find(now.begin(), now.end(), "path 16,0 184,100 color 63 width 1 style 0"),
              now.end());
    EXPECT_EQ(std::count_if(now.begin(), now.end(),
                            [](const std::string &f) { return f.rfind("path", 0) == 0; }),
              1);
    (void)keep;
}

TEST_F(DrawTest, ReportCoversTheSelectionOrTheWholeModel) {
    std::snprintf(m->name, sizeof m->name, "%s", "chain");
    FiT_Elem *a = place("a", "gain", 0, 0), *b = place("b", "adder", 100, 0);
    FiT_Elem *c = place("c", "gain", 200, 0);
    FiT_Conn *ab0 = wire(a, b, 0, {{0, 0}, {100, 0}});
    FiT_Conn *ab1 = wire(a, b, 1, {{0, 0}, {100, 0}});
    FiT_Conn *bc = wire(b, c, 0, {{100, 0}, {200, 0}});
    // Headings start in the first column and details are indented, so this leaves one line per
    // printed object, in print order.
    auto headings = [&] {
        std::vector<std::string> out;
        for (const std::string &l : report())
            if (!l.empty() && l[0] != ' ') out.push_back(l);
        return out;
    };
    // With nothing selected the whole model is printed, each element followed by the connections
    // that leave it. Otherwise only selected objects appear, and a selected connection whose
    // source is not selected, such as bc in the second case, comes after the elements.
    struct Case {
        const char *what;
        std::vector<int> selected; /* elements a, b, c, connections ab0, ab1, bc */
        std::vector<std::string> want;
    } cases[] = {
        {"nothing selected",
         {0, 0, 0, 0, 0, 0},
         {"filter element: a", "connection: a -> b.input0",
          "connection: a -> b.input1", "filter element: b", "connection: b -> c.input0",
          "filter element: c"}},
        {"one element with one of its connections, and a connection from outside",
         {1, 0, 0, 0, 1, 1},
         {"filter element: a", "connection: a -> b.input1",
          "connection: b -> c.input0"}},
        {"a connection whose source is selected is printed once",
         {0, 1, 0, 0, 0, 1},
         {"filter element: b", "connection: b -> c.input0"}},
    };
    // Each case writes all six flags, so nothing carries over from the case before.
    for (const Case &k : cases) {
        FiT_Elem *elems[3] = {a, b, c};
        FiT_Conn *conns[3] = {ab0, ab1, bc};
        for (int i = 0; i < 3; i++) elems[i]->selected = k.selected[static_cast<size_t>(i)];
        for (int i = 0; i < 3; i++) conns[i]->selected = k.selected[static_cast<size_t>(i) + 3];
        fi_model_rep_print(m, 0);
        EXPECT_STREQ(obj_rep_last_name(), "firep") << k.what;
        EXPECT_NE(drv::dialog("Filter Model Report: chain"), nullptr) << k.what;
        EXPECT_EQ(headings(), k.want) << k.what;
    }
    // The last case leaves b and bc selected. A report of those two alone would hold neither the
    // gain parameter of b nor the line for input1.
    for (FiT_Elem *e : {a, b, c}) e->selected = 0;
    for (FiT_Conn *k : {ab0, ab1, bc}) k->selected = 0;
    fi_model_rep_print(m, 0);
    std::vector<std::string> lines = report(); /* attributes and parameters alike */
    for (const char *line : {"  filter model: adder", "  gain: 1", "  dest input: input1"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(DrawTest, NoReportIsPrintedWhileAnotherIsOpen) {
    place("a", "gain", 0, 0);
    ASSERT_EQ(obj_rep_open("other", "Other: ", "x", "header", ""), 1);
    fi_model_rep_print(m, 0);
    // The other report is closed before the checks, which read the last report. Its single line
    // shows that the model printed nothing into it.
    obj_rep_close();
    EXPECT_STREQ(obj_rep_last_name(), "other");
    EXPECT_EQ(report(), (std::vector<std::string>{"header"}));
}

} // namespace
