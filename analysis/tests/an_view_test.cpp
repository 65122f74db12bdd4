/*
** Viewing results in panels: the chooser's commands, Show making a panel
** one of the configuration's and Add pouring one into a panel or graph
** (or refused), the results files chosen, the one-graph-or-many dialog,
** and scalar panels with their dialog, which holds the panel it builds.
*/
#include "an_panel_fixture.h"

namespace {

using namespace antest;

class AnView : public Quiet_Panel_Fixture {
protected:
    /* A panel shown at (100, 100) to (500, 400) with two graphs, each of
    ** one statistic; the first graph of the given kind. */
    AnT_Panel *target(int kind = 0, AnT_Vector *first = nullptr) {
        AnT_Panel *p = panel_of({first ? first : stat_of(at_index({1, 2, 3}), "t1")});
        an_panel_zone(p, 0)->kind = kind;
        zone_add(p, {stat_of(at_index({4, 5, 6}), "t2")});
        p->stored_rect = {100, 100, 500, 400};
        an_model_show_panel(p);
        Hux_Dbox_Refresh_Force(p->window); /* laid out */
        return p;
    }
    /* A built panel of one graph of those statistics, as the chooser hands
    ** it over. */
    static AnT_Panel *incoming(std::vector<AnT_Vector *> stats) {
        AnT_Panel *p = an_panel_create();
        for (AnT_Vector *v : stats) Kel_Ll_Append_Tail(an_panel_zone(p, 0)->vectors, v);
        return p;
    }
    /* The tool-area point in the middle of a graph of a shown panel. */
    static std::pair<int, int> inside(AnT_Panel *p, int graph) {
        HuxT_Bbox b;
        Hux_Dbox_Bounds_Get(p->window, &b);
        AnT_Zone *z = an_panel_zone(p, graph);
        return {b.x1 + z->left + z->width / 2, b.y1 + z->top + z->height / 2};
    }
    static std::vector<std::string> names(AnT_Zone *z) {
        std::vector<std::string> out;
        for (int i = 0; i < an_list_count(z->vectors); i++) out.push_back(text(an_zone_vector(z, i)->full_name));
        return out;
    }
};

TEST_F(AnView, EachCommandOpensTheChooserWithItsTraceType) {
    write_ov("run", {stat_elem("a", -1, at_index({1, 2, 2}))});
    std::snprintf(model->ov_file_name, sizeof model->ov_file_name, "run");
    struct Case {
        void (*command)(void);
        int kind;
    };
    /* "As Is" of one statistic stacked is a graph of kind 1, as of
    ** several. */
    const Case cases[] = {{an_single_trace, 1}, {an_multi_trace, 1},   {an_scatter_plot, 2},
                          {an_occ_histogram, 4}, {an_time_histogram, 5}, {an_sample_pdf, 6},
                          {an_sample_cdf, 7},    {an_sample_pmf, 8}};
    for (const Case &c : cases) {
        c.command();
        HuxT_Dbox *d = drv::dialog("View Results");
        ASSERT_NE(d, nullptr) << c.kind;
        ASSERT_TRUE(drv::click_tree_node(d, "TraceTree", "Panels and Files/File Statistics/run/Global Statistics/a"));
        ASSERT_TRUE(drv::press_button(d, "Show"));
        /* The histograms ask for their interval first. */
        if (HuxT_Dbox *p = drv::dialog("Enter Parameters")) {
            ASSERT_EQ(drv::edit_cell(p, "ParamTable", 0, 1, "0.5"), 1);
            ASSERT_TRUE(drv::press_button(p, "Ok"));
        }
        Hux_Dbox_Destroy(d);
        auto *shown = static_cast<AnT_Panel *>(model->panels->items[model->panels->count - 1]);
        EXPECT_EQ(an_panel_zone(shown, 0)->kind, c.kind);
    }
    EXPECT_EQ(an_list_count(model->panels), 8);
}

TEST_F(AnView, ShowMakesThePanelOneOfTheConfigurationsWithAWindowOfItsOwn) {
    for (int title : {0, 1}) {
        AnT_Panel *p = incoming({stat_of(at_index({1, 2}))});
        p->show_title = title;
        const int serial = model->next_serial;
        an_insert_panel(p, 1);
        ASSERT_EQ(Kel_Ll_Position_Of(model->panels, p), an_list_count(model->panels) - 1);
        ASSERT_NE(p->window, nullptr);
        EXPECT_EQ(p->serial, serial);
        EXPECT_EQ(model->next_serial, serial + 1);
        EXPECT_GE(Kel_Ll_Position_Of(model->added_panels, p), 0);
        EXPECT_EQ(model->saved, 0);
        /* The window owns the panel: closing it takes the panel along. */
        ASSERT_TRUE(drv::close_dialog(p->window));
        EXPECT_EQ(Kel_Ll_Position_Of(model->panels, p), -1);
    }
}

TEST_F(AnView, AddOnEmptySpaceIsRefusedAndUsesNoSerial) {
    AnT_Panel *t = target();
    const int serial = model->next_serial;
    an_model_saved(model);
    an_enhance_panel(incoming({stat_of(at_index({1}), "new")}));
    ASSERT_EQ(drv::input_kind(), "locate");
    drv::click(50, 50);
    EXPECT_EQ(messages(), std::vector<std::string>{"no panel selected."});
    EXPECT_EQ(model->next_serial, serial);
    EXPECT_EQ(an_list_count(t->zones), 2);
    EXPECT_EQ(model->saved, 1);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(AnView, AddIntoAGraphTestsTheStatisticAgainstIt) {
    struct Case {
        const char *what;
        int kind;
        int units, type;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"enumerated into a density", AnC_Zone_Pdf, 0, VeC_Type_Enumerated,
         {"Statistics incompatible with specified graph | Enumerated vectors may not be used in this "
          "operation. | Operation canceled."}},
        {"enumerated into statistics together", AnC_Zone_Together, 0, VeC_Type_Enumerated, {}},
        {"seconds against months", AnC_Zone_As_Is, 1, 0,
         {"Statistics incompatible with specified graph | Time units or Enumeration dictionaries are "
          "incompatible between graphs. | Operation canceled."}},
        {"alike", AnC_Zone_As_Is, 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        drv::forget_seen();
        AnT_Vector *first = stat_of(at_index({1, 2, 3}), "t1");
        first->data.time_units = c.units;
        AnT_Panel *t = target(c.kind, first);
        AnT_Vector *added = stat_of(at_index({0, 1}), "new");
        added->data.vector_type = c.type;
        an_enhance_panel(incoming({added}));
        auto [x, y] = inside(t, 0);
        drv::click(x, y);
        EXPECT_EQ(messages(), c.messages);
        const std::vector<std::string> kept =
            c.messages.empty() ? std::vector<std::string>{"t1", "new"} : std::vector<std::string>{"t1"};
        EXPECT_EQ(names(an_panel_zone(t, 0)), kept);
        EXPECT_EQ(an_list_count(t->zones), 2);
        ASSERT_TRUE(drv::close_dialog(t->window));
    }
}

TEST_F(AnView, AddBetweenTheGraphsInsertsANewGraphThere) {
    AnT_Panel *t = target();
    AnT_Zone *first = an_panel_zone(t, 0), *second = an_panel_zone(t, 1);
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(t->window, &b);
    /* Just above the second graph's plot: below the first, no graph. */
    const int x = b.x1 + second->left + 10, y = b.y1 + second->top - 1;
    ASSERT_GT(second->top - 1, first->top + first->height);
    an_enhance_panel(incoming({stat_of(at_index({0, 1}), "new")}));
    drv::click(x, y);
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(an_list_count(t->zones), 3);
    EXPECT_EQ(an_panel_zone(t, 0), first);
    EXPECT_EQ(names(an_panel_zone(t, 1)), std::vector<std::string>{"new"});
    EXPECT_EQ(an_panel_zone(t, 2), second);
}

TEST_F(AnView, ChoosingTheResultsFiles) {
    std::snprintf(model->ov_file_name, sizeof model->ov_file_name, "old");
    HuxT_Bbox at{0, 0, 10, 10};
    HuxT_Dbox *choice = Hux_Dbox_Create("choice", &at, 0, nullptr);
    model->open_dialog = Hux_Dbox_Ptr_To_Area_Index(choice);
    drv::answer_file("campus");
    an_select_outfile();
    drv::settle();
    EXPECT_STREQ(model->ov_file_name, "campus");
    EXPECT_EQ(drv::dialog("choice"), nullptr);
    EXPECT_EQ(model->open_dialog, -1);
    /* No template: nothing is offered; with one, its filling is. */
    EXPECT_EQ(drv::dialog("Load output vector file"), nullptr);
    AnT_Vector *t = stat_of({}, "a");
    t->is_template = 1;
    panel_of({t});
    drv::answer_file("campus");
    an_select_outfile();
    drv::settle();
    EXPECT_NE(drv::dialog("Load output vector file"), nullptr);

    ASSERT_TRUE(tk::file_put(model_file("scalars" OsC_Suffix),
                             "output scalar file 1\nblock\nvalue 1 load\nvalue 10 delay\n"));
    drv::answer_file("scalars");
    an_select_logfile();
    drv::settle();
    EXPECT_STREQ(model->os_file_name, "scalars");
    EXPECT_EQ(tk::lines(model->scalar_data_set.scalar_names), (std::vector<std::string>{"load", "delay"}));
    EXPECT_TRUE(messages().empty());
    EXPECT_NE(drv::dialog("Load output scalar file"), nullptr); /* a panel holds a template */
    /* A file that does not read: the name stays, the data set is gone. */
    ASSERT_TRUE(tk::file_put(model_file("broken" OsC_Suffix), "output scalar file 9\n"));
    drv::answer_file("broken");
    an_select_logfile();
    drv::settle();
    EXPECT_STREQ(model->os_file_name, "broken");
    EXPECT_EQ(model->scalar_data_set.blocks, nullptr);
    EXPECT_EQ(messages(), std::vector<std::string>{"Unable to open output scalar file. | Operation canceled."});
}

/* ------------------------------------------------------------------------
** "Create Multi-trace Panel"
*/
TEST_F(AnView, EachStatisticInItsOwnGraphOrAllInOne) {
    for (bool each : {true, false}) {
        SCOPED_TRACE(each ? "each in its own" : "all in one");
        model->panel_under_construction =
            incoming({stat_of(at_index({1}), "a"), stat_of(at_index({2}), "b"), stat_of(at_index({3}), "c")});
        AnT_Panel *p = model->panel_under_construction;
        an_1_or_n_zone_dbox(AnC_Zone_Pscalar, 0);
        HuxT_Dbox *d = drv::dialog("Create Multi-trace Panel");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(model->open_dialog, Hux_Dbox_Ptr_To_Area_Index(d));
        HuxT_Control *one = drv::control(d, "c_1_zone"), *many = drv::control(d, "c_n_zones");
        EXPECT_NE(Hux_Ctl_Data_Get(one), nullptr);
        EXPECT_EQ(Hux_Ctl_Data_Get(many), nullptr);
        /* A pair: ticking one clears the other, clearing it ticks it. */
        ASSERT_TRUE(drv::set_check(d, "c_n_zones", true));
        EXPECT_EQ(Hux_Ctl_Data_Get(one), nullptr);
        ASSERT_TRUE(drv::set_check(d, "c_n_zones", false));
        EXPECT_NE(Hux_Ctl_Data_Get(one), nullptr);
        ASSERT_TRUE(drv::set_check(d, "c_n_zones", each));
        ASSERT_TRUE(drv::press_button(d, "b_ok"));
        EXPECT_EQ(drv::dialog("Create Multi-trace Panel"), nullptr);
        EXPECT_EQ(model->panel_under_construction, nullptr);
        EXPECT_EQ(model->open_dialog, -1);
        ASSERT_GE(Kel_Ll_Position_Of(model->panels, p), 0);
        ASSERT_NE(p->window, nullptr);
        if (each) {
            ASSERT_EQ(an_list_count(p->zones), 3);
            for (int g = 0; g < 3; g++) {
                EXPECT_EQ(an_panel_zone(p, g)->kind, AnC_Zone_Pscalar);
                EXPECT_EQ(an_panel_zone(p, g)->index, g);
                EXPECT_EQ(an_panel_zone(p, g)->panel, p);
            }
            EXPECT_EQ(names(an_panel_zone(p, 1)), std::vector<std::string>{"b"});
            EXPECT_EQ(an_zone_vector(an_panel_zone(p, 1), 0)->color, 48);
            EXPECT_EQ(an_zone_vector(an_panel_zone(p, 2), 0)->color, 12);
        } else {
            ASSERT_EQ(an_list_count(p->zones), 1);
            EXPECT_EQ(names(an_panel_zone(p, 0)), (std::vector<std::string>{"a", "b", "c"}));
        }
    }
}

TEST_F(AnView, TheFixedChoiceAndCancel) {
    model->panel_under_construction = incoming({stat_of(at_index({1}), "a")});
    an_1_or_n_zone_dbox(AnC_Zone_Pscalar, 1);
    HuxT_Dbox *d = drv::dialog("Create Multi-trace Panel");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Hux_Ctl_Data_Get(drv::control(d, "c_1_zone")), nullptr);
    EXPECT_NE(Hux_Ctl_Data_Get(drv::control(d, "c_n_zones")), nullptr);
    EXPECT_EQ(Hux_Ctl_Is_Enabled(drv::control(d, "c_1_zone")), 0);
    EXPECT_EQ(Hux_Ctl_Is_Enabled(drv::control(d, "c_n_zones")), 0);
    ASSERT_TRUE(drv::press_button(d, "b_cancel"));
    EXPECT_EQ(model->panel_under_construction, nullptr);
    EXPECT_EQ(an_list_count(model->panels), 0);
    EXPECT_EQ(drv::dialog("Create Multi-trace Panel"), nullptr);
}

/* ------------------------------------------------------------------------
** Scalar panels
*/
class AnScalar : public AnView {
protected:
    /* The command, the two scalars chosen, OK: the panel built. */
    AnT_Panel *build(const char *h, const char *v) {
        an_scalar_panel_open();
        HuxT_Dbox *d = drv::dialog("Select Scalar Panel Data");
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        EXPECT_TRUE(drv::choose_popup(d, "p_ps_abscissa", h));
        EXPECT_TRUE(drv::choose_popup(d, "p_ps_ordinate", v));
        AnT_Panel *p = model->panel_under_construction;
        EXPECT_TRUE(drv::press_button(d, "b_ps_ok"));
        EXPECT_EQ(drv::dialog("Select Scalar Panel Data"), nullptr);
        EXPECT_EQ(model->panel_under_construction, nullptr);
        return p;
    }
};

TEST_F(AnScalar, WithoutScalarsTheCommandSaysWhatIsMissing) {
    an_scalar_panel_open();
    EXPECT_EQ(messages(), std::vector<std::string>{"A valid scalar file is required for this operation. | "
                                                   "Please open a scalar file first."});
    drv::forget_seen();
    data_set({{}});
    an_scalar_panel_open();
    EXPECT_EQ(messages(), std::vector<std::string>{"The selected scalar file has no collected data. | "
                                                   "Please open a scalar file with a non-empty data set first."});
    EXPECT_EQ(model->panel_under_construction, nullptr);
    EXPECT_EQ(drv::dialog("Select Scalar Panel Data"), nullptr);
}

TEST_F(AnScalar, EveryPairOfABlockSortedByAbscissa) {
    struct Case {
        const char *what;
        std::vector<std::vector<std::pair<const char *, double>>> blocks;
        const char *h, *v;
        Pts pts;
    };
    const Case cases[] = {
        {"m by n pairs a block", {{{"H", 1}, {"V", 10}, {"V", 20}}, {{"H", 2}, {"V", 30}}}, "H", "V",
         {{1, 1, 2}, {10, 20, 30}}},
        {"one scalar on both axes", {{{"H", 3}, {"H", 4}}}, "H", "H", {{3, 3, 4, 4}, {3, 4, 3, 4}}},
        {"blocks in another order", {{{"H", 5}, {"V", 1}}, {{"V", 2}, {"H", -1}}, {{"H", 9}}}, "H", "V",
         {{-1, 5}, {2, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        data_set(c.blocks);
        AnT_Panel *p = build(c.h, c.v);
        ASSERT_NE(p, nullptr);
        ASSERT_GE(Kel_Ll_Position_Of(model->panels, p), 0);
        ASSERT_NE(p->window, nullptr);
        EXPECT_EQ(p->axis_mode, 3);
        AnT_Vector *v = an_zone_vector(an_panel_zone(p, 0), 0);
        EXPECT_EQ(points(&v->data), c.pts);
        EXPECT_EQ(text(v->horiz_label), c.h);
        EXPECT_EQ(text(v->vert_label), c.v);
        EXPECT_EQ(text(v->horiz_scalar), c.h);
        EXPECT_EQ(text(v->vert_scalar), c.v);
        EXPECT_EQ(v->param_scalar, nullptr);
        EXPECT_EQ(v->from_scalar_data, 1);
    }
}

TEST_F(AnScalar, NamesButNoBlockGiveAnEmptyStatistic) {
    data_set({});
    Kel_Textlist_Append(model->scalar_data_set.scalar_names, "H");
    AnT_Panel *p = build("H", "H");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(an_zone_vector(an_panel_zone(p, 0), 0)->data.length, 0);
}

TEST_F(AnScalar, TheDialogsRowsAndButtons) {
    data_set({{{"b", 1}, {"a", 2}}});
    struct Case {
        int flags;
        int button_y;
        std::vector<std::string> popups;
    };
    const Case cases[] = {{7, 114, {"p_ps_abscissa", "p_ps_ordinate", "p_ps_paramter"}},
                          {3, 80, {"p_ps_abscissa", "p_ps_ordinate"}},
                          {4, 46, {"p_ps_paramter"}}};
    for (const Case &c : cases) {
        EXPECT_EQ(An_Generic_Panel_Open("Parametric Scalars", c.flags, an_scalar_panel_cancel,
                                        an_scalar_panel_cancel),
                  0);
        HuxT_Dbox *d = drv::dialog("Parametric Scalars");
        ASSERT_NE(d, nullptr);
        for (const char *name : {"p_ps_abscissa", "p_ps_ordinate", "p_ps_paramter"}) {
            const bool has = std::find(c.popups.begin(), c.popups.end(), name) != c.popups.end();
            EXPECT_EQ(drv::control(d, name) != nullptr, has) << c.flags << " " << name;
        }
        HuxT_Control *first = drv::control(d, c.popups[0].c_str());
        EXPECT_EQ(Hux_Ctl_Popup_Count(first), 2);
        EXPECT_STREQ(Hux_Ctl_Popup_Item(first, 0), "a"); /* sorted */
        HuxT_Bbox ok, cancel;
        Hux_Ctl_Bounds_Get(drv::control(d, "b_ps_ok"), &ok);
        Hux_Ctl_Bounds_Get(drv::control(d, "b_ps_cancel"), &cancel);
        EXPECT_EQ(ok.y1, c.button_y) << c.flags;
        EXPECT_EQ(ok.x1, 180);
        EXPECT_EQ(cancel.x1, 90);
        Hux_Dbox_Destroy(d);
    }
}

TEST_F(AnScalar, ANewCommandOrACancelReleasesThePanelItsDialogHolds) {
    data_set({{{"H", 1}, {"V", 2}}});
    an_scalar_panel_open();
    AnT_Panel *first = model->panel_under_construction;
    ASSERT_NE(first, nullptr);
    /* Again while the dialog is open: the first panel goes with its
    ** dialog (the sanitizer run holds it to no leak). */
    an_scalar_panel_open();
    EXPECT_NE(model->panel_under_construction, nullptr);
    int open = 0;
    for (HuxT_Dbox *d : drv::dialogs()) open += std::string(Hux_Dbox_Title_Get(d)) == "Select Scalar Panel Data";
    EXPECT_EQ(open, 1);
    /* Whatever else takes the slot closes the dialog too: OK can no longer
    ** act on another panel. */
    an_model_building_set(model, an_panel_create());
    EXPECT_EQ(drv::dialog("Select Scalar Panel Data"), nullptr);
    an_model_building_release(model);
    /* Cancel frees the panel; the next command starts anew. */
    an_scalar_panel_open();
    ASSERT_TRUE(drv::press_button(drv::dialog("Select Scalar Panel Data"), "b_ps_cancel"));
    EXPECT_EQ(model->panel_under_construction, nullptr);
    EXPECT_EQ(an_list_count(model->panels), 0);
    /* A dialog closed by the user takes its panel along. */
    an_scalar_panel_open();
    ASSERT_TRUE(drv::close_dialog(drv::dialog("Select Scalar Panel Data")));
    EXPECT_EQ(model->panel_under_construction, nullptr);
    AnT_Panel *built = build("H", "V");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(points(&an_zone_vector(an_panel_zone(built, 0), 0)->data), (Pts{{1}, {2}}));
}

} // namespace
