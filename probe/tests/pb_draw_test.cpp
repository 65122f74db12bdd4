/*
** Drawing of the three parts: their boxes, the scroll steps within 0 to
** 10000 and the redraws they cause, the probes in exclusive-or mode, and
** the annotation callbacks the views leave registered.
*/
#include <set>

#include "pb_fixture.h"

namespace {

using pb_fixture::Probe;
namespace drv = hux::driver;

std::string box_text(const HuxT_Bbox &b) {
    return std::to_string(b.x1) + "," + std::to_string(b.y1) + "," + std::to_string(b.x2) + "," +
           std::to_string(b.y2);
}

TEST_F(Probe, PartsFollowTheWindowsWidth) {
    struct Case {
        int w, h;
        const char *probe, *net, *node;
    } cases[] = {{500, 600, "0,0,499,250", "0,251,250,600", "251,251,499,600"},
                 {501, 700, "0,0,500,250", "0,251,250,700", "251,251,500,700"}};
    for (const Case &c : cases) {
        Hux_Tool_Size_Set(c.w, c.h);
        HuxT_Bbox p, n, d;
        pb_probe_box_calc(&p);
        pb_net_box_calc(&n);
        pb_node_box_calc(&d);
        EXPECT_EQ(box_text(p), c.probe);
        EXPECT_EQ(box_text(n), c.net);
        EXPECT_EQ(box_text(d), c.node);
    }
}

/* The figures on show, in no particular order. */
std::multiset<std::string> figures() {
    std::multiset<std::string> out;
    for (const auto &f : drv::display_list()) out.insert(drv::figure_text(f));
    return out;
}

int redraws = 0;
void count_redraw() { redraws++; }

TEST_F(Probe, ScrollStepsStayWithinTheRangeAndRedrawOnlyOnChange) {
    HuxT_Bbox b = {0, 0, 100, 100};
    HuxT_Sbar *bar = Hux_Dbox_Sbar_Create(&b, nullptr, nullptr, 2);
    struct Case {
        int part, from, extent, top, expect;
        bool redraw;
    } cases[] = {
        {1, 10, 120, 0, 0, true},         /* small step back: 20, kept at 0 */
        {2, 100, 120, 0, 60, true},       /* large step back: 40 */
        {3, 100, 120, 0, 120, true},      /* small step forward */
        {4, 9990, 120, 0, 10000, true},   /* large step forward, kept at 10000 */
        {4, 10000, 120, 0, 10000, false}, /* clamped to where it was */
        {1, 0, 120, 0, 0, false},
        {0, 500, 120, 500, 500, false}, /* thumb dragged to where it is */
        {0, 500, 120, 700, 700, true},
        {7, 500, 120, 0, 500, false}, /* an unknown part */
    };
    for (const Case &c : cases) {
        short pos = static_cast<short>(c.from);
        redraws = 0;
        Hux_Dbox_Sbar_Top_Set(bar, c.top);
        drv::scroll(bar, c.part, c.top); /* no procedure: only the part is kept */
        pb_panel_scroll_aux(bar, c.extent, &pos, count_redraw);
        EXPECT_EQ(pos, c.expect) << c.part << " from " << c.from;
        EXPECT_EQ(redraws, c.redraw ? 1 : 0) << c.part << " from " << c.from;
        if (c.part != 0) {
            EXPECT_EQ(Hux_Dbox_Sbar_Top_Get(bar), c.expect);
        }
    }
    Hux_Dbox_Sbar_Destroy(bar);
}

TEST_F(Probe, ScrollBarsMoveTheirPartAndTheNetworkViewTellsItsMapView) {
    ASSERT_TRUE(network_write("campus"));
    pb_set_network_by_name(m(), "campus");
    pb_model_draw();
    ASSERT_NE(m()->net_hsbar, nullptr);
    ASSERT_NE(m()->probe_vsbar, nullptr);
    EXPECT_EQ(Hux_Dbox_Sbar_Horizontal(m()->net_hsbar), 1);
    EXPECT_EQ(Hux_Dbox_Sbar_Maximum_Get(m()->net_hsbar), 10000);
    EXPECT_EQ(*Hux_Dbox_Sbar_Flag(m()->net_hsbar), 1);
    /* Large step forward on the network view's horizontal bar: extent 251. */
    drv::scroll(m()->net_hsbar, 4);
    EXPECT_EQ(m()->net_origin[0], 5000 + 251 / 3);
    NtT_Map_View *v = nt_current_map_view(&m()->own_network);
    EXPECT_DOUBLE_EQ(v->sbar_x, (5000 + 251 / 3) / 10000.0);
    /* The probe area's vertical bar: extent 251, small step. */
    drv::scroll(m()->probe_vsbar, 3);
    EXPECT_EQ(m()->probe_origin[1], 251 / 6);
    EXPECT_EQ(m()->net_origin[0], 5000 + 251 / 3);
}

TEST_F(Probe, ProbesAreDrawnExclusiveOrAndClipped) {
    ASSERT_TRUE(network_write("campus"));
    pb_set_network_by_name(m(), "campus");
    PbT_Probe *a = add_probe(PbC_Probe_Node, 60, 60, "delay");
    add_probe(PbC_Probe_Link, 120, 60, "util");
    pb_model_read_post_ops(m(), "");
    a->selected = 1;
    pb_model_draw();
    auto before = drv::svg();
    auto figures_before = figures();
    EXPECT_NE(before.find(">delay</text>"), std::string::npos);
    EXPECT_NE(before.find("clip-path"), std::string::npos);
    pb_selected_objects_draw();
    auto off = drv::svg();
    EXPECT_EQ(off.find(">delay</text>"), std::string::npos) << "the selected probe is off";
    EXPECT_NE(off.find(">util</text>"), std::string::npos);
    pb_selected_objects_draw();
    EXPECT_EQ(figures(), figures_before) << "drawn twice, the screen is as it was";
    /* Every figure of the probe area lies under its clip. */
    for (const auto &f : drv::display_list())
        if (f.kind == "icon" || f.kind == "text") {
            EXPECT_TRUE(f.clipped) << f.text;
        }
}

TEST_F(Probe, ViewsRedrawnInPlaceShowTheirModelOnce) {
    ASSERT_TRUE(network_write("campus"));
    pb_set_network_by_name(m(), "campus");
    pb_network_draw();
    auto once = drv::svg();
    pb_network_draw(); /* the frame paints over the old picture first */
    EXPECT_EQ(drv::svg(), once);
    EXPECT_NE(once.find(">server</text>"), std::string::npos);
}

/* The view drawn last answers the annotation library: its work area (from
** its drawn origin) decides where an annotation may lie. */
TEST_F(Probe, AnnotationCallbacksAreThoseOfTheViewDrawnLast) {
    ASSERT_TRUE(network_write("campus"));
    pb_set_network_by_name(m(), "campus");
    HuxT_Bbox in_node_view = {300, 300, 310, 310};
    pb_model_draw(); /* network view, node view, probe area */
    EXPECT_EQ(Annot_Obj_Place_Test(in_node_view), 1);
    drv::scroll(m()->net_hsbar, 3); /* redraws the network view only */
    EXPECT_EQ(Annot_Obj_Place_Test(in_node_view), -1);
    HuxT_Bbox net_area;
    pb_network_annot_dimensions_get(&net_area);
    HuxT_Bbox in_net_view = {
        static_cast<short>(net_area.x1 + 10), static_cast<short>(net_area.y1 + 10),
        static_cast<short>(net_area.x1 + 20), static_cast<short>(net_area.y1 + 20)};
    EXPECT_EQ(Annot_Obj_Place_Test(in_net_view), 1);
    /* Display-only: no name is ever free, nothing is kept, no palette. */
    EXPECT_EQ(pb_annot_null_name_exists_proc("anything"), 1);
    EXPECT_EQ(pb_annot_null_new_name_obj_proc(nullptr, "rect_%d", 0), -1);
    EXPECT_EQ(pb_annot_null_pal_get_proc(), nullptr);
}

} // namespace
