/*
** Link-time stand-in of the probe editor library for the statistic
** dialogs: it carries the probe editor's soname and defines what quevo
** calls of it, so that quevo can be linked before the probe editor (which
** links quevo through the node editor).  It is never loaded: at run time
** the loader finds the real libjostu.so beside libquevo.so.
*/
#include "pb.h"

extern "C" void pb_cmode_dbox_open(const char *, const char *, int, ObjT_Attr_Query_State *) {}
