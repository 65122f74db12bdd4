/*
** A scenario's simulation set: made once in its sequence and refreshed
** from it, its configuration read and written (with the set's refusals),
** the values of its simulation attributes (defaults, appends, replaces)
** and its animation history.
*/
#include "pj_window_fixture.h"

#include <string>
#include <vector>

namespace {

class PjSim : public pjt::Window {
protected:
    // The project and the network file of scenario a are written before pj_tool_open, so they are
    // on disk when the project is opened. Scenario b is named by the project but gets no network
    // file here.
    void SetUp() override {
        Window::SetUp();
        Kel_Pref_Bool_Set("ZorE_Use_Scenario_Prompt", 0);
        Kel_Pref_Bool_Set("ZorE_Use_Startup_Wizard", 0);
        project_file("P", {"a", "b"});
        network_file("P-a", "na");
        ASSERT_EQ(pj_tool_open("P"), 1);
    }
    // The buffer starts empty and the result of obj_attr_get is not looked at, so an attribute
    // that cannot be read gives "" just like one that is empty.
    std::string text(ExT_Simset *set, const char *attr) {
        char buf[OBJC_TEXT_SIZE] = "";
        obj_attr_get(nullptr, set->object, attr, buf);
        return buf;
    }
};

TEST_F(PjSim, TheSetIsMadeOnceAndNamesTheScenariosFiles) {
    PjT_Scenario *a = scenario("a");
    ExT_Model *seq = pj_tool_scenario_simulation_model_get(a);
    ASSERT_NE(seq, nullptr);
    ASSERT_EQ(Kel_Ll_Count(seq->simsets), 0);
    ExT_Simset *set = pj_tool_scenario_simulation_set_get(a);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(Kel_Ll_Count(seq->simsets), 1);
    EXPECT_EQ(seq->run_count, 1);
    // Making the set changes the sequence, so both flags must come out 0. They are raised again
    // further down to tell whether the second get changes anything.
    EXPECT_EQ(seq->saved, 0);
    EXPECT_EQ(seq->backed_up, 0);
    EXPECT_STREQ(ex_simset_name_get(set), "scenario");
    for (const char *attr : {"network", "probe file", "vector file"})
        EXPECT_EQ(text(set, attr), "P-a") << attr;
    EXPECT_EQ(text(set, "wyt file"), "");  /* no traffic */
    EXPECT_EQ(text(set, "anim hist"), ""); /* off until asked for */
    seq->saved = seq->backed_up = 1;
    // The second get must return the same pointer and leave the list at one set: the tests below
    // hold a set across further gets.
    EXPECT_EQ(pj_tool_scenario_simulation_set_get(a), set);
    EXPECT_EQ(Kel_Ll_Count(seq->simsets), 1);
    EXPECT_EQ(seq->saved, 1); /* it already named the sequence */
}

TEST_F(PjSim, ASetNamingAnotherNetworkIsRefreshedAndTheSequenceUnsaved) {
    PjT_Scenario *a = scenario("a");
    ExT_Simset *set = pj_tool_scenario_simulation_set_get(a);
    ExT_Model *seq = pj_tool_scenario_simulation_model_get(a);
    // A stale name put straight into the set, past the getter. With both flags raised, a 0
    // afterwards can come from the refresh alone.
    ASSERT_EQ(obj_attr_set_str(set->object, "network", 0, "P-old"), 1);
    seq->saved = seq->backed_up = 1;
    pj_tool_scenario_simulation_set_get(a);
    EXPECT_EQ(text(set, "network"), "P-a");
    EXPECT_EQ(seq->saved, 0);
    /* Case alone is no difference. */
    ASSERT_EQ(obj_attr_set_str(set->object, "network", 0, "p-A"), 1);
    // The get before has cleared the flag, so it is raised again; it stays 1 because "p-A" and
    // "P-a" compare equal without case.
    seq->saved = 1;
    pj_tool_scenario_simulation_set_get(a);
    EXPECT_EQ(seq->saved, 1);
}

TEST_F(PjSim, ATrafficFileOfTheScenarioIsNamedByItsSet) {
    put(76, "P-a", "traffic");
    ExT_Simset *set = pj_tool_scenario_simulation_set_get(scenario("a"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(text(set, "wyt file"), "P-a");
}

TEST_F(PjSim, ConfigurationIsWrittenAndReadBack) {
    PjT_Scenario *a = scenario("a");
    ASSERT_EQ(
        pj_tool_scenario_simulation_configuration_set(a, 2.5, "minutes", 500, 7, 1, "sx_cosim"), 1);
    double duration = 0;
    char units[OBJC_TEXT_SIZE], prog[OBJC_TEXT_SIZE];
    int count = 0, seed = 0, log = 0;
    ASSERT_EQ(pj_tool_scenario_simulation_configuration_get(a, &duration, units, &count, &seed,
                                                            &log, prog),
              1);
    EXPECT_DOUBLE_EQ(duration, 2.5);
    EXPECT_STREQ(units, "minutes");
    EXPECT_EQ(count, 500);
    EXPECT_EQ(seed, 7);
    EXPECT_EQ(log, 1);
    EXPECT_STREQ(prog, "sx_cosim");
    /* Every pointer but the program's may be left out. */
    prog[0] = 0;
    ASSERT_EQ(pj_tool_scenario_simulation_configuration_get(a, nullptr, nullptr, nullptr, nullptr,
                                                            nullptr, prog),
              1);
    EXPECT_STREQ(prog, "sx_cosim");
}

TEST_F(PjSim, ARefusedValueStopsTheWriteWithTheEarlierOnesWritten) {
    struct Case {
        const char *what;
        double duration;
        int count;
        const char *prog;
        double duration_after;
        int count_after;
    };
    // The values are taken in the order duration, count, program, and the first refused one ends
    // the write. With duration 3 and count -1, the duration is stored as 3, the count stays at its
    // default 100 and the program at "sx_runsim". With duration 0 none of the three is stored,
    // though the count 50 is valid.
    const Case cases[] = {
        {"duration zero", 0, 50, "sx_cosim", 1, 100},
        {"duration just above zero", 1e-9, 50, "sx_cosim", 1e-9, 50},
        {"collect count below zero", 3, -1, "sx_cosim", 3, 100},
        {"collect count zero", 3, 0, "sx_cosim", 3, 0},
        {"empty program", 3, 50, "", 3, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExT_Model *seq = pj_tool_scenario_simulation_model_get(scenario("b"));
        ASSERT_NE(seq, nullptr);
        ExT_Simset *old = ex_sequence_find_simset(seq, "scenario");
        if (old) {
            // A set left by the case before is taken out of the sequence's list and then
            // destroyed, so the getter makes another one at the defaults 1 and 100. Destroying it
            // first would leave the list pointing at a set that is gone.
            ex_objbase_simset_remove(seq, old);
            ex_simset_destroy(old);
        }
        ASSERT_NE(pj_tool_scenario_simulation_set_get(scenario("b")), nullptr);
        seq->saved = seq->backed_up = 1;
        // A case counts as refused when a value read back is to differ from the one given, such as
        // 100 against -1. For the empty program both numbers match, 3 and 50, so the program text
        // itself has to be tested.
        bool refused = c.duration_after != c.duration || c.count_after != c.count || !*c.prog;
        EXPECT_EQ(pj_tool_scenario_simulation_configuration_set(scenario("b"), c.duration, "days",
                                                                c.count, 9, 0, c.prog),
                  refused ? -1 : 1);
        // Expected of refused writes too, even with duration 0, where duration and count keep
        // their defaults.
        EXPECT_EQ(seq->saved, 0);
        double duration = 0;
        int count = 0;
        char prog[OBJC_TEXT_SIZE];
        pj_tool_scenario_simulation_configuration_get(scenario("b"), &duration, nullptr, &count,
                                                      nullptr, nullptr, prog);
        EXPECT_DOUBLE_EQ(duration, c.duration_after);
        EXPECT_EQ(count, c.count_after);
        EXPECT_STREQ(prog,
                     refused ? "sx_runsim" : c.prog); /* written only after the values before it */
    }
}

TEST_F(PjSim, WithoutASequenceThereIsNoConfiguration) {
    char prog[OBJC_TEXT_SIZE];
    EXPECT_EQ(pj_tool_scenario_simulation_set_get(nullptr), nullptr);
    EXPECT_EQ(pj_tool_scenario_simulation_configuration_get(nullptr, nullptr, nullptr, nullptr,
                                                            nullptr, nullptr, prog),
              -1);
    EXPECT_EQ(
        pj_tool_scenario_simulation_configuration_set(nullptr, 1, "hours", 1, 1, 0, "sx_runsim"),
        -1);
}

TEST_F(PjSim, SimulationAttributesTakeDefaultsAppendsAndReplaces) {
    PjT_Scenario *a = scenario("a");
    AttrT_Def *duration = obj_attr_def_named_create("duration", AttrC_Double);
    AttrT_Def *seed = obj_attr_def_named_create("seed", AttrC_Integer);
    ASSERT_TRUE(duration && seed);
    KelT_Ll_Desc *defs = Kel_Ll_Create();
    Kel_Ll_Append_Tail(defs, duration);
    // A null definition in the middle checks that the answer keeps one entry for each definition,
    // in the same place, so index 2 is still the seed.
    Kel_Ll_Append_Tail(defs, nullptr);
    Kel_Ll_Append_Tail(defs, seed);
    // Copies the texts out before the list is destroyed, so the strings outlive it. A null entry
    // becomes "(null)" to tell it from an empty text, and a null list gives an empty vector.
    auto values_of = [&] {
        std::vector<std::string> out;
        KelT_Ll_Desc *v = pj_tool_scenario_simulation_attributes_get(a, defs);
        for (int i = 0; v && i < Kel_Ll_Count(v); i++) {
            auto *t = static_cast<const char *>(Kel_Ll_Position_N(v, i));
            out.push_back(t ? t : "(null)");
        }
        pj_tool_text_list_destroy(v);
        return out;
    };
    std::vector<std::string> first = values_of();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1], "(null)");
    EXPECT_EQ(first[2], first[0]); /* both at their (empty) defaults */

    KelT_Ll_Desc *vals = Kel_Ll_Create();
    Kel_Ll_Append_Tail(vals, const_cast<char *>("30"));
    Kel_Ll_Append_Tail(vals, const_cast<char *>("ignored"));
    Kel_Ll_Append_Tail(vals, nullptr); /* seed left alone */
    ExT_Model *seq = pj_tool_scenario_simulation_model_get(a);
    seq->saved = seq->backed_up = 1;
    ASSERT_EQ(pj_tool_scenario_simulation_attributes_set(a, defs, vals), 1);
    EXPECT_EQ(seq->saved, 0);
    ExT_Simset *set = pj_tool_scenario_simulation_set_get(a);
    // One name is stored from three pairs: "ignored" has no definition and the seed has no value,
    // so just the duration is written.
    ASSERT_EQ(Kel_Textlist_Count(set->simattr_names), 1);
    EXPECT_EQ(values_of(), (std::vector<std::string>{"30", "(null)", first[2]}));

    Kel_Ll_Clear(vals);
    Kel_Ll_Append_Tail(vals, const_cast<char *>("45"));
    Kel_Ll_Append_Tail(vals, nullptr);
    Kel_Ll_Append_Tail(vals, const_cast<char *>("3"));
    ASSERT_EQ(pj_tool_scenario_simulation_attributes_set(a, defs, vals), 1);
    EXPECT_EQ(Kel_Textlist_Count(set->simattr_names), 2); /* replaced, then appended */
    EXPECT_EQ(values_of(), (std::vector<std::string>{"45", "(null)", "3"}));
    EXPECT_EQ(pj_tool_scenario_simulation_attributes_get(a, nullptr), nullptr);
    Kel_Ll_Destroy(vals);
    Kel_Ll_Destroy(defs);
    obj_attr_def_destroy(duration);
    obj_attr_def_destroy(seed);
}

TEST_F(PjSim, TheAnimationHistoryIsTurnedOnAndKeptOnRefresh) {
    PjT_Scenario *a = scenario("a");
    pj_tool_scenario_simulation_animtion_enable(a);
    ExT_Simset *set = pj_tool_scenario_simulation_set_get(a);
    // The first test finds this attribute empty, so the name comes from the enabling call; the get
    // after it must leave it as it is.
    EXPECT_EQ(text(set, "anim hist"), "P-a");
    pj_tool_scenario_simulation_set_get(a);
    EXPECT_EQ(text(set, "anim hist"), "P-a");
}

} // namespace
