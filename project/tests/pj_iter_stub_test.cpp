/*
** The traffic tools' stand-in: a wrapper's manager keeps the traffic file's
** bytes as they are through a save, an attach and a save under another
** name; study periods in result-file terms; run records; a study copy;
** the recorded requests of the dialogs not built yet.
*/
#include "pj_fixture.h"

namespace {

class Traffic : public pjt::Dirs {};

TEST_F(Traffic, AManagerKeepsTheFilesBytesThroughSaveAndAttach) {
    const std::string bytes("{\"traffic\": [1, 2]}\n\0tail", 26);
    put(76, "P-a", bytes);
    PjT_Wyt_Manager_Wrap *w = pj_wyt_wrapper_create();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(pj_wyt_saved_is(w), 1); /* no manager yet */
    WytT_Manager *m = pj_wyt_create(w, "P-a", 0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(pj_wyt_create(w, "other", 0), m); /* one manager a wrapper */
    EXPECT_STREQ(w->file_name, "P-a");
    EXPECT_EQ(w->attached, 1);
    size_t n = 0;
    const char *held = pj_wyt_manager_bytes(m, &n);
    EXPECT_EQ(std::string(held, n), bytes);

    ASSERT_EQ(pj_wyt_save_as(w, "P-copy"), 1);
    EXPECT_EQ(tk::file_text(path(76, "P-copy")), bytes);
    EXPECT_EQ(pj_wyt_detach(w), 1);
    ASSERT_EQ(pj_wyt_attach(w, "P-b"), 1); /* a rename: the manager follows */
    EXPECT_STREQ(w->file_name, "P-b");
    EXPECT_EQ(pj_wyt_save(w), 1); /* nothing changed: nothing written */
    EXPECT_FALSE(exists(76, "P-b"));
    ASSERT_EQ(pj_wyt_manager_bytes_set(m, bytes.data(), bytes.size()), 1);
    EXPECT_EQ(pj_wyt_saved_is(w), 0);
    ASSERT_EQ(pj_wyt_save(w), 1);
    EXPECT_EQ(tk::file_text(path(76, "P-b")), bytes);
    EXPECT_EQ(pj_wyt_saved_is(w), 1);

    pj_wyt_wrapper_name_set(w, "P-c"); /* another name: no longer attached */
    EXPECT_EQ(w->attached, 0);
    pj_wyt_wrapper_active_set(w);
    EXPECT_EQ(PjI_Current_Wrap, w);
    pj_wyt_destroy(w);
    EXPECT_EQ(PjI_Current_Wrap, nullptr);
    pj_wyt_destroy(nullptr);
}

TEST_F(Traffic, LoadingAllDetachesAndAFailedWriteIsAFailure) {
    put(76, "P-a", "t");
    PjT_Wyt_Manager_Wrap *w = pj_wyt_wrapper_create();
    WytT_Manager *m = pj_wyt_create(w, "P-a", 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(w->file_name, nullptr);
    EXPECT_EQ(w->attached, 0);
    ASSERT_EQ(pj_wyt_manager_bytes_set(m, "u", 1), 1);
    EXPECT_EQ(pj_wyt_save(w), -1); /* no base name to write to */
    pj_wyt_wrapper_name_set(w, "P-a");
    KelX_Tfile_Write_Fail_After(0);
    EXPECT_EQ(pj_wyt_save(w), -1);
    EXPECT_EQ(tk::file_text(path(76, "P-a")), "t");
    EXPECT_EQ(pj_wyt_saved_is(w), 0);
    pj_wyt_destroy(w);
    EXPECT_EQ(pj_wyt_create(nullptr, "P-a", 0), nullptr);
}

TEST_F(Traffic, PeriodsInResultFileTerms) {
    struct Case {
        int unit;
        double length;
        int kind;
        double result;
    } cases[] = {{0, 5, 0, 5},    {1, 2, 0, 120},     {2, 1, 0, 3600}, {3, 10, 0, 864000},
                 {4, 2, 0, 1209600}, {5, 12, 1, 12}, {6, 2, 1, 24}};
    for (const Case &c : cases) {
        int kind = -1;
        double result = -1;
        pj_iter_delta_to_ov_delta(c.unit, c.length, &kind, &result);
        EXPECT_EQ(kind, c.kind) << c.unit;
        EXPECT_EQ(result, c.result) << c.unit;
    }
    int kind = 7;
    double result = 7;
    pj_iter_delta_to_ov_delta(7, 1, &kind, &result);
    pj_iter_delta_to_ov_delta(-1, 1, &kind, &result);
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(result, 7);
}

TEST_F(Traffic, RunRecordsStudyCopiesAndRequests) {
    PjT_Project *p = pj_project_create("P");
    PjT_Scenario *sc = pj_scenario_create("busy");
    pj_project_scenario_append(p, sc);
    sc->study.run_count = 3;
    sc->study.time_unit = 4;
    sc->study.interval = 2;
    sc->study.storage_method = 1;
    PjT_Iter_Runstate *rs = pj_iter_runstate_create(sc);
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->run_count, 3);
    EXPECT_STREQ(rs->project_name, "P");
    EXPECT_STREQ(rs->scenario_name, "busy");
    EXPECT_EQ(rs->storage_method, 1);
    EXPECT_EQ(rs->interval_kind, 0);
    EXPECT_EQ(rs->result_interval, 1209600);
    EXPECT_EQ(rs->web_report, 0); /* no sequence open */
    pj_iter_simrun_completed(nullptr, rs, nullptr); /* frees it */

    PjT_Scenario *copy = pj_scenario_create("copy");
    sc->study.growth_type = 2;
    sc->study.rate_or_table.table = static_cast<double *>(Kel_Alloc_Memory(3 * sizeof(double)));
    sc->study.rate_or_table.table[1] = 10;
    pj_iter_duplicate(&sc->study, &copy->study);
    sc->study.rate_or_table.table[1] = 99;
    EXPECT_EQ(copy->study.rate_or_table.table[1], 10);
    EXPECT_EQ(copy->study.run_count, 3);
    pj_scenario_destroy(copy);
    pj_project_destroy(p);

    int before = pj_iter_request_count("report choose");
    Pj_Results_Report_Choose();
    Pj_Report_Creation_Dbox_Create();
    pj_iter_long_term_study_configure();
    EXPECT_EQ(pj_iter_request_count("report choose"), before + 1);
    EXPECT_GE(pj_iter_request_count("report define"), 1);
    EXPECT_GE(pj_iter_request_count("study configure"), 1);
}

} // namespace
