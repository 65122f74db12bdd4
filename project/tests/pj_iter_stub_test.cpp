/*
** The stand-in of the dialogs not built yet (the traffic growth dialog and
** the service level agreement dialog) records each request.
*/
#include "pj_fixture.h"

namespace {

TEST(PjIterStub, TheDialogsNotBuiltYetRecordTheirRequests) {
    int before = pj_iter_request_count("sla define");
    Pj_Sla_Define();
    pj_iter_long_term_study_configure();
    EXPECT_EQ(pj_iter_request_count("sla define"), before + 1);
    EXPECT_GE(pj_iter_request_count("study configure"), 1);
    EXPECT_EQ(pj_iter_request_count("none"), 0);
}

} // namespace
