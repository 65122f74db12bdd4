/*
** Stand-in for what the object palette part does not build yet: the node
** and link model description views, which open nothing.  Replaced by the
** views' sources.
*/
#include "nt_int.h"

/* The description views of a palette icon's node or link model: none yet. */
extern "C" void nt_node_view_op(HuxT_Control *) { KEL_FN("nt_node_view_op"); }
extern "C" void nt_link_view_op(HuxT_Control *) { KEL_FN("nt_link_view_op"); }
extern "C" void nt_node_view(const char *) { KEL_FN("nt_node_view"); }
