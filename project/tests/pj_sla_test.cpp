/*
** Service level agreements: bucket durations, the threshold controls and
** their refusals, choosing and unchoosing in the statistics tree with the
** icons above, the tree's choices written into the agreement's probes,
** and the dialog: its agreement list, layout, Close and list change with
** their questions, and the agreement file's lock.
*/
#include "pj_command_fixture.h"

#include <cmath>

#include "pj_sla.h"
#include "yarutl_gstat.h"

namespace {

namespace drv = hux::driver;

constexpr const char *kTitle = "Define Service Level Agreement";
constexpr const char *kTree = "sla_stat_tree";

struct Stat {
    const char *name, *group;
};

// The caller owns the list and gives it back with Stat_Desc_List_Destroy, as both uses below do.
KelT_Ll_Desc *stat_list(const std::vector<Stat> &stats) {
    KelT_Ll_Desc *list = Stat_Desc_List_Create();
    for (const Stat &s : stats) {
        StatT_Desc *d = Stat_Desc_Create();
        Yar_Text_Set(&d->name, s.name);
        Yar_Text_Set(&d->group, s.group);
        Kel_Ll_Append_Tail(list, d);
    }
    return list;
}

/* The window's scenario "a" with a router whose process declares the
** global statistics "Throughput" and, in the group "IP", "Delay" and
** "Load". */
class PjSla : public pjt::Commands_Ab {
protected:
    // The dialog's tree gets its statistics through a chain: site r1 names the node model, the
    // module of that model names the process model, and the process model carries the registered
    // statistics. The base set-up comes first, since the site is added to the network it provides.
    void SetUp() override {
        Commands_Ab::SetUp();
        ASSERT_TRUE(tk::node_model_write("sla_router", {{{NdC_Module_Processor, "p", 0}}, {}, {}, {}, {}}));
        NdT_Model *nd = nullptr;
        ASSERT_EQ(nt_node_base_model_read("sla_router", &nd), 1);
        obj_attr_set_str(static_cast<NdT_Module *>(nd->modules->items[0])->attr_obj, "process model", 0,
                         "sla_proc");
        KelT_Ll_Desc *globals = stat_list({{"Throughput", ""}, {"Delay", "IP"}, {"Load", "IP"}});
        YarX_Process_Model_Global_Stats_Set("sla_proc", globals);
        Stat_Desc_List_Destroy(globals);
        NtT_Site *r = tk::add_site(pj_tool_global_network_model_get(), NtC_Site_Fixed_Node, "r1");
        ASSERT_NE(r, nullptr);
        obj_attr_set_str(r->attr_obj, "model", 0, "sla_router");
    }
    void TearDown() override {
        drv::reset(); /* the dialogs go before their trees' models */
        // What SetUp registered for "sla_proc" is taken back, so that it does not reach the next
        // test.
        YarX_Process_Model_Global_Stats_Clear();
        Commands_Ab::TearDown();
    }
    HuxT_Dbox *open() {
        Pj_Sla_Define();
        return dialog();
    }
    HuxT_Dbox *dialog() { return drv::dialog(kTitle); }
    // Needs an open dialog; looked up anew at each call, since tests close and reopen it.
    PjT_Sla_State *state() { return static_cast<PjT_Sla_State *>(Hux_Dbox_State_Get(dialog())); }
    bool click(const std::string &path) { return drv::click_tree_node(dialog(), kTree, "top/" + path); }
    // The icon names tell the states apart: "checkbox" is chosen, "blank_checkbox" is not, and
    // "dot_checkbox" is a group or category with something chosen below it. A path with no node
    // gives an empty text, so a wrong path fails the comparison instead of crashing.
    std::string icon(const std::string &path) {
        HuxT_Tree_Node *n = drv::tree_node(dialog(), kTree, "top/" + path);
        HuxT_Icon *i = n ? Hux_Tree_Node_Open_Icon_Get(n) : nullptr;
        return i ? i->name : "";
    }
    // Null for a path that is not in the tree. The node is looked up at each call, so the answer
    // also fits a tree that was rebuilt in between.
    NtT_Collect_Node_State *node(const std::string &path) {
        HuxT_Tree_Node *n = drv::tree_node(dialog(), kTree, "top/" + path);
        return n ? static_cast<NtT_Collect_Node_State *>(Hux_Tree_Node_State_Get(n)) : nullptr;
    }
    std::string field(const char *name) {
        return static_cast<const char *>(Hux_Ctl_Data_Get(drv::control(dialog(), name)));
    }
    std::string popup(const char *name) {
        return Hux_Ctl_Popup_Current_Text(drv::control(dialog(), name));
    }
    /* An agreement file of global statistic probes, each a name and its
    ** threshold comparison, value, percent and capture mode. */
    struct Rule {
        // An empty group puts the statistic right under Global Statistics. cmp is the stored form:
        // ">=" is shown as "above" and "<=" as "below".
        const char *stat, *group, *cmp;
        double value, percent;
        const char *mode;
    };
    void agreement_file(const char *name, const std::vector<Rule> &rules) {
        PbT_Model *m = pb_model_create(PbC_Model_Sla);
        ASSERT_NE(m, nullptr);
        std::snprintf(m->name, sizeof m->name, "%s", name);
        for (const Rule &r : rules) {
            // The probe is made from a statistic description, so a list of one is built for it and
            // destroyed once the probe exists.
            KelT_Ll_Desc *one = stat_list({{r.stat, r.group}});
            PbT_Probe *p = pb_objbase_probe_stat_desc_create(
                static_cast<StatT_Desc *>(Kel_Ll_Position_N(one, 0)), PbC_Probe_Globstat, m);
            Stat_Desc_List_Destroy(one);
            ASSERT_NE(p, nullptr);
            pj_attr_text_set(p->object, "threshold comparison", r.cmp);
            obj_attr_set(nullptr, p->object, "threshold value", 0, r.value);
            obj_attr_set(nullptr, p->object, "threshold percent", 0, r.percent);
            pj_attr_text_set(p->object, "capture mode", r.mode);
            // Once added, the probe is left to the model, which is destroyed after the write; the
            // dialog under test then has the file to read and nothing else.
            ASSERT_EQ(pb_objbase_probe_add(m->probes, p, 1), 1);
        }
        ASSERT_EQ(pb_model_write_file(m), 1);
        pb_model_destroy(m);
    }
    /* The statistics an agreement file holds probes of, with their
    ** attributes, or none when it does not read. */
    std::vector<std::string> probes_of(const char *name, const char *attr = nullptr) {
        std::vector<std::string> out;
        PbT_Model *m = pb_model_create(PbC_Model_Sla);
        if (Pb_Model_Read_File(m, PbC_Model_Sla, name, 0) == 1)
            for (int i = 0; i < Kel_Ll_Count(m->probes); i++) {
                auto *p = static_cast<PbT_Probe *>(Kel_Ll_Position_N(m->probes, i));
                char stat[OBJC_TEXT_SIZE], value[OBJC_TEXT_SIZE];
                pj_attr_text_get(p->object, "statistic", stat);
                std::string line = stat;
                // With an attribute asked for, an entry reads "Throughput: 250". If the attribute
                // cannot be read, the entry is the bare statistic name, which then fails a
                // comparison that expects a value.
                if (attr && pj_attr_text_get(p->object, attr, value) == 1) line += std::string(": ") + value;
                out.push_back(line);
            }
        pb_model_destroy(m);
        return out;
    }
    // The order counts: the dialog opens the first name listed. The names go into the set of
    // scenario a, so this has to run before open.
    void list_agreements(std::vector<const char *> names) {
        KelT_Textlist *l = Kel_Textlist_Create();
        for (const char *n : names) Kel_Textlist_Append(l, n);
        obj_attr_set(nullptr, pj_tool_scenario_simulation_set_get(scenario("a"))->object,
                     "SLA probe files", 0, static_cast<const KelT_Textlist *>(l));
        Kel_Textlist_Destroy(l);
    }
    /* Save through the write prompt under the name. */
    void save_as(const char *name) {
        // The answer is queued before the button is pressed, because the prompt is answered while
        // the press is running.
        drv::answer_file(name);
        ASSERT_TRUE(drv::press_button(dialog(), "save_btn"));
    }
};

TEST(PjSlaIntervals, SecondsReduceToTheLargestUnitTheyReach) {
    // The unit numbers run from the largest: 0 weeks, 1 days, 2 hours, 3 minutes, 4 seconds. A
    // unit is taken from its full length on: 59 stays 59 seconds, 60 becomes 1 minute, and 86399,
    // one short of a day, becomes about 23.9997 hours.
    struct Case {
        double seconds, value;
        int unit;
    } cases[] = {{90, 1.5, 3},       {7200, 2, 2},     {45, 45, 4},      {1209600, 2, 0},
                 {59, 59, 4},        {60, 1, 3},       {3599, 3599.0 / 60, 3}, {3600, 1, 2},
                 {86399, 86399.0 / 3600, 2}, {86400, 1, 1}, {604799, 604799.0 / 86400, 1},
                 {604800, 1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        double v = 0;
        int u = -1;
        pj_sla_interval_reduce(c.seconds, &v, &u);
        EXPECT_EQ(u, c.unit);
        EXPECT_DOUBLE_EQ(v, c.value);
        // Multiplying back must give the seconds again, since an agreement stores the bucket in
        // seconds and the dialog shows it in units.
        EXPECT_DOUBLE_EQ(pj_sla_interval_calc(v, u), c.seconds);
    }
}

TEST_F(PjSla, ANewThresholdShowsTheDefaults) {
    ASSERT_NE(open(), nullptr);
    // The statistic has no probe yet, so the controls show what a first choice starts with: below
    // 1, for 95 percent, in buckets of 30 minutes.
    ASSERT_TRUE(click("Global Statistics/Throughput"));
    EXPECT_EQ(field("theshold_value"), "1");
    EXPECT_EQ(popup("operator_popup"), "below");
    EXPECT_EQ(field("percent_value_input"), "95");
    EXPECT_EQ(field("collect_values"), "30");
    EXPECT_EQ(popup("collect_units"), "Minute(s)");
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(drv::control(dialog(), "theshold_value")));
}

TEST_F(PjSla, TheControlsAreStoredFieldByFieldUntilOneIsRefused) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        // Both ends of the range, 0 and 100, are accepted; 100.5 and -1 are not. Text that is no
        // number gets a different message from a number out of range.
        const char *value, *percent, *bucket;
        const char *message; /* "" accepted */
    } cases[] = {
        {"2", "100", "5", ""},
        {"2", "0", "5", ""},
        {"2", "100.5", "5", "Compliance percentage value must be between 0 and 100"},
        {"2", "-1", "5", "Compliance percentage value must be between 0 and 100"},
        {"2", "abc", "5", "Invalid percentage value for compliance field"},
        {"x", "50", "5", "Invalid threshold value"},
        {"2", "50", "y", "Invalid bucket duration"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.percent + " " + c.bucket);
        // Forgets the messages of the case before, so the lists compared below hold this case's
        // alone.
        drv::forget_seen();
        Hux_Ctl_Data_Set(drv::control(dialog(), "theshold_value"), const_cast<char *>(c.value));
        Hux_Ctl_Data_Set(drv::control(dialog(), "percent_value_input"), const_cast<char *>(c.percent));
        Hux_Ctl_Data_Set(drv::control(dialog(), "collect_values"), const_cast<char *>(c.bucket));
        // Filled with 7 so that a field the call leaves alone can be told from one it stores. The
        // threshold is the test's own; no statistic has been clicked.
        PjT_Sla_Threshold t{7, 1, 7, 7, 1};
        const int rc = pj_sla_threshold_ctl_store(state(), &t);
        if (!*c.message) {
            EXPECT_EQ(rc, 1);
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(t.percent, std::atof(c.percent));
            EXPECT_EQ(t.bucket_value, 5);
            EXPECT_EQ(t.bucket_unit, 3);
        } else {
            EXPECT_EQ(rc, -1);
            EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        }
        /* The value goes first: taken unless it is refused itself. */
        EXPECT_EQ(t.threshold_value, std::string(c.value) == "x" ? 7 : 2);
    }
}

TEST_F(PjSla, AClickChoosesARepeatUnchoosesAndAClickAfterAnotherNodeKeepsIt) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("Global Statistics/Throughput"));
    EXPECT_EQ(node("Global Statistics/Throughput")->chosen, 1);
    EXPECT_EQ(icon("Global Statistics/Throughput"), "checkbox");
    EXPECT_NE(state()->current, nullptr);
    // A click unchooses when the node clicked is also the last one clicked and is chosen. The
    // second click here does so; the third, right after it, chooses the node again.
    ASSERT_TRUE(click("Global Statistics/Throughput"));
    EXPECT_EQ(node("Global Statistics/Throughput")->chosen, 0) << "an immediate second click";
    EXPECT_EQ(icon("Global Statistics/Throughput"), "blank_checkbox");
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(dialog(), "theshold_value")));
    ASSERT_TRUE(click("Global Statistics/Throughput"));
    ASSERT_TRUE(click("Global Statistics/IP/Delay"));
    // Delay was clicked in between, so this click goes back to Throughput and leaves its choice
    // alone.
    ASSERT_TRUE(click("Global Statistics/Throughput"));
    EXPECT_EQ(node("Global Statistics/Throughput")->chosen, 1) << "after another node";
    ASSERT_TRUE(click("Global Statistics"));
    EXPECT_EQ(state()->current, nullptr) << "a category shows no threshold";
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(dialog(), "theshold_value")));
    EXPECT_EQ(state()->saved, 0);
}

TEST_F(PjSla, OneChosenStatisticMarksItsGroupAndCategoryAndTheLastUnchosenBlanksThem) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("Global Statistics/IP/Delay"));
    EXPECT_EQ(icon("Global Statistics/IP"), "dot_checkbox");
    EXPECT_EQ(icon("Global Statistics"), "dot_checkbox");
    EXPECT_EQ(node("Global Statistics/IP")->chosen, 1);
    ASSERT_TRUE(click("Global Statistics/IP/Load"));
    ASSERT_TRUE(click("Global Statistics/IP/Load")); /* unchosen: Delay still holds the group */
    EXPECT_EQ(icon("Global Statistics/IP"), "dot_checkbox");
    // Load was clicked last, so the first click on Delay just moves to it and the second unchooses
    // it.
    ASSERT_TRUE(click("Global Statistics/IP/Delay"));
    ASSERT_TRUE(click("Global Statistics/IP/Delay"));
    EXPECT_EQ(icon("Global Statistics/IP"), "blank_checkbox");
    EXPECT_EQ(icon("Global Statistics"), "blank_checkbox");
    EXPECT_EQ(node("Global Statistics/IP")->chosen, 0);
}

TEST_F(PjSla, AGroupHandsItsChoiceToItsStatistics) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("Global Statistics/IP"));
    EXPECT_EQ(icon("Global Statistics/IP"), "dot_checkbox");
    EXPECT_EQ(icon("Global Statistics/IP/Delay"), "checkbox");
    EXPECT_EQ(node("Global Statistics/IP/Load")->chosen, 1);
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(dialog(), "theshold_value"))) << "a group has none";
    ASSERT_TRUE(click("Global Statistics/IP"));
    EXPECT_EQ(icon("Global Statistics/IP/Delay"), "blank_checkbox");
    EXPECT_EQ(node("Global Statistics/IP/Load")->chosen, 0);
}

TEST_F(PjSla, SavingWritesTheChosenStatisticsAsBucketProbes) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("Global Statistics/Throughput"));
    // Typed after the click and not stored by a further click, so the save has to read the shown
    // controls itself.
    Hux_Ctl_Data_Set(drv::control(dialog(), "theshold_value"), const_cast<char *>("250"));
    ASSERT_TRUE(drv::choose_popup(dialog(), "operator_popup", "above"));
    Hux_Ctl_Data_Set(drv::control(dialog(), "collect_values"), const_cast<char *>("2"));
    ASSERT_TRUE(drv::choose_popup(dialog(), "collect_units", "Hour(s)"));
    save_as("gold");
    EXPECT_EQ(probes_of("gold", "threshold comparison"), std::vector<std::string>{"Throughput: >="});
    EXPECT_EQ(probes_of("gold", "threshold value"), std::vector<std::string>{"Throughput: 250"});
    EXPECT_EQ(probes_of("gold", "threshold percent"), std::vector<std::string>{"Throughput: 95"});
    EXPECT_EQ(probes_of("gold", "draw style"), std::vector<std::string>{"Throughput: bar chart"});
    std::vector<std::string> mode = probes_of("gold", "capture mode");
    ASSERT_EQ(mode.size(), 1u);
    // Two hours are written as 7200 seconds. rfind at position 0 tests the start of the text, so
    // what follows the seconds is left open.
    EXPECT_EQ(mode[0].rfind("Throughput: bucket/every 7200 seconds", 0), 0u) << mode[0];
    EXPECT_EQ(state()->saved, 1);
    EXPECT_EQ(popup("sla_model_list"), "gold");
    EXPECT_NE(dialog(), nullptr);
}

TEST_F(PjSla, SavingAfterAnUnchooseRemovesItsProbeAndAfterAChooseAddsOne) {
    // Both probes have attributes unlike those of a new threshold, so values read from the file
    // can be told from defaults.
    agreement_file("gold", {{"Throughput", "", ">=", 10, 90, "bucket/every 90 seconds/sum"},
                            {"Delay", "IP", "<=", 2, 99, "bucket/every 7200 seconds/mean"}});
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(icon("Global Statistics/Throughput"), "checkbox") << "read chosen";
    // Delay is chosen already on reading, and no node was clicked before, so the first click shows
    // its threshold and the click further down unchooses it. The 7200 seconds are shown as 2
    // hours.
    ASSERT_TRUE(click("Global Statistics/IP/Delay"));
    EXPECT_EQ(field("theshold_value"), "2") << "the threshold read from its probe";
    EXPECT_EQ(popup("operator_popup"), "below");
    EXPECT_EQ(field("percent_value_input"), "99");
    EXPECT_EQ(field("collect_values"), "2");
    EXPECT_EQ(popup("collect_units"), "Hour(s)");
    ASSERT_TRUE(click("Global Statistics/IP/Delay")); /* unchosen */
    ASSERT_TRUE(click("Global Statistics/IP/Load"));  /* chosen */
    save_as("gold");
    // Throughput keeps its 10, Delay's probe is gone, and Load comes last with the default value
    // 1.
    EXPECT_EQ(probes_of("gold", "threshold value"),
              std::vector<std::string>({"Throughput: 10", "Load: 1"}));
    // The file said sum for this probe; after the save it says mean, though Throughput was not
    // clicked. A chosen statistic is thus written again even when its threshold was not shown.
    std::vector<std::string> mode = probes_of("gold", "capture mode");
    EXPECT_EQ(mode[0], "Throughput: bucket/every 90 seconds/mean")
        << "the threshold's bucket read as 1.5 minutes and written back";
}

TEST_F(PjSla, StatisticsChosenThroughTheirGroupAreSaved) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("Global Statistics/IP"));
    save_as("silver");
    // Neither statistic was clicked itself, so both are saved with the default threshold value 1.
    EXPECT_EQ(probes_of("silver", "threshold value"),
              std::vector<std::string>({"Delay: 1", "Load: 1"}));
}

TEST_F(PjSla, ASaveWhileTheShownThresholdIsRefusedWritesNothing) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("Global Statistics/Throughput"));
    Hux_Ctl_Data_Set(drv::control(dialog(), "percent_value_input"), const_cast<char *>("150"));
    // The file answer is queued but must not lead to a write: the shown controls are checked
    // first, and 150 is over 100.
    save_as("bad");
    EXPECT_EQ(messages().back(), "Compliance percentage value must be between 0 and 100");
    EXPECT_FALSE(Kel_Tfile_Exists(PBC_SLA_FILE_KIND, "bad"));
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(state()->saved, 0);
}

TEST_F(PjSla, AProbeTakesTheObjectAttributesOfItsStatisticKind) {
    PbT_Model *m = pb_model_create(PbC_Model_Sla);
    // The object name is split at its dots from the right. Kind 5 with "a.b.r1.ip.q0" gives
    // submodule q0, module ip, node r1, and the rest, "a.b", as the subnet. With nothing left
    // over, as in "r1", the subnet is "top". The link kinds 3 and 7 also get "channel [0]".
    struct Case {
        int kind, probe_type;
        const char *object;
        std::vector<std::pair<const char *, const char *>> attrs;
    } cases[] = {
        {2, PbC_Probe_Node, "lan.r1", {{"subnet", "lan"}, {"node", "r1"}, {"module", ""}}},
        {2, PbC_Probe_Node, "r1", {{"subnet", "top"}, {"node", "r1"}}},
        {3, PbC_Probe_Link, "wan.l1", {{"subnet", "wan"}, {"link", "l1"}, {"channel", "channel [0]"}}},
        {4, PbC_Probe_Node, "lan.r1.ip", {{"subnet", "lan"}, {"node", "r1"}, {"module", "ip"}}},
        {5, PbC_Probe_Node, "a.b.r1.ip.q0",
         {{"subnet", "a.b"}, {"node", "r1"}, {"module", "ip"}, {"submodule", "q0"}}},
        {5, PbC_Probe_Node, "r1.ip.q0", {{"subnet", "top"}, {"submodule", "q0"}}},
        {6, PbC_Probe_Node, "*.*", {{"subnet", "*"}, {"node", "*"}}},
        {7, PbC_Probe_Link, "*.*", {{"subnet", "*"}, {"link", "*"}, {"channel", "channel [0]"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.object);
        PbT_Probe *p = pb_probe_create(c.probe_type);
        ASSERT_NE(p, nullptr);
        pj_sla_network_attributes_set(p, c.kind, c.object);
        for (auto &a : c.attrs) {
            char v[OBJC_TEXT_SIZE];
            pj_attr_text_get(p->object, a.first, v);
            EXPECT_STREQ(v, a.second) << a.first;
        }
        pb_probe_free(p);
    }
    pb_model_destroy(m);
}

TEST_F(PjSla, ARebuiltTreeTakesNoClickForARepeat) {
    agreement_file("gold", {{"Throughput", "", ">=", 10, 90, "bucket/every 60 seconds/sum"}});
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("Global Statistics/Throughput"));
    // The node clicked last goes with the old tree. Were it still taken for the last click, the
    // click below would be a repeat and unchoose the statistic that the file has chosen.
    ASSERT_TRUE(drv::press_button(dialog(), "import_all_statistics_btn")); /* the tree made anew */
    ASSERT_TRUE(click("Global Statistics/Throughput"));
    EXPECT_EQ(node("Global Statistics/Throughput")->chosen, 1) << "a first click on the new node";
}

TEST_F(PjSla, WithoutAgreementsTheListShowsNoneAndNothingIsChosen) {
    ASSERT_NE(open(), nullptr);
    for (auto &c : drv::controls(dialog())) {
        if (c.name == "sla_model_list") {
            EXPECT_EQ(c.entries, std::vector<std::string>{"NONE"});
        }
    }
    EXPECT_EQ(popup("sla_model_list"), "NONE");
    // The bracket before the name matters: "[checkbox]" is not found inside "[blank_checkbox]", so
    // unchosen statistics do not match.
    EXPECT_EQ(drv::tree_text(dialog(), kTree).find("[checkbox]"), std::string::npos)
        << drv::tree_text(dialog(), kTree);
    EXPECT_EQ(Hux_Tree_Node_Open_Status_Get(Hux_Ctl_Tree_Root_Get(drv::control(dialog(), kTree))), 1)
        << "the root shown closed";
}

TEST_F(PjSla, TheScenariosFirstListedAgreementIsOpenedMarked) {
    // Three files, so that the first by name, bronze, differs from the first listed, gold.
    agreement_file("bronze", {{"Load", "IP", ">=", 1, 90, "bucket/every 60 seconds/sum"}});
    agreement_file("gold", {{"Throughput", "", ">=", 10, 90, "bucket/every 60 seconds/sum"}});
    agreement_file("silver", {{"Delay", "IP", ">=", 1, 90, "bucket/every 60 seconds/sum"}});
    list_agreements({"gold", "silver"});
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(popup("sla_model_list"), "gold");
    EXPECT_EQ(icon("Global Statistics/Throughput"), "checkbox");
    EXPECT_EQ(icon("Global Statistics/IP/Load"), "blank_checkbox");
    EXPECT_EQ(Kel_Tfile_Locked(PBC_SLA_FILE_KIND, "gold"), 1) << "held while edited";
    // Takes the dialog away without its Close button; the lock must go with the dialog itself.
    drv::reset();
    EXPECT_EQ(Kel_Tfile_Locked(PBC_SLA_FILE_KIND, "gold"), 0) << "a dialog gone holds no lock";

    list_agreements({"platinum"});
    KelX_Errors_Clear();
    ASSERT_NE(open(), nullptr);
    // No file has the listed name, so the dialog falls back to the first agreement there is and
    // prints one error naming the one not found.
    EXPECT_EQ(popup("sla_model_list"), "bronze");
    std::vector<std::string> errors;
    for (auto &e : drv::error_prints())
        if (e.program == "SLA") errors.push_back(e.text);
    EXPECT_EQ(errors, std::vector<std::string>{"Invalid SLA included | platinum"});
}

TEST_F(PjSla, TheThresholdAreaStays275LeftOfTheRightEdgeAndTheButtonsAtTheBottom) {
    ASSERT_NE(open(), nullptr);
    // The second size grows the dialog and the last shrinks it below the first, so positions have
    // to follow both ways. At 600 wide the tree ends at 315 and the threshold fields begin at 325.
    for (auto size : {std::pair<int, int>{600, 400}, {900, 700}, {500, 350}}) {
        SCOPED_TRACE(size.first);
        ASSERT_TRUE(drv::resize_dialog(dialog(), size.first, size.second));
        auto box = [&](const char *name) {
            HuxT_Bbox b{};
            Hux_Ctl_Bounds_Get(drv::control(dialog(), name), &b);
            return std::vector<int>{b.x1, b.y1, b.x2, b.y2};
        };
        const int W = size.first, H = size.second;
        EXPECT_EQ(box(kTree), std::vector<int>({10, 10, W - 285, H - 74}));
        EXPECT_EQ(box("percent_value_input"), std::vector<int>({W - 275, 74, W - 195, 96}));
        EXPECT_EQ(box("collect_values"), std::vector<int>({W - 275, 148, W - 195, 170}));
        EXPECT_EQ(box("close_btn"), std::vector<int>({W - 90, H - 32, W - 10, H - 8}));
        EXPECT_EQ(box("save_btn"), std::vector<int>({W - 180, H - 32, W - 100, H - 8}));
        // Index 1 is the top edge and index 3 the bottom; the left and right edges of these two
        // buttons are not tested.
        EXPECT_EQ(box("clear_btn")[1], H - 32);
        EXPECT_EQ(box("import_all_statistics_btn")[3], H - 8);
    }
}

TEST_F(PjSla, CloseAsksOnlyAfterAChangeAndCancelClosesWithoutSaving) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(drv::press_button(dialog(), "close_btn"));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(questions().empty());

    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("Global Statistics/Throughput"));
    // The answer false stands for Cancel, which drops the change and still closes the dialog.
    drv::answer_confirm(false);
    ASSERT_TRUE(drv::press_button(dialog(), "close_btn"));
    EXPECT_EQ(questions(), std::vector<std::string>{"confirm: Save changes?"});
    EXPECT_EQ(dialog(), nullptr);
    KelT_Textlist *files = Kel_Tfile_Name_List(PBC_SLA_FILE_KIND);
    EXPECT_EQ(Kel_Textlist_Count(files), 0) << "nothing saved";
    Kel_Textlist_Destroy(files);
}

TEST_F(PjSla, CloseThenOkSavesAndClosesOnceTheSaveSucceeds) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("Global Statistics/Throughput"));
    // Two answers are queued, one for the question and one for the write prompt that the save
    // opens. The dialog may close just after the save has worked.
    drv::answer_confirm(true);
    drv::answer_file("gold");
    ASSERT_TRUE(drv::press_button(dialog(), "close_btn"));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(probes_of("gold"), std::vector<std::string>{"Throughput"});
}

TEST_F(PjSla, AListChangeAfterAnEditAsksAndCancelReadsTheOther) {
    agreement_file("bronze", {{"Load", "IP", ">=", 1, 90, "bucket/every 60 seconds/sum"}});
    agreement_file("gold", {{"Throughput", "", ">=", 10, 90, "bucket/every 60 seconds/sum"}});
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(popup("sla_model_list"), "bronze");
    ASSERT_TRUE(click("Global Statistics/IP/Load"));
    Hux_Ctl_Data_Set(drv::control(dialog(), "theshold_value"), const_cast<char *>("5"));
    drv::answer_confirm(false);
    ASSERT_TRUE(drv::choose_popup(dialog(), "sla_model_list", "gold"));
    EXPECT_EQ(questions(), std::vector<std::string>{"confirm: Save changes before reading in a new model?"});
    EXPECT_EQ(icon("Global Statistics/Throughput"), "checkbox") << "gold read";
    EXPECT_EQ(probes_of("bronze", "threshold value"), std::vector<std::string>{"Load: 1"})
        << "the edit dropped";
    // Leaving bronze for gold has to give up its lock, or it would stay locked with no dialog
    // editing it.
    EXPECT_EQ(Kel_Tfile_Locked(PBC_SLA_FILE_KIND, "bronze"), 0);
}

TEST_F(PjSla, AListChangeAnsweredOkSavesTheEditAndThenReadsTheChosenAgreement) {
    agreement_file("bronze", {{"Load", "IP", ">=", 1, 90, "bucket/every 60 seconds/sum"}});
    agreement_file("gold", {{"Throughput", "", ">=", 10, 90, "bucket/every 60 seconds/sum"}});
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(click("Global Statistics/IP/Load"));
    Hux_Ctl_Data_Set(drv::control(dialog(), "theshold_value"), const_cast<char *>("5"));
    drv::answer_confirm(true);
    // The old agreement is saved under its own name before gold is read. In the other order the
    // tree holding the 5 would be gone before it was written.
    drv::answer_file("bronze");
    ASSERT_TRUE(drv::choose_popup(dialog(), "sla_model_list", "gold"));
    EXPECT_EQ(probes_of("bronze", "threshold value"), std::vector<std::string>{"Load: 5"});
    EXPECT_EQ(popup("sla_model_list"), "gold");
    EXPECT_EQ(icon("Global Statistics/Throughput"), "checkbox") << "gold read after the save";
    EXPECT_EQ(state()->saved, 1);
}

TEST_F(PjSla, ClearEmptiesTheTreeKeepingTheAgreementsName) {
    agreement_file("gold", {{"Throughput", "", ">=", 10, 90, "bucket/every 60 seconds/sum"}});
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(drv::press_button(dialog(), "clear_btn"));
    EXPECT_EQ(icon("Global Statistics/Throughput"), "blank_checkbox");
    EXPECT_STREQ(state()->agreement->name, "gold");
    EXPECT_EQ(Kel_Ll_Count(state()->agreement->probes), 0);
    // The file still holds the Throughput probe at this point, so the empty list below comes from
    // the save replacing it.
    save_as("gold");
    EXPECT_TRUE(probes_of("gold").empty());
}

TEST_F(PjSla, EveryDefineOpensOneMoreDialog) {
    Pj_Sla_Define();
    Pj_Sla_Define();
    int open = 0;
    // A lookup by title gives a single dialog, so the open dialogs are walked and counted; the
    // comparison adds 1 or 0.
    for (HuxT_Dbox *d : drv::dialogs()) open += std::string(Hux_Dbox_Title_Get(d)) == kTitle;
    EXPECT_EQ(open, 2);
}

} // namespace
