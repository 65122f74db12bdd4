/*
** The stand-in of the dialogs not built yet (the service level agreement
** dialog) records each request.
*/
#include "pj_fixture.h"

namespace {

TEST(PjIterStub, TheDialogsNotBuiltYetRecordTheirRequests) {
    int before = pj_iter_request_count("sla define");
    Pj_Sla_Define();
    EXPECT_EQ(pj_iter_request_count("sla define"), before + 1);
    EXPECT_EQ(pj_iter_request_count("none"), 0);
}

} // namespace
