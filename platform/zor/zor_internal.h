/*
** Shared between the editor manager's own source files; not part of what
** the editors or the host see (they use zor.h).
*/
#ifndef ZOR_INTERNAL_H
#define ZOR_INTERNAL_H

#include <string>
#include <vector>

#include "zor.h"

/* The canvas events an editor kind binds to its windows, in the order of
** the kind's table; each has one shape (see zor.h). */
enum Zor_Canvas_Event {
    ZorC_Canvas_Press,
    ZorC_Canvas_Double_Click,
    ZorC_Canvas_Middle_Click,
    ZorC_Canvas_Right_Click,
    ZorC_Canvas_Redraw,
    ZorC_Canvas_Tooltip,
    ZorC_Canvas_Event_Count
};
/* The event's name in the kind's table ("press", ...), and back (-1). */
const char *zor_canvas_event_name(int event);
int zor_canvas_event_find(const std::string &name);

/* The functions an environment's window calls for the canvas events, found
** by name when the environment opens; null for an event the kind leaves
** alone. */
struct Zor_Canvas_Entries {
    void *fn[ZorC_Canvas_Event_Count] = {};
    int middle_shape = 0; /* Zor_Middle_Shape of the middle click's function */
    bool redraw_void = false; /* the redraw is a void f(void), not an int f(void) */
};
/* The shapes of a middle click's function: the network editor's (and a
** kind a script registers) takes the environment's record; the packet
** format editor's is a void f(void), the external system editor's an
** int f(void) whose answer nothing reads. */
enum Zor_Middle_Shape { ZorC_Middle_Takes_State, ZorC_Middle_Void, ZorC_Middle_Int };

/* The toolkit window of an environment: opened with it (and bound to the
** canvas entries), selected when it is installed, closed with it. */
void zor_window_open(ZorT_Env *env, const Zor_Canvas_Entries &entries,
                     const std::vector<std::string> &menu_bar);
/* The name of an environment's window, "<type name> <id>", which is also
** the name its verification elements are registered under. */
std::string zor_window_name(const ZorT_Env *env);
void zor_window_activate(ZorT_Env *env);
void zor_window_forget(ZorT_Env *env);
/* The model the environment shows: its window's file name, or the name it
** was opened on while the editor has set none. */
std::string zor_window_model_name(ZorT_Env *env);

/* Keeps text as the last failure (ZorX_Last_Error); returns -1. */
int zor_fail(const std::string &text);

/* Drops the quit questions still waiting for an answer. */
void zor_quit_reset();

/* Puts every preference back to its default. */
void zor_prefs_reset();

#endif /* ZOR_INTERNAL_H */
