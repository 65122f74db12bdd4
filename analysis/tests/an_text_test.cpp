/*
** The statistic texts of a panel: the data text line by line with its
** spacing, the values it leaves out and the end line it adds, the general
** information with its statistics and operations, the Statistic
** Information window switching between them, and Build New Statistic
** reading a data text back: round trips, the forms of its lines, the
** messages that stop it, texts cut short, unknown symbols and what a
** stopped build leaves.
*/
#include <cstring>
#include <fstream>

#include "an_panel_fixture.h"

namespace {

using namespace antest;

using Lines = std::vector<std::string>;

// Copies each line into a string of its own, so the result stays good after the text list is
// destroyed. The list stays the caller's to destroy, and an empty one gives an empty vector.
Lines lines_of(const KelT_Textlist *t) {
    Lines out;
    for (int i = 0; i < Kel_Textlist_Count(t); i++) out.push_back(Kel_Textlist_Line_Get(t, i));
    return out;
}

class AnText : public Quiet_Panel_Fixture {
protected:
    /* The panel's data text, its graphs laid out in a window first. */
    Lines data_text(AnT_Panel *p) {
        // Only a panel without a window gets one, so a second call on the same panel draws it
        // again in the window it has.
        if (!p->window) open(p, 400, 300);
        draw(p);
        KelT_Textlist *t = an_panelops_show_trace_get_data(p);
        Lines out = lines_of(t);
        // The list is destroyed here and not by the tests. This is possible because the lines were
        // copied out just before.
        Kel_Textlist_Destroy(t);
        return out;
    }
    Lines info_text(AnT_Panel *p) {
        if (!p->window) open(p, 400, 300);
        draw(p);
        KelT_Textlist *t = an_panelops_show_trace_get_gen_info(p);
        Lines out = lines_of(t);
        Kel_Textlist_Destroy(t);
        return out;
    }
    /* Builds the text: the new panel (the configuration's last), or null. */
    AnT_Panel *build(const Lines &text) {
        // Each string becomes one line of the list. The list is destroyed before the new panel is
        // looked at, so what the tests read later must be the panel's own data.
        KelT_Textlist *t = Kel_Textlist_Create();
        for (const std::string &l : text) Kel_Textlist_Append(t, l.c_str());
        // The count before the build serves twice: as the count a stopped build must leave, and as
        // the position of the new panel. With 2 panels before, the old ones are at 0 and 1 and the
        // new one is at 2.
        const int before = an_list_count(model->panels);
        const int result = an_panel_data_text_build(model, t);
        Kel_Textlist_Destroy(t);
        // Any result but 1 counts as stopped. The checks are EXPECT and not ASSERT because a fatal
        // check returns without a value, which a function returning a pointer cannot do.
        if (result != 1) {
            EXPECT_EQ(an_list_count(model->panels), before) << "a stopped build adds nothing";
            return nullptr;
        }
        EXPECT_EQ(an_list_count(model->panels), before + 1);
        // A finished build leaves nothing under construction. A stopped one does leave its panel
        // there, which the test of the line forms checks.
        EXPECT_EQ(model->panel_under_construction, nullptr);
        return static_cast<AnT_Panel *>(Kel_Ll_Position_N(model->panels, before));
    }
    // Compares whole lines: a line that only contains the text does not count, so leading blanks
    // and spacing matter.
    static bool has(const Lines &l, const std::string &s) { return std::find(l.begin(), l.end(), s) != l.end(); }
    /* The lines of a text from the one starting with start. */
    static Lines from(const Lines &l, const std::string &start, size_t count) {
        // The line must equal start in full, so "length = 5" does not find "length = 50". The
        // first match counts. Without a match the result is empty, and near the end of the text it
        // holds fewer than count lines.
        auto it = std::find(l.begin(), l.end(), start);
        Lines out;
        for (; it != l.end() && out.size() < count; ++it) out.push_back(*it);
        return out;
    }
};

/* A simple two-value text to edit. */
const Lines kSimple = {"start date: unspecified", "start time: unspecified", "zone_count = 1", "trace_count = 1",
                       "horizontal: time (sec)", "vector type = standard", "threshold = none",
                       "time units = seconds", "length = 3", "number of values = 3",
                       "                   0 -> 1", "                  10 -> 2", "                  10 -> 4e+100", ""};

// The statistic has two entries, but the text says length 3 and 3 values: the end line, 4e+100 at
// the last abscissa 10, is counted in both. Kind, value and percentage of the threshold share one
// line.
TEST_F(AnText, TheDataTextWritesEachLineWithItsSpacing) {
    AnT_Vector *v = stat_of({{0, 10}, {1.5, 2}}, "f: a.b");
    Kel_Str_Dyn_Replace(&v->horiz_label, "time (sec)");
    Kel_Str_Dyn_Replace(&v->file_name, "f");
    Kel_Str_Dyn_Replace(&v->stat_name, "a.b");
    v->data.thresh_kind = VeC_Thresh_Le;
    v->data.thresh_value = 1.25;
    v->data.compliance_pct = 90;
    AnT_Panel *p = panel_of({v});
    // A second graph without statistics still counts in zone_count and writes its own "trace_count
    // = 0" line, followed by an empty line.
    zone_add(p);
    an_panel_init_display(p);
    EXPECT_EQ(data_text(p), (Lines{"start date: unspecified", "start time: unspecified", "zone_count = 2",
                                   "trace_count = 1", "horizontal: time (sec)", "file: f", "statistic: a.b",
                                   "vector type = standard", "threshold = 1.25 (<=) (%: 90)",
                                   "time units = seconds", "length = 3", "number of values = 3",
                                   "                   0 -> 1.5", "                  10 -> 2",
                                   "                  10 -> 4e+100", "", "", "trace_count = 0", ""}));
}

// Five entries, one of them above the bounds: the text keeps "length = 5" but says 4 values, for
// 5, the undefined one, 7 and the end marker. No end line is added because the last entry already
// is one.
TEST_F(AnText, ValuesOutsideTheVerticalBoundsAreLeftOutButCounted) {
    AnT_Vector *v = stat_of({{0, 1, 2, 3, 4}, {5, 50, UNDEF, 7, EOD}});
    AnT_Panel *p = panel_of({v});
    Lines text = data_text(p);
    // The bounds are set after the first call has opened and drawn the panel. The text is then
    // fetched without another draw, so it is written for exactly the range 0 to 10 given here.
    AnT_Zone *z = an_panel_zone(p, 0);
    z->bounds_box.y0 = 0;
    z->bounds_box.y1 = 10;
    // The temporary pointer lives until the end of the whole statement, so the list is still there
    // while lines_of copies it and is destroyed right after.
    text = lines_of(std::unique_ptr<KelT_Textlist, void (*)(KelT_Textlist *)>(
                        an_panelops_show_trace_get_data(p), Kel_Textlist_Destroy)
                        .get());
    EXPECT_EQ(from(text, "length = 5", 6),
              (Lines{"length = 5", "number of values = 4", "                   0 -> 5", "                   2 -> 2e+100",
                     "                   3 -> 7", "                   4 -> 4e+100"}))
        << "50 is above the bounds; the undefined value is written; the data ends itself";
}

TEST_F(AnText, AStatisticWithoutEntriesAndAnEmptyGraphReadBack) {
    // A new statistic has length 0. Its text stops after the length line: neither a number of
    // values nor an end line follows, and the build has to accept that shorter form.
    AnT_Panel *p = panel_of({an_vector_create()});
    const Lines text = data_text(p);
    EXPECT_EQ(from(text, "time units = seconds", 4), (Lines{"time units = seconds", "length = 0", "", ""}));
    AnT_Panel *built = build(text);
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(an_list_count(an_panel_zone(built, 0)->vectors), 1);
    EXPECT_EQ(an_zone_vector(an_panel_zone(built, 0), 0)->data.length, 0);
    EXPECT_TRUE(has(info_text(p), "statistic has zero length"));

    // A single entry that is the end marker is a different case from length 0: the statistic has
    // an entry but no data, and the information words it differently.
    AnT_Panel *one = panel_of({stat_of({{5}, {EOD}})});
    EXPECT_TRUE(has(info_text(one), "statistic has no data points"));
}

// Writes two graphs as text, builds a panel from it, compares the fields, then writes the built
// panel again and compares the two texts. Whatever the text does not carry would be missing from
// the second panel.
TEST_F(AnText, TheTextBuildsBackTheSameGraphsAndStatistics) {
    AnT_Vector *a = stat_of({{0, 1, 2}, {1.5, PINF, -0.25}}, "f: one");
    Kel_Str_Dyn_Replace(&a->vert_label, "Load");
    Kel_Str_Dyn_Replace(&a->report_name, "run 1");
    Kel_Str_Dyn_Replace(&a->object_name, "(global)");
    Kel_Str_Dyn_Replace(&a->annotation, "note");
    Kel_Str_Dyn_Replace(&a->parameter, "p = 3");
    a->data.time_units = 1;
    a->data.thresh_kind = VeC_Thresh_Ge;
    // 0.1 has no exact binary form and is compared with plain equality after the build, so the
    // threshold must be written with enough digits to give the same double again.
    a->data.thresh_value = 0.1;
    AnT_Vector *b = stat_of({{0, 5}, {NC, 1e-300}}, "f: two");
    b->data.time_units = 2;
    AnT_Vector *s = stat_of({{1, 2}, {3, 4}}, "f: three");
    // The arrays for minimum, maximum and deviation must be there before the loop below fills
    // them.
    Ve_Alloc_Summary(&s->data);
    s->data.vector_type = VeC_Type_Summary;
    // The values differ by entry and by item (minimum 0 and 1, maximum 10 and 11), so a mix-up of
    // columns or rows shows: the check of sum_max[1] expects 11.
    for (int i = 0; i < 2; i++) s->data.sum_min[i] = i, s->data.sum_max[i] = 10 + i, s->data.sum_stddev[i] = 0.5;
    AnT_Panel *p = panel_of({a, b});
    zone_add(p, {s});
    an_panel_init_display(p);
    Kel_Str_Dyn_Replace(&p->start_date, "Dec 9 1970");
    Kel_Str_Dyn_Replace(&p->start_time, "16:00:00");
    const Lines text = data_text(p);
    AnT_Panel *q = build(text);
    ASSERT_NE(q, nullptr);
    EXPECT_STREQ(q->start_date, "Dec 9 1970");
    EXPECT_STREQ(q->start_time, "16:00:00");
    ASSERT_EQ(an_list_count(q->zones), 2);
    AnT_Zone *z0 = an_panel_zone(q, 0), *z1 = an_panel_zone(q, 1);
    ASSERT_EQ(an_list_count(z0->vectors), 2);
    // The kind of a built graph goes with its number of statistics here: the first has two and is
    // Together, the second has one and is As_Is.
    EXPECT_EQ(z0->kind, AnC_Zone_Together);
    EXPECT_EQ(z1->kind, AnC_Zone_As_Is);
    AnT_Vector *qa = an_zone_vector(z0, 0), *qb = an_zone_vector(z0, 1), *qs = an_zone_vector(z1, 0);
    EXPECT_STREQ(qa->vert_label, "Load");
    EXPECT_STREQ(qa->report_name, "run 1");
    EXPECT_STREQ(qa->object_name, "(global)");
    EXPECT_STREQ(qa->annotation, "note");
    EXPECT_STREQ(qa->parameter, "p = 3");
    EXPECT_EQ(qa->data.time_units, 1);
    EXPECT_EQ(qa->data.thresh_kind, VeC_Thresh_Ge);
    EXPECT_EQ(qa->data.thresh_value, 0.1);
    EXPECT_EQ(qb->data.time_units, 2);
    /* Each written value with the end line the range adds. */
    EXPECT_EQ(points(&qa->data), (Pts{{0, 1, 2, 2}, {1.5, PINF, -0.25, EOD}}));
    // The end entry repeats the last abscissa: 0 and 5 come back as 0, 5 and 5. The not-computed
    // value and 1e-300 both survive the trip unchanged.
    EXPECT_EQ(points(&qb->data), (Pts{{0, 5, 5}, {NC, 1e-300, EOD}}));
    EXPECT_EQ(qs->data.vector_type, VeC_Type_Summary);
    ASSERT_NE(qs->data.sum_max, nullptr);
    EXPECT_EQ(qs->data.sum_max[1], 11);
    EXPECT_EQ(qs->data.sum_stddev[0], 0.5);
    /* The same text again, but for the summary's items on its end marker,
    ** which is one of its entries once read. */
    const Lines again = data_text(q);
    // The built statistics already end with an end marker, so writing them adds no second one and
    // the number of lines stays the same. The check is fatal because the loop indexes both texts.
    ASSERT_EQ(again.size(), text.size());
    for (size_t i = 0; i < text.size(); i++)
        if (text[i] != "                   2 -> 4e+100") {
            // The line passed over is recognised by its text alone. The first statistic also ends
            // at abscissa 2, so its end line reads the same and is passed over as well.
            EXPECT_EQ(again[i], text[i]) << "line " << i;
        }
    // A built panel is also listed among the model's added panels and has its window at once,
    // without a call to open it.
    EXPECT_TRUE(Kel_Ll_Position_Of(model->added_panels, q) >= 0);
    EXPECT_NE(q->window, nullptr);
}

// Two entries share abscissa 0, with values 1 and 3, and are written as one line with their mean
// 2. Abscissa 10 has one entry only, so its interval is "not calculated".
TEST_F(AnText, ConfidenceIntervalsAddTheirLineAndItems) {
    AnT_Panel *p = panel_of({stat_of({{0, 0, 10}, {1, 3, 5}})});
    AnT_Zone *z = an_panel_zone(p, 0);
    an_zone_vector(z, 0)->draw_style = AnC_Style_Linear;
    z->show_ci = 1;
    z->ci_level = 2;
    const Lines text = data_text(p);
    const Lines tail = from(text, "confidence intvls measured at 95 %", 3);
    ASSERT_EQ(tail.size(), 3u) << ::testing::PrintToString(text);
    // The first 27 characters reach up to the opening bracket. The width of the interval that
    // follows is left unchecked.
    EXPECT_EQ(tail[1].substr(0, 27), "                   0 -> 2 (");
    EXPECT_EQ(tail[2], "                  10 -> 5 (+/- ?not calculated)");
    EXPECT_FALSE(has(info_text(p), "** conf. intrvls valid if entries are independent samples"));
    AnT_Panel *q = build(text);
    ASSERT_NE(q, nullptr);
    // Reading back drops the bracketed intervals and keeps the means: the three entries return as
    // 2 at 0 and 5 at 10, with the end marker after them.
    EXPECT_EQ(points(&an_zone_vector(an_panel_zone(q, 0), 0)->data), (Pts{{0, 10, 10}, {2, 5, EOD}}));
}

/* The line names the level the graph asks for, whichever of the five. */
TEST_F(AnText, TheConfidenceLineNamesTheLevelChosen) {
    struct Case {
        int level;
        const char *line;
    };
    const Case cases[] = {{0, "confidence intvls measured at 80 %"}, {1, "confidence intvls measured at 90 %"},
                          {2, "confidence intvls measured at 95 %"}, {3, "confidence intvls measured at 98 %"},
                          {4, "confidence intvls measured at 99 %"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        // Each level gets a panel of its own, so no line can come from what an earlier level left
        // in a graph.
        AnT_Panel *p = panel_of({stat_of({{0, 0, 10}, {1, 3, 5}})});
        AnT_Zone *z = an_panel_zone(p, 0);
        an_zone_vector(z, 0)->draw_style = AnC_Style_Linear;
        z->show_ci = 1;
        z->ci_level = c.level;
        const Lines text = data_text(p);
        EXPECT_TRUE(has(text, c.line)) << ::testing::PrintToString(text);
    }
}

TEST_F(AnText, TheGeneralInformationGivesStatisticsAndOperations) {
    AnT_Vector *v = stat_of({{0, 1, 2, 3}, {2, 4, 6, 8}}, "f: a.b");
    // The operation is put together by hand: a filter name, a list with two parameters, and then
    // its place in the statistic's list of operations, which must happen before the information is
    // asked for.
    auto *op = static_cast<AnT_Template_Op *>(Kel_Alloc_Memory(sizeof(AnT_Template_Op)));
    op->kind = AnC_Op_Filter;
    std::snprintf(op->filter_name, sizeof op->filter_name, "smooth");
    op->params = Kel_Ll_Create();
    // Both parameters have the value 2.5, so only their names show that the report keeps the order
    // in which they were added. The report numbers them from 1, while graphs count from 0.
    for (const char *name : {"width", "depth"}) ASSERT_EQ(an_exec_param_append(op->params, name, 2.5), 1);
    op->hist_params[0] = -1;
    Kel_Ll_Append_Tail(v->operations, op);
    AnT_Panel *p = panel_of({v});
    const Lines info = info_text(p);
    EXPECT_EQ(from(info, "-----------------------------------------------", 8),
              (Lines{"-----------------------------------------------", "zone:                 0",
                     "statistic:                'f: a.b'", "length:                4", "number of values:      4",
                     "horizontal, min:         0", "          max:         3", "vertical, min:         2"}));
    EXPECT_TRUE(has(info, "initial value:         2"));
    EXPECT_TRUE(has(info, "final value:           6")) << "the entry before the last";
    // The sample mean takes all four entries, (2 + 4 + 6 + 8) / 4 = 5, although the final value
    // reported above is the entry before the last.
    EXPECT_TRUE(has(info, "sample mean:           5"));
    EXPECT_TRUE(has(info, "** conf. intrvls valid if entries are independent samples"));
    EXPECT_EQ(from(info, "** Operations List **", 9),
              (Lines{"** Operations List **", "Original vector: f: a.b", "---------", "Operation #1",
                     "Operation type: Filter", "Filter name: smooth", "Filter parameter list size: 2",
                     "[parameter #1] width = 2.5", "[parameter #2] depth = 2.5"}));

    AnT_Panel *one = panel_of({stat_of({{7}, {3}})});
    EXPECT_TRUE(has(info_text(one), "final value:           3")) << "one entry: the first";
}

TEST_F(AnText, HeaderLinesAreOptionalAndEveryLineFormIsChecked) {
    struct Case {
        const char *what;
        Lines text;
        std::string message; /* empty: builds */
    };
    // Replaces lines first and drops lines afterwards, so the indexes in changes are those of
    // kSimple. Drops run from the back so that an erased line does not shift the ones still to go;
    // the list must therefore be in increasing order.
    auto edit = [](std::vector<std::pair<size_t, std::string>> changes, std::vector<size_t> drop = {}) {
        Lines t = kSimple;
        for (auto &[i, l] : changes) t[i] = l;
        for (auto it = drop.rbegin(); it != drop.rend(); ++it) t.erase(t.begin() + long(*it));
        return t;
    };
    const std::string missing = "Error in Parsing Pad Contents | Expected Keyword '";
    const std::string inconsistent = "Error: Inconsistencies Detected in Pad Contents | Aborting 'Build Statistic' Operation";
    // Indexes into kSimple: 2 is zone_count, 3 trace_count, 4 the label, 5 the vector type, 6 the
    // threshold, 7 the units, 8 the length, 9 the number of values, and 10 to 12 the data.
    const Case cases[] = {
        {"as written", kSimple, ""},
        {"no start lines", edit({}, {0, 1}), ""},
        {"a misspelt first statistic keyword", edit({{4, "horizontl: time (sec)"}}), ""},
        {"blank and EOV lines between", [] {
             // The later position is filled first, so the index 3 used next still means the
             // trace_count line.
             Lines t = kSimple;
             t.insert(t.begin() + 5, "   ");
             t.insert(t.begin() + 3, "EOV");
             return t;
         }(), ""},
        {"zone_count without blanks", edit({{2, "zone_count=1"}}), missing + "zone_count' not found."},
        {"no trace_count", edit({{3, "traces = 1"}}), missing + "trace_count' not found."},
        {"trace count 0", edit({{3, "trace_count = 0"}}), "Illegal Trace Count (0) Parsed"},
        {"no vector type", edit({{5, "vector kind = standard"}}), missing + "vector type' not found."},
        {"no dictionary", edit({{5, "vector type = enumerated"}}), missing + "dictionary' not found."},
        {"no threshold", edit({}, {6}), missing + "threshold' not found."},
        {"no time units", edit({}, {7}), missing + "time units' not found."},
        {"no length", edit({}, {8}), missing + "length' not found."},
        {"no number of values", edit({}, {9}), missing + "number of values' not found."},
        {"a negative number of values", edit({{9, "number of values = -4"}}), inconsistent},
        {"cut short before the data", Lines(kSimple.begin(), kSimple.begin() + 6), inconsistent},
        {"nothing", {}, inconsistent},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const size_t shown = messages().size();
        AnT_Panel *q = build(c.text);
        if (c.message.empty()) {
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(messages().size(), shown);
            AnT_Vector *v = an_zone_vector(an_panel_zone(q, 0), 0);
            // The label is expected from the misspelt "horizontl" line as well, so the text after
            // the colon is taken even when the keyword before it does not match.
            EXPECT_STREQ(v->horiz_label, "time (sec)");
            EXPECT_EQ(points(&v->data), (Pts{{0, 10, 10}, {1, 2, EOD}}));
        } else {
            EXPECT_EQ(q, nullptr);
            // Exactly one message per stopped build: the first problem ends the reading, and
            // nothing more is reported after it.
            ASSERT_EQ(messages().size(), shown + 1);
            // Only the beginning is compared, so a message may go on after the part given in the
            // table.
            EXPECT_EQ(messages().back().substr(0, c.message.size()), c.message);
            EXPECT_NE(model->panel_under_construction, nullptr) << "kept until the next build";
        }
    }
    /* The next build releases what a stopped one left (ASan: no leak). */
    ASSERT_NE(build(kSimple), nullptr);
}

TEST_F(AnText, ATextCutShortBuildsOnlyInItsLastStatistic) {
    Lines two = kSimple;
    two[3] = "trace_count = 2";
    // The second statistic goes in before the final empty line. The text then has 23 lines: 0 to 3
    // the head, 4 to 12 the first statistic, 13 to 21 the second and 22 the empty line.
    two.insert(two.end() - 1, kSimple.begin() + 4, kSimple.end() - 1);
    /* Cut inside the second (last) statistic's data. */
    AnT_Panel *q = build(Lines(two.begin(), two.end() - 3));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(points(&an_zone_vector(an_panel_zone(q, 0), 1)->data), (Pts{{0}, {1}}));
    /* Cut inside the first statistic's data. */
    const size_t shown = messages().size();
    // Eleven lines end with the first statistic's first value, so a whole statistic that
    // trace_count announced is still to come and the build stops.
    EXPECT_EQ(build(Lines(two.begin(), two.begin() + 11)), nullptr);
    ASSERT_EQ(messages().size(), shown + 1);
    // rfind with position 0 tests only the start of the string, so this is a check for a prefix.
    EXPECT_EQ(messages().back().rfind("Error: Inconsistencies Detected in Pad Contents", 0), 0u);

    /* A number of values beyond the lines left allocates only those. */
    Lines big = kSimple;
    big[9] = "number of values = 2000000000";
    q = build(big);
    ASSERT_NE(q, nullptr);
    // Three data lines follow the announced 2000000000, and the statistic ends up with length 3.
    EXPECT_EQ(an_zone_vector(an_panel_zone(q, 0), 0)->data.length, 3);
    /* An early end of data: the statistic ends there, its other data lines
    ** are passed over and the next statistic reads. */
    Lines early = two;
    early[10] = "                   0 -> 4e+100";
    q = build(early);
    ASSERT_NE(q, nullptr);
    // This message is a warning only: the panel is still built, unlike with the errors above.
    EXPECT_EQ(messages().back(), "Warning: End Marker Found Early");
    EXPECT_EQ(an_zone_vector(an_panel_zone(q, 0), 0)->data.length, 1);
    EXPECT_EQ(points(&an_zone_vector(an_panel_zone(q, 0), 1)->data), (Pts{{0, 10, 10}, {1, 2, EOD}}));
}

TEST_F(AnText, UnknownSymbolsBecomeUndefinedWithTenMessagesAtMost) {
    {
        // The inner block closes the file before the build needs it, so the dictionary is on disk
        // in full by then.
        std::ofstream f(model_file("link.dict"));
        f << "enumeration dictionary 1\nentry 0 0 0 down\nentry 1 1 0 up\n";
    }
    Lines t = {"zone_count = 1", "trace_count = 1", "horizontal: time", "vector type = enumerated",
               "dictionary = link", "threshold = none", "time units = seconds", "length = 14",
               "number of values = 14", "0 -> up", "1 -> down"};
    // Eleven unknown symbols, sideways0 to sideways10, at abscissas 2 to 12. With the two known
    // ones before and the end marker after, that makes the 14 values announced.
    for (int i = 0; i < 11; i++) t.push_back(std::to_string(2 + i) + " -> sideways" + std::to_string(i));
    t.push_back("13 -> 4e+100");
    const size_t shown = messages().size();
    AnT_Panel *q = build(t);
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(messages().size(), shown + 10) << "the eleventh shows no message";
    // The tenth message is about sideways9. The one after it, sideways10, is read in silence.
    EXPECT_EQ(messages().back(), "Unable to convert symbol (sideways9) to a valid dictionary key. | Value is set to 'undefined'");
    AnT_Vector *v = an_zone_vector(an_panel_zone(q, 0), 0);
    ASSERT_EQ(v->data.length, 14);
    EXPECT_EQ(v->data.vector_type, VeC_Type_Enumerated);
    EXPECT_EQ(v->data.ordinates[0], 1);
    EXPECT_EQ(v->data.ordinates[1], 0);
    // Entry 12 is sideways10, the one without a message: the limit holds back the message, but the
    // value still becomes undefined.
    EXPECT_EQ(v->data.ordinates[12], UNDEF);
    /* The symbols are written back. */
    const Lines again = data_text(q);
    EXPECT_TRUE(has(again, "                   0 -> up")) << ::testing::PrintToString(again);
    EXPECT_TRUE(has(again, "dictionary = link"));
}

TEST_F(AnText, TheWindowSwitchesTextsAndBuildsFromTheDataText) {
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}))});
    open(p, 400, 300);
    draw(p);
    an_panelops_show_trace_info(p);
    HuxT_Dbox *w = drv::dialog("Statistic Information");
    ASSERT_NE(w, nullptr);
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(w, &b);
    EXPECT_EQ(b.x2 - b.x1, 408) << "enlarged to the least size";
    EXPECT_EQ(b.y2 - b.y1, 138);
    // The window opens on the general information, which cannot be built from. The button is
    // enabled once the data text is shown.
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(w, "b_build_new_trace")));
    // Fetches the list from the control at each call, because choosing another text changes what
    // the control holds.
    auto area = [&] { return lines_of(static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(w, "a_show_trace_area")))); };
    EXPECT_EQ(area().front(), "-----------------------------------------------");
    EXPECT_TRUE(drv::choose_popup(w, "p_show_trace_type", "Statistic Data"));
    EXPECT_EQ(area().front(), "start date: unspecified");
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(w, "b_build_new_trace")));
    // The whole data text is replaced by this one line. A zone_count of 0 is accepted and still
    // gives a panel.
    drv::set_field(w, "a_show_trace_area", "zone_count = 0");
    EXPECT_TRUE(drv::press_button(w, "b_build_new_trace"));
    ASSERT_EQ(an_list_count(model->panels), 2);
    AnT_Panel *q = static_cast<AnT_Panel *>(Kel_Ll_Position_N(model->panels, 1));
    EXPECT_EQ(an_list_count(q->zones), 1) << "its one empty graph";
    EXPECT_TRUE(drv::choose_popup(w, "p_show_trace_type", "General Statistic Info"));
    EXPECT_TRUE(drv::choose_popup(w, "p_show_trace_type", "Statistic Data"));
    EXPECT_EQ(area(), (Lines{"zone_count = 0"})) << "the edit stays with its text";
    // A size below the least one is not taken over: asked for 300, the window keeps its width of
    // 408.
    EXPECT_TRUE(drv::resize_dialog(w, 300, 100));
    Hux_Dbox_Bounds_Get(w, &b);
    EXPECT_EQ(b.x2 - b.x1, 408);
    EXPECT_TRUE(drv::close_dialog(w));
    EXPECT_EQ(drv::dialog("Statistic Information"), nullptr);
}

TEST_F(AnText, NumberTextsReadBackExactlyWithTheSpecialValues) {
    // Besides the special values, the list has the smallest and the largest positive double, a
    // negative zero, and numbers whose decimal text is not exact.
    for (double v : {0.1, -0.0, 1e-300, 123456789.123456789, PINF, MINF, UNDEF, NC, EOD, 5e-324, 1.7976931348623157e308}) {
        char t[KELC_NUM_TEXT_SIZE];
        Kel_Str_From_Double(v, t);
        const double back = Kel_Str_To_Double(t);
        // The bytes are compared, not the values, because -0.0 == 0.0 holds and a lost sign would
        // go unnoticed.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << t;
    }
}

} // namespace
