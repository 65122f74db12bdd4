/*
** This is the implementation of the toolkit windows of the editor
** environments: one window per environment, named "<type name> <id>".
*/
#include "hux.h"
#include "zor_internal.h"

#include <map>

namespace {

/* Environment id to its window id. */
std::map<int, int> &windows() {
    static std::map<int, int> list;
    return list;
}

int window_of(const ZorT_Env *env) {
    auto it = windows().find(env->id);
    return it == windows().end() ? -1 : it->second;
}

} /* namespace */

void zor_window_open(ZorT_Env *env) {
    std::string name = std::string(env->type_name) + " " + std::to_string(env->id);
    int id = Hux_Window_Open(name.c_str());
    /* Without a window of its own the editor draws on the canvas window; the
    ** environment is still usable, so this is not an error for the caller. */
    if (id < 0) {
        Kel_Error_Print(1, "zor", "cannot open a window for", name.c_str(), nullptr);
        return;
    }
    windows()[env->id] = id;
}

void zor_window_activate(ZorT_Env *env) {
    int id = window_of(env);
    if (id >= 0) Hux_Window_Select(id);
}

void zor_window_forget(ZorT_Env *env) {
    int id = window_of(env);
    if (id < 0) return;
    Hux_Window_Close(id);
    windows().erase(env->id);
}

std::string zor_window_model_name(ZorT_Env *env) {
    int id = window_of(env);
    if (id < 0) return env->model_name;
    int current = Hux_Window_Current();
    if (Hux_Window_Select(id) != 1) return env->model_name; /* closed by the toolkit */
    const char *file = Hux_Tool_Filename_Get();
    std::string name = file && *file ? file : env->model_name;
    Hux_Window_Select(current);
    return name;
}

extern "C" int ZorX_Env_Window(ZorT_Env *env) { return env ? window_of(env) : -1; }

extern "C" const char *ZorX_Env_Model_Name(ZorT_Env *env) {
    static std::string shown; /* valid until the next call */
    shown = env ? zor_window_model_name(env) : "";
    return shown.c_str();
}
