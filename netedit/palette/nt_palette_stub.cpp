/*
** Stand-in for what the object palette part does not build yet: the
** palette's configure dialog (adding a model to the list being configured)
** and the node and link model description views.  The configure-mode add
** refuses, as no configure dialog is ever open; the views open nothing.
** Replaced by the configure dialog's and the views' sources.
*/
#include "nt_int.h"

/* Adds a model to the palette's custom model list while its configure
** dialog is open; no such dialog exists yet, so it answers -1 with no
** message. */
extern "C" int nt_browser_configure_add(HuxT_Dbox *, const char *, int) {
    KEL_FN("nt_browser_configure_add");
    return -1;
}

/* The description views of a palette icon's node or link model: none yet. */
extern "C" void nt_node_view_op(HuxT_Control *) { KEL_FN("nt_node_view_op"); }
extern "C" void nt_link_view_op(HuxT_Control *) { KEL_FN("nt_link_view_op"); }
extern "C" void nt_node_view(const char *) { KEL_FN("nt_node_view"); }
