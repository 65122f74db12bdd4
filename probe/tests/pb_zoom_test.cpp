/*
** Zoom and unzoom of the network view: the rubber band must stay inside
** the view (its scroll bars excluded), zooms stack map views and unzooms
** take them off down to the first; a click without a drag zooms nothing.
*/
#include "pb_fixture.h"

namespace {

namespace drv = hux::driver;

struct Zoom : pb_fixture::Probe {
    void SetUp() override {
        Probe::SetUp();
        ASSERT_TRUE(network_write("campus"));
        pb_set_network_by_name(m(), "campus");
        pb_model_draw();
    }
    KelT_Ll_Desc *views() {
        return nt_current_subnet(&m()->own_network)->subnet_data->bkg_desc.views;
    }
    /* The zoom command, then the press on the corner ("Select Corner")
    ** and the release at the band's far corner. */
    void zoom(int x1, int y1, int x2, int y2) {
        pb_cover_zoom();
        drv::drag_area(x1, y1, x2, y2);
    }
};

TEST_F(Zoom, TwoZoomsAndTwoUnzoomsReturnToTheFirstView) {
    NtT_Map_View first = *nt_current_map_view(&m()->own_network);
    zoom(20, 270, 120, 320);
    ASSERT_EQ(views()->count, 2) << last_message();
    NtT_Map_View *z = nt_current_map_view(&m()->own_network);
    EXPECT_GT(z->resolution, first.resolution);
    EXPECT_EQ(z->sbar_x, 0.0);
    EXPECT_EQ(m()->net_origin[0], 0);
    EXPECT_EQ(m()->net_origin[1], 0);
    EXPECT_EQ(Hux_State_Depth(), 0) << "both interaction states are released";
    zoom(30, 280, 80, 300);
    ASSERT_EQ(views()->count, 3);
    pb_cover_unzoom();
    pb_cover_unzoom();
    ASSERT_EQ(views()->count, 1);
    NtT_Map_View *back = nt_current_map_view(&m()->own_network);
    EXPECT_EQ(back->resolution, first.resolution);
    EXPECT_EQ(back->minx_x, first.minx_x);
    EXPECT_EQ(m()->net_origin[0], static_cast<int>(back->sbar_x * 10000.0));
    pb_cover_unzoom();
    EXPECT_EQ(last_message(), "No previous views stored");
    EXPECT_EQ(views()->count, 1);
}

TEST_F(Zoom, BandReachingTheScrollBarIsRefused) {
    HuxT_Bbox a;
    pb_net_box_calc(&a);
    /* The band's far corner on the vertical scroll bar (the right 15
    ** pixels of the view). */
    zoom(100, 300, a.x2 - 5, 400);
    EXPECT_EQ(last_message(),
              "Zoom failed because part of the zoom rubberband | was outside the network window.");
    EXPECT_EQ(views()->count, 1);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(Zoom, ClickWithoutDragChangesNothing) {
    NtT_Map_View before = *nt_current_map_view(&m()->own_network);
    int restored = drv::counters().restore_buttons;
    pb_cover_zoom();
    drv::click(60, 300);
    EXPECT_EQ(views()->count, 1);
    EXPECT_EQ(nt_current_map_view(&m()->own_network)->resolution, before.resolution);
    EXPECT_EQ(drv::counters().restore_buttons, restored + 1) << "the button is given back";
    EXPECT_EQ(Hux_State_Depth(), 0);
    EXPECT_TRUE(drv::messages().empty());
}

TEST_F(Zoom, SubnetWhoseXAxisRunsTheOtherWayZoomsByTheMagnitude) {
    NtT_Site *top = nt_current_subnet(&m()->own_network);
    top->subnet_data->x_dir = -1;
    zoom(20, 270, 120, 320);
    ASSERT_EQ(views()->count, 2) << last_message();
    EXPECT_GT(nt_current_map_view(&m()->own_network)->resolution, 0);
}

int take(HuxT_Dbox *, int) { return 1; }

TEST_F(Zoom, FocusedDialogTakesTheCommands) {
    HuxT_Bbox r = {0, 0, 100, 100};
    HuxT_Dbox *d = Hux_Dbox_Create("Zoomable", &r, 0, nullptr);
    Hux_Dbox_Cmd_Handler_Set(d, HUXC_DBOX_CMD_ZOOM, take);
    Hux_Dbox_Cmd_Handler_Set(d, HUXC_DBOX_CMD_UNZOOM, take);
    drv::focus(d);
    pb_cover_zoom();
    EXPECT_EQ(drv::input_kind(), "");
    pb_cover_unzoom();
    EXPECT_TRUE(drv::messages().empty());
}

} // namespace
