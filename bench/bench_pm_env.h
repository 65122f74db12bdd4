/*
** What the parameter model editor benchmarks share: an editor of one kind
** over the toolkit's driver, with error prints not echoed and a folder of
** its own as the only model directory.
*/
#ifndef BENCH_PM_ENV_H
#define BENCH_PM_ENV_H

#include "hux_driver.h"
#include "kel.h"
#include "nme_testkit.h"
#include "pm_int.h"

namespace bench {

/* The editor's environment, allocated and installed, with the kind's
** initialisation entry run (pm_mod_init_env, pm_icf_init_env, ...).  Its
** end releases the model's file lock (so that the next editor may write a
** file of the same name), closes the editor and gives the model
** directories back. */
struct Pm_Editor {
    tk::Temp_Dir dir;
    PmT_Env_State *env = nullptr;
    Pm_Editor(const char *tag, int (*init_env)(void)) : dir{tag} {
        hux::driver::reset();
        KelX_Error_Echo_Set(0);
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        env = pm_alloc_env();
        pm_install_env(env);
        init_env();
    }
    ~Pm_Editor() {
        pm_model_unlock(env);
        pm_close(env);
        hux::driver::reset();
        Kel_Tfile_Dirs_Set(0, nullptr);
    }
    Pm_Editor(const Pm_Editor &) = delete;
    Pm_Editor &operator=(const Pm_Editor &) = delete;
    PmT_Model *m() { return env->model; }
};

} // namespace bench

#endif /* BENCH_PM_ENV_H */
