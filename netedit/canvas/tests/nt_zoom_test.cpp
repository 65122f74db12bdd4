// Tests of zoom: the zoom box core, the zoom rectangle, direct zoom, zoom
// to the selection, full view and unzoom.
#include "nme_testkit_netenv.h"

namespace {
using namespace tk;

using Zoom = Canvas;

TEST_F(Zoom, BoxCoreTakesTheSmallerRatio) {
    /* The canvas is 800 x 600: the drawing zone is 801 x 601 pixels. */
    NtT_Link *l = link(NtC_Link_Duplex, "l", {{0, 0}});
    l->link_drawn = 1;
    nt_map_zoom_box_core(top(), 0, 100, 50, 50);
    EXPECT_EQ(views(top()), 2);
    NtT_Map_View *v = view(top());
    EXPECT_DOUBLE_EQ(v->resolution, 12.02);
    EXPECT_DOUBLE_EQ(v->minx_x, 0 - 5000 / 12.02);
    EXPECT_DOUBLE_EQ(v->minx_y, 100 + 5000 / 12.02);
    EXPECT_DOUBLE_EQ(v->grid_step, 10);
    double ox, oy;
    nt_view_window_origin(top()->subnet_data, v, &ox, &oy);
    EXPECT_NEAR(ox, 0, 1e-9);
    EXPECT_NEAR(oy, 100, 1e-9);
    EXPECT_EQ(l->link_drawn, 0);
    EXPECT_EQ(m()->saved, 1); /* the core leaves marking to its callers */
}

TEST_F(Zoom, BoxWithoutWidthOrHeightIsRefusedBeforeAnyDivision) {
    struct {
        double x0, y0, x1, y1;
    } cases[] = {{10, 10, 10, 0}, {0, 10, 20, 10}, {5, 5, 5, 5}};
    for (auto &c : cases) {
        nt_map_zoom_box_core(top(), c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(last_message(), "Zoom operation failed. | Area to small.");
        EXPECT_EQ(views(top()), 1);
        EXPECT_DOUBLE_EQ(view(top())->resolution, 2);
    }
}

TEST_F(Zoom, RectangleFromTheCanvas) {
    nt_zoom();
    EXPECT_EQ(last_message(), "Drag out zoom rectangle from upper-left to lower-right.");
    drv::press(5100, 5100);
    ASSERT_EQ(drv::input_kind(), "area");
    drv::release(5300, 5250);
    EXPECT_EQ(views(top()), 2);
    EXPECT_EQ(Hux_State_Depth(), 0);
    EXPECT_EQ(m()->saved, 0);
    /* A rectangle one pixel wide is refused and changes nothing. */
    m()->saved = 1;
    nt_zoom();
    drv::press(5400, 5100);
    drv::release(5400, 5300);
    EXPECT_EQ(last_message(), "Zoom operation failed. | Area to small.");
    EXPECT_EQ(views(top()), 2);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(Zoom, DirectZoomTwiceThenUnzoomBack) {
    double ox0, oy0;
    nt_view_window_origin(top()->subnet_data, view(top()), &ox0, &oy0);
    Hux_Point = pixel(0, 0);
    nt_zoom_direct();
    EXPECT_EQ(views(top()), 2);
    EXPECT_NEAR(view(top())->resolution, 4, 0.02);
    nt_zoom_direct();
    EXPECT_EQ(views(top()), 3);
    nt_unzoom();
    nt_unzoom();
    EXPECT_EQ(views(top()), 1);
    double ox, oy;
    nt_view_window_origin(top()->subnet_data, view(top()), &ox, &oy);
    EXPECT_NEAR(ox, ox0, 1e-9);
    EXPECT_NEAR(oy, oy0, 1e-9);
    nt_unzoom(); /* from the first view: half the scale */
    EXPECT_EQ(views(top()), 1);
    EXPECT_DOUBLE_EQ(view(top())->resolution, 1);
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(Zoom, DirectZoomKeepsTheBoxCornerInTheExtent) {
    Hux_Point = pixel(-179, 89); /* near the upper-left corner */
    nt_zoom_direct();
    NtT_Map_View *v = view(top());
    double ox, oy;
    nt_view_window_origin(top()->subnet_data, v, &ox, &oy);
    EXPECT_NEAR(ox, -180, 1e-9);
    EXPECT_NEAR(oy, 90, 1e-9);
}

TEST_F(Zoom, ZoomToTheSelection) {
    m()->saved = 1;
    nt_zoom_selected(); /* nothing selected: nothing happens */
    EXPECT_EQ(views(top()), 1);
    EXPECT_EQ(m()->saved, 1);
    /* Two nodes on one vertical line: the box takes the window's aspect. */
    NtT_Site *a = site(0, "a", 0, 10, 20);
    NtT_Site *b = site(0, "b", 0, 10, -20);
    a->selected = b->selected = 1;
    nt_zoom_selected();
    ASSERT_EQ(views(top()), 2);
    NtT_Map_View *v = view(top());
    /* dy 40 plus a tenth above and below: 48 degrees over 601 pixels. */
    EXPECT_NEAR(v->resolution, 601.0 / 48, 1e-9);
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(Zoom, FullViewShowsTheWholeExtent) {
    nt_map_zoom_box_core(top(), 0, 100, 50, 50);
    nt_map_zoom_box_core(top(), 0, 100, 10, 90);
    ASSERT_EQ(views(top()), 3);
    nt_zoom_full();
    EXPECT_EQ(views(top()), 1);
    EXPECT_DOUBLE_EQ(view(top())->resolution, 798.0 / 360);
    double ox, oy;
    nt_view_window_origin(top()->subnet_data, view(top()), &ox, &oy);
    EXPECT_NEAR(ox, -180, 1e-9);
    EXPECT_NEAR(oy, 90, 1e-9);
}

} // namespace
