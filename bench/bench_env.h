/*
** What the network editor benchmarks share: an installed environment over
** the real object table with drawing off and model files in a private
** folder, and nodes placed the way a user's placement makes them.
*/
#ifndef BENCH_ENV_H
#define BENCH_ENV_H

#include <unistd.h>

#include <filesystem>
#include <string>

#include "attr_objtab.h"
#include "hux_driver.h"
#include "nt.h"

namespace bench {

struct Env {
    NtT_Env_State *env = nullptr;
    std::string dir; /* the model folder, removed with the environment */

    /* tag names the folder: /tmp/nme_bench_<tag>_<pid>. */
    explicit Env(const char *tag) {
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        hux::driver::reset();
        KelX_Error_Echo_Set(0);
        dir = (std::filesystem::temp_directory_path() /
               ("nme_bench_" + std::string(tag) + "_" + std::to_string(getpid())))
                  .string();
        std::filesystem::create_directories(dir);
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        env = nt_alloc_env();
        nt_install_env(env);
        nt_env_draw_state_set(env, 0);
        nt_init_env_no_update();
    }
    ~Env() {
        nt_close(env);
        Kel_Tfile_Dirs_Set(0, nullptr);
        std::filesystem::remove_all(dir);
    }
    Env(const Env &) = delete;
    Env &operator=(const Env &) = delete;

    NtT_Model *model() { return env->model; }

    /* Empties the model down to its top subnet, made current. */
    void clear() {
        nt_model_free(model());
        nt_model_init(model());
        nt_model_top_subnet_add(model());
        model()->current_subnet = 0;
    }
};

/* Places n fixed nodes in the current subnet, each with the default name a
** placement gives, on a grid of the given columns from (x0, y0) with the
** steps dx and dy; false when one is refused. */
inline bool nodes_place(int n, int columns, double x0, double y0, double dx, double dy) {
    int row = nt_site_type_id(NtC_Site_Fixed_Node);
    AttrT_Def *defs = obj_attr_def_array_get(row);
    int count = obj_attr_def_count_get(row);
    char name[OBJC_TEXT_SIZE];
    for (int i = 0; i < n; i++) {
        nt_site_new_name(NtC_Site_Fixed_Node, name);
        double x = x0 + (i % columns) * dx, y = y0 + (i / columns) * dy;
        NtT_Site *site = nullptr;
        if (nt_site_locate_core(NtC_Site_Fixed_Node, defs, count, nullptr, "fixed", nullptr,
                                nullptr, name, x, y, 0, 0, &site) != 1)
            return false;
    }
    return true;
}

/* Pastes the network clipboard into the subnet shown (its data snd) by
** dragging the outline so that its corner lands on (x, y); the message of
** the paste is the toolkit's last. */
inline void paste_at(NtT_Subnet_Data *snd, double x, double y) {
    nt_obj_paste();
    HuxT_Point from, to;
    nt_unit_to_virtual(snd, NtI_Ref_Coord[0], NtI_Ref_Coord[1], &from);
    nt_unit_to_virtual(snd, x, y, &to);
    hux::driver::press(0, 0);
    hux::driver::drag(to.x - from.x, to.y - from.y);
}

} // namespace bench

#endif /* BENCH_ENV_H */
