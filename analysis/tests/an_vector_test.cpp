/*
** Statistics made from results-file elements (their names, annotation,
** dictionary and time order), their polish in a graph, and the display
** defaults and axis fitting of panels.
*/
#include "an_test_util.h"

namespace {

using namespace antest;

// Tests of statistics read back from a results file. Each test first writes the file "run" with
// write_ov(); from() then looks up an element by its dotted path and makes a statistic of it.
class AnFromResults : public Fixture {
protected:
    /* The statistic of the element at the path of results file "run". */
    Vector_Ptr from(const char *path, const char *file_name = "F") {
        // The file is opened and closed on each call, so whatever a test reads from the returned
        // statistic has to outlive the open file. A null return means either that the file did not
        // open or that the element gave no statistic; the first case also records a failure.
        OvT_File *f = Ov_File_Open("run");
        // ASSERT_NE cannot be used in a function that returns a value, so the expectation records
        // the failure and the next line leaves.
        EXPECT_NE(f, nullptr);
        if (!f) return nullptr;
        Vector_Ptr v(an_vector_create_from_ov_file_element(file_name, Ov_File_Element_Find(f, path)));
        Ov_File_Close(f);
        return v;
    }
};

TEST_F(AnFromResults, NamesComeFromTheElementAndItsParents) {
    const Pts data = at_index({1, 2, EOD});
    // The number given to an element is the position of its parent in this list, with -1 for the
    // top level. S at 4 thus hangs on G (3), Q (2), N (1) and T (0), which gives the path
    // T.N.Q.G.S. An element inserted in the middle shifts the later positions, and the parent
    // numbers must follow.
    write_ov("run", {
                        level(OvC_Elem_Object, "T", -1),                     // 0
                        level(OvC_Elem_Object, "N", 0),                      // 1
                        level(OvC_Elem_Object, "Q", 1),                      // 2
                        level(OvC_Elem_Group, "G", 2),                       // 3
                        stat_elem("S", 3, data),                             // 4
                        stat_elem("Global", -1, data),                       // 5
                        stat_elem("Size <fifo>", 2, data, " <fifo>"),        // 6
                        stat_elem("Size(x)", 2, data, "(x)"),                // 7
                        stat_elem("ab", 2, data, " <abcd>"),                 // 8
                        level(OvC_Elem_Statistic, "Delay", 2),               // 9
                        {OvC_Elem_Report, "run 12", 9, "", data, true},      // 10
                        {OvC_Elem_Report, "none", 9, "", data, true},        // 11
                        {OvC_Elem_Report, "single", 9, "", data, true},      // 12
                        {OvC_Elem_Report, "tagged", 2, "", data, true},      // 13
                    });
    struct Case {
        const char *path, *object, *stat, *annotation, *report, *full;
    };
    // The nearest object and its parents form "Q of T.N", while a group below the object joins the
    // statistic name, as in "G.S". The suffix " <fifo>" leaves the statistic name and becomes the
    // annotation; "(x)" moves to the object name instead. For "ab" the suffix is longer than the
    // name itself, and no statistic name remains. A report called "run 12" is shortened to "12",
    // but "none" and "single" stay whole.
    const Case cases[] = {
        {"T.N.Q.G.S", "Q of T.N", "G.S", "(null)", "(null)", "F: T.N.Q.G.S"},
        {"Global", "(global)", "Global", "(null)", "(null)", "F: Global"},
        {"T.N.Q.Size <fifo>", "Q of T.N", "Size", "fifo", "(null)", "F: T.N.Q.Size <fifo>"},
        {"T.N.Q.Size(x)", "Q of T.N(x)", "Size", "(null)", "(null)", "F: T.N.Q.Size(x)"},
        {"T.N.Q.ab", "Q of T.N", "(no statistic)", "abcd", "(null)", "F: T.N.Q.ab"},
        {"T.N.Q.Delay.run 12", "Q of T.N", "Delay", "(null)", "12", "F: T.N.Q.Delay.run 12"},
        {"T.N.Q.Delay.none", "Q of T.N", "Delay", "(null)", "none", "F: T.N.Q.Delay.none"},
        {"T.N.Q.Delay.single", "Q of T.N", "Delay", "(null)", "single", "F: T.N.Q.Delay.single"},
        {"T.N.Q.tagged", "Q of T.N", "(no statistic)", "(null)", "tagged", "F: T.N.Q.tagged"},
    };
    for (const Case &c : cases) {
        Vector_Ptr v = from(c.path);
        // The checks below dereference the statistic, so a null one has to end the test here; the
        // path tells which case it was.
        ASSERT_TRUE(v) << c.path;
        EXPECT_EQ(text(v->object_name), c.object) << c.path;
        EXPECT_EQ(text(v->stat_name), c.stat) << c.path;
        EXPECT_EQ(text(v->annotation), c.annotation) << c.path;
        EXPECT_EQ(text(v->report_name), c.report) << c.path;
        EXPECT_EQ(text(v->full_name), c.full) << c.path;
        EXPECT_EQ(text(v->file_name), "F");
        EXPECT_EQ(text(v->horiz_label), "time (sec)");
        // A statistic fresh from a file stands alone: it has no source, an empty list of
        // operations, and is no template.
        EXPECT_EQ(v->data.source, nullptr);
        EXPECT_EQ(v->operations->count, 0);
        EXPECT_EQ(v->is_template, 0);
        EXPECT_EQ(v->not_replayable, 0);
    }
    /* Without a file name the full name is the path alone. */
    EXPECT_EQ(text(from("Global", "")->full_name), "Global");
    EXPECT_EQ(text(from("Global", nullptr)->file_name), "(null)");
}

// Three names of 500 characters, two dots and the prefix "F: " make a full name of 1505
// characters, so a result cut to some shorter fixed length would fail the comparison.
TEST_F(AnFromResults, ALongPathIsTheWholeFullName) {
    const std::string a(500, 'a'), b(500, 'b'), c(500, 'c');
    write_ov("run", {level(OvC_Elem_Object, a, -1), level(OvC_Elem_Object, b, 0), stat_elem(c, 1, at_index({1, 2}))});
    Vector_Ptr v = from((a + "." + b + "." + c).c_str());
    ASSERT_TRUE(v);
    EXPECT_EQ(text(v->full_name), "F: " + a + "." + b + "." + c);
    EXPECT_EQ(text(v->object_name), b + " of " + a);
}

TEST_F(AnFromResults, DataWithoutOrdinaryValuesGivesNoStatistic) {
    VeT_Vector months, generic, shuffled;
    // The vectors are initialised before fill() touches them and freed at the end of the test,
    // after the last statistic has been read from the file.
    for (VeT_Vector *v : {&months, &generic, &shuffled}) Ve_Init(v);
    fill(&months, at_index({1, 2}));
    months.time_units = 1;
    fill(&generic, at_index({1, 2}));
    generic.time_units = 7;
    // The times 3, 1, 2 are out of order on purpose. The statistic must come back sorted by time
    // with each ordinate moved along with its time: 30 belongs to 3 and so ends up last.
    fill(&shuffled, {{3, 1, 2}, {30, 10, 20}});
    // The last argument ties a vector to an element by its position in the list: 4, 5 and 6 are
    // the plain statistic levels "months", "generic" and "shuffled". They need vectors of their
    // own because two carry a time unit and the third unsorted times.
    write_ov("run",
             {stat_elem("special", -1, at_index({UNDEF, PINF, 5})), stat_elem("one", -1, at_index({5})),
              stat_elem("empty", -1, {}), stat_elem("two", -1, at_index({UNDEF, 5, 6})),
              level(OvC_Elem_Statistic, "months", -1), level(OvC_Elem_Statistic, "generic", -1),
              level(OvC_Elem_Statistic, "shuffled", -1)},
             {{4, &months}, {5, &generic}, {6, &shuffled}});
    /* Only the last entry is ordinary, one entry, none: no statistic. */
    for (const char *p : {"special", "one", "empty"}) EXPECT_FALSE(from(p)) << p;
    // The undefined first entry does not count, but 5 and 6 are two ordinary values, which is
    // enough. "special" above has three entries as well, yet a single ordinary one.
    EXPECT_TRUE(from("two"));
    EXPECT_EQ(text(from("months")->horiz_label), "time (months)");
    EXPECT_EQ(text(from("generic")->horiz_label), "time (generic)");
    EXPECT_EQ(points(&from("shuffled")->data), (Pts{{1, 2, 3}, {10, 20, 30}}));
    for (VeT_Vector *v : {&months, &generic, &shuffled}) Ve_Free(v);
}

TEST_F(AnFromResults, AnEnumeratedElementReadsItsDictionary) {
    // The dictionary has to exist before the statistic is made, since it is read at that moment.
    // Its entries map the value 0 to the display height 10 and the value 1 to 20.
    ASSERT_TRUE(tk::file_put(model_file("states.dict"),
                             "enumeration dictionary 1\ndraw_style 2\nentry 0 10 0 down\nentry 1 20 1 up\n"));
    VeT_Vector en, missing;
    Ve_Init(&en);
    Ve_Init(&missing);
    // The value 7 has no entry in the dictionary, so its display height becomes undefined; the
    // end-of-data mark passes through unchanged.
    fill(&en, at_index({0, 1, 7, EOD}));
    en.vector_type = VeC_Type_Enumerated;
    Kel_Str_Dyn_Replace(&en.dict_name, "states");
    // The clone is taken after the type and dictionary name are set, so the two vectors differ in
    // nothing but the name replaced on the next line.
    Ve_Clone(&en, &missing);
    Kel_Str_Dyn_Replace(&missing.dict_name, "nowhere");
    write_ov("run", {level(OvC_Elem_Statistic, "state", -1), level(OvC_Elem_Statistic, "other", -1)},
             {{0, &en}, {1, &missing}});
    // The good dictionary is tried first because messages() must still be empty afterwards; the
    // second element then adds the one expected message.
    Vector_Ptr v = from("state");
    ASSERT_TRUE(v);
    ASSERT_NE(v->dict, nullptr);
    EXPECT_STREQ(v->dict->name, "states");
    EXPECT_EQ(points(&v->enum_display).y, (std::vector<double>{10, 20, UNDEF, EOD}));
    EXPECT_TRUE(messages().empty());

    // A dictionary that cannot be opened does not cost the statistic. It falls back to the
    // standard type and drops the dictionary name, so that later code does not treat the values as
    // codes.
    Vector_Ptr w = from("other");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dict, nullptr);
    EXPECT_EQ(w->data.vector_type, VeC_Type_Standard);
    EXPECT_EQ(w->data.dict_name, nullptr);
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "Unable to open enumeration dictionary file (nowhere). | Treating vector as non-enumerated."});
    Ve_Free(&en);
    Ve_Free(&missing);
}

/* ------------------------------------------------------------------------
** Polish
*/
class AnPolish : public Fixture {
protected:
    // The panel must be declared before the zone: members are initialised in the order of
    // declaration, and the zone pointer is taken from the panel.
    Panel_Ptr panel{an_panel_create()};
    AnT_Zone *zone = an_panel_zone(panel.get(), 0);
    // Appends a new statistic to a graph. The style goes into the data, from which
    // an_vector_polish() derives the draw_style of the statistic itself. The caller keeps a plain
    // pointer and does not free it.
    AnT_Vector *add(AnT_Zone *z, const Pts &p, int style = AnC_Style_Linear) {
        AnT_Vector *v = stat_of(p);
        v->data.draw_style = style;
        Kel_Ll_Append_Tail(z->vectors, v);
        return v;
    }
};

/* n ordinary values, with an undefined one after every gap_every. */
Pts series(int n, int gap_every = 0) {
    std::vector<double> y;
    for (int i = 0; i < n; i++) {
        y.push_back(i);
        // With gap_every 0 the test stops before the remainder, so there is no division by zero.
        // series(100, 5) puts a gap after each fifth value, giving 20 runs of 5 in 120 entries;
        // series(100, 10) gives 10 runs of 10.
        if (gap_every && (i + 1) % gap_every == 0) y.push_back(UNDEF);
    }
    return at_index(y);
}

TEST_F(AnPolish, TheStyleFollowsTheGraphKindAndTheShapeOfTheData) {
    struct Case {
        const char *what;
        int kind, style;
        Pts data;
        int want;
    };
    // In a plain graph the shape of the data decides: 20 runs of 5 become points while 10 runs of
    // 10 keep their line, and 3 entries are too few for a line unless the style is sample-hold.
    // Scatter, histogram, mass and compliance graphs impose their own style even on 100 unbroken
    // values; a density graph does not.
    const Case cases[] = {
        {"100 values stay linear", AnC_Zone_As_Is, AnC_Style_Linear, series(100), AnC_Style_Linear},
        {"20 short runs become points", AnC_Zone_As_Is, AnC_Style_Linear, series(100, 5), AnC_Style_Discrete},
        {"10 runs stay a line", AnC_Zone_As_Is, AnC_Style_Square_Wave, series(100, 10), AnC_Style_Square_Wave},
        {"fewer than four entries become points", AnC_Zone_As_Is, AnC_Style_Linear, series(3), AnC_Style_Discrete},
        {"sample-hold is left alone", AnC_Zone_As_Is, AnC_Style_Sample_Hold, series(3), AnC_Style_Sample_Hold},
        {"scatter", AnC_Zone_Scatter, AnC_Style_Linear, series(100), AnC_Style_Discrete},
        {"sample histogram", AnC_Zone_Sample_Hist, AnC_Style_Linear, series(100), AnC_Style_Bar},
        {"time histogram", AnC_Zone_Time_Hist, AnC_Style_Linear, series(100), AnC_Style_Bar},
        {"mass", AnC_Zone_Pmf, AnC_Style_Linear, series(100), AnC_Style_Bar},
        {"compliance", AnC_Zone_Compliance, AnC_Style_Linear, series(100), AnC_Style_Bar_Chart},
        {"density keeps the style", AnC_Zone_Pdf, AnC_Style_Linear, series(100), AnC_Style_Linear},
    };
    for (const Case &c : cases) {
        // A new panel for each case keeps the statistic the first of its graph and stops the kind
        // of one case from reaching the next.
        Panel_Ptr p(an_panel_create());
        AnT_Zone *z = an_panel_zone(p.get(), 0);
        z->kind = c.kind;
        AnT_Vector *v = add(z, c.data, c.style);
        an_vector_polish(v, z);
        EXPECT_EQ(v->draw_style, c.want) << c.what;
        EXPECT_EQ(v->first_index, 0);
        EXPECT_EQ(v->last_index, v->data.length - 1);
    }
}

TEST_F(AnPolish, ADictionaryStyleCountsOnlyWithinTheSeven) {
    AnT_Vector *v = add(zone, series(100), AnC_Style_Sample_Hold);
    v->dict = Ovd_Model_Create();
    // A dictionary style from 0 to 6 wins over the style of the data; 7 and -1 lie outside and
    // fall back to sample-hold. The same statistic is polished four times, so the fallback after 6
    // also shows that the polish starts again from the data and not from its previous result.
    for (auto [dict_style, want] : std::vector<std::pair<int, int>>{
             {AnC_Style_Bar_Chart, AnC_Style_Bar_Chart}, {6, 6}, {7, AnC_Style_Sample_Hold}, {-1, AnC_Style_Sample_Hold}}) {
        v->dict->def_draw_style = dict_style;
        an_vector_polish(v, zone);
        EXPECT_EQ(v->draw_style, want) << dict_style;
    }
}

TEST_F(AnPolish, ColoursByPositionOrFromTheSameSource) {
    // Positions 0 and 1 in the graph give the colours 3 and 48.
    AnT_Vector *a = add(zone, series(10)), *b = add(zone, series(10));
    an_vector_polish(a, zone);
    an_vector_polish(b, zone);
    EXPECT_EQ(a->color, 3);
    EXPECT_EQ(b->color, 48);
    /* A compliance graph takes the colour of a statistic of the same source
    ** elsewhere in the panel. */
    AnT_Zone *comp = an_zone_create();
    comp->kind = AnC_Zone_Compliance;
    // The link to the panel is what lets the polish of this graph reach the statistics of the
    // others.
    comp->panel = panel.get();
    Kel_Ll_Append_Tail(panel->zones, comp);
    AnT_Vector *c = add(comp, series(10));
    // Colour 29 is neither of the two colours given by position above, so finding it in the
    // compliance graph proves that it was taken from b.
    b->color = 29;
    Kel_Str_Dyn_Replace(&c->full_name, "other: x");
    an_vector_polish(c, comp);
    EXPECT_EQ(c->color, 3) << "no statistic of its source: by position";
    // Colour 0 counts as not yet chosen, so this makes the polish choose again. A colour already
    // set is kept apart from the background case: the 42 below turns into 34, not into the 29 of
    // b.
    c->color = 0;
    Kel_Str_Dyn_Replace(&c->full_name, b->full_name);
    // Renaming a leaves b as the one statistic in the first graph that shares its source with c;
    // otherwise the 3 of a could be picked up.
    Kel_Str_Dyn_Replace(&a->full_name, "another: y");
    an_vector_polish(c, comp);
    EXPECT_EQ(c->color, 29);
    /* 42 would vanish in the background: 34; 0 (position 64) becomes 17. */
    c->color = 42;
    an_vector_polish(c, comp);
    EXPECT_EQ(c->color, 34);
    // With a and b already in the graph, 62 more make 64, so the next one lands at position 64,
    // counted from 0.
    for (int i = 0; i < 62; i++) add(zone, series(1));
    AnT_Vector *last = add(zone, series(10));
    an_vector_polish(last, zone);
    EXPECT_EQ(Kel_Ll_Position_Of(zone->vectors, last), 64);
    EXPECT_EQ(last->color, 17);
}

TEST(AnColors, TheTableThenTheStride) {
    // Index 23 is the last one checked that comes from the table. From 24 on the values follow 49
    // times the index modulo 64: 25 gives 1225 = 19 * 64 + 9, so 9, and 64 gives 0. At 23 the same
    // sum would give 39, not 34, so the pair 23 and 24 pins the border.
    const std::pair<int, int> cases[] = {{0, 3},   {12, 23}, {23, 34}, {24, 24}, {25, 9},
                                         {26, 58}, {30, 62}, {64, 0},  {100, 36}};
    for (auto [index, colour] : cases) EXPECT_EQ(an_vector_color_determine(index), colour) << index;
}

TEST_F(AnFromResults, RelatedAndCompatibleStatistics) {
    // Different data does not keep two statistics from being related, but a differing annotation
    // does, while their dictionaries stay compatible.
    Vector_Ptr a(stat_of(at_index({1, 2}))), b(stat_of(at_index({3, 4})));
    EXPECT_EQ(an_vector_related(a.get(), b.get()), 1);
    Kel_Str_Dyn_Replace(&b->annotation, "fifo");
    EXPECT_EQ(an_vector_related(a.get(), b.get()), 0);
    EXPECT_EQ(an_vector_dictionaries_compatible(a.get(), b.get()), 1);
    b->data.time_units = 1;
    EXPECT_EQ(an_vector_dictionaries_compatible(a.get(), b.get()), 0) << "seconds and months";
    // The time unit is put back so that the checks that follow depend on the dictionaries alone.
    b->data.time_units = 0;
    a->dict = Ovd_Model_Create();
    Kel_Str_Dyn_Replace(&a->dict->name, "states");
    EXPECT_EQ(an_vector_dictionaries_compatible(a.get(), b.get()), 0) << "only one has a dictionary";
    // A copy gives b a dictionary of its own with the same name. Renaming it later leaves the one
    // of a alone, and the differing names end the compatibility.
    b->dict = Ovd_Model_Copy(a->dict);
    EXPECT_EQ(an_vector_dictionaries_compatible(a.get(), b.get()), 1);
    Kel_Str_Dyn_Replace(&b->dict->name, "other");
    EXPECT_EQ(an_vector_dictionaries_compatible(a.get(), b.get()), 0);

    // There is nothing to derive until the data has a bucket summary, hence null first and a
    // statistic after the allocation.
    EXPECT_EQ(an_vector_derived_process(a.get()), nullptr);
    ASSERT_EQ(Ve_Alloc_Bucket_Summary(&a->data), 1);
    Vector_Ptr derived(an_vector_derived_process(a.get()));
    ASSERT_TRUE(derived);
    // The derived statistic must have its own totals array; if both pointed to the same one,
    // freeing or changing either would affect the other.
    EXPECT_NE(derived->data.thresh_totals, a->data.thresh_totals);
    EXPECT_EQ(points(&derived->data), points(&a->data));
}

/* ------------------------------------------------------------------------
** Horizontal bounds and vertical fitting
*/
class AnFit : public AnPolish {};

TEST_F(AnFit, DegenerateHorizontalBoundsWiden) {
    struct Case {
        double x;
        double lo, hi;
    };
    // When all abscissas are equal the upper bound moves out by a tenth of the magnitude: -20 goes
    // to -18 and 5 to 5.5. A tenth of 0 would still leave no width, so 0 widens to 1. The lower
    // bound stays.
    for (Case c : {Case{-20, -20, -18}, Case{0, 0, 1}, Case{5, 5, 5.5}}) {
        Panel_Ptr p(an_panel_create());
        AnT_Vector *v = add(an_panel_zone(p.get(), 0), {{c.x, c.x}, {1, 2}});
        (void)v;
        an_panel_abs_minmax_set(p.get());
        EXPECT_EQ(p->x_min, c.lo) << c.x;
        EXPECT_EQ(p->x_max, c.hi) << c.x;
    }
    /* Without statistics 0 to 1; the bounds only ever widen. */
    an_panel_abs_minmax_set(panel.get());
    EXPECT_EQ(panel->x_min, 0);
    EXPECT_EQ(panel->x_max, 1);
    // These abscissas lie inside the 0 to 1 set just before, so the bounds must not shrink to 0.25
    // and 0.5.
    add(zone, {{0.25, 0.5}, {1, 1}});
    an_panel_abs_minmax_set(panel.get());
    EXPECT_EQ(panel->x_min, 0);
    EXPECT_EQ(panel->x_max, 1);
}

TEST_F(AnFit, OrdinatesFitWithDeclaredBoundsOnBothPaths) {
    struct Case {
        const char *what;
        Pts data;
        double upper;
        bool scan; /* force the scanning path */
        double y0, y1, b1;
    };
    // The data box holds the plain extrema, raised to a declared upper bound: 0.15 becomes 1. The
    // bounds box also widens a range that is too narrow, by a tenth of its lower value: 7 to 7.7,
    // and 1000.005 to 1100.005. Its lower edge stays. Both paths must give the same answer for the
    // same data, which is why the upper bound case appears twice.
    const Case cases[] = {
        {"all 7", at_index({7, 7, 7}), VeC_Unset, false, 7, 7, 7.7},
        {"a narrow range", at_index({1000, 1000.005}), VeC_Unset, false, 1000, 1000.005, 1100.005},
        {"quick path, upper bound", at_index({0.1, 0.15}), 1, false, 0.1, 1, 1},
        {"scanning path, upper bound", at_index({0.1, 0.15}), 1, true, 0.1, 1, 1},
        {"scanning, specials skipped", at_index({UNDEF, 2, PINF, 4}), VeC_Unset, true, 2, 4, 4},
        {"scanning, nothing ordinary", at_index({UNDEF, EOD}), VeC_Unset, true, 0, 1, 1},
        {"a bound that is special counts not", at_index({2, 3}), VeC_Plus_Inf, false, 2, 3, 3},
    };
    for (const Case &c : cases) {
        Panel_Ptr p(an_panel_create());
        AnT_Zone *z = an_panel_zone(p.get(), 0);
        AnT_Vector *v = add(z, c.data);
        v->data.upper_bound = c.upper;
        // An undefined minimum marks the stored extrema as not set, so the fit has to go through
        // the values one by one.
        if (c.scan) v->data.min_val = UNDEF; /* extrema not set */
        an_zone_ordinate_autosize(z, 0);
        EXPECT_EQ(z->data_box.y0, c.y0) << c.what;
        EXPECT_EQ(z->data_box.y1, c.y1) << c.what;
        EXPECT_EQ(z->bounds_box.y0, c.y0) << c.what;
        // The widened edge is computed in floating point, so it is compared with a tolerance; the
        // other edges must match exactly.
        EXPECT_DOUBLE_EQ(z->bounds_box.y1, c.b1) << c.what;
    }
    an_zone_ordinate_autosize(zone, 0);
    EXPECT_EQ(zone->data_box.y0, 0);
    EXPECT_EQ(zone->bounds_box.y1, 1) << "no statistics: 0 to 1";
}

TEST_F(AnFit, ConfidenceWidthsCountForTheStylesThatShowThem) {
    zone->show_ci = 1;
    zone->ci_level = 2;
    AnT_Vector *v = add(zone, at_index({10}));
    fill(&v->ci_data, at_index({10}));
    v->ci_computed = 1;
    // The widths set by hand count as current because this level equals the ci_level of the graph.
    v->ci_level_computed = 2;
    v->ci_widths = static_cast<double *>(Kel_Catmem_Alloc(KelI_Obtype_Double, 0));
    *v->ci_widths = 2;
    // The value 10 with a width of 2 spans 8 to 12. Sample-hold does not show intervals, so its
    // range stays at the bare value.
    for (auto [style, lo, hi] : std::vector<std::tuple<int, double, double>>{
             {AnC_Style_Linear, 8, 12}, {AnC_Style_Discrete, 8, 12}, {AnC_Style_Sample_Hold, 10, 10}}) {
        v->draw_style = style;
        an_zone_ordinate_autosize(zone, 0);
        EXPECT_EQ(zone->data_box.y0, lo) << style;
        EXPECT_EQ(zone->data_box.y1, hi) << style;
    }
    /* A width that could not be computed widens nothing. */
    v->draw_style = AnC_Style_Linear;
    *v->ci_widths = -1;
    an_zone_ordinate_autosize(zone, 0);
    EXPECT_EQ(zone->data_box.y0, 10);
    EXPECT_EQ(zone->data_box.y1, 10);
}

TEST_F(AnFit, TheVisibleRangeLimitsOnlyTheScanningPath) {
    AnT_Vector *v = add(zone, at_index({1, 5, 9, 2, 7}));
    // The abscissas are the entry numbers, so 1.5 to 3.5 strictly covers entries 2 and 3. The scan
    // takes one neighbour on each side as well, giving the values 5, 9, 2, 7 and the range 2 to 9;
    // the 1 at entry 0 stays out.
    zone->visible_box = {1.5, 0, 3.5, 1}; /* entries 1 to 4 */
    an_zone_ordinate_autosize(zone, 1);
    EXPECT_EQ(zone->data_box.y0, 1) << "the quick path takes the whole statistic";
    EXPECT_EQ(zone->data_box.y1, 9);
    v->data.min_val = UNDEF;
    an_zone_ordinate_autosize(zone, 1);
    EXPECT_EQ(zone->data_box.y0, 2);
    EXPECT_EQ(zone->data_box.y1, 9);
    zone->visible_box = {-10, 0, -5, 1}; /* before the data: the first entry */
    an_zone_ordinate_autosize(zone, 1);
    EXPECT_EQ(zone->data_box.y0, 1);
    EXPECT_EQ(zone->data_box.y1, 1);
}

TEST_F(AnFit, AnUnknownRangeModeStopsTheScan) {
    AnT_Vector *v = add(zone, at_index({1, 2}));
    AnT_Vector *w = add(zone, at_index({3, 4}));
    // The first statistic takes the quick path, which does not look at the range mode. The second
    // is forced to scan, and there the unknown mode 2 is noticed, so its 3 and 4 never reach the
    // data box.
    w->data.min_val = UNDEF;
    // Recognisable values, so that the check below can tell an untouched bounds box from a
    // refitted one.
    zone->bounds_box = {0, -5, 1, 5};
    an_zone_ordinate_autosize(zone, 2);
    (void)v;
    EXPECT_EQ(zone->data_box.y0, 1) << "what the first statistic set stays";
    EXPECT_EQ(zone->data_box.y1, 2);
    EXPECT_EQ(zone->bounds_box.y0, -5) << "the bounds box is left";
    EXPECT_NE(tk::errors_text().find("an_zone_ordinate_autosize () passsed unknown | parameter type. | "
                                     "Please contact Technical Support."),
              std::string::npos)
        << tk::errors_text();
    EXPECT_EQ(KelX_Error_Severity(KelX_Error_Count() - 1), 4);
    EXPECT_STREQ(KelX_Error_Program(KelX_Error_Count() - 1), "Analysis tool:");
}

TEST_F(AnFit, DisplayDefaultsThenOneFitPerGraph) {
    AnT_Model *m = an_model_create();
    Model_Ptr own(m);
    // The serial number of a panel comes from the model: the first set-up takes 4 and leaves 5,
    // and the second one further down leaves 6.
    m->next_serial = 4;
    Amptr = m;
    add(zone, {{2, 3}, {5, 6}});
    zone->flags = 0x1;
    zone->show_ci = zone->zoomed = 1;
    AnT_Zone *second = an_zone_create();
    second->panel = panel.get();
    Kel_Ll_Append_Tail(panel->zones, second);
    // Being static, the counter can be used by the lambda without a capture. The separate
    // assignment resets it when the test runs more than once in a process.
    static int calls;
    calls = 0;
    An_Panel_Base_Init(panel.get(), [](AnT_Zone *) { calls++; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(panel->serial, 4);
    EXPECT_EQ(m->next_serial, 5);
    EXPECT_STREQ(panel->title, "");
    EXPECT_EQ(panel->show_title, 1);
    EXPECT_EQ(panel->panel_color, 42);
    // 0x125 is the bit 0x1 set above together with 0x4, 0x20 and 0x100.
    EXPECT_EQ(zone->flags, 0x125u);
    EXPECT_EQ(zone->show_ci, 0);
    EXPECT_EQ(zone->zoomed, 0);
    EXPECT_EQ(an_zone_vector(zone, 0)->color, 3);
    // This is a global switch, so it is cleared right after the call to keep it from reaching
    // other tests.
    HuxS_Imp_Mono = 1;
    an_panel_init_display(panel.get());
    HuxS_Imp_Mono = 0;
    EXPECT_EQ(zone->bg_color, 0);
    EXPECT_EQ(panel->x_min, 2);
    EXPECT_EQ(panel->x_max, 3);
    EXPECT_EQ(zone->bounds_box.x1, 3);
    EXPECT_EQ(zone->data_box.y1, 6);
    EXPECT_EQ(m->next_serial, 6);
}

TEST_F(AnFit, ValuesWithinARangeAndTimeLabelNumbers) {
    AnT_Vector *v = add(zone, at_index({5, 20, PINF, 10}));
    // add() does not polish, so the index range is set by hand. Entries from first_index to
    // last_index take part: starting at 1 leaves out the 5, and the count drops from 3 to 2.
    v->last_index = 3;
    EXPECT_EQ(an_values_count(zone, v, 0, 10), 3);
    v->first_index = 1;
    EXPECT_EQ(an_values_count(zone, v, 0, 10), 2);
    char out[KELC_NUM_TEXT_SIZE];
    // Numbers that would round to zero at three decimals print as "0" without a minus sign, while
    // 0.001 is kept. Large ones are cut to six significant digits, so 12345678 turns into
    // 1.23457e+07.
    for (auto [x, t] : std::vector<std::pair<double, const char *>>{
             {0.0004, "0"}, {-0.0004, "0"}, {0.001, "0.001"}, {-2.5, "-2.5"}, {12345678, "1.23457e+07"}}) {
        an_format_float(x, out);
        EXPECT_STREQ(out, t) << x;
    }
}

/* ------------------------------------------------------------------------
** What a graph shows of a statistic
*/
TEST_F(AnPolish, TheDisplayedValuesByStyleIntervalsAndKind) {
    // Of the seven styles just 2 and 3 show confidence intervals.
    for (auto [style, shows] : std::vector<std::pair<int, int>>{
             {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 0}, {5, 0}, {6, 0}}) {
        AnT_Vector v{};
        v.draw_style = style;
        EXPECT_EQ(an_vector_displays_ci(&v), shows) << style;
    }
    AnT_Vector *v = add(zone, at_index({1, 2}));
    fill(&v->enum_display, at_index({10, 20}));
    fill(&v->ci_data, at_index({1.5}));
    // The result borrows its arrays from the statistic, as the pointer comparisons below show, so
    // it is neither initialised nor freed here.
    VeT_Vector out;
    an_zone_display_vector_get(zone, v, &out);
    EXPECT_EQ(out.ordinates, v->data.ordinates);
    v->data.vector_type = VeC_Type_Enumerated;
    an_zone_display_vector_get(zone, v, &out);
    EXPECT_EQ(out.ordinates, v->enum_display.ordinates);
    // The type is still enumerated at this point, so the check also shows that the intervals take
    // precedence over the dictionary heights.
    zone->show_ci = 1;
    v->ci_computed = 1;
    v->ci_level_computed = zone->ci_level;
    an_zone_display_vector_get(zone, v, &out);
    EXPECT_EQ(out.ordinates, v->ci_data.ordinates);
    /* Computed at another level: computed again at the graph's, over the
    ** statistic's data (one group a value here). */
    v->ci_level_computed = zone->ci_level + 1;
    // The call changes the statistic as well as the result: the 1.5 put into ci_data by hand is
    // replaced by the computed values 1 and 2, and the level is brought up to date.
    an_zone_display_vector_get(zone, v, &out);
    EXPECT_EQ(v->ci_level_computed, zone->ci_level);
    EXPECT_EQ(out.ordinates, v->ci_data.ordinates);
    EXPECT_EQ(points(&out), at_index({1, 2}));
}

} // namespace
