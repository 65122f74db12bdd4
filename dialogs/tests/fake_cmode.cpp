/*
** The probe editor's capture mode dialog as the dialog tests see it: the
** test program registers its own, as the probe editor does when it is
** loaded.  It records the request for the test to answer.
*/
#include "dialogs_fixture.h"

namespace {

void fake_cmode_open(const char *name, const char *cmode, int point,
                     ObjT_Attr_Query_State *qstate) {
    dlgtest::cmode_calls().push_back({name ? name : "", cmode ? cmode : "", point, qstate});
}

[[maybe_unused]] const bool kRegistered = (Stat_Cmode_Dbox_Open_Set(fake_cmode_open), true);

} // namespace
