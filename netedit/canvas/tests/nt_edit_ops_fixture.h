/*
** Test fixture of canvas clicks, moves and the clipboard: the placing
** fixture's installed environment with the canvas procedures bound as the
** host binds them, links between given sites along given points, and an
** empty network clipboard at the start of each test.
*/
#ifndef NT_EDIT_OPS_FIXTURE_H
#define NT_EDIT_OPS_FIXTURE_H

#include "nt_place_fixture.h"

namespace edit_ops {

namespace drv = hux::driver;

struct Ops : place_fixture::Canvas {
    void SetUp() override {
        place_fixture::Canvas::SetUp();
        int w = Hux_Window_Current();
        Hux_Window_Proc_Set(w, HUXC_WIN_LEFT_PRESS, nt_obj_select);
        Hux_Window_Proc_Set(w, HUXC_WIN_DOUBLE_CLICK, nt_dbl_left);
        Hux_Window_Proc_Set(w, HUXC_WIN_MIDDLE_CLICK, reinterpret_cast<void (*)(void)>(nt_middle_click));
        Kel_Pref_Bool_Set("NtE_Readonly", 0);
        nt_objbase_free(nt_clipboard_get(), 0, nullptr);
        NtI_Clipboard_Time = Annot_Clipboard_Get_Global()->time;
    }

    /* A link of the kind from a to b (a tap: a its node, bus its bus)
    ** along the points. */
    NtT_Link *plink(int type, const char *name, NtT_Site *a, NtT_Site *b,
                    std::vector<std::pair<double, double>> pts, int parent = 0,
                    NtT_Link *bus = nullptr) {
        NtT_Link *l = net_fixture::add_link(m(), type, name, a, b, parent, bus);
        for (int i = 0; i < l->path->count; i++) Kel_Free_Memory(l->path->items[i]);
        Kel_Ll_Clear(l->path);
        for (auto [x, y] : pts) {
            auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
            c->x = x;
            c->y = y;
            Kel_Ll_Append_Tail(l->path, c);
        }
        nt_link_grid_path_changed(l); /* as every edit of a path tells the hit index */
        return l;
    }
    void press_at(double x, double y, int mods = 0) {
        HuxT_Point p = pixel(x, y);
        drv::press(p.x, p.y, mods);
    }
    void click_at(double x, double y, int mods = 0) {
        HuxT_Point p = pixel(x, y);
        drv::click(p.x, p.y, mods);
    }
    static double pos(NtT_Site *s, const char *axis) { return attr(s, axis); }
    static std::vector<std::pair<double, double>> points(NtT_Link *l) {
        std::vector<std::pair<double, double>> out;
        for (int i = 0; i < l->path->count; i++) {
            auto *c = static_cast<NtT_Coord *>(l->path->items[i]);
            out.push_back({c->x, c->y});
        }
        return out;
    }
    /* Names of the sites (or links) of a subnet, in list order. */
    std::vector<std::string> site_names(int parent = 0) {
        std::vector<std::string> out;
        for (int i = 1; i < m()->site_list->count; i++) {
            auto *s = static_cast<NtT_Site *>(m()->site_list->items[i]);
            if (s->parent_id == parent) out.push_back(net_fixture::name_of(s->attr_obj));
        }
        return out;
    }
    std::vector<std::string> link_names(int parent = 0) {
        std::vector<std::string> out;
        for (int i = 0; i < m()->link_list->count; i++) {
            auto *l = static_cast<NtT_Link *>(m()->link_list->items[i]);
            if (l->parent_id == parent) out.push_back(net_fixture::name_of(l->attr_obj));
        }
        return out;
    }
    int selected_count() { return nt_objbase_selected_count(m()); }
};

} // namespace edit_ops

#endif /* NT_EDIT_OPS_FIXTURE_H */
