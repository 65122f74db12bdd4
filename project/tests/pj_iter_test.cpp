/*
** Traffic growth study runs: study periods in result-file terms, each
** run's traffic level by growth type, the run record, a study's copy, and
** the completion that collates the runs' results (keeping or removing
** them by the storage method, keeping them when the collation fails) and
** asks for the web report.
*/
#include "pj_fixture.h"
#include "plon.h"

namespace {

// Runs a study's completion against small result files and checks what it writes, keeps and
// reports. Every test starts with project "P" holding scenario "busy", whose three runs one month
// apart give files such as P-busy-0mo. A test adjusts sc->study and puts result files in place
// first, because complete() builds the run record from the study as it stands at that moment. The
// outcome is then read from the files, the progress text and the web report requests.
class Iter : public pjt::Dirs {
protected:
    PjT_Project *p = nullptr;
    PjT_Scenario *sc = nullptr;
    void SetUp() override {
        Dirs::SetUp();
        p = pj_project_create("P");
        sc = pj_scenario_create("busy");
        // The append ties the scenario to its project: the run record takes "P" from it, and
        // TearDown destroys only the project.
        ASSERT_EQ(pj_project_scenario_append(p, sc), 1);
        sc->study.run_count = 3;
        sc->study.time_unit = 5; /* months */
        sc->study.interval = 1;
        PlonX_Requests_Clear();
    }
    void TearDown() override {
        pj_project_destroy(p);
        Dirs::TearDown();
    }
    /* A results file of one statistic. */
    void results(const std::string &name) {
        // Builds the tree na / Load under the root, so the statistic's path is na.Load, which the
        // collation test finds again with the run's name in front. A failed ASSERT here leaves
        // only this helper, and the test goes on.
        OvT_Writer *w = Ov_Writer_Create(nullptr, nullptr);
        int n = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "na", nullptr);
        int s = Ov_Writer_Element_Add(w, n, OvC_Elem_Statistic, "Load", nullptr);
        VeT_Vector *v = Ve_Create();
        ASSERT_EQ(Ve_Alloc_Entries(v, 1), 1);
        v->start = 0;
        v->step = 1;
        v->ordinates[0] = 4.5;
        ASSERT_EQ(Ov_Writer_Vector_Set(w, s, v), 1);
        Ve_Destroy(v);
        ASSERT_EQ(Ov_Writer_Write(w, name.c_str()), 1);
        Ov_Writer_Destroy(w);
    }
    /* Completes a run record of the scenario with the status given (or
    ** none at all). */
    void complete(int status, int web = 0) { complete_with(&status, web); }
    // A null status stands for a run that gave none. Nothing here frees the record after the
    // completion; RunRecordAndStudyCopy, which never completes its record, frees it itself.
    void complete_with(int *status, int web) {
        PjT_Iter_Runstate *rs = pj_iter_runstate_create(sc);
        ASSERT_NE(rs, nullptr);
        // Set by hand because a record made without a simulation set has web_report 0.
        rs->web_report = web;
        pj_iter_simrun_completed(nullptr, rs, status);
    }
    std::string progress() {
        char *t = ex_exec_progress_text();
        // The text is the caller's to free, and a null one counts as empty.
        std::string s = t ? t : "";
        Kel_Free_Memory(t);
        return s;
    }
};

TEST_F(Iter, PeriodsInResultFileTerms) {
    // Kind 0 results are the length times 1, 60, 3600, 86400 or 604800 for units 0 to 4, so 10 of
    // unit 3 give 864000. Kind 1 results count months: times 1 for unit 5, times 12 for unit 6.
    struct Case {
        int unit;
        double length;
        int kind;
        double result;
    } cases[] = {{0, 5, 0, 5},       {1, 2, 0, 120},  {2, 1, 0, 3600}, {3, 10, 0, 864000},
                 {4, 2, 0, 1209600}, {5, 12, 1, 12}, {6, 2, 1, 24},   {5, 1, 1, 1}};
    for (const Case &c : cases) {
        int kind = -1;
        double result = -1;
        pj_iter_delta_to_ov_delta(c.unit, c.length, &kind, &result);
        EXPECT_EQ(kind, c.kind) << c.unit;
        EXPECT_EQ(result, c.result) << c.unit;
    }
    // Units outside 0 to 6 must leave both outputs alone, so the 7s have to survive both calls.
    int kind = 7;
    double result = 7;
    pj_iter_delta_to_ov_delta(7, 1, &kind, &result);
    pj_iter_delta_to_ov_delta(-1, 1, &kind, &result);
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(result, 7);
}

TEST_F(Iter, EachRunsLevelByGrowthType) {
    double table[] = {5, 10};
    struct Case {
        int growth;
        // From 100, growth 0 adds 10 a run (110, 120) and growth 1 multiplies by 1.1 (110, 121).
        // Growth 2 adds the table entry itself (105, 115), while growth 3 takes it as a percentage
        // (105, then 105 * 1.1 = 115.5). The table types already change run 0.
        std::vector<double> factors;
    } cases[] = {
        {0, {1, 1.1, 1.2}},
        {1, {1, 1.1, 1.21}},
        {2, {1.05, 1.15}},
        {3, {1.05, 1.155}},
    };
    for (const Case &c : cases) {
        PjT_Traf_Trend s{};
        s.growth_type = c.growth;
        s.run_count = (int)c.factors.size();
        if (c.growth < 2) s.rate_or_table.rate = 10;
        else s.rate_or_table.table = table;
        double level = 100;
        for (int i = 0; i < s.run_count; i++) {
            // Each call is given the level the previous run ended with, so the growth builds up
            // through this variable.
            level = pj_iter_level_next(&s, i, level);
            EXPECT_NEAR(level / 100, c.factors[(size_t)i], 1e-12) << c.growth << " run " << i;
        }
    }
    /* A table is read only within the runs; an unknown growth type keeps
    ** the level. */
    struct Edge {
        int growth, run;
        double level;
    } edges[] = {{2, 1, 110}, {2, 2, 100}, {3, 1, 110}, {3, 2, 100}, {4, 0, 100}, {4, 1, 100}};
    for (const Edge &e : edges) {
        PjT_Traf_Trend s{};
        s.growth_type = e.growth;
        s.run_count = 2;
        s.rate_or_table.table = table;
        EXPECT_DOUBLE_EQ(pj_iter_level_next(&s, e.run, 100), e.level)
            << e.growth << " run " << e.run;
    }
}

TEST_F(Iter, RunRecordAndStudyCopy) {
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
    // Two periods of unit 4: 2 * 604800.
    EXPECT_EQ(rs->result_interval, 1209600);
    EXPECT_EQ(rs->web_report, 0); /* no simulation set */
    Kel_Free_Memory(rs);
    EXPECT_EQ(pj_iter_runstate_create(nullptr), nullptr);

    PjT_Scenario *copy = pj_scenario_create("copy");
    sc->study.growth_type = 2;
    sc->study.rate_or_table.table = static_cast<double *>(Kel_Alloc_Memory(3 * sizeof(double)));
    sc->study.rate_or_table.table[1] = 10;
    pj_iter_duplicate(&sc->study, &copy->study);
    // Changing the original after the copy shows that the copy has a table of its own and does not
    // share the pointer.
    sc->study.rate_or_table.table[1] = 99;
    EXPECT_EQ(copy->study.rate_or_table.table[1], 10);
    EXPECT_EQ(copy->study.run_count, 3);
    pj_scenario_destroy(copy);
}

TEST_F(Iter, CompletionCollatesTheRunsThatExistAndKeepsOrRemovesThem) {
    // Storage method 0 keeps the run files and 1 removes them. The second pass writes the run
    // files afresh and collates into the same P-busy.
    for (int storage : {0, 1}) {
        sc->study.storage_method = storage;
        results("P-busy-0mo");
        results("P-busy-1mo"); /* the last run's file is missing */
        // The progress text may already hold the message, so occurrences are compared before and
        // after.
        std::string before = progress();
        complete(1);
        EXPECT_EQ(pjt::occurrences(progress(), "message: Generating summary results."),
                  pjt::occurrences(before, "message: Generating summary results.") + 1);
        OvT_File *f = Ov_File_Open("P-busy");
        ASSERT_NE(f, nullptr) << storage;
        EXPECT_EQ(Ov_File_Trend_Collated_Get(f), 1);
        EXPECT_EQ(Ov_File_Trend_Time_Units_Get(f), 1);
        EXPECT_EQ(Ov_File_Trend_Time_Delta_Get(f), 1);
        OvT_Element *root = Ov_File_Root_Element_Get(f);
        // A missing run is skipped, not treated as a failure: two children for three runs, each
        // named by its file's suffix.
        ASSERT_EQ(Ov_File_Element_Child_Count_Get(root), 2);
        EXPECT_STREQ(Ov_File_Element_Name_Get(Ov_File_Element_Child_Get_At(root, 0)), "0mo");
        EXPECT_STREQ(Ov_File_Element_Name_Get(Ov_File_Element_Child_Get_At(root, 1)), "1mo");
        VeT_Vector *v = Ve_Create();
        EXPECT_EQ(Ov_File_Vector_Build(f, "1mo.na.Load", v), 1);
        EXPECT_EQ(v->length, 1);
        Ve_Destroy(v);
        Ov_File_Close(f);
        EXPECT_EQ(exists(29, "P-busy-0mo"), storage == 0) << storage;
        EXPECT_EQ(exists(29, "P-busy-1mo"), storage == 0) << storage;
    }
}

TEST_F(Iter, AFailedCollationKeepsTheRunFilesAndSaysSo) {
    sc->study.storage_method = 1;
    results("P-busy-0mo");
    // Unlike a missing file, one that exists but cannot be read makes the whole collation fail.
    // Method 1 would otherwise have removed both files.
    put(29, "P-busy-2mo", "not a results file");
    std::string before = progress();
    complete(1);
    EXPECT_EQ(pjt::occurrences(progress(), "message: Summary results not generated."),
              pjt::occurrences(before, "message: Summary results not generated.") + 1);
    EXPECT_TRUE(exists(29, "P-busy-0mo"));
    EXPECT_TRUE(exists(29, "P-busy-2mo"));
    EXPECT_FALSE(exists(29, "P-busy"));
}

TEST_F(Iter, NoRunFilesOrOneRunWriteNoSummaryAndTheWebReportFollowsTheStatus) {
    complete(1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0],
              "Unable to locate expected results from simulation runs. | Summary results not "
              "generated.");
    // A single run's results carry no period suffix and already have the name a summary would get.
    sc->study.run_count = 1;
    results("P-busy");
    // Drops the message checked above, so that the empty check at the end covers the one-run
    // completions alone.
    hux::driver::reset();
    struct Case {
        int web, status;
        bool no_status; /* the run gave no status at all */
        bool report;
    } cases[] = {
        {0, 1, false, false}, {1, 0, false, false}, {1, 1, false, true}, {1, 1, true, false}};
    for (const Case &c : cases) {
        PlonX_Requests_Clear();
        // The counters run on across completions, so only their growth is checked: index 0 grows
        // each time, index 1 only with a nonzero status.
        const int all = pj_iter_completed_count(0), ok = pj_iter_completed_count(1);
        int status = c.status;
        complete_with(c.no_status ? nullptr : &status, c.web);
        EXPECT_EQ(std::string(PlonX_Requests()).find("generate P busy") != std::string::npos,
                  c.report)
            << c.web << c.status << c.no_status << ": " << PlonX_Requests();
        EXPECT_EQ(pj_iter_completed_count(0), all + 1);
        EXPECT_EQ(pj_iter_completed_count(1), ok + (c.status && !c.no_status ? 1 : 0))
            << c.web << c.status << c.no_status;
    }
    EXPECT_TRUE(messages().empty()); /* one run: no summary, no message */
    EXPECT_TRUE(exists(29, "P-busy"));
}

} // namespace
