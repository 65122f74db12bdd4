// What the panel window and drawing tests share: a current configuration
// whose panels the tests make, open in windows of a chosen size and draw,
// and the figures each drawing left in a window.
#ifndef AN_PANEL_FIXTURE_H
#define AN_PANEL_FIXTURE_H

#include <functional>
#include <string>
#include <vector>

#include "an_test_util.h"
#include "hux_driver.h"
#include "zor.h"

namespace antest {

namespace drv = hux::driver;

class Panel_Fixture : public Fixture {
protected:
    AnT_Model *model = nullptr;
    void SetUp() override {
        Fixture::SetUp();
        model = an_model_create();
        ASSERT_NE(model, nullptr);
        Amptr = model;
        AnL_Panel_Draw_Label_Char_Area = {0, 0};
        AnI_Panel_Draw_Incremental = 0;
        HuxS_Imp_Mono = 0;
        ZorE_An_Mono_Sym = 1;
    }
    void TearDown() override {
        an_model_destroy(model); /* its panels with their windows */
        model = nullptr;
        HuxS_Imp_Mono = 0;
        AnL_Panel_Draw_Label_Char_Area = {0, 0};
        Fixture::TearDown();
    }
    /* A new panel in the configuration, its first graph holding the
    ** statistics, with the display defaults. */
    AnT_Panel *panel_of(std::vector<AnT_Vector *> stats = {}) {
        AnT_Panel *p = an_panel_create();
        EXPECT_NE(p, nullptr);
        AnT_Zone *z = an_panel_zone(p, 0);
        for (AnT_Vector *v : stats) Kel_Ll_Append_Tail(z->vectors, v);
        Kel_Ll_Append_Tail(model->panels, p);
        an_panel_init_display(p);
        return p;
    }
    /* The configuration's scalar data: blocks of (name, value) records, the
    ** names in the order they first occur. */
    void data_set(const std::vector<std::vector<std::pair<const char *, double>>> &blocks) {
        Os_Dataset_Free(&model->scalar_data_set);
        model->scalar_data_set.blocks = Kel_Ll_Create();
        model->scalar_data_set.scalar_names = Kel_Textlist_Create();
        for (const auto &b : blocks) {
            KelT_Ll_Desc *block = Kel_Ll_Create();
            Kel_Ll_Append_Tail(model->scalar_data_set.blocks, block);
            for (auto [name, value] : b) {
                Os_Block_Record_Append(block, name, value);
                Kel_Textlist_Append_Unique(model->scalar_data_set.scalar_names, name);
            }
        }
    }
    /* A graph added below the panel's others. */
    AnT_Zone *zone_add(AnT_Panel *p, std::vector<AnT_Vector *> stats = {}) {
        AnT_Zone *z = an_zone_create();
        z->index = an_list_count(p->zones);
        z->panel = p;
        for (AnT_Vector *v : stats) Kel_Ll_Append_Tail(z->vectors, v);
        Kel_Ll_Append_Tail(p->zones, z);
        return z;
    }
    /* The panel's window at (0, 0) of that size, not owning the panel. */
    HuxT_Dbox *open(AnT_Panel *p, int width, int height) {
        p->stored_rect = {0, 0, width, height};
        an_panel_dbox_install(p, 0x13CA, 0, 0);
        EXPECT_NE(p->window, nullptr);
        return p->window;
    }
    /* Draws the panel through its window; the figures drawn. */
    std::vector<drv::Figure> draw(AnT_Panel *p) {
        Hux_Dbox_Refresh_Force(p->window);
        return drv::dialog_figures(p->window);
    }
    /* What f draws into the panel's window, alone (the draw procedure is
    ** f for this refresh, then the panel's own again). */
    std::vector<drv::Figure> draw_only(AnT_Panel *p, const std::function<void()> &f) {
        static const std::function<void()> *g_f;
        g_f = &f;
        Hux_Dbox_Action_Set(p->window, 4, [](HuxT_Dbox *, HuxT_Dbox_Event_Record *) {
            (*g_f)();
            return 0;
        });
        Hux_Dbox_Refresh_Force(p->window);
        Hux_Dbox_Action_Set(p->window, 4, an_panel_draw);
        return drv::dialog_figures(p->window);
    }
    static std::vector<std::string> texts(const std::vector<drv::Figure> &f,
                                          const std::string &kind = "") {
        std::vector<std::string> out;
        for (const drv::Figure &x : f)
            if (kind.empty() || x.kind == kind) out.push_back(drv::figure_text(x));
        return out;
    }
    /* The texts drawn, in order. */
    static std::vector<std::string> strings(const std::vector<drv::Figure> &f) {
        std::vector<std::string> out;
        for (const drv::Figure &x : f)
            if (x.kind == "text") out.push_back(x.text);
        return out;
    }
    /* A graph laid out by hand for the drawers: plot area (10, 10) 206 by
    ** 106, visible box 0..x1, 0..y1, so that a value (x, y) lies at pixel
    ** (12 + x * 200 / x1, 113 - y * 100 / y1). */
    static void plot_set(AnT_Zone *z, double x1 = 10, double y1 = 10, unsigned flags = 0) {
        z->left = 10;
        z->top = 10;
        z->width = 206;
        z->height = 106;
        z->visible_box = {0, 0, x1, y1};
        z->x_scale = x1 / 200;
        z->y_scale = y1 / 100;
        z->x_tick = x1 / 5;
        z->y_tick = y1 / 5;
        z->flags = flags;
    }
};

/* The same with the tool area unscrolled and the configuration saved
** (error prints are kept off the output by the kit's fixture). */
class Quiet_Panel_Fixture : public Panel_Fixture {
protected:
    void SetUp() override {
        Panel_Fixture::SetUp();
        Hux_Set_Scroll_Bars(0, 0);
        an_model_saved(model);
    }
};

} // namespace antest

#endif // AN_PANEL_FIXTURE_H
