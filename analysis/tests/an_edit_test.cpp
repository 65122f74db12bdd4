/*
** The analysis records: creation values, change recording, results file
** sets, releases and the template copies of statistics, panels and whole
** configurations.
*/
#include "an_test_util.h"

namespace {

using namespace antest;

class AnRecords : public Fixture {};

TEST_F(AnRecords, NewRecordsHoldTheirCreationValues) {
    Panel_Ptr panel(an_panel_create());
    ASSERT_TRUE(panel);
    ASSERT_EQ(an_list_count(panel->zones), 1);
    // The one zone a new panel starts with is already tied to it by index and back pointer, unlike
    // a zone made by hand, where the copy test below sets both fields itself.
    AnT_Zone *zone = an_panel_zone(panel.get(), 0);
    EXPECT_EQ(zone->index, 0);
    EXPECT_EQ(zone->panel, panel.get());
    // The range starts inverted, its minimum above its maximum, so a panel that has no range yet
    // can be told from one that has.
    EXPECT_EQ(panel->x_min, 1e100);
    EXPECT_EQ(panel->x_max, -2e100);
    EXPECT_EQ(panel->layout_request, 1);
    EXPECT_EQ(panel->window, nullptr);
    for (const AnT_Box &b : {zone->data_box, zone->bounds_box}) {
        EXPECT_EQ(b.x0, 0.0);
        EXPECT_EQ(b.y0, 0.0);
        EXPECT_EQ(b.x1, 1.0);
        EXPECT_EQ(b.y1, 1.0);
    }
    EXPECT_EQ(zone->flags, 0x124u);
    EXPECT_EQ(zone->width, -1);
    EXPECT_EQ(zone->height, -1);
    EXPECT_EQ(zone->bg_color, 42);
    EXPECT_EQ(zone->height_weight, 1.0);
    EXPECT_EQ(zone->auto_draw, 1);
    EXPECT_EQ(an_list_count(zone->vectors), 0);

    Vector_Ptr v(an_vector_create());
    EXPECT_EQ(v->draw_style, AnC_Style_Linear);
    EXPECT_EQ(v->selected, 1);
    EXPECT_EQ(v->ci_level_computed, -1);
    EXPECT_EQ(v->data.upper_bound, -1e100);
    EXPECT_EQ(v->data.lower_bound, -1e100);
    // The operations list exists from the start, though empty, because callers such as
    // stat_with_op() append to it without creating it first.
    EXPECT_NE(v->operations, nullptr);
    EXPECT_EQ(v->operations->count, 0);

    Model_Ptr m(an_model_create());
    EXPECT_STREQ(m->name, "unnamed");
    EXPECT_STREQ(m->ov_file_name, "unnamed");
    EXPECT_EQ(m->saved, 1);
    EXPECT_EQ(m->backed_up, 1);
    EXPECT_EQ(m->open_dialog, -1);
    // The two lists start differently: the file sets are null until the first registration, while
    // the panels are an empty list whose count can be read at once.
    EXPECT_EQ(m->file_sets, nullptr);
    EXPECT_EQ(m->panels->count, 0);
}

/* Each case: a sequence of (panel letter or 0 for the whole, operation)
** and the added and changed lists afterwards. */
struct Unsave_Case {
    const char *what;
    // The operations are passed on as numbers: 0 adds the panel, 1 removes it and 2 changes it.
    std::vector<std::pair<char, int>> steps;
    // Expected lists are written as one letter per entry in list order, so "PQ" is P followed by
    // Q, and '0' stands for a null entry.
    std::string added, changed;
    int saved;
};

TEST_F(AnRecords, ChangeRecordingKeepsEachPanelOnce) {
    // In the first case P enters the added list and its removal takes it out again without an
    // entry in the changed list, so the configuration still counts as saved. In the fourth case P
    // was never added here, so its removal is a change to what is stored and enters the changed
    // list.
    const Unsave_Case cases[] = {
        {"added then removed leaves no trace", {{'P', 0}, {'P', 1}}, "", "", 1},
        {"changed twice is entered once", {{'P', 2}, {'P', 2}}, "", "P", 0},
        {"an added panel is not entered as changed", {{'P', 0}, {'P', 2}}, "P", "", 0},
        {"removed twice is entered once", {{'P', 1}, {'P', 1}}, "", "P", 0},
        {"changed then removed is entered once", {{'Q', 2}, {'Q', 1}}, "", "Q", 0},
        {"the whole is one null entry", {{0, 2}, {0, 2}}, "", "0", 0},
        {"two panels in order", {{'P', 0}, {'Q', 0}, {'Q', 2}}, "PQ", "", 0},
    };
    // These are made-up addresses that serve as identities only. They may be compared and stored
    // but never dereferenced, so the test holds just as long as change recording does not look
    // inside a panel.
    AnT_Panel *P = reinterpret_cast<AnT_Panel *>(0x10), *Q = reinterpret_cast<AnT_Panel *>(0x20);
    auto letters = [&](const KelT_Ll_Desc *l) {
        std::string s;
        for (int i = 0; i < l->count; i++) s += l->items[i] == P ? 'P' : l->items[i] == Q ? 'Q' : '0';
        return s;
    };
    for (const Unsave_Case &c : cases) {
        Model_Ptr m(an_model_create());
        // The calls below name no configuration: an_model_unsave() takes none and
        // an_model_unsave_core() gets null, so both work on the current one, which has to be set
        // first.
        Amptr = m.get();
        for (auto [who, op] : c.steps) {
            AnT_Panel *p = who == 'P' ? P : who == 'Q' ? Q : nullptr;
            if (who == 0 && op == 2) an_model_unsave();
            else an_model_unsave_core(nullptr, p, op);
        }
        EXPECT_EQ(letters(m->added_panels), c.added) << c.what;
        EXPECT_EQ(letters(m->changed_panels), c.changed) << c.what;
        EXPECT_EQ(m->saved, c.saved) << c.what;
        // The backup mark drops in each case, even in the first, where the added and removed panel
        // cancel out and the configuration stays saved.
        EXPECT_EQ(m->backed_up, 0) << c.what;
        // The configuration is destroyed at the end of this pass, so the global pointer is cleared
        // before it can dangle. The call after the loop also needs it null.
        Amptr = nullptr;
    }
    /* Without a current configuration nothing happens. */
    an_model_unsave();
}

TEST_F(AnRecords, FileSetsRegisterOnceByNameAndSelectByIndex) {
    Model_Ptr m(an_model_create());
    KelT_Textlist *files = Kel_Textlist_Create(), *nicks = Kel_Textlist_Create();
    for (const char *f : {"p-s-1", "p-s-2"}) Kel_Textlist_Append(files, f);
    for (const char *n : {"one", "two"}) Kel_Textlist_Append(nicks, n);
    // Index 1 picks the second line, and the selection is taken from the nicknames when there are
    // some: "two", not "p-s-2". The next set has no nicknames, so its index 0 picks the file name
    // "p-s-1".
    an_model_file_set_register(m.get(), "Period", "All Periods", files, nicks, 1);
    an_model_file_set_register(m.get(), "this", "This Scenario", files, nullptr, 0);
    ASSERT_EQ(an_list_count(m->file_sets), 2);
    // These pointers are kept across the later registrations on purpose: registering "Period"
    // again has to update this same record in place, and the checks below read the changes through
    // it.
    auto *period = static_cast<AnT_Model_File_Set *>(m->file_sets->items[0]);
    auto *self = static_cast<AnT_Model_File_Set *>(m->file_sets->items[1]);
    EXPECT_EQ(tk::lines(period->selected), std::vector<std::string>{"two"});
    EXPECT_EQ(tk::lines(self->selected), std::vector<std::string>{"p-s-1"});
    EXPECT_NE(period->file_names, files) << "the set keeps copies";

    /* Again under the same name: one set, the new title and lists; an
    ** index beyond the list gives an empty selection, a negative one none. */
    an_model_file_set_register(m.get(), "Period", "Select Time Periods", nicks, nullptr, 2);
    ASSERT_EQ(an_list_count(m->file_sets), 2);
    EXPECT_STREQ(period->title, "Select Time Periods");
    // The second registration passed the nicknames list as the file names, hence these lines.
    EXPECT_EQ(tk::lines(period->file_names), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(period->nicknames, nullptr);
    // Index 2 is one past the end of a two-line list. That gives a list with no lines, which
    // differs from the null selection a negative index gives.
    ASSERT_NE(period->selected, nullptr);
    EXPECT_EQ(period->selected->count, 0);
    an_model_file_set_register(m.get(), "Period", "t", files, nullptr, -1);
    EXPECT_EQ(period->selected, nullptr);

    // Clearing frees the sets and puts the list back to null, so period and self are not to be
    // used from here on.
    an_model_file_sets_clear(m.get());
    EXPECT_EQ(m->file_sets, nullptr);
    // The sets held copies, so the lists passed in still belong to the test and are destroyed
    // here, after the sets have gone.
    Kel_Textlist_Destroy(files);
    Kel_Textlist_Destroy(nicks);
}

TEST_F(AnRecords, ReleaseWithOptionOneKeepsValuesAndLabels) {
    AnT_Vector *v = stat_of(at_index({1, 2, 3}));
    Kel_Str_Dyn_Replace(&v->horiz_label, "time (sec)");
    Kel_Str_Dyn_Replace(&v->vert_label, "load");
    // Assigning the structure copies the pointers to the values and not the values themselves, so
    // held and the statistic share one set of arrays. The labels are shared the same way through
    // hl and vl.
    VeT_Vector held = v->data; /* another record holding the same values */
    char *hl = v->horiz_label, *vl = v->vert_label;
    // Option 1 frees the record alone. From here v is gone, and the arrays and the two labels live
    // on through the pointers saved above, which makes the test responsible for freeing them at
    // its end.
    an_dealloc_vector_core(v, 1);
    EXPECT_EQ(points(&held), at_index({1, 2, 3}));
    EXPECT_STREQ(hl, "time (sec)");
    EXPECT_STREQ(vl, "load");
    Ve_Free(&held);
    Kel_Free_Memory(hl);
    Kel_Free_Memory(vl);
}

TEST_F(AnRecords, ATemplateGraphReleasesItsStatistics) {
    /* Released with its panel: the leak check of the sanitizer build holds
    ** this to freeing the template statistics too. */
    AnT_Panel *panel = an_panel_create();
    AnT_Zone *zone = an_panel_zone(panel, 0);
    AnT_Vector *v = stat_of(at_index({1, 2}));
    // The zone owns the statistic once it is in the list, so destroying the panel is the one
    // release needed, and freeing v as well would free it twice.
    Kel_Ll_Append_Tail(zone->vectors, v);
    // Unloading turns the statistic into a template, which the zone then reports as its own state.
    ASSERT_EQ(an_template_vector_unload(v), 1);
    EXPECT_EQ(an_zone_check_for_template(zone), 1);
    an_panel_destroy(panel);
}

/* A statistic with an operation whose parameters and lists are filled. */
AnT_Vector *stat_with_op() {
    AnT_Vector *v = stat_of(at_index({5, 6, 7}));
    // These fields are set away from their creation values, which are a linear style and selected
    // 1, so that a copy left at its defaults cannot pass for a true one.
    v->color = 12;
    v->draw_style = AnC_Style_Discrete;
    v->selected = 0;
    Kel_Str_Dyn_Replace(&v->stat_name, "IP.Load");
    v->show_stat = 1;
    AnT_Template_Op *op = An_Template_Op_Alloc();
    op->kind = AnC_Op_Filter;
    std::snprintf(op->filter_name, sizeof op->filter_name, "gain");
    // The pointer has to start null, because the replace call deals with the string already held
    // before it stores the new one.
    char *name = nullptr;
    Kel_Str_Dyn_Replace(&name, "gain");
    auto *d = static_cast<double *>(Kel_Catmem_Alloc(KelI_Obtype_Double, 0));
    *d = 2.0;
    // Parameters lie in the list as pairs, the name first and then its value, so item 0 is read as
    // text and item 1 as a double. The operation owns both from here, which is why each is
    // allocated separately.
    Kel_Ll_Append_Tail(op->params, name);
    Kel_Ll_Append_Tail(op->params, d);
    Kel_Textlist_Append(op->input_names, "input 0");
    Kel_Textlist_Append(op->input_labels, "f: a.b");
    op->hist_params[3] = 9.0;
    Kel_Ll_Append_Tail(v->operations, op);
    return v;
}

TEST_F(AnRecords, APanelTemplateCopyOwnsEverythingButBorrowsTheWindow) {
    Panel_Ptr src(an_panel_create());
    Kel_Str_Dyn_Replace(&src->title, "Load");
    src->axis_mode = 3;
    AnT_Zone *z0 = an_panel_zone(src.get(), 0);
    z0->kind = AnC_Zone_Pdf;
    Kel_Ll_Append_Tail(z0->vectors, stat_with_op());
    // A zone created alone knows neither its place nor its panel, so both are set before it joins
    // the list.
    AnT_Zone *z1 = an_zone_create();
    z1->index = 1;
    z1->panel = src.get();
    Kel_Ll_Append_Tail(src->zones, z1);
    HuxT_Bbox box{0, 0, 100, 100};
    src->window = Hux_Dbox_Create("panel", &box, 0, nullptr);

    // The target is a freshly created panel and so already has one zone. The copy must end with
    // the source's two zones, not three. It is a plain pointer because its destruction is a step
    // of this test, made while the source still lives.
    AnT_Panel *copy = an_panel_create();
    ASSERT_EQ(an_panel_to_template_copy(src.get(), copy), 1);
    ASSERT_EQ(an_list_count(copy->zones), 2);
    EXPECT_STREQ(copy->title, "Load");
    EXPECT_NE(copy->title, src->title);
    EXPECT_EQ(copy->axis_mode, 3);
    // The window is the one thing shared: the copy points to it without owning it.
    EXPECT_EQ(copy->window, src->window);
    for (int g = 0; g < 2; g++) {
        AnT_Zone *z = an_panel_zone(copy, g);
        EXPECT_EQ(z->holds_template, 1);
        EXPECT_EQ(z->panel, copy);
        EXPECT_NE(z->vectors, an_panel_zone(src.get(), g)->vectors);
    }
    EXPECT_EQ(an_panel_zone(copy, 0)->kind, AnC_Zone_Pdf);
    AnT_Vector *t = an_zone_vector(an_panel_zone(copy, 0), 0);
    AnT_Vector *s = an_zone_vector(z0, 0);
    EXPECT_EQ(t->is_template, 1);
    // Selection is not carried over. The source statistic has 0 and the template still comes out
    // as 1, while its values are dropped and the length is 0.
    EXPECT_EQ(t->selected, 1);
    EXPECT_EQ(t->data.length, 0);
    EXPECT_EQ(t->color, 12);
    EXPECT_EQ(t->draw_style, AnC_Style_Discrete);
    EXPECT_STREQ(t->stat_name, "IP.Load");
    EXPECT_EQ(t->show_stat, 1);
    ASSERT_EQ(t->operations->count, 1);
    auto *top = static_cast<AnT_Template_Op *>(t->operations->items[0]);
    auto *sop = static_cast<AnT_Template_Op *>(s->operations->items[0]);
    // The copy goes down to the single parameters: the operation record, the name and the number
    // each have their own memory, so either panel can be destroyed first.
    EXPECT_NE(top, sop);
    ASSERT_EQ(top->params->count, 2);
    EXPECT_NE(top->params->items[0], sop->params->items[0]);
    EXPECT_NE(top->params->items[1], sop->params->items[1]);
    EXPECT_STREQ(static_cast<char *>(top->params->items[0]), "gain");
    EXPECT_EQ(*static_cast<double *>(top->params->items[1]), 2.0);
    EXPECT_EQ(top->hist_params[3], 9.0);
    EXPECT_EQ(tk::lines(top->input_labels), std::vector<std::string>{"f: a.b"});

    /* Releasing the copy leaves the source's window open. */
    HuxT_Dbox *window = src->window;
    an_panel_destroy(copy);
    EXPECT_STREQ(Hux_Dbox_Title_Get(window), "panel");
    EXPECT_EQ(src->window, window);
}

TEST_F(AnRecords, AConfigurationTemplateCopyHoldsItsOwnOrNothing) {
    // The results file has to exist on disk, since both the source and the copy open it by name.
    write_ov("run", {stat_elem("s", -1, at_index({1, 2, 3}))});
    Model_Ptr src(an_model_create());
    AnT_Panel *panel = an_panel_create();
    Kel_Ll_Append_Tail(an_panel_zone(panel, 0)->vectors, stat_with_op());
    Kel_Ll_Append_Tail(src->panels, panel);
    // A panel still under construction belongs to the source alone, so the copy must have null
    // here. A shared pointer would be destroyed by both configurations.
    src->panel_under_construction = an_panel_create();
    src->scalar_data_set.blocks = Kel_Ll_Create();
    KelT_Ll_Desc *block = Kel_Ll_Create();
    Os_Block_Record_Append(block, "H", 1.0);
    Kel_Ll_Append_Tail(src->scalar_data_set.blocks, block);
    an_model_file_set_register(src.get(), "this", "This Scenario", nullptr, nullptr, -1);
    // This enters the source's own panel in its changed list. The copy's list has to be empty, as
    // an entry copied over would point at a panel the copy does not own.
    an_model_unsave_core(src.get(), panel, AnC_Unsave_Changed);
    std::snprintf(src->name, sizeof src->name, "cfg");
    src->ov_file = Ov_File_Open("run");
    ASSERT_NE(src->ov_file, nullptr);

    Model_Ptr dst(an_model_create());
    ASSERT_EQ(an_model_to_template_copy(src.get(), dst.get()), 1);
    EXPECT_STREQ(dst->name, "cfg");
    ASSERT_EQ(dst->panels->count, 1);
    EXPECT_NE(dst->panels->items[0], panel);
    EXPECT_EQ(dst->panel_under_construction, nullptr);
    EXPECT_EQ(dst->file_sets, nullptr);
    EXPECT_NE(dst->added_panels, src->added_panels);
    EXPECT_EQ(dst->changed_panels->count, 0);
    ASSERT_NE(dst->scalar_data_set.blocks, nullptr);
    EXPECT_NE(dst->scalar_data_set.blocks, src->scalar_data_set.blocks);
    // The blocks are a list of lists, so a new outer list is not enough: the inner block must be a
    // new one too.
    EXPECT_NE(dst->scalar_data_set.blocks->items[0], block);
    ASSERT_NE(dst->ov_file, nullptr);
    // The copy opens the file again instead of sharing the handle, so each configuration can close
    // its own.
    EXPECT_NE(dst->ov_file, src->ov_file);
    EXPECT_STREQ(Ov_File_Name_Get(dst->ov_file), "run");
    /* Both are destroyed at the end: nothing is freed twice. */
}

TEST_F(AnRecords, AConfigurationCopyThatCannotReopenTheFileFails) {
    write_ov("run", {stat_elem("s", -1, at_index({1, 2, 3}))});
    Model_Ptr src(an_model_create());
    Kel_Ll_Append_Tail(src->panels, an_panel_create());
    src->ov_file = Ov_File_Open("run");
    // The file is removed by name while the source still holds it open. The copy opens it anew by
    // name, so that step must fail although the source itself still works.
    ASSERT_EQ(Kel_Tfile_Delete(29, "run"), 1);
    Model_Ptr dst(an_model_create());
    EXPECT_EQ(an_model_to_template_copy(src.get(), dst.get()), -1);
    EXPECT_EQ(dst->ov_file, nullptr);
    // The failed copy leaves no part of its work behind: the source has a panel, yet the target
    // ends without one.
    EXPECT_EQ(an_list_count(dst->panels), 0);
}

TEST_F(AnRecords, TextsBlankAndStripped) {
    // A text of blanks counts as blank, and so does one with no characters. A single visible
    // character, as in "\t.", is enough to give 0.
    const std::pair<const char *, int> blank[] = {
        {"", 1}, {" \t", 1}, {" \n\v\f\r", 1}, {" x ", 0}, {"\t.", 0}};
    for (auto [t, want] : blank) EXPECT_EQ(an_line_blank(t), want) << "[" << t << "]";
    char out[32];
    // Newlines are dropped with nothing put in their place, so "a" and "b" join, while the space
    // before "c" stays. The result is never longer than the input, so a buffer of the input's size
    // is enough.
    an_strip_newline("a\nb c\n\nd\n", out);
    EXPECT_STREQ(out, "ab cd");
    an_strip_newline("", out);
    EXPECT_STREQ(out, "");
}

} // namespace
