/*
** Stand-in for what the object palette part does not build yet: the link
** model description view, which opens nothing.  Replaced by the
** view's source.
*/
#include "nt_int.h"

/* The description view of a palette icon's link model: none yet. */
extern "C" void nt_link_view_op(HuxT_Control *) { KEL_FN("nt_link_view_op"); }

