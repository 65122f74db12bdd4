/*
** Shared between the editor manager's own source files; not part of what
** the editors or the host see (they use zor.h).
*/
#ifndef ZOR_INTERNAL_H
#define ZOR_INTERNAL_H

#include <string>

#include "zor.h"

/* The toolkit window of an environment: opened with it, selected when it is
** installed, closed with it. */
void zor_window_open(ZorT_Env *env);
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
