/*
** This is the implementation of the toolkit windows of the editor
** environments: one window per environment, named "<type name> <id>", and
** the binding of the canvas events of that window to the editor's entries.
*/
#include "hux.h"
#include "zor_internal.h"

#include <cstring>
#include <map>

namespace {

/* ------------------------------------------------------------------------
** Windows of the environments
*/

/* Environment id to its window id. */
std::map<int, int> &windows() {
    static std::map<int, int> list;
    return list;
}

int window_of(const ZorT_Env *env) {
    auto it = windows().find(env->id);
    return it == windows().end() ? -1 : it->second;
}

/* ------------------------------------------------------------------------
** Canvas events.  The window's procedures are the host's own small
** procedures below: each finds the environment of the window the event
** happened in, makes it current (a click into a window activates it) and
** calls the editor's entry with the entry's own shape.
*/

const char *const kEventNames[ZorC_Canvas_Event_Count] = {
    "press", "double_click", "middle_click", "right_click", "redraw", "tooltip"};

/* The toolkit's window procedure slot of each event. */
const int kEventSlots[ZorC_Canvas_Event_Count] = {HUXC_WIN_LEFT_PRESS,   HUXC_WIN_DOUBLE_CLICK,
                                                  HUXC_WIN_MIDDLE_CLICK, HUXC_WIN_RIGHT_CLICK,
                                                  HUXC_WIN_REDRAW,       HUXC_WIN_TOOLTIP};

struct Bound_Window {
    int env_id; /* looked up again at each event */
    Zor_Canvas_Entries entries;
};

/* Window id to the environment it shows and its entries. */
std::map<int, Bound_Window> &bound() {
    static std::map<int, Bound_Window> list;
    return list;
}

/* The entry of the event in the current window, with its environment
** installed; null when the window binds nothing for it. */
void *event_entry(int event, ZorT_Env **env_out) {
    int window = Hux_Window_Current();
    auto it = bound().find(window);
    if (it == bound().end() || !it->second.entries.fn[event]) return nullptr;
    /* A window the toolkit closed behind the manager's back may come back
    ** under the same id for someone else: then it binds nothing here. */
    ZorT_Env *env = ZorX_Env_By_Id(it->second.env_id);
    if (!env || window_of(env) != window) return nullptr;
    if (Zor_Current_Env_Ptr() != env) Zor_Install_Environment(env);
    if (env_out) *env_out = env;
    return it->second.entries.fn[event];
}

template <int Event> void void_event() {
    if (void *fn = event_entry(Event, nullptr)) reinterpret_cast<void (*)(void)>(fn)();
}

/* Redraw and tooltip entries answer an int that the toolkit does not read. */
template <int Event> void int_event() {
    if (void *fn = event_entry(Event, nullptr)) reinterpret_cast<int (*)(void)>(fn)();
}

/* A redraw is called in its own function's type: most answer an int
** that the toolkit does not read, the filter editor's nothing. */
void redraw_event() {
    auto it = bound().find(Hux_Window_Current());
    bool void_fn = it != bound().end() && it->second.entries.redraw_void;
    void *fn = event_entry(ZorC_Canvas_Redraw, nullptr);
    if (!fn) return;
    if (void_fn) reinterpret_cast<void (*)(void)>(fn)();
    else reinterpret_cast<int (*)(void)>(fn)();
}

/* The middle click hands the editor its environment record, or nothing
** to an editor whose middle click takes nothing. */
void middle_click_event(void *) {
    auto it = bound().find(Hux_Window_Current());
    int shape = it == bound().end() ? ZorC_Middle_Takes_State : it->second.entries.middle_shape;
    ZorT_Env *env = nullptr;
    void *fn = event_entry(ZorC_Canvas_Middle_Click, &env);
    if (!fn) return;
    switch (shape) {
    case ZorC_Middle_Void: reinterpret_cast<void (*)(void)>(fn)(); break;
    case ZorC_Middle_Int: reinterpret_cast<int (*)(void)>(fn)(); break;
    default: reinterpret_cast<void (*)(void *)>(fn)(env->state); break;
    }
}

/* The procedures in the toolkit's slot form; the middle click's slot holds
** a data procedure (HUXC_WIN_MIDDLE_CLICK), stored as the slot's type. */
HuxT_Proc event_proc(int event) {
    switch (event) {
    case ZorC_Canvas_Press: return void_event<ZorC_Canvas_Press>;
    case ZorC_Canvas_Double_Click: return void_event<ZorC_Canvas_Double_Click>;
    case ZorC_Canvas_Middle_Click: return reinterpret_cast<HuxT_Proc>(middle_click_event);
    case ZorC_Canvas_Right_Click: return void_event<ZorC_Canvas_Right_Click>;
    case ZorC_Canvas_Redraw: return redraw_event;
    case ZorC_Canvas_Tooltip: return int_event<ZorC_Canvas_Tooltip>;
    default: return nullptr;
    }
}

} /* namespace */

const char *zor_canvas_event_name(int event) {
    return event >= 0 && event < ZorC_Canvas_Event_Count ? kEventNames[event] : nullptr;
}

int zor_canvas_event_find(const std::string &name) {
    for (int e = 0; e < ZorC_Canvas_Event_Count; e++)
        if (name == kEventNames[e]) return e;
    return -1;
}

std::string zor_window_name(const ZorT_Env *env) {
    return std::string(env->type_name) + " " + std::to_string(env->id);
}

void zor_window_open(ZorT_Env *env, const Zor_Canvas_Entries &entries,
                     const std::vector<std::string> &menu_bar) {
    std::string name = zor_window_name(env);
    int id = Hux_Window_Open(name.c_str());
    /* Without a window of its own the editor draws on the canvas window; the
    ** environment is still usable, so this is not an error for the caller. */
    if (id < 0) {
        Kel_Error_Print(1, "zor", "cannot open a window for", name.c_str(), nullptr);
        return;
    }
    windows()[env->id] = id;
    Hux_Window_Tool_Set(id, env->type_name);
    bound()[id] = {env->id, entries};
    for (int e = 0; e < ZorC_Canvas_Event_Count; e++)
        if (entries.fn[e]) Hux_Window_Proc_Set(id, kEventSlots[e], event_proc(e));
    if (menu_bar.empty()) return;
    int current = Hux_Window_Current();
    Hux_Window_Select(id);
    HuxT_Mb *bar = Hux_Mb_Active_Bar_Get();
    for (const std::string &title : menu_bar) Hux_Mb_Bar_Header_Add(bar, title.c_str());
    Hux_Window_Select(current);
}

void zor_window_activate(ZorT_Env *env) {
    int id = window_of(env);
    if (id >= 0) Hux_Window_Select(id);
}

void zor_window_forget(ZorT_Env *env) {
    int id = window_of(env);
    if (id < 0) return;
    bound().erase(id);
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

extern "C" const char *ZorX_Env_Window_Name(ZorT_Env *env) {
    static std::string name; /* valid until the next call */
    name = env ? zor_window_name(env) : "";
    return name.c_str();
}

extern "C" const char *ZorX_Env_Model_Name(ZorT_Env *env) {
    static std::string shown; /* valid until the next call */
    shown = env ? zor_window_model_name(env) : "";
    return shown.c_str();
}

/* ------------------------------------------------------------------------
** The tool's sensitive areas
*/
extern "C" int ZOR_Tool_Area_Find(int (*filter)(HuxT_Sensarea *area, void *state), void *state) {
    KEL_FN("ZOR_Tool_Area_Find");
    if (!filter) return 0;
    HuxT_Sensarea work = {};
    work.box = {0, 0, 10000 + Hux_Tool_Width(), 10000 + Hux_Tool_Height()};
    return filter(&work, state) == 1 ? 1 : 0;
}
