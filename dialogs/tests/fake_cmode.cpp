/*
** The probe editor's capture mode dialog as the dialog tests see it: the
** test program defines pb_cmode_dbox_open, which the statistic dialogs
** call, so it takes the place of the probe editor's at link time.  It
** records the request for the test to answer.
*/
#include "dialogs_fixture.h"

extern "C" void pb_cmode_dbox_open(const char *name, const char *cmode, int point,
                                   ObjT_Attr_Query_State *qstate) {
    dlgtest::cmode_calls().push_back({name ? name : "", cmode ? cmode : "", point, qstate});
}
