/*
** Parametric scalar panels: the command's checks of the scalar data, the
** choice of three different scalars, and the traces built: one per
** parameter value in the order the values first occur, each holding every
** horizontal-vertical pairing of the blocks of its value.
*/
#include "an_panel_fixture.h"

namespace {

using namespace antest;

using Block = std::vector<std::pair<const char *, double>>;

// The tests load scalar blocks as the model's data set, start the command or call the panel
// builder directly, and answer the dialogs through the driver. What comes out is flattened into
// one string a trace, label and points together, so that the order of traces, the order of points
// and the labels are compared in one go.
class AnPscalar : public Quiet_Panel_Fixture {
protected:
    AnT_Panel *last_panel() {
        // The newest panel stands at the end of the model's list. Without panels the answer is
        // null, which several tests use as proof that nothing has been shown yet.
        return an_list_count(model->panels) ? static_cast<AnT_Panel *>(model->panels->items[model->panels->count - 1])
                                            : nullptr;
    }
    /* The traces of the panel's first graph: "label: points". */
    static std::vector<std::string> traces(const AnT_Panel *p) {
        // All graphs are walked and their traces put into one list, so the same expectation fits a
        // panel with the traces together in one graph and one with a graph for each trace.
        std::vector<std::string> out;
        for (int z = 0; z < an_list_count(p->zones); z++) {
            AnT_Zone *zone = an_panel_zone(p, z);
            for (int i = 0; i < an_list_count(zone->vectors); i++) {
                AnT_Vector *v = an_zone_vector(zone, i);
                // One entry reads like "p = 1: 0,4 1,2". The values are cut to whole numbers, so
                // the test data must use whole abscissae and ordinates.
                std::string t = text(v->parameter) + ":";
                for (int k = 0; k < v->data.length; k++)
                    t += " " + std::to_string(int(v->data.abscissae[k])) + "," + std::to_string(int(v->data.ordinates[k]));
                out.push_back(t);
            }
        }
        return out;
    }
};

TEST_F(AnPscalar, TheCommandWantsThreeScalars) {
    struct Case {
        std::vector<Block> blocks;
        std::vector<std::string> messages;
        bool dialog;
    };
    const Case cases[] = {
        {{}, {"A valid scalar file is required for this operation. | Please open a scalar file first."}, false},
        {{{{"a", 1}, {"b", 2}}}, {"You need to load a scalar file with 3 or more scalars."}, false},
        {{{{"a", 1}, {"b", 2}, {"c", 3}}}, {}, true},
    };
    for (const Case &c : cases) {
        // A row without blocks stands for no scalar file being open, so the data set is freed
        // instead of filled.
        if (c.blocks.empty()) Os_Dataset_Free(&model->scalar_data_set);
        else data_set(c.blocks);
        // Counted before the command, since the rows share one driver. A refusal gives the command
        // button back at once and adds one; an open dialog has not done so yet.
        const int restored = drv::counters().restore_buttons;
        an_pscalar_select();
        EXPECT_EQ(messages(), c.messages);
        HuxT_Dbox *d = drv::dialog("Parametric Scalars");
        EXPECT_EQ(d != nullptr, c.dialog);
        EXPECT_EQ(drv::counters().restore_buttons, restored + (c.dialog ? 0 : 1));
        if (d) {
            /* The pop-ups offer the names in byte order. */
            for (const drv::Control_Info &ci : drv::controls(d))
                if (ci.kind == "popup") {
                    EXPECT_EQ(ci.entries, (std::vector<std::string>{"a", "b", "c"})) << ci.name;
                }
            EXPECT_TRUE(drv::press_button(d, "b_ps_cancel"));
            EXPECT_EQ(drv::dialog("Parametric Scalars"), nullptr);
        }
        drv::forget_seen();
    }
}

TEST_F(AnPscalar, TwoPopupsOnOneScalarAreRefusedAndTheDialogStays) {
    data_set({{{"p", 1}, {"x", 2}, {"y", 3}}});
    an_pscalar_select();
    HuxT_Dbox *d = drv::dialog("Parametric Scalars");
    ASSERT_NE(d, nullptr);
    struct Case {
        const char *h, *v, *p;
        // A refusal leaves the same dialog open, so the rows work on one dialog in turn. The
        // accepted row has to be the last, as it closes the dialog.
        bool refused;
    };
    const Case cases[] = {{"x", "x", "p", true}, {"x", "y", "x", true}, {"p", "y", "y", true}, {"x", "y", "p", false}};
    for (const Case &c : cases) {
        drv::choose_popup(d, "p_ps_abscissa", c.h);
        drv::choose_popup(d, "p_ps_ordinate", c.v);
        drv::choose_popup(d, "p_ps_paramter", c.p);
        ASSERT_TRUE(drv::press_button(d, "b_ps_ok"));
        if (c.refused) {
            EXPECT_EQ(messages(), std::vector<std::string>{"Each label must be unique. | Please re-select horizontal, "
                                                           "vertical | and parameter labels."});
            EXPECT_EQ(drv::dialog("Parametric Scalars"), d);
        } else {
            EXPECT_EQ(drv::dialog("Parametric Scalars"), nullptr);
            ASSERT_NE(last_panel(), nullptr);
            // A single parameter value makes a single trace, which is shown without a further
            // question: one block, x 2 and y 3.
            EXPECT_EQ(traces(last_panel()), std::vector<std::string>{"p = 1: 2,3"});
            AnT_Vector *v = an_zone_vector(an_panel_zone(last_panel(), 0), 0);
            EXPECT_EQ(text(v->horiz_label), "x");
            EXPECT_EQ(text(v->vert_label), "y");
            EXPECT_EQ(text(v->param_scalar), "p");
            EXPECT_EQ(v->from_scalar_data, 1);
            EXPECT_EQ(last_panel()->axis_mode, 3);
        }
        drv::forget_seen();
    }
}

TEST_F(AnPscalar, EachParameterValueGetsATraceOfEveryPairingOfItsBlocks) {
    struct Case {
        const char *what;
        std::vector<Block> blocks;
        std::vector<std::string> traces;
    };
    // In the first row the value 2 occurs in blocks one and three and comes first; its points (5,
    // 50) and (1, 10) are put in order of the abscissa. In the second row the two x and three y
    // records of one block give 2 x 3 = 6 points.
    const Case cases[] = {
        {"values in the order they first occur, points by abscissa",
         {{{"p", 2}, {"x", 5}, {"y", 50}}, {{"p", 1}, {"x", 3}, {"y", 30}}, {{"p", 2}, {"x", 1}, {"y", 10}}},
         {"p = 2: 1,10 5,50", "p = 1: 3,30"}},
        {"two horizontal and three vertical records make six points, in the first group too",
         {{{"p", 7}, {"x", 1}, {"x", 2}, {"y", 10}, {"y", 20}, {"y", 30}}, {{"p", 8}, {"x", 4}, {"y", 40}}},
         {"p = 7: 1,10 1,20 1,30 2,10 2,20 2,30", "p = 8: 4,40"}},
        {"two parameter records in a block each take the pairs",
         {{{"p", 1}, {"p", 2}, {"x", 1}, {"y", 9}}},
         {"p = 1: 1,9", "p = 2: 1,9"}},
        {"a block without vertical records gives its value an empty trace",
         {{{"p", 1}, {"x", 1}, {"y", 1}}, {{"p", 3}, {"x", 2}}},
         {"p = 1: 1,1", "p = 3:"}},
        {"1.0 and 1.0000001 are two values", {{{"p", 1.0}, {"x", 1}, {"y", 1}}, {{"p", 1.0000001}, {"x", 2}, {"y", 2}}},
         {"p = 1: 1,1", "p = 1: 2,2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        data_set(c.blocks);
        // With several traces the panel is built but not yet in the model's list. It waits in
        // panel_under_construction until the dialog is answered.
        an_pscalar_build_panel("x", "y", "p");
        EXPECT_EQ(last_panel(), nullptr); /* several traces: one graph or many? */
        HuxT_Dbox *ask = drv::dialog("Create Multi-trace Panel");
        ASSERT_NE(ask, nullptr);
        ASSERT_NE(model->panel_under_construction, nullptr);
        EXPECT_EQ(traces(model->panel_under_construction), c.traces);
        // The checked box asks for one graph for each trace; the number of graphs below must equal
        // the number of traces.
        drv::set_check(ask, "c_n_zones", true);
        ASSERT_TRUE(drv::press_button(ask, "b_ok"));
        AnT_Panel *p = last_panel();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(model->panel_under_construction, nullptr);
        EXPECT_EQ(an_list_count(p->zones), int(c.traces.size()));
        EXPECT_EQ(an_panel_zone(p, 1)->kind, AnC_Zone_Pscalar);
        EXPECT_EQ(traces(p), c.traces);
        // Each row begins by expecting no panel, so those of this row have to go.
        an_command_remove_all_panels();
    }
}

TEST_F(AnPscalar, OneTraceOrNoneIsShownAtOnceAndCancelDropsThePanel) {
    // The first two blocks share the value 1 and form one trace, sorted to 0,4 and 1,2. The third
    // block has no record named p, so its pair (1, 1) is in no trace.
    data_set({{{"p", 1}, {"x", 1}, {"y", 2}}, {{"p", 1}, {"x", 0}, {"y", 4}}, {{"q", 5}, {"x", 1}, {"y", 1}}});
    an_pscalar_build_panel("x", "y", "p");
    EXPECT_EQ(drv::dialog("Create Multi-trace Panel"), nullptr);
    ASSERT_NE(last_panel(), nullptr);
    EXPECT_EQ(traces(last_panel()), std::vector<std::string>{"p = 1: 0,4 1,2"});
    an_command_remove_all_panels();
    an_pscalar_build_panel("x", "y", "nosuch"); /* no parameter records: one empty graph */
    ASSERT_NE(last_panel(), nullptr);
    EXPECT_EQ(an_list_count(last_panel()->zones), 1);
    EXPECT_TRUE(traces(last_panel()).empty());
    an_command_remove_all_panels();
    // A scalar may serve as abscissa and parameter at once when the builder is called directly;
    // the check for different labels belongs to the dialog. Two values give two traces, so the
    // question comes up again.
    an_pscalar_build_panel("x", "y", "x"); /* x = 1 and x = 0 */
    HuxT_Dbox *ask = drv::dialog("Create Multi-trace Panel");
    ASSERT_NE(ask, nullptr);
    ASSERT_TRUE(drv::press_button(ask, "b_cancel"));
    EXPECT_EQ(model->panel_under_construction, nullptr);
    EXPECT_EQ(last_panel(), nullptr);
}

TEST(AnPscalarOrder, TheNamesCompareByBytesAnsweringOneOrMinusOne) {
    struct Case {
        const char *a, *b;
        int order;
    };
    // The answer is 1 when the first name sorts before the second and -1 otherwise, equal names
    // included, so 0 does not occur here. Capitals have smaller byte values, which puts "B" before
    // "a".
    const Case cases[] = {{"a", "b", 1}, {"b", "a", -1}, {"a", "a", -1}, {"B", "a", 1}, {"", "a", 1}};
    for (const Case &c : cases) EXPECT_EQ(an_string_compare(c.a, c.b), c.order) << c.a << " " << c.b;
}

} // namespace
