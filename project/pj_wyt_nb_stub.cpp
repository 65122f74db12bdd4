/*
** Stands in for the traffic browser's side of the traffic panel and the
** scaling dialog until the browser is built: no browser dialog, no selected
** source, no rows, nothing to update.  A panel opened through it finds no
** source and does not open; the tests give the panel procedures of their
** own.
*/
#include "pj_wyt_panel.h"

namespace {

HuxT_Dbox *no_dialog(PjT_Nb_Dbox_State *) { return nullptr; }
NtT_Site *no_source(PjT_Nb_Dbox_State *) { return nullptr; }
NtT_Site *no_dest(PjT_Nb_Dest_State *) { return nullptr; }
void nothing_saved(PjT_Nb_Dbox_State *, int, int) {}
void no_check(NtT_Site *, NtT_Site *) {}

const PjT_Wyt_Nb_Procs stub_procs = {no_dialog, no_source, no_dest, nothing_saved, no_check};

} // namespace

const PjT_Wyt_Nb_Procs *PjI_Wyt_Nb_Procs = &stub_procs;
