/*
** The Filter command: the chain of pop-ups from the list of filters to the
** new panel, inputs from the results file and by pointing at a statistic,
** what the result inherits and records, and every way the chain is
** abandoned.
*/
#include "an_panel_fixture.h"

namespace {

using namespace antest;

class AnFilter : public Quiet_Panel_Fixture {
protected:
    /* A results file "run" of statistics a and b, the configuration's. */
    void results() {
        write_ov("run", {stat_elem("a", -1, at_index({1, 2, 4})), stat_elem("b", -1, at_index({10, 20, 30}))});
        std::snprintf(model->ov_file_name, sizeof model->ov_file_name, "run");
    }
    /* Starts the command on the filter, answering the label prompt. */
    void start(const char *filter, const char *label = nullptr) {
        // The answers are set before the command starts, because its pop-ups take them as they
        // appear: first the list of filters, then the label prompt. With no label that prompt is
        // cancelled, which ends the command. Otherwise the input menu is open on return.
        drv::answer_file(filter);
        if (label) drv::answer_prompt(label);
        else drv::cancel_prompt();
        an_filter();
        drv::settle();
    }
    /* The panel the command added last, or null. */
    AnT_Panel *added() {
        // New panels go to the end of the list, so the last entry is the latest one.
        const int n = an_list_count(model->panels);
        return n ? static_cast<AnT_Panel *>(model->panels->items[n - 1]) : nullptr;
    }
    static AnT_Vector *result_of(AnT_Panel *p) { return an_zone_vector(an_panel_zone(p, 0), 0); }
    /* A panel shown at (100, 100) to (500, 400) of one graph holding v. */
    AnT_Panel *shown(AnT_Vector *v) {
        AnT_Panel *p = panel_of({v});
        p->stored_rect = {100, 100, 500, 400};
        an_model_show_panel(p);
        // A zone's width and height are -1 until the panel is laid out. The forced refresh gives
        // them real values, which inside() needs.
        Hux_Dbox_Refresh_Force(p->window);
        return p;
    }
    // The middle of the first graph in screen coordinates, for a click that is sure to hit it: the
    // window's corner, plus the graph's offset in it, plus half the graph's size.
    static std::pair<int, int> inside(AnT_Panel *p) {
        HuxT_Bbox b;
        Hux_Dbox_Bounds_Get(p->window, &b);
        AnT_Zone *z = an_panel_zone(p, 0);
        return {b.x1 + z->left + z->width / 2, b.y1 + z->top + z->height / 2};
    }
};

TEST_F(AnFilter, AnInputFromTheResultsFileAndAParameterMakeANewPanel) {
    results();
    start("gain", "doubled");
    EXPECT_EQ(drv::menu_entries(), (std::vector<std::string>{"existing trace", "a", "b"}));
    // The title counts the statistics of the results file. The entry "existing trace" is in the
    // menu but not in the number.
    EXPECT_NE(drv::dialog("2 available traces"), nullptr);
    EXPECT_EQ(messages(), std::vector<std::string>{"Select vector for input (input 0)"});
    // The parameter prompt appears as soon as the last input is chosen, so its answer has to be
    // waiting before the menu entry is picked.
    drv::answer_prompt("2");
    ASSERT_TRUE(drv::choose_menu("b"));
    drv::settle();
    const auto qs = drv::questions();
    // The three questions are the list of filters, the label and the single parameter, in that
    // order.
    ASSERT_EQ(qs.size(), 3u);
    EXPECT_EQ(qs[1].text, "filter product label>");
    EXPECT_EQ(qs[1].proposed, "gain");
    EXPECT_EQ(qs[2].text, "gain>");
    EXPECT_EQ(qs[2].proposed, "1");

    AnT_Panel *p = added();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->window, nullptr);
    // The new panel is also entered in the added list, so the configuration knows it has something
    // to save.
    EXPECT_GE(Kel_Ll_Position_Of(model->added_panels, p), 0);
    EXPECT_EQ(an_panel_zone(p, 0)->kind, AnC_Zone_As_Is);
    AnT_Vector *v = result_of(p);
    // The gain of 2 doubles b's values 10, 20 and 30.
    EXPECT_EQ(points(&v->data), at_index({20, 40, 60}));
    EXPECT_EQ(v->data.draw_style, AnC_Style_Linear);
    EXPECT_EQ(text(v->vert_label), "doubled");
    EXPECT_EQ(text(v->horiz_label), "time (sec)");
    EXPECT_EQ(text(v->full_name), "b"); /* its input's */
    // A filter with a single input can be run again on other data, so the result is replayable and
    // carries the filter as an operation, with the parameter stored as a name and value pair.
    EXPECT_EQ(v->not_replayable, 0);
    ASSERT_EQ(an_list_count(v->operations), 1);
    auto *op = static_cast<AnT_Template_Op *>(v->operations->items[0]);
    EXPECT_EQ(op->kind, AnC_Op_Filter);
    EXPECT_STREQ(op->filter_name, "gain");
    ASSERT_EQ(an_list_count(op->params), 2);
    EXPECT_STREQ(static_cast<char *>(op->params->items[0]), "gain");
    EXPECT_EQ(*static_cast<double *>(op->params->items[1]), 2.0);
    EXPECT_STREQ(Kel_Textlist_Line_Get(op->input_names, 0), "input 0");
    EXPECT_STREQ(Kel_Textlist_Line_Get(op->input_labels, 0), "b");
    // Each pop-up and pointing step enters an interaction state, and a finished chain must have
    // left them all.
    EXPECT_EQ(Hux_State_Depth(), 0);
    /* The results file stays open as the configuration's. */
    EXPECT_NE(model->ov_file, nullptr);
}

TEST_F(AnFilter, WithoutAResultsFileTheMenuOffersOnlyAnExistingTrace) {
    start("reciprocal", "r");
    EXPECT_EQ(drv::menu_entries(), std::vector<std::string>{"existing trace"});
    EXPECT_NE(drv::dialog("0 available traces"), nullptr);
    ASSERT_TRUE(drv::close_menu());
    EXPECT_EQ(messages(), (std::vector<std::string>{"Select vector for input (input 0)",
                                                    "Filter execution aborted."}));
    EXPECT_EQ(an_list_count(model->panels), 0);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(AnFilter, ATwoInputResultRecordsNoFilterAndCannotBeATemplate) {
    results();
    start("adder", "sum");
    // The menu comes up once per input, so the first choice binds a and brings the menu back for
    // b. This filter has no parameters and runs after the second choice.
    ASSERT_TRUE(drv::choose_menu("a"));
    ASSERT_TRUE(drv::choose_menu("b"));
    drv::settle();
    AnT_Panel *p = added();
    ASSERT_NE(p, nullptr);
    AnT_Vector *v = result_of(p);
    // The sums are 1 + 10, 2 + 20 and 4 + 30, followed by an end mark at the last abscissa, 2.
    EXPECT_EQ(points(&v->data), (Pts{{0, 1, 2, 2}, {11, 22, 34, EOD}})); /* the sum, and its end */
    // The two results go together: nothing is recorded in the operations, and the flag tells that
    // the statistic cannot be rebuilt from a template.
    EXPECT_EQ(v->not_replayable, 1);
    EXPECT_EQ(an_list_count(v->operations), 0);
    EXPECT_EQ(text(v->full_name), "b"); /* the last input bound */
}

TEST_F(AnFilter, APointedStatisticHandsOnItsOperationsScalarsAndName) {
    AnT_Vector *source = stat_of(at_index({2, 4, 8}), "run: q.delay");
    // The source is given an earlier operation and scalar names, so the checks can tell what the
    // result inherits from what the filter adds.
    AnT_Template_Op *pdf = An_Template_Op_Alloc();
    pdf->kind = AnC_Op_Pdf;
    Kel_Ll_Append_Tail(source->operations, pdf);
    Kel_Str_Dyn_Replace(&source->horiz_scalar, "load");
    Kel_Str_Dyn_Replace(&source->vert_scalar, "delay");
    source->from_scalar_data = 1;
    AnT_Panel *from = shown(source);
    start("reciprocal", "inverse");
    // This choice does not bind an input yet. It switches to pointing, and the unfinished panel is
    // held in the configuration until the click.
    ASSERT_TRUE(drv::choose_menu("existing trace"));
    EXPECT_EQ(drv::input_kind(), "locate");
    ASSERT_NE(model->panel_under_construction, nullptr);
    auto [x, y] = inside(from);
    drv::click(x, y); /* no parameters: it runs at once */
    EXPECT_EQ(model->panel_under_construction, nullptr);
    AnT_Panel *p = added();
    // The source panel is in the same list, so this makes sure that the last entry is the result
    // and not the source.
    ASSERT_NE(p, from);
    AnT_Vector *v = result_of(p);
    // The reciprocals of 2, 4 and 8.
    EXPECT_EQ(points(&v->data), at_index({0.5, 0.25, 0.125}));
    EXPECT_EQ(text(v->full_name), "run: q.delay");
    EXPECT_EQ(text(v->horiz_scalar), "load");
    EXPECT_EQ(text(v->vert_scalar), "delay");
    EXPECT_EQ(v->from_scalar_data, 1);
    /* The inherited operation first, then the filter; copies, never the
    ** source's own records. */
    ASSERT_EQ(an_list_count(v->operations), 2);
    auto *first = static_cast<AnT_Template_Op *>(v->operations->items[0]);
    auto *second = static_cast<AnT_Template_Op *>(v->operations->items[1]);
    EXPECT_NE(first, pdf);
    EXPECT_EQ(first->kind, AnC_Op_Pdf);
    EXPECT_EQ(second->kind, AnC_Op_Filter);
    EXPECT_STREQ(Kel_Textlist_Line_Get(second->input_labels, 0), "run: q.delay");
    // The filter was added to the result's own list, so the source still has just its one
    // operation.
    EXPECT_EQ(an_list_count(source->operations), 1);
    /* Removing the source frees only its own operations (the sanitizer
    ** run tells a shared record). */
    Kel_Ll_Delete_Element(model->panels, from);
    an_panel_destroy(from);
    EXPECT_EQ(first->kind, AnC_Op_Pdf);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

/* Each way out of the chain before the result: what the user is told, no
** panel, no interaction state left, nothing held. */
TEST_F(AnFilter, EveryAbandonedStepEndsTheCommandCleanly) {
    results();
    struct Case {
        const char *what;
        std::function<void()> steps;
        // An empty text means the step ends without a message, as when the user simply chooses no
        // filter.
        std::string last_message;
    };
    const Case cases[] = {
        {"no filter chosen",
         [] {
             drv::cancel_file();
             an_filter();
             drv::settle();
         },
         ""},
        {"a filter that does not load",
         [] {
             // The name is accepted by the list but matches no filter, so the chain stops at
             // loading, before the label prompt.
             drv::answer_file("nosuch");
             an_filter();
             drv::settle();
         },
         "Unable to Execute Filter (nosuch) | Filter Model could not be loaded."},
        {"the label prompt cancelled", [this] { start("gain"); }, "Filter execution aborted."},
        {"the input menu closed",
         [this] {
             start("gain", "g");
             drv::close_menu();
         },
         "Filter execution aborted."},
        {"a parameter prompt cancelled",
         [this] {
             start("gain", "g");
             // The cancellation is set before the input is chosen, because that choice brings up
             // the parameter prompt at once.
             drv::cancel_prompt();
             drv::choose_menu("a");
             drv::settle();
         },
         "Filter execution aborted."},
        {"pointing at no panel",
         [this] {
             start("gain", "g");
             drv::choose_menu("existing trace");
             // No panel is shown in this test, so a click at this point finds none.
             drv::click(5, 5);
         },
         "Filter execution aborted."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // What earlier cases showed is dropped first, so the message compared below comes from
        // this case.
        drv::forget_seen();
        c.steps();
        const auto m = messages();
        EXPECT_EQ(m.empty() ? "" : m.back(), c.last_message);
        EXPECT_EQ(an_list_count(model->panels), 0);
        EXPECT_EQ(model->panel_under_construction, nullptr);
        EXPECT_EQ(Hux_State_Depth(), 0);
        EXPECT_TRUE(drv::menu_entries().empty());
    }
}

TEST_F(AnFilter, NothingStartsWhileItsLastPopUpIsOpen) {
    start("gain", "g");
    // The input menu is open with its single entry, "existing trace", as there is no results file.
    // This is the pop-up that must hold off the next call.
    ASSERT_EQ(drv::menu_entries().size(), 1u);
    an_filter();
    drv::settle();
    // The two questions are the list of filters and the label prompt from the first start. The
    // second call adds none, while the call after the menu is closed brings the third.
    EXPECT_EQ(drv::questions().size(), 2u); /* no second list of filters */
    drv::close_menu();
    an_filter(); /* closed: it starts again */
    drv::settle();
    EXPECT_EQ(drv::questions().size(), 3u);
}

TEST_F(AnFilter, TenOrMoreStatisticsAreAllListed) {
    std::vector<Elem> elems;
    // Twelve names, s0 to s11, take the count into two digits. The menu has 13 entries, as
    // "existing trace" comes on top, while the title says 12.
    for (int i = 0; i < 12; i++) elems.push_back(stat_elem("s" + std::to_string(i), -1, at_index({1})));
    write_ov("many", elems);
    std::snprintf(model->ov_file_name, sizeof model->ov_file_name, "many");
    start("gain", "g");
    EXPECT_EQ(drv::menu_entries().size(), 13u);
    EXPECT_NE(drv::dialog("12 available traces"), nullptr);
    drv::close_menu();
}

} // namespace
