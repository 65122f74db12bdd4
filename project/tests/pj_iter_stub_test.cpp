/*
** The stand-in of the dialogs not built yet (the traffic growth dialog and
** the report dialogs) records each request.
*/
#include "pj_fixture.h"

namespace {

TEST(PjIterStub, TheDialogsNotBuiltYetRecordTheirRequests) {
    int before = pj_iter_request_count("report choose");
    Pj_Results_Report_Choose();
    Pj_Report_Creation_Dbox_Create();
    pj_iter_long_term_study_configure();
    EXPECT_EQ(pj_iter_request_count("report choose"), before + 1);
    EXPECT_GE(pj_iter_request_count("report define"), 1);
    EXPECT_GE(pj_iter_request_count("study configure"), 1);
    EXPECT_EQ(pj_iter_request_count("none"), 0);
}

} // namespace
