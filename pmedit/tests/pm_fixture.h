/*
** Test fixture of the parameter model editors: typed files in a temporary
** folder, an installed environment started as a modulation curve editor,
** its graph drawn once, and the helpers that turn samples and values into
** the pixels of a click and back.
*/
#ifndef PM_FIXTURE_H
#define PM_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hux_driver.h"
#include "nme_testkit.h"
#include "pm_int.h"

namespace pm_fixture {

namespace drv = hux::driver;

struct Pm : ::testing::Test {
    PmT_Env_State *env = nullptr;
    std::unique_ptr<tk::Temp_Dir> tmp; /* the typed files' folder */

    void SetUp() override {
        drv::reset(); /* the toolkit's screen as the device, too */
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        KelX_Tfile_Locks_Clear();
        tmp = std::make_unique<tk::Temp_Dir>("pmtest");
        const char *dirs[] = {tmp->c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        env = pm_alloc_env();
        ASSERT_NE(env, nullptr);
        pm_install_env(env);
        ASSERT_EQ(pm_mod_init_env(), 1);
        drv::settle();
    }
    void TearDown() override {
        KelX_Alloc_Fail_After(0);
        KelX_Tfile_Write_Fail_After(-1);
        if (env) pm_close(env); /* before the toolkit's reset destroys its window */
        drv::reset();
        Kel_Tfile_Dirs_Set(0, nullptr);
        tmp.reset();
        HuxS_Imp_Mono = 0;
    }

    PmT_Model *m() { return env->model; }
    PmT_Function &f() { return *m()->Function_Ptr; }
    HuxT_Dbox *window() { return m()->panel ? m()->panel->window : nullptr; }
    std::vector<double> samples() {
        return std::vector<double>(f().values, f().values + f().num_samples);
    }
    std::vector<double> trace_ordinates() {
        const VeT_Vector &d = m()->trace->data;
        return std::vector<double>(d.ordinates, d.ordinates + d.length);
    }
    /* The sample index and value a click at the window point sets, as the
    ** graph converts it (false when the point is not a pixel of the graph's
    ** inner rectangle). */
    bool click_target(int px, int py, double *index, double *value) {
        const AnT_Zone *z = m()->zone;
        const double xs = z->x_scale, ys = z->y_scale;
        const double ox = std::trunc(z->left + 2 - z->visible_box.x0 / xs);
        const double oy = std::trunc(z->top + z->height - 3 + z->visible_box.y0 / ys);
        if (px < z->left + 2 || px > z->left + z->width - 3 || py < z->top + 2 ||
            py > z->top + z->height - 3)
            return false;
        *index = std::trunc((xs * (px - ox) - f().x_min) / f().x_spacing);
        *value = ys * (oy - py);
        return true;
    }
    /* A window point whose click sets sample k (to a value near v); false
    ** when no pixel maps to it. */
    bool point_of(int k, double v, int *px, int *py) {
        const AnT_Zone *z = m()->zone;
        for (int x = z->left + 2; x <= z->left + z->width - 3; x++)
            for (int y = z->top + 2; y <= z->top + z->height - 3; y++) {
                double i, value;
                if (click_target(x, y, &i, &value) && i == k && std::fabs(value - v) <= 0.01) {
                    *px = x;
                    *py = y;
                    return true;
                }
            }
        return false;
    }
    /* A left click into the graph setting sample k near v: the value set. */
    double click_sample(int k, double v) {
        int px = 0, py = 0;
        EXPECT_TRUE(point_of(k, v, &px, &py)) << "no pixel for sample " << k;
        double i = 0, value = 0;
        click_target(px, py, &i, &value);
        drv::press_dialog_at(window(), px, py);
        return value;
    }
    /* How many samples lie on pixels of the graph's inner rectangle. */
    size_t markers_expected() {
        const AnT_Zone *z = m()->zone;
        const double xs = z->x_scale, ys = z->y_scale;
        const double ox = std::trunc(z->left + 2 - z->visible_box.x0 / xs);
        const double oy = std::trunc(z->top + z->height - 3 + z->visible_box.y0 / ys);
        size_t n = 0;
        for (int i = 0; i < f().num_samples; i++) {
            const double px = std::trunc(ox + (f().x_min + i * f().x_spacing) / xs);
            const double py = std::trunc(oy - f().values[i] / ys);
            n += px >= z->left + 2 && px <= z->left + z->width - 3 && py >= z->top + 2 &&
                 py <= z->top + z->height - 3;
        }
        return n;
    }
    /* The filled boxes of the graph's last drawing: its markers (2 by 2). */
    std::vector<drv::Figure> markers() {
        std::vector<drv::Figure> out;
        for (const drv::Figure &fig : drv::dialog_figures(window()))
            if (fig.kind == "fill_box" && fig.points.size() == 2 &&
                fig.points[1].x - fig.points[0].x == 2 && fig.points[1].y - fig.points[0].y == 2)
                out.push_back(fig);
        return out;
    }
    /* The lines of the message boxes shown, the last one first. */
    std::string last_message() {
        auto all = drv::messages();
        return all.empty() ? "" : drv::message_text(all.back());
    }
    /* The open graph windows (a new one may take a closed one's address). */
    static int graph_windows() {
        int n = 0;
        for (HuxT_Dbox *d : drv::dialogs())
            n += std::string(Hux_Dbox_Title_Get(d) ? Hux_Dbox_Title_Get(d) : "") == "Modulation Table";
        return n;
    }
    static bool exists(int kind, const char *name) { return Kel_Tfile_Exists(kind, name) == 1; }
};

} // namespace pm_fixture

#endif /* PM_FIXTURE_H */
