/*
** The analysis configuration file: the writer's 6.0H lines, round trips of
** every stored field, every older release read from the layout it was
** written in (3.0A converted to one graph a panel), and the refusals of a
** file that ends early or holds values a configuration cannot take.
*/
#include <cstring>
#include <fstream>
#include <sstream>

#include "an_test_util.h"

namespace {

using namespace antest;

/* ------------------------------------------------------------------------
** Building records
*/
void set_text(char **slot, const char *t) { Kel_Str_Dyn_Replace(slot, t); }

// Builds an operation ready to be appended to a statistic's list. The parameters are given as name
// and value pairs, but the operation's list holds names and values in turn, so one pair counts as
// two items there and in the file.
AnT_Template_Op *op_of(int kind, const char *filter, std::vector<std::pair<const char *, double>> params,
                       std::vector<const char *> labels, std::vector<const char *> names) {
    AnT_Template_Op *op = An_Template_Op_Alloc();
    op->kind = kind;
    // A name too long for the fixed array would be cut, not written past its end.
    std::snprintf(op->filter_name, sizeof op->filter_name, "%s", filter);
    for (auto &[n, v] : params) an_exec_param_append(op->params, n, v);
    for (const char *l : labels) Kel_Textlist_Append(op->input_labels, l);
    for (const char *n : names) Kel_Textlist_Append(op->input_names, n);
    // The first and last of the five values are set apart from the rest so that a lost or shifted
    // one shows in a comparison. small_model sets them anew to match its lines.
    op->hist_params[0] = 0.25;
    op->hist_params[4] = 7;
    return op;
}

/* A statistic with every text set, explicit abscissae 0, 1, 2 and
** ordinates 1, 2, 3. */
AnT_Vector *full_stat() {
    // The result belongs to the caller, who appends it to a graph. Nearly every field gets a value
    // of its own, so that two fields swapped between writer and reader cannot go unnoticed.
    AnT_Vector *v = stat_of({{0, 1, 2}, {1, 2, 3}}, "f: a.b");
    VeT_Vector &d = v->data;
    d.time_units = 1;
    // Declared bounds are set because a statistic without them is written with -1e+100, and a
    // reader that lost them would otherwise give the same result.
    d.lower_bound = -5;
    d.upper_bound = 5e3;
    // These extremes agree with the points: ordinates from 1 to 3, abscissae from 0 to 2.
    d.max_val = 3, d.min_val = 1, d.max_time = 2, d.min_time = 0;
    d.stored_words[0] = 17, d.stored_words[1] = -4;
    set_text(&v->horiz_label, "time (sec)");
    set_text(&v->vert_label, "delay");
    set_text(&v->file_name, "f");
    set_text(&v->report_name, "run 1");
    set_text(&v->object_name, "net.node");
    set_text(&v->stat_name, "q.delay");
    set_text(&v->parameter, "p=1");
    set_text(&v->annotation, "note");
    // The six flags mix 1 and 0, so that a flag read into its neighbour's place is likely to show.
    v->show_file = 1, v->show_report = 0, v->show_object = 1, v->show_stat = 1;
    v->show_parameter = 0, v->show_annotation = 1;
    set_text(&v->horiz_scalar, "hs");
    set_text(&v->vert_scalar, "vs");
    set_text(&v->param_scalar, "ps");
    v->color = 12, v->range_color = 7, v->draw_style = AnC_Style_Bar, v->selected = 0;
    v->from_scalar_data = 1;
    return v;
}

/* A configuration of two panels: the first of two graphs holding a
** summary statistic with a threshold and a two-parameter filter, an
** enumerated statistic and a template; the second of one graph. */
Model_Ptr rich_model(const std::string &name = "rich") {
    // The model owns the panels once they are appended, each panel its graphs, and each graph its
    // statistics, so the returned pointer keeps the whole configuration alive.
    Model_Ptr m(an_model_create());
    std::snprintf(m->name, sizeof m->name, "%s", name.c_str());
    AnT_Panel *p = an_panel_create();
    set_text(&p->title, "Delay");
    p->show_title = 1;
    // One negative edge and one at 32767, the largest value the reader takes for an edge.
    p->stored_rect = {10, -20, 400, 32767};
    p->panel_color = 42, p->text_color = 3, p->grid_color = 5;
    p->x_min = 0, p->x_max = 10, p->x_zoom = 1;
    p->layout_request = 0, p->hidden = 1;
    set_text(&p->start_date, "Jan 01 2000");
    p->elapsed_format = 2, p->axis_mode = 2, p->time_unit = 0;
    // A new panel already holds one graph. The first graph's settings go there, and only the
    // second graph is created and appended.
    AnT_Zone *z = an_panel_zone(p, 0);
    z->height = 120, z->show_ci = 1, z->ci_level = 3, z->y_range_set = 1;
    // The flags differ from 0x124, the value a new graph has, so that a read that skips them can
    // be told from one that takes them.
    z->range_display = 1, z->flags = 0x1235;
    z->visible_box = {0, -1, 10, 4}, z->data_box = {0, 1, 2, 3}, z->bounds_box = {0, 0.5, 2.5, 3.5};
    z->x_factor = 1, z->y_factor = 1e3, z->kind = AnC_Zone_Together, z->bg_color = 63, z->no_grid = 1;
    AnT_Vector *s = full_stat();
    VeT_Vector &d = s->data;
    d.vector_type = VeC_Type_Summary;
    // Both allocations must come before the loop below, which writes into the arrays they make,
    // one value for each of the three entries.
    Ve_Alloc_Summary(&d);
    Ve_Alloc_Bucket_Summary(&d);
    for (int i = 0; i < 3; i++) {
        // The minima come out as -0.5, 0.5 and 1.5. SummaryAndComplianceSeriesAreWholeOrAbsent
        // looks for exactly these in the file's text, so a change here must be made there too.
        d.sum_min[i] = i - 0.5, d.sum_max[i] = i + 0.5, d.sum_stddev[i] = 0.1 * i;
        d.thresh_totals[i] = 10, d.thresh_violations[i] = i;
    }
    d.thresh_kind = VeC_Thresh_Ge, d.thresh_value = 2.5, d.compliance_pct = 90;
    Kel_Ll_Append_Tail(s->operations, op_of(AnC_Op_Filter, "moving_average", {{"window", 3}, {"offset", -1.5}},
                                            {"f: a.b"}, {"in"}));
    Kel_Ll_Append_Tail(z->vectors, s);
    AnT_Vector *e = stat_of({{1, 1.5, 2}, {0, 1, 0}}, "f: state");
    e->data.vector_type = VeC_Type_Enumerated;
    // The name must be that of the dictionary file written by SetUp, or the read finds no
    // dictionary for this statistic. The ordinates 0 and 1 are the two values that dictionary has
    // entries for.
    set_text(&e->data.dict_name, "states");
    Kel_Ll_Append_Tail(z->vectors, e);

    AnT_Zone *z2 = an_zone_create();
    // The index and the panel pointer are set by hand, since the graph is appended straight to the
    // list and not through a panel operation.
    z2->index = 1, z2->panel = p, z2->kind = AnC_Zone_Pdf, z2->holds_template = 1, z2->height = 80;
    AnT_Vector *t = an_vector_create();
    // A template has texts and operations but no points, so the file holds no series for it.
    t->is_template = 1;
    set_text(&t->full_name, "f: a.b");
    set_text(&t->vert_label, "pdf");
    Kel_Ll_Append_Tail(t->operations, op_of(AnC_Op_Pdf, "", {}, {}, {}));
    Kel_Ll_Append_Tail(z2->vectors, t);
    Kel_Ll_Append_Tail(p->zones, z2);
    Kel_Ll_Append_Tail(m->panels, p);

    AnT_Panel *q = an_panel_create();
    set_text(&q->title, "");
    AnT_Vector *u = stat_of({{0, 1}, {5, 6}}, "f: b");
    // Without an abscissae array the points lie at start + i x step, here 0 and 1, the same as the
    // explicit ones just freed. The pointer must be cleared, as its being null is what marks the
    // statistic as uniform.
    std::free(u->data.abscissae); /* uniform */
    u->data.abscissae = nullptr;
    u->data.start = 0, u->data.step = 1;
    Kel_Ll_Append_Tail(an_panel_zone(q, 0)->vectors, u);
    Kel_Ll_Append_Tail(m->panels, q);
    return m;
}

// Keeps an absent text and an empty one apart: a null pointer becomes (none), while an empty text
// becomes a pair of quotes.
std::string txt(const char *t) { return t ? std::string("'") + t + "'" : "(none)"; }

/* Every field the file stores, compared. */
void expect_same_vector(const AnT_Vector *a, const AnT_Vector *b, const std::string &at) {
    SCOPED_TRACE(at);
    const VeT_Vector &x = a->data, &y = b->data;
    EXPECT_EQ(a->is_template, b->is_template);
    EXPECT_EQ(x.time_units, y.time_units);
    EXPECT_EQ(x.vector_type, y.vector_type);
    EXPECT_EQ(txt(x.dict_name), txt(y.dict_name));
    /* The label parts keep an absent text absent; the others read an
    ** absent one as empty. */
    for (auto [p, q] : {std::pair{a->file_name, b->file_name}, {a->report_name, b->report_name},
                        {a->object_name, b->object_name},      {a->stat_name, b->stat_name},
                        {a->parameter, b->parameter},          {a->annotation, b->annotation}})
        EXPECT_EQ(txt(p), txt(q));
    // Only the written side is taken as empty when absent. The side that was read must hold a real
    // text, so a null pointer there fails the comparison.
    for (auto [p, q] : {std::pair{a->horiz_label, b->horiz_label}, {a->vert_label, b->vert_label},
                        {a->full_name, b->full_name},          {a->horiz_scalar, b->horiz_scalar},
                        {a->vert_scalar, b->vert_scalar},      {a->param_scalar, b->param_scalar}})
        EXPECT_EQ(txt(p ? p : ""), txt(q));
    EXPECT_EQ(a->show_file, b->show_file);
    EXPECT_EQ(a->show_report, b->show_report);
    EXPECT_EQ(a->show_object, b->show_object);
    EXPECT_EQ(a->show_stat, b->show_stat);
    EXPECT_EQ(a->show_parameter, b->show_parameter);
    EXPECT_EQ(a->show_annotation, b->show_annotation);
    EXPECT_EQ(x.lower_bound, y.lower_bound);
    EXPECT_EQ(x.upper_bound, y.upper_bound);
    // Uniform and explicit abscissae can give the same points, so step, start and the presence of
    // the array are compared on their own as well.
    EXPECT_EQ(points(&x), points(&y));
    EXPECT_EQ(x.step, y.step);
    EXPECT_EQ(x.start, y.start);
    EXPECT_EQ(x.abscissae != nullptr, y.abscissae != nullptr);
    // Pointers to members let one loop go over the five optional series.
    for (auto m : {&VeT_Vector::sum_min, &VeT_Vector::sum_max, &VeT_Vector::sum_stddev,
                   &VeT_Vector::thresh_totals, &VeT_Vector::thresh_violations}) {
        // Both sides must have the series or both lack it. The assertion leaves the function
        // before a null array could be read.
        ASSERT_EQ(x.*m != nullptr, y.*m != nullptr);
        if (x.*m) {
            EXPECT_EQ(std::vector<double>(x.*m, x.*m + x.length), std::vector<double>(y.*m, y.*m + y.length));
        }
    }
    EXPECT_EQ(x.thresh_kind, y.thresh_kind);
    EXPECT_EQ(x.thresh_value, y.thresh_value);
    EXPECT_EQ(x.compliance_pct, y.compliance_pct);
    EXPECT_EQ(x.max_val, y.max_val);
    EXPECT_EQ(x.min_val, y.min_val);
    EXPECT_EQ(x.max_time, y.max_time);
    EXPECT_EQ(x.min_time, y.min_time);
    EXPECT_EQ(x.stored_words[0], y.stored_words[0]);
    EXPECT_EQ(x.stored_words[1], y.stored_words[1]);
    EXPECT_EQ(a->color, b->color);
    EXPECT_EQ(a->range_color, b->range_color);
    EXPECT_EQ(a->draw_style, b->draw_style);
    EXPECT_EQ(a->selected, b->selected);
    EXPECT_EQ(a->from_scalar_data, b->from_scalar_data);
    EXPECT_EQ(a->not_replayable, b->not_replayable);
    // The counts are asserted before the loop, as it uses the same position in both lists.
    ASSERT_EQ(an_list_count(a->operations), an_list_count(b->operations));
    for (int k = 0; k < an_list_count(a->operations); k++) {
        auto *o = static_cast<AnT_Template_Op *>(a->operations->items[k]);
        auto *r = static_cast<AnT_Template_Op *>(b->operations->items[k]);
        EXPECT_EQ(o->kind, r->kind);
        EXPECT_STREQ(o->filter_name, r->filter_name);
        ASSERT_EQ(an_list_count(o->params), an_list_count(r->params));
        // Names stand at even positions and values behind them, so the loop goes in steps of two
        // and ends before a name without a value.
        for (int i = 0; i + 1 < an_list_count(o->params); i += 2) {
            EXPECT_STREQ(static_cast<char *>(o->params->items[i]), static_cast<char *>(r->params->items[i]));
            EXPECT_EQ(*static_cast<double *>(o->params->items[i + 1]), *static_cast<double *>(r->params->items[i + 1]));
        }
        for (auto [l, m] : {std::pair{o->input_labels, r->input_labels}, {o->input_names, r->input_names}}) {
            ASSERT_EQ(Kel_Textlist_Count(l), Kel_Textlist_Count(m));
            for (int i = 0; i < Kel_Textlist_Count(l); i++)
                EXPECT_STREQ(Kel_Textlist_Line_Get(l, i), Kel_Textlist_Line_Get(m, i));
        }
        for (int i = 0; i < 5; i++) EXPECT_EQ(o->hist_params[i], r->hist_params[i]);
    }
}

void expect_same_box(const AnT_Box &a, const AnT_Box &b) {
    EXPECT_EQ(a.x0, b.x0);
    EXPECT_EQ(a.y0, b.y0);
    EXPECT_EQ(a.x1, b.x1);
    EXPECT_EQ(a.y1, b.y1);
}

void expect_same_model(const AnT_Model *a, const AnT_Model *b) {
    // A failed assertion leaves only this helper, not the test that called it, so the test goes on
    // with its own checks afterwards.
    ASSERT_EQ(an_list_count(a->panels), an_list_count(b->panels));
    for (int i = 0; i < an_list_count(a->panels); i++) {
        SCOPED_TRACE("panel " + std::to_string(i));
        auto *p = static_cast<AnT_Panel *>(a->panels->items[i]);
        auto *q = static_cast<AnT_Panel *>(b->panels->items[i]);
        // An absent title is read back as an empty text, unlike the start date and time below,
        // which stay absent.
        EXPECT_EQ(txt(p->title ? p->title : ""), txt(q->title));
        EXPECT_EQ(p->show_title, q->show_title);
        EXPECT_EQ(p->stored_rect.left, q->stored_rect.left);
        EXPECT_EQ(p->stored_rect.top, q->stored_rect.top);
        EXPECT_EQ(p->stored_rect.right, q->stored_rect.right);
        EXPECT_EQ(p->stored_rect.bottom, q->stored_rect.bottom);
        EXPECT_EQ(p->panel_color, q->panel_color);
        EXPECT_EQ(p->text_color, q->text_color);
        EXPECT_EQ(p->grid_color, q->grid_color);
        EXPECT_EQ(p->x_min, q->x_min);
        EXPECT_EQ(p->x_max, q->x_max);
        EXPECT_EQ(p->x_zoom, q->x_zoom);
        EXPECT_EQ(p->layout_request, q->layout_request);
        EXPECT_EQ(p->hidden, q->hidden);
        EXPECT_EQ(txt(p->start_date), txt(q->start_date));
        EXPECT_EQ(txt(p->start_time), txt(q->start_time));
        EXPECT_EQ(p->elapsed_format, q->elapsed_format);
        EXPECT_EQ(p->axis_mode, q->axis_mode);
        EXPECT_EQ(p->time_unit, q->time_unit);
        ASSERT_EQ(an_list_count(p->zones), an_list_count(q->zones));
        for (int g = 0; g < an_list_count(p->zones); g++) {
            SCOPED_TRACE("graph " + std::to_string(g));
            AnT_Zone *y = an_panel_zone(p, g), *z = an_panel_zone(q, g);
            // The position and the panel pointer are not among the values of the file, so the
            // reader has to set them itself. They are checked against where the graph now stands
            // and not against the written graph.
            EXPECT_EQ(z->index, g);
            EXPECT_EQ(z->panel, q);
            EXPECT_EQ(y->height, z->height);
            EXPECT_EQ(y->show_ci, z->show_ci);
            // The level is stored only when intervals are shown; otherwise there is nothing in the
            // file to compare.
            if (y->show_ci) {
                EXPECT_EQ(y->ci_level, z->ci_level);
            }
            EXPECT_EQ(y->holds_template, z->holds_template);
            EXPECT_EQ(y->y_range_set, z->y_range_set);
            EXPECT_EQ(y->range_display, z->range_display);
            EXPECT_EQ(y->flags, z->flags);
            expect_same_box(y->visible_box, z->visible_box);
            expect_same_box(y->data_box, z->data_box);
            expect_same_box(y->bounds_box, z->bounds_box);
            EXPECT_EQ(y->x_factor, z->x_factor);
            EXPECT_EQ(y->y_factor, z->y_factor);
            EXPECT_EQ(y->kind, z->kind);
            EXPECT_EQ(y->bg_color, z->bg_color);
            EXPECT_EQ(y->no_grid, z->no_grid);
            ASSERT_EQ(an_list_count(y->vectors), an_list_count(z->vectors));
            for (int k = 0; k < an_list_count(y->vectors); k++)
                expect_same_vector(an_zone_vector(y, k), an_zone_vector(z, k), "stat " + std::to_string(k));
        }
    }
}

/* ------------------------------------------------------------------------
** The fixture: a model directory with the dictionary "states", files
** written by the writer in any release's layout, and reads.
*/
class AnConfigFile : public Fixture {
protected:
    void SetUp() override {
        // The base class comes first, since it provides the directory that model_file points into.
        Fixture::SetUp();
        ASSERT_TRUE(tk::file_put(model_file("states.dict"),
                                 "enumeration dictionary 1\ndraw_style 2\nentry 0 10 0 down\nentry 1 20 1 up\n"));
    }
    void TearDown() override {
        // Locks taken by a test are dropped while its directory is still there, so that none is
        // left standing for the next test.
        KelX_Tfile_Locks_Clear();
        Fixture::TearDown();
    }
    // A file opened by name through Kel_Tfile_Open with type 32 is found under this path, so the
    // tests can write a file by hand and read it by name, or the other way round.
    std::string path(const std::string &name) { return model_file(name + ".an.m"); }
    std::string file_text(const std::string &name) {
        // Binary mode keeps the line ends as they are, which the comparison of whole files relies
        // on.
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void put(const std::string &name, const std::string &text) { ASSERT_TRUE(tk::file_put(path(name), text)); }
    /* The model written under name in the layout of a release. */
    void write_release(const AnT_Model *m, const std::string &name, const char *release, int flags) {
        // The release line is written here by hand and the body by the real writer. The two must
        // agree: the reader picks its layout from the release line, and flags of another release
        // would put the values out of step with it.
        KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, 32, name.c_str(), nullptr, 0);
        ASSERT_NE(f, nullptr);
        Kel_File_Write(f, release, std::strlen(release));
        ASSERT_EQ(an_model_write_body(f, m, flags), 1);
        ASSERT_EQ(Kel_File_Close(f), 1);
    }
    /* A read into a fresh configuration. */
    Model_Ptr read(const std::string &name, int expect = 1, int lock_intent = 0) {
        // The model is returned after a refusal too, so a test can look at the state a failed read
        // leaves. The expected result is only noted, not asserted, and the test goes on.
        Model_Ptr m(an_model_create());
        EXPECT_EQ(an_model_read_file(m.get(), name.c_str(), lock_intent), expect) << name;
        return m;
    }
    std::vector<std::string> errors() { return hux::driver::errors(); }
};

/* ------------------------------------------------------------------------
** The writer's lines and round trips
*/
/* The smallest whole configuration, line by line: what the writer puts
** out for it, and what the refusals below change. */
struct Line {
    // The label never reaches the file. It names the line so that a test can find it and change
    // it.
    const char *label;
    std::string text;
};
std::vector<Line> small_file() {
    // One line holds one value, in the order the reader takes them. The first letter tells the
    // kind: r the release, i an integer, d a double, s a text, n an absent text, and a the length
    // of a series whose values follow bare, one to a line. The graph count 1 is followed by that
    // graph's lines and the statistics count by the statistics, so changing a count alone puts the
    // rest out of step.
    return {
        {"release", "r 6.0H"},     {"panels", "i 1"},       {"title", "s T"},
        {"show title", "i 1"},     {"left", "i 10"},        {"top", "i 20"},
        {"right", "i 300"},        {"bottom", "i 200"},     {"panel colour", "i 42"},
        {"text colour", "i 0"},    {"grid colour", "i 0"},  {"x min", "d 0"},
        {"x max", "d 2"},          {"x zoom", "i 0"},       {"display", "i 1"},
        {"graphs", "i 1"},         {"start date", "n"},     {"start time", "n"},
        {"elapsed", "i 0"},        {"axis mode", "i 0"},    {"time unit", "i 0"},
        {"height", "i -1"},        {"show ci", "i 0"},      {"holds template", "i 0"},
        {"range set", "i 0"},      {"range display", "i 0"}, {"flags", "i 292"},
        {"stats", "i 1"},          {"template", "i 0"},     {"type", "i 0"},
        {"horiz label", "s time"}, {"vert label", "s delay"}, {"file", "n"},
        {"file flag", "i 0"},      {"report", "n"},         {"report flag", "i 0"},
        {"object", "n"},           {"object flag", "i 0"},  {"stat", "n"},
        {"stat flag", "i 0"},      {"parameter", "n"},      {"parameter flag", "i 0"},
        {"annotation", "n"},       {"annotation flag", "i 0"}, {"lower", "d -1e+100"},
        {"upper", "d -1e+100"},    {"ordinates", "a 3"},    {"y0", "1"},
        {"y1", "2"},               {"y2", "3"},             {"start", "d 0"},
        {"step", "d 0"},           {"abscissae", "a 3"},    {"x0", "0"},
        {"x1", "1"},               {"x2", "2"},             {"threshold", "i 0"},
        {"max y", "d 3"},          {"min y", "d 1"},        {"max x", "d 2"},
        {"min x", "d 0"},          {"word 0", "i 0"},       {"word 1", "i 0"},
        {"colour", "i 48"},        {"range colour", "i 0"}, {"style", "i 3"},
        {"selected", "i 1"},       {"full name", "s f: a.b"}, {"horiz scalar", "s "},
        {"vert scalar", "s "},     {"param scalar", "s "},  {"from scalar", "i 0"},
        {"not replayable", "i 0"}, {"operations", "i 1"},   {"op kind", "i 1"},
        {"filter", "s moving_average"}, {"param items", "i 2"}, {"param name", "s window"},
        {"param value", "d 3"},    {"labels", "i 1"},       {"label", "s f: a.b"},
        {"names", "i 1"},          {"name", "s in"},        {"hist 0", "d -1"},
        {"hist 1", "d 0"},         {"hist 2", "d 0"},       {"hist 3", "d 0"},
        {"hist 4", "d 0"},         {"visible x0", "d 0"},   {"visible y0", "d 0"},
        {"visible x1", "d 2"},     {"visible y1", "d 3"},   {"data x0", "d 0"},
        {"data y0", "d 1"},        {"data x1", "d 2"},      {"data y1", "d 3"},
        {"bounds x0", "d 0"},      {"bounds y0", "d 1"},    {"bounds x1", "d 2"},
        {"bounds y1", "d 3"},      {"x factor", "d 1"},     {"y factor", "d 1"},
        {"kind", "i 0"},           {"background", "i 42"},  {"no grid", "i 0"},
    };
}
std::string joined(const std::vector<Line> &lines) {
    std::string s;
    for (const Line &l : lines) s += l.text + "\n";
    return s;
}

Model_Ptr small_model() {
    // This model and small_file describe the same configuration and have to be changed together.
    // Values not set here are those of creation, for example the height of -1 and the flags 292,
    // which is 0x124.
    Model_Ptr m(an_model_create());
    std::snprintf(m->name, sizeof m->name, "small");
    AnT_Panel *p = an_panel_create();
    set_text(&p->title, "T");
    p->show_title = 1;
    p->stored_rect = {10, 20, 300, 200};
    p->panel_color = 42;
    p->x_min = 0, p->x_max = 2;
    AnT_Zone *z = an_panel_zone(p, 0);
    z->visible_box = {0, 0, 2, 3}, z->data_box = {0, 1, 2, 3}, z->bounds_box = {0, 1, 2, 3};
    z->x_factor = z->y_factor = 1;
    AnT_Vector *v = stat_of({{0, 1, 2}, {1, 2, 3}}, "f: a.b");
    v->data.max_val = 3, v->data.min_val = 1, v->data.max_time = 2, v->data.min_time = 0;
    set_text(&v->horiz_label, "time");
    set_text(&v->vert_label, "delay");
    for (char **t : {&v->horiz_scalar, &v->vert_scalar, &v->param_scalar}) set_text(t, "");
    v->color = 48;
    AnT_Template_Op *op = op_of(AnC_Op_Filter, "moving_average", {{"window", 3}}, {"f: a.b"}, {"in"});
    // Overrides the two values that op_of puts in, so that the lines "hist 0" and "hist 4" read -1
    // and 0.
    op->hist_params[0] = -1, op->hist_params[4] = 0;
    Kel_Ll_Append_Tail(v->operations, op);
    Kel_Ll_Append_Tail(z->vectors, v);
    Kel_Ll_Append_Tail(m->panels, p);
    return m;
}

TEST_F(AnConfigFile, TheWriterPutsOutTheLinesOfTheLayout) {
    Model_Ptr m = small_model();
    ASSERT_EQ(an_model_write_file(m.get()), 1);
    // The whole text is compared byte by byte, so a value added, moved or printed in another form
    // is noticed even if reader and writer still agree with each other.
    EXPECT_EQ(file_text("small"), joined(small_file()));
    Model_Ptr back = read("small");
    expect_same_model(m.get(), back.get());
    EXPECT_STREQ(back->name, "small");
    // A status of 1 stands for a file in the current layout; files of older releases give 0.
    EXPECT_EQ(back->read_status, 1);
}

TEST_F(AnConfigFile, A60HRoundTripKeepsEveryStoredField) {
    Model_Ptr m = rich_model();
    ASSERT_EQ(an_model_write_file(m.get()), 1);
    Model_Ptr back = read("rich");
    expect_same_model(m.get(), back.get());
    /* What the read settles besides: the enumerated statistic's
    ** dictionary and values, the dictionary name kept. */
    AnT_Vector *e = an_zone_vector(an_panel_zone(static_cast<AnT_Panel *>(back->panels->items[0]), 0), 1);
    ASSERT_NE(e->dict, nullptr);
    EXPECT_STREQ(e->dict->name, "states");
    // The ordinates 0, 1, 0 are replaced through the dictionary's entries by 10, 20, 10 for
    // display, while the abscissae stay. The stored values themselves were compared above.
    EXPECT_EQ(points(&e->enum_display), (Pts{{1, 1.5, 2}, {10, 20, 10}}));
    EXPECT_STREQ(e->dict_name_kept, "states");
    /* Written again and read back, the configuration writes the same
    ** file (an absent text that reads as empty is written empty). */
    std::snprintf(back->name, sizeof back->name, "again");
    ASSERT_EQ(an_model_write_file(back.get()), 1);
    Model_Ptr again = read("again");
    std::snprintf(again->name, sizeof again->name, "third");
    ASSERT_EQ(an_model_write_file(again.get()), 1);
    // The comparison is with the second file, not the first: an absent text may become empty on
    // the first read, and only from then on does the text of the file stay the same.
    EXPECT_EQ(file_text("third"), file_text("again"));
}

/* A panel that holds no graph record keeps the graph a new panel has;
** the graph's creation values stay. */
TEST_F(AnConfigFile, APanelWithAGraphCountOfZeroKeepsItsOneGraph) {
    Model_Ptr m = small_model();
    auto *p = static_cast<AnT_Panel *>(m->panels->items[0]);
    // The graph is released while the list still points to it; only then is the list emptied, so
    // that the writer puts out a graph count of 0.
    an_zone_contents_dealloc_core(an_panel_zone(p, 0), 0);
    Kel_Ll_Clear(p->zones);
    ASSERT_EQ(an_model_write_file(m.get()), 1);
    Model_Ptr back = read("small");
    auto *q = static_cast<AnT_Panel *>(back->panels->items[0]);
    ASSERT_EQ(an_list_count(q->zones), 1);
    AnT_Zone *z = an_panel_zone(q, 0);
    EXPECT_EQ(z->flags, 0x124u);
    EXPECT_EQ(z->height, -1);
    EXPECT_EQ(an_list_count(z->vectors), 0);
    // The upper end 1 is a creation value. The written graph had 2 there, so nothing of it has
    // come through.
    EXPECT_EQ(z->data_box.x1, 1.0);
}

TEST_F(AnConfigFile, AFileOfNoPanelsGivesAnEmptyConfigurationWithTheLockOfTheOpen) {
    // The release and a panel count of 0 are already a whole file.
    put("none", "r 6.0H\ni 0\n");
    Model_Ptr m(an_model_create());
    // The last argument asks for the lock to be kept after the read. The lock shows in two places,
    // the model's lock_state and the lock on the file's name.
    ASSERT_EQ(an_model_read_file(m.get(), "none", 1), 1);
    EXPECT_EQ(an_list_count(m->panels), 0);
    EXPECT_STREQ(m->name, "none");
    EXPECT_NE(m->lock_state, 0);
    EXPECT_EQ(Kel_Tfile_Locked(32, "none"), 1);
    // The read was asked to keep the lock, so the test has to give it back.
    Kel_Tfile_Unlock(32, "none", &m->lock_state);
}

/* ------------------------------------------------------------------------
** Older releases
*/
TEST_F(AnConfigFile, EachOlderReleaseReadsWhatItHolds) {
    // The columns say which groups of values a release stores. Where a release lacks one, the
    // reader must leave the value a new object has, and that is what the alternatives in the
    // checks below stand for.
    struct Case {
        const char *release;
        int flags;
        bool labels;     /* the six label parts with their flags (6.0F on) */
        bool annotation; /* 6.0H only */
        bool report;     /* the report text before 6.0F */
        bool bounds_flags; /* declared bounds, graph flags, range display (6.0A on) */
        bool later;      /* range colour and the panel's dates and axis (6.0C on) */
    };
    const Case cases[] = {
        {"r 4.0A\n", AnC_Flags_40A, false, false, false, false, false},
        {"r 6.0A\n", AnC_Flags_60A, false, false, true, true, false},
        {"r 6.0C\n", AnC_Flags_60C, false, false, true, true, true},
        {"r 6.0F\n", AnC_Flags_60F, true, false, false, true, true},
    };
    Model_Ptr m = rich_model();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.release);
        // Each release is written over the same file name, from the same model, so that the layout
        // is the only thing that differs between the rows.
        write_release(m.get(), "old", c.release, c.flags);
        Model_Ptr back = read("old");
        EXPECT_EQ(back->read_status, 0); /* converted */
        ASSERT_EQ(an_list_count(back->panels), 2);
        auto *p = static_cast<AnT_Panel *>(back->panels->items[0]);
        ASSERT_EQ(an_list_count(p->zones), 2);
        AnT_Zone *z = an_panel_zone(p, 0);
        AnT_Vector *s = an_zone_vector(z, 0);
        /* The values, explicit abscissae in every release. */
        EXPECT_EQ(points(&s->data), (Pts{{0, 1, 2}, {1, 2, 3}}));
        EXPECT_EQ(txt(s->full_name), "'f: a.b'");
        EXPECT_EQ(s->color, 12);
        EXPECT_EQ(s->draw_style, AnC_Style_Bar);
        // The range colour 7 is lost before 6.0C, and the field reads 0.
        EXPECT_EQ(s->range_color, c.later ? 7 : 0);
        EXPECT_EQ(txt(p->start_date), c.later ? "'Jan 01 2000'" : "(none)");
        EXPECT_EQ(p->axis_mode, c.later ? 2 : 0);
        // Without stored flags the graph keeps 0x124 from its creation instead of the 0x1235 that
        // was in the model.
        EXPECT_EQ(z->flags, c.bounds_flags ? 0x1235u : 0x124u);
        EXPECT_EQ(z->range_display, c.bounds_flags ? 1 : 0);
        // The declared bound of -5 is not in a 4.0A file, so it reads as -1e100, the same value a
        // statistic without bounds has.
        EXPECT_EQ(s->data.lower_bound, c.bounds_flags ? -5 : -1e100);
        // Summary series and thresholds are in all of these layouts but that of 4.0A.
        EXPECT_EQ(s->data.sum_min != nullptr, c.flags != AnC_Flags_40A);
        EXPECT_EQ(s->data.thresh_kind, c.flags != AnC_Flags_40A ? VeC_Thresh_Ge : 0);
        if (c.labels) {
            EXPECT_EQ(txt(s->object_name), "'net.node'");
            EXPECT_EQ(s->show_object, 1);
            EXPECT_EQ(txt(s->annotation), "(none)");
            EXPECT_EQ(s->show_annotation, 0);
        } else {
            /* Only the parameter and the report; a text that is there
            ** shows. */
            EXPECT_EQ(txt(s->parameter), "'p=1'");
            // These layouts store no flags for the label parts. The flag follows from the text:
            // "run 1" turns the report on, an empty report leaves it off, although the model
            // itself had the parameter hidden.
            EXPECT_EQ(s->show_parameter, 1);
            EXPECT_EQ(txt(s->report_name), c.report ? "'run 1'" : "''");
            EXPECT_EQ(s->show_report, c.report ? 1 : 0);
            EXPECT_EQ(txt(s->object_name), "(none)");
        }
        (void)c.annotation;
        /* The enumerated statistic and the template come through. */
        EXPECT_NE(an_zone_vector(z, 1)->dict, nullptr);
        EXPECT_EQ(an_zone_vector(an_panel_zone(p, 1), 0)->is_template, 1);
        EXPECT_EQ(an_zone_vector(an_panel_zone(p, 1), 0)->data.length, 0);
    }
}

/* A 6.0A statistic with step 0.0 reads its abscissae and takes their
** count; one with another step reads none. */
TEST_F(AnConfigFile, AStepOfZeroReadsTheAbscissae) {
    Model_Ptr m = rich_model();
    write_release(m.get(), "old", "r 6.0A\n", AnC_Flags_60A);
    Model_Ptr back = read("old");
    auto *q = static_cast<AnT_Panel *>(back->panels->items[1]);
    AnT_Vector *uniform = an_zone_vector(an_panel_zone(q, 0), 0);
    // The step of 1 says that the abscissae follow from start and step, so no array is read and
    // the number of entries is that of the ordinates.
    EXPECT_EQ(uniform->data.abscissae, nullptr);
    EXPECT_EQ(uniform->data.step, 1.0);
    EXPECT_EQ(points(&uniform->data), (Pts{{0, 1}, {5, 6}}));
    auto *p = static_cast<AnT_Panel *>(back->panels->items[0]);
    AnT_Vector *explicit_x = an_zone_vector(an_panel_zone(p, 0), 0);
    // This statistic has explicit abscissae and a step of 0, which tells the reader that a second
    // series follows.
    ASSERT_NE(explicit_x->data.abscissae, nullptr);
    EXPECT_EQ(explicit_x->data.length, 3);
}

/* The 4.0A pairs: an odd last value is dropped. */
TEST_F(AnConfigFile, A40APairArrayOfOddLengthDropsItsLastValue) {
    // The 4.0A file is made from the 6.0H lines: what 4.0A does not hold is left out, and the two
    // series are replaced by a single one of pairs.
    std::vector<Line> f = small_file();
    std::string text;
    for (const Line &l : f) {
        // Lines are picked by label. The search for " flag" with its leading space catches the
        // flags of the label parts but not "flags", which is therefore named on its own. The
        // series of five values 0, 1, 1, 2, 2 gives the pairs (0, 1) and (1, 2), and the last 2
        // has no partner.
        std::string label = l.label;
        if (label == "release") text += "r 4.0A\n";
        else if (label == "start date" || label == "start time" || label == "elapsed" ||
                 label == "axis mode" || label == "time unit" || label == "range display" ||
                 label == "flags" || label == "lower" || label == "upper" || label == "range colour" ||
                 label == "start" || label == "step" || label == "abscissae" || label == "x0" ||
                 label == "x1" || label == "x2" || label == "threshold" ||
                 label.find(" flag") != std::string::npos || label == "file" || label == "report" ||
                 label == "object" || label == "stat" || label == "annotation")
            continue;
        else if (label == "parameter") text += "s \n";
        else if (label == "ordinates") text += "a 5\n0\n1\n1\n2\n2\n";
        else if (label == "y0" || label == "y1" || label == "y2") continue;
        else text += l.text + "\n";
    }
    put("pairs", text);
    Model_Ptr back = read("pairs");
    AnT_Vector *v = an_zone_vector(an_panel_zone(static_cast<AnT_Panel *>(back->panels->items[0]), 0), 0);
    EXPECT_EQ(points(&v->data), (Pts{{0, 1}, {1, 2}}));
    // No flags are in the file, so the graph has those of its creation.
    EXPECT_EQ(an_panel_zone(static_cast<AnT_Panel *>(back->panels->items[0]), 0)->flags, 0x124u);
}

/* The 3.0A test writer: each panel's first graph and its statistics. */
void write_30A(KelT_File *f, const AnT_Model *m) {
    // The three short helpers write one value each. As the file has no labels, the order of the
    // calls below is the layout and must not be changed.
    auto i = [f](int v) { Kel_File_Ptbl_Write_Int(f, v); };
    auto d = [f](double v) { Kel_File_Ptbl_Write_Double(f, v); };
    auto t = [f](const char *v) { Kel_File_Ptbl_Write_Text(f, v); };
    Kel_Tfile_Release_Write(f, KELC_RELEASE('A', 3));
    i(an_list_count(m->panels));
    for (int k = 0; k < an_list_count(m->panels); k++) {
        auto *p = static_cast<AnT_Panel *>(m->panels->items[k]);
        // A 3.0A panel is a single graph, so further graphs of the model are not written.
        AnT_Zone *z = an_panel_zone(p, 0);
        i(an_list_count(z->vectors));
        for (int s = 0; s < an_list_count(z->vectors); s++) {
            AnT_Vector *v = an_zone_vector(z, s);
            i(v->is_template);
            t(v->horiz_label);
            t(v->vert_label);
            t(v->parameter);
            // The setting for intervals belongs to the graph in the model but is written with each
            // statistic in this layout. The level follows only if intervals are shown.
            i(z->show_ci);
            if (z->show_ci) i(z->ci_level);
            if (!v->is_template) {
                std::vector<double> pairs;
                // Abscissa and ordinate stand in turn in one series, so three points make a series
                // of six values. points() gives the abscissae of a uniform statistic as well, so
                // that one is written in the same way.
                const Pts pts = points(&v->data);
                for (size_t k = 0; k < pts.y.size(); k++) pairs.push_back(pts.x[k]), pairs.push_back(pts.y[k]);
                Kel_File_Ptbl_Write_Double_Array(f, int(pairs.size()), pairs.data());
            }
            for (double x : {v->data.max_val, v->data.min_val, v->data.max_time, v->data.min_time}) d(x);
            i(v->data.stored_words[0]);
            i(v->data.stored_words[1]);
            for (int x : {v->color, v->draw_style, v->first_index, v->last_index}) i(x);
            i(v->selected);
            t(v->full_name);
            t(v->horiz_scalar);
            t(v->vert_scalar);
            t(v->param_scalar);
            i(99); /* dropped by the conversion */
            i(v->not_replayable);
            i(an_list_count(v->operations));
            for (int o = 0; o < an_list_count(v->operations); o++) {
                auto *op = static_cast<AnT_Template_Op *>(v->operations->items[o]);
                i(op->kind);
                t(op->filter_name);
                i(an_list_count(op->params));
                // The list holds names and values in turn; its full count has been written just
                // before, so a single parameter is announced as 2.
                for (int q = 0; q + 1 < an_list_count(op->params); q += 2) {
                    t(static_cast<char *>(op->params->items[q]));
                    d(*static_cast<double *>(op->params->items[q + 1]));
                }
                for (KelT_Textlist *l : {op->input_labels, op->input_names}) {
                    i(Kel_Textlist_Count(l));
                    for (int q = 0; q < Kel_Textlist_Count(l); q++) t(Kel_Textlist_Line_Get(l, q));
                }
                for (double h : op->hist_params) d(h);
            }
        }
        // Two flags share one integer: 1 for a graph that holds a template and 2 for a title that
        // is hidden. The second is the reverse of show_title, so a panel with its title shown and
        // no template writes 0.
        i((z->holds_template ? 1 : 0) | (p->show_title ? 0 : 2));
        t(p->title);
        for (const AnT_Box *b : {&z->visible_box, &z->data_box, &z->bounds_box})
            for (double x : {b->x0, b->y0, b->x1, b->y1}) d(x);
        // The panel's own values come after those of its statistics, since panel and graph are one
        // record in this layout.
        for (int x : {p->stored_rect.left, p->stored_rect.top, p->stored_rect.right, p->stored_rect.bottom}) i(x);
        d(z->x_factor);
        d(z->y_factor);
        for (int x : {z->kind, z->zoomed, z->bg_color, p->grid_color, p->panel_color, p->text_color, z->no_grid}) i(x);
    }
}

TEST_F(AnConfigFile, A30APanelBecomesOneGraphOfHeightMinusOne) {
    Model_Ptr m = rich_model();
    auto *p = static_cast<AnT_Panel *>(m->panels->items[0]);
    AnT_Zone *z = an_panel_zone(p, 0);
    AnT_Vector *s = an_zone_vector(z, 0);
    /* A compliance operation is not carried over; a statistic that is not
    ** replayable keeps none. */
    Kel_Ll_Append_Tail(s->operations, op_of(AnC_Op_Compliance, "", {}, {}, {}));
    AnT_Vector *e = an_zone_vector(z, 1);
    // Together with the Cdf operation added next, this tests the second rule: the file does hold
    // the operation, but the statistic must come back without it.
    e->not_replayable = 1;
    Kel_Ll_Append_Tail(e->operations, op_of(AnC_Op_Cdf, "", {}, {}, {}));
    // This layout has no place for a vector type or a dictionary name, so the statistic is made an
    // ordinary one before it is written.
    e->data.vector_type = VeC_Type_Standard;
    // Whether a graph is zoomed is not among the 6.0H values, so it is only checked here.
    z->zoomed = 1;
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, 32, "old", nullptr, 0);
    write_30A(f, m.get());
    ASSERT_EQ(Kel_File_Close(f), 1);
    Model_Ptr back(an_model_create());
    ASSERT_EQ(an_model_read_file(back.get(), "old", 1), 1);
    EXPECT_EQ(back->read_status, 0);
    EXPECT_STREQ(back->name, "old");
    EXPECT_NE(back->lock_state, 0);
    // The lock was asked for with the last argument of the read and is given back as soon as it
    // has been checked.
    Kel_Tfile_Unlock(32, "old", &back->lock_state);
    ASSERT_EQ(an_list_count(back->panels), 2);
    auto *q = static_cast<AnT_Panel *>(back->panels->items[0]);
    ASSERT_EQ(an_list_count(q->zones), 1);
    AnT_Zone *y = an_panel_zone(q, 0);
    // The written graph had a height of 120 and its panel no layout request. The converted one has
    // no height yet, so the panel must ask to be laid out.
    EXPECT_EQ(y->height, -1);
    EXPECT_EQ(q->layout_request, 1);
    EXPECT_EQ(y->show_ci, 1);
    EXPECT_EQ(y->ci_level, 3);
    EXPECT_EQ(y->zoomed, 1);
    EXPECT_EQ(y->kind, AnC_Zone_Together);
    EXPECT_EQ(y->bg_color, 63);
    EXPECT_EQ(q->grid_color, 5);
    EXPECT_EQ(q->text_color, 3);
    // The title flag went into the file reversed, so this fails if the reader takes the bit as it
    // stands.
    EXPECT_EQ(q->show_title, 1);
    EXPECT_EQ(q->stored_rect.bottom, 32767);
    EXPECT_EQ(txt(q->title), "'Delay'");
    expect_same_box(y->bounds_box, z->bounds_box);
    ASSERT_EQ(an_list_count(y->vectors), 2);
    AnT_Vector *a = an_zone_vector(y, 0), *b = an_zone_vector(y, 1);
    EXPECT_EQ(points(&a->data), (Pts{{0, 1, 2}, {1, 2, 3}}));
    EXPECT_EQ(txt(a->vert_label), "'delay'");
    EXPECT_EQ(txt(a->parameter), "'p=1'");
    EXPECT_EQ(a->color, 12);
    EXPECT_EQ(a->selected, 0);
    // Two operations were written, the filter and the compliance, and only the filter is left.
    ASSERT_EQ(an_list_count(a->operations), 1);
    EXPECT_EQ(static_cast<AnT_Template_Op *>(a->operations->items[0])->kind, AnC_Op_Filter);
    EXPECT_EQ(b->not_replayable, 1);
    EXPECT_EQ(an_list_count(b->operations), 0);
    /* The second panel's graph is its only one. */
    EXPECT_EQ(an_list_count(static_cast<AnT_Panel *>(back->panels->items[1])->zones), 1);
}

TEST_F(AnConfigFile, A30ATemplateKeepsNoEntriesAndReadsNoData) {
    Model_Ptr m(an_model_create());
    AnT_Panel *p = an_panel_create();
    AnT_Vector *t = an_vector_create();
    t->is_template = 1;
    set_text(&t->full_name, "f: a.b");
    Kel_Ll_Append_Tail(an_panel_zone(p, 0)->vectors, t);
    Kel_Ll_Append_Tail(m->panels, p);
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, 32, "tpl", nullptr, 0);
    write_30A(f, m.get());
    ASSERT_EQ(Kel_File_Close(f), 1);
    // A series begins with a line that starts with "a ", so its absence shows that the reader has
    // to know from the template flag alone that no data follows.
    EXPECT_EQ(file_text("tpl").find("\na "), std::string::npos); /* no array in the file */
    Model_Ptr back = read("tpl");
    AnT_Vector *v = an_zone_vector(an_panel_zone(static_cast<AnT_Panel *>(back->panels->items[0]), 0), 0);
    EXPECT_EQ(v->is_template, 1);
    EXPECT_EQ(v->data.length, 0);
    EXPECT_EQ(txt(v->full_name), "'f: a.b'");
}

/* ------------------------------------------------------------------------
** Refusals
*/
/* A file cut short after any line is refused, whichever value it ends
** in, and the configuration is left empty, "unnamed" and unlocked; the
** whole file reads. */
TEST_F(AnConfigFile, AFileCutShortAtAnyValueIsRefused) {
    // Two layouts are cut: the current one, read directly, and 3.0A, which is read as old records
    // and then converted, so that both ways of reading have to clean up after a failure.
    for (const char *release : {"60H", "30A"}) {
        SCOPED_TRACE(release);
        std::string whole;
        if (std::string(release) == "60H") {
            whole = joined(small_file());
        } else {
            Model_Ptr m = small_model();
            KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, 32, "w", nullptr, 0);
            write_30A(f, m.get());
            ASSERT_EQ(Kel_File_Close(f), 1);
            whole = file_text("w");
        }
        std::vector<size_t> ends;
        // Collects the position just behind each line end, so that the file is cut between values
        // and never within one.
        for (size_t at = whole.find('\n'); at != std::string::npos; at = whole.find('\n', at + 1))
            ends.push_back(at + 1);
        // The last end is left out, since cutting there gives the whole file, which is read after
        // the loop.
        for (size_t k = 0; k + 1 < ends.size(); k++) {
            put("cut", whole.substr(0, ends[k]));
            Model_Ptr m(an_model_create());
            // The name is set to something else first, so that "unnamed" afterwards is the work of
            // the failed read and not left from creation.
            std::snprintf(m->name, sizeof m->name, "before");
            // The lock is asked for on purpose: a failed read must release what it took when it
            // opened the file, both in the model and on the name.
            ASSERT_EQ(an_model_read_file(m.get(), "cut", 1), -1) << "lines " << k + 1;
            EXPECT_EQ(an_list_count(m->panels), 0);
            EXPECT_STREQ(m->name, "unnamed");
            EXPECT_EQ(m->lock_state, 0);
            EXPECT_EQ(Kel_Tfile_Locked(32, "cut"), 0);
        }
        put("cut", whole);
        // Shows that the refusals above came from the cuts and not from the file itself.
        read("cut");
    }
}

/* Each value a configuration cannot take is refused; the value just
** inside its range is read. */
TEST_F(AnConfigFile, ValuesOutsideTheirRangeAreRefused) {
    // One line of a good file is changed in each row, so a refusal can only come from that value.
    struct Case {
        const char *label;
        std::string text;
        bool reads;
    };
    // A name of exactly AnC_Text_Max characters is still read; the row with one more is refused.
    const std::string long_name(AnC_Text_Max, 'f');
    // Limits are tried in pairs where both sides matter: a window edge may go from -32768 to
    // 32767, a colour up to 63. The graph kind is not a plain range, as 10 is taken while 3 is
    // not. The type 65537 is 1 x 65536 + 1, the time unit above the vector type.
    const Case cases[] = {
        {"panels", "i -1", false},
        {"left", "i -32768", true},      {"left", "i -32769", false},
        {"bottom", "i 32767", true},     {"bottom", "i 32768", false},
        {"panel colour", "i 63", true},  {"panel colour", "i 64", false},
        {"grid colour", "i -1", false},  {"x max", "d inf", false},
        {"x max", "d nan", false},       {"graphs", "i -2", false},
        {"axis mode", "i 3", true},      {"axis mode", "i 4", false},
        {"time unit", "i 3", false},     {"height", "i -2", false},
        {"height", "i 32767", true},     {"stats", "i -1", false},
        {"type", "i 65537", true},       /* time units 1, vector type 1: a dictionary follows */
        {"style", "i 6", true},          {"style", "i 7", false},
        {"style", "i -1", false},        {"colour", "i 64", false},
        {"range colour", "i 64", false}, {"threshold", "i 5", false},
        {"operations", "i -1", false},   {"op kind", "i 7", true},
        {"op kind", "i 8", false},       {"filter", "s " + long_name, true},
        {"filter", "s " + long_name + "f", false}, {"param items", "i -1", false},
        {"labels", "i -1", false},       {"kind", "i 10", true},
        {"kind", "i 3", false},          {"kind", "i 12", false},
        {"background", "i 64", false},   {"visible y1", "d -inf", false},
        {"start", "d inf", false},       {"step", "d nan", false},
        {"max y", "d nan", false},       {"y1", "nan", true}, /* values may be anything */
        {"release", "r 6.0J", false},    {"release", "r 7.0A", false},
    };
    for (const Case &c : cases) {
        std::vector<Line> f = small_file();
        // Guards against a label that matches no line. The file would then be unchanged, and a row
        // that expects a read would pass without testing anything.
        bool found = false;
        for (Line &l : f)
            if (std::string(l.label) == c.label) {
                l.text = c.text;
                found = true;
            }
        ASSERT_TRUE(found) << c.label;
        // An enumerated type makes the reader expect a dictionary name right behind the type, so
        // the line is put in there. The loop goes on over the grown list but inserts once, as the
        // new line has another label.
        if (c.text == "i 65537") /* the dictionary name of an enumerated statistic */
            for (size_t i = 0; i < f.size(); i++)
                if (std::string(f[i].label) == "type") f.insert(f.begin() + long(i) + 1, Line{"dict", "s states"});
        put("bad", joined(f));
        Model_Ptr m(an_model_create());
        EXPECT_EQ(an_model_read_file(m.get(), "bad", 0), c.reads ? 1 : -1) << c.label << ": " << c.text;
    }
}

/* A series whose count is not the statistic's entry count, or one larger
** than the file can still hold, ends the read with the series' message
** and the traces' log lines. */
TEST_F(AnConfigFile, ASeriesOfAnotherCountEndsTheReadWithItsMessage) {
    // In all rows the file opens and its first values are in order, so the failure arises within
    // the series and has to be told by the message that belongs to that series.
    struct Case {
        const char *label;
        std::string text;
        std::vector<std::string> extra; /* lines put after it */
        const char *message;
    };
    // Three ordinates are read before the abscissae, which fixes the count at 3. For "a 4" a
    // fourth value is added so that the series is complete and only its count is wrong. A count of
    // 900 is more than the rest of the file could hold.
    const Case cases[] = {
        {"abscissae", "a 2", {}, "Failure in reading in time entries for analysis configuration"},
        {"abscissae", "a 4", {"3"}, "Failure in reading in time entries for analysis configuration"},
        {"ordinates", "a 900", {}, "Failure in reading in data entries for analysis configuration"},
        {"y1", "x", {}, "Failure in reading in data entries for analysis configuration"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.text);
        std::vector<Line> f = small_file();
        for (size_t i = 0; i < f.size(); i++)
            if (std::string(f[i].label) == c.label) {
                f[i].text = c.text;
                // Added lines go directly behind the changed one, in their given order.
                for (size_t k = 0; k < c.extra.size(); k++)
                    f.insert(f.begin() + long(i + 1 + k), Line{"extra", c.extra[k]});
                // The search has to end here: the list has been changed, and the label was found.
                break;
            }
        put("bad", joined(f));
        // The driver's messages and the error log are both emptied, so that what is found
        // afterwards comes from this read.
        hux::driver::reset();
        KelX_Errors_Clear();
        Model_Ptr m(an_model_create());
        EXPECT_EQ(an_model_read_file(m.get(), "bad", 0), -1);
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        // The message is shown to the user, while the log gets two further entries: one from the
        // loading of the traces and one from the reader of the file, which names the path.
        const std::string errs = tk::errors_text();
        EXPECT_NE(errs.find("Unable to complete loading of traces | due to a failure to allocate memory"),
                  std::string::npos)
            << errs;
        EXPECT_NE(errs.find("Cannot read analysis panel configuration file | (" + path("bad") + ")."),
                  std::string::npos)
            << errs;
    }
}

/* Summary and compliance series may be absent (count 0) but, when there,
** hold one value an entry. */
TEST_F(AnConfigFile, SummaryAndComplianceSeriesAreWholeOrAbsent) {
    Model_Ptr m = rich_model();
    AnT_Vector *s = an_zone_vector(an_panel_zone(static_cast<AnT_Panel *>(m->panels->items[0]), 0), 0);
    // The arrays are freed and their pointers cleared, so that the writer takes the two series as
    // absent. The kind of threshold and its value stay set.
    std::free(s->data.thresh_totals);
    std::free(s->data.thresh_violations);
    s->data.thresh_totals = s->data.thresh_violations = nullptr;
    ASSERT_EQ(an_model_write_file(m.get()), 1);
    Model_Ptr back = read("rich");
    AnT_Vector *b = an_zone_vector(an_panel_zone(static_cast<AnT_Panel *>(back->panels->items[0]), 0), 0);
    EXPECT_EQ(b->data.thresh_totals, nullptr);
    // The threshold is kept although its series are gone; the two are stored apart from each
    // other.
    EXPECT_EQ(b->data.thresh_kind, VeC_Thresh_Ge);
    EXPECT_EQ(an_vector_derived_process(b), nullptr); /* no compliance carrier */
    ASSERT_NE(b->data.sum_min, nullptr);
    std::string text = file_text("rich");
    // The minima of the three entries, as rich_model sets them, mark the place of the first
    // summary series in the text.
    const size_t at = text.find("a 3\n-0.5\n0.5\n1.5\n");
    ASSERT_NE(at, std::string::npos);
    // The 17 characters are the four lines searched for: 4 + 5 + 4 + 4. Count and values are
    // shortened together, so the file stays in step and the only thing wrong is a series of 2 for
    // a statistic of 3 entries.
    text.replace(at, 17, "a 2\n-0.5\n0.5\n");
    put("rich", text);
    // Drops the messages of the good read above, so that the comparison sees those of the refused
    // one.
    hux::driver::reset();
    read("rich", -1);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Failure in reading in min summary entries for analysis configuration"});
}

/* A file that does not open leaves the configuration as it was. */
TEST_F(AnConfigFile, AFileThatDoesNotOpenChangesNothing) {
    // The model is filled, named and given a lock state first. A file that opens but cannot be
    // read empties the model; one that does not open must leave all three alone.
    Model_Ptr m = small_model();
    std::snprintf(m->name, sizeof m->name, "held");
    // A value set by hand and not by a lock, so that the check can tell an untouched field from
    // one that was cleared or set anew.
    m->lock_state = 7;
    EXPECT_EQ(an_model_read_file(m.get(), "missing", 1), -1);
    EXPECT_STREQ(m->name, "held");
    EXPECT_EQ(m->lock_state, 7);
    EXPECT_EQ(an_list_count(m->panels), 1);
    /* A name without a file is told by name. */
    EXPECT_EQ(Kel_Tfile_Locked(32, "missing"), 0);
}

TEST_F(AnConfigFile, AFailedReadIsToldByPathOrByName) {
    // The file announces one panel and ends there. It opens, so the failure comes from reading it,
    // and the log can give the full path.
    put("bad", "r 6.0H\ni 1\n");
    read("bad", -1);
    EXPECT_NE(tk::errors_text().find("Cannot read analysis panel configuration file | (" + path("bad") + ")."),
              std::string::npos);
}

} // namespace
