/*
** A scenario's runs added to an execution sequence: one copy for an
** ordinary run, one per growth run with its period file, traffic level and
** logging, and the probe files cleared when nothing is collected.
*/
#include "pj_window_fixture.h"

#include <string>
#include <vector>

namespace {

// Adds scenario a to an execution sequence and reads the copies back: their number, names,
// positions, files and attributes. The growth study held in the scenario decides the number, from
// none to one per run. The sequence is the fixture's own, made once the project is open and
// destroyed before the window is taken down.
class PjRun : public pjt::Window {
protected:
    ExT_Model *seq = nullptr;
    void SetUp() override {
        Window::SetUp();
        project_open({"a"});
        seq = ex_model_create("P-a");
    }
    void TearDown() override {
        ex_model_destroy(seq);
        Window::TearDown();
    }
    std::string text(ExT_Simset *set, const char *name) {
        ObjT_Attr *attr = nullptr;
        // Starts empty, so a missing attribute reads the same as an empty one.
        char buf[OBJC_TEXT_SIZE] = "";
        if (obj_attr_obtain_by_name(set->object, name, &attr) == 1)
            obj_attr_value_get(nullptr, attr, buf);
        return buf;
    }
    ExT_Simset *run(int i) { return static_cast<ExT_Simset *>(Kel_Ll_Position_N(seq->simsets, i)); }
    std::string factor(ExT_Simset *set) {
        // Names and values are parallel lists: the line found in one is the line read in the
        // other.
        int at = Kel_Textlist_Line_Find(set->simattr_names, "Traffic Scaling Factor");
        return at < 0 ? "" : Kel_Textlist_Line_Get(set->simattr_values, at);
    }
};

TEST_F(PjRun, AnOrdinaryRunIsOneCopyNamedAfterTheScenario) {
    PjT_Scenario *a = scenario("a");
    a->study.run_count = 1;
    KelT_Textlist *err = nullptr;
    ASSERT_EQ(pj_tool_simulation_sequence_scenario_add(seq, a, &err), 1);
    ASSERT_EQ(Kel_Ll_Count(seq->simsets), 1);
    ExT_Simset *set = pj_tool_scenario_simulation_set_get(a);
    // A single run keeps the bare name; the numbered suffix belongs to growth runs.
    EXPECT_STREQ(ex_simset_name_get(run(0)), "a");
    EXPECT_EQ(run(0)->x, set->x);
    EXPECT_EQ(text(run(0), "vector file"), "P-a");
    EXPECT_EQ(text(run(0), "Date recording"), "none");
    EXPECT_EQ(text(run(0), "probe file"), ""); /* no probes */
    int noprompt = 0;
    obj_attr_get(nullptr, run(0)->object, "noprompt", &noprompt);
    EXPECT_EQ(noprompt, 1);
    EXPECT_EQ(seq->run_count, 1);
}

TEST_F(PjRun, GrowthRunsTakeTheirLevelsPeriodsAndPlaces) {
    struct Case {
        const char *what;
        int type;
        double rate;
        std::vector<double> table;
        std::vector<std::string> factors;
    };
    // Rates and table entries are percentages. At 10 the third run gets 1.1 * 1.1 = 1.21
    // compounded, or 1 + 2 * 0.1 = 1.2 simple. A rate leaves the first run at 1, while a table's
    // first entry already applies to it: 10 then 20 give 1.1 and 1.1 * 1.2 = 1.32.
    const Case cases[] = {
        {"compound rate", 1, 10, {}, {"1", "1.1", "1.21"}},
        {"simple rate", 0, 10, {}, {"1", "1.1", "1.2"}},
        {"simple table", 2, 0, {5, 5, 5}, {"1.05", "1.1", "1.15"}},
        {"compound table", 3, 0, {10, 20}, {"1.1", "1.32"}},
    };
    PjT_Scenario *a = scenario("a");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The sequence is shared by the cases; copies left in it would spoil the count.
        ex_model_empty(seq);
        a->study.growth_type = c.type;
        a->study.time_unit = 4;
        a->study.interval = 1;
        int n = static_cast<int>(c.factors.size());
        a->study.run_count = n;
        double *table = nullptr;
        // Types 2 and 3 need one table entry for each run; the others take a single rate.
        if (c.type >= 2) {
            table = static_cast<double *>(Kel_Alloc_Memory(n * sizeof(double)));
            for (int i = 0; i < n; i++) table[i] = c.table[i];
            a->study.rate_or_table.table = table;
        } else {
            a->study.rate_or_table.rate = c.rate;
        }
        KelT_Textlist *err = nullptr;
        ASSERT_EQ(pj_tool_simulation_sequence_scenario_add(seq, a, &err), 1);
        ASSERT_EQ(Kel_Ll_Count(seq->simsets), n);
        ExT_Simset *set = pj_tool_scenario_simulation_set_get(a);
        for (int i = 0; i < n; i++) {
            // Names count from 1, but offsets and period files from 0: the third run is a_3, 150
            // to the right, with P-a-1209600s.
            EXPECT_EQ(ex_simset_name_get(run(i)), "a_" + std::to_string(i + 1));
            EXPECT_EQ(run(i)->x, set->x + 75 * i);
            EXPECT_EQ(factor(run(i)), c.factors[i]);
            EXPECT_EQ(text(run(i), "Date recording"), "current");
            EXPECT_EQ(text(run(i), "vector file"), "P-a-" + std::to_string(604800 * i) + "s");
        }
        Kel_Free_Memory(table);
        // Cleared so that the scenario does not keep a pointer to freed memory.
        a->study.rate_or_table.table = nullptr;
    }
}

TEST_F(PjRun, AStudyOfNoRunsAddsNothing) {
    PjT_Scenario *a = scenario("a");
    a->study.run_count = 0;
    KelT_Textlist *err = nullptr;
    // No runs still counts as success, with nothing appended.
    ASSERT_EQ(pj_tool_simulation_sequence_scenario_add(seq, a, &err), 1);
    EXPECT_EQ(Kel_Ll_Count(seq->simsets), 0);
}

} // namespace
