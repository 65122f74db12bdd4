/*
** Test fixture of placing, selection, zoom, maps and command packets: an
** installed network editor environment with an empty model whose top
** subnet (degrees, resolution 2) is shown with the scroll bars centred,
** so canvas pixel (5000 + px, 5000 + py) shows longitude -180 + px / 2 and
** latitude 90 - py / 2 on an 800 x 600 canvas.
*/
#ifndef NT_PLACE_FIXTURE_H
#define NT_PLACE_FIXTURE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hux_driver.h"
#include "net_fixture.h"
#include "nt.h"

namespace place_fixture {

namespace drv = hux::driver;

struct Canvas : ::testing::Test {
    NtT_Env_State *env = nullptr;
    std::string dir;

    void SetUp() override {
        net_fixture::install();
        drv::reset();
        QelX_Reset();
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        Hux_Create_Mode_Set(0);
        dir = std::filesystem::temp_directory_path() / ("ntplace_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        env = nt_alloc_env();
        ASSERT_NE(env, nullptr);
        nt_install_env(env);
        nt_init_env_no_update();
        nt_subnet_install(0);
    }
    void TearDown() override {
        nt_close(env);
        Kel_Tfile_Dirs_Set(0, nullptr);
        std::filesystem::remove_all(dir);
    }

    NtT_Model *m() { return env->model; }
    NtT_Site *top() { return nt_site_id_to_ptr(m(), 0); }
    static NtT_Map_View *view(NtT_Site *s) { return nt_subnet_map_view(s->subnet_data); }
    static int views(NtT_Site *s) { return s->subnet_data->bkg_desc.views->count; }

    /* A site of the fixture with the default icon of its kind. */
    NtT_Site *site(int type, const char *name, int parent = 0, double x = 0, double y = 0,
                   double xs = 10, double ys = 10) {
        NtT_Site *s = net_fixture::add_site(m(), type, name, parent, x, y, xs, ys);
        if (s) nt_default_icon_set(s);
        return s;
    }
    /* A link with the given path points (replacing the fixture's one). */
    NtT_Link *link(int type, const char *name, std::vector<std::pair<double, double>> pts,
                   int parent = 0) {
        NtT_Link *l = net_fixture::add_link(m(), type, name, nullptr, nullptr, parent);
        path_set(l, pts);
        return l;
    }
    /* Gives the link the points pts. */
    static void path_set(NtT_Link *l, const std::vector<std::pair<double, double>> &pts) {
        for (int i = 0; i < l->path->count; i++) Kel_Free_Memory(l->path->items[i]);
        Kel_Ll_Clear(l->path);
        for (auto [x, y] : pts) {
            auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
            c->x = x;
            c->y = y;
            Kel_Ll_Append_Tail(l->path, c);
        }
        nt_link_grid_path_changed(l); /* as every edit of a path tells the hit index */
    }
    /* The canvas pixel of a subnet point in the current subnet. */
    HuxT_Point pixel(double x, double y) {
        HuxT_Point p;
        nt_unit_to_virtual(nt_current_subnet(m())->subnet_data, x, y, &p);
        return p;
    }
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (auto &lines : drv::messages()) out.push_back(drv::message_text(lines));
        return out;
    }
    static std::string last_message() {
        auto all = messages();
        return all.empty() ? "" : all.back();
    }
    static double attr(NtT_Site *s, const char *name) {
        double v = 0;
        obj_attr_get(nullptr, s->attr_obj, name, &v);
        return v;
    }
};

} // namespace place_fixture

#endif /* NT_PLACE_FIXTURE_H */
