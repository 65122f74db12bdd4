/*
** A stand-in probe editor library for the tests: it exports the
** capture-mode dialog by its name and answers every request at once with
** "from probe", so a test can load it and see the statistic dialogs find it
** in the process.
*/
#include "obj.h"

static int fake_probe_call_count = 0;

extern "C" void pb_cmode_dbox_open(const char *, const char *, int, ObjT_Attr_Query_State *qstate) {
    fake_probe_call_count++;
    qstate->completion(qstate, "from probe", 0);
}

extern "C" int fake_probe_calls(void) { return fake_probe_call_count; }
