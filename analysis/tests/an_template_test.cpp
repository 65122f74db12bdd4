/*
** Operations on statistics and their replay, and templates: unloading at
** every level, filling again from results files by full name, nickname and
** indexed names, from the output scalar data, and the questions drawing
** asks.
*/
#include "an_test_util.h"

namespace {

using namespace antest;

/* An operation of the kind; a filter gets its name, one parameter and one
** input per label. */
AnT_Template_Op *op_of(int kind, const char *filter = "", std::vector<std::string> labels = {},
                       std::pair<const char *, double> param = {nullptr, 0}) {
    // The caller owns the operation and frees it with An_Template_Op_Dealloc, unless it is
    // appended to a statistic's operations.
    AnT_Template_Op *op = An_Template_Op_Alloc();
    op->kind = kind;
    std::snprintf(op->filter_name, sizeof op->filter_name, "%s", filter);
    // Labels and names are parallel lists: the label at place i gets the name "input i", counted
    // from 0.
    for (size_t i = 0; i < labels.size(); i++) {
        Kel_Textlist_Append(op->input_labels, labels[i].c_str());
        Kel_Textlist_Append(op->input_names, ("input " + std::to_string(i)).c_str());
    }
    // A null name, the default, leaves the parameter list empty. Otherwise the list grows by two
    // items, the name and then a pointer to the value.
    if (param.first) an_exec_param_append(op->params, param.first, param.second);
    return op;
}

class AnOps : public Fixture {};

TEST_F(AnOps, AnOperationAppliesByKindAndSetsTheTimeUnits) {
    AnT_Template_Op *fresh = An_Template_Op_Alloc();
    EXPECT_EQ(fresh->kind, AnC_Op_None);
    // The first histogram parameter starts at -1 rather than 0, which marks an interval that was
    // never set; the sample histogram case below relies on this.
    EXPECT_EQ(fresh->hist_params[0], -1.0);
    for (int i = 1; i < 5; i++) EXPECT_EQ(fresh->hist_params[i], 0.0);
    Vector_Ptr v(stat_of({{0, 1, 2}, {4, 4, 6}}));
    // The units start at 1 because the operations that change them set 2, so a change can be told
    // from no change.
    v->data.time_units = 1;
    EXPECT_EQ(an_vector_op_apply(v.get(), fresh), -1) << "kind 0";
    fresh->kind = 8;
    EXPECT_EQ(an_vector_op_apply(v.get(), fresh), -1) << "kind 8";
    EXPECT_EQ(points(&v->data), (Pts{{0, 1, 2}, {4, 4, 6}})) << "untouched";
    EXPECT_EQ(v->data.time_units, 1);
    An_Template_Op_Dealloc(fresh);

    struct Case {
        int kind;
        int result, time_units;
        Pts out;
    };
    // The input holds 4 at times 0 and 1, and 6 at time 2. Sample counts are therefore 2 and 1,
    // while the time histogram gives 4 two units and 6 none, since nothing follows the last point.
    // The probabilities are 2/3 and 1/3, and the cumulative form runs from 2/3 to 1. Where a
    // closing point appears, it lies one spacing further, at 8, with the value EOD.
    const Case cases[] = {
        {AnC_Op_Sample_Hist, 1, 2, {{4, 6, 8}, {2, 1, EOD}}}, /* an interval never set: each value */
        {AnC_Op_Time_Hist, 1, 2, {{4, 6, 8}, {2, 0, EOD}}},
        {AnC_Op_Pdf, 1, 2, {{4.5, 5.5}, {2.0 / 3, 1.0 / 3}}},
        {AnC_Op_Cdf, 1, 2, {{4, 6}, {2.0 / 3, 1}}},
        {AnC_Op_Pmf, 1, 2, {{4, 6, 8}, {2.0 / 3, 1.0 / 3, EOD}}},
        {AnC_Op_Compliance, -1, 1, {}}, /* no compliance series: left empty */
    };
    for (const Case &c : cases) {
        // An operation replaces the points of its statistic, so each kind needs a new one.
        Vector_Ptr s(stat_of({{0, 1, 2}, {4, 4, 6}}));
        s->data.time_units = 1;
        AnT_Template_Op *op = op_of(c.kind);
        EXPECT_EQ(an_vector_op_apply(s.get(), op), c.result) << c.kind;
        EXPECT_EQ(points(&s->data), c.out) << c.kind;
        EXPECT_EQ(s->data.time_units, c.time_units) << c.kind;
        EXPECT_EQ(op->work->length, 0) << "the work vector is empty again";
        An_Template_Op_Dealloc(op);
    }
}

TEST_F(AnOps, AFilterReplayTakesTheStatisticsOwnValues) {
    Vector_Ptr v(stat_of(at_index({1, 2, 3}), "f: a.b"));
    v->data.time_units = 1;
    // The input label equals the statistic's full name, so the filter is fed the values the
    // statistic holds now, and no results file is needed.
    AnT_Template_Op *op = op_of(AnC_Op_Filter, "gain", {"f: a.b"}, {"gain", 2});
    ASSERT_EQ(an_vector_op_apply(v.get(), op), 1);
    EXPECT_EQ(points(&v->data).y, (std::vector<double>{2, 4, 6}));
    EXPECT_EQ(v->data.time_units, 1) << "a filter keeps the time units";
    /* The execution frees what it takes: the operation keeps its own
    ** parameters, and a second replay reads them again. */
    ASSERT_EQ(op->params->count, 2);
    EXPECT_STREQ(static_cast<char *>(op->params->items[0]), "gain");
    EXPECT_EQ(*static_cast<double *>(op->params->items[1]), 2.0);
    ASSERT_EQ(an_vector_op_apply(v.get(), op), 1);
    // The second replay starts from the result of the first: 2, 4, 6 times the gain of 2 gives 4,
    // 8, 12.
    EXPECT_EQ(points(&v->data).y, (std::vector<double>{4, 8, 12}));
    An_Template_Op_Dealloc(op);

    /* A second input whose data no results file holds gets the
    ** statistic's own values: the adder doubles them. */
    Vector_Ptr w(stat_of(at_index({1, 2, 3}), "f: a.b"));
    // The first label is the statistic itself and the second names data that cannot be found, so
    // both inputs end up as 1, 2, 3.
    op = op_of(AnC_Op_Filter, "adder", {"f: a.b", "g: nowhere"});
    ASSERT_EQ(an_vector_op_apply(w.get(), op), 1);
    std::vector<double> y = points(&w->data).y;
    // The result may be longer than the input, so a minimum length is required here and the first
    // three values are compared; without this check the range below could run past the end.
    ASSERT_GE(y.size(), 3u);
    EXPECT_EQ(std::vector<double>(y.begin(), y.begin() + 3), (std::vector<double>{2, 4, 6}));
    An_Template_Op_Dealloc(op);
}

TEST_F(AnOps, AFilterThatCannotRunTellsWhy) {
    Vector_Ptr v(stat_of(at_index({1, 2, 3})));
    // The two failures happen at different stages: this filter cannot be loaded at all, while the
    // adder further down loads but gets too few inputs.
    AnT_Template_Op *op = op_of(AnC_Op_Filter, "no_such_filter", {"f: a.b"});
    EXPECT_EQ(an_vector_op_apply(v.get(), op), -1);
    EXPECT_EQ(v->data.length, 0) << "the failed worker leaves the statistic empty";
    An_Template_Op_Dealloc(op);
    Vector_Ptr w(stat_of(at_index({1, 2, 3})));
    op = op_of(AnC_Op_Filter, "adder", {"f: a.b"}); /* one input of two */
    EXPECT_EQ(an_vector_op_apply(w.get(), op), -1);
    An_Template_Op_Dealloc(op);
    // The missing filter gives one message. The adder gives two, first the cause from the
    // execution and then the general one naming the filter.
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "Unable to Execute Filter (no_such_filter) | from template history. | Filter Model could not be loaded.",
                  "Mismatch in number of inputs to submodel. | Try recompiling filter model. | Execution failed.",
                  "Unable to Execute Filter (adder) | from template history. | Filter Model execution failed."}));
}

/* ------------------------------------------------------------------------
** Templates
*/
class AnTemplates : public Fixture {
protected:
    // The member order matters: zone is initialised from panel and must be declared after it. The
    // zone pointer stays valid when a test releases the panel into the model's list, because the
    // panel itself does not move.
    Model_Ptr model{an_model_create()};
    Panel_Ptr panel{an_panel_create()};
    AnT_Zone *zone = an_panel_zone(panel.get(), 0);
    void SetUp() override {
        Fixture::SetUp();
        // The template functions that take no model, such as an_template_load_all_panels, work on
        // the one Amptr points to, so it must be set before a test body runs.
        Amptr = model.get();
        std::snprintf(model->ov_file_name, sizeof model->ov_file_name, "run");
    }
    /* A template statistic of the graph with the full name. */
    AnT_Vector *add_template(const char *full_name, AnT_Zone *z = nullptr) {
        // The statistic goes into the given graph, or into the fixture's own when none is given.
        // The returned pointer is for inspection; the graph's list holds the statistic.
        AnT_Vector *v = stat_of({}, full_name);
        v->is_template = 1;
        Kel_Ll_Append_Tail((z ? z : zone)->vectors, v);
        return v;
    }
};

TEST_F(AnTemplates, UnloadingMakesTemplatesOnceAndRefusesWhatCannotReplay) {
    AnT_Vector *v = stat_of(at_index({1, 2}));
    Kel_Ll_Append_Tail(zone->vectors, v);
    Kel_Str_Dyn_Replace(&v->data.dict_name, "states");
    // Confidence data and its two computed fields are set to non-default values so that their
    // reset by the unload can be seen.
    fill(&v->ci_data, at_index({1}));
    v->ci_computed = 1;
    v->ci_level_computed = 2;
    EXPECT_EQ(an_template_config_template_exists(), -1) << "no panel";
    // From here the model's list owns the panel, so the unique pointer must let go of it or it
    // would be freed twice.
    Kel_Ll_Append_Tail(model->panels, panel.release());
    AnT_Panel *p = static_cast<AnT_Panel *>(model->panels->items[0]);
    // A panel is now present, but its statistic still has data, so there is still no template to
    // report.
    EXPECT_EQ(an_template_config_template_exists(), -1);
    // A result of 1 means the statistic was changed into a template; 0 means there was nothing to
    // do.
    EXPECT_EQ(an_template_vector_unload(v), 1);
    EXPECT_EQ(an_template_vector_unload(v), 0) << "a template already";
    EXPECT_EQ(v->is_template, 1);
    EXPECT_EQ(v->data.length, 0);
    EXPECT_EQ(v->ci_data.length, 0);
    EXPECT_EQ(v->ci_computed, 0);
    EXPECT_EQ(v->ci_level_computed, -1);
    // The dictionary name is kept outside the data, which the unload has just emptied.
    EXPECT_STREQ(v->dict_name_kept, "states");
    EXPECT_STREQ(v->full_name, "f: a.b") << "the definition stays";
    EXPECT_EQ(an_template_config_template_exists(), 1);

    AnT_Vector *fixed = stat_of(at_index({1, 2}), "f: fixed");
    fixed->not_replayable = 1;
    AnT_Vector *unselected = stat_of(at_index({1, 2}), "f: other");
    unselected->selected = 0;
    Kel_Ll_Append_Tail(zone->vectors, fixed);
    Kel_Ll_Append_Tail(zone->vectors, unselected);
    const int rings = KelX_Ring_Count();
    // The second argument restricts the unload to selected statistics. Here v is a template
    // already, fixed is refused and unselected is skipped, so nothing changes and the result is 0.
    EXPECT_EQ(an_template_zone_unload(zone, 1), 0);
    EXPECT_EQ(KelX_Ring_Count(), rings + 1);
    EXPECT_EQ(unselected->is_template, 0) << "only the selected ones";
    EXPECT_EQ(fixed->is_template, 0);
    // Without the restriction the unselected statistic is unloaded, which is enough for a result
    // of 1. The fixed one is refused again, hence the same message twice in the list below.
    EXPECT_EQ(an_template_unload_all_panels(0), 1);
    EXPECT_EQ(unselected->is_template, 1);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Unable to make trace 'f: fixed' a template | Operations list is invalid. | Two or "
                              "more input filters are not allowed.",
                              "Unable to make trace 'f: fixed' a template | Operations list is invalid. | Two or "
                              "more input filters are not allowed."}));
    (void)p;
}

TEST_F(AnTemplates, AScatterGraphIsRefusedAndTheOthersUnload) {
    // The title is set because the refusal message quotes it.
    Kel_Str_Dyn_Replace(&panel->title, "T");
    zone->kind = AnC_Zone_Scatter;
    AnT_Vector *scatter = stat_of(at_index({1, 2}));
    Kel_Ll_Append_Tail(zone->vectors, scatter);
    AnT_Zone *plain = an_zone_create();
    // A graph created on its own is not tied to a panel, so the link is set by hand before it
    // joins the list.
    plain->panel = panel.get();
    Kel_Ll_Append_Tail(panel->zones, plain);
    AnT_Vector *v = stat_of(at_index({1, 2}));
    Kel_Ll_Append_Tail(plain->vectors, v);
    // One refused graph does not fail the panel: the plain graph after it is still unloaded, and
    // the result is 1.
    EXPECT_EQ(an_template_panel_unload(panel.get(), 0), 1);
    EXPECT_EQ(scatter->is_template, 0);
    EXPECT_EQ(v->is_template, 1);
    EXPECT_EQ(plain->holds_template, 1);
    EXPECT_EQ(zone->holds_template, 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"Operation failed. | Scatter Plot panel T cannot be templated. "});
    // The plain graph has no statistic left with data, so the answer is -1; the refused graph
    // still has its data at index 0.
    EXPECT_EQ(an_template_data_trace(plain), -1);
    EXPECT_EQ(an_template_data_trace(zone), 0);
    EXPECT_EQ(an_template_trace_is_template(plain, 0), 1);
    // An index beyond the graph's statistics gives 0 instead of being an error.
    EXPECT_EQ(an_template_trace_is_template(plain, 5), 0);
}

TEST_F(AnTemplates, AFullNameIsLookedUpWholeThenThroughItsNickname) {
    write_ov("run", {stat_elem("x", -1, at_index({1, 1}))});
    write_ov("p-s-2", {stat_elem("a.b", -1, at_index({7, 8}))});
    write_ov("other", {stat_elem("a.b", -1, at_index({5, 6}))});
    // Files and nicknames are matched by place. The first set is registered with one file and two
    // nicknames, so "Period 2" at place 1 has no file there. Adding "p-s-2" before the second
    // registration fills that place.
    KelT_Textlist *files = Kel_Textlist_Create(), *nicks = Kel_Textlist_Create();
    Kel_Textlist_Append(files, "p-s-1");
    Kel_Textlist_Append(nicks, "first");
    Kel_Textlist_Append(nicks, "Period 2");
    an_model_file_set_register(model.get(), "Dangling", "t", files, nicks, -1);
    Kel_Textlist_Append(files, "p-s-2");
    an_model_file_set_register(model.get(), "Period", "t", files, nicks, -1);
    Kel_Textlist_Destroy(files);
    Kel_Textlist_Destroy(nicks);
    char name[AnC_Text_Size];
    an_template_file_nickname_expand("Period 2", name);
    EXPECT_STREQ(name, "p-s-2") << "a nickname without a file at its place does not end the search";
    an_template_file_nickname_expand("unknown", name);
    // A name that no set lists comes back unchanged, so it can be used as a file name itself.
    EXPECT_STREQ(name, "unknown");

    // The name "x" has no file part, so it can be found only in the file that is already open.
    model->ov_file = Ov_File_Open("run");
    struct Case {
        const char *full;
        int result;
        Pts data;
    };
    const Case cases[] = {
        {"x", 1, at_index({1, 1})},                 /* whole, in the open file */
        {"Period 2: a.b", 1, at_index({7, 8})},     /* the path in the nickname's file */
        {"other: a.b", 1, at_index({5, 6})},        /* a nickname no set lists is the file */
        {"other: nowhere", -1, {}},
        {"", -1, {}},
    };
    for (const Case &c : cases) {
        Vector_Ptr v(stat_of({}, c.full));
        v->is_template = 1;
        v->ci_computed = 1;
        EXPECT_EQ(an_template_vector_load(v.get()), c.result) << c.full;
        EXPECT_EQ(points(&v->data), c.data) << c.full;
        // A failed load leaves both flags as they were: the statistic remains a template and its
        // confidence flag is not cleared.
        EXPECT_EQ(v->is_template, c.result == 1 ? 0 : 1) << c.full;
        EXPECT_EQ(v->ci_computed, c.result == 1 ? 0 : 1) << c.full;
    }
}

TEST_F(AnTemplates, ALoadReplaysTheOperationsAndReadsTheDictionary) {
    // The single entry maps the value 1 to 5. The stored values 1, 1, 2 therefore display as 5, 5
    // and UNDEF, because 2 has no entry.
    ASSERT_TRUE(tk::file_put(model_file("states.dict"), "enumeration dictionary 1\nentry 1 5 0 up\n"));
    VeT_Vector en;
    Ve_Init(&en);
    fill(&en, at_index({1, 1, 2}));
    en.vector_type = VeC_Type_Enumerated;
    Kel_Str_Dyn_Replace(&en.dict_name, "states");
    // The enumerated vector is attached to the element at index 1, which is "e", counting from 0.
    write_ov("run", {stat_elem("s", -1, at_index({4, 4, 6})), level(OvC_Elem_Statistic, "e", -1)}, {{1, &en}});
    Ve_Free(&en);
    AnT_Vector *v = add_template("run: s");
    Kel_Ll_Append_Tail(v->operations, op_of(AnC_Op_Pmf));
    // The file is read first and the operation replayed on the new points: 4, 4, 6 turns into the
    // masses 2/3 at 4 and 1/3 at 6, and the time units become 2.
    EXPECT_EQ(an_template_zone_load(zone, 0, 0), 1);
    EXPECT_EQ(points(&v->data), (Pts{{4, 6, 8}, {2.0 / 3, 1.0 / 3, EOD}}));
    EXPECT_EQ(v->data.time_units, 2);
    EXPECT_EQ(model->ov_file, nullptr) << "opened for the load, closed after it";
    // This statistic belongs to no graph and is loaded directly, which shows that the dictionary
    // is read by the load of the single statistic.
    Vector_Ptr e(stat_of({}, "run: e"));
    e->is_template = 1;
    EXPECT_EQ(an_template_vector_load(e.get()), 1);
    ASSERT_NE(e->dict, nullptr);
    EXPECT_EQ(points(&e->enum_display).y, (std::vector<double>{5, 5, UNDEF}));
    EXPECT_EQ(zone->holds_template, 0);
}

TEST_F(AnTemplates, IndexedNamesFillTheStatisticAndACopy) {
    // No element is called plain "s", "t" or "u", so the templates can be filled only through
    // indexed names.
    write_ov("run", {stat_elem("s{{0}}", -1, at_index({1, 2})), stat_elem("s{{1}}", -1, at_index({3, 4})),
                     stat_elem("t{{0}}", -1, at_index({5, 6}))});
    /* Both indexed names: the statistic takes the first, a copy the second. */
    AnT_Vector *s = add_template("s");
    EXPECT_EQ(an_template_zone_load(zone, 0, 0), 1);
    // The graph grows from one statistic to two during its own load, so code walking this list
    // must expect it to change.
    ASSERT_EQ(zone->vectors->count, 2);
    EXPECT_STREQ(s->full_name, "s{{0}}");
    EXPECT_EQ(points(&s->data).y, (std::vector<double>{1, 2}));
    AnT_Vector *copy = an_zone_vector(zone, 1);
    EXPECT_STREQ(copy->full_name, "s{{1}}");
    EXPECT_EQ(points(&copy->data).y, (std::vector<double>{3, 4}));
    EXPECT_EQ(copy->is_template, 0);

    /* Only the first: the statistic keeps it but does not count as filled;
    ** neither: it stays a template under its own name. */
    Panel_Ptr other(an_panel_create());
    AnT_Zone *z = an_panel_zone(other.get(), 0);
    AnT_Vector *t = add_template("t", z), *u = add_template("u", z);
    // Neither template counts as filled, so the result is 0, and no copies are added: t has a
    // first index but no second, and u has none.
    EXPECT_EQ(an_template_zone_load(z, 0, 0), 0);
    EXPECT_EQ(z->vectors->count, 2);
    EXPECT_STREQ(t->full_name, "t{{0}}");
    EXPECT_EQ(points(&t->data).y, (std::vector<double>{5, 6}));
    EXPECT_STREQ(u->full_name, "u");
    EXPECT_EQ(u->is_template, 1);
    EXPECT_EQ(z->holds_template, 1);
}

TEST_F(AnTemplates, AGraphLoadStopsAtAnIncompatibleDictionary) {
    write_ov("run", {stat_elem("a", -1, at_index({1, 2})), stat_elem("b", -1, at_index({3, 4})),
                     stat_elem("c", -1, at_index({5, 6}))});
    // The order in the graph decides the outcome: a is filled first, b then clashes with it, and c
    // is not reached.
    AnT_Vector *a = add_template("a"), *b = add_template("b"), *c = add_template("c");
    b->data.time_units = 1; /* months against the seconds of a */
    c->selected = 0;
    // The stop at b does not undo the work done: a stays filled and the result is still 1. The
    // clash here comes from the time units.
    EXPECT_EQ(an_template_zone_load(zone, 0, 0), 1);
    EXPECT_EQ(a->is_template, 0);
    EXPECT_EQ(b->is_template, 1);
    EXPECT_EQ(c->is_template, 1);
    /* With the units alike the walk goes on; an unselected statistic is not
    ** filled under the only-selected flag. */
    b->data.time_units = 0;
    // The last argument is now 1, so b, which is selected, is filled and c is passed over because
    // its selected field is 0.
    EXPECT_EQ(an_template_zone_load(zone, 0, 1), 1);
    EXPECT_EQ(b->is_template, 0);
    EXPECT_EQ(c->is_template, 1);
    an_template_set_selectors();
    EXPECT_EQ(c->selected, 0) << "the graph is in no panel of the configuration";
}

TEST_F(AnTemplates, AScalarTemplateTakesEveryPairOfABlock) {
    // Builds one block of scalar records in the given order; a name may occur more than once.
    auto block = [](std::vector<std::pair<const char *, double>> records) {
        KelT_Ll_Desc *b = Kel_Ll_Create();
        for (auto [n, v] : records) Os_Block_Record_Append(b, n, v);
        return b;
    };
    model->scalar_data_set.blocks = Kel_Ll_Create();
    Kel_Ll_Append_Tail(model->scalar_data_set.blocks, block({{"H", 1}, {"V", 10}, {"V", 20}}));
    // Pairs are formed within a block, whatever the record order. The first block gives (1, 10)
    // and (1, 20). In this one V comes before H and still gives (2, 30), while W matches neither
    // name and is ignored.
    Kel_Ll_Append_Tail(model->scalar_data_set.blocks, block({{"V", 30}, {"H", 2}, {"W", 9}}));
    AnT_Vector *v = add_template("");
    v->from_scalar_data = 1;
    Kel_Str_Dyn_Replace(&v->horiz_scalar, "H");
    Kel_Str_Dyn_Replace(&v->vert_scalar, "V");
    EXPECT_EQ(an_template_zone_load(zone, 0, 0), 0) << "file kind 0: vectors only";
    EXPECT_EQ(v->is_template, 1);
    // The same graph and template are loaded again with file kind 1, which brings in the scalar
    // data.
    EXPECT_EQ(an_template_zone_load(zone, 1, 0), 1);
    EXPECT_EQ(points(&v->data), (Pts{{1, 1, 2}, {10, 20, 30}}));
    EXPECT_EQ(v->is_template, 0);

    /* No matching records: a template still, its operations replayed on an
    ** empty statistic. */
    Vector_Ptr w(stat_of({}));
    w->is_template = 1;
    Kel_Str_Dyn_Replace(&w->horiz_scalar, "H");
    // H occurs in both blocks but X in none, so no pair can be formed.
    Kel_Str_Dyn_Replace(&w->vert_scalar, "X");
    Kel_Ll_Append_Tail(w->operations, op_of(AnC_Op_Pdf));
    EXPECT_EQ(an_template_load_trace_scalar(w.get()), -1);
    EXPECT_EQ(w->is_template, 1);
    EXPECT_EQ(w->data.time_units, 2) << "the operation ran";
}

TEST_F(AnTemplates, LoadingAllPanelsRefitsThemOrSaysNothingApplied) {
    const int rings = KelX_Ring_Count();
    // The fixture's panel is not yet in the model, so there is nothing to load; the user gets one
    // ring and one message.
    EXPECT_EQ(an_template_load_all_panels(0, 0), 0);
    EXPECT_EQ(KelX_Ring_Count(), rings + 1);
    EXPECT_EQ(messages(), std::vector<std::string>{"No applicable traces found for current templates."});

    write_ov("run", {stat_elem("a", -1, {{10, 20}, {1, 3}})});
    add_template("a");
    AnT_Panel *p = panel.release();
    Kel_Ll_Append_Tail(model->panels, p);
    EXPECT_EQ(an_template_load_all_panels(0, 0), 1);
    // The panel's limits and the graph's boxes are taken from the loaded points (10, 1) and (20,
    // 3).
    EXPECT_EQ(p->x_min, 10);
    EXPECT_EQ(p->x_max, 20);
    EXPECT_EQ(zone->bounds_box.x0, 10);
    EXPECT_EQ(zone->data_box.y0, 1);
    EXPECT_EQ(zone->data_box.y1, 3);
    // This is still the message of the first, empty load; a load that filled something adds none.
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(AnTemplates, SavingAsTemplatesHoldsASeparateConfiguration) {
    Kel_Ll_Append_Tail(zone->vectors, stat_of(at_index({1, 2})));
    Kel_Ll_Append_Tail(model->panels, panel.release());
    std::snprintf(model->name, sizeof model->name, "cfg");
    model->saved = 0;
    // The file answer is queued before the save, because the name question is answered later, when
    // the driver settles.
    hux::driver::answer_file("cfg_templates");
    an_template_save_as_template();
    // The separate configuration exists only between the call and the answered question, so it and
    // its panels must be examined before settle; the copy pointer must not be used after that.
    ASSERT_NE(AnI_Template_Model, nullptr);
    EXPECT_NE(AnI_Template_Model, model.get());
    EXPECT_STREQ(AnI_Template_Model->name, "cfg");
    auto *copy = static_cast<AnT_Panel *>(AnI_Template_Model->panels->items[0]);
    EXPECT_EQ(an_zone_vector(an_panel_zone(copy, 0), 0)->is_template, 1);
    EXPECT_EQ(an_zone_vector(zone, 0)->is_template, 0) << "the configuration itself is unchanged";
    hux::driver::settle();
    ASSERT_FALSE(hux::driver::questions().empty());
    EXPECT_EQ(hux::driver::questions().back().kind, "tfile_write");
    // The proposed name is still the configuration's own; the name given in the answer replaces it
    // afterwards.
    EXPECT_EQ(hux::driver::questions().back().text, "write model (kind 32) as cfg");
    /* The templates are written under the chosen name, which the
    ** configuration takes, saved; the separate one is gone. */
    EXPECT_EQ(AnI_Template_Model, nullptr);
    EXPECT_STREQ(model->name, "cfg_templates");
    EXPECT_EQ(model->saved, 1);
    // Nothing is left pending: the lists of added and changed panels are empty together with the
    // saved flag being 1.
    EXPECT_EQ(an_list_count(model->added_panels) + an_list_count(model->changed_panels), 0);
    Model_Ptr back(an_model_create());
    // Reading the file into a fresh model proves that templates were written: the statistic comes
    // back flagged and without points, though the one in memory kept its data.
    ASSERT_EQ(an_model_read_file(back.get(), "cfg_templates", 0), 1);
    auto *written = static_cast<AnT_Panel *>(back->panels->items[0]);
    EXPECT_EQ(an_zone_vector(an_panel_zone(written, 0), 0)->is_template, 1);
    EXPECT_EQ(an_zone_vector(an_panel_zone(written, 0), 0)->data.length, 0);
}

} // namespace
